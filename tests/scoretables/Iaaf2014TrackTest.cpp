// The 2014 world scoring tables of the sprints, hurdles, relays and steeplechases: every entry against the
// points rule worked exactly in integers, the listed departures, chosen entries and the shape of each table.
#include "Iaaf2014Track.h"

#include "ExactDecimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using test::pow10;


using PerfAt = int (*)(int);

// All times are in hundredths of a second. The value in rule is what the points rule gives at that
// score, held is what the table returns; both are written down so that the test can confirm the
// rule's side before it puts the held value in its place.
struct Departure {
    int points, held, rule;
};

// A time of t hundredths is worth floor(a (b - t/100)^2) points, above 1400 counting as 1400.
// a = aDigits / 10^aScale; b in hundredths.
struct TrackTable {
    // The key that table() looks up; the lists in the tests below must spell it the same way.
    const char* item;
    PerfAt perfAt;
    // The coefficient as an integer, so that a worth can be calculated without rounding: 24.63 is
    // stored as 2463 with scale 2.
    std::int64_t aDigits;
    int aScale;
    std::int64_t bHundredths;
    std::vector<Departure> departures;
    int at1, at100, at500, at700, at1000, at1200, at1400;
};

// The listed departures lie at times worth a whole number of points, or one point below. For
// SHD____100F25, 14.50 s is worth exactly 558, yet the table already holds it at 557; 12.00 s is
// worth exactly 992, yet the table holds 12.01 s there. That second one is the only departure
// slower than the rule.
const TrackTable kTables[] = {
    {"SHD____100M25", Iaaf2014_SHD____100M25_PerfAt, 2463, 2, 1700, {}, 1679, 1498, 1249, 1167, 1063, 1002, 946},
    {"SHD____200M25", Iaaf2014_SHD____200M25_PerfAt, 508, 2, 3550, {}, 3505, 3106, 2557, 2376, 2147, 2013, 1889},
    {"SHD____300M25", Iaaf2014_SHD____300M25_PerfAt, 183, 2, 5720, {}, 5646, 4980, 4067, 3764, 3382, 3159, 2954},
    {"SHD____400M25", Iaaf2014_SHD____400M25_PerfAt, 1021, 3, 7900, {}, 7801, 6910, 5687, 5281, 4770, 4471, 4197},
    {"SHD____100F25", Iaaf2014_SHD____100F25_PerfAt, 992, 2, 2200, {{557, 1450, 1451}, {992, 1201, 1200}},
     2168, 1882, 1490, 1360, 1196, 1100, 1012},
    {"SHD____200F25", Iaaf2014_SHD____200F25_PerfAt, 2242, 3, 4550, {}, 4483, 3882, 3056, 2783, 2438, 2236, 2051},
    {"SHD____300F25", Iaaf2014_SHD____300F25_PerfAt, 7, 1, 7700,
     {{280, 5699, 5700}, {630, 4699, 4700}, {1120, 3699, 3700}}, 7580, 6504, 5027, 4537, 3920, 3559, 3227},
    {"SHD____400F25", Iaaf2014_SHD____400F25_PerfAt, 335, 3, 11000, {{1206, 4999, 5000}},
     10827, 9272, 7136, 6428, 5536, 5014, 4535},
    {"HDL____110M25", Iaaf2014_HDL____110M25_PerfAt, 766, 2, 2580, {{765, 1580, 1581}},
     2543, 2218, 1772, 1624, 1437, 1328, 1228},
    {"HDL____400M25", Iaaf2014_HDL____400M25_PerfAt, 546, 3, 9550, {{1365, 4549, 4550}},
     9414, 8196, 6523, 5969, 5270, 4861, 4486},
    {"HDL____100F25", Iaaf2014_HDL____100F25_PerfAt, 398, 2, 3000, {}, 2949, 2498, 1879, 1673, 1415, 1263, 1124},
    {"HDL____400F25", Iaaf2014_HDL____400F25_PerfAt, 208567, 6, 13000, {}, 12781, 10810, 8103, 7206, 6075, 5414, 4807},
    {"REL4X100__M25", Iaaf2014_REL4X100__M25_PerfAt, 1236, 3, 6950, {}, 6860, 6050, 4938, 4570, 4105, 3834, 3584},
    {"REL4X200__M25", Iaaf2014_REL4X200__M25_PerfAt, 29767, 5, 14400, {}, 14216, 12567, 10301, 9550, 8603, 8050, 7542},
    {"REL4X400__M25", Iaaf2014_REL4X400__M25_PerfAt, 5026, 5, 33400, {},
     32953, 28939, 23425, 21598, 19294, 17948, 16710},
    {"REL4X100__F25", Iaaf2014_REL4X100__F25_PerfAt, 393, 3, 9800, {}, 9640, 8204, 6233, 5579, 4755, 4274, 3831},
    {"REL4X200__F25", Iaaf2014_REL4X200__F25_PerfAt, 795, 4, 21200, {}, 20845, 17653, 13269, 11816, 9984, 8914, 7929},
    {"REL4X400__F25", Iaaf2014_REL4X400__F25_PerfAt, 1562, 5, 48000, {},
     47199, 39998, 30108, 26830, 22697, 20282, 18061},
    {"STP___2000M25", Iaaf2014_STP___2000M25_PerfAt, 1023, 5, 66000, {},
     65011, 56113, 43892, 39841, 34734, 31750, 29006},
    {"STP___3000M25", Iaaf2014_STP___3000M25_PerfAt, 4316, 6, 102000, {},
     100477, 86778, 67963, 61727, 53865, 49270, 45046},
    {"STP___2000F25", Iaaf2014_STP___2000F25_PerfAt, 45, 4, 88000, {{1125, 37999, 38000}},
     86509, 73092, 54666, 48559, 40859, 36360, 32222},
    {"STP___3000F25", Iaaf2014_STP___3000F25_PerfAt, 1323, 6, 151000, {},
     148250, 123507, 89524, 78260, 64059, 55761, 48131},
};

