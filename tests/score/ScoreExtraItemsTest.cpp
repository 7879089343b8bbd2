// The APE_2005 formula and the items that sets 34 and 38 score without a table of their own.
#include "frame/ZAppGlobals.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreExtraItems.h"
#include "score/ScoreFormulaEdro.h"
#include "score/ScoreTableConv.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include "StubTables.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using test::StubTable;
using test::stubFamily;

// The items here have no table of their own. Some are worked out by formula alone, others borrow
// the table of a related item, and only for those does SetUp register stubs.
class ExtraItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        // The three 2000 m lines are equal on purpose of the arithmetic below: points differ
        // through the factor, not the table. M18 is there for the age without a factor, which is
        // still scored.
        ZRegisterScoreTableFamily(TScoreTableFamily::Ape2020,
                                  stubFamily({{QStringLiteral("STP___1500M15"), {36000, -120}},
                                              {QStringLiteral("STP___2000M16"), {45000, -150}},
                                              {QStringLiteral("STP___2000M17"), {45000, -150}},
                                              {QStringLiteral("STP___2000M18"), {45000, -150}}}));
        // The only table the 70 m sprint needs: 16.00 s at 0 points and 0.07 s less for each 10
        // points.
        ZRegisterScoreTableFamily(TScoreTableFamily::APE2024,
                                  stubFamily({{QStringLiteral("SHD_____80M11"), {1600, -7}}}));
    }
    void TearDown() override
    {
        ZRegisterScoreTableFamily(TScoreTableFamily::Ape2020, {});
        ZRegisterScoreTableFamily(TScoreTableFamily::APE2024, {});
        ZFreeAppGlobals();
    }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

TEST_F(ExtraItems, Ape2005ReferencePerformancesAreFoundByTheWholeCodeOnly)
{
    // r0 is the performance worth 0 points and r900 the one worth 900. Track items have r0 above
    // r900 because a shorter time is better, jumps and throws the other way round, and the formula
    // takes either order.
    struct Case {
        const char* item;
        float r0;
        float r900;
    };
    const Case known[] = {
        {"SHD____100M21", 16.247116f, 10.539705f}, {"SHD____100F21", 18.52958f, 12.01963f},
        {"SHD_____60F06", 13.565741f, 8.799706f},  {"HDL____110M21", 21.874794f, 14.190615f},
        {"LOD__10000M21", 2862.9287f, 1857.2201f}, {"WLK__10000M21", 4401.02f, 2854.9993f},
        {"REL4X100__M10", 85.41605f, 55.409027f},  {"JMPHigh___F10", 0.7735651f, 1.3016219f},
        {"JMPTrippleM21", 9.279528f, 15.641635f},  {"THRShotputM10", 5.1062202f, 12.191182f},
        {"THRJavelinM21", 33.25988f, 79.41348f},
    };
    for (const Case& c : known) {
        SCOPED_TRACE(c.item);
        float r0 = -1;
        float r900 = -1;
        EXPECT_TRUE(Ape2005RefPerfs(QString::fromLatin1(c.item), r0, r900));
        EXPECT_EQ(r0, c.r0);
        EXPECT_EQ(r900, c.r900);
        EXPECT_TRUE(Ape2005ItemIsDefined(QString::fromLatin1(c.item)));
    }
    // The senior class of the set is 21; codes are compared exactly (case, length).
    for (const char* item : {"SHD____100M25", "shd____100m21", "SHD____100M21A", "SHD____100M2", ""}) {
        SCOPED_TRACE(item);
        float r0 = -1;
        float r900 = -1;
        EXPECT_FALSE(Ape2005RefPerfs(QString::fromLatin1(item), r0, r900));
        // A code that is not found leaves both outputs as they were, so the caller has to look at
        // the return value before using them.
        EXPECT_EQ(r0, -1.0f);
        EXPECT_EQ(r900, -1.0f);
        EXPECT_FALSE(Ape2005ItemIsDefined(QString::fromLatin1(item)));
    }
}

