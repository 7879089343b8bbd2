// Table score conversions over small stub tables registered for each family.
#include "frame/ZAppGlobals.h"
#include "platform/RangeError.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreTableConv.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <map>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using F = TScoreTableFamily;

// One stub table: values from the family's first index on.
struct StubTable {
    int first = 0;
    std::vector<int> values;
    int at(int index) const
    {
        if (index < first)
            return 0;
        if (index >= first + int(values.size()))
            return -10;
        return values[size_t(index - first)];
    }
};

// A family of stub tables with the bound indexes of the family, counting the table reads.
struct StubFamily {
    std::map<QString, StubTable> tables;
    int lowIndex = 0, middleIndex = 50, topIndex = 100;
    std::shared_ptr<int> reads = std::make_shared<int>(0);

    TScoreTableFamilyOps ops() const
    {
        TScoreTableFamilyOps o;
        const auto tbl = tables;
        const auto counter = reads;
        o.tablePerf = [tbl, counter](const QString& item, int index) {
            ++*counter;
            const auto it = tbl.find(item);
            return it == tbl.end() ? 0 : it->second.at(index);
        };
        const int l = lowIndex, m = middleIndex, t = topIndex;
        o.tableBounds = [tbl, l, m, t](const QString& item, int& low, int& middle, int& top) {
            low = middle = top = 0;
            const auto it = tbl.find(item);
            if (it == tbl.end())
                return false;
            low = it->second.at(l);
            middle = it->second.at(m);
            top = it->second.at(t);
            return low > 0;
        };
        return o;
    }
};

int rnd(double x) { return int(std::nearbyint(x)); }

// High jump, girls 10, in centimetres: 74 at 0 and 1, 75 at 2 and 3, 76 at 4 to 6, 77 at 7 and 8,
// 99 at 50, 134 at 100.
StubTable highJumpF10()
{
    StubTable t{0, {74, 74, 75, 75, 76, 76, 76, 77, 77}};
    for (int i = 9; i <= 50; ++i)
        t.values.push_back(78 + rnd((i - 9) * 21 / 41.0));
    for (int i = 51; i <= 100; ++i)
        t.values.push_back(99 + rnd((i - 50) * 35 / 50.0));
    return t;
}

// A straight track table: 20.00 s at 0, 3 hundredths better per index; the first two entries flat.
StubTable sprintF12()
{
    StubTable t{0, {}};
    for (int i = 0; i <= 100; ++i)
        t.values.push_back(2000 - 3 * i);
    return t;
}

// Shot put with a flat top: 5 cm per index up to 98, then 8.00 m at 99 and 100.
StubTable shotF10()
{
    StubTable t{0, {}};
    for (int i = 0; i <= 98; ++i)
        t.values.push_back(300 + 5 * i);
    t.values.push_back(800);
    t.values.push_back(800);
    return t;
}

StubTable floorSprint()
{
    StubTable t = sprintF12();
    t.values[1] = t.values[0];
    return t;
}

// 100 m of the world tables 2017: 1679 at 1, 1167 at 700, 946 at 1400, with rounding plateaus.
StubTable world100m()
{
    StubTable t{1, {}};
    for (int i = 1; i <= 1400; ++i)
        t.values.push_back(i <= 700 ? 1679 - rnd((i - 1) * 512 / 699.0) : 1167 - rnd((i - 700) * 221 / 700.0));
    return t;
}

// A long jump of the world tables with plateaus of three entries.
StubTable worldLongJump()
{
    StubTable t{1, {}};
    for (int i = 1; i <= 1400; ++i)
        t.values.push_back(500 + i / 3);
    t.values.back() += 1;  // a top entry of its own
    return t;
}

// Field table rising 3 cm per point.
StubTable worldJavelin()
{
    StubTable t{1, {}};
    for (int i = 1; i <= 1400; ++i)
        t.values.push_back(1000 + 3 * i);
    return t;
}

