// The folder monitor's worker thread, the dialog host that collects what it would show, and the hand-over
// of its jobs' results to the screen's thread.
#include "eif/monitor/EIF_MonitorWorker.h"

#include "db/ZCoreDbs.h"
#include "frame/Zpopup.h"
#include "model/DmTolbekXlat.h"
#include "frame/Zstring.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <algorithm>

namespace eif {

namespace {

bool has(const ui::BoxRequest& request, ui::Button button)
{
    return std::find(request.buttons.begin(), request.buttons.end(), button) != request.buttons.end();
}

// The workers closed while at work, until they are freed; touched on the screen's thread only.
std::vector<MonitorWorker*>& closedWorkers()
{
    static std::vector<MonitorWorker*> workers;
    return workers;
}

}  // namespace

std::optional<QString> attachBeside(fb::Connection& connection, const fb::ConnectionLogin& login,
                                    int connectTimeoutSeconds)
{
    try {
        connection.setConnectTimeout(connectTimeoutSeconds);
        connection.setCallTimeLimit(login.callLimitMs);
        connection.open(login.database, login.user, login.password);
        return std::nullopt;
    } catch (const fb::Error& error) {
        return error.message().section(QLatin1Char('\n'), 0, 0);
    }
}

void showReport(const HeldReport& report)
{
    if (report.beep)
        ui::dialogs().beep(*report.beep);
    if (report.box)
        ui::dialogs().box(*report.box);
    else if (report.show)
        report.show();
}

bool holdsBox(const std::vector<HeldReport>& reports, const ui::BoxRequest& box)
{
    return std::any_of(reports.begin(), reports.end(), [&](const HeldReport& held) {
        return held.box && held.box->kind == box.kind && held.box->caption == box.caption && held.box->text == box.text;
    });
}

ui::Button CollectingDialogs::box(const ui::BoxRequest& request)
{
    if (!holdsBox(m_held, request))
        m_held.push_back({m_beep, request, {}});
    m_beep.reset();
    if (request.buttons.size() <= 1)
        return request.buttons.empty() ? request.defaultButton : request.buttons.front();
    for (const ui::Button safe : {ui::Button::Cancel, ui::Button::No, ui::Button::NoToAll})
        if (has(request, safe))
            return safe;
    return request.buttons.back();
}

int CollectingDialogs::exec(QDialog& form)
{
    (void)form;
    return 0;
}

QString CollectingDialogs::chooseFile(const ui::FileRequest& request)
{
    (void)request;
    return {};
}

void CollectingDialogs::window(const ui::WindowEvent& event) { (void)event; }

bool CollectingDialogs::later(std::function<void()> show)
{
    m_held.push_back({m_beep, std::nullopt, std::move(show)});
    m_beep.reset();
    return true;
}

// The thread: it waits for one job at a time and runs it on the module of its own.
class MonitorWorker::Thread final : public QThread {
public:
    Thread(MonitorWorker* owner, std::shared_ptr<FolderMonitor> monitor, fb::ConnectionLogin login, int connectTimeout)
        : m_owner(owner), m_monitor(std::move(monitor)), m_login(std::move(login)), m_connectTimeout(connectTimeout)
    {
    }
    ~Thread() override { wait(); }

    void post(MonitorWork::Kind kind, const TCurrentMeeting& meeting) { m_jobs.post(Job{kind, meeting}); }
    // The thread ends once the job handed to it is done.
    void stop() { m_jobs.stop(); }

protected:
    void run() override
    {
        // Made and freed here, so that the attachment and the queries on it are this thread's alone.
        TdmdCoreDbsOfThread module;
        const TdmdTolbekXlatOfThread xlat;
        while (const std::optional<Job> job = m_jobs.next()) {
            MonitorWork work = run(*job, module.module());
            MonitorWorker* owner = m_owner;
            QMetaObject::invokeMethod(
                owner, [owner, work = std::move(work)]() mutable { owner->jobDone(std::move(work)); },
                Qt::QueuedConnection);
        }
    }

private:
    struct Job {
        MonitorWork::Kind kind = MonitorWork::Kind::Tick;
        TCurrentMeeting meeting;
    };

