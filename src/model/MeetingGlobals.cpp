// The current meeting: its settings in cm, the choice of another current meeting, the score captions.
#include "model/MeetingGlobals.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "db/ZDbsConnect.h"
#include "frame/ZDelimStr.h"
#include "frame/ZGeneral.h"
#include "frame/ZIniFile.h"
#include "frame/ZWaiter.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/FixStrDates.h"
#include "model/ModelServices.h"
#include "model/SlctFromOtherDbs.h"

#include <QVariant>
#include <QWidget>
#include <utility>

// Holds the settings of the current meeting, one copy for each thread, so a load on one thread is
// not seen by another. Choosing a meeting saves its number and then loads it: the number goes into
// cm first, the MEETING row is copied in through tables of columns, and titles, captions and
// record sets are derived from that. The later steps take their input from cm, so their order
// matters. A meeting number of 0 means that no meeting is current, and the other fields should
// then not be relied on.
thread_local TCurrentMeeting cm;

// Puts the given meeting in cm for the lifetime of this object and keeps the former one for the
// destructor. As cm belongs to the thread, the object must be destroyed on the thread that made
// it. Nested objects work as long as the last one made is the first one destroyed.
TJobMeeting::TJobMeeting(const TCurrentMeeting& meeting)
    : m_before(std::exchange(cm, meeting)), m_markedBefore(db::markJobMeeting(true))
{
}

TJobMeeting::~TJobMeeting()
{
    // The mark goes back to what markJobMeeting returned in the constructor, not simply to false,
    // so an inner job does not end the mark of an outer one.
    db::markJobMeeting(m_markedBefore);
    cm = std::move(m_before);
}

