// The publishing menu's rules: program and athlete lists, starter files, CSV publishing and the seeks.
#include "eif/export/PubCsvMenu.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "eif/EIF_Settings.h"
#include "eif/export/EIF_Exports.h"
#include "eif/import/EIF_Globals.h"
#include "frame/ZFileWriters.h"
#include "frame/ZIniFile.h"
#include "frame/ZSysFile.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "items/HeatFormats.h"
#include "items/ItemTypes.h"
#include "items/ItemTypesTiny.h"
#include "items/PerfTexts.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "teamtotals/EventPoints.h"
#include "teamtotals/TopAthlete.h"

#include <QSet>
#include <algorithm>

namespace {
QString num(int value) { return QString::number(value); }

// The result is the letter's place in "FABC" plus one, so "F" gives 1, "A" 2 and "C" 4. A single
// letter outside the four is not found (-1) and gives 0. The length test is needed because indexOf
// finds an empty text at 0 and would find "AB" at 1, which would pass for real rounds.
int roundNumber(const QString& round)
{
    static const QString rounds = str("FABC");
    return round.size() == 1 ? int(rounds.indexOf(round)) + 1 : 0;
}

// The age is compared as text, not as a number: "17" itself still gives Boys or Girls, "19" gives
// Men or Women. Any gender code other than "M" takes the female word.
QString genderWord(const QString& itemCode)
{
    const bool adult = ZItemAge(itemCode).compare(str("17")) > 0;
    const bool male = ZItemGender(itemCode) == str("M");
    if (adult)
        return male ? str("Men") : str("Women");
    return male ? str("Boys") : str("Girls");
}

// Event, round and heat of a row as FinishLynx knows the race, joined by the separator: the round's index
// among the event's rounds and a final's heat 1, as the schedule writes them and the result names give them back.
QString lynxEventKey(const TPubProgramRow& row, QChar separator)
{
    // eventFileName joins this key with "-" and writeItemLine with ",", so sequence 14, round
    // index 2, heat 3 gives the name "14-2-3" and the line start "14,2,3". Both must keep coming
    // from here, or the file name and the event line inside it would drift apart.
    return num(row.seq) + separator + num(ZEifEventRoundIndex(row.eventNo, row.round)) + separator
           + num(ZEifLynxHeat(row.heatNo));
}

// The calculated columns the athlete list adds to the query's own.
const QStringList kAthleteCalcColumns{str("PerfOrDisq"), str("EDRO"), str("AthleteName"), str("InitialName")};

}  // namespace

// An unknown subject is reported here and gives an empty text, which ZPubFolderValue takes as "no
// folder" without reading a setting.
QString ZPubFolderKey(const QString& subject)
{
    if (subject == kPubResultsSubject)
        return str("CSV Results");
    if (subject == kPubStartersSubject)
        return str("CSV Starters");
    ZError(410098, str("Invalid Subject code"));
    return {};
}

// Only mode 1 warns about a missing or unusable folder; with other modes the caller gets just the
// result. The folder is filled in even when the answer is false, so a caller must go by the return
// value.
bool ZPubFolderValue(int mode, const QString& subject, QString& folder)
{
    const QString name = ZPubFolderKey(subject);
    folder = name.isEmpty() ? QString() : ZRegReadApp(subject);
    // Callers append the file name directly, so the folder has to end with a slash.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const bool valid = !folder.isEmpty() && ZEifFolderExists(folder);
    if (mode == 1 && !valid)
        ZWarning(str("The folder for publishing ") + name + str(" is not valid.") + CR + str("Select the folder below."));
    return valid;
}

// No query runs here: the program rows come with reloadProgram, directly or through setFilter. The
// athletes start as a data set without fields, so the pointer is never null before the first load.
// Whether leagues count is settled once, from the meeting's settings at this moment.
TPubCsvMenu::TPubCsvMenu(Options options)
    : m_options(std::move(options))
    , m_results(m_options.results)
    , m_onlyCurrent(m_options.programNo > 0)
    , m_leagues(cm.HAS_LEAGUES == 1 && !ZTeamScoreBasisInvalid(cm.TEAMSCOREBASIS))
    , m_athletes(std::make_unique<ZMemDataSet>(str("qryAthletes"), std::vector<ZMemDataSet::Field>{}))
{
    // The timing face always writes starters.
    if (m_options.timingStarters)
        m_results = false;
}

// Read from the meeting settings at each call, so a changed timing mode takes effect without
// making a new object.
int TPubCsvMenu::mode() const { return cm.ELEC_TIME_MODE; }

// Showing one event needs a program number from the options; without one the request is ignored
// and the whole meeting is listed. A negative day counts as 0, which means all days. The reload
// puts the cursor back on the first row.
void TPubCsvMenu::setFilter(bool onlyCurrentEvent, int day)
{
    m_onlyCurrent = onlyCurrentEvent && m_options.programNo > 0;
    m_day = std::max(day, 0);
    reloadProgram();
}

