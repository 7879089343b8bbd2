// The 2014 world tables of the middle and long distances: every entry against its curve, the held
// departures, the telling values, the order of the entries, the sentinels and the family's bounds.
#include "Iaaf2014Middle.h"
#include "scoretables/iaaf2014/Iaaf2014PerfToScore.h"

#include "ExactDecimal.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using test::Decimal;
using test::decimal;
using test::pow10;


// The constants are kept as text so that curveEntry can take their decimal digits exactly, while
// curveEntryDouble converts the same text to double. Writing them as double literals would lose
// the exact route.
struct MiddleTable {
    const char* code;
    int (*perfAt)(int);
    const char* a;   // points per second squared
    const char* b;   // seconds: the time worth 0 points
    // Expected times in hundredths of a second at 1, 700, 1000 and 1400 points. They fall from
    // left to right because a faster time earns more.
    int at1, at700, at1000, at1400;
};

// In the men's 800 row one point needs sqrt(1 / 0.198), about 2.247 s, below 182 s. That leaves
// 179.753 s, cut to 17975.
const MiddleTable kTables[] = {
    {"LOD____600F25", Iaaf2014_LOD____600F25_PerfAt, "0.1192", "184", 18110, 10736, 9240, 7562},
    {"LOD____800F25", Iaaf2014_LOD____800F25_PerfAt, "0.06826", "250", 24617, 14873, 12896, 10678},
    {"LOD___1000F25", Iaaf2014_LOD___1000F25_PerfAt, "0.0382", "330", 32488, 19463, 16820, 13856},
    {"LOD___1500F25", Iaaf2014_LOD___1500F25_PerfAt, "0.0134", "540", 53136, 31144, 26682, 21677},
    {"LOD___1760F25", Iaaf2014_LOD___1760F25_PerfAt, "0.01165", "580", 57073, 33487, 28702, 23334},
    {"LOD___2000F25", Iaaf2014_LOD___2000F25_PerfAt, "0.006766", "750", 73784, 42835, 36555, 29511},
    {"LOD___3000F25", Iaaf2014_LOD___3000F25_PerfAt, "0.002539", "1200", 118015, 67492, 57242, 45743},
    {"LOD___3520F25", Iaaf2014_LOD___3520F25_PerfAt, "0.002157", "1296.3", 127476, 72662, 61541, 49066},
    {"LOD___5000F25", Iaaf2014_LOD___5000F25_PerfAt, "0.000808", "2100", 206482, 116922, 98751, 78368},
    {"LOD__10000F25", Iaaf2014_LOD__10000F25_PerfAt, "0.0001712", "4500", 442357, 247792, 208315, 164035},
    {"LOD____600M25", Iaaf2014_LOD____600M25_PerfAt, "0.367", "131", 12934, 8732, 7880, 6923},
    {"LOD____800M25", Iaaf2014_LOD____800M25_PerfAt, "0.198", "182", 17975, 12254, 11093, 9791},
    {"LOD___1000M25", Iaaf2014_LOD___1000M25_PerfAt, "0.1074", "240", 23694, 15926, 14350, 12582},
    {"LOD___1500M25", Iaaf2014_LOD___1500M25_PerfAt, "0.04066", "385", 38004, 25379, 22817, 19944},
    {"LOD___1760M25", Iaaf2014_LOD___1760M25_PerfAt, "0.0351", "415", 40966, 27378, 24621, 21528},
    {"LOD___2000M25", Iaaf2014_LOD___2000M25_PerfAt, "0.02181", "528", 52122, 34884, 31387, 27464},
    {"LOD___3000M25", Iaaf2014_LOD___3000M25_PerfAt, "0.00815", "840", 82892, 54693, 48971, 42553},
    {"LOD___3520M25", Iaaf2014_LOD___3520M25_PerfAt, "0.00703", "904.8", 89287, 58924, 52764, 45854},
    {"LOD___5000M25", Iaaf2014_LOD___5000M25_PerfAt, "0.002778", "1440", 142102, 93802, 84002, 73009},
    {"LOD__10000M25", Iaaf2014_LOD__10000M25_PerfAt, "0.000524", "3150", 310631, 199419, 176855, 151544},
};

// The entries that the tables hold instead of the curve's value.
struct Departure {
    const char* code;
    int points;
    // Both numbers are stored so that the tests can confirm the curve really gives the first while
    // the table returns the second.
    int curve;
    int held;
};

