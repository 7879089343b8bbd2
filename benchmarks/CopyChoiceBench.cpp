// What the choice of a heat for a new copy of a result file costs as a heat's copies grow, in CPU time of this
// process (the embedded engine's work included), on the embedded engine with the database on this disk:
// - the store of a heat's 1st to 5th sound re-saves, and of its 50th to 54th: each a Finish Lynx file of eight
//   lines saved again with one time read again by a hundredth, stored and linked as the monitor stores it;
//   "x_first" in the second is its time over the first's, measured in the same run;
// - the monitor's look over 50 copies of one name that a run of another kind stored and left waiting for their
//   links: the look links every one of them, each weighed against the copies stored before it.
#include "BenchMeeting.h"
#include "BenchProgram.h"
#include "eif/import/EIF_Store.h"
#include "eif/monitor/EIF_Monitor.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <optional>
#include <vector>

namespace {

constexpr int kReSaves = 5;  // timed in a row, from the first and from the 50th

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The k-th copy of the first heat's file as the monitor stores it: its lines, the last placed time read again by a
// hundredth in every other copy.
struct Copy {
    TEifRaceRow row;
    std::vector<eif::RankLine> ranks;
};
Copy copyOf(int k)
{
    const bench::ProgramHeat heat = bench::programHeat(0);
    const eif::RaceFile file =
        eif::readRaceFile(bench::lynxFile(heat), eif::ModeFinishLynx, bench::lynxFileName(heat), false, QString(), false);
    Copy copy;
    copy.ranks = file.ranks;
    for (eif::RankLine& rank : copy.ranks)
        if (rank.place == bench::kLanes - 1 && k % 2 == 1)
            rank.performance = rank.performance.left(rank.performance.size() - 1) + str("9");
    copy.row.fileName = bench::lynxFileName(heat);
    copy.row.fileDateTime = QString::asprintf("2026/05/02 10:%02d.%02d", k / 60, k % 60);
    copy.row.fileSize = 1000 + k;
    copy.row.fileInfo = file.fileInfo;
    copy.row.cSeq = file.seqHeat.sequence;
    copy.row.cHeat = file.seqHeat.heat;
    copy.row.copyNo = k == 1 ? 0 : k;
    return copy;
}

// Stores the k-th copy as the monitor's poll does (linkNow) or as a run of another kind does; false when it was
// not stored.
bool store(int k, bool linkNow)
{
    const Copy copy = copyOf(k);
    eif::StoreReads reads;
    const TEifStoreResult stored = eif::storeRace(copy.row, copy.ranks, reads, linkNow);
    return stored.raceNo > 0 && !stored.alreadyStored;
}

// The store of the heat's re-saves from the one given on, kReSaves of them in a row: CPU seconds each.
void BM_StoreTheReSavesOfAHeatsFile(benchmark::State& state)
{
    const int from = int(state.range(0));
    const bench::Shown shown;
    std::optional<bench::Meeting> meeting;
    double firstSeconds = 0, theseSeconds = 0;
    int rounds = 0;
    for (auto _ : state) {
        if (!bench::openLynxMeeting(meeting, state, bench::addProgram))
            break;
        bool stored = true;
        double first = 0, these = 0;
        for (int k = 1; k <= from + kReSaves && stored; ++k) {
            const double start = cpuSeconds();
            stored = store(k, true);
            const double seconds = cpuSeconds() - start;
            if (k >= 2 && k < 2 + kReSaves)
                first += seconds;
            if (k > from)
                these += seconds;
        }
        if (!stored) {
            bench::fail(state, "a copy was not stored");
            break;
        }
        state.SetIterationTime(these / kReSaves);
        firstSeconds += first / kReSaves;
        theseSeconds += these / kReSaves;
        ++rounds;
    }
    if (rounds == 0 || !shown.nothing(state))
        return;
    state.counters["cpu_ms"] = theseSeconds / rounds * 1000;
    state.counters["x_first"] = firstSeconds > 0 ? theseSeconds / firstSeconds : 0;
}
BENCHMARK(BM_StoreTheReSavesOfAHeatsFile)->Arg(1)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// 50 copies of one name left waiting for their links by a run of another kind: the monitor's look that links them.
void BM_LookOver50WaitingCopiesOfOneName(benchmark::State& state)
{
    constexpr int kCopies = 50;
    const bench::Shown shown;
    std::optional<bench::Meeting> meeting;
    for (auto _ : state) {
        if (!bench::openLynxMeeting(meeting, state, bench::addProgram))
            break;
        bool stored = true;
        for (int k = 1; k <= kCopies && stored; ++k)
            stored = store(k, false);
        if (!stored) {
            bench::fail(state, "a copy was not stored");
            break;
        }
        eif::FolderMonitor monitor(meeting->folders(str("look")), [] { return qint64(0); });
        const double start = cpuSeconds();
        const int linked = monitor.linkWaitingRaces(false);
        state.SetIterationTime(cpuSeconds() - start);
        if (linked != kCopies) {
            bench::fail(state, str("the look linked %1 of %2 copies").arg(linked).arg(kCopies));
            break;
        }
    }
    shown.nothing(state);
}
BENCHMARK(BM_LookOver50WaitingCopiesOfOneName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
