// The world tables filled from their stated entries and shape: the medley relay of 2014 and 2017 and the
// 2014 women's 3000 m and men's 3000 m and 5000 m walks.
#include "Iaaf2014Track.h"
#include "Iaaf2014Walk.h"
#include "Iaaf2017Track.h"
#include "Iaaf2017Walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

using PerfAt = int (*)(int);

// Entries 1 to 1400 at their points (index 0 unused).
std::vector<int> entries(PerfAt perfAt)
{
    std::vector<int> v(1401, 0);
    for (int p = 1; p <= 1400; ++p)
        v[p] = perfAt(p);
    return v;
}

// The drop at p: the entry at p less the entry at p + 1.
int drop(const std::vector<int>& v, int p) { return v[p] - v[p + 1]; }

// How many points from first to last hold the entry of the points below them.
int repeats(const std::vector<int>& v, int first, int last)
{
    int n = 0;
    for (int p = std::max(first, 2); p <= last; ++p)
        n += v[p] == v[p - 1];
    return n;
}

// How many pairs of neighbouring points, both from first to last, hold one entry.
int pairsWithin(const std::vector<int>& v, int first, int last) { return repeats(v, first + 1, last); }

struct Stretch {
    int first, last;
};

// The runs of equal entries of two or more.
std::vector<Stretch> runs(const std::vector<int>& v)
{
    std::vector<Stretch> out;
    for (int p = 1; p <= 1400;) {
        int q = p;
        while (q < 1400 && v[q + 1] == v[p])
            ++q;
        if (q > p)
            out.push_back({p, q});
        p = q + 1;
    }
    return out;
}

void expectOutOfRange(PerfAt perfAt)
{
    for (int p : {0, -1, INT_MIN})
        EXPECT_EQ(perfAt(p), 0) << p;
    for (int p : {1401, INT_MAX})
        EXPECT_EQ(perfAt(p), -10) << p;
}

TEST(FilledWorldTables, MedleyRelayHoldsItsEntriesAndShape)
{
    const std::vector<int> v = entries(Iaaf2014_REL82X48_MM25_PerfAt);
    EXPECT_EQ(entries(Iaaf2017_REL82X48_MM25_PerfAt), v);
    expectOutOfRange(Iaaf2014_REL82X48_MM25_PerfAt);
    expectOutOfRange(Iaaf2017_REL82X48_MM25_PerfAt);
    const struct {
        int points, entry;
    } given[] = {
        {1, 65849},     {2, 65433},     {100, 56769},   {188, 53021},   {189, 52989},   {190, 52952},
        {191, 52914},   {192, 52881},   {193, 52841},   {500, 44291},   {700, 40155},   {1000, 34933},
        {1038, 34331},  {1039, 34319},  {1040, 34299},  {1200, 31883},  {1260, 31012},  {1261, 31002},
        {1288, 30616},  {1289, 30606},  {1293, 30545},  {1294, 30535},  {1300, 30449},  {1396, 29125},
        {1397, 29113},  {1398, 29097},  {1399, 29084},  {1400, 29069},
    };
    for (const auto& g : given)
        EXPECT_EQ(v[g.points], g.entry) << g.points;

    // Strictly falling, the largest drop the first; the smallest, 10, three times; the later drop the larger
    // at 579 places, by at most 8 over any earlier drop; 12 to 16 over the last twenty.
    int smallestBefore = INT_MAX, largestExcess = INT_MIN, laterLarger = 0;
    std::vector<int> tens;
    for (int p = 1; p < 1400; ++p) {
        const int d = drop(v, p);
        EXPECT_GT(d, 0) << p;
        EXPECT_LE(d, drop(v, 1)) << p;
        if (d == 10)
            tens.push_back(p);
        EXPECT_GE(d, 10) << p;
        if (smallestBefore != INT_MAX)
            largestExcess = std::max(largestExcess, d - smallestBefore);
        smallestBefore = std::min(smallestBefore, d);
        if (p + 1 < 1400 && drop(v, p + 1) > d)
            ++laterLarger;
        if (p >= 1380) {
            EXPECT_GE(d, 12) << p;
            EXPECT_LE(d, 16) << p;
        }
    }
    EXPECT_EQ(drop(v, 1), 416);
    EXPECT_EQ(tens, (std::vector<int>{1260, 1288, 1293}));
    EXPECT_EQ(laterLarger, 579);
    EXPECT_EQ(largestExcess, 8);
}

