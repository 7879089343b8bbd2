// Places of a heat or final: race places, final places per competition group, medals with excluded
// teams, the released check and the filling of a final that was not run.
#include "model/CalcPlaces.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "frame/ZBatch.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "frame/ui/ZPopupStl.h"
#include "items/ItemTypes.h"
#include "items/PerfTexts.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/MeetingWording.h"
#include "model/RecordsMedalsPoints.h"
#include "platform/RangeError.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {
QString num(qint64 value) { return QString::number(value); }

// The calculation runs as one unit of work; a failed statement is reported and undoes it.
using TAbort = db::Abort;
using TRowUpdate = db::RowUpdate;
using db::exec;
using db::select;

// Disq, DNR, DNS, DNF and DNSA take a result out of the placings, as an empty performance would be.
bool statusDisqualifies(int status) { return status == 1 || status == 2 || status == 3 || status == 4 || status == 10; }
const char* const kPlaceable = " and (p.DISQ_STATUS is null or p.DISQ_STATUS not in (1, 2, 3, 4, 10))";

bool exec1(const QString& sql, const fb::Params& params) { return db::execOne(sql, params); }

// Runs a calculation in one modify transaction: committed when it went through, rolled back when a
// statement failed. False when it could not start, failed or did not commit.
template <typename Body>
bool inOneTransaction(Body body)
{
    return db::inOneTransaction(body, QStringLiteral("The places could not be calculated:"));
}

// The race (one program row) or combined group that a calculation works on.
struct TRace {
    bool found = false;
    bool combined = false;
    int eventNo = 0;
    QString round;
    int heatNo = 0;
    bool isHeat = false;
    QString table;
    QString key;
    QString source;
    QString filter;  // uses the alias p for the rows, e for the events of a combined group
    fb::Params params;
    QString itemCode;
};

TRace raceOfProgram(int programNo)
{
    TRace race;
    fb::Query row = select(str("select p.EVENTNO, p.ROUND, p.HEATNO, e.ITEMCODE from PROGRAM p, MYEVENT e"
                               " where p.PROGRAMNO = :PROGRAMNO and e.EVENTNO = p.EVENTNO"),
                           {{str("PROGRAMNO"), programNo}});
    if (row.isEmpty())
        return race;
    race.found = true;
    race.eventNo = row.asInt(str("EVENTNO"));
    race.round = row.asString(str("ROUND")).trimmed();
    race.heatNo = row.asInt(str("HEATNO"));
    race.itemCode = row.asString(str("ITEMCODE"));
    if (race.round.isEmpty())
        ZError(13007, str("WHERE DOES AN EMPTY ROUND SLIP INTO THE SYSTEM") + CR
                          + str("OR MUST _GetEventValues(26) TURN EMPTY INTO \"F\" ???"));
    race.isHeat = race.round != QLatin1String("F");
    race.table = race.isHeat ? str("HEATPART") : str("PARTICIPATE");
    race.key = race.isHeat ? str("HEATPARTNO") : str("PARTNO");
    race.source = race.table + str(" p");
    race.filter = str("( (p.MEETINGNO = :MEETINGNO) and (p.EVENTNO = :EVENTNO) )");
    race.params = {{str("MEETINGNO"), cm.nMeetNo}, {str("EVENTNO"), race.eventNo}};
    if (race.isHeat) {
        race.filter += str(" and (p.ROUND = :ROUND) and (p.HEATNO = :HEATNO)");
        race.params.set(str("ROUND"), race.round);
        race.params.set(str("HEATNO"), race.heatNo);
    }
    return race;
}

TRace raceOfCombined(int combinedNo)
{
    TRace race;
    race.combined = true;
    race.round = str("F");
    race.table = str("PARTICIPATE");
    race.key = str("PARTNO");
    race.source = str("MYEVENT e, PARTICIPATE p");
    race.filter = str("( (e.COMBINEDNO = :COMBINEDNO) and (e.EVENTNO = p.EVENTNO) )");
    race.params = {{str("COMBINEDNO"), combinedNo}};
    fb::Query item = select(str("select first 1 ITEMCODE from MYEVENT where COMBINEDNO = :COMBINEDNO order by EVENTNO"),
                            race.params);
    race.found = !item.isEmpty();
    race.itemCode = item.asString(str("ITEMCODE"));
    return race;
}

