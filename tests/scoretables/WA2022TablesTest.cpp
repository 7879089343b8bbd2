// The 2022 world tables: every entry against its rule and stored form from the family's data files, the
// held departures, the stated values and shapes, and the statements against the 2017 tables.
#include "scoretables/iaaf2017/Iaaf2017PerfToScore.h"
#include "scoretables/wa2022/WA2022PerfToScore.h"

#include "TableFacts.h"
#include "TableRules.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Throws for an unknown code, so a misspelt one fails its test with the code in the message
// instead of being read through a null pointer.
const TScoreTableEntry& table2022(const std::string& code)
{
    const TScoreTableEntry* t = WA2022Tables().find(QString::fromStdString(code));
    if (!t)
        throw std::out_of_range(code);
    return *t;
}

// The same guard for the 2017 set. Its tables are asked by points, not by index: 1000 here
// corresponds to index 100 in the 2022 tables.
const TScoreTableEntry& table2017(const std::string& code)
{
    const TScoreTableEntry* t = Iaaf2017Tables().find(QString::fromStdString(code));
    if (!t)
        throw std::out_of_range(code);
    return *t;
}

// Takes both ends of the range, so the vector has 141 values and position k is the entry at index
// k.
std::vector<int> values(const std::string& code) { return test::tableValues(table2022(code).perfAt, 0, 140); }

// rfind with start 0 can match only at the beginning, so each test is for a prefix. Combined
// events count as field here because their values rise with the points, as marks do.
bool isField(const std::string& code)
{
    return code.rfind("JMP", 0) == 0 || code.rfind("THR", 0) == 0 || code.rfind("NTH", 0) == 0;
}

// The 2017 entry at the points that a 2022 index stands for.
int sampled2017(const std::string& code, int index) { return table2017(code).perfAt(index == 0 ? 1 : 10 * index); }

TEST(WA2022Tables, EveryEntryFollowsItsRuleAndStoredFormBesideTheHeldDepartures)
{
    int tables = 0;
    // Together the five files must cover the whole family, which the count of 114 at the end
    // confirms.
    for (const char* name : {"WA2022Field.tables", "WA2022Track.tables", "WA2022Middle.tables", "WA2022Road.tables",
                             "WA2022Walk.tables"}) {
        const test::RuleFile file = test::readRuleFile(std::string(SCORETABLES_DIR) + "/wa2022/" + name);
        // These are assertions because the loop below uses 0 to 140 directly as positions in the
        // computed entries.
        ASSERT_EQ(file.first, 0);
        ASSERT_EQ(file.last, 140);
        for (const test::RuleTable& t : file.tables) {
            SCOPED_TRACE(t.code);
            ++tables;
            // Computes the entries from the rule in the data file, independently of the stored
            // table they are compared with.
            const std::vector<long long> rule = test::ruleEntries(file, t);
            ASSERT_EQ(rule.size(), 141u);
            const TScoreTableEntry& entry = table2022(t.code);
            int wrong = 0;
            for (int index = 0; index <= 140; ++index) {
                long long expected = rule[index];
                // A departure holds two values: first what the table stores, second what the rule
                // gives. The second is checked against the computed entry, so an outdated
                // departure is noticed, and the first then becomes the expected value.
                if (const auto d = t.departures.find(index); d != t.departures.end()) {
                    EXPECT_EQ(d->second.second, expected) << "the rule at " << index;
                    expected = d->second.first;
                }
                // The count grows only on a mismatch, and no more than three are reported per
                // table, so a table that is wrong throughout does not flood the output.
                if (entry.perfAt(index) != expected && wrong++ < 3)
                    ADD_FAILURE() << "at " << index << ": " << entry.perfAt(index) << " against " << expected;
            }
        }
    }
    EXPECT_EQ(tables, 114);
}