// Field table rising 1 cm per point up to 1000 points, then flat at 15.00 m.
StubTable worldShotFlatTop()
{
    StubTable t{1, {}};
    for (int i = 1; i <= 1400; ++i)
        t.values.push_back(i <= 1000 ? 500 + i : 1500);
    return t;
}

// 100 m of the world tables 2022 by nScore10: 1679 at 0, 1166 at 70, 946 at 140.
StubTable wa100m()
{
    StubTable t{0, {}};
    for (int i = 0; i <= 140; ++i)
        t.values.push_back(i <= 70 ? 1679 - rnd(i * 513 / 70.0) : 1166 - rnd((i - 70) * 220 / 70.0));
    return t;
}

const QString kHighJump = QStringLiteral("JMPHigh___F10");
const QString kSprint = QStringLiteral("SHD____100F12");
const QString kShot = QStringLiteral("THRShot___F10");
const QString kFloor = QStringLiteral("SHD____200F12");
const QString k100m = QStringLiteral("SHD____100M25");
const QString kLongJump = QStringLiteral("JMPLong___M25");
const QString kJavelin = QStringLiteral("THRJavelinM25");
const QString kShotTop = QStringLiteral("THRShot___M25");
const QString kUnknown = QStringLiteral("JMPTriple_M25");

QString bracketError(const QString& item)
{
    return QStringLiteral("ZError:34556  The low and high performances is incorrect for\r") + item;
}

class TableConv : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ageGroup.tables = {{kHighJump, highJumpF10()}, {kSprint, sprintF12()}, {kShot, shotF10()},
                           {kFloor, floorSprint()}};
        for (F f : {F::Ape2010, F::Ape2012, F::Ape2016, F::Ape2020, F::APE2024})
            ZRegisterScoreTableFamily(f, ageGroup.ops());
        world.lowIndex = 1;
        world.middleIndex = 700;
        world.topIndex = 1400;
        world.tables = {{k100m, world100m()}, {kLongJump, worldLongJump()}, {kJavelin, worldJavelin()},
                        {kShotTop, worldShotFlatTop()}};
        ZRegisterScoreTableFamily(F::Iaaf2014, world.ops());
        ZRegisterScoreTableFamily(F::Iaaf2017, world.ops());
        wa.lowIndex = 0;
        wa.middleIndex = 70;
        wa.topIndex = 140;
        wa.tables = {{k100m, wa100m()}};
        ZRegisterScoreTableFamily(F::WA2022, wa.ops());
    }
    void TearDown() override
    {
        for (int f = 0; f < kScoreTableFamilyCount; ++f)
            ZRegisterScoreTableFamily(static_cast<F>(f), {});
        ZFreeAppGlobals();
    }
    StubFamily ageGroup, world, wa;
    test::ScriptedDialogs dialogs;
};

using CalcScoreFn = float (*)(const QString&, float);

