// The standard-performance formula: the standards, the implement texts, the curve and its front ends.
#include "frame/ZAppGlobals.h"
#include "frame/Zstring.h"
#include "score/ScoreFormulaEdro.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Holds what the tests here share. The settings and dialogs members are built before SetUp runs
// and destroyed after TearDown, so the application globals are created and freed while both still
// exist. Keep that nesting when adding a member that the globals depend on.
class StdFormula : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

// Pads to two digits so that the age class fills characters 12 and 13 of an item code: 6 becomes
// "06" and 25 stays "25".
QString ageText(int age) { return QStringLiteral("%1").arg(age, 2, 10, QLatin1Char('0')); }

// The value at index i belongs to age firstAge + i. A gap must stay in the list as 0, because
// dropping it would shift every later standard down by one year.
struct StandardRowCase {
    const char* key;  // characters 1-11
    int firstAge;
    std::vector<float> standards;  // consecutive ages; 0 where the age has none
};

// Compares floats with EXPECT_EQ on purpose: the standards must be the very values listed, so a
// rounding or a detour through other arithmetic fails here.
TEST_F(StdFormula, StandardsAreHeldExactlyAsListed)
{
    const StandardRowCase rows[] = {
        {"SHD____100F", 6, {15.43f, 15.05f, 14.73f, 14.45f, 14.07f, 13.53f, 13.15f, 12.81f, 12.6f, 12.42f, 12.22f,
                            11.96f, 11.96f, 11.84f, 11.74f, 0.0f, 11.51f, 11.39f, 11.29f, 11.23f}},
        {"SHD____100M", 6, {15.35f, 14.93f, 14.48f, 14.0f, 13.56f, 12.81f, 12.52f, 11.94f, 11.61f, 11.25f, 10.99f,
                            10.75f, 10.69f, 10.59f, 10.47f, 10.38f, 10.31f, 10.26f, 10.21f, 10.18f}},
        {"HDL____110M", 16, {14.54f, 13.92f, 14.42f, 14.02f, 13.96f, 13.86f, 13.74f, 13.67f, 13.42f, 13.55f}},
        {"LOD___1500M", 13, {269.19f, 256.8f, 248.29f, 241.5f, 235.8f, 231.0f, 226.88f, 223.65f, 219.9f, 218.1f,
                             216.9f, 216.3f, 216.33f}},
        {"REL4X100__M", 6, {65.48f, 62.88f, 60.56f, 58.28f, 56.03f, 53.72f, 51.39f, 48.95f, 46.8f, 44.99f, 43.52f,
                            42.27f, 41.36f, 40.46f, 40.0f, 39.76f, 39.2f, 39.12f, 38.88f, 39.37f}},
        {"JMPLong___F", 8, {3.38f, 3.7f, 4.19f, 4.37f, 4.73f, 5.07f, 5.28f, 5.46f, 5.69f, 5.89f, 6.01f, 6.1f, 6.22f,
                            0.0f, 6.4f, 6.5f, 6.59f, 6.64f}},
        {"JMPLong___M", 25, {8.0f}},
        {"THRJavelinM", 12, {38.08f, 44.59f, 54.15f, 60.93f, 62.7f, 68.32f, 72.42f, 69.1f, 73.5f, 76.8f, 78.9f, 80.7f,
                             82.2f, 83.99f}},
        {"THRCricBalF", 6, {27.3f, 28.3f, 29.6f, 31.5f, 34.0f, 37.0f, 40.1f, 43.7f, 46.9f, 50.0f, 52.6f, 54.9f, 56.4f,
                            58.1f}},
        {"WLK__50000M", 17, {18400.0f, 17700.0f, 17200.0f, 16600.0f, 16100.0f, 15700.0f, 15350.0f, 15200.0f,
                             15106.36f}},
    };
    for (const StandardRowCase& row : rows) {
        // In the first row i = 15 gives age 6 + 15 = 21, where the list holds 0, so
        // "SHD____100F21" must be reported as missing although ages 20 and 22 are present.
        for (size_t i = 0; i < row.standards.size(); ++i) {
            const QString item = QString::fromLatin1(row.key) + ageText(row.firstAge + int(i));
            SCOPED_TRACE(item.toStdString());
            // Starting from -1 separates a lookup that writes 0 for a missing standard from one
            // that leaves its output untouched.
            float standard = -1.0f;
            EXPECT_EQ(StdPerfOfItem(item, standard), row.standards[i] > 0.0f);
            EXPECT_EQ(standard, row.standards[i]);
            EXPECT_EQ(StdItemIsDefined(item), row.standards[i] > 0.0f);
            // A sport class behind the age class finds the same standard.
            float withClass = -1.0f;
            StdPerfOfItem(item + QStringLiteral("T11"), withClass);
            EXPECT_EQ(withClass, standard);
        }
        // Just outside the listed ages nothing is found.
        float standard = -1.0f;
        // For the first row this is 6 + 20 = 26, and the age below is "05". The cricket ball row
        // has 14 values from age 6, so its list already ends at 19 and 20 is the first age past
        // it.
        const int after = row.firstAge + int(row.standards.size());
        EXPECT_FALSE(StdPerfOfItem(QString::fromLatin1(row.key) + ageText(after), standard)) << after;
        EXPECT_FALSE(StdPerfOfItem(QString::fromLatin1(row.key) + ageText(row.firstAge - 1), standard));
    }
}