namespace {

const QString kCr = QStringLiteral("\r");

// A MEETING column and the field of cm that holds it.
struct IntColumn {
    const char* name;
    // A pointer to a member, not to a value: it is applied to cm at the time of reading, so the
    // same constant tables serve the cm of whichever thread does the load.
    int TCurrentMeeting::*field;
};
struct TextColumn {
    const char* name;
    QString TCurrentMeeting::*field;
};
struct FlagColumn {
    const char* name;
    bool TCurrentMeeting::*field;  // true when the column equals 1
};

using M = TCurrentMeeting;

// Each name must be a column of MEETING, as it is looked up in the row by this text. A new setting
// needs an entry in a table of the matching kind; a new table also needs its own readAll line in
// readMeetingRow, or its fields are never filled.
const TextColumn kTexts1[] = {{"DESCRIPTION", &M::DESCRIPTION}, {"VENUE", &M::VENUE}, {"THEDATE", &M::THEDATE}};
const IntColumn kInts1[] = {{"SCORESETNO", &M::SCORESETNO},
                            {"NATHLON_SCORESET", &M::NATHLON_SCORESET},
                            {"TEAMSCOREBASIS", &M::TEAMSCOREBASIS},
                            {"TEAMSCOREPLACES", &M::TEAMSCOREPLACES},
                            {"ATH_HAS_NUMBERS", &M::ATH_HAS_NUMBERS},
                            {"ATH_HAS_ID_NUMBERS", &M::ATH_HAS_ID_NUMBERS},
                            {"ATH_HAS_DEMOGRAPHICS", &M::ATH_HAS_DEMOGRAPHICS},
                            {"ATH_HAS_BIRTHDATE", &M::ATH_HAS_BIRTHDATE}};
const FlagColumn kFlags1[] = {{"HAS_PERF_HIST", &M::HAS_PERF_HIST}};
const IntColumn kInts2[] = {{"HIDE_AUTO_ATH_NUM", &M::HIDE_AUTO_ATH_NUM},
                            {"VALIDATED", &M::VALIDATED},
                            {"USE_DISTRIBUTION", &M::USE_DISTRIBUTION},
                            {"SHEETS_SHOW_ATHLETE", &M::SHEETS_SHOW_ATHLETE},
                            {"SHEETS_SKIP_PREVIEW", &M::SHEETS_SKIP_PREVIEW},
                            {"SHEETS_HIDE_TEAMDRAW", &M::SHEETS_HIDE_TEAMDRAW},
                            {"SHEETS_SKIP_JMP_WIND", &M::SHEETS_SKIP_JMP_WIND},
                            {"SHEETS_SKIP_TRK_TIME", &M::SHEETS_SKIP_TRK_TIME},
                            {"SHEETS_SKIP_START", &M::SHEETS_SKIP_START},
                            {"SHEETS_SKIP_LAP", &M::SHEETS_SKIP_LAP},
                            {"SHEETS_SKIP_EVENT", &M::SHEETS_SKIP_EVENT},
                            {"SHEET_VERTJUMP_LANDSCAPE", &M::SHEET_VERTJUMP_LANDSCAPE},
                            {"PRINT_LANGUAGE", &M::PRINT_LANGUAGE}};
const TextColumn kTexts2[] = {{"TWITTER_USERNAME", &M::TWITTER_USERNAME}, {"TWITTER_FOLDER", &M::TWITTER_FOLDER}};
const IntColumn kInts3[] = {{"OLDERSTARTAGE", &M::OLDERSTARTAGE},
                            {"HEIGHTABOVESEA", &M::HEIGHTABOVESEA},
                            {"ELECHAND", &M::ELECHAND}};
const TextColumn kTexts3[] = {{"EXCLUDEGROUPS", &M::EXCLUDEGROUPS}};
const IntColumn kInts4[] = {{"MEDALBASEDON", &M::MEDALBASEDON},
                            {"MEDALS_XCLD_TEAMS", &M::MEDALS_XCLD_TEAMS},
                            {"SHAREPLACEPOINTS", &M::SHAREPLACEPOINTS},
                            {"ATHLETESCOREBASIS", &M::ATHLETESCOREBASIS},
                            {"ATHLETESCOREEVENTS", &M::ATHLETESCOREEVENTS},
                            {"MAXPARTSPERATH", &M::MAXPARTSPERATH},
                            {"DRAW_METHOD", &M::DRAW_METHOD}};
const FlagColumn kFlags2[] = {{"HAS_BEST_BEFORES", &M::HAS_BEST_BEFORES}};
const IntColumn kInts5[] = {{"HIST_PERF_COUNT", &M::HIST_PERF_COUNT},
                            {"HIST_TIME_COUNT", &M::HIST_TIME_COUNT},
                            {"HISTTIMES_AVG_NOT_BEST", &M::HISTTIMES_AVG_NOT_BEST},
                            {"CHECKGOLD", &M::CHECKGOLD},
                            {"CHECKSILVER", &M::CHECKSILVER},
                            {"CHECKBRONZE", &M::CHECKBRONZE},
                            {"POINTGOLD", &M::POINTGOLD},
                            {"POINTSILVER", &M::POINTSILVER},
                            {"POINTBRONZE", &M::POINTBRONZE},
                            {"AGE_DESC_TYPE", &M::AGE_DESC_TYPE},
                            {"HAS_N_ATHLONS", &M::HAS_N_ATHLONS},
                            {"ELEC_TIME_MODE", &M::ELEC_TIME_MODE},
                            {"USES_CALLROOM", &M::USES_CALLROOM},
                            {"CALLROOM_TRGR_ALL", &M::CALLROOM_TRGR_ALL},
                            {"SHOW_ADD_DISABLED", &M::SHOW_ADD_DISABLED},
                            {"SHOW_SPECIALISED", &M::SHOW_SPECIALISED},
                            {"HAS_LEAGUES", &M::HAS_LEAGUES},
                            {"HAS_MASTERS_ITEMS", &M::HAS_MASTERS_ITEMS},
                            {"ROUND_SEQ_SAME", &M::ROUND_SEQ_SAME},
                            {"RESULTS_VIEW_EXTERNAL", &M::RESULTS_VIEW_EXTERNAL},
                            {"RESULTS_HAS_REVISIONS", &M::RESULTS_HAS_REVISIONS},
                            {"IS_ASA", &M::IS_ASA},
                            {"HAS_TABLE_SCORE", &M::HAS_TABLE_SCORE},
                            {"HIDE_POINTS_ON_EVT_RSLTS", &M::HIDE_POINTS_ON_EVT_RSLTS},
                            {"COMP_PLACEPOINTS_HAS_SETS", &M::COMP_PLACEPOINTS_HAS_SETS},
                            {"MARBLETS_LANE_COUNT", &M::MARBLETS_LANE_COUNT},
                            {"XCD_TRACKCOUNT_110M", &M::XCD_TRACKCOUNT_110M},
                            {"XCD_TRACKCOUNT_200M", &M::XCD_TRACKCOUNT_200M},
                            {"XCD_TRACKCOUNT_400M", &M::XCD_TRACKCOUNT_400M},
                            {"LONG_HEAT_ATHS_800M", &M::LONG_HEAT_ATHS_800M},
                            {"LONG_HEAT_ATHS_1500M", &M::LONG_HEAT_ATHS_1500M},
                            {"LONG_HEAT_ATHS_3000M", &M::LONG_HEAT_ATHS_3000M},
                            {"LONG_HEAT_ATHS_5000M", &M::LONG_HEAT_ATHS_5000M},
                            {"DAY_COUNT", &M::DAY_COUNT}};
const TextColumn kTexts4[] = {{"CONFIGOTHER", &M::CONFIGOTHER}};
const IntColumn kInts6[] = {{"DO_AGE_DEFAULTING", &M::DO_AGE_DEFAULTING}};
const TextColumn kTexts5[] = {{"DEFAULT_AGES", &M::DEFAULT_AGES}};
const IntColumn kInts7[] = {{"SHOW_COMBINE", &M::SHOW_COMBINE},
                            {"COMBINED_RESULTS_IS_ONE", &M::COMBINED_RESULTS_IS_ONE},
                            {"DISQ_DEDUCT_POINTS", &M::DISQ_DEDUCT_POINTS},
                            {"RCRD_TEAM_BONUS", &M::RCRD_TEAM_BONUS},
                            {"HAS_WIND", &M::HAS_WIND},
                            {"HAS_CATEGORIES", &M::HAS_CATEGORIES},
                            {"CATEGORIES_RECSET_EACH", &M::CATEGORIES_RECSET_EACH}};
const TextColumn kTexts6[] = {{"CURRENT_ADD_CATEGORY", &M::CURRENT_ADD_CATEGORY}};
const FlagColumn kFlags3[] = {{"IS_CROSSCOUNTRY", &M::IS_CROSSCOUNTRY}};
const IntColumn kInts8[] = {{"XCNT_TEAM_SCORE_PLACES", &M::XCNT_TEAM_SCORE_PLACES},
                            {"PATTERN_LANE_COUNT", &M::PATTERN_LANE_COUNT},
                            {"HAS_DRAW_SUMMARIES", &M::HAS_DRAW_SUMMARIES},
                            {"PRINT_RECS_ONE_PER_LINE", &M::PRINT_RECS_ONE_PER_LINE}};

// Reads the columns of the meeting row, reporting each one that cannot be read.
class TMeetingReader {
public:
    // Only a reference to the row is kept, so the query must stay open and alive while the reader
    // is used.
    explicit TMeetingReader(const TZQuery& row) : m_row(row) {}