// The parameters named here must match the ones reloadProgram sets, which branches on the same two
// conditions. When one event is shown the day plays no part.
QString TPubCsvMenu::programFilter() const
{
    QString filter;
    if (m_onlyCurrent) {
        filter = str(" p.PROGRAMNO=:PROGRAMNO");
    } else {
        filter = str(" e.MEETINGNO=:MEETINGNO");
        // The day's value, not the place of its entry in the choice (which starts at "All").
        if (m_day > 0)
            filter += CR + str(" and p.DAY_SEQ=:DAY_SEQ");
    }
    // The starter files for the timing system leave out jumps and throws (item codes starting with
    // JMP or THR) and finals marked as not run.
    if (m_options.timingStarters) {
        filter += CR + str(" and ( not ( (e.ITEMCODE like 'JMP%') or ") + CR + str("             (e.ITEMCODE like 'THR%')")
                  + CR + str("          ) ") + CR + str("     )");
        filter += CR + str("    and (not ( (p.ROUND='F') and (e.FINAL_NOT_RUN=1)") + CR + str("             )") + CR
                  + str("        )");
    }
    return filter;
}

QString TPubCsvMenu::programSql() const
{
    // The filter follows "where" directly and has no leading "and", so it may never be empty; both
    // of its branches begin with a condition. The order given here is the order of the list, and
    // so of the blocks in the files that hold several events.
    return str("select p.PROGRAMNO, p.EVENTNO, p.ROUND, p.HEATNO, p.THETIME, p.DAY_SEQ, p.SEQ, p.PIT,") + CR
           + str("       p.PLACEDCOUNT, p.C_GENDER, p.C_AGE, p.WIND_SPEED, e.ITEMCODE") + CR
           + str("  from PROGRAM p, MYEVENT e ") + CR + str(" where ") + programFilter() + CR
           + str("   and e.MEETINGNO = p.MEETINGNO ") + CR + str("   and p.EVENTNO=e.EVENTNO ") + CR
           + str(" order by p.SEQ, p.THETIME, p.ROUND, p.HEATNO ");
}

// If the query cannot be opened the list stays empty, and moveTo(0) then sets the cursor to -1 and
// leaves an athlete set without fields. Pointers handed out by currentRow are no longer valid
// after this call.
void TPubCsvMenu::reloadProgram()
{
    m_rows.clear();
    ZQuery query = ZQryViewCreate(programSql(), false, false);
    if (m_onlyCurrent) {
        query->setParam(str("PROGRAMNO"), m_options.programNo);
    } else {
        query->setParam(str("MEETINGNO"), cm.nMeetNo);
        if (m_day > 0)
            query->setParam(str("DAY_SEQ"), m_day);
    }
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            TPubProgramRow row;
            const TZQuery& q = *query;
            row.programNo = q.asInt(str("PROGRAMNO"));
            row.eventNo = q.asInt(str("EVENTNO"));
            // Trimmed because rounds are compared with one-letter texts such as "F", and
            // roundNumber accepts only a length of one; a padding blank would break both.
            row.round = q.asString(str("ROUND")).trimmed();
            row.heatNo = q.asInt(str("HEATNO"));
            row.theTime = q.fieldText(q.fieldIndex(str("THETIME")));
            // A row without a day gets 0, the same value that means "all days" in the filter.
            row.daySeq = q.isNull(str("DAY_SEQ")) ? 0 : q.asInt(str("DAY_SEQ"));
            row.seq = q.asInt(str("SEQ"));
            row.pit = q.asString(str("PIT"));
            row.placedCount = q.fieldText(q.fieldIndex(str("PLACEDCOUNT")));
            row.windSpeed = q.asString(str("WIND_SPEED"));
            row.itemCode = q.asString(str("ITEMCODE"));
            row.item = ZXlatEventNameDescribed(row.eventNo, str("*"), -1).left(30);
            row.gender = genderWord(row.itemCode);
            row.age = ZItemAge(row.itemCode).left(2);
            row.sqDotHt = ZSeqHeatText(row.seq, row.heatNo);
            row.nRound = roundNumber(row.round);
            m_rows.push_back(row);
        }
    }
    ZQryFree(query);
    m_current = -1;
    moveTo(0);
}

// Null when the list is empty. The pointer goes into m_rows, so it must not be kept across a
// reload.
const TPubProgramRow* TPubCsvMenu::currentRow() const
{
    return m_current >= 0 && m_current < count() ? &m_rows[std::size_t(m_current)] : nullptr;
}

