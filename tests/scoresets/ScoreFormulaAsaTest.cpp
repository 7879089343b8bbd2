// Score set 16: its coverage and reference rows, the curves in both directions, the implement texts, and
// the set reached through the scoring core.
#include "frame/ZAppGlobals.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreGlobals.h"
#include "scoresets/ScoreFormulaAsa.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <cmath>

namespace {

// Checks score set 16 from its tables up to the scoring core. Each known item has four reference
// performances, a to d, worth 0, 900, 1000 and 1400 points; they place a performance on a common
// scale, where one of a few curves gives the points. The tests pin the covered codes and the
// references first, then the choice of curve and the points in both directions, then the implement
// texts, and last the same results by set number. The fixture registers the library for each test
// and empties its entry afterwards.
QString S(const char* text) { return QString::fromLatin1(text); }

// The settings and the dialogs are members, so each test gets new ones, and they are still alive
// when TearDown asks whether the announced boxes were used.
class Asa2007 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals are created before the library is registered, and TearDown empties the
        // library's entry before it frees them.
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZRegisterAsa2007();
    }
    void TearDown() override
    {
        // The empty entry replaces the one made in SetUp, so the set's routines do not stay
        // registered for a later test.
        ZRegisterScoreSetLibrary(TScoreSetLibrary::Asa2007, {});
        ZFreeAppGlobals();
        EXPECT_TRUE(dialogs.allUsed());
    }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

// ---------------------------------------------------------------- reference table

TEST_F(Asa2007, CoverageHoldsEachEventsRowsOnce)
{
    // Rows per event (characters 1 to 10 of the code), in the table's order.
    const std::pair<const char*, int> rows[] = {
        {"SHD_____60", 40}, {"SHD_____80", 40}, {"SHD____100", 40}, {"SHD____150", 40}, {"SHD____200", 40},
        {"SHD____300", 40}, {"SHD____400", 37}, {"LOD____600", 40}, {"LOD____800", 40}, {"LOD___1000", 40},
        {"LOD___1200", 40}, {"LOD___1500", 35}, {"LOD___2000", 24}, {"LOD___3000", 24}, {"LOD___5000", 24},
        {"LOD__10000", 24}, {"STP___1000", 24}, {"STP___1500", 24}, {"STP___2000", 24}, {"STP___3000", 24},
        {"HDL_____70", 4},  {"HDL_____75", 3},  {"HDL_____80", 2},  {"HDL_____90", 3},  {"HDL____100", 12},
        {"HDL____110", 10}, {"HDL____150", 2},  {"HDL____200", 5},  {"HDL____300", 24}, {"HDL____400", 20},
        {"JMPHigh___", 36}, {"JMPPole___", 26}, {"JMPLong___", 36}, {"JMPTripple", 23}, {"THRShotput", 36},
        {"THRDiscus_", 28}, {"THRHammer_", 24}, {"THRJavelin", 28}, {"THRCricBal", 28}, {"THRTrbJavl", 12},
        {"REL4X50___", 4},  {"REL4X80___", 16}, {"REL4X100__", 40}, {"REL4X200__", 24}, {"REL4X400__", 24},
        {"REL4X800__", 24}, {"REL4X1500_", 24}, {"REL4_3_2_1", 34}, {"REL842_2X1", 24}, {"REL8_4_2X2", 24},
        {"REL84224__", 24}, {"WLK___1000", 26}, {"WLK___1500", 28}, {"WLK___3000", 24}, {"WLK___5000", 24},
        {"WLK__10000", 23}, {"WLK__20000", 18}, {"WLK__50000", 10},
    };
    // The counts in the table above add up to 1441. An event has at most 40 rows, two genders
    // times the 20 ages from 6 to 25; a smaller count means that some ages or a gender are not
    // covered.
    const QStringList covered = Asa2007CoveredItems();
    EXPECT_EQ(covered.size(), 1441);
    // A set drops duplicates, so the same size as the list shows that no code is listed twice.
    EXPECT_EQ(QSet<QString>(covered.begin(), covered.end()).size(), 1441);
    QMap<QString, int> perEvent;
    for (const QString& code : covered) {
        SCOPED_TRACE(code.toStdString());
        // Ten characters of event, one of gender and two of age make 13. The positions used below
        // depend on this length.
        EXPECT_EQ(code.size(), 13);
        EXPECT_TRUE(code.at(10) == u'F' || code.at(10) == u'M');
        // The age is read as a number, so "06" gives 6. Text that is not a number gives 0 and
        // fails the range check.
        const int age = code.mid(11).toInt();
        EXPECT_TRUE(age >= 6 && age <= 25);
        ++perEvent[code.left(10)];
    }
    // The table above names 58 events. This count catches an event that is covered but not in the
    // table, which the loop below would not notice; an event that is missing there reads as 0.
    EXPECT_EQ(perEvent.size(), 58);
    for (const auto& [prefix, count] : rows) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(perEvent.value(S(prefix)), count);
    }
    EXPECT_EQ(covered.first(), S("SHD_____60F06"));
    EXPECT_EQ(covered.last(), S("WLK__50000M25"));
}