// The reference points into the static array and stays valid for the whole run. An unknown item
// throws, so a misspelt row ends its test instead of checking nothing.
const TrackTable& table(const std::string& item)
{
    for (const auto& t : kTables)
        if (item == t.item)
            return t;
    throw std::invalid_argument(item);
}

// The exact worth of a time: numerator over 10^(aScale + 4), before the whole-number part is taken.
struct Worth {
    std::int64_t numerator, denominator;
    // Integer division drops the fraction, which equals the floor because the numerator is a
    // square times a positive coefficient and so never negative.
    std::int64_t whole() const { return numerator / denominator; }
    bool exact() const { return numerator % denominator == 0; }
};

// The distance is in hundredths, so its square carries a factor of 10^4, and that is the 4 added
// to the scale. For SHD____100F25 at 12.00 s this gives 992 * 1000 * 1000 over 10^6, exactly 992.
// Within the tables the numerator stays near 1.4 * 10^13 at most, far inside 64 bits. A time
// slower than b must not be passed, as the square would lose the sign.
Worth worth(const TrackTable& t, std::int64_t hundredths)
{
    const std::int64_t d = t.bHundredths - hundredths;
    return {t.aDigits * d * d, pow10(t.aScale + 4)};
}

// The entries that the rule gives (departures not applied); element 0 is points 1.
std::vector<int> ruleEntries(const TrackTable& t)
{
    // Multiplying the points by this denominator, instead of dividing the worth, keeps the
    // comparisons below in whole numbers.
    const std::int64_t den = pow10(t.aScale + 4);
    std::vector<int> out;
    for (std::int64_t p = 1; p <= 1400; ++p) {
        // The slowest time worth p or more: the least distance d below b with a d^2 >= p.
        auto d = static_cast<std::int64_t>(std::sqrt(double(p * den) / double(t.aDigits)));
        // The square root in floating point may land on either side of the answer. This loop
        // corrects a guess that is too large and the next one a guess that is too small, so the
        // integers alone decide.
        while (d > 1 && t.aDigits * (d - 1) * (d - 1) >= p * den)
            --d;
        while (t.aDigits * d * d < p * den)
            ++d;
        // A time that reaches p may be worth more than p, and then p has no time of its own. For
        // SHD____100M25 at 1000 points, 10.63 s is worth 999.41 and 10.62 s 1002.55, so 1000
        // repeats the 1063 of 999.
        const std::int64_t time = t.bHundredths - d;
        // Worth exactly p (1400 takes every faster time too); otherwise the entry below repeats.
        if (p == 1400 || t.aDigits * d * d / den == p)
            out.push_back(int(time));
        else if (out.empty())
            throw std::logic_error("no time is worth 1 point");
        else
            out.push_back(out.back());
    }
    return out;
}

