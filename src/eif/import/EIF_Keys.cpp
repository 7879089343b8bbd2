// The keys of a loaded file's result lines, the facts kept with them and the athletes numbers name.
#include "eif/import/EIF_Keys.h"

#include "db/UnitOfWork.h"
#include "eif/import/EIF_Globals.h"
#include "eif/readers/EifCodes.h"
#include "model/MeetingGlobals.h"
#include "frame/Zstring.h"

#include <algorithm>

namespace eif {

namespace {

// The facts of a line in 31 bits: bit 30 the operator's key, bits 22-29 the lane, bits 0-21 the number.
constexpr int kCorrectedBit = 1 << 30;
constexpr int kLaneShift = 22;
constexpr int kNumberMask = (1 << kLaneShift) - 1;
// The number codes: digits only, then digits and a letter, then a letter and digits.
constexpr int kDigitsEnd = 1000000;
constexpr int kSuffixFirst = kDigitsEnd;
constexpr int kSuffixLargest = 99999;
constexpr int kPrefixFirst = kSuffixFirst + (kSuffixLargest + 1) * 26;
constexpr int kPrefixLargest = (kNumberMask - kPrefixFirst) / 26 - 1;
// The code of a number that cannot be kept.
constexpr int kUnkeptCode = kNumberMask;
static_assert(kPrefixFirst + (kPrefixLargest + 1) * 26 - 1 < kUnkeptCode);

// The race flags.
constexpr int kLinkedByHand = 1;
constexpr int kKindByOperator = 2;
constexpr int kStampInUtc = 4;

bool allDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isLetter(QChar c) { return c >= u'A' && c <= u'Z'; }

// The digits as a number up to the largest; -1 for anything else (also a leading zero before a digit).
int digitsValue(const QString& digits, int largest)
{
    if (!allDigits(digits) || digits.size() > 6 || (digits.size() > 1 && digits.front() == u'0'))
        return -1;
    const int value = digits.toInt();
    return value <= largest ? value : -1;
}

int numberCode(const QString& number)
{
    if (number.isEmpty())
        return 0;
    if (allDigits(number)) {
        const int value = digitsValue(number, kDigitsEnd - 1);
        return value > 0 ? value : -1;
    }
    const QChar last = number.back();
    if (isLetter(last)) {
        const int value = digitsValue(number.chopped(1), kSuffixLargest);
        if (value >= 0)
            return kSuffixFirst + value * 26 + (last.unicode() - u'A');
    }
    const QChar first = number.front();
    if (isLetter(first)) {
        const int value = digitsValue(number.mid(1), kPrefixLargest);
        if (value >= 0)
            return kPrefixFirst + value * 26 + (first.unicode() - u'A');
    }
    return -1;
}

QString numberOfCode(int code)
{
    if (code <= 0)
        return {};
    if (code < kDigitsEnd)
        return QString::number(code);
    if (code < kPrefixFirst) {
        const int rest = code - kSuffixFirst;
        return QString::number(rest / 26) + QChar(char16_t(u'A' + rest % 26));
    }
    const int rest = code - kPrefixFirst;
    return QChar(char16_t(u'A' + rest % 26)) + QString::number(rest / 26);
}

// The payload of a value of OLDNO that this program wrote; none for others.
std::optional<int> ownPayload(const QVariant& oldNo)
{
    if (oldNo.isNull())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = oldNo.toLongLong(&ok);
    if (!ok || value >= 0)
        return std::nullopt;
    return int(-1 - value);
}

}  // namespace

QString numberText(const QString& text)
{
    QString number = text.trimmed().toUpper();
    qsizetype zeros = 0;
    while (zeros + 1 < number.size() && number.at(zeros) == u'0' && number.at(zeros + 1).isDigit())
        ++zeros;
    number.remove(0, zeros);
    return number == QLatin1String("0") ? QString() : number;
}

bool isKeptNumber(const QString& number) { return numberCode(number) >= 0; }

int packLineFacts(const LineFacts& facts)
{
    const int number = numberCode(facts.file.number);
    const int code = facts.file.unkept || number < 0 ? kUnkeptCode : number;
    const int lane = facts.file.lane > 0 && facts.file.lane <= kLargestKeptLane ? facts.file.lane : 0;
    const int payload = (facts.corrected ? kCorrectedBit : 0) | (lane << kLaneShift) | code;
    return -1 - payload;
}

std::optional<LineFacts> unpackLineFacts(const QVariant& oldNo)
{
    const std::optional<int> payload = ownPayload(oldNo);
    if (!payload)
        return std::nullopt;
    LineFacts facts;
    facts.corrected = (*payload & kCorrectedBit) != 0;
    facts.file.lane = (*payload >> kLaneShift) & 0xFF;
    const int code = *payload & kNumberMask;
    facts.file.unkept = code == kUnkeptCode;
    if (!facts.file.unkept)
        facts.file.number = numberOfCode(code);
    return facts;
}

const QString kLineGivesNumberSql = str("(OLDNO < 0 and bin_and(-1 - OLDNO, ") + QString::number(kNumberMask) + str(") > 0)");

const QString kMarkCorrectedSql = str("iif(OLDNO < 0, -1 - bin_or(-1 - OLDNO, ") + QString::number(kCorrectedBit)
                                  + str("), OLDNO)");

int packRaceFlags(const RaceFlags& flags)
{
    return -1 - ((flags.linkedByHand ? kLinkedByHand : 0) | (flags.kindByOperator ? kKindByOperator : 0)
                 | (flags.stampInUtc ? kStampInUtc : 0));
}

RaceFlags unpackRaceFlags(const QVariant& oldNo)
{
    const std::optional<int> payload = ownPayload(oldNo);
    if (!payload)
        return {};
    return {(*payload & kLinkedByHand) != 0, (*payload & kKindByOperator) != 0, (*payload & kStampInUtc) != 0};
}

MeetingNumbers MeetingNumbers::read(const Select& select)
{
    MeetingNumbers numbers;
    const fb::Query rows = select(str("select ATHLETENO, NUMBER from ATHLETE where MEETINGNO=:MEETINGNO"),
                                  {{str("MEETINGNO"), cm.nMeetNo}});
    for (const auto& row : rows.rows()) {
        const QString number = numberText(row.at(1).toString());
        if (!number.isEmpty())
            numbers.m_athletes[number].append(row.at(0).toInt());
    }
    return numbers;
}

QList<int> MeetingNumbers::holders(const QString& number) const { return m_athletes.value(number); }

int MeetingNumbers::athleteOf(const QString& number) const
{
    const QList<int> held = holders(number);
    return held.size() == 1 ? held.front() : 0;
}

std::vector<HeatStarter> heatStarters(const Select& select, int programNo)
{
    std::vector<HeatStarter> starters;
    if (programNo <= 0)
        return starters;
    const fb::Query row = select(str("select EVENTNO, ROUND, HEATNO from PROGRAM where PROGRAMNO=:PROGRAMNO"),
                                 {{str("PROGRAMNO"), programNo}});
    if (row.isEmpty())
        return starters;
    const int eventNo = row.asInt(str("EVENTNO"));
    const QString round = row.asString(str("ROUND")).trimmed();
    const fb::Query rows =
        round == QLatin1String("F")
            ? select(str("select p.ATHLETENO, p.LANE, a.NUMBER from PARTICIPATE p left join ATHLETE a on a.ATHLETENO=p.ATHLETENO")
                         + str(" where p.EVENTNO=:EVENTNO"),
                     {{str("EVENTNO"), eventNo}})
            : select(str("select p.ATHLETENO, p.LANE, a.NUMBER from HEATPART p left join ATHLETE a on a.ATHLETENO=p.ATHLETENO")
                         + str(" where p.EVENTNO=:EVENTNO and p.ROUND=:ROUND and p.HEATNO=:HEATNO"),
                     {{str("EVENTNO"), eventNo}, {str("ROUND"), round}, {str("HEATNO"), row.asInt(str("HEATNO"))}});
    for (const auto& starter : rows.rows())
        starters.push_back({starter.at(0).toInt(), starter.at(1).toInt(), numberText(starter.at(2).toString())});
    return starters;
}

NumberMatch matchNumber(const QString& number, const std::vector<HeatStarter>& starters, const MeetingNumbers& numbers)
{
    NumberMatch match;
    if (number.isEmpty())
        return match;
    for (const HeatStarter& starter : starters)
        if (starter.number == number && !match.holders.contains(starter.athleteNo))
            match.holders.append(starter.athleteNo);
    if (match.holders.size() == 1) {
        match.kind = NumberMatch::Kind::Starter;
        match.athleteNo = match.holders.front();
        return match;
    }
    if (match.holders.size() > 1) {
        match.kind = NumberMatch::Kind::TwoStarters;
        return match;
    }
    match.holders = numbers.holders(number);
    match.kind = match.holders.isEmpty() ? NumberMatch::Kind::Nobody : NumberMatch::Kind::OtherHeat;
    match.athleteNo = match.holders.size() == 1 ? match.holders.front() : 0;
    return match;
}

int derivedKey(const FileKey& file, bool byAthletes, const std::vector<HeatStarter>& starters,
               const MeetingNumbers& numbers)
{
    if (!byAthletes)
        return file.lane;
    return matchNumber(file.number, starters, numbers).athleteNo;
}

const QString kRaceLinesSql = QStringLiteral("select RANKNO, PLACE, PERFORMANCE, DISQ_STATUS, ATH_OR_LANE, OLDNO from EIF_RANK"
                                             " where RACENO=:RACENO order by PLACE, RANKNO");

std::vector<KeyedLine> keyedLines(const fb::Query& rows)
{
    std::vector<KeyedLine> lines;
    for (const auto& row : rows.rows())
        lines.push_back({row.at(0).toInt(), row.at(1).toInt(), row.at(2).toString(), row.at(3).toInt(), row.at(4).toInt(),
                         unpackLineFacts(row.at(5))});
    return lines;
}

}  // namespace eif

