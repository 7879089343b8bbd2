// Lanes and athletes to the places of a loaded race: checks and one-statement changes.
#include "eif/import/EIF_Lanes.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Keys.h"
#include "eif/import/EIF_OperatorChange.h"
#include "eif/readers/EifCodes.h"
#include "frame/ZDelimStr.h"
#include "frame/Zpopup.h"
#include "items/PerfTexts.h"
#include "model/MeetingGlobals.h"
#include "frame/Zstring.h"

#include <QRegularExpression>
#include <functional>
#include <optional>

namespace {

// Runs a select on the read transaction and hands each row to the reader.
template <typename Reader>
void readRows(const QString& sql, const fb::Params& params, Reader reader)
{
    // The view query opens, is walked row by row and is freed here whether or not the open
    // succeeded. When it fails or finds nothing, the reader is not called, so a caller's preset
    // value (an empty text or place 0) stands as the answer.
    ZQuery query = ZQryViewCreate(sql, false, false);
    query->setParams(params);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next())
            reader(*query);
    }
    ZQryFree(query);
}

// Changes one result line of the race in one unit: the change gets the line as stored, with its facts, and
// the line is written back whole. False after the report when the race has no such line.
bool changeLine(int raceNo, int rankNo, const std::function<void(eif::KeyedLine&)>& change)
{
    // Declared ahead of the transaction, so that it is still held when the unit ends and goes out
    // of scope only on return.
    const db::OperatorChange operatorChange = eif::raceChange(raceNo);
    return db::inOneTransaction(
        [&] {
            // The line is read inside the unit, not taken from the dialog, so the change starts
            // from what is stored now and the fields it leaves alone are written back with their
            // current values.
            std::optional<eif::KeyedLine> line = eif::unit::raceLine(raceNo, rankNo);
            if (!line) {
                ZError(371276, str("Action not executed:") + CR + CR + str("The result line ") + QString::number(rankNo)
                                   + str(" of race ") + QString::number(raceNo) + str(" is not there."));
                throw db::Abort{};
            }
            change(*line);
            eif::unit::writeLine(raceNo, *line);
        },
        str("The place could not be changed:"));
}

// The operator sets the line's status: the file's own status is kept beside it, for telling whether a new copy
// of the file changed the line.
void setOperatorStatus(eif::KeyedLine& line, int status)
{
    // The file's status is saved at the first correction only. With 0 from the file, setting 2 and
    // later 3 leaves file.status at 0; without the test the second change would record the
    // operator's 2 as the file's. A line without facts has nowhere to keep it and just takes the
    // new status.
    if (line.facts && !line.facts->statusCorrected) {
        line.facts->file.status = line.status;
        line.facts->statusCorrected = true;
    }
    line.status = status;
}

// Marking the key as corrected is what makes a later settling leave it alone. That holds for key 0
// too: a place the operator cleared stays clear instead of getting its derived key again. A line
// without facts needs no mark, because its key stands anyway (KeyedLine::keyStands).
void setOperatorKey(eif::KeyedLine& line, int key)
{
    line.key = key;
    if (line.facts)
        line.facts->corrected = true;
}

// The starters of the heat or final as a condition on alias x, with its parameters added.
QString startersOf(const TEifHeat& heat, fb::Params& params)
{
    // The text returned goes right after "from" and ends inside an open where clause, so callers
    // append further tests with " and x.". Round and heat are added to the parameters for a heat
    // only, since the statement for a final does not name them.
    params.set(str("EVENTNO"), heat.eventNo);
    if (heat.isFinal())
        return str("PARTICIPATE x where x.EVENTNO=:EVENTNO");
    params.set(str("ROUND"), heat.round).set(str("HEATNO"), heat.heatNo);
    return str("HEATPART x where x.EVENTNO=:EVENTNO and x.ROUND=:ROUND and x.HEATNO=:HEATNO");
}

// A negative result counts as no rows.
int count(const QString& sql, const fb::Params& params) { return std::max(0, ZSqlNRecs(sql, params)); }

}  // namespace

