// The score-set dispatcher and the hand-time and altitude adjustments.
#include "frame/ZAppGlobals.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreExtraItems.h"
#include "score/ScoreFormulaIAAF.h"
#include "score/ScoreGlobals.h"
#include "score/ScoreTableConv.h"
#include "platform/RangeError.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Keeps the long case tables readable. Item codes are plain Latin-1 text, so nothing is lost in
// the conversion.
const QString S(const char* text) { return QString::fromLatin1(text); }

// Common ground for the dispatcher tests and the base of WithTables further down. Table families
// are not registered here, so tests on this class see the formula sets alone.
class ScoreCore : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

// Repeats the dispatcher's last step so that a direct formula result can be compared with
// ZPerfToScore: the fraction is cut, not rounded, and a negative result becomes 0. 1214.83 gives
// 1214 and -0.5 gives 0.
int whole(float points) { return std::max(0, int(std::trunc(points))); }

// ---------------------------------------------------------------- hand time and altitude

TEST_F(ScoreCore, HandTimeAddsBySprintDistance)
{
    // The pairs sit on the borders: up to 200 m adds 0.24, 201 to 400 adds 0.14, and from 401 on
    // nothing. The 4 x 100 relay gets 0.14, not the 0.24 of a single 100 m, and field items get
    // none.
    const struct {
        const char* item;
        float seconds;
    } cases[] = {
        {"SHD____100M19", 0.24f}, {"SHD____200F19", 0.24f}, {"HDL____110M25", 0.24f}, {"SHD____201M19", 0.14f},
        {"SHD____400M19", 0.14f}, {"SHD____401M19", 0.0f},  {"LOD___1500M19", 0.0f},  {"REL4X100__M19", 0.14f},
        {"JMPLong___M19", 0.0f},  {"THRShotputF17", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_FLOAT_EQ(ZHandTimeAdjustment(S(c.item)), c.seconds);
    }
}

// Sprints get time added and long runs mostly get time taken off, since height helps the one and
// hinders the other. The result is added to the time as it stands, so its sign matters.
TEST_F(ScoreCore, AltitudeAdjustmentGivesTheWorkedValues)
{
    // 90 is the distance less 10 m and 0.75 is 1500 / 2000, which makes about 0.102 s.
    const double sprint100At1500 = 90 * 0.0015128205128205128 * 0.75;
    // The 5000 m at 1550 m shows a height between two steps: -21 and -24 scaled by 18 / 36 give
    // -10.5 and -12, and halfway lies -11.25. At 2100 m it stays at the -18 of 2000 m. The sprint
    // rule runs on below sea level, where it turns negative, and the 800 m is positive at 1100 m
    // but negative at 1150 m, so no single straight line covers it.
    const struct {
        const char* item;
        int height;
        double seconds;
    } cases[] = {
        {"SHD____100M19", 1500, sprint100At1500},
        {"SHD____100M19", 0, 0.0},
        {"SHD____400M19", 999, 390 * 0.0015128205128205128 * 999 / 2000},
        {"SHD____100M19", -100, 90 * 0.0015128205128205128 * -100 / 2000},
        {"LOD____401M19", 999, 0.0},
        {"LOD__10000M25", 2000, -36.0},
        {"LOD___1500M25", 2000, -6.0},
        {"RDR__42195M25", 2000, -216.0},
        {"LOD____800M25", 1150, -0.125},
        {"LOD____800M25", 1000, 0.0},
        {"LOD____800M25", 1100, 0.25},
        {"LOD___5000M25", 1000, -0.75},
        {"LOD___5000M25", 2100, -18.0},
        {"LOD___5000M25", 2000, -18.0},
        {"LOD___5000M25", 1500, -21.0 * 18 / 36},
        {"LOD___5000M25", 1550, -21.0 * 18 / 36 + 0.5 * (-24.0 + 21.0) * 18 / 36},
        {"RDR__60000M25", 2000, -270.0},
        {"JMPHigh___M25", 2000, 0.0},
        {"REL4X100__M19", 1500, 4 * sprint100At1500},
        {"REL10X100_M19", 1500, 10 * sprint100At1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(S(c.item)).arg(c.height).toStdString());
        EXPECT_NEAR(ZAltitudeAdjustment(S(c.item), c.height), c.seconds, 1e-4);
    }
}

// A relay is worth its number of legs times the adjustment of one leg. Legs are built as codes
// without gender or age, and the shuttle hurdles leg is valued as a flat 110 m sprint.
TEST_F(ScoreCore, RelaysAreAdjustedLegByLeg)
{
    // A shuttle hurdles relay has no short name; its own leg count carries it without an error box.
    EXPECT_NEAR(ZAltitudeAdjustment(S("SRL4X110__M19"), 1500), 4 * ZAltitudeAdjustmentOfItem(S("SHD____110"), 1500),
                1e-6);
    // The leg code depends on the distance: a 400 m leg is asked as "LOD____400", not as a sprint
    // code.
    EXPECT_NEAR(ZAltitudeAdjustment(S("REL4X400__M19"), 1800), 4 * ZAltitudeAdjustmentOfItem(S("LOD____400"), 1800),
                1e-6);
    // A relay whose legs cannot be read reports it and adds nothing.
    dialogs.expectError(20788);
    // The unreadable relay gives 0, so the performance would go on unadjusted once the box has
    // been shown.
    EXPECT_EQ(ZAltitudeAdjustment(S("RELABC____M19"), 1500), 0.0f);
}

TEST_F(ScoreCore, MedleyRelaysAreAdjustedByTheirLegList)
{
    // At 1500 m: a sprint leg of d metres adds (d - 10) * k, an 800 m leg -21 * -3 / -36 = -1.75 s and a
    // 1200 m leg -21 * -4.71 / -36 s. Several medley names also read as "count X leg" ("842_2X1" as 8422
    // legs of 1 m); the leg list must win.
    const double k = 0.0015128205128205128 * 1500 / 2000;
    const double leg800 = -1.75;
    // Comes to about -2.75 s, larger than the -1.75 s of the 800 m leg.
    const double leg1200 = -21.0 * -4.71 / -36.0;
    // The first item adds up to (90 + 190 + 290 + 390) * k = 960 * k, about 1.09 s. In the last
    // one the long legs outweigh the 400 m leg, so the total is about -5.81 s. Sprint and distance
    // legs pull in opposite directions, so a leg misread here would shift the result well past the
    // tolerance.
    const struct {
        const char* item;
        double seconds;
    } cases[] = {
        {"REL4_3_2_1M25", (90 + 190 + 290 + 390) * k},          // 100,200,300,400
        {"REL842_2X1M25", leg800 + (390 + 190 + 2 * 90) * k},     // 800,400,200,2x100
        {"REL84224X1M25", leg800 + (390 + 2 * 190 + 4 * 90) * k}, // 800,400,2x200,4x100
        {"REL42X24X1M25", (390 + 2 * 190 + 4 * 90) * k},          // 400,2x200,4x100
        {"REL8_4_2X2M25", leg800 + (390 + 2 * 190) * k},          // 800,400,2x200
        {"REL84224__M25", leg800 + (390 + 2 * 190 + 390) * k},    // 800,400,2x200,400
        {"REL82X48_MM25", 2 * leg800 + 2 * 390 * k},              // 800,2x400,800
        {"REL2X84_12M25", 390 * k + 2 * leg800 + leg1200},        // 400,2x800,1200
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_NEAR(ZAltitudeAdjustment(S(c.item), 1500), c.seconds, 1e-4);
    }
    // Reading the leg list must not raise the box that an unreadable relay raises.
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ScoreCore, StepsAndTheirFailures)
{
    // Positions count from 1: position 2 of two values is the last, while 0 and one past the end
    // throw instead of reading outside the array.
    EXPECT_FLOAT_EQ(ZNthOfArray(2, {1.0f, 2.5f}), 2.5f);
    EXPECT_THROW(ZNthOfArray(0, {1.0f}), platform::RangeError);
    EXPECT_THROW(ZNthOfArray(2, {1.0f}), platform::RangeError);
    // Both steps are the same here, so there is no width to interpolate over and the first value
    // is returned. The next call lies halfway between its steps and gives 1.0, the middle of 0 and
    // 2.
    EXPECT_FLOAT_EQ(ZInterpolateAltitudeSteps(1500, 6, 6, -3, -9), -3.0f);
    EXPECT_FLOAT_EQ(ZInterpolateAltitudeSteps(500, 0, 1, 0, 2), 1.0f);
    // A step beyond the tables is reported with the item and the height, and adds nothing.
    dialogs.expectErrorBox(6990, QStringLiteral("LOD___5000M25\r1500\r0\r"));
    EXPECT_EQ(ZAltitudeAdjustmentAt(S("LOD___5000M25"), 1500, 5000, 12, 12), 0.0f);
}

// ---------------------------------------------------------------- names and choices

TEST_F(ScoreCore, SetNamesAndChoices)
{
    EXPECT_EQ(ZScoreSetName(38), "APE 2024");
    EXPECT_EQ(ZScoreSetName(19), "WorldAth 2008 Comb");
    EXPECT_EQ(ZScoreSetName(35), "WMA AgeFactors 2015");
    // Numbers without a name overwrite the old text with "Invalid", including those outside the
    // range on either side, so the caller need not clear it first.
    for (int set : {0, 6, 9, 12, 17, 39, 41, -1}) {
        SCOPED_TRACE(set);
        QString name = S("old");
        ZScoreSetName(set, name);
        EXPECT_EQ(name, "Invalid");
    }
    // The two lists run in parallel, separated by carriage returns: the fifth number, 19, belongs
    // to the fifth name. Insert or remove an entry in both at the same position. The spelling is
    // the list's own, for set 19 is "COMB" here and "Comb" in ZScoreSetName.
    QString numbers = S("old");
    QString names = S("old");
    ZScoreSetChoices(&numbers, &names);
    EXPECT_EQ(numbers, "38\r34\r15\r32\r19\r37\r40\r39");
    EXPECT_EQ(names, "APE 2024\rASA 2020\rEDRO 2007\rWorldAth 2017 VETS\rWorldAth 2008 COMB\rWorldAth 2022\r"
                     "XSA 2024\rEDRO Ellisras");
    // Either output may be null when the caller wants just the other list.
    ZScoreSetChoices(nullptr, &names);
    ZScoreSetChoices(&numbers, nullptr);

    // The choices depend on the code the globals were created with, so they are freed and created
    // again under another code. TearDown then frees this second set, which keeps create and free
    // in pairs.
    ZFreeAppGlobals();
    ZCreateAppGlobals(QStringLiteral("KPLM"), 1);
    ZScoreSetChoices(&numbers, &names);
    EXPECT_EQ(numbers, "28\r33");
    EXPECT_EQ(names, "PLIMO 2015\rPLIMO 2019");
}

TEST_F(ScoreCore, AltitudeSetsAndInterpolatedHurdleItems)
{
    // Runs one past both ends of the numbers used here, so that an unknown set is shown not to
    // ignore the height.
    for (int set = -1; set <= 41; ++set) {
        SCOPED_TRACE(set);
        const bool ignores = set == 5 || set == 6 || set == 7 || set == 8 || set == 9 || set == 18 || set == 19
                             || set == 23 || set == 30 || set == 32 || set == 37;
        EXPECT_EQ(ZScoreSetIgnoresAltitude(set), ignores);
    }
    // The rule ties distance, gender and age together: 90 m for girls of 15 and 100 m for boys of
    // 16. Swapping just the gender makes it false.
    EXPECT_TRUE(ZIsInterpolatedHurdleItem(S("HDL_____90F15")));
    EXPECT_TRUE(ZIsInterpolatedHurdleItem(S("HDL____100M16")));
    EXPECT_FALSE(ZIsInterpolatedHurdleItem(S("HDL____100F16")));
    EXPECT_FALSE(ZIsInterpolatedHurdleItem(S("HDL_____90M15")));
}

// ---------------------------------------------------------------- points

TEST_F(ScoreCore, FormulaSetsGiveTheWorkedPoints)
{
    // Shows the cut to whole points: 1214.83 becomes 1214 and 1125.9 becomes 1125, where rounding
    // would give one more. The performance goes in as text, followed by the electronic-timing
    // flag, the height in metres and the rounding flag.
    const struct {
        int set;
        const char* item;
        const char* perf;
        int points;
    } cases[] = {
        {7, "SHD____100F25", "11.00", 1197},  {7, "SHD____100M25", "10.00", 1214},
        {7, "JMPLong___M25", "8.00", 1125},   {18, "SHD____100M25", "10.00", 1214},
        {5, "SHD____100M25", "18.00", 0},     {5, "SHD____100M25", "18.50", 0},
        {5, "JMPLong___M25", "2.10", 0},      {13, "SHD____100M21", "10.539705", 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("set %1 %2 %3").arg(c.set).arg(S(c.item), S(c.perf)).toStdString());
        EXPECT_EQ(ZPerfToScore(c.set, S(c.item), S(c.perf), true, 0, true), c.points);
    }
    // The approximate worked values: the formula's points cut to whole points.
    EXPECT_NEAR(ZPerfToScore(5, S("SHD____100M25"), S("10.00"), true, 0, true), 1096, 1);
    EXPECT_NEAR(ZPerfToScore(5, S("JMPLong___M25"), S("7.50"), true, 0, true), 935, 1);
    EXPECT_NEAR(ZPerfToScore(13, S("SHD____100M21"), S("10.00"), true, 0, true), 1089, 1);
    // 8.00 and 7.00 both give 2476, so this set has a top value which faster times can't pass.
    EXPECT_EQ(ZPerfToScore(13, S("SHD____100M21"), S("8.00"), true, 0, true), 2476);
    EXPECT_EQ(ZPerfToScore(13, S("SHD____100M21"), S("7.00"), true, 0, true), 2476);
    // Compares the dispatcher with the formula it should have called, which catches a wrong branch
    // even where the known points are approximate.
    EXPECT_EQ(ZPerfToScore(5, S("SHD____100M25"), S("10.00"), true, 0, true),
              whole(Iaaf2003Score(S("SHD____100M25"), true, 10.00f)));
    // The standards formula of set 4 (and 14 with its hurdles standard).
    EXPECT_NEAR(ZPerfToScore(4, S("SHD____100M25"), S("10.18"), true, 0, true), 1000, 1);
    EXPECT_NEAR(ZPerfToScore(4, S("SHD____100M25"), S("11.00"), true, 0, true), 790, 1);
    EXPECT_NEAR(ZPerfToScore(4, S("SHD____100M25"), S("9.80"), true, 0, true), 1131, 1);
    EXPECT_EQ(ZPerfToScore(4, S("SHD____100M25"), S("9.00"), true, 0, true), 1405);
    EXPECT_NEAR(ZPerfToScore(4, S("JMPLong___M25"), S("7.00"), true, 0, true), 799, 1);
    EXPECT_EQ(ZPerfToScore(4, S("THRJavelinM25"), S("120.00"), true, 0, true), 1450);
    // This item falls in the gap of the girls' row, so it scores 0 without a box, in line with the
    // two ZItemIsDefined checks below.
    EXPECT_EQ(ZPerfToScore(4, S("SHD____100F21"), S("11.00"), true, 0, true), 0);
    EXPECT_NEAR(ZPerfToScore(14, S("HDL____110M19"), S("14.02"), true, 0, true), 1000, 1);
    EXPECT_TRUE(ZItemIsDefined(4, S("SHD____100M21")));
    EXPECT_FALSE(ZItemIsDefined(4, S("SHD____100F21")));
    EXPECT_TRUE(dialogs.boxes().empty());
}

// Compares the dispatcher with direct formula calls on a time adjusted by hand, so a missing or
// doubled adjustment shows up. For a hand time in set 13 that is 10.50 + 0.24 = 10.74.
TEST_F(ScoreCore, HandTimeAndAltitudeReachTheScorer)
{
    const QString sprint = S("SHD____100M21");
    // Set 13 takes both adjustments.
    EXPECT_EQ(ZPerfToScore(13, sprint, S("10.50"), false, 0, true), whole(Ape2005Score(sprint, true, 10.74f)));
    // Adds in double and narrows to float once at the end. Adding in float could land on a
    // neighbouring value, and near a whole number the cut would then differ by a point.
    const float adjusted = float(10.50 + double(ZAltitudeAdjustment(sprint, 1500)));
    EXPECT_EQ(ZPerfToScore(13, sprint, S("10.50"), true, 1500, true), whole(Ape2005Score(sprint, true, adjusted)));
    // At 1500 m about 0.10 s is added to the sprint, so the same time is worth less there than at
    // sea level.
    EXPECT_GT(ZPerfToScore(13, sprint, S("10.50"), true, 0, true), ZPerfToScore(13, sprint, S("10.50"), true, 1500, true));
    // Set 5 ignores the height and takes the hand time.
    const QString senior = S("SHD____100M25");
    EXPECT_EQ(ZPerfToScore(5, senior, S("10.00"), true, 1800, true), ZPerfToScore(5, senior, S("10.00"), true, 0, true));
    // The height of 1800 m is dropped but the 0.24 s for hand timing stays, so the two adjustments
    // must be switched separately.
    EXPECT_EQ(ZPerfToScore(5, senior, S("10.00"), false, 1800, true),
              whole(Iaaf2003Score(senior, true, 10.24f)));
}

// These distances have no row of their own, so the same time is scored over the two neighbouring
// distances and the points are mixed by distance. For 90 m between 60 and 100 the share is 30 / 40
// = 0.75, and for 100 m between 60 and 110 it is 40 / 50 = 0.8.
TEST_F(ScoreCore, InterpolatedHurdlesLieBetweenTheirNeighbours)
{
    // The neighbours are asked with age class 00, which works because the power formula's key
    // doesn't include the age.
    const float p60 = Iaaf2008CombScore(S("HDL_____60F00"), true, 13.5f);
    const float p100 = Iaaf2008CombScore(S("HDL____100F00"), true, 13.5f);
    EXPECT_FLOAT_EQ(ZScoreInterpolatedHurdles(S("HDL_____90F15"), true, 13.5), p60 + 0.75f * (p100 - p60));
    EXPECT_EQ(ZPerfToScore(19, S("HDL_____90F15"), S("13.50"), true, 0, true), whole(p60 + 0.75f * (p100 - p60)));
    const float m60 = Iaaf2008CombScore(S("HDL_____60M00"), true, 14.0f);
    const float m110 = Iaaf2008CombScore(S("HDL____110M00"), true, 14.0f);
    EXPECT_FLOAT_EQ(ZScoreInterpolatedHurdles(S("HDL____100M16"), true, 14.0), m60 + 0.8f * (m110 - m60));
    // The item counts as defined in set 19 although its points come by interpolation.
    EXPECT_TRUE(ZItemIsDefined(19, S("HDL_____90F15")));
    dialogs.expectError(28767);
    // Any other hurdles item is refused with a box and 0, so ask ZIsInterpolatedHurdleItem before
    // calling this directly.
    EXPECT_EQ(ZScoreInterpolatedHurdles(S("HDL____110M25"), true, 14.0), 0.0f);
}

TEST_F(ScoreCore, SetZeroEmptyPerformancesAndUnknownSets)
{
    // Set 0 scores nothing and computes no adjustment, so the shuttle relay raises no box either.
    EXPECT_EQ(ZPerfToScore(0, S("SRL4X110__M19"), S("60.00"), false, 1500, true), 0);
    EXPECT_EQ(ZPerfToScore(0, S("SHD____100M25"), S("10.00"), true, 0, true), 0);
    // A performance that amounts to zero ends the work before the set is looked at. Set 12 shows
    // it: with a real time it raises the box tested below, but here it stays quiet.
    for (const char* perf : {"", "0", "0.00", "00:00.00"}) {
        SCOPED_TRACE(perf);
        EXPECT_EQ(ZPerfToScore(12, S("SHD____100M25"), S(perf), false, 1500, true), 0);
        EXPECT_EQ(ZPerfToScore(7, S("SHD____100M25"), S(perf), false, 1500, true), 0);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
    // Numbers without a scorer, including a negative one, show the box and give 0. The expectation
    // is queued inside the loop because each call raises a box of its own.
    for (int set : {6, 8, 11, 12, 17, 23, 25, 27, 35, 36, 41, -3}) {
        SCOPED_TRACE(set);
        dialogs.expectErrorBox(6177, QStringLiteral("Not branched correctly.\r\rTHE PROBLEM\rYou may have selected "
                                            "a score-table that is not released yet.\r\rTHE SOLUTION\rPlease select a "
                                            "recordset that is released.\rThis is done under \"Before\" -> \"Edit "
                                            "Settings\".\r\r"));
        EXPECT_EQ(ZPerfToScore(set, S("SHD____100M25"), S("10.00"), true, 0, true), 0);
    }
}

// A performance that can't be read is caught inside the dispatcher, which shows a box and returns
// 0, so the caller doesn't get the exception. The "1O.00" below contains a letter O.
TEST_F(ScoreCore, FailuresAreReportedWithTheCallAndScoreZero)
{
    dialogs.expectErrorBox(77777, QStringLiteral("Could not calculate score:\r"));
    EXPECT_EQ(ZPerfToScore(5, S("SHD____100M25"), S("1O.00"), false, 1500, true), 0);
    // Stops the test here if no box was recorded, since the next line takes the last entry and an
    // empty list has none.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    // The box repeats the call: set, item, performance, timing, height and rounding. A hand time
    // leaves the timing part blank, and a call without rounding leaves the last part blank.
    EXPECT_TRUE(dialogs.boxes().back().text.contains(S("\r\r5 - SHD____100M25 - 1O.00 -  - 1500 - round")));
    dialogs.expectErrorBox(77777, QStringLiteral("Could not calculate score:\r"));
    // Set 99 has no scorer either, but this is the box for the unreadable text, so the performance
    // is read before the set is branched on.
    EXPECT_EQ(ZPerfToScore(99, S("SHD____100M25"), S("x"), true, 0, false), 0);
    EXPECT_TRUE(dialogs.boxes().back().text.contains(S("\r\r99 - SHD____100M25 - x - Elec - 0 - \r")));
}

TEST_F(ScoreCore, MastersItemsAreScoredAsTheirBaseItem)
{
    dialogs.expectError(7417);
    // Age class 45 is scored as 25. Just one box is queued for the two calls, so it comes from the
    // masters item and the base item stays quiet.
    EXPECT_EQ(ZPerfToScore(5, S("SHD____100M45"), S("10.00"), true, 0, true),
              ZPerfToScore(5, S("SHD____100M25"), S("10.00"), true, 0, true));
    // A women's item of age class 30 is a masters item too; its base item reports the class below 35.
    dialogs.expectError(310893);
    EXPECT_EQ(ZPerfToScore(5, S("SHD____100F30"), S("12.00"), true, 0, true),
              ZPerfToScore(5, S("SHD____100F25"), S("12.00"), true, 0, true));
    // Asking whether a masters item is defined raises no box, unlike scoring one.
    EXPECT_TRUE(ZItemIsDefined(5, S("SHD____100F35")));
    EXPECT_TRUE(dialogs.allUsed());
}

// Table sets depend on families registered at run time. Until that happens an item scores 0,
// counts as undefined and has an empty implement text, all without a box, even with a hand time
// and a height to adjust for.
TEST_F(ScoreCore, WithoutTableFamiliesEveryTableSetScoresZeroQuietly)
{
    const struct {
        int set;
        const char* item;
    } cases[] = {
        {21, "SHD____100M14"}, {22, "SHD____100M14"}, {29, "LOD____600M14"}, {29, "SHD____100M14"},
        {30, "SHD____100M25"}, {31, "SHD____100M14"}, {32, "SHD____100M25"}, {34, "SHD____100M14"},
        {37, "SHD____100M25"}, {38, "SHD____100M14"}, {26, "REL4X100__M14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("set %1 %2").arg(c.set).arg(S(c.item)).toStdString());
        EXPECT_FALSE(ZScoreTableFamilyRegistered(TScoreTableFamily::Ape2010));
        EXPECT_EQ(ZPerfToScore(c.set, S(c.item), S("12.00"), false, 1500, true), 0);
        EXPECT_FALSE(ZItemIsDefined(c.set, S(c.item)));
        // The old text must be gone afterwards, so a missing family clears the output and doesn't
        // just skip it.
        QString spec = S("old");
        ZItemSpec(c.set, S(c.item), spec);
        EXPECT_EQ(spec, "");
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ScoreCore, IsDefinedFollowsTheSetsScorers)
{
    EXPECT_FALSE(ZItemIsDefined(0, S("SHD____100M25")));
    // The women's 60 m is known to set 5 and not to set 19, the same difference the two power
    // editions show in their own tests.
    EXPECT_TRUE(ZItemIsDefined(5, S("SHD_____60F25")));
    EXPECT_FALSE(ZItemIsDefined(19, S("SHD_____60F25")));
    EXPECT_FALSE(ZItemIsDefined(7, S("SHD_____60M25")));
    EXPECT_TRUE(ZItemIsDefined(7, S("JMPLong___M25")));
    EXPECT_TRUE(ZItemIsDefined(13, S("SHD____100M21")));
    // Defined although no table family is registered in this test, so set 38 has more than its
    // tables to ask.
    EXPECT_TRUE(ZItemIsDefined(38, S("SHD_____70M11")));
    // Asking about a set without a scorer is a quiet false, while scoring with it raises a box.
    // ZItemIsDefined can therefore be used to test a set number first.
    for (int set : {6, 8, 11, 12, 17, 23, 25, 27, 35, 36, 99})
        EXPECT_FALSE(ZItemIsDefined(set, S("SHD____100M25"))) << set;
    // The empty code is reported, then asked as it is (the item routines report its shortness).
    dialogs.expectError(296602).expectError(483452).expectError(483451).expectError(483451);
    EXPECT_FALSE(ZItemIsDefined(5, QString()));
}

TEST_F(ScoreCore, ImplementTextsAreEmptyForMixedGenderAndSetsWithoutThem)
{
    // Mixed items are answered with an empty text before a formula's own text routine sees them.
    // Set 4 shows why this matters: the standards formula raises a box for the letter T.
    for (int set : {4, 5, 7, 15, 21, 34, 38, 40}) {
        SCOPED_TRACE(set);
        QString spec = S("old");
        ZItemSpec(set, S("REL4X100__T25"), spec);
        EXPECT_EQ(spec, "");
        spec = S("old");
        ZItemSpec(5, S("THRShotputM25"), spec);
        EXPECT_EQ(spec, "");
    }
}


// ---------------------------------------------------------------- with table families

// A registered family with one straight table: 16.00 s at index 0 down to 12.00 s at index 100.
class WithTables : public ScoreCore {
protected:
    // The base class goes first so that the globals exist before the families are registered.
    void SetUp() override
    {
        ScoreCore::SetUp();
        TScoreTableFamilyOps ops;
        // Values are in hundredths of a second. Index 50 gives 1600 - 4 * 50 = 1400, which is
        // 14.00 s. A negative index or an unknown item gives 0, and past the last entry comes -10,
        // so a reader of the table can tell its two ends apart. Comparing 13 characters lets a
        // sport class through.
        ops.tablePerf = [](const QString& item, int index) {
            if (item.left(13) != QLatin1String("SHD____100M14"))
                return 0;
            if (index < 0)
                return 0;
            return index > 100 ? -10 : 1600 - 4 * index;
        };
        // Low is the slow end, 1600, and top the fast end, 1200, with 1400 at index 50 between
        // them. They have to agree with tablePerf, because both describe the same table.
        ops.tableBounds = [](const QString& item, int& low, int& middle, int& top) {
            const bool known = item.left(13) == QLatin1String("SHD____100M14");
            low = known ? 1600 : 0;
            middle = known ? 1400 : 0;
            top = known ? 1200 : 0;
            return known;
        };
        // Answers with a text whatever the item, so an empty result in the tests below must come
        // from the dispatcher and not from the family.
        ops.itemSpec = [](const QString&, QString& spec) { spec = QStringLiteral("76.2cm"); };
        for (TScoreTableFamily family : kFamilies)
            ZRegisterScoreTableFamily(family, ops);
    }
    // The registrations don't belong to the fixture object, so they are withdrawn by registering
    // empty operations. Without this the test that expects no families would depend on the order
    // in which tests run.
    void TearDown() override
    {
        for (TScoreTableFamily family : kFamilies)
            ZRegisterScoreTableFamily(family, {});
        ScoreCore::TearDown();
    }
    static constexpr TScoreTableFamily kFamilies[] = {TScoreTableFamily::Ape2010, TScoreTableFamily::Ape2012,
                                                      TScoreTableFamily::Ape2016};
    const QString item = QStringLiteral("SHD____100M14");
};

TEST_F(WithTables, HandTimeAndAltitudeFollowTheSet)
{
    // Set 21: a hand time gets 0.24 s added, an electronic one nothing.
    EXPECT_EQ(ZPerfToScore(21, item, S("14.00"), false, 0, true), whole(Ape2010Score(item, true, 14.24f)));
    EXPECT_EQ(ZPerfToScore(21, item, S("14.00"), true, 0, true), whole(Ape2010Score(item, true, 14.00f)));
    // 14.00 s sits at index 50 of 100 and earns 500, so one index step is worth ten points.
    EXPECT_EQ(ZPerfToScore(21, item, S("14.00"), true, 0, true), 500);
    // Set 21 at 1800 m is adjusted.
    const float at1800 = float(14.00 + double(ZAltitudeAdjustment(item, 1800)));
    EXPECT_EQ(ZPerfToScore(21, item, S("14.00"), true, 1800, true), whole(Ape2010Score(item, true, at1800)));
    // Set 22 takes the height less the value at 1000 m.
    EXPECT_EQ(ZPerfToScore(22, item, S("14.00"), true, 1000, true), whole(Ape2012Score(item, true, 14.00f)));
    // Set 22 is measured from 1000 m: there the time counts as it is, and at sea level the 1000 m
    // value of about 0.068 s is taken off, giving about 13.93. The same time therefore scores
    // differently at the two heights.
    const float atSea = float(14.00 - double(ZAltitudeAdjustment(item, 1000)));
    EXPECT_EQ(ZPerfToScore(22, item, S("14.00"), true, 0, true), whole(Ape2012Score(item, true, atSea)));
    EXPECT_NE(ZPerfToScore(22, item, S("14.00"), true, 0, true), ZPerfToScore(22, item, S("14.00"), true, 1000, true));
    EXPECT_TRUE(ZItemIsDefined(21, item));
    EXPECT_TRUE(ZItemIsDefined(31, item));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(WithTables, ImplementTextsComeFromTheFamilyWhenDefined)
{
    QString spec;
    ZItemSpec(21, item, spec);
    EXPECT_EQ(spec, "76.2cm");
    ZItemSpec(29, item, spec);
    EXPECT_EQ(spec, "76.2cm");
    // The girls' item is not in the table, so the family's text is not used even though itemSpec
    // would return one. The mixed item after it stays empty as well.
    ZItemSpec(21, S("SHD____100F14"), spec);
    EXPECT_EQ(spec, "");
    ZItemSpec(21, S("SHD____100T14"), spec);
    EXPECT_EQ(spec, "");
}

TEST_F(WithTables, TheSixHundredOfSetTwentyNineComesFromTheTwelveTables)
{
    // The 600 m is scored from the 2012 tables alone; the 2016 family knowing it does not score it.
    TScoreTableFamilyOps ops;
    // Runs from 12000, which is 2:00.00, down to 10000 at index 100, which is 1:40.00. The 1:50.00
    // scored below is 11000 and so lies in the middle, where a table that is really used must give
    // points.
    ops.tablePerf = [](const QString&, int index) { return index < 0 ? 0 : index > 100 ? -10 : 12000 - 20 * index; };
    ops.tableBounds = [](const QString&, int& low, int& middle, int& top) {
        low = 12000;
        middle = 11000;
        top = 10000;
        return true;
    };
    ZRegisterScoreTableFamily(TScoreTableFamily::Ape2016, ops);
    // Empty operations withdraw the 2012 family that SetUp registered, so just the 2010 and 2016
    // families remain.
    ZRegisterScoreTableFamily(TScoreTableFamily::Ape2012, {});
    // Being defined and being scored part ways here: the item counts as defined in set 29, yet its
    // score is 0. Set 31 scores the same time, which proves that the replaced 2016 table works.
    EXPECT_TRUE(ZItemIsDefined(29, S("LOD____600M14")));
    EXPECT_EQ(ZPerfToScore(29, S("LOD____600M14"), S("1:50.00"), true, 0, true), 0);
    EXPECT_GT(ZPerfToScore(31, S("LOD____600M14"), S("1:50.00"), true, 0, true), 0);
}

}  // namespace