    // Set by any column that fails and not cleared again, so after the last table it speaks for
    // the whole row.
    bool failed = false;

    void read(const IntColumn* columns, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            cm.*(columns[i].field) = readInt(columns[i].name);
    }
    void read(const FlagColumn* columns, std::size_t count)
    {
        // A null column reads as 0 and so becomes false, as does any number other than 1.
        for (std::size_t i = 0; i < count; ++i)
            cm.*(columns[i].field) = readInt(columns[i].name) == 1;
    }
    void read(const TextColumn* columns, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            cm.*(columns[i].field) = readText(columns[i].name);
    }

private:
    // Errors are caught for each column, so one missing column does not stop the others from being
    // read. The failed column gives 0 and its own message, which names the database in use because
    // an older database structure is a likely reason.
    int readInt(const char* name)
    {
        try {
            const QVariant value = m_row.value(QString::fromLatin1(name));
            // Null is turned into 0 here, so an int field in cm cannot tell an empty column from a
            // stored 0.
            return value.isNull() ? 0 : value.toInt();
        } catch (const fb::Error& error) {
            failed = true;
            QString database;
            ZCurrentDbsSetting(database);
            ZError(4524, QStringLiteral("Could not load meeting settings.") + kCr + QString::fromUtf8(error.what())
                             + kCr + kCr + QStringLiteral("You may have to connect the Main program so that it") + kCr
                             + QStringLiteral("can update the database first.") + kCr + database);
            return 0;
        }
    }
    QString readText(const char* name)
    {
        try {
            return m_row.asString(QString::fromLatin1(name));
        } catch (const fb::Error& error) {
            failed = true;
            ZError(4524, QStringLiteral("Could not load meeting settings.") + kCr + QString::fromUtf8(error.what()));
            // This text ends up in the field like any stored value. Only the failed flag shows
            // that it did not come from the database.
            return QStringLiteral("none");
        }
    }

