// The counter window, shown through the dialog seam.
#include "frame/ZCounter.h"
#include "frame/ZDateTime.h"
#include "platform/Dialogs.h"

namespace {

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

void send(ui::WindowAction action, const QString& caption, const QString& text, int position)
{
    ui::dialogs().window({ui::WindowKind::Counter, action, caption, text, position, 0});
}

}  // namespace

void ZCounterCreate(const QString& caption, const QString& text, int)
{
    counter() = {true, 0, ZNow()};
    send(ui::WindowAction::Open, caption, text, 0);
}

void ZCounterInc(int n, const QString& text)
{
    Counter& c = counter();
    if (!c.open)
        return;
    c.count += n;
    send(ui::WindowAction::Update, {}, text, c.count);
}

QString ZCounterFree()
{
    const TDateTime started = counter().started;
    const bool wasOpen = counter().open;
    counter() = {};
    if (wasOpen)
        send(ui::WindowAction::Close, {}, {}, 0);
    return QStringLiteral("The process took ") + ZElapsedText(started, ZNow());
}
