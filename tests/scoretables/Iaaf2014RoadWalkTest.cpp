// The 2014 world tables of the road races and the race walks: every entry against its whole-second curve
// (worked in integers), the held departures, exact-equality scores, telling values, steps and runs, the
// sentinels, the family's bounds and the tables that are known only in part.
#include "Iaaf2014Road.h"
#include "Iaaf2014Walk.h"
#include "scoretables/iaaf2014/Iaaf2014PerfToScore.h"

#include "ExactDecimal.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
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


// One table function next to the curve it is held against, points = a (B - T)^2, with T in whole
// seconds. The function returns hundredths, so 210400 means 2104 s. The coefficient stays as text
// so that its digits and scale can be taken as integers, and the at-columns are typed in rather
// than worked out, which checks the curve's own constants as well.
struct CurveTable {
    const char* code;
    int (*perfAt)(int);
    const char* a;      // points per second squared
    const char* base;   // B, the time worth 0 points, as h:mm:ss
    int at1, at700, at1000, at1400;
};

// The code is the key that table() and departureAt() look up, so it must match the spelling in the
// other lists of this file. A new row joins the loops over kTables by itself, but the family test
// compares the array's length with the sizes of the road and walk families.
const CurveTable kTables[] = {
    {"RDR_100000F25", Iaaf2014_RDR_100000F25_PerfAt, "0.000000874", "17:00:00", 6013000, 3289900, 2737400, 2117700},
    {"RDR__10000F25", Iaaf2014_RDR__10000F25_PerfAt, "0.0001742", "1:15:00", 442400, 249500, 210400, 166500},
    {"RDR__15000F25", Iaaf2014_RDR__15000F25_PerfAt, "0.0000732", "1:55:05", 678800, 381200, 320800, 253100},
    {"RDR__17600F25", Iaaf2014_RDR__17600F25_PerfAt, "0.000063", "2:03:58", 731200, 410400, 345300, 272300},
    {"RDR__20000F25", Iaaf2014_RDR__20000F25_PerfAt, "0.0000396", "2:35:57", 919800, 515200, 433100, 341100},
    {"RDR__21100F25", Iaaf2014_RDR__21100F25_PerfAt, "0.0000353", "2:45:00", 973100, 544600, 457700, 360200},
    {"RDR__25000F25", Iaaf2014_RDR__25000F25_PerfAt, "0.0000228", "3:22:24", 1193400, 660300, 552100, 430700},
    {"RDR__30000F25", Iaaf2014_RDR__30000F25_PerfAt, "0.00001426", "4:12:03", 1485800, 811600, 674800, 521400},
    {"RDR__42200F25", Iaaf2014_RDR__42200F25_PerfAt, "0.00000595", "6:20:00", 2239000, 1195300, 983500, 746000},
    {"RDR_100000M25", Iaaf2014_RDR_100000M25_PerfAt, "0.000001765", "13:30:00", 4784700, 2868500, 2479700, 2043600},
    {"RDR__15000M25", Iaaf2014_RDR__15000M25_PerfAt, "0.0002162", "1:21:08", 479900, 306800, 271700, 232300},
    {"RDR__17600M25", Iaaf2014_RDR__17600M25_PerfAt, "0.0001852", "1:27:30", 517600, 330500, 292600, 250000},
    {"RDR__20000M25", Iaaf2014_RDR__20000M25_PerfAt, "0.0001147", "1:50:29", 653500, 415800, 367600, 313500},
    {"RDR__21100M25", Iaaf2014_RDR__21100M25_PerfAt, "0.000102", "1:57:00", 692000, 440000, 388800, 331500},
    {"RDR__25000M25", Iaaf2014_RDR__25000M25_PerfAt, "0.00006765", "2:22:16", 841400, 531900, 469100, 398600},
    {"RDR__30000M25", Iaaf2014_RDR__30000M25_PerfAt, "0.00004353", "2:55:31", 1037900, 652000, 573800, 485900},
    {"RDR__42200M25", Iaaf2014_RDR__42200M25_PerfAt, "0.0000191", "4:20:00", 1537100, 954600, 836400, 703800},
    {"WLK___5000F25", Iaaf2014_WLK___5000F25_PerfAt, "0.0001927", "1:02:00", 364700, 181400, 144100, 102400},
    {"WLK__10000F25", Iaaf2014_WLK__10000F25_PerfAt, "0.0000463", "2:06:58", 747100, 372900, 297000, 211900},
    {"WLK__20000F25", Iaaf2014_WLK__20000F25_PerfAt, "0.00001113", "4:20:00", 1530000, 766900, 612100, 438400},
    {"WLK__30000F25", Iaaf2014_WLK__30000F25_PerfAt, "0.0000041", "7:05:10", 2501600, 1244300, 989200, 703100},
    {"WLK__50000F25", Iaaf2014_WLK__50000F25_PerfAt, "0.000001164", "13:10:00", 4647300, 2287700, 1808900, 1271900},
    {"WLK__10000M25", Iaaf2014_WLK__10000M25_PerfAt, "0.0000921", "1:38:40", 581500, 316300, 262400, 202100},
    {"WLK__20000M25", Iaaf2014_WLK__20000M25_PerfAt, "0.0000231", "3:20:00", 1179100, 649500, 542000, 421500},
    {"WLK__30000M25", Iaaf2014_WLK__30000M25_PerfAt, "0.00000791", "5:30:00", 1944400, 1039200, 855600, 649600},
    {"WLK__35000M25", Iaaf2014_WLK__35000M25_PerfAt, "0.00000522", "6:39:00", 2350200, 1235900, 1009900, 756300},
    {"WLK__50000M25", Iaaf2014_WLK__50000M25_PerfAt, "0.000002124", "10:20:00", 3651300, 1904600, 1550100, 1152600},
};

