// A thread beside the screen with a database attachment of its own: it runs one job at a time with the meeting
// the job was handed, holds what the job would show for the screen's thread, and ends without keeping the
// screen waiting on the database.
#pragma once

#include "db/fb/FbTwin.h"
#include "model/MeetingGlobals.h"
#include "platform/HeldReports.h"

#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace fb {
class Connection;
}

namespace beside {

// How long the end of a thread waits for the job at hand before it cancels the job's database call.
inline constexpr int kFinishGraceMs = 500;

// Made and used on the screen's thread. Its thread attaches to the database (with the login, its call limit
// and the connect timeout) before a job while it is neither attached nor lost (a connection lost later the
// job itself connects again), and works on that attachment alone. A job runs with the meeting it was handed
// as the current meeting (TJobMeeting) and with what it would show held (ui::CollectingDialogs); an exception
// that leaves it is held as a warning and the thread goes on with the next job. Its `done` follows on the
// screen's thread with the held reports.
class Thread : public QObject {
    Q_OBJECT
public:
    // What the thread's attachment came to before a job: attached, or not with the first line of the engine's text.
    struct Attach {
        bool attached = false;
        QString failure;
    };
    struct Job {
        TCurrentMeeting meeting;
        std::function<void(const Attach& attach)> work;             // on the thread
        std::function<void(std::vector<ui::HeldReport> reports)> done;  // on the screen's thread afterwards
        // On the screen's thread, each window the work opens, changes or closes, in order and before `done`;
        // none: the work's windows are not shown.
        std::function<void(const ui::WindowEvent& event)> window;
    };

    // `name` says whose the work is in the window shown while the program waits for it ("the folder monitor");
    // `failureText` leads the warning of an exception that left a job.
    Thread(QString name, QString failureText, fb::ConnectionLogin login, int connectTimeoutSeconds);
    // Ends the thread as finish() does; the done of the job at hand is not called.
    ~Thread() override;

    // True from the post of a job until its done is called.
    bool busy() const { return m_busy; }
    // Hands the job to the thread; false, with nothing done, while it is at a job or once it is stopped.
    bool post(Job job);
    // No job after the one at hand: the thread ends once that is done, and `ended` follows. Returns at once.
    void stop();
    // Stops the thread and waits for its end. The job at hand gets a moment (kFinishGraceMs); then its database
    // call is cancelled and every later one refused, a window says what the program waits for, and the end
    // comes a moment later. The done of a job cut short so is never called.
    void finish();
    // True once the thread has ended.
    bool isFinished() const;

signals:
    // The thread has ended; on the screen's thread.
    void ended();

private:
    class Runner;
    void run();
    std::optional<Job> next();
    std::vector<ui::HeldReport> runJob(const Job& job, fb::Connection& connection);
    Attach attach(fb::Connection& connection);
    void publish(fb::Connection* connection);
    bool cancelled();
    void cancel();
    void jobDone(const std::function<void(std::vector<ui::HeldReport>)>& done, std::vector<ui::HeldReport> reports);

    const QString m_name;
    const QString m_failureText;
    const fb::ConnectionLogin m_login;
    const int m_connectTimeout;
    bool m_busy = false;  // the screen's thread only

    std::mutex m_mutex;  // guards what follows
    std::condition_variable m_wake;
    std::optional<Job> m_job;
    bool m_stop = false;
    bool m_cancelled = false;
    fb::Connection* m_connection = nullptr;  // the thread's own while it is open

    std::unique_ptr<Runner> m_thread;  // last: ended before the rest goes
};

// Finishes every thread beside the screen as its end does (Thread::finish), for a program that must end where the
// objects that own them cannot be freed (its display went). On the screen's thread.
void finishAll();

}  // namespace beside
