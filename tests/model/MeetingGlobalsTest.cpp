// The current meeting loaded from a real meeting database, its choice and captions, and date repair.
#include "db/DbTestFixture.h"

#include "db/schema/MeetingSchema.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZDateTime.h"
#include "frame/ZIniFile.h"
#include "frame/ui/LaunchMoreWrapperAny.h"
#include "frame/ui/ZEdtDate.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/FixStrDates.h"
#include "model/MeetingGlobals.h"
#include "model/ModelServices.h"
#include "model/SlctFromOtherDbs.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using test::DbTest;

namespace {

// Runs the current meeting through a real database: loading it into the global cm, building titles
// and score captions, choosing another meeting, and repairing dates that are not yyyy/MM/dd. The
// first fixture prepares the age table, the translation module and the score set services before a
// load, because the loader draws on them; the second needs only the database and the clock.
// Dialogs are scripted before the call that opens them, and results are checked in cm, in the
// returned values and in the database itself.
const QDateTime kNow(QDate(2024, 6, 1), QTime(10, 0));

// Score sets 1 ("First") and 5 ("Fifth") are offered; every other number is known as "Set n".
class FakeScoreSets final : public TScoreSetServices {
public:
    QString scoreSetName(int scoreSet) override
    {
        if (scoreSet == 1)
            return QStringLiteral("First");
        if (scoreSet == 5)
            return QStringLiteral("Fifth");
        // A set can have a name without being offered, which lets the tests expect "Set 7" in the
        // message about an unavailable set.
        return QStringLiteral("Set %1").arg(scoreSet);
    }
    void scoreSetChoices(QString& numbers, QString& names) override
    {
        // The two lists run in parallel, split by carriage returns: the first number belongs to
        // the first name, so 5 goes with "Fifth".
        numbers = QStringLiteral("1\r5");
        names = QStringLiteral("First\rFifth");
    }
};

class CurrentMeeting : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // cm is global, so it is reset before and after each test; otherwise fields left by one
        // load could make the next test pass or fail.
        cm = TCurrentMeeting();
        ZMeetingAgesCreate();
        ASSERT_TRUE(ZXlatCreate(false));
        // The services object is handed over by unique_ptr, so the fixture keeps no pointer to it;
        // registering nullptr in TearDown takes it out again.
        ZRegisterScoreSetServices(std::make_unique<FakeScoreSets>());
        demo = dbschema::addDemoMeeting(dmdCoreDbs()->dbsCore);
    }
    void TearDown() override
    {
        ZRegisterScoreSetServices(nullptr);
        // One test frees the age table itself, hence the check. The translation module is freed
        // without one, so a test that frees it has to create it again.
        if (oMeetingAges())
            ZMeetingAgesFree();
        ZXlatFree();
        cm = TCurrentMeeting();
        DbTest::TearDown();
    }
    void setColumn(const QString& column, const QVariant& value)
    {
        // A column name cannot be bound as a parameter, so it is joined into the statement, while
        // the value and the meeting number are bound.
        poke(QStringLiteral("update MEETING set ") + column + QStringLiteral(" = :V where MEETINGNO = :M"),
             {{QStringLiteral("V"), value}, {QStringLiteral("M"), demo.meetingNo}});
    }
    bool load()
    {
        // Starts as true so that a false result must have been set by the loader. The return value
        // means failure: tests expect false from a good load.
        bool failed = true;
        ZLoadCurrentMeeting(demo.meetingNo, failed);
        return failed;
    }

    test::FixedClock clock{kNow};
    dbschema::DemoMeeting demo;
};