TRace raceOf(int programNo, int combinedNo, bool combined)
{
    return combined ? raceOfCombined(combinedNo) : raceOfProgram(programNo);
}

// ---------------------------------------------------------------- race places

// One row of a race as the race places see it.
struct TRaceRow {
    int key = 0;
    QString perf;
    QString digit;
    bool emptyKnown = false;  // T_EMPTY was not null
    int oldEmpty = 0;
    int empty = 0;
    bool placeKnown = false;  // E_PLACE was not null
    int ePlace = 0;
    bool readable = false;    // the performance reads as a number
    qint64 value = 0;         // thousandths of a second, millimetres or thousandths of a point
    // "1".."9" rank 1..9; "0" and an empty digit rank 10: both mean the hundredth itself (10.46 is 10.460),
    // the slowest time that rounds up to it.
    int digitRank = 0;
};

// Orders the rows of a race: with a performance first, best first, by value, then third digit, then the
// race place that was stored; then the rows with a race place but no performance, then the rest.
bool raceRowBefore(const TRaceRow& a, const TRaceRow& b, bool field)
{
    if (a.empty != b.empty)
        return a.empty < b.empty;
    if (a.empty == 0) {
        if (a.readable != b.readable)
            return a.readable;
        if (a.readable) {
            if (a.value != b.value)
                return field ? a.value > b.value : a.value < b.value;
        } else if (a.perf != b.perf) {
            return field ? a.perf > b.perf : a.perf < b.perf;
        }
        if (a.digitRank != b.digitRank)
            return field ? a.digitRank > b.digitRank : a.digitRank < b.digitRank;
    }
    if (a.ePlace != b.ePlace)
        return a.ePlace < b.ePlace;
    return a.key < b.key;
}

// Equal results after the third digit.
bool samePerformance(const TRaceRow& a, const TRaceRow& b)
{
    if (a.readable != b.readable || a.digitRank != b.digitRank)
        return false;
    return a.readable ? a.value == b.value : a.perf == b.perf;
}

void readPerformance(TRaceRow& row)
{
    const QString digit = row.digit;
    row.digitRank = digit.isEmpty() || digit == QLatin1String("0") ? 10 : digit.at(0).digitValue();
    if (row.digitRank < 0)
        row.digitRank = 11;
    try {
        row.value = std::llround(ZPerfToFloat(row.perf) * 1000.0);
        row.readable = true;
    } catch (const ZConvertError&) {
        row.readable = false;
    }
}