// Six rows hold one hundredth less than the curve. The last differs in kind: it repeats the 64030
// of the entry at 325 points, where the curve gives 64000.
const Departure kDepartures[] = {
    {"LOD__10000F25", 1070, 200000, 199999}, {"LOD___5000F25", 202, 160000, 159999},
    {"LOD___5000F25", 808, 110000, 109999},  {"LOD__10000M25", 131, 265000, 264999},
    {"LOD__10000M25", 524, 215000, 214999},  {"LOD__10000M25", 1179, 165000, 164999},
    {"LOD___3000M25", 326, 64000, 64030},
};

// The curve's entry in whole numbers: 100 b - s, with s the least whole number where A s^2 >= p 10^(4+k).
int curveEntry(const MiddleTable& t, int points)
{
    // The constant a is digits / 10^scale and s is in hundredths of a second, so a * (s / 100)^2
    // >= points becomes an integer comparison once both sides are multiplied by 10^(4 + scale).
    // The largest right side is 1400 * 10^11, for the scale of 7 in 0.0001712, which fits easily
    // in 64 bits.
    const Decimal a = decimal(t.a);
    const Decimal b = decimal(t.b);
    const std::int64_t need = points * pow10(4 + a.scale);
    auto reaches = [&](std::int64_t s) { return a.digits * s * s >= need; };
    // The floating-point root just supplies a starting point near the answer; the integer test
    // decides. For the men's 800 at 496 points the root is about 5005.05, so s becomes 5006 and
    // the entry 18200 - 5006 = 13194.
    auto s = static_cast<std::int64_t>(std::sqrt(static_cast<double>(need) / static_cast<double>(a.digits)));
    // Going down while the next smaller s still reaches, then up if s itself falls short, leaves
    // the least s even when the root was rounded the wrong way. The guard keeps s from going
    // negative, where squares would grow again.
    while (s > 0 && reaches(s - 1))
        --s;
    while (!reaches(s))
        ++s;
    // The division has no remainder as long as b has at most two decimals: 1296.3 gives 12963 *
    // 100 / 10 = 129630. Taking s as the least that reaches rounds the time down.
    return static_cast<int>(b.digits * 100 / pow10(b.scale) - s);
}

// The curve evaluated in double precision in the one order that matches the exact value.
int curveEntryDouble(const MiddleTable& t, int points)
{
    const double a = std::stod(t.a);
    const double b = std::stod(t.b);
    // Rounding matters most where the exact time is a whole hundredth. At 495 points in the men's
    // 800 the result must be 13200, and a value slightly below that before the floor would give
    // 13199. Rearranging this expression can therefore change entries.
    return static_cast<int>(std::floor((b - std::sqrt(points / a)) * 100.0));
}

// True when the curve passes exactly through a whole hundredth of a second, so that the inequality
// in curveEntry is met with equality. Men's 800 at 495 points: 198 * 5000^2 = 495 * 10^7.
bool isExactHit(const MiddleTable& t, int points)
{
    const Decimal a = decimal(t.a);
    const Decimal b = decimal(t.b);
    // Recovers s by undoing the subtraction in curveEntry, so both must convert b in the same way.
    const std::int64_t s = b.digits * 100 / pow10(b.scale) - curveEntry(t, points);
    return a.digits * s * s == points * pow10(4 + a.scale);
}

// Returns null where the table is expected to follow the curve. The code is compared as a string
// because comparing the two char pointers would compare addresses.
const Departure* departureAt(const MiddleTable& t, int points)
{
    for (const Departure& d : kDepartures)
        if (std::string(d.code) == t.code && d.points == points)
            return &d;
    return nullptr;
}

// Throws on an unknown code, so a typing error in a case list cannot go unnoticed.
const MiddleTable& table(const std::string& code)
{
    for (const MiddleTable& t : kTables)
        if (code == t.code)
            return t;
    throw std::out_of_range(code);
}

TEST(Iaaf2014Middle, EveryEntryIsTheCurveExceptTheSevenDepartures)
{
    for (const MiddleTable& t : kTables) {
        SCOPED_TRACE(t.code);
        for (int p = 1; p <= 1400; ++p) {
            const Departure* d = departureAt(t, p);
            // A listed departure replaces the curve's value and is not an allowed alternative: the
            // table would also fail if it held the curve's value there.
            const int expected = d ? d->held : curveEntry(t, p);
            if (t.perfAt(p) != expected) {
                ADD_FAILURE() << "at " << p << ": " << t.perfAt(p) << ", curve gives " << expected;
                // Leaves this table at its first mismatch and goes on to the next, which keeps the
                // output short if a whole table is shifted.
                break;
            }
        }
    }
}

