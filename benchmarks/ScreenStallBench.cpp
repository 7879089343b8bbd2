// How long the screen stops answering while the folder monitor works and while it imports: the longest gap of
// a timer that fires every few milliseconds on the screen's thread, while 100 result files arrive at once,
// while the network to the database server is silent, while another connection holds the meeting's row, and
// while an 8-lane final is imported from the import screen. The silent network runs with a call limit of 2 s
// and a connect timeout of 3 s (not 30 s and 15 s), so that a stall it causes shows within a short run.
#include "BenchMeeting.h"
#include "FbTestServer.h"
#include "TcpProxy.h"
#include "db/ZDbUdfs.h"
#include "eif/monitor/ui/EIF_ParseAndLoad.h"
#include "eif/readers/EifCodes.h"
#include "eif/ui/EIF_LinkAndImport.h"
#include "platform/Dialogs.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

using bench::post;
using bench::tenLineFile;

// The longest gap between two beats of a 5 ms timer on this thread while the event loop runs, until done()
// holds or the time is up; in milliseconds.
qint64 longestGap(const std::function<bool()>& done, qint64 limitMs)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (done() || now > limitMs)
            loop.quit();
    });
    beat.start();
    loop.exec();
    return longest;
}

// The demo meeting with the monitor panel switched on, ticking every 100 ms so that the figures come quickly.
class Meeting : public bench::Meeting {
public:
    using bench::Meeting::Meeting;
    std::unique_ptr<TfrmEIF_ParseAndLoad> panel()
    {
        auto form = std::make_unique<TfrmEIF_ParseAndLoad>(m_folders);
        form->monitorOn();
        form->tmrMonitorFiles->setInterval(100);
        return form;
    }
    const eif::MonitorFolders& folders() const { return m_folders; }
    // Loads an 8-lane result file of the 100 m final and links it; its race number.
    int loadFinal()
    {
        eif::FolderMonitor monitor(m_folders);
        monitor.loadKnownKeys();
        QByteArray bytes = "1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n";
        for (int place = 1; place <= 8; ++place)
            bytes += QByteArray::number(place) + '\t' + QByteArray::number(9 - place) + "\t10." + QByteArray::number(50 + place)
                     + "\r\n";
        post(m_folders.importFolder + str("5 100m M19.txt"), bytes);
        monitor.poll();
        const eif::PollReport report = monitor.poll();
        ZCmtTscView();
        return report.raceNos.empty() ? 0 : report.raceNos.front();
    }

private:
    eif::MonitorFolders m_folders = bench::Meeting::folders(str("meeting"));
};

void BM_ScreenStallWhileHundredFilesArrive(benchmark::State& state)
{
    Meeting meeting({}, {}, dbschema::loginFromEnvironment(), kDbsDefaultCallTimeLimit * 1000);
    for (auto _ : state) {
        xEifFilesLoadedCount = 0;
        auto form = meeting.panel();
        for (int i = 1; i <= 100; ++i)
            post(meeting.folders().importFolder + str("%1 100m M19.txt").arg(i), tenLineFile());
        const qint64 gap = longestGap([] { return xEifFilesLoadedCount >= 100; }, 120000);
        state.counters["longest_gap_ms"] = double(gap);
        state.counters["loaded"] = xEifFilesLoadedCount.load();
    }
}
BENCHMARK(BM_ScreenStallWhileHundredFilesArrive)->Unit(benchmark::kMillisecond)->Iterations(1);

// The demo meeting on a server of the benchmark's own, reached through a proxy that can go silent, with a call
// limit of 2 s; no meeting (and the benchmark skipped) when the server cannot start.
class MeetingOverNetwork {
public:
    explicit MeetingOverNetwork(benchmark::State& state)
    {
        if (!server.ok()) {
            bench::fail(state, "the Firebird server cannot start");
            return;
        }
        meeting = std::make_unique<Meeting>(server.folder(), [this](const QString& path) { return proxy.remoteName(path); },
                                            dbschema::Login{server.user(), server.password()}, 2000);
    }

    fbtest::TestServer server;
    fbtest::TcpProxy proxy{server.port()};
    std::unique_ptr<Meeting> meeting;
};

