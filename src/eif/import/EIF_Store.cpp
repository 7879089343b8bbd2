// Storing a loaded result file. The statements go straight to the engine so that a failure undoes the
// whole file and comes back as a text: the monitor reports it once and tries the file again later.
#include "eif/import/EIF_Store.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_FolderAndInfo.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_CopyTarget.h"
#include "eif/import/EIF_CorrectionsNote.h"
#include "eif/import/EIF_Join.h"
#include "eif/import/EIF_Keys.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifCodes.h"
#include "frame/ZDelimStr.h"
#include "frame/Zpopup.h"
#include "items/ItemTypes.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "frame/Zstring.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringTokenizer>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace {

// OLDNO keeps what the file says of the line (its competitor number and lane) and whether the key is the
// operator's; ATH_OR_LANE the key as settled.
const QString kInsertRank = str("insert into EIF_RANK ( \r RANKNO,RACENO,PLACE,ATH_OR_LANE,PERFORMANCE,DISQ_STATUS,OLDNO \r"
                                " ) select NEXT_NO, :RACENO, :PLACE, :ATH_OR_LANE, :PERFORMANCE, :DISQ_STATUS, :OLDNO"
                                " from GEN_NEXT_GLOBAL_NO");
// The same with its key number given, for a line that has further facts.
const QString kInsertNumberedRank = str("insert into EIF_RANK (RANKNO,RACENO,PLACE,ATH_OR_LANE,PERFORMANCE,DISQ_STATUS,OLDNO)"
                                        " values (:RANKNO, :RACENO, :PLACE, :ATH_OR_LANE, :PERFORMANCE, :DISQ_STATUS, :OLDNO)");

const QString kInsertRace = str("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_DATE_TIME, FILE_INFO, FILE_SIZE,"
                                " STATUS, ASSIGN_ATH_OR_LANE, MATCH, PROGRAM_PROGNO, PROGRAM_INFO, C_SEQ, C_HEAT,"
                                " C_DUPLICATE, C_RUN_IN_LANES, C_OVERWRITTEN, OLDNO)"
                                " values (:RACENO, :MEETINGNO, :FILE_NAME, :FILE_DATE_TIME, :FILE_INFO, :FILE_SIZE,"
                                " :STATUS, :ASSIGN_ATH_OR_LANE, :MATCH, :PROGRAM_PROGNO, :PROGRAM_INFO, :C_SEQ, :C_HEAT,"
                                " :C_DUPLICATE, :C_RUN_IN_LANES, :C_OVERWRITTEN, :OLDNO)");

// The races of the row in the heat the race is stored in, but the race, that do not have the code yet.
const QString kMarkHeatDuplicates = str("update EIF_RACE set C_DUPLICATE = :C_DUPLICATE where MEETINGNO = :MEETINGNO")
                                    + str(" and C_SEQ = :C_SEQ and C_HEAT = :C_HEAT and PROGRAM_PROGNO = :PROGRAMNO")
                                    + str(" and RACENO <> :RACENO and C_DUPLICATE is distinct from :C_DUPLICATE");
// The races named by their numbers that do not have the code yet.
const QString kMarkDuplicates = str("update EIF_RACE set C_DUPLICATE = :C_DUPLICATE where C_DUPLICATE is distinct from")
                                + str(" :C_DUPLICATE and RACENO in ") + eif::raceNoSlots();

// A name in upper case as the database compares the stored names: cast to the column's own type first, so
// that the upper case of a character the column holds is one it holds too.
const QString kFoldedName = str("upper(cast(:FILE_NAME as type of column EIF_RACE.FILE_NAME))");

// The claim of a file: its rows go in without waiting for anyone, and the look for other copies of the
// file that follows sees another transaction's uncommitted row of the same heat as a conflict at once
// (no record versions), so that a store never waits for another PC and two PCs never both store it.
const fb::TxParams kClaimTx{fb::Access::ReadWrite, fb::Isolation::ReadCommittedNoRecordVersion, false, std::nullopt};

// The other races of the name (without regard to case) in the heat the file is stored in and the heat its
// link moves it to: another PC stores the same file in the same heat and links it to the same row. The
// heats come first, so that only the races of these heats are looked at.
// With them, the races of these heats linked to a program row, with their statuses: those a burst's stores
// did not read, linked by another PC meanwhile, would change the duplicate codes.
// The name comes in upper case as the store folded it once, not folded again for each race.
const QString kSameNameColumns = str("select RACENO, ") + eif::raceStampColumn(str("FILE_DATE_TIME"))
                                 + str(", FILE_SIZE, C_OVERWRITTEN, PROGRAM_PROGNO, STATUS, iif(upper(FILE_NAME) = :UPPER_NAME, 1, 0)");
const QString kInHeats = str(" from EIF_RACE where ((MEETINGNO = :MEETINGNO and C_SEQ = :C_SEQ and C_HEAT = :C_HEAT)")
                         + str(" or (MEETINGNO = :MEETINGNO and C_SEQ = :LINK_SEQ and C_HEAT = :LINK_HEAT))")
                         + str(" and RACENO <> :RACENO");

// A race aliased r of the name given in upper case (UPPER_NAME) and by its beginning that no case changes (NAME_START,
// nameStart): the engine compares that beginning as it is stored before it folds the name.
const QString kOfName = str("(r.FILE_NAME starting with :NAME_START and upper(r.FILE_NAME) = :UPPER_NAME)");
// The races of a name given in upper case, and those of the whole meeting with their names in upper case,
// as StoredRace holds them.
const QString kRacesOfName = str("select r.RACENO, r.FILE_DATE_TIME, r.FILE_SIZE, r.C_OVERWRITTEN from EIF_RACE r")
                             + str(" where r.MEETINGNO = :MEETINGNO and ") + kOfName;
const QString kRacesOfMeeting = str("select RACENO, FILE_DATE_TIME, FILE_SIZE, C_OVERWRITTEN, upper(FILE_NAME)")
                                + str(" from EIF_RACE where MEETINGNO = :MEETINGNO and FILE_NAME is not null")
                                + str(" order by C_OVERWRITTEN, RACENO");

// The races set aside (Replaced, Ignored) of a file's size whose infos may give its mark: the engine looks for the
// fields of the mark in their infos (MARK_LIKE, markLike), and the reads compare the fields themselves.
const QString kSetAsideOfMark = str("(r.STATUS in (:REPLACED, :IGNORED) and r.FILE_SIZE = :FILE_SIZE")
                                + str(" and coalesce(r.FILE_INFO, '') like :MARK_LIKE escape '\\')");

using eif::compared;

// The beginning of a name in upper case that no change of case makes: its characters up to the first letter or character
// beyond ASCII. No other character is any of these in upper case, so a name of that upper case begins with them.
QString nameStart(const QString& upper)
{
    qsizetype end = 0;
    while (end < upper.size() && upper.at(end).unicode() < 0x80 && !upper.at(end).isLetter())
        ++end;
    return upper.left(end);
}

// The values of kOfName for the name in upper case.
fb::Params& addNameParams(fb::Params& params, const QString& upper)
{
    return params.add(str("UPPER_NAME"), upper).add(str("NAME_START"), nameStart(upper));
}

