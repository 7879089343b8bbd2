// The reports held beside the screen and the dialog host that collects them.
#include "platform/HeldReports.h"

#include <algorithm>

namespace ui {

namespace {

// Queues what a thread would have shown, in the order asked, and answers the caller at once
// without waiting for a user. Boxes and forms share one queue, and a beep waits in m_beep until
// the next of either takes it along. Showing a queued report later goes through the host of
// whichever thread does it, beep first.
bool has(const BoxRequest& request, Button button)
{
    return std::find(request.buttons.begin(), request.buttons.end(), button) != request.buttons.end();
}

}  // namespace

void showReport(const HeldReport& report)
{
    if (report.beep)
        dialogs().beep(*report.beep);
    if (report.box)
        dialogs().box(*report.box);
    else if (report.show)
        report.show();
}

bool holdsBox(const std::vector<HeldReport>& reports, const BoxRequest& box)
{
    return std::any_of(reports.begin(), reports.end(), [&](const HeldReport& held) {
        return held.box && held.box->kind == box.kind && held.box->caption == box.caption && held.box->text == box.text;
    });
}

Button CollectingDialogs::box(const BoxRequest& request)
{
    // A box with the same kind, caption and text is not queued twice, but the pending beep is
    // still cleared below, so it cannot attach to a later report.
    if (!holdsBox(m_held, request))
        m_held.push_back({m_beep, request, {}});
    m_beep.reset();
    if (request.buttons.size() <= 1)
        return request.buttons.empty() ? request.defaultButton : request.buttons.front();
    // The order matters: a Yes, No, Cancel box gives Cancel, and a Yes, No box gives No.
    for (const Button safe : {Button::Cancel, Button::No, Button::NoToAll})
        if (has(request, safe))
            return safe;
    return request.buttons.back();
}

int CollectingDialogs::exec(QDialog& form)
{
    (void)form;
    return 0;
}

QString CollectingDialogs::chooseFile(const FileRequest& request)
{
    (void)request;
    return {};
}

void CollectingDialogs::window(const WindowEvent& event)
{
    if (m_windows)
        m_windows(event);
}

bool CollectingDialogs::later(std::function<void()> show)
{
    m_held.push_back({m_beep, std::nullopt, std::move(show)});
    m_beep.reset();
    return true;
}

}  // namespace ui
