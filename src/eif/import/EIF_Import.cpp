// Importing a loaded race into its heat or final. The starters are read once per program row and each
// result line is written to the one starter it names, by primary key, inside one unit of work.
#include "eif/import/EIF_Import.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Join.h"
#include "eif/import/EIF_Keys.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/EIF_OperatorChange.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "frame/ZDelimStr.h"
#include "frame/ZGeneral.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "items/ItemTypes.h"
#include "items/PerfTexts.h"
#include "model/CalcPlaces.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {
QString num(int value) { return QString::number(value); }

fb::Params raceParams(int raceNo) { return {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}}; }

int raceInt(int raceNo, const char* column)
{
    return ZSqlNRecs(str("select ") + str(column) + str(" as NRECS from EIF_RACE where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                     raceParams(raceNo));
}

// The performance in hundredths, rounded; none for a text that cannot be read.
std::optional<long long> hundredths(const QString& text)
{
    try {
        return static_cast<long long>(std::nearbyint(ZPerfToFloat(text) * 100.0));
    } catch (const ZConvertError&) {
        return std::nullopt;
    }
}

// The hundredths a performance is written with for the item: a track time rounded up in decimal
// arithmetic (10.451 -> 1046), anything else to the nearest.
std::optional<long long> hundredthsFor(const QString& itemCode, const QString& text)
{
    if (ZItemIsTrack(itemCode))
        if (const std::optional<TPerfDecimal> time = ZPerfReadDecimal(text))
            return (time->thousandths + 9) / 10;
    return hundredths(text);
}

// One starter of the heat or final, with the keys a result line may name.
struct TStarter {
    int key = 0;  // HEATPARTNO or PARTNO
    int lane = 0;
    int athleteNo = 0;
    QString number;
    QString name;  // "Surname, First name"
    QString compared;  // the number as the keys compare it
};

std::vector<TStarter> readStarters(const TEifImportContext& context)
{
    QString sql;
    fb::Params params{{str("EVENTNO"), context.eventNo}};
    if (context.isFinal) {
        sql = str("select p.PARTNO as PK, p.LANE, p.ATHLETENO, a.NUMBER, a.SURNAME, a.FIRSTNAME from PARTICIPATE p") + CR
              + str("  left join ATHLETE a on a.ATHLETENO=p.ATHLETENO") + CR + str(" where p.EVENTNO=:EVENTNO");
    } else {
        sql = str("select p.HEATPARTNO as PK, p.LANE, p.ATHLETENO, a.NUMBER, a.SURNAME, a.FIRSTNAME from HEATPART p") + CR
              + str("  left join ATHLETE a on a.ATHLETENO=p.ATHLETENO") + CR + str(" where p.EVENTNO=:EVENTNO") + CR
              + str("   and p.ROUND=:ROUND and p.HEATNO=:HEATNO");
        params.set(str("ROUND"), context.round).set(str("HEATNO"), context.heatNo);
    }
    fb::Query rows = db::select(sql, params);
    std::vector<TStarter> starters;
    for (rows.first(); !rows.eof(); rows.next())
        starters.push_back({rows.asInt(str("PK")), rows.asInt(str("LANE")), rows.asInt(str("ATHLETENO")),
                            rows.asString(str("NUMBER")).trimmed(),
                            rows.asString(str("SURNAME")).trimmed() + str(", ") + rows.asString(str("FIRSTNAME")).trimmed(),
                            eif::numberText(rows.asString(str("NUMBER")))});
    return starters;
}

// The lanes above 0 that more than one starter holds, joined by ", ".
QString doubledLanes(const std::vector<TStarter>& starters)
{
    std::map<int, int> count;
    for (const TStarter& starter : starters)
        if (starter.lane > 0)
            ++count[starter.lane];
    QString lanes;
    for (const auto& [lane, n] : count)
        if (n > 1)
            ZAddDelim(lanes, str(", "), num(lane));
    return lanes;
}

// One result line as the import reads it.
struct TLine {
    int place = 0;
    int key = 0;  // ATH_OR_LANE, or the assigned athlete of a joined line
    QString performance;
    int status = 0;
    std::optional<eif::LineFacts> facts;  // what the file says of the line; none for joined lines and rows of others
    bool keyStands() const { return !facts || facts->corrected; }
};

std::vector<TLine> readLines(int raceNo)
{
    std::vector<TLine> lines;
    for (const eif::KeyedLine& line : eif::unit::raceLines(raceNo))
        lines.push_back({line.place, line.key, line.performance, line.status, line.facts});
    return lines;
}

// "number 105 (Evans, Mark)" for an athlete of the meeting; "athlete" and the key when there is none.
QString athleteText(int athleteNo) { return eif::athleteText(db::select, athleteNo); }

QString noStarterText(const QString& who, const TEifImportContext& context)
{
    return who + (context.isFinal ? str(" is no starter of this final") : str(" is no starter of this heat"));
}

// The joined lines of the program row; lines at places the file holds more than once are left out and named.
std::vector<TLine> readJoinedLines(int raceNo, int programNo, QStringList& repeatedPlaces)
{
    fb::Query ranks = db::select(str("select r.PLACE, count(*) as N from EIF_RANK r where r.RACENO=:RACENO group by r.PLACE"),
                                 {{str("RACENO"), raceNo}});
    std::set<int> repeated;
    for (ranks.first(); !ranks.eof(); ranks.next())
        if (ranks.asInt(str("N")) > 1)
            repeated.insert(ranks.asInt(str("PLACE")));
    fb::Query rows = db::select(
        str(" select j.PLACE, j.ATHLETENO as ATH_OR_LANE, r.PERFORMANCE,         IIF( j.DISQ_STATUS>0, j.DISQ_STATUS, r.DISQ_STATUS) as DISQ_STATUS \r   from EIF_JOIN_RANK j, EIF_RANK r \r  where j.PROGRAMNO=:PROGRAMNO and j.RACENO=:RACENO\r    and j.RACENO=r.RACENO and j.PLACE=r.PLACE order by r.PLACE "),
        {{str("PROGRAMNO"), programNo}, {str("RACENO"), raceNo}});
    std::vector<TLine> lines;
    std::set<int> named;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int place = rows.asInt(str("PLACE"));
        if (repeated.count(place)) {
            if (named.insert(place).second)
                repeatedPlaces.append(num(place));
            continue;
        }
        lines.push_back({place, rows.asInt(str("ATH_OR_LANE")), rows.asString(str("PERFORMANCE")),
                         rows.asInt(str("DISQ_STATUS")), std::nullopt});
    }
    return lines;
}

std::vector<const TStarter*> startersWhere(const std::vector<TStarter>& starters,
                                           const std::function<bool(const TStarter&)>& test)
{
    std::vector<const TStarter*> found;
    for (const TStarter& starter : starters)
        if (test(starter))
            found.push_back(&starter);
    return found;
}

// The starters a key names: by athlete number when keyed so, else by lane; 0 names nobody.
std::vector<const TStarter*> startersOfKey(int key, bool byAthletes, const std::vector<TStarter>& starters)
{
    if (key <= 0)
        return {};
    if (byAthletes)
        return startersWhere(starters, [&](const TStarter& s) { return s.athleteNo == key; });
    return startersWhere(starters, [&](const TStarter& s) { return s.lane == key; });
}

QString starterText(const TStarter& starter) { return str("number ") + starter.number + str(" (") + starter.name + str(")"); }

// True when a line's competitor number (as the keys compare it) names another athlete than the starter of its
// lane; a line or starter without a number names none.
bool numberNamesAnother(const QString& lineNumber, const QString& starterNumber)
{
    return !lineNumber.isEmpty() && !starterNumber.isEmpty() && lineNumber != starterNumber;
}

// The keys above 0 that more than one line names, as the summary names them ("4, 7" or athletes by number
// and name), with the places where the operator's keys name them; empty when every key is named once.
// byOperator: a key the operator set (by hand, or kept from an earlier copy) is one of them.
QString repeatedKeys(const std::vector<TLine>& lines, bool byAthletes, const std::vector<TStarter>& starters,
                     bool& byOperator)
{
    byOperator = false;
    std::map<int, std::vector<const TLine*>> named;
    for (const TLine& line : lines)
        if (line.key > 0)
            named[line.key].push_back(&line);
    QString keys;
    for (const auto& [key, by] : named) {
        if (by.size() < 2)
            continue;
        QString name = num(key);
        if (byAthletes) {
            const auto found = std::find_if(starters.begin(), starters.end(),
                                            [key = key](const TStarter& s) { return s.athleteNo == key; });
            name = found == starters.end() ? athleteText(key) : starterText(*found);
        }
        QStringList corrected;
        for (const TLine* line : by)
            if (line->facts && line->facts->corrected)
                corrected << num(line->place);
        if (!corrected.isEmpty()) {
            byOperator = true;
            name += str(" (the operator's key at place ") + corrected.join(str(", ")) + str(")");
        }
        ZAddDelim(keys, str(", "), name);
    }
    return keys;
}

// Where a result line goes: the starter it is written to, or why nothing is written for it, and what the
// operator should know of it.
struct TLineMatch {
    const TStarter* starter = nullptr;
    QString refusal;  // why nothing is written, when starter is null
    QString note;     // written, but said
};

// "place 3, number 105, lane 4, DNF" as the summary names a line: the number the file gives (without
// withNumber, left to the text that follows), its lane (its start position where the race is kept by
// athletes) and its status.
QString lineLabel(const TLine& line, bool byAthletes, bool withNumber = true)
{
    QString label = str("place ") + num(line.place);
    if (withNumber && line.facts) {
        if (!line.facts->file.number.isEmpty())
            label += str(", number ") + line.facts->file.number;
        else if (line.facts->file.unkept && !line.facts->file.unkeptText.isEmpty())
            label += str(", number ") + line.facts->file.unkeptText;
    }
    if (line.facts && line.facts->file.lane > 0)
        label += (byAthletes ? str(", position ") : str(", lane ")) + num(line.facts->file.lane);
    if (line.status > 0)
        label += str(", ") + ZStatusText(line.status);
    return label;
}

// Why the number of a line that cannot be kept names nobody: what the number is, where its text is kept.
QString unkeptNumber(const TLine& line)
{
    const QString text = line.facts ? line.facts->file.unkeptText : QString();
    if (text.isEmpty())
        return str("its competitor number has more than ") + num(eif::kLargestKeptText)
               + str(" characters or characters other than plain letters, digits and signs, and cannot be matched to an athlete");
    return str("its competitor number \"") + text + str("\" ") + eif::unkeptNumberReason(eif::numberText(text))
           + str(", so it cannot be matched to an athlete");
}

QString startersText(const std::vector<const TStarter*>& starters)
{
    QStringList names;
    for (const TStarter* starter : starters)
        names << starterText(*starter) + (starter->lane > 0 ? str(" in lane ") + num(starter->lane) : QString());
    return names.join(str(", "));
}

// The starters as the keys see them.
std::vector<eif::HeatStarter> heatOf(const std::vector<TStarter>& starters)
{
    std::vector<eif::HeatStarter> heat;
    heat.reserve(starters.size());
    for (const TStarter& starter : starters)
        heat.push_back({starter.athleteNo, starter.lane, starter.compared});
    return heat;
}

// The starter a line's number names among the heat's: its match against the heat and the meeting.
struct TByNumber {
    eif::NumberMatch match;
    const TStarter* starter = nullptr;
    std::vector<const TStarter*> holders;  // the heat's starters that hold it
};

TByNumber byNumber(const TLine& line, const std::vector<TStarter>& starters, const std::vector<eif::HeatStarter>& heat,
                   const eif::MeetingNumbers& numbers)
{
    TByNumber found;
    const QString number = line.facts ? line.facts->file.number : QString();
    found.match = eif::matchNumber(number, heat, numbers);
    if (!number.isEmpty())
        found.holders = startersWhere(starters, [&](const TStarter& s) { return s.compared == number; });
    if (found.match.kind == eif::NumberMatch::Kind::Starter && found.holders.size() == 1)
        found.starter = found.holders.front();
    return found;
}

// Why a line's number names no starter of the heat, after the line's label.
QString numberRefusal(const TLine& line, const TByNumber& found, const TEifImportContext& context, bool byAthletes,
                      const QString& before = QString())
{
    const QString label = lineLabel(line, byAthletes) + str(": ") + before;
    switch (found.match.kind) {
    case eif::NumberMatch::Kind::NoNumber:
        if (line.facts && line.facts->file.unkept)
            return label + unkeptNumber(line);
        return label + str("the line gives no competitor number");
    case eif::NumberMatch::Kind::TwoStarters:
        return label + str("more than one starter of this ") + (context.isFinal ? str("final") : str("heat"))
               + str(" has this number (") + startersText(found.holders) + str(")");
    case eif::NumberMatch::Kind::Nobody:
        return label + str("no athlete of the meeting has this number");
    case eif::NumberMatch::Kind::OtherHeat:
    case eif::NumberMatch::Kind::Starter:
        break;
    }
    const QString who = found.match.athleteNo > 0 ? athleteText(found.match.athleteNo)
                                                  : str("number ") + line.facts->file.number;
    return lineLabel(line, byAthletes, false) + str(": ") + before + noStarterText(who, context);
}

// The starters of a race kept by athletes: a key the operator set names its athlete, any other line the
// starter of the heat its number names now.
std::vector<TLineMatch> matchByAthletes(const std::vector<TLine>& lines, const std::vector<TStarter>& starters,
                                        const TEifImportContext& context)
{
    const std::vector<eif::HeatStarter> heat = heatOf(starters);
    std::optional<eif::MeetingNumbers> numbers;
    std::vector<TLineMatch> matches(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TLine& line = lines[i];
        TLineMatch& match = matches[i];
        if (line.keyStands()) {
            if (line.key <= 0) {
                match.refusal = lineLabel(line, true) + str(": the operator left this place without an athlete");
                continue;
            }
            const std::vector<const TStarter*> found = startersOfKey(line.key, true, starters);
            if (found.size() == 1)
                match.starter = found.front();
            else if (found.size() > 1)
                match.refusal = lineLabel(line, true) + str(": matched more than one athlete (") + startersText(found)
                                + str(")");
            else
                match.refusal = lineLabel(line, true, false) + str(": ") + noStarterText(athleteText(line.key), context);
            continue;
        }
        if (!numbers)
            numbers = eif::MeetingNumbers::read(db::select);
        const TByNumber found = byNumber(line, starters, heat, *numbers);
        if (found.starter)
            match.starter = found.starter;
        else
            match.refusal = numberRefusal(line, found, context, true);
    }
    return matches;
}

// The starters of a race kept by lanes. The photo's lane wins: a lane a starter holds is his, whatever number
// the line gives (a number that names another starter is said). A lane no starter holds, or a line without a
// lane, goes by its number in a race run in lanes, to a starter who has no line of his own in the file.
std::vector<TLineMatch> matchByLanes(const std::vector<TLine>& lines, const std::vector<TStarter>& starters,
                                     const TEifImportContext& context)
{
    std::vector<TLineMatch> matches(lines.size());
    std::set<int> ownLanes;
    for (const TLine& line : lines)
        if (line.key > 0 && !startersOfKey(line.key, false, starters).empty())
            ownLanes.insert(line.key);
    const std::vector<eif::HeatStarter> heat = heatOf(starters);
    std::optional<eif::MeetingNumbers> numbers;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TLine& line = lines[i];
        TLineMatch& match = matches[i];
        const QString label = lineLabel(line, false);
        const bool corrected = line.facts && line.facts->corrected;
        if (corrected && line.key <= 0) {
            match.refusal = label + str(": the operator left this place without a lane");
            continue;
        }
        const std::vector<const TStarter*> inLane = startersOfKey(line.key, false, starters);
        if (inLane.size() > 1) {
            match.refusal = label + str(": matched more than one athlete (") + startersText(inLane) + str(")");
            continue;
        }
        const QString number = line.facts ? line.facts->file.number : QString();
        if (inLane.size() == 1) {
            match.starter = inLane.front();
            if (context.runsInLanes && numberNamesAnother(number, inLane.front()->compared))
                match.note = str("lane ") + num(line.key) + str(": the file names number ") + number
                             + str(", the starter in lane ") + num(line.key) + str(" is ") + starterText(*inLane.front())
                             + str("; the result went by the lane");
            continue;
        }
        // No starter holds the lane (or the line gives none).
        if (!corrected && context.runsInLanes && !number.isEmpty()) {
            if (!numbers)
                numbers = eif::MeetingNumbers::read(db::select);
            const TByNumber found = byNumber(line, starters, heat, *numbers);
            if (found.starter && found.starter->lane > 0 && ownLanes.count(found.starter->lane)) {
                match.refusal = label + str(": no starter holds this lane, and ") + starterText(*found.starter)
                                + str(" has his own line in lane ") + num(found.starter->lane);
                continue;
            }
            if (found.starter) {
                match.starter = found.starter;
                if (line.key > 0)
                    match.note = str("lane ") + num(line.key) + str(": no starter holds it; the result went to ")
                                 + starterText(*found.starter)
                                 + (found.starter->lane > 0 ? str(" in lane ") + num(found.starter->lane) : str(", who has no lane"))
                                 + str(", as the file's number says");
                continue;
            }
            match.refusal = numberRefusal(line, found, context, false,
                                          line.key > 0 ? str("no starter holds this lane; ") : QString());
            continue;
        }
        const bool unkept = line.facts && line.facts->file.unkept;
        if (line.key <= 0 && line.facts && line.facts->file.lane > eif::kLargestLane)
            match.refusal = label + str(": no starter can hold a lane beyond ") + num(eif::kLargestLane);
        else if (line.key <= 0 && unkept)
            match.refusal = label + str(": the line gives no lane, and ") + unkeptNumber(line);
        else if (line.key <= 0)
            match.refusal = label + str(": the line gives no lane") + (number.isEmpty() ? str(" and no number") : QString());
        else
            match.refusal = label + str(": no starter holds lane ") + num(line.key);
    }
    return matches;
}