// A pattern of LIKE that every info with the mark's fields matches: each field after a "#", in their order, with any
// text between and after them. A field beyond ASCII may be any text there, as the column's character set may not
// hold it as given.
QString markLike(const QStringList& mark)
{
    qsizetype last = mark.size();
    while (last > 0 && mark.at(last - 1).isEmpty())
        --last;
    QString like = str("%");
    for (qsizetype i = 0; i < last; ++i) {
        const QString& field = mark.at(i);
        like += QLatin1Char('#');
        if (std::all_of(field.cbegin(), field.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
            for (const QChar c : field) {
                if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
                    like += QLatin1Char('\\');
                like += c;
            }
        }
        like += QLatin1Char('%');
    }
    return like;
}

// The values of kSetAsideOfMark for a file of the size with the mark's fields.
void addSetAsideParams(fb::Params& params, qint64 size, const QStringList& mark)
{
    params.add(str("REPLACED"), int(eif::RaceReplaced));
    params.add(str("IGNORED"), int(eif::RaceIgnore));
    params.add(str("FILE_SIZE"), size);
    params.add(str("MARK_LIKE"), markLike(mark));
}

// Whether the info's mark fields are those given (eif::markFields), read where they stand.
bool givesMark(QStringView info, const QStringList& mark)
{
    qsizetype field = 0;
    for (QStringView text : QStringTokenizer(info, u'#')) {
        if (field >= 4) {
            while (text.endsWith(u' '))
                text.chop(1);
            if (text != mark.at(field - 4))
                return false;
        }
        if (++field > 6)
            return true;
    }
    for (; field <= 6; ++field)
        if (field >= 4 && !mark.at(field - 4).isEmpty())
            return false;
    return true;
}

// Whether the race of the row (as storedRaceColumns gives it) is set aside with the size and the mark's fields.
bool isSetAsideOfMark(const std::vector<QVariant>& row, qint64 size, const QStringList& mark)
{
    const int status = row.at(2).toInt();
    return (status == eif::RaceReplaced || status == eif::RaceIgnore) && !row.at(7).isNull() && row.at(7).toLongLong() == size
           && givesMark(row.at(6).toString(), mark);
}

// The character sets (CHARSET) of EIF_RACE's columns named, as "'FILE_NAME', 'FILE_INFO'".
QString raceColumnsCharsetSql(const QString& columns)
{
    return str("select trim(cs.RDB$CHARACTER_SET_NAME) as CHARSET from RDB$RELATION_FIELDS rf")
           + str(" join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE")
           + str(" join RDB$CHARACTER_SETS cs on cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID")
           + str(" where rf.RDB$RELATION_NAME = 'EIF_RACE' and rf.RDB$FIELD_NAME in (") + columns + QLatin1Char(')');
}

eif::StoredRace storedRace(const std::vector<QVariant>& row)
{
    eif::StoredRace race;
    race.raceNo = row.at(0).toInt();
    race.stamp = eif::raceStamp(row.at(1));
    race.size = row.at(2).isNull() ? -1 : row.at(2).toLongLong();
    if (!row.at(3).isNull())
        race.copyNo = row.at(3).toInt();
    return race;
}

// The order in which the races of a name are kept: by copy number, none first, then by race number.
bool storedBefore(const eif::StoredRace& a, const eif::StoredRace& b)
{
    const int copyA = a.copyNo.value_or(std::numeric_limits<int>::min());
    const int copyB = b.copyNo.value_or(std::numeric_limits<int>::min());
    return copyA != copyB ? copyA < copyB : a.raceNo < b.raceNo;
}

// The codec name of a single-byte character set of the engine; empty for any other.
QString singleByteCodec(const QString& charset)
{
    const QString upper = charset.trimmed().toUpper();
    if (upper.startsWith(str("WIN125")) && upper.size() == 7)
        return str("windows-") + upper.mid(3);
    if (upper.startsWith(str("ISO8859_")))
        return str("ISO-8859-") + upper.mid(8);
    return {};
}

// True when the character set holds the character, tried by a round trip through its codec.
bool holds(const QString& codec, const QString& character)
{
    QStringEncoder encode(codec.toLatin1().constData());
    QStringDecoder decode(codec.toLatin1().constData());
    if (!encode.isValid() || !decode.isValid())
        return false;
    const QByteArray bytes = encode(character);
    if (encode.hasError())
        return false;
    const QString back = decode(bytes);
    return !decode.hasError() && back == character;
}

// The rank rows with their further facts on the open transaction; throws fb::Error. A line whose facts
// need a row of further facts takes its key number first, so that that row can name it.
void insertRanks(fb::Transaction& transaction, int raceNo, const std::vector<eif::KeyedLine>& lines)
{
    if (lines.empty())
        return;
    std::optional<fb::Statement> insert;
    std::optional<fb::Statement> numbered;
    std::optional<fb::Statement> further;
    for (const eif::KeyedLine& line : lines) {
        const int oldNo = line.facts ? eif::packLineFacts(*line.facts) : 0;
        fb::Params params{{str("RACENO"), raceNo},
                          {str("PLACE"), line.place},
                          {str("ATH_OR_LANE"), line.key},
                          {str("PERFORMANCE"), line.performance.isNull() ? str("") : line.performance},
                          {str("DISQ_STATUS"), line.status},
                          {str("OLDNO"), oldNo}};
        int rows = 0;
        if (line.facts && eif::needsFurtherFacts(*line.facts)) {
            const int rankNo = fb::Query(transaction, str("select NEXT_NO from GEN_NEXT_GLOBAL_NO")).asInt(str("NEXT_NO"));
            if (!numbered)
                numbered.emplace(transaction, kInsertNumberedRank);
            rows = numbered->execute(params.set(str("RANKNO"), rankNo));
            if (!further)
                further.emplace(transaction, eif::kInsertFurtherFactsSql);
            rows = std::min(rows, further->execute(eif::furtherFactsParams(raceNo, rankNo, line.place, *line.facts)));
        } else {
            if (!insert)
                insert.emplace(transaction, kInsertRank);
            rows = insert->execute(params);
        }
        if (rows != 1)
            throw fb::Error(str("A result line was not stored."), 0, 0, kInsertRank);
    }
}

eif::Select selectOn(fb::Transaction& transaction)
{
    return [&transaction](const QString& sql, const fb::Params& params) { return fb::Query(transaction, sql, params); };
}

// The text of a number that cannot be kept, as the further facts keep it: empty where EIF_RANK cannot hold it.
QString heldNumberText(const QString& number)
{
    const bool held = number.size() <= eif::kLargestKeptText
                      && std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    return held ? number : QString();
}

// The lines with what the file says of them and the keys the program derives: for a race kept by athletes
// by the athletes the numbers name among the heat's starters (none: not linked) and the meeting's athletes,
// else the file's lanes.
std::vector<eif::KeyedLine> keyedLines(const std::vector<eif::RankLine>& ranks, bool byAthletes,
                                       const std::vector<eif::HeatStarter>& starters, const eif::MeetingNumbers& numbers)
{
    std::vector<eif::KeyedLine> lines;
    lines.reserve(ranks.size());
    for (const eif::RankLine& rank : ranks) {
        eif::LineFacts facts;
        facts.file.number = eif::numberText(rank.number);
        facts.file.lane = std::max(rank.lane, 0);
        facts.file.status = rank.status;
        if (!eif::isKeptNumber(facts.file.number)) {
            facts.file.unkept = true;
            facts.file.unkeptText = heldNumberText(facts.file.number);
            facts.file.number.clear();
        }
        eif::KeyedLine line;
        line.place = rank.place;
        line.performance = rank.performance.isNull() ? str("") : rank.performance;
        line.status = rank.status;
        line.key = eif::derivedKey(facts.file, byAthletes, starters, numbers);
        line.facts = facts;
        lines.push_back(line);
    }
    return lines;
}

// The numbers of the lines that cannot be kept with them, each with what it is ("12AB" has letters other
// than one at either end), joined by "; "; empty when every number can.
QString unkeptNumbers(const std::vector<eif::RankLine>& ranks)
{
    QStringList numbers;
    QStringList unkept;
    for (const eif::RankLine& rank : ranks) {
        const QString number = eif::numberText(rank.number);
        if (!eif::isKeptNumber(number) && !numbers.contains(number)) {
            numbers << number;
            unkept << str("\"") + number + str("\" ") + eif::unkeptNumberReason(number);
        }
    }
    return unkept.join(str("; "));
}

// True when a line of the file gives a competitor number, also one that cannot be kept.
bool givesNumbers(const std::vector<eif::RankLine>& ranks)
{
    return std::any_of(ranks.begin(), ranks.end(), [](const eif::RankLine& rank) { return !eif::numberText(rank.number).isEmpty(); });
}

// The lines at places beyond the largest lane a key takes, for the note: "place 3 (1200)".
QString beyondLanes(const std::vector<eif::RankLine>& ranks)
{
    QStringList beyond;
    for (const eif::RankLine& rank : ranks)
        if (rank.lane > eif::kLargestLane)
            beyond << str("place ") + QString::number(rank.place) + str(" (") + QString::number(rank.lane) + QLatin1Char(')');
    return beyond.join(str(", "));
}

// The source of a row's corrections, as a new copy of the row takes them.
struct TEarlierRace {
    int raceNo = 0;
    QString fileName;
    int copyNo = 0;
    int assign = 0;
    eif::RaceFlags flags;
};

// Races stored before, each read as it is now when it is first asked for, and their lines (as the store read them).
class TEarlierRaces {
public:
    explicit TEarlierRaces(eif::StoreReads& reads) : m_reads(reads), m_transaction(reads.transaction()) {}
    std::optional<TEarlierRace> race(int raceNo)
    {
        const fb::Query row(m_transaction,
                            str("select FILE_NAME, C_OVERWRITTEN, ASSIGN_ATH_OR_LANE, OLDNO from EIF_RACE where RACENO=:RACENO"),
                            {{str("RACENO"), raceNo}});
        if (row.isEmpty())
            return std::nullopt;
        return TEarlierRace{raceNo, row.asString(str("FILE_NAME")), row.asInt(str("C_OVERWRITTEN")),
                            row.asInt(str("ASSIGN_ATH_OR_LANE")), eif::unpackRaceFlags(row.value(str("OLDNO")))};
    }
    // The lines of the race with their facts.
    const std::vector<eif::KeyedLine>& lines(int raceNo) { return m_reads.raceLines(raceNo); }

private:
    eif::StoreReads& m_reads;
    fb::Transaction& m_transaction;
};

// The local form of the file's time stamp, which names the same file.
QString localStampOf(const TEifRaceRow& row, const QString& fileDateTime)
{
    return row.localDateTime.isEmpty() ? fileDateTime : row.localDateTime.left(eif::kFileDateTimeWidth);
}

// A sequence and heat as EIF_RACE keeps them.
struct THeat {
    int sequence = 0;
    int heat = 0;
};

// The stored copy that is this file, when the meeting holds as many copies of it as the file's
// occurrence in the folder counts: the occurrence-th of them.
std::optional<TEifStoreResult> storedCopy(const std::vector<eif::StoredRace>& copies, int occurrence)
{
    if (int(copies.size()) < std::max(occurrence, 1))
        return std::nullopt;
    const eif::StoredRace& copy = copies.at(size_t(std::max(occurrence, 1) - 1));
    TEifStoreResult stored;
    stored.raceNo = copy.raceNo;
    stored.copyNo = copy.copyNo.value_or(0);
    stored.alreadyStored = true;
    return stored;
}

std::vector<eif::StoredRace> copiesIn(const fb::Query& rows)
{
    std::vector<eif::StoredRace> copies;
    for (const std::vector<QVariant>& row : rows.rows())
        copies.push_back(storedRace(row));
    std::sort(copies.begin(), copies.end(), storedBefore);
    return copies;
}

// The races of the name that are this file: its time stamp in either form, and its size.
std::vector<eif::StoredRace> copiesOfFile(const std::vector<eif::StoredRace>& races, const TEifRaceRow& row,
                                          const QString& fileDateTime)
{
    const QString utc = compared(fileDateTime);
    const QString local = compared(localStampOf(row, fileDateTime));
    std::vector<eif::StoredRace> copies;
    for (const eif::StoredRace& race : races) {
        const QString stamp = compared(race.stamp);
        if (race.size == row.fileSize && (stamp == utc || stamp == local))
            copies.push_back(race);
    }
    return copies;
}

}  // namespace

