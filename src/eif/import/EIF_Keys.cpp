// The keys of a loaded file's result lines, the facts kept with them and the athletes numbers name.
#include "eif/import/EIF_Keys.h"

#include "db/UnitOfWork.h"
#include "eif/import/EIF_Globals.h"
#include "eif/readers/EifCodes.h"
#include "model/MeetingGlobals.h"
#include "frame/Zstring.h"

#include <algorithm>
#include <tuple>

namespace eif {

namespace {

// The facts of a line in 31 bits: bit 30 the operator's key, bits 22-29 the lane, bits 0-21 the number.
constexpr int kCorrectedBit = 1 << 30;
// With the lane starting at bit 22, the number has 22 bits, so codes run from 0 to 4194303.
constexpr int kLaneShift = 22;
constexpr int kNumberMask = (1 << kLaneShift) - 1;
// The number codes: digits only, then digits and a letter, then a letter and digits.
constexpr int kDigitsEnd = 1000000;
// The three ranges adjoin. "12B" becomes 1000000 + 12 * 26 + 1 = 1000313 and "B12" becomes 3600000
// + 12 * 26 + 1 = 3600313, so the code alone tells which end the letter stood at. Stored rows
// depend on these bounds: moving one changes the meaning of codes already in OLDNO.
constexpr int kSuffixFirst = kDigitsEnd;
constexpr int kSuffixLargest = 99999;
constexpr int kPrefixFirst = kSuffixFirst + (kSuffixLargest + 1) * 26;
// What is left of the 22 bits after 3600000 is shared among 26 letters: 594303 / 26 gives 22857
// values, 0 to 22856.
constexpr int kPrefixLargest = (kNumberMask - kPrefixFirst) / 26 - 1;
// The code of a number that cannot be kept.
constexpr int kUnkeptCode = kNumberMask;
// The highest code of the last range is 4194281. It must stay below the code for an unkept number,
// or a real number would be read back as unkept.
static_assert(kPrefixFirst + (kPrefixLargest + 1) * 26 - 1 < kUnkeptCode);

// The further facts of a line in 21 bits: bit 20 the operator's status, bits 0-19 the lane.
constexpr int kFurtherLaneMask = (1 << 20) - 1;
constexpr int kStatusCorrectedBit = 1 << 20;

// The race flags in bits 0-2 and 30, the row of its corrections in bits 3-29.
constexpr int kLinkedByHand = 1;
constexpr int kKindByOperator = 2;
constexpr int kStampInUtc = 4;
constexpr int kRowShift = 3;
constexpr int kFollowed = 1 << 30;
// 27 bits, so rows up to 134217727 fit between the three low flags and the followed flag in bit
// 30.
constexpr int kLargestRow = (1 << (30 - kRowShift)) - 1;

bool allDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isLetter(QChar c) { return c >= u'A' && c <= u'Z'; }

// The digits as a number up to the largest; -1 for anything else (also a leading zero before a digit).
int digitsValue(const QString& digits, int largest)
{
    // The length is checked before toInt, so the conversion cannot overflow. A leading zero is
    // refused because numberOfCode could not give it back: "07" would return as "7".
    if (!allDigits(digits) || digits.size() > 6 || (digits.size() > 1 && digits.front() == u'0'))
        return -1;
    const int value = digits.toInt();
    return value <= largest ? value : -1;
}

// Gives 0 for no number, a positive code for one that can be kept and -1 for one that cannot.
// numberOfCode reverses the positive codes exactly, so a change to one has to be made in the other
// too.
int numberCode(const QString& number)
{
    if (number.isEmpty())
        return 0;
    if (allDigits(number)) {
        const int value = digitsValue(number, kDigitsEnd - 1);
        // A bare "0" is refused since code 0 already means no number. In the letter ranges a value
        // of 0 is fine: "A0" is 3600000.
        return value > 0 ? value : -1;
    }
    const QChar last = number.back();
    // A letter at the end is tried first, and a failure falls through to the letter at the front.
    // "A12B" fails both tries, because what remains after taking off one letter still holds the
    // other.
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
    // Undoes the two letter ranges by division: 1000313 leaves 313, which is 12 * 26 + 1, hence
    // "12B". The same rest above 3600000 gives "B12".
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
    // The sign is what marks a value as this program's: payloads are stored as -1 - payload, so
    // even payload 0 is written as -1. Null, text that is no integer, and values of 0 or above
    // carry no payload.
    if (!ok || value >= 0)
        return std::nullopt;
    return int(-1 - value);
}

}  // namespace

// Brings numbers to the one form in which they are compared, so file, heat and meeting numbers
// have to pass through here first. "007" becomes "7", " 12b " becomes "12B", and "0" or "000"
// becomes empty, meaning no number.
QString numberText(const QString& text)
{
    QString number = text.trimmed().toUpper();
    qsizetype zeros = 0;
    // Stops while one character is left and strips a zero only before another digit, so "00A"
    // keeps one zero and becomes "0A".
    while (zeros + 1 < number.size() && number.at(zeros) == u'0' && number.at(zeros + 1).isDigit())
        ++zeros;
    number.remove(0, zeros);
    return number == QLatin1String("0") ? QString() : number;
}

// An empty number has code 0 and so counts as kept.
bool isKeptNumber(const QString& number) { return numberCode(number) >= 0; }

// Expects a number in the form of numberText that isKeptNumber has refused. The tests build on
// each other: each text is true only because the earlier cases are ruled out, so their order
// matters. For a number that can be kept the answer would be meaningless.
QString unkeptNumberReason(const QString& number)
{
    const auto letters = std::count_if(number.begin(), number.end(), isLetter);
    if (std::any_of(number.begin(), number.end(), [](QChar c) { return c.isSpace(); }))
        return str("has a space in it");
    if (number.startsWith(u'-') && allDigits(number.mid(1)))
        return str("is negative");
    if (!std::all_of(number.begin(), number.end(), [](QChar c) { return isLetter(c) || (c >= u'0' && c <= u'9'); }))
        return str("has characters other than digits and the letters A to Z");
    // Only digits are left here, and leading zeros were stripped by numberText, so length is the
    // one remaining cause of refusal.
    if (letters == 0)
        return str("has more than six digits");
    if (letters > 1 || (!isLetter(number.front()) && !isLetter(number.back())))
        return str("has letters other than one at either end");
    if (number.size() == 1)
        return str("has no digits");
    if (isLetter(number.back()))
        return str("has more than five digits before its letter");
    // A single letter stands in front by now. "A07" ends here, while "A0" is kept and does not
    // reach this function. What passes, such as "B30000", is above the largest value of its range.
    if (number.at(1) == u'0')
        return str("has a zero right after its letter");
    return str("has a number above ") + QString::number(kPrefixLargest) + str(" after its letter");
}

// Lane 4 and number "12" without a correction give 4 * 4194304 + 12 = 16777228, stored as
// -16777229. A payload of 31 bits keeps the result within int. A lane too large for its bits is
// stored as 0 here and kept in the row of further facts.
int packLineFacts(const LineFacts& facts)
{
    const int number = numberCode(facts.file.number);
    const int code = facts.file.unkept || number < 0 ? kUnkeptCode : number;
    const int lane = facts.file.lane > 0 && facts.file.lane <= kLargestPackedLane ? facts.file.lane : 0;
    const int payload = (facts.corrected ? kCorrectedBit : 0) | (lane << kLaneShift) | code;
    return -1 - payload;
}

// The status passed in is taken as the file's own. That is provisional: when the operator changed
// it, addFurtherFacts puts the file's status back from the further row. The text of an unkept
// number also comes from there.
std::optional<LineFacts> unpackLineFacts(const QVariant& oldNo, int status)
{
    const std::optional<int> payload = ownPayload(oldNo);
    if (!payload)
        return std::nullopt;
    LineFacts facts;
    facts.corrected = (*payload & kCorrectedBit) != 0;
    facts.file.lane = (*payload >> kLaneShift) & 0xFF;
    facts.file.status = status;
    const int code = *payload & kNumberMask;
    facts.file.unkept = code == kUnkeptCode;
    if (!facts.file.unkept)
        facts.file.number = numberOfCode(code);
    return facts;
}

// Keeps the extra row to the lines that need it. A line without one loses nothing, since the
// remaining facts fit into its own OLDNO and DISQ_STATUS.
bool needsFurtherFacts(const LineFacts& facts)
{
    return facts.file.lane > kLargestPackedLane || facts.statusCorrected
           || (facts.file.unkept && !facts.file.unkeptText.isEmpty());
}

// Lane 300 with an operator's status gives 1048576 + 300 = 1048876, stored as -1048877. Lanes
// beyond 1048575 are cut to that value.
int packFurtherFacts(const LineFacts& facts)
{
    const int lane = std::clamp(facts.file.lane, 0, kFurtherLaneMask);
    return -1 - ((facts.statusCorrected ? kStatusCorrectedBit : 0) | lane);
}

// The new row's own RANKNO is NEXT_NO; the parameter :RANKNO is the number of the line it belongs
// to and goes into ATH_OR_LANE.
const QString kInsertFurtherFactsSql =
    str("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS, OLDNO)")
    + str(" select NEXT_NO, :FURTHERNO, :PLACE, :RANKNO, :TEXT, :STATUS, :OLDNO from GEN_NEXT_GLOBAL_NO");

// The row lies under the negated race number, which keeps it out of queries for the race's own
// lines. Its status is the file's, not the operator's, so the original survives a correction.
fb::Params furtherFactsParams(int raceNo, int rankNo, int place, const LineFacts& facts)
{
    return {{str("FURTHERNO"), -raceNo},
            {str("PLACE"), place},
            {str("RANKNO"), rankNo},
            {str("TEXT"), facts.file.unkeptText},
            {str("STATUS"), facts.file.status},
            {str("OLDNO"), packFurtherFacts(facts)}};
}

// Driven by the meeting's races: a condition on the negation of the row's own RACENO would read every row
// of EIF_RANK once for each race of the meeting.
const QString kDeleteMeetingFurtherFactsSql =
    str("merge into EIF_RANK r using (select -x.RACENO as FURTHERNO from EIF_RACE x where x.MEETINGNO=:MEETINGNO) f")
    + str(" on r.RACENO = f.FURTHERNO when matched then delete");

// Completes facts that unpackLineFacts has already filled; it relies on unkept being set by then.
// A lane of 0 leaves the packed lane alone, and the status is replaced only when the operator had
// changed it.
void addFurtherFacts(LineFacts& facts, const QVariant& oldNo, int fileStatus, const QString& text)
{
    const std::optional<int> payload = ownPayload(oldNo);
    if (!payload)
        return;
    if (const int lane = *payload & kFurtherLaneMask; lane > 0)
        facts.file.lane = lane;
    facts.statusCorrected = (*payload & kStatusCorrectedBit) != 0;
    if (facts.statusCorrected)
        facts.file.status = fileStatus;
    if (facts.file.unkept)
        facts.file.unkeptText = text.trimmed();
}

// Tests the number bits of a line's OLDNO in SQL. An unkept number counts as given, since its code
// is above 0 as well.
const QString kLineGivesNumberSql = str("(OLDNO < 0 and bin_and(-1 - OLDNO, ") + QString::number(kNumberMask) + str(") > 0)");

// The mark shares the negated race number with the rows of further facts and is told from them by
// ATH_OR_LANE = 0, where they hold a line's RANKNO. The query must name EIF_RACE r and must not
// use m otherwise; a race without a mark stays in the result with nulls.
QString setAsideMarkJoin() { return str(" left join EIF_RANK m on m.RACENO = -r.RACENO and m.ATH_OR_LANE = 0"); }

namespace {

// The condition of a race aliased r set aside now: its mark is looked at only then.
QString setAsideNow() { return str("r.STATUS in (%1, %2)").arg(int(RaceReplaced)).arg(int(RaceIgnore)); }

}  // namespace

// Needs setAsideMarkJoin in the same query. A set-aside race without a mark falls back on its
// RACENO; a race not set aside gives 0, even if an old mark is still there.
QString setAsideAtSql() { return str("iif(") + setAsideNow() + str(", coalesce(m.RANKNO, r.RACENO), 0)"); }

QString heldThenSql() { return str("iif(") + setAsideNow() + str(", m.OLDNO, null)"); }

// A mark written before the copy its heat held was kept has -1: none recorded. Then -2 for none held, -2 - n for n.
int packHeldThen(std::optional<int> held) { return held && *held >= 0 ? -2 - *held : -1; }

// The link is tested along with the mark because linking the race again need not touch the mark;
// PLACE = 1 alone would not be enough.
QString offJoinedRaceSql()
{
    return str("iif(") + setAsideNow() + str(" and m.PLACE = 1 and coalesce(r.PROGRAM_PROGNO, 0) = 0, 1, 0)");
}

// One row per joined program row. Races off a joined race that have no join rows left come from
// the second part with program 0, and its "not exists" keeps them from appearing twice. Needs
// :MEETINGNO and :JOIN, and rows of one race stand together.
QString joinedRacesSql()
{
    // Those whose joins were removed are found by their marks (few), never by a walk of the meeting's races.
    return str("select j.RACENO, j.PROGRAMNO from EIF_JOIN_PRGM j join EIF_RACE r on r.RACENO = j.RACENO")
           + setAsideMarkJoin() + str(" where r.MEETINGNO = :MEETINGNO and (r.MATCH = :JOIN or ") + offJoinedRaceSql()
           + str(" = 1) union all select r.RACENO, 0 from EIF_RANK m join EIF_RACE r on r.RACENO = -m.RACENO")
           + str(" where m.RACENO < 0 and m.ATH_OR_LANE = 0 and m.PLACE = 1 and r.MEETINGNO = :MEETINGNO and ") + offJoinedRaceSql()
           + str(" = 1 and not exists (select 1 from EIF_JOIN_PRGM j where j.RACENO = r.RACENO) order by 1, 2");
}

// Reverses packHeldThen: -1 gives nothing recorded, -2 gives 0 for none held, and -5 gives 3.
std::optional<int> heldThenOf(const QVariant& oldNo)
{
    if (oldNo.isNull())
        return std::nullopt;
    const qint64 value = oldNo.toLongLong();
    if (value > -2)
        return std::nullopt;
    return int(-2 - value);
}

// Linked by hand, stamp in UTC and row 100 give 1 + 4 + 100 * 8 = 805, stored as -806. A row
// outside 1 to 134217727 is stored as 0, so it cannot spill into the followed flag.
int packRaceFlags(const RaceFlags& flags)
{
    const int row = flags.row > 0 && flags.row <= kLargestRow ? flags.row : 0;
    return -1 - ((flags.linkedByHand ? kLinkedByHand : 0) | (flags.kindByOperator ? kKindByOperator : 0)
                 | (flags.stampInUtc ? kStampInUtc : 0) | (row << kRowShift) | (flags.followed ? kFollowed : 0));
}

// rowTest is appended directly to the extracted row number, so it must begin with its operator,
// such as a comparison. The mask takes out the flags below and above the row before the shift. The
// condition holds only for a race aliased r that has no link now.
QString unlinkedFromSql(const QString& rowTest)
{
    return str("(coalesce(r.PROGRAM_PROGNO, 0) = 0 and r.OLDNO < 0 and bin_shr(bin_and(-1 - r.OLDNO, ")
           + QString::number(kLargestRow << kRowShift) + str("), ") + QString::number(kRowShift) + str(")") + rowTest
           + QLatin1Char(')');
}

RaceFlags unpackRaceFlags(const QVariant& oldNo)
{
    const std::optional<int> payload = ownPayload(oldNo);
    if (!payload)
        return {};
    // The followed flag is cleared before the shift, or it would be read as part of the row. The
    // values are given by position and must match the field order of RaceFlags.
    return {(*payload & kLinkedByHand) != 0, (*payload & kKindByOperator) != 0, (*payload & kStampInUtc) != 0,
            (*payload & ~kFollowed) >> kRowShift, (*payload & kFollowed) != 0};
}

MeetingNumbers MeetingNumbers::read(const Select& select)
{
    MeetingNumbers numbers;
    const fb::Query rows = select(str("select ATHLETENO, NUMBER from ATHLETE where MEETINGNO=:MEETINGNO"),
                                  {{str("MEETINGNO"), cm.nMeetNo}});
    for (const auto& row : rows.rows()) {
        // Numbers are normalised as in heatStarters, so "007" and "7" count as the same one.
        // Athletes sharing a number are all kept, which lets athleteOf and matchNumber see that it
        // is ambiguous.
        const QString number = numberText(row.at(1).toString());
        if (!number.isEmpty())
            numbers.m_athletes[number].append(row.at(0).toInt());
    }
    return numbers;
}

QList<int> MeetingNumbers::holders(const QString& number) const { return m_athletes.value(number); }

// Gives 0 both when nobody holds the number and when several do, so a shared number is not settled
// by chance.
int MeetingNumbers::athleteOf(const QString& number) const
{
    const QList<int> held = holders(number);
    return held.size() == 1 ? held.front() : 0;
}

// Gives an empty list for no program row or one that does not exist. Round "F" is read from
// PARTICIPATE for the whole event, without a heat condition; other rounds come from HEATPART for
// the round and heat.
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

QString athleteText(const Select& select, int athleteNo)
{
    const fb::Query row = select(str("select NUMBER, SURNAME, FIRSTNAME from ATHLETE where ATHLETENO=:ATHLETENO"),
                                 {{str("ATHLETENO"), athleteNo}});
    if (row.isEmpty())
        return str("athlete ") + QString::number(athleteNo);
    return str("number ") + row.asString(str("NUMBER")).trimmed() + str(" (") + row.asString(str("SURNAME")).trimmed()
           + str(", ") + row.asString(str("FIRSTNAME")).trimmed() + str(")");
}

// The heat has precedence: if one starter holds 15, that starter is taken even when another
// athlete of the meeting has 15 too. The meeting is consulted only when no starter holds the
// number.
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
    // No athlete is chosen here; the holders are returned so the caller can name them.
    if (match.holders.size() > 1) {
        match.kind = NumberMatch::Kind::TwoStarters;
        return match;
    }
    match.holders = numbers.holders(number);
    match.kind = match.holders.isEmpty() ? NumberMatch::Kind::Nobody : NumberMatch::Kind::OtherHeat;
    // OtherHeat is also the kind when several athletes hold the number; the athlete is then 0 and
    // the holders tell them apart.
    match.athleteNo = match.holders.size() == 1 ? match.holders.front() : 0;
    return match;
}