    MonitorWork run(const Job& job, TdmdCoreDbs& module)
    {
        cm = job.meeting;
        CollectingDialogs dialogs;
        ui::DialogHost* const screens = ui::installThreadDialogs(&dialogs);
        MonitorWork work;
        work.kind = job.kind;
        QElapsedTimer clock;
        clock.start();
        if (attach(module.dbsCore)) {
            FolderMonitor& monitor = *m_monitor;
            FolderMonitor::Printer own;
            if (monitor.autoPrint())
                own = monitor.exchangePrinter(
                    [&work](const QString& fileName, int copyNo) { work.prints.push_back({fileName, copyNo}); });
            if (job.kind == MonitorWork::Kind::Start) {
                monitor.linkWaitingRaces();
            } else {
                const FolderMonitor::Tick tick = monitor.tick();
                work.report = tick.report;
                work.duration = tick.duration;
            }
            if (monitor.autoPrint())
                monitor.exchangePrinter(std::move(own));
        } else {
            work.report.paused = true;
            work.duration = clock.elapsed();
        }
        work.connectionLost = !module.dbsCore.isConnected() || module.dbsCore.isBroken();
        ui::installThreadDialogs(screens);
        work.reports = dialogs.take();
        return work;
    }

    // Attaches at the first job, and again after a first attempt that failed; a connection that was lost
    // the monitor's poll attaches again itself. The failure is said once until an attempt succeeds.
    bool attach(fb::Connection& connection)
    {
        if (m_attached)
            return true;
        if (const std::optional<QString> failure = attachBeside(connection, m_login, m_connectTimeout)) {
            if (!m_attachSaid)
                ZWarning(str("The folder monitor cannot reach the database:") + CR + m_login.database + CR + CR
                         + *failure + CR + CR + str("It loads no files until it reaches it; it tries again at every tick."));
            m_attachSaid = true;
            return false;
        }
        m_attached = true;
        m_attachSaid = false;
        return true;
    }

    MonitorWorker* const m_owner;  // outlives the thread
    const std::shared_ptr<FolderMonitor> m_monitor;
    const fb::ConnectionLogin m_login;
    const int m_connectTimeout;
    bool m_attached = false;
    bool m_attachSaid = false;
    JobHandOver<Job> m_jobs;
};

MonitorWorker::MonitorWorker(std::shared_ptr<FolderMonitor> monitor, FolderMonitor::Printer printer,
                             fb::ConnectionLogin login, int connectTimeoutSeconds)
    : m_thread(std::make_unique<Thread>(this, std::move(monitor), std::move(login), connectTimeoutSeconds)),
      m_printer(std::move(printer))
{
    connect(m_thread.get(), &QThread::finished, this, &MonitorWorker::threadEnded);
    m_thread->start();
}

MonitorWorker::~MonitorWorker()
{
    // Only a worker whose thread has ended is freed; the thread's object waits for it all the same.
    m_thread->stop();
    m_thread.reset();
    std::erase(closedWorkers(), this);
}

bool MonitorWorker::start(const TCurrentMeeting& meeting) { return post(MonitorWork::Kind::Start, meeting); }

bool MonitorWorker::tick(const TCurrentMeeting& meeting) { return post(MonitorWork::Kind::Tick, meeting); }

bool MonitorWorker::post(MonitorWork::Kind kind, const TCurrentMeeting& meeting)
{
    if (m_busy || m_closed)
        return false;
    m_busy = true;
    m_thread->post(kind, meeting);
    return true;
}

void MonitorWorker::close(std::vector<HeldReport> leftover)
{
    if (m_closed)
        return;
    m_closed = true;
    m_leftover = std::move(leftover);
    closedWorkers().push_back(this);
    m_thread->stop();
}

void MonitorWorker::jobDone(MonitorWork work)
{
    m_busy = false;
    if (m_printer)
        for (const MonitorWork::Print& print : work.prints)
            m_printer(print.fileName, print.copyNo);
    work.prints.clear();
    if (!m_closed) {
        emit done(work);
        return;
    }
    // The screen is gone: what the job had to say is said now.
    for (const HeldReport& report : work.reports)
        showReport(report);
}

void MonitorWorker::threadEnded()
{
    if (!m_closed)
        return;
    for (const HeldReport& report : std::exchange(m_leftover, {}))
        showReport(report);
    deleteLater();
}

bool monitorWorkersEnding() { return !closedWorkers().empty(); }

void waitForMonitorWorkers()
{
    while (!closedWorkers().empty()) {
        MonitorWorker* worker = closedWorkers().front();
        const QPointer<MonitorWorker> alive(worker);
        // Its last job's results and the end of its thread reach it as events of this thread; outside any
        // event loop these include the delete that the end of its thread asked for.
        worker->m_thread->wait();
        QCoreApplication::sendPostedEvents(worker);
        if (alive)
            delete worker;
    }
}

}  // namespace eif
