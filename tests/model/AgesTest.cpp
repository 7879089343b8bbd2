// Age texts under the meeting's age types, and the meeting age table on a real meeting database.
#include "db/DbTestFixture.h"

#include "frame/ZAppGlobals.h"
#include "items/AgeDescTypes.h"
#include "model/DefaultAges.h"

#include <QStringList>
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using test::DbTest;

namespace {

// The routines without a database still report through the application's globals.
class AgeTexts : public ::testing::Test {
protected:
    // Each test gets fresh globals and gives them back afterwards, so no test depends on state
    // left by another.
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

// The age is a text, as the routine takes it, so a row can show that "9" comes back padded as
// "09".
struct AgeCase {
    const char* gender;
    const char* age;
    int ageType;
    bool afrikaans;
    const char* expected;
};

TEST_F(AgeTexts, AgeDescriptionGivesTheTextOfEachAgeType)
{
    // The rows sit on the borders. Under type 1 a man of 34 keeps his age and one of 35 is a
    // master; a woman of 29 keeps hers, and under type 2 one of 30 is a master. Master ages go
    // down to the nearest five: 43 gives 40 and 97 gives 95.
    const AgeCase cases[] = {
        {"M", "34", 1, false, "34"},
        {"M", "35", 1, false, "Masters 35"},
        {"F", "30", 2, false, "Masters 30"},
        {"F", "97", 1, false, "Masters 95"},
        {"M", "43", 1, false, "Masters 40"},
        {"F", "29", 1, false, "29"},
        {"M", "19", 1, false, "U20"},
        {"M", "15", 2, false, "U16"},
        {"F", "22", 1, false, "U23"},
        {"M", "17", 1, true, "O18"},
        {"M", "25", 1, false, "Senior"},
        {"M", "40", 1, true, "Meesters 40"},
        {"M", "9", 0, false, "09"},
        {"M", "16", 0, false, "16"},
        {"T", "40", 1, false, "40"},
        {"F", "99", 3, false, "MixAge"},
        {"M", "99", 0, true, "MixAge"},
        {"F", "14", 3, false, "08"},
        {"F", "13", 3, false, "07"},
        {"F", "19", 3, false, "19"},
        {"F", "20", 3, false, "20"},
        // Ages are compared as numbers: a one-digit age is no master (as a text "9" sorts above "35").
        {"M", "9", 1, false, "09"},
        {"F", "5", 2, false, "05"},
    };
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 type %3").arg(c.gender, c.age).arg(c.ageType).toStdString());
        EXPECT_EQ(ZAgeDescription(QString::fromLatin1(c.gender), QString::fromLatin1(c.age), c.ageType, c.afrikaans),
                  QString::fromLatin1(c.expected));
    }
    // This routine takes no language flag: 19 gives "O20" here where the table's English row gives
    // "U20".
    EXPECT_EQ(ZAgeDescriptionAfr(QStringLiteral("F"), QStringLiteral("19"), 1), "O20");
}

TEST_F(AgeTexts, AgeDescriptionAnUnknownAgeTypeIsReportedAndGivesThePaddedAge)
{
    // The report is announced before the call that causes it, once for each of the two calls.
    dialogs.expectError(245090);
    EXPECT_EQ(ZAgeDescription(QStringLiteral("M"), QStringLiteral("12"), 5, false), "12");
    dialogs.expectError(245090);
    EXPECT_EQ(ZAgeDescription(QStringLiteral("M"), QStringLiteral("7"), -1, false), "07");
    // The last box belongs to the call with -1, and its text repeats the type as it was passed.
    EXPECT_TRUE(dialogs.boxes().back().text.contains(QStringLiteral("Invalid Age Type: -1")));
}

TEST_F(AgeTexts, MeetingAgeMaxGivesTheLargestAgeWithTwoDigits)
{
    // An empty list has no largest age and stays empty; it does not become "00" as an unreadable
    // one does.
    EXPECT_EQ(ZMeetingAgeMax(QString()), "");
    // The largest age may stand last or first in the list, so the result does not rest on its
    // order.
    EXPECT_EQ(ZMeetingAgeMax(QStringLiteral("10;12")), "12");
    EXPECT_EQ(ZMeetingAgeMax(QStringLiteral("14;12")), "14");
    EXPECT_EQ(ZMeetingAgeMax(QStringLiteral("7")), "07");
    // A part that is no integer counts as -1 after its report; the largest is never below 0.
    dialogs.expectError(6151);
    EXPECT_EQ(ZMeetingAgeMax(QStringLiteral("xx")), "00");
}

TEST_F(AgeTexts, MeetingAgeTableCreatingOrFreeingTwiceIsReportedAndHarmless)
{
    // The test needs to start without a table, or the first create would already be the repeated
    // one.
    ASSERT_EQ(oMeetingAges(), nullptr);
    ZMeetingAgesCreate();
    const auto table = oMeetingAges();
    ASSERT_NE(table, nullptr);
    dialogs.expectError(3749);
    ZMeetingAgesCreate();
    // The second create keeps the existing table, so a caller holding it still has the current
    // one.
    EXPECT_EQ(oMeetingAges(), table);
    ZMeetingAgesFree();
    EXPECT_EQ(oMeetingAges(), nullptr);
    dialogs.expectError(1253);
    ZMeetingAgesFree();
    EXPECT_EQ(oMeetingAges(), nullptr);
}

class MeetingAgesLoad : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Loading fills the table that is already there, so it is created before any test body
        // runs.
        ZMeetingAgesCreate();
    }
    void TearDown() override
    {
        // Undone in reverse order: the table goes while the database fixture still stands.
        ZMeetingAgesFree();
        DbTest::TearDown();
    }
    // Only an event marked "X" counts as selected; an empty text adds the event but keeps its age
    // out of the table.
    void addEvent(int meetingNo, const QString& gender, const QString& age, const QString& selected = "X")
    {
        poke(QStringLiteral("insert into MYEVENT (EVENTNO, MEETINGNO, C_GENDER, C_AGE, SELECTED)"
                            " values (:NO, :MEET, :GENDER, :AGE, :SELECTED)"),
             {{QStringLiteral("NO"), ++m_eventNo},
              {QStringLiteral("MEET"), meetingNo},
              {QStringLiteral("GENDER"), gender},
              {QStringLiteral("AGE"), age},
              {QStringLiteral("SELECTED"), selected}});
    }