// The key is the lane or the athlete, depending on the kind of the race. 0 means no key: a lane
// above the largest, or a number held by nobody or by more than one. An athlete of another heat is
// still accepted if the number is theirs alone.
int derivedKey(const FileKey& file, bool byAthletes, const std::vector<HeatStarter>& starters,
               const MeetingNumbers& numbers)
{
    if (!byAthletes)
        return file.lane <= kLargestLane ? file.lane : 0;
    return matchNumber(file.number, starters, numbers).athleteNo;
}

// keyedLines reads these columns by position, so their order must agree with it and with the query
// in raceLine.
const QString kRaceLinesSql = QStringLiteral("select RANKNO, PLACE, PERFORMANCE, DISQ_STATUS, ATH_OR_LANE, OLDNO, RACENO"
                                             " from EIF_RANK where RACENO=:RACENO or RACENO=:FURTHERNO order by PLACE, RANKNO");

fb::Params raceLinesParams(int raceNo) { return {{str("RACENO"), raceNo}, {str("FURTHERNO"), -raceNo}}; }

// Works in two passes because a row of further facts may come before or after its line; the rows
// are first collected by the line's RANKNO, then applied. The result therefore does not depend on
// the query's order, apart from the order of the lines themselves.
std::vector<KeyedLine> keyedLines(const fb::Query& rows)
{
    std::vector<KeyedLine> lines;
    // A row of further facts, by the RANKNO of its line: OLDNO, DISQ_STATUS and PERFORMANCE.
    QHash<int, std::tuple<QVariant, int, QString>> further;
    for (const auto& row : rows.rows()) {
        // A negative RACENO is no result line. The set-aside mark also comes this way and is filed
        // under 0.
        if (row.at(6).toInt() < 0) {
            further.insert(row.at(4).toInt(), {row.at(5), row.at(3).toInt(), row.at(2).toString()});
            continue;
        }
        const int status = row.at(3).toInt();
        lines.push_back({row.at(0).toInt(), row.at(1).toInt(), row.at(2).toString(), status, row.at(4).toInt(),
                         unpackLineFacts(row.at(5), status), row.at(5)});
    }
    for (KeyedLine& line : lines) {
        const auto more = further.constFind(line.rankNo);
        if (line.facts && more != further.constEnd())
            addFurtherFacts(*line.facts, std::get<0>(*more), std::get<1>(*more), std::get<2>(*more));
    }
    return lines;
}