TEST_F(TableConv, AgeGroupPerformanceToPoints)
{
    struct Case {
        const char* item;
        float perf;
        float ape2010;  // stop width 2, no clamp
        float ape2012;  // stop width 3, no clamp (Ape2016 the same)
        float ape2020;  // stop width 3, clamped (APE2024 the same)
    } cases[] = {
        {"JMPHigh___F10", 0.75f, 30, 30, 30},      // the last entry of 75
        {"JMPHigh___F10", 0.76f, 60, 60, 60},
        {"JMPHigh___F10", 0.80f, 130, 120, 120},   // width 3 reads 12..14 off one line
        {"JMPHigh___F10", 0.74f, 10, 0, 0},        // equal to index 0: the clamp gives 0
        {"JMPHigh___F10", 1.34f, 1000, 1000, 1000},
        {"JMPHigh___F10", 1.40f, 1060, 1120, 1000}, // beyond the top: extrapolated, or clamped
        {"SHD____100F12", 19.00f, 333.3333f, 333.3333f, 333.3333f},
        {"SHD____100F12", 16.90f, 1033.3333f, 1033.3333f, 1000},
        {"SHD____100F12", 20.03f, -10, -10, 0},    // worse than index 0: extrapolated below 0
        {"SHD____100F12", 20.00f, 0, 0, 0},
        {"SHD____100F12", 17.00f, 1000, 1000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.item)).arg(c.perf).toStdString());
        const QString item = QString::fromLatin1(c.item);
        EXPECT_NEAR(Ape2010CalcScore(item, c.perf), c.ape2010, 1e-3);
        EXPECT_NEAR(Ape2012CalcScore(item, c.perf), c.ape2012, 1e-3);
        EXPECT_NEAR(Ape2016CalcScore(item, c.perf), c.ape2012, 1e-3);
        EXPECT_NEAR(Ape2020CalcScore(item, c.perf), c.ape2020, 1e-3);
        EXPECT_NEAR(APE2024CalcScore(item, c.perf), c.ape2020, 1e-3);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(TableConv, AgeGroupScoreTruncatesExceptTheOldestFamily)
{
    EXPECT_NEAR(Ape2010Score(kSprint, true, 19.00f), 333.3333f, 1e-3);
    EXPECT_EQ(Ape2012Score(kSprint, true, 19.00f), 333.0f);
    EXPECT_EQ(Ape2016Score(kSprint, true, 19.00f), 333.0f);
    EXPECT_EQ(Ape2020Score(kSprint, true, 19.00f), 333.0f);
    EXPECT_EQ(APE2024Score(kSprint, true, 19.00f), 333.0f);
    // Truncation goes toward zero, also below 0.
    EXPECT_EQ(Ape2012Score(kSprint, true, 20.02f), -6.0f);
}

TEST_F(TableConv, ClampAnswersFromTheBoundsWithoutSearching)
{
    const int before = *ageGroup.reads;
    EXPECT_EQ(Ape2020CalcScore(kHighJump, 0.74f), 0.0f);
    EXPECT_EQ(APE2024CalcScore(kHighJump, 1.34f), 1000.0f);
    EXPECT_EQ(Ape2020CalcScore(kSprint, 21.0f), 0.0f);
    EXPECT_EQ(*ageGroup.reads, before);
}

