// What the choice of a heat for a new copy of a result file costs as a heat's copies grow, and where the files give no
// start time, the operator set copies aside or the event's other heats hold copies, in CPU time of this process (the
// embedded engine's work included), on the embedded engine with the database on this disk, and in instructions where
// benchmarks/count-instructions runs it under callgrind (each store's own, labelled by what it is compared with):
// - the store of a heat's 1st to 5th sound re-saves, and of its 50th to 54th: each a Finish Lynx file of eight
//   lines saved again with one time read again by a hundredth, all of one size as real re-reads are, stored and
//   linked as the monitor stores it (with the digests of the stored copies it keeps), in a meeting with no other
//   race and in one with 2000 races of its other heats; "x_first" is the time over the 1st to 5th's of the same
//   run, to stay within 1.5;
// - the monitor's look over 50 copies of one name that a run of another kind stored and left waiting for their
//   links: the look links every one of them, each weighed against the copies stored before it;
// - in Finish Lynx mode with competitor numbers, on a meeting day with two events of two rounds of three heats whose
//   athletes run both rounds, a sound re-save of a first-round heat's file posted into the import folder and taken in
//   by the monitor's ticks (the tick that sees it and the one that stores and links it), where no file of the event
//   gives a start time and, stored in turn with it, where the files do: "x_no_start" is the one over the other, to
//   stay within 1.25;
// - the same where the files give start times and the operator set aside 50 copies of the heat's file on it, each
//   linked there before (a runner disqualified, a time read otherwise), all ignored or all replaced, and then 50 sound
//   re-saves kept there, against the same re-saves on a meeting day where the heat keeps those 50 and none was set
//   aside: "x_50_set_aside", to stay within 1.15; each the median of 15 re-saves after one that is not counted;
// - the same where the operator set aside 50 copies of other heats' files on those heats, against the same with those
//   copies left as they were, in rounds that alternate the two: "x_50_elsewhere", to stay within 1.05, also where every
//   one of them is as long as the heat's re-saves;
// - the first file of each heat of an event of ten heats, event after event over eight events of the bench program,
//   each through the monitor's poll: the median of each heat's, and "x_heat_N" the N-th heat's over the first's, to
//   stay within 1.1 whatever the heat (counted event by event, each heat's against its event's first heat's);
// - a sound re-save of a heat's file through the monitor's poll in a meeting of the bench program that holds 0, 500 or
//   2000 races of its other heats besides, stored through the poll or written straight to the table: each against the
//   meeting without them, to stay within 2 at 2000.
// The two-round pair and the stores where 50 copies are set aside elsewhere give each store as the median CPU
// milliseconds of 15 rounds that alternate which is stored first, after a round that is not counted. On a machine
// busy with other work the ratios of CPU times swing from run to run: run them with --benchmark_repetitions=5 and read
// the medians, or count instructions (benchmarks/count-instructions), which repeat to a few in ten thousand.
#include "BenchCount.h"
#include "BenchMeeting.h"
#include "BenchProgram.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/EIF_Store.h"
#include "eif/monitor/EIF_Monitor.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int kReSaves = 5;  // timed in a row, from the first and from the 50th