TEST_F(StdFormula, ItemsWithoutAStandardAreUndefinedAndScoreNothing)
{
    // Mixes the ways of having no standard: a gap inside a row (F21), ages before and after a row,
    // a gender or distance without a row, and a one-digit age class. The last still converts to a
    // number, so it counts as undefined and does not raise the conversion error.
    const char* items[] = {"SHD____100F21", "SHD____100M26", "SHD____100M05", "SHD____100M99", "HDL____110F20",
                           "JMPLong___F07", "THRJavelinF25", "SHD_____60M12", "SHD____100M2"};
    for (const char* code : items) {
        SCOPED_TRACE(code);
        const QString item = QString::fromLatin1(code);
        float standard = -1.0f;
        EXPECT_FALSE(StdPerfOfItem(item, standard));
        // A failed lookup overwrites the caller's value with 0, so an old standard can't leak into
        // a later calculation.
        EXPECT_EQ(standard, 0.0f);
        EXPECT_FALSE(StdItemIsDefined(item));
        // The flag gives the direction: true turns a performance into points, false turns points
        // into a performance. Both directions answer 0 when there is no standard to work from.
        EXPECT_EQ(StdScore(item, true, 11.0f), 0.0f);
        EXPECT_EQ(StdScore(item, false, 900.0f), 0.0f);
        EXPECT_EQ(StdScoreYouth(item, true, 11.0f), 0.0f);
    }
    // The boys' row has a value at 21 where the girls' row has its gap, which shows that the gap
    // belongs to the gender and not to the age.
    EXPECT_TRUE(StdItemIsDefined(QStringLiteral("SHD____100M21")));
    EXPECT_TRUE(dialogs.boxes().empty());
}

// T is an accepted letter that simply has no standard, while an unknown letter such as X raises a
// box. Both leave the standard at 0.
TEST_F(StdFormula, GenderLettersOtherThanGirlsAndBoys)
{
    float standard = -1.0f;
    EXPECT_FALSE(StdPerfOfItem(QStringLiteral("SHD____100T25"), standard));  // both genders: quiet
    EXPECT_EQ(standard, 0.0f);
    dialogs.expectErrorBox(5628, QStringLiteral("Invalid gender: Item=SHD____100X25, Performance=0\r"));
    EXPECT_FALSE(StdPerfOfItem(QStringLiteral("SHD____100X25"), standard));
    // StdScore is called with 10.0, yet the box still says Performance=0, so the text doesn't
    // carry the performance that was being scored.
    dialogs.expectErrorBox(5628, QStringLiteral("Invalid gender: Item=SHD____100X25, Performance=0\r"));
    EXPECT_EQ(StdScore(QStringLiteral("SHD____100X25"), true, 10.0f), 0.0f);
    EXPECT_TRUE(dialogs.allUsed());
}

