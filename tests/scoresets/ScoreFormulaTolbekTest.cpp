// The score system of score set 26: performances to points and back over the youth tables, and the set
// reached through the scoring core.
#include "frame/ZAppGlobals.h"
#include "platform/RangeError.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreGlobals.h"
#include "scoresets/ScoreFormulaTolbek.h"
#include "scoresets/Tolbek2013APerfToScore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const QString S(const char* text) { return QString::fromLatin1(text); }

// The item code is part of the expected text, so a box raised for another item does not match. The
// two spaces before "No" and the closing carriage returns belong to the message as well.
QString noBoundsError(const char* item)
{
    return QStringLiteral("ZError:70707  No low and high performances for\r") + S(item) + QStringLiteral("\r");
}

QString bracketError(const char* item)
{
    return QStringLiteral("ZError:34556  The low and high performances is incorrect for\r") + S(item)
           + QStringLiteral("\r");
}

// gtest builds a fresh fixture for each test, then runs SetUp, the body and TearDown, and destroys
// it last. The globals are therefore created after settings and dialogs, and freed while both
// still exist.
class YouthScore : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

// ---------------------------------------------------------------- performance to points

TEST_F(YouthScore, PerformancesScoreTheHighestIndexTheyReach)
{
    // Worked rows: 10.00 m is 1000 hundredths, between 986 at index 81 and 1009 at 82, hence 81 +
    // 14/23 indexes at 10 points each. A height of 1.00 is held from index 1 to 21, so it earns
    // 210. Above the last index the final step is carried on: 11.50 s is 10 hundredths better than
    // 11.60 with steps of 5, so index 122 and 1220 points.
    const struct {
        const char* item;
        float performance;
        double points;
    } cases[] = {
        {"JMPHigh___F14", 0.99f, 0},    {"JMPHigh___F14", 1.00f, 210},  {"JMPHigh___F14", 1.005f, 210},
        {"JMPHigh___F14", 1.21f, 620},  {"JMPHigh___F14", 1.80f, 1200}, {"JMPHigh___F14", 1.85f, 1250},
        {"JMPHigh___F14", 1.79f, 1190}, {"SHD____100F14", 16.81f, 0},   {"SHD____100F14", 16.80f, 10},
        {"SHD____100F14", 14.60f, 600}, {"SHD____100F14", 11.60f, 1200}, {"SHD____100F14", 11.50f, 1220},
        {"SHD____100F14", 16.78f, 15},  {"THRShotputF14", 10.00f, 10 * (81 + 14.0 / 23)},
        {"LOD____800F14", 150.00f, 10 * (81 + 52.0 / 68)},
        // The hundredths are taken from the single-precision value: 3.455 lies just below the half.
        {"JMPLong___F14", 3.455f, 0},   {"JMPLong___F14", 3.46f, 10},   {"JMPLong___F14", 3.47f, 30},
        {"LOD___3000M14", 663.00f, 90}, {"THRShotputF17", 5.34f, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(S(c.item)).arg(double(c.performance)).toStdString());
        // The general entry point with true must agree with the direct calculation, so each row
        // goes through both.
        EXPECT_FLOAT_EQ(Tolbek2013AScore(S(c.item), true, c.performance), float(c.points));
        EXPECT_FLOAT_EQ(Tolbek2013ACalcScore(S(c.item), c.performance), float(c.points));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(YouthScore, EveryTableValueScoresItsHighestIndex)
{
    Tolbek2013ATables().forEach([&](const TScoreTableEntry& e) {
        const QString item = QString::fromLatin1(e.item);
        SCOPED_TRACE(e.item);
        const bool field = item.startsWith(QLatin1String("JMP")) || item.startsWith(QLatin1String("THR"));
        // Slot 0 stays unused, so that v can be read with the tables' own indexes 1 to 120.
        std::vector<int> v(121);
        for (int i = 1; i <= 120; ++i)
            v[i] = e.perfAt(i);
        for (int i = 1; i <= 120; ++i) {
            // A run of equal values scores as its last index, so each index expects the end of its
            // run. For JMPHigh___F14 index 1 walks up to 21. The bound of 120 keeps v[highest + 1]
            // inside the vector.
            int highest = i;
            while (highest < 120 && v[highest + 1] == v[i])
                ++highest;
            EXPECT_FLOAT_EQ(Tolbek2013ACalcScore(item, float(v[i] / 100.0)), float(10 * highest)) << "index " << i;
            // The way back gives the value at the index itself, so a round trip is not the
            // identity on a run: 10 points give 1.00 m, which scores 210.
            EXPECT_FLOAT_EQ(Tolbek2013ACalcPerf(item, float(10 * i)), float(v[i] / 100.0)) << "index " << i;
        }
        // One hundredth worse than index 1 scores nothing; one better than index 120 scores more than 1200.
        const int better = field ? 1 : -1;
        // Subtracting better makes the mark worse in either direction: 100 - 1 gives 0.99 m for a
        // height, 1680 + 1 gives 16.81 s for a sprint.
        EXPECT_EQ(Tolbek2013ACalcScore(item, float((v[1] - better) / 100.0)), 0.0f);
        // With equal values at 119 and 120 there is no last step to carry on, so such a table is
        // left out here.
        if (v[119] != v[120]) {
            EXPECT_GT(Tolbek2013ACalcScore(item, float((v[120] + better) / 100.0)), 1200.0f);
        }
        // Half-way between two different neighbouring values scores half-way between their indexes.
        for (int i : {1, 30, 59, 60, 90, 119})
            if (v[i] != v[i + 1] && (v[i] + v[i + 1]) % 2 == 0) {
                // An even sum makes the mean a whole hundredth, which a performance can express.
                // 1680 and 1676 at indexes 1 and 2 give 16.78 s and 15 points. Dividing by 200
                // takes the mean and turns hundredths into units at once.
                EXPECT_FLOAT_EQ(Tolbek2013ACalcScore(item, float((v[i] + v[i + 1]) / 200.0)), float(10 * i + 5))
                    << "index " << i;
            }
    });
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(YouthScore, TheTopOfTheBoysHighJump16ScoresTheLastIndex)
{
    // 2.25 m is held at both last indexes, so there is no step to extrapolate along.
    const struct {
        float performance;
        float points;
    } cases[] = {{2.24f, 1180}, {2.25f, 1200}, {2.26f, 1200}, {2.30f, 1200}, {3.00f, 1200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.performance));
        EXPECT_FLOAT_EQ(Tolbek2013AScore(S("JMPHigh___M16"), true, c.performance), c.points);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(YouthScore, ItemsWithoutATableAreReportedAndScoreZero)
{
    // A field item: no bounds, then a search over zeros.
    dialogs.expectPrefix(noBoundsError("JMPHigh___F18")).expectPrefix(bracketError("JMPHigh___F18"));
    // With all bounds 0, a mark of 1.50 m is not below the low value, so the search still runs and
    // raises the second message. A time of 12.00 s is slower than a low value of 0 and ends with
    // the first message alone.
    EXPECT_EQ(Tolbek2013AScore(S("JMPHigh___F18"), true, 1.50f), 0.0f);
    dialogs.expectPrefix(noBoundsError("THRShotputT14")).expectPrefix(bracketError("THRShotputT14"));
    EXPECT_EQ(Tolbek2013ACalcScore(S("THRShotputT14"), 0.0f), 0.0f);
    // A track item: any time is worse than the missing low value.
    dialogs.expectPrefix(noBoundsError("SHD____100F18"));
    EXPECT_EQ(Tolbek2013AScore(S("SHD____100F18"), true, 12.00f), 0.0f);
    dialogs.expectPrefix(noBoundsError("HDL____110M15"));
    EXPECT_EQ(Tolbek2013ACalcScore(S("HDL____110M15"), 14.00f), 0.0f);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(YouthScore, PerformancesBeyondTheIntegerRangeAreRangeErrors)
{
    // 3.0e7 is 3.0e9 in hundredths, beyond the largest 32-bit int of 2147483647. For points the
    // same limit is met by the index, one tenth of 3.0e10.
    EXPECT_THROW(Tolbek2013ACalcScore(S("THRJavelinM19"), 3.0e7f), platform::RangeError);
    EXPECT_THROW(Tolbek2013ACalcScore(S("SHD____100M19"), -3.0e7f), platform::RangeError);
    EXPECT_THROW(Tolbek2013ACalcPerf(S("THRJavelinM19"), 3.0e10f), platform::RangeError);
    EXPECT_THROW(Tolbek2013ACalcPerf(S("THRJavelinM19"), -3.0e10f), platform::RangeError);
}

// ---------------------------------------------------------------- points to performance

TEST_F(YouthScore, PointsGiveTheTableValueOrTheLineBetweenTwoIndexes)
{
    // 605 points lie midway between index 60 (14.60) and 61 (14.56), so 14.58 s. Index 0 and index
    // 121 hold -10, which is why 5 points give the mean of -10 and 100, or 0.45 m, and 1205 points
    // the mean of 180 and -10, or 0.85 m.
    const struct {
        const char* item;
        float points;
        float performance;
    } cases[] = {
        {"JMPHigh___F14", 210, 1.00f},  {"JMPHigh___F14", 600, 1.20f},  {"JMPHigh___F14", 1200, 1.80f},
        {"JMPHigh___F14", 10, 1.00f},   {"SHD____100F14", 600, 14.60f}, {"SHD____100F14", 605, 14.58f},
        {"THRShotputF14", 825, 10.20f}, {"LOD___3000F14", 10, 1056.50f}, {"LOD___3000F14", 1195, 576.00f},
        // Outside 10 to 1200 the table's out-of-range values take part as they come.
        {"JMPHigh___F14", 0, -0.10f},   {"JMPHigh___F14", 1210, -0.10f}, {"JMPHigh___F14", 5000, -0.10f},
        {"JMPHigh___F14", -10, 0.0f},   {"JMPHigh___F14", 5, 0.45f},    {"JMPHigh___F14", 1205, 0.85f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(S(c.item)).arg(double(c.points)).toStdString());
        EXPECT_FLOAT_EQ(Tolbek2013AScore(S(c.item), false, c.points), c.performance);
        EXPECT_FLOAT_EQ(Tolbek2013ACalcPerf(S(c.item), c.points), c.performance);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(YouthScore, NegativePointsBetweenTwoIndexesReportTheirSidesAndGoOn)
{
    // -15 points: the sides -1 and 0 hold 0 and -10; -5 points: the sides 0 and 1 hold -10 and 100.
    dialogs.expectErrorBox(56662, QStringLiteral("Error getting sides\r"));
    // The index -1.5 is cut to -1, and the remaining -0.5 runs backwards along the line: 0 + (-10
    // - 0) * -0.5 = 5 hundredths. For -5 points the sides are 0 and 1: -10 + 110 * -0.5 = -65
    // hundredths.
    EXPECT_FLOAT_EQ(Tolbek2013ACalcPerf(S("JMPHigh___F14"), -15), 0.05f);
    dialogs.expectErrorBox(56662, QStringLiteral("Error getting sides\r"));
    EXPECT_FLOAT_EQ(Tolbek2013AScore(S("JMPHigh___F14"), false, -5), -0.65f);
    EXPECT_TRUE(dialogs.allUsed());
    // Negative multiples of 10 are read from the table as they are.
    EXPECT_FLOAT_EQ(Tolbek2013ACalcPerf(S("SHD____100F14"), -20), 0.0f);
    EXPECT_EQ(dialogs.boxes().size(), 2u);
}

// ---------------------------------------------------------------- bounds and definition

TEST_F(YouthScore, BoundsAreTheTableValuesInMetresOrSeconds)
{
    // Starting at -1 shows that the call really writes all three values, also when it returns
    // false and has to set them to 0.
    float low = -1, middle = -1, high = -1;
    EXPECT_TRUE(Tolbek2013ABounds(S("JMPHigh___F19"), low, middle, high));
    EXPECT_FLOAT_EQ(low, 1.00f);
    EXPECT_FLOAT_EQ(middle, 1.35f);
    EXPECT_FLOAT_EQ(high, 1.96f);
    EXPECT_TRUE(Tolbek2013ABounds(S("LOD___3000F14"), low, middle, high));
    EXPECT_FLOAT_EQ(low, 1056.50f);
    EXPECT_FLOAT_EQ(middle, 813.50f);
    EXPECT_FLOAT_EQ(high, 574.50f);
    for (const char* item : {"JMPHigh___F18", "JMPHigh___T14", "HDL____110M15", "HDL_____90F16", "jmphigh___f14"}) {
        SCOPED_TRACE(item);
        low = middle = high = -1;
        EXPECT_FALSE(Tolbek2013ABounds(S(item), low, middle, high));
        EXPECT_EQ(low, 0.0f);
        EXPECT_EQ(middle, 0.0f);
        EXPECT_EQ(high, 0.0f);
        EXPECT_FALSE(Tolbek2013AItemIsDefined(S(item)));
    }
    int defined = 0;
    Tolbek2013ATables().forEach([&](const TScoreTableEntry& e) {
        defined += Tolbek2013AItemIsDefined(QString::fromLatin1(e.item)) ? 1 : 0;
    });
    EXPECT_EQ(defined, 140);
    EXPECT_TRUE(dialogs.boxes().empty());
}

// ---------------------------------------------------------------- through the scoring core

class YouthScoreSet : public YouthScore {
protected:
    void SetUp() override
    {
        // The globals must exist before the set is registered, so the base SetUp runs first and
        // TearDown goes in the opposite order.
        YouthScore::SetUp();
        ZRegisterTolbek2013A();
    }
    void TearDown() override
    {
        // An empty registration replaces the one made in SetUp, so tests run later in the same
        // process do not find this library.
        ZRegisterScoreSetLibrary(TScoreSetLibrary::Tolbek2013A, {});
        YouthScore::TearDown();
    }
};

TEST_F(YouthScoreSet, ScoreSet26TurnsYouthPerformancesIntoWholePoints)
{
    // The core cuts the points to a whole number: 816.09 becomes 816 and 817.65 becomes 817. The
    // hand-timed 800 m row stays at 817, which shows that no 0.24 s is added there; with it,
    // 150.24 s would give 814.
    const struct {
        const char* item;
        const char* performance;
        bool electronic;
        int points;
    } cases[] = {
        {"JMPHigh___F14", "1.00", true, 210},    {"JMPHigh___F14", "1.21", true, 620},
        {"JMPHigh___F14", "0.99", true, 0},      {"JMPHigh___F14", "1.85", true, 1250},
        {"SHD____100F14", "14.60", true, 600},   {"SHD____100F14", "16.81", true, 0},
        {"SHD____100F14", "11.50", true, 1220},  {"THRShotputF14", "10.00", true, 816},
        {"LOD____800F14", "150.00", true, 817},  {"LOD____800F14", "2:30.00", true, 817},
        {"JMPLong___F14", "3.46", true, 10},     {"JMPLong___F14", "3.455", true, 0},
        {"JMPHigh___M16", "2.30", true, 1200},   {"SHD____100M19", "9.97", true, 1200},
        // A hand time of a sprint gets 0.24 s added first.
        {"SHD____100F14", "14.36", false, 600},  {"LOD____800F14", "150.00", false, 817},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(S(c.item), S(c.performance)).toStdString());
        EXPECT_TRUE(ZItemIsDefined(26, S(c.item)));
        EXPECT_EQ(ZPerfToScore(26, S(c.item), S(c.performance), c.electronic, 0, true), c.points);
    }
    // Set 26 takes the altitude adjustment of a run.
    const QString sprint = S("SHD____100F14");
    const float atHeight = float(14.60 + double(ZAltitudeAdjustment(sprint, 1500)));
    // Without a real adjustment at 1500 the next comparison would prove nothing about altitude.
    EXPECT_NE(atHeight, 14.60f);
    EXPECT_EQ(ZPerfToScore(26, sprint, S("14.60"), true, 1500, true),
              int(std::trunc(Tolbek2013AScore(sprint, true, atHeight))));
    EXPECT_FALSE(ZItemIsDefined(26, S("JMPHigh___F18")));
    // Asked through the core, an item without a table scores 0 silently, whereas the direct call
    // raises message boxes.
    EXPECT_EQ(ZPerfToScore(26, S("JMPHigh___F18"), S("1.50"), true, 0, true), 0);
    EXPECT_TRUE(dialogs.boxes().empty());
}

}  // namespace