// Reads back what the table really returns, departures included. Index k holds the entry of k + 1
// points, which is why the tests below subtract 1 from a score before they index.
std::vector<int> entries(const TrackTable& t)
{
    std::vector<int> v;
    for (int points = 1; points <= 1400; ++points)
        v.push_back(t.perfAt(points));
    return v;
}

// The shape of a table: drops, shared pairs and runs of one entry.
struct Shape {
    // Built once from a list of entries in order of points. A shared pair is counted per pair of
    // neighbours and a run per group, so a run of four adds three to sharedAt and one to
    // runLengths.
    std::vector<int> drops;            // drops[k]: entry at k + 1 less entry at k + 2
    std::vector<int> sharedAt;         // the lower points of each shared pair
    std::map<int, int> runLengths;     // length (2 or more) -> count
    std::vector<int> runStarts;        // first points of each run of 2 or more

    explicit Shape(const std::vector<int>& v)
    {
        // The size is cast to int so that the comparison stays signed. An empty or single-entry
        // list simply gives no drops.
        for (int k = 0; k + 1 < int(v.size()); ++k) {
            drops.push_back(v[k] - v[k + 1]);
            if (v[k] == v[k + 1])
                sharedAt.push_back(k + 1);
        }
        // Stretches j to the end of the equal entries and then goes on behind it, so an entry
        // belongs to one run only. Entries that stand alone are passed over.
        for (int k = 0; k < int(v.size());) {
            int j = k;
            while (j + 1 < int(v.size()) && v[j + 1] == v[k])
                ++j;
            if (j > k) {
                ++runLengths[j - k + 1];
                runStarts.push_back(k + 1);
            }
            k = j + 1;
        }
    }
    // Needs a list of at least two entries, since with no drops there is no element to
    // dereference; the same holds for smallestDrop.
    int largestDrop() const { return *std::max_element(drops.begin(), drops.end()); }
    int smallestDrop() const { return *std::min_element(drops.begin(), drops.end()); }
    // The points values p from which the drop to p + 1 is the given one.
    std::vector<int> dropsOf(int size) const
    {
        std::vector<int> at;
        for (int k = 0; k < int(drops.size()); ++k)
            if (drops[k] == size)
                at.push_back(k + 1);
        return at;
    }
};