// Entries held instead of the curve's value; each is the value of the score below it.
struct Departure {
    // Must equal a code in kTables. The value in held is in hundredths, as perfAt returns it.
    const char* code;
    int points;
    int held;
};

// At these scores no whole second is worth exactly that many points. For 1196 of RDR__15000M25,
// 2516 s is worth 1195.998 and 2515 s already 1197.01; for 1340 of WLK___5000F25, 1083 s is worth
// 1339.99 and 1082 s 1341.01. The bare curve takes the faster second, while the table keeps the
// slower one.
const Departure kDepartures[] = {
    {"RDR__15000M25", 1196, 251600}, {"RDR__15000M25", 1236, 247700}, {"RDR__15000M25", 1262, 245200},
    {"RDR__15000M25", 1283, 243200}, {"RDR__15000M25", 1302, 241400}, {"RDR__15000M25", 1318, 239900},
    {"RDR__15000M25", 1333, 238500}, {"RDR__15000M25", 1347, 237200}, {"RDR__15000M25", 1361, 235900},
    {"RDR__15000M25", 1373, 234800}, {"RDR__15000M25", 1385, 233700}, {"RDR__15000M25", 1396, 232700},
    {"WLK___5000F25", 1340, 108300}, {"WLK___5000F25", 1382, 104200},
};

// Each colon folds the finished field into the total, and the last field, which has no colon after
// it, is folded in by the return. "1:15:00" gives 1, then 75, then 4500. Characters other than
// digits and colons are not rejected.
std::int64_t seconds(const std::string& hms)
{
    std::int64_t total = 0, part = 0;
    for (char c : hms) {
        if (c == ':') {
            total = total * 60 + part;
            part = 0;
        } else {
            part = part * 10 + (c - '0');
        }
    }
    return total * 60 + part;
}

// Whole-number worth of a time: A (B - T)^2 compared with s 10^k, where a = A 10^-k.
std::int64_t worthScaled(const CurveTable& t, std::int64_t time)
{
    // The time is in whole seconds, so callers divide a table entry by 100 first. It must not be
    // slower than B, because the square below would hide the negative sign and give such a time a
    // worth.
    const std::int64_t d = seconds(t.base) - time;
    return decimal(t.a).digits * d * d;
}