namespace {

// A line as the file gives it, for telling the lines of two copies apart.
bool sameFileLine(const KeyedLine& a, const KeyedLine& b)
{
    // Compares what the file said and leaves out key and current status, so a line the operator
    // corrected still matches its uncorrected twin in a new copy. Lines without facts match
    // nothing.
    return a.facts && b.facts && a.place == b.place && a.facts->file == b.facts->file
           && a.performance.trimmed() == b.performance.trimmed();
}

}  // namespace

bool CarriedCorrections::carriesKeys() const
{
    return std::any_of(lines.begin(), lines.end(), [](const CorrectedLine& line) { return line.key; });
}

// Moves the operator's key and status from an earlier copy onto the new lines, which are changed
// in memory only. A correction moves when its line is found exactly once in both copies; the
// others are returned in differing, so none is lost silently.
CarriedCorrections carryCorrections(const std::vector<KeyedLine>& earlier, std::vector<KeyedLine>& lines)
{
    CarriedCorrections carried;
    for (const KeyedLine& old : earlier) {
        if (!old.facts || (!old.facts->corrected && !old.facts->statusCorrected))
            continue;
        const CorrectedLine corrected{old, old.facts->corrected, old.facts->statusCorrected};
        std::vector<KeyedLine*> now;
        for (KeyedLine& line : lines)
            if (sameFileLine(old, line))
                now.push_back(&line);
        // The count includes the line itself, so 1 means unique. With two identical lines in the
        // earlier copy it could not be told which one the correction belongs to.
        const auto twins = std::count_if(earlier.begin(), earlier.end(),
                                         [&](const KeyedLine& other) { return sameFileLine(old, other); });
        if (now.size() != 1 || twins != 1) {
            carried.differing.push_back(corrected);
            continue;
        }
        KeyedLine& line = *now.front();
        // Key and status are carried separately, so a line with only its status corrected keeps
        // the key derived for the new copy.
        if (old.facts->corrected) {
            line.key = old.key;
            line.facts->corrected = true;
        }
        if (old.facts->statusCorrected) {
            line.status = old.status;
            line.facts->statusCorrected = true;
        }
        carried.lines.push_back(corrected);
    }
    return carried;
}

