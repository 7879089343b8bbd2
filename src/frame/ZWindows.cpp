// The progress and counter windows, shown through the dialog seam.
#include "frame/ZCounter.h"
#include "frame/ZDateTime.h"
#include "frame/Zprogres.h"
#include "platform/Dialogs.h"

namespace {

// Counts for the progress and counter windows and tells the dialogs what to show. Each window has
// one shared state, which its create call resets, its increment changes and its free call empties,
// with send passing the change on as an event. Increments without an open window do nothing.
struct Progress {
    bool open = false;
    int position = 0;
    int total = 0;
};
Progress& progress()
{
    static Progress p;
    return p;
}

struct Counter {
    bool open = false;
    int count = 0;
    TDateTime started = 0;
};
Counter& counter()
{
    static Counter c;
    return c;
}

void send(ui::WindowKind kind, ui::WindowAction action, const QString& caption, const QString& text, int position,
          int total)
{
    ui::dialogs().window({kind, action, caption, text, position, total});
}

}  // namespace

void ZProgressCreate(const QString& caption, int steps, bool)
{
    // A create while one is open starts again at 0 without sending Close.
    progress() = {true, 0, steps};
    send(ui::WindowKind::Progress, ui::WindowAction::Open, caption, {}, 0, steps);
}

bool ZProgressInc()
{
    Progress& p = progress();
    if (!p.open)
        return true;
    ++p.position;
    send(ui::WindowKind::Progress, ui::WindowAction::Update, {}, {}, p.position, p.total);
    return true;
}

void ZProgressFree()
{
    if (!progress().open)
        return;
    progress() = {};
    send(ui::WindowKind::Progress, ui::WindowAction::Close, {}, {}, 0, 0);
}

void ZCounterCreate(const QString& caption, const QString& text, int)
{
    counter() = {true, 0, ZNow()};
    send(ui::WindowKind::Counter, ui::WindowAction::Open, caption, text, 0, 0);
}

void ZCounterInc(int n, const QString& text)
{
    Counter& c = counter();
    if (!c.open)
        return;
    // n is added to the running count: after 1 and 5 the event carries 6, with 0 as the total.
    c.count += n;
    send(ui::WindowKind::Counter, ui::WindowAction::Update, {}, text, c.count, 0);
}

QString ZCounterFree()
{
    // Copied before the state is emptied, because the elapsed text still needs it.
    const TDateTime started = counter().started;
    const bool wasOpen = counter().open;
    counter() = {};
    if (wasOpen)
        send(ui::WindowKind::Counter, ui::WindowAction::Close, {}, {}, 0, 0);
    return QStringLiteral("The process took ") + ZElapsedText(started, ZNow());
}
