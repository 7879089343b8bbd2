// The launcher form.
#include "frame/ui/LaunchTolbekMore.h"

#include "frame/ui/LaunchMoreWrapperAny.h"
#include "frame/ui/ZApplication.h"

#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

// Runs the whole program from a dialog that normally stays hidden. launch() queues FormShow on the
// event loop, FormShow calls LaunchMoreApp, and a normal return emits runEnded at once. An
// exception shows the form instead, and runEnded then follows when the dialog is closed.
TfrmLaunchTolbekMore::TfrmLaunchTolbekMore()
{
    setObjectName(QStringLiteral("frmLaunchTolbekMore"));
    setWindowTitle(QStringLiteral("Timing Exchange"));
    setFixedSize(340, 66);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("This form only launches all the Tolbek More-s"), this));
    auto* notStarted = new QLabel(QStringLiteral("The program did not start properly"), this);
    QFont bold = notStarted->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    notStarted->setFont(bold);
    layout->addWidget(notStarted);
    lblCopyright = new QLabel(this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    layout->addWidget(lblCopyright);
}

void TfrmLaunchTolbekMore::launch()
{
    // m_started is not reset, so a second call cannot queue a second run.
    if (m_started)
        return;
    m_started = true;
    // The zero timer lets launch() return first; FormShow then runs from inside the event loop.
    QTimer::singleShot(0, this, &TfrmLaunchTolbekMore::FormShow);
}

void TfrmLaunchTolbekMore::FormShow()
{
    try {
        LaunchMoreApp();
    } catch (const std::exception& error) {
        stayOnScreen(QString::fromUtf8(error.what()));
        return;
    } catch (...) {
        // With no message to pass on, the empty reason makes stayOnScreen skip the error box.
        stayOnScreen({});
        return;
    }
    emit runEnded();
}

void TfrmLaunchTolbekMore::stayOnScreen(const QString& reason)
{
    // Only here does the form say that the program did not start properly; closing it ends the run.
    connect(this, &QDialog::finished, this, &TfrmLaunchTolbekMore::runEnded);
    show();
    if (!reason.isEmpty())
        ZShowRangeError(std::runtime_error(reason.toStdString()));
}