void eventPlaces(const TRace& race)
{
    if (!race.found)
        return;
    const bool vertical = ZItemIsVerticalJump(race.itemCode);
    const bool field = ZItemIsField(race.itemCode);
    fb::Query rows = select(str("select p.") + race.key
                                + str(" as PKEY, p.PERFORMANCE, p.THIRD_DIGIT, p.T_EMPTY, p.E_PLACE, p.DISQ_STATUS")
                                + str(" from ")
                                + race.source + str(", ATHLETE a, TEAM t where ") + race.filter
                                + str(" and (p.ATHLETENO = a.ATHLETENO) and (a.TEAMNO = t.TEAMNO)"),
                            race.params);
    if (rows.isEmpty())
        return;

    std::vector<TRaceRow> list;
    list.reserve(std::size_t(rows.recordCount()));
    for (rows.first(); !rows.eof(); rows.next()) {
        TRaceRow row;
        row.key = rows.asInt(str("PKEY"));
        row.perf = rows.asString(str("PERFORMANCE")).trimmed();
        row.digit = rows.asString(str("THIRD_DIGIT")).trimmed();
        row.emptyKnown = !rows.isNull(str("T_EMPTY"));
        row.oldEmpty = rows.asInt(str("T_EMPTY"));
        row.placeKnown = !rows.isNull(str("E_PLACE"));
        row.ePlace = rows.asInt(str("E_PLACE"));
        if (statusDisqualifies(rows.asInt(str("DISQ_STATUS"))))
            row.empty = 2;
        else if (!ZPerfIsZero(row.perf))
            row.empty = 0;
        else
            row.empty = row.ePlace > 0 ? 1 : 2;
        if (row.empty == 0)
            readPerformance(row);
        list.push_back(row);
    }

    TRowUpdate setEmpty(str("update ") + race.table + str(" set T_EMPTY = :nEmpty where ") + race.key
                        + str(" = :nPart"));
    for (const TRaceRow& row : list)
        if (!row.emptyKnown || row.oldEmpty != row.empty)
            setEmpty.run({{str("nEmpty"), row.empty}, {str("nPart"), row.key}});

    std::stable_sort(list.begin(), list.end(),
                     [field](const TRaceRow& a, const TRaceRow& b) { return raceRowBefore(a, b, field); });

    TRowUpdate setPlace(str("update ") + race.table + str(" set E_PLACE = :nPlace where ") + race.key
                        + str(" = :nPart"));
    QStringList changes;
    int i = 0;
    int j = 0;
    bool started = false;
    const TRaceRow* previous = nullptr;
    for (const TRaceRow& row : list) {
        const int e = row.ePlace;
        if (row.empty == 0 || row.empty == 1)
            ++i;
        bool ties = false;
        if (row.empty == 0)
            ties = previous && previous->empty == 0 && samePerformance(*previous, row) && (e == 0 || e == i - j - 1);
        else if (row.empty == 1)
            ties = e == i - j - 1;
        int n = 0;
        if (row.empty != 2) {
            started = true;
            if (ties) {
                ++j;
                n = i - j;
            } else {
                j = 0;
                n = i;
            }
        }
        // A disqualified row loses a stored race place even before any row was placed.
        if (started || (row.empty == 2 && e != 0)) {
            if (vertical) {
                if (e > 0 && n > 0 && e != n)
                    changes << str("Please change") + str(" place ") + num(e) + str(" to ") + num(n);
            } else if (!row.placeKnown || e != n) {
                setPlace.run({{str("nPlace"), int(platform::checkedRange<qint16>(n, "E_PLACE"))},
                              {str("nPart"), row.key}});
            }
        }
        previous = &row;
    }

    if (vertical && !changes.isEmpty()) {
        const QStringList message{
            str("Fix the placing-errors listed below.  The program does not automatically"),
            str("correct places on \"High Jump\" or \"PoleVault\"."),
            QString(),
            str("The red \"Calculated\" column will go away as soon as the errors are fixed."),
            QString(),
            str("To make it easier to check placings for high jump, expecially if there were"),
            str("a lot of entries, order the Athletes by \"Place\", but remember to switch back"),
            str("to \"Lane\" order afterwards.")};
        ZPopupStlWarning(str("Errors in placings."), message.join(CR), changes);
    }
}

// ---------------------------------------------------------------- medals

void medalsWithXcld(const TRace& race)
{
    if (!race.found)
        return;
    const bool olderAge = ZItemIsOlderAge(race.itemCode);
    if (race.combined)
        exec(str("update PARTICIPATE p set p.MEDAL_WITH_XCLD = 0 where p.EVENTNO in"
                 " (select e.EVENTNO from MYEVENT e where e.COMBINEDNO = :COMBINEDNO)"),
             race.params);
    else
        exec(str("update PARTICIPATE p set p.MEDAL_WITH_XCLD = 0 where ") + race.filter, race.params);

    const QString excluded = ZMedalsExcludedTeams();
    if (excluded.isEmpty()) {
        ZWarning(str("There are no Teams excluded from Medals, although it") + CR
                 + str("was indicated as that under \"Settings Winners\"."));
        return;
    }

    fb::Query rows = select(str("select p.") + race.key + str(" as PKEY, p.PLACE, t.TEAMNO, t.LEAGUE, ")
                                + (olderAge ? str("a.AGE") : str("0 as AGE")) + str(" from ") + race.source
                                + str(", ATHLETE a, TEAM t where ") + race.filter
                                + str(" and (p.ATHLETENO = a.ATHLETENO) and (a.TEAMNO = t.TEAMNO) and (p.PLACE > 0)")
                                + str(kPlaceable) + str(" order by t.LEAGUE, ")
                                + (olderAge ? str("a.AGE, ") : QString()) + str("p.PLACE, p.") + race.key,
                            race.params);
    TRowUpdate setMedal(
        str("update PARTICIPATE set MEDAL_WITH_XCLD = :nMedal where MEETINGNO = :nMeeting and PARTNO = :nPart"));
    bool anyGroup = false;
    QString groupKey;
    int lastPlace = -1;
    int medal = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (ZPosDot(rows.asString(str("TEAMNO")), excluded, true))
            continue;
        QString key = rows.asString(str("LEAGUE"));
        if (olderAge)
            key += QLatin1Char('#') + rows.asString(str("AGE"));
        const int place = rows.asInt(str("PLACE"));
        if (!anyGroup || key != groupKey)
            medal = 1;
        else if (place != lastPlace)
            ++medal;
        anyGroup = true;
        groupKey = key;
        lastPlace = place;
        if (medal > 3)
            continue;
        const int changed = setMedal.run(
            {{str("nMedal"), medal}, {str("nMeeting"), cm.nMeetNo}, {str("nPart"), rows.asInt(str("PKEY"))}});
        if (changed != 1)
            ZError(7769, str("Not 1 row affected but ") + num(changed) + CR + str("MEDAL_WITH_XCLD"));
    }
}