TEST(Iaaf2014Middle, DoubleEvaluationInTheStatedOrderMatchesTheExactCurve)
{
    // Compares the two calculations with each other, without reading the tables, so the departures
    // play no part here.
    for (const MiddleTable& t : kTables) {
        SCOPED_TRACE(t.code);
        for (int p = 1; p <= 1400; ++p)
            if (curveEntryDouble(t, p) != curveEntry(t, p)) {
                ADD_FAILURE() << "at " << p << ": double " << curveEntryDouble(t, p) << ", exact "
                              << curveEntry(t, p);
                break;
            }
    }
}

TEST(Iaaf2014Middle, DeparturesLieOnExactHitsAndDifferFromTheCurve)
{
    for (const Departure& d : kDepartures) {
        SCOPED_TRACE(std::string(d.code) + " at " + std::to_string(d.points));
        const MiddleTable& t = table(d.code);
        // The departures sit where the curve needs no rounding. Men's 3000 at 326 points: 326 /
        // 0.00815 = 40000, whose root is 200 s, and 840 - 200 = 640 s, or 64000.
        EXPECT_TRUE(isExactHit(t, d.points));
        EXPECT_EQ(curveEntry(t, d.points), d.curve);
        EXPECT_EQ(t.perfAt(d.points), d.held);
    }
}

TEST(Iaaf2014Middle, EighteenExactHitsOfWhichElevenHoldTheCurve)
{
    struct Hit {
        const char* code;
        int points;
        int value;
    };
    // These exact hits keep the curve's value. Together with the seven departures they make up the
    // 18 counted below, so moving an entry from one list to the other leaves the total unchanged.
    const Hit kHeld[] = {
        {"LOD___1000F25", 382, 23000},  {"LOD___1500F25", 134, 44000}, {"LOD___1500F25", 536, 34000},
        {"LOD___1500F25", 1206, 24000}, {"LOD___1760F25", 466, 38000}, {"LOD____600F25", 298, 13400},
        {"LOD____600F25", 1192, 8400},  {"LOD___1000M25", 1074, 14000}, {"LOD___1760M25", 351, 31500},
        {"LOD___3000M25", 1304, 44000}, {"LOD____800M25", 495, 13200},
    };
    for (const Hit& h : kHeld) {
        SCOPED_TRACE(std::string(h.code) + " at " + std::to_string(h.points));
        const MiddleTable& t = table(h.code);
        EXPECT_TRUE(isExactHit(t, h.points));
        EXPECT_EQ(t.perfAt(h.points), h.value);
    }

    // The sweep works the other way round from the loop above: it finds the exact hits from the
    // constants and requires each to be in one of the two lists. A changed a or b would show up
    // here as an unlisted hit or a different total.
    int hits = 0;
    for (const MiddleTable& t : kTables)
        for (int p = 1; p <= 1400; ++p)
            if (isExactHit(t, p)) {
                ++hits;
                bool known = departureAt(t, p) != nullptr;
                for (const Hit& h : kHeld)
                    known = known || (std::string(h.code) == t.code && h.points == p);
                EXPECT_TRUE(known) << t.code << " has an unlisted exact hit at " << p;
            }
    EXPECT_EQ(hits, 18);
}

TEST(Iaaf2014Middle, StatedValuesAtOneSevenHundredThousandAndFourteenHundred)
{
    for (const MiddleTable& t : kTables) {
        SCOPED_TRACE(t.code);
        EXPECT_EQ(t.perfAt(1), t.at1);
        EXPECT_EQ(t.perfAt(700), t.at700);
        EXPECT_EQ(t.perfAt(1000), t.at1000);
        EXPECT_EQ(t.perfAt(1400), t.at1400);
    }
}