TEST(FilledWorldTables, WomensThreeThousandMetresWalk)
{
    const std::vector<int> v = entries(Iaaf2014_WLK___3000F25_PerfAt);
    expectOutOfRange(Iaaf2014_WLK___3000F25_PerfAt);
    const int everyHundred[] = {178300, 160200, 146400, 134700, 124400, 115100, 106500,
                                98500,  91000,  84000,  77200,  70800,  64600,  58700};
    EXPECT_EQ(v[1], 217600);
    for (int k = 1; k <= 14; ++k)
        EXPECT_EQ(v[100 * k], everyHundred[k - 1]) << 100 * k;
    for (int p = 1; p <= 1400; ++p)
        EXPECT_EQ(v[p] % 100, 0) << p;
    // Strictly falling to 494, by 18 s and then 14 s at the start.
    EXPECT_EQ(drop(v, 1), 1800);
    EXPECT_EQ(drop(v, 2), 1400);
    for (int p = 1; p < 494; ++p)
        EXPECT_GT(drop(v, p), 0) << p;
    // From 494 on: 245 repeats, pairs but for 1027 to 1029, steps of one second or none but the two seconds
    // from 1029 to 1030.
    EXPECT_EQ(v[494], 124900);
    EXPECT_EQ(v[495], 124900);
    EXPECT_EQ(repeats(v, 2, 1400), 245);
    EXPECT_EQ(repeats(v, 2, 494), 0);
    EXPECT_EQ(v[1398], 58800);
    EXPECT_EQ(v[1399], 58800);
    for (int p : {1027, 1028, 1029})
        EXPECT_EQ(v[p], 82100) << p;
    EXPECT_EQ(v[1030], 81900);
    for (int p = 494; p < 1400; ++p) {
        if (p != 1029) {
            EXPECT_TRUE(drop(v, p) == 0 || drop(v, p) == 100) << p;
        }
    }
    const std::vector<Stretch> r = runs(v);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front().first, 494);
    EXPECT_EQ(r.back().last, 1399);
    for (const Stretch& run : r) {
        if (run.first == 1027) {
            EXPECT_EQ(run.last, 1029);
        } else {
            EXPECT_EQ(run.last, run.first + 1) << run.first;
        }
    }
    // More repeats the nearer 1400: one between 401 and 500, 40 between 1301 and 1399, pairs that lie wholly
    // within the stretch. 1300 and 1399 hold 64600 and 58800 with steps of one second or none, so 41 points
    // from 1301 to 1399 repeat the points below them, the first of them 1301, paired with 1300.
    EXPECT_EQ(pairsWithin(v, 401, 500), 1);
    EXPECT_EQ(pairsWithin(v, 1301, 1399), 40);
    EXPECT_EQ(repeats(v, 1301, 1399), 41);
    for (int k = 5; k < 13; ++k)
        EXPECT_LE(repeats(v, 100 * k + 1, 100 * k + 100), repeats(v, 100 * k + 101, 100 * k + 200)) << 100 * k;
}

struct Walk {
    const char* item;
    PerfAt perfAt;
    PerfAt perfAt2017;
    int at1, at2, at100, at500, at700, at1000, at1200, at1399, at1400;
    int largestStep;     // from 1 to 2 points
    int lastBigStep;     // the last step above one second, from this points value to the next
    int repeats, pairs, triples;
    Stretch firstPair, lastPair;
    int longerBelow, shorterAbove, same, apart;  // against the 2017 table of the code
};

const Walk kWalks[] = {
    {"WLK___3000M25", Iaaf2014_WLK___3000M25_PerfAt, Iaaf2017_WLK___3000M25_PerfAt, 172800, 171400, 144000,
     104600, 91600, 75100, 65500, 56600, 56500, 1400, 230, 460, 400, 30, {278, 279}, {1397, 1398}, 1203, 1235,
     23, 10},
    {"WLK___5000M25", Iaaf2014_WLK___5000M25_PerfAt, Iaaf2017_WLK___5000M25_PerfAt, 288700, 286500, 241000,
     175400, 153700, 126400, 110400, 95700, 95700, 2200, 676, 120, 120, 0, {727, 728}, {1399, 1400}, 1228, 1249,
     14, 8},
    {"WLK___5000F25", Iaaf2014_WLK___5000F25_PerfAt, Iaaf2017_WLK___5000F25_PerfAt, 364700, 361800, 299900,
     210900, 181400, 144100, 122400, 102500, 102400, 2900, 1254, 2, 2, 0, {1339, 1340}, {1381, 1382}, 1228, 1231,
     4, 0},
};

