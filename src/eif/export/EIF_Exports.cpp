// The files written for the timing systems and the emergency delete of loaded races.
#include "eif/export/EIF_Exports.h"

#include "db/UnitOfWork.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Keys.h"
#include "eif/import/EIF_OperatorChange.h"
#include "frame/ZFileWriters.h"
#include "frame/ZSysFile.h"
#include "frame/ZWaiter.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "frame/Zprogres.h"
#include "items/ItemTypes.h"
#include "items/ItemTypesTiny.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/MeetingWording.h"
#include "model/StdSqlSnippets.h"
#include "frame/Zstring.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>

namespace {

// Runs a select on the view transaction and hands each row to the reader; false when it did not open.
template <typename Reader>
bool readRows(const QString& sql, const fb::Params& params, Reader reader)
{
    ZQuery query = ZQryViewCreate(sql, false, false);
    query->setParams(params);
    // When the select does not open, the reader is called for no row. The callers below do not
    // look at the result, so their lists stay empty and the writers take the path for having
    // nothing to print or export.
    const bool opened = ZQryOpen(*query, true);
    if (opened) {
        for (query->first(); !query->eof(); query->next())
            reader(*query);
    }
    ZQryFree(query);
    return opened;
}

// Values joined by ",", each quoted only when it holds a comma, a quote or a line break.
QString csvLine(const QStringList& values)
{
    QStringList quoted;
    quoted.reserve(values.size());
    for (const QString& value : values)
        quoted.append(ZCsvValue(value));
    return quoted.join(QLatin1Char(','));
}

// Writes the lines as the whole file; false after the message that says why.
bool writeLines(const QString& path, const QStringList& lines)
{
    ZTextFile file;
    if (!ZRewriteTextFile(file, path))
        return false;
    for (const QString& line : lines)
        file.writeLine(line);
    // The lines above are written without looking at each write, so the result of the close
    // decides whether the file counts as written. It must be tested before true is returned.
    if (!ZCloseTextFile(file)) {
        ZWarning(str("The file could not be written:") + CR + path + CR + file.errorString());
        return false;
    }
    return true;
}

// Ends with an empty line, because each caller appends its own last sentence about the settings.
QString folderMissingText(const QString& folder) { return str("Folder does not exist:") + CR + folder + CR + CR; }

// The date of a row's day: DAY_SEQ below 1 counts as day 1.
QDate rowDate(const QDate& meetingDate, int daySeq) { return meetingDate.addDays(std::max(daySeq, 1) - 1); }

}  // namespace

// The schedule extension comes first, the starters extension second: mode 3 gives ".sch" and
// ".evt", and a mode outside 1 to 3 gives ".csv" for both.
TEifModeExtensions ZEifModeExtensions(int mode)
{
    return {ZEifFileExtension(mode, eifSchedule), ZEifFileExtension(mode, eifStarters)};
}

// Gives one entry per programme row, in the order of the select, with the names and round numbers
// already worked out. The functions that build the lines can then format them without the
// database.
std::vector<TEifScheduleRow> ZEifScheduleRows()
{
    std::vector<TEifScheduleRow> rows;
    readRows(ZStdProgramSql(true), {}, [&rows](TZQuery& q) {
        TEifScheduleRow row;
        const int eventNo = q.asInt(str("EVENTNO"));
        row.seq = q.asInt(str("SEQ"));
        row.round = q.asString(str("ROUND")).trimmed();
        // Two round numbers are kept: this one follows from the round's text alone, the next one
        // also from the event. ZEifScheduleLines writes the first for SprintTimer and the second
        // for FinishLynx, so they must not be swapped.
        row.roundIndex = ZEifRoundIndex(row.round);
        row.runRound = ZEifEventRoundIndex(eventNo, row.round);
        row.heatNo = q.asInt(str("HEATNO"));
        // A NULL day becomes 0, which rowDate counts as day 1.
        row.daySeq = q.isNull(str("DAY_SEQ")) ? 0 : q.asInt(str("DAY_SEQ"));
        const QVariant time = q.value(str("THETIME"));
        // A missing time becomes midnight, a valid QTime that prints as "00:00:00". An invalid
        // QTime would print as empty text and leave the DateTime column without its time.
        row.theTime = time.isNull() ? QTime(0, 0) : time.toTime();
        row.itemCode = q.asString(str("ITEMCODE"));
        row.seqHeat = ZEifNamedSeqHeat(eventNo, row.seq, row.round, row.heatNo);
        row.suggestedName = ZEifNamedSeqHeatItemText(eventNo, row.seq, row.round, row.heatNo, row.itemCode);
        rows.push_back(row);
    });
    return rows;
}

