// How fast the folder monitor brings result files into the database, on the embedded engine: one 10-line
// file from the tick that finds it complete to its rows committed, 500 files posted at once, and a tick
// over a folder of 5000 files that are all loaded already; and, as the floor of a file's store, the
// engine's own commit on this disk.
#include "BenchMeeting.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using bench::Meeting;
using bench::kPosted;
using bench::post;
using bench::tenLineFile;

// The floor: a read-write transaction committed with nothing in it, with one race row, and with the rows
// of a 10-line file (a race row and ten result rows), written straight; every commit goes through to the
// disk.
void BM_CommitFloor(benchmark::State& state)
{
    Meeting meeting;
    fb::Transaction tx(dmdCoreDbs()->dbsCore, fb::TxParams::modify());
    fb::Statement race(tx, str("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_DATE_TIME, FILE_SIZE,"
                               " STATUS, MATCH, PROGRAM_PROGNO) values (:R, :M, 'x.txt', '2026/05/02 09:00.00', 1, 0, 0, 0)"));
    fb::Statement rank(tx, str("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS)"
                               " values (:K, :R, :P, :P, '10.11', 0)"));
    const int lines = state.range(0) == 2 ? 10 : 0;
    int n = 2000000;
    for (auto _ : state) {
        tx.start();
        if (state.range(0) > 0) {
            const int raceNo = ++n;
            race.execute({{str("R"), raceNo}, {str("M"), cm.nMeetNo}});
            for (int place = 1; place <= lines; ++place)
                rank.execute({{str("K"), ++n}, {str("R"), raceNo}, {str("P"), place}});
        }
        tx.commit();
    }
    state.SetLabel(state.range(0) == 0 ? "empty" : state.range(0) == 1 ? "a race row" : "a race row and ten lines");
}
BENCHMARK(BM_CommitFloor)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_OneFileFromStableTickToCommitted(benchmark::State& state)
{
    Meeting meeting;
    eif::FolderMonitor monitor(meeting.folders(str("one")));
    monitor.loadKnownKeys();
    const QByteArray bytes = tenLineFile();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        post(monitor.folders().importFolder + str("1.1 100m M19;run %1.txt").arg(++n), bytes);
        monitor.poll();  // sees it
        state.ResumeTiming();
        if (monitor.poll().loaded != 1)
            state.SkipWithError("the file was not loaded");
    }
}
BENCHMARK(BM_OneFileFromStableTickToCommitted)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_FiveHundredFilesQueuedToCommitted(benchmark::State& state)
{
    Meeting meeting;
    const QByteArray bytes = tenLineFile();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eif::FolderMonitor monitor(meeting.folders(str("many%1").arg(++round)));
        monitor.loadKnownKeys();
        for (int i = 1; i <= 500; ++i)
            post(monitor.folders().importFolder + str("%1 100m M19.txt").arg(round * 1000 + i), bytes);
        monitor.poll();
        state.ResumeTiming();
        if (monitor.poll().loaded != 500)
            state.SkipWithError("not every file was loaded");
    }
}
BENCHMARK(BM_FiveHundredFilesQueuedToCommitted)->Unit(benchmark::kMillisecond)->Iterations(2);

// Arg 0: the ticks between whole listings, told by notifications what changed; 1: every tick lists the
// folder whole (the monitor's clock runs a whole-listing pace per look), as at the slower pace and on a share.
void BM_TickOverFiveThousandKnownFiles(benchmark::State& state)
{
    Meeting meeting;
    qint64 now = 0;
    const bool whole = state.range(0) == 1;
    eif::FolderMonitor monitor(meeting.folders(str("known")),
                               [&now, whole] { return whole ? now += eif::kWholeListingMs : now; });
    const QByteArray bytes = tenLineFile();
    // The 5000 files and their stored rows, written straight in one transaction.
    {
        fb::Transaction tx(dmdCoreDbs()->dbsCore, fb::TxParams::modify());
        fb::Scope scope(tx);
        fb::Statement insert(tx, str("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_DATE_TIME, FILE_SIZE,"
                                     " STATUS, MATCH, PROGRAM_PROGNO) values (:R, :M, :N, :D, :S, 0, 0, 0)"));
        const QString stamp = kPosted.toString(str("yyyy/MM/dd HH:mm.ss"));
        for (int i = 1; i <= 5000; ++i) {
            const QString name = str("%1 100m M19.txt").arg(i);
            post(monitor.folders().importFolder + name, bytes);
            insert.execute({{str("R"), 1000000 + i}, {str("M"), cm.nMeetNo}, {str("N"), name}, {str("D"), stamp},
                            {str("S"), bytes.size()}});
        }
        scope.commit();
    }
    ZCmtTscView();
    monitor.loadKnownKeys();
    const qint64 first = [&] {
        QElapsedTimer timer;
        timer.start();
        monitor.poll();
        return timer.elapsed();
    }();
    for (auto _ : state) {
        const eif::PollReport report = monitor.poll();
        if (report.loaded != 0 || report.waiting != 0)
            state.SkipWithError("a known file was taken for a new one");
    }
    state.counters["first_tick_ms"] = double(first);
    state.SetLabel(whole ? "listed whole" : "notified");
}
BENCHMARK(BM_TickOverFiveThousandKnownFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
