// The counter window's state and rules; the window itself is shown through the dialog seam.
#include "frame/ZCounter.h"

#include "frame/ZDateTime.h"
#include "frame/Zpopup.h"
#include "platform/Dialogs.h"

namespace {

struct Counter {
    bool exists = false;
    int threshold = 0;
    TDateTime started = 0;
    int count = 0;
    int lastShown = 0;
    QString text;
    bool missingReported = false;
};

Counter& counter()
{
    static Counter c;
    return c;
}

ui::WindowEvent event(ui::WindowAction action)
{
    ui::WindowEvent e;
    e.kind = ui::WindowKind::Counter;
    e.action = action;
    return e;
}

}  // namespace

void ZCounterCreate(const QString& caption, const QString& text, int interval)
{
    ui::refuseInUnit(QStringLiteral("a counter window was to be shown"));
    Counter& c = counter();
    // A second window would be left behind for ever; the open one starts again instead.
    if (c.exists)
        ZError(8204, QStringLiteral("Counter already created"));
    c = Counter();
    c.exists = true;
    c.threshold = interval - 1;
    c.started = ZNow();
    c.text = text;

    ui::WindowEvent e = event(ui::WindowAction::Open);
    e.caption = caption;
    e.text = text;
    e.started = ZStartedText(c.started);
    ui::dialogs().window(e);
    ui::dialogs().processEvents();
}

void ZCounterInc(int n, const QString& text)
{
    Counter& c = counter();
    if (!c.exists) {
        if (!c.missingReported)
            ZError(9030, QStringLiteral("Counter was not created"));
        c.missingReported = true;
        return;
    }
    c.count += n;
    if (!text.isEmpty())
        c.text = text;
    // Between refreshes a step only counts; the window is repainted once per interval.
    if (c.count - c.lastShown <= c.threshold)
        return;
    ui::WindowEvent e = event(ui::WindowAction::Update);
    e.text = c.text;
    e.position = c.count;
    ui::dialogs().window(e);
    c.lastShown = c.count;
    ui::dialogs().processEvents();
}

QString ZCounterFree()
{
    Counter& c = counter();
    if (!c.exists) {
        ZError(2245, QStringLiteral("Counter did not exist"));
        c.missingReported = false;
        return {};
    }
    const TDateTime started = c.started;
    c = Counter();
    ui::dialogs().window(event(ui::WindowAction::Close));
    ui::dialogs().processEvents();
    return QStringLiteral("The process took ") + ZElapsedText(started, ZNow());
}