// Carries the same factor 10^k as worthScaled, so the two can be compared as integers with no
// rounding. With a = 0.00001113 the factor is 10^8, and 1113 points become 111300000000.
std::int64_t scoreScaled(const CurveTable& t, int points) { return points * pow10(decimal(t.a).scale); }

// The curve's entry: 100 T for the largest whole second T below B with A (B - T)^2 >= s 10^k.
int curveEntry(const CurveTable& t, int points)
{
    const Decimal a = decimal(t.a);
    const std::int64_t need = scoreScaled(t, points);
    // For d of 0 or more this changes from false to true just once as d grows, which is what lets
    // the two loops below find the least d by single steps.
    auto reaches = [&](std::int64_t d) { return a.digits * d * d >= need; };
    // The floating-point root is only a starting guess, and the integer test settles the answer.
    // For RDR__10000F25 at 1000 points the root is 2395.94, cut to 2395; that falls short, 2396
    // reaches, and 4500 - 2396 = 2104 s gives 210400.
    auto d = static_cast<std::int64_t>(std::sqrt(static_cast<double>(need) / static_cast<double>(a.digits)));
    while (d > 1 && reaches(d - 1))
        --d;
    // Keeps the time strictly faster than B, since d = 0 would be the time worth 0 points.
    d = std::max<std::int64_t>(d, 1);
    while (!reaches(d))
        ++d;
    return static_cast<int>((seconds(t.base) - d) * 100);
}

// Returns a reference into the static array, so it stays valid for the whole run. The search is
// linear and the first match wins.
const CurveTable& table(const std::string& code)
{
    for (const CurveTable& t : kTables)
        if (code == t.code)
            return t;
    // A misspelt code in one of the lists ends its test with this exception instead of quietly
    // checking another table.
    throw std::out_of_range(code);
}

// A null result means the curve's own value applies. One side of the comparison is turned into
// std::string because comparing two char pointers would compare addresses, not text.
const Departure* departureAt(const CurveTable& t, int points)
{
    for (const Departure& d : kDepartures)
        if (std::string(d.code) == t.code && d.points == points)
            return &d;
    return nullptr;
}

// step(p) is the fall from p to p + 1 points.
int step(const CurveTable& t, int points) { return t.perfAt(points) - t.perfAt(points + 1); }

TEST(Iaaf2014RoadWalk, EveryEntryIsAPositiveWholeSecond)
{
    for (const CurveTable& t : kTables) {
        SCOPED_TRACE(t.code);
        for (int p = 1; p <= 1400; ++p) {
            const int v = t.perfAt(p);
            // The out-of-range results 0 and -10 would fail here too, so a range check that is off
            // by one at 1 or 1400 shows up. The break limits the output to one failure per table.
            if (v <= 0 || v % 100 != 0) {
                ADD_FAILURE() << "at " << p << ": " << v;
                break;
            }
        }
    }
}

TEST(Iaaf2014RoadWalk, EveryEntryIsTheCurveExceptTheListedDepartures)
{
    for (const CurveTable& t : kTables) {
        SCOPED_TRACE(t.code);
        for (int p = 1; p <= 1400; ++p) {
            const Departure* d = departureAt(t, p);
            // A listed departure replaces the curve's value, and the other scores must match the
            // integer curve exactly, with no tolerance.
            const int expected = d ? d->held : curveEntry(t, p);
            if (t.perfAt(p) != expected) {
                ADD_FAILURE() << "at " << p << ": " << t.perfAt(p) << ", expected " << expected;
                break;
            }
        }
    }
}