    const TZQuery& m_row;
};

// The array length is deduced from the table, so entries can be added or removed without a count
// to keep in step.
template <typename T, std::size_t N>
void readAll(TMeetingReader& reader, const T (&columns)[N])
{
    reader.read(columns, N);
}

// Reads the meeting row into cm; false when the meeting has no row.
bool readMeetingRow(bool& failed)
{
    // The meeting is looked up by cm.nMeetNo, which the caller must set beforehand. The result is
    // also false when the query does not open. failed is written only when a row was found, so the
    // caller has to give it a starting value.
    ZQuery query = ZQryViewCreate(QStringLiteral("select * from MEETING where MEETINGNO=:MEETINGNO"), false, false);
    query->setParam(QStringLiteral("MEETINGNO"), cm.nMeetNo);
    bool found = false;
    if (ZQryOpen(*query, true)) {
        query->first();
        if (!query->eof()) {
            found = true;
            TMeetingReader reader(*query);
            readAll(reader, kTexts1);
            readAll(reader, kInts1);
            readAll(reader, kFlags1);
            readAll(reader, kInts2);
            readAll(reader, kTexts2);
            readAll(reader, kInts3);
            readAll(reader, kTexts3);
            readAll(reader, kInts4);
            readAll(reader, kFlags2);
            readAll(reader, kInts5);
            readAll(reader, kTexts4);
            readAll(reader, kInts6);
            readAll(reader, kTexts5);
            readAll(reader, kInts7);
            readAll(reader, kTexts6);
            readAll(reader, kFlags3);
            readAll(reader, kInts8);
            failed = reader.failed;
        }
        // Closing belongs to a query that opened, while freeing below is done on both paths.
        ZQryClose(*query);
    }
    ZQryFree(query);
    return found;
}

// Repairs an invalid meeting date, then makes the titles and the meeting date.
void loadTitles()
{
    if (!ZIsDateText(cm.THEDATE)) {
        ZWarning(QStringLiteral("The date of the Meeting is ")
                 + (cm.THEDATE.isEmpty() ? QStringLiteral("empty")
                                         : QStringLiteral("incorrect (") + cm.THEDATE + QStringLiteral(")"))
                 + QStringLiteral(".") + kCr + QStringLiteral("The program will now allow you to fix it."));
        // The repair changes cm.THEDATE itself, so the conversion to dDate below sees the new
        // text. The last argument false means the row is written even when the user cancels.
        ZFixMeetingDate(cm.THEDATE, cm.nMeetNo, false);
    }
    // The second argument picks Afrikaans and the third picks the variant kept in the fields
    // ending in 2.
    cm.sTitleEng = ZXlatMeetingTitle(cm.nMeetNo, false, false);
    cm.sTitleAfr = ZXlatMeetingTitle(cm.nMeetNo, true, false);
    cm.sTitleEng2 = ZXlatMeetingTitle(cm.nMeetNo, false, true);
    cm.sTitleAfr2 = ZXlatMeetingTitle(cm.nMeetNo, true, true);
    TDateTime date = 0;
    // The converted value goes through a local variable, so dDate is changed only by a text that
    // really converts. Otherwise the error is shown and dDate is left as it was.
    if (ZIsValidDateText(cm.THEDATE, date))
        cm.dDate = date;
    else
        ZError(556444, QStringLiteral("cm.dDate"));
}

}  // namespace

// Folds methods 1, 2 and 4 into 3, so code that reads cm afterwards need not know them. Method 4
// also carried the meaning of HAS_BEST_BEFORES: a stored 4 gives method 3 with the flag on, a
// stored 1 gives method 3 with the flag as read. Other values stay as they are, and only cm
// changes, not the row.
void ZNormaliseDrawMethod()
{
    // Has to come before the folding below, after which a 4 can no longer be told from a 1 or 2.
    if (cm.DRAW_METHOD == 4)
        cm.HAS_BEST_BEFORES = true;
    if (cm.DRAW_METHOD == 1 || cm.DRAW_METHOD == 2 || cm.DRAW_METHOD == 4)
        cm.DRAW_METHOD = 3;
}

