// How long importing one race takes on the embedded engine: an 8-lane final with its places recalculated,
// and a 40-athlete long race tagged by athletes.
#include "BenchRun.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "db/schema/MeetingSchema.h"
#include "eif/import/EIF_Import.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifReaders.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"
#include "model/CalcPlaces.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }

// The demo meeting as the current meeting in a database of its own, for the length of one benchmark.
class BenchMeeting {
public:
    BenchMeeting()
    {
        path = dir.filePath(q("bench.fdb"));
        const dbschema::Login login = dbschema::loginFromEnvironment();
        dbschema::createMeetingDatabase(path, login);
        demo = dbschema::addDemoMeeting(path, login);
        ZCreateAppGlobals(q("MPFL"), 1);
        ZCopyRightCreate();
        ZCoreDbsCreate();
        dmdCoreDbs()->dbsCore.open(path, login.user, login.password);
        ZMeetingAgesCreate();
        bool failed = false;
        ZLoadCurrentMeeting(demo.meetingNo, failed);
        ok = !failed && ZXlatCreate(false);
    }
    ~BenchMeeting()
    {
        ZXlatFree();
        ZMeetingAgesFree();
        ZCoreDbsFree();
        ZCopyRightFree();
        ZFreeAppGlobals();
    }
    int program(const char* itemCode)
    {
        return ZSqlXlatI(q("select first 1 p.PROGRAMNO from PROGRAM p, MYEVENT e where e.EVENTNO=p.EVENTNO"
                           " and e.ITEMCODE=:I and p.ROUND='F' and p.MEETINGNO=:M"),
                         q("PROGRAMNO"), {{q("I"), q(itemCode)}, {q("M"), demo.meetingNo}});
    }
    // A race linked to the program row, Matched, with the assignment kind given.
    int race(int programNo, int assign)
    {
        const int raceNo = 990000;
        ZSqlExec(q("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_INFO, PROGRAM_PROGNO, PROGRAM_INFO, STATUS,"
                   " MATCH, C_SEQ, C_HEAT, C_DUPLICATE, C_OVERWRITTEN, ASSIGN_ATH_OR_LANE)"
                   " values (:N, :M, 'bench.txt', :I, 0, '', 0, 0, 0, 0, 0, 0, :A)"),
                 {{q("N"), raceNo}, {q("M"), demo.meetingNo},
                  {q("I"), ZEifMakeInfo(q("5"), q("100m"), q("M19"), 8, q("11:00"), q("+1.1"))}, {q("A"), assign}});
        ZEifConnectRace(raceNo, programNo);
        ZEifSetRaceStatus(raceNo, 3);
        return raceNo;
    }
    void rank(int raceNo, int place, int athOrLane, const QString& performance)
    {
        ZSqlExec(q("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS)"
                   " values (:N, :R, :P, :A, :F, 0)"),
                 {{q("N"), 991000 + place}, {q("R"), raceNo}, {q("P"), place}, {q("A"), athOrLane}, {q("F"), performance}});
    }

    QTemporaryDir dir;
    QString path;
    dbschema::DemoMeeting demo;
    bool ok = false;
};

void BM_ImportEightLaneFinalWithPlaces(benchmark::State& state)
{
    BenchMeeting meeting;
    const int programNo = meeting.program("SHD____100M19");
    if (!meeting.ok || programNo <= 0) {
        bench::fail(state, "the demo meeting has no 100 m final");
        return;
    }
    const int raceNo = meeting.race(programNo, 0);
    for (int lane = 1; lane <= 8; ++lane)
        meeting.rank(raceNo, 9 - lane, lane, QString::number(10.5 + lane * 0.113, 'f', 3));
    for (auto _ : state) {
        const TEifWriteCounts counts = ZEifWriteRaceResults(raceNo, programNo, false);
        if (counts.imported != 8) {
            bench::fail(state, "not every lane was imported");
            break;
        }
        ZCalcPlacesForProgram(programNo);
    }
}
BENCHMARK(BM_ImportEightLaneFinalWithPlaces)->Unit(benchmark::kMillisecond);

void BM_ImportFortyAthleteLongRace(benchmark::State& state)
{
    BenchMeeting meeting;
    const int programNo = meeting.program("LOD____800M19");
    if (!meeting.ok || programNo <= 0) {
        bench::fail(state, "the demo meeting has no 800 m final");
        return;
    }
    const int raceNo = meeting.race(programNo, 1);
    for (int i = 1; i <= 40; ++i) {
        const int athleteNo = 995000 + i;
        ZSqlExec(q("insert into ATHLETE (ATHLETENO, MEETINGNO, TEAMNO, SURNAME, FIRSTNAME, GENDER, AGE, NUMBER)"
                   " select :A, MEETINGNO, TEAMNO, 'Runner', 'Long', 'M', 19, :N from ATHLETE where NUMBER = '101'"),
                 {{q("A"), athleteNo}, {q("N"), QString::number(500 + i)}});
        ZSqlExec(q("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, LANE, PERFORMANCE, PLACE, DISQ_STATUS, E_PLACE)"
                   " select :K, MEETINGNO, EVENTNO, :A, 0, '', 0, 0, 0 from PROGRAM where PROGRAMNO = :P"),
                 {{q("K"), 996000 + i}, {q("A"), athleteNo}, {q("P"), programNo}});
        meeting.rank(raceNo, i, athleteNo, QString::fromLatin1("2:%1.%2").arg(i, 2, 10, QLatin1Char('0')).arg(i % 100, 3, 10, QLatin1Char('0')));
    }
    for (auto _ : state) {
        const TEifWriteCounts counts = ZEifWriteRaceResults(raceNo, programNo, false);
        if (counts.imported != 40) {
            bench::fail(state, "not every athlete was imported");
            break;
        }
        ZCalcPlacesForProgram(programNo);
    }
}
BENCHMARK(BM_ImportFortyAthleteLongRace)->Unit(benchmark::kMillisecond);

}  // namespace