TEST_F(CurrentMeeting, LoadsTheDemoMeeting)
{
    EXPECT_FALSE(load());
    EXPECT_EQ(cm.nMeetNo, demo.meetingNo);
    EXPECT_EQ(cm.sMeetNo, QString::number(demo.meetingNo));
    EXPECT_EQ(cm.DESCRIPTION, "Spring Games");
    EXPECT_EQ(cm.VENUE, "Stadium");
    EXPECT_EQ(cm.THEDATE, "2024/03/16");
    // The date is kept twice, as the stored text and as a date-time value at midnight of the same
    // day.
    EXPECT_EQ(cm.dDate, ZToDateTime(QDateTime(QDate(2024, 3, 16), QTime(0, 0))));
    EXPECT_EQ(cm.TEAMSCOREBASIS, 1);
    EXPECT_EQ(cm.TEAMSCOREPLACES, 3);
    EXPECT_EQ(cm.OLDERSTARTAGE, 20);
    EXPECT_EQ(cm.ELECHAND, 1);
    EXPECT_EQ(cm.ELEC_TIME_MODE, 1);
    EXPECT_EQ(cm.DRAW_METHOD, 3);
    EXPECT_FALSE(cm.HAS_BEST_BEFORES);
    EXPECT_FALSE(cm.HAS_PERF_HIST);
    EXPECT_EQ(cm.SHEET_VERTJUMP_LANDSCAPE, 1);
    EXPECT_EQ(cm.HIST_PERF_COUNT, 6);
    EXPECT_EQ(cm.POINTBRONZE, 3);
    EXPECT_EQ(cm.XCD_TRACKCOUNT_400M, 8);
    EXPECT_EQ(cm.DAY_COUNT, 1);
    EXPECT_EQ(cm.ATH_HAS_NUMBERS, 1);
    EXPECT_EQ(cm.ATH_HAS_ID_NUMBERS, 0);  // NULL reads as 0
    EXPECT_FALSE(cm.IS_CROSSCOUNTRY);
    EXPECT_EQ(cm.sTitleEng, "2024/03/16:   Spring Games at Stadium");
    EXPECT_EQ(cm.sTitleAfr, "2024/03/16:   Spring Games by Stadium");
    EXPECT_EQ(cm.sTitleEng2, "Spring Games\r2024/03/16  at  Stadium");
    EXPECT_EQ(cm.sTitleAfr2, "Spring Games\r2024/03/16  by  Stadium");
    EXPECT_EQ(cm.sScoreCaptionEng, "No score-table selected");
    EXPECT_EQ(cm.sScoreCaptionAfr, "Geen punte tabel gekies nie");
    EXPECT_EQ(cm.sMeetingSets, "");
    EXPECT_FALSE(cm.bHasFailStds);
    EXPECT_EQ(cm.nHasTeamRecset, 0);
    EXPECT_EQ(oMeetingAges()->maleAges, "19");
    EXPECT_EQ(oMeetingAges()->femaleAges, "19");
    // The argument asks for a message box when no meeting is selected; the return value is the
    // same with or without it.
    EXPECT_TRUE(ZHasCurrentMeeting(true));

    QLabel label;
    ZShowCurrentMeeting(true, &label);
    EXPECT_EQ(label.text(), cm.sTitleEng);
}