// The captions are plain texts built from the score set, time type and height in cm at this
// moment, so they must be made again after one of those changes.
void ZSetScoreCaptions()
{
    cm.sScoreCaptionEng = ZScoreCaption(cm.SCORESETNO, cm.ELECHAND, cm.HEIGHTABOVESEA, false);
    cm.sScoreCaptionAfr = ZScoreCaption(cm.SCORESETNO, cm.ELECHAND, cm.HEIGHTABOVESEA, true);
    // The ordinary score table matters only when the meeting scores by table. The n-Athlon set is
    // checked regardless of that flag, and a number of 0 or below returns at once without a
    // warning.
    if (cm.HAS_TABLE_SCORE == 1)
        ZCheckScoreSetAvailable(cm.SCORESETNO, false);
    ZCheckScoreSetAvailable(cm.NATHLON_SCORESET, true);
}

// Turns the MEETINGSET rows into delimited lists. A record set 12 with 5 points and a fail
// standard 7 with 0 points give sMeetingSets "N,12,5;F,7,0", sRecordSets "12", sRecordSetBonuses
// "12,5" and sFailStdSets "7", while sFailStdBonuses stays empty.
void ZLoadMeetingSets()
{
    // The lists are built by adding to them, so without this the sets of the meeting loaded before
    // would remain in front of the new ones.
    cm.sMeetingSets.clear();
    cm.sRecordSets.clear();
    cm.sRecordSetBonuses.clear();
    cm.sFailStdSets.clear();
    cm.sFailStdBonuses.clear();
    const QString semi = QStringLiteral(";");
    ZQuery query = ZQryViewCreate(QStringLiteral("select * from MEETINGSET") + kCr
                                      + QStringLiteral(" where MEETINGNO = :MEETINGNO"),
                                  false, false);
    query->setParam(QStringLiteral("MEETINGNO"), cm.nMeetNo);
    if (ZQryOpen(*query, true)) {
        for (query->first(); !query->eof(); query->next()) {
            const bool failStd = query->asInt(QStringLiteral("IS_FAIL_STD")) == 1;
            const QString recordSet = query->asString(QStringLiteral("RECORDSETNO"));
            const int points = query->asInt(QStringLiteral("POINTS_TO_ADD"));
            ZAddDelim(cm.sMeetingSets, semi,
                      (failStd ? QStringLiteral("F") : QStringLiteral("N")) + QLatin1Char(',') + recordSet
                          + QLatin1Char(',') + QString::number(points));
            // The references pick the pair of lists once, so both kinds of row share the lines
            // below.
            QString& sets = failStd ? cm.sFailStdSets : cm.sRecordSets;
            QString& bonuses = failStd ? cm.sFailStdBonuses : cm.sRecordSetBonuses;
            ZAddDelim(sets, semi, recordSet);
            // A set without points gets no entry in the bonus list, although sMeetingSets still
            // shows its 0.
            if (points != 0)
                ZAddDelim(bonuses, semi, recordSet + QLatin1Char(',') + QString::number(points));
        }
        ZQryClose(*query);
    }
    ZQryFree(query);
    // Derived from the finished list, so it is also false when the query did not open or gave no
    // rows.
    cm.bHasFailStds = !ZIsEmpty(cm.sFailStdSets);
}

void ZTeamRecsets()
{
    // Cleared first, so a meeting without a row does not keep the team and record set of the one
    // before.
    cm.nHasTeamRecset = 0;
    cm.nTeamRecsetTeam = 0;
    cm.nTeamRecsetRecordSet = 0;
    ZQuery query = ZQryViewCreate(
        QStringLiteral("select TEAMRECSETNO, TEAMNO, RECORDSETNO from TEAM_RECSET where MEETINGNO=:MEETINGNO"), false,
        false);
    query->setParam(QStringLiteral("MEETINGNO"), cm.nMeetNo);
    if (ZQryOpen(*query, true)) {
        // One row is enough: the first one supplies the team and record set, and any further rows
        // are not read.
        query->first();
        if (!query->eof()) {
            cm.nHasTeamRecset = 1;
            cm.nTeamRecsetTeam = query->asInt(QStringLiteral("TEAMNO"));
            cm.nTeamRecsetRecordSet = query->asInt(QStringLiteral("RECORDSETNO"));
        }
        ZQryClose(*query);
    }
    ZQryFree(query);
}