// Takes the corrections off in memory and returns them. The status goes back to the file's; the
// key value stays but is no longer marked as the operator's, leaving settleRaceKeys to derive it
// again once the lines are written.
CarriedCorrections dropCorrections(std::vector<KeyedLine>& lines)
{
    CarriedCorrections dropped;
    for (KeyedLine& line : lines) {
        if (!line.facts || (!line.facts->corrected && !line.facts->statusCorrected))
            continue;
        // Copied before the reset, so the result still shows the operator's key and status.
        dropped.lines.push_back({line, line.facts->corrected, line.facts->statusCorrected});
        line.facts->corrected = false;
        if (line.facts->statusCorrected) {
            line.facts->statusCorrected = false;
            line.status = line.facts->file.status;
        }
    }
    return dropped;
}

}  // namespace eif

namespace eif::unit {

std::vector<KeyedLine> raceLines(int raceNo) { return keyedLines(db::select(kRaceLinesSql, raceLinesParams(raceNo))); }

// Reads the line together with its row of further facts, which names the line in ATH_OR_LANE.
// Without that second condition a large lane or a corrected status would come back incomplete.
std::optional<KeyedLine> raceLine(int raceNo, int rankNo)
{
    const std::vector<KeyedLine> lines = keyedLines(
        db::select(str("select RANKNO, PLACE, PERFORMANCE, DISQ_STATUS, ATH_OR_LANE, OLDNO, RACENO from EIF_RANK")
                       + str(" where (RACENO=:RACENO and RANKNO=:RANKNO) or (RACENO=:FURTHERNO and ATH_OR_LANE=:RANKNO)"),
                   raceLinesParams(raceNo).set(str("RANKNO"), rankNo)));
    if (lines.empty())
        return std::nullopt;
    return lines.front();
}

// Replaces the race's mark. Whether it came off a joined race has to be read from the old mark
// before that is deleted, and it is kept only while the race is neither linked nor joined.
void markSetAside(int raceNo, std::optional<int> heatHolds)
{
    // Unlinked from a joined race since it was last linked, it lies there still.
    const fb::Query off = db::select(str("select m.PLACE from EIF_RACE r join EIF_RANK m on m.RACENO = -r.RACENO and m.ATH_OR_LANE = 0")
                                         + str(" where r.RACENO = :RACENO and coalesce(r.PROGRAM_PROGNO, 0) = 0 and r.MATCH <> :JOIN"),
                                     {{str("RACENO"), raceNo}, {str("JOIN"), int(MatchJoin)}});
    const int offJoined = !off.isEmpty() && off.asInt(str("PLACE")) == 1 ? 1 : 0;
    // Deleting and inserting, rather than updating, gives the mark a new RANKNO, which is the
    // value setAsideAtSql returns.
    db::exec(str("delete from EIF_RANK where RACENO=:FURTHERNO and ATH_OR_LANE=0"), {{str("FURTHERNO"), -raceNo}});
    db::exec(str("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS, OLDNO)")
                 + str(" select NEXT_NO, :FURTHERNO, :OFF_JOINED, 0, '', 0, :HELD from GEN_NEXT_GLOBAL_NO"),
             {{str("FURTHERNO"), -raceNo}, {str("OFF_JOINED"), offJoined}, {str("HELD"), packHeldThen(heatHolds)}});
}

// Updates an existing mark and leaves its held copy as recorded. A new mark is written only for a
// race off a joined one, with -1 for nothing recorded; otherwise a missing mark already says the
// same.
void markUnlinked(int raceNo, bool fromJoinedRace)
{
    const fb::Params mark{{str("FURTHERNO"), -raceNo}, {str("OFF_JOINED"), fromJoinedRace ? 1 : 0}};
    if (db::exec(str("update EIF_RANK set PLACE=:OFF_JOINED where RACENO=:FURTHERNO and ATH_OR_LANE=0"), mark) == 0 && fromJoinedRace)
        db::exec(str("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS, OLDNO)")
                     + str(" select NEXT_NO, :FURTHERNO, :OFF_JOINED, 0, '', 0, -1 from GEN_NEXT_GLOBAL_NO"),
                 mark);
}

// Changes an existing mark only; for a race without one nothing is written.
void recordHeldThen(int raceNo, std::optional<int> heatHolds)
{
    db::exec(str("update EIF_RANK set OLDNO=:HELD where RACENO=:FURTHERNO and ATH_OR_LANE=0"),
             {{str("FURTHERNO"), -raceNo}, {str("HELD"), packHeldThen(heatHolds)}});
}

// Run it inside a transaction: the abort has to undo earlier writes as well. A line without facts
// gets its old OLDNO back unchanged, so a value from another program survives.
void writeLine(int raceNo, const KeyedLine& line)
{
    if (!db::execOne(str("update EIF_RANK set ATH_OR_LANE=:KEY, DISQ_STATUS=:STATUS, OLDNO=:OLDNO")
                         + str(" where RACENO=:RACENO and RANKNO=:RANKNO"),
                     {{str("KEY"), line.key},
                      {str("STATUS"), line.status},
                      {str("OLDNO"), line.facts ? QVariant(packLineFacts(*line.facts)) : line.oldNo},
                      {str("RACENO"), raceNo},
                      {str("RANKNO"), line.rankNo}}))
        throw db::Abort{};
    // The further row is removed first and written again only if still needed, so a withdrawn
    // correction leaves no outdated row behind.
    db::exec(str("delete from EIF_RANK where RACENO=:FURTHERNO and ATH_OR_LANE=:RANKNO"),
             {{str("FURTHERNO"), -raceNo}, {str("RANKNO"), line.rankNo}});
    if (line.facts && needsFurtherFacts(*line.facts))
        db::exec(kInsertFurtherFactsSql, furtherFactsParams(raceNo, line.rankNo, line.place, *line.facts));
}

RaceFlags raceFlags(int raceNo)
{
    const fb::Query row = db::select(str("select OLDNO from EIF_RACE where RACENO=:RACENO"), {{str("RACENO"), raceNo}});
    return row.isEmpty() ? RaceFlags{} : unpackRaceFlags(row.value(str("OLDNO")));
}

// Writes the whole set of flags at once; to change one, start from raceFlags, or the others and
// the row are reset.
void setRaceFlags(int raceNo, const RaceFlags& flags)
{
    // A value of 0 or above is the key the row had where another program copied it from: it stays.
    db::exec(str("update EIF_RACE set OLDNO=:OLDNO where MEETINGNO=:MEETINGNO and RACENO=:RACENO")
                 + str(" and (OLDNO is null or OLDNO < 0)"),
             {{str("OLDNO"), packRaceFlags(flags)}, {str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}});
}

// Brings the kind of the race and its lines' keys in step with its link and returns the kind. Say
// the event is not run in lanes and the lines have numbers 12 and 15: the kind becomes
// AssignAthletes, 12 takes its one starter's athlete number, and 15, held by no starter but by two
// others, gets 0.
int settleRaceKeys(int raceNo)
{
    const fb::Query race = db::select(str("select PROGRAM_PROGNO, ASSIGN_ATH_OR_LANE, MATCH, OLDNO from EIF_RACE")
                                          + str(" where MEETINGNO=:MEETINGNO and RACENO=:RACENO"),
                                      {{str("MEETINGNO"), cm.nMeetNo}, {str("RACENO"), raceNo}});
    if (race.isEmpty())
        return AssignNotChosen;
    // A joined race is left alone: its athletes are held per place in EIF_JOIN_RANK, not derived
    // from one linked heat.
    if (race.asInt(str("MATCH")) == MatchJoin)
        return race.asInt(str("ASSIGN_ATH_OR_LANE"));
    const int programNo = race.asInt(str("PROGRAM_PROGNO"));
    const int assign = race.asInt(str("ASSIGN_ATH_OR_LANE"));
    const RaceFlags flags = unpackRaceFlags(race.value(str("OLDNO")));
    const std::vector<KeyedLine> lines = raceLines(raceNo);
    // A number that cannot be kept is a number all the same: its line is never matched by its position.
    const bool numbered = std::any_of(lines.begin(), lines.end(), [](const KeyedLine& l) {
        return l.facts && (!l.facts->file.number.isEmpty() || l.facts->file.unkept);
    });
    // Keys the operator set, or keys of which nothing tells where they came from, are of the kind they are.
    const bool standing = std::any_of(lines.begin(), lines.end(), [](const KeyedLine& l) { return l.keyStands(); });
    int kind = assign;
    // The kind follows the event the race is linked to, unless the operator chose it or set a key of it.
    if (programNo > 0 && !flags.kindByOperator && !standing) {
        const TEifEventRoundHeat erh = ZEifProgramEventRoundHeat(programNo);
        if (erh.eventNo > 0) {
            // Athletes need both an event outside lanes and at least one number. If either is
            // missing, a race kept by athletes falls back to not chosen, while another kind stays,
            // and the keys become lanes.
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
    // Facts are read here and below without a test, which depends on keyStands() being true for a
    // line that has none.
    const bool elsewhere = byAthletes && std::any_of(lines.begin(), lines.end(), [&](const KeyedLine& line) {
        return !line.keyStands() && !line.facts->file.number.isEmpty()
               && std::none_of(starters.begin(), starters.end(),
                               [&](const HeatStarter& s) { return s.number == line.facts->file.number; });
    });
    const MeetingNumbers numbers = elsewhere ? MeetingNumbers::read(db::select) : MeetingNumbers{};
    // Created at the first key that differs, so settling a race that is already in step writes no
    // lines and can be repeated.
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

// For callers outside a transaction; inside a unit, settleRaceKeys is called directly. The
// resulting kind is not passed on.
bool ZEifSettleRaceKeys(int raceNo)
{
    return db::inOneTransaction([&] { eif::unit::settleRaceKeys(raceNo); }, str("The places could not be settled:"));
}
