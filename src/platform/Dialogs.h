// The one seam through which every box, question, chooser, beep and wait window reaches the user.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QDialog;

namespace ui {

enum class BoxKind { Info, Warning, Question, Error, Note };
enum class Button { None, Ok, Cancel, Yes, No, YesToAll, NoToAll };

// One message box: its icon kind, caption and text, the buttons in order and the default one.
// `centered` asks for a box centred on the screen rather than at the platform's default place.
struct BoxRequest {
    BoxKind kind = BoxKind::Info;
    QString caption;
    QString text;
    std::vector<Button> buttons;
    Button defaultButton = Button::None;
    bool centered = false;
};

// One file or folder choice. An empty answer means the user cancelled.
struct FileRequest {
    enum class Mode { Open, Save, Folder };
    Mode mode = Mode::Open;
    QString caption;
    QString folder;
    QString fileName;
    QString filter;
    QString defaultSuffix;
};

// The modeless windows that report a long task: opened, updated and closed by the frame.
// An Open of a kind that is open already reconfigures that window.
// Wait: caption, text (the panel), lines (the memo; none hides it).
// Progress: caption, text (the memo), position (the step shown), total (the steps), bar (0..100),
//   started, showStop. Counter: caption, text, position (the count shown), started.
// Batch: caption, position and total of the batch bar, started; with task set, the same of the
//   task bar and its caption in text.
enum class WindowKind { Wait, Progress, Counter, Batch };
enum class WindowAction { Open, Update, Close };
struct WindowEvent {
    WindowKind kind = WindowKind::Wait;
    WindowAction action = WindowAction::Open;
    QString caption;
    QString text;
    int position = 0;
    int total = 0;
    int bar = 0;
    QString started;  // "Started " and the time of day
    QStringList lines;
    bool showStop = false;
    bool task = false;
};

class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual Button box(const BoxRequest& request) = 0;
    virtual int exec(QDialog& form) = 0;  // call sites never call form.exec() themselves
    virtual QString chooseFile(const FileRequest& request) = 0;
    virtual void beep(BoxKind kind) = 0;
    virtual void window(const WindowEvent& event) = 0;
    virtual void processEvents() = 0;
    // Lets the windows draw themselves and the timers run, but takes no input from the user: for a wait of the
    // screen's thread that lets no command in. What the user typed or clicked meanwhile is dropped, not kept for
    // after the wait. Does nothing but where windows are shown.
    virtual void processEventsWithoutInput() {}
    // A host that only collects what a thread beside the screen would show takes the showing of a form
    // there, to run it on the screen's thread later, and gives true; any other host gives false and the
    // caller shows the form itself.
    virtual bool later(std::function<void()> show)
    {
        (void)show;
        return false;
    }
};

// The process-wide host: the installed one, else a silent placeholder that answers every
// box with its default button (or Cancel / No) and shows nothing.
DialogHost& dialogs();

// Installs a host for the rest of the run (or until replaced); nullptr restores the placeholder.
// Returns the host that was installed before.
std::unique_ptr<DialogHost> installDialogs(std::unique_ptr<DialogHost> host);

// A unit of work on the database is open on this thread for the lifetime of the object: it shows nothing
// and never yields. A box that asks nothing (its only button Ok) is held back, beeps with it, and shown
// when the last such scope of the thread has ended, in the order asked; a question, a modal form, a file
// choice and event processing are refused with YieldInUnit, a programmer's error that undoes the unit.
// Windows of the frame (wait, progress, batch) are updated as usual.
class UnitScope {
public:
    UnitScope();
    ~UnitScope();  // shows what was held back, when it is the last
    UnitScope(const UnitScope&) = delete;
    UnitScope& operator=(const UnitScope&) = delete;
    // Ends the scope before the object goes (after the commit or rollback), showing what was held back.
    void end();
    // Ends the scope with what it held back dropped: a unit undone to be run again has nothing to say yet.
    void drop();

private:
    bool m_open = true;
    std::size_t m_heldBefore = 0;
};

// True while a unit of work is open on this thread.
bool inUnit();
// Raises YieldInUnit, naming what was to happen, while a unit of work is open on this thread: for a
// window that processes events as it opens, so that it is refused before it is set up.
void refuseInUnit(const QString& what);
// Runs the show now, or, while a unit is open on this thread, once the last one has ended (forms that
// show themselves, such as the lines popup, which outlive no caller's data).
void showAfterUnit(std::function<void()> show);

// What the seam raises for a box, form, choice or event processing asked for inside a unit of work.
class YieldInUnit : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Installs a host for the calling thread only (not owned; nullptr ends it): a thread beside the screen
// gives its routines one that collects what they would show. Returns the thread's host before.
DialogHost* installThreadDialogs(DialogHost* host);

}  // namespace ui