// ---------------------------------------------------------------- final places

// The final places of a race. With showTask the batch window, opened before the unit, counts the rows
// on its task bar.
bool finalPlaces(const TRace& race, bool showTask)
{
    if (!race.found)
        return true;
    const bool olderAge = ZItemIsOlderAge(race.itemCode);
    if (olderAge && race.combined)
        ZError(89787, str("Cannot Mixed AND Combined in the same Item"));

    if (race.combined)
        exec(str("update PARTICIPATE p set p.PLACE = 0, p.PLACESHARECOUNT = 0 where p.EVENTNO in"
                 " (select e.EVENTNO from MYEVENT e where e.COMBINEDNO = :COMBINEDNO)"),
             race.params);
    else
        exec(str("update ") + race.table + str(" p set p.PLACE = 0, p.PLACESHARECOUNT = 0 where ") + race.filter,
             race.params);

    fb::Query rows = select(str("select p.") + race.key
                                + str(" as PKEY, p.E_PLACE, t.TEAMNO, t.LEAGUE, p.PERFORMANCE, ")
                                + (olderAge ? str("a.AGE") : str("0 as AGE")) + str(" from ") + race.source
                                + str(", ATHLETE a, TEAM t where ") + race.filter
                                + str(" and (p.ATHLETENO = a.ATHLETENO) and (a.TEAMNO = t.TEAMNO) and (p.E_PLACE > 0)")
                                + str(kPlaceable) + str(" order by t.LEAGUE, ")
                                + (olderAge ? str("a.AGE, ") : QString()) + str("p.E_PLACE, p.") + race.key,
                            race.params);
    bool result = true;
    if (!rows.isEmpty()) {
        if (showTask)
            ZBatchTaskStart(str("Renumber") + str(" final places"), rows.recordCount());
        // Each row's place and the rows that share it are worked out first and written once.
        struct TPlaced {
            int key;
            int place;
            int group;
        };
        std::vector<TPlaced> placed;
        std::vector<int> shares;  // per tie group: how many others share its place
        const bool checkBand = cm.COMBINED_RESULTS_IS_ONE != 0 && !olderAge;
        int p = 0;
        int s = 0;
        int previousE = 0;
        bool anyGroup = false;
        int league = -1;
        int age = -1;
        for (rows.first(); !rows.eof(); rows.next()) {
            if (showTask)
                ZBatchTaskStep();
            if (cm.bHasFailStds && ZFailsStandard(rows.asString(str("PERFORMANCE")).trimmed(), race.itemCode))
                continue;  // its place was cleared above; the next row takes the place it would have had
            const int rowLeague = rows.asInt(str("LEAGUE"));
            const int rowAge = rows.asInt(str("AGE"));
            if (!anyGroup || rowLeague != league || rowAge != age) {
                p = 0;
                s = 0;
                previousE = 0;
                league = rowLeague;
                age = rowAge;
                anyGroup = true;
            }
            const int e = rows.asInt(str("E_PLACE"));
            if (e == previousE && p > 0) {
                ++s;
                ++shares.back();
            } else {
                p = p + s + 1;
                s = 0;
                shares.push_back(0);
            }
            placed.push_back({rows.asInt(str("PKEY")), p, int(shares.size()) - 1});
            if (checkBand && (e < p - s || e > p))
                result = false;
            previousE = e;
        }
        TRowUpdate setPlace(str("update ") + race.table
                            + str(" set PLACE = :nPlace, PLACESHARECOUNT = :nShare where ") + race.key
                            + str(" = :nPart"));
        for (const TPlaced& row : placed)
            setPlace.run({{str("nPlace"), row.place},
                          {str("nShare"), shares[std::size_t(row.group)]},
                          {str("nPart"), row.key}});
    }

    if (!race.isHeat && cm.MEDALS_XCLD_TEAMS == 1)
        medalsWithXcld(race);
    return result;
}