// Covers letters in the age class, an empty age class and a digit followed by a letter. The
// scoring front ends let the exception through, so a caller that takes codes from outside has to
// catch it.
TEST_F(StdFormula, ANonNumericAgeClassRaisesAConversionError)
{
    // Can stay uninitialised, since the calls that receive it are expected to throw and its value
    // is not read.
    float standard;
    QString spec;
    EXPECT_THROW(StdPerfOfItem(QStringLiteral("SHD____100MAB"), standard), ZConvertError);
    EXPECT_THROW(StdPerfOfItem(QStringLiteral("SHD____100M"), standard), ZConvertError);
    EXPECT_THROW(StdItemSpec(QStringLiteral("THRShotputM1X"), spec), ZConvertError);
    EXPECT_THROW(StdScore(QStringLiteral("SHD____100MAB"), true, 10.0f), ZConvertError);
    EXPECT_THROW(StdScoreYouth(QStringLiteral("SHD____100FAB"), true, 10.0f), ZConvertError);
}

// The two slopes belong to the two sides of the standard: kAbove for performances better than it,
// kBelow for worse ones.
struct ParamsCase {
    const char* item;
    float curveConstant, kAbove, kBelow;
};

// Three groups come out: runs and relays share one set of constants, long, high and triple jump
// share the second, and the remaining field items take the third. The pole vault has a JMP code
// but falls in with the throws, so testing the prefix alone would pick the wrong curve.
TEST_F(StdFormula, FormulaClassComesFromTrackOrFieldAndTheJumpNames)
{
    const ParamsCase cases[] = {
        {"SHD____100M25", 1.0256288f, 90.0f, 350.0f},
        {"REL4X100__F14", 1.0256288f, 90.0f, 350.0f},
        {"JMPLong___F25", 1.0402012f, 200.0f, 100.0f},
        {"JMPHigh___M25", 1.0402012f, 200.0f, 100.0f},
        {"JMPTrippleM25", 1.0402012f, 200.0f, 100.0f},
        {"JMPPole___M25", 1.0524834f, 100.0f, 100.0f},
        {"THRJavelinM25", 1.0524834f, 100.0f, 100.0f},
        {"NTH_____10M25", 1.0524834f, 100.0f, 100.0f},
    };
    for (const ParamsCase& c : cases) {
        SCOPED_TRACE(c.item);
        float a = 0, above = 0, below = 0;
        StdScoreParams(QString::fromLatin1(c.item), a, above, below);
        EXPECT_EQ(a, c.curveConstant);
        EXPECT_EQ(above, c.kAbove);
        EXPECT_EQ(below, c.kBelow);
    }
}

// The tolerance also selects the kind of comparison: 0 asks for equality, anything else for a
// distance.
struct PointsCase {
    const char* item;
    float performance;
    float points;
    double tolerance;  // 0: exact
};