TEST(Iaaf2014RoadWalk, DeparturesHoldOneSecondMoreThanTheCurveAndRepeatTheScoreBelow)
{
    for (const Departure& d : kDepartures) {
        SCOPED_TRACE(std::string(d.code) + " at " + std::to_string(d.points));
        const CurveTable& t = table(d.code);
        // Ties the list to the curve: a row whose score does not really differ from the curve by
        // one second fails here, so the list cannot be used to excuse some other wrong entry.
        EXPECT_EQ(curveEntry(t, d.points), d.held - 100);
        EXPECT_EQ(t.perfAt(d.points), d.held);
        EXPECT_EQ(t.perfAt(d.points - 1), d.held);
    }
    // The stated example: 1196 holds the value of 1195, not 251500.
    EXPECT_EQ(Iaaf2014_RDR__15000M25_PerfAt(1195), 251600);
    EXPECT_EQ(Iaaf2014_RDR__15000M25_PerfAt(1196), 251600);
    EXPECT_EQ(Iaaf2014_RDR__15000M25_PerfAt(1197), 251500);
}

// The bare curve would give 1340 and 1341 of WLK___5000F25 the same 108200. Holding 108300 at 1340
// moves the equal pair down to 1339 and 1340, so the upper score of a pair is the one that must be
// listed.
TEST(Iaaf2014RoadWalk, EqualNeighboursOnlyAtTheDepartures)
{
    for (const CurveTable& t : kTables) {
        SCOPED_TRACE(t.code);
        for (int p = 2; p <= 1400; ++p) {
            EXPECT_LE(t.perfAt(p), t.perfAt(p - 1)) << "rises at " << p;
            if (t.perfAt(p) == t.perfAt(p - 1)) {
                EXPECT_NE(departureAt(t, p), nullptr) << "equals the score below at " << p;
            }
        }
    }
}

TEST(Iaaf2014RoadWalk, ExactEqualityScoresGiveTheTimeThatEarnsThemExactly)
{
    struct Hit {
        const char* code;
        int points;
        int value;
    };
    // Times whose distance from B makes the worth come out whole. For RDR__17600F25 the distances
    // are 1000, 2000, 3000 and 4000 s, and with a = 0.000063 they earn 63 times 1, 4, 9 and 16.
    const Hit kHits[] = {
        {"RDR__17600F25", 63, 643800},   {"RDR__17600F25", 252, 543800},  {"RDR__17600F25", 567, 443800},
        {"RDR__17600F25", 1008, 343800}, {"RDR__20000F25", 990, 435700},  {"RDR__25000F25", 570, 714400},
        {"RDR__42200F25", 595, 1280000}, {"RDR_100000M25", 706, 2860000}, {"RDR__21100M25", 102, 602000},
        {"RDR__21100M25", 408, 502000},  {"RDR__21100M25", 918, 402000},  {"WLK__20000F25", 1113, 560000},
        {"WLK__30000F25", 410, 1551000}, {"WLK__30000M25", 791, 980000},  {"WLK__35000M25", 522, 1394000},
    };
    for (const Hit& h : kHits) {
        SCOPED_TRACE(std::string(h.code) + " at " + std::to_string(h.points));
        const CurveTable& t = table(h.code);
        // Proves first that the hit is exact, then that the table keeps it. If the table needed
        // more than the score instead of at least the score, the entry would be one second faster:
        // 559900 instead of 560000 at 1113 of WLK__20000F25.
        EXPECT_EQ(worthScaled(t, h.value / 100), scoreScaled(t, h.points));
        EXPECT_EQ(t.perfAt(h.points), h.value);
    }
}

TEST(Iaaf2014RoadWalk, StatedValuesAtOneSevenHundredThousandAndFourteenHundred)
{
    // These numbers do not pass through curveEntry, so a wrong coefficient or base time shared by
    // the table and its row above would still be caught.
    for (const CurveTable& t : kTables) {
        SCOPED_TRACE(t.code);
        EXPECT_EQ(t.perfAt(1), t.at1);
        EXPECT_EQ(t.perfAt(700), t.at700);
        EXPECT_EQ(t.perfAt(1000), t.at1000);
        EXPECT_EQ(t.perfAt(1400), t.at1400);
    }
}

