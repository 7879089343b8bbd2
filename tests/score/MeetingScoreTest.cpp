// The meeting score on a real meeting database, masters conversion and the scoring registration.
#include "db/DbTestFixture.h"

#include "db/schema/MeetingSchema.h"
#include "frame/ZAppGlobals.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "model/ModelServices.h"
#include "model/RecordsMedalsPoints.h"
#include "score/MasterScore.h"
#include "score/ScoreFormulaIAAF.h"
#include "score/ScoreGlobals.h"
#include "score/meeting/MeetingScore.h"

#include <cmath>
#include <gtest/gtest.h>

using test::DbTest;

namespace {

// Checks which score set, item, timing and altitude a meeting's points are computed with. Expected
// points come from the formulas called directly, apart from fixed values such as 0 and 1200, so a
// wrong choice shows up as a different score. MeetingScore loads a demo meeting into the global
// cm; its tests then alter cm in memory and the athlete's row through setAthlete. Masters checks
// the age conversion with application globals but without a database. Item codes carry a letter
// and a two-digit age after the event, as in SHD____100M25.
const QString S(const char* text) { return QString::fromLatin1(text); }

class MeetingScore : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        cm = TCurrentMeeting();
        demo = dbschema::addDemoMeeting(dmdCoreDbs()->dbsCore);
        athleteNo = peek(QStringLiteral("select min(ATHLETENO) from ATHLETE where MEETINGNO = :M"),
                         {{QStringLiteral("M"), demo.meetingNo}})
                        .toInt();
        ASSERT_GT(athleteNo, 0);
        // Written before ZLoadCurrentMeeting, which carries these values into cm; the check for
        // 1500 below proves that the height arrived.
        poke(QStringLiteral("update MEETING set HAS_TABLE_SCORE = 1, ELECHAND = 1, HEIGHTABOVESEA = 1500, IS_ASA = 1"
                            " where MEETINGNO = :M"),
             {{QStringLiteral("M"), demo.meetingNo}});
        ZMeetingAgesCreate();
        bool failed = false;
        ZLoadCurrentMeeting(demo.meetingNo, failed);
        ASSERT_FALSE(failed);
        ASSERT_EQ(cm.nMeetNo, demo.meetingNo);
        ASSERT_EQ(cm.HEIGHTABOVESEA, 1500);
        // The meeting's sets are changed in cm alone: loading a set this program does not offer warns.
        cm.SCORESETNO = 5;
        // Set 5 is what Iaaf2003Score computes and set 19 what Iaaf2008CombScore computes in the
        // expectations below; 19 serves items that belong to a combined event.
        cm.NATHLON_SCORESET = 19;
    }
    void TearDown() override
    {
        ZMeetingAgesFree();
        cm = TCurrentMeeting();
        DbTest::TearDown();
    }
    // Changes the row in the database, not cm. The scoring looks the athlete up during the call,
    // so a test may change age and count between two scores.
    void setAthlete(int age, int nAthlon)
    {
        poke(QStringLiteral("update ATHLETE set AGE = :AGE, N_ATHLON = :N where ATHLETENO = :A"),
             {{QStringLiteral("AGE"), age}, {QStringLiteral("N"), nAthlon}, {QStringLiteral("A"), athleteNo}});
    }

    dbschema::DemoMeeting demo;
    int athleteNo = 0;
};

int whole(float points) { return std::max(0, int(std::trunc(points))); }