namespace eif {

namespace {

// storedRaceColumns with the file name given as an expression.
QString storedRaceColumnsNaming(const QString& fileName)
{
    return str("select r.RACENO, r.PROGRAM_PROGNO, r.STATUS, r.OLDNO, r.MATCH, ") + fileName + str(" as FILE_NAME, r.FILE_INFO,")
           + str(" r.FILE_SIZE, r.C_OVERWRITTEN, iif(r.C_RUN_IN_LANES is null, 1, 0) as LINKING, 0 as NO_PLACES,")
           + str(" r.ASSIGN_ATH_OR_LANE, 0 as SET_ASIDE_AT, cast(null as integer) as HELD_THEN,")
           + str(" r.RDB$RECORD_VERSION as ROW_VERSION");
}

}  // namespace

const QString& storedRaceColumns()
{
    static const QString columns = storedRaceColumnsNaming(str("r.FILE_NAME"));
    return columns;
}

QStringList markFields(const QString& info)
{
    const QList<QStringView> fields = QStringView(info).split(QLatin1Char('#'));
    QStringList mark;
    for (qsizetype field = 4; field <= 6; ++field)
        mark << compared(field < fields.size() ? fields.at(field).toString() : QString());
    return mark;
}

QString compared(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString raceStampColumn(const QString& column)
{
    return str("cast(") + column + str(" as varchar(") + QString::number(kFileDateTimeWidth) + str(") character set octets)");
}

QString raceStamp(const QVariant& stamp)
{
    return stamp.typeId() == QMetaType::QByteArray ? QString::fromLatin1(stamp.toByteArray()) : stamp.toString();
}

QString numberSlots(const QString& name)
{
    QStringList names;
    for (int i = 1; i <= kRaceNoSlots; ++i)
        names << QLatin1Char(':') + name + QLatin1Char('_') + QString::number(i);
    return QLatin1Char('(') + names.join(str(", ")) + QLatin1Char(')');
}

fb::Params numberSlotValues(const QString& name, const std::vector<int>& numbers, std::size_t from)
{
    // The names of the slots, made once for each name asked for.
    static thread_local std::map<QString, std::vector<QString>> slotNames;
    std::vector<QString>& names = slotNames[name];
    if (names.empty())
        for (int i = 1; i <= kRaceNoSlots; ++i)
            names.push_back(name + QLatin1Char('_') + QString::number(i));
    fb::Params values;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t at = from + i;
        values.add(names[i], at < numbers.size() ? numbers[at] : numbers.at(from));
    }
    return values;
}

QString raceNoSlots() { return numberSlots(str("RACE")); }

fb::Params raceNoSlotValues(const std::vector<int>& raceNos, std::size_t from) { return numberSlotValues(str("RACE"), raceNos, from); }

StoreReads::StoreReads(bool wholeMeeting) : m_wholeMeeting(wholeMeeting) {}

StoreReads::~StoreReads() = default;

fb::Transaction& StoreReads::transaction()
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module)
        throw fb::Error(str("Database not created (nor opened)"));
    // What the stores read of the athletes and of earlier copies they read as committed, so that another
    // program's unfinished edits there neither stop nor delay them.
    if (!m_transaction || &m_transaction->connection() != &module->dbsCore)
        m_transaction = std::make_unique<fb::Transaction>(module->dbsCore, fb::TxParams::view());
    if (!m_transaction->isActive())
        m_transaction->start();
    return *m_transaction;
}

QString StoreReads::folded(const QString& name)
{
    const auto known = m_folded.constFind(name);
    if (known != m_folded.constEnd())
        return *known;
    // Every character set of the engine folds the letters of ASCII as ASCII does.
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return *m_folded.insert(name, compared(name.toUpper()));
    const fb::Query upper(transaction(), str("select ") + kFoldedName + str(" from RDB$DATABASE"),
                          {{str("FILE_NAME"), name}});
    return *m_folded.insert(name, compared(upper.rows().front().at(0).toString()));
}

bool StoreReads::anyNamed(const TEifRaceRow& row)
{
    startStore(row);
    m_readAhead = m_walk.has_value();
    return !racesNamed(row.fileName.left(kFileNameWidth)).empty();
}

int StoreReads::nameRow(const TEifRaceRow& row)
{
    const QString fileName = row.fileName.left(kFileNameWidth);
    const int nameRound = row.nameRound < 0 ? ZEifFileNameRound(fileName) : row.nameRound;
    return findProgram(ZEifInfoSeqHeatAndItem(row.fileInfo.left(kInfoWidth)).seqHeat, nameRound).programNo;
}

std::vector<StoredRace> StoreReads::racesNamed(const QString& name)
{
    if (m_wholeMeeting && !m_meetingRead) {
        const fb::Query rows(transaction(), kRacesOfMeeting, {{str("MEETINGNO"), cm.nMeetNo}});
        for (const std::vector<QVariant>& row : rows.rows())
            m_races[compared(row.at(4).toString())].push_back(storedRace(row));
        m_meetingRead = true;
    }
    const QString upper = folded(name);
    auto known = m_races.find(upper);
    if (known != m_races.end())
        return *known;
    if (m_wholeMeeting)
        return {};
    fb::Params params{{str("MEETINGNO"), cm.nMeetNo}};
    return *m_races.insert(upper, copiesIn(fb::Query(transaction(), kRacesOfName, addNameParams(params, upper))));
}

void StoreReads::startStore(const TEifRaceRow& row)
{
    m_raceLines.clear();
    // A burst reads the meeting's races once for all its files.
    if (m_wholeMeeting)
        return;
    const StoreWalk sought = walkOf(row);
    if (std::exchange(m_readAhead, false) && m_walk == sought)
        return;
    // Each file's store reads the rows' races as committed when it starts.
    m_linked.reset();
    m_unlinked.reset();
    m_walk.reset();
    walk(sought);
}

StoreReads::StoreWalk StoreReads::walkOf(const TEifRaceRow& row)
{
    const QString fileInfo = row.fileInfo.left(kInfoWidth);
    const UnlinkedColumns heat = unlinkedColumns(fileInfo);
    return {folded(row.fileName.left(kFileNameWidth)), nameRow(row), {heat.sequence, heat.heat}, row.fileSize, fileInfo};
}