TEST(Iaaf2014RoadWalk, FurtherTellingValues)
{
    struct Row {
        const char* code;
        int at2, at100, at500, at1200, at1399;   // 0: not stated
    };
    const Row kRows[] = {
        {"WLK___5000F25", 361800, 299900, 210900, 122400, 102500},
        {"WLK__10000M25", 577200, 487700, 359000, 231000, 202200},
        {"WLK__20000M25", 1170500, 991900, 734700, 479200, 421700},
        {"WLK__30000M25", 1929700, 1624400, 1184900, 748300, 650000},
        {"WLK__35000M25", 2332100, 1956300, 1415200, 877800, 0},
        {"WLK__50000M25", 3622900, 3033800, 2185700, 1343000, 0},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.code);
        const CurveTable& t = table(r.code);
        // Pairs each column with its score, so that one loop can pass over the columns left at 0,
        // here the 1399 of the 35 km and 50 km walks.
        const std::pair<int, int> kAt[] = {{2, r.at2}, {100, r.at100}, {500, r.at500}, {1200, r.at1200}, {1399, r.at1399}};
        for (const auto& [points, value] : kAt)
            if (value != 0) {
                EXPECT_EQ(t.perfAt(points), value) << "at " << points;
            }
    }

    struct Case {
        const char* code;
        int points;
        int value;
    };
    // Mostly neighbours of special scores: 790 and 792 surround the exact hit at 791, 521 and 523
    // the one at 522, and 1339 and 1381 are the lower halves of the two held pairs of the women's
    // 5 km walk.
    const Case kCases[] = {
        {"WLK__30000M25", 790, 980600},  {"WLK__30000M25", 792, 979300},  {"WLK__35000M25", 521, 1394900},
        {"WLK__35000M25", 523, 1393000}, {"WLK__35000M25", 660, 1269500}, {"WLK__35000M25", 661, 1268700},
        {"WLK___5000F25", 1339, 108300}, {"WLK___5000F25", 1381, 104200}, {"WLK___5000F25", 1382, 104200},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(c.points));
        EXPECT_EQ(table(c.code).perfAt(c.points), c.value);
    }
}

TEST(Iaaf2014RoadWalk, MensWalkStepsAsStated)
{
    struct Steps {
        const char* code;
        int largest;      // from 1 to 2 points
        int smallest;
        int smallestAt;   // first from this score to the next
        int tailFrom;     // from this score on every step is tailLow or tailLow + 100
        int tailLow;
    };
    const Steps kSteps[] = {
        {"WLK__10000M25", 4300, 100, 696, 662, 100},   {"WLK__20000M25", 8600, 200, 1231, 1175, 200},
        {"WLK__30000M25", 14700, 400, 1274, 1254, 400}, {"WLK__35000M25", 18100, 500, 1340, 1340, 500},
        {"WLK__50000M25", 28400, 900, 1187, 1187, 900},
    };
    for (const Steps& s : kSteps) {
        SCOPED_TRACE(s.code);
        const CurveTable& t = table(s.code);
        int largest = INT_MIN, smallest = INT_MAX, smallestAt = 0;
        // Stops at 1399 because the step from 1400 would read 1401, whose -10 is a marker and not
        // a time.
        for (int p = 1; p < 1400; ++p) {
            largest = std::max(largest, step(t, p));
            // The strict comparison keeps the first score at which the smallest step occurs, which
            // is what smallestAt states; with <= it would end up at the last.
            if (step(t, p) < smallest) {
                smallest = step(t, p);
                smallestAt = p;
            }
            // Whole seconds make the steps alternate between two sizes around the curve's real
            // spacing of 1 / (2 a d). For the 10 km walk at 1400 points d is 3899 s, the spacing
            // is about 1.39 s, and so the steps are 100 or 200.
            if (p >= s.tailFrom) {
                EXPECT_TRUE(step(t, p) == s.tailLow || step(t, p) == s.tailLow + 100)
                    << "step " << step(t, p) << " from " << p;
            }
        }
        EXPECT_EQ(largest, s.largest);
        EXPECT_EQ(step(t, 1), s.largest);
        EXPECT_EQ(smallest, s.smallest);
        EXPECT_EQ(smallestAt, s.smallestAt);
    }
}

