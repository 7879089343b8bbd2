// The monitor form: its group box grpMonitor (docked into the import screen), the timer that hands the
// polls of the import folder to the monitor's worker, and the routines that create, switch and free the
// one monitor of the process.
#pragma once

#include "eif/monitor/EIF_Monitor.h"
#include "eif/monitor/EIF_MonitorWorker.h"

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

    // The monitor; the screen's thread uses it only while the worker is idle.
    eif::FolderMonitor& monitor() { return *m_monitor; }
    bool active() const { return m_active; }
    // True while the worker is at a job.
    bool working() const { return m_worker && m_worker->busy(); }
    // Auto-print: each loaded file is printed with the printer, on this thread, after the poll that loaded it.
    void setAutoPrint(bool on, eif::FolderMonitor::Printer printer);

    // Switches monitoring on (false after a warning when the settings name one folder for import and export,
    // or when another monitor holds the meeting) or off. On, the worker first links the races that a run stored
    // but did not live to link. Off, the worker lets go of the statements the monitor keeps prepared a moment
    // later (once events are processed), unless monitoring is on again by then.
    bool monitorOn();
    void monitorOff();
    // The timer's work: count the tick and hand a poll to the worker; when the worker is still at its last
    // job, nothing (the next tick tries again). What the poll did is shown when it is done (workShown).
    void tmrMonitorFilesTimer();
    // Shows the held messages one after the other; messages held while one is open follow it.
    void showReports();
    int heldReports() const { return int(m_reports.size()); }
    // One poll on this thread, when the worker is idle; the number of files loaded.
    int pollHere();
    // Testing aid: removes the meeting's loaded races and the copies, after two questions; only while
    // monitoring is off and the worker idle.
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
    QLabel* lblConnection;  // "connection lost, reconnecting", while the worker's connection is lost
    QLabel* lblHeldHeats;   // the heats whose files wait for another PC or connection, once told
    QLabel* lblImportFolder;  // "import folder cannot be read", while it cannot
    QGroupBox* grpLoaded;
    QLabel* lblLoadedCount;
    QPushButton* btnRevertImports;
    QLabel* lblLoadDurations;
    QPlainTextEdit* mmoLoadDurations;
    QLabel* lblSlowNote;
    QWidget* pnlPrefixFilter;
    QLineEdit* edtPrefixFilter;
    QTimer* tmrMonitorFiles;

signals:
    // The results of a job of the worker are shown (counts, durations, the state of the connection), and its
    // messages are held for showReports.
    void workShown();

private:
    void showActive();
    void workDone(const eif::MonitorWork& work);
    void rest();
    eif::MonitorWorker& worker();

    std::shared_ptr<eif::FolderMonitor> m_monitor;
    eif::MonitorWorker* m_worker = nullptr;  // made at the first switch on; frees itself once closed
    eif::FolderMonitor::Printer m_printer;
    bool m_active = false;
    int m_ticks = 0;
    bool m_startPending = false;   // the start is handed to the worker once its job at hand is done
    bool m_unlockPending = false;  // switched off while the worker was at work: unlocked when it is done
    bool m_restPending = false;    // off while the worker was at work: its rest follows when it is done
    std::vector<ui::HeldReport> m_reports;
    bool m_showingReports = false;
};

// Creates the monitor form with the meeting's folders, its known files and the settings; monitoring is off.
// A missing folder is reported (236751 import, 236752 "Copy/", 236753 "Replaced/"). The folders are read under the
// wait window; when the database does not answer (said once) no monitor is made.
void ZEifCreateMonitor();
void ZEifMonitorOn();
void ZEifMonitorOff();
void ZEifFreeMonitor();
// The monitor form, or null when none was created.
TfrmEIF_ParseAndLoad* ZEifMonitorForm();
// One pass over the import folder by the monitor, when there is one.
void ZEifPollImportFolder();