TEST_F(ExtraItems, Ape2005CurveConstantsFollowTheClassOfTheItem)
{
    // The constants depend on the class of the item (track, jump or throw) and on the band, not on
    // the single item. c0 and c900 are the curve's own performances at 0 and 900 points, onto
    // which the r0 and r900 of an item are mapped.
    struct Case {
        const char* item;
        bool high;
        float s, a, k, c900, c0;
    };
    const Case cases[] = {
        {"SHD____100M21", false, 2777.4578f, 1.0188737f, 137.778f, 2854.9998f, 4401.0195f},
        {"REL4X100__M10", true, 2774.363f, 1.020526f, 328.0f, 2854.9993f, 4401.02f},
        {"JMPHigh___F10", false, 16.398f, 1.034235f, 477.78f, 15.641025f, 9.277832f},
        // Pole vault belongs to the jumps here.
        {"JMPPole___M21", true, 17.4678f, 1.05616f, 24.3f, 15.64163f, 9.279527f},
        {"THRShotputM10", false, 82.883f, 1.0278662f, 77.78f, 79.406876f, 33.252743f},
        {"THRJavelinM21", true, 88.678f, 1.05616f, 24.3f, 79.41348f, 33.25988f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        float s = 0, c900 = 0, c0 = 0, a = 0, k = 0;
        const QString item = QString::fromLatin1(c.item);
        // The outputs come in the order s, c900, c0, a, k, which is not the order of the fields in
        // Case. They are all floats, so a mix-up would compile.
        EXPECT_TRUE(c.high ? Ape2005CurveHigh(item, s, c900, c0, a, k) : Ape2005CurveLow(item, s, c900, c0, a, k));
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(k, c.k);
        EXPECT_EQ(c900, c.c900);
        EXPECT_EQ(c0, c.c0);
    }
}

TEST_F(ExtraItems, Ape2005ScoresPerformancesOnTheCurveOfTheClass)
{
    // The tolerance is wider at 900 points because the curve constants meet that value only
    // nearly. In the jumps the cap is 1000 + 4.5 * 24.3 = 1109.35, so 20 m and 25 m score the
    // same. Beyond the cap a better performance earns nothing more.
    struct Case {
        const char* item;
        float performance;
        float points;
        float tolerance;
    };
    const Case cases[] = {
        {"SHD____100M21", 16.247116f, 0.0f, 0.01f},
        {"SHD____100M21", 10.539705f, 900.0f, 0.34f},
        {"SHD____100M21", 10.00f, 1089.0f, 0.5f},
        {"SHD____100M21", 9.50f, 1302.0f, 0.5f},
        // The high band's slope caps track points at 1000 + 4.5 * 328.
        {"SHD____100M21", 8.00f, 2476.0f, 0.001f},
        {"SHD____100M21", 6.00f, 2476.0f, 0.001f},
        {"JMPTrippleM21", 15.641635f, 900.0f, 0.34f},
        {"JMPTrippleM21", 18.0f, 1052.0f, 0.5f},
        {"JMPTrippleM21", 20.0f, 1109.35f, 0.01f},
        {"JMPTrippleM21", 25.0f, 1109.35f, 0.01f},
        {"THRJavelinM21", 60.0f, 499.0f, 0.5f},
        {"THRJavelinM21", 90.0f, 1022.0f, 0.5f},
        {"THRJavelinM21", 79.41348f, 900.0f, 0.34f},
        // Items without a pair score 0 without a message.
        {"SHD____100M25", 10.0f, 0.0f, 0.0f},
        {"JMPLong___M19", 7.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QString::fromLatin1(c.item)).arg(c.performance).toStdString());
        EXPECT_NEAR(Ape2005Score(QString::fromLatin1(c.item), true, c.performance), c.points, c.tolerance);
    }
    // Without a reference pair the way back gives 0 as well, so a 0 from this direction is not a
    // performance.
    EXPECT_EQ(Ape2005Score(QStringLiteral("SHD____100M25"), false, 900.0f), 0.0f);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ExtraItems, Ape2005TurnsPointsBackIntoPerformances)
{
    const QString item = QStringLiteral("SHD____100M21");
    // 1000 points lie in the high band, 900 and 0 in the low one. The last two must return the
    // r900 and r0 of the item.
    EXPECT_NEAR(Ape2005Score(item, false, 1000.0f), 10.24f, 0.005f);
    EXPECT_NEAR(Ape2005Score(item, false, 900.0f), 10.539705f, 0.001f);
    EXPECT_NEAR(Ape2005Score(item, false, 0.0f), 16.247116f, 0.001f);
    // Both directions agree in both bands, for track and field.
    struct Case {
        const char* item;
        float performance;
    };
    // The pairs lie on either side of r900: 12.3 s is slower than 10.54 s and uses the low band,
    // 9.9 s the high one. For the triple jump the border is 15.64 m, for the javelin 79.41 m.
    // Values beyond the cap are left out, since many performances share one score there.
    for (const Case& c : {Case{"SHD____100M21", 12.3f}, Case{"SHD____100M21", 9.9f}, Case{"JMPTrippleM21", 13.2f},
                          Case{"JMPTrippleM21", 16.4f}, Case{"THRJavelinM21", 50.0f}, Case{"THRJavelinM21", 85.0f},
                          Case{"LOD__10000M21", 2100.0f}}) {
        SCOPED_TRACE(c.item);
        const float points = Ape2005Score(QString::fromLatin1(c.item), true, c.performance);
        // The tolerance is relative, 0.01 percent: about 0.001 s at 12.3 s and 0.21 s at 2100 s.
        EXPECT_NEAR(Ape2005Score(QString::fromLatin1(c.item), false, points), c.performance, c.performance * 1e-4f);
    }
}

