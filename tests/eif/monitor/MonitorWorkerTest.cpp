// The monitor's worker on its own: an exception that leaves a job.
#include "MonitorFixture.h"

#include "db/fb/FbTwin.h"
#include "eif/monitor/EIF_MonitorWorker.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using test::MonitorTest;

QByteArray b(const char* text) { return QByteArray(text); }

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
    eif::MonitorWork tick(eif::MonitorWorker& worker)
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
        const eif::MonitorWork work = tick(*worker);
        ASSERT_EQ(work.reports.size(), 1u);
        ASSERT_TRUE(work.reports.front().box.has_value());
        EXPECT_EQ(work.reports.front().box->kind, ui::BoxKind::Warning);
        EXPECT_EQ(work.reports.front().box->text, q("The folder monitor stopped its look at the folder:\r") + q(c.said));
        EXPECT_EQ(work.report.loaded, 0);
        EXPECT_FALSE(worker->busy());
    }
    EXPECT_TRUE(dialogs.boxes().empty()) << "nothing shown while the worker was at work";
    tick(*worker);
    EXPECT_EQ(tick(*worker).report.loaded, 1);
    EXPECT_EQ(races(), 1);
}

}  // namespace
