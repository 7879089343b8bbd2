// How long "Delete Data" takes on a big meeting: 2000 loaded races with 20000 lines and their further facts,
// beside another meeting's 1000 races with 10000 lines, under the program's call limit.
#include "BenchMeeting.h"

#include "db/ZDbsConnect.h"
#include "eif/export/EIF_Exports.h"

#include <benchmark/benchmark.h>

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }

constexpr int kOtherMeeting = 777;
constexpr int kLinesPerRace = 10;
constexpr int kFurtherPerRace = 2;

// Loads races of ten lines, two of them with further facts (under the race's number negated), for the
// meeting, numbered from first on; one transaction.
void loadRaces(int meetingNo, int races, int first)
{
    fb::Transaction transaction(dmdCoreDbs()->dbsCore, fb::TxParams::modify());
    fb::Scope scope(transaction);
    fb::Statement race(transaction, q("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, STATUS, PROGRAM_PROGNO)"
                                      " values (:N, :M, 'x.txt', 0, 0)"));
    fb::Statement line(transaction, q("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS)"
                                      " values (:K, :R, :P, :P, '10.50', 0)"));
    fb::Statement further(transaction, q("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE,"
                                         " DISQ_STATUS, OLDNO) values (:K, :R, :P, :P, '', 0, -300)"));
    int key = first;
    for (int r = 0; r < races; ++r) {
        const int raceNo = key++;
        race.execute({{q("N"), raceNo}, {q("M"), meetingNo}});
        for (int place = 1; place <= kLinesPerRace; ++place)
            line.execute({{q("K"), key++}, {q("R"), raceNo}, {q("P"), place}});
        for (int place = 1; place <= kFurtherPerRace; ++place)
            further.execute({{q("K"), key++}, {q("R"), -raceNo}, {q("P"), place}});
    }
    scope.commit();
}

qint64 countOf(const QString& sql, const fb::Params& params = {})
{
    fb::Transaction transaction(dmdCoreDbs()->dbsCore, fb::TxParams::view());
    fb::Scope scope(transaction);
    const qint64 n = fb::Query(transaction, sql, params).value(0).toLongLong();
    scope.commit();
    return n;
}

// The rows of the meeting's races: the races, their lines and their further facts.
qint64 rowsOf(int meetingNo)
{
    const fb::Params meeting{{q("M"), meetingNo}};
    return countOf(q("select count(*) from EIF_RACE where MEETINGNO = :M"), meeting)
           + countOf(q("select count(*) from EIF_RANK k join EIF_RACE r on r.RACENO = k.RACENO where r.MEETINGNO = :M"),
                     meeting)
           + countOf(q("select count(*) from EIF_RANK k join EIF_RACE r on -r.RACENO = k.RACENO where r.MEETINGNO = :M"),
                     meeting);
}

void BM_DeleteDataOfABigMeeting(benchmark::State& state)
{
    bench::Meeting meeting({}, {}, dbschema::loginFromEnvironment(), kDbsDefaultCallTimeLimit * 1000,
                           [](fb::Connection& own, int) {
                               fb::Transaction transaction(own, fb::TxParams::modify());
                               fb::Scope scope(transaction);
                               fb::execute(transaction, q("insert into MEETING (MEETINGNO, DESCRIPTION) values (:M, 'Other')"),
                                           {{q("M"), kOtherMeeting}});
                               scope.commit();
                           });
    if (!meeting.ok) {
        bench::fail(state, "the demo meeting did not load");
        return;
    }
    const int races = int(state.range(0));
    const qint64 perRace = 1 + kLinesPerRace + kFurtherPerRace;
    loadRaces(kOtherMeeting, races / 2, 10000000);
    int first = 20000000;
    for (auto _ : state) {
        state.PauseTiming();
        loadRaces(cm.nMeetNo, races, first);
        first += int(races * perRace);
        state.ResumeTiming();
        const std::optional<TEifDeleted> deleted = ZEifDeleteLoadedRows();
        state.PauseTiming();
        if (!deleted || deleted->races != races || deleted->ranks != races * kLinesPerRace || rowsOf(cm.nMeetNo) != 0) {
            bench::fail(state, "the meeting's loaded rows were not deleted");
            break;
        }
        if (rowsOf(kOtherMeeting) != races / 2 * perRace) {
            bench::fail(state, "the other meeting's rows were touched");
            break;
        }
        // A read of every row clears the deleted ones away, so that the next run meets a table as a meeting has it.
        countOf(q("select count(*) from EIF_RANK"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteDataOfABigMeeting)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