// An index outside the list is brought to the nearest end, and an empty list gives -1. The line
// and block writers take their data from the current row and its athletes, so this is the step
// that keeps the two together.
void TPubCsvMenu::moveTo(int index)
{
    m_current = count() == 0 ? -1 : std::clamp(index, 0, count() - 1);
    // Each move runs a query for the athletes, except while m_writing is set.
    if (!m_writing)
        reloadAthletes();
}

// A final reads its people from PARTICIPATE by event alone; other rounds read HEATPART and must
// match round and heat as well. Results take those with a place, starters those with a lane, apart
// from the FinishLynx case below. The only parameter is the program number.
QString TPubCsvMenu::athletesSql() const
{
    const TPubProgramRow* row = currentRow();
    const bool final = row && row->round == str("F");
    // FinishLynx knows a runner by number: a race without lanes (a waterfall start) still gets its start
    // list, with empty lanes. The starters of a final after other rounds are those drawn into lanes; the
    // event's other entrants have none.
    const bool laneless = m_options.timingStarters && mode() == eifFinishLynx && !m_results;
    QString condition = m_results ? str("and x.PLACE>0 ") : str(" and x.LANE>0 ");
    // For FinishLynx, a heat takes everyone in it. A final takes everyone only when its event has
    // no other round; otherwise the lane condition stays, so those who did not reach the final are
    // left out.
    if (laneless)
        condition = final ? str(" and (x.LANE>0 or not exists (select 1 from PROGRAM r")
                                + str(" where r.EVENTNO=p.EVENTNO and r.ROUND<>'F')) ")
                          : QString();
    // Without leagues the place shown is E_PLACE under the name Place, so writeResultLines can ask
    // for "Place" in both cases. In a FinishLynx start list nullif turns lane 0 into an empty
    // field. The sort uses the raw lane, where 0 would come before lane 1, so the case expression
    // first puts runners with a lane ahead of those without.
    return str(" select p.EVENTNO, p.ROUND, p.HEATNO, p.ELECHAND, ")
           + (m_leagues ? str("x.PLACE") : str("x.E_PLACE as Place")) + str(",") + CR
           + str("        x.PERFORMANCE, ") + (laneless ? str("nullif(x.LANE, 0) as LANE") : str("x.LANE"))
           + str(", x.DISQ_STATUS, x.DISQ_REASON, x.WIND_SPEED, x.PLACESHARECOUNT, ") + CR
           + str("        t.TEAMABRV,  t.LEAGUE, a.ATHLETENO, a.NUMBER, a.N_ATHLON, a.ID_NUMBER, ") + CR
           + str("        a.SURNAME, a.FIRSTNAME, a.SURNAME || '  ' || a.FIRSTNAME as Name, ") + CR
           + str("        '' as BLANK ") + CR + str("   from PROGRAM p, ")
           + (final ? str("PARTICIPATE x,") : str("HEATPART x,")) + str(" TEAM t, ATHLETE a ") + CR
           + str("  where p.PROGRAMNO=:PROGRAMNO") + CR + str("    and p.EVENTNO=x.EVENTNO ")
           + (final ? QString() : str(" and x.ROUND=p.ROUND and x.HEATNO=p.HEATNO ")) + CR
           + condition + str("   and x.ATHLETENO=a.ATHLETENO ") + CR
           + str("   and a.TEAMNO=t.TEAMNO ") + CR + str(" order by ") + (m_leagues ? str("t.LEAGUE,") : QString())
           + (laneless ? str("case when x.LANE>0 then 0 else 1 end, ") : QString())
           + (m_results ? str("x.PLACE") : str("x.LANE")) + str(", a.NUMBER");
}

