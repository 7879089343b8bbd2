// The import screen's worker thread and the hand-over of its jobs' messages to the screen's thread.
#include "eif/ui/EIF_ImportWorker.h"

#include "db/ZCoreDbs.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"

#include <QThread>
#include <exception>
#include <optional>

namespace eif {

// The thread: it waits for one job at a time and runs it on the module of its own.
class ImportWorker::Thread final : public QThread {
public:
    Thread(ImportWorker* owner, fb::ConnectionLogin login, int connectTimeout)
        : m_owner(owner), m_login(std::move(login)), m_connectTimeout(connectTimeout)
    {
    }
    ~Thread() override
    {
        m_jobs.stop();
        wait();
    }

    void post(std::function<void()> work) { m_jobs.post(Job{std::move(work), cm}); }

protected:
    void run() override
    {
        // Made and freed here, so that the attachment and the queries on it are this thread's alone.
        TdmdCoreDbsOfThread module;
        const TdmdTolbekXlatOfThread xlat;
        while (const std::optional<Job> job = m_jobs.next()) {
            std::vector<HeldReport> reports = run(*job, module.module());
            ImportWorker* owner = m_owner;
            QMetaObject::invokeMethod(
                owner, [owner, reports = std::move(reports)]() mutable { owner->jobDone(std::move(reports)); },
                Qt::QueuedConnection);
        }
    }

private:
    struct Job {
        std::function<void()> work;
        TCurrentMeeting meeting;
    };

    std::vector<HeldReport> run(const Job& job, TdmdCoreDbs& module)
    {
        cm = job.meeting;
        CollectingDialogs dialogs;
        ui::DialogHost* const screens = ui::installThreadDialogs(&dialogs);
        if (attach(module.dbsCore)) {
            try {
                job.work();
            } catch (const std::exception& e) {
                // Nothing may leave the thread; the units of work have undone what they began.
                ZWarning(str("The import stopped:") + CR + QString::fromUtf8(e.what()));
            }
        }
        ui::installThreadDialogs(screens);
        return dialogs.take();
    }

    // Attaches at the first job, and at the next one after an attempt that failed; a connection lost later
    // the import itself connects again.
    bool attach(fb::Connection& connection)
    {
        if (connection.isConnected() || connection.isBroken())
            return true;
        const std::optional<QString> failure = attachBeside(connection, m_login, m_connectTimeout);
        if (failure)
            ZWarning(str("The import cannot reach the database:") + CR + m_login.database + CR + CR + *failure + CR + CR
                     + str("Nothing was imported: try again when it is back."));
        return !failure;
    }

    ImportWorker* const m_owner;  // outlives the thread
    const fb::ConnectionLogin m_login;
    const int m_connectTimeout;
    JobHandOver<Job> m_jobs;
};

ImportWorker::ImportWorker(fb::ConnectionLogin login, int connectTimeoutSeconds)
    : m_thread(std::make_unique<Thread>(this, std::move(login), connectTimeoutSeconds))
{
    m_thread->start();
}

ImportWorker::~ImportWorker()
{
    m_thread.reset();
}

void ImportWorker::run(std::function<void()> work, std::function<void(std::vector<HeldReport>)> done)
{
    m_done = std::move(done);
    m_thread->post(std::move(work));
}

void ImportWorker::jobDone(std::vector<HeldReport> reports)
{
    if (const std::function<void(std::vector<HeldReport>)> done = std::exchange(m_done, {}))
        done(std::move(reports));
}

}  // namespace eif