// Near 1400 points this curve gains a point in slightly less than a second (about 0.96 s), so
// steps of 0 and 100 are expected there, and the last step of 200 starts at 1254. The largest step
// is the first, 364700 - 361800 = 2900.
TEST(Iaaf2014RoadWalk, Womens5000WalkStepsAndRuns)
{
    const CurveTable& t = table("WLK___5000F25");
    int largest = INT_MIN, lastAbove100 = 0, repeats = 0;
    std::vector<int> repeatAt;
    for (int p = 1; p < 1400; ++p) {
        largest = std::max(largest, step(t, p));
        if (step(t, p) > 100)
            lastAbove100 = p;
        if (step(t, p) == 0) {
            ++repeats;
            // Records the lower score of an equal pair, so 1339 and 1381 here are the departures
            // listed as 1340 and 1382.
            repeatAt.push_back(p);
        }
        if (p >= 1255) {
            EXPECT_TRUE(step(t, p) == 0 || step(t, p) == 100) << "step " << step(t, p) << " from " << p;
        }
    }
    EXPECT_EQ(largest, 2900);
    EXPECT_EQ(step(t, 1), 2900);
    EXPECT_EQ(lastAbove100, 1254);
    EXPECT_EQ(step(t, 1254), 200);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(repeatAt, (std::vector<int>{1339, 1381}));
}

// Where the steps are stated to shrink towards 1400, no step exceeds the one before it by more than a second.
TEST(Iaaf2014RoadWalk, WalkStepNeverGrowsByMoreThanOneSecond)
{
    for (const char* code : {"WLK___5000F25", "WLK__10000M25", "WLK__20000M25", "WLK__30000M25", "WLK__35000M25",
                             "WLK__50000M25"}) {
        SCOPED_TRACE(code);
        const CurveTable& t = table(code);
        // The second step reads the entry at p + 2, so p ends at 1398 to stay inside the table.
        // The allowance of 100 covers the rounding to whole seconds, which makes neighbouring
        // steps waver by one second even while the real spacing shrinks.
        for (int p = 1; p + 1 < 1400; ++p)
            EXPECT_LE(step(t, p + 1) - step(t, p), 100)
                << "step " << step(t, p) << " from " << p << ", then " << step(t, p + 1);
    }
}

TEST(Iaaf2014RoadWalk, OutOfRangeGivesZeroBelowAndMinusTenAbove)
{
    // The two extreme integers are there to catch a table that does arithmetic on the score, or
    // indexes with it, before it has checked the range.
    const std::pair<int, int> kCases[] = {{0, 0}, {-1, 0}, {INT_MIN, 0}, {1401, -10}, {INT_MAX, -10}};
    for (const CurveTable& t : kTables)
        for (const auto& [points, result] : kCases) {
            SCOPED_TRACE(std::string(t.code) + " at " + std::to_string(points));
            EXPECT_EQ(t.perfAt(points), result);
        }
}

TEST(Iaaf2014RoadWalk, FamilyFindsEachTableAndItsBoundsEqualTheTable)
{
    // The curve tables, the men's 10 km, which repeats where no second is worth a point, and the three walks
    // filled from their stated entries.
    EXPECT_EQ(kIaaf2014RoadTables.size() + kIaaf2014WalkTables.size(), std::size(kTables) + 1 + 3);
    for (const CurveTable& t : kTables) {
        SCOPED_TRACE(t.code);
        const QString code = QString::fromLatin1(t.code);
        const TScoreTableEntry* entry = Iaaf2014Tables().find(code);
        // The entry is dereferenced on the next line, so the test has to stop here when the lookup
        // finds nothing; tables later in the list are then not checked.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->perfAt, t.perfAt);
        // Goes through the lookup by code as well as the direct call, including 0 and 1401, so the
        // out-of-range results must pass through the family unchanged.
        for (int p : {0, 1, 700, 1400, 1401})
            EXPECT_EQ(Iaaf2014TablePerf(code, p), t.perfAt(p));

        // No table entry is negative, so an output that the call leaves unset shows up as -1 in
        // the comparisons below.
        int low = -1, middle = -1, top = -1;
        EXPECT_TRUE(Iaaf2014TableBounds(code, low, middle, top));
        EXPECT_EQ(low, t.perfAt(1));
        EXPECT_EQ(middle, t.perfAt(700));
        EXPECT_EQ(top, t.perfAt(1400));
        EXPECT_EQ(low, t.at1);
        EXPECT_EQ(middle, t.at700);
        EXPECT_EQ(top, t.at1400);
    }
}