// What a program row's import wrote, to be looked for in the database when its commit got no answer.
struct TWritten {
    struct Row {
        int key = 0;
        int place = 0;
        QString performance;
        int status = 0;
    };
    int programNo = 0;
    QString wind;  // empty when none was written
    QString table;
    QString keyName;
    std::vector<Row> rows;
};

// True when the database holds everything the import wrote; read on the read transaction.
bool holdsWritten(const TWritten& written)
{
    if (!written.wind.isEmpty()
        && ZSqlNRecs(str("select count(*) as NRECS from PROGRAM where PROGRAMNO=:PROGRAMNO and WIND_SPEED=:WIND"),
                     {{str("PROGRAMNO"), written.programNo}, {str("WIND"), written.wind}})
               != 1)
        return false;
    const QString sql = str("select count(*) as NRECS from ") + written.table + str(" where ") + written.keyName
                        + str("=:PK and E_PLACE=:E_PLACE and PERFORMANCE=:PERFORMANCE and DISQ_STATUS=:DISQ_STATUS");
    return std::all_of(written.rows.begin(), written.rows.end(), [&](const TWritten::Row& row) {
        return ZSqlNRecs(sql, {{str("PK"), row.key},
                               {str("E_PLACE"), row.place},
                               {str("PERFORMANCE"), row.performance},
                               {str("DISQ_STATUS"), row.status}})
               == 1;
    });
}