TEST(Iaaf2014Middle, TellingValuesAroundHitsAndDepartures)
{
    struct Case {
        const char* code;
        int points;
        int value;
    };
    // Neighbours are included to show the entry in its surroundings. Men's 3000 goes 64061, 64030,
    // 64030, 63969 from 324 to 327, while the women's 10000 still falls on both sides of its
    // departure at 1070.
    const Case kCases[] = {
        {"LOD____800M25", 1, 17975},     {"LOD____800M25", 494, 13205},   {"LOD____800M25", 495, 13200},
        {"LOD____800M25", 496, 13194},   {"LOD____800M25", 1400, 9791},   {"LOD___3000M25", 324, 64061},
        {"LOD___3000M25", 325, 64030},   {"LOD___3000M25", 326, 64030},   {"LOD___3000M25", 327, 63969},
        {"LOD___3000M25", 1303, 44015},  {"LOD___3000M25", 1304, 44000},  {"LOD___3000M25", 1305, 43984},
        {"LOD__10000F25", 1069, 200116}, {"LOD__10000F25", 1070, 199999}, {"LOD__10000F25", 1071, 199883},
        {"LOD___5000F25", 201, 160123},  {"LOD___5000F25", 202, 159999},  {"LOD___5000F25", 203, 159876},
        {"LOD___5000F25", 807, 110061},  {"LOD___5000F25", 808, 109999},  {"LOD___5000F25", 809, 109938},
        {"LOD__10000M25", 130, 265191},  {"LOD__10000M25", 131, 264999},  {"LOD__10000M25", 132, 264809},
        {"LOD__10000M25", 524, 214999},  {"LOD__10000M25", 1179, 164999}, {"LOD___1500F25", 133, 44037},
        {"LOD___1500F25", 134, 44000},   {"LOD___1500F25", 135, 43962},   {"LOD___1500F25", 536, 34000},
        {"LOD___1500F25", 1206, 24000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(c.points));
        EXPECT_EQ(table(c.code).perfAt(c.points), c.value);
    }
}

TEST(Iaaf2014Middle, EntriesFallStrictlyButForTheMens3000Pair)
{
    int equalPairs = 0;
    for (const MiddleTable& t : kTables) {
        SCOPED_TRACE(t.code);
        // Starts at 2 because each entry is compared with the one before it. Entry 1 is covered
        // too: it may not be smaller than entry 2, which must be positive.
        for (int p = 2; p <= 1400; ++p) {
            EXPECT_GT(t.perfAt(p), 0) << "at " << p;
            EXPECT_LE(t.perfAt(p), t.perfAt(p - 1)) << "rises at " << p;
            // Equality is tolerated by the check above but accepted at one place alone, the
            // departure at 326 points that repeats its neighbour. The count after the loops also
            // fails if that pair disappears.
            if (t.perfAt(p) == t.perfAt(p - 1)) {
                ++equalPairs;
                EXPECT_EQ(std::string(t.code), "LOD___3000M25");
                EXPECT_EQ(p, 326);
            }
        }
    }
    EXPECT_EQ(equalPairs, 1);
}

TEST(Iaaf2014Middle, OutOfRangeGivesZeroBelowAndMinusTenAbove)
{
    // Points paired with the expected result. INT_MIN and INT_MAX test the range checks at the
    // limits of int.
    const std::vector<std::pair<int, int>> kCases = {{0, 0}, {-1, 0}, {-2, 0}, {INT_MIN, 0}, {1401, -10}, {INT_MAX, -10}};
    for (const MiddleTable& t : kTables)
        for (const auto& [points, result] : kCases) {
            SCOPED_TRACE(std::string(t.code) + " at " + std::to_string(points));
            EXPECT_EQ(t.perfAt(points), result);
        }
}

TEST(Iaaf2014Middle, FamilyFindsEachTableAndItsBoundsEqualTheTable)
{
    // Equal sizes, together with finding each code below, show that the family has no table beyond
    // those listed here.
    EXPECT_EQ(kIaaf2014MiddleTables.size(), std::size(kTables));
    EXPECT_TRUE(kIaaf2014MiddleTablesIncomplete.empty());
    for (const MiddleTable& t : kTables) {
        SCOPED_TRACE(t.code);
        const QString code = QString::fromLatin1(t.code);
        const TScoreTableEntry* entry = Iaaf2014Tables().find(code);
        // The entry is dereferenced next, so a missing one must end the test here; this also skips
        // the remaining tables.
        ASSERT_NE(entry, nullptr);
        // Compares function addresses: the family must lead to the very function tested above, not
        // to another with equal values.
        EXPECT_EQ(entry->perfAt, t.perfAt);
        for (int p : {1, 494, 700, 1400})
            EXPECT_EQ(Iaaf2014TablePerf(code, p), t.perfAt(p));

        // No entry is negative, so a bound that was left unset shows up as -1.
        int low = -1, middle = -1, top = -1;
        EXPECT_TRUE(Iaaf2014TableBounds(code, low, middle, top));
        EXPECT_EQ(low, t.at1);
        EXPECT_EQ(middle, t.at700);
        EXPECT_EQ(top, t.at1400);
    }
    // A middle-distance code without a table has none.
    EXPECT_EQ(Iaaf2014TablePerf(QStringLiteral("LOD___4000M25"), 700), 0);
}

}  // namespace