// Copies the query into a data set in memory and adds the calculated columns, so the query can be
// freed before any file is written. What is selected and calculated depends on m_results at the
// time of the call: a change of that flag shows in the athletes only after the next load.
void TPubCsvMenu::reloadAthletes()
{
    const TPubProgramRow* row = currentRow();
    if (!row) {
        // With no current row the athletes of the former row must not stay behind.
        m_athletes = std::make_unique<ZMemDataSet>(str("qryAthletes"), std::vector<ZMemDataSet::Field>{});
        return;
    }
    ZQuery query = ZQryViewCreate(athletesSql(), false, false);
    query->setParam(str("PROGRAMNO"), row->programNo);
    std::vector<ZMemDataSet::Field> fields;
    std::vector<QStringList> rows;
    if (ZQryOpen(*query, true)) {
        const TZQuery& q = *query;
        for (int i = 0; i < q.fieldCount(); ++i)
            fields.push_back({q.fieldName(i), q.fieldKind(i)});
        // These columns come after the query's own, and the values of each row below are appended
        // in the same order.
        for (const QString& name : kAthleteCalcColumns)
            fields.push_back({name, ZDataSet::FieldKind::Text});
        // Scores and result texts belong to results; the starter lists need only the plain columns.
        std::optional<TXlatCalcFields> calc;
        // The calculator works on the open query, so calc() has to be called inside the loop, once
        // for each row the query stands on. Without it the performance and EDRO columns exist but
        // stay empty.
        if (m_results)
            calc.emplace(q, row->round != str("F"), QSet<QString>{str("PerfOrDisq"), str("AthleteName")});
        for (query->first(); !query->eof(); query->next()) {
            QStringList values;
            for (int i = 0; i < q.fieldCount(); ++i)
                values << q.fieldText(i);
            const QString first = q.asString(str("FIRSTNAME"));
            const QString surname = q.asString(str("SURNAME"));
            QString perf;
            QString edro;
            if (calc) {
                const TXlatCalcResult result = calc->calc();
                perf = result.perfOrDisq.value_or(QString());
                edro = num(result.edro);
            }
            // The order must be that of kAthleteCalcColumns: performance, EDRO, full name,
            // initials with surname. Values are matched to fields by position, so a swap here
            // would put them under the wrong names.
            values << perf << edro << first + QLatin1Char(' ') + surname << ZInitials(first) + QLatin1Char(' ') + surname;
            rows.push_back(values);
        }
    }
    ZQryFree(query);
    m_athletes = std::make_unique<ZMemDataSet>(str("qryAthletes"), std::move(fields), std::move(rows));
}

QString TPubCsvMenu::kindText() const { return m_results ? str("Results") : str("Starters"); }

// Names the columns to be written as protected text. For the timing system's files the list is
// empty, so names reach it without that treatment.
QString TPubCsvMenu::textFields(const QString& fields) const { return m_options.timingStarters ? QString() : fields; }

// With timing starters the folder comes from the options and the results flag is not looked at.
// Otherwise it is read from the settings at each call, with a warning if it is not usable, so
// callers need no message of their own.
bool TPubCsvMenu::folderFor(bool results, QString& folder) const
{
    if (m_options.timingStarters) {
        folder = m_options.folder;
        if (!ZEifFolderExists(folder)) {
            ZWarning(str("The folder does not exist:") + CR + folder);
            return false;
        }
        return ZEifExportFolderApart(folder);
    }
    // Each command finds its own folder, so a results command never writes into the starters' folder.
    return ZPubFolderValue(1, results ? kPubResultsSubject : kPubStartersSubject, folder);
}

// The name is made from the current row, so moveTo must come first; without a row it is empty.
QString TPubCsvMenu::eventFileName() const
{
    const TPubProgramRow* row = currentRow();
    if (!row)
        return {};
    if (m_options.timingStarters) {
        const QString ext = ZEifFileExtension(mode(), eifStarters);
        switch (mode()) {
        // A later round of an event that shares its sequence and heat with another round names its round
        // ("14A2"), so that its file does not overwrite the other round's; all other rows keep their names.
        case eifSprintTimer: return ZEifNamedSeqHeat(row->eventNo, row->seq, row->round, row->heatNo) + ext;
        // Named as the event line inside, which is what the timing system names the result after.
        case eifFinishLynx: return lynxEventKey(*row, QLatin1Char('-')) + ext;
        default: return str("Participants_") + ZEifNamedSeqHeat(row->eventNo, row->seq, row->round, row->heatNo) + ext;
        }
    }
    // Sequence 14, item "100m", Men, age 19, round A, heat 2 gives
    // "Results_0014_100mMen19_A2.csv". The zeros keep the files in sequence order when sorted by
    // name. The item is free text that may hold a slash or colon, hence the safe name.
    return ZEifSafeFileName(kindText() + QLatin1Char('_') + QStringLiteral("%1").arg(row->seq, 4, 10, QLatin1Char('0'))
                            + QLatin1Char('_') + row->item + row->gender + row->age + QLatin1Char('_') + row->round
                            + num(row->heatNo) + str(".csv"));
}

// The day number is the filter's value, so a list of all days gives "Day0". Results on day 2
// become "ResultsDay2.csv".
QString TPubCsvMenu::dayFileName() const
{
    const QString day = str("Day") + num(m_day);
    if (m_results)
        return ZEifSafeFileName(str("Results") + day + str(".csv"));
    return ZEifSafeFileName((mode() == eifFinishLynx ? str("Lynx") : str("Starters")) + day
                            + ZEifFileExtension(mode(), eifStarters));
}

