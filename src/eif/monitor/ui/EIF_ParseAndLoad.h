// The monitor form: its group box grpMonitor (docked into the import screen), the timer that polls the
// import folder, and the routines that create, switch and free the one monitor of the process.
#pragma once

#include "eif/monitor/EIF_Monitor.h"
#include "platform/Dialogs.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TfrmEIF_ParseAndLoad : public QWidget {
    Q_OBJECT
public:
    TfrmEIF_ParseAndLoad(eif::MonitorFolders folders, QWidget* parent = nullptr);
    ~TfrmEIF_ParseAndLoad() override;

    eif::FolderMonitor& monitor() { return *m_monitor; }
    bool active() const { return m_active; }

    // Switches monitoring on (false after a warning when another monitor holds the meeting) or off.
    bool monitorOn();
    void monitorOff();
    // The timer's work: count the tick, poll, show the duration; the timer runs again afterwards. The
    // messages the poll had for the user are held and shown by showReports once the timer runs again, so
    // that an open message box never stops the monitor.
    void tmrMonitorFilesTimer();
    // Shows the held messages one after the other; messages held while one is open follow it.
    void showReports();
    int heldReports() const { return int(m_reports.size()); }
    // Testing aid: removes the meeting's loaded races and the copies, after two questions.
    void btnRevertImportsClick();
    // Shows the prefix panel only with the filter on.
    void showPrefix(bool on, const QString& prefix);

    // Moves grpMonitor into the panel's layout, and back into this form.
    void dockInto(QWidget* panel);
    void undock();

    QGroupBox* grpMonitor;
    QLabel* lblActiveState;
    QPushButton* btnMonitorActivate;
    QPushButton* btnMonitorDeactivate;
    QLabel* lblQueue;
    QGroupBox* grpLoaded;
    QLabel* lblLoadedCount;
    QPushButton* btnRevertImports;
    QLabel* lblLoadDurations;
    QPlainTextEdit* mmoLoadDurations;
    QLabel* lblSlowNote;
    QWidget* pnlPrefixFilter;
    QLineEdit* edtPrefixFilter;
    QTimer* tmrMonitorFiles;

private:
    void showActive();

    std::unique_ptr<eif::FolderMonitor> m_monitor;
    bool m_active = false;
    std::vector<ui::BoxRequest> m_reports;
    bool m_showingReports = false;
};

// Creates the monitor form with the meeting's folders, its known files and the settings; monitoring is off.
// A missing folder is reported (236751 import, 236752 "Copy/", 236753 "Replaced/").
void ZEifCreateMonitor();
void ZEifMonitorOn();
void ZEifMonitorOff();
void ZEifFreeMonitor();
// The monitor form, or null when none was created.
TfrmEIF_ParseAndLoad* ZEifMonitorForm();
// One pass over the import folder by the monitor, when there is one.
void ZEifPollImportFolder();
