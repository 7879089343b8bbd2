// How long importing one race takes on the embedded engine: an 8-lane final with its places recalculated,
// and a 40-athlete long race tagged by athletes. Each race is what an operator has before the import: its
// Time-Tronics file stored and linked by the folder monitor, and the long race's places given their athletes
// in "Edit Athletes".
#include "BenchMeeting.h"
#include "db/ZDbUdfs.h"
#include "eif/import/EIF_Import.h"
#include "eif/import/EIF_Lanes.h"
#include "eif/import/ui/EIF_AsgnAths.h"
#include "eif/readers/EifCodes.h"
#include "model/CalcPlaces.h"

#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <vector>

namespace {

constexpr int kLongRaceStarters = 40;

// The demo's 800 m final starts four runners from positions 1 to 4; the others are entered from position 5 on,
// each with a number of his own, in the meeting's first team.
void enterLongRace(fb::Connection& connection, int meetingNo)
{
    fb::Transaction tx(connection, fb::TxParams::modify());
    fb::Scope scope(tx);
    const auto nextNo = [&tx] { return fb::Query(tx, str("select NEXT_NO from GEN_NEXT_GLOBAL_NO")).asInt(str("NEXT_NO")); };
    const fb::Params meeting{{str("M"), meetingNo}};
    const int team = fb::Query(tx, str("select min(TEAMNO) as TEAMNO from TEAM where MEETINGNO = :M"), meeting).asInt(str("TEAMNO"));
    const int event = fb::Query(tx, str("select EVENTNO from MYEVENT where MEETINGNO = :M and ITEMCODE = 'LOD____800M19'"), meeting)
                          .asInt(str("EVENTNO"));
    const int entered = fb::Query(tx, str("select count(*) as N from PARTICIPATE where EVENTNO = :E"), {{str("E"), event}})
                            .asInt(str("N"));
    for (int position = entered + 1; position <= kLongRaceStarters; ++position) {
        const int athleteNo = nextNo();
        fb::execute(tx,
                    str("insert into ATHLETE (ATHLETENO, MEETINGNO, TEAMNO, SURNAME, FIRSTNAME, GENDER, AGE, BIRTHDATE,"
                        " NUMBER, N_ATHLON, ID_NUMBER, CATEGORY)"
                        " values (:A, :M, :T, :S, 'Long', 'M', 19, '2005/06/01', :N, 0, '', '')"),
                    {{str("A"), athleteNo},
                     {str("M"), meetingNo},
                     {str("T"), team},
                     {str("S"), str("Runner") + QString::number(position)},
                     {str("N"), QString::number(500 + position)}});
        fb::execute(tx,
                    str("insert into PARTICIPATE (PARTNO, MEETINGNO, EVENTNO, ATHLETENO, LANE, PERFORMANCE, PLACE,"
                        " PLACESHARECOUNT, DISQ_STATUS, E_PLACE, T_EMPTY, WIND_SPEED, DID_NOT_CALL, DISQ_REASON,"
                        " MEDAL_WITH_XCLD, THIRD_DIGIT)"
                        " values (:K, :M, :E, :A, :L, '', 0, 0, 0, 0, 0, '', 0, '', 0, '')"),
                    {{str("K"), nextNo()}, {str("M"), meetingNo}, {str("E"), event}, {str("A"), athleteNo}, {str("L"), position}});
    }
    scope.commit();
}

// The final of the item: its program row, 0 when the meeting has none.
int finalOf(const char* itemCode)
{
    return ZSqlXlatI(str("select first 1 p.PROGRAMNO from PROGRAM p, MYEVENT e where e.EVENTNO=p.EVENTNO"
                         " and e.ITEMCODE=:I and p.ROUND='F' and p.MEETINGNO=:M"),
                     str("PROGRAMNO"), {{str("I"), QString::fromLatin1(itemCode)}, {str("M"), cm.nMeetNo}});
}

// A Time-Tronics result file: its header with the wind field given, the line the reader passes over, and a
// line of place, lane (the start position in a race not run in lanes) and time for each runner.
struct Finisher {
    int lane = 0;
    QString time;
};
QByteArray timeTronicsFile(const QByteArray& wind, const std::vector<Finisher>& finishers)
{
    QByteArray bytes = "1\t" + wind + "\tx\tx\t02/05/2026 - 10:30:12\r\nunread\r\n";
    for (std::size_t i = 0; i < finishers.size(); ++i)
        bytes += QByteArray::number(qsizetype(i + 1)) + '\t' + QByteArray::number(finishers[i].lane) + '\t'
                 + finishers[i].time.toLatin1() + "\r\n";
    return bytes;
}

// Posts the file into a monitor's import folder and polls at the program's pace until the monitor has stored
// it; the race, or 0 when it was not stored and linked to the program row, Matched.
int storeAndLink(bench::Meeting& meeting, const QString& name, const QByteArray& bytes, int programNo)
{
    qint64 now = 0;
    eif::FolderMonitor monitor(meeting.folders(str("monitor")), [&now] { return now; });
    monitor.loadKnownKeys();
    bench::post(monitor.folders().importFolder + name, bytes);
    int raceNo = 0;
    for (int poll = 0; poll < 5 && raceNo == 0; ++poll) {
        now += 3000;
        const eif::PollReport report = monitor.poll();
        if (!report.raceNos.empty())
            raceNo = report.raceNos.front();
    }
    const bool linked = ZSqlNRecs(str("select count(*) as NRECS from EIF_RACE where RACENO=:R and PROGRAM_PROGNO=:P and STATUS=:S"),
                                  {{str("R"), raceNo}, {str("P"), programNo}, {str("S"), int(eif::RaceMatched)}})
                        == 1;
    return linked ? raceNo : 0;
}

// What the operator does before importing a long race by athletes: "[A] thletes" on the import screen, then in
// "Edit Athletes", in number order, the number of the runner the photo shows at each place, typed and
// confirmed with Enter; the finishers give the start position of the runner of each place. False when a place
// was left without its athlete.
bool tagByAthletes(int raceNo, int programNo, const std::vector<Finisher>& finishers)
{
    if (!ZEifRetagRace(raceNo, eif::AssignAthletes))
        return false;
    const TEifHeat heat = ZEifHeatOfProgram(programNo);
    TfrmEIF_AsgnAths dialog(raceNo, programNo, heat, true, str("ATHLETENO"));
    dialog.load();
    dialog.rbNumber->click();
    for (const Finisher& finisher : finishers) {
        const std::vector<TEifStarterRow>& starters = dialog.athletes();
        const auto runner = std::find_if(starters.begin(), starters.end(),
                                         [&](const TEifStarterRow& s) { return s.lane == finisher.lane; });
        if (runner == starters.end())
            return false;
        const QString number = runner->number;
        dialog.edtNumber->setText(number);
        dialog.assign(false);
    }
    return ZEifFirstOpenPlace(raceNo, heat) == 0;
}

// Imports the race into its program row and places the row, again and again; the benchmark fails when a
// round does not import every line.
void importRepeatedly(benchmark::State& state, int raceNo, int programNo, int lines, const bench::Shown& shown)
{
    for (auto _ : state) {
        const TEifWriteCounts counts = ZEifWriteRaceResults(raceNo, programNo, false);
        if (counts.imported != lines) {
            bench::fail(state, str("%1 of %2 lines were imported:").arg(counts.imported).arg(lines)
                                   + ZEifImportSummary(counts).left(300).replace(QLatin1Char('\r'), QLatin1Char(' ')));
            return;
        }
        ZCalcPlacesForProgram(programNo);
    }
    shown.nothing(state);
}

void BM_ImportEightLaneFinalWithPlaces(benchmark::State& state)
{
    const bench::Shown shown;
    bench::Meeting meeting;
    const int programNo = finalOf("SHD____100M19");
    if (!meeting.ok || programNo <= 0) {
        bench::fail(state, "the demo meeting has no 100 m final");
        return;
    }
    // The final's starters run in lanes 1 to 8; lane 8 wins.
    std::vector<Finisher> finishers;
    for (int lane = 8; lane >= 1; --lane)
        finishers.push_back({lane, QString::number(10.5 + (9 - lane) * 0.113, 'f', 3)});
    const int raceNo = storeAndLink(meeting, str("5 100m M19.txt"), timeTronicsFile("10 : +1.1 m/s", finishers), programNo);
    if (raceNo == 0) {
        bench::fail(state, "the final's file was not stored and linked to the final");
        return;
    }
    importRepeatedly(state, raceNo, programNo, 8, shown);
}
BENCHMARK(BM_ImportEightLaneFinalWithPlaces)->Unit(benchmark::kMillisecond);

void BM_ImportFortyAthleteLongRace(benchmark::State& state)
{
    const bench::Shown shown;
    bench::Meeting meeting({}, {}, dbschema::loginFromEnvironment(), 0, enterLongRace);
    const int programNo = finalOf("LOD____800M19");
    if (!meeting.ok || programNo <= 0) {
        bench::fail(state, "the demo meeting has no 800 m final");
        return;
    }
    // The runners finish in an order of their own: the one from position 17k mod 40 + 1 takes place k.
    std::vector<Finisher> finishers;
    for (int place = 1; place <= kLongRaceStarters; ++place)
        finishers.push_back({place * 17 % kLongRaceStarters + 1, QString::asprintf("2:%06.3f", place * 0.731)});
    const int raceNo = storeAndLink(meeting, str("4 800m M19.txt"), timeTronicsFile("N/A m/s", finishers), programNo);
    if (raceNo == 0) {
        bench::fail(state, "the 800 m file was not stored and linked to the final");
        return;
    }
    if (!tagByAthletes(raceNo, programNo, finishers)) {
        bench::fail(state, "Edit Athletes left a place of the 800 m without its athlete");
        return;
    }
    importRepeatedly(state, raceNo, programNo, kLongRaceStarters, shown);
}
BENCHMARK(BM_ImportFortyAthleteLongRace)->Unit(benchmark::kMillisecond);

}  // namespace
