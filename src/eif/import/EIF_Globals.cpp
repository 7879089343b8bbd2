// Small routines shared by the timing exchange.
#include "eif/import/EIF_Globals.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_FolderAndInfo.h"
#include "eif/readers/EifCodes.h"
#include "frame/ZDelimStr.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "model/DmTolbekXlat.h"
#include "items/ItemTypes.h"
#include "items/ItemTypesTiny.h"
#include "model/MeetingGlobals.h"
#include "frame/Zstring.h"

#include <QFileInfo>

namespace {

// Reads facts of the meeting's program for the timing exchange, builds the SQL for ranks and
// starters, and finds and lays out loaded result files. A final's starters are read from
// PARTICIPATE by event alone, those of other rounds from HEATPART by event, round and heat, and
// the queries on starters branch on this. Lookups that need rows pass a reader to readRows, while
// ZEifRankSql and ZEifStartersSql only hand text and parameters to their caller. The file routines
// build on each other: copy name, then path, then the check on disk.
bool isFinalRound(const QString& round) { return round == QLatin1String("F"); }

// Runs a select on the view transaction and hands each row to the reader; false when it did not open.
template <typename Reader>
bool readRows(const QString& sql, const fb::Params& params, Reader reader)
{
    // The reader is not called when the query fails to open or has no rows, so a caller's result
    // keeps the value it had before. The query is freed on both paths, and nothing of it may be
    // kept after the call.
    ZQuery query = ZQryViewCreate(sql, false, false);
    query->setParams(params);
    const bool opened = ZQryOpen(*query, true);
    if (opened) {
        for (query->first(); !query->eof(); query->next()) {
            if (!reader(*query))
                break;
        }
    }
    ZQryFree(query);
    return opened;
}

// The count of starters holding the same lane as h.LANE, in the heat or final of p.
QString sameLaneCount(const QString& table, bool heat)
{
    // A subselect that leans on the aliases p and h of the query around it. It counts the starter
    // itself as well, so a lane held by one starter gives 1 and a shared lane gives 2 or more.
    QString sql = str("(select count(*) as nDups from ") + table + str(" x ") + CR
                  + str("      where x.EVENTNO=p.EVENTNO ") + CR;
    if (heat)
        sql += str("      and x.ROUND=p.ROUND ") + CR + str("      and p.HEATNO=x.HEATNO ") + CR;
    return sql + str("      and h.LANE = x.LANE) ") + CR;
}

}  // namespace

// F gives 0, A 1, B 2 and C 3; another letter, a small one included, or a longer text gives -1. An
// empty round gives -1 too, but is also reported as error 6710.
int ZEifRoundIndex(const QString& round)
{
    if (round.isEmpty()) {
        ZError(6710, QString());
        return -1;
    }
    if (round.size() != 1)
        return -1;
    return int(QStringLiteral("FABC").indexOf(round));
}

int ZEifEventRoundIndex(int eventNo, const QString& round)
{
    // Distinct, so that a round run in several heats enters the list once.
    QStringList rounds;
    readRows(str("select distinct ROUND from PROGRAM where EVENTNO=:EVENTNO"), {{str("EVENTNO"), eventNo}},
             [&rounds](TZQuery& q) {
                 rounds << q.asString(str("ROUND"));
                 return true;
             });
    return ZEifRoundRunIndex(round, rounds);
}

QString ZEifNamedRound(int eventNo, int seq, const QString& round, int heatNo)
{
    if (eventNo <= 0)
        return {};
    // Looks for a row of the same event, SEQ and HEATNO in another round, where number and heat
    // alone would name two races. Even then the round is named only if its index in the event is
    // above 1.
    const bool shared = ZSqlNRecs(str("select count(*) as NRECS from PROGRAM where EVENTNO=:EVENTNO and SEQ=:SEQ")
                                      + str(" and HEATNO=:HEATNO and ROUND<>:ROUND"),
                                  {{str("EVENTNO"), eventNo}, {str("SEQ"), seq}, {str("HEATNO"), heatNo},
                                   {str("ROUND"), round}})
                        > 0;
    return shared && ZEifEventRoundIndex(eventNo, round) > 1 ? round : QString();
}

QString ZEifNamedSeqHeat(int eventNo, int seq, const QString& round, int heatNo)
{
    const QString named = ZEifNamedRound(eventNo, seq, round, heatNo);
    if (named.isEmpty())
        return ZSeqHeatText(seq, heatNo);
    // With seq 2, round B and heat 3 this gives "2B3", and with heat 0 it gives "2B".
    return QString::number(seq) + named + (heatNo != 0 ? QString::number(heatNo) : QString());
}

QString ZEifNamedSeqHeatItemText(int eventNo, int seq, const QString& round, int heatNo, const QString& itemCode)
{
    return ZEifNamedSeqHeat(eventNo, seq, round, heatNo) + QLatin1Char(' ') + ZItemTinyNameGenderAge(itemCode, false);
}

int ZEifLynxHeat(int heatNo) { return heatNo == 0 ? 1 : heatNo; }