TEST_F(Asa2007, KnownReferenceRowsAreOrderedAndNearTheirKindsRatios)
{
    // Counts the rows that have values, so that the test cannot pass by skipping them all.
    int known = 0;
    for (const QString& code : Asa2007CoveredItems()) {
        const std::optional<TAsa2007RefPerfs> r = Asa2007RefPerfs(code);
        if (!r)
            continue;
        ++known;
        SCOPED_TRACE(code.toStdString());
        // Everything that is neither a jump nor a throw is timed here, so hurdles, relays and
        // walks count as track too.
        const bool track = !code.startsWith(QLatin1String("JMP")) && !code.startsWith(QLatin1String("THR"));
        if (track) {
            // For a timed event a smaller value is better, so the references fall from the 0 point
            // mark a to the 1400 point mark d.
            EXPECT_TRUE(r->a > r->b && r->b > r->c && r->c > r->d);
            // Dividing by the expected ratio makes the tolerance relative. For SHD_____60F06,
            // 13.662 / 8.5471 is 1.59844, and over 1.598296 that is 1.0001, within the 0.0002
            // allowed.
            EXPECT_NEAR(r->a / r->c / 1.598296, 1.0, 0.0002);
            EXPECT_NEAR(r->b / r->c / 1.029547, 1.0, 0.0002);
            EXPECT_NEAR(r->d / r->c / 0.890383, 1.0, 0.0002);
        } else {
            // Distances and heights rise with the points, so the order is the reverse of the track
            // order.
            EXPECT_TRUE(r->a < r->b && r->b < r->c && r->c < r->d);
            // The pole vault has a jump code but follows the ratios of the throws, and the choice
            // of its curve goes the same way.
            const bool throwKind = code.startsWith(QLatin1String("THR")) || code.startsWith(QLatin1String("JMPPole"));
            EXPECT_NEAR(r->a / r->c / (throwKind ? 0.371004 : 0.527313), 1.0, 0.003);
            EXPECT_NEAR(r->b / r->c / (throwKind ? 0.894293 : 0.894335), 1.0, 0.003);
            EXPECT_NEAR(r->d / r->c / (throwKind ? 1.115261 : 1.086669), 1.0, 0.003);
        }
    }
    // Only these rows of the 1441 have known values; the other codes are undefined.
    EXPECT_EQ(known, 25);
}