// A race ready to be written: the heat's starters, the race's lines, and whether the lines name athletes.
struct TRace {
    bool byAthletes = false;
    std::vector<TStarter> starters;
    std::vector<TLine> lines;
};

// Settles the race's keys and reads its heat and its lines; none when a lane or a key is held twice, which
// counts names.
std::optional<TRace> readRace(int raceNo, int programNo, bool joined, const TEifImportContext& context,
                              TEifWriteCounts& counts)
{
    TRace race;
    // The athletes follow the numbers and the entries as they are at this moment.
    race.byAthletes = joined || (eif::unit::settleRaceKeys(raceNo) == eif::AssignAthletes && !context.runsInLanes);
    race.starters = readStarters(context);
    if (!race.byAthletes) {
        counts.duplicateLanes = doubledLanes(race.starters);
        if (!counts.duplicateLanes.isEmpty())
            return std::nullopt;
    }
    race.lines = joined ? readJoinedLines(raceNo, programNo, counts.repeatedPlaces) : readLines(raceNo);
    // A key named twice would let the second line overwrite the first: nothing is written, not even the wind.
    counts.repeatedKeys = repeatedKeys(race.lines, race.byAthletes, race.starters, counts.repeatedByOperator);
    if (!counts.repeatedKeys.isEmpty()) {
        counts.repeatedKeyColumn = race.byAthletes ? str("athletes") : str("lanes");
        return std::nullopt;
    }
    return race;
}

