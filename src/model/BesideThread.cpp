// The thread beside the screen: its attachment, the hand-over of its jobs and their reports, and its end.
#include "model/BesideThread.h"

#include "db/ZCoreDbs.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "model/DmTolbekXlat.h"

#include <QThread>
#include <exception>
#include <utility>

namespace beside {

namespace {

// The dialog host of the calling thread for the scope's lifetime.
class ThreadDialogs {
public:
    explicit ThreadDialogs(ui::DialogHost* host) : m_before(ui::installThreadDialogs(host)) {}
    ~ThreadDialogs() { ui::installThreadDialogs(m_before); }
    ThreadDialogs(const ThreadDialogs&) = delete;
    ThreadDialogs& operator=(const ThreadDialogs&) = delete;

private:
    ui::DialogHost* m_before;
};

// The threads of the screen that exist, in the order they were made.
std::vector<Thread*>& liveThreads()
{
    static std::vector<Thread*> threads;
    return threads;
}

}  // namespace

class Thread::Runner final : public QThread {
public:
    explicit Runner(Thread& owner) : m_owner(owner) {}

protected:
    void run() override { m_owner.run(); }

private:
    Thread& m_owner;
};

Thread::Thread(QString name, QString failureText, fb::ConnectionLogin login, int connectTimeoutSeconds)
    : m_name(std::move(name)),
      m_failureText(std::move(failureText)),
      m_login(std::move(login)),
      m_connectTimeout(connectTimeoutSeconds),
      m_thread(std::make_unique<Runner>(*this))
{
    connect(m_thread.get(), &QThread::finished, this, &Thread::ended);
    m_thread->start();
    liveThreads().push_back(this);
}

Thread::~Thread()
{
    finish();
    std::erase(liveThreads(), this);
}

void finishAll()
{
    for (Thread* thread : std::vector<Thread*>(liveThreads()))
        thread->finish();
}

bool Thread::post(Job job)
{
    {
        const std::lock_guard hold(m_mutex);
        if (m_busy || m_stop)
            return false;
        m_job = std::move(job);
    }
    m_busy = true;
    m_wake.notify_one();
    return true;
}

void Thread::stop()
{
    {
        const std::lock_guard hold(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
}

void Thread::finish()
{
    stop();
    if (m_thread->wait(QDeadlineTimer(kFinishGraceMs)))
        return;
    // The job waits for the database: its call is cancelled rather than waited for up to its limit.
    ui::WindowEvent window;
    window.kind = ui::WindowKind::Wait;
    window.caption = str("Finishing");
    window.text = str("Finishing: waiting for ") + m_name + str(" to end its database call...");
    ui::dialogs().window(window);
    cancel();
    m_thread->wait();
    window.action = ui::WindowAction::Close;
    ui::dialogs().window(window);
}

bool Thread::isFinished() const { return m_thread->isFinished(); }

std::optional<Thread::Job> Thread::next()
{
    std::unique_lock hold(m_mutex);
    m_wake.wait(hold, [this] { return m_stop || m_job.has_value(); });
    return std::exchange(m_job, std::nullopt);
}

void Thread::run()
{
    // Made and freed here, so that the attachment and the queries on it are this thread's alone.
    TdmdCoreDbsOfThread module;
    fb::Connection& connection = module.module().dbsCore;
    publish(&connection);
    {
        const TdmdTolbekXlatOfThread xlat;
        while (const std::optional<Job> job = next()) {
            std::vector<ui::HeldReport> reports = runJob(*job, connection);
            // A job cut short by the end has nothing to say that is news: its work was undone.
            if (cancelled())
                continue;
            QMetaObject::invokeMethod(
                this, [this, done = job->done, reports = std::move(reports)]() mutable { jobDone(done, std::move(reports)); },
                Qt::QueuedConnection);
        }
    }
    // Closed while a cancel can still reach it, so that the end of a cancelled thread waits for no detach.
    try {
        connection.close();
    } catch (const fb::Error&) {
        // A connection that was lost or stopped has nothing left to close.
    }
    publish(nullptr);
}

std::vector<ui::HeldReport> Thread::runJob(const Job& job, fb::Connection& connection)
{
    // The job's windows follow on the screen's thread, in order with its done.
    std::function<void(const ui::WindowEvent&)> windows;
    if (job.window)
        windows = [this, show = job.window](const ui::WindowEvent& event) {
            QMetaObject::invokeMethod(this, [show, event] { show(event); }, Qt::QueuedConnection);
        };
    ui::CollectingDialogs dialogs(std::move(windows));
    const ThreadDialogs shown(&dialogs);
    const TJobMeeting meeting(job.meeting);
    try {
        job.work(attach(connection));
    } catch (const std::exception& e) {
        // Nothing may leave the thread; the units of work have undone what they began.
        ZWarning(m_failureText + CR + QString::fromUtf8(e.what()));
    } catch (...) {
        ZWarning(m_failureText + CR + str("An error of an unknown kind."));
    }
    return dialogs.take();
}

Thread::Attach Thread::attach(fb::Connection& connection)
{
    if (connection.isConnected() || connection.isBroken())
        return {true, {}};
    if (cancelled())
        return {false, str("The program is finishing.")};
    try {
        connection.setConnectTimeout(m_connectTimeout);
        connection.setCallTimeLimit(m_login.callLimitMs);
        connection.open(m_login.database, m_login.user, m_login.password);
        return {true, {}};
    } catch (const fb::Error& error) {
        return {false, error.message().section(QLatin1Char('\n'), 0, 0)};
    }
}

void Thread::publish(fb::Connection* connection)
{
    const std::lock_guard hold(m_mutex);
    m_connection = connection;
    // A cancel that came before the connection was known reaches it now.
    if (m_connection && m_cancelled)
        m_connection->stop();
}

bool Thread::cancelled()
{
    const std::lock_guard hold(m_mutex);
    return m_cancelled;
}

void Thread::cancel()
{
    const std::lock_guard hold(m_mutex);
    m_cancelled = true;
    if (m_connection)
        m_connection->stop();
}

void Thread::jobDone(const std::function<void(std::vector<ui::HeldReport>)>& done, std::vector<ui::HeldReport> reports)
{
    m_busy = false;
    if (done)
        done(std::move(reports));
}

}  // namespace beside