private:
    // Raised before use, so the first event of a test has key 1.
    int m_eventNo = 0;
};

TEST_F(MeetingAgesLoad, CollectsTheAgesOfSelectedEventsPerGender)
{
    addEvent(7, "F", "12");
    addEvent(7, "F", "10");
    addEvent(7, "M", "14");
    addEvent(7, "T", "12");
    addEvent(7, "T", "14");
    addEvent(7, "X", "10");
    addEvent(7, "F", "16", "");   // not selected
    addEvent(8, "F", "18");       // another meeting
    // The row with gender X is reported and skipped, and the other rows are still collected.
    dialogs.expectError(8617);
    ZMeetingAgesLoad(7);
    const auto table = oMeetingAges();
    // The women's list comes from the F rows alone and is sorted, although 12 was added before 10.
    EXPECT_EQ(table->femaleAges, "10;12");
    EXPECT_EQ(table->femaleMax, "12");
    // T rows go to the men's list: M gives 14, then T adds 12, and its 14 is not repeated.
    EXPECT_EQ(table->maleAges, "14;12");
    EXPECT_EQ(table->maleMax, "14");
    EXPECT_TRUE(dialogs.boxes().back().text.contains(QStringLiteral("Incorrect gender\rX")));
}

TEST_F(MeetingAgesLoad, AMeetingWithoutSelectedEventsEmptiesTheTable)
{
    addEvent(7, "F", "12");
    ZMeetingAgesLoad(7);
    EXPECT_EQ(oMeetingAges()->femaleAges, "12");
    // Meeting 9 has no events, so the 12 of meeting 7 must be cleared instead of left standing.
    ZMeetingAgesLoad(9);
    EXPECT_EQ(oMeetingAges()->femaleAges, "");
    EXPECT_EQ(oMeetingAges()->maleAges, "");
    EXPECT_EQ(oMeetingAges()->femaleMax, "");
    EXPECT_EQ(oMeetingAges()->maleMax, "");
}

// A reader on another thread, as the places of an import beside the screen read the table, sees each load
// whole: the lists and their largest ages of one meeting together, never a list half filled.
TEST_F(MeetingAgesLoad, AReaderOnAnotherThreadSeesEachLoadWhole)
{
    addEvent(7, "F", "12");
    addEvent(7, "M", "14");
    addEvent(8, "F", "10");
    addEvent(8, "F", "16");
    ZMeetingAgesLoad(7);
    std::atomic<bool> loading{true};
    // The counter and the list need no lock: only the reader touches them until it is joined.
    int reads = 0;
    QStringList torn;
    std::thread reader([&] {
        while (loading) {
            // The table is fetched once for all four fields; fetching it for each field could mix
            // two loads and report a tear that is none.
            const auto table = oMeetingAges();
            const QString seen = table->femaleAges + '|' + table->femaleMax + '|' + table->maleAges + '|' + table->maleMax;
            ++reads;
            // These are the only two whole states: meeting 7, and meeting 8, which has no men's
            // events. At most five others are kept to hold the failure text short.
            if (seen != QStringLiteral("12|12|14|14") && seen != QStringLiteral("10;16|16||") && torn.size() < 5)
                torn << seen;
        }
    });
    // Even rounds load meeting 8 and odd ones meeting 7, so every load changes the contents, the
    // first included.
    for (int load = 0; load < 100; ++load)
        ZMeetingAgesLoad(load % 2 == 0 ? 8 : 7);
    loading = false;
    // Joining comes before the checks, which read what the reader wrote.
    reader.join();
    // Without a single read the check for torn tables would pass without having tested anything.
    EXPECT_GT(reads, 0);
    EXPECT_TRUE(torn.isEmpty()) << torn.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
