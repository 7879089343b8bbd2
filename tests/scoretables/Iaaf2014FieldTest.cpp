// The 2014 world scoring tables of the jumps, throws, heptathlon and decathlon: every value against the
// points curve P(x) = a (x + b)^2 + c, worked here in double precision, and the shape of each table.
#include "Iaaf2014Field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using PerfAt = int (*)(int);

// Ties one lookup function to the curve constants it is held against and to four expected values.
// Tests that loop over kTables pick up a new row by themselves, while the shape tests name their
// items and need their own case.
struct FieldTable {
    const char* item;
    PerfAt perfAt;
    double a, b, c;
    bool combined;           // x in whole points, stored times 100; else x in metres, stored in cm
    // Expected values at 1, 700, 1000 and 1400 points, in the stored unit: 1711 is 17.11 m, and
    // 561500 is 5615 combined-event points.
    int at1, at700, at1000, at1400;
};

// The constants must match the unit of x in their row. Women's shot at 17.11 m gives 0.04384 *
// (17.11 + 675)^2 - 20000, about 1000.07, so 1711 is the entry for 1000 points.
const FieldTable kTables[] = {
    {"JMPHigh___F25", Iaaf2014_JMPHigh___F25_PerfAt, 38.46, 10.7, -5000, false, 71, 148, 180, 220},
    {"JMPPole___F25", Iaaf2014_JMPPole___F25_PerfAt, 3.914, 35, -5000, false, 75, 317, 416, 544},
    {"JMPLong___F25", Iaaf2014_JMPLong___F25_PerfAt, 1.9265, 49.75, -5000, false, 120, 465, 606, 789},
    {"JMPTrippleF25", Iaaf2014_JMPTrippleF25_PerfAt, 0.4161, 107.1, -5000, false, 254, 995, 1299, 1692},
    {"THRShotputF25", Iaaf2014_THRShotputF25_PerfAt, 0.04384, 675, -20000, false, 45, 1215, 1711, 2367},
    {"THRDiscus_F25", Iaaf2014_THRDiscus_F25_PerfAt, 0.0040277, 2227.3, -20000, false, 113, 3973, 5610, 7774},
    {"THRHammer_F25", Iaaf2014_THRHammer_F25_PerfAt, 0.0030965, 2540, -20000, false, 151, 4554, 6420, 8889},
    {"THRJavelinF25", Iaaf2014_THRJavelinF25_PerfAt, 0.0039252, 2256.2, -20000, false, 113, 4024, 5682, 7875},
    {"NTH______7F25", Iaaf2014_NTH______7F25_PerfAt, 0.000001581, 55990, -5000, true, 25300, 405500, 561500, 763500},
    {"JMPHigh___M25", Iaaf2014_JMPHigh___M25_PerfAt, 32.29, 11.534, -5000, false, 92, 176, 210, 255},
    {"JMPPole___M25", Iaaf2014_JMPPole___M25_PerfAt, 3.042, 39.39, -5000, false, 116, 390, 503, 648},
    {"JMPLong___M25", Iaaf2014_JMPLong___M25_PerfAt, 1.929, 48.41, -5000, false, 251, 595, 737, 920},
    {"JMPTrippleM25", Iaaf2014_JMPTrippleM25_PerfAt, 0.4611, 98.63, -5000, false, 552, 1256, 1545, 1919},
    {"THRShotputM25", Iaaf2014_THRShotputM25_PerfAt, 0.042172, 687.7, -20000, false, 98, 1291, 1797, 2466},
    {"THRDiscus_M25", Iaaf2014_THRDiscus_M25_PerfAt, 0.004007, 2232.6, -20000, false, 157, 4028, 5669, 7839},
    {"THRHammer_M25", Iaaf2014_THRHammer_M25_PerfAt, 0.0027549, 2693, -20000, false, 147, 4815, 6794, 9411},
    {"THRJavelinM25", Iaaf2014_THRJavelinM25_PerfAt, 0.0023615, 2908.7, -20000, false, 157, 5198, 7336, 10163},
    {"NTH_____10M25", Iaaf2014_NTH_____10M25_PerfAt, 0.0000009654, 71617, -5000, true, 35700, 522300, 721900, 980400},
};