// Gives "Schedule.csv" for mode 0 or 1, "Schedule.txt" for mode 2 and "Schedule.sch" for mode 3.
QString ZEifScheduleFileName(int mode) { return str("Schedule") + ZEifFileExtension(mode, eifSchedule); }

// The header and the row format are chosen by two separate switches on the same mode, so a new
// column needs a change in both. The meeting date matters in the default format alone; the other
// two write no date.
QStringList ZEifScheduleLines(int mode, const std::vector<TEifScheduleRow>& rows, const QDate& meetingDate)
{
    QStringList lines;
    switch (mode) {
    case eifSprintTimer: lines << str("Event,Round,Heat"); break;
    // FinishLynx reads a ";" line as a comment and every other line as event, round and heat.
    case eifFinishLynx: lines << str(";Event,Round,Heat"); break;
    // Takes Time-Tronics and also any mode without a format of its own, just as the default branch
    // for the rows does.
    default: lines << str("EventId,FileName,DateTime,Gender"); break;
    }
    for (const TEifScheduleRow& row : rows) {
        switch (mode) {
        case eifSprintTimer:
            // Three plain numbers need no quoting, so the line is joined directly instead of
            // through csvLine.
            lines << QString::number(row.seq) + QLatin1Char(',') + QString::number(row.roundIndex) + QLatin1Char(',')
                         + QString::number(row.heatNo);
            break;
        case eifFinishLynx:
            // The round and heat as on the event lines of the starter files, so the system pairs them.
            lines << QString::number(row.seq) + QLatin1Char(',') + QString::number(row.runRound) + QLatin1Char(',')
                         + QString::number(ZEifLynxHeat(row.heatNo));
            break;
        default: {
            // The day is counted from the meeting's first date: with a meeting on 2 May 2024,
            // DAY_SEQ 3 adds two days and gives "04/05/2024", while 0 and 1 both give
            // "02/05/2024".
            const QString dateTime = rowDate(meetingDate, row.daySeq).toString(str("dd/MM/yyyy")) + QLatin1Char(' ')
                                     + row.theTime.toString(str("hh:mm:ss"));
            // The suggested name is free text and may hold a comma, so this line goes through
            // csvLine. The gender is the 11th character of the item code, as mid counts from 0; a
            // shorter code hands ZGenderName an empty text.
            lines << csvLine({row.seqHeat, row.suggestedName, dateTime,
                              ZGenderName(row.itemCode.mid(10, 1))});
            break;
        }
        }
    }
    return lines;
}

QStringList ZEifSuggestedNameLines(int mode, const std::vector<TEifScheduleRow>& rows, const QString& title2)
{
    QStringList lines = title2.split(CR);
    // Pads a title of one line with an empty one, so that the names start on the third line. A
    // title of more than two lines is kept whole and moves them further down.
    while (lines.size() < 2)
        lines << QString();
    for (const TEifScheduleRow& row : rows) {
        // For FinishLynx the line starts with the same event, round and heat numbers as in the
        // schedule file, joined by "-": seq 12 with runRound 2 begins "12-2-". Other modes list
        // the name that ZEifScheduleRows prepared.
        if (mode == eifFinishLynx)
            lines << QString::number(row.seq) + QLatin1Char('-') + QString::number(row.runRound) + QLatin1Char('-')
                         + QString::number(ZEifLynxHeat(row.heatNo)) + QLatin1Char(' ')
                         + ZItemGenderAgeText(row.itemCode);
        else
            lines << row.suggestedName;
    }
    return lines;
}