TEST_F(TableConv, FlatEndsOfATable)
{
    // Below a flat floor the line through the bracket divides by zero: the failure goes to the caller.
    EXPECT_THROW(Ape2010CalcScore(kHighJump, 0.70f), std::domain_error);
    EXPECT_THROW(Ape2010CalcScore(kFloor, 21.00f), std::domain_error);
    EXPECT_THROW(Ape2010Score(kFloor, true, 21.00f), std::domain_error);
    // On a flat floor: its upper index.
    EXPECT_EQ(Ape2010CalcScore(kFloor, 20.00f), 10.0f);
    // On or beyond a flat top: the top index.
    EXPECT_EQ(Ape2010CalcScore(kShot, 8.00f), 1000.0f);
    EXPECT_EQ(Ape2010CalcScore(kShot, 9.00f), 1000.0f);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(TableConv, AgeGroupPointsToPerformance)
{
    EXPECT_FLOAT_EQ(Ape2010CalcPerf(kSprint, 730), 17.81f);                // index 73 exactly
    EXPECT_FLOAT_EQ(Ape2010CalcPerf(kSprint, 725), 17.825f);               // halfway between 72 and 73
    EXPECT_FLOAT_EQ(Ape2012Score(kHighJump, false, 0), 0.74f);
    EXPECT_FLOAT_EQ(Ape2020Score(kHighJump, false, 1000), 1.34f);
    EXPECT_FLOAT_EQ(APE2024Score(kHighJump, false, 15), 0.745f);           // between 74 and 75
    EXPECT_FLOAT_EQ(Ape2016CalcPerf(kHighJump, 1010), -0.1f);              // past the last index
    EXPECT_TRUE(dialogs.boxes().empty());

    // Negative points lie outside their two neighbours: reported, then extrapolated.
    dialogs.expectError(56662);
    EXPECT_FLOAT_EQ(Ape2010CalcPerf(kSprint, -5), 20.015f);
    dialogs.expectError(56662);
    EXPECT_FLOAT_EQ(Ape2010CalcPerf(kSprint, -15), -10.0f);  // index -1 reads 0
}

TEST_F(TableConv, AgeGroupItemWithoutTable)
{
    float low = 1, middle = 1, top = 1;
    EXPECT_FALSE(Ape2010ItemIsDefined(kUnknown));
    EXPECT_FALSE(Ape2010Bounds(kUnknown, low, middle, top));
    EXPECT_EQ(low + middle + top, 0.0f);
    EXPECT_TRUE(Ape2016Bounds(kHighJump, low, middle, top));
    EXPECT_FLOAT_EQ(low, 0.74f);
    EXPECT_FLOAT_EQ(middle, 0.99f);
    EXPECT_FLOAT_EQ(top, 1.34f);

    const struct {
        const char* family;
        CalcScoreFn fn;
    } calcs[] = {{"Ape2010", Ape2010CalcScore}, {"Ape2012", Ape2012CalcScore}, {"Ape2016", Ape2016CalcScore},
                 {"Ape2020", Ape2020CalcScore}, {"APE2024", APE2024CalcScore}};
    for (const auto& c : calcs) {
        SCOPED_TRACE(c.family);
        // The clamped families too: a field item without a table must not reach 1000 points.
        dialogs.expectPrefix(bracketError(kUnknown));
        EXPECT_EQ(c.fn(kUnknown, 7.5f), 0.0f);
    }
}

TEST_F(TableConv, HundredthsBeyond32BitsAreARangeError)
{
    EXPECT_THROW(Ape2010CalcScore(kSprint, 3.0e7f), platform::RangeError);
    EXPECT_THROW(Iaaf2017CalcScore(k100m, -3.0e7f), platform::RangeError);
    EXPECT_THROW(WA2022Score(k100m, false, 3.0e9f), platform::RangeError);
    EXPECT_THROW(Ape2012CalcPerf(kSprint, 3.0e12f), platform::RangeError);
    EXPECT_THROW(Ape2012CalcPerf(kSprint, 2.5e10f), platform::RangeError);
}

TEST_F(TableConv, EmptyFamilySlotsScoreZeroQuietly)
{
    for (int f = 0; f < kScoreTableFamilyCount; ++f)
        ZRegisterScoreTableFamily(static_cast<F>(f), {});
    float low, middle, top;
    EXPECT_FALSE(Ape2020ItemIsDefined(kHighJump));
    EXPECT_FALSE(WA2022Bounds(k100m, low, middle, top));
    EXPECT_EQ(Ape2010CalcScore(kHighJump, 1.0f), 0.0f);
    EXPECT_EQ(Ape2012Score(kHighJump, true, 1.0f), 0.0f);
    EXPECT_EQ(Ape2016Score(kHighJump, false, -5.0f), 0.0f);
    EXPECT_EQ(Ape2020CalcScore(kHighJump, 1.0f), 0.0f);
    EXPECT_EQ(APE2024CalcPerf(kHighJump, 500.0f), 0.0f);
    EXPECT_EQ(Iaaf2014CalcScore(k100m, 10.0f), 0.0f);
    EXPECT_EQ(Iaaf2014Score(k100m, true, 10.0f), 0.0f);
    EXPECT_EQ(Iaaf2017CalcScore(k100m, 10.0f), 0.0f);
    EXPECT_EQ(Iaaf2017Score(k100m, false, 700.0f), 0.0f);
    EXPECT_EQ(WA2022CalcScore(k100m, 10.0f), 0.0f);
    EXPECT_EQ(WA2022CalcPerf(k100m, 700), 0.0);
    EXPECT_EQ(WA2022Score(k100m, true, 10.0f), 0.0f);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(TableConv, World2014InterpolatesAndWalksNearlyFlatBrackets)
{
    // 3 cm per point: read off the line, beyond the ends too.
    EXPECT_NEAR(Iaaf2014CalcScore(kJavelin, 25.01f), 500.3333f, 1e-3);
    EXPECT_EQ(Iaaf2014Score(kJavelin, true, 25.01f), 500.0f);
    EXPECT_NEAR(Iaaf2014CalcScore(kJavelin, 10.00f), 0.0f, 1e-3);
    EXPECT_NEAR(Iaaf2014CalcScore(kJavelin, 52.06f), 1402.0f, 1e-3);
    // 1 cm per point: the walk gives the last index the performance reaches.
    EXPECT_EQ(Iaaf2014CalcScore(kShotTop, 10.00f), 500.0f);
    EXPECT_EQ(Iaaf2014CalcScore(kShotTop, 14.99f), 999.0f);
    // Far beyond a flat top the walk ends at 1400.
    EXPECT_EQ(Iaaf2014CalcScore(kShotTop, 50.00f), 1400.0f);
    EXPECT_EQ(Iaaf2014Score(kShotTop, true, 15.00f), 1400.0f);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(TableConv, World2017GivesTheLastEntryReached)
{
    const StubTable sprint = world100m();
    for (int p = 940; p <= 1690; ++p) {
        SCOPED_TRACE(p);
        int expected;
        if (p > sprint.at(1))
            expected = 1;
        else if (p < sprint.at(1400))
            expected = 1400;
        else {
            int lowestEqual = 0, lastSlower = 1;
            for (int i = 1400; i >= 1; --i) {
                if (sprint.at(i) == p)
                    lowestEqual = i;
                if (sprint.at(i) > p && lastSlower == 1)
                    lastSlower = i;
            }
            expected = lowestEqual ? lowestEqual : lastSlower;
        }
        EXPECT_EQ(Iaaf2017CalcScore(k100m, p / 100.0f), float(expected));
    }
    EXPECT_EQ(Iaaf2017Score(k100m, true, 18.00f), 1.0f);
    // Equal times down to the first entry: the first entry counts.
    StubTable slowStart{1, {}};
    for (int i = 1; i <= 1400; ++i)
        slowStart.values.push_back(i <= 3 ? 2500 : 2503 - i);
    world.tables[QStringLiteral("SHD____200M25")] = slowStart;
    ZRegisterScoreTableFamily(F::Iaaf2017, world.ops());
    EXPECT_EQ(Iaaf2017CalcScore(QStringLiteral("SHD____200M25"), 25.00f), 1.0f);
    EXPECT_EQ(Iaaf2017CalcScore(QStringLiteral("SHD____200M25"), 24.99f), 4.0f);
    EXPECT_EQ(Iaaf2017Score(k100m, true, 9.00f), 1400.0f);

    const StubTable jump = worldLongJump();
    for (int p = 495; p <= 980; ++p) {
        SCOPED_TRACE(p);
        int expected = p < jump.at(1) ? 1 : 1400;
        if (p >= jump.at(1) && p <= jump.at(1400))
            for (int i = 1; i <= 1400; ++i)
                if (jump.at(i) <= p)
                    expected = i;
        EXPECT_EQ(Iaaf2017CalcScore(kLongJump, p / 100.0f), float(expected));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(TableConv, WorldPointsToPerformanceReadsTheTable)
{
    const StubTable sprint = world100m();
    EXPECT_FLOAT_EQ(Iaaf2017Score(k100m, false, 700), 11.67f);
    EXPECT_FLOAT_EQ(Iaaf2014Score(k100m, false, 500.4f), sprint.at(500) / 100.0f);
    EXPECT_FLOAT_EQ(Iaaf2014Score(k100m, false, 500.5f), sprint.at(500) / 100.0f);  // halves to even
    EXPECT_FLOAT_EQ(Iaaf2017Score(k100m, false, 1401), -0.1f);
    EXPECT_FLOAT_EQ(Iaaf2017Score(k100m, false, 0), 0.0f);
    // Not defined: 0 without a box.
    EXPECT_EQ(Iaaf2014Score(kUnknown, true, 7.0f), 0.0f);
    EXPECT_EQ(Iaaf2017Score(kUnknown, false, 700), 0.0f);
    EXPECT_TRUE(dialogs.boxes().empty());

    dialogs.expectPrefix(bracketError(kUnknown));
    EXPECT_EQ(Iaaf2017CalcScore(kUnknown, 7.0f), 0.0f);
    dialogs.expectPrefix(bracketError(kUnknown));
    EXPECT_EQ(Iaaf2014CalcScore(kUnknown, 7.0f), 0.0f);
}

TEST_F(TableConv, World2022)
{
    const StubTable t = wa100m();
    ASSERT_EQ(t.at(70), 1166);
    EXPECT_EQ(WA2022CalcScore(k100m, 11.66f), 700.0f);
    EXPECT_EQ(WA2022CalcScore(k100m, 9.40f), 1400.0f);
    EXPECT_EQ(WA2022CalcScore(k100m, 9.46f), 1400.0f);
    EXPECT_EQ(WA2022CalcScore(k100m, 17.00f), 1.0f);
    // Index 0 stands for 1 point and index 1 for 10: the bottom bracket spans 9 points.
    ASSERT_EQ(t.at(0), 1679);
    ASSERT_EQ(t.at(1), 1672);
    EXPECT_EQ(WA2022CalcScore(k100m, 16.79f), 1.0f);
    EXPECT_EQ(WA2022CalcScore(k100m, 16.76f), 4.0f);  // 3 of 7 hundredths: 3 6/7 of 9 points, cut
    EXPECT_EQ(WA2022CalcScore(k100m, 16.73f), 8.0f);
    EXPECT_EQ(WA2022CalcScore(k100m, 16.72f), 10.0f);
    // Between two entries (a table without its rule): no point before it is reached.
    ASSERT_EQ(t.at(100), 1072);
    ASSERT_EQ(t.at(101), 1069);
    EXPECT_EQ(WA2022Score(k100m, true, 10.70f), 1006.0f);
    EXPECT_EQ(WA2022Score(k100m, true, 10.72f), 1000.0f);
    EXPECT_EQ(WA2022Score(k100m, true, 10.69f), 1010.0f);

    EXPECT_EQ(WA2022CalcPerf(k100m, 1500), 946.0);
    EXPECT_EQ(WA2022CalcPerf(k100m, -3), 1679.0);
    EXPECT_EQ(WA2022CalcPerf(k100m, 700), 1166.0);
    EXPECT_DOUBLE_EQ(WA2022CalcPerf(k100m, 1005), 1070.5);
    EXPECT_FLOAT_EQ(WA2022Score(k100m, false, 1005.4f), 10.70f);  // 1070.5 rounds to even
    EXPECT_FLOAT_EQ(WA2022Score(k100m, false, 700), 11.66f);

    float low, middle, top;
    EXPECT_TRUE(WA2022Bounds(k100m, low, middle, top));
    EXPECT_FLOAT_EQ(low, 16.79f);
    EXPECT_FLOAT_EQ(top, 9.46f);
    EXPECT_EQ(WA2022Score(kUnknown, true, 10.0f), 0.0f);
    EXPECT_TRUE(dialogs.boxes().empty());

    dialogs.expectErrorBox(34556, QStringLiteral("The low or high performances is incorrect for\r") + kUnknown);
    EXPECT_EQ(WA2022CalcScore(kUnknown, 10.0f), 0.0f);
}

}  // namespace