// Writes the wind the race's file gives to the program row, and notes it in wrote.
void writeWind(int raceNo, int programNo, TWritten& wrote)
{
    const QString wind = ZEifInfoWind(
        db::select(str("select FILE_INFO from EIF_RACE where MEETINGNO=:MEETINGNO and RACENO=:RACENO"), raceParams(raceNo))
            .asString(str("FILE_INFO")));
    // An empty wind never overwrites the one the program row holds, nor does a text that is no wind.
    bool isNumber = false;
    wind.trimmed().toDouble(&isNumber);
    if (!ZIsEmpty(wind) && isNumber && ZWindIsValidQuiet(wind.trimmed())) {
        if (!db::execOne(str("update PROGRAM set WIND_SPEED=:WIND, NOT_CALCULATED_YET=1 \r where PROGRAMNO=:PROGRAMNO"),
                         {{str("WIND"), wind.trimmed()}, {str("PROGRAMNO"), programNo}}))
            throw db::Abort{};
        wrote.wind = wind.trimmed();
    }
}

// The statement that writes a result to a starter's row of the heat or final; its table and key are noted in
// wrote. It is prepared once, when it first runs.
db::RowUpdate resultUpdate(const TEifImportContext& context, TWritten& wrote)
{
    const QString table = context.isFinal ? str("PARTICIPATE") : str("HEATPART");
    const QString keyName = context.isFinal ? str("PARTNO") : str("HEATPARTNO");
    wrote.table = table;
    wrote.keyName = keyName;
    return db::RowUpdate(str(" update ") + table
                         + str(" \r    set E_PLACE=:E_PLACE, PERFORMANCE=:PERFORMANCE, DISQ_STATUS=:DISQ_STATUS, THIRD_DIGIT=:THIRD_DIGIT\r  where ")
                         + keyName + str("=:PK"));
}

// Why a line that finds a starter another line was written to writes nothing.
QString writtenAlreadyText(const TLine& line, const TStarter& starter, const TLine& earlier, bool byAthletes)
{
    return lineLabel(line, byAthletes) + str(": matched more than one athlete: ") + starterText(starter)
           + (starter.lane > 0 ? str(" in lane ") + num(starter.lane) : QString()) + str(" has the result of place ")
           + num(earlier.place) + str(" already");
}

// Writes a line's result to the starter's row with the given key and notes it in wrote; false when the row
// is not there.
bool writeLine(db::RowUpdate& update, const TLine& line, int key, const QString& itemCode, TWritten& wrote)
{
    const QString performance = ZEifCheckPerformance(itemCode, line.performance);
    // The thousandths digit lets the places tell 10.451 from 10.454, both written 10.46.
    const QString thirdDigit = performance.isEmpty() ? QString() : ZPerfThirdDigit(itemCode, line.performance);
    if (update.run({{str("E_PLACE"), line.place}, {str("PERFORMANCE"), performance}, {str("DISQ_STATUS"), line.status},
                    {str("THIRD_DIGIT"), thirdDigit}, {str("PK"), key}})
        != 1)
        return false;
    wrote.rows.push_back({key, line.place, performance, line.status});
    return true;
}

// Writes each line to the starter it matches; counts names the lines not written and why, and what the
// operator should know of the others.
void writeResults(const TRace& race, const TEifImportContext& context, TEifWriteCounts& counts, TWritten& wrote)
{
    db::RowUpdate update = resultUpdate(context, wrote);
    const std::vector<TLineMatch> matches = race.byAthletes ? matchByAthletes(race.lines, race.starters, context)
                                                            : matchByLanes(race.lines, race.starters, context);
    std::map<int, const TLine*> writtenBy;
    for (std::size_t i = 0; i < race.lines.size(); ++i) {
        const TLine& line = race.lines[i];
        const TLineMatch& match = matches[i];
        if (!match.starter) {
            counts.unmatched << match.refusal;
            continue;
        }
        // A starter is written once: a second line that finds him writes nothing.
        const auto [earlier, first] = writtenBy.emplace(match.starter->key, &line);
        if (!first) {
            counts.unmatched << writtenAlreadyText(line, *match.starter, *earlier->second, race.byAthletes);
            continue;
        }
        if (!match.note.isEmpty())
            counts.disagreements << match.note;
        if (writeLine(update, line, match.starter->key, context.itemCode, wrote))
            ++counts.imported;
        else
            counts.unmatched << lineLabel(line, race.byAthletes) + str(": the row of ") + starterText(*match.starter)
                                    + str(" could not be found");
    }
}

// The body of one program row's import; runs inside a unit of work and notes what it writes.
TEifWriteCounts writeRaceResults(int raceNo, int programNo, bool joined, const TEifImportContext& context,
                                 TWritten& wrote)
{
    wrote = TWritten{};
    wrote.programNo = programNo;
    TEifWriteCounts counts;
    const std::optional<TRace> race = readRace(raceNo, programNo, joined, context, counts);
    if (!race)
        return counts;
    writeWind(raceNo, programNo, wrote);
    writeResults(*race, context, counts, wrote);
    return counts;
}

void addCount(QString& text, int count, const char* what)
{
    if (count > 0)
        text += CR + num(count) + str(what);
}

bool hasTrouble(const TEifWriteCounts& counts)
{
    return !counts.repeatedPlaces.isEmpty()
           || !counts.unmatched.isEmpty() || !counts.disagreements.isEmpty()
           || !counts.duplicateLanes.isEmpty() || !counts.repeatedKeys.isEmpty();
}

const QString kUndone = str("The import was undone: the results of this event are as they were.");
const QString kFoundWritten = str("The import was written, as the database showed after connecting again.");
const QString kFoundNotWritten = str("The import was not written, as the database showed after connecting again:")
                                 + CR + str("the results of this event are as they were.");