// The final places of a race, or of a combined group as one competition or event by event.
void finalPlacesDispatch(int programNo, int combinedNo, bool showTask)
{
    if (combinedNo <= 0) {
        finalPlaces(raceOfProgram(programNo), showTask);
        return;
    }
    if (cm.COMBINED_RESULTS_IS_ONE == 1) {
        finalPlaces(raceOfCombined(combinedNo), showTask);
        return;
    }
    fb::Query rows = select(str("select p.PROGRAMNO, p.ROUND, p.HEATNO, e.ITEMCODE from PROGRAM p, MYEVENT e"
                                " where p.MEETINGNO = :MEETINGNO and e.COMBINEDNO = :COMBINEDNO"
                                " and e.EVENTNO = p.EVENTNO order by p.PROGRAMNO"),
                            {{str("MEETINGNO"), cm.nMeetNo}, {str("COMBINEDNO"), combinedNo}});
    if (rows.isEmpty()) {
        ZError(74548, str("How did you create this: Combineds MUST have Items"));
        return;
    }
    bool result = true;
    std::vector<int> programs;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString round = rows.asString(str("ROUND")).trimmed();
        const int heat = rows.asInt(str("HEATNO"));
        if (round != QLatin1String("F") || heat != 0)
            ZError(21100, str("Round and Heat (") + round + num(heat) + str(") should be F0: ")
                              + rows.asString(str("ITEMCODE")));
        programs.push_back(rows.asInt(str("PROGRAMNO")));
        if (!finalPlaces(raceOfProgram(programs.back()), showTask))
            result = false;
    }
    for (const int program : programs)
        exec1(str("update PROGRAM set NOT_CALCULATED_YET = :DONE where PROGRAMNO = :PROGRAMNO"),
              {{str("DONE"), result ? 0 : 1}, {str("PROGRAMNO"), program}});
}

// ---------------------------------------------------------------- a final that was not run

// The members of a combined event: the meeting's events of the same gender and age and the same count,
// other than results events.
const char* const kMemberEvents = "e.MEETINGNO = :MEETINGNO and e.N_ATHLON = :NATHLON"
                                  " and substring(e.ITEMCODE from 11 for 3) = :GENDERAGE"
                                  " and not e.ITEMCODE like 'NTH%'";

fb::Params memberParams(const QString& resultsItem, int nAthlon)
{
    return {{str("MEETINGNO"), cm.nMeetNo},
            {str("NATHLON"), nAthlon},
            {str("GENDERAGE"), resultsItem.mid(10, 3)}};
}