// Performing exactly at the standard earns 1000. The top is capped by group: the sprint gives 1405
// at both 9.00 and 8.00, the javelin 1450 at both 100 and 120, and the long jump 1900 at 20.0.
TEST_F(StdFormula, PerformancesEarnPointsAroundTheStandardUpToTheCaps)
{
    const PointsCase cases[] = {
        {"SHD____100M25", 10.18f, 1000.0f, 0.0},
        {"SHD____100M25", 11.00f, 790.0f, 0.5},
        {"SHD____100M25", 9.80f, 1131.0f, 0.5},
        {"SHD____100M25", 9.00f, 1405.0f, 0.0},
        {"SHD____100M25", 8.00f, 1405.0f, 0.0},
        {"JMPLong___M25", 8.00f, 1000.0f, 0.0},
        {"JMPLong___M25", 7.00f, 799.0f, 0.5},
        {"JMPLong___M25", 9.00f, 1252.0f, 0.5},
        {"JMPLong___M25", 20.0f, 1900.0f, 0.0},
        {"THRJavelinM25", 83.99f, 1000.0f, 0.0},
        {"THRJavelinM25", 100.0f, 1450.0f, 0.0},
        {"THRJavelinM25", 120.0f, 1450.0f, 0.0},
        {"SHD____100F12", 13.15f, 1000.0f, 0.0},
        {"WLK__50000M25", 15106.36f, 1000.0f, 0.0},
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.performance));
        const float points = StdScore(QString::fromLatin1(c.item), true, c.performance);
        // The standards and the caps give whole numbers that can be compared exactly. The values
        // between them come off the curve and are known here to about half a point.
        if (c.tolerance == 0.0)
            EXPECT_EQ(points, c.points);
        else
            EXPECT_NEAR(points, c.points, c.tolerance);
    }
    // Very poor performances go negative here; the dispatcher makes them 0.
    EXPECT_LT(StdScore(QStringLiteral("SHD____100M25"), true, 30.0f), 0.0f);
}

// Works the curve backwards. 790 points lead back to 11.00, the pair used in the forward test, and
// 1000 points lead back to the standard itself.
TEST_F(StdFormula, PointsTurnBackIntoThePerformanceThatEarnsThem)
{
    EXPECT_NEAR(StdScore(QStringLiteral("SHD____100M25"), false, 790.0f), 11.00f, 0.005);
    EXPECT_FLOAT_EQ(StdScore(QStringLiteral("SHD____100M25"), false, 1000.0f), 10.18f);
    EXPECT_FLOAT_EQ(StdScore(QStringLiteral("JMPLong___M25"), false, 1000.0f), 8.0f);
    const char* items[] = {"SHD____100M25", "LOD___1500M13", "JMPLong___F14", "THRJavelinM19", "THRCricBalF06"};
    for (const char* code : items) {
        const QString item = QString::fromLatin1(code);
        // The values lie on both sides of 1000, with 999 and 1001 close to the change of slope.
        // They stop at 1400, below the lowest cap seen above (1405), because a capped score no
        // longer tells which performance earned it.
        for (float points : {200.0f, 650.0f, 999.0f, 1001.0f, 1250.0f, 1400.0f}) {
            SCOPED_TRACE(std::string(code) + " " + std::to_string(points));
            const float performance = StdScore(item, false, points);
            EXPECT_NEAR(StdScore(item, true, performance), points, 0.05);
        }
    }
}

// The arguments after the direction flag are the value, the standard, the curve constant and the
// slope. Bad arithmetic in either direction is turned into 0 without a box, so a caller can't tell
// a fault from a true score of 0.
TEST_F(StdFormula, TheCurveGivesZeroQuietlyOnArithmeticFaults)
{
    const QString track = QStringLiteral("SHD____100M25");
    const QString field = QStringLiteral("THRJavelinM25");
    EXPECT_EQ(StdLogPoints(track, true, 10.0f, 10.18f, 0.0f, 90.0f), 0.0f);   // no curve constant
    EXPECT_EQ(StdLogPoints(track, false, 900.0f, 10.18f, 0.0f, 90.0f), 0.0f);
    EXPECT_EQ(StdLogPoints(track, false, 900.0f, 10.18f, 1.0256288f, 0.0f), 0.0f);  // no slope
    EXPECT_EQ(StdLogPoints(track, true, 10.0f, 10.18f, 1.0f, 90.0f), 0.0f);   // log of 1: division by zero
    EXPECT_EQ(StdLogPoints(field, true, 0.0f, 83.99f, 1.0524834f, 100.0f), 0.0f);  // log of zero
    // A negative performance has no logarithm, and the next call tries a standard of 0. Both end
    // in the same quiet 0.
    EXPECT_EQ(StdLogPoints(field, true, -5.0f, 83.99f, 1.0524834f, 100.0f), 0.0f);
    EXPECT_EQ(StdLogPoints(field, true, 50.0f, 0.0f, 1.0524834f, 100.0f), 0.0f);
    EXPECT_EQ(StdLogPoints(track, false, -1.0e9f, 10.18f, 1.0256288f, 350.0f), 0.0f);  // overflow
    EXPECT_TRUE(dialogs.boxes().empty());
    // The choice of slope lies outside that protection.
    EXPECT_THROW(StdLogPointsBanded(track, true, 1000, 0.0f, 10.18f, 1.0256288f, 90.0f, 350.0f), std::domain_error);
}