TEST(WA2022Tables, EveryTableIsPositiveStrictlyMonotoneAndAnswersOutsideItsRangeWithTheSentinels)
{
    int count = 0;
    WA2022Tables().forEach([&](const TScoreTableEntry& t) {
        SCOPED_TRACE(t.item);
        ++count;
        const std::string code = t.item;
        // Outside 0 to 140 the table answers 0 below and -10 above, also at the extreme integers.
        // No entry can be mistaken for these, since the smallest is 44.
        for (int index : {-1, INT_MIN})
            EXPECT_EQ(t.perfAt(index), 0);
        for (int index : {141, INT_MAX})
            EXPECT_EQ(t.perfAt(index), -10);
        const std::vector<int> v = values(code);
        // The three bounds are stored in the entry beside the function, so they have to be kept in
        // step with indexes 0, 70 and 140.
        EXPECT_EQ(t.low, v[0]);
        EXPECT_EQ(t.middle, v[70]);
        EXPECT_EQ(t.top, v[140]);
        std::vector<int> equalAt;
        int wrong = 0;
        for (int k = 0; k <= 140; ++k) {
            // The limits are the smallest and largest entries of the family: 44 for the women's
            // shot and 6012999 for the women's 100 km, both at index 0.
            if (v[k] < 44 || v[k] > 6012999)
                ++wrong;
            // Equal neighbours are listed apart from steps in the wrong direction, because they
            // are allowed in one place. Marks must rise with the index and times must fall.
            if (k > 0 && v[k] == v[k - 1])
                equalAt.push_back(k);
            else if (k > 0 && (isField(code) ? v[k] < v[k - 1] : v[k] > v[k - 1]))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        // The high jumps repeat their value at 140, for example 218 at both 139 and 140 for women.
        // Every other table must have no repeat at all.
        EXPECT_EQ(equalAt, code == "JMPHigh___F25" || code == "JMPHigh___M25" ? std::vector<int>{140} : std::vector<int>{});
    });
    EXPECT_EQ(count, 114);
}

TEST(WA2022Tables, StatedValues)
{
    // Times count hundredths of a second, so 11093 is 1:50.93. Neighbouring rows fix the points
    // where the form changes: the women's road 10 km has 362802 at 13, above an hour, and the
    // whole second 359500 at 14.
    const struct {
        const char* code;
        int index;
        int value;
    } cases[] = {
        {"JMPHigh___F25", 139, 218}, {"JMPHigh___M25", 139, 254}, {"THRDiscus_F25", 1, 163},
        {"THRDiscus_F25", 2, 218}, {"NTH______7F25", 1, 30300}, {"NTH______7F25", 2, 35900},
        {"NTH_____10M25", 1, 42300}, {"NTH_____10M25", 2, 49400}, {"THRShotputF25", 0, 44},
        {"SHD____300F25", 7, 6700}, {"SHD____300F25", 28, 5699}, {"SHD____300F25", 63, 4699},
        {"SHD____300F25", 112, 3699}, {"SHD____200M25", 139, 1895}, {"SHD____200M25", 140, 1890},
        {"SHD____100M25", 100, 1062}, {"LOD____800M25", 100, 11093},
        {"LOD__10000F25", 0, 442306}, {"LOD__10000F25", 1, 425803}, {"LOD__10000F25", 2, 415802},
        {"LOD__10000F25", 3, 408104}, {"LOD__10000F25", 4, 401606}, {"LOD__10000F25", 5, 395906},
        {"LOD__10000F25", 6, 390710}, {"LOD__10000F25", 7, 386006}, {"LOD__10000F25", 8, 381604},
        {"LOD__10000F25", 9, 377409}, {"LOD__10000F25", 10, 373507}, {"LOD__10000F25", 11, 369804},
        {"LOD__10000F25", 12, 366208}, {"LOD__10000F25", 13, 362806}, {"LOD__10000F25", 14, 359570},
        {"LOD__10000F25", 107, 199999},
        {"RDR_100000F25", 0, 6012999}, {"RDR__20000F25", 0, 997004}, {"RDR__15000F25", 1, 687899},
        {"RDR_100000M25", 1, 4621800}, {"RDR_100000M25", 0, 4784700}, {"RDR__10000F25", 13, 362802},
        {"RDR__10000F25", 14, 359500}, {"RDR___5000F25", 140, 78400}, {"RDR__10000F25", 107, 199900},
        {"RDR__42200M25", 100, 840300},
        // Halfway day fractions, rounded as held.
        {"RDR__15000F25", 8, 612904}, {"RDR__15000F25", 79, 364496}, {"RDR__20000F25", 22, 742504},
        {"RDR__20000F25", 82, 488696}, {"RDR__20000F25", 96, 445496}, {"RDR__21100F25", 49, 645304},
        {"RDR__21100F25", 54, 623704}, {"RDR__25000F25", 73, 661504}, {"RDR__25000F25", 115, 499496},
        {"RDR__30000F25", 125, 569696}, {"RDR__42200F25", 72, 1179896}, {"RDR__42200F25", 83, 1098896},
        {"RDR_100000F25", 92, 2875504}, {"RDR__15000M25", 2, 456200}, {"RDR__17600M25", 21, 418400},
        {"RDR__17600M25", 33, 391400}, {"RDR__20000M25", 1, 639800}, {"RDR__20000M25", 63, 429200},
        {"RDR__21100M25", 71, 440100}, {"RDR__21100M25", 92, 402200}, {"RDR__25000M25", 104, 461600},
        {"RDR__25000M25", 121, 429200}, {"RDR__25000M25", 124, 423800}, {"RDR__25000M25", 127, 418400},
        {"RDR__30000M25", 19, 861200}, {"RDR__30000M25", 33, 791000}, {"RDR__30000M25", 62, 683000},
        {"RDR__42200M25", 92, 872000}, {"RDR__42200M25", 113, 791000}, {"RDR_100000M25", 68, 2897000},
        {"RDR_100000M25", 88, 2627100}, {"RDR_100000M25", 91, 2589200}, {"RDR_100000M25", 112, 2340800},
        {"RDW__10000F25", 24, 467096}, {"RDW__15000F25", 34, 661504}, {"RDW__15000F25", 83, 483296},
        {"RDW__20000F25", 29, 926096}, {"RDW__20000F25", 136, 467096}, {"RDW__30000F25", 0, 2097896},
        {"RDW__30000F25", 28, 1498496}, {"RDW__30000F25", 111, 866696}, {"RDW__35000F25", 6, 2195096},
        {"RDW__35000F25", 8, 2141104}, {"RDW__35000F25", 55, 1487696}, {"RDW__35000F25", 91, 1185304},
        {"RDW__35000F25", 114, 1023304}, {"RDW__50000F25", 30, 2708096}, {"RDW__50000F25", 105, 1638896},
        {"RDW__50000F25", 110, 1584896}, {"RDW__10000M25", 15, 440100}, {"RDW__15000M25", 4, 753300},
        {"RDW__15000M25", 83, 434600}, {"RDW__15000M25", 92, 413100}, {"RDW__15000M25", 114, 364400},
        {"RDW__20000M25", 9, 958400}, {"RDW__20000M25", 116, 488600}, {"RDW__30000M25", 16, 1487600},
        {"RDW__30000M25", 39, 1250000}, {"RDW__30000M25", 137, 672300}, {"RDW__35000M25", 118, 893700},
        {"RDW__50000M25", 29, 2551500}, {"RDW__50000M25", 48, 2216600}, {"RDW__50000M25", 129, 1255500},
        // Walks.
        {"WLK__20000M25", 0, 1120808}, {"WLK__20000M25", 70, 634009}, {"WLK__20000M25", 100, 535303},
        {"WLK__20000M25", 140, 424504}, {"RDW___3000M25", 140, 57400}, {"RDW__50000F25", 0, 3865104},
        {"RDW__10000F25", 0, 630703}, {"WLK__10000M25", 27, 400899}, {"RDW___3000F25", 140, 61000},
        {"WLK___3000F25", 140, 61041}, {"RDW__30000M25", 140, 658900}, {"WLK__30000M25", 140, 658900},
        {"WLK__10000M25", 43, 360503}, {"WLK__10000M25", 44, 358281}, {"WLK___5000F25", 0, 308449},
        {"WLK___5000F25", 1, 296448}, {"RDW__15000F25", 70, 523696}, {"RDW__15000F25", 100, 434998},
        {"RDW__20000F25", 140, 454697}, {"WLK__50000F25", 0, 3865101}, {"WLK__20000M25", 3, 1035207},
        {"RDW__20000M25", 3, 1035200}, {"RDW__20000M25", 0, 1120700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " at " << c.index);
        EXPECT_EQ(table2022(c.code).perfAt(c.index), c.value);
    }
}

TEST(WA2022Tables, StoredFormsOfTheRoadAndWalkTables)
{
    // Under an hour every road and road-walk entry is a whole second; the men's are whole seconds throughout,
    // the women's hour entries lie within 4 hundredths of a second; track walks of an hour or more end in
    // 00 to 10 or 99.
    WA2022Tables().forEach([](const TScoreTableEntry& t) {
        const std::string code = t.item;
        const bool road = code.rfind("RDR", 0) == 0 || code.rfind("RDW", 0) == 0;
        const bool trackWalk = code.rfind("WLK", 0) == 0;
        // Only road and walk tables have these forms. The return leaves the lambda, and the loop
        // goes on with the next table.
        if (!road && !trackWalk)
            return;
        SCOPED_TRACE(code);
        int wrong = 0;
        for (int index = 0; index <= 140; ++index) {
            const int v = t.perfAt(index);
            // The last two digits are the part below a whole second.
            const int rest = v % 100;
            // The women's hour entries are the one exception to whole seconds on the road, so the
            // gender letter at position 10 is needed beside the time.
            if (road && (v < 360000 || code[10] == 'M') && rest != 0)
                ++wrong;
            // Within 4 hundredths on either side means a rest of 0 to 4 or 96 to 99: 997004 lies
            // just above a whole second, 6012999 just below one.
            if (road && v >= 360000 && rest > 4 && rest < 96)
                ++wrong;
            if (trackWalk && v >= 360000 && rest > 10 && rest != 99)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    });
    // The residues of two women's road walks.
    int off = 0;
    // Indexes 0 to 62 are the entries of an hour or more, as the two checks below confirm. Each
    // comparison adds 1, so 59 of these 63 are not whole seconds.
    for (int index = 0; index <= 62; ++index)
        off += table2022("RDW__10000F25").perfAt(index) % 100 != 0;
    EXPECT_EQ(off, 59);
    EXPECT_GE(table2022("RDW__10000F25").perfAt(62), 360000);
    EXPECT_LT(table2022("RDW__10000F25").perfAt(63), 360000);
    off = 0;
    // Here the whole table is counted: 130 of 141 entries carry a rest, leaving 11 whole seconds.
    for (int index = 0; index <= 140; ++index)
        off += table2022("RDW__20000F25").perfAt(index) % 100 != 0;
    EXPECT_EQ(off, 130);
}

TEST(WA2022Tables, RoadAgainstTrack)
{
    // The road 5 km and 10 km hold the track times cut to the whole second (the women's 10 km from index 14,
    // the women's 5 km but at 140).
    for (const char* distance : {"___5000", "__10000"})
        for (const char* gender : {"F25", "M25"}) {
            // The distance is padded with underscores to seven letters, so the joined code has its
            // full 13.
            const std::string road = std::string("RDR") + distance + gender;
            const std::string track = std::string("LOD") + distance + gender;
            SCOPED_TRACE(road);
            for (int index = 0; index <= 140; ++index) {
                // These entries do not follow the cut. The women's 10 km below index 14 lies above
                // an hour, where the road and track tables are stored in different forms.
                if ((road == "RDR___5000F25" && index == 140) || (road == "RDR__10000F25" && index < 14))
                    continue;
                // Integer division drops the hundredths: the track's 199999 at index 107 becomes
                // 199900, which is the women's road entry there.
                const int cut = table2022(track).perfAt(index) / 100 * 100;
                EXPECT_EQ(table2022(road).perfAt(index), cut) << "at " << index;
            }
        }
    // The walks: few equal pairs; the track entry minus the road entry between -0.05 s and +1.10 s; under an
    // hour the road entry is the track entry cut to the second.
    int equal = 0, pairs = 0;
    // Eight distances for two genders make 16 pairs of tables, each compared at all 141 indexes.
    for (const char* distance : {"___3000", "___5000", "__10000", "__15000", "__20000", "__30000", "__35000", "__50000"})
        for (const char* gender : {"F25", "M25"}) {
            const std::string road = std::string("RDW") + distance + gender;
            const std::string track = std::string("WLK") + distance + gender;
            SCOPED_TRACE(road);
            for (int index = 0; index <= 140; ++index) {
                const int r = table2022(road).perfAt(index), w = table2022(track).perfAt(index);
                ++pairs;
                equal += r == w;
                // The road entry may lie slightly above the track entry, as in the women's 50 km
                // at index 0 with 3865104 against 3865101. In the men's 20 km at index 0 the track
                // entry is 108 higher, close to the upper limit.
                EXPECT_GE(w - r, -5) << index;
                EXPECT_LE(w - r, 110) << index;
                // The exact cut holds only below an hour: 61041 on the track becomes 61000 on the
                // road. Above it the two limits are all that is required.
                if (w < 360000) {
                    EXPECT_EQ(r, w / 100 * 100) << index;
                }
            }
        }
    EXPECT_EQ(pairs, 16 * 141);
    EXPECT_EQ(equal, 66);
}

// ---- Against the 2017 tables ----

// For each 2022 index with a 2017 table: the 2022 entry minus the 2017 entry at 1 or 10 n points.
std::vector<int> against2017(const std::string& code)
{
    // Position k is the difference at index k. A negative value means a faster time in a track or
    // road table, but a lower mark in a field table.
    std::vector<int> d;
    for (int index = 0; index <= 140; ++index)
        d.push_back(table2022(code).perfAt(index) - sampled2017(code, index));
    return d;
}

int countOf(const std::vector<int>& d, int value) { return int(std::count(d.begin(), d.end(), value)); }

TEST(WA2022Tables, FieldTablesEqual2017SampledButTheListedTopEntriesAndTheMensHammer)
{
    WA2022Tables().forEach([](const TScoreTableEntry& t) {
        const std::string code = t.item;
        if (!isField(code))
            return;
        SCOPED_TRACE(code);
        const std::vector<int> d = against2017(code);
        // The men's hammer has values of its own and meets the 2017 table at index 6 alone. The
        // two sampled values confirm which 2017 table it is measured against.
        if (code == "THRHammer_M25") {
            EXPECT_EQ(countOf(d, 0), 1);
            EXPECT_EQ(d[6], 0);
            EXPECT_EQ(sampled2017(code, 0), 147);
            EXPECT_EQ(sampled2017(code, 140), 9330);
            return;
        }
        // In these three tables the top entry is one centimetre lower than in 2017. With 140 equal
        // entries and this one, all 141 are accounted for.
        const bool topLower = code == "JMPHigh___F25" || code == "JMPHigh___M25" || code == "JMPLong___M25";
        EXPECT_EQ(countOf(d, 0), topLower ? 140 : 141);
        if (topLower) {
            EXPECT_EQ(d[140], -1);
        }
    });
    EXPECT_EQ(table2017("THRHammer_M25").perfAt(1000), 6736);
}

TEST(WA2022Tables, TrackTablesAgainst2017)
{
    // For each code, the number of entries that are exactly one hundredth faster than in 2017.
    const std::map<std::string, int> fasterAt = {{"HDL____100F25", 21}, {"SHD____100F25", 46}, {"SHD____200F25", 1},
                                                 {"HDL____110M25", 34}, {"SHD____100M25", 72}, {"SHD____200M25", 32}};
    int agree = 0;
    for (const char* group : {"SHD", "HDL", "REL", "STP"})
        WA2022Tables().forEach([&](const TScoreTableEntry& t) {
            const std::string code = t.item;
            if (code.rfind(group, 0) != 0)
                return;
            SCOPED_TRACE(code);
            const std::vector<int> d = against2017(code);
            if (code == "STP___2000F25" || code == "REL4X400__M25") {
                // These two tables share no entry with 2017, so they are left out of the count of
                // agreeing tables.
                EXPECT_EQ(countOf(d, 0), 0);
            } else if (const auto it = fasterAt.find(code); it != fasterAt.end()) {
                EXPECT_EQ(countOf(d, -1), it->second);
                // Equal and one-hundredth-faster entries must add up to the whole table, which
                // rules out any other difference. The men's 200 m has one more, at 140, where 1890
                // is a hundredth slower than 2017.
                EXPECT_EQ(countOf(d, 0) + countOf(d, -1) + (code == "SHD____200M25" ? 1 : 0), 141);
                if (code == "SHD____200M25") {
                    EXPECT_EQ(d[140], 1);
                }
            } else {
                EXPECT_EQ(countOf(d, 0), 141);
                ++agree;
            }
        });
    // The four groups hold 22 tables; the two that differ throughout and the six with faster
    // entries leave 14.
    EXPECT_EQ(agree, 14);
    EXPECT_EQ(sampled2017("STP___2000F25", 0), 86509);
    EXPECT_EQ(sampled2017("REL4X400__M25", 140), 16710);
}

TEST(WA2022Tables, MiddleDistanceTablesAgainst2017)
{
    int agree = 0;
    WA2022Tables().forEach([&](const TScoreTableEntry& t) {
        const std::string code = t.item;
        // The 500 m tables are passed over before against2017 is called, since it throws for a
        // code that the 2017 set does not hold.
        if (code.rfind("LOD", 0) != 0 || code.rfind("LOD____500", 0) == 0)
            return;
        SCOPED_TRACE(code);
        const std::vector<int> d = against2017(code);
        if (code == "LOD__10000F25") {
            // 127 equal entries and the 14 different ones checked below make up the whole table.
            EXPECT_EQ(countOf(d, 0), 127);
            for (int index = 0; index < 14; ++index)
                EXPECT_NE(d[index], 0) << index;
        } else if (code == "LOD____600F25") {
            EXPECT_EQ(countOf(d, 0), 0);
        } else if (code == "LOD____600M25") {
            EXPECT_EQ(countOf(d, 0), 1);
            EXPECT_EQ(d[137], 0);
        } else if (code == "LOD___1000M25") {
            EXPECT_EQ(countOf(d, 0), 1);
            EXPECT_EQ(d[138], 0);
        } else {
            EXPECT_EQ(countOf(d, 0), 141);
            ++agree;
        }
    });
    // 22 distance tables less the two of 500 m and the four handled above.
    EXPECT_EQ(agree, 16);
    // The hour entries of the women's 10 000 m hold the 2017 times in tenths.
    for (int index = 0; index < 14; ++index) {
        const int then = sampled2017("LOD__10000F25", index);
        const int now = table2022("LOD__10000F25").perfAt(index);
        // The whole seconds are unchanged, and the last two digits now count rounded tenths. A
        // 2017 rest of 55 to 64 gives 06, as in 442306. A rest of 95 or more gives 10 and is not
        // carried into the seconds, as in 390710.
        EXPECT_EQ(now / 100, then / 100) << index;
        EXPECT_EQ(now % 100, (then % 100 + 5) / 10) << index;
    }
}

TEST(WA2022Tables, RoadTablesAgainst2017)
{
    // Five keep the 2017 times: the women's marathon and 100 km in the stored form, the men's 15 km, 10 miles
    // and 100 km where not one second faster.
    const struct {
        const char* code;
        int equal;
    } kept[] = {
        {"RDR__42200F25", 7}, {"RDR_100000F25", 9}, {"RDR__15000M25", 120}, {"RDR__17600M25", 115}, {"RDR_100000M25", 61},
    };
    for (const auto& k : kept) {
        SCOPED_TRACE(k.code);
        const std::vector<int> d = against2017(k.code);
        EXPECT_EQ(countOf(d, 0), k.equal);
        for (int index = 0; index <= 140; ++index) {
            // The women's entries may differ by up to 4 hundredths either way through their stored
            // form. The men's are equal or exactly one second faster, and the faster ones occur
            // only at an hour or more.
            if (k.code[10] == 'F')
                EXPECT_LE(std::abs(d[index]), 4) << index;
            else
                EXPECT_TRUE(d[index] == 0 || (d[index] == -100 && table2022(k.code).perfAt(index) >= 360000)) << index;
        }
    }
    // The women's 10 km is faster everywhere, by 1.01 s to 25.00 s; the men's equal at index 0 only.
    const std::vector<int> women10 = against2017("RDR__10000F25");
    // The largest difference is the smallest gain. As it is negative, every entry is faster, by at
    // least 1.01 s.
    EXPECT_EQ(*std::max_element(women10.begin(), women10.end()), -101);
    EXPECT_EQ(*std::min_element(women10.begin(), women10.end()), -2500);
    const std::vector<int> men10 = against2017("RDR__10000M25");
    EXPECT_EQ(men10[0], 0);
    EXPECT_EQ(countOf(men10, 0), 1);
    // Bounds the gain of the men's 10 km at 8 seconds.
    EXPECT_GE(*std::min_element(men10.begin(), men10.end()), -800);
    EXPECT_EQ(sampled2017("RDR__21100F25", 0), 973100);
    EXPECT_EQ(sampled2017("RDR__21100F25", 140), 360200);
}

TEST(WA2022Tables, WalkTablesAgainst2017)
{
    int equalPairs = 0;
    // These tables keep the whole second of 2017 at 134 or more of the 140 indexes compared. The
    // others share it at no more than three.
    const std::vector<std::string> close = {"WLK___5000F25", "WLK__20000F25", "WLK__20000M25", "WLK__30000M25",
                                            "WLK__50000M25"};
    int otherAgreeing = 0;
    // Goes through the 2017 set, so only walks that exist there are compared. A walk missing from
    // the 2022 set would throw in table2022.
    Iaaf2017Tables().forEach([&](const TScoreTableEntry& t) {
        const std::string code = t.item;
        if (code.rfind("WLK", 0) != 0)
            return;
        SCOPED_TRACE(code);
        int seconds = 0;
        // Starts at 1, so the 2017 points are simply ten times the index and the special case of
        // one point at index 0 is not needed.
        for (int index = 1; index <= 140; ++index) {
            const int now = table2022(code).perfAt(index), then = t.perfAt(10 * index);
            equalPairs += now == then;
            // Compares whole seconds, so a pair that differs only in its last two digits still
            // counts here, though not among the equal pairs.
            seconds += now / 100 == then / 100;
        }
        if (std::find(close.begin(), close.end(), code) != close.end())
            EXPECT_GE(seconds, 134);
        else {
            EXPECT_LE(seconds, 3);
            ++otherAgreeing;
        }
    });
    EXPECT_EQ(equalPairs, 32);
    EXPECT_EQ(otherAgreeing, 8);
}

}  // namespace