// Returns a reference into the static array, so it stays valid. An unknown item throws, so a
// misspelt name in a case list fails the test rather than passing with nothing checked.
const FieldTable& table(const std::string& item)
{
    for (const auto& t : kTables)
        if (item == t.item)
            return t;
    throw std::invalid_argument(item);
}

// The 1400 stored values; element 0 is points 1.
std::vector<int> values(const FieldTable& t)
{
    // Position p - 1 holds the value for p points. The tests below rely on this shift: v[p] - v[p
    // - 1] is the step from p to p + 1 points.
    std::vector<int> v;
    for (int points = 1; points <= 1400; ++points)
        v.push_back(t.perfAt(points));
    return v;
}

// The points of a whole number of grid units (cm, or combined-event points).
double curve(const FieldTable& t, long long units)
{
    // Dividing by 100.0 keeps the centimetres; an integer division would turn 1711 into 17 m.
    const double x = t.combined ? double(units) : units / 100.0;
    return t.a * (x + t.b) * (x + t.b) + t.c;
}

// The least whole number of grid units whose points reach i, found by testing candidates.
long long leastReaching(const FieldTable& t, int i)
{
    // The positive root is taken because x + b is positive on the part of the curve the tables
    // use. The result is just a starting guess, which the two loops below correct for rounding.
    const double x = std::sqrt((i - t.c) / t.a) - t.b;
    long long units = static_cast<long long>(std::floor(t.combined ? x : x * 100.0));
    // First go down until the candidate falls short of i, then up to the first that reaches it. In
    // the reverse order the search would end one unit too low. For women's shot at 1000 points the
    // guess is floor(1710.88) = 1710, worth 999.47, so a single step up gives 1711.
    while (curve(t, units) >= i)
        --units;
    while (curve(t, units) < i)
        ++units;
    return units;
}

// The stored value of the inverse of the curve: ceil(100 x(i)), or 100 ceil(x(i)).
long long inverseValue(const FieldTable& t, int i)
{
    // Solves for x directly and rounds up, without testing candidates, as a second route to the
    // same value. Combined events round before the factor 100, so the result stays a whole number
    // of points: 7219 becomes 721900.
    const double x = std::sqrt((i - t.c) / t.a) - t.b;
    return t.combined ? 100 * static_cast<long long>(std::ceil(x)) : static_cast<long long>(std::ceil(100.0 * x));
}

// Runs of equal neighbouring values: {value, first points, length}.
struct ValueRun {
    // The member first counts points from 1, not positions in the vector.
    int value, first, length;
};

std::vector<ValueRun> runs(const std::vector<int>& v)
{
    std::vector<ValueRun> out;
    for (int k = 0; k < int(v.size()); ++k) {
        // Compares with the latest run alone, so a value that came back later would open a second
        // run. The values 116, 117, 117, 117, 118 give {116, 1, 1}, {117, 2, 3} and {118, 5, 1}.
        if (!out.empty() && out.back().value == v[k])
            ++out.back().length;
        else
            out.push_back({v[k], k + 1, 1});
    }
    return out;
}

// Collects the different step sizes between fromPoints and toPoints, the step into toPoints
// included. Two ranges that share an end point therefore cover their steps once without a gap.
// toPoints must not exceed the size of v, since the last read is v[toPoints - 1].
std::set<int> steps(const std::vector<int>& v, int fromPoints = 1, int toPoints = 1400)
{
    std::set<int> s;
    for (int p = fromPoints; p < toPoints; ++p)
        s.insert(v[p] - v[p - 1]);
    return s;
}

TEST(Iaaf2014FieldTables, EveryValueIsTheLeastPerformanceWhosePointsReachTheIndex)
{
    for (const auto& t : kTables) {
        SCOPED_TRACE(t.item);
        const std::vector<int> v = values(t);
        // Mismatches are counted separately for the two methods, so a failure shows whether the
        // table disagrees with the candidate search, the rounded inverse or both. The loop carries
        // on after a mismatch and reports each one.
        int byCandidates = 0, byInverse = 0;
        for (int i = 1; i <= 1400; ++i) {
            const long long units = leastReaching(t, i);
            // The search works in whole points for combined events, while the table stores
            // hundredths of them.
            const long long expected = t.combined ? 100 * units : units;
            if (v[i - 1] != expected) {
                ++byCandidates;
                ADD_FAILURE() << "points " << i << ": stored " << v[i - 1] << ", curve " << expected;
            }
            if (v[i - 1] != inverseValue(t, i)) {
                ++byInverse;
                ADD_FAILURE() << "points " << i << ": stored " << v[i - 1] << ", inverse " << inverseValue(t, i);
            }
        }
        EXPECT_EQ(byCandidates, 0);
        EXPECT_EQ(byInverse, 0);
    }
}