// Each banded call must equal the plain curve called with the slope it should have chosen, which
// checks the choice without repeating the curve's arithmetic.
TEST_F(StdFormula, TheSlopeFollowsTheSideOfTheStandard)
{
    const QString track = QStringLiteral("SHD____100M25");
    const float a = 1.0256288f;
    // For a run a larger number is worse: 11.0 is slower than 10.18 and takes the lower side's
    // 350, while 10.0 is faster and takes 90.
    EXPECT_EQ(StdLogPointsBanded(track, true, 1000, 11.0f, 10.18f, a, 90.0f, 350.0f),
              StdLogPoints(track, true, 11.0f, 10.18f, a, 350.0f));
    EXPECT_EQ(StdLogPointsBanded(track, true, 1000, 10.0f, 10.18f, a, 90.0f, 350.0f),
              StdLogPoints(track, true, 10.0f, 10.18f, a, 90.0f));
    // In the reverse direction the points are compared with the pivot of 1000. Exactly 1000
    // belongs to the lower side and 1000.5 to the upper one.
    EXPECT_EQ(StdLogPointsBanded(track, false, 1000, 1000.0f, 10.18f, a, 90.0f, 350.0f),
              StdLogPoints(track, false, 1000.0f, 10.18f, a, 350.0f));
    EXPECT_EQ(StdLogPointsBanded(track, false, 1000, 1000.5f, 10.18f, a, 90.0f, 350.0f),
              StdLogPoints(track, false, 1000.5f, 10.18f, a, 90.0f));
    const QString field = QStringLiteral("JMPLong___M25");
    // For a field item the comparison turns round: 8.5 is more than 8.0 and therefore better, so
    // the upper slope of 200 applies.
    EXPECT_EQ(StdLogPointsBanded(field, true, 1000, 8.5f, 8.0f, 1.0402012f, 200.0f, 100.0f),
              StdLogPoints(field, true, 8.5f, 8.0f, 1.0402012f, 200.0f));
}

TEST_F(StdFormula, FrontEndsForHurdlesAndTheTurboJavelinText)
{
    const QString hurdles = QStringLiteral("HDL____110M19");
    // 14.02 is the listed standard for this item at age 19, hence exactly 1000. The next two
    // checks show that 13.5 over these hurdles and a flat sprint score just as in StdScore.
    EXPECT_EQ(StdScoreHurdleFix(hurdles, true, 14.02f), 1000.0f);
    EXPECT_EQ(StdScoreHurdleFix(hurdles, true, 13.5f), StdScore(hurdles, true, 13.5f));
    EXPECT_EQ(StdScoreHurdleFix(QStringLiteral("SHD____100M25"), true, 10.5f),
              StdScore(QStringLiteral("SHD____100M25"), true, 10.5f));

    // The alias text is written even when the answer is false: the distance goes up by 5, so 100
    // becomes 105, and a sport class is cut off. Check the return value before using the text.
    struct AliasCase {
        const char* item;
        bool aliased;
        const char* alias;
    } cases[] = {
        {"HDL_____70F12", true, "HDL_____75F12"},
        {"HDL_____70M12", true, "HDL_____75M12"},
        {"HDL_____70M12T11", true, "HDL_____75M12"},
        {"HDL_____70M11", false, "HDL_____75M11"},
        {"SHD____100M25", false, "SHD____105M25"},
    };
    for (const AliasCase& c : cases) {
        SCOPED_TRACE(c.item);
        QString alias;
        EXPECT_EQ(StdYouthHurdleAlias(QString::fromLatin1(c.item), alias), c.aliased);
        EXPECT_EQ(alias, QString::fromLatin1(c.alias));
    }
    // The youth front end hands an ordinary sprint on to the same result as StdScore, and it gives
    // the senior-height hurdles item its 1000 at the standard.
    EXPECT_EQ(StdScoreYouth(QStringLiteral("SHD____100M25"), true, 10.5f),
              StdScore(QStringLiteral("SHD____100M25"), true, 10.5f));
    EXPECT_EQ(StdScoreYouth(hurdles, true, 14.02f), 1000.0f);

    // This text is not an item code at all. It has to be caught before the age class is read,
    // since letters there would raise the conversion error instead of this box.
    dialogs.expectErrorBox(29778, QStringLiteral("Go to the turbo-javelin options\r"));
    EXPECT_EQ(StdScoreYouth(QStringLiteral("turbo javelin goeters"), true, 40.0f), 0.0f);
    EXPECT_TRUE(dialogs.allUsed());
}

