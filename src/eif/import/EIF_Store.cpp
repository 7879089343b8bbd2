// Storing a loaded result file. The statements go straight to the engine so that a failure undoes the
// whole file and comes back as a text: the monitor reports it once and tries the file again later.
#include "eif/import/EIF_Store.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_FolderAndInfo.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifCodes.h"
#include "frame/Zpopup.h"
#include "model/MeetingGlobals.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

QString str(const char* text) { return QString::fromLatin1(text); }

// The key comes from the numbers view inside the insert: no round trip for a number per line.
const QString kInsertRank = str("insert into EIF_RANK ( \r RANKNO,RACENO,PLACE,ATH_OR_LANE,PERFORMANCE,DISQ_STATUS \r"
                                " ) select NEXT_NO, :RACENO, :PLACE, :ATH_OR_LANE, :PERFORMANCE, :DISQ_STATUS"
                                " from GEN_NEXT_GLOBAL_NO");

const QString kInsertRace = str("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_DATE_TIME, FILE_INFO, FILE_SIZE,"
                                " STATUS, ASSIGN_ATH_OR_LANE, MATCH, PROGRAM_PROGNO, PROGRAM_INFO, C_SEQ, C_HEAT,"
                                " C_DUPLICATE, C_OVERWRITTEN)"
                                " values (:RACENO, :MEETINGNO, :FILE_NAME, :FILE_DATE_TIME, :FILE_INFO, :FILE_SIZE,"
                                " 0, 0, 0, 0, '', :C_SEQ, :C_HEAT, 0, :C_OVERWRITTEN)");

// Stores of one meeting wait for each other on its row; a store holds it for one file only.
const fb::TxParams kStoreTx{fb::Access::ReadWrite, fb::Isolation::ReadCommittedRecordVersion, true, 10};

const int kStoreAttempts = 5;
const intptr_t kLockTimeout = 335544510;  // isc_lock_timeout

const QString kLockMeeting = str("select MEETINGNO from MEETING where MEETINGNO = :MEETINGNO with lock");

// The same file as the key compares it: the name without regard to case, the time stamp and the size.
const QString kStoredRace = str("select RACENO, C_OVERWRITTEN from EIF_RACE where MEETINGNO = :MEETINGNO"
                                " and upper(FILE_NAME) = upper(:FILE_NAME) and FILE_DATE_TIME = :FILE_DATE_TIME"
                                " and FILE_SIZE = :FILE_SIZE");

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

// The rank rows on the open transaction, through one prepared statement; throws fb::Error.
void insertRanks(fb::Transaction& transaction, int raceNo, const std::vector<eif::RankLine>& ranks)
{
    if (ranks.empty())
        return;
    fb::Statement insert(transaction, kInsertRank);
    for (const eif::RankLine& rank : ranks) {
        const int rows = insert.execute({{str("RACENO"), raceNo},
                                         {str("PLACE"), rank.place},
                                         {str("ATH_OR_LANE"), rank.lane},
                                         {str("PERFORMANCE"), rank.performance.isNull() ? str("") : rank.performance},
                                         {str("DISQ_STATUS"), rank.status}});
        if (rows != 1)
            throw fb::Error(str("A result line was not stored."), 0, 0, kInsertRank);
    }
}

// The lanes of the starters of a heat (or final) by competitor number; a number that several starters
// hold, or a starter without a lane, gives no lane. Read on the store's transaction.
struct TNumberLanes {
    QHash<QString, int> laneOf;
    QSet<int> lanes;  // every lane above 0 that a starter holds
};

TNumberLanes numberLanes(fb::Transaction& transaction, const TEifEventRoundHeat& erh)
{
    const bool isFinal = erh.round == str("F");
    QString sql = str("select p.LANE, a.NUMBER from ") + (isFinal ? str("PARTICIPATE") : str("HEATPART"))
                  + str(" p join ATHLETE a on a.ATHLETENO=p.ATHLETENO where p.EVENTNO=:EVENTNO");
    fb::Params params{{str("EVENTNO"), erh.eventNo}};
    if (!isFinal) {
        sql += str(" and p.ROUND=:ROUND and p.HEATNO=:HEATNO");
        params.set(str("ROUND"), erh.round).set(str("HEATNO"), erh.heatNo);
    }
    fb::Query rows(transaction, sql, params);
    TNumberLanes found;
    QSet<QString> doubled;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int lane = rows.asInt(str("LANE"));
        const QString number = rows.asString(str("NUMBER")).trimmed();
        if (lane > 0)
            found.lanes.insert(lane);
        if (number.isEmpty())
            continue;
        if (found.laneOf.contains(number) || lane <= 0)
            doubled.insert(number);
        found.laneOf.insert(number, lane);
    }
    for (const QString& number : doubled)
        found.laneOf.remove(number);
    return found;
}