void StoreReads::walk(const StoreWalk& sought)
{
    // The rows as the copy choice reads them (storedRaceColumns), with the time stamps of the name's races. The columns
    // every row has alike are not read: they are put in as the rows are kept, and which of them are the name's races is
    // told by their names here rather than by the engine for each race again. The names and infos come as their bytes,
    // turned into text here (heldText), unless their character set is one this cannot read. The conditions the engine
    // weighs for every race of the meeting come cheapest first, the name's upper case last.
    const auto sqlOf = [](bool asBytes) {
        // As many bytes as the column's characters can take in any character set.
        const auto text = [asBytes](const QString& column, int width) {
            return asBytes ? str("cast(") + column + str(" as varchar(") + QString::number(width * 4) + str(") character set octets)")
                           : column;
        };
        return str("select r.RACENO, r.PROGRAM_PROGNO, r.STATUS, r.OLDNO, r.MATCH, ") + text(str("r.FILE_NAME"), kFileNameWidth)
               + str(", ") + text(str("r.FILE_INFO"), kInfoWidth) + str(", r.FILE_SIZE, r.C_OVERWRITTEN, iif(r.C_RUN_IN_LANES is null, 1, 0),")
               + str(" r.ASSIGN_ATH_OR_LANE, r.RDB$RECORD_VERSION, ") + raceStampColumn(str("r.FILE_DATE_TIME"))
               + str(", r.C_DUPLICATE from EIF_RACE r where r.MEETINGNO = :MEETINGNO and (r.PROGRAM_PROGNO = :PROGRAMNO")
               + str(" or (r.C_SEQ = :C_SEQ and r.C_HEAT = :C_HEAT) or ") + unlinkedFromSql(str(" = :PROGRAMNO"))
               + str(" or ") + kSetAsideOfMark + str(" or ") + kOfName + QLatin1Char(')');
    };
    static const QString asBytes = sqlOf(true);
    static const QString asText = sqlOf(false);
    // A row of none links or unlinks no race here.
    const int programNo = sought.programNo > 0 ? sought.programNo : -1;
    fb::Params params{{str("MEETINGNO"), cm.nMeetNo}, {str("PROGRAMNO"), programNo}, {str("C_SEQ"), sought.heat.sequence},
                      {str("C_HEAT"), sought.heat.heat}};
    addNameParams(params, sought.upperName);
    const QStringList mark = markFields(sought.info);
    addSetAsideParams(params, sought.size, mark);
    // Each row as storedRaceColumns gives it, followed by its time stamp.
    const auto rowOf = [](const std::vector<QVariant>& found, const QVariant& name, const QVariant& info) {
        return std::vector<QVariant>{found.at(0), found.at(1), found.at(2), found.at(3), found.at(4), name,       info,
                                     found.at(7), found.at(8), found.at(9), 0,           found.at(10), 0,         QVariant(),
                                     found.at(11), found.at(12)};
    };
    std::vector<std::vector<QVariant>> read;
    const fb::Query rows(transaction(), asBytes, params);
    for (const std::vector<QVariant>& found : rows.rows()) {
        const std::optional<QVariant> name = heldText(found.at(5));
        const std::optional<QVariant> info = heldText(found.at(6));
        if (!name || !info) {
            read.clear();
            break;
        }
        read.push_back(rowOf(found, *name, *info));
    }
    const bool readAsBytes = read.size() == rows.rows().size();
    const fb::Query asRead = readAsBytes ? fb::Query() : fb::Query(transaction(), asText, params);
    for (const std::vector<QVariant>& found : asRead.rows())
        read.push_back(rowOf(found, found.at(5), found.at(6)));
    for (const std::vector<QVariant>& found : (readAsBytes ? rows : asRead).rows())
        if (!found.at(13).isNull())
            m_duplicateCodes[found.at(0).toInt()] = {found.at(11).toLongLong(), found.at(13).toInt()};
    std::vector<StoredRace> named;
    std::vector<SetAsideRace> setAside;
    const std::vector<int> itsRow{sought.programNo};
    if (sought.programNo > 0) {
        if (!m_linked)
            m_linked.emplace();
        if (!m_unlinked)
            m_unlinked.emplace();
        m_linked->insert(sought.programNo, {});
        m_unlinked->insert(sought.programNo, {});
    }
    for (std::vector<QVariant>& row : read) {
        const int raceNo = row.at(0).toInt();
        if (!row.at(5).isNull() && folded(row.at(5).toString()) == sought.upperName) {
            StoredRace race;
            race.raceNo = raceNo;
            race.stamp = raceStamp(row.at(15));
            race.size = row.at(7).isNull() ? -1 : row.at(7).toLongLong();
            if (!row.at(8).isNull())
                race.copyNo = row.at(8).toInt();
            named.push_back(race);
        }
        if (isSetAsideOfMark(row, sought.size, mark))
            setAside.push_back({raceNo, sought.size, row.at(6).toString()});
        row.pop_back();
        if (sought.programNo > 0)
            keepLinked(itsRow, row);
        m_raceRows[raceNo] = std::move(row);
    }
    std::sort(named.begin(), named.end(), storedBefore);
    m_setAside[{sought.size, mark.join(QLatin1Char('#'))}] = std::move(setAside);
    m_races.insert(sought.upperName, named);
    m_walk = sought;
}