// Writes the current row's block to its own file. On failure, asked tells the caller whether the
// user was questioned about an existing file: false with asked unset means that something other
// than a refusal stopped the writing.
bool TPubCsvMenu::printCurrentEvent(QString& path, bool allowAll, bool& allAnswer, bool& asked)
{
    allAnswer = false;
    asked = false;
    QString folder;
    if (!currentRow() || !folderFor(m_results, folder))
        return false;
    const QString name = eventFileName();
    // Tested before the path is built and the disk touched, so a name that would lead out of the
    // folder never overwrites anything.
    if (!ZEifFileStaysInFolder(folder, name)) {
        ZWarning(str("Not a valid file name:") + CR + name);
        return false;
    }
    path = folder + name;
    if (!ZTestTargetFile(path, false, allowAll, asked, allAnswer))
        return false;
    ZTextFile file;
    if (!ZRewriteTextFile(file, path))
        return false;
    writeEventBlock(file);
    // The block writers return nothing, so closing is the one place here where a failed write is
    // noticed.
    if (!ZCloseTextFile(file)) {
        ZWarning(str("The file could not be written:") + CR + path + CR + file.errorString());
        return false;
    }
    return true;
}

std::optional<QString> TPubCsvMenu::printStartersForOneEvent()
{
    // Reported here because printCurrentEvent returns false without a message when there is no
    // row.
    if (!currentRow()) {
        ZWarning(str("No Events found"));
        return std::nullopt;
    }
    m_results = false;
    QString path;
    bool allAnswer = false;
    bool asked = false;
    if (!printCurrentEvent(path, false, allAnswer, asked))
        return std::nullopt;
    return path;
}

// Writes one file per row and counts each row as written or skipped. The ended flag is set when
// the run stops before the last row, or never starts because the list is too short or the user
// declines.
TPubRunCounts TPubCsvMenu::printAllToSeparateFiles()
{
    TPubRunCounts counts;
    if (count() == 0) {
        ZError(365309, str("No Events found"));
        counts.ended = true;
        return counts;
    }
    if (count() == 1) {
        ZWarning(str("There is only one event listed.") + CR + str("Check \"Show All Items\" to see all Events."));
        counts.ended = true;
        return counts;
    }
    if (!ZYesNo(str("Print ") + kindText() + str(" for all ") + num(count()) + str(" Events to separate files"))) {
        counts.ended = true;
        return counts;
    }
    // Holds an answer given "to all", so that later files need no question. It begins as Ask and
    // changes only after such an answer.
    enum class Existing { Ask, OverwriteAll, KeepAll } existing = Existing::Ask;
    for (int i = 0; i < count(); ++i) {
        moveTo(i);
        QString folder;
        if (!folderFor(m_results, folder)) {
            // This row and all after it count as skipped: with 10 events and a failure at index 3,
            // that is 7.
            counts.skipped += count() - i;
            counts.ended = true;
            break;
        }
        const QString path = folder + eventFileName();
        // Under KeepAll an existing file is passed over, while missing ones are still written.
        // Under OverwriteAll the old file is deleted first, so that printCurrentEvent finds no
        // file there and does not ask again; if the delete fails, the row is skipped.
        if (existing != Existing::Ask && ZFileExists(path)) {
            if (existing == Existing::KeepAll || !ZDeleteFile(path)) {
                ++counts.skipped;
                continue;
            }
        }
        QString written;
        bool allAnswer = false;
        bool asked = false;
        const bool ok = printCurrentEvent(written, true, allAnswer, asked);
        if (ok)
            ++counts.written;
        else
            ++counts.skipped;
        // The answer's direction is read from the outcome: a file written after "to all" means
        // overwrite the rest, one not written means keep the rest.
        if (asked && allAnswer)
            existing = ok ? Existing::OverwriteAll : Existing::KeepAll;
        if (!ok && !asked) {
            // Not a refusal but a failure to write: the rest would fail alike.
            counts.skipped += count() - i - 1;
            // The failed row was already counted above, hence the minus 1: at index 3 of 10 rows,
            // 6 more are added. A failure on the last row cuts nothing short, so ended stays
            // false.
            counts.ended = i + 1 < count();
            break;
        }
    }
    moveTo(0);
    if (counts.skipped == 0)
        ZInfo(str("Done: printed ") + kindText() + str(" for all ") + num(count()) + str(" Items"));
    else
        ZInfo(str("Printed ") + kindText() + str(" for ") + num(counts.written) + str(" of ") + num(count())
              + str(" Items: ") + num(counts.written) + str(" written, ") + num(counts.skipped) + str(" skipped."));
    return counts;
}