TEST(Iaaf2014FieldTables, WorkedPointsOfTheCurve)
{
    // Checks the curve function itself against hand-worked numbers on both sides of 1000 points:
    // 1710 cm falls short and 1711 cm reaches it. In the decathlon 7218 falls short and 7219
    // reaches, hence the stored 721900.
    const FieldTable& shot = table("THRShotputF25");
    EXPECT_NEAR(curve(shot, 1711), 1000.07, 0.005);
    EXPECT_NEAR(curve(shot, 1710), 999.47, 0.005);
    const FieldTable& decathlon = table("NTH_____10M25");
    EXPECT_NEAR(curve(decathlon, 7219), 1000.07, 0.005);
    EXPECT_NEAR(curve(decathlon, 7218), 999.92, 0.005);
}

TEST(Iaaf2014FieldTables, ValuesAtChosenPointsAndOutOfRange)
{
    // Starts at the largest int so that the first table replaces it. The final minimum over the
    // tables is 45, the women's shot at 1 point.
    int smallest = INT_MAX;
    for (const auto& t : kTables) {
        SCOPED_TRACE(t.item);
        EXPECT_EQ(t.perfAt(1), t.at1);
        EXPECT_EQ(t.perfAt(700), t.at700);
        EXPECT_EQ(t.perfAt(1000), t.at1000);
        EXPECT_EQ(t.perfAt(1400), t.at1400);
        // Zero and negative points must give 0 and points above 1400 must give -10, right out to
        // the limits of int. Neither result can be confused with an entry, as the entries are
        // checked to be positive below.
        for (int points : {0, -1, -1400, INT_MIN})
            EXPECT_EQ(t.perfAt(points), 0) << points;
        for (int points : {1401, 1402, 100000, INT_MAX})
            EXPECT_EQ(t.perfAt(points), -10) << points;

        const std::vector<int> v = values(t);
        smallest = std::min(smallest, *std::min_element(v.begin(), v.end()));
        EXPECT_GT(*std::min_element(v.begin(), v.end()), 0);
        // Equal neighbours pass this check, as they must: the jumps repeat values.
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << "falls somewhere";
        if (t.combined) {
            EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](int x) { return x % 100 == 0; }));
        }
    }
    EXPECT_EQ(smallest, 45);
}

