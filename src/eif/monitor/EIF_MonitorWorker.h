// The folder monitor's work beside the screen: a thread with a database attachment of its own runs the
// monitor's jobs one at a time, collects what they would show, and hands it all to the screen's thread.
#pragma once

#include "db/fb/FbTwin.h"
#include "eif/monitor/EIF_Monitor.h"
#include "model/BesideThread.h"
#include "model/MeetingGlobals.h"
#include "platform/HeldReports.h"

#include <QObject>
#include <memory>
#include <vector>

namespace eif {

// What one job of the worker did.
struct MonitorWork {
    enum class Kind { Start, Tick, Rest };
    Kind kind = Kind::Tick;
    qint64 duration = 0;  // of the tick's poll, in milliseconds
    PollReport report;
    std::vector<ui::HeldReport> reports;
    struct Print {
        QString fileName;
        int copyNo = 0;
    };
    std::vector<Print> prints;  // loaded files for auto-print, in the order they were stored; printed by the worker
    bool connectionLost = false;  // the worker's connection is lost and not back yet
};

// The worker of one monitor, made and used on the screen's thread. Its thread (beside::Thread) attaches to
// the database (with the login, call limit and connect timeout given) at its first job and works on that
// attachment alone; it gets a copy of the current meeting with each job, and holds the monitor while a job runs.
// The files a job loaded for auto-print are printed with the printer on the screen's thread when the job is
// done. The screen's thread uses the monitor only while the worker is idle.
class MonitorWorker : public QObject {
    Q_OBJECT
public:
    MonitorWorker(std::shared_ptr<FolderMonitor> monitor, FolderMonitor::Printer printer, fb::ConnectionLogin login,
                  int connectTimeoutSeconds);
    ~MonitorWorker() override;

    bool busy() const { return m_thread.busy(); }
    // Hands a job to the worker when it is idle (false when it is at work): the start of monitoring (the
    // races left waiting for their link are linked), one tick (a timed poll), or the rest once monitoring is
    // switched off (the monitor lets go of the statements it keeps prepared; nothing to do, and true, when it is
    // idle and its last job left it without an attachment).
    bool start(const TCurrentMeeting& meeting);
    bool tick(const TCurrentMeeting& meeting);
    bool rest(const TCurrentMeeting& meeting);
    // Ends the worker without waiting for it: its thread ends after the job handed to it, whose reports
    // are shown when it is done, as are the reports given here; then the worker deletes itself.
    void close(std::vector<ui::HeldReport> leftover = {});

signals:
    // A job is done (not sent once the worker is closed).
    void done(const eif::MonitorWork& work);

private:
    friend void waitForMonitorWorkers();
    bool post(MonitorWork::Kind kind, const TCurrentMeeting& meeting);
    // The job on the worker's thread.
    void work(MonitorWork& work, const beside::Thread::Attach& attach);
    void jobDone(MonitorWork work);
    void threadEnded();

    const std::shared_ptr<FolderMonitor> m_monitor;
    const fb::ConnectionLogin m_login;
    bool m_attachSaid = false;  // the worker's thread only
    bool m_attached = false;    // its last job left it attached (the screen's thread)
    FolderMonitor::Printer m_printer;
    bool m_closed = false;
    std::vector<ui::HeldReport> m_leftover;
    beside::Thread m_thread;  // last: its thread ends before the rest goes
};

// True while a worker closed while at work has not ended yet (its monitor still holds the meeting's lock).
bool monitorWorkersEnding();
// Waits for the workers that were closed while at work, shows what they held and frees them: at the end of
// the timing exchange, and in tests. A worker whose job waits for the database gets a moment; then its call is
// cancelled, with a window saying that the program is finishing.
void waitForMonitorWorkers();

}  // namespace eif