TEST_F(CurrentMeeting, MeetingZeroKeepsTheOtherFieldsAndAMissingRowGivesNoMeeting)
{
    load();
    bool failed = true;
    // Number 0 means no meeting and is not a failure. Only the numbers change: the description of
    // the meeting loaded before stays in cm, so callers must test the number and not the texts.
    ZLoadCurrentMeeting(0, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(cm.nMeetNo, 0);
    EXPECT_EQ(cm.sMeetNo, "0");
    EXPECT_EQ(cm.DESCRIPTION, "Spring Games");
    EXPECT_FALSE(ZHasCurrentMeeting(false));
    dialogs.expect(QStringLiteral("There is no current meeting selected!"));
    EXPECT_FALSE(ZHasCurrentMeeting(true));
    QLineEdit edit;
    dialogs.expect(QStringLiteral("There is no current meeting selected!"));
    // With no meeting the widget gets "Not Selected" after the box; a line edit is used here and a
    // label in the test above, as both are supported.
    ZShowCurrentMeeting(true, &edit);
    EXPECT_EQ(edit.text(), "Not Selected");

    // No row has this number, and the loader falls back to meeting 0 instead of keeping the number
    // asked for.
    ZLoadCurrentMeeting(demo.meetingNo + 1000, failed);
    EXPECT_EQ(cm.nMeetNo, 0);
    EXPECT_EQ(cm.sMeetNo, "0");
}

TEST_F(CurrentMeeting, DrawMethodsOneTwoAndFourBecomeThree)
{
    struct Case {
        int stored;
        int hasBestBefores;
        int drawMethod;
        bool bestBefores;
    };
    // Method 4 also switches best-befores on, so {4, 0} loads as 3 and true. Methods 1 and 2
    // become 3 and leave the flag as stored, and 5 passes through unchanged.
    const Case cases[] = {{4, 0, 3, true}, {2, 0, 3, false}, {2, 1, 3, true}, {1, 0, 3, false}, {5, 0, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        setColumn(QStringLiteral("DRAW_METHOD"), c.stored);
        // Both columns are written for each case because the row keeps the values of the case
        // before.
        setColumn(QStringLiteral("HAS_BEST_BEFORES"), c.hasBestBefores);
        load();
        EXPECT_EQ(cm.DRAW_METHOD, c.drawMethod);
        EXPECT_EQ(cm.HAS_BEST_BEFORES, c.bestBefores);
    }
}

TEST_F(CurrentMeeting, MeetingSetsAndTheTeamRecordSet)
{
    // Each row holds the fail-standard flag, the record set number and the points to add.
    const int rows[][3] = {{1, 5, 10}, {0, 3, 0}, {0, 4, 2}};
    int key = 900;
    for (const auto& row : rows)
        poke(QStringLiteral("insert into MEETINGSET (DUMMYNO, MEETINGNO, RECORDSETNO, IS_FAIL_STD, POINTS_TO_ADD)"
                            " values (:K, :M, :R, :F, :P)"),
             {{QStringLiteral("K"), ++key},
              {QStringLiteral("M"), demo.meetingNo},
              {QStringLiteral("R"), row[1]},
              {QStringLiteral("F"), row[0]},
              {QStringLiteral("P"), row[2]}});
    poke(QStringLiteral("insert into TEAM_RECSET (TEAMRECSETNO, MEETINGNO, TEAMNO, RECORDSETNO)"
                        " values (950, :M, 17, 4)"),
         {{QStringLiteral("M"), demo.meetingNo}});
    load();
    // Each set becomes a triple of F or N, set number and points. The record sets and the fail
    // standards are then split into lists of their own.
    EXPECT_EQ(cm.sMeetingSets, "F,5,10;N,3,0;N,4,2");
    EXPECT_EQ(cm.sRecordSets, "3;4");
    // A bonus is listed only where points are added: set 3 adds 0 and is left out, while set 4
    // adds 2 and gives "4,2".
    EXPECT_EQ(cm.sRecordSetBonuses, "4,2");
    EXPECT_EQ(cm.sFailStdSets, "5");
    EXPECT_EQ(cm.sFailStdBonuses, "5,10");
    EXPECT_TRUE(cm.bHasFailStds);
    // The one TEAM_RECSET row sets the flag and supplies both the team, 17, and its record set, 4.
    EXPECT_EQ(cm.nHasTeamRecset, 1);
    EXPECT_EQ(cm.nTeamRecsetTeam, 17);
    EXPECT_EQ(cm.nTeamRecsetRecordSet, 4);
}

TEST_F(CurrentMeeting, ScoreCaptionsNameTheSetTheTimingAndTheHeight)
{
    // The arguments are the score set, the timing, the height and whether to word it in Afrikaans.
    // The set's own name is not translated, so "Fifth" appears in both languages.
    EXPECT_EQ(ZScoreCaption(5, 2, 1500, false), "Performance Scores:  Fifth table, Hand time,  Height above sea=1500");
    EXPECT_EQ(ZScoreCaption(5, 2, 1500, true), "Prestasie-punte:  Fifth tabel, Handtyd,  Hoogte bo seevlak=1500");
    // Only 2 is hand timing; every other value is electronic.
    for (int elecHand : {0, 1, 3}) {
        SCOPED_TRACE(elecHand);
        EXPECT_EQ(ZScoreCaption(1, elecHand, 0, false),
                  "Performance Scores:  First table, Electronic Time,  Height above sea=0");
        EXPECT_EQ(ZScoreCaption(1, elecHand, 0, true),
                  "Prestasie-punte:  First tabel, Elektroniese Tyd,  Hoogte bo seevlak=0");
    }
    // Zero and negative set numbers both count as no table, and then timing and height are left
    // out of the caption.
    EXPECT_EQ(ZScoreCaption(0, 2, 1500, false), "No score-table selected");
    EXPECT_EQ(ZScoreCaption(-3, 2, 1500, true), "Geen punte tabel gekies nie");

    // The same caption must come out of a load, which takes its three values from these columns.
    setColumn(QStringLiteral("SCORESETNO"), 1);
    setColumn(QStringLiteral("ELECHAND"), 2);
    setColumn(QStringLiteral("HEIGHTABOVESEA"), 1500);
    load();
    EXPECT_EQ(cm.sScoreCaptionEng, "Performance Scores:  First table, Hand time,  Height above sea=1500");
}

TEST_F(CurrentMeeting, ASetNotOfferedIsReportedOncePerLoad)
{
    const QString individual = QStringLiteral(
        "The Scoreset that is selected for this Meeting,\rSet 7, is currently not available.\r"
        "To avoid getting hundreds of \"Error\" popups,\rselect another Scoreset under:\r"
        "\"Settings: Scores and Points\"  -->  \" Score Table\".\r\r"
        "If you need to use that Scoreset, contact support.");
    const QString combined = QStringLiteral(
        "The n-Athlon Scoreset that is selected for this Meeting,\rSet 8, is currently not available.\r"
        "To avoid getting hundreds of \"Error\" popups,\rselect another Scoreset under:\r"
        "\"Settings: Scores and Points\"  -->  \"n-Athlon  Score Table\".\r\r"
        "If you need to use that Scoreset, contact support.");
    // Set 7 has a name but is not among the offered 1 and 5. The individual set is checked only
    // while HAS_TABLE_SCORE is on, so both columns are needed to get the message.
    setColumn(QStringLiteral("SCORESETNO"), 7);
    setColumn(QStringLiteral("HAS_TABLE_SCORE"), 1);
    dialogs.expect(individual);
    load();

    // Without table scores only the combined-event set is checked.
    setColumn(QStringLiteral("HAS_TABLE_SCORE"), 0);
    // SCORESETNO is still 7 here, yet only the message about set 8 is expected, which shows that
    // the individual check was skipped.
    setColumn(QStringLiteral("NATHLON_SCORESET"), 8);
    dialogs.expect(combined);
    load();

    // Now both sets are offered, so this load has no box scripted; the last check confirms that
    // the two earlier messages did appear.
    setColumn(QStringLiteral("NATHLON_SCORESET"), 5);
    setColumn(QStringLiteral("HAS_TABLE_SCORE"), 1);
    setColumn(QStringLiteral("SCORESETNO"), 1);
    load();
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(CurrentMeeting, AMissingColumnIsReportedAndTheLoadGoesOn)
{
    poke(QStringLiteral("alter table MEETING drop HAS_DRAW_SUMMARIES"));
    poke(QStringLiteral("alter table MEETING drop EXCLUDEGROUPS"));
    // A value that no load would leave behind: finding 0 afterwards proves that a missing column
    // is reset and does not keep its old content.
    cm.HAS_DRAW_SUMMARIES = 5;
    dialogs.expectError(4524);
    dialogs.expectError(4524);
    // The load reports failure although it went on to the end, so a true result does not mean that
    // cm is empty.
    EXPECT_TRUE(load());
    const auto& boxes = dialogs.boxes();
    ASSERT_GE(boxes.size(), 2u);
    // Each missing column raises its own error 4524, but the advice about the Main program is
    // added only to the last one, so the last two boxes are compared.
    EXPECT_TRUE(boxes[boxes.size() - 2].text.contains(QStringLiteral("Could not load meeting settings.")));
    EXPECT_FALSE(boxes[boxes.size() - 2].text.contains(QStringLiteral("You may have to connect")));
    EXPECT_TRUE(boxes.back().text.contains(QStringLiteral("You may have to connect the Main program so that it\r"
                                                           "can update the database first.")));
    // A missing column gets the default of its field: "none" for this text, 0 for the number
    // below.
    EXPECT_EQ(cm.EXCLUDEGROUPS, "none");
    EXPECT_EQ(cm.HAS_DRAW_SUMMARIES, 0);
    // The steps after the columns still ran.
    EXPECT_EQ(cm.sTitleEng, "2024/03/16:   Spring Games at Stadium");
    EXPECT_EQ(oMeetingAges()->maleAges, "19");
}

TEST_F(CurrentMeeting, WithoutTheAgeTableTheRestIsLoaded)
{
    // The fixture has already created the table, so it is freed here to imitate a program that
    // skipped that step at startup.
    ZMeetingAgesFree();
    dialogs.expectError(34659);
    // The missing age table is reported in a box, but it does not count as a failed load.
    EXPECT_FALSE(load());
    EXPECT_EQ(cm.DESCRIPTION, "Spring Games");
    EXPECT_TRUE(dialogs.boxes().back().text.contains(
        QStringLiteral("You must create oMeetingAges at startup\r(ZMeetingAgesCreate and Free)")));
}

TEST_F(CurrentMeeting, TheCaptureDuringModeIsOneOrZero)
{
    EXPECT_EQ(ZMeetingCaptureDuringMode(), 0);
    // The mode is read from the application's registry settings, not from the MEETING row. Only
    // the value 1 switches it on; 2 and -1 both read as 0.
    ZRegWriteApp(QStringLiteral("CM_CAPTURE_DURING_MODE"), QStringLiteral("1"));
    EXPECT_EQ(ZMeetingCaptureDuringMode(), 1);
    load();
    EXPECT_EQ(cm.nCaptureDuringMode, 1);
    ZRegWriteApp(QStringLiteral("CM_CAPTURE_DURING_MODE"), QStringLiteral("2"));
    EXPECT_EQ(ZMeetingCaptureDuringMode(), 0);
    ZRegWriteApp(QStringLiteral("CM_CAPTURE_DURING_MODE"), QStringLiteral("-1"));
    EXPECT_EQ(ZMeetingCaptureDuringMode(), 0);
}

TEST_F(CurrentMeeting, AnInvalidDateIsRepairedAndWrittenBack)
{
    // 16 is over 12 and can only be the day, so the repair has a single corrected date to offer.
    setColumn(QStringLiteral("THEDATE"), QStringLiteral("16/03/2024"));
    dialogs.expect(QStringLiteral("The date of the Meeting is incorrect (16/03/2024).\r"
                                  "The program will now allow you to fix it."));
    dialogs.answerForm(QStringLiteral("TfrmSlctFromBtns"), QDialog::Accepted, [](QDialog& form) {
        auto& buttons = static_cast<TfrmSlctFromBtns&>(form);
        // With the day known there are three buttons: 0 leaves the date, 1 takes the corrected one
        // and 2 opens the editor.
        EXPECT_EQ(buttons.btns.size(), 3u);
        buttons.BtnClick(1);
    });
    load();
    EXPECT_EQ(cm.THEDATE, "2024/03/16");
    // Read back from the table, since cm alone would not show that the repaired date was stored.
    EXPECT_EQ(peek(QStringLiteral("select THEDATE from MEETING where MEETINGNO = :M"),
                   {{QStringLiteral("M"), demo.meetingNo}})
                  .toString(),
              "2024/03/16");
    // The title holds the repaired date, so the repair has to come before the titles are built.
    EXPECT_EQ(cm.sTitleEng, "2024/03/16:   Spring Games at Stadium");
}

TEST_F(CurrentMeeting, ACancelledRepairStillWritesTheDateBack)
{
    setColumn(QStringLiteral("THEDATE"), QString());
    dialogs.expect(QStringLiteral("The date of the Meeting is empty.\rThe program will now allow you to fix it."));
    dialogs.expectPrefix(QStringLiteral("Could not find a separator"));
    // Empty text has no separator, so the button choice is skipped and the editor opens at once.
    // Rejecting it leaves the date empty, and error 556444 follows.
    dialogs.answerForm(QStringLiteral("TfrmZEdtDate"), QDialog::Rejected);
    dialogs.expectError(556444);
    load();
    EXPECT_EQ(cm.THEDATE, "");
    EXPECT_EQ(peek(QStringLiteral("select THEDATE from MEETING where MEETINGNO = :M"),
                   {{QStringLiteral("M"), demo.meetingNo}})
                  .toString(),
              "");
}

TEST_F(CurrentMeeting, SelectingAnotherMeetingSavesAndLoadsIt)
{
    // The second meeting has the same contents under its own number, so the number is what tells
    // the two apart in the checks below.
    const dbschema::DemoMeeting second = dbschema::addDemoMeeting(dmdCoreDbs()->dbsCore);
    load();
    const int chosen = second.meetingNo;
    // The lambda runs later, when the form opens, so it captures its own copy of the meeting
    // number. The cast relies on the form name given here matching the class.
    dialogs.answerForm(QStringLiteral("TfrmXferSelectImportThingFromGdb"), QDialog::Accepted, [chosen](QDialog& form) {
        auto& select = static_cast<TfrmXferSelectImportThingFromGdb&>(form);
        EXPECT_EQ(select.windowTitle(), "Select the Meeting to Use as \"Current Meeting\"");
        select.locate(chosen);
    });
    QLabel label;
    EXPECT_TRUE(ZSelectAndShowCurrentMeeting(&label));
    EXPECT_EQ(cm.nMeetNo, second.meetingNo);
    // The choice is saved under CURRENT_MEET_NO as well as loaded into cm.
    EXPECT_EQ(ZRegReadAppInt(QStringLiteral("CURRENT_MEET_NO")), second.meetingNo);
    EXPECT_EQ(label.text(), cm.sTitleEng);

    // Choosing the meeting that is current already changes nothing.
    EXPECT_FALSE(ZSelectCurrentMeeting());
    // Rejecting the form returns false and leaves the current meeting in place.
    dialogs.answerForm(QStringLiteral("TfrmXferSelectImportThingFromGdb"), QDialog::Rejected);
    EXPECT_FALSE(ZSelectCurrentMeeting());
    EXPECT_EQ(cm.nMeetNo, second.meetingNo);
}

TEST_F(CurrentMeeting, UntilTheScoringLayerRegistersNoSetIsOffered)
{
    ZRegisterScoreSetServices(nullptr);
    // With no services registered a set number still gets a caption, but its name becomes
    // "Invalid".
    EXPECT_EQ(ZScoreCaption(4, 1, 0, false),
              "Performance Scores:  Invalid table, Electronic Time,  Height above sea=0");
    // One box is scripted for two calls: set 4 is reported as unavailable, while 0 means that no
    // set is chosen and is passed over silently.
    dialogs.expectPrefix(QStringLiteral("The Scoreset that is selected for this Meeting,\rInvalid, is currently"));
    ZCheckScoreSetAvailable(4, false);
    ZCheckScoreSetAvailable(0, false);
}

TEST_F(CurrentMeeting, TheLauncherFreesTheTranslationModuleThroughTheModel)
{
    // The launcher reaches the translation module only through what is registered here, so this
    // must come before LaunchDisconnect.
    ZRegisterModelLaunch();
    ASSERT_TRUE(ZXlatExists());
    TLaunchState state;
    LaunchDisconnect(state);
    EXPECT_FALSE(ZXlatExists());
    ASSERT_TRUE(ZXlatCreate(false));  // as the fixture expects
}

TEST_F(CurrentMeeting, WithoutMeetingsThereIsNothingToSelect)
{
    // Removes the demo meeting too, leaving the selection with an empty list; it shows the message
    // and returns false without opening the form.
    poke(QStringLiteral("delete from MEETING"));
    dialogs.expect(QStringLiteral("There are no meetings to select from.\rUse \"New (Edit) Meeting\" to add one"));
    EXPECT_FALSE(ZSelectCurrentMeeting());
}

// ---------------------------------------------------------------------------------------------
// Meeting date repair

class DateRepair : public DbTest {
protected:
    test::FixedClock clock{kNow};
};

TEST_F(DateRepair, FindsTheSeparatorYearAndDay)
{
    // sepYear is 2 when a separator gives three parts with a four-digit year, 1 when there is no
    // such year, and 0 when there are no three parts. dayResult is 3 for a day that was found and
    // 2 for one that cannot be told; -1 skips that call.
    struct Case {
        const char* date;
        int sepYear;
        const char* separator;
        int yearPart;
        int dayResult;
        int dayPart;
    };
    // A day is recognised by being over 12 and at most 31. In "25/03/2024" that is part 1; in
    // "05-03-2024" both parts could be months; in "1999 12 32" the 32 is too large. Parts count
    // from 1, and 0 means not found.
    const Case cases[] = {
        {"25/03/2024", 2, "/", 3, 3, 1},
        {"05-03-2024", 2, "-", 3, 2, 0},
        {"2024.3.5", 2, ".", 1, 2, 0},
        {"2024/03/16x", 2, "/", 1, 2, 0},
        {"1999 12 31", 2, " ", 1, 3, 3},  // 31 is a day too
        {"1999 30 12", 2, " ", 1, 3, 2},
        {"1999 12 32", 2, " ", 1, 2, 0},
        {"12/31/05", 1, "/", 0, -1, 0},
        {"20240316", 0, "/", 0, -1, 0},
        {"", 0, "/", 0, -1, 0},
        {"2024-03", 0, "/", 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        QString separator;
        // Starts at -1 so that the 0 expected for an unknown year must have been written by the
        // call.
        int yearPart = -1;
        EXPECT_EQ(ZDateSepAndYear(QString::fromLatin1(c.date), separator, yearPart), c.sepYear);
        EXPECT_EQ(separator, QString::fromLatin1(c.separator));
        EXPECT_EQ(yearPart, c.yearPart);
        if (c.dayResult >= 0) {
            int dayPart = -1;
            EXPECT_EQ(ZFindDayPart(QString::fromLatin1(c.date), separator, yearPart, dayPart), c.dayResult);
            EXPECT_EQ(dayPart, c.dayPart);
        }
    }
}

TEST_F(DateRepair, TheDayPartChecksItsArguments)
{
    int dayPart = -1;
    // Three ways in which the arguments can disagree with the date: a separator that does not
    // occur in it, a year without four digits, and a year position other than the real one. Each
    // has its own error number and returns 0.
    dialogs.expectError(537606);
    EXPECT_EQ(ZFindDayPart(QStringLiteral("25/03/2024"), QStringLiteral("-"), 3, dayPart), 0);
    dialogs.expectError(537609);
    EXPECT_EQ(ZFindDayPart(QStringLiteral("25/03/24"), QStringLiteral("/"), 3, dayPart), 0);
    dialogs.expectError(537608);
    EXPECT_EQ(ZFindDayPart(QStringLiteral("25/03/2024"), QStringLiteral("/"), 1, dayPart), 0);
    EXPECT_TRUE(dialogs.boxes().back().text.contains(QStringLiteral("The nYearPart differs: 3 instead of 1")));
}

TEST_F(DateRepair, ReadingsAndCorrectedDates)
{
    QString inOrder;
    QString swapped;
    // The two parts that are not the year are read first as month and day, then the other way
    // round. "05-03-2024" therefore gives 2024/05/03 in order and 2024/03/05 swapped; single
    // digits are padded, as "2024.3.5" shows.
    ZDateCandidates(QStringLiteral("05-03-2024"), QStringLiteral("-"), 3, inOrder, swapped);
    EXPECT_EQ(inOrder, "2024/05/03");
    EXPECT_EQ(swapped, "2024/03/05");
    ZDateCandidates(QStringLiteral("2024.3.5"), QStringLiteral("."), 1, inOrder, swapped);
    EXPECT_EQ(inOrder, "2024/03/05");
    EXPECT_EQ(swapped, "2024/05/03");
    // The last three arguments are the positions of year, month and day, so 3, 2, 1 picks 2024, 03
    // and 25.
    EXPECT_EQ(ZDateFromParts(QStringLiteral("25/03/2024"), QStringLiteral("/"), 3, 2, 1), "2024/03/25");
    // A month given as a word is no integer.
    dialogs.expectError(6151);
    dialogs.expectError(6151);
    // The word March takes part in both readings, so the same error is expected twice.
    ZDateCandidates(QStringLiteral("5 March 2024"), QStringLiteral(" "), 3, inOrder, swapped);
}

TEST_F(DateRepair, ListsOfDates)
{
    QString separator;
    int yearPart = 0;
    int dayPart = 0;
    // One date is often not enough to find the day. The first two could be read either way, and
    // 02/25/2024 settles it: 25 is over 12, so the day is part 2 for the whole list.
    EXPECT_EQ(ZFindDateFormat({"05/03/2024", "07/12/2024", "02/25/2024", "01/01/2024"}, separator, yearPart, dayPart),
              3);
    EXPECT_EQ(yearPart, 3);
    EXPECT_EQ(dayPart, 2);

    dialogs.expectPrefix(
        QStringLiteral("Reached the end-of-the-file\rwhile looking for the day-part:\rDate=01/02/2024"));
    // No date in this list has a part over 12, so the search runs out and returns 2, naming the
    // last date in its message.
    EXPECT_EQ(ZFindDateFormat({"05/03/2024", "01/02/2024"}, separator, yearPart, dayPart), 2);

    dialogs.expectError(397566);
    // Here the last date settles the day as part 1. Error 397566 is expected along with the full
    // result of 3.
    EXPECT_EQ(ZFindDateFormat({"05/03/2024", "25/02/2024"}, separator, yearPart, dayPart), 3);
    EXPECT_EQ(dayPart, 1);

    dialogs.expectPrefix(QStringLiteral("Reached a date without three parts\r"));
    // The separator found in the first date is kept for the whole list, so "05-03-2024" does not
    // split at a slash and the search stops.
    EXPECT_EQ(ZFindDateFormat({"05/03/2024", "05-03-2024"}, separator, yearPart, dayPart), 2);

    dialogs.expect(QStringLiteral("Could not find a separator that divides the date into three,\r"
                                  "and the position of the Year, using the currrent Birthdate:\rDate=12/31/05\r\r"
                                  "Try starting on another Birthdate"));
    // The first date must supply both separator and year; "05" has only two digits, so the result
    // stays at 1.
    EXPECT_EQ(ZFindDateFormat({"12/31/05"}, separator, yearPart, dayPart), 1);
}

// Answers the button dialog with the button of that number and records its message and buttons.
void chooseButton(test::ScriptedDialogs& dialogs, int number, QString* message = nullptr,
                  QStringList* buttons = nullptr)
{
    // Captured by value because the lambda runs after this function has returned. The two pointers
    // must stay valid until the dialog has been answered.
    dialogs.answerForm(QStringLiteral("TfrmSlctFromBtns"), QDialog::Accepted, [=](QDialog& form) {
        auto& choice = static_cast<TfrmSlctFromBtns&>(form);
        if (message)
            *message = choice.lblMsg->toPlainText();
        if (buttons) {
            // Emptied first so that a list used for a second dialog does not keep the earlier
            // buttons.
            buttons->clear();
            for (QPushButton* button : choice.btns)
                *buttons << button->text();
        }
        choice.BtnClick(number);
    });
}

void typeDate(test::ScriptedDialogs& dialogs, const QString& text)
{
    // Takes its own copy of the text, as the editor opens only later, during the repair call.
    dialogs.answerForm(QStringLiteral("TfrmZEdtDate"), QDialog::Accepted, [text](QDialog& form) {
        static_cast<TfrmZEdtDate&>(form).edtDateAsString->setText(text);
    });
}

TEST_F(DateRepair, TheFoundDayGivesOneCorrectedDate)
{
    QString message;
    QStringList buttons;
    // 25 can only be the day, so the choice is between leaving the date, taking 2024/03/25 and
    // editing.
    chooseButton(dialogs, 1, &message, &buttons);
    QString date = QStringLiteral("25/03/2024");
    EXPECT_TRUE(ZFixDateText(date));
    EXPECT_EQ(date, "2024/03/25");
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_TRUE(buttons[0].contains(QStringLiteral("2024/03/25")));
    EXPECT_TRUE(message.contains(QStringLiteral("The format of the date (25/03/2024) should be yyyy/MM/dd.")));
    EXPECT_TRUE(message.contains(QStringLiteral("What is the correct date for 25/03/2024")));

    chooseButton(dialogs, 0);
    date = QStringLiteral("25/03/2024");
    // Button 0 returns false and leaves the caller's text exactly as it was.
    EXPECT_FALSE(ZFixDateText(date));
    EXPECT_EQ(date, "25/03/2024");

    // Button 2 leads on to the editor, so two forms have to be scripted for one call.
    chooseButton(dialogs, 2);
    typeDate(dialogs, QStringLiteral("2024/04/25"));
    EXPECT_TRUE(ZFixDateText(date));
    EXPECT_EQ(date, "2024/04/25");
}

TEST_F(DateRepair, TwoReadingsAreOfferedWhenTheDayCannotBeTold)
{
    QStringList buttons;
    QString message;
    // Button 1 holds the reading in written order and button 2 the swapped one. For "05-03-2024"
    // button 2 therefore gives 2024/03/05, while "2024.3.5" below is already right with button 1.
    chooseButton(dialogs, 2, &message, &buttons);
    QString date = QStringLiteral("05-03-2024");
    EXPECT_TRUE(ZFixDateText(date));
    EXPECT_EQ(date, "2024/03/05");
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_TRUE(message.contains(QStringLiteral("What is the correct format for this date: 05-03-2024")));

    chooseButton(dialogs, 1);
    date = QStringLiteral("2024.3.5");
    EXPECT_TRUE(ZFixDateText(date));
    EXPECT_EQ(date, "2024/03/05");

    // A reading that is no date is edited instead.
    chooseButton(dialogs, 1);
    // 31 is found as the day, so the date offered is 2024/02/31, which does not exist. Choosing it
    // brings this message and then the editor.
    dialogs.expect(QStringLiteral("The format is not ok.  Please edit"));
    typeDate(dialogs, QStringLiteral("2024/02/28"));
    date = QStringLiteral("31-02-2024");
    EXPECT_TRUE(ZFixDateText(date));
    EXPECT_EQ(date, "2024/02/28");
}

TEST_F(DateRepair, WithoutASeparatorTheEditorOpens)
{
    // Eight digits without a separator are not split by position, even though they hold a complete
    // date; the user has to type it.
    dialogs.expectPrefix(QStringLiteral("Could not find a separator"));
    typeDate(dialogs, QStringLiteral("2024/03/16"));
    QString date = QStringLiteral("20240316");
    EXPECT_TRUE(ZFixDateText(date));
    EXPECT_EQ(date, "2024/03/16");

    dialogs.expectPrefix(QStringLiteral("Could not find a separator"));
    dialogs.answerForm(QStringLiteral("TfrmZEdtDate"), QDialog::Rejected);
    date = QString();
    EXPECT_FALSE(ZFixDateText(date));
    EXPECT_EQ(date, "");
}

TEST_F(DateRepair, AValidDateIsReportedFirst)
{
    // The repair expects a date that needs it. A valid one raises this error first, and the button
    // dialog still follows.
    dialogs.expectError(332897);
    chooseButton(dialogs, 0);
    QString date = QStringLiteral("2024/03/16");
    EXPECT_FALSE(ZFixDateText(date));
}

TEST_F(DateRepair, TheMeetingDateIsStoredAsAValueNotAsSql)
{
    const dbschema::DemoMeeting demo = dbschema::addDemoMeeting(dmdCoreDbs()->dbsCore);
    // The apostrophe serves as separator here, and it would end a text literal if the date were
    // pasted into the statement.
    QString date = QStringLiteral("2024'03'16");
    chooseButton(dialogs, 0);
    // Nothing fixed and only-when-fixed: nothing written.
    EXPECT_FALSE(ZFixMeetingDate(date, demo.meetingNo, true));
    const fb::Params params{{QStringLiteral("M"), demo.meetingNo}};
    EXPECT_EQ(peek(QStringLiteral("select THEDATE from MEETING where MEETINGNO = :M"), params).toString(),
              "2024/03/16");
    chooseButton(dialogs, 0);
    // With false the date is written even though nothing was fixed. The result is still false, as
    // it tells whether the date was fixed and not whether a row was written.
    EXPECT_FALSE(ZFixMeetingDate(date, demo.meetingNo, false));
    EXPECT_EQ(peek(QStringLiteral("select THEDATE from MEETING where MEETINGNO = :M"), params).toString(),
              "2024'03'16");
}

}  // namespace