TEST_F(ExtraItems, Ape2005KeepsTheLowBandAtExactly900)
{
    for (const char* code : {"SHD____100M21", "JMPTrippleM21", "THRJavelinM21"}) {
        SCOPED_TRACE(code);
        const QString item = QString::fromLatin1(code);
        float r0 = 0, r900 = 0;
        // An ASSERT, because the later checks divide nothing useful out of a pair that stayed 0
        // and 0.
        ASSERT_TRUE(Ape2005RefPerfs(item, r0, r900));
        float s = 0, c900 = 0, c0 = 0, a = 0, k = 0;
        Ape2005CurveLow(item, s, c900, c0, a, k);
        // At r900 the carried performance is the low band's c900 exactly.
        EXPECT_EQ(Ape2005Points(item, true, r900, r0, r900), StdLogPoints(item, true, c900, s, a, k));
        // At 900 points the low band turns the points back.
        const float y = StdLogPoints(item, false, 900.0f, s, a, k);
        // Maps the curve value y linearly from the span c0 to c900 onto r0 to r900. A y equal to
        // c900 makes the fraction 1 and gives r900. The subtraction is done in double to lose less
        // before the result is cut to float.
        const double expected = double(r0) + (double(y) - c0) / (double(c900) - c0) * (double(r900) - r0);
        EXPECT_FLOAT_EQ(Ape2005Points(item, false, 900.0f, r0, r900), float(expected));
    }
}

TEST_F(ExtraItems, Ape2005PointsOfAPairWithoutSpanAreZero)
{
    // Equal reference performances leave a span of 0, which the mapping would divide by. Both
    // directions answer 0 for such a pair.
    EXPECT_EQ(Ape2005Points(QStringLiteral("SHD____100M21"), true, 11.0f, 12.0f, 12.0f), 0.0f);
    EXPECT_EQ(Ape2005Points(QStringLiteral("SHD____100M21"), false, 500.0f, 12.0f, 12.0f), 0.0f);
}

