// The import screen's monitor panel: the loaded-files count and the dock of the folder monitor.
#include "eif/ui/EIF_LinkMonitorPanel.h"

#include "eif/import/EIF_Globals.h"
#include "eif/monitor/ui/EIF_ParseAndLoad.h"
#include "eif/ui/EIF_LinkAndImport.h"
#include "frame/Zstring.h"
#include "frame/ui/ZForms.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString str(const char* text) { return QString::fromLatin1(text); }

}  // namespace

namespace eif::screen {

MonitorPanel makeMonitorPanel(QWidget* parent, int left, int top)
{
    MonitorPanel p;
    p.grpLoadingTrigger = new QGroupBox(str("Files Loaded Count"), parent);
    p.grpLoadingTrigger->setObjectName(str("grpLoadingTrigger"));
    p.grpLoadingTrigger->setGeometry(left, top, 190, 70);
    p.lblElecFileChecksCount = new QLabel(str("0000"), p.grpLoadingTrigger);
    p.lblElecFileChecksCount->setObjectName(str("lblElecFileChecksCount"));
    p.lblElecFileChecksCount->setGeometry(8, 18, 50, 16);
    p.lblTriggerCounter = new QLabel(str("0"), p.grpLoadingTrigger);
    p.lblTriggerCounter->setObjectName(str("lblTriggerCounter"));
    p.lblTriggerCounter->setGeometry(70, 18, 50, 16);
    p.pnlRefresh = zform::makeButton(p.grpLoadingTrigger, str("pnlRefresh"), str("Click to Refresh"), 8, 38, 170);
    p.grpLoadingTrigger->hide();
    p.pnlLoadingDock = new QWidget(parent);
    p.pnlLoadingDock->setObjectName(str("pnlLoadingDock"));
    p.pnlLoadingDock->setGeometry(left, top + 74, 198, 250);
    new QVBoxLayout(p.pnlLoadingDock);
    return p;
}

void countTick(const MonitorPanel& panel)
{
    panel.lblElecFileChecksCount->setText(ZIncNumberText(panel.lblElecFileChecksCount->text()));
    panel.grpLoadingTrigger->setVisible(xEifFilesLoadedCount > 0);
    panel.lblTriggerCounter->setText(QString::number(xEifFilesLoadedCount));
}

void resetLoadedCount(const MonitorPanel& panel)
{
    xEifFilesLoadedReset = true;
    xEifFilesLoadedCount = 0;
    panel.grpLoadingTrigger->hide();
}

void dockMonitor(QWidget* dock)
{
    ZEifCreateMonitor();
    if (TfrmEIF_ParseAndLoad* monitor = ZEifMonitorForm()) {
        ZEifMonitorOn();
        monitor->dockInto(dock);
    }
}

void undockMonitor()
{
    if (TfrmEIF_ParseAndLoad* monitor = ZEifMonitorForm()) {
        ZEifMonitorOff();
        monitor->undock();
    }
    ZEifFreeMonitor();
}

}  // namespace eif::screen

void ZEifFilesLoadedNotify()
{
    if (TfrmEIF_LinkAndImport* screen = TfrmEIF_LinkAndImport::current())
        screen->tmrElecFileLoadCounterTimer();
}

void TfrmEIF_LinkAndImport::pnlRefreshClick()
{
    openRaceList();
    eif::screen::resetLoadedCount(m_panel);
}

void TfrmEIF_LinkAndImport::tmrElecFileLoadCounterTimer() { eif::screen::countTick(m_panel); }
