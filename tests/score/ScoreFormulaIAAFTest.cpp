// The world body's formula editions and the numeric helpers they share.
#include "frame/ZAppGlobals.h"
#include "score/ScoreFormulaIAAF.h"
#include "score/SolvePolynomial.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every box these routines might show is scripted; an unexpected one fails the test.
class IaafFormula : public ::testing::Test {
protected:
    // The formula tests run with application globals in place. The SolvePolynomial tests below are
    // plain TESTs without this fixture, so those helpers must keep working without globals.
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

// The arguments are x, the two x values, then the two y values. x = 20 on the line from (0, 100)
// to (10, 200) gives 300: nothing is clamped, and the inverse formulas rely on that beyond their
// limits.
TEST(SolvePolynomial, InterpolateLinearExtendsTheLineBeyondItsPoints)
{
    EXPECT_DOUBLE_EQ(InterpolateLinear(5.0, 0.0, 10.0, 100.0, 200.0), 150.0);
    EXPECT_DOUBLE_EQ(InterpolateLinear(20.0, 0.0, 10.0, 100.0, 200.0), 300.0);
    EXPECT_DOUBLE_EQ(InterpolateLinear(-10.0, 0.0, 10.0, 100.0, 200.0), 0.0);
    // Falling lines too (points rise as times fall).
    EXPECT_DOUBLE_EQ(InterpolateLinear(1.0, 0.0, 2.0, 10.0, 6.0), 8.0);
}

// Coefficients come in the order constant, linear, square, followed by the low limit, the high
// limit and the value sought. Inside the limits the answer is the true root, so 49 gives 7.
TEST(SolvePolynomial, QuadraticInverseBisectsInsideAndFollowsTheLineOutside)
{
    // y = x^2 between 1 and 10 (rising).
    EXPECT_FLOAT_EQ(QuadraticValue(0.0f, 0.0f, 1.0f, 3.0f), 9.0f);
    EXPECT_NEAR(QuadraticInverse(0.0f, 0.0f, 1.0f, 1.0f, 10.0f, 49.0f), 7.0f, 1e-4);
    EXPECT_NEAR(QuadraticInverse(0.0f, 0.0f, 1.0f, 1.0f, 10.0f, 2.0f), std::sqrt(2.0f), 1e-4);
    // Above 1.01 times the value at the high limit and at or below 0.99 times the value at the low limit:
    // the straight line through (1, 1) and (10, 100).
    EXPECT_NEAR(QuadraticInverse(0.0f, 0.0f, 1.0f, 1.0f, 10.0f, 120.0f), 1.0 + 119.0 / 99.0 * 9.0, 1e-4);
    // The line gives 1 - 0.5 / 11 = 0.9545 where the true root of 0.5 is 0.7071. The expected
    // value is the line's, so swapping in an exact root outside the limits would change results.
    EXPECT_NEAR(QuadraticInverse(0.0f, 0.0f, 1.0f, 1.0f, 10.0f, 0.5f), 1.0 + (0.5 - 1.0) / 99.0 * 9.0, 1e-4);
    // Between 1.00 and 1.01 times the high value the bisection still runs and ends at the limit.
    EXPECT_NEAR(QuadraticInverse(0.0f, 0.0f, 1.0f, 1.0f, 10.0f, 100.5f), 10.0f, 1e-4);
}

// Points are compared after cutting, because the exact value depends on the power function.
struct PowerCase {
    const char* item;
    float performance;
    int points;  // whole points, truncated
};

// A run scores A (B - time)^C and a field item A (mark - B)^C. At 18.00 the bracket is 0, and at
// 18.50 it is negative, where a broken power has no real value, so the zero rule must come before
// the power. A jump of 2.10 m is 210 cm, below the 220 the row starts from.
TEST_F(IaafFormula, PowerFormulaScoresTrackAndFieldWithTheZeroRules)
{
    const PowerCase cases[] = {
        {"SHD____100M25", 10.00f, 1096},  // 25.4347 (18 - 10)^1.81
        {"SHD____100M25", 18.00f, 0},
        {"SHD____100M25", 18.50f, 0},
        {"JMPLong___M25", 7.50f, 935},    // 0.14354 (750 - 220)^1.4, in centimetres
        {"JMPLong___M25", 2.10f, 0},
        {"SHD____100F25", 11.00f, 1152},  // 17.857 (21 - 11)^1.81
        {"THRShotputM25", 16.00f, 851},   // 51.39 (16 - 1.5)^1.05
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(c.item + QStringLiteral(" ").toStdString() + std::to_string(c.performance));
        // Both editions are held to the same points, since their rows agree for these items.
        // 25.4347 times 8^1.81 is a little over 1096, and the cast cuts the fraction off.
        EXPECT_EQ(int(Iaaf2003Score(QString::fromLatin1(c.item), true, c.performance)), c.points);
        EXPECT_EQ(int(Iaaf2008CombScore(QString::fromLatin1(c.item), true, c.performance)), c.points);
    }
    EXPECT_NEAR(Iaaf2003Score(QStringLiteral("SHD____100M25"), true, 10.0f), 25.4347 * std::pow(8.0, 1.81), 0.01);
}

TEST_F(IaafFormula, PowerFormulaPointsToPerformanceInvertsAndIsLinearNearZero)
{
    const char* items[] = {"SHD____100M25", "JMPHigh___F25", "LOD___1500M25", "THRJavelinF25"};
    for (const char* item : items) {
        SCOPED_TRACE(item);
        const QString code = QString::fromLatin1(item);
        for (float points : {1.0f, 250.0f, 1000.0f, 1250.0f}) {
            SCOPED_TRACE(points);
            const float performance = Iaaf2003Score(code, false, points);
            EXPECT_NEAR(Iaaf2003Score(code, true, performance), points, points * 1e-4 + 1e-3);
        }
        // Below 0.2 points: the straight line through the performances at 1 and 100 points.
        const double p1 = Iaaf2003Score(code, false, 1.0f);
        const double p100 = Iaaf2003Score(code, false, 100.0f);
        // 99.9 is 100 - 0.1, the distance in points from the upper anchor, and 99 is the distance
        // between the anchors. At 0 points the line still gives a definite performance just beyond
        // the one worth 1 point.
        EXPECT_NEAR(Iaaf2003Score(code, false, 0.1f), p100 - 99.9 / 99.0 * (p100 - p1), 1e-4);
        EXPECT_NEAR(Iaaf2003Score(code, false, 0.0f), p100 - 100.0 / 99.0 * (p100 - p1), 1e-4);
    }
    // Jumps come back in metres although the formula works in centimetres.
    const QString jump = QStringLiteral("JMPLong___M25");
    // The inner call scores 7.50 m and the outer one must return 7.50, not 750, so the unit has to
    // be divided out again on the way back.
    EXPECT_NEAR(Iaaf2003Score(jump, false, Iaaf2003Score(jump, true, 7.50f)), 7.50f, 1e-4);
}

struct DefinedCase {
    const char* item;
    bool in2003;
    bool in2008Comb;
};

// The combined-events edition lacks several rows the 2003 edition has, such as the 300 m and the
// women's 1000 m. The key ends with the gender letter, so age and sport class can't make an item
// unknown.
TEST_F(IaafFormula, EachPowerEditionKnowsItsOwnRows)
{
    const DefinedCase cases[] = {
        {"SHD_____60F25", true, false},  // no women's 60 m in the 2008 combined events
        {"SHD_____60M25", true, true},
        {"SHD____300M25", true, false},
        {"LOD____800F25", true, true},
        {"LOD___1000F25", true, false},
        {"LOD____800M25", false, false},
        {"THRWeight_M25", true, false},
        {"THRHammer_F25", true, false},
        {"HDL____110M25", true, true},
        {"HDL____110F25", false, false},
        {"SHD____100M25T11", true, true},  // a sport class behind the age class
        {"SHD____100M16", true, true},     // the age class is not part of the key
        {"SHD____100T25", false, false},
        {"SHD____100X25", false, false},
    };
    for (const DefinedCase& c : cases) {
        SCOPED_TRACE(c.item);
        const QString code = QString::fromLatin1(c.item);
        EXPECT_EQ(Iaaf2003ItemIsDefined(code), c.in2003);
        EXPECT_EQ(Iaaf2008CombItemIsDefined(code), c.in2008Comb);
        // Only undefined items are checked for 0 here; a defined one scores by its own row.
        if (!c.in2003) {
            EXPECT_EQ(Iaaf2003Score(code, true, 10.0f), 0.0f);
        }
        if (!c.in2008Comb) {
            EXPECT_EQ(Iaaf2008CombScore(code, true, 10.0f), 0.0f);
        }
    }
    float A, B, C;
    int unit;
    // Unit 100 means the mark is turned into centimetres before the formula, so B = 100 stands for
    // a height of 1.00 m.
    ASSERT_TRUE(Iaaf2008CombCoefficients(QStringLiteral("JMPPole___F25"), A, B, C, unit));
    EXPECT_FLOAT_EQ(A, 0.44125f);
    EXPECT_FLOAT_EQ(B, 100.0f);
    EXPECT_FLOAT_EQ(C, 1.35f);
    EXPECT_EQ(unit, 100);
    EXPECT_FALSE(Iaaf2008CombCoefficients(QStringLiteral("THRWeight_F25"), A, B, C, unit));
    // A miss resets the unit to 0, so it must not be used as a divisor without checking the return
    // value first.
    EXPECT_EQ(unit, 0);
}

struct QuadraticCase {
    bool outdoor;
    const char* item;
    float performance;
    float points;
    double tolerance;
};

// The women's 100 m can be worked by hand: 3944.04 - 322.012 * 11 + 6.572 * 121 = 1197.12. The
// same row gives 0.63 at 24.1 and 1400.24 at 9.9, the two ends of its range.
TEST_F(IaafFormula, QuadraticEditionsGiveTheKnownPoints)
{
    const QuadraticCase cases[] = {
        {true, "SHD____100F25", 11.00f, 1197.12f, 0.01},
        {true, "SHD____100M25", 10.00f, 1214.83f, 0.01},
        {true, "JMPLong___M25", 8.00f, 1125.9f, 0.05},
        {false, "JMPLong___M25", 8.00f, 1125.9f, 0.05},  // indoor reads the same field row
        {true, "SHD____100F25", 24.1f, 0.63f, 0.01},     // the low limit
        {true, "SHD____100F25", 9.9f, 1400.24f, 0.01},   // the high limit
    };
    for (const QuadraticCase& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_NEAR(Iaaf2005Score(c.outdoor, QString::fromLatin1(c.item), true, c.performance), c.points, c.tolerance);
    }
    // Nothing is clamped: far below the scale the points turn negative.
    EXPECT_LT(Iaaf2005Score(true, QStringLiteral("SHD____100M25"), true, 16.6f), 0.0f);
}

// 1420 is more than 1.01 times the 1400.24 at the high limit, so the answer comes from the
// straight line through both limits and is about 9.70. Inside the limits the curve itself is
// inverted.
TEST_F(IaafFormula, QuadraticPointsToPerformanceBisectsOrFollowsTheLimitLine)
{
    const QString item = QStringLiteral("SHD____100F25");
    EXPECT_NEAR(Iaaf2005Score(true, item, false, 1197.12f), 11.00f, 0.001);
    const float beyond = Iaaf2005Score(true, item, false, 1420.0f);
    EXPECT_LT(beyond, 9.9f);
    // Low and high refer to points, not to the size of the mark: for a run the low limit is the
    // slower time, here 24.1 against 9.9.
    const float yLow = QuadraticValue(3944.04f, -322.012f, 6.572f, 24.1f);
    const float yHigh = QuadraticValue(3944.04f, -322.012f, 6.572f, 9.9f);
    EXPECT_NEAR(beyond, InterpolateLinear(1420.0, yLow, yHigh, 24.1f, 9.9f), 1e-4);
    EXPECT_NEAR(Iaaf2005Score(true, QStringLiteral("JMPLong___M25"), false, 1125.877f), 8.00f, 0.001);
}

// The lookups return the constant, linear and square coefficients in that order. With the first
// row, 53 gives about 1 point and 7547 about 1400, which shows how limits and coefficients belong
// together: change one and the other has to follow.
TEST_F(IaafFormula, QuadraticRowsAreFoundPerEditionAndGender)
{
    float c, b, a, low, high;
    ASSERT_TRUE(Iaaf2005FieldCoefficients(QStringLiteral("NTH______7F25"), c, b, a));
    EXPECT_FLOAT_EQ(c, -8.249981f);
    EXPECT_FLOAT_EQ(b, 0.17501292f);
    EXPECT_FLOAT_EQ(a, 0.1534f / 100000.0f);
    ASSERT_TRUE(Iaaf2005FieldLimits(QStringLiteral("NTH______7F25"), low, high));
    EXPECT_FLOAT_EQ(low, 53.0f);
    EXPECT_FLOAT_EQ(high, 7547.0f);
    // Found with the outdoor flag off, because field rows are shared between indoor and outdoor.
    EXPECT_TRUE(Iaaf2005ItemIsDefined(false, QStringLiteral("NTH______7F25")));

    ASSERT_TRUE(Iaaf2008Coefficients(true, QStringLiteral("SHD____100M25"), c, b, a));
    EXPECT_FLOAT_EQ(c, 7689.9253f);
    EXPECT_FLOAT_EQ(b, -926.6769f);
    EXPECT_FLOAT_EQ(a, 27.916682f);
    ASSERT_TRUE(Iaaf2008Limits(false, QStringLiteral("SHD____100M25"), low, high));
    EXPECT_FLOAT_EQ(low, 16.41f);
    EXPECT_FLOAT_EQ(high, 9.52f);
    ASSERT_TRUE(Iaaf2008FieldCoefficients(QStringLiteral("THRShotputF25"), c, b, a));
    EXPECT_FLOAT_EQ(a, 0.04818512f);

    // The long jump is known both ways in the 2005 edition, the 100 m only outdoors. The shot put
    // row exists only in the 2008 edition, so the two sets of rows must not be merged.
    struct Case {
        const char* item;
        bool outdoor2005, indoor2005, in2008;
    } cases[] = {
        {"SHD____100M25", true, false, true},
        {"SHD____100F25", true, false, false},
        {"SHD_____60M25", false, false, false},  // the indoor sprint rows are not held
        {"JMPLong___M25", true, true, false},
        {"JMPLong___F25", false, false, false},
        {"THRShotputF25", false, false, true},
        {"SHD____100M25T12", true, false, true},  // sport class ignored
        {"SHD____100M16", true, false, true},     // age class ignored
        {"SHD____100X25", false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        const QString item = QString::fromLatin1(k.item);
        EXPECT_EQ(Iaaf2005ItemIsDefined(true, item), k.outdoor2005);
        EXPECT_EQ(Iaaf2005ItemIsDefined(false, item), k.indoor2005);
        // The outdoor flag has no effect on the 2008 edition.
        EXPECT_EQ(Iaaf2008ItemIsDefined(true, item), k.in2008);
        EXPECT_EQ(Iaaf2008ItemIsDefined(false, item), k.in2008);
        EXPECT_EQ(Iaaf2008Score(true, item, true, 10.0f), Iaaf2008Score(false, item, true, 10.0f));
        if (!k.outdoor2005) {
            // An item without a row gives 0 in both directions, so a 0 performance from the
            // reverse call means there is no answer.
            EXPECT_EQ(Iaaf2005Score(true, item, true, 10.0f), 0.0f);
            EXPECT_EQ(Iaaf2005Score(true, item, false, 1000.0f), 0.0f);
        }
    }
    // The failed lookup sets the constant to 0, replacing the value left by the earlier successful
    // calls.
    EXPECT_FALSE(Iaaf2005Coefficients(true, QStringLiteral("SHD_____60M25"), c, b, a));
    EXPECT_EQ(c, 0.0f);
}

// The box is a warning and not a refusal: the inverse still runs and must match the plain
// QuadraticInverse. For (x + 1)^2 = 50 that is about 6.07. Two negative coefficients count as the
// same sign too.
TEST_F(IaafFormula, SameSignedCoefficientsAreReportedButStillInverted)
{
    dialogs.expectErrorBox(3558, QStringLiteral("a and b same sign"));
    const float x = IaafQuadraticInverse(1.0f, 2.0f, 1.0f, 0.0f, 10.0f, 50.0f);
    EXPECT_FLOAT_EQ(x, QuadraticInverse(1.0f, 2.0f, 1.0f, 0.0f, 10.0f, 50.0f));
    EXPECT_NEAR(QuadraticValue(1.0f, 2.0f, 1.0f, x), 50.0f, 1e-3);
    dialogs.expectErrorBox(3558, QStringLiteral("a and b same sign"));
    IaafQuadraticInverse(-1.0f, -2.0f, -1.0f, 0.0f, 10.0f, -50.0f);
    // Opposite signs are the normal case and quiet.
    IaafQuadraticInverse(3944.04f, -322.012f, 6.572f, 24.1f, 9.9f, 1000.0f);
    EXPECT_TRUE(dialogs.allUsed());
}

}  // namespace
