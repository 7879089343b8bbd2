// What the choice of a heat for a new copy of a result file costs as a heat's copies grow, in CPU time of this
// process (the embedded engine's work included), on the embedded engine with the database on this disk:
// - the store of a heat's 1st to 5th sound re-saves, and of its 50th to 54th: each a Finish Lynx file of eight
//   lines saved again with one time read again by a hundredth, all of one size as real re-reads are, stored and
//   linked as the monitor stores it (with the digests of the stored copies it keeps), in a meeting with no other
//   race and in one with 2000 races of its other heats; "x_first" is the time over the 1st to 5th's of the same
//   run, to stay within 1.5;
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

// The k-th copy of the first heat's file as the monitor stores it: its lines, the last two placed times read again
// to the thousandth, each copy its own read (the same file comes only once).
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
    for (eif::RankLine& rank : copy.ranks) {
        const int digit = rank.place == bench::kLanes - 1 ? k % 10 : rank.place == bench::kLanes - 2 ? k / 10 % 10 : -1;
        if (digit >= 0)
            rank.performance = rank.performance.left(rank.performance.size() - 1) + QString::number(digit);
    }
    copy.row.fileName = bench::lynxFileName(heat);
    copy.row.fileDateTime = QString::asprintf("2026/05/02 10:%02d.%02d", k / 60, k % 60);
    // Re-reads of one race are files of one size.
    copy.row.fileSize = 1000;
    copy.row.fileInfo = file.fileInfo;
    copy.row.cSeq = file.seqHeat.sequence;
    copy.row.cHeat = file.seqHeat.heat;
    copy.row.copyNo = k == 1 ? 0 : k;
    return copy;
}

// Stores the k-th copy as the monitor's poll does (linkNow, with the digests the monitor keeps) or as a run of
// another kind does; false when it was not stored.
bool store(int k, bool linkNow, eif::CopyDigests* digests = nullptr)
{
    const Copy copy = copyOf(k);
    eif::StoreReads reads;
    reads.keepDigests(digests);
    const TEifStoreResult stored = eif::storeRace(copy.row, copy.ranks, reads, linkNow);
    return stored.raceNo > 0 && !stored.alreadyStored;
}

// Adds races of the meeting's other heats, as a meeting day loads them: linked and imported, and one in ten set
// aside by the operator and unlinked, its flags keeping the row it was on. In one transaction; false when it failed.
bool addOtherRaces(int count)
{
    try {
        fb::Transaction tx(dmdCoreDbs()->dbsCore, fb::TxParams::modify());
        fb::Scope scope(tx);
        const fb::Query rows(tx, str("select p.PROGRAMNO, p.SEQ, p.HEATNO from PROGRAM p where p.MEETINGNO = :M and p.SEQ > :S")
                                     + str(" order by p.PROGRAMNO"),
                             {{str("M"), cm.nMeetNo}, {str("S"), bench::kFirstSequence}});
        fb::Statement insert(tx, str("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_DATE_TIME, FILE_INFO, FILE_SIZE,")
                                     + str(" STATUS, ASSIGN_ATH_OR_LANE, MATCH, PROGRAM_PROGNO, PROGRAM_INFO, C_SEQ, C_HEAT,")
                                     + str(" C_DUPLICATE, C_RUN_IN_LANES, C_OVERWRITTEN, OLDNO) select NEXT_NO, :M, :NAME,")
                                     + str(" '2026/05/02 09:00.00', '', 1000, :STATUS, 0, 2, :P, '', :SEQ, :HEAT, 0, 1, 0,")
                                     + str(" :OLDNO from GEN_NEXT_GLOBAL_NO"));
        const std::vector<std::vector<QVariant>>& program = rows.rows();
        for (int i = 0; i < count && !program.empty(); ++i) {
            const std::vector<QVariant>& row = program[std::size_t(i) % program.size()];
            const bool setAside = i % 10 == 9;
            eif::RaceFlags flags;
            flags.row = row.at(0).toInt();
            insert.execute({{str("M"), cm.nMeetNo},
                            {str("NAME"), str("other %1.lif").arg(i)},
                            {str("STATUS"), setAside ? int(eif::RaceIgnore) : int(eif::RaceImported)},
                            {str("P"), setAside ? 0 : row.at(0).toInt()},
                            {str("SEQ"), row.at(1)},
                            {str("HEAT"), row.at(2)},
                            {str("OLDNO"), eif::packRaceFlags(flags)}});
        }
        scope.commit();
        return true;
    } catch (const fb::Error&) {
        return false;
    }
}

// The store of the heat's re-saves from the one given on, kReSaves of them in a row, in a meeting that holds as
// many races of its other heats as given besides: CPU seconds each.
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
        if (!addOtherRaces(int(state.range(1)))) {
            bench::fail(state, "the other races were not stored");
            break;
        }
        bool stored = true;
        double first = 0, these = 0;
        eif::CopyDigests digests;
        for (int k = 1; k <= from + kReSaves && stored; ++k) {
            const double start = cpuSeconds();
            stored = store(k, true, &digests);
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
BENCHMARK(BM_StoreTheReSavesOfAHeatsFile)
    ->Args({1, 0})
    ->Args({50, 0})
    ->Args({1, 2000})
    ->Args({50, 2000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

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
