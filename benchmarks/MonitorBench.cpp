// How long the folder monitor makes the user wait, on the embedded engine with the database on this disk, in a
// meeting whose 500 heats each have the FinishLynx file that links to it by its name:
// - a burst of 500 files, from the moment they are in the import folder until every one is stored and linked,
//   over every poll it takes (the first that sees them too);
// - one file, from the tick that finds it complete until it is stored and linked;
// - each beside the engine's floor for the same rows in the same run: the race row and its result lines with
//   keys from the key source, one commit per file that goes through to the disk, as the store writes them and
//   as they end after the link (what a store that links in its own commit could reach); "x_floor" is the
//   time per file over the latter; for one file also "x_floor_starters", over the latter with the read of the
//   file's heat's starters that its link needs, in the file's own transaction as the store reads them (a scan: the
//   meeting database has no index for them);
// - a tick at the program's pace of 3 s over 5000 files that are all stored, the monitor's clock moving with
//   it, so that the folder's names are read every 30 s and its files looked at again in turn as in the
//   program: the mean and the worst tick.
// The monitor's clock is driven by hand: no benchmark sleeps through the program's pauses between polls, and
// "polls" says how many of them a user waits through.
#include "BenchMeeting.h"
#include "BenchProgram.h"
#include "eif/import/EIF_Keys.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace {

using bench::kPosted;
using bench::post;
using bench::Shown;

constexpr qint64 kTickMs = 3000;  // the monitor's timer in the program

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A folder of its own for each meeting of the run, all removed only when the run ends. On a file system without
// a journal the kernel passes over the inodes freed in the last minutes each time it makes a file: the thousands
// of files of one round removed just before the next would slow each copy the monitor makes there.
QString keptFolder()
{
    static QTemporaryDir kept;
    static int meetings = 0;
    const QString folder = kept.filePath(QString::number(++meetings));
    QDir().mkpath(folder);
    return folder;
}

// The demo meeting with the 500 heats of the bench program, in FinishLynx mode, with its monitor's folders
// beside its database in a folder kept until the run ends; false after the benchmark was told that it did
// not load.
bool openLynxMeeting(std::optional<bench::Meeting>& meeting, benchmark::State& state)
{
    return bench::openLynxMeeting(meeting, state, bench::addProgram, keptFolder());
}

// Writes the result file of the heat of the index into the import folder.
void postHeat(const eif::FolderMonitor& monitor, int index)
{
    const bench::ProgramHeat heat = bench::programHeat(index);
    post(monitor.folders().importFolder + bench::lynxFileName(heat), bench::lynxFile(heat));
}

// The meeting's races that are stored and linked, Matched, each to a program row of its own, as committed.
int linkedRaces()
{
    fb::Transaction tx(dmdCoreDbs()->dbsCore, fb::TxParams::view());
    fb::Scope scope(tx);
    const fb::Query rows(tx, str("select count(distinct PROGRAM_PROGNO) as N from EIF_RACE where MEETINGNO = :M"
                                 " and STATUS = :S and PROGRAM_PROGNO > 0"),
                         {{str("M"), cm.nMeetNo}, {str("S"), int(eif::RaceMatched)}});
    return rows.asInt(str("N"));
}

// Polls at the program's pace until `linked` races of the meeting are stored and linked (done), at most
// maxPolls times; the time the polls took, in milliseconds. The checks between polls are not timed.
struct Polled {
    double ms = 0;
    int polls = 0;
    bool done = false;
    std::vector<int> raceNos;
};
Polled pollUntilLinked(eif::FolderMonitor& monitor, qint64& now, int linked, int maxPolls = 10)
{
    Polled polled;
    while (polled.polls < maxPolls) {
        now += kTickMs;
        const auto start = std::chrono::steady_clock::now();
        const eif::PollReport report = monitor.poll();
        polled.ms += msSince(start);
        ++polled.polls;
        polled.raceNos.insert(polled.raceNos.end(), report.raceNos.begin(), report.raceNos.end());
        if (linkedRaces() >= linked) {
            polled.done = true;
            break;
        }
    }
    return polled;
}