void BM_ScreenStallWhileTheNetworkIsSilent(benchmark::State& state)
{
    MeetingOverNetwork network(state);
    if (!network.meeting)
        return;
    Meeting& meeting = *network.meeting;
    fbtest::TcpProxy& proxy = network.proxy;
    for (auto _ : state) {
        xEifFilesLoadedCount = 0;
        auto form = meeting.panel();
        for (int i = 1; i <= 3; ++i)
            post(meeting.folders().importFolder + str("%1 100m M19.txt").arg(i), tenLineFile());
        longestGap([] { return xEifFilesLoadedCount >= 3; }, 60000);
        for (int i = 4; i <= 5; ++i)
            post(meeting.folders().importFolder + str("%1 100m M19.txt").arg(i), tenLineFile());
        proxy.silence();
        const qint64 gap = longestGap([] { return false; }, 12000);
        proxy.resume();
        state.counters["longest_gap_ms"] = double(gap);
        form.reset();
    }
}
BENCHMARK(BM_ScreenStallWhileTheNetworkIsSilent)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ScreenStallWhileAnotherConnectionHoldsTheMeetingRow(benchmark::State& state)
{
    Meeting meeting({}, {}, dbschema::loginFromEnvironment(), kDbsDefaultCallTimeLimit * 1000);
    const dbschema::Login login = dbschema::loginFromEnvironment();
    fb::Connection otherPc;
    otherPc.open(meeting.path(), login.user, login.password);
    for (auto _ : state) {
        xEifFilesLoadedCount = 0;
        fb::Transaction holding(otherPc, fb::TxParams::modify());
        holding.start();
        fb::execute(holding, str("update MEETING set DESCRIPTION = DESCRIPTION where MEETINGNO = :M"),
                    {{str("M"), cm.nMeetNo}});
        auto form = meeting.panel();
        post(meeting.folders().importFolder + str("1 100m M19.txt"), tenLineFile());
        const qint64 gap = longestGap([] { return xEifFilesLoadedCount >= 1; }, 15000);
        state.counters["longest_gap_ms"] = double(gap);
        state.counters["stored"] = xEifFilesLoadedCount.load();
        holding.rollback();
    }
}
BENCHMARK(BM_ScreenStallWhileAnotherConnectionHoldsTheMeetingRow)->Unit(benchmark::kMillisecond)->Iterations(1);

// Answers every question Yes and every message Ok, as an operator who imports.
class ImportingOperator final : public bench::QuietDialogs {
public:
    ui::Button box(const ui::BoxRequest& request) override
    {
        for (const ui::Button yes : {ui::Button::Yes, ui::Button::Ok})
            if (std::find(request.buttons.begin(), request.buttons.end(), yes) != request.buttons.end())
                return yes;
        return request.defaultButton;
    }
};

// The import of an 8-lane final from the import screen, over the network: as it is (0), and with the network
// going silent as the results are written (1).
void BM_ScreenStallWhileAnEightLaneFinalIsImported(benchmark::State& state)
{
    const bool silent = state.range(0) == 1;
    MeetingOverNetwork network(state);
    if (!network.meeting)
        return;
    fbtest::TcpProxy& proxy = network.proxy;
    const int raceNo = network.meeting->loadFinal();
    if (raceNo == 0) {
        bench::fail(state, "the final was not loaded");
        return;
    }
    std::unique_ptr<ui::DialogHost> before = ui::installDialogs(std::make_unique<ImportingOperator>());
    for (auto _ : state) {
        TfrmEIF_LinkAndImport screen;
        screen.openRaceList();
        for (int row = 0; row < int(screen.rows().size()); ++row)
            if (screen.rows()[std::size_t(row)].raceNo == raceNo)
                screen.setCurrentRow(row);
        if (silent)
            proxy.silenceWhenSent(QByteArray("E_PLACE=?"));
        bool clicked = false;
        QTimer::singleShot(0, &screen, [&] {
            screen.btnImportFileClick();
            clicked = true;
        });
        // The click hands the writing beside the screen; the import is done once the screen takes commands again.
        const qint64 gap = longestGap([&] { return clicked && !screen.importing(); }, 60000);
        proxy.resume();
        state.counters["longest_gap_ms"] = double(gap);
        ZCmtTscView();
        state.counters["imported"] = ZSqlNRecs(str("select STATUS as NRECS from EIF_RACE where RACENO = :R"),
                                               {{str("R"), raceNo}}) == eif::RaceImported;
    }
    ui::installDialogs(std::move(before));
}
BENCHMARK(BM_ScreenStallWhileAnEightLaneFinalIsImported)->Arg(0)->Arg(1)->ArgName("silent")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