// Puts the blocks of all listed rows, one after another in list order, into a single file. The
// path is filled in before the overwrite question, so it may be set even when the result is false.
bool TPubCsvMenu::printAllToOneFile(QString& path)
{
    const QString dayText = str("Day") + num(m_day);
    // Checked before anything is asked or made, so an empty list never leaves an empty file behind.
    if (count() == 0) {
        // An empty day is normal, not a fault to report.
        ZInfo(m_results ? str("No results on that day") : str("No starters on that day"));
        return false;
    }
    if (!ZYesNo(str("Print ") + kindText() + str(" for all ") + num(count()) + str(" Items for day ") + dayText
                + str(" to one file")))
        return false;
    QString folder;
    if (!folderFor(m_results, folder))
        return false;
    path = folder + dayFileName();
    bool asked = false;
    bool toAll = false;
    if (!ZTestTargetFile(path, false, false, asked, toAll))
        return false;
    ZTextFile file;
    if (!ZRewriteTextFile(file, path))
        return false;
    // moveTo must come before the block, since it loads the athletes the block is made of.
    // Afterwards the cursor goes to the first row, not to where it stood.
    for (int i = 0; i < count(); ++i) {
        moveTo(i);
        writeEventBlock(file);
    }
    moveTo(0);
    if (!ZCloseTextFile(file)) {
        ZWarning(str("The file could not be written:") + CR + path + CR + file.errorString());
        return false;
    }
    return true;
}

// Only the sprint timer mode asks for confirmation, as its starters are about to be written with
// names it does not use; the other modes pass without a question.
bool TPubCsvMenu::startersForAllAllowed()
{
    if (m_results)
        ZError(385697, str("Expected \"starters\" mode"));
    if (mode() == eifSprintTimer && !ZYesNo(str("Strint Timer does not use Athlete names.") + CR + str("Continue anyway")))
        return false;
    return true;
}

// Needs at least two rows; an empty list gets the same message as a single one.
std::optional<QString> TPubCsvMenu::printAllStartersToOneFile()
{
    if (count() <= 1) {
        ZWarning(str("First click on \"ShowAllItems\" to print the all the Starters in one file"));
        return std::nullopt;
    }
    QString folder;
    // Asks for the starters' folder outright, because m_results may still be set at this point.
    if (!folderFor(false, folder))
        return std::nullopt;
    const QString path = folder + str("StartersAllItems.CSV");
    // One question is asked in either case, about overwriting or about printing, so the user never
    // has to confirm twice.
    const bool agreed = ZFileExists(path)
                            ? ZYesNo(str("The file already exists:") + CR + path + CR + CR + str("Overwrite"))
                            : ZYesNo(str("Print Starters for all ") + num(count()) + str(" Items in one file"));
    if (!agreed)
        return std::nullopt;
    // Set only after the user agreed, so a refusal leaves the kind as it was. It must come before
    // the loop, because moveTo selects the athletes by it. The menu stays on starters afterwards.
    m_results = false;
    ZTextFile file;
    if (!ZRewriteTextFile(file, path))
        return std::nullopt;
    for (int i = 0; i < count(); ++i) {
        moveTo(i);
        writeEventBlock(file);
    }
    moveTo(0);
    if (!ZCloseTextFile(file)) {
        ZWarning(str("The file could not be written:") + CR + path + CR + file.errorString());
        return std::nullopt;
    }
    return path;
}

// Writes the rows as listed, so the day filter applies to this file too. It goes to the results'
// folder even while starters are shown.
std::optional<QString> TPubCsvMenu::printProgram()
{
    if (count() <= 1) {
        ZWarning(str("First click on \"Show All Events\" to print the program."));
        return std::nullopt;
    }
    QString folder;
    if (!folderFor(true, folder))
        return std::nullopt;
    const QString path = folder + str("Program.csv");
    bool asked = false;
    bool toAll = false;
    if (!ZTestTargetFile(path, false, false, asked, toAll))
        return std::nullopt;
    // The overwrite test asks only when it has reason to; if it did not, the user still gets one
    // question before the file is made.
    if (!asked && !ZYesNo(str("Print the Program to") + CR + path))
        return std::nullopt;
    // The program goes through a data set in memory so that the general CSV writer can be used.
    // The rows appended below must follow this order of fields.
    ZMemDataSet program(str("qryProgram"),
                        {{str("SEQ")}, {str("Item")}, {str("Gender")}, {str("Age")}, {str("ROUND")}, {str("HEATNO")},
                         {str("THETIME")}, {str("PIT")}});
    for (const TPubProgramRow& row : m_rows)
        program.appendRow({num(row.seq), row.item, row.gender, row.age, row.round, num(row.heatNo), row.theTime, row.pit});
    // While set, moving through the list does not query athletes, which this file does not use. It
    // has to be cleared before moveTo(0), or the athletes would not be loaded for the first row.
    m_writing = true;
    // The first list holds the headings, the second the fields, matched by position: "Heat" stands
    // above HEATNO and "Pit" above PIT.
    const bool written = ZCsvWriteQry(path, program, str("Seq,Item,Gender,Age,Round,Heat,Time,Pit"),
                                      str("SEQ,Item,Gender,Age,ROUND,HEATNO,THETIME,PIT"), true, textFields(str("Item")));
    m_writing = false;
    moveTo(0);
    if (!written) {
        ZWarning(str("The file could not be written:") + CR + path);
        return std::nullopt;
    }
    return path;
}