// ---- The floor ------------------------------------------------------------------------------------------

const QStringList kRaceColumns = {str("OLDNO"),          str("MEETINGNO"),    str("FILE_NAME"),
                                  str("FILE_INFO"),      str("FILE_DATE_TIME"), str("FILE_SIZE"),
                                  str("PROGRAM_PROGNO"), str("PROGRAM_INFO"), str("ASSIGN_ATH_OR_LANE"),
                                  str("STATUS"),         str("MATCH"),        str("C_SEQ"),
                                  str("C_HEAT"),         str("C_DUPLICATE"),  str("C_RUN_IN_LANES"),
                                  str("C_OVERWRITTEN")};
const QStringList kRankColumns = {str("OLDNO"), str("PLACE"), str("PERFORMANCE"), str("DISQ_STATUS"), str("ATH_OR_LANE")};

// What the monitor stored of a file, as it stands after the link: the race row and its result lines.
struct StoredFile {
    fb::Params race;
    std::vector<fb::Params> ranks;
};

fb::Params paramsOf(const QStringList& columns, const std::vector<QVariant>& row)
{
    fb::Params params;
    for (qsizetype i = 0; i < columns.size(); ++i)
        params.set(columns.at(i), row.at(size_t(i)));
    return params;
}

std::vector<StoredFile> storedFiles(const std::vector<int>& raceNos)
{
    std::vector<StoredFile> files;
    fb::Transaction tx(dmdCoreDbs()->dbsCore, fb::TxParams::view());
    fb::Scope scope(tx);
    for (const int raceNo : raceNos) {
        const fb::Query race(tx, str("select ") + kRaceColumns.join(str(", ")) + str(" from EIF_RACE where RACENO = :R"),
                             {{str("R"), raceNo}});
        const fb::Query ranks(tx, str("select ") + kRankColumns.join(str(", ")) + str(" from EIF_RANK where RACENO = :R order by RANKNO"),
                              {{str("R"), raceNo}});
        if (race.isEmpty())
            continue;
        StoredFile file{paramsOf(kRaceColumns, race.rows().front()), {}};
        for (const std::vector<QVariant>& row : ranks.rows())
            file.ranks.push_back(paramsOf(kRankColumns, row));
        files.push_back(std::move(file));
    }
    return files;
}