// Each athlete's total of capped points over his own member events, written as his performance in the
// results event (empty when it is 0).
void combinedTotals(int eventNo, const QString& resultsItem, int nAthlon)
{
    fb::Params params = memberParams(resultsItem, nAthlon);
    params.set(str("EVENTNO"), eventNo);
    fb::Query athletes = select(str("select distinct ATHLETENO from PARTICIPATE where EVENTNO = :EVENTNO"
                                    " and ATHLETENO <> 0 order by ATHLETENO"),
                                {{str("EVENTNO"), eventNo}});
    fb::Query members = select(str("select p.ATHLETENO, p.PERFORMANCE, e.ITEMCODE,"
                                   " (select first 1 g.ELECHAND from PROGRAM g where g.EVENTNO = p.EVENTNO"
                                   " and g.ROUND = 'F' and g.HEATNO = 0) as ELECHAND"
                                   " from PARTICIPATE p, MYEVENT e where e.EVENTNO = p.EVENTNO and ")
                                   + str(kMemberEvents)
                                   + str(" and (p.DISQ_STATUS = 0 or p.DISQ_STATUS is null)"
                                         " and p.ATHLETENO in (select x.ATHLETENO from PARTICIPATE x"
                                         " where x.EVENTNO = :EVENTNO)"),
                               params);
    std::map<int, qint64> totals;
    for (members.first(); !members.eof(); members.next())
        totals[members.asInt(str("ATHLETENO"))] += ZXlatScoreServices().meetingScoreCapped(
            members.asString(str("ITEMCODE")), members.asString(str("PERFORMANCE")), members.asInt(str("ATHLETENO")),
            nAthlon, members.asInt(str("ELECHAND")));
    const QString totalItem = str("NTH") + QString(10, QLatin1Char(' '));
    for (athletes.first(); !athletes.eof(); athletes.next()) {
        const int athlete = athletes.asInt(str("ATHLETENO"));
        const qint64 total = totals[athlete];
        exec1(str("update PARTICIPATE set PERFORMANCE = :PERFORMANCE"
                  " where ATHLETENO = :ATHLETENO and EVENTNO = :EVENTNO"),
              {{str("PERFORMANCE"), total == 0 ? QString() : ZFloatToPerf2(totalItem, double(total))},
               {str("ATHLETENO"), athlete},
               {str("EVENTNO"), eventNo}});
    }
}

// Fills the final of an event whose final is not run: the totals of a combined event, else the results of
// the first round of heats. False (after its message) when the event cannot be filled.
bool fillFinalNotRun(int eventNo)
{
    fb::Query event = select(str("select SELECTED, FINAL_NOT_RUN, HEATCOUNTS, ITEMCODE, N_ATHLON from MYEVENT"
                                 " where EVENTNO = :EVENTNO"),
                             {{str("EVENTNO"), eventNo}});
    if (event.asString(str("SELECTED")).trimmed() != QLatin1String("X")) {
        ZError(3612, str("Not selected"));
        return false;
    }
    if (event.asInt(str("FINAL_NOT_RUN")) != 1) {
        ZError(3613, str("Heats are not finals"));
        return false;
    }
    const QString item = event.asString(str("ITEMCODE"));
    if (ZItemIsNAthlon(item)) {
        combinedTotals(eventNo, item, event.asInt(str("N_ATHLON")));
        return true;
    }
    if (event.asString(str("HEATCOUNTS")).trimmed().isEmpty()) {
        ZWarning(QStringList{str("Error 03615: No heats !!"), str("You probably created and Item that has"),
                             str("no heats, AND the final is not run."),
                             str("Correct it under \"Select Items And Heats\".")}
                     .join(CR));
        return false;
    }
    exec(str("update PARTICIPATE set PERFORMANCE = '', THIRD_DIGIT = '', DISQ_STATUS = 0, E_PLACE = 0, PLACE = 0"
             " where EVENTNO = :EVENTNO"),
         {{str("EVENTNO"), eventNo}});
    fb::Query heats = select(str("select ATHLETENO, PERFORMANCE, DISQ_STATUS, THIRD_DIGIT from HEATPART"
                                 " where EVENTNO = :EVENTNO and ROUND = 'A' order by HEATPARTNO"),
                             {{str("EVENTNO"), eventNo}});
    for (heats.first(); !heats.eof(); heats.next()) {
        const int athlete = heats.asInt(str("ATHLETENO"));
        if (athlete == 0)
            ZInfo(heats.asString(str("PERFORMANCE")));
        exec1(str("update PARTICIPATE set PERFORMANCE = :PERFORMANCE, DISQ_STATUS = :DISQ_STATUS,"
                  " THIRD_DIGIT = :THIRD_DIGIT where ATHLETENO = :ATHLETENO and EVENTNO = :EVENTNO"),
              {{str("PERFORMANCE"), heats.asString(str("PERFORMANCE"))},
               {str("DISQ_STATUS"), heats.value(str("DISQ_STATUS"))},
               {str("THIRD_DIGIT"), heats.asString(str("THIRD_DIGIT"))},
               {str("ATHLETENO"), athlete},
               {str("EVENTNO"), eventNo}});
    }
    return true;
}

