// The progress window's state and rules; the window itself is shown through the dialog seam.
#include "frame/Zprogres.h"

#include "frame/ZDateTime.h"
#include "frame/Zpopup.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <cmath>

namespace {

// Keeps the state of the one progress window in a single static record and sends its Open, Update
// and Close events to ui::dialogs(). A task calls a start function, then ZProgressSet or
// ZProgressStep while it works, and ZProgressFree at the end; TProgressScope pairs the first and
// the last. The exists flag tells whether a window is open, while nesting counts the starts that
// still await their free. A stop request is a flag that ZProgressStep passes on once and then
// clears.
struct Progress {
    bool exists = false;
    int nesting = 0;
    // The interval minus 1. With interval 10 it is 9, so counting up from 0 refreshes at steps 10,
    // 20 and so on; with interval 1 it is 0 and each step forward refreshes.
    int threshold = 0;
    int current = 0;
    int lastShown = 0;
    int steps = 0;
    double factor = 0;
    TDateTime started = 0;
    bool stopRequested = false;
    bool missingReported = false;
};

Progress& progress()
{
    static Progress p;
    return p;
}

void configure(const QString& caption, const QString& text, int steps, int interval, bool showStop)
{
    Progress& p = progress();
    p.steps = steps;
    // Steps must not be 0 here; ZProgressStart sees to that. For 200 steps the factor is 0.5, so
    // step 50 puts the bar at 25.
    p.factor = 100.0 / steps;
    p.threshold = interval - 1;
    p.started = ZNow();
    // A nested start runs through here too, so the count of the outer task also restarts at 0 and
    // a pending stop request is dropped.
    p.current = 0;
    p.lastShown = 0;
    p.stopRequested = false;
    p.missingReported = false;

    ui::WindowEvent event;
    event.kind = ui::WindowKind::Progress;
    event.action = ui::WindowAction::Open;
    event.caption = caption;
    event.text = text;
    event.total = steps;
    event.started = ZStartedText(p.started);
    event.showStop = showStop;
    ui::dialogs().window(event);
    ui::dialogs().processEvents();
}

}  // namespace

void ZProgressStart(const QString& caption, const QString& text, int steps, int interval, bool showStop)
{
    ui::refuseInUnit(QStringLiteral("a progress window was to be shown"));
    Progress& p = progress();
    if (p.exists) {
        ZError(8205, QStringLiteral("Minor Error: Progress already created"));
        // Counted even when steps is 0, because the matching ZProgressFree will count it down
        // again.
        ++p.nesting;
        // Without steps there is nothing to show; the outer task's window stays as it was.
        if (steps != 0)
            configure(caption, text, steps, interval, showStop);
        return;
    }
    if (steps == 0) {
        ZError(6624, QStringLiteral("No steps for ") + CR + caption + CR + text);
        // The steps that follow count from 0 at this interval, so the missing window is reported at
        // their first refresh.
        p.threshold = interval - 1;
        p.current = 0;
        p.lastShown = 0;
        p.missingReported = false;
        // Neither exists nor nesting has changed, so this start must not be followed by a
        // ZProgressFree, which would report error 2244.
        return;
    }
    p.exists = true;
    if (p.nesting != 0)
        ZError(2377, QStringLiteral("Expected 1"));
    ++p.nesting;
    configure(caption, text, steps, interval, showStop);
}

void ZProgressCreate(const QString& caption, int steps, bool showStop)
{
    ZProgressStart(caption, QString(), steps, 1, showStop);
}

void ZProgressCreateEvery(const QString& caption, int steps, int interval, bool showStop)
{
    ZProgressStart(caption, QString(), steps, interval, showStop);
}

void ZProgressCreateText(const QString& caption, const QString& text, int steps, bool showStop)
{
    ZProgressStart(caption, text, steps, 1, showStop);
}

void ZProgressSet(int step)
{
    Progress& p = progress();
    // Stored before the threshold test, so that ZProgressStep keeps counting through the steps
    // that are not shown.
    p.current = step;
    // A step at or below the one shown last also returns here, so moving backwards does not redraw
    // the bar.
    if (step - p.lastShown <= p.threshold)
        return;
    if (!p.exists) {
        // One report per task is enough; a loop would otherwise report at every refresh.
        if (!p.missingReported)
            ZError(9631, QStringLiteral("Progress was not created"));
        p.missingReported = true;
        return;
    }
    ui::WindowEvent event;
    event.kind = ui::WindowKind::Progress;
    event.action = ui::WindowAction::Update;
    event.position = step;
    event.total = p.steps;
    event.bar = int(std::nearbyint(step * p.factor));
    ui::dialogs().window(event);
    p.lastShown = step;
    ui::dialogs().processEvents();
}

bool ZProgressStep(int n)
{
    // The refresh comes before the flag is read: a stop request that arrives while it processes
    // events is answered by this same call.
    ZProgressSet(progress().current + n);
    Progress& p = progress();
    if (p.stopRequested) {
        p.stopRequested = false;
        return false;
    }
    return true;
}

bool ZProgressInc()
{
    return ZProgressStep(1);
}

void ZProgressFree()
{
    Progress& p = progress();
    // An inner free only lowers the count; the window stays open with the caption and step total
    // of the nested start.
    if (p.nesting > 1) {
        ZError(5641, QStringLiteral("Because the last time a form was already created,") + CR
                         + QStringLiteral("the form will now be left and not destroyed"));
        --p.nesting;
        return;
    }
    if (!p.exists) {
        ZError(2244, QStringLiteral("Progress did not exist"));
        // Ends the silence after a missing window, so that the next task can be reported again.
        p.missingReported = false;
        return;
    }
    p.exists = false;
    ui::WindowEvent event;
    event.kind = ui::WindowKind::Progress;
    event.action = ui::WindowAction::Close;
    ui::dialogs().window(event);
    --p.nesting;
    if (p.nesting != 0)
        ZError(2376, QStringLiteral("Expected 0"));
    p.stopRequested = false;
    ui::dialogs().processEvents();
}

void ZProgressRequestStop(bool stop)
{
    progress().stopRequested = stop;
}

TProgressScope::TProgressScope(const QString& caption, const QString& text, int steps, int interval, bool showStop)
{
    ZProgressStart(caption, text, steps, interval, showStop);
    // A start without steps opens no window of its own, unless it nests in one that is open.
    m_open = progress().exists;
}

TProgressScope::~TProgressScope()
{
    // Skipping the free when nothing was opened avoids the "did not exist" report.
    if (m_open)
        ZProgressFree();
}
