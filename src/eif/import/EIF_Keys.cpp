// The keys of a loaded file's result lines and the athletes competitor numbers name.
#include "eif/import/EIF_Keys.h"

#include "db/UnitOfWork.h"
#include "eif/import/EIF_Globals.h"
#include "eif/readers/EifCodes.h"
#include "model/MeetingGlobals.h"
#include "frame/Zstring.h"

#include <algorithm>
#include <limits>

namespace eif {

namespace {

constexpr int kLaneSpan = 1000;
constexpr int kLargestNumber = std::numeric_limits<int>::max() / kLaneSpan - 1;

}  // namespace

int packFileKey(const FileKey& key)
{
    const int lane = key.lane > 0 && key.lane < kLaneSpan ? key.lane : 0;
    const int number = key.number > 0 && key.number <= kLargestNumber ? key.number : 0;
    return number * kLaneSpan + lane;
}

FileKey unpackFileKey(int packed)
{
    if (packed <= 0)
        return {};
    return {packed / kLaneSpan, packed % kLaneSpan};
}

int competitorNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 9
        || !std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    const int value = trimmed.toInt();
    return value <= kLargestNumber ? value : 0;
}

MeetingNumbers MeetingNumbers::read(const Select& select)
{
    MeetingNumbers numbers;
    const fb::Query rows = select(str("select ATHLETENO, NUMBER from ATHLETE where MEETINGNO=:MEETINGNO"),
                                  {{str("MEETINGNO"), cm.nMeetNo}});
    for (const auto& row : rows.rows()) {
        const int number = competitorNumber(row.at(1).toString());
        if (number <= 0)
            continue;
        // A number that two athletes hold names neither of them.
        const auto held = numbers.m_athletes.constFind(number);
        numbers.m_athletes.insert(number, held == numbers.m_athletes.constEnd() ? row.at(0).toInt() : -1);
    }
    return numbers;
}

int MeetingNumbers::athleteOf(int number) const { return number > 0 ? m_athletes.value(number, 0) : 0; }

int fileKeyOf(const FileKey& key, bool byAthletes, const MeetingNumbers& numbers)
{
    if (!byAthletes)
        return key.lane;
    return std::max(numbers.athleteOf(key.number), 0);
}

bool keptByAthletes(bool runsInLanes, bool fileGivesNumbers) { return !runsInLanes && fileGivesNumbers; }

const QString kRaceLinesSql = QStringLiteral("select RANKNO, PLACE, PERFORMANCE, ATH_OR_LANE, OLDNO from EIF_RANK"
                                             " where RACENO=:RACENO order by PLACE, RANKNO");

std::vector<KeyedLine> keyedLines(const fb::Query& rows)
{
    std::vector<KeyedLine> lines;
    for (const auto& row : rows.rows()) {
        KeyedLine line{row.at(0).toInt(), row.at(1).toInt(), row.at(2).toString(), row.at(3).toInt(), std::nullopt};
        if (!row.at(4).isNull())
            line.fileKey = unpackFileKey(row.at(4).toInt());
        lines.push_back(line);
    }
    return lines;
}

bool isCorrected(const KeyedLine& line, bool byAthletes, const MeetingNumbers& numbers)
{
    return line.fileKey && line.key != fileKeyOf(*line.fileKey, byAthletes, numbers);
}

}  // namespace eif

namespace eif::unit {

std::vector<KeyedLine> raceLines(int raceNo) { return keyedLines(db::select(kRaceLinesSql, {{str("RACENO"), raceNo}})); }

void settleRaceKeys(int raceNo, int programNo)
{
    if (programNo <= 0)
        return;
    const TEifEventRoundHeat erh = ZEifProgramEventRoundHeat(programNo);
    if (erh.eventNo == 0)
        return;
    const bool inLanes = ZEifEventRunsInLanes(erh.eventNo);
    const int assign = db::select(str("select ASSIGN_ATH_OR_LANE from EIF_RACE where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                                  {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}})
                           .asInt(str("ASSIGN_ATH_OR_LANE"));
    const bool toAthletes = !inLanes && assign == AssignNotChosen;
    const bool toLanes = inLanes && assign == AssignAthletes;
    if (!toAthletes && !toLanes)
        return;
    const std::vector<KeyedLine> lines = raceLines(raceNo);
    const bool numbered = std::any_of(lines.begin(), lines.end(),
                                      [](const KeyedLine& l) { return l.fileKey && l.fileKey->number > 0; });
    if (!numbered)
        return;
    const MeetingNumbers numbers = MeetingNumbers::read(db::select);
    // Keys someone set by hand are the operator's word: such a race keeps its kind.
    for (const KeyedLine& line : lines)
        if (!line.fileKey || isCorrected(line, toLanes, numbers))
            return;
    db::RowUpdate update(str("update EIF_RANK set ATH_OR_LANE=:KEY where RANKNO=:RANKNO"));
    for (const KeyedLine& line : lines)
        update.run({{str("KEY"), fileKeyOf(*line.fileKey, toAthletes, numbers)}, {str("RANKNO"), line.rankNo}});
    if (!db::execOne(str("update EIF_RACE set ASSIGN_ATH_OR_LANE=:ASSIGN where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                     {{str("ASSIGN"), toAthletes ? AssignAthletes : AssignNotChosen},
                      {str("MEETINGNO"), cm.nMeetNo},
                      {str("RACENO"), raceNo}}))
        throw db::Abort{};
}

}  // namespace eif::unit
