// The monitor's worker on its own: an exception that leaves a job, and the monitor held while a job runs.
#include "MonitorFixture.h"

#include "db/fb/FbTwin.h"
#include "eif/monitor/EIF_MonitorWorker.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <semaphore>

#include <gtest/gtest.h>

namespace {

using test::MonitorTest;

QByteArray b(const char* text) { return QByteArray(text); }

// The critical messages of the process while it lives.
class CriticalMessages {
public:
    CriticalMessages() { s_seen = this; m_before = qInstallMessageHandler(&record); }
    ~CriticalMessages()
    {
        qInstallMessageHandler(m_before);
        s_seen = nullptr;
    }
    QStringList take()
    {
        const std::lock_guard hold(m_mutex);
        return std::exchange(m_messages, {});
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtCriticalMsg) {
            const std::lock_guard hold(s_seen->m_mutex);
            s_seen->m_messages << message;
        } else {
            s_seen->m_before(type, context, message);
        }
    }
    static inline CriticalMessages* s_seen = nullptr;
    QtMessageHandler m_before;
    std::mutex m_mutex;
    QStringList m_messages;
};

class MonitorWorkerTest : public MonitorTest {
protected:
    // A worker of the monitor, whose done jobs are kept.
    std::unique_ptr<eif::MonitorWorker> makeWorker(std::shared_ptr<eif::FolderMonitor> monitor)
    {
        auto worker = std::make_unique<eif::MonitorWorker>(std::move(monitor), eif::FolderMonitor::Printer(),
                                                           fb::loginOf(dmdCoreDbs()->dbsCore), 5);
        QObject::connect(worker.get(), &eif::MonitorWorker::done, [this](const eif::MonitorWork& work) { works.push_back(work); });
        return worker;
    }
    // One tick of the worker, done.
    eif::MonitorWork tickOf(eif::MonitorWorker& worker)
    {
        const size_t before = works.size();
        EXPECT_TRUE(worker.tick(cm));
        EXPECT_TRUE(QTest::qWaitFor([&] { return works.size() > before; }, 60000));
        return works.size() > before ? works.back() : eif::MonitorWork();
    }

    std::vector<eif::MonitorWork> works;
};

// An exception that leaves the monitor's tick outside a unit of work (here from the monitor's clock) is said
// after the tick as a warning, whatever its kind; the worker takes the next tick, which stores the file.
TEST_F(MonitorWorkerTest, AnExceptionOutsideAUnitOfWorkIsHeldAsAReportAndTheWorkerGoesOn)
{
    std::function<void()> raise;  // set between jobs only
    auto monitor = std::make_shared<eif::FolderMonitor>(folders(), [&]() -> qint64 {
        if (const std::function<void()> now = std::exchange(raise, {}))
            now();
        return 0;
    });
    auto worker = makeWorker(monitor);
    post(q("1.1 100m M19.txt"), b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n1\t3\t10.52\r\n"), 10);
    const struct {
        const char* kind;
        std::function<void()> raise;
        const char* said;
    } cases[] = {
        {"fb::Error", [] { throw fb::Error(q("The engine said no.")); }, "The engine said no."},
        {"std::exception", [] { throw std::runtime_error("Out of order."); }, "Out of order."},
        {"anything else", [] { throw 42; }, "An error of an unknown kind."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        raise = c.raise;
        const eif::MonitorWork work = tickOf(*worker);
        ASSERT_EQ(work.reports.size(), 1u);
        ASSERT_TRUE(work.reports.front().box.has_value());
        EXPECT_EQ(work.reports.front().box->kind, ui::BoxKind::Warning);
        EXPECT_EQ(work.reports.front().box->text, q("The folder monitor stopped its look at the folder:\r") + q(c.said));
        EXPECT_EQ(work.report.loaded, 0);
        EXPECT_FALSE(worker->busy());
    }
    EXPECT_TRUE(dialogs.boxes().empty()) << "nothing shown while the worker was at work";
    tickOf(*worker);
    EXPECT_EQ(tickOf(*worker).report.loaded, 1);
    EXPECT_EQ(races(), 1);
}

// While the worker's job holds the monitor, a call of the monitor from the screen's thread is reported as a
// programming error instead of racing with the job; once the job is done, the calls are the screen's again.
TEST_F(MonitorWorkerTest, ACallOfTheMonitorFromTheScreenWhileTheWorkerIsAtWorkIsReported)
{
    std::binary_semaphore atWork{0};
    std::binary_semaphore goOn{0};
    std::atomic<bool> pause{false};
    auto monitor = std::make_shared<eif::FolderMonitor>(folders(), [&]() -> qint64 {
        if (pause.exchange(false)) {
            atWork.release();
            EXPECT_TRUE(goOn.try_acquire_for(std::chrono::seconds(60)));
        }
        return 0;
    });
    auto worker = makeWorker(monitor);
    tickOf(*worker);
    CriticalMessages critical;
    pause = true;
    const size_t before = works.size();
    ASSERT_TRUE(worker->tick(cm));
    ASSERT_TRUE(atWork.try_acquire_for(std::chrono::seconds(60)));
    monitor->setPrefixFilter(true, q("1."));
    monitor->knownCount();
    goOn.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return works.size() > before; }, 60000));
    EXPECT_EQ(critical.take().join(QLatin1Char('\n')).toStdString(),
              "Programming error: FolderMonitor::setPrefixFilter called from one thread while another holds the object.\n"
              "Programming error: FolderMonitor::knownCount called from one thread while another holds the object.");

    monitor->setPrefixFilter(false, {});
    monitor->knownCount();
    tickOf(*worker);
    EXPECT_TRUE(critical.take().isEmpty()) << "calls of the screen while the worker is idle";
}

// ON clicked again while the panel's worker is storing a file (held in the database by a trigger until the
// test lets it go) leaves the monitor to the worker: no call of it from the screen's thread meanwhile.
TEST_F(MonitorWorkerTest, SwitchingOnAgainWhileThePanelsWorkerStoresLeavesTheMonitorToIt)
{
    poke(q("create table BUSY_MARK (N integer)"));
    poke(q("create table BUSY_ARMED (N integer)"));
    poke(q("insert into BUSY_ARMED (N) values (1)"));
    poke(q("create trigger T_BUSY for EIF_RACE before insert as declare i integer = 0; begin"
           " in autonomous transaction do insert into BUSY_MARK (N) values (1);"
           " while (exists (select 1 from BUSY_ARMED)) do i = i + 1; end"));
    ZEifCreateMonitor();
    TfrmEIF_ParseAndLoad* form = ZEifMonitorForm();
    ASSERT_TRUE(form->monitorOn());
    settleWork(form);
    post(q("1.1 100m M19.txt"), b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n1\t3\t10.52\r\n"), 10);
    tick(form);
    CriticalMessages critical;
    QSignalSpy shown(form, &TfrmEIF_ParseAndLoad::workShown);
    form->tmrMonitorFilesTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peek(q("select count(*) from BUSY_MARK")).toInt() > 0; }, 60000));
    EXPECT_TRUE(form->monitorOn());
    EXPECT_TRUE(form->active());
    poke(q("delete from BUSY_ARMED"));
    ASSERT_TRUE(shown.wait(60000));
    const QStringList said = critical.take();
    EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('\n')).toStdString();
    // The store that met the trigger's let-go as a conflict comes again at the next tick.
    tick(form);
    EXPECT_EQ(races(), 1);
    ZEifFreeMonitor();
}

}  // namespace