QString ZEifScheduleTitle(bool isSchedule)
{
    // The text is set into the middle of the export question. The longer title brings its own line
    // break, so the rest of the question goes on below it.
    return isSchedule ? str("Schedule") : str("Suggested Electronic Results Filenames") + CR;
}

// Gives the path after the whole file was written, and nullopt when there are no rows, the folder
// is refused, the operator says no or the write fails. The operator is asked after the checks, so
// a yes leads straight to the write.
std::optional<QString> ZEifWriteScheduleFile(bool isSchedule)
{
    const int mode = cm.ELEC_TIME_MODE;
    const std::vector<TEifScheduleRow> rows = ZEifScheduleRows();
    if (rows.empty()) {
        ZWarning(str("No Items to print"));
        return std::nullopt;
    }
    QDate meetingDate;
    if (isSchedule) {
        const QString theDate = ZSqlXlatS(str("select THEDATE from MEETING where MEETINGNO=:MEETINGNO"),
                                          str("THEDATE"), {{str("MEETINGNO"), cm.nMeetNo}});
        // A text in another form gives an invalid QDate; adding days keeps it invalid and the date
        // part of the lines is then empty. The list of suggested names holds no dates, so the
        // select is skipped for it.
        meetingDate = QDate::fromString(theDate, str("yyyy/MM/dd"));
    }
    const QString folder = ZEifExportFolder();
    if (!ZEifFolderExists(folder)) {
        ZError(450132, folderMissingText(folder) + str("It should be created when you select the folder under \"Settings\"."));
        return std::nullopt;
    }
    // The check has shown its own warning, so nothing is added here. It must stay ahead of the
    // write, as a file put into the import folder would be picked up as a result.
    if (!ZEifExportFolderApart(folder))
        return std::nullopt;
    // The stored folder value ends in "/", so the name is appended without a separator.
    const QString path = folder + (isSchedule ? ZEifScheduleFileName(mode) : kEifSuggestedNamesFile);
    const QString title = ZEifScheduleTitle(isSchedule);
    if (!ZYesNo(str("Export ") + title + str(" for the Meeting to :") + CR + path + CR + CR + str("Continue")))
        return std::nullopt;
    const QStringList lines = isSchedule ? ZEifScheduleLines(mode, rows, meetingDate)
                                         : ZEifSuggestedNameLines(mode, rows, ZXlatMeetingTitle(cm.nMeetNo, false, true));
    TProgressScope progress(str("Print Events"), QString(), int(rows.size()), 1, false);
    if (!writeLines(path, lines))
        return std::nullopt;
    return path;
}

QStringList ZEifTeamsAflLines()
{
    QStringList lines;
    readRows(str("select TEAMNAME, TEAMABRV from TEAM where MEETINGNO=:MEETINGNO order by TEAMNO"),
             {{str("MEETINGNO"), cm.nMeetNo}}, [&lines](TZQuery& q) {
                 lines << csvLine({q.asString(str("TEAMNAME")), q.asString(str("TEAMABRV"))});
             });
    return lines;
}

QStringList ZEifLynxPplLines()
{
    // The join drops an athlete whose TEAMNO has no TEAM row. The number is written twice, as
    // first and fifth value: "101,Surname,First,ABC,101,F,12".
    QStringList lines;
    readRows(str(" select a.NUMBER, a.SURNAME, a.FIRSTNAME, a.GENDER, a.AGE, t.TEAMABRV ") + CR
                 + str("   from ATHLETE a, TEAM t ") + CR + str("  where a.MEETINGNO=:MEETINGNO and a.TEAMNO=t.TEAMNO ") + CR
                 + str("  order by t.TEAMABRV, a.GENDER, a.AGE, a.SURNAME, a.NUMBER "),
             {{str("MEETINGNO"), cm.nMeetNo}}, [&lines](TZQuery& q) {
                 const QString number = q.asString(str("NUMBER"));
                 lines << csvLine({number, q.asString(str("SURNAME")), q.asString(str("FIRSTNAME")),
                                   q.asString(str("TEAMABRV")), number, q.asString(str("GENDER")),
                                   q.asString(str("AGE"))});
             });
    return lines;
}