double cpuSeconds() { return bench::cpuMs() / 1000; }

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
// another kind does, its instructions counted under the label given; false when it was not stored.
bool store(int k, bool linkNow, eif::CopyDigests* digests = nullptr, const bench::CountLabel& count = {})
{
    const Copy copy = copyOf(k);
    if (count.counted())
        bench::beginCount();
    eif::StoreReads reads;
    reads.keepDigests(digests);
    const TEifStoreResult stored = eif::storeRace(copy.row, copy.ranks, reads, linkNow);
    if (count.counted()) {
        bench::endCount();
        count.dump();
    }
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
        const QString group = str("a heat's re-save stored, %1 other races").arg(state.range(1));
        const QString firstKind = str("copies 2 to %1").arg(1 + kReSaves);
        const QString theseKind = str("copies %1 to %2").arg(from + 1).arg(from + kReSaves);
        for (int k = 1; k <= from + kReSaves && stored; ++k) {
            const double start = cpuSeconds();
            stored = store(k, true, &digests, k > from ? bench::CountLabel{group, theseKind, firstKind} : bench::CountLabel{});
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
        bench::beginCount();
        const double start = cpuSeconds();
        const int linked = monitor.linkWaitingRaces(false);
        state.SetIterationTime(cpuSeconds() - start);
        bench::endCount();
        bench::dumpCount(str("the look over 50 waiting copies of one name"), str("the look"), str("the look"));
        if (linked != kCopies) {
            bench::fail(state, str("the look linked %1 of %2 copies").arg(linked).arg(kCopies));
            break;
        }
    }
    shown.nothing(state);
}
BENCHMARK(BM_LookOver50WaitingCopiesOfOneName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A meeting day: the bench program, and two events of two rounds of three heats of 8 starters. The 24 athletes of each
// event (after the bench program's) run its first round (B) and its second (A), each lane's runners drawn there from
// the first round's heats in turn. Every heat's file is one of the photo-finish system's, with competitor numbers; a
// heat's sound re-save is its file with the time of its last placed runner read again by up to 0.008 s.
constexpr int kRoundHeats = 3;
constexpr int kEventAthletes = kRoundHeats * bench::kLanes;
constexpr std::array<int, 2> kTwoRoundSequences{301, 302};
const std::array<QString, 2> kRoundLetters{str("B"), str("A")};  // run B, then A
constexpr int kLastPlaced = bench::kLanes - 1;                    // the one after it did not start

// The athlete (an index) in the lane of the heat of the event's round (1: the first).
int twoRoundStarter(int event, int round, int heat, int lane)
{
    const int firstHeat = round == 1 ? heat : (heat - 1 + lane) % kRoundHeats + 1;
    return bench::kProgramAthletes + event * kEventAthletes + (firstHeat - 1) * bench::kLanes + lane - 1;
}

QString twoRoundItem(int event) { return str("SHD____100M") + QString::number(16 + event); }

// The race of the heat of the event's round (1: the first), its file with or without its start time.
bench::LynxRace twoRoundRace(int event, int round, int heat, bool startGiven)
{
    bench::LynxRace race;
    race.sequence = kTwoRoundSequences[std::size_t(event)];
    race.round = round;
    race.heat = heat;
    race.distance = 100;
    race.hour = 10 + event;
    race.minute = (round - 1) * 30 + (heat - 1) * 5;
    race.startGiven = startGiven;
    race.winner = 11.874;
    for (int lane = 1; lane <= bench::kLanes; ++lane)
        race.athletes[std::size_t(lane - 1)] = twoRoundStarter(event, round, heat, lane);
    return race;
}

// Adds the bench program and the two events to the meeting (the meeting's extend), the events in one transaction.
void addTwoRoundEvents(fb::Connection& connection, int meetingNo)
{
    bench::addProgram(connection, meetingNo);
    const int events = int(kTwoRoundSequences.size());
    const int heats = events * 2 * kRoundHeats;
    bench::ProgramWriter writer(connection, meetingNo, events + heats + events * kEventAthletes + heats * bench::kLanes);
    std::vector<int> athletes;  // by index, from the first after the bench program's
    for (int a = 0; a < events * kEventAthletes; ++a)
        athletes.push_back(writer.athlete(bench::kProgramAthletes + a));
    for (int event = 0; event < events; ++event) {
        const QString code = twoRoundItem(event);
        const int sequence = kTwoRoundSequences[std::size_t(event)];
        const int eventNo = writer.event(code, str("BH"), sequence);
        for (int round = 1; round <= 2; ++round) {
            const QString& letter = kRoundLetters[std::size_t(round - 1)];
            for (int heat = 1; heat <= kRoundHeats; ++heat) {
                const bench::LynxRace race = twoRoundRace(event, round, heat, true);
                writer.heat(eventNo, code, str("BH"), sequence, letter, heat, QTime(race.hour, race.minute));
                for (int lane = 1; lane <= bench::kLanes; ++lane)
                    writer.starter(eventNo, letter, heat, lane,
                                   athletes[std::size_t(race.athletes[std::size_t(lane - 1)] - bench::kProgramAthletes)]);
            }
        }
    }
    writer.commit();
}

// The program row of the heat of the sequence's round; 0 for none.
int rowOf(int sequence, const QString& round, int heat)
{
    fb::Transaction tx(dmdCoreDbs()->dbsCore, fb::TxParams::view());
    fb::Scope scope(tx);
    const fb::Query row(tx, str("select PROGRAMNO from PROGRAM where MEETINGNO = :M and SEQ = :S and ROUND = :R and HEATNO = :H"),
                        {{str("M"), cm.nMeetNo}, {str("S"), sequence}, {str("R"), round}, {str("H"), heat}});
    return row.isEmpty() ? 0 : row.asInt(str("PROGRAMNO"));
}

// The program row of the race's heat of the two-round events; 0 for none.
int rowOf(const bench::LynxRace& race) { return rowOf(race.sequence, kRoundLetters[std::size_t(race.round - 1)], race.heat); }

// Whether the race is linked to the program row, Matched, as committed.
bool linkedTo(int raceNo, int programNo)
{
    fb::Transaction tx(dmdCoreDbs()->dbsCore, fb::TxParams::view());
    fb::Scope scope(tx);
    const fb::Query race(tx, str("select STATUS, PROGRAM_PROGNO from EIF_RACE where MEETINGNO = :M and RACENO = :R"),
                         {{str("M"), cm.nMeetNo}, {str("R"), raceNo}});
    return !race.isEmpty() && race.asInt(str("STATUS")) == eif::RaceMatched && race.asInt(str("PROGRAM_PROGNO")) == programNo;
}

// The meeting's folder monitor with its clock, storing the files posted into its import folder as the program does.
class Poster {
public:
    explicit Poster(bench::Meeting& meeting) : m_monitor(meeting.folders(str("posted")), [this] { return m_now; })
    {
        m_monitor.loadKnownKeys();  // as the screen does when it starts the monitor
    }

    // The file posted under the race's name, a minute after the one posted before, taken in by the monitor's ticks
    // until it is stored (the tick that sees it and the tick that stores it): its race, linked to the row, and the CPU
    // milliseconds of those ticks, whose instructions are counted under the label given. None after the benchmark was
    // told what went wrong.
    std::optional<double> store(const bench::LynxRace& race, int programNo, benchmark::State& state, int* raceNo = nullptr,
                                const bench::CountLabel& count = {})
    {
        const QString name = bench::lynxFileName(race);
        if (!bench::postAt(m_monitor.folders().importFolder + name, bench::lynxFile(race), bench::kPosted.addSecs(60 * ++m_posted))) {
            bench::fail(state, str("%1 could not be written").arg(name));
            return std::nullopt;
        }
        int stored = 0;
        const std::optional<double> ms = bench::tickUntil(
            m_monitor, m_now,
            [&](const eif::PollReport& report) {
                stored = report.raceNos.empty() ? 0 : report.raceNos.back();
                return stored > 0;
            },
            5, count);
        if (!ms) {
            bench::fail(state, str("%1 was not stored").arg(name));
            return std::nullopt;
        }
        if (!linkedTo(stored, programNo)) {
            bench::fail(state, str("%1 was stored but not linked to its heat: it waits").arg(name));
            return std::nullopt;
        }
        if (raceNo)
            *raceNo = stored;
        return ms;
    }

    // The files of the races posted together, each a minute after the one posted before, taken in by the monitor's
    // ticks until every one is stored (a burst of the poll); false after the benchmark was told what went wrong.
    bool storeAll(const std::vector<bench::LynxRace>& races, benchmark::State& state)
    {
        for (const bench::LynxRace& race : races) {
            const QString name = bench::lynxFileName(race);
            if (!bench::postAt(m_monitor.folders().importFolder + name, bench::lynxFile(race), bench::kPosted.addSecs(60 * ++m_posted))) {
                bench::fail(state, str("%1 could not be written").arg(name));
                return false;
            }
        }
        std::size_t stored = 0;
        const auto all = [&](const eif::PollReport& report) { return (stored += report.raceNos.size()) >= races.size(); };
        if (!bench::tickUntil(m_monitor, m_now, all, 10)) {
            bench::fail(state, str("%1 of %2 files posted together were stored").arg(stored).arg(races.size()));
            return false;
        }
        return true;
    }

private:
    qint64 m_now = 0;
    int m_posted = 0;
    eif::FolderMonitor m_monitor;
};

// The first file of each heat of the two events posted and linked, the first event's files with their start times and
// the second's as given; false after the benchmark was told what went wrong.
bool postTheHeats(Poster& poster, bool secondGivesStart, benchmark::State& state)
{
    for (int event = 0; event < int(kTwoRoundSequences.size()); ++event)
        for (int round = 1; round <= 2; ++round)
            for (int heat = 1; heat <= kRoundHeats; ++heat) {
                const bench::LynxRace race = twoRoundRace(event, round, heat, event == 0 || secondGivesStart);
                if (!poster.store(race, rowOf(race), state))
                    return false;
            }
    return true;
}

constexpr int kPairedRounds = 15;

// The median of the values.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The CPU milliseconds of a re-save of each of the two heats through the monitor's poll, the median of kPairedRounds
// rounds that alternate which is stored first (a store that met another process's burst on the machine counts no
// more than any other), after a round that is not counted (the statements prepared), each counted under its label;
// none after the benchmark was told what went wrong.
std::optional<std::array<double, 2>> storeReSavesInTurn(Poster& poster, const std::array<bench::LynxRace, 2>& heats,
                                                        const std::array<bench::CountLabel, 2>& counts, benchmark::State& state)
{
    std::array<int, 2> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = rowOf(heats[i]);
    std::array<std::vector<double>, 2> ms;
    for (int round = 0; round <= kPairedRounds; ++round) {
        for (std::size_t turn = 0; turn < heats.size(); ++turn) {
            const std::size_t i = round % 2 == 0 ? turn : heats.size() - 1 - turn;
            bench::LynxRace again = heats[i];
            again.readAgainAt = kLastPlaced;
            again.readAgainBy = (round % 2 == 0 ? 1 : -1) * (round / 2 + 1);
            const std::optional<double> store = poster.store(again, rows[i], state, nullptr, round > 0 ? counts[i] : bench::CountLabel{});
            if (!store)
                return std::nullopt;
            if (round > 0)
                ms[i].push_back(*store);
        }
    }
    return std::array<double, 2>{medianOf(ms[0]), medianOf(ms[1])};
}

// Finish Lynx mode with competitor numbers, two events of two rounds of three heats in which the same athletes run both
// rounds: the store of a sound re-save of a first-round heat's file where no file of its event gives a start time,
// against the same of the other event, whose files give them, on a fresh meeting day where the first file of every
// heat was posted and linked, stored in turn (storeReSavesInTurn). The time is the first's.
void BM_ReSaveOfAHeatOfTwoRoundsWithoutStartTimes(benchmark::State& state)
{
    const bench::Shown shown;
    const QString group = str("a re-save of a heat of two rounds");
    const std::array<bench::CountLabel, 2> counts{bench::CountLabel{group, str("no start time"), str("start times given")},
                                                  bench::CountLabel{group, str("start times given"), str("start times given")}};
    std::optional<bench::Meeting> meeting;
    std::optional<std::array<double, 2>> ms;
    for (auto _ : state) {
        if (!bench::openLynxMeeting(meeting, state, addTwoRoundEvents))
            break;
        Poster poster(*meeting);
        if (!postTheHeats(poster, false, state))
            break;
        ms = storeReSavesInTurn(poster, {twoRoundRace(1, 1, 1, false), twoRoundRace(0, 1, 1, true)}, counts, state);
        if (!ms)
            break;
        state.SetIterationTime((*ms)[0] / 1000);
    }
    if (!ms || !shown.nothing(state))
        return;
    state.counters["no_start_ms"] = (*ms)[0];
    state.counters["with_start_ms"] = (*ms)[1];
    state.counters["x_no_start"] = (*ms)[0] / (*ms)[1];
}
BENCHMARK(BM_ReSaveOfAHeatOfTwoRoundsWithoutStartTimes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kSetAside = 50;

// The k-th copy of the heat's file that the operator sets aside (0 .. kSetAside - 1), each of its own: the runner of
// one of the first seven places disqualified, else one of the first six places' times read otherwise, by 0.01 s to
// 0.04 s either way. None of them says what a sound re-save says on the line it changes.
bench::LynxRace setAsideCopy(const bench::LynxRace& heat, int k)
{
    bench::LynxRace copy = heat;
    if (k < kLastPlaced) {
        copy.disqualified = k + 1;
        return copy;
    }
    const int i = k - kLastPlaced;
    const int m = i / (kLastPlaced - 1);
    copy.readAgainAt = i % (kLastPlaced - 1) + 1;
    copy.readAgainBy = (m % 2 == 0 ? 10 : -10) * (m / 2 + 1);
    return copy;
}

// kSetAside copies of the heat's file, each posted, linked to the heat and set aside by the operator: ignored (unlinked
// from the heat) or replaced (still linked). Their races; none after the benchmark was told what went wrong.
std::optional<std::vector<int>> setAsideCopies(Poster& poster, const bench::LynxRace& heat, bool replaced, benchmark::State& state)
{
    const int row = rowOf(heat);
    std::vector<int> raceNos;
    for (int k = 0; k < kSetAside; ++k) {
        int raceNo = 0;
        if (!poster.store(setAsideCopy(heat, k), row, state, &raceNo))
            return std::nullopt;
        const bool setAside = replaced ? ZEifSetRaceStatus(raceNo, eif::RaceReplaced)
                                       : ZEifDisconnectRace(raceNo) && ZEifSetRaceStatus(raceNo, eif::RaceIgnore);
        if (!setAside) {
            bench::fail(state, str("copy %1 set aside was not set aside").arg(k + 1));
            return std::nullopt;
        }
        raceNos.push_back(raceNo);
    }
    return raceNos;
}

// kSetAside sound re-saves of the heat's file stored and linked on it, as a heat's file saved again and again by the
// timing system leaves them: each with one of its first placed runners read again by a few thousandths, a file of its
// own and none a re-save measured after it. False after the benchmark was told what went wrong.
bool keptReSaves(Poster& poster, const bench::LynxRace& heat, benchmark::State& state)
{
    const int row = rowOf(heat);
    constexpr int kPlaces = kLastPlaced - 1;
    for (int k = 0; k < kSetAside; ++k) {
        bench::LynxRace again = heat;
        again.readAgainAt = 1 + k % kPlaces;
        again.readAgainBy = (k / kPlaces % 2 == 0 ? 1 : -1) * (1 + k / (2 * kPlaces));
        if (!poster.store(again, row, state))
            return false;
    }
    return true;
}

constexpr int kMeasuredReSaves = 15;

// Sound re-saves of the heat's file (its last placed runner read again by up to 0.008 s either way, each a file of its
// own) posted one after another and linked to the heat's row, after one that is not counted: the CPU milliseconds of
// each, whose instructions are counted under the label. None after the benchmark was told what went wrong.
std::optional<std::vector<double>> storeReSaves(Poster& poster, const bench::LynxRace& heat, int row, const bench::CountLabel& count,
                                                benchmark::State& state)
{
    std::vector<double> ms;
    for (int k = 0; k <= kMeasuredReSaves; ++k) {
        bench::LynxRace again = heat;
        again.readAgainAt = kLastPlaced;
        again.readAgainBy = (k % 2 == 0 ? 1 : -1) * (k / 2 + 1);
        const std::optional<double> store = poster.store(again, row, state, nullptr, k > 0 ? count : bench::CountLabel{});
        if (!store)
            return std::nullopt;
        if (k > 0)
            ms.push_back(*store);
    }
    return ms;
}

// The median CPU milliseconds of the heat's re-saves (storeReSaves) on a fresh meeting day where the first file of every
// heat was posted and linked with its start time, and then what prepare adds; none after the benchmark was told what
// went wrong.
std::optional<double> reSavesOnAMeetingDay(std::optional<bench::Meeting>& meeting, const bench::LynxRace& heat,
                                           const std::function<bool(Poster&)>& prepare, const bench::CountLabel& count,
                                           benchmark::State& state)
{
    if (!bench::openLynxMeeting(meeting, state, addTwoRoundEvents))
        return std::nullopt;
    Poster poster(*meeting);
    if (!postTheHeats(poster, true, state) || !prepare(poster))
        return std::nullopt;
    const std::optional<std::vector<double>> ms = storeReSaves(poster, heat, rowOf(heat), count, state);
    if (!ms)
        return std::nullopt;
    return medianOf(*ms);
}

// Finish Lynx mode with competitor numbers and start times: the store of a sound re-save of a heat's file where the
// operator set aside kSetAside copies of it on the heat (ignored, or replaced: the argument), and the heat then kept
// kSetAside sound re-saves (keptReSaves), against the same on a meeting day where the heat keeps those re-saves and
// none was set aside. The time is the first's.
void BM_ReSaveOfAHeatWith50CopiesSetAside(benchmark::State& state)
{
    const bool replaced = state.range(0) == 1;
    const bench::LynxRace heat = twoRoundRace(0, 1, 1, true);
    const QString group = replaced ? str("a re-save, 50 replaced on the heat") : str("a re-save, 50 ignored on the heat");
    const QString none = str("none set aside");
    const bench::Shown shown;
    std::optional<bench::Meeting> meeting;
    std::optional<double> setAsideMs, noneMs;
    for (auto _ : state) {
        setAsideMs = reSavesOnAMeetingDay(
            meeting, heat, [&](Poster& poster) { return setAsideCopies(poster, heat, replaced, state).has_value() && keptReSaves(poster, heat, state); },
            {group, replaced ? str("50 replaced") : str("50 ignored"), none}, state);
        if (!setAsideMs)
            break;
        noneMs = reSavesOnAMeetingDay(
            meeting, heat, [&](Poster& poster) { return keptReSaves(poster, heat, state); }, {group, none, none}, state);
        if (!noneMs)
            break;
        state.SetIterationTime(*setAsideMs / 1000);
    }
    if (!setAsideMs || !noneMs || !shown.nothing(state))
        return;
    state.counters["set_aside_ms"] = *setAsideMs;
    state.counters["none_ms"] = *noneMs;
    state.counters["x_50_set_aside"] = *setAsideMs / *noneMs;
}
BENCHMARK(BM_ReSaveOfAHeatWith50CopiesSetAside)
    ->ArgName("replaced")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Finish Lynx mode with competitor numbers and start times: the store of a sound re-save of a heat's file where
// kSetAside copies of other heats' files were posted on those heats (the other heats of its round, and of the other
// event's) and the operator set them aside there (replaced), against the same where the operator left them as they
// were (matched): rounds that alternate the two, the copies' statuses set before each, every round's first store not
// counted. The copies are those setAsideCopy gives, or (the argument) times read otherwise, every one as long as the
// heat's re-saves. "x_50_elsewhere" is the median of the stores with the copies set aside over that with them kept;
// the time is the first's.
void BM_ReSaveWhere50CopiesAreSetAsideOnOtherHeats(benchmark::State& state)
{
    const bool ofItsSize = state.range(0) == 1;
    const bench::Shown shown;
    bench::LynxRace heat = twoRoundRace(0, 1, 1, true);
    const std::array<bench::LynxRace, 4> others{twoRoundRace(0, 1, 2, true), twoRoundRace(0, 1, 3, true), twoRoundRace(1, 1, 2, true),
                                                twoRoundRace(1, 1, 3, true)};
    const auto copyOf = [&](std::size_t i, int k) { return setAsideCopy(others[i], ofItsSize ? kLastPlaced + k : k); };
    if (ofItsSize) {
        // Every file as long as the longest of them.
        qsizetype longest = bench::lynxFile(heat).size();
        for (std::size_t i = 0; i < others.size(); ++i)
            for (int k = 0; k < kSetAside; ++k)
                longest = std::max(longest, bench::lynxFile(copyOf(i, k)).size());
        heat.padding = int(longest - bench::lynxFile(heat).size());
    }
    const auto padded = [&](bench::LynxRace copy) {
        if (ofItsSize)
            copy.padding = int(bench::lynxFile(heat).size() - bench::lynxFile(copy).size());
        return copy;
    };
    const QString group = ofItsSize ? str("a re-save, 50 of its size replaced on four other heats")
                                    : str("a re-save, 50 replaced on four other heats");
    const std::array<bench::CountLabel, 2> counts{bench::CountLabel{group, str("the same kept"), str("the same kept")},
                                                  bench::CountLabel{group, str("50 replaced"), str("the same kept")}};
    std::optional<bench::Meeting> meeting;
    std::array<std::vector<double>, 2> ms;  // kept, set aside
    for (auto _ : state) {
        if (!bench::openLynxMeeting(meeting, state, addTwoRoundEvents))
            break;
        Poster poster(*meeting);
        if (!postTheHeats(poster, true, state))
            break;
        std::vector<int> copies;
        for (std::size_t i = 0; i < others.size() && !state.error_occurred(); ++i) {
            const int row = rowOf(others[i]);
            for (int k = 0; k < kSetAside / int(others.size()) + (int(i) < kSetAside % int(others.size()) ? 1 : 0); ++k) {
                int raceNo = 0;
                if (!poster.store(padded(copyOf(i, k)), row, state, &raceNo))
                    break;
                copies.push_back(raceNo);
            }
        }
        if (state.error_occurred())
            break;
        const int row = rowOf(heat);
        int posted = 0;
        for (int round = 0; round < 2 * kPairedRounds && !state.error_occurred(); ++round) {
            const int setAside = round % 2;
            for (const int raceNo : copies) {
                if (!ZEifSetRaceStatus(raceNo, setAside ? eif::RaceReplaced : eif::RaceMatched)) {
                    bench::fail(state, "a copy's status was not written");
                    break;
                }
            }
            for (int store = 0; store < 2 && !state.error_occurred(); ++store) {
                // Read again by a few thousandths either way, as the other benchmarks' re-saves are.
                ++posted;
                bench::LynxRace again = heat;
                again.readAgainAt = kLastPlaced;
                again.readAgainBy = (posted % 2 == 0 ? 1 : -1) * (posted % 8 + 1);
                const std::optional<double> time =
                    poster.store(again, row, state, nullptr, store == 1 ? counts[std::size_t(setAside)] : bench::CountLabel{});
                if (time && store == 1)
                    ms[std::size_t(setAside)].push_back(*time);
            }
        }
        if (!state.error_occurred())
            state.SetIterationTime(medianOf(ms[0]) / 1000);
    }
    if (ms[0].empty() || ms[1].empty() || !shown.nothing(state))
        return;
    state.counters["kept_ms"] = medianOf(ms[0]);
    state.counters["set_aside_ms"] = medianOf(ms[1]);
    state.counters["x_50_elsewhere"] = medianOf(ms[1]) / medianOf(ms[0]);
}
BENCHMARK(BM_ReSaveWhere50CopiesAreSetAsideOnOtherHeats)
    ->ArgName("of_its_size")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The bench program's heats after its first event's, which the races of other heats go to.
constexpr int kOtherHeats = bench::kProgramHeats - bench::kHeatsPerEvent;

// As many races of the bench program's heats after its first event as given, stored through the monitor's poll as a
// meeting day loads them: each heat's first file, then its re-saves (its last placed runner read again), every heat's
// file of a round posted together. False after the benchmark was told what went wrong.
bool storeOtherRaces(Poster& poster, int count, benchmark::State& state)
{
    for (int from = 0; from < count; from += kOtherHeats) {
        std::vector<bench::LynxRace> races;
        for (int i = from; i < std::min(count, from + kOtherHeats); ++i) {
            bench::LynxRace race = bench::lynxRace(bench::programHeat(bench::kHeatsPerEvent + i % kOtherHeats));
            race.readAgainAt = i >= kOtherHeats ? kLastPlaced : 0;
            race.readAgainBy = i / kOtherHeats;
            races.push_back(race);
        }
        if (!poster.storeAll(races, state))
            return false;
    }
    return true;
}

// Finish Lynx mode with competitor numbers and start times, on the bench program: the store of a sound re-save of its
// first heat's file through the monitor's poll (storeReSaves, after the heat's first file), in a meeting that holds as
// many races of the program's other heats as given (the second argument) besides, stored through the poll
// (storeOtherRaces) or written straight to the table (addOtherRaces; the first argument). Each count is compared with
// the meeting without other races; the time is the median's.
void BM_ReSaveAmongTheMeetingsOtherRaces(benchmark::State& state)
{
    const bool throughThePoll = state.range(0) == 0;
    const int others = int(state.range(1));
    const bench::ProgramHeat first = bench::programHeat(0);
    const QString group = throughThePoll ? str("a re-save among other races stored through the poll")
                                         : str("a re-save among other races written to the table");
    const bench::CountLabel count{group, str("%1 other races").arg(others), str("0 other races")};
    const bench::Shown shown;
    std::optional<bench::Meeting> meeting;
    std::optional<double> ms;
    for (auto _ : state) {
        if (!bench::openLynxMeeting(meeting, state, bench::addProgram))
            break;
        Poster poster(*meeting);
        const int row = rowOf(first.sequence, str("A"), first.heat);
        if (!poster.store(bench::lynxRace(first), row, state))
            break;
        if (throughThePoll ? !storeOtherRaces(poster, others, state) : !addOtherRaces(others)) {
            if (!state.error_occurred())
                bench::fail(state, "the other races were not stored");
            break;
        }
        const std::optional<std::vector<double>> reSaves = storeReSaves(poster, bench::lynxRace(first), row, count, state);
        if (!reSaves)
            break;
        ms = medianOf(*reSaves);
        state.SetIterationTime(*ms / 1000);
    }
    if (!ms || !shown.nothing(state))
        return;
    state.counters["re_save_ms"] = *ms;
}
BENCHMARK(BM_ReSaveAmongTheMeetingsOtherRaces)
    ->ArgNames({"written", "others"})
    ->Args({0, 0})
    ->Args({0, 500})
    ->Args({0, 2000})
    ->Args({1, 0})
    ->Args({1, 500})
    ->Args({1, 2000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

constexpr int kEventsOfTenHeats = 8;

// Finish Lynx mode with competitor numbers and start times, on the bench program: the first file of each heat of an
// event of ten heats, heat after heat, each posted and taken in by the monitor's poll until it is stored and linked,
// event after event over kEventsOfTenHeats of its 100 m events. "heat_1_ms" and "heat_10_ms" are the medians of the
// first and the tenth heats' stores, "x_heat_N" the N-th heat's median over the first's; the time is the first's. Their
// instructions are counted event by event, each heat's against the first heat's of its event.
void BM_FirstFileOntoEachHeatOfAnEvent(benchmark::State& state)
{
    const bench::Shown shown;
    std::optional<bench::Meeting> meeting;
    std::array<std::vector<double>, bench::kHeatsPerEvent> ms;  // by heat
    for (auto _ : state) {
        if (!bench::openLynxMeeting(meeting, state, bench::addProgram))
            break;
        Poster poster(*meeting);
        for (int e = 0; e < kEventsOfTenHeats && !state.error_occurred(); ++e) {
            for (int h = 0; h < bench::kHeatsPerEvent && !state.error_occurred(); ++h) {
                // Every third event of the program is a 100 m.
                const bench::ProgramHeat heat = bench::programHeat(3 * e * bench::kHeatsPerEvent + h);
                const bench::CountLabel count{str("a first file onto a heat of the event in sequence %1").arg(heat.sequence),
                                              str("heat %1").arg(heat.heat), str("heat 1")};
                const std::optional<double> store =
                    poster.store(bench::lynxRace(heat), rowOf(heat.sequence, str("A"), heat.heat), state, nullptr, count);
                if (store)
                    ms[std::size_t(h)].push_back(*store);
            }
        }
        if (state.error_occurred())
            break;
        state.SetIterationTime(medianOf(ms[0]) / 1000);
    }
    if (ms[0].empty() || state.error_occurred() || !shown.nothing(state))
        return;
    const double first = medianOf(ms[0]);
    state.counters["heat_1_ms"] = first;
    state.counters["heat_10_ms"] = medianOf(ms[bench::kHeatsPerEvent - 1]);
    for (int h = 2; h <= bench::kHeatsPerEvent; ++h)
        state.counters[str("x_heat_%1").arg(h, 2, 10, QLatin1Char('0')).toStdString()] = medianOf(ms[std::size_t(h - 1)]) / first;
}
BENCHMARK(BM_FirstFileOntoEachHeatOfAnEvent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