TEST_F(Asa2007, LookupIsExactOnTheTrimmedCode)
{
    const auto first = Asa2007RefPerfs(S("SHD_____60F06"));
    ASSERT_TRUE(first);
    // The references are compared exactly, since a literal and a table value of the same digits
    // round to the same single-precision number.
    EXPECT_EQ(first->a, 13.662f);
    EXPECT_EQ(first->b, 8.7997f);
    EXPECT_EQ(first->c, 8.5471f);
    EXPECT_EQ(first->d, 7.61f);
    // Tabs and blanks around the code are dropped before the search. Inside the code nothing is
    // forgiven: case, a sport class or an extra letter makes it a miss.
    const auto last = Asa2007RefPerfs(S("\t WLK__50000M25  "));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->a, 25289.04f);
    EXPECT_EQ(last->b, 16290.0f);
    EXPECT_EQ(last->c, 15822.5f);
    EXPECT_EQ(last->d, 14088.08f);
    const auto walk = Asa2007RefPerfs(S("WLK__50000F20"));
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->b, 14799.997f);
    // The three routines must agree on a miss: no references, not defined and 0 points, without a
    // box. The list mixes codes of the wrong form with well-formed ones that have no values, such
    // as WLK__10000F20.
    for (const char* missing : {"shd____100m25", "SHD____100M25F12", "SHD____100M25X", "WLK__10000F20", "HDL____110F16",
                                "LOD___1760M19", "SHD____100M40", "", "SHD____100T25"}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(Asa2007RefPerfs(S(missing)));
        EXPECT_FALSE(Asa2007ItemIsDefined(S(missing)));
        EXPECT_EQ(Asa2007Score(S(missing), true, 10.0f), 0.0f);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// ---------------------------------------------------------------- curves

TEST_F(Asa2007, PerformancesScoreOnTheirKindsCurves)
{
    // The sprint cases run from 17.00 s, slower than the 16.006 s of the 0 point reference and so
    // worth nothing, to 8.50 s, faster than the 1400 point reference and still scored on the curve
    // at 1569.1.
    const struct {
        const char* item;
        float performance;
        double points;
        // A tolerance of 0 asks for exactly 0 points, as for the 17.00 s sprint and the 0.50 m
        // shot.
        double within;
    } cases[] = {
        {"SHD____100M25", 17.00f, 0, 0},         {"SHD____100M25", 12.00f, 504.10, 0.005},
        {"SHD____100M25", 11.00f, 709.7, 0.05},  {"SHD____100M25", 10.20f, 936.0, 0.05},
        {"SHD____100M25", 10.00f, 1004.6, 0.05}, {"SHD____100M25", 9.58f, 1150.05, 0.005},
        {"SHD____100M25", 8.50f, 1569.1, 0.05},  {"SHD____100M25", 10.31f, 899.93, 0.005},
        {"SHD____100M25", 10.3097f, 900.02, 0.005},
        // The references score their points to within about 0.1.
        {"SHD____100M25", 16.006f, 0, 0.1},      {"SHD____100M25", 10.3098f, 899.99, 0.1},
        {"SHD____100M25", 10.0139f, 999.98, 0.1}, {"SHD____100M25", 8.916f, 1400, 0.1},
        {"JMPHigh___M25", 2.00f, 753.3, 0.05},   {"JMPHigh___M25", 2.1537f, 900.0, 0.1},
        {"JMPHigh___M25", 2.4081f, 999.99, 0.05}, {"JMPHigh___M25", 2.45f, 1074.7, 0.05},
        {"THRJavelinM25", 34.64f, 0.07, 0.005},  {"THRJavelinM25", 60.00f, 449.5, 0.05},
        {"THRJavelinM25", 98.48f, 1181.6, 0.05}, {"LOD____800M25", 120.00f, 589.0, 0.05},
        {"JMPLong___F25", 6.00f, 774.36, 0.005}, {"JMPLong___F25", 7.50f, 1220.3, 0.05},
        {"REL4X100__M25", 42.00f, 841.6, 0.05},  {"WLK__50000M25", 16200.0f, 918.5, 0.05},
        {"THRShotputM25", 0.50f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(S(c.item)).arg(double(c.performance)).toStdString());
        EXPECT_NEAR(Asa2007Score(S(c.item), true, c.performance), c.points, c.within);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// References b and c split the performances into three ranges. For the sprint, 10.31 s is slower
// than b and takes the low curve, 10.3098 to 10.0139 s takes the high curve, and 10.0138 s is past
// c and takes the quadratic. In the other direction 900 and 1000 points are the limits, and both
// still belong to the high curve.
TEST_F(Asa2007, TheReferencesChooseTheCurve)
{
    const QString sprint = S("SHD____100M25");
    const QString high = S("JMPHigh___M25");
    const QString javelin = S("THRJavelinM25");
    struct Case {
        QString item;
        bool direction;
        float value;
        // Kind 1 is a logarithmic curve and kind 2 the quadratic. The cases with kind 2 leave log
        // empty, since it is not compared for them.
        int kind;
        TAsa2007LogCurve log;
        // The scale goes with the curve and not just with the event: beyond c a high jump moves
        // from the jump scale to the track scale, because the quadratic is laid out on that one.
        TAsa2007Scale scale;
    };
    const Case cases[] = {
        {sprint, true, 10.31f, 1, Asa2007TrackCurveLow(), Asa2007TrackScale()},
        {sprint, true, 10.3098f, 1, Asa2007TrackCurveHigh(), Asa2007TrackScale()},
        {sprint, true, 10.0139f, 1, Asa2007TrackCurveHigh(), Asa2007TrackScale()},
        {sprint, true, 10.0138f, 2, {}, Asa2007TrackScale()},
        {high, true, 2.1536f, 1, Asa2007JumpCurveLow(), Asa2007JumpScale()},
        {high, true, 2.1537f, 1, Asa2007JumpCurveHigh(), Asa2007JumpScale()},
        {high, true, 2.4081f, 1, Asa2007JumpCurveHigh(), Asa2007JumpScale()},
        {high, true, 2.45f, 2, {}, Asa2007TrackScale()},
        {javelin, true, 60.0f, 1, Asa2007ThrowCurveLow(), Asa2007ThrowScale()},
        {javelin, true, 83.4986f, 1, Asa2007ThrowCurveHigh(), Asa2007ThrowScale()},
        {S("JMPPole___F13"), true, 2.5f, 1, Asa2007ThrowCurveHigh(), Asa2007ThrowScale()},
        {sprint, false, 899.9f, 1, Asa2007TrackCurveLow(), Asa2007TrackScale()},
        {sprint, false, 900.0f, 1, Asa2007TrackCurveHigh(), Asa2007TrackScale()},
        {sprint, false, 1000.0f, 1, Asa2007TrackCurveHigh(), Asa2007TrackScale()},
        {high, false, 1000.1f, 2, {}, Asa2007TrackScale()},
        {javelin, false, 950.0f, 1, Asa2007ThrowCurveHigh(), Asa2007ThrowScale()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.item).arg(c.direction).arg(double(c.value)).toStdString());
        const auto refs = Asa2007RefPerfs(c.item);
        // The references are used without a further check just below, so a missing row has to end
        // the test here.
        ASSERT_TRUE(refs);
        // The choice needs b and c alone; a and d matter only once the performance is placed on
        // the scale.
        const TAsa2007Curve curve = Asa2007PickCurve(c.item, c.direction, c.value, refs->b, refs->c);
        EXPECT_EQ(curve.kind, c.kind);
        EXPECT_EQ(curve.scale.z, c.scale.z);
        EXPECT_EQ(curve.scale.h, c.scale.h);
        // The kind says which coefficients count, so just those of the chosen curve are compared.
        if (c.kind == 1) {
            EXPECT_EQ(curve.log.s0, c.log.s0);
            EXPECT_EQ(curve.log.r0, c.log.r0);
            EXPECT_EQ(curve.log.w0, c.log.w0);
        } else {
            // One quadratic serves all three kinds of event. Traced for 10.00 s over 100 m: the
            // time lands at about 15800.6 on the track scale, and 7136.471 - 8917.76 + 2785.92
            // gives 1004.6 points.
            EXPECT_EQ(curve.quadratic.c0, 7136.471f);
            EXPECT_EQ(curve.quadratic.c1, -0.56439364f);
            EXPECT_EQ(curve.quadratic.c2, 0.0000111589f);
        }
    }
}

TEST_F(Asa2007, PointsGiveBackThePerformance)
{
    const QString sprint = S("SHD____100M25");
    // Points of 0, 900, 1000 and 1400 must give back the references themselves. 1405 points still
    // give the 8.916 s of the last reference, because they lie under the limit of 1414, which is
    // 1.01 x 1400.
    const struct {
        float points;
        double seconds;
        double within;
    } cases[] = {
        {0, 16.006, 0.0005},  {900, 10.3098, 0.0005}, {1000, 10.0139, 0.0005}, {1200, 9.4419, 0.0005},
        {1400, 8.916, 0.001}, {1405, 8.916, 0.001},   {1500, 8.4096, 0.0005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_NEAR(Asa2007Score(sprint, false, c.points), c.seconds, c.within);
    }
    // Beyond 1.01 x 1400 the straight line gives a time that scores more than asked.
    EXPECT_NEAR(Asa2007Score(sprint, true, Asa2007Score(sprint, false, 1500)), 1607, 1);
}

// Pins the rounding of the routine and not just its formula. Moving its steps to double precision
// would shift the points slightly, and this test is there to notice it.
TEST_F(Asa2007, IntermediateValuesAreHeldInSinglePrecision)
{
    // The same curve with every step in double precision, for comparison.
    const auto doubleSteps = [](double x) {
        // The literals are single-precision values widened to double, so the comparison starts
        // from the same numbers as the routine and differs only in its steps. The pair z and h
        // equals references a and d of WLK__50000M25, the ends of the track scale.
        const double a = 16.006f, d = 8.916f, z = 25289.04f, h = 14088.08f;
        // These belong to the low track curve, which fits both cases below because 12.00 and 11.00
        // s are slower than the 900 point reference of 10.3098 s.
        const double s0 = 15840.45f, r0 = 1.0191813f, w0 = 137.778f;
        // Maps the time linearly so that a lands on z and d on h. 12.00 s gives t of about 18960,
        // then u of about 187.4, and the last line turns that into 504.10 points.
        const double t = (x - a) / (d - a) * (h - z) + z;
        const double u = 20 * std::log10(s0 / t) / std::log10(1 - std::log(r0));
        return 1000 - (std::sqrt(81 * w0 * w0 + 4 * (100 * w0 * u / 3)) - 9 * w0) / 2;
    };
    const struct {
        float performance;
        float points;
    } cases[] = {{12.00f, 504.097595f}, {11.00f, 709.696045f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.performance);
        const float points = Asa2007Score(S("SHD____100M25"), true, c.performance);
        // This comparison allows four steps of single precision, about 0.00012 at 504 points.
        EXPECT_FLOAT_EQ(points, c.points);
        // The double calculation has to miss the routine's result by more than 0.0002, which shows
        // that the precision of the steps matters for these times.
        EXPECT_GT(std::fabs(double(points) - doubleSteps(c.performance)), 0.0002);
    }
}

TEST_F(Asa2007, AFailedCalculationIsReportedAndScoresNothing)
{
    // The number in the text is the single-precision value nearest to 1e38, written with 15
    // digits, and so it does not read as a plain 1E38.
    dialogs.expectErrorBox(14375, QStringLiteral("Error calculating score:\rSHD____100M25, 9.99999968028569E37"));
    EXPECT_EQ(Asa2007Score(S("SHD____100M25"), true, 1e38f), 0.0f);
    // A field value near 0 maps below the scale's zero: the curve scores nothing, quietly.
    EXPECT_EQ(Asa2007Score(S("THRShotputM25"), true, 0.02f), 0.0f);
}

// ---------------------------------------------------------------- implement texts

TEST_F(Asa2007, ImplementTableHoldsEveryCoveredCodeAndTheYoungerTurboJavelins)
{
    // The table has 16 codes more than the 1441 covered ones. Of its 1457 entries 1160 have an
    // empty text, which leaves 297 with an implement text.
    const QStringList items = Asa2007ImplementItems();
    EXPECT_EQ(items.size(), 1457);
    EXPECT_EQ(QSet<QString>(items.begin(), items.end()).size(), 1457);
    QMap<QString, int> texts;
    int empty = 0;
    for (const QString& item : items) {
        QString spec = S("old");
        // The result says that the code is in the table, not that it has a text: an entry with an
        // empty text still gives true.
        EXPECT_TRUE(Asa2007ItemSpec(item, spec)) << item.toStdString();
        if (spec.isEmpty())
            ++empty;
        else
            ++texts[spec];
    }
    EXPECT_EQ(empty, 1160);
    const QMap<QString, int> expected = {
        {"76.2cm", 119}, {"4kg", 27},   {"91.4cm", 22}, {"84.0cm", 22}, {"600g", 15},   {"2kg", 14},
        {"7.26kg", 12},  {"1kg", 11},   {"68.0cm", 10}, {"800g", 7},    {"106.7cm", 6}, {"3kg", 5},
        {"5kg", 4},      {"6kg", 4},    {"1.kg", 4},    {"0.75kg", 3},  {"500g", 3},    {"700g", 3},
        {"1.5kg", 2},    {"1.75kg", 2}, {"98.1cm", 1},  {"99.5cm", 1},
    };
    // Comparing whole maps checks the 22 texts and their counts at once, so an unexpected text
    // fails as surely as a wrong count. The counts add up to the 297 entries that have a text.
    EXPECT_EQ(texts, expected);
}

TEST_F(Asa2007, ImplementTextsAreFoundByTheWholeTrimmedCode)
{
    const struct {
        const char* item;
        // Kept apart from the text because an empty text has two meanings: SHD____100M25 is in the
        // table and has no implement, while WLK__10000F20 is not in the table at all.
        bool found;
        const char* text;
    } cases[] = {
        {"HDL____110M18", true, "98.1cm"},  {"HDL____110M19", true, "99.5cm"},   {"THRDiscus_F19", true, "1.kg"},
        {"THRDiscus_F18", true, "1kg"},     {"THRDiscus_F20", true, "1kg"},      {"STP___2000M24", true, "76.2cm"},
        {"STP___2000M25", true, "91.4cm"},  {"STP___3000M14", true, "91.4cm"},   {" THRShotputM25 ", true, "7.26kg"},
        {"THRShotputM25", true, "7.26kg"},  {"SHD____100M25", true, ""},         {"THRTrbJavlM15", true, ""},
        {"HDL____200F16", false, ""},       {"WLK__10000F20", false, ""},        {"THRTrbJavlM05", false, ""},
        {"thrshotputm25", false, ""},       {"THRShotputM25F32", false, ""},     {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Starting from "old" shows that the routine clears the text on a miss as well as filling
        // it on a hit.
        QString spec = S("old");
        EXPECT_EQ(Asa2007ItemSpec(S(c.item), spec), c.found);
        EXPECT_EQ(spec, S(c.text));
    }
}

// ---------------------------------------------------------------- through the scoring core

TEST_F(Asa2007, ScoreSet16ScoresThroughTheScoringCore)
{
    // The core cuts the fraction off and does not round. The 800 m in 120 s scores just under 589,
    // which the direct test accepts as 589.0 within 0.05, and so it comes out here as 588. In the
    // same way 10.31 s, worth 899.93, gives 899.
    const struct {
        const char* item;
        // Times are given as text with colons: "2:00.00" is scored as 120 s and "4:30:00" as 16200
        // s, the values that the direct curve test uses.
        const char* performance;
        bool electronic;
        int points;
    } cases[] = {
        {"SHD____100M25", "12.00", true, 504},  {"SHD____100M25", "9.58", true, 1150},
        {"SHD____100M25", "8.50", true, 1569},  {"SHD____100M25", "17.00", true, 0},
        {"SHD____100M25", "11.00", true, 709},  {"SHD____100M25", "10.20", true, 936},
        {"SHD____100M25", "10.00", true, 1004}, {"SHD____100M25", "10.31", true, 899},
        {"SHD____100M25", "10.3097", true, 900}, {"JMPHigh___M25", "2.00", true, 753},
        {"JMPHigh___M25", "2.45", true, 1074},  {"THRJavelinM25", "98.48", true, 1181},
        {"THRShotputM25", "0.50", true, 0},     {"JMPLong___F25", "7.50", true, 1220},
        {"REL4X100__M25", "42.00", true, 841},
        {"JMPLong___F25", "6.00", true, 774},   {"LOD____800M25", "2:00.00", true, 588},
        {"THRJavelinM25", "60.00", true, 449},  {"WLK__50000M25", "4:30:00", true, 918},
        // A hand time of a sprint is scored 0.24 s slower; field items are not adjusted.
        {"SHD____100M25", "11.76", false, 504}, {"JMPLong___F25", "6.00", false, 774},
        {"LOD___1760M19", "5:00.00", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(S(c.item), S(c.performance)).toStdString());
        EXPECT_EQ(ZPerfToScore(16, S(c.item), S(c.performance), c.electronic, 0, false), c.points);
    }
    EXPECT_TRUE(ZItemIsDefined(16, S("SHD____100M25")));
    // Age 24 is among the covered codes of this event but has no known references, so coverage
    // alone does not make an item defined.
    EXPECT_FALSE(ZItemIsDefined(16, S("SHD____100M24")));

    // Set 16 takes the altitude adjustment of a run.
    const QString sprint = S("SHD____100M25");
    // Repeats the adjustment outside the core: the sum is formed in double and rounded to single,
    // the type that Asa2007Score takes.
    const float atHeight = float(12.00 + double(ZAltitudeAdjustment(sprint, 1800)));
    // Were the adjustment 0, the next check could not tell whether the core applies it, so the
    // test ends here in that case.
    ASSERT_NE(atHeight, 12.00f);
    EXPECT_EQ(ZPerfToScore(16, sprint, S("12.00"), true, 1800, false),
              int(std::trunc(Asa2007Score(sprint, true, atHeight))));

    QString spec;
    ZItemSpec(16, S("THRShotputM25"), spec);
    EXPECT_EQ(spec, S("7.26kg"));
    // The text still holds 7.26kg from the call before, so the empty result shows that an item
    // with gender T clears it.
    ZItemSpec(16, S("THRShotputT25"), spec);
    EXPECT_EQ(spec, QString());
    EXPECT_TRUE(dialogs.boxes().empty());
}

}  // namespace