namespace {

// The common road of Teams.afl and Lynx.ppl.
struct TLynxListFile {
    // The callers fill these fields by position and they all have the same type, so a changed
    // order would still compile and show the wrong text in a message.
    QString fileName;
    QString folderLastLine;
    QString nothingText;
    QString exportQuestion;
};

// The lines arrive ready, so the select has run before the folder is checked. A folder problem is
// therefore reported ahead of an empty list, whatever the select found.
std::optional<QString> writeLynxList(const TLynxListFile& kind, const QStringList& lines)
{
    const QString folder = ZEifExportFolder();
    if (!ZEifFolderExists(folder)) {
        ZWarning(folderMissingText(folder) + kind.folderLastLine);
        return std::nullopt;
    }
    if (!ZEifExportFolderApart(folder))
        return std::nullopt;
    if (lines.isEmpty()) {
        ZWarning(kind.nothingText);
        return std::nullopt;
    }
    const QString path = folder + kind.fileName;
    // One question is asked, not two: for an existing file the overwrite question takes the place
    // of the export question. The latter ends in a line break so that the path stands on its own
    // line.
    const bool agreed = ZFileExists(path)
                            ? ZYesNo(str("The file already exists.") + CR + path + CR + CR
                                     + str("Do you want to overwrite the file"))
                            : ZYesNo(kind.exportQuestion + path);
    if (!agreed)
        return std::nullopt;
    TProgressScope progress(str("Print Events"), QString(), int(lines.size()), 1, false);
    if (!writeLines(path, lines))
        return std::nullopt;
    return path;
}

}  // namespace

std::optional<QString> ZEifWriteTeamsAflFile()
{
    return writeLynxList({kEifTeamsFile, str("Selec the folder under \"Settings\"."),
                          str("No Teams/Affiliations to export"), str("Export the Teams/Affilitations to ") + CR},
                         ZEifTeamsAflLines());
}

std::optional<QString> ZEifWriteLynxPplFile()
{
    return writeLynxList({kEifPeopleFile, str("Select the folder under \"Settings\"."), str("No Athletes to export"),
                          str("Export the Athletes of the Meeting to ") + CR},
                         ZEifLynxPplLines());
}

QString ZEifSafeFileName(const QString& name)
{
    // Every character that FAT and exFAT sticks or Windows shares refuse, and the comma and hash.
    static const QString refused = str("/\\:\"<>|*?,#");
    // The text is changed in place, one "_" for each refused or control character, so
    // "100m/200m..Final" first becomes "100m_200m..Final" and the loop below makes it
    // "100m_200m_Final". An empty name stays empty and a single "." stays as it is;
    // ZEifFileStaysInFolder refuses both.
    QString safe = name;
    for (QChar& c : safe)
        if (c.unicode() < 0x20 || refused.contains(c))
            c = QLatin1Char('_');
    // Each replacement shortens the text, so the loop ends; "a...b" becomes "a_.b".
    while (safe.contains(str("..")))
        safe.replace(str(".."), str("_"));
    return safe;
}

bool ZEifFileStaysInFolder(const QString& folder, const QString& name)
{
    // Refuses ".." anywhere, also inside a harmless "a..b", which ZEifSafeFileName would have
    // turned into "a_b".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name == str(".") || name.contains(str("..")))
        return false;
    // The folder must end in "/": "/x/out" with "a.txt" would make "/x/outa.txt", whose directory
    // is "/x", and the answer would be false.
    return QFileInfo(folder + name).absoluteDir() == QDir(folder);
}