TEST(Iaaf2014FieldTables, JumpsHoldEveryWholeCentimetreInRunsOfStatedLengths)
{
    const struct {
        const char* item;
        int distinct;
        // Inclusive bounds on how many consecutive points values share one centimetre value.
        int shortest, longest;  // run lengths, apart from the exceptions below
        // The table begins at 1 and ends at 1400 points, which can cut a run short. In the men's
        // high jump 255 covers 1396 to 1400 alone, a run of 5 where the others have 8 or 9.
        int firstRun, lastRun;  // 0: the end runs follow the rule too
    } cases[] = {
        {"JMPHigh___F25", 150, 7, 10, 0, 0},
        {"JMPPole___F25", 470, 2, 4, 0, 0},
        {"JMPLong___F25", 670, 1, 3, 0, 0},
        {"JMPHigh___M25", 164, 8, 9, 0, 5},
        {"JMPPole___M25", 533, 2, 3, 1, 0},
        {"JMPLong___M25", 670, 1, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const std::vector<int> v = values(table(c.item));
        EXPECT_EQ(steps(v), (std::set<int>{0, 1}));
        // With steps of 0 or 1 no centimetre is skipped, so the span gives the number of distinct
        // values: 220 - 71 + 1 = 150 for the women's high jump. The run count must agree.
        EXPECT_EQ(v.back() - v.front() + 1, c.distinct);
        const std::vector<ValueRun> r = runs(v);
        EXPECT_EQ(int(r.size()), c.distinct);
        for (std::size_t k = 0; k < r.size(); ++k) {
            // The general bounds apply unless this is an end run with a stated length, which then
            // has to match exactly.
            int lo = c.shortest, hi = c.longest;
            if (k == 0 && c.firstRun)
                lo = hi = c.firstRun;
            if (k + 1 == r.size() && c.lastRun)
                lo = hi = c.lastRun;
            EXPECT_GE(r[k].length, lo) << r[k].value << " from " << r[k].first;
            EXPECT_LE(r[k].length, hi) << r[k].value << " from " << r[k].first;
        }
    }

    // The first run of 10 in the women's high jump.
    const std::vector<ValueRun> high = runs(values(table("JMPHigh___F25")));
    // The search stops at the earliest run of ten, which covers 328 to 337 points. The assertion
    // after it must come before the iterator is dereferenced.
    const auto ten = std::find_if(high.begin(), high.end(), [](const ValueRun& r) { return r.length == 10; });
    ASSERT_NE(ten, high.end());
    EXPECT_EQ(ten->value, 108);
    EXPECT_EQ(ten->first, 328);
}

TEST(Iaaf2014FieldTables, TripleJumpsStepByTwoAtTheBottomAndShareSomeValuesAbove)
{
    // The counts have to fit together. For women 1393 distinct values plus 7 repeats make 1400
    // entries. Their 1399 steps are 46 twos, 7 zeros and 1346 ones, which add up to 1438 = 1692 -
    // 254. Changing one column without the others breaks this.
    const struct {
        const char* item;
        int distinct;
        int lastDoubleStepTo;  // steps 1 or 2 up to these points, 0 or 1 above
        int doubleSteps;
        int pairs;             // runs of two; none longer
        int firstPairValue, firstPairAt, lastPairValue, lastPairAt;
    } cases[] = {
        {"JMPTrippleF25", 1393, 945, 46, 7, 1371, 1072, 1692, 1399},
        {"JMPTrippleM25", 1360, 290, 8, 40, 1114, 555, 1910, 1390},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const std::vector<int> v = values(table(c.item));
        // The step into lastDoubleStepTo belongs to this range, and the next range starts with the
        // step out of it.
        EXPECT_EQ(steps(v, 1, c.lastDoubleStepTo), (std::set<int>{1, 2}));
        EXPECT_EQ(steps(v, c.lastDoubleStepTo, 1400), (std::set<int>{0, 1}));
        int doubles = 0, lastDoubleTo = 0;
        for (int p = 1; p < 1400; ++p)
            if (v[p] - v[p - 1] == 2) {
                // At position p the step leads to p + 1 points, so that is what is kept as its
                // end.
                ++doubles;
                lastDoubleTo = p + 1;
            }
        EXPECT_EQ(doubles, c.doubleSteps);
        EXPECT_EQ(lastDoubleTo, c.lastDoubleStepTo);

        std::vector<ValueRun> pairs;
        for (const ValueRun& r : runs(v)) {
            // Runs longer than two are rejected here, so counting runs of exactly two accounts for
            // the repeated values.
            EXPECT_LE(r.length, 2) << r.value << " from " << r.first;
            if (r.length == 2)
                pairs.push_back(r);
        }
        EXPECT_EQ(int(std::set<int>(v.begin(), v.end()).size()), c.distinct);
        // Stops the test on a wrong count, because front() and back() below need a list that is
        // not empty.
        ASSERT_EQ(int(pairs.size()), c.pairs);
        EXPECT_EQ(pairs.front().value, c.firstPairValue);
        EXPECT_EQ(pairs.front().first, c.firstPairAt);
        EXPECT_EQ(pairs.back().value, c.lastPairValue);
        EXPECT_EQ(pairs.back().first, c.lastPairAt);
    }
}

TEST(Iaaf2014FieldTables, ThrowsAndCombinedEventsRiseAtEveryPointsValue)
{
    const struct {
        const char* item;
        // Step sizes in stored units, so 400 in a combined event means 4 points. No set contains
        // 0, which means no two neighbours may be equal.
        std::set<int> steps;
    } cases[] = {
        {"THRShotputF25", {1, 2}},   {"THRDiscus_F25", {5, 6}},      {"THRHammer_F25", {6, 7}},
        {"THRJavelinF25", {5, 6}},   {"NTH______7F25", {400, 500, 600}},
        {"THRShotputM25", {1, 2}},   {"THRDiscus_M25", {5, 6}},      {"THRHammer_M25", {6, 7}},
        {"THRJavelinM25", {7, 8}},   {"NTH_____10M25", {600, 700, 800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const std::vector<int> v = values(table(c.item));
        EXPECT_EQ(steps(v), c.steps);
        EXPECT_EQ(std::set<int>(v.begin(), v.end()).size(), 1400u);
    }
    const std::vector<int> heptathlon = values(table("NTH______7F25"));
    // The set above shows that a step of 400 occurs but not how often. Adding the comparison
    // counts it, a true result being worth 1.
    int fours = 0;
    for (int p = 1; p < 1400; ++p)
        fours += heptathlon[p] - heptathlon[p - 1] == 400;
    EXPECT_EQ(fours, 1);
}

TEST(Iaaf2014FieldTables, GainShrinksTowardTheTop)
{
    // The curve is quadratic, so the higher the score, the less extra performance one more point
    // takes. Positions 0 and 100 are 1 and 101 points, a hundred steps: 169 cm at the bottom
    // against 163 cm from 1300 to 1400.
    const std::vector<int> shot = values(table("THRShotputF25"));
    EXPECT_NEAR((shot[100] - shot[0]) / 100.0, 1.69, 0.005);
    EXPECT_NEAR((shot[1399] - shot[1299]) / 100.0, 1.63, 0.005);
    // Gain over the first hundred points against the last hundred, in every table.
    for (const auto& t : kTables) {
        SCOPED_TRACE(t.item);
        const std::vector<int> v = values(t);
        EXPECT_GT(v[100] - v[0], v[1399] - v[1299]);
    }
}

TEST(Iaaf2014FieldTables, StatedValuesAtTheEdges)
{
    // Literal values that do not depend on the curve helpers. An item may appear more than once,
    // with short stretches that show where a run begins and ends: 107 at 327 points, 108 from 328
    // to 337, 109 at 338.
    const struct {
        const char* item;
        int first;                 // points of the first value
        std::vector<int> values;   // at first, first + 1, ...
    } cases[] = {
        {"JMPHigh___F25", 327, {107, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 109}},
        {"JMPHigh___M25", 1395, {254, 255, 255, 255, 255, 255}},
        {"JMPTrippleF25", 1398, {1691, 1692, 1692}},
        {"JMPTrippleF25", 1071, {1370, 1371, 1371, 1372}},
        {"JMPTrippleM25", 554, {1113, 1114, 1114, 1115}},
        {"JMPTrippleM25", 1389, {1909, 1910, 1910, 1911}},
        {"JMPPole___M25", 1, {116, 117, 117, 117, 118}},
        {"THRShotputF25", 1, {45}},
        {"THRShotputF25", 1400, {2367}},
        {"NTH_____10M25", 1, {35700}},
        {"NTH_____10M25", 1400, {980400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const FieldTable& t = table(c.item);
        // The list length sets how far to read, so first plus the number of values must not run
        // past 1401.
        for (std::size_t k = 0; k < c.values.size(); ++k)
            EXPECT_EQ(t.perfAt(c.first + int(k)), c.values[k]) << "points " << c.first + int(k);
    }
}

TEST(Iaaf2014FieldTables, MenAgainstWomen)
{
    // The men's hammer starts 4 cm below the women's, draws level at 9 and 10 points and stays
    // ahead from 11. The three branches pin both ends of that crossing.
    const std::vector<int> hammerM = values(table("THRHammer_M25")), hammerW = values(table("THRHammer_F25"));
    EXPECT_EQ(hammerM[0], 147);
    EXPECT_EQ(hammerW[0], 151);
    for (int p = 1; p <= 1400; ++p) {
        SCOPED_TRACE(p);
        if (p <= 8)
            EXPECT_LT(hammerM[p - 1], hammerW[p - 1]);
        else if (p <= 10)
            EXPECT_EQ(hammerM[p - 1], hammerW[p - 1]);
        else
            EXPECT_GT(hammerM[p - 1], hammerW[p - 1]);
    }
    // Discus and javelin have no such crossing, so the men's value must be greater at each points
    // value.
    for (const auto& [men, women] : {std::pair{"THRDiscus_M25", "THRDiscus_F25"}, std::pair{"THRJavelinM25", "THRJavelinF25"}}) {
        SCOPED_TRACE(men);
        const std::vector<int> m = values(table(men)), w = values(table(women));
        for (int k = 0; k < 1400; ++k)
            EXPECT_GT(m[k], w[k]) << "points " << k + 1;
    }
}

}  // namespace