TEST_F(MeetingScore, ScoresUnderTheMeetingsSetWithItsTiming)
{
    const QString senior = S("SHD____100M25");
    const int electronic = whole(Iaaf2003Score(senior, true, 10.50f));
    // Hand timing adds 0.24 s: 10.50 is scored as 10.74. The ASSERT makes sure the two scores
    // differ, or the timing checks would prove nothing.
    const int hand = whole(Iaaf2003Score(senior, true, 10.74f));
    ASSERT_NE(electronic, hand);
    setAthlete(25, 0);
    EXPECT_EQ(ZMeetingScoreCapped(senior, S("10.50"), athleteNo, 0, 0), electronic);
    EXPECT_EQ(ZMeetingScoreCapped(senior, S("10.50"), athleteNo, 0, 2), hand);
    EXPECT_EQ(ZMeetingScoreCapped(senior, S("10.50"), athleteNo, 0, 1), electronic);
    // Only 2 means hand timing; the meeting's value stands in for a flag of 0.
    EXPECT_EQ(ZMeetingScoreCapped(senior, S("10.50"), athleteNo, 0, 3), electronic);
    // Changes the meeting's timing in memory: a flag of 0 now means hand, while an explicit 1
    // still wins.
    cm.ELECHAND = 2;
    EXPECT_EQ(ZMeetingElecHand(0), 2);
    EXPECT_EQ(ZMeetingScoreCapped(senior, S("10.50"), athleteNo, 0, 0), hand);
    EXPECT_EQ(ZMeetingScoreCapped(senior, S("10.50"), athleteNo, 0, 1), electronic);
    // No athlete: age 0, nothing looked up.
    EXPECT_EQ(ZMeetingScoreCapped(senior, S("10.50"), 0, 0, 1), electronic);
    EXPECT_EQ(ZMeetingScoreCapped(senior, S("0.00"), athleteNo, 0, 1), 0);
    EXPECT_EQ(ZMeetingScoreCapped(senior, S(""), athleteNo, 0, 1), 0);
    // A set that takes the altitude gets the meeting's height.
    cm.SCORESETNO = 13;
    setAthlete(21, 0);
    const QString junior = S("SHD____100M21");
    EXPECT_EQ(ZMeetingScoreCapped(junior, S("10.50"), athleteNo, 0, 1), ZPerfToScore(13, junior, S("10.50"), true, 1500, true));
    // Shows that the height matters in set 13; without this, the check above would also pass if
    // the height were ignored.
    EXPECT_NE(ZMeetingScoreCapped(junior, S("10.50"), athleteNo, 0, 1), ZPerfToScore(13, junior, S("10.50"), true, 0, true));
}