TEST(FilledWorldTables, MensWalksAndTheWomensFiveThousandMetres)
{
    for (const Walk& w : kWalks) {
        SCOPED_TRACE(w.item);
        const std::vector<int> v = entries(w.perfAt);
        expectOutOfRange(w.perfAt);
        EXPECT_EQ(v[1], w.at1);
        EXPECT_EQ(v[2], w.at2);
        EXPECT_EQ(v[100], w.at100);
        EXPECT_EQ(v[500], w.at500);
        EXPECT_EQ(v[700], w.at700);
        EXPECT_EQ(v[1000], w.at1000);
        EXPECT_EQ(v[1200], w.at1200);
        EXPECT_EQ(v[1399], w.at1399);
        EXPECT_EQ(v[1400], w.at1400);
        // Whole seconds, never rising, the largest step the first, a step never growing by more than a second.
        for (int p = 1; p < 1400; ++p) {
            EXPECT_EQ(v[p] % 100, 0) << p;
            EXPECT_GE(drop(v, p), 0) << p;
            EXPECT_LE(drop(v, p), w.largestStep) << p;
            if (p + 1 < 1400) {
                EXPECT_LE(drop(v, p + 1) - drop(v, p), 100) << p;
            }
            if (p > w.lastBigStep) {
                EXPECT_LE(drop(v, p), 100) << p;
            }
        }
        EXPECT_EQ(drop(v, 1), w.largestStep);
        EXPECT_EQ(drop(v, w.lastBigStep), 200);
        EXPECT_EQ(repeats(v, 2, 1400), w.repeats);
        const std::vector<Stretch> r = runs(v);
        int pairs = 0, triples = 0;
        for (const Stretch& run : r) {
            pairs += run.last == run.first + 1;
            triples += run.last == run.first + 2;
            EXPECT_LE(run.last, run.first + 2) << run.first;
        }
        EXPECT_EQ(pairs, w.pairs);
        EXPECT_EQ(triples, w.triples);
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r.front().first, w.firstPair.first);
        EXPECT_EQ(r.front().last, w.firstPair.last);
        Stretch lastPair{0, 0};
        for (const Stretch& run : r)
            if (run.last == run.first + 1)
                lastPair = run;
        EXPECT_EQ(lastPair.first, w.lastPair.first);
        EXPECT_EQ(lastPair.last, w.lastPair.last);
        // Against the 2017 table: longer below, the same or a second apart between, shorter above.
        const std::vector<int> v17 = entries(w.perfAt2017);
        int same = 0, apart = 0;
        for (int p = 1; p <= 1400; ++p) {
            if (p < w.longerBelow) {
                EXPECT_GT(v[p], v17[p]) << p;
            } else if (p > w.shorterAbove) {
                EXPECT_LT(v[p], v17[p]) << p;
            } else {
                same += v[p] == v17[p];
                apart += std::abs(v[p] - v17[p]) == 100;
            }
        }
        EXPECT_EQ(same, w.same);
        EXPECT_EQ(apart, w.apart);
    }
}

TEST(FilledWorldTables, MensThreeThousandMetresWalkRunsAndTop)
{
    const std::vector<int> v = entries(Iaaf2014_WLK___3000M25_PerfAt);
    const std::vector<Stretch> r = runs(v);
    // Runs of three from 1053 to 1055 up to 1392 to 1394; from 983 to 1398 every time in a run.
    Stretch firstTriple{0, 0}, lastTriple{0, 0};
    for (const Stretch& run : r)
        if (run.last == run.first + 2) {
            if (firstTriple.first == 0)
                firstTriple = run;
            lastTriple = run;
        }
    EXPECT_EQ(firstTriple.first, 1053);
    EXPECT_EQ(v[1053], 72400);
    EXPECT_EQ(lastTriple.first, 1392);
    EXPECT_EQ(v[1392], 56900);
    for (int p = 983; p <= 1398; ++p)
        EXPECT_TRUE(v[p] == v[p - 1] || v[p] == v[p + 1]) << p;
    EXPECT_EQ(v[278], 122700);
    EXPECT_EQ(v[279], 122700);
    // The top: 1397 and 1398 at 9:27, then 9:26 and 9:25 each alone; the 2017 table ends the same way.
    EXPECT_EQ(v[1397], 56700);
    EXPECT_EQ(v[1398], 56700);
    EXPECT_EQ(v[1399], 56600);
    EXPECT_EQ(v[1400], 56500);
    EXPECT_NE(Iaaf2017_WLK___3000M25_PerfAt(1398), 57400);
    EXPECT_EQ(Iaaf2017_WLK___3000M25_PerfAt(1399), 57400);
    EXPECT_EQ(Iaaf2017_WLK___3000M25_PerfAt(1400), 57300);
    // The 2017 entries at 1 point.
    EXPECT_EQ(Iaaf2017_WLK___3000M25_PerfAt(1), 162100);
    EXPECT_EQ(Iaaf2017_WLK___5000M25_PerfAt(1), 271200);
    EXPECT_EQ(Iaaf2017_WLK___5000M25_PerfAt(1400), 96800);
    EXPECT_EQ(Iaaf2017_WLK___5000F25_PerfAt(1), 308400);
    EXPECT_EQ(Iaaf2017_WLK___5000F25_PerfAt(1400), 106300);
}

}  // namespace
