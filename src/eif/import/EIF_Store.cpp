// Storing a loaded result file. The statements go straight to the engine so that a failure undoes the
// whole file and comes back as a text: the monitor reports it once and tries the file again later.
#include "eif/import/EIF_Store.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifCodes.h"
#include "frame/Zpopup.h"
#include "model/MeetingGlobals.h"

#include <QHash>
#include <QSet>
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
    if (module->oTscMdfy.isActive()) {
        result.failure = str("Another change of the database is still open.");
        return result;
    }
    const bool numbered = std::any_of(ranks.begin(), ranks.end(),
                                      [](const eif::RankLine& rank) { return !rank.number.trimmed().isEmpty(); });
    // The same row the automatic link takes after the store.
    const int programNo =
        numbered ? ZEifFindProgramBySeqHeat(ZEifInfoSeqHeatAndItem(row.fileInfo).seqHeat).programNo : 0;
    try {
        fb::Scope scope(module->oTscMdfy);
        const int raceNo = ZNextNo();
        const int rows = fb::execute(module->oTscMdfy, kInsertRace,
                                     {{str("RACENO"), raceNo},
                                      {str("MEETINGNO"), cm.nMeetNo},
                                      {str("FILE_NAME"), row.fileName.left(eif::kFileNameWidth)},
                                      {str("FILE_DATE_TIME"), row.fileDateTime.left(eif::kFileDateTimeWidth)},
                                      {str("FILE_INFO"), row.fileInfo.left(eif::kInfoWidth)},
                                      {str("FILE_SIZE"), row.fileSize},
                                      {str("C_SEQ"), row.cSeq},
                                      {str("C_HEAT"), row.cHeat},
                                      {str("C_OVERWRITTEN"), row.copyNo}});
        if (rows != 1)
            throw fb::Error(str("The file's row was not stored."), 0, 0, kInsertRace);
        insertRanks(module->oTscMdfy, raceNo, lanesFromNumbers(module->oTscMdfy, programNo, ranks));
        scope.commit();
        result.raceNo = raceNo;
    } catch (const fb::Error& error) {
        result.failure = error.message();
    }
    return result;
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