// This table is not in kTables, because the comparison with curveEntry allows repeats only as
// listed departures, and here there are 246 of them. Known entries, the number of repeats and
// their spread are checked instead.
TEST(Iaaf2014RoadWalk, MensTenKilometresHoldsEveryKnownEntryAndRepeatsWhereNoSecondIsWorthAPoint)
{
    const struct {
        int points;
        int value;
    } known[] = {
        {1, 310600},    {100, 271400},  {200, 253400},  {300, 239600},  {400, 227900},  {487, 218900},
        {488, 218900},  {500, 217700},  {600, 208400},  {700, 199900},  {800, 191900},  {900, 184500},
        {1000, 177400}, {1100, 170700}, {1200, 164300}, {1300, 158100}, {1398, 152300}, {1399, 152300},
        {1400, 152200},
    };
    for (const auto& k : known)
        EXPECT_EQ(Iaaf2014_RDR__10000M25_PerfAt(k.points), k.value) << "at " << k.points;
    int repeats = 0, first = 0, bigSteps = 0;
    for (int p = 2; p <= 1400; ++p) {
        const int step = Iaaf2014_RDR__10000M25_PerfAt(p - 1) - Iaaf2014_RDR__10000M25_PerfAt(p);
        // The short circuit means that repeats goes up only on a zero step, and first is set on
        // the first of them. It holds the upper score of the pair: 487 and 488 share 218900, so
        // first is 488.
        if (step == 0 && repeats++ == 0)
            first = p;
        if (step == 0) {
            EXPECT_NE(Iaaf2014_RDR__10000M25_PerfAt(p + 1), Iaaf2014_RDR__10000M25_PerfAt(p)) << "three at " << p;
        }
        // A negative step means that the time rises with the points, so the 0 expected of bigSteps
        // states that the table never rises.
        if (step < 0)
            ++bigSteps;
    }
    EXPECT_EQ(repeats, 246);
    EXPECT_EQ(first, 488);
    EXPECT_EQ(bigSteps, 0);
    // The pairs come more often towards 1400: one between 401 and 500, 40 between 1301 and 1399.
    const auto pairsWithin = [](int first, int last) {
        int n = 0;
        // Here p is the lower score of a pair and stops before last, so both halves lie within the
        // stated range.
        for (int p = first; p < last; ++p)
            n += Iaaf2014_RDR__10000M25_PerfAt(p) == Iaaf2014_RDR__10000M25_PerfAt(p + 1);
        return n;
    };
    EXPECT_EQ(pairsWithin(401, 500), 1);
    EXPECT_EQ(pairsWithin(1301, 1399), 40);
    int low = 0, middle = 0, top = 0;
    EXPECT_TRUE(Iaaf2014TableBounds(QStringLiteral("RDR__10000M25"), low, middle, top));
    EXPECT_EQ(low, 310600);
    EXPECT_EQ(middle, 199900);
    EXPECT_EQ(top, 152200);
}

TEST(Iaaf2014RoadWalk, EveryTableIsGenerated)
{
    // A table entered in one of these lists of incomplete tables makes the test fail, even if all
    // its checked values are right.
    EXPECT_TRUE(kIaaf2014RoadTablesIncomplete.empty());
    EXPECT_TRUE(kIaaf2014WalkTablesIncomplete.empty());
    EXPECT_TRUE(Iaaf2014IncompleteItems().isEmpty());
}

}  // namespace