bool ZEifEventRunsInLanes(int eventNo) { return ZItemIsShortTrack(ZXlatEventItemCode(eventNo)); }

QString ZEifDuplicateLanes(int eventNo, const QString& round, int heatNo)
{
    const bool heat = !isFinalRound(round);
    const QString table = heat ? str("HEATPART") : str("PARTICIPATE");
    const QString keys = heat ? str("p.EVENTNO, p.ROUND, p.HEATNO") : str("p.EVENTNO");
    // For a final the program rows are not narrowed to one round, so a starter is met once per
    // program row of the event. The grouping by event and lane folds these together, and a shared
    // lane is listed once.
    QString sql = str("select ") + keys + str(", h.LANE, e.ITEMCODE, ") + CR + sameLaneCount(table, heat) + str(" ")
                  + CR + str("from PROGRAM p, ") + table + str(" h, MYEVENT e ") + CR + str(" ") + CR
                  + str("where p.MEETINGNO=:MEETINGNO") + CR + str("  and p.EVENTNO=:EVENTNO") + CR;
    fb::Params params{{str("MEETINGNO"), cm.nMeetNo}, {str("EVENTNO"), eventNo}};
    if (heat) {
        sql += str("  and p.ROUND=:ROUND") + CR + str("  and p.HEATNO=:HEATNO") + CR;
        params.set(str("ROUND"), round).set(str("HEATNO"), heatNo);
    }
    sql += str(" ") + CR + str("and p.EVENTNO=h.EVENTNO ") + CR;
    if (heat)
        sql += str("and p.ROUND=h.ROUND ") + CR + str("and p.HEATNO=h.HEATNO ") + CR;
    // The count is written out again because a where clause can't refer to a value of the select
    // list.
    sql += str("and ") + CR + sameLaneCount(table, heat) + str(" > 1 ") + CR + str(" ") + CR
           + str("and p.EVENTNO=e.EVENTNO ") + CR + str(" ") + CR + str("group by ") + keys
           + str(", h.LANE, e.ITEMCODE ") + CR + str("order by ") + keys + str(", h.LANE, e.ITEMCODE ") + CR;

    QString lanes;
    readRows(sql, params, [&lanes](TZQuery& row) {
        ZAddDelim(lanes, str(", "), row.asString(str("LANE")));
        // Checked after the lane is added, so the text ends on a whole lane number and may run
        // somewhat past 50 characters before reading stops.
        return lanes.size() <= 50;
    });
    return lanes;
}

TEifSql ZEifRankSql(int raceNo)
{
    return {str(" select r.RACENO, r.RANKNO, r.ATH_OR_LANE, r.PERFORMANCE, r.PLACE, r.DISQ_STATUS ") + CR
                + str("   from EIF_RANK r where r.RACENO=:RACENO") + CR + str("  order by r.PLACE "),
            {{str("RACENO"), raceNo}}};
}

TEifSql ZEifStartersSql(bool isFinal, int eventNo, const QString& round, int heatNo, const QString& orderBy)
{
    TEifSql result;
    // A final has no heat number to read here, so a constant 1 fills the column and both forms
    // return the same columns. The orderBy text goes into the SQL as it stands, not as a
    // parameter, so it must be a valid column list over a, p and t.
    result.sql = str(" select a.ATHLETENO, a.SURNAME, a.FIRSTNAME, a.NUMBER, a.BIRTHDATE, a.ID_NUMBER, ") + CR
                 + str("        p.PERFORMANCE, p.DISQ_STATUS, ") + (isFinal ? str("1 as HEATNO") : str("p.HEATNO"))
                 + str(", p.LANE, p.PLACE, ") + CR + str("        t.TEAMABRV, t.TEAMNAME ") + CR + str("   from ")
                 + (isFinal ? str("PARTICIPATE") : str("HEATPART")) + str(" p,  ATHLETE a,  TEAM t ") + CR
                 + str("  where p.EVENTNO=:EVENTNO") + CR;
    result.params.set(str("EVENTNO"), eventNo);
    if (!isFinal) {
        result.sql += str("    and p.ROUND =:ROUND") + CR + str("    and p.HEATNO=:HEATNO") + CR;
        result.params.set(str("ROUND"), round).set(str("HEATNO"), heatNo);
    }
    // Starters without a lane above 0 are left out, and so are those whose athlete or team row is
    // not found, since both joins are inner.
    result.sql += str("    and p.ATHLETENO = a.ATHLETENO ") + CR + str("    and a.TEAMNO = t.TEAMNO ") + CR
                  + str("    and p.LANE > 0 ") + CR + str("  order by ") + orderBy;
    return result;
}

