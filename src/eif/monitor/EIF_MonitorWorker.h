// The folder monitor's work beside the screen: a thread with a database attachment of its own runs the
// monitor's jobs one at a time, collects what they would show, and hands it all to the screen's thread.
#pragma once

#include "db/fb/FbTwin.h"
#include "eif/monitor/EIF_Monitor.h"
#include "model/MeetingGlobals.h"
#include "platform/Dialogs.h"

#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace eif {

// What a routine beside the screen would have shown: a box (with the beep before it) or a form, shown by
// the screen's thread later.
struct HeldReport {
    std::optional<ui::BoxKind> beep;
    std::optional<ui::BoxRequest> box;
    std::function<void()> show;  // a form, when there is no box
};
// Shows the report through the dialog seam of the calling thread.
void showReport(const HeldReport& report);
// True when the reports hold the same box already.
bool holdsBox(const std::vector<HeldReport>& reports, const ui::BoxRequest& box);

// The dialog host of a thread beside the screen. Boxes are held and answered at once: a report with its
// button, a question (none may come up there) with Cancel or No, and held as well so that it is seen.
// Forms are held; windows, file choices and the processing of events do nothing there.
class CollectingDialogs final : public ui::DialogHost {
public:
    ui::Button box(const ui::BoxRequest& request) override;
    int exec(QDialog& form) override;
    QString chooseFile(const ui::FileRequest& request) override;
    void beep(ui::BoxKind kind) override { m_beep = kind; }
    void window(const ui::WindowEvent& event) override;
    void processEvents() override {}
    bool later(std::function<void()> show) override;
    std::vector<HeldReport> take() { return std::exchange(m_held, {}); }

private:
    std::vector<HeldReport> m_held;
    std::optional<ui::BoxKind> m_beep;
};

// The hand-over of jobs to a thread beside the screen, one at a time: the screen's thread posts a job while the
// thread is idle, and the thread takes it; once stopped, the thread gets the job handed to it and then none.
template <typename Job>
class JobHandOver {
public:
    void post(Job job)
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_job = std::move(job);
        m_wake.notify_one();
    }
    void stop()
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_stop = true;
        m_wake.notify_one();
    }
    // Waits for the next job; none once stopped with no job left.
    std::optional<Job> next()
    {
        std::unique_lock<std::mutex> hold(m_mutex);
        m_wake.wait(hold, [this] { return m_stop || m_job.has_value(); });
        return std::exchange(m_job, std::nullopt);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Job> m_job;
    bool m_stop = false;
};

// Opens the connection of a thread beside the screen with the login, its call limit and the connect timeout;
// the first line of the engine's text when it cannot.
std::optional<QString> attachBeside(fb::Connection& connection, const fb::ConnectionLogin& login,
                                    int connectTimeoutSeconds);

// What one job of the worker did.
struct MonitorWork {
    enum class Kind { Start, Tick };
    Kind kind = Kind::Tick;
    qint64 duration = 0;  // of the tick's poll, in milliseconds
    PollReport report;
    std::vector<HeldReport> reports;
    struct Print {
        QString fileName;
        int copyNo = 0;
    };
    std::vector<Print> prints;  // loaded files for auto-print, in the order they were stored; printed by the worker
    bool connectionLost = false;  // the worker's connection is lost and not back yet
};

// The worker of one monitor, made and used on the screen's thread. Its thread attaches to the database (with
// the login, call limit and connect timeout given) at its first job and works on that attachment alone; it
// gets a copy of the current meeting with each job. The files a job loaded for auto-print are printed with
// the printer on the screen's thread when the job is done. The screen's thread uses the monitor only while
// the worker is idle.
class MonitorWorker : public QObject {
    Q_OBJECT
public:
    MonitorWorker(std::shared_ptr<FolderMonitor> monitor, FolderMonitor::Printer printer, fb::ConnectionLogin login,
                  int connectTimeoutSeconds);
    ~MonitorWorker() override;

    bool busy() const { return m_busy; }
    // Hands a job to the worker when it is idle (false when it is at work): the start of monitoring (the
    // races left waiting for their link are linked), or one tick (a timed poll).
    bool start(const TCurrentMeeting& meeting);
    bool tick(const TCurrentMeeting& meeting);
    // Ends the worker without waiting for it: its thread ends after the job handed to it, whose reports
    // are shown when it is done, as are the reports given here; then the worker deletes itself.
    void close(std::vector<HeldReport> leftover = {});

signals:
    // A job is done (not sent once the worker is closed).
    void done(const eif::MonitorWork& work);

private:
    friend void waitForMonitorWorkers();
    class Thread;
    bool post(MonitorWork::Kind kind, const TCurrentMeeting& meeting);
    void jobDone(MonitorWork work);
    void threadEnded();

    std::unique_ptr<Thread> m_thread;
    FolderMonitor::Printer m_printer;
    bool m_busy = false;
    bool m_closed = false;
    std::vector<HeldReport> m_leftover;
};

// True while a worker closed while at work has not ended yet (its monitor still holds the meeting's lock).
bool monitorWorkersEnding();
// Waits for the workers that were closed while at work, shows what they held and frees them: at the end of
// the timing exchange, and in tests.
void waitForMonitorWorkers();

}  // namespace eif