TEST(Iaaf2014TrackTables, EveryEntryIsTheRuleButTheListedDepartures)
{
    for (const auto& t : kTables) {
        SCOPED_TRACE(t.item);
        std::vector<int> expected = ruleEntries(t);
        for (const Departure& d : t.departures) {
            // Has to come before the overwrite in the next line. It shows that the rule really
            // gives the value noted, so a departure cannot cover up a change in the rule's
            // constants.
            EXPECT_EQ(expected[d.points - 1], d.rule) << "rule at " << d.points;
            expected[d.points - 1] = d.held;
        }
        const std::vector<int> v = entries(t);
        // Counts all mismatches but prints only the first five, so a shifted table does not flood
        // the output with up to 1400 lines.
        int wrong = 0;
        for (int k = 0; k < 1400; ++k)
            if (v[k] != expected[k] && ++wrong <= 5)
                ADD_FAILURE() << "points " << k + 1 << ": stored " << v[k] << ", rule " << expected[k];
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Iaaf2014TrackTables, ContractOfEveryTable)
{
    int smallest = INT_MAX;
    for (const auto& t : kTables) {
        SCOPED_TRACE(t.item);
        EXPECT_EQ(t.perfAt(1), t.at1);
        EXPECT_EQ(t.perfAt(100), t.at100);
        EXPECT_EQ(t.perfAt(500), t.at500);
        EXPECT_EQ(t.perfAt(700), t.at700);
        EXPECT_EQ(t.perfAt(1000), t.at1000);
        EXPECT_EQ(t.perfAt(1200), t.at1200);
        EXPECT_EQ(t.perfAt(1400), t.at1400);
        // Scores below 1 give 0 and scores above 1400 give -10. The extreme integers catch a table
        // that calculates with the score before it has checked the range.
        for (int points : {0, -1, -1400, INT_MIN})
            EXPECT_EQ(t.perfAt(points), 0) << points;
        for (int points : {1401, 1402, 100000, INT_MAX})
            EXPECT_EQ(t.perfAt(points), -10) << points;
        const std::vector<int> v = entries(t);
        // Sorted when read backwards means that the times never rise with the points, while equal
        // neighbours are still allowed. It also makes the last entry the smallest, which the next
        // line relies on.
        EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend())) << "rises somewhere";
        smallest = std::min(smallest, v.back());
        // A positive last entry keeps real times apart from the 0 and -10 returned out of range.
        EXPECT_GT(v.back(), 0);
    }
    // The smallest entry of all the tables is 9.46 s, the 1400 points of SHD____100M25.
    EXPECT_EQ(smallest, 946);
}