TEST_F(MeetingScore, MeetingsWithoutItemScoresStillScoreCombinedEventMembers)
{
    cm.HAS_TABLE_SCORE = 0;
    setAthlete(25, 10);
    const QString sprint = S("SHD____100M25");
    // The item's count decides: 0 is skipped, 10 is scored as a member event, but the NTH item is
    // skipped even with 10.
    EXPECT_TRUE(ZMeetingScoreSkipped(0, sprint));
    EXPECT_FALSE(ZMeetingScoreSkipped(10, sprint));
    EXPECT_TRUE(ZMeetingScoreSkipped(10, S("NTH_____10M25")));
    // A skipped item is not looked up, so the athlete's other count raises nothing.
    EXPECT_EQ(ZMeetingScoreCapped(sprint, S("10.50"), athleteNo, 0, 1), 0);
    // A member event is scored under the combined-event set.
    EXPECT_EQ(ZMeetingScoreCapped(sprint, S("10.50"), athleteNo, 10, 1),
              whole(Iaaf2008CombScore(sprint, true, 10.50f)));
    EXPECT_EQ(ZMeetingScoreCapped(S("NTH_____10M25"), S("7500"), athleteNo, 10, 1), 0);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(MeetingScore, AnAthleteOfAnotherCombinedEventIsReportedAndStillScored)
{
    setAthlete(25, 7);
    // The athlete's count 7 does not match the item's 0, which raises one box; the points are
    // those of an ordinary item under set 5.
    dialogs.expectErrorBox(343737, S("nAthlon of Item and Athlete: 7 and 0\r"));
    EXPECT_EQ(ZMeetingScoreCapped(S("SHD____100M25"), S("10.50"), athleteNo, 0, 1),
              whole(Iaaf2003Score(S("SHD____100M25"), true, 10.50f)));
}

TEST_F(MeetingScore, MastersAthletesAreScoredAsSeniors)
{
    // Age 30 in an item of class 40: the same item of class 25 under the meeting's set.
    setAthlete(30, 0);
    // 10.50 goes into the formula unchanged: at 30 the item is swapped but the time is not
    // age-graded.
    EXPECT_EQ(ZMeetingScoreCapped(S("SHD____100M40"), S("10.50"), athleteNo, 0, 1),
              whole(Iaaf2003Score(S("SHD____100M25"), true, 10.50f)));
    // Age 47 in a member event: age-graded to 11.47 and scored as the senior item under set 19.
    setAthlete(47, 10);
    EXPECT_EQ(ZMeetingScoreCapped(S("SHD____100M45"), S("12.34"), athleteNo, 10, 1),
              whole(Iaaf2008CombScore(S("SHD____100M25"), true, 11.47f)));
    // Set 32 has no tables in this program: the senior item scores 0 quietly.
    setAthlete(47, 0);
    EXPECT_EQ(ZMeetingScoreCapped(S("SHD____100M45"), S("12.34"), athleteNo, 0, 1), 0);
    // A masters event without a factor for the band gives an empty performance and 0 points.
    setAthlete(40, 10);
    EXPECT_EQ(ZMeetingScoreCapped(S("HDL____100M40"), S("15.00"), athleteNo, 10, 1), 0);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(MeetingScore, MeetingWideMastersScoringSkipsYoungAthletesQuietly)
{
    cm.HAS_MASTERS_ITEMS = 1;
    setAthlete(19, 0);
    EXPECT_FALSE(ZUseMastersScoring(S("SHD____100M19"), 19));
    // HAS_MASTERS_ITEMS lets even an M25 item use masters scoring once the athlete is 26.
    EXPECT_TRUE(ZUseMastersScoring(S("SHD____100M25"), 26));
    EXPECT_EQ(ZMeetingScoreCapped(S("SHD____100M19"), S("10.50"), athleteNo, 0, 1),
              whole(Iaaf2003Score(S("SHD____100M19"), true, 10.50f)));
    // An open-age item takes the athlete's age.
    EXPECT_EQ(ZMeetingScoreCapped(S("SHD____100M99"), S("10.50"), athleteNo, 0, 1),
              ZPerfToScore(5, S("SHD____100M19"), S("10.50"), true, 0, false));
    setAthlete(28, 0);
    EXPECT_EQ(ZMeetingScoreCapped(S("SHD____100M28"), S("10.50"), athleteNo, 0, 1),
              whole(Iaaf2003Score(S("SHD____100M25"), true, 10.50f)));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(MeetingScore, CapKeepsPointsWithinTwelveHundredExceptSetFive)
{
    setAthlete(25, 0);
    const QString sprint = S("SHD____100M25");
    // Set 5 is never capped.
    const int set5 = whole(Iaaf2003Score(sprint, true, 9.00f));
    ASSERT_GT(set5, 1200);
    EXPECT_EQ(ZMeetingScoreCapped(sprint, S("9.00"), athleteNo, 0, 1), set5);
    cm.SCORESETNO = 7;
    // ZMeetingScore with false leaves the points uncapped, so this shows that the 1200 below comes
    // from the cap.
    EXPECT_GT(ZMeetingScore(sprint, S("9.00"), athleteNo, 0, 1, false), 1200);
    EXPECT_EQ(ZMeetingScoreCapped(sprint, S("9.00"), athleteNo, 0, 1), 1200);
    EXPECT_EQ(ZMeetingScoreCapped(sprint, S("11.00"), athleteNo, 0, 1), whole(Iaaf2005Score(true, sprint, true, 11.0f)));
}

TEST_F(MeetingScore, ItemIsDefinedUsesTheSetOfTheEvent)
{
    EXPECT_TRUE(ZMeetingItemIsDefined(S("SHD_____60F25"), 0));
    // A count of 7 switches from set 5 to the combined-event set 19, which does not define this
    // item.
    EXPECT_FALSE(ZMeetingItemIsDefined(S("SHD_____60F25"), 7));
    EXPECT_TRUE(ZMeetingItemIsDefined(S("SHD_____60F25xyz"), 0));
    cm.SCORESETNO = 0;
    EXPECT_FALSE(ZMeetingItemIsDefined(S("SHD____100M25"), 0));
}

TEST_F(MeetingScore, RegistrationReachesTheModel)
{
    ZRegisterScoring();
    EXPECT_EQ(ZScoreSetServices().scoreSetName(37), "WorldAth 2022");
    QString numbers;
    QString names;
    ZScoreSetServices().scoreSetChoices(numbers, names);
    // The numbers come as one string parted by carriage returns, in an order of their own and not
    // sorted.
    EXPECT_EQ(numbers, "38\r34\r15\r32\r19\r37\r40\r39");
    setAthlete(25, 0);
    EXPECT_TRUE(ZXlatScoreServices().meetingItemIsDefined(S("SHD____100M25"), 0));
    EXPECT_EQ(ZXlatScoreServices().meetingScoreCapped(S("SHD____100M25"), S("10.50"), athleteNo, 0, 1),
              ZMeetingScoreCapped(S("SHD____100M25"), S("10.50"), athleteNo, 0, 1));
    EXPECT_EQ(ZXlatScoreServices().medalOf(false, S("10.50"), 1, S("SHD____100M25"), athleteNo, 0, 1, 0, 0),
              ZMedalOf(false, S("10.50"), 1, S("SHD____100M25"), athleteNo, 0, 1, 0, 0));
    // The last argument is the one difference from the call above, and with 1 the medal text is
    // empty.
    EXPECT_EQ(ZXlatScoreServices().medalOf(false, S("10.50"), 1, S("SHD____100M25"), athleteNo, 0, 1, 0, 1), "");
    // The registered services are global; passing null puts the defaults back, which answer
    // Invalid for set 37, so later tests start without scoring.
    ZRegisterScoreSetServices(nullptr);
    ZRegisterXlatScoreServices(nullptr);
    EXPECT_EQ(ZScoreSetServices().scoreSetName(37), "Invalid");
}

// ---------------------------------------------------------------- masters conversion

class Masters : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

TEST_F(Masters, ConvertsWithTheFactorOfTheRaceRun)
{
    // The converted time is cut to hundredths, not rounded: 15.00 x 0.9526 = 14.289, plus 0.01
    // gives 14.299 and the text 14.29. A zero or empty performance passes through and still
    // returns true.
    const struct {
        const char* item;
        const char* perf;
        int age;
        const char* converted;
    } cases[] = {
        {"SHD____100M45", "12.34", 47, "11.47"},  // the worked example
        {"HDL____110M40", "15.00", 40, "14.29"},  // 15 x 0.9526 + 0.01
        {"HDL_____80F50", "13.00", 52, "14.26"},  // the short race converts to the 100 m hurdles
        {"JMPLong___M45", "6.00", 45, "6.93"},    // no hundredth added to field items
        {"SHD____100F35", "0.00", 35, "0.00"},
        {"SHD____100M45", "", 45, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        QString converted = S("old");
        EXPECT_TRUE(ZMastersConvertPerfText(S(c.item), S(c.perf), c.age, converted));
        EXPECT_EQ(converted, S(c.converted));
    }
    QString converted = S("old");
    EXPECT_FALSE(ZMastersConvertPerfText(S("HDL____100F40"), S("15.00"), 40, converted));
    EXPECT_EQ(converted, "");
    EXPECT_FALSE(ZMastersConvertPerfText(S("XCN__08000M45"), S("30:00.00"), 45, converted));
    // Age 30 is too young: the call reports it, returns false and hands back the original text,
    // whereas a missing factor gives an empty one.
    dialogs.expectError(556683);
    EXPECT_FALSE(ZMastersConvertPerfText(S("SHD____100M45"), S("12.34"), 30, converted));
    EXPECT_EQ(converted, "12.34");
}

TEST_F(Masters, BandsFactorsAndBaseItems)
{
    // Ages fall to the start of their five-year band, 47 to 45 and 99 to 95. The last column is
    // labelled 98, so 105 lands there without a report, since no dialog is queued for it.
    const std::pair<int, int> bands[] = {{35, 35}, {39, 35}, {47, 45}, {95, 95}, {96, 95}, {99, 95}, {105, 98}};
    for (const auto& [age, band] : bands)
        EXPECT_EQ(ZMastersAgeGroup(age), band) << age;
    // Band 100 stands for the last column and is reported.
    dialogs.expectError(381092);
    EXPECT_EQ(ZMastersAgeGroup(101), 98);
    dialogs.expectError(520989);
    EXPECT_EQ(ZMastersAgeGroup(34), 30);

    float factor = 0;
    EXPECT_TRUE(MastersAgeFactor(S("HDL____110M40"), 40, factor));
    EXPECT_FLOAT_EQ(factor, 0.9526f);
    EXPECT_TRUE(MastersAgeFactor(S("THRJavelinF98"), 98, factor));
    EXPECT_FLOAT_EQ(factor, 11.337f);
    // No factor is found for the 100 m hurdles in F40, for the letter T, or for 42, which is not
    // the start of a band.
    EXPECT_FALSE(MastersAgeFactor(S("HDL____100F40"), 40, factor));
    EXPECT_FALSE(MastersAgeFactor(S("HDL____100T40"), 40, factor));
    EXPECT_FALSE(MastersAgeFactor(S("SHD____100M40"), 42, factor));

    float graded = 0;
    dialogs.expectError(381092);
    EXPECT_TRUE(ZMastersAgeGradedPerf(S("SHD____100M99"), 101, 20.0f, graded));
    EXPECT_FLOAT_EQ(graded, 5.48f);  // 20 x 0.2735 + 0.01
    // 0.005 is below a hundredth and counts as no performance: the call returns false and graded
    // is reset to 0.
    EXPECT_FALSE(ZMastersAgeGradedPerf(S("SHD____100M45"), 45, 0.005f, graded));
    EXPECT_EQ(graded, 0.0f);

    // The base item is the senior race, so the distance can change: 80 becomes 100 for F and 100
    // becomes 110 for M, while 300 stays.
    EXPECT_EQ(ZMastersBaseItem(S("HDL_____80F50")), "HDL____100F25");
    EXPECT_EQ(ZMastersBaseItem(S("HDL____100M55")), "HDL____110M25");
    EXPECT_EQ(ZMastersBaseItem(S("HDL____300M60")), "HDL____300M25");
    EXPECT_EQ(ZMastersBaseItem(S("SHD____100M45T12")), "SHD____100M25");
    dialogs.expectError(491009);
    EXPECT_EQ(ZMastersBaseItem(S("HDL_____80T50")), "HDL_____80T25");
    // 19 is too young for masters; it is reported, and the item still becomes class 25.
    dialogs.expectError(310893);
    EXPECT_EQ(ZMastersBaseItem(S("SHD____100M19")), "SHD____100M25");
}

TEST_F(Masters, MastersItemsAndAges)
{
    // Masters items start at 35 for M but at 30 for F.
    EXPECT_TRUE(ZIsMastersItem(S("SHD____100M35")));
    EXPECT_FALSE(ZIsMastersItem(S("SHD____100M30")));
    EXPECT_TRUE(ZIsMastersItem(S("SHD____100F30")));
    EXPECT_FALSE(ZIsMastersItem(S("SHD____100F25")));
    dialogs.expectErrorBox(530088, S("Age is not integer: XX in SHD____100MXX\r"));
    EXPECT_FALSE(ZIsMastersItem(S("SHD____100MXX")));
    EXPECT_TRUE(ZItemAgeAboveSenior(S("SHD____100M26")));
    EXPECT_FALSE(ZItemAgeAboveSenior(S("SHD____100M25")));
    dialogs.expectError(530099);
    EXPECT_FALSE(ZItemAgeAboveSenior(S("SHD____100MXX")));
    // Without meeting-wide masters scoring it takes both a masters item and an athlete over 25: 26
    // passes, 25 does not, nor does 40 in an M25 item.
    EXPECT_TRUE(ZUseMastersScoring(S("SHD____100M40"), 26));
    EXPECT_FALSE(ZUseMastersScoring(S("SHD____100M40"), 25));
    EXPECT_FALSE(ZUseMastersScoring(S("SHD____100M25"), 40));
}

}  // namespace