const QString kStillUnknown = str("It is not known whether the import was written: the database is still out of reach.")
                              + CR + str("Look at the results of this event when it is back, and import the file again")
                              + str(" if they are not there.");

// A unit of the import whose commit got no answer: connects again, looks for what it wrote in each program row (and
// for the race's status Imported, when the unit set it) and notes what was found. The outcome as found.
db::Outcome settleUnknown(TEifWriteCounts& counts, const std::vector<TWritten>& written, int importedRaceNo)
{
    const db::Outcome found = db::checkAfterReconnect([&] {
        return std::all_of(written.begin(), written.end(), holdsWritten)
               && (importedRaceNo == 0 || raceInt(importedRaceNo, "STATUS") == eif::RaceImported);
    });
    counts.committed = found == db::Outcome::Committed;
    counts.outcome = found == db::Outcome::Committed ? kFoundWritten
                     : found == db::Outcome::Undone  ? kFoundNotWritten
                                                     : kStillUnknown;
    return found;
}

using TSelect = std::function<fb::Query(const QString&, const fb::Params&)>;

// The rows as text: a line each, its values joined by "|".
QString rowsText(const fb::Query& rows)
{
    QStringList lines;
    for (const std::vector<QVariant>& row : rows.rows()) {
        QStringList values;
        for (const QVariant& value : row)
            values << value.toString();
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

// What the operator's answers to an import's questions rest on: the race's row (and its joined program rows), and
// the places, performances and statuses of the starters of each heat or final it writes.
struct TAskedOn {
    int raceNo = 0;
    bool joined = false;
    std::vector<std::pair<int, TEifEventRoundHeat>> heats;  // each program row written, with its heat or final
    QString rows;                                            // all of it as read before the questions
};

// The event's entries (alias x) that start in its final: those drawn into its lanes; every entry where the final is
// the event's only round. The other entrants ran in the heats only.
const QString kFinalStarter =
    str("(x.LANE>0 or not exists (select 1 from PROGRAM r where r.EVENTNO=x.EVENTNO and r.ROUND<>'F'))");

// The rows an import's questions rest on, as text. Inside the unit of work they are read with a lock, so that they
// stay as read until it ends (another PC's unfinished change of them is met here); `locking` is the program row
// whose starters are being read, 0 when none.
QString askedRows(const TAskedOn& asked, bool inUnit, int& locking)
{
    locking = 0;
    const TSelect select = inUnit ? TSelect(db::select) : TSelect(eif::viewSelect);
    const QString lock = inUnit ? str(" for update with lock") : QString();
    QString text = rowsText(select(str("select STATUS, PROGRAM_PROGNO, ASSIGN_ATH_OR_LANE from EIF_RACE")
                                       + str(" where MEETINGNO=:MEETINGNO and RACENO=:RACENO") + lock,
                                   raceParams(asked.raceNo)));
    if (asked.joined)
        text += CR + rowsText(select(str("select JOINPRGMNO, PROGRAMNO from EIF_JOIN_PRGM where RACENO=:RACENO")
                                         + str(" order by JOINPRGMNO") + lock,
                                     {{str("RACENO"), asked.raceNo}}));
    for (const auto& [programNo, heat] : asked.heats) {
        locking = programNo;
        const bool final = heat.round == str("F");
        fb::Params params{{str("EVENTNO"), heat.eventNo}};
        if (!final)
            params.set(str("ROUND"), heat.round).set(str("HEATNO"), heat.heatNo);
        text += CR + str("=") + num(programNo) + CR
                + rowsText(select(final ? str("select x.PARTNO, x.LANE, x.ATHLETENO, x.E_PLACE, x.PERFORMANCE, x.DISQ_STATUS,")
                                              + str(" x.PLACE from PARTICIPATE x where x.EVENTNO=:EVENTNO and ")
                                              + kFinalStarter + str(" order by x.PARTNO") + lock
                                        : str("select HEATPARTNO, LANE, ATHLETENO, E_PLACE, PERFORMANCE, DISQ_STATUS, PLACE")
                                              + str(" from HEATPART where EVENTNO=:EVENTNO and ROUND=:ROUND")
                                              + str(" and HEATNO=:HEATNO order by HEATPARTNO") + lock,
                                  params));
    }
    locking = 0;
    return text;
}

// Reads, before the questions, what they rest on: the race and the program rows the import writes.
TAskedOn askedOn(int raceNo, const std::vector<int>& programs, bool joined)
{
    TAskedOn asked;
    asked.raceNo = raceNo;
    asked.joined = joined;
    for (const int programNo : programs)
        asked.heats.emplace_back(programNo, ZEifProgramEventRoundHeat(programNo));
    int locking = 0;
    asked.rows = askedRows(asked, false, locking);
    return asked;
}

// Inside the import's unit of work, first: false, and the unit is to be undone, when another PC changed what the
// questions rest on since they were asked. What it reads stays locked until the unit ends.
bool stillAsAsked(const TAskedOn& asked, int& locking) { return askedRows(asked, true, locking) == asked.rows; }

// Said when another PC changed what an import's questions rested on: nothing was imported.
QString changedSinceAsked(const QString& named, bool askedAgain)
{
    return str("Another PC or connection of the meeting changed the results of ") + named
           + str(", or the result file, after you were asked.") + CR
           + (askedAgain ? str("Nothing was imported yet: the questions are asked again on what is there now.")
                         : str("Nothing was imported: look at the file and import it again."));
}

}  // namespace

TEifImportContext ZEifImportContext(int raceNo, int programNo)
{
    TEifImportContext context;
    if (ZDbsConnectionLost())
        return context;  // said once; nothing is read over a lost connection
    if (programNo == 0) {
        ZError(321190, str("Program empty"));
        return context;
    }
    const TEifEventRoundHeat erh = ZEifProgramEventRoundHeat(programNo);
    // A connection lost in that read leaves nothing to look up; the loss was said.
    if (ZDbsConnectionLost())
        return context;
    context.eventNo = erh.eventNo;
    context.round = erh.round;
    context.heatNo = erh.heatNo;
    context.itemCode = ZXlatEventItemCode(erh.eventNo);
    context.isFinal = erh.round == str("F");
    context.runsInLanes = ZEifEventRunsInLanes(erh.eventNo);
    context.byAthletes = !context.runsInLanes && raceInt(raceNo, "ASSIGN_ATH_OR_LANE") == eif::AssignAthletes;
    context.keyColumn = context.byAthletes ? str("ATHLETENO") : str("LANE");
    context.taggedCount = context.runsInLanes ? 0 : ZEifRaceTaggedCount(raceNo);
    context.perfCount = ZEifProgramPerfCount(programNo);
    return context;
}

int ZEifProgramPerfCount(int programNo)
{
    const TEifEventRoundHeat erh = ZEifProgramEventRoundHeat(programNo);
    if (erh.round == str("F"))
        return ZSqlNRecs(str(" select count(*) as NRECS from PARTICIPATE \r  where EVENTNO=:EVENTNO\r    and LANE>0 and (not PERFORMANCE='')   "),
                         {{str("EVENTNO"), erh.eventNo}});
    return ZSqlNRecs(str(" select count(*) as NRECS from HEATPART \r  where EVENTNO=:EVENTNO\r    and ROUND  =:ROUND\r    and HEATNO =:HEATNO\r    and (not PERFORMANCE='')  "),
                     {{str("EVENTNO"), erh.eventNo}, {str("ROUND"), erh.round}, {str("HEATNO"), erh.heatNo}});
}

int ZEifRaceTaggedCount(int raceNo)
{
    const int assign = raceInt(raceNo, "ASSIGN_ATH_OR_LANE");
    const QString base = str("select count(*) as NRECS from EIF_RANK \r where RACENO=:RACENO and ATH_OR_LANE>0");
    const int tagged = ZSqlNRecs(base, {{str("RACENO"), raceNo}});
    // Values below 1000 are taken for lanes, unless they are athletes of the meeting: a young database
    // numbers its athletes from 1.
    const int asLanes = ZSqlNRecs(base + str(" and (ATH_OR_LANE>0 and ATH_OR_LANE<1000)")
                                      + str(" and not exists (select 1 from ATHLETE a where a.ATHLETENO=ATH_OR_LANE")
                                      + str(" and a.MEETINGNO=:MEETINGNO)"),
                                  {{str("RACENO"), raceNo}, {str("MEETINGNO"), cm.nMeetNo}});
    if (asLanes > 0 && assign == eif::AssignAthletes)
        ZError(385648, str("The Event is \"tag with Athletes\"."));
    else if (asLanes == 0 && tagged > 0 && assign != eif::AssignAthletes)
        ZError(385632, str("The Event is \"tag with Lanes\"."));
    return tagged;
}

bool ZEifRaceGivesNumbers(int raceNo)
{
    return ZSqlNRecs(str("select count(*) as NRECS from EIF_RANK where RACENO=:RACENO and ") + eif::kLineGivesNumberSql,
                     {{str("RACENO"), raceNo}})
           > 0;
}

QString ZEifCheckPerformance(const QString& itemCode, const QString& performance)
{
    if (ZIsEmpty(performance)) {
        if (!performance.isEmpty())
            ZWarning(str("This performance looks empty, but not really.  It was emptied :") + performance);
        return QString();
    }
    const std::optional<long long> h = ZPerfLooksValid(performance) ? hundredthsFor(itemCode, performance) : std::nullopt;
    if (!h) {
        ZWarning(str("This performance does not look right.  Is was emptied: ") + performance);
        return QString();
    }
    if (*h < 2) {
        ZWarning(str("This performance looks too small. It was emptied :") + performance);
        return QString();
    }
    const QString normalised = ZPerfNormalise(itemCode, performance);
    if (hundredths(normalised) != h)
        ZWarning(str("ERROR: The performance was adjusted! Does this look right:\rfrom >") + performance + str("<  to  >")
                 + normalised + str("<"));
    return normalised;
}

namespace {

// One program row's results in one transaction.
TEifWriteCounts writeInOneTransaction(int raceNo, int programNo, bool joined)
{
    const TEifImportContext context = ZEifImportContext(raceNo, programNo);
    TEifWriteCounts counts;
    if (context.eventNo == 0)
        return counts;
    TWritten written;
    const db::OperatorChange change = eif::raceChange(0, {programNo});
    const db::Outcome outcome = db::runUnit(
        [&] { counts = writeRaceResults(raceNo, programNo, joined, context, written); },
        str("The results could not be imported:"));
    counts.committed = outcome == db::Outcome::Committed;
    if (outcome == db::Outcome::Unknown)
        settleUnknown(counts, {written}, 0);
    if (!counts.committed) {
        if (outcome == db::Outcome::Undone && !ZDbsConnectionLost())
            ZWarning(kUndone);
        const QString outcomeFound = counts.outcome;
        counts = TEifWriteCounts{};
        counts.outcome = outcomeFound;
    }
    return counts;
}

}  // namespace

TEifWriteCounts ZEifWriteRaceResults(int raceNo, int programNo, bool joined)
{
    return writeInOneTransaction(raceNo, programNo, joined);
}

QString ZEifImportSummary(const TEifWriteCounts& counts)
{
    QString text;
    if (!counts.outcome.isEmpty())
        text += CR + counts.outcome;
    if (!counts.duplicateLanes.isEmpty())
        text += CR + str("Nothing was imported: these lanes are held by more than one athlete: ") + counts.duplicateLanes;
    if (!counts.repeatedKeys.isEmpty())
        text += CR
                + (counts.repeatedByOperator
                       ? str("Nothing was imported: the operator's keys (set by hand, or kept from an earlier copy of the file)")
                             + str(" and the file name these ") + counts.repeatedKeyColumn + str(" more than once: ")
                       : str("Nothing was imported: the file names these ") + counts.repeatedKeyColumn
                             + str(" more than once: "))
                + counts.repeatedKeys;
    for (const QString& line : counts.unmatched)
        text += CR + line + str(": nothing was written for it");
    for (const QString& line : counts.disagreements)
        text += CR + line;
    if (!counts.repeatedPlaces.isEmpty()) {
        std::vector<int> places;
        for (const QString& place : counts.repeatedPlaces)
            places.push_back(place.toInt());
        text += CR + ZEifRepeatedPlacesText(places);
    }
    addCount(text, counts.imported, " lanes were Imported");
    return text;
}

void ZEifRunImportHere(const std::function<void()>& write, const std::function<void()>& then)
{
    write();
    then();
}

namespace {

// A single race's import once its questions were answered: what the writing needs, and what it found.
struct TSingleImport {
    int raceNo = 0;
    int programNo = 0;
    TEifImportContext context;
    bool places = false;
    TAskedOn asked;
    TEifWriteCounts counts;
    bool committed = false;
    bool changed = false;  // another PC changed what the questions rest on: nothing was written
};

// The lines of a race run in lanes whose competitor number is not that of the starter of their lane, as the
// import goes by them now (read as committed): their lanes, in order, and the number of the race's lines.
struct TLanesAgainstNumbers {
    std::vector<int> lanes;
    int lines = 0;
};

TLanesAgainstNumbers lanesAgainstNumbers(int raceNo, int programNo)
{
    TLanesAgainstNumbers found;
    const std::vector<eif::KeyedLine> lines = eif::keyedLines(eif::viewSelect(eif::kRaceLinesSql, eif::raceLinesParams(raceNo)));
    const std::vector<eif::HeatStarter> starters = eif::heatStarters(eif::viewSelect, programNo);
    found.lines = int(lines.size());
    for (const eif::KeyedLine& line : lines) {
        if (!line.facts)
            continue;
        // A key the operator set is a lane; any other the file's own lane, as the import settles it.
        const int lane = line.keyStands() ? line.key : eif::derivedKey(line.facts->file, false, {}, {});
        std::vector<const eif::HeatStarter*> inLane;
        for (const eif::HeatStarter& starter : starters)
            if (lane > 0 && starter.lane == lane)
                inLane.push_back(&starter);
        if (inLane.size() == 1 && numberNamesAnother(line.facts->file.number, inLane.front()->number))
            found.lanes.push_back(lane);
    }
    std::sort(found.lanes.begin(), found.lanes.end());
    return found;
}

// Asks before the results of a race run in lanes go to starters its lines do not name: true when none does,
// or the operator goes on all the same.
bool lanesAgainstNumbersConfirmed(const TLanesAgainstNumbers& found)
{
    if (found.lanes.empty())
        return true;
    QStringList lanes;
    for (const int lane : found.lanes)
        lanes << num(lane);
    return ZYesNo(num(int(found.lanes.size())) + str(" of the file's ") + num(found.lines)
                  + (lanes.size() == 1 ? str(" lines gives") : str(" lines give"))
                  + str(" a competitor number that is not the starter of their lane (")
                  + (lanes.size() == 1 ? str("lane ") : str("lanes ")) + lanes.join(str(", ")) + str(").") + CR
                  + str("The results go by the lanes: to the starters of those lanes, not to the athletes the file names.")
                  + CR + str("If the file is of another heat, answer No and link it to its heat.") + CR + CR
                  + str("Import anyway"));
}

// The checks and questions of a single race's import; none when it goes no further.
std::shared_ptr<TSingleImport> askSingle(int raceNo, int programNo)
{
    if (!ZDbsEnsureConnected(true))
        return nullptr;
    if (programNo == 0) {
        ZError(416729, str("Empty nProgram"));
        return nullptr;
    }
    // Read first: a change by another PC after this read, before or after the questions, is found by the writing.
    TAskedOn asked = askedOn(raceNo, {programNo}, false);
    const TEifImportContext context = ZEifImportContext(raceNo, programNo);
    const int status = raceInt(raceNo, "STATUS");
    // What was read over a connection that went away is nothing to ask about; the loss was said.
    if (ZDbsConnectionLost())
        return nullptr;
    bool confirmed = false;
    if (status == eif::RaceImported) {
        if (!ZYesNo(str("This file was already imported.\rDo you really want to import it AGAIN !")))
            return nullptr;
        confirmed = true;
    }
    if (context.perfCount > 0) {
        if (!ZYesNo(str("This Event already has ") + num(context.perfCount) + str(" performances.") + CR + str("Import anyway")))
            return nullptr;
        confirmed = true;
    }
    // Lines whose numbers name nobody here are named by the import; only a race with nothing to go by is refused.
    if (!context.runsInLanes && context.taggedCount == 0 && !ZEifRaceGivesNumbers(raceNo)) {
        ZError(462098, str("You still have to indicate the lanes.\rCheck lanes _BEFORE_ you get here: \r\rThis Item is long distance, that is, NOT run in lanes."));
        return nullptr;
    }
    // The lanes decide; where the file's numbers name others, the operator says so first.
    if (context.runsInLanes) {
        const TLanesAgainstNumbers found = lanesAgainstNumbers(raceNo, programNo);
        if (ZDbsConnectionLost() || !lanesAgainstNumbersConfirmed(found))
            return nullptr;
        confirmed = confirmed || !found.lanes.empty();
    }
    if (!confirmed && !ZYesNo(str("Import the Results to the matched Event")))
        return nullptr;
    if (context.eventNo == 0)
        return nullptr;
    // Asked before the transaction starts: nothing is asked while it holds the heat's rows.
    const bool places = ZCalcPlacesConfirm(programNo);
    if (ZDbsConnectionLost())
        return nullptr;
    return std::make_shared<TSingleImport>(TSingleImport{raceNo, programNo, context, places, std::move(asked), {}, false, false});
}

// True when the import's unit went through. Otherwise says what became of it: what was found after connecting again,
// or that it was undone; a heat held by another PC, a lost connection and answers another PC made stale (`changed`)
// were said already.
bool wentThrough(db::Outcome outcome, const QString& found, bool changed)
{
    if (outcome == db::Outcome::Committed)
        return true;
    if (!found.isEmpty())
        ZWarning(found);
    else if (outcome != db::Outcome::Busy && !changed && !ZDbsConnectionLost())
        ZWarning(kUndone);
    return false;
}

// Results, wind, the status Imported and the places in one transaction; a commit that got no answer is
// looked for after connecting again. What went wrong is said here; the summary is left to the caller.
void writeSingle(TSingleImport& job)
{
    if (!ZDbsEnsureConnected(true))
        return;
    TEifWriteCounts& counts = job.counts;
    TWritten written;
    const db::OperatorChange change = eif::raceChange(0, {job.programNo});
    db::Outcome outcome = db::runUnit(
        [&] {
            int locking = 0;
            job.changed = !stillAsAsked(job.asked, locking);
            if (job.changed)
                throw db::Abort{};
            counts = writeRaceResults(job.raceNo, job.programNo, false, job.context, written);
            if (counts.imported > 0) {
                eif::unit::setRaceStatus(job.raceNo, eif::RaceImported);
                // With the results, so that no heat is ever left imported but not placed.
                if (job.places)
                    ZCalcPlacesForProgramInUnit(job.programNo);
            }
        },
        str("The results could not be imported:"));
    if (outcome == db::Outcome::Unknown)
        outcome = settleUnknown(counts, {written}, counts.imported > 0 ? job.raceNo : 0);
    job.committed = wentThrough(outcome, counts.outcome, job.changed);
}

void showSummary(const QString& summary, bool trouble)
{
    if (trouble)
        ZWarning(summary);
    else
        ZInfo(summary);
}

// A joined race's import once its questions were answered: the program rows with whether each is placed,
// and what the writing found.
struct TJoinedImport {
    int raceNo = 0;
    std::vector<std::pair<int, bool>> programs;
    TAskedOn asked;
    bool written = false;
    bool changed = false;  // another PC changed what the questions rest on: nothing was written
    QString summary;
    bool trouble = false;
    int imported = 0;
};

std::shared_ptr<TJoinedImport> askJoined(int raceNo)
{
    if (!ZDbsEnsureConnected(true))
        return nullptr;
    if (raceNo == 0) {
        ZError(449898, str("Race number not defined"));
        return nullptr;
    }
    auto job = std::make_shared<TJoinedImport>();
    job->raceNo = raceNo;
    ZQuery query = ZQryViewCreate(str("select j.PROGRAMNO from EIF_JOIN_PRGM j where j.RACENO=:RACENO order by j.JOINPRGMNO"),
                                  false, false);
    query->setParams({{str("RACENO"), raceNo}});
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next())
            job->programs.emplace_back(query->asInt(str("PROGRAMNO")), false);
        ZQryClose(*query);
    }
    ZQryFree(query);
    std::vector<int> programs;
    for (const auto& [programNo, places] : job->programs)
        programs.push_back(programNo);
    // Read first: a change by another PC after this read, before or after the questions, is found by the writing.
    job->asked = askedOn(raceNo, programs, true);
    const int joins = ZSqlNRecs(str("select count(*) as NRECS from EIF_JOIN_PRGM where RACENO=:RACENO"), {{str("RACENO"), raceNo}});
    if (ZDbsConnectionLost())
        return nullptr;
    if (joins == 0) {
        ZError(889787, str("The target Event is not selected"));
        return nullptr;
    }
    const int status = raceInt(raceNo, "STATUS");
    if (status == eif::RaceNew || status == eif::RaceIgnore || status == eif::RaceReplaced) {
        ZError(358201, str("Expected only Matched with Join"));
        return nullptr;
    }
    bool yes = true;
    if (status == eif::RaceMatched)
        yes = ZYesNo(str("Import the ") + num(joins) + str(" Events of the joined results-file"));
    else if (status == eif::RaceImported)
        yes = ZYesNo(str("The file was already imported !\r\rDo you import it AGAIN."));
    else
        ZError(447968, str("New option"));
    if (!yes)
        return nullptr;
    // Every question comes before the first row is written.
    for (auto& [programNo, places] : job->programs)
        places = ZCalcPlacesConfirm(programNo);
    if (ZDbsConnectionLost())
        return nullptr;
    return job;
}