// The lines with the lanes their competitor numbers give in the program row the file's name links to.
std::vector<eif::RankLine> lanesFromNumbers(fb::Transaction& transaction, int programNo,
                                            std::vector<eif::RankLine> ranks)
{
    if (programNo <= 0)
        return ranks;
    const TEifEventRoundHeat erh = ZEifProgramEventRoundHeat(programNo);
    if (erh.eventNo == 0)
        return ranks;
    const bool inLanes = ZEifEventRunsInLanes(erh.eventNo);
    const TNumberLanes starters = numberLanes(transaction, erh);
    for (eif::RankLine& rank : ranks) {
        const int lane = starters.laneOf.value(rank.number.trimmed(), 0);
        if (rank.number.trimmed().isEmpty() || lane <= 0)
            continue;
        // In lanes the photo's lane is the truth; the number only fills a lane that nobody holds.
        if (!inLanes || !starters.lanes.contains(rank.lane))
            rank.lane = lane;
    }
    return ranks;
}

}  // namespace

TEifStoreResult ZEifStoreRace(const TEifRaceRow& row, const std::vector<eif::RankLine>& ranks)
{
    TEifStoreResult result;
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        result.failure = str("Database not created (nor opened)");
        return result;
    }
    const QString fileName = row.fileName.left(eif::kFileNameWidth);
    const QString fileDateTime = row.fileDateTime.left(eif::kFileDateTimeWidth);
    const bool numbered = std::any_of(ranks.begin(), ranks.end(),
                                      [](const eif::RankLine& rank) { return !rank.number.trimmed().isEmpty(); });
    // The same row the automatic link takes after the store.
    const int programNo =
        numbered ? ZEifFindProgramBySeqHeat(ZEifInfoSeqHeatAndItem(row.fileInfo).seqHeat, ZEifFileNameRound(fileName))
                       .programNo
                 : 0;
    // When the engine reports another PC's store of the meeting as a conflict, nothing was written yet:
    // the store starts again and then sees what the other stored.
    for (int attempt = 1;; ++attempt) {
        try {
            fb::Transaction transaction(module->dbsCore, kStoreTx);
            fb::Scope scope(transaction);
            fb::Query(transaction, kLockMeeting, {{str("MEETINGNO"), cm.nMeetNo}});
            // Checked under the lock: a PC that saw the file at the same moment as another stores it
            // only when the other has not.
            const fb::Query stored(transaction, kStoredRace,
                                   {{str("MEETINGNO"), cm.nMeetNo},
                                    {str("FILE_NAME"), fileName},
                                    {str("FILE_DATE_TIME"), fileDateTime},
                                    {str("FILE_SIZE"), row.fileSize}});
            if (!stored.isEmpty()) {
                result.raceNo = stored.asInt(str("RACENO"));
                result.copyNo = stored.asInt(str("C_OVERWRITTEN"));
                result.alreadyStored = true;
                return result;
            }
            const int raceNo = ZNextNo();
            const int rows = fb::execute(transaction, kInsertRace,
                                         {{str("RACENO"), raceNo},
                                          {str("MEETINGNO"), cm.nMeetNo},
                                          {str("FILE_NAME"), fileName},
                                          {str("FILE_DATE_TIME"), fileDateTime},
                                          {str("FILE_INFO"), row.fileInfo.left(eif::kInfoWidth)},
                                          {str("FILE_SIZE"), row.fileSize},
                                          {str("C_SEQ"), row.cSeq},
                                          {str("C_HEAT"), row.cHeat},
                                          {str("C_OVERWRITTEN"), row.copyNo}});
            if (rows != 1)
                throw fb::Error(str("The file's row was not stored."), 0, 0, kInsertRace);
            insertRanks(transaction, raceNo, lanesFromNumbers(transaction, programNo, ranks));
            scope.commit();
            result.raceNo = raceNo;
            result.copyNo = row.copyNo;
            return result;
        } catch (const fb::Error& error) {
            // A lock held beyond the time-out is no race that ends by itself.
            if (attempt < kStoreAttempts && eif::isLockConflict(error) && !error.hasGdsCode(kLockTimeout))
                continue;
            result.failure = error.message();
            return result;
        }
    }
}

bool ZEifLoadRanks(int raceNo, const std::vector<eif::RankLine>& ranks)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module || module->oTscMdfy.isActive()) {
        ZError(8005, str("Database not created (nor opened)"));
        return false;
    }
    try {
        fb::Scope scope(module->oTscMdfy);
        insertRanks(module->oTscMdfy, raceNo, ranks);
        scope.commit();
        return true;
    } catch (const fb::Error& error) {
        ZWarning(str("The result lines could not be stored:") + QLatin1Char('\r') + error.message());
        return false;
    }
}

namespace eif {

QString fileNameCharset()
{
    return ZSqlXlatS(str("select trim(cs.RDB$CHARACTER_SET_NAME) as CHARSET from RDB$RELATION_FIELDS rf")
                         + str(" join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE")
                         + str(" join RDB$CHARACTER_SETS cs on cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID")
                         + str(" where rf.RDB$RELATION_NAME = 'EIF_RACE' and rf.RDB$FIELD_NAME = 'FILE_NAME'"),
                     str("CHARSET"));
}

QString heldFileName(const QString& name, const QString& charset)
{
    const QString upper = charset.trimmed().toUpper();
    const bool unicode = upper == QLatin1String("UTF8") || upper == QLatin1String("UNICODE_FSS");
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