// Does not use the program list or the current row, so the filter has no effect on it. An unusable
// score basis ends the command before a folder or a confirmation is asked for.
std::optional<QString> TPubCsvMenu::printTeamTotals()
{
    if (!ZTeamScoreBasisDefined(cm.TEAMSCOREBASIS, 1))
        return std::nullopt;
    QString folder;
    if (!folderFor(true, folder))
        return std::nullopt;
    const QString path = folder + str("TeamTotals.csv");
    if (!ZYesNo(str("Print the TeamTotals to") + CR + path))
        return std::nullopt;
    // A basis that event points cannot use is a top-athlete basis; the files are in English.
    QString printed;
    const bool written = ZTeamScoreBasisInvalid(cm.TEAMSCOREBASIS)
                             ? ZTopscorPrintTeamTotals(path, false, kTeamTotalsCsv, printed)
                             : ZEvtpntsPrintTeamTotals(path, kTeamTotalsCsv, printed);
    if (!written) {
        ZWarning(str("No team totals were written."));
        return std::nullopt;
    }
    return path;
}

// Writes one event for the current row and the athletes loaded with it, and can be called
// repeatedly on the same open file.
void TPubCsvMenu::writeEventBlock(ZTextFile& file)
{
    if (m_options.timingStarters && m_results)
        ZError(323767, str("Lost Sync"));
    // With timing columns only FinishLynx gets a line for the event ahead of its starters; in the
    // other modes the file holds starter lines alone.
    if (!m_options.timingColumns || mode() == eifFinishLynx)
        writeItemLine(file);
    if (m_results)
        writeResultLines(file);
    else
        writeStarterLines(file);
}

void TPubCsvMenu::writeItemLine(ZTextFile& file)
{
    const TPubProgramRow* row = currentRow();
    if (!row)
        return;
    // The FinishLynx event line belongs to the timing system's starter files only; CSV files get the
    // header and the row.
    if (m_options.timingStarters && mode() == eifFinishLynx) {
        // Sequence 14, round index 2, heat 3 and item "100m" give "14,2,3,100m". Only the item is
        // quoted where needed, as the rest are numbers.
        file.writeLine(lynxEventKey(*row, QLatin1Char(',')) + QLatin1Char(',') + ZCsvValue(row->item));
        return;
    }
    ZCsvWriteHeader(file, str("Seq,Item,Gender,Age,Round,Heat,Time,Wind"));
    QStringList values{num(row->seq), row->item, row->gender, row->age, row->round, num(row->heatNo), row->theTime,
                       row->windSpeed};
    for (QString& value : values)
        value = ZCsvValue(value);
    // In a published file the item, a description, is kept from running as a formula; the others are numbers,
    // fixed words, a time and the wind.
    if (!m_options.timingStarters)
        values[1] = ZCsvTextValue(row->item);
    file.writeLine(values.join(QLatin1Char(',')));
}

void TPubCsvMenu::writeStarterLines(ZTextFile& file)
{
    if (m_results)
        ZError(443886, str("Expected \"starters\" mode."));
    QString fields;
    // The column order in each case is the layout of that system's file, without a header line.
    // NUMBER stands twice for the sprint timer, in fields 1 and 5. BLANK is a constant empty
    // column of the athlete query, used to hold a position open.
    if (m_options.timingColumns) {
        switch (mode()) {
        case eifSprintTimer: fields = str("NUMBER, LANE, SURNAME, FIRSTNAME, NUMBER, TEAMABRV"); break;
        // Field 7 is the system's own time slot: left empty, the number being in field 2.
        case eifFinishLynx: fields = str("BLANK, NUMBER, LANE, SURNAME, FIRSTNAME, TEAMABRV, BLANK"); break;
        default: fields = str("ID_NUMBER, LANE, NAME, NUMBER, TEAMABRV"); break;
        }
    } else {
        ZCsvWriteHeader(file, str("Lane,Surname,Firstname,Number,Team"));
        // Must stay in step with the header just written, because the fields are matched to the
        // headings by position only.
        fields = str("LANE, SURNAME, FIRSTNAME, NUMBER, TEAMABRV");
    }
    // FinishLynx takes any line after an event line for a starter: an event without starters is its event
    // line alone.
    if (m_options.timingColumns && mode() == eifFinishLynx && m_athletes->recordCount() == 0)
        return;
    ZCsvWriteQryLines(file, *m_athletes, fields, false, textFields(str("SURNAME,FIRSTNAME,NAME,TEAMABRV")));
}