// Every program row, each with its places, and the status Imported when a line was imported, in one transaction:
// all of it is written, or none. Another PC's change of one of the heats holds the whole import, which waits for
// it once and names the heat it met.
void writeJoined(TJoinedImport& job)
{
    if (!ZDbsEnsureConnected(true))
        return;
    std::vector<int> programs;
    std::vector<TEifImportContext> contexts;
    for (const auto& [programNo, places] : job.programs) {
        programs.push_back(programNo);
        contexts.push_back(ZEifImportContext(job.raceNo, programNo));
    }
    std::vector<TEifWriteCounts> counts(programs.size());
    std::vector<TWritten> written(programs.size());
    int locking = 0;
    const db::OperatorChange change(
        [&] { return locking > 0 ? eif::heatsNamed(0, {locking}) : eif::heatsNamed(job.raceNo, programs); });
    db::Outcome outcome = db::runUnit(
        [&] {
            job.changed = !stillAsAsked(job.asked, locking);
            if (job.changed)
                throw db::Abort{};
            int imported = 0;
            for (std::size_t i = 0; i < programs.size(); ++i) {
                counts[i] = TEifWriteCounts{};
                written[i] = TWritten{};
                if (contexts[i].eventNo == 0)
                    continue;
                counts[i] = writeRaceResults(job.raceNo, programs[i], true, contexts[i], written[i]);
                if (job.programs[i].second && counts[i].imported > 0)
                    ZCalcPlacesForProgramInUnit(programs[i]);
                imported += counts[i].imported;
            }
            if (imported > 0)
                eif::unit::setRaceStatus(job.raceNo, eif::RaceImported);
        },
        str("The results could not be imported:"));
    TEifWriteCounts found;
    if (outcome == db::Outcome::Unknown) {
        int imported = 0;
        for (const TEifWriteCounts& c : counts)
            imported += c.imported;
        outcome = settleUnknown(found, written, imported > 0 ? job.raceNo : 0);
    }
    if (!wentThrough(outcome, found.outcome, job.changed))
        return;
    job.written = true;
    if (!found.outcome.isEmpty())
        job.summary += CR + found.outcome;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        job.summary += CR + str("=====") + ZEifProgramText(ZEifProgramInfo(programs[i]));
        job.summary += ZEifImportSummary(counts[i]);
        job.trouble = job.trouble || hasTrouble(counts[i]);
        job.imported += counts[i].imported;
    }
}

}  // namespace