// The number must be in cm before anything else, because the row, the sets and the team record set
// are all looked up by it. A row with unreadable columns still loads, with failed set to true; a
// meeting that is not found leaves failed false and the number 0.
void ZLoadCurrentMeeting(int meetingNo, bool& failed)
{
    failed = false;
    cm.nMeetNo = meetingNo;
    cm.sMeetNo = QString::number(meetingNo);
    // For no meeting only the number and its text are set. Other fields keep what they held, which
    // is why readers test nMeetNo first.
    if (meetingNo == 0)
        return;
    {
        // The reads wait for the database up to the call limit when the server has gone silent. The ages read
        // last show a window of their own.
        TWaiterScope waiting(QStringLiteral("Reading the meeting"));
        if (!readMeetingRow(failed)) {
            // The number was set for the lookup and has to be taken back, or ZHasCurrentMeeting
            // would report a meeting whose settings were not read.
            cm.nMeetNo = 0;
            cm.sMeetNo = QStringLiteral("0");
            return;
        }
        loadTitles();
        // Runs after the row is read, since it rewrites the DRAW_METHOD that came from it.
        ZNormaliseDrawMethod();
        ZSetScoreCaptions();
        ZLoadMeetingSets();
        ZTeamRecsets();
    }
    if (oMeetingAges()) {
        ZMeetingAgesLoad(cm.nMeetNo);
        // Comes from the application's own settings, not from the meeting row, and is read again
        // with each meeting that loads.
        cm.nCaptureDuringMode = ZMeetingCaptureDuringMode();
    } else {
        ZError(34659, QStringLiteral("You must create oMeetingAges at startup") + kCr
                          + QStringLiteral("(ZMeetingAgesCreate and Free)"));
    }
}

// Drops the failed flag, as the reader has already shown a message for each bad column. Callers
// learn from cm.nMeetNo whether a meeting was loaded.
void ZReloadCurrentMeeting(int meetingNo)
{
    bool failed = false;
    ZLoadCurrentMeeting(meetingNo, failed);
}

bool ZHasCurrentMeeting(bool warn)
{
    if (cm.nMeetNo != 0)
        return true;
    if (warn)
        ZWarning(QStringLiteral("There is no current meeting selected!"));
    return false;
}

// True means that another meeting was chosen and a load was tried without losing the database.
// Cancelling, picking the meeting that is already current and having no meetings to pick from all
// give false.
bool ZSelectCurrentMeeting()
{
    int meetings = 0;
    {
        // The count waits for the database up to the call limit when the server has gone silent.
        const TWaiterScope waiting(QStringLiteral("Reading the meetings"));
        // The scope ends straight after the count, so the waiting notice does not last into the
        // selection window.
        meetings = ZSqlNRecs(QStringLiteral("select count(*) as NRECS from MEETING"));
    }
    // A database that did not answer was said to be away: it is no database without meetings.
    if (meetings < 0 && ZDbsConnectionLost())
        return false;
    if (meetings == 0) {
        ZWarning(QStringLiteral("There are no meetings to select from.") + kCr
                 + QStringLiteral("Use \"New (Edit) Meeting\" to add one"));
        return false;
    }
    // Kept to notice if the selection window changes cm itself. It should only hand back the
    // number in chosen, as the saving and loading are done here.
    const int before = cm.nMeetNo;
    int chosen = cm.nMeetNo;
    QString description;
    QString venue;
    QString date;
    if (!ZSelectThingFromGdb(0, 5, chosen, QString(), QStringLiteral("Use as \"Current Meeting\""), description,
                             venue, date))
        return false;
    if (cm.nMeetNo != before) {
        ZError(2385, QStringLiteral("Do not set meeting in EditMeetings"));
        return false;
    }
    // Nothing is saved or loaded again for the same meeting, and the caller does not refresh its
    // display either.
    if (chosen == cm.nMeetNo)
        return false;
    // Saved before the load, so the choice is kept even if the database stops answering during the
    // load.
    ZRegWriteAppInt(QStringLiteral("CURRENT_MEET_NO"), chosen);
    ZReloadCurrentMeeting(chosen);
    // A meeting that could not be read because the database did not answer is neither saved wrongly nor missing:
    // the loss was said, and the saved choice is read once the database answers.
    if (ZDbsConnectionLost())
        return false;
    // Compares the saved number with the one that loaded. If 12 was saved but its row was not
    // found, cm.nMeetNo is 0 and the message appears; the result is still true, so the caller
    // shows that nothing is selected.
    if (ZRegReadAppInt(QStringLiteral("CURRENT_MEET_NO")) != cm.nMeetNo)
        ZError(390965, QStringLiteral("The \"Current Meeting\" could not be saved properly.") + kCr
                           + QStringLiteral("You can select a \"Current Meeting\" under \"Select Meeting\"."));
    return true;
}