void TPubCsvMenu::writeResultLines(ZTextFile& file)
{
    if (!m_results)
        ZError(443886, str("Expected \"results\" mode."));
    // The league column has to be added to the header and to the field list alike, or the headings
    // would shift by one. "Score" is the heading of EDRO, which, like PerfOrDisq, is filled only
    // when the athletes were loaded for results.
    ZCsvWriteHeader(file, (m_leagues ? str("Competition,") : QString())
                              + str("Place,Surname,Firstname,Number,Team,Performance,Score"));
    ZCsvWriteQryLines(file, *m_athletes,
                      (m_leagues ? str("LEAGUE,") : QString()) + str("Place,SURNAME,FIRSTNAME,NUMBER,TEAMABRV,PerfOrDisq,EDRO"),
                      false, textFields(str("SURNAME,FIRSTNAME,TEAMABRV")));
}

// When the number is not in the list the cursor and its athletes stay untouched, which
// findNextRound relies on.
bool TPubCsvMenu::goToProgram(int programNo)
{
    for (int i = 0; i < count(); ++i) {
        if (m_rows[std::size_t(i)].programNo == programNo) {
            moveTo(i);
            return true;
        }
    }
    return false;
}

// Looks for the exact sequence and heat first, then for the other form of numbering, and warns in
// the second case. True means that the cursor now stands on a row of that sequence.
bool TPubCsvMenu::seekSeqHeat(int seq, int heat)
{
    const int start = m_current;
    // Gives the first match in list order or -1, and does not move the cursor itself.
    const auto find = [this](int s, int h) {
        for (int i = 0; i < count(); ++i) {
            if (m_rows[std::size_t(i)].seq == s && m_rows[std::size_t(i)].heatNo == h)
                return i;
        }
        return -1;
    };
    if (const int at = find(seq, heat); at >= 0) {
        moveTo(at);
        return true;
    }
    // A missing numbered heat is tried as heat 0, and a missing heat 0 as heat 1. Asked for 14.3
    // where only 14.0 exists, it goes to 14.0 and says there are no heats; asked for 14.0 where
    // 14.1 exists, it goes to 14.1 and says there are.
    if (const int at = find(seq, heat > 0 ? 0 : 1); at >= 0) {
        moveTo(at);
        ZWarning(str("This Item ") + (heat == 0 ? str("_HAS_") : str("has _NO_")) + str(" Heats"));
        return true;
    }
    moveTo(start);
    ZWarning(str("Seq.Heat  ") + num(seq) + QLatin1Char('.') + num(heat) + str("  not found"));
    return false;
}

// Takes the event's heat format to find which round follows, then moves to the first row of that
// round. Whatever fails, the cursor stays on the event where the search began.
bool TPubCsvMenu::findNextRound()
{
    const TPubProgramRow* row = currentRow();
    if (!row)
        return false;
    if (row->round == str("F")) {
        ZWarning(str("This Item is already the Final."));
        return false;
    }
    const fb::Params eventParams{{str("EVENTNO"), row->eventNo}};
    const QString heatFormat =
        ZSqlXlatS(str("select HEATFORMAT from MYEVENT where EVENTNO=:EVENTNO"), str("HEATFORMAT"), eventParams);
    const QString next = ZNextRound(heatFormat, row->round);
    // Looks in the database and not in the list, so that a round hidden by the filter can be told
    // from one that does not exist. The order makes it the round's first heat; 0 means that there
    // is no next round or no row for it.
    const int programNo = next.isEmpty() ? 0
                                         : ZSqlXlatI(str("select PROGRAMNO from PROGRAM ") + CR
                                                         + str("  where MEETINGNO=:MEETINGNO and EVENTNO=:EVENTNO and "
                                                               "ROUND=:ROUND order by SEQ, HEATNO"),
                                                     str("PROGRAMNO"),
                                                     {{str("MEETINGNO"), cm.nMeetNo},
                                                      {str("EVENTNO"), row->eventNo},
                                                      {str("ROUND"), next}});
    if (programNo > 0) {
        if (goToProgram(programNo))
            return true;
        // The row lies outside the list (another day, one event shown): stay where the command began.
        ZWarning(str("Next Round, \"") + next + str("\", is not in the list shown.") + CR
                 + str("The list stays on the event where the search began."));
        return false;
    }
    // An empty next round also ends up here. Only a missing final can have a normal reason, heats
    // that count as finals, which is why that case gives a plain message and the others an error.
    if (next != str("F")) {
        ZError(773498, str("Next Round, \"") + next + str("\", not found."));
    } else if (ZSqlXlatI(str("select HEATS_ARE_FINALS from MYEVENT where EVENTNO=:EVENTNO"), str("HEATS_ARE_FINALS"),
                         eventParams)
               == 1) {
        ZInfo(str("This Item was tagged as HeatsAreFinals, therefore") + CR
              + str("the final event is not included in this list."));
    } else {
        ZError(410902, str("Final not found"));
    }
    return false;
}
