// How fast the folder monitor brings result files into the database, on the embedded engine: one 10-line
// file from the tick that finds it complete to its rows committed, 500 files posted at once, and a tick
// over a folder of 5000 files that are all loaded already.
#include "BenchMeeting.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using bench::Meeting;
using bench::kPosted;
using bench::post;
using bench::tenLineFile;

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

void BM_TickOverFiveThousandKnownFiles(benchmark::State& state)
{
    Meeting meeting;
    eif::FolderMonitor monitor(meeting.folders(str("known")));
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
}
BENCHMARK(BM_TickOverFiveThousandKnownFiles)->Unit(benchmark::kMillisecond);

}  // namespace