bool ZEifImportRace(int raceNo, int programNo, const TEifImportRunner& runner, std::function<void(bool)> finished)
{
    const std::shared_ptr<TSingleImport> job = askSingle(raceNo, programNo);
    if (!job)
        return false;
    runner([job] { writeSingle(*job); },
           [job, runner, finished = std::move(finished)] {
               if (job->changed) {
                   // Asked again only where the screen would ask: the file still linked to the row, Matched or Imported.
                   const int status = raceInt(job->raceNo, "STATUS");
                   const bool askAgain = ZEifRaceProgram(job->raceNo) == job->programNo
                                         && (status == eif::RaceMatched || status == eif::RaceImported);
                   ZInfo(changedSinceAsked(eif::heatsNamed(0, {job->programNo}), askAgain));
                   if ((!askAgain || !ZEifImportRace(job->raceNo, job->programNo, runner, finished)) && finished)
                       finished(false);
                   return;
               }
               if (job->committed)
                   showSummary(ZEifImportSummary(job->counts), hasTrouble(job->counts));
               if (finished)
                   finished(job->committed && job->counts.imported > 0);
           });
    return true;
}

bool ZEifImportRace(int raceNo, int programNo)
{
    bool imported = false;
    ZEifImportRace(raceNo, programNo, ZEifRunImportHere, [&](bool done) { imported = done; });
    return imported;
}

bool ZEifImportJoinedRace(int raceNo, const TEifImportRunner& runner, std::function<void(bool)> finished)
{
    const std::shared_ptr<TJoinedImport> job = askJoined(raceNo);
    if (!job)
        return false;
    runner([job] { writeJoined(*job); },
           [job, runner, finished = std::move(finished)] {
               if (job->changed) {
                   std::vector<int> programs;
                   for (const auto& [programNo, places] : job->programs)
                       programs.push_back(programNo);
                   ZInfo(changedSinceAsked(eif::heatsNamed(0, programs), true));
                   if (!ZEifImportJoinedRace(job->raceNo, runner, finished) && finished)
                       finished(false);
                   return;
               }
               if (job->written)
                   showSummary(job->summary, job->trouble);
               if (finished)
                   finished(job->imported > 0);
           });
    return true;
}

bool ZEifImportJoinedRace(int raceNo)
{
    bool imported = false;
    ZEifImportJoinedRace(raceNo, ZEifRunImportHere, [&](bool done) { imported = done; });
    return imported;
}