bool ZSelectAndShowCurrentMeeting(QWidget* control)
{
    const bool changed = ZSelectCurrentMeeting();
    if (changed)
        ZShowCurrentMeeting(true, control);
    return changed;
}

// The title is used only when there is a current meeting, as sTitleEng may still hold an earlier
// one. With warn set, the test itself also shows the warning, even without a control.
void ZShowCurrentMeeting(bool warn, QWidget* control)
{
    const QString text = ZHasCurrentMeeting(warn) ? cm.sTitleEng : QStringLiteral("Not Selected");
    // Set by property name, so labels, edits and buttons can all be passed without a cast to their
    // own type.
    if (control)
        control->setProperty("text", text);
}

// Only the value 2 of elecHand means hand time; any other value is shown as electronic. A score
// set of 0 or below returns early, before its name is asked for. With a set named X, 2 and 1400,
// the English text is "Performance Scores:  X table, Hand time,  Height above sea=1400".
QString ZScoreCaption(int scoreSet, int elecHand, int heightAboveSea, bool afrikaans)
{
    if (scoreSet <= 0)
        return afrikaans ? QStringLiteral("Geen punte tabel gekies nie") : QStringLiteral("No score-table selected");
    const QString name = ZScoreSetServices().scoreSetName(scoreSet);
    const bool hand = elecHand == 2;
    if (afrikaans)
        return QStringLiteral("Prestasie-punte:  ") + name + QStringLiteral(" tabel, ")
               + (hand ? QStringLiteral("Handtyd") : QStringLiteral("Elektroniese Tyd"))
               + QStringLiteral(",  Hoogte bo seevlak=") + QString::number(heightAboveSea);
    return QStringLiteral("Performance Scores:  ") + name + QStringLiteral(" table, ")
           + (hand ? QStringLiteral("Hand time") : QStringLiteral("Electronic Time"))
           + QStringLiteral(",  Height above sea=") + QString::number(heightAboveSea);
}

void ZCheckScoreSetAvailable(int scoreSet, bool combined)
{
    if (scoreSet <= 0)
        return;
    QString numbers;
    QString names;
    ZScoreSetServices().scoreSetChoices(numbers, names);
    // The numbers come as one text divided by carriage returns. Splitting it compares whole
    // entries, so set 1 is not taken as present because 12 is in the list.
    if (numbers.split(kCr).contains(QString::number(scoreSet)))
        return;
    // Goes into the message twice, before the score set and before the menu name, so that the user
    // is sent to the right setting.
    const QString nAthlon = combined ? QStringLiteral("n-Athlon ") : QString();
    ZWarning(QStringLiteral("The ") + nAthlon + QStringLiteral("Scoreset that is selected for this Meeting,") + kCr
             + ZScoreSetServices().scoreSetName(scoreSet) + QStringLiteral(", is currently not available.") + kCr
             + QStringLiteral("To avoid getting hundreds of \"Error\" popups,") + kCr
             + QStringLiteral("select another Scoreset under:") + kCr
             + QStringLiteral("\"Settings: Scores and Points\"  -->  \"") + nAthlon + QStringLiteral(" Score Table\".")
             + kCr + kCr + QStringLiteral("If you need to use that Scoreset, contact support."));
}

// Any stored value other than 1 counts as 0, so the result is 0 or 1. The key holds no meeting
// number, so the setting is shared by all meetings.
int ZMeetingCaptureDuringMode()
{
    return ZRegReadAppInt(QStringLiteral("CM_CAPTURE_DURING_MODE")) == 1 ? 1 : 0;
}