// The engine's floor for the files: their rows written straight, one file per transaction that goes through to
// the disk, the race number and every line's number taken from the key source by the statements the store
// takes them with. Each file is written twice, as the store writes it (New, not linked) and as the link
// leaves it, the two in turn so that both meet the disk as it is at that moment. It works on an attachment of
// its own with its statements prepared once, and its rows belong to no meeting, so that the monitor never
// sees them.
class Floor {
public:
    // withStarters: the linked form also reads the file's heat's starters, as the link of one file does.
    explicit Floor(const bench::Meeting& meeting, bool withStarters = false) : m_withStarters(withStarters)
    {
        const dbschema::Login login = dbschema::loginFromEnvironment();
        m_connection.open(meeting.path(), login.user, login.password);
        m_reuse = std::make_unique<fb::StatementReuse>(m_connection);
        m_tx = std::make_unique<fb::Transaction>(m_connection, fb::TxParams::modify());
        QStringList values;
        for (const QString& column : kRaceColumns)
            values << QLatin1Char(':') + column;
        m_race = std::make_unique<fb::Statement>(*m_tx, str("insert into EIF_RACE (RACENO, ") + kRaceColumns.join(str(", "))
                                                            + str(") values (:RACENO, ") + values.join(str(", ")) + str(")"));
        m_rank = std::make_unique<fb::Statement>(
            *m_tx, str("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS, OLDNO)"
                       " select NEXT_NO, :RACENO, :PLACE, :ATH_OR_LANE, :PERFORMANCE, :DISQ_STATUS, :OLDNO"
                       " from GEN_NEXT_GLOBAL_NO"));
    }
    ~Floor()
    {
        m_rank.reset();
        m_race.reset();
        m_tx.reset();
        m_reuse.reset();
        m_connection.close();
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // Writes the rows of the monitor's races again, each file in both forms.
    void write(const std::vector<int>& raceNos)
    {
        for (const StoredFile& file : storedFiles(raceNos)) {
            const bool linkedFirst = m_files % 2 == 1;
            (linkedFirst ? m_linkedMs : m_storeMs) += writeFile(file, linkedFirst);
            (linkedFirst ? m_storeMs : m_linkedMs) += writeFile(file, !linkedFirst);
            ++m_files;
        }
    }
    // Mean milliseconds per file.
    double storeMs() const { return m_files > 0 ? m_storeMs / m_files : 0; }
    double linkedMs() const { return m_files > 0 ? m_linkedMs / m_files : 0; }
    // The same with the read of the file's heat's starters.
    double linkedWithStartersMs() const { return m_files > 0 ? (m_linkedMs + m_startersMs) / m_files : 0; }

private:
    double writeFile(const StoredFile& file, bool linked)
    {
        fb::Params row = file.race;
        row.set(str("MEETINGNO"), 0);
        if (!linked)
            row.set(str("STATUS"), int(eif::RaceNew))
                .set(str("MATCH"), 0)
                .set(str("PROGRAM_PROGNO"), 0)
                .set(str("PROGRAM_INFO"), str(""))
                .set(str("C_DUPLICATE"), 0);
        const auto start = std::chrono::steady_clock::now();
        m_tx->start();
        double startersMs = 0;
        if (linked && m_withStarters) {
            // What the link of one file needs besides: its heat's starters, read in the same transaction before its
            // rows go in, as the store reads them (the meeting database has no index for them).
            const auto read = std::chrono::steady_clock::now();
            const eif::Select select = [this](const QString& sql, const fb::Params& params) { return fb::Query(*m_tx, sql, params); };
            benchmark::DoNotOptimize(eif::heatStarters(select, file.race.value(str("PROGRAM_PROGNO")).toInt()));
            startersMs = msSince(read);
            m_startersMs += startersMs;
        }
        const int raceNo = fb::Query(*m_tx, str("select NEXT_NO from GEN_NEXT_GLOBAL_NO")).asInt(str("NEXT_NO"));
        m_race->execute(row.set(str("RACENO"), raceNo));
        for (fb::Params line : file.ranks)
            m_rank->execute(line.set(str("RACENO"), raceNo));
        m_tx->commit();
        return msSince(start) - startersMs;
    }

    fb::Connection m_connection;
    std::unique_ptr<fb::StatementReuse> m_reuse;
    std::unique_ptr<fb::Transaction> m_tx;
    std::unique_ptr<fb::Statement> m_race;
    std::unique_ptr<fb::Statement> m_rank;
    double m_storeMs = 0;
    double m_linkedMs = 0;
    double m_startersMs = 0;
    bool m_withStarters = false;
    int m_files = 0;
};

// The floor beside the monitor's time per file: milliseconds for the rows as the store writes them and as the
// link leaves them, and the monitor's time over the latter.
void reportFloor(benchmark::State& state, double perFileMs, double storeFloorMs, double linkedFloorMs)
{
    state.counters["per_file_ms"] = perFileMs;
    state.counters["floor_store_ms"] = storeFloorMs;
    state.counters["floor_ms"] = linkedFloorMs;
    state.counters["x_floor"] = linkedFloorMs > 0 ? perFileMs / linkedFloorMs : 0;
}

// ---- The benchmarks -------------------------------------------------------------------------------------

// 500 files posted at once, one for each heat of a fresh meeting: from the moment they are written until the
// last is stored and linked, over every poll.
void BM_BurstOf500FilesFromPostedToLinked(benchmark::State& state)
{
    const Shown shown;
    std::optional<bench::Meeting> meeting;
    double totalMs = 0, storeFloorMs = 0, linkedFloorMs = 0;
    int polls = 0, rounds = 0;
    for (auto _ : state) {
        if (!openLynxMeeting(meeting, state))
            break;
        qint64 now = 0;
        eif::FolderMonitor monitor(meeting->folders(str("burst"), QFileInfo(meeting->path()).path()), [&now] { return now; });
        monitor.loadKnownKeys();  // as the screen does when it starts the monitor
        now += kTickMs;
        monitor.poll();  // the monitor runs already: its first look at the empty folder
        for (int i = 0; i < bench::kProgramHeats; ++i)
            postHeat(monitor, i);
        const Polled polled = pollUntilLinked(monitor, now, bench::kProgramHeats);
        if (!polled.done) {
            bench::fail(state, "not every file was stored and linked");
            break;
        }
        state.SetIterationTime(polled.ms / 1000);
        totalMs += polled.ms;
        polls += polled.polls;
        ++rounds;
        Floor floor(*meeting);
        floor.write(polled.raceNos);
        storeFloorMs += floor.storeMs();
        linkedFloorMs += floor.linkedMs();
    }
    if (rounds == 0 || !shown.nothing(state))
        return;
    reportFloor(state, totalMs / rounds / bench::kProgramHeats, storeFloorMs / rounds, linkedFloorMs / rounds);
    state.counters["polls"] = double(polls) / rounds;
}
BENCHMARK(BM_BurstOf500FilesFromPostedToLinked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One file at a time, each for a heat of its own: from the tick that finds it complete (the tick before saw it
// first) until it is stored and linked.
void BM_OneFileFromStableTickToLinked(benchmark::State& state)
{
    const Shown shown;
    std::optional<bench::Meeting> meeting;
    if (!openLynxMeeting(meeting, state))
        return;
    qint64 now = 0;
    eif::FolderMonitor monitor(meeting->folders(str("one"), QFileInfo(meeting->path()).path()), [&now] { return now; });
    monitor.loadKnownKeys();
    now += kTickMs;
    monitor.poll();  // the monitor runs already: its first look at the empty folder
    Floor floor(*meeting, true);
    double totalMs = 0;
    int polls = 0, files = 0;
    for (auto _ : state) {
        if (files == bench::kProgramHeats) {
            bench::fail(state, "more files than heats");
            break;
        }
        postHeat(monitor, files++);
        now += kTickMs;
        monitor.poll();  // sees it
        const Polled polled = pollUntilLinked(monitor, now, files);
        if (!polled.done) {
            bench::fail(state, "the file was not stored and linked");
            break;
        }
        state.SetIterationTime(polled.ms / 1000);
        totalMs += polled.ms;
        polls += polled.polls;
        floor.write(polled.raceNos);
    }
    if (files == 0 || !shown.nothing(state))
        return;
    reportFloor(state, totalMs / files, floor.storeMs(), floor.linkedMs());
    state.counters["floor_starters_ms"] = floor.linkedWithStartersMs();
    state.counters["x_floor_starters"] = floor.linkedWithStartersMs() > 0 ? totalMs / files / floor.linkedWithStartersMs() : 0;
    state.counters["polls"] = double(polls) / files;
}
BENCHMARK(BM_OneFileFromStableTickToLinked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// Ticks every 3 s of the monitor's clock over an import folder of 5000 result files that the meeting holds
// already (its races written straight, linked and imported), nothing changing: 100 ticks per iteration,
// among them the looks at the folder's names every 30 s; median_tick_ms is the tick between them.
// first_tick_ms: the first tick of a monitor that starts on the folder, which lists it whole and finds every
// file known. Under benchmarks/count-instructions the instructions of the first 100 ticks.
void BM_TickEvery3sOver5000KnownFiles(benchmark::State& state)
{
    constexpr int kFiles = 5000;
    constexpr int kTicks = 100;
    const Shown shown;
    std::optional<bench::Meeting> meeting;
    if (!openLynxMeeting(meeting, state))
        return;
    qint64 now = 0;
    eif::FolderMonitor monitor(meeting->folders(str("known"), QFileInfo(meeting->path()).path()), [&now] { return now; });
    {
        fb::Transaction tx(dmdCoreDbs()->dbsCore, fb::TxParams::modify());
        fb::Scope scope(tx);
        const std::vector<std::vector<QVariant>> programs =
            fb::Query(tx, str("select PROGRAMNO, SEQ, HEATNO from PROGRAM where MEETINGNO = :M and SEQ >= :S order by SEQ, HEATNO"),
                      {{str("M"), cm.nMeetNo}, {str("S"), bench::kFirstSequence}})
                .rows();
        fb::Statement insert(tx, str("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_INFO, FILE_DATE_TIME, FILE_SIZE,"
                                     " STATUS, MATCH, PROGRAM_PROGNO, PROGRAM_INFO, ASSIGN_ATH_OR_LANE, C_SEQ, C_HEAT,"
                                     " C_DUPLICATE, C_RUN_IN_LANES, C_OVERWRITTEN) select NEXT_NO, :M, :N, :I, :D, :Z,"
                                     " 4, 2, :P, :PI, 0, :S, :H, 0, 1, 0 from GEN_NEXT_GLOBAL_NO"));
        const QString stamp = eif::utcStamp(kPosted.toMSecsSinceEpoch());
        for (int i = 0; i < kFiles; ++i) {
            // Ten copies' worth of names: the heats' own and those of later rounds of the same events.
            const bench::ProgramHeat heat = bench::programHeat(i % bench::kProgramHeats);
            const QString name = QString::asprintf("%03d-%d-%02d.lif", heat.sequence, 1 + i / bench::kProgramHeats, heat.heat);
            const QByteArray bytes = bench::lynxFile(heat);
            const QString seqHeat = QString::number(heat.sequence) + QLatin1Char('.') + QString::number(heat.heat);
            const QString item = heat.distance == 800 ? str("800m") : QString::number(heat.distance) + str("m");
            post(monitor.folders().importFolder + name, bytes);
            const std::vector<QVariant>& program = programs.at(size_t(i % bench::kProgramHeats));
            insert.execute({{str("M"), cm.nMeetNo},
                            {str("N"), name},
                            {str("I"), ZEifMakeInfo(seqHeat, QString(), QString(), bench::kLanes, str("09:00"), str("+0.4"))},
                            {str("PI"), ZEifMakeInfo(seqHeat, item, bench::itemCode(heat).mid(10, 3), bench::kLanes, str("09:00"), QString())},
                            {str("D"), stamp},
                            {str("Z"), bytes.size()},
                            {str("P"), program.at(0)},
                            {str("S"), program.at(1)},
                            {str("H"), program.at(2)}});
        }
        scope.commit();
    }
    ZCmtTscView();
    monitor.loadKnownKeys();
    const double firstMs = [&] {
        now += kTickMs;
        const auto start = std::chrono::steady_clock::now();
        monitor.poll();
        return msSince(start);
    }();
    double totalMs = 0, worstMs = 0;
    int ticks = 0;
    std::vector<double> all;
    for (auto _ : state) {
        double iterationMs = 0;
        for (int t = 0; t < kTicks; ++t) {
            now += kTickMs;
            // Under benchmarks/count-instructions the first iteration's ticks are counted.
            const bool counted = ticks == 0;
            if (counted)
                bench::beginCount();
            const auto start = std::chrono::steady_clock::now();
            const eif::PollReport report = monitor.poll();
            const double ms = msSince(start);
            if (counted) {
                bench::endCount();
                bench::dumpCount(str("a tick every 3 s over 5000 known files"), str("a tick"), str("a tick"));
            }
            if (report.loaded != 0 || report.waiting != 0) {
                bench::fail(state, "a known file was taken for a new one");
                return;
            }
            iterationMs += ms;
            worstMs = std::max(worstMs, ms);
            all.push_back(ms);
        }
        state.SetIterationTime(iterationMs / 1000);
        totalMs += iterationMs;
        ticks += kTicks;
    }
    if (ticks == 0 || !shown.nothing(state))
        return;
    state.counters["mean_tick_ms"] = totalMs / ticks;
    state.counters["worst_tick_ms"] = worstMs;
    // The tick between whole listings: half of the ticks take longer.
    std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
    state.counters["median_tick_ms"] = all[all.size() / 2];
    state.counters["first_tick_ms"] = firstMs;
}
BENCHMARK(BM_TickEvery3sOver5000KnownFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
