// The real dialog host: Qt message boxes, file dialogs, beeps and the modeless task windows.
#include "frame/ui/ZQtDialogs.h"

#include "frame/ui/ZForms.h"
#include "frame/ui/ZWindowForms.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>

namespace ui {
namespace {

QMessageBox::Icon iconOf(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Info: return QMessageBox::Information;
    case BoxKind::Warning: return QMessageBox::Warning;
    case BoxKind::Question: return QMessageBox::Question;
    case BoxKind::Error: return QMessageBox::Critical;
    case BoxKind::Note: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton standardOf(Button button)
{
    switch (button) {
    case Button::Ok: return QMessageBox::Ok;
    case Button::Cancel: return QMessageBox::Cancel;
    case Button::Yes: return QMessageBox::Yes;
    case Button::No: return QMessageBox::No;
    case Button::YesToAll: return QMessageBox::YesToAll;
    case Button::NoToAll: return QMessageBox::NoToAll;
    case Button::None: return QMessageBox::NoButton;
    }
    return QMessageBox::NoButton;
}

// One window of each kind: an open one is reused.
template <typename Form>
Form& ensure(QPointer<Form>& form)
{
    if (!form)
        form = new Form;
    return *form;
}

// Shows the window in the centre of the screen.
void present(QWidget& window)
{
    window.adjustSize();
    zform::centre(window);
    window.show();
    window.raise();
}

template <typename Form>
void closeWindow(QPointer<Form>& form)
{
    delete form.data();
    form.clear();
}

}  // namespace

QtDialogs::QtDialogs() = default;

QtDialogs::~QtDialogs()
{
    // Widgets may only go while the application object is still there.
    if (QApplication::instance()) {
        closeWindow(m_wait);
        closeWindow(m_progress);
        closeWindow(m_counter);
        closeWindow(m_batch);
    }
}

QString QtDialogs::displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString QtDialogs::plainSuffix(const QString& defaultSuffix)
{
    QString suffix = defaultSuffix;
    while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}

std::unique_ptr<QMessageBox> QtDialogs::makeBox(const BoxRequest& request)
{
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(iconOf(request.kind));
    box->setWindowTitle(titleText(request.caption));
    box->setTextFormat(Qt::PlainText);
    box->setText(displayText(request.text));
    const std::vector<Button> buttons = request.buttons.empty() ? std::vector<Button>{Button::Ok} : request.buttons;
    for (Button b : buttons) {
        QPushButton* pushButton = box->addButton(standardOf(b));
        if (!pushButton)
            continue;
        pushButton->setProperty("button", int(b));
        if (b == request.defaultButton)
            box->setDefaultButton(pushButton);
    }
    return box;
}

Button QtDialogs::box(const BoxRequest& request)
{
    std::unique_ptr<QMessageBox> messageBox = makeBox(request);
    if (request.centered) {
        // The box takes its size when it is shown; it is centred from inside its own loop.
        QMessageBox* shown = messageBox.get();
        QMetaObject::invokeMethod(shown, [shown] { zform::centre(*shown); }, Qt::QueuedConnection);
    }
    messageBox->exec();
    QAbstractButton* clicked = messageBox->clickedButton();
    if (!clicked || !clicked->property("button").isValid())
        return Button::None;
    return Button(clicked->property("button").toInt());
}

QString QtDialogs::titleText(const QString& caption)
{
    const QStringList lines = caption.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
    if (lines.size() == 1)
        return caption;
    QStringList parts;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            parts << line.trimmed();
    return parts.join(QLatin1Char(' '));
}

int QtDialogs::exec(QDialog& form)
{
    return form.exec();
}

QString QtDialogs::chooseFile(const FileRequest& request)
{
    QFileDialog dialog(nullptr, titleText(request.caption), request.folder, request.filter);
    switch (request.mode) {
    case FileRequest::Mode::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileRequest::Mode::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The callers ask themselves before they overwrite a file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        break;
    case FileRequest::Mode::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    const QString suffix = plainSuffix(request.defaultSuffix);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString chosen = dialog.selectedFiles().constFirst();
    if (request.mode == FileRequest::Mode::Folder && !chosen.endsWith(QLatin1Char('/')))
        chosen += QLatin1Char('/');
    return chosen;
}

void QtDialogs::beep(BoxKind)
{
    QApplication::beep();
}

void QtDialogs::window(const WindowEvent& event)
{
    const bool open = event.action == WindowAction::Open;
    const bool close = event.action == WindowAction::Close;
    switch (event.kind) {
    case WindowKind::Wait:
        if (close)
            closeWindow(m_wait);
        else if (open) {
            TfrmWait& form = ensure(m_wait);
            form.configure(event.caption, event.text, event.lines);
            present(form);
        }
        break;
    case WindowKind::Progress:
        if (close)
            closeWindow(m_progress);
        else if (open) {
            TfrmProgress& form = ensure(m_progress);
            form.configure(event.caption, event.text, event.total, event.started, event.showStop);
            present(form);
        } else if (m_progress)
            m_progress->showStep(event.position, event.bar);
        break;
    case WindowKind::Counter:
        if (close)
            closeWindow(m_counter);
        else if (open) {
            TfrmCounter& form = ensure(m_counter);
            form.configure(event.caption, event.text, event.started);
            present(form);
        } else if (m_counter)
            m_counter->showCount(event.position, event.text);
        break;
    case WindowKind::Batch:
        if (close)
            closeWindow(m_batch);
        else if (open && !event.task) {
            TfrmBatch& form = ensure(m_batch);
            form.configure(event.caption, event.total, event.started);
            present(form);
        } else if (m_batch && open)
            m_batch->startTask(event.text, event.total, event.started);
        else if (m_batch && event.task)
            m_batch->showTask(event.position);
        else if (m_batch)
            m_batch->showBatch(event.position);
        break;
    }
    // A unit of work lets no events in, nor does the screen's wait for a thread at the end, so a window
    // opened or moved on there is drawn here and now.
    if ((inUnit() || open) && !close)
        if (QWidget* shown = openWindow(event.kind))
            shown->repaint();
}

void QtDialogs::processEvents()
{
    QCoreApplication::processEvents();
}

namespace {

// Drops the user's input (keys, mouse, wheel, touch, tablet) that reaches the application at the loop level
// it was made at: what the user does while a wait lets no command in is dropped, not kept for after the wait. A box
// or form that a timer opens meanwhile runs a loop of its own and takes its input as usual.
class InputDrop final : public QObject {
public:
    InputDrop() : m_level(QThread::currentThread()->loopLevel()) { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDrop() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputDrop(const InputDrop&) = delete;
    InputDrop& operator=(const InputDrop&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        (void)watched;
        if (QThread::currentThread()->loopLevel() != m_level)
            return false;
        // A window's close is no input here: Qt closes windows of its own accord through the same event.
        return dynamic_cast<QInputEvent*>(event) || event->type() == QEvent::InputMethod
               || event->type() == QEvent::Shortcut;
    }

private:
    const int m_level;
};

}  // namespace

void QtDialogs::processEventsWithoutInput()
{
    // Input the window system queued meanwhile is delivered now, and dropped.
    const InputDrop drop;
    QCoreApplication::processEvents();
}

QWidget* QtDialogs::openWindow(WindowKind kind) const
{
    switch (kind) {
    case WindowKind::Wait: return m_wait.data();
    case WindowKind::Progress: return m_progress.data();
    case WindowKind::Counter: return m_counter.data();
    case WindowKind::Batch: return m_batch.data();
    }
    return nullptr;
}

}  // namespace ui

void ZInstallQtDialogs()
{
    ui::installDialogs(std::make_unique<ui::QtDialogs>());
}
