// The import screen's monitor panel: the loaded-files count and the dock of the folder monitor.
#include "eif/ui/EIF_LinkMonitorPanel.h"

#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Globals.h"
#include "eif/monitor/ui/EIF_ParseAndLoad.h"
#include "eif/ui/EIF_LinkAndImport.h"
#include "frame/Zstring.h"
#include "model/MeetingGlobals.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

}  // namespace

namespace eif::screen {

MonitorPanel makeMonitorPanel(QWidget* parent)
{
    MonitorPanel p;
    p.grpLoadingTrigger = new QGroupBox(str("Files Loaded Count"), parent);
    p.grpLoadingTrigger->setObjectName(str("grpLoadingTrigger"));
    p.lblElecFileChecksCount = new QLabel(str("0000"), p.grpLoadingTrigger);
    p.lblElecFileChecksCount->setObjectName(str("lblElecFileChecksCount"));
    p.lblTriggerCounter = new QLabel(str("0"), p.grpLoadingTrigger);
    p.lblTriggerCounter->setObjectName(str("lblTriggerCounter"));
    p.pnlRefresh = new QPushButton(str("Click to Refresh"), p.grpLoadingTrigger);
    p.pnlRefresh->setObjectName(str("pnlRefresh"));
    // In a dialog, push buttons are auto-default, so Enter could press this one and reload the
    // list.
    p.pnlRefresh->setAutoDefault(false);
    auto* counters = new QHBoxLayout;
    counters->addWidget(p.lblElecFileChecksCount);
    counters->addWidget(p.lblTriggerCounter);
    counters->addStretch();
    auto* box = new QVBoxLayout(p.grpLoadingTrigger);
    box->addLayout(counters);
    box->addWidget(p.pnlRefresh);
    // Stays hidden until countTick finds at least one loaded file.
    p.grpLoadingTrigger->hide();
    p.pnlLoadingDock = new QWidget(parent);
    p.pnlLoadingDock->setObjectName(str("pnlLoadingDock"));
    auto* dock = new QVBoxLayout(p.pnlLoadingDock);
    // Without margins the docked monitor fills the whole dock.
    dock->setContentsMargins(0, 0, 0, 0);
    return p;
}

void countTick(const MonitorPanel& panel)
{
    // The label's own text is the tick counter; no variable stands behind it. It goes up on each
    // tick, whether files were loaded or not.
    panel.lblElecFileChecksCount->setText(ZIncNumberText(panel.lblElecFileChecksCount->text()));
    // With 3 files loaded the box appears and shows 3; at 0 it is hidden again.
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
        // Docking comes before the loops below, because findChildren on the dock finds the
        // monitor's controls only once they are inside it.
        monitor->dockInto(dock);
        // As for the screen's own controls: its keys come first, and Enter does not press "ON" (which would
        // start the monitor's count and its wait over again).
        for (QWidget* control : dock->findChildren<QWidget*>())
            control->setFocusPolicy(Qt::NoFocus);
        for (QPushButton* button : dock->findChildren<QPushButton*>())
            button->setAutoDefault(false);
    }
}

// Reverses dockMonitor: the monitor is switched off and taken out of the dock before it is freed.
// Without a monitor form only the last call is made.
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
    // The event can arrive when no import screen is open; current() is then null and nothing
    // happens. Otherwise it takes the same path as the timer, so it also counts as a tick.
    if (TfrmEIF_LinkAndImport* screen = TfrmEIF_LinkAndImport::current())
        screen->tmrElecFileLoadCounterTimer();
}

void TfrmEIF_LinkAndImport::pnlRefreshClick()
{
    // The list is read first and the count cleared after it, since the files counted so far are
    // then part of the list.
    openRaceList();
    eif::screen::resetLoadedCount(m_panel);
}

void TfrmEIF_LinkAndImport::tmrElecFileLoadCounterTimer()
{
    eif::screen::countTick(m_panel);
    showMonitorState();
}

void TfrmEIF_LinkAndImport::showMonitorState()
{
    // A monitor that does not exist counts as off, so the title carries the note in that case too.
    const bool on = ZEifMonitorForm() && ZEifMonitorForm()->active();
    setWindowTitle(str("Import Electronic Files of ") + ZEifModeCaption(cm.ELEC_TIME_MODE)
                   + (on ? QString() : str("  (monitor OFF: this screen loads no files)")));
}