namespace eif::unit {

std::vector<KeyedLine> raceLines(int raceNo) { return keyedLines(db::select(kRaceLinesSql, {{str("RACENO"), raceNo}})); }

RaceFlags raceFlags(int raceNo)
{
    const fb::Query row = db::select(str("select OLDNO from EIF_RACE where RACENO=:RACENO"), {{str("RACENO"), raceNo}});
    return row.isEmpty() ? RaceFlags{} : unpackRaceFlags(row.value(str("OLDNO")));
}

void setRaceFlags(int raceNo, const RaceFlags& flags)
{
    db::exec(str("update EIF_RACE set OLDNO=:OLDNO where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
             {{str("OLDNO"), packRaceFlags(flags)}, {str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}});
}

int settleRaceKeys(int raceNo)
{
    const fb::Query race = db::select(str("select PROGRAM_PROGNO, ASSIGN_ATH_OR_LANE, MATCH, OLDNO from EIF_RACE")
                                          + str(" where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                                      {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}});
    if (race.isEmpty())
        return AssignNotChosen;
    if (race.asInt(str("MATCH")) == MatchJoin)
        return race.asInt(str("ASSIGN_ATH_OR_LANE"));
    const int programNo = race.asInt(str("PROGRAM_PROGNO"));
    const int assign = race.asInt(str("ASSIGN_ATH_OR_LANE"));
    const RaceFlags flags = unpackRaceFlags(race.value(str("OLDNO")));
    const std::vector<KeyedLine> lines = raceLines(raceNo);
    const bool numbered = std::any_of(lines.begin(), lines.end(),
                                      [](const KeyedLine& l) { return l.facts && !l.facts->file.number.isEmpty(); });
    // Keys the operator set, or keys of which nothing tells where they came from, are of the kind they are.
    const bool standing = std::any_of(lines.begin(), lines.end(), [](const KeyedLine& l) { return l.keyStands(); });
    int kind = assign;
    // The kind follows the event the race is linked to, unless the operator chose it or set a key of it.
    if (programNo > 0 && !flags.kindByOperator && !standing) {
        const TEifEventRoundHeat erh = ZEifProgramEventRoundHeat(programNo);
        if (erh.eventNo > 0) {
            const bool athletes = !ZEifEventRunsInLanes(erh.eventNo) && numbered;
            if (athletes)
                kind = AssignAthletes;
            else if (assign == AssignAthletes)
                kind = AssignNotChosen;
        }
    }
    const bool byAthletes = kind == AssignAthletes;
    // Kept by athletes, the numbers name the heat's starters; the meeting's athletes are read only for a
    // number that no starter of the heat holds.
    const std::vector<HeatStarter> starters = byAthletes ? heatStarters(db::select, programNo) : std::vector<HeatStarter>{};
    const bool elsewhere = byAthletes && std::any_of(lines.begin(), lines.end(), [&](const KeyedLine& line) {
        return !line.keyStands() && !line.facts->file.number.isEmpty()
               && std::none_of(starters.begin(), starters.end(),
                               [&](const HeatStarter& s) { return s.number == line.facts->file.number; });
    });
    const MeetingNumbers numbers = elsewhere ? MeetingNumbers::read(db::select) : MeetingNumbers{};
    std::optional<db::RowUpdate> update;
    for (const KeyedLine& line : lines) {
        if (line.keyStands())
            continue;
        const int key = derivedKey(line.facts->file, byAthletes, starters, numbers);
        if (key == line.key)
            continue;
        if (!update)
            update.emplace(str("update EIF_RANK set ATH_OR_LANE=:KEY where RANKNO=:RANKNO"));
        update->run({{str("KEY"), key}, {str("RANKNO"), line.rankNo}});
    }
    if (kind != assign) {
        if (!db::execOne(str("update EIF_RACE set ASSIGN_ATH_OR_LANE=:ASSIGN where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                         {{str("ASSIGN"), kind}, {str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}}))
            throw db::Abort{};
    }
    return kind;
}

}  // namespace eif::unit

bool ZEifSettleRaceKeys(int raceNo)
{
    return db::inOneTransaction([&] { eif::unit::settleRaceKeys(raceNo); }, str("The places could not be settled:"));
}
