// The import screen's monitor panel: the count of files loaded since the last refresh, and the dock that
// holds the folder monitor's group box while the screen is open.
#pragma once

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace eif::screen {

struct MonitorPanel {
    QGroupBox* grpLoadingTrigger = nullptr;
    QLabel* lblElecFileChecksCount = nullptr;
    QLabel* lblTriggerCounter = nullptr;
    QPushButton* pnlRefresh = nullptr;
    QWidget* pnlLoadingDock = nullptr;
};

// The panel's widgets on parent, each box with its own layout, the count box hidden; the caller places them.
MonitorPanel makeMonitorPanel(QWidget* parent);
// One tick of the counter: counts the tick and shows the number of files loaded since the last refresh.
void countTick(const MonitorPanel& panel);
// Starts counting again from zero and hides the count box.
void resetLoadedCount(const MonitorPanel& panel);

// Creates the folder monitor, switches it on and docks it into the panel's dock.
void dockMonitor(QWidget* dock);
// Switches the monitor off, takes it out of the panel and frees it.
void undockMonitor();

}  // namespace eif::screen
