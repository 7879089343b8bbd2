// The wait window's state and rules; the window itself is shown through the dialog seam.
#include "frame/ZWaiter.h"

#include "frame/ZDateTime.h"
#include "frame/ZGeneral.h"
#include "frame/Zpopup.h"
#include "platform/Dialogs.h"

namespace {

// Keeps the one wait window of the program: whether it is shown and since when. The opening calls
// go through ZWaiterCreate, which sends an Open event and then notes the start, and ZWaiterFree
// sends Close and turns the start into the message. A TWaiterScope pairs the two by its lifetime.
struct Waiter {
    bool exists = false;
    TDateTime started = 0;
};

Waiter& waiter()
{
    // One instance for the whole program, made at the first call.
    static Waiter w;
    return w;
}

}  // namespace

void ZWaiterCreate(const QString& caption, const QString& text, const QString& lines)
{
    Waiter& w = waiter();
    // A second window would be left behind for ever; the open one shows the new content instead.
    if (w.exists)
        ZError(4536, QStringLiteral("The waiter already exists"));
    ui::WindowEvent e;
    e.kind = ui::WindowKind::Wait;
    e.action = ui::WindowAction::Open;
    e.caption = caption;
    e.text = text.isEmpty() ? QStringLiteral("Please wait") : text;
    if (!ZIsEmpty(lines))
        e.lines = ZMemoLines(lines);
    ui::dialogs().processEvents();
    ui::dialogs().window(e);
    ui::dialogs().processEvents();
    // Taken after the window is shown; a create on an open window starts the time anew.
    w.started = ZNow();
    w.exists = true;
}

void ZWaiterStart(const QString& caption)
{
    ZWaiterCreate(caption, QString(), QString());
}

void ZWaiterStartText(const QString& caption, const QString& text)
{
    ZWaiterCreate(caption, text, QString());
    ui::dialogs().processEvents();
}

void ZWaiterFree(QString& message)
{
    Waiter& w = waiter();
    if (!w.exists) {
        ZError(8648, QStringLiteral("The waiter does not exists"));
        message.clear();
        return;
    }
    ui::WindowEvent e;
    e.kind = ui::WindowKind::Wait;
    e.action = ui::WindowAction::Close;
    ui::dialogs().window(e);
    message = QStringLiteral("The process took ") + ZElapsedText(w.started, ZNow());
    w.exists = false;
    ui::dialogs().processEvents();
}

TWaiterScope::TWaiterScope(const QString& caption, const QString& text, const QString& lines)
{
    ZWaiterCreate(caption, text, lines);
}

TWaiterScope::~TWaiterScope()
{
    if (m_open)
        free();
}

QString TWaiterScope::free()
{
    QString message;
    if (m_open) {
        // Cleared before the call, so the destructor does not close a second time and report 8648.
        m_open = false;
        ZWaiterFree(message);
    }
    return message;
}
