// The one seam through which every box, question, chooser, beep and wait window reaches the user.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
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

// Installs a host for the calling thread only (not owned; nullptr ends it): a thread beside the screen
// gives its routines one that collects what they would show. Returns the thread's host before.
DialogHost* installThreadDialogs(DialogHost* host);

}  // namespace ui