TEifAthlete ZEifAthleteAtRank(int eventNo, const QString& round, int heatNo, bool isFinal, bool byAthleteNo,
                              const QString& column, int value)
{
    TEifAthlete athlete;
    if (eventNo == 0)
        return athlete;
    QString sql = str(" select a.ATHLETENO, a.SURNAME, a.FIRSTNAME, a.NUMBER ") + CR;
    // VALUE is the athlete number or the lane, depending on the branch taken. The event, round and
    // heat are set only where the text names them, which keeps parameters and SQL in step.
    fb::Params params{{str("VALUE"), value}};
    if (byAthleteNo) {
        sql += str("   from  ATHLETE a where a.ATHLETENO=:VALUE");
    } else {
        // The column name goes into the text, so it is one of the two key columns and nothing else.
        const QString key = column == QLatin1String("ATHLETENO") ? column : str("LANE");
        sql += str("   from ") + (isFinal ? str("PARTICIPATE") : str("HEATPART")) + str(" p, ATHLETE  a ") + CR
               + str("                   where p.EVENTNO=:EVENTNO") + CR + str("                     and p.")
               + key + str("=:VALUE") + CR;
        params.set(str("EVENTNO"), eventNo);
        if (!isFinal) {
            sql += str("                     and p.ROUND  =:ROUND") + CR + str("                     and p.HEATNO =:HEATNO")
                   + CR;
            params.set(str("ROUND"), round).set(str("HEATNO"), heatNo);
        }
        sql += CR + str("  and p.ATHLETENO = a.ATHLETENO ");
    }
    readRows(sql, params, [&athlete](TZQuery& row) {
        athlete = {row.asString(str("SURNAME")), row.asString(str("FIRSTNAME")), row.asString(str("NUMBER"))};
        // One row is enough: reading stops at the first, and without a row the athlete stays as it
        // was created.
        return false;
    });
    return athlete;
}

TEifEventRoundHeat ZEifProgramEventRoundHeat(int programNo)
{
    TEifEventRoundHeat result;
    readRows(str("select EVENTNO, ROUND, HEATNO from PROGRAM where PROGRAMNO=:PROGRAMNO"),
             {{str("PROGRAMNO"), programNo}}, [&result](TZQuery& row) {
                 // The round is trimmed because a blank-padded column value would fail a
                 // comparison with a bare letter such as "F".
                 result = {row.asInt(str("EVENTNO")), row.asString(str("ROUND")).trimmed(),
                           row.asInt(str("HEATNO"))};
                 return false;
             });
    return result;
}

QString ZEifLoadedCopyName(const QString& fileName, int copyNo)
{
    return copyNo <= 0 ? fileName : ZRenumberName(fileName, copyNo);
}

QString ZEifLoadedCopyPath(const QString& fileName, int copyNo)
{
    // A copy number above 0 means the file lies in the folder of replaced files under its
    // renumbered name. The name is put straight after the folder, so the folder text has to end
    // with its separator.
    const QString folder = ZEifCopyFolder(copyNo <= 0 ? eifCopyFolder : eifReplacedFolder);
    // The name comes from the database; one that names another folder is no loaded file of this meeting.
    if (folder.isEmpty() || fileName.isEmpty() || fileName.contains(QLatin1Char('/'))
        || fileName.contains(QLatin1Char('\\')) || fileName == QLatin1String("..") || fileName == QLatin1String("."))
        return {};
    return folder + ZEifLoadedCopyName(fileName, copyNo);
}

TEifLoadedFile ZEifLoadedFilePath(const QString& fileName, int copyNo)
{
    TEifLoadedFile file;
    file.path = ZEifLoadedCopyPath(fileName, copyNo);
    // Without a meeting folder the bare name would be looked up in the working folder; it is not there.
    file.found = !file.path.isEmpty() && QFileInfo(file.path).isFile();
    // The path is still returned when the file is missing, so callers have to look at found and
    // not at whether the path is empty.
    if (!file.found)
        ZWarning(str("File not found: ") + file.path);
    return file;
}

QString ZEifPadTabFields(const QString& line, const std::vector<int>& widths)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    QString padded;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString& field = fields[i];
        if (i == fields.size() - 1) {
            // The last field is not padded, so lines get no trailing blanks.
            padded += field;
        } else if (std::size_t(i) >= widths.size() || field.size() > widths[std::size_t(i)] - 2) {
            // At least two blanks must part the columns. With a width of 12, a field of 10
            // characters is filled up to 12, while one of 11 gets four blanks and pushes the rest
            // of its line to the right. Fields beyond the given widths get four blanks as well.
            padded += field + str("    ");
        } else {
            padded += field.leftJustified(widths[std::size_t(i)], QLatin1Char(' '));
        }
    }
    return padded;
}

QStringList ZEifPadLoadedFileLines(const QStringList& lines)
{
    // The first line, the second and the later ones have different columns, so each kind has its
    // own widths. On the first line the fields start at 0, 12, 28 and 40, as long as none is too
    // long for its column.
    static const std::vector<int> first{12, 16, 12, 12};
    static const std::vector<int> second{8, 8, 8, 4, 4};
    static const std::vector<int> later{8, 8, 16, 8, 8};
    QStringList padded;
    for (qsizetype i = 0; i < lines.size(); ++i)
        padded << ZEifPadTabFields(lines[i], i == 0 ? first : i == 1 ? second : later);
    return padded;
}
