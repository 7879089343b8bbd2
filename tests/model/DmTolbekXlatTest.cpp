// Tests of the translation module: lifecycle, meeting and event texts, program labels, athletes,
// timing of result rows and the calculated result columns.
#include "items/ItemTypes.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/MeetingWording.h"
#include "support/TestEnvironment.h"

#include "support/DemoMeetingFixture.h"
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Runs the translation module's functions against a demo meeting database and compares the texts,
// fields and error dialogs they give. The fixture creates the module before a test body starts; a
// test then alters rows through change(), which also renews the module's read view, and calls the
// function under test. Expected dialogs are registered before the call that raises them. The later
// tests open a participation query and run the column calculator on its current row, first with
// the default scoring and then with a fake that logs its requests.
const QString k100m = QStringLiteral("SHD____100M19");
const QString kLong = QStringLiteral("JMPLong___F19");

// Gives a test the demo meeting and a module that already exists, so a test that wants to create
// the module itself has to free it first.
class XlatTest : public test::DemoMeetingTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the demo database has to be there before a module
        // that reads it.
        DemoMeetingTest::SetUp();
        // Created with false, unlike the preparation tests below, which pass true and check the
        // outcome of preparing the queries.
        ASSERT_TRUE(ZXlatCreate(false));
    }
    // A value of the core database seen through the module's read transaction after a change.
    void change(const QString& sql, const fb::Params& params = {})
    {
        poke(sql, params);
        // Without this step the module could go on reading the state from before the change, and
        // the expectation after it would test old data.
        ZCmtTscView();
    }
    // Looks the number up by item code, so tests don't depend on the numbers the demo data was
    // given. It counts on one event per item code.
    int eventOf(const QString& itemCode)
    {
        return peek(QStringLiteral("select EVENTNO from MYEVENT where ITEMCODE = :CODE"), {{"CODE", itemCode}}).toInt();
    }
    // SEQ is the place in the program: in the demo 1 is the first 100 m heat at 09:00 and 2 is the
    // long jump at 09:30.
    int programOf(int seq)
    {
        return peek(QStringLiteral("select PROGRAMNO from PROGRAM where SEQ = :SEQ"), {{"SEQ", seq}}).toInt();
    }
};

// ---------------------------------------------------------------- lifecycle

TEST_F(XlatTest, CreateAndFreeReportMisuseAndKeepOneModule)
{
    // SetUp has already made this module. A second create reports 1923 but still returns true and
    // keeps the same object, so pointers held by callers stay valid.
    TdmdTolbekXlat* first = dmdTolbekXlat();
    dialogs.expectError(1923);
    EXPECT_TRUE(ZXlatCreate(true));
    EXPECT_EQ(dmdTolbekXlat(), first);
    ZXlatFree();
    EXPECT_FALSE(ZXlatExists());
    // The first free above is silent; only the repeated one raises this box.
    dialogs.expectErrorBox(1924, QStringLiteral("dmdTolbekXlat already free-d"));
    ZXlatFree();
}

TEST_F(XlatTest, PreparingSucceedsOnTheMeetingSchemaAndLeavesQueriesClosed)
{
    // The module from SetUp has to go first, or the create below would only report 1923 and
    // prepare nothing.
    ZXlatFree();
    EXPECT_TRUE(ZXlatCreate(true));
    // Preparing must not open a query: one left open would hold a cursor before its first use.
    EXPECT_FALSE(dmdTolbekXlat()->qryXlatPrgm->isOpen());
    EXPECT_FALSE(dmdTolbekXlat()->sqlXlatRecordHolders->isOpen());
}