TEST_F(ExtraItems, MembershipTestsOfTheItemsWithoutTables)
{
    // The first two tests look at 13 characters in exact letter case, the sprint test at 13
    // characters in any case. Longer codes pass, SHD_____70M1 is too short. No row belongs to two
    // groups: STP___1500F14 goes to the formula, and the same event at F15 to the scaled boys'
    // table.
    struct Case {
        const char* item;
        bool stdFormula;
        bool girlsSteeple;
        bool sprint70;
    };
    const Case cases[] = {
        {"LOD___1760M19", true, false, false},
        {"STP___1500M14", true, false, false},
        {"STP___1500F14", true, false, false},
        {"STP___1500F14ABC", true, false, false},
        {"stp___1500f14", false, false, false},
        {"LOD___1760M18", false, false, false},
        {"STP___1500F15", false, true, false},
        {"STP___2000F16", false, true, false},
        {"STP___2000F17XY", false, true, false},
        {"stp___2000f16", false, false, false},
        {"STP___2000F15", false, false, false},
        {"SHD_____70M11", false, false, true},
        {"shd_____70m11", false, false, true},
        {"SHD_____70M11PL", false, false, true},
        {"SHD_____70F11", false, false, false},
        {"SHD_____70M1", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromLatin1(c.item);
        EXPECT_EQ(IsExtraStdFormulaItem(item), c.stdFormula);
        EXPECT_EQ(IsExtraGirlsSteepleItem(item), c.girlsSteeple);
        EXPECT_EQ(IsExtraSprint70Item(item), c.sprint70);
    }
}

TEST_F(ExtraItems, StandardsFormulaItemsAreScoredByTheYouthFrontEnd)
{
    for (const char* code : {"LOD___1760M19", "STP___1500M14", "STP___1500F14"}) {
        SCOPED_TRACE(code);
        const QString item = QString::fromLatin1(code);
        // The youth function takes and returns float, so its result is widened to match exactly.
        EXPECT_EQ(ExtraStdFormulaScore(item, 300.0), double(StdScoreYouth(item, true, 300.0f)));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
    // A caller that skipped the test is told, and the item is scored anyway.
    dialogs.expectErrorBox(123456, QStringLiteral("Filter before\r"));
    // The box does not stop the calculation: 10.38 s still gives about 1000 points.
    EXPECT_NEAR(ExtraStdFormulaScore(QStringLiteral("SHD____100M21"), 10.38), 1000.0, 0.01);
}

TEST_F(ExtraItems, GirlsSteeplechaseIsScoredAsTheBoysItemAtAScaledTime)
{
    // Each item has its own factor: 420 * 0.883 = 370.86 s, 310 * 0.914 = 283.34 s and 400 * 0.874
    // = 349.60 s. On the stub line the first gives (45000 - 37086) / 150 = 52.76, so 527 points.
    struct Case {
        const char* item;
        const char* reference;
        double performance;
        float carried;
        float points;
    };
    const Case cases[] = {
        {"STP___2000F16", "STP___2000M16", 420.0, 370.86f, 527.0f},
        {"STP___1500F15", "STP___1500M15", 310.0, 283.34f, 638.0f},
        {"STP___2000F17", "STP___2000M17", 400.0, 349.6f, 669.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const double points = ExtraGirlsSteepleScore(QString::fromLatin1(c.item), c.performance);
        EXPECT_EQ(points, double(c.points));
        EXPECT_EQ(points, double(Ape2020Score(QString::fromLatin1(c.reference), true, c.carried)));
    }
    EXPECT_TRUE(dialogs.boxes().empty());

    // Another age is reported twice and scored with the factor 1.
    dialogs.expectErrorBox(654321, QStringLiteral("Filter before\r"));
    // The first box comes from the membership check and this one from the choice of the factor, so
    // a single wrong call raises both.
    dialogs.expectErrorBox(367801, QStringLiteral("Invalid branching:STP___2000F18\r"));
    // With the factor 1 the 400.00 s go unchanged to STP___2000M18: (45000 - 40000) / 150 = 33.3,
    // so 333 points.
    EXPECT_EQ(ExtraGirlsSteepleScore(QStringLiteral("STP___2000F18"), 400.0), 333.0);
}

TEST_F(ExtraItems, BoysSprint70IsScoredAsThe80mInBothDirections)
{
    const QString item = QStringLiteral("SHD_____70M11");
    // 12.00 s carried by 970 / 853 is 13.65 s on the 80 m table.
    EXPECT_EQ(ExtraSprint70Score(item, true, 12.0f), 335.0f);
    EXPECT_EQ(ExtraSprint70Score(QStringLiteral("shd_____70m11"), true, 12.0f), 335.0f);
    const float back = ExtraSprint70Score(item, false, 335.0f);
    // 335 points stand at 1600 - 33.5 * 7 = 1365.5 hundredths, or 13.655 s on the 80 m. Carried
    // back this is 12.008 s and not the 12.00 s put in, because the points were cut to a whole
    // number on the way.
    EXPECT_NEAR(back, 13.655f * 853.0f / 970.0f, 1e-4f);
    EXPECT_NEAR(back, 12.008f, 0.001f);
    EXPECT_TRUE(dialogs.boxes().empty());

    // The 80 m is only the reference and is refused with a box and 0. This differs from the
    // formula and steeplechase functions above, which report a wrong item but score it anyway.
    dialogs.expectErrorBox(123765, QStringLiteral("FilterBefore\r"));
    EXPECT_EQ(ExtraSprint70Score(QStringLiteral("SHD_____80M11"), true, 12.0f), 0.0f);
}

}  // namespace