std::optional<QVariant> StoreReads::heldText(const QVariant& bytes)
{
    if (bytes.isNull())
        return QVariant();
    const QByteArray held = bytes.toByteArray();
    if (std::all_of(held.cbegin(), held.cend(), [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(held);
    // The race columns' character set, as the engine turns it into the connection's (UTF8): a character set of
    // single bytes through its codec, UTF8 as it is; another one is not read here.
    if (!m_textCharset) {
        const fb::Query charsets(transaction(), raceColumnsCharsetSql(str("'FILE_NAME', 'FILE_INFO'")));
        QStringList names;
        for (const std::vector<QVariant>& row : charsets.rows())
            names << row.at(0).toString().trimmed().toUpper();
        m_textCharset = names.size() == 2 && names.at(0) == names.at(1) ? names.at(0) : QString();
    }
    if (*m_textCharset == QLatin1String("UTF8") || *m_textCharset == QLatin1String("UNICODE_FSS"))
        return QString::fromUtf8(held);
    const QString codec = singleByteCodec(*m_textCharset);
    if (codec.isEmpty())
        return std::nullopt;
    QStringDecoder decode(codec.toLatin1().constData());
    if (!decode.isValid())
        return std::nullopt;
    QString text = decode(held);
    if (decode.hasError())
        return std::nullopt;
    return text;
}

const MeetingNumbers& StoreReads::numbers()
{
    if (!m_numbers)
        m_numbers = MeetingNumbers::read(selectOn(transaction()));
    return *m_numbers;
}

TEifSeqHeatProgram StoreReads::findProgram(const QString& seqHeat, int round)
{
    if (m_wholeMeeting) {
        if (!m_program)
            m_program = MeetingProgram::read(selectOn(transaction()));
        return m_program->findBySeqHeat(seqHeat, round);
    }
    if (!ZEifIsSeqHeat(seqHeat))
        return MeetingProgram().findBySeqHeat(seqHeat, round);
    const int sequence = ZEifParseSeqHeat(seqHeat).sequence;
    auto known = m_sequences.find(sequence);
    if (known == m_sequences.end())
        known = m_sequences.insert(sequence, MeetingProgram::readSequence(selectOn(transaction()), sequence));
    return known->findBySeqHeat(seqHeat, round);
}

const ProgramRowFacts* StoreReads::programRow(int programNo)
{
    if (m_program)
        return m_program->row(programNo);
    for (const MeetingProgram& sequence : std::as_const(m_sequences))
        if (const ProgramRowFacts* row = sequence.row(programNo))
            return row;
    auto known = m_rows.find(programNo);
    if (known == m_rows.end())
        known = m_rows.insert(programNo, MeetingProgram::readRow(selectOn(transaction()), programNo));
    return known->row(programNo);
}

std::vector<ProgramRowFacts> StoreReads::rowsOfEvent(int programNo)
{
    const ProgramRowFacts* row = programRow(programNo);
    if (!row)
        return {};
    const int eventNo = row->eventNo;
    const int sequence = row->sequence;
    const MeetingProgram* program = m_program ? &*m_program : nullptr;
    if (!program) {
        // The rows of a sequence's events are all of them.
        auto known = m_sequences.find(sequence);
        if (known == m_sequences.end())
            known = m_sequences.insert(sequence, MeetingProgram::readSequence(selectOn(transaction()), sequence));
        program = &*known;
    }
    std::vector<ProgramRowFacts> rows;
    for (const ProgramRowFacts* ofEvent : program->rowsOfEvent(eventNo))
        rows.push_back(*ofEvent);
    return rows;
}

const std::vector<HeatStarter>& StoreReads::starters(int programNo, bool withEvent)
{
    const auto known = m_starters.find(programNo);
    if (known != m_starters.end())
        return known->second;
    // A row of an event whose heats were read is known with them; else a heat's starters are read on their own unless
    // its event's are asked for.
    const bool eventRead = !m_wholeMeeting && !m_eventStarters.empty();
    const ProgramRowFacts* row = programNo > 0 && (m_wholeMeeting || withEvent || eventRead) ? programRow(programNo) : nullptr;
    // A final's starters are its event's entries: one select whatever is asked after it.
    if (!row || (!m_wholeMeeting && row->round == QLatin1String("F")))
        return m_starters[programNo] = heatStarters(selectOn(transaction()), programNo);
    if (!m_wholeMeeting) {
        auto event = m_eventStarters.find(row->eventNo);
        if (event == m_eventStarters.end() && !withEvent)
            return m_starters[programNo] = heatStarters(selectOn(transaction()), programNo);
        if (event == m_eventStarters.end()) {
            // The starters of every heat of the event in one select: a scan, as the meeting database has no index for
            // them, which a heat's own select makes too.
            event = m_eventStarters.emplace(row->eventNo, QHash<QString, std::vector<HeatStarter>>()).first;
            const fb::Query rows(transaction(),
                                 str("select p.ROUND, p.HEATNO, p.ATHLETENO, p.LANE, a.NUMBER from HEATPART p left join ATHLETE a")
                                     + str(" on a.ATHLETENO=p.ATHLETENO where p.EVENTNO=:EVENTNO"),
                                 {{str("EVENTNO"), row->eventNo}});
            for (const std::vector<QVariant>& starter : rows.rows()) {
                // A starter without round or heat is in no heat, as the heat's own select sees it; rounds compare
                // without their trailing blanks, as the engine compares them.
                if (starter.at(0).isNull() || starter.at(1).isNull())
                    continue;
                event->second[compared(starter.at(0).toString()) + QLatin1Char('|') + QString::number(starter.at(1).toInt())].push_back(
                    {starter.at(2).toInt(), starter.at(3).toInt(), numberText(starter.at(4).toString())});
            }
        }
        return m_starters[programNo] = event->second.value(row->round + QLatin1Char('|') + QString::number(row->heatNo));
    }
    // A burst reads the starters of the meeting's heats at its first heat, and of its finals at its first final.
    const Select select = selectOn(transaction());
    const fb::Params meeting{{str("MEETINGNO"), cm.nMeetNo}};
    if (row->round == QLatin1String("F")) {
        if (!m_finalStarters) {
            m_finalStarters.emplace();
            const fb::Query rows = select(
                str("select p.EVENTNO, p.ATHLETENO, p.LANE, a.NUMBER from PARTICIPATE p left join ATHLETE a on a.ATHLETENO=p.ATHLETENO")
                    + str(" where p.EVENTNO in (select e.EVENTNO from MYEVENT e where e.MEETINGNO=:MEETINGNO)"),
                meeting);
            for (const std::vector<QVariant>& starter : rows.rows())
                (*m_finalStarters)[starter.at(0).toInt()].push_back(
                    {starter.at(1).toInt(), starter.at(2).toInt(), numberText(starter.at(3).toString())});
        }
        return m_starters[programNo] = m_finalStarters->value(row->eventNo);
    }
    if (!m_heatStarters) {
        m_heatStarters.emplace();
        const fb::Query rows = select(
            str("select p.EVENTNO, p.ROUND, p.HEATNO, p.ATHLETENO, p.LANE, a.NUMBER from HEATPART p left join ATHLETE a")
                + str(" on a.ATHLETENO=p.ATHLETENO where p.EVENTNO in (select e.EVENTNO from MYEVENT e where e.MEETINGNO=:MEETINGNO)"),
            meeting);
        for (const std::vector<QVariant>& starter : rows.rows()) {
            // A starter without round or heat is in no heat, as the heat's own select sees it.
            if (starter.at(1).isNull() || starter.at(2).isNull())
                continue;
            (*m_heatStarters)[{{starter.at(0).toInt(), starter.at(2).toInt()}, starter.at(1).toString().trimmed()}].push_back(
                {starter.at(3).toInt(), starter.at(4).toInt(), numberText(starter.at(5).toString())});
        }
    }
    return m_starters[programNo] = m_heatStarters->value({{row->eventNo, row->heatNo}, row->round});
}

std::vector<std::pair<int, int>> StoreReads::linkedTo(int programNo)
{
    if (!m_wholeMeeting) {
        if (!m_linked)
            m_linked.emplace();
        if (!m_unlinked)
            m_unlinked.emplace();
        if (!m_linked->contains(programNo)) {
            // As the copy choice reads them.
            static const QString sql = storedRaceColumns() + str(" from EIF_RACE r where r.MEETINGNO = :MEETINGNO")
                                       + str(" and (r.PROGRAM_PROGNO = :PROGRAMNO or ") + unlinkedFromSql(str(" = :PROGRAMNO"))
                                       + QLatin1Char(')');
            m_linked->insert(programNo, {});
            m_unlinked->insert(programNo, {});
            const fb::Query rows(transaction(), sql, {{str("MEETINGNO"), cm.nMeetNo}, {str("PROGRAMNO"), programNo}});
            for (const std::vector<QVariant>& row : rows.rows())
                if (keepLinked({programNo}, row))
                    m_raceRows[row.at(0).toInt()] = row;
        }
        return m_linked->value(programNo);
    }
    if (!m_linked) {
        // The meeting's races linked to a row and those unlinked from one, once for the burst.
        static const QString sql = str("select r.RACENO, r.STATUS, r.PROGRAM_PROGNO, r.OLDNO from EIF_RACE r")
                                   + str(" where r.MEETINGNO = :MEETINGNO and (r.PROGRAM_PROGNO > 0 or ")
                                   + unlinkedFromSql(str(" > 0")) + QLatin1Char(')');
        m_linked.emplace();
        m_unlinked.emplace();
        const fb::Query rows(transaction(), sql, {{str("MEETINGNO"), cm.nMeetNo}});
        for (const std::vector<QVariant>& row : rows.rows()) {
            if (const int on = row.at(2).toInt(); on > 0)
                (*m_linked)[on].emplace_back(row.at(0).toInt(), row.at(1).toInt());
            else
                (*m_unlinked)[unpackRaceFlags(row.at(3)).row].push_back(row.at(0).toInt());
        }
    }
    return m_linked->value(programNo);
}

std::vector<int> StoreReads::unlinkedFrom(int programNo)
{
    linkedTo(programNo);
    return m_unlinked->value(programNo);
}

bool StoreReads::keepLinked(const std::vector<int>& rows, const std::vector<QVariant>& row)
{
    const int raceNo = row.at(0).toInt();
    const int on = row.at(1).toInt();
    const auto asked = [&rows](int row) { return row > 0 && std::find(rows.begin(), rows.end(), row) != rows.end(); };
    if (asked(on)) {
        (*m_linked)[on].emplace_back(raceNo, row.at(2).toInt());
        return true;
    }
    if (const int from = unpackRaceFlags(row.at(3)).row; on == 0 && asked(from)) {
        (*m_unlinked)[from].push_back(raceNo);
        return true;
    }
    return false;
}

void StoreReads::readLinked(const std::vector<int>& rows)
{
    if (m_wholeMeeting) {
        linkedTo(0);
        return;
    }
    if (!m_linked)
        m_linked.emplace();
    if (!m_unlinked)
        m_unlinked.emplace();
    // The rows not read yet, by their events; a row the program does not know is read on its own.
    std::map<int, std::vector<int>> byEvent;
    for (const int row : rows) {
        if (m_linked->contains(row))
            continue;
        const ProgramRowFacts* facts = programRow(row);
        std::vector<int>& ofEvent = byEvent[facts && facts->eventNo > 0 ? facts->eventNo : 0];
        if (std::find(ofEvent.begin(), ofEvent.end(), row) == ofEvent.end())
            ofEvent.push_back(row);
    }
    // A race's row is looked up by its key in the program rather than compared with each row asked for.
    static const QString ofEvent = str(" (select p.PROGRAMNO from PROGRAM p where p.EVENTNO = :EVENTNO)");
    static const QString sql = storedRaceColumns() + str(" from EIF_RACE r where r.MEETINGNO = :MEETINGNO and (r.PROGRAM_PROGNO in")
                               + ofEvent + str(" or ") + unlinkedFromSql(str(" in") + ofEvent) + QLatin1Char(')');
    for (const auto& [eventNo, asked] : byEvent) {
        if (eventNo == 0 || asked.size() < 2) {
            for (const int row : asked)
                linkedTo(row);
            continue;
        }
        for (const int row : asked) {
            m_linked->insert(row, {});
            m_unlinked->insert(row, {});
        }
        const fb::Query read(transaction(), sql, {{str("MEETINGNO"), cm.nMeetNo}, {str("EVENTNO"), eventNo}});
        for (const std::vector<QVariant>& row : read.rows())
            if (keepLinked(asked, row))
                m_raceRows[row.at(0).toInt()] = row;
    }
}

void StoreReads::addLinked(int programNo, int raceNo, int status)
{
    if (m_linked)
        (*m_linked)[programNo].emplace_back(raceNo, status);
}

void StoreReads::forgetLinked()
{
    m_linked.reset();
    m_unlinked.reset();
}

const std::vector<KeyedLine>& StoreReads::raceLines(int raceNo)
{
    auto known = m_raceLines.find(raceNo);
    if (known == m_raceLines.end())
        known = m_raceLines.emplace(raceNo, keyedLines(fb::Query(transaction(), kRaceLinesSql, raceLinesParams(raceNo)))).first;
    return known->second;
}

const QHash<int, std::vector<int>>& StoreReads::joinedRaces()
{
    if (!m_joined) {
        m_joined.emplace();
        const fb::Query rows(transaction(), joinedRacesSql(), {{str("MEETINGNO"), cm.nMeetNo}, {str("JOIN"), MatchJoin}});
        for (const std::vector<QVariant>& row : rows.rows()) {
            // Row 0: set aside off a joined race whose joins were removed since.
            std::vector<int>& joins = (*m_joined)[row.at(0).toInt()];
            if (row.at(1).toInt() > 0 && std::find(joins.begin(), joins.end(), row.at(1).toInt()) == joins.end())
                joins.push_back(row.at(1).toInt());
        }
    }
    return *m_joined;
}

void StoreReads::addJoined(int raceNo, const std::vector<int>& rows)
{
    if (m_joined)
        m_joined->insert(raceNo, rows);
}

std::vector<StoreReads::SetAsideRace> StoreReads::setAsideRaces(qint64 size, const QString& info)
{
    const QStringList mark = markFields(info);
    // A burst reads those of a size once, whatever their marks; else those of the mark are read, or taken from the
    // store's walk.
    const std::pair<qint64, std::optional<QString>> key{size, m_wholeMeeting ? std::nullopt : std::optional(mark.join(QLatin1Char('#')))};
    auto known = m_setAside.find(key);
    if (known == m_setAside.end()) {
        static const QString sql = storedRaceColumns() + str(" from EIF_RACE r where r.MEETINGNO = :MEETINGNO and ") + kSetAsideOfMark;
        fb::Params params{{str("MEETINGNO"), cm.nMeetNo}};
        addSetAsideParams(params, size, m_wholeMeeting ? QStringList() : mark);
        std::vector<SetAsideRace> read;
        const fb::Query rows(transaction(), sql, params);
        for (const std::vector<QVariant>& row : rows.rows()) {
            if (m_wholeMeeting || givesMark(row.at(6).toString(), mark))
                read.push_back({row.at(0).toInt(), size, row.at(6).toString()});
            m_raceRows[row.at(0).toInt()] = row;
        }
        known = m_setAside.emplace(key, std::move(read)).first;
    }
    if (!m_wholeMeeting)
        return known->second;
    std::vector<SetAsideRace> races;
    for (const SetAsideRace& race : known->second)
        if (givesMark(race.info, mark))
            races.push_back(race);
    return races;
}

const std::vector<QVariant>* StoreReads::storedRaceRow(int raceNo) const
{
    const auto row = m_raceRows.find(raceNo);
    return row == m_raceRows.end() ? nullptr : &row->second;
}

void StoreReads::addUnlinked(int raceNo, int row)
{
    if (m_unlinked)
        (*m_unlinked)[row].push_back(raceNo);
}

void StoreReads::add(const QString& name, const StoredRace& race)
{
    const QString upper = folded(name);
    // The races of a name not read yet are read with this one when they are asked for.
    if (!m_wholeMeeting && !m_races.contains(upper))
        return;
    std::vector<StoredRace>& races = m_races[upper];
    races.push_back(race);
    std::sort(races.begin(), races.end(), storedBefore);
}

namespace {

// What a new race goes into the database with, settled before its transaction starts.
struct TPreparedRace {
    int raceNo = 0;
    NameLink link;
    bool linking = false;  // linked with the store
    // A copy of a joined race joins its rows as that race again; joining: with the store.
    int joinedRace = 0;
    std::vector<int> joins;
    bool joining = false;
    std::vector<int> uncarried;  // places whose athletes the joins did not carry over
    int assign = AssignNotChosen;
    RaceFlags flags;
    std::vector<KeyedLine> lines;
    QString correctionsNote;  // what it took of the operator's corrections of its row, and where it differs
    QString byHandNote;    // where it went, when a copy of the file was linked by hand
    LinkColumns columns;
    THeat stored;          // the heat the race is stored in
    THeat other;           // the other heat a copy of the file may be in
    std::vector<std::pair<int, int>> duplicates;  // the row's races with their statuses, this one included
    int duplicateCode = 0;
};

// The row the race goes to (nameRow: the program row its name gives), its lines' keys and the operator's
// corrections carried over from that row's source of corrections, all read as committed. Throws fb::Error.
TPreparedRace prepareRace(const TEifRaceRow& row, const QString& fileName, const QString& fileInfo, int nameRow,
                          const std::vector<RankLine>& ranks, StoreReads& reads, bool linkNow)
{
    TPreparedRace race;
    race.raceNo = ZNextNo();
    // A number that cannot be kept is a number all the same: the race is kept by athletes, and such a line
    // is named at the import, never matched by its position.
    const bool numbered = givesNumbers(ranks);
    // The row the race is linked to: its name's, the heat whose copies it is that race again of, or none where
    // nothing shows whose race it is. It also tells whether the race runs in lanes.
    TEarlierRaces earlier(reads);
    NameLink& link = race.link;
    const NameLink name = linkOfProgram(race.raceNo, nameRow);
    const std::vector<KeyedLine> asFiled = ::keyedLines(ranks, false, {}, MeetingNumbers{});
    const CopyTarget target = copyTarget(reads, name, {race.raceNo, fileName, row.fileSize, fileInfo, asFiled, 0, row.copyNo});
    link = target.programNo == name.linkTo() ? name : NameLink{target.programNo, false};
    race.byHandNote = target.note;
    race.joinedRace = target.joinedRace;
    race.joins = target.joins;
    // A file whose lines could not all be read waits for the operator, whatever row it would go to.
    if (row.unlinked) {
        link = NameLink{};
        race.byHandNote.clear();
        race.joinedRace = 0;
        race.joins.clear();
    }
    const ProgramRowFacts* linkRow = link.linkTo() > 0 ? reads.programRow(link.linkTo()) : nullptr;
    const bool byAthletes = numbered && linkRow && linkRow->eventNo > 0 && !ZItemIsShortTrack(linkRow->itemCode);
    race.assign = byAthletes ? AssignAthletes : AssignNotChosen;
    race.flags.linkedByHand = target.followed && !row.unlinked;
    race.flags.followed = race.flags.linkedByHand;
    race.flags.stampInUtc = true;
    // The corrections it takes belong to that row.
    race.flags.row = link.linkTo();
    // What the operator did to the row's source copy (the latest linked to it that the operator has not set
    // aside) is carried over: the keys and statuses set where the file's lines did not change, and the kind
    // of keys the operator chose or the keys taken were made under.
    const Select view = selectOn(reads.transaction());
    std::vector<std::pair<int, int>> rowRaces;
    std::optional<TEarlierRace> sameRow;
    if (link.linkTo() > 0) {
        rowRaces = reads.linkedTo(link.linkTo());
        if (const int source = sourceOfCorrections(rowRaces); source > 0)
            sameRow = earlier.race(source);
    }
    if (sameRow) {
        // The keys it takes are found on its lines as the file gives them, whatever their kind.
        std::vector<KeyedLine> keys = asFiled;
        const bool takesKeys = carryCorrections(earlier.lines(sameRow->raceNo), keys).carriesKeys();
        if (sameRow->flags.kindByOperator || takesKeys) {
            race.assign = sameRow->assign;
            race.flags.kindByOperator = sameRow->flags.kindByOperator;
        }
    }
    race.linking = linkNow && link.linkTo() > 0;
    race.joining = linkNow && race.joinedRace > 0;
    // Kept by athletes, each line's athlete is settled against the heat's starters when it is linked with
    // the store, and among the meeting's athletes where they do not hold its number (or it is not linked).
    const std::vector<HeatStarter> none;
    const std::vector<HeatStarter>& starters = race.linking ? reads.starters(link.linkTo()) : none;
    const bool keptByAthletes = race.assign == AssignAthletes;
    const MeetingNumbers noNumbers;
    const bool askNumbers = keptByAthletes && std::any_of(ranks.begin(), ranks.end(), [&](const RankLine& rank) {
        const QString number = numberText(rank.number);
        return !number.isEmpty() && isKeptNumber(number)
               && std::none_of(starters.begin(), starters.end(), [&](const HeatStarter& s) { return s.number == number; });
    });
    const MeetingNumbers& numbers = askNumbers ? reads.numbers() : noNumbers;
    race.lines = ::keyedLines(ranks, keptByAthletes, starters, numbers);
    if (sameRow) {
        CorrectionsFollowed followed;
        followed.copy = ZEifLoadedCopyName(fileName, row.copyNo);
        followed.newCopy = true;
        followed.programNo = link.linkTo();
        followed.source = ZEifLoadedCopyName(sameRow->fileName, sameRow->copyNo);
        followed.taken = carryCorrections(earlier.lines(sameRow->raceNo), race.lines);
        followed.taken.kind = sameRow->flags.kindByOperator;
        followed.takenByAthletes = sameRow->assign == AssignAthletes;
        race.correctionsNote = correctionsNote(followed, view);
    }
    // The link columns: those of the row it is linked to with the store, else those of none, so that a race
    // its name links to no row is not waiting for a link and no second transaction writes them. A row read
    // with the program gets the count of its starters from them.
    const auto columnsOf = [&](int programNo) {
        const ProgramRowFacts* facts = programNo > 0 ? reads.programRow(programNo) : nullptr;
        if (!facts)
            return linkColumns(view, programNo, fileInfo);
        const std::vector<HeatStarter>& heat = reads.starters(programNo);
        const int count = int(std::count_if(heat.begin(), heat.end(), [](const HeatStarter& s) { return s.lane > 0; }));
        return linkColumnsOfRow(*facts, count, fileInfo);
    };
    race.columns = columnsOf(race.linking ? link.linkTo() : 0);
    if (race.joining)
        race.columns.match = MatchJoin;
    // The heat the race is stored in, and the other one a copy of the file may be in: the heat its name
    // gives and the one its link moves it to.
    race.stored = {race.columns.sequence, race.columns.heat};
    const LinkColumns otherColumns = race.linking           ? columnsOf(0)
                                     : link.linkTo() > 0    ? columnsOf(link.linkTo())
                                                            : race.columns;
    race.other = {otherColumns.sequence, otherColumns.heat};
    if (race.linking) {
        race.duplicates = rowRaces;
        race.duplicates.emplace_back(race.raceNo, RaceMatched);
        race.duplicateCode = duplicateCode(race.duplicates);
    }
    return race;
}

// Gives the races the duplicate code where they do not have it. Each is found by its number, so that only a change
// of one of them that another PC holds meets this store; those that have the code already are not written again.
// Throws fb::Error.
void markDuplicates(fb::Transaction& claim, const std::vector<int>& raceNos, int code)
{
    for (std::size_t from = 0; from < raceNos.size(); from += kRaceNoSlots)
        fb::execute(claim, kMarkDuplicates, raceNoSlotValues(raceNos, from).set(str("C_DUPLICATE"), code));
}

// The race row, its lines and the duplicate codes of the row's other races, on the claim. Throws fb::Error.
void insertRace(fb::Transaction& claim, const TEifRaceRow& row, const QString& fileName, const QString& fileDateTime,
                const QString& fileInfo, TPreparedRace& race)
{
    const bool waiting = (race.link.linkTo() > 0 && !race.linking) || (race.joinedRace > 0 && !race.joining);
    const int rows = fb::execute(claim, kInsertRace,
                                 {{str("RACENO"), race.raceNo},
                                  {str("MEETINGNO"), cm.nMeetNo},
                                  {str("FILE_NAME"), fileName},
                                  {str("FILE_DATE_TIME"), fileDateTime},
                                  {str("FILE_INFO"), fileInfo},
                                  {str("FILE_SIZE"), row.fileSize},
                                  {str("STATUS"), race.linking || race.joining ? RaceMatched : RaceNew},
                                  {str("MATCH"), race.columns.match},
                                  {str("PROGRAM_PROGNO"), race.columns.programNo},
                                  {str("PROGRAM_INFO"), race.columns.programInfo},
                                  {str("C_SEQ"), race.stored.sequence},
                                  {str("C_HEAT"), race.stored.heat},
                                  {str("C_DUPLICATE"), race.duplicateCode},
                                  // A race waiting for its link has none yet.
                                  {str("C_RUN_IN_LANES"), waiting ? QVariant() : QVariant(race.columns.inLanes ? 1 : 0)},
                                  {str("C_OVERWRITTEN"), row.copyNo},
                                  {str("ASSIGN_ATH_OR_LANE"), race.assign},
                                  {str("OLDNO"), packRaceFlags(race.flags)}});
    if (rows != 1)
        throw fb::Error(str("The file's row was not stored."), 0, 0, kInsertRace);
    insertRanks(claim, race.raceNo, race.lines);
    if (race.joining)
        race.uncarried = followJoinedRace(selectOn(claim), [&claim](const QString& sql, const fb::Params& params) {
            return fb::execute(claim, sql, params);
        }, race.raceNo, race.lines, race.joinedRace, race.joins);
}

// What the claim finds in the two heats besides its own row.
struct THeatsNow {
    std::vector<StoredRace> named;                // the other races of the name
    std::vector<std::pair<int, int>> linked;      // races linked to the row the race is linked to, with statuses
    std::vector<int> unlinked;                    // races of the heats linked elsewhere or not at all
    // Where every race of the heats was found as read, the duplicate code of each race of linked.
    std::optional<std::vector<std::optional<int>>> linkedCodes;
};

// The other races of the two heats, read on the claim after its own row went in: another transaction's
// uncommitted race there is a conflict (fb::Error). A race whose row this store read (its name's with its row's,
// known) is not read again where its row's version is still the one read: only its number and version come, and what
// it is to the store is taken from what was read. Throws fb::Error.
THeatsNow racesInHeats(fb::Transaction& claim, StoreReads& reads, const QString& upperName, const TPreparedRace& race,
                       const std::vector<StoredRace>& known)
{
    const fb::Params heats{{str("MEETINGNO"), cm.nMeetNo},
                           {str("RACENO"), race.raceNo},
                           {str("C_SEQ"), race.stored.sequence},
                           {str("C_HEAT"), race.stored.heat},
                           {str("LINK_SEQ"), race.other.sequence},
                           {str("LINK_HEAT"), race.other.heat}};
    THeatsNow now;
    std::vector<std::optional<int>> codes;
    const auto take = [&](int raceNo, int programNo, int status, const std::optional<StoredRace>& named,
                          std::optional<int> code = std::nullopt) {
        if (named)
            now.named.push_back(*named);
        if (race.linking && programNo == race.link.linkTo()) {
            now.linked.emplace_back(raceNo, status);
            codes.push_back(code);
        } else {
            now.unlinked.push_back(raceNo);
        }
    };
    std::vector<int> unread;
    if (reads.readWithItsRow()) {
        const fb::Query versions(claim, str("select RACENO, RDB$RECORD_VERSION") + kInHeats, heats);
        for (const std::vector<QVariant>& version : versions.rows()) {
            const int raceNo = version.at(0).toInt();
            const std::vector<QVariant>* row = reads.storedRaceRow(raceNo);
            if (!row || row->at(14).toLongLong() != version.at(1).toLongLong() || row->at(5).isNull()) {
                unread.push_back(raceNo);
                continue;
            }
            std::optional<StoredRace> named;
            if (reads.folded(row->at(5).toString()) == upperName) {
                const auto read = std::find_if(known.begin(), known.end(), [&](const StoredRace& r) { return r.raceNo == raceNo; });
                if (read == known.end()) {
                    unread.push_back(raceNo);
                    continue;
                }
                named = *read;
            }
            take(raceNo, row->at(1).toInt(), row->at(2).toInt(), named, reads.duplicateCodeAt(raceNo, version.at(1).toLongLong()));
        }
        if (unread.empty()) {
            std::sort(now.named.begin(), now.named.end(), storedBefore);
            now.linkedCodes = std::move(codes);
            return now;
        }
    }
    const auto takeRows = [&](const fb::Query& rows) {
        for (const std::vector<QVariant>& row : rows.rows())
            take(row.at(0).toInt(), row.at(4).toInt(), row.at(5).toInt(),
                 row.at(6).toInt() == 1 ? std::optional<StoredRace>(storedRace(row)) : std::nullopt);
    };
    if (reads.readWithItsRow()) {
        for (std::size_t from = 0; from < unread.size(); from += kRaceNoSlots) {
            fb::Params params = raceNoSlotValues(unread, from);
            for (const auto& [name, value] : heats.items())
                params.add(name, value);
            takeRows(fb::Query(claim, kSameNameColumns + kInHeats + str(" and RACENO in ") + raceNoSlots(),
                               params.add(str("UPPER_NAME"), upperName)));
        }
    } else {
        takeRows(fb::Query(claim, kSameNameColumns + kInHeats, fb::Params(heats).set(str("UPPER_NAME"), upperName)));
    }
    std::sort(now.named.begin(), now.named.end(), storedBefore);
    return now;
}

// The duplicate codes of the row's races written again on the claim, counted from the races linked to the row
// as committed and the race itself. Throws fb::Error.
void recountDuplicates(fb::Transaction& claim, StoreReads& reads, const TPreparedRace& race)
{
    std::vector<std::pair<int, int>> races = racesLinkedTo(selectOn(reads.transaction()), race.link.linkTo());
    races.emplace_back(race.raceNo, RaceMatched);
    std::vector<int> raceNos;
    for (const auto& [other, status] : races)
        raceNos.push_back(other);
    markDuplicates(claim, raceNos, duplicateCode(races));
}

// The other races of the row get the duplicate code that counts this one: those of the heat it is stored in by
// the heat, which the claim has read already, and any linked to the row from elsewhere by their numbers. Throws
// fb::Error.
void markRowDuplicates(fb::Transaction& claim, const TPreparedRace& race, const THeatsNow& heats)
{
    if (race.duplicates.size() < 2)
        return;
    // Where the claim found each of the heat's races of the row as read, with the code already, there is nothing to
    // write there.
    const bool heatHasIt = heats.linkedCodes && std::all_of(heats.linkedCodes->begin(), heats.linkedCodes->end(),
                                                            [&](const std::optional<int>& code) { return code == race.duplicateCode; });
    if (!heatHasIt)
        fb::execute(claim, kMarkHeatDuplicates,
                    {{str("C_DUPLICATE"), race.duplicateCode},
                     {str("MEETINGNO"), cm.nMeetNo},
                     {str("C_SEQ"), race.stored.sequence},
                     {str("C_HEAT"), race.stored.heat},
                     {str("PROGRAMNO"), race.link.linkTo()},
                     {str("RACENO"), race.raceNo}});
    std::vector<int> elsewhere;
    for (const auto& [other, status] : race.duplicates)
        if (other != race.raceNo
            && std::none_of(heats.linked.begin(), heats.linked.end(), [&](const auto& r) { return r.first == other; }))
            elsewhere.push_back(other);
    markDuplicates(claim, elsewhere, race.duplicateCode);
}

// True when the claim finds the row's races as the duplicate codes counted them: no race linked to the row
// or changed in status since they were read, none of them linked elsewhere since.
bool duplicatesHold(const TPreparedRace& race, const THeatsNow& now)
{
    if (!race.linking)
        return true;
    const auto known = [&](int raceNo) {
        return std::find_if(race.duplicates.begin(), race.duplicates.end(), [&](const auto& r) { return r.first == raceNo; });
    };
    for (const auto& [other, status] : now.linked) {
        const auto found = known(other);
        if (found == race.duplicates.end() || found->second != status)
            return false;
    }
    return std::none_of(now.unlinked.begin(), now.unlinked.end(),
                        [&](int other) { return known(other) != race.duplicates.end(); });
}

}  // namespace

TEifStoreResult storeRace(const TEifRaceRow& row, const std::vector<RankLine>& ranks, StoreReads& reads, bool linkNow)
{
    TEifStoreResult result;
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        result.failure = str("Database not created (nor opened)");
        return result;
    }
    const QString fileName = row.fileName.left(kFileNameWidth);
    const QString fileDateTime = row.fileDateTime.left(kFileDateTimeWidth);
    const QString fileInfo = row.fileInfo.left(kInfoWidth);
    int raceNo = 0;
    try {
        reads.startStore(row);
        const int nameRow = reads.nameRow(row);
        const std::vector<StoredRace> races = reads.racesNamed(fileName);
        // A copy stored by another PC, also one whose heat changed since it was linked.
        if (const auto stored = storedCopy(copiesOfFile(races, row, fileDateTime), row.occurrence))
            return *stored;
        TPreparedRace race = prepareRace(row, fileName, fileInfo, nameRow, ranks, reads, linkNow);
        raceNo = race.raceNo;

        fb::Transaction claim(module->dbsCore, kClaimTx);
        fb::Scope scope(claim);
        insertRace(claim, row, fileName, fileDateTime, fileInfo, race);
        // Another PC that stored the file first has committed it (this one gives way) or still holds it
        // (a conflict: this one gives way now and tries again later).
        const THeatsNow heats = racesInHeats(claim, reads, reads.folded(fileName), race, races);
        const std::vector<StoredRace>& named = heats.named;
        if (const auto copy = storedCopy(copiesOfFile(named, row, fileDateTime), row.occurrence)) {
            reads.add(fileName, {copy->raceNo, fileDateTime, row.fileSize, copy->copyNo});
            return *copy;
        }
        // A race of the name stored since the name's races were read (by another PC): this file's copy
        // number and folder were taken without it. It is stored at the next poll, which reads them anew.
        bool unread = false;
        for (const StoredRace& other : named) {
            if (std::none_of(races.begin(), races.end(), [&](const StoredRace& known) { return known.raceNo == other.raceNo; })) {
                reads.add(fileName, other);
                unread = true;
            }
        }
        if (unread) {
            result.busy = true;
            result.failure = str("Another PC of the meeting has just stored a file of this name.");
            return result;
        }
        // The heat's races changed since the burst read them (another PC linked or marked one): the row's
        // races are counted again as they are now, and their duplicate codes written anew.
        if (!duplicatesHold(race, heats)) {
            reads.forgetLinked();
            recountDuplicates(claim, reads, race);
        } else {
            markRowDuplicates(claim, race, heats);
        }
        scope.commit();
        reads.add(fileName, {raceNo, fileDateTime, row.fileSize, row.copyNo});
        if (race.linking)
            reads.addLinked(race.link.linkTo(), raceNo, RaceMatched);
        else if (race.link.linkTo() > 0)
            reads.addUnlinked(raceNo, race.link.linkTo());
        if (race.joining)
            reads.addJoined(raceNo, race.joins);
        result.raceNo = raceNo;
        result.copyNo = row.copyNo;
        result.note = race.byHandNote;
        if (!race.uncarried.empty())
            ZAddDelim(result.note, CR, uncarriedPlacesNote(race.uncarried));
        if (!race.correctionsNote.isEmpty())
            ZAddDelim(result.note, CR, race.correctionsNote);
        if (const QString unkept = unkeptNumbers(ranks); !unkept.isEmpty())
            ZAddDelim(result.note, CR, str("The result file ") + fileName + str(" gives competitor numbers that cannot be")
                                           + str(" matched to athletes: ") + unkept + str(". Tag those places by hand."));
        if (const QString beyond = beyondLanes(ranks); !beyond.isEmpty())
            ZAddDelim(result.note, CR, str("The result file ") + fileName + str(" gives lanes or start positions beyond ")
                                           + QString::number(kLargestLane) + str(", which no starter can hold: ") + beyond
                                           + str(". Tag those places by hand."));
        return result;
    } catch (const fb::Error& error) {
        if (isLockConflict(error) && !error.timedOut() && !error.connectionLost()) {
            result.busy = true;
            result.failure = str("Another PC of the meeting is storing this file right now.");
        } else {
            result.failure = error.message();
            if (error.commitUnknown()) {
                result.commitUnknown = true;
                result.unknownRaceNo = raceNo;
            }
        }
        return result;
    }
}

}  // namespace eif

TEifStoreResult ZEifStoreRace(const TEifRaceRow& row, const std::vector<eif::RankLine>& ranks)
{
    eif::StoreReads reads;
    return eif::storeRace(row, ranks, reads);
}

namespace eif {

QString fileNameCharset() { return ZSqlXlatS(raceColumnsCharsetSql(str("'FILE_NAME'")), str("CHARSET")); }

QString heldFileName(const QString& name, const QString& charset)
{
    const QString upper = charset.trimmed().toUpper();
    const bool unicode = upper == QLatin1String("UTF8") || upper == QLatin1String("UNICODE_FSS");
    // Every character set holds the characters of ASCII.
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return name;
    const QString codec = singleByteCodec(upper);
    QString held;
    held.reserve(name.size());
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype width =
            name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString character = name.mid(i, width);
        const char32_t code = character.toUcs4().value(0);
        bool kept = code != QChar::ReplacementCharacter && !QChar::isSurrogate(code);
        if (kept && code >= 0x80)
            kept = unicode || (!codec.isEmpty() && holds(codec, character));
        held += kept ? character : str("_");
        i += width;
    }
    return held;
}

QString storableFileName(const QString& name, const QString& charset)
{
    const QString storable = heldFileName(name, charset);
    if (storable.size() <= kFileNameWidth)
        return storable;
    const qsizetype dot = storable.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 || storable.size() - dot > 10 ? QString() : storable.mid(dot);
    // The cut falls on a boundary between characters as the reader sees them, never inside one.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, storable);
    boundaries.setPosition(kFileNameWidth - extension.size());
    if (!boundaries.isAtBoundary())
        boundaries.toPreviousBoundary();
    return storable.left(qMax<qsizetype>(boundaries.position(), 0)).trimmed() + extension;
}

}  // namespace eif