// Asks before a combined-event results item is calculated while results of its members are missing.
bool combinedComplete(const QString& resultsItem, int nAthlon)
{
    fb::Params params = memberParams(resultsItem, nAthlon);
    ZQuery owned = ZQryCreate(dmdCoreDbs()->dbsCore, dmdCoreDbs()->oTscView, QString(), false, false);
    TZQuery& query = *owned;
    query.setSql(str("select e.ITEMCODE, p.NOT_CALCULATED_YET,"
                     " (select count(*) from PARTICIPATE x where x.EVENTNO = e.EVENTNO and x.PLACE > 0) as PLACED_COUNT"
                     " from MYEVENT e, PROGRAM p where p.EVENTNO = e.EVENTNO and ")
                 + str(kMemberEvents) + str(" order by e.EVENTNO, p.PROGRAMNO"));
    query.setParams(params);
    if (!ZQryOpen(query, true)) {
        ZQryFree(owned);
        return false;
    }
    if (query.recordCount() != nAthlon)
        ZError(2100, num(query.recordCount()) + str(" instead of ") + num(nAthlon));
    QStringList lines;
    for (query.first(); !query.eof(); query.next()) {
        const QString text = ZItemGenderAgeText(query.asString(str("ITEMCODE")));
        if (query.asInt(str("PLACED_COUNT")) == 0)
            lines << text + str(" no athletes placed");
        if (query.asInt(str("NOT_CALCULATED_YET")) == 1)
            lines << text + str(" not calculated");
    }
    ZQryFree(owned);
    if (lines.isEmpty())
        return true;
    const QStringList message{str("This is the Results event for an n-Athlon, and"),
                              str("the results of the events listed below are not available."),
                              str("First enter the results before you calculate."),
                              str("If you want to see the intirim results, rather use"),
                              str("the \"Show n-Athlon Results\" option."),
                              QString(),
                              str("Calculate anyway")};
    return ZPopupStlSure(str("n-Athlon Results not Complete"), message.join(CR), lines);
}

}  // namespace

namespace {

// What the calculation of a program row needs to know before it starts; none when there is nothing to do
// (no such row, results released, a combined event not complete).
struct TPlacesPlan {
    int programNo = 0;
    int eventNo = 0;
    QString round;
    QString item;
    int nAthlon = 0;
    int combinedNo = 0;
    bool finalNotRun = false;
};

// The program row as the calculation needs it; none when there is no such row.
std::optional<TPlacesPlan> readPlan(int programNo)
{
    if (!dmdCoreDbs()) {
        ZError(8005, str("Database not created (nor opened)"));
        return std::nullopt;
    }
    const QString sql = str("select p.EVENTNO, p.ROUND, e.ITEMCODE, e.N_ATHLON, e.COMBINEDNO, e.FINAL_NOT_RUN"
                            " from PROGRAM p, MYEVENT e"
                            " where p.PROGRAMNO = :PROGRAMNO and e.EVENTNO = p.EVENTNO and p.MEETINGNO = :MEETINGNO");
    ZQuery owned = ZQryCreate(dmdCoreDbs()->dbsCore, dmdCoreDbs()->oTscView, sql, false, false);
    TZQuery& query = *owned;
    query.setParams({{str("PROGRAMNO"), programNo}, {str("MEETINGNO"), cm.nMeetNo}});
    if (!ZQryOpen(query, true) || query.recordCount() == 0) {
        ZQryFree(owned);
        return std::nullopt;
    }
    TPlacesPlan plan;
    plan.programNo = programNo;
    plan.eventNo = query.asInt(str("EVENTNO"));
    plan.round = query.asString(str("ROUND")).trimmed();
    plan.item = query.asString(str("ITEMCODE"));
    plan.nAthlon = query.asInt(str("N_ATHLON"));
    plan.combinedNo = query.asInt(str("COMBINEDNO"));
    plan.finalNotRun = query.asInt(str("FINAL_NOT_RUN")) == 1;
    ZQryFree(owned);
    return plan;
}

// False after asking, when the results item of a combined event is not to be calculated yet.
bool combinedConfirmed(const TPlacesPlan& plan)
{
    return !ZItemIsNAthlon(plan.item) || combinedComplete(plan.item, plan.nAthlon);
}

// The plan when the places may be calculated: not when the round's results were released (said), nor,
// when `ask` is set, when the operator does not want an incomplete combined event calculated. A unit of
// work asks that before it starts.
std::optional<TPlacesPlan> placesPlan(int programNo, bool ask)
{
    std::optional<TPlacesPlan> plan = readPlan(programNo);
    if (!plan || ZReleasedCheck(plan->eventNo, plan->round, true) || (ask && !combinedConfirmed(*plan)))
        return std::nullopt;
    return plan;
}

// The calculation itself, inside a unit of work; showTask as for the final places.
void placeProgram(const TPlacesPlan& plan, bool showTask)
{
    if (plan.finalNotRun && (plan.round == QLatin1String("F") || plan.nAthlon > 0) && !fillFinalNotRun(plan.eventNo))
        throw TAbort{};
    eventPlaces(plan.combinedNo >= 1 ? raceOfCombined(plan.combinedNo) : raceOfProgram(plan.programNo));
    if (!ZItemIsVerticalJump(plan.item))
        finalPlacesDispatch(plan.programNo, plan.combinedNo, showTask);
}

}  // namespace

