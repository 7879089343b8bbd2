// The launcher form.
#include "frame/ui/LaunchTolbekMore.h"

#include "frame/ui/LaunchMoreWrapperAny.h"

#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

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

void TfrmLaunchTolbekMore::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // After the show has finished, so that the launcher's own windows open above the form.
    QTimer::singleShot(0, this, &TfrmLaunchTolbekMore::FormShow);
}

void TfrmLaunchTolbekMore::FormShow()
{
    LaunchMoreApp();
    close();
}
