// The folder monitor's jobs on its thread beside the screen, and the hand-over of their results to the
// screen's thread.
#include "eif/monitor/EIF_MonitorWorker.h"

#include "db/ZCoreDbs.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <algorithm>
#include <optional>

namespace eif {

namespace {

// The workers closed while at work, until they are freed; touched on the screen's thread only.
std::vector<MonitorWorker*>& closedWorkers()
{
    static std::vector<MonitorWorker*> workers;
    return workers;
}

// The monitor's printer for the lifetime of the scope, and the one before it afterwards.
class PrinterInPlace {
public:
    PrinterInPlace(FolderMonitor& monitor, FolderMonitor::Printer printer)
        : m_monitor(monitor), m_before(monitor.exchangePrinter(std::move(printer)))
    {
    }
    ~PrinterInPlace() { m_monitor.exchangePrinter(std::move(m_before)); }
    PrinterInPlace(const PrinterInPlace&) = delete;
    PrinterInPlace& operator=(const PrinterInPlace&) = delete;

private:
    FolderMonitor& m_monitor;
    FolderMonitor::Printer m_before;
};

}  // namespace

MonitorWorker::MonitorWorker(std::shared_ptr<FolderMonitor> monitor, FolderMonitor::Printer printer,
                             fb::ConnectionLogin login, int connectTimeoutSeconds)
    : m_monitor(std::move(monitor)),
      m_login(login),
      m_printer(std::move(printer)),
      m_thread(str("the folder monitor"), str("The folder monitor stopped its look at the folder:"), std::move(login),
               connectTimeoutSeconds)
{
    connect(&m_thread, &beside::Thread::ended, this, &MonitorWorker::threadEnded);
}

MonitorWorker::~MonitorWorker()
{
    // Only a worker whose thread has ended is freed; its thread's object ends it all the same.
    m_thread.finish();
    std::erase(closedWorkers(), this);
}

bool MonitorWorker::start(const TCurrentMeeting& meeting) { return post(MonitorWork::Kind::Start, meeting); }

bool MonitorWorker::tick(const TCurrentMeeting& meeting) { return post(MonitorWork::Kind::Tick, meeting); }

bool MonitorWorker::rest(const TCurrentMeeting& meeting)
{
    // The job at hand may attach again and keep statements (a tick after a lost connection): the rest waits for it.
    if (busy())
        return false;
    // Without an attachment it keeps nothing, and a job would only attach first.
    return !m_attached || post(MonitorWork::Kind::Rest, meeting);
}

bool MonitorWorker::post(MonitorWork::Kind kind, const TCurrentMeeting& meeting)
{
    if (m_closed)
        return false;
    auto result = std::make_shared<MonitorWork>();
    result->kind = kind;
    return m_thread.post({meeting, [this, result](const beside::Thread::Attach& attach) { work(*result, attach); },
                          [this, result](std::vector<ui::HeldReport> reports) {
                              result->reports = std::move(reports);
                              jobDone(std::move(*result));
                          }});
}

void MonitorWorker::work(MonitorWork& work, const beside::Thread::Attach& attach)
{
    QElapsedTimer clock;
    clock.start();
    if (attach.attached) {
        // A lost connection the monitor's poll attaches again itself; a failure to attach is said once until
        // an attempt succeeds.
        m_attachSaid = false;
        FolderMonitor& monitor = *m_monitor;
        const FolderMonitor::Hold held(monitor);
        std::optional<PrinterInPlace> printer;
        if (monitor.autoPrint())
            printer.emplace(monitor, [&work](const QString& fileName, int copyNo) { work.prints.push_back({fileName, copyNo}); });
        if (work.kind == MonitorWork::Kind::Start) {
            monitor.linkWaitingRaces();
        } else if (work.kind == MonitorWork::Kind::Rest) {
            monitor.releasePrepared();
        } else {
            const FolderMonitor::Tick tick = monitor.tick();
            work.report = tick.report;
            work.duration = tick.duration;
        }
    } else if (work.kind != MonitorWork::Kind::Rest) {
        if (!m_attachSaid)
            ZWarning(str("The folder monitor cannot reach the database:") + CR + m_login.database + CR + CR
                     + attach.failure + CR + CR + str("It loads no files until it reaches it; it tries again at every tick."));
        m_attachSaid = true;
        work.report.paused = true;
        work.duration = clock.elapsed();
    }
    const TdmdCoreDbs* module = dmdCoreDbs();
    work.connectionLost = !module || !module->dbsCore.isConnected() || module->dbsCore.isBroken();
}

void MonitorWorker::close(std::vector<ui::HeldReport> leftover)
{
    if (m_closed)
        return;
    m_closed = true;
    m_leftover = std::move(leftover);
    closedWorkers().push_back(this);
    m_thread.stop();
}

void MonitorWorker::jobDone(MonitorWork work)
{
    m_attached = !work.connectionLost;
    if (m_printer)
        for (const MonitorWork::Print& print : work.prints)
            m_printer(print.fileName, print.copyNo);
    work.prints.clear();
    if (!m_closed) {
        emit done(work);
        return;
    }
    // The screen is gone: what the job had to say is said now.
    for (const ui::HeldReport& report : work.reports)
        ui::showReport(report);
}

void MonitorWorker::threadEnded()
{
    if (!m_closed)
        return;
    for (const ui::HeldReport& report : std::exchange(m_leftover, {}))
        ui::showReport(report);
    deleteLater();
}

bool monitorWorkersEnding() { return !closedWorkers().empty(); }

void waitForMonitorWorkers()
{
    while (!closedWorkers().empty()) {
        MonitorWorker* worker = closedWorkers().front();
        const QPointer<MonitorWorker> alive(worker);
        worker->m_thread.finish();
        // Its last job's results and the end of its thread reach it as events of this thread; outside any
        // event loop these include the delete that the end of its thread asked for.
        QCoreApplication::sendPostedEvents(&worker->m_thread);
        QCoreApplication::sendPostedEvents(worker);
        if (alive)
            delete worker;
    }
}

}  // namespace eif