TEST_F(XlatTest, PreparingFailureIsReportedOnceAndTheModuleStaysUsable)
{
    ZXlatFree();
    // Removing a column that the team query names makes the preparation of that one statement
    // fail, while the meeting query stays intact.
    change(QStringLiteral("alter table TEAM drop TEAMABRV"));
    dialogs.expectErrorBox(88882, QStringLiteral("sqlXlatTeam: "));
    // False means only that preparing failed. The module exists all the same, and the title below
    // shows that its other queries still run.
    EXPECT_FALSE(ZXlatCreate(true));
    ASSERT_TRUE(ZXlatExists());
    EXPECT_EQ(ZXlatMeetingTitle(demo.meetingNo, false, false), QStringLiteral("2024/03/16:   Spring Games at Stadium"));
    // Takes the box raised last, so this also relies on the title call above raising no dialog
    // after the failure.
    const QString text = dialogs.boxes().back().text;
    EXPECT_TRUE(text.contains(QStringLiteral("\rThe database could not be prepared for speed.\r")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tolbek might need to be run to update the following database:\r") + path));
}

// ---------------------------------------------------------------- meetings

TEST_F(XlatTest, MeetingTitleInBothLanguagesAndForms)
{
    EXPECT_EQ(ZXlatMeetingTitle(demo.meetingNo, false, false), QStringLiteral("2024/03/16:   Spring Games at Stadium"));
    // An unknown meeting number gives an empty title and no dialog.
    EXPECT_EQ(ZXlatMeetingTitle(demo.meetingNo + 999, false, false), QString());

    // The day count includes the first day: 3 days from 2024/03/16 end on 2024/03/18, that is
    // start plus 2. With a single day the title shows one date and no range.
    change(QStringLiteral("update MEETING set DAY_COUNT = 3 where MEETINGNO = :M"), {{"M", demo.meetingNo}});
    struct Case {
        bool afrikaans;
        bool twoLines;
        const char* title;
    };
    // The two-line form puts the meeting name first and splits at a carriage return; the language
    // changes the words between the dates and before the venue.
    const Case cases[] = {
        {false, false, "2024/03/16 to 2024/03/18:   Spring Games at Stadium"},
        {true, false, "2024/03/16 tot 2024/03/18:   Spring Games by Stadium"},
        {false, true, "Spring Games\r2024/03/16 to 2024/03/18  at  Stadium"},
        {true, true, "Spring Games\r2024/03/16 tot 2024/03/18  by  Stadium"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(ZXlatMeetingTitle(demo.meetingNo, c.afrikaans, c.twoLines), QString::fromLatin1(c.title));
    }
    // The range runs over the end of a month.
    EXPECT_EQ(ZXlatMeetingTitleOf(QStringLiteral("V"), QStringLiteral("D"), QStringLiteral("2024/02/28"), 3, false, false),
              QStringLiteral("2024/02/28 to 2024/03/01:   D at V"));
}

// ---------------------------------------------------------------- rounds and events

TEST_F(XlatTest, RoundNamesFollowTheFirstRoundOfTheFormat)
{
    struct Case {
        const char* item;
        const char* format;
        const char* round;
        bool finalNotRun;
        const char* english;
        const char* afrikaans;
    };
    const Case cases[] = {
        {"SHD____100M19", "4,2/2", "B", false, "Heat", "Uitdun"},
        {"SHD____100M19", "4,2/2", "A", false, "Semi Final", "Semi Finaal"},
        {"SHD____100M19", "4,2/2", "F", false, "Final", "Finaal"},
        {"SHD____100M19", "4,2/2", "A", true, "Final", "Finaal"},
        {"SHD____100M19", "4,2/2", "F", true, "FinalResults", "FinalResultate"},
        {"JMPLong___F19", "2", "A", false, "Round", "Rondte"},
        {"SHD____100M19", "6/4/2", "B", false, "Quarter Final", "KwarteindRondte"},
        {"SHD____100M19", "6/4/2", "C", false, "Heat", "Uitdun"},
        {"SHD____100M19", "2", "C", false, "???", "???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.format, c.round).arg(c.finalNotRun).toStdString());
        const QString item = QString::fromLatin1(c.item);
        EXPECT_EQ(ZXlatRoundName(item, QString::fromLatin1(c.format), QString::fromLatin1(c.round), c.finalNotRun, false),
                  QString::fromLatin1(c.english));
        EXPECT_EQ(ZXlatRoundName(item, QString::fromLatin1(c.format), QString::fromLatin1(c.round), c.finalNotRun, true),
                  QString::fromLatin1(c.afrikaans));
    }
}

TEST_F(XlatTest, RoundAndHeatTextsCountTheHeatsOfTheRound)
{
    const int e100 = eventOf(k100m);
    // The demo's event has no round "B": its description cannot be found.
    dialogs.expectErrorBox(67670, QStringLiteral("HeatDscr not translated"));
    // The 4 comes from the first number of the format passed in, since the program has no such
    // round to count. The missing description costs a dialog but not the text.
    EXPECT_EQ(ZXlatRoundHeatText(e100, k100m, QStringLiteral("4,2/2"), QStringLiteral("B"), 2, false, false),
              QStringLiteral("Heat 2 of 4 "));
    // Heat 0 stands for a round without heats, so neither number nor count follows the name.
    EXPECT_EQ(ZXlatRoundHeatText(e100, k100m, QStringLiteral("4,2/2"), QStringLiteral("F"), 0, false, true),
              QStringLiteral("Finaal"));
    // The demo's 100 m has one round of two heats; the first heat carries a description.
    change(QStringLiteral("update PROGRAM set DESCRIPTION = 'Fast' where EVENTNO = :E and ROUND = 'A' and HEATNO = 1"),
           {{"E", e100}});
    // The description goes between the round name and the heat number. The trailing blanks are
    // part of the result, because callers put the item text straight after it.
    EXPECT_EQ(ZXlatRoundText(e100, false, QStringLiteral("A"), 1), QStringLiteral("Heat (Fast) 1 of 2  "));
    EXPECT_EQ(ZXlatRoundText(e100, true, QStringLiteral("A"), 2), QStringLiteral("Uitdun 2 van 2  "));
    // Round "*" with heat -1 asks for no round text at all, which leaves the event name without a
    // prefix.
    EXPECT_EQ(ZXlatRoundText(e100, false, QStringLiteral("*"), -1), QString());
    EXPECT_EQ(ZXlatRoundText(e100, false, QStringLiteral("F"), 0), QStringLiteral("Final "));
}

TEST_F(XlatTest, HeatDescriptionChecksItsArguments)
{
    const int e100 = eventOf(k100m);
    // The final with heat 0 is a valid request that simply has no description, so no dialog is
    // expected here.
    EXPECT_EQ(ZXlatHeatDescription(e100, QStringLiteral("F"), 0), QString());
    dialogs.expectErrorBox(67670, QStringLiteral("Combined empty"));
    EXPECT_EQ(ZXlatHeatDescription(0, QStringLiteral("A"), 1), QString());
    // Heat 0 is wrong in any round that has heats: the missing number is reported first, then the
    // lookup that finds nothing, and the result is still an empty string.
    dialogs.expectErrorBox(67671, QStringLiteral("qryXlatHeatDscr expected a HeatNo"));
    dialogs.expectErrorBox(67670, QStringLiteral("HeatDscr not translated"));
    EXPECT_EQ(ZXlatHeatDescription(e100, QStringLiteral("A"), 0), QString());
}

TEST_F(XlatTest, EventTextsInEnglishAndAfrikaansWithTheMeetingsDescription)
{
    const int e100 = eventOf(k100m);
    EXPECT_EQ(ZXlatEventItemCode(e100), k100m);
    // The last argument chooses between the short item name (true) and the full text (false), the
    // one before it the language. All four pairs are checked against the item functions, so the
    // wording itself is not fixed here.
    EXPECT_EQ(ZXlatEventText(e100, false, true), ZItemNameWithNAthlon(k100m, 0));
    EXPECT_EQ(ZXlatEventText(e100, true, true), ZItemNameWithNAthlonAfr(k100m, 0));
    EXPECT_EQ(ZXlatEventText(e100, false, false), ZItemFullText(k100m, 0));
    EXPECT_EQ(ZXlatEventText(e100, true, false), ZItemFullTextAfr(k100m, 0));
    EXPECT_EQ(ZXlatEventName(e100, QStringLiteral("A"), 1), QStringLiteral("Heat 1 of 2  ") + ZItemFullText(k100m, 0));
    EXPECT_EQ(ZXlatEventNameDescribed(e100, QStringLiteral("*"), -1), ZItemNameWithNAthlon(k100m, 0));

    // With the prefix flag at 1 the description is added after the item name; with 0, set further
    // down, it replaces the item text entirely.
    change(QStringLiteral("insert into EVENTDSCR (EVENTDSCRNO, MEETINGNO, EVENTNO, DESCRIPTION, PREFIX_WITH_ITEM)"
                          " values (1, :M, :E, 'Invitation', 1)"),
           {{"M", demo.meetingNo}, {"E", e100}});
    EXPECT_EQ(ZXlatEventText(e100, false, true), ZItemNameWithNAthlon(k100m, 0) + QStringLiteral(" Invitation"));
    change(QStringLiteral("update EVENTDSCR set PREFIX_WITH_ITEM = 0"));
    EXPECT_EQ(ZXlatEventText(e100, false, false), QStringLiteral("Invitation"));
    // Another meeting's description does not count.
    change(QStringLiteral("update EVENTDSCR set MEETINGNO = MEETINGNO + 1"));
    // The description row now has the right event but the wrong meeting, so the plain item name
    // comes back. Both keys have to match.
    EXPECT_EQ(ZXlatEventText(e100, false, true), ZItemNameWithNAthlon(k100m, 0));
}

TEST_F(XlatTest, EventFieldsAndMissingEvents)
{
    const int eLong = eventOf(kLong);
    EXPECT_EQ(ZXlatEventField(eLong, QStringLiteral("ITEMCODE")), kLong);
    EXPECT_EQ(ZXlatEventFieldInt(eLong, QStringLiteral("MEETINGNO")), demo.meetingNo);
    TXlatEventPartFields fields;
    // The numbers differ from each other, so a field filled from the wrong column would show.
    change(QStringLiteral("update MYEVENT set N_ATHLON = 5, C_ELECHAND = 2, EXCLUDEPOINTS = 'X', CALLROOM_STATUS = 3"
                          " where EVENTNO = :E"),
           {{"E", eLong}});
    ASSERT_TRUE(ZXlatEventPartFields(eLong, fields));
    EXPECT_EQ(fields.itemCode, kLong);
    EXPECT_EQ(fields.nAthlon, 5);
    EXPECT_EQ(fields.cElecHand, 2);
    EXPECT_EQ(fields.excludePoints, QStringLiteral("X"));
    EXPECT_EQ(fields.callroomStatus, 3);
    // A missing event is told by the return value alone, without a dialog, so callers have to
    // check it.
    EXPECT_FALSE(ZXlatEventPartFields(eLong + 9999, fields));

    // Event 0 is reported twice: once as an argument not supplied, then as a lookup that found
    // nothing.
    dialogs.expectErrorBox(243544, QStringLiteral("Did not supply the Event."));
    dialogs.expectErrorBox(285044, QStringLiteral("Item not found: 0"));
    EXPECT_EQ(ZXlatEventItemCode(0), QString());
}

// ---------------------------------------------------------------- program rows

TEST_F(XlatTest, ProgramTextsAndFields)
{
    EXPECT_EQ(ZXlatProgramText(987654), QStringLiteral("Invalid"));
    const int heat1 = programOf(1);
    TXlatProgramFields fields;
    ASSERT_TRUE(ZXlatProgramFields(heat1, fields));
    EXPECT_EQ(fields.eventNo, eventOf(k100m));
    EXPECT_EQ(fields.round, QStringLiteral("A"));
    EXPECT_EQ(fields.heatNo, 1);
    EXPECT_EQ(fields.theTime, QStringLiteral("09:00"));
    EXPECT_EQ(fields.heatFormat, QStringLiteral("2"));
    EXPECT_FALSE(fields.finalNotRun);
    // The text is built from sequence number, time in brackets, round text and item text. The two
    // blanks before the item come from the round text.
    EXPECT_EQ(ZXlatProgramText(heat1), QStringLiteral("1 (09:00) Heat 1 of 2  ") + ZItemFullText(k100m, 0));

    const int longJump = programOf(2);
    // Neither value is set for the 100 m above. Here they add the combined event's name and then
    // the category in brackets after the item text.
    change(QStringLiteral("update MYEVENT set CATEGORY = 'B', N_ATHLON = 7 where ITEMCODE = :C"), {{"C", kLong}});
    EXPECT_EQ(ZXlatProgramText(longJump), QStringLiteral("2 (09:30) Final ") + ZItemFullText(kLong, 7) + QStringLiteral(" ")
                                              + ZNAthlonName(7) + QStringLiteral(" (B)"));
}

// ---------------------------------------------------------------- athletes

TEST_F(XlatTest, BirthDateFromIdNumberByTheCurrentYear)
{
    // The century is chosen from the current year, so the clock is fixed to keep the cases below
    // true in later years.
    test::FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    struct Case {
        const char* id;
        bool ok;
        const char* birthDate;
        const char* error;
    };
    // With the clock in 2026 the century changes between 21 and 22: 21 gives 2021, five years
    // back, while 22 would be only four years back and becomes 1922. Only the first six characters
    // are read as year, month and day. An id of nothing but zeros counts as empty, and the short
    // "9005" fails on the limits, not on the digit check.
    const Case cases[] = {
        {"9005135800081", true, "1990/05/13", ""},
        {"2301015800081", true, "1923/01/01", ""},
        {"1501015800081", true, "2015/01/01", ""},
        {"2201015800081", true, "1922/01/01", ""},
        {"2101015800081", true, "2021/01/01", ""},
        {"9013055800081", false, "", "The limits for year/month/day is from 1->99, 1->12, 1->31\r901305"},
        {"9005325800081", false, "", "The limits for year/month/day is from 1->99, 1->12, 1->31\r900532"},
        {"12AB56789", false, "", "Id must be 6 digits: 12AB56"},
        {"", false, "", "ID is Empty"},
        {"0", false, "", "ID is Empty"},
        {"0000000000000", false, "", "ID is Empty"},
        {"9005", false, "", "The limits for year/month/day is from 1->99, 1->12, 1->31\r9005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Starts with a leftover value to prove that a failed conversion clears the date and
        // doesn't leave the caller with the previous athlete's.
        QString birthDate = QStringLiteral("old");
        QString error;
        EXPECT_EQ(ZIdNumberToBirthDate(QString::fromLatin1(c.id), false, birthDate, error), c.ok);
        EXPECT_EQ(birthDate, QString::fromLatin1(c.birthDate));
        EXPECT_EQ(error, QString::fromLatin1(c.error));
    }
    QString birthDate;
    QString error;
    // The same failure with the flag set to true also shows the message in a dialog; the table
    // above passes false and expects none.
    dialogs.expectErrorBox(100787, QStringLiteral("Id must be 6 digits: 12AB56"));
    EXPECT_FALSE(ZIdNumberToBirthDate(QStringLiteral("12AB56"), true, birthDate, error));
}

TEST_F(XlatTest, AthleteFieldsTakeTheBirthDateFromTheRowOrTheIdNumber)
{
    test::FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    const int adams = peek(QStringLiteral("select ATHLETENO from ATHLETE where SURNAME = 'Adams'")).toInt();
    // The id number says 1990/05/13 while the row's own birth date is 2005/02/11, so the result
    // shows which source was used.
    change(QStringLiteral("update ATHLETE set ID_NUMBER = '9005135800081' where ATHLETENO = :A"), {{"A", adams}});
    ZQuery query = ZQryViewCreate(QStringLiteral("select SURNAME, FIRSTNAME, NUMBER, ID_NUMBER, BIRTHDATE from ATHLETE"
                                                 " where ATHLETENO = :A"),
                                  false, false);
    query->setParam(QStringLiteral("A"), adams);
    ASSERT_TRUE(ZQryOpen(*query, true));

    cm.ATH_HAS_BIRTHDATE = 1;
    TXlatAthleteFields fields = ZXlatAthleteFields(*query);
    EXPECT_EQ(fields.surname, QStringLiteral("Adams"));
    EXPECT_EQ(fields.firstName, QStringLiteral("Peter"));
    EXPECT_EQ(fields.number, QStringLiteral("101"));
    EXPECT_EQ(fields.idNumber, QStringLiteral("9005135800081"));
    EXPECT_EQ(fields.birthDate, QStringLiteral("2005/02/11"));
    // A relay team is not a person: this name gives an empty date even though the current row
    // holds one.
    EXPECT_EQ(ZXlatBirthDate(*query, QStringLiteral("RELAY TEAM")), QString());

    // The query stays open on the same row, so the setting is read on each call. With it off, the
    // birth date column is ignored although it is filled.
    cm.ATH_HAS_BIRTHDATE = 0;
    EXPECT_EQ(ZXlatAthleteFields(*query).birthDate, QStringLiteral("1990/05/13"));
    ZQryFree(query);

    // A date of separators without digits counts as blank. ZXlatBirthDate then gives nothing,
    // whereas ZXlatAthleteFields falls back to the id number even with the setting on.
    change(QStringLiteral("update ATHLETE set BIRTHDATE = ' / - ' where ATHLETENO = :A"), {{"A", adams}});
    query = ZQryViewCreate(QStringLiteral("select * from ATHLETE where ATHLETENO = :A"), false, false);
    query->setParam(QStringLiteral("A"), adams);
    ASSERT_TRUE(ZQryOpen(*query, true));
    cm.ATH_HAS_BIRTHDATE = 1;
    EXPECT_EQ(ZXlatBirthDate(*query, QStringLiteral("Adams")), QString());
    EXPECT_EQ(ZXlatAthleteFields(*query).birthDate, QStringLiteral("1990/05/13"));
    ZQryFree(query);
}

TEST_F(XlatTest, AthleteAgeHasTwoDigits)
{
    const int adams = peek(QStringLiteral("select ATHLETENO from ATHLETE where SURNAME = 'Adams'")).toInt();
    EXPECT_EQ(ZXlatAthleteAge(adams), QStringLiteral("19"));
    // A single digit is padded with a zero, so 9 becomes "09".
    change(QStringLiteral("update ATHLETE set AGE = 9 where ATHLETENO = :A"), {{"A", adams}});
    EXPECT_EQ(ZXlatAthleteAge(adams), QStringLiteral("09"));
}

// ---------------------------------------------------------------- timing of result rows

TEST_F(XlatTest, ElectronicOrHandTimingComesFromTheProgramRow)
{
    const int e100 = eventOf(k100m);
    const int part = peek(QStringLiteral("select min(PARTNO) from PARTICIPATE where EVENTNO = :E"), {{"E", e100}}).toInt();
    const int heatPart =
        peek(QStringLiteral("select min(HEATPARTNO) from HEATPART where EVENTNO = :E and HEATNO = 2"), {{"E", e100}}).toInt();
    EXPECT_EQ(ZXlatPartElecHand(part), 1);
    EXPECT_EQ(ZXlatHeatPartElecHand(heatPart), 1);
    // A PARTICIPATE row takes its timing from the program row of the final, a HEATPART row from
    // that of its own heat. The values 2 and 3 differ so that a mix-up of the two would show.
    change(QStringLiteral("update PROGRAM set ELECHAND = 2 where EVENTNO = :E and ROUND = 'F'"), {{"E", e100}});
    change(QStringLiteral("update PROGRAM set ELECHAND = 3 where EVENTNO = :E and HEATNO = 2"), {{"E", e100}});
    EXPECT_EQ(ZXlatPartElecHand(part), 2);
    EXPECT_EQ(ZXlatHeatPartElecHand(heatPart), 3);
    // An unknown row gives 0 and no dialog.
    EXPECT_EQ(ZXlatPartElecHand(-5), 0);
}

// ---------------------------------------------------------------- calculated columns

const QSet<QString> kAllColumns{QStringLiteral("EventName"), QStringLiteral("AthleteName"), QStringLiteral("Points"),
                                QStringLiteral("MEDAL"),     QStringLiteral("C_RecsBeaten"), QStringLiteral("PerfOrDisq"),
                                QStringLiteral("CallRm")};

// The calculator reads N_ATHLON and LEAGUE besides the participation columns, hence the joins. The
// order by lane makes lane 1 the first row, which the tests below rely on when they change lanes 1
// and 2.
const QString kFinalsSql = QStringLiteral(
    "select p.*, e.N_ATHLON, t.LEAGUE from PARTICIPATE p, MYEVENT e, ATHLETE a, TEAM t"
    " where p.EVENTNO = e.EVENTNO and p.ATHLETENO = a.ATHLETENO and a.TEAMNO = t.TEAMNO and p.EVENTNO = :E"
    " order by p.LANE");

// Scoring that records what it was asked and answers with fixed values.
class FakeScoring : public TXlatScoreServices {
public:
    double placePointsOf(int competition, int place, int, const QString& itemCode, const QString&, const QString&,
                         int) override
    {
        asked << QStringLiteral("points %1 %2 %3").arg(competition).arg(place).arg(itemCode);
        return 2.5;
    }
    // Answers true so that the calculation goes on to ask for a score.
    bool meetingItemIsDefined(const QString&, int) override { return true; }
    int meetingScoreCapped(const QString&, const QString& performance, int, int, int elecHand) override
    {
        asked << QStringLiteral("score %1 %2").arg(performance).arg(elecHand);
        return 812;
    }
    QString medalOf(bool heat, const QString&, int place, const QString&, int, int, int, int, int) override
    {
        // The bool is written as 0 or 1, so "medal 0 2" means not a heat, place 2.
        asked << QStringLiteral("medal %1 %2").arg(heat).arg(place);
        return QStringLiteral("Gold");
    }
    QString recordTest(const QString&, const QString& wind, const QString&, int) override
    {
        asked << QStringLiteral("record wind %1").arg(wind);
        return QStringLiteral("CR");
    }
    // Kept by reference because the scoring object is handed over to the module, while the test
    // still has to read the log afterwards.
    QStringList& asked;
    explicit FakeScoring(QStringList& log) : asked(log) {}
};

TEST_F(XlatTest, CalculatedColumnsWithTheDefaultScoring)
{
    const int e100 = eventOf(k100m);
    change(QStringLiteral("update PARTICIPATE set PERFORMANCE = '10.51', PLACE = 1, DID_NOT_CALL = 1"
                          " where EVENTNO = :E and LANE = 1"),
           {{"E", e100}});
    change(QStringLiteral("update PARTICIPATE set DISQ_STATUS = 3, DISQ_REASON = 'Absent'"
                          " where EVENTNO = :E and LANE = 2"),
           {{"E", e100}});
    ZQuery query = ZQryViewCreate(kFinalsSql, false, false);
    query->setParam(QStringLiteral("E"), e100);
    ASSERT_TRUE(ZQryOpen(*query, true));

    // The calculator works on the query's current row, so one object serves all rows and the
    // caller moves on with next().
    TXlatCalcFields calculator(*query, false, kAllColumns);
    const TXlatCalcResult first = calculator.calc();
    EXPECT_EQ(first.eventName, ZItemNameWithNAthlon(k100m, 0));
    EXPECT_EQ(first.athleteName, ZAthleteTextByNo(query->asInt(QStringLiteral("ATHLETENO"))));
    EXPECT_TRUE(first.athleteName->contains(QStringLiteral("Adams")));
    // Place 1 alone earns nothing: the default scoring answers with no points, medal or record,
    // yet the columns are set, as they were asked for.
    EXPECT_EQ(first.points, 0.0);
    EXPECT_EQ(first.edro, 0);
    EXPECT_EQ(first.medal, QString());
    EXPECT_EQ(first.recsBeaten, QString());
    EXPECT_EQ(first.perfOrDisq, QStringLiteral("10.51"));
    EXPECT_EQ(first.callRm, QStringLiteral("NoCall"));

    query->next();
    const TXlatCalcResult second = calculator.calc();
    // A disqualification status takes the place of the performance and is joined with its reason:
    // status 3 gives "DNS", then "Absent".
    EXPECT_EQ(second.perfOrDisq, QStringLiteral("DNS: Absent"));
    EXPECT_EQ(second.callRm, QString());

    // Only the columns the query shows are calculated.
    const TXlatCalcResult few = ZXlatCalcFields(*query, false, {QStringLiteral("CallRm")});
    // A column not asked for has no value at all, which differs from the empty text of CallRm,
    // which was asked for and has nothing to show.
    EXPECT_FALSE(few.eventName.has_value());
    EXPECT_FALSE(few.points.has_value());
    EXPECT_EQ(few.callRm, QString());
    ZQryFree(query);

    // A closed query gives nothing.
    EXPECT_FALSE(calculator.calc().perfOrDisq.has_value());
}

TEST_F(XlatTest, CalculatedColumnsAskTheScoringWithTheRowsValues)
{
    QStringList asked;
    ZRegisterXlatScoreServices(std::make_unique<FakeScoring>(asked));
    cm.HAS_WIND = 1;
    // With this setting the medal is decided on MEDAL_WITH_XCLD and not on PLACE. The row gets 2
    // and 1 for them, so the log tells which one was passed.
    cm.MEDALS_XCLD_TEAMS = 1;
    const int e100 = eventOf(k100m);
    change(QStringLiteral("update PARTICIPATE set PERFORMANCE = '10.51', PLACE = 1, MEDAL_WITH_XCLD = 2"
                          " where EVENTNO = :E and LANE = 1"),
           {{"E", e100}});
    // Wind and timing are stored on the program row of the final, not on the participation row;
    // both have to reach the scoring from there.
    change(QStringLiteral("update PROGRAM set WIND_SPEED = '+1.2', ELECHAND = 2 where EVENTNO = :E and ROUND = 'F'"),
           {{"E", e100}});
    ZQuery query = ZQryViewCreate(kFinalsSql, false, false);
    query->setParam(QStringLiteral("E"), e100);
    ASSERT_TRUE(ZQryOpen(*query, true));
    const TXlatCalcResult result = ZXlatCalcFields(*query, false, kAllColumns);
    EXPECT_EQ(result.points, 2.5);
    EXPECT_EQ(result.edro, 812);
    EXPECT_EQ(result.medal, QStringLiteral("Gold"));
    EXPECT_EQ(result.recsBeaten, QStringLiteral("CR"));
    // Checks the order of the requests as well as their values: the points still use place 1, the
    // medal uses 2, the score gets timing 2 and the record test gets the wind.
    EXPECT_EQ(asked, QStringList({QStringLiteral("points 0 1 ") + k100m, QStringLiteral("score 10.51 2"),
                                  QStringLiteral("medal 0 2"), QStringLiteral("record wind +1.2")}));

    // A described event has no score.
    ZQryClose(*query);
    change(QStringLiteral("insert into EVENTDSCR (EVENTDSCRNO, MEETINGNO, EVENTNO, DESCRIPTION, PREFIX_WITH_ITEM)"
                          " values (1, :M, :E, 'Invitation', 1)"),
           {{"M", demo.meetingNo}, {"E", e100}});
    // Reopened to read the row again after the change. The parameter E is not set a second time,
    // so it has to survive the close.
    ASSERT_TRUE(ZQryOpen(*query, true));
    // The fake would answer 812, so the 0 shows that the description prevented the score.
    EXPECT_EQ(ZXlatCalcFields(*query, false, {}).edro, 0);
    ZQryFree(query);
}

TEST_F(XlatTest, ErrorsOfTheCalculatedColumnsAreReportedOncePerQuery)
{
    const int e100 = eventOf(k100m);
    ZQuery noLeague = ZQryViewCreate(QStringLiteral("select p.*, e.N_ATHLON from PARTICIPATE p, MYEVENT e"
                                                    " where p.EVENTNO = e.EVENTNO and p.EVENTNO = :E"),
                                     false, false);
    noLeague->setParam(QStringLiteral("E"), e100);
    noLeague->setName(QStringLiteral("qryNoLeague"));
    ASSERT_TRUE(ZQryOpen(*noLeague, true));
    TXlatCalcFields calculator(*noLeague, false, kAllColumns);
    // Registered once for three rows: the calculator remembers that it has reported the missing
    // field, and each row gives an empty result.
    dialogs.expectErrorBox(3587, QStringLiteral("This function expects the field LEAGUE"));
    for (int row = 0; row < 3; ++row, noLeague->next())
        EXPECT_FALSE(calculator.calc().eventName.has_value());
    ZQryFree(noLeague);

    // No timing column and no key of the row; a call-room mark out of range.
    change(QStringLiteral("update PARTICIPATE set DID_NOT_CALL = 2 where EVENTNO = :E"), {{"E", e100}});
    ZQuery noTiming = ZQryViewCreate(QStringLiteral("select p.ATHLETENO, p.EVENTNO, p.PERFORMANCE, p.DISQ_STATUS,"
                                                    " p.PLACE, p.PLACESHARECOUNT, p.DID_NOT_CALL, p.DISQ_REASON,"
                                                    " p.MEDAL_WITH_XCLD, 0 as N_ATHLON, 0 as LEAGUE"
                                                    " from PARTICIPATE p where p.EVENTNO = :E"),
                                     false, false);
    noTiming->setParam(QStringLiteral("E"), e100);
    // Owner and name are what the messages use to point at the query, as "frmResults.qryFinal".
    noTiming->setOwnerName(QStringLiteral("frmResults"));
    noTiming->setName(QStringLiteral("qryFinal"));
    ASSERT_TRUE(ZQryOpen(*noTiming, true));
    TXlatCalcFields second(*noTiming, false, {QStringLiteral("CallRm"), QStringLiteral("PerfOrDisq")});
    // Every row has the bad mark and lacks the timing, yet each fault is reported only once.
    dialogs.expectErrorBox(7613, QStringLiteral("Nowadays we need the ELECHAND\rfrmResults.qryFinal"));
    dialogs.expectErrorBox(299896, QStringLiteral("Expected DID_NOT_CALL null, 0, or 1"));
    for (int row = 0; row < 3; ++row, noTiming->next()) {
        const TXlatCalcResult result = second.calc();
        // A mark out of range leaves the call-room text empty but does not stop the other columns
        // of the row.
        EXPECT_EQ(result.callRm, QString());
        EXPECT_TRUE(result.perfOrDisq.has_value());
    }

    // A failure (a column the query lacks) names the item and the query, once, and keeps what was done.
    TXlatCalcFields third(*noTiming, false, {QStringLiteral("EventName"), QStringLiteral("C_RecsBeaten")});
    // The wind setting makes the record column look for the wind of the row, which this query has
    // no key for, so the calculation fails after the event name is done.
    cm.HAS_WIND = 1;
    // The loop above has moved on three rows, so the query goes back to a valid one.
    noTiming->first();
    // Reported again for the same query because the memory of reported errors belongs to the
    // calculator, and this is a new one. The call-room error does not return, as that column was
    // not asked for.
    dialogs.expectErrorBox(7613, QStringLiteral("Nowadays we need the ELECHAND"));
    dialogs.expectErrorBox(4353, QStringLiteral("Calculating participation fields\r") + k100m + QStringLiteral("\r")
                         + ZItemNameWithNAthlon(k100m, 0) + QStringLiteral("\rfrmResults.qryFinal\r"));
    EXPECT_EQ(third.calc().eventName, ZItemNameWithNAthlon(k100m, 0));
    // The second call fails in the same way but adds no dialog, and the event name worked out
    // before the failure is still returned.
    EXPECT_EQ(third.calc().eventName, ZItemNameWithNAthlon(k100m, 0));
    ZQryFree(noTiming);
}

}  // namespace