TEST(Iaaf2014TrackTables, StatedEntries)
{
    // Many rows surround a place where rounding matters. For STP___2000F25 the scores 45, 180, 405
    // and 720 are exact, 0.0045 times the squares of 100, 200, 300 and 400 s; the next of that
    // series, 1125 at 500 s, is a listed departure and holds 37999 instead of 38000.
    const struct {
        const char* item;
        int first;
        std::vector<int> values;  // at first, first + 1, ...
    } cases[] = {
        {"SHD____100M25", 1, {1679, 1671}},
        {"SHD____400M25", 1, {7801, 7760}},
        {"SHD____100M25", 114, {1484, 1483, 1483, 1482}},
        {"SHD____100M25", 954, {1078, 1077, 1077, 1077, 1077, 1076}},
        {"SHD____100M25", 1396, {947, 947, 947, 947, 946}},
        {"SHD____200M25", 505, {2552, 2551, 2551, 2550}},
        {"SHD____200M25", 1396, {1892, 1892, 1891, 1890, 1889}},
        {"SHD____300M25", 1389, {2964, 2963, 2963, 2962}},
        {"SHD____100F25", 1, {2168, 2155}},
        {"SHD____100F25", 254, {1693, 1692, 1692, 1691}},
        {"SHD____100F25", 556, {1451, 1450, 1450, 1449}},
        {"SHD____100F25", 989, {1202, 1201, 1201, 1201, 1199, 1199, 1198}},
        {"SHD____100F25", 1397, {1013, 1013, 1013}},
        {"SHD____200F25", 1131, {2303, 2302, 2302, 2301}},
        {"SHD____200F25", 1397, {2053, 2053, 2052}},
        {"SHD____300F25", 279, {5703, 5699, 5696}},
        {"SHD____300F25", 629, {4702, 4699, 4697}},
        {"SHD____300F25", 1119, {3701, 3699, 3698}},
        {"SHD____400F25", 1205, {5002, 4999, 4997}},
        {"HDL____110M25", 1, {2543, 2528}},
        {"HDL____400M25", 1, {9414, 9358}},
        {"HDL____110M25", 346, {1907, 1906, 1906, 1905}},
        {"HDL____110M25", 763, {1582, 1581, 1580, 1580, 1579, 1579}},
        {"HDL____110M25", 1354, {1250, 1250, 1250}},
        {"HDL____110M25", 1393, {1231, 1231, 1231}},
        {"HDL____400M25", 1364, {4551, 4549, 4548}},
        {"HDL____100F25", 1, {2949, 2929}},
        {"HDL____400F25", 1, {12781, 12690}},
        {"HDL____100F25", 645, {1726, 1725, 1725, 1724}},
        {"HDL____100F25", 397, {2001, 2000, 1998}},
        {"HDL____100F25", 1396, {1127, 1126, 1126, 1125, 1124}},
        {"HDL____400F25", 1204, {5402, 5399, 5395}},
        {"HDL____400F25", 1361, {4921, 4918, 4916}},
        {"HDL____400F25", 1399, {4809, 4807}},
        {"REL4X100__M25", 1, {6860, 6822}},
        {"REL4X200__M25", 1, {14216, 14140}},
        {"REL4X400__M25", 1, {32953, 32769}},
        {"REL4X100__M25", 1396, {3589, 3588, 3586, 3585, 3584}},
        {"REL4X200__M25", 1396, {7551, 7549, 7546, 7544, 7542}},
        {"REL4X100__M25", 524, {4890, 4889}},
        {"REL4X200__M25", 958, {8726, 8724}},
        {"REL4X400__M25", 1396, {16733, 16728}},
        {"REL4X100__F25", 1, {9640, 9574}},
        {"REL4X200__F25", 1, {20845, 20698}},
        {"REL4X400__F25", 1, {47199, 46868}},
        {"REL4X200__F25", 794, {11206, 11200, 11193}},
        {"REL4X400__F25", 1396, {18104, 18094, 18083, 18072, 18061}},
        {"STP___2000M25", 1, {65011, 64601}},
        {"STP___3000M25", 1, {100477, 99847}},
        {"STP___2000M25", 1399, {29019, 29006}},
        {"STP___3000M25", 1399, {45066, 45046}},
        {"STP___3000M25", 1078, {52023, 52000, 51976}},
        {"STP___2000F25", 1, {86509, 85891}},
        {"STP___3000F25", 1, {148250, 147111}},
        {"STP___2000F25", 1399, {32242, 32222}},
        {"STP___3000F25", 1399, {48167, 48131}},
        {"STP___2000F25", 1124, {38022, 37999, 37977}},
        {"STP___2000F25", 45, {78000}},
        {"STP___2000F25", 180, {68000}},
        {"STP___2000F25", 405, {58000}},
        {"STP___2000F25", 720, {48000}},
        {"STP___3000F25", 1322, {51037, 51000, 50962}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const TrackTable& t = table(c.item);
        for (std::size_t k = 0; k < c.values.size(); ++k)
            EXPECT_EQ(t.perfAt(c.first + int(k)), c.values[k]) << "points " << c.first + int(k);
    }
}

// Points grow with the square of the distance from b, so a further point costs less and less time.
// In SHD____100M25, 1 point needs 0.21 s below b and 2 points 0.29 s, a drop of 8 hundredths that
// does not occur again.
TEST(Iaaf2014TrackTables, LargestDropIsTheFirst)
{
    const struct {
        const char* item;
        int drop;
    } cases[] = {
        {"SHD____100M25", 8},  {"SHD____200M25", 18},  {"SHD____300M25", 31},  {"SHD____400M25", 41},
        {"SHD____100F25", 13}, {"SHD____200F25", 28},  {"SHD____300F25", 50},  {"SHD____400F25", 72},
        {"HDL____110M25", 15}, {"HDL____400M25", 56},  {"HDL____100F25", 20},  {"HDL____400F25", 91},
        {"REL4X100__M25", 38}, {"REL4X200__M25", 76},  {"REL4X400__M25", 184}, {"REL4X100__F25", 66},
        {"REL4X200__F25", 147}, {"REL4X400__F25", 331}, {"STP___2000M25", 410}, {"STP___3000M25", 630},
        {"STP___2000F25", 618}, {"STP___3000F25", 1139},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const Shape s(entries(table(c.item)));
        EXPECT_EQ(s.drops[0], c.drop);
        EXPECT_EQ(s.largestDrop(), c.drop);
        // Not only the largest but the only one of its size: no later drop may equal the first.
        EXPECT_EQ(s.dropsOf(c.drop), std::vector<int>{1});
    }
}

TEST(Iaaf2014TrackTables, SharedPairsAndRuns)
{
    const struct {
        const char* item;
        // Follows from the runs, because a run of n entries holds n - 1 shared pairs. For
        // SHD____100M25 that is 202 + 2 * 195 + 3 * 52 = 748.
        int shared;
        std::map<int, int> runs;   // length -> count
        int firstShared, lastShared;  // lower points of the pair; 0: none or not checked
    } cases[] = {
        {"SHD____100M25", 748, {{2, 202}, {3, 195}, {4, 52}}, 115, 0},
        {"SHD____200M25", 232, {{2, 232}}, 506, 1396},
        {"SHD____300M25", 1, {{2, 1}}, 1390, 1390},
        {"SHD____400M25", 0, {}, 0, 0},
        {"SHD____100F25", 466, {{2, 398}, {3, 34}}, 255, 0},
        {"SHD____200F25", 17, {{2, 17}}, 1132, 1397},
        {"SHD____300F25", 0, {}, 0, 0},
        {"SHD____400F25", 0, {}, 0, 0},
        {"HDL____110M25", 375, {{2, 371}, {3, 2}}, 347, 0},
        {"HDL____400M25", 0, {}, 0, 0},
        {"HDL____100F25", 153, {{2, 153}}, 646, 1397},
        {"HDL____400F25", 0, {}, 0, 0},
        {"REL4X100__M25", 0, {}, 0, 0},
        {"REL4X200__M25", 0, {}, 0, 0},
        {"REL4X400__M25", 0, {}, 0, 0},
        {"REL4X100__F25", 0, {}, 0, 0},
        {"REL4X200__F25", 0, {}, 0, 0},
        {"REL4X400__F25", 0, {}, 0, 0},
        {"STP___2000M25", 0, {}, 0, 0},
        {"STP___3000M25", 0, {}, 0, 0},
        {"STP___2000F25", 0, {}, 0, 0},
        {"STP___3000F25", 0, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const std::vector<int> v = entries(table(c.item));
        const Shape s(v);
        EXPECT_EQ(int(s.sharedAt.size()), c.shared);
        // As the times never rise, equal entries are always neighbours, so each shared pair takes
        // exactly one value away from the 1400.
        EXPECT_EQ(int(std::set<int>(v.begin(), v.end()).size()), 1400 - c.shared);
        EXPECT_EQ(s.runLengths, c.runs);
        // Tables without shared pairs have an empty sharedAt, and front() or back() on it would be
        // undefined.
        if (c.shared) {
            EXPECT_EQ(s.sharedAt.front(), c.firstShared);
            if (c.lastShared) {
                EXPECT_EQ(s.sharedAt.back(), c.lastShared);
            }
        }
    }

    // Where the runs begin and which entries they hold.
    const std::vector<int> m100 = entries(table("SHD____100M25"));
    const Shape s100(m100);
    EXPECT_EQ(m100[115 - 1], 1483);
    std::vector<int> fours;
    // Comparing the two ends is enough, because entries that never rise and are equal at both ends
    // are equal in between. The bound on start keeps the index inside the 1400 entries.
    for (int start : s100.runStarts)
        if (start + 3 <= 1400 && m100[start - 1] == m100[start + 2])
            fours.push_back(start);
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(fours.empty());
    EXPECT_EQ(fours.front(), 955);
    EXPECT_EQ(m100[955 - 1], 1077);

    const std::vector<int> w100 = entries(table("SHD____100F25"));
    const Shape sw100(w100);
    const auto firstThree = std::find_if(sw100.runStarts.begin(), sw100.runStarts.end(),
                                         [&](int start) { return start + 2 <= 1400 && w100[start - 1] == w100[start + 1]; });
    ASSERT_NE(firstThree, sw100.runStarts.end());
    // This run of three exists because of the departure at 992: the rule would give 1200 there,
    // but the table repeats the 1201 of 990 and 991.
    EXPECT_EQ(*firstThree, 990);
    EXPECT_EQ(w100[990 - 1], 1201);
    EXPECT_EQ(std::count(w100.begin(), w100.end(), 1200), 0);  // 12.00 s is left out

    const std::vector<int> h110 = entries(table("HDL____110M25"));
    std::vector<int> threes;
    // The loop binds to a data member of the temporary Shape, and that keeps the whole object
    // alive until the loop ends. A member function returning a reference would not give that
    // guarantee in older C++ standards.
    for (int start : Shape(h110).runStarts)
        if (start + 2 <= 1400 && h110[start - 1] == h110[start + 1])
            threes.push_back(start);
    EXPECT_EQ(threes, (std::vector<int>{1354, 1393}));

    const std::vector<int> h100 = entries(table("HDL____100F25"));
    const Shape sh100(h100);
    // The range of five taken in the next check would run past the end of a shorter list.
    ASSERT_GE(sh100.sharedAt.size(), 5u);
    EXPECT_EQ(std::vector<int>(sh100.sharedAt.begin(), sh100.sharedAt.begin() + 5),
              (std::vector<int>{646, 681, 702, 719, 733}));
    EXPECT_EQ(h100[646 - 1], 1725);
    EXPECT_EQ(h100[1397 - 1], 1126);

    EXPECT_EQ(entries(table("SHD____200M25"))[506 - 1], 2551);
    EXPECT_EQ(entries(table("SHD____200M25"))[1396 - 1], 1892);
    EXPECT_EQ(entries(table("SHD____200F25"))[1132 - 1], 2302);
    EXPECT_EQ(entries(table("SHD____200F25"))[1397 - 1], 2053);
    EXPECT_EQ(entries(table("SHD____300M25"))[1390 - 1], 2963);
    EXPECT_EQ(entries(table("HDL____110M25"))[347 - 1], 1906);
    EXPECT_EQ(entries(table("SHD____100F25"))[255 - 1], 1692);
}

TEST(Iaaf2014TrackTables, SmallestDrops)
{
    // Tables with shared entries are not listed, because their smallest drop is 0 and the test
    // above already counts those pairs.
    const struct {
        const char* item;
        int drop;
        int count;
        std::vector<int> firstFrom;  // the first points values it drops from (all of them where the count is small)
    } cases[] = {
        {"REL4X100__M25", 1, 446, {524}},
        {"REL4X200__M25", 2, 142, {958}},
        {"REL4X400__M25", 5, 1, {1396}},
        {"REL4X100__F25", 2, 352, {727}},
        {"REL4X200__F25", 4, 19, {1275}},
        {"REL4X400__F25", 10, 12, {1330}},
        {"STP___2000M25", 13, 62, {1262}},
        {"STP___3000M25", 20, 29, {1328}},
        {"STP___2000F25", 20, 78, {1262}},
        {"STP___3000F25", 36, 3, {1388, 1395, 1399}},
        {"HDL____400F25", 2, 3, {1362, 1384, 1399}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const Shape s(entries(table(c.item)));
        EXPECT_EQ(s.smallestDrop(), c.drop);
        const std::vector<int> at = s.dropsOf(c.drop);
        EXPECT_EQ(int(at.size()), c.count);
        // Guards the copy below, which takes as many elements as the row states and would
        // otherwise read past the end.
        ASSERT_GE(at.size(), c.firstFrom.size());
        EXPECT_EQ(std::vector<int>(at.begin(), at.begin() + int(c.firstFrom.size())), c.firstFrom);
    }
}

TEST(Iaaf2014TrackTables, WomensHurdleDropsChangeSlowly)
{
    for (const char* item : {"HDL____100F25", "HDL____400F25"}) {
        SCOPED_TRACE(item);
        const Shape s(entries(table(item)));
        // Compares a drop with the one before it, so it starts at the second. The spacing itself
        // shrinks, but rounding to hundredths lets a drop exceed the last one by 1.
        for (std::size_t k = 1; k < s.drops.size(); ++k)
            EXPECT_LE(s.drops[k] - s.drops[k - 1], 1) << "drop from " << k + 1;
    }
    const Shape h100(entries(table("HDL____100F25")));
    // Index 609 is the drop from 610 to 611 points. From there on a point costs at most one
    // hundredth, so neighbours either share an entry or differ by 1.
    for (std::size_t k = 610 - 1; k < h100.drops.size(); ++k)
        EXPECT_LE(h100.drops[k], 1) << "drop from " << k + 1;
    const Shape h400(entries(table("HDL____400F25")));
    // At 1400 points the real spacing of this table is about 2.9 hundredths, so rounded drops of 2
    // and 3 are the ones to expect.
    for (std::size_t k = 1302 - 1; k < h400.drops.size(); ++k) {
        EXPECT_GE(h400.drops[k], 2) << "drop from " << k + 1;
        EXPECT_LE(h400.drops[k], 3) << "drop from " << k + 1;
    }
}

TEST(Iaaf2014TrackTables, TimesOfWholeNumberWorth)
{
    const struct {
        const char* item;
        int hundredths;
        int points;
    } cases[] = {
        {"SHD____100F25", 1450, 558}, {"SHD____100F25", 1200, 992},  {"SHD____100F25", 1950, 62},
        {"SHD____100F25", 1700, 248}, {"SHD____300F25", 5700, 280},  {"SHD____300F25", 4700, 630},
        {"SHD____300F25", 3700, 1120}, {"SHD____300F25", 6700, 70},  {"SHD____400F25", 5000, 1206},
        {"SHD____400F25", 9000, 134}, {"SHD____400F25", 7000, 536},  {"HDL____110M25", 1580, 766},
        {"HDL____400M25", 4550, 1365}, {"HDL____100F25", 2000, 398}, {"REL4X200__F25", 11200, 795},
        {"STP___3000M25", 52000, 1079}, {"STP___2000F25", 78000, 45}, {"STP___2000F25", 68000, 180},
        {"STP___2000F25", 58000, 405}, {"STP___2000F25", 48000, 720}, {"STP___2000F25", 38000, 1125},
        {"STP___3000F25", 51000, 1323},
    };
    // Checks the worth of the time and not the table's entry, since at some of these times, such
    // as 12.00 s or 57.00 s, the table departs from the rule.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.hundredths);
        const Worth w = worth(table(c.item), c.hundredths);
        EXPECT_TRUE(w.exact());
        EXPECT_EQ(w.whole(), c.points);
    }

    // No time within the women's 400 m hurdles table has a whole-number worth; 53.99 s comes closest.
    const TrackTable& h400 = table("HDL____400F25");
    // Runs from the fastest entry, at 1400 points, to the slowest, at 1 point, and includes the
    // times in between that the table leaves out.
    for (int t = h400.at1400; t <= h400.at1; ++t)
        EXPECT_FALSE(worth(h400, t).exact()) << t;
    const Worth closest = worth(h400, 5399);
    EXPECT_EQ(closest.whole(), 1205);
    // The worth is 1205.0000347, just above the whole number, so its floor is still 1205 and the
    // table keeps 53.99 s at that score. A slightly smaller coefficient would push it below.
    EXPECT_LT(double(closest.numerator % closest.denominator) / double(closest.denominator), 1e-4);
    EXPECT_EQ(h400.perfAt(1205), 5399);

    // The men's 200 m at the cap, and the gap in the men's 300 m.
    const TrackTable& m200 = table("SHD____200M25");
    EXPECT_NEAR(double(worth(m200, 1890).numerator) / double(worth(m200, 1890).denominator), 1399.84, 0.005);
    // No time is worth exactly 1400: 18.90 s falls short and 18.89 s passes it. The table holds
    // 1889 there only because worths above 1400 count as 1400; without that, the 1890 of the score
    // below would repeat.
    EXPECT_NEAR(double(worth(m200, 1889).numerator) / double(worth(m200, 1889).denominator), 1401.53, 0.005);
    const TrackTable& m300 = table("SHD____300M25");
    // 29.63 s is worth 1390.99 and 29.62 s 1392.001, so 1391 is jumped over. That is why this
    // table has its one shared pair, 1390 and 1391, both at 2963.
    for (int t = m300.at1400; t <= m300.at1; ++t)
        EXPECT_NE(worth(m300, t).whole(), 1391) << t;
}

}  // namespace