namespace {

// The loaded rows deleted, and how the unit that deleted them ended.
struct TDeleteRun {
    // Starts as Undone, so a run that was never made does not read as committed.
    db::Outcome outcome = db::Outcome::Undone;
    // The counts are filled while the unit runs, so they mean something only when the outcome is
    // Committed.
    TEifDeleted deleted;
};

TDeleteRun deleteLoadedRows()
{
    TDeleteRun run;
    TEifDeleted& deleted = run.deleted;
    const fb::Params params{{str("MEETINGNO"), cm.nMeetNo}};
    const QString races = str(" ( select x.RACENO from EIF_RACE x where x.MEETINGNO=:MEETINGNO )");
    // The join rows and result lines name their race, so they go before the races they belong to.
    const db::OperatorChange change = eif::meetingFilesChange();
    // The change object above lives until the function returns and so spans the whole unit. The
    // deletes share one unit, so that a failure part way does not leave races without their lines.
    run.outcome = db::runUnit(
        [&] {
            deleted.joinRanks = db::exec(str("delete from EIF_JOIN_RANK j where j.RACENO in") + CR + races, params);
            deleted.joinPrograms = db::exec(str("delete from EIF_JOIN_PRGM j where j.RACENO in") + CR + races, params);
            // The lines' further facts are kept under their races' numbers negated; they are no lines of their own.
            db::exec(eif::kDeleteMeetingFurtherFactsSql, params);
            deleted.ranks = db::exec(str("delete from EIF_RANK r where r.RACENO in") + CR + races, params);
            // The races go last also because the subselect above reads this table: once they were
            // gone it would find no numbers, and the join rows and result lines would stay behind.
            deleted.races = db::exec(str("delete from EIF_RACE where MEETINGNO=:MEETINGNO"), params);
        },
        str("The loaded data could not be deleted."));
    return run;
}

}  // namespace

// Asks nothing and adds no message of its own. Busy and Undone both come back as nullopt, so a
// caller cannot tell them apart here; ZEifDeleteLoadedData uses deleteLoadedRows directly because
// it must.
std::optional<TEifDeleted> ZEifDeleteLoadedRows()
{
    const TDeleteRun run = deleteLoadedRows();
    if (run.outcome != db::Outcome::Committed)
        return std::nullopt;
    return run.deleted;
}

void ZEifDeleteLoadedData()
{
    const QString question =
        str("This is an emergency facility in case you accidentally begun\rrunning TimingExchange, but the monitored "
            "Import folder\rfolder for the previous Meeting was still selected.\r\rYou can delete the Races that were "
            "loaded from\rElecFiles in the monitored Import folder.\rIt will not delete files that were already "
            "imported.\r\rMake sure the data that was accidentally loaded/imported is\rremoved before you delete the "
            "data, otherwise it will\rbe imported again.\r\rThis Meeting is monitoring the following folder:\r")
        + ZEifImportFolder() + CR + CR + str("The current Meeting is:") + CR + cm.DESCRIPTION + CR + str("at ")
        + cm.VENUE + str("  on ") + cm.THEDATE;
    if (!ZAreYouSure(question))
        return;
    TDeleteRun run;
    {
        // The inner block ends the waiter before one of the message boxes below opens.
        TWaiterScope waiter(str("deleting the data from the temporary folders"));
        run = deleteLoadedRows();
    }
    // Another PC that held the files was named, with nothing changed, in a box of its own.
    if (run.outcome == db::Outcome::Busy)
        return;
    if (run.outcome != db::Outcome::Committed) {
        ZWarning(str("Nothing was deleted: the loaded data could not be deleted."));
        return;
    }
    // Reached after a commit only, so the counts are those of rows really deleted. The join rows
    // are counted too but not shown.
    ZInfo(QString::number(run.deleted.races) + str(" Races and ") + QString::number(run.deleted.ranks)
          + str(" performances was deleted.") + CR + str("The updated results will still be intact."));
}
