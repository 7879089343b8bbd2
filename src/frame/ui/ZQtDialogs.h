// The real dialog host: Qt message boxes, file dialogs, beeps and the modeless task windows.
#pragma once

#include "platform/Dialogs.h"

#include <QPointer>

class QMessageBox;
class QWidget;
class TfrmBatch;
class TfrmCounter;
class TfrmProgress;
class TfrmWait;

namespace ui {

class QtDialogs final : public DialogHost {
public:
    QtDialogs();
    ~QtDialogs() override;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;

    Button box(const BoxRequest& request) override;
    int exec(QDialog& form) override;
    QString chooseFile(const FileRequest& request) override;
    void beep(BoxKind kind) override;
    void window(const WindowEvent& event) override;
    void processEvents() override;
    void processEventsWithoutInput() override;

    // The open window of a kind, nullptr when none is open.
    QWidget* openWindow(WindowKind kind) const;

    // The message box of a request, ready to run; the buttons carry their Button in property "button".
    static std::unique_ptr<QMessageBox> makeBox(const BoxRequest& request);
    // The text as a message box shows it: every CR LF or CR becomes a line feed.
    static QString displayText(const QString& text);
    // A caption as a window title holds it: a line break becomes one blank, so words never run together.
    static QString titleText(const QString& caption);
    // "*.txt", ".txt" and "txt" all give "txt".
    static QString plainSuffix(const QString& defaultSuffix);

private:
    QPointer<TfrmWait> m_wait;
    QPointer<TfrmProgress> m_progress;
    QPointer<TfrmCounter> m_counter;
    QPointer<TfrmBatch> m_batch;
};

}  // namespace ui

// Installs the real dialog host for the rest of the run; called once the application object exists.
void ZInstallQtDialogs();