struct SpecCase {
    const char* item;
    const char* spec;
};

// The texts change with gender and age within one item: the 110 m hurdles go from 98.1cm at 18 to
// 106.7cm at 19. An empty text means that none is known, as for the javelin at 26, and a sport
// class behind the age class is ignored.
TEST_F(StdFormula, ImplementTextsByItemGenderAndAge)
{
    const SpecCase cases[] = {
        {"THRShotputM09", ""},       {"THRShotputM10", "2kg"},     {"THRShotputF15", "4kg"},
        {"THRShotputF21", ""},       {"THRShotputM21", "7.26kg"},  {"THRShotputF25", "4kg"},
        {"THRHammer_M19", "6kg"},    {"THRHammer_F14", "3kg"},     {"THRHammer_M13", ""},
        {"HDL____110M18", "98.1cm"}, {"HDL____110M19", "106.7cm"}, {"HDL____110F18", ""},
        {"HDL____100M21", "84cm"},   {"HDL____100M16", ""},        {"HDL____100F17", "76.2cm"},
        {"HDL_____70M12", "76.2cm"}, {"HDL_____70F12", "68cm"},    {"HDL____200F19", "76.2cm"},
        {"JMPTrippleF17", "9m"},    {"JMPTrippleM17", "11m"},     {"JMPTrippleM25", "13m"},
        {"THRDiscus_M18", "1.75kg"}, {"THRJavelinF13", "500gm"},   {"THRJavelinM18", "700gm"},
        {"STP___3000M25", "91.4cm"}, {"STP___2000F20", ""},        {"SHD____100M25", ""},
        {"THRJavelinM26", ""},       {"THRDiscus_M20T44", "2kg"},
    };
    for (const SpecCase& c : cases) {
        SCOPED_TRACE(c.item);
        // Starts with old text so that the empty results prove the routine clears its output.
        QString spec = QStringLiteral("left over");
        StdItemSpec(QString::fromLatin1(c.item), spec);
        EXPECT_EQ(spec, QString::fromLatin1(c.spec));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// Here T is an error like X, although StdPerfOfItem accepts it quietly. Code that handles mixed
// items has to avoid this routine or expect the box.
TEST_F(StdFormula, ImplementTextsKnowOnlyGirlsAndBoys)
{
    for (const char* code : {"THRShotputT20", "THRShotputX20"}) {
        SCOPED_TRACE(code);
        dialogs.expectErrorBox(5390, QStringLiteral("Wrong gender\r"));
        QString spec = QStringLiteral("left over");
        StdItemSpec(QString::fromLatin1(code), spec);
        EXPECT_TRUE(spec.isEmpty());
    }
    EXPECT_TRUE(dialogs.allUsed());
}

}  // namespace