TEifHeat ZEifHeatOfProgram(int programNo)
{
    const TEifEventRoundHeat row = ZEifProgramEventRoundHeat(programNo);
    return {row.eventNo, row.round, row.heatNo};
}

// Examples for the lane: empty gives 0, "+3" gives 3, "-1" is refused as negative and "2a" as no
// number. Digits too large for an int pass the pattern but fail in toInt, and so are refused as no
// number too.
TEifLaneEntry ZEifReadLaneEntry(const QString& laneText, const QString& statusText)
{
    TEifLaneEntry entry;
    const QString statusTrimmed = statusText.trimmed();
    const bool hasStatus = !(statusTrimmed.isEmpty() || statusTrimmed == QLatin1String("0"));
    const QString lane = laneText.trimmed();
    static const QRegularExpression wholeNumber(str("^[+-]?[0-9]+$"));
    bool ok = true;
    int value = 0;
    if (!lane.isEmpty())
        value = wholeNumber.match(lane).hasMatch() ? lane.toInt(&ok) : (ok = false, 0);
    // A lane is nothing or a whole number of at least 0, whatever the status; nothing and 0 leave the place
    // without a lane, so that two places can swap their lanes.
    if (!ok) {
        entry.warning = str("Please enter a number for the Lane");
        return entry;
    }
    if (value < 0) {
        entry.warning = str("The Lane cannot be negative");
        return entry;
    }
    entry.accepted = true;
    entry.lane = value;
    entry.status = hasStatus ? ZStatusCode(statusTrimmed) : 0;
    return entry;
}

int ZEifLaneStarterCount(const TEifHeat& heat, int lane)
{
    fb::Params params{{str("LANE"), lane}};
    const QString from = startersOf(heat, params);
    return count(str("select count(*) as NRECS from ") + from + str(" and x.LANE=:LANE"), params);
}

TEifLaneCheck ZEifCheckLane(int raceNo, int rankNo, const TEifHeat& heat, int lane)
{
    if (lane == 0)
        return TEifLaneCheck::Ok;
    // The heat's starters are checked before the race's other lines, so a lane that no starter
    // holds is reported as missing even when another place has it as well.
    const int starters = ZEifLaneStarterCount(heat, lane);
    if (starters > 1) {
        ZError(433676, str("More than one athletes occupy that lane"));
    } else if (starters == 0) {
        ZWarning(str("Lane ") + QString::number(lane) + str(" does not exist"));
        return TEifLaneCheck::Missing;
    }
    // The line's own RANKNO is left out, so accepting a place again with the lane it already has
    // is no clash. Rows of further facts are not counted either, as they lie under the negated
    // race number.
    const int used = count(str("select count(*) as NRECS from EIF_RANK where RACENO=:RACENO and RANKNO<>:RANKNO")
                               + CR + str("   and ATH_OR_LANE=:LANE"),
                           {{str("RACENO"), raceNo}, {str("RANKNO"), rankNo}, {str("LANE"), lane}});
    if (used > 1)
        ZError(433677, str("Already duplicate"));
    if (used >= 1) {
        ZWarning(str("Lane ") + QString::number(lane) + str(" already selected") + CR + CR
                 + str("To swap the lanes of two places, first give the other place lane 0 (Clear, then Accept),")
                 + CR + str("then give each place its lane."));
        return TEifLaneCheck::Taken;
    }
    return TEifLaneCheck::Ok;
}

bool ZEifSetRankLaneAndStatus(int raceNo, int rankNo, int lane, int status)
{
    return changeLine(raceNo, rankNo, [&](eif::KeyedLine& line) {
        setOperatorKey(line, lane);
        // An unchanged status is not marked as the operator's. Otherwise accepting the dialog for
        // a new lane alone would turn the file's status into a correction.
        if (status != line.status || (line.facts && line.facts->statusCorrected))
            setOperatorStatus(line, status);
    });
}