void ZCalcPlacesForProgram(int programNo)
{
    const std::optional<TPlacesPlan> plan = placesPlan(programNo, true);
    if (!plan)
        return;
    // The window is opened before the unit starts, as a unit of work processes no events; the unit
    // then only moves its task bar on.
    std::optional<TBatchScope> batch;
    if (!ZItemIsVerticalJump(plan->item)) {
        batch.emplace(str("Calculating final places"), 1, 1);
        ZBatchStep();
    }
    inOneTransaction([&] { placeProgram(*plan, batch.has_value()); });
}

bool ZCalcPlacesConfirm(int programNo)
{
    const std::optional<TPlacesPlan> plan = readPlan(programNo);
    return !plan || combinedConfirmed(*plan);
}

void ZCalcPlacesForProgramInUnit(int programNo)
{
    if (const std::optional<TPlacesPlan> plan = placesPlan(programNo, false))
        placeProgram(*plan, false);
}

bool ZReleasedCheck(int eventNo, const QString& round, bool results)
{
    if (cm.RESULTS_HAS_REVISIONS == 0)
        return false;
    const QString flag = results ? str("RESULTS_RELEASED") : str("DRAW_RELEASED");
    const QString word = results ? str("Results") : str("Draw");
    const fb::Params params{{str("MEETINGNO"), cm.nMeetNo}, {str("EVENTNO"), eventNo}, {str("ROUND"), round}};
    const QString head = str("select count(*) as NRECS from PROGRAM where MEETINGNO = :MEETINGNO"
                             " and EVENTNO = :EVENTNO and ROUND = :ROUND and (");
    const int released = ZSqlNRecs(head + str(" ") + flag + str("=1)"), params);
    if (released <= 0)
        return false;
    const int others = std::max(ZSqlNRecs(head + str("NOT ") + flag + str("=1)"), params), 0);
    const QString prefix = others == 0 ? str("T") : num(released) + str(" of t");
    ZWarning(prefix + str("he ") + num(released + others) + str(" Heats for Round ") + round + CR
             + str("was already Released.  You cannot change the ") + word + str(".") + CR
             + str("You must first retract the Released ") + word + str(" before you can change them."));
    return true;
}

void ZCalcEventPlaces(int programNo, int combinedNo)
{
    inOneTransaction([&] { eventPlaces(raceOf(programNo, combinedNo, combinedNo >= 1)); });
}

bool ZCalcFinalPlaces(int number, bool combined)
{
    bool result = false;
    TBatchScope batch(str("Calculating final places"), 1, 1);
    ZBatchStep();
    const bool done = inOneTransaction([&] { result = finalPlaces(raceOf(number, number, combined), true); });
    return done && result;
}

void ZCalcMedalsWithXcld(int programNo, int combinedNo, bool combined)
{
    inOneTransaction([&] { medalsWithXcld(raceOf(programNo, combinedNo, combined)); });
}