// The order matters: settleRaceKeys skips corrected keys and may choose the kind itself unless the
// operator chose it. So the marks are cleared, the new kind stored and kindByOperator set before
// it runs at the end, all in one unit.
bool ZEifRetagRace(int raceNo, int assign)
{
    const db::OperatorChange change = eif::raceChange(raceNo);
    return db::inOneTransaction(
        [&] {
            // The kind is the operator's from now on; the keys of that kind are the program's again. The
            // statuses the operator set stay.
            for (eif::KeyedLine line : eif::unit::raceLines(raceNo)) {
                // Lines with an uncorrected key need no write, since the settling derives it anew.
                // A line without facts is not touched by the settling, so its old key must go
                // here: lane 4 left in place would be read as athlete number 4 once the race is
                // kept by athletes.
                if (line.facts) {
                    if (!line.facts->corrected)
                        continue;
                    line.facts->corrected = false;
                } else {
                    // A line of which nothing is known but its key of the other kind is left without one.
                    line.key = 0;
                }
                eif::unit::writeLine(raceNo, line);
            }
            // If this update fails, the abort also gives up the cleared marks written above, so
            // keys and kind cannot part.
            if (!db::execOne(str("update EIF_RACE set ASSIGN_ATH_OR_LANE=:ASSIGN where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                             {{str("ASSIGN"), assign}, {str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}}))
                throw db::Abort{};
            // The flags are read first and written back whole, so that the link by hand and the
            // program row kept beside the kind survive.
            eif::RaceFlags flags = eif::unit::raceFlags(raceNo);
            flags.kindByOperator = true;
            eif::unit::setRaceFlags(raceNo, flags);
            eif::unit::settleRaceKeys(raceNo);
        },
        str("The places could not be tagged anew:"));
}

bool ZEifSetRankStatus(int raceNo, int rankNo, int status)
{
    // Unlike ZEifSetRankLaneAndStatus, this marks the status as the operator's even when it equals
    // the stored one.
    return changeLine(raceNo, rankNo, [&](eif::KeyedLine& line) { setOperatorStatus(line, status); });
}

bool ZEifSetRankAthlete(int raceNo, int rankNo, int athleteNo)
{
    return changeLine(raceNo, rankNo, [&](eif::KeyedLine& line) { setOperatorKey(line, athleteNo); });
}

std::vector<eif::KeyedLine> ZEifRaceLines(int raceNo)
{
    ZQuery query = ZQryViewCreate(eif::kRaceLinesSql, false, false);
    query->setParams(eif::raceLinesParams(raceNo));
    std::vector<eif::KeyedLine> lines;
    // A failed open gives an empty list, which a caller cannot tell from a race without lines.
    if (ZQryOpen(*query, true))
        lines = eif::keyedLines(query->rows());
    ZQryFree(query);
    return lines;
}

bool ZEifPutLinesBack(int raceNo, const std::vector<eif::KeyedLine>& lines, const std::set<int>& rankNos)
{
    const db::OperatorChange change = eif::raceChange(raceNo);
    return db::inOneTransaction(
        [&] {
            // The lines are written as the caller passes them, without reading the stored ones
            // first, so later changes to the chosen lines are overwritten. A RANKNO with no line
            // in the list is passed over without a report.
            for (const eif::KeyedLine& line : lines)
                if (rankNos.count(line.rankNo))
                    eif::unit::writeLine(raceNo, line);
        },
        str("The lanes could not be put back:"));
}

QString ZEifLanesExitErrors(int raceNo, const TEifHeat& heat)
{
    fb::Params params{{str("RACENO"), raceNo}};
    const QString from = startersOf(heat, params);
    QString missing;
    // With starters in lanes 1 to 8 and places holding 3, 9 and 9, this select gives 9 twice, once
    // for each place, while the grouped one below gives 9 once. Places without a lane are in
    // neither.
    readRows(str("select r.ATH_OR_LANE from EIF_RANK r where r.RACENO=:RACENO and r.ATH_OR_LANE>0") + CR
                 + str("   and not exists (select 1 from ") + from + str(" and x.LANE=r.ATH_OR_LANE)") + CR
                 + str(" order by r.PLACE, r.RANKNO"),
             params, [&missing](TZQuery& row) { ZAddDelim(missing, str(", "), row.asString(str("ATH_OR_LANE"))); });
    QString twice;
    readRows(str("select ATH_OR_LANE from EIF_RANK where RACENO=:RACENO and ATH_OR_LANE>0") + CR
                 + str(" group by ATH_OR_LANE having count(*)>1 order by ATH_OR_LANE"),
             {{str("RACENO"), raceNo}},
             [&twice](TZQuery& row) { ZAddDelim(twice, str(", "), row.asString(str("ATH_OR_LANE"))); });
    QString errors;
    if (!missing.isEmpty())
        errors += CR + str("Lanes that do not exist: ") + missing;
    if (!twice.isEmpty())
        errors += CR + str("Assigned Lanes twice: ") + twice;
    return errors;
}

int ZEifFirstOpenPlace(int raceNo, const TEifHeat& heat)
{
    fb::Params params{{str("RACENO"), raceNo}};
    const QString from = startersOf(heat, params);
    int place = 0;
    // The key is compared with athlete numbers, so this suits a race kept by athletes. With keys
    // 17, 0 and 23 on places 1 to 3 and starters 17 and 23, the result is 2. An athlete who is not
    // in this heat also leaves the place open.
    readRows(str("select min(r.PLACE) as PLACE from EIF_RANK r where r.RACENO=:RACENO") + CR
                 + str("   and not exists (select 1 from ") + from + str(" and x.ATHLETENO=r.ATH_OR_LANE)"),
             params, [&place](TZQuery& row) { place = row.asInt(str("PLACE")); });
    return place;
}

int ZEifAthletePlace(int raceNo, int athleteNo)
{
    int place = 0;
    // Should several lines hold the athlete, the smallest place is given. Athlete number 0 would
    // find a place without a key, so callers need a real number.
    readRows(str("select first 1 PLACE from EIF_RANK where RACENO=:RACENO and ATH_OR_LANE=:ATHLETENO")
                 + str(" order by PLACE"),
             {{str("RACENO"), raceNo}, {str("ATHLETENO"), athleteNo}},
             [&place](TZQuery& row) { place = row.asInt(str("PLACE")); });
    return place;
}

QString ZEifAssignRefusal(int raceNo, int placeOfLine, int athOrLaneOfLine, int athleteNo, const QString& athleteName)
{
    // The place and key of the line come from the caller and are not read again; only the
    // athlete's other place is looked up. A filled place is refused first, even when it holds this
    // same athlete.
    if (athOrLaneOfLine > 0)
        return str("This place (") + QString::number(placeOfLine) + str(") already has an Athlete assigned to it.")
               + CR + CR + str("Clear the Assignment before assigning another Athlete to it.");
    const int held = ZEifAthletePlace(raceNo, athleteNo);
    if (held > 0)
        return str("Athlete ") + athleteName + str(" is already assigned to place ") + QString::number(held)
               + str(".");
    return {};
}

bool ZEifSetStarterStatus(const TEifHeat& heat, int athleteNo, int status)
{
    // No race number is at hand here, so the heat to wait for is found from its program row
    // instead of through raceChange.
    const db::OperatorChange change([heat] {
        return eif::heatsNamed(0, {eif::programOfHeat(heat.eventNo, heat.round, heat.heatNo)});
    });
    const QString failure = str("The athlete's status could not be changed:");
    fb::Params params{{str("STATUS"), status}, {str("ATHLETENO"), athleteNo}, {str("EVENTNO"), heat.eventNo}};
    if (heat.isFinal())
        return eif::changeOneRow(
            str("update PARTICIPATE set DISQ_STATUS=:STATUS where ATHLETENO=:ATHLETENO and EVENTNO=:EVENTNO"), params,
            failure);
    // An athlete can have rows in several rounds of an event, so round and heat are needed to
    // reach the one row meant; for a final, athlete and event are enough.
    params.set(str("ROUND"), heat.round).set(str("HEATNO"), heat.heatNo);
    return eif::changeOneRow(str("update HEATPART set DISQ_STATUS=:STATUS where ATHLETENO=:ATHLETENO and EVENTNO=:EVENTNO")
                                 + CR + str("   and ROUND=:ROUND and HEATNO=:HEATNO"),
                             params, failure);
}
