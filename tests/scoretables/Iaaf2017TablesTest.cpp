// The 2017 world tables: every entry against its rule from the family's data files, the held departures,
// the stated values, shapes and runs of each table, and the statements against the 2014 tables.
#include "scoretables/iaaf2014/Iaaf2014PerfToScore.h"
#include "scoretables/iaaf2017/Iaaf2017PerfToScore.h"

#include "TableFacts.h"
#include "TableRules.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

using test::runLengths;
using test::stepSizes;

// Looks a table up by its exact code, underscores included, and returns a reference to the entry
// the collection holds. An unknown code throws with the code as its message, so a typing slip in a
// test shows up as a named failure instead of a null dereference.
const TScoreTableEntry& table2017(const char* code)
{
    // Codes are plain ASCII, so the Latin-1 conversion gives the same characters; the match
    // depends on the padding, as in "NTH______7F25" against "NTH_____10M25".
    const TScoreTableEntry* t = Iaaf2017Tables().find(QString::fromLatin1(code));
    if (!t)
        throw std::out_of_range(code);
    return *t;
}

// Same lookup in the 2014 collection. Both generations use the same codes, which lets one code
// fetch the two tables to compare.
const TScoreTableEntry& table2014(const char* code)
{
    const TScoreTableEntry* t = Iaaf2014Tables().find(QString::fromLatin1(code));
    if (!t)
        throw std::out_of_range(code);
    return *t;
}

// Element i of the result belongs to i + 1 points: v[0] is the entry at 1 point, v[699] at 700 and
// v[1399] at 1400. Each call reads the whole table again and returns a new vector.
std::vector<int> values(const char* code) { return test::tableValues(table2017(code).perfAt, 1, 1400); }

// SCORETABLES_DIR has to be defined by the build as a string. The rule files are read from that
// directory when the test runs, so it must still exist then.
std::string dataFile(const char* name) { return std::string(SCORETABLES_DIR) + "/iaaf2017/" + name; }

// True for jumps, throws and combined events, where a larger mark is better and entries rise with
// the points. Everything else is a time and falls. rfind with position 0 can match only at the
// start of the code, so it serves as a prefix test.
bool isField(const std::string& code) { return code.rfind("JMP", 0) == 0 || code.rfind("THR", 0) == 0 || code.rfind("NTH", 0) == 0; }

// Recomputes each rule-driven table from its data file and compares it with the table in the
// program, entry by entry. A departure listed in the file replaces the rule's value at its points,
// so a held entry passes only with exactly the value recorded for it.
TEST(Iaaf2017Tables, EveryEntryFollowsItsRuleBesideTheHeldDepartures)
{
    int tables = 0;
    for (const char* name : {"Iaaf2017Field.tables", "Iaaf2017Track.tables", "Iaaf2017Middle.tables",
                             "Iaaf2017Road.tables", "Iaaf2017Walk.tables"}) {
        const test::RuleFile file = test::readRuleFile(dataFile(name));
        for (const test::RuleTable& t : file.tables) {
            SCOPED_TRACE(t.code);
            // The medley relay follows no rule: its entries are filled from its stated ones.
            if (t.rule == "given" || t.rule == "anchors")
                continue;
            // Counted after the skip, so the total at the end covers just the tables that were
            // really compared with a rule.
            ++tables;
            const std::vector<long long> rule = test::ruleEntries(file, t);
            // Fatal on purpose: the loop below indexes up to rule[1399], so a shorter result must
            // stop the test before it is read.
            ASSERT_EQ(rule.size(), 1400u);
            const TScoreTableEntry& entry = table2017(t.code.c_str());
            // Mismatches in this table; it starts again at zero for the next one and limits how
            // many are printed.
            int wrong = 0;
            for (int points = 1; points <= 1400; ++points) {
                long long expected = rule[points - 1];
                // A departure maps a points value to a pair: first the entry the table holds,
                // second the value the rule gives there. Checking the second against the computed
                // rule means a change to the rule cannot leave an outdated departure unnoticed.
                // After that the held value becomes the expected one.
                if (const auto d = t.departures.find(points); d != t.departures.end()) {
                    EXPECT_EQ(d->second.second, expected) << "the rule at " << points;
                    expected = d->second.first;
                }
                // The counter is touched only on a mismatch, because && stops at the first false
                // operand. The first three mismatches of a table are reported and the rest are
                // left out, which keeps the output readable when a whole table is off; the test
                // has failed by then anyway.
                if (entry.perfAt(points) != expected && wrong++ < 3)
                    ADD_FAILURE() << "at " << points << ": " << entry.perfAt(points) << " against " << expected;
            }
        }
    }
    // Guards against a pass with nothing checked: a data file that yields no tables, or a table
    // switched to "given" or "anchors", lowers the count. Adding or removing a rule-driven table
    // means changing this number.
    EXPECT_EQ(tables, 91);
}

// Covers the whole collection, including the tables the rule test skips. Valid points are 1 to
// 1400; below that range the answer is 0 and above it -10, so neither can be mistaken for a mark,
// as real entries are positive.
TEST(Iaaf2017Tables, EveryTableIsPositiveMonotoneAndAnswersOutsideItsRangeWithTheSentinels)
{
    Iaaf2017Tables().forEach([](const TScoreTableEntry& t) {
        SCOPED_TRACE(t.item);
        // Sets the direction of the order check: field and combined tables may not fall from one
        // points value to the next, timed tables may not rise.
        const bool field = isField(t.item);
        // INT_MIN stands beside 0 and -1 so that arithmetic on the points before the range check,
        // such as subtracting one, would be exercised at its limit. INT_MAX does the same at the
        // upper end.
        for (int points : {0, -1, INT_MIN})
            EXPECT_EQ(t.perfAt(points), 0);
        for (int points : {1401, INT_MAX})
            EXPECT_EQ(t.perfAt(points), -10);
        const std::vector<int> v = test::tableValues(t.perfAt, 1, 1400);
        int wrong = 0;
        // Equal neighbours are allowed, since a mark measured in whole units can serve several
        // points values; the women's high jump has 1251 such repeats. The first entry has no
        // predecessor and is only checked for being positive.
        for (std::size_t k = 0; k < v.size(); ++k)
            if (v[k] <= 0 || (k > 0 && (field ? v[k] < v[k - 1] : v[k] > v[k - 1])))
                ++wrong;
        EXPECT_EQ(wrong, 0);
        // The stored summary fields must agree with the table itself at 1, 700 and 1400 points,
        // hence the indexes 0, 699 and 1399.
        EXPECT_EQ(t.low, v[0]);
        EXPECT_EQ(t.middle, v[699]);
        EXPECT_EQ(t.top, v[1399]);
    });
}

// Fixed points and marks, written out by hand so that they do not depend on the rule files. If a
// data file and its table were changed together, the rule test would still pass but these values
// would not.
TEST(Iaaf2017Tables, StatedValues)
{
    // Marks are integers in the table's own unit. Jumps and throws are in centimetres, so 601 is
    // 6.01 m. Times are in hundredths of a second, so 1063 for 100 m is 10.63 s and 177400 for the
    // road 10 km is 1774 s. Combined events hold their score times 100, so 561500 is 5615 points.
    const struct {
        const char* code;
        int points;
        int value;
    } cases[] = {
        // Combined events.
        {"NTH______7F25", 2, 25800}, {"NTH______7F25", 3, 26400}, {"NTH______7F25", 100, 80700},
        {"NTH______7F25", 500, 299200}, {"NTH______7F25", 1000, 561500}, {"NTH______7F25", 1200, 663300},
        {"NTH______7F25", 1378, 752600}, {"NTH______7F25", 1379, 753000}, {"NTH______7F25", 1399, 763000},
        {"NTH_____10M25", 2, 36500}, {"NTH_____10M25", 3, 37200}, {"NTH_____10M25", 100, 106300},
        {"NTH_____10M25", 500, 384200}, {"NTH_____10M25", 1000, 717800}, {"NTH_____10M25", 1200, 847300},
        {"NTH_____10M25", 1399, 974100},
        // Women's jumps.
        {"JMPHigh___F25", 2, 71}, {"JMPHigh___F25", 100, 82}, {"JMPHigh___F25", 500, 125}, {"JMPHigh___F25", 1000, 178},
        {"JMPHigh___F25", 1200, 198}, {"JMPHigh___F25", 1399, 218}, {"JMPLong___F25", 2, 121},
        {"JMPLong___F25", 100, 170}, {"JMPLong___F25", 500, 366}, {"JMPLong___F25", 1000, 601},
        {"JMPLong___F25", 1200, 692}, {"JMPLong___F25", 1399, 782}, {"JMPPole___F25", 2, 75},
        {"JMPPole___F25", 100, 109}, {"JMPPole___F25", 500, 248}, {"JMPPole___F25", 1000, 413},
        {"JMPPole___F25", 1200, 478}, {"JMPPole___F25", 1399, 541}, {"JMPTrippleF25", 2, 256},
        {"JMPTrippleF25", 100, 361}, {"JMPTrippleF25", 500, 781}, {"JMPTrippleF25", 1000, 1285},
        {"JMPTrippleF25", 1200, 1480}, {"JMPTrippleF25", 1399, 1672},
        // Women's throws.
        {"THRDiscus_F25", 2, 118}, {"THRDiscus_F25", 3, 124}, {"THRDiscus_F25", 100, 663}, {"THRDiscus_F25", 500, 2875},
        {"THRDiscus_F25", 1000, 5610}, {"THRDiscus_F25", 1200, 6695}, {"THRDiscus_F25", 1399, 7769},
        {"THRHammer_F25", 2, 157}, {"THRHammer_F25", 3, 163}, {"THRHammer_F25", 100, 779}, {"THRHammer_F25", 500, 3301},
        {"THRHammer_F25", 1000, 6420}, {"THRHammer_F25", 1200, 7658}, {"THRHammer_F25", 1399, 8883},
        {"THRJavelinF25", 2, 115}, {"THRJavelinF25", 3, 121}, {"THRJavelinF25", 100, 658}, {"THRJavelinF25", 500, 2857},
        {"THRJavelinF25", 1000, 5577}, {"THRJavelinF25", 1200, 6655}, {"THRJavelinF25", 1399, 7724},
        {"THRShotputF25", 2, 46}, {"THRShotputF25", 3, 48}, {"THRShotputF25", 100, 207}, {"THRShotputF25", 500, 860},
        {"THRShotputF25", 1000, 1667}, {"THRShotputF25", 1200, 1988}, {"THRShotputF25", 1399, 2305},
        // Men's jumps.
        {"JMPHigh___M25", 2, 92}, {"JMPHigh___M25", 100, 104}, {"JMPHigh___M25", 500, 152}, {"JMPHigh___M25", 1000, 210},
        {"JMPHigh___M25", 1200, 233}, {"JMPLong___M25", 2, 252}, {"JMPLong___M25", 100, 301},
        {"JMPLong___M25", 500, 499}, {"JMPLong___M25", 1000, 737}, {"JMPLong___M25", 1200, 829},
        {"JMPPole___M25", 2, 117}, {"JMPPole___M25", 100, 156}, {"JMPPole___M25", 500, 314}, {"JMPPole___M25", 1000, 503},
        {"JMPPole___M25", 1200, 576}, {"JMPTrippleM25", 2, 553}, {"JMPTrippleM25", 100, 654},
        {"JMPTrippleM25", 500, 1059}, {"JMPTrippleM25", 1000, 1545}, {"JMPTrippleM25", 1200, 1733},
        {"JMPTrippleM25", 17, 568}, {"JMPTrippleM25", 18, 570},
        // Men's throws.
        {"THRDiscus_M25", 2, 163}, {"THRDiscus_M25", 100, 710}, {"THRDiscus_M25", 500, 2927}, {"THRDiscus_M25", 1000, 5669},
        {"THRDiscus_M25", 1200, 6757}, {"THRHammer_M25", 2, 154}, {"THRHammer_M25", 100, 807},
        {"THRHammer_M25", 500, 3458}, {"THRHammer_M25", 1000, 6736}, {"THRHammer_M25", 1200, 8036},
        {"THRJavelinM25", 2, 167}, {"THRJavelinM25", 100, 873}, {"THRJavelinM25", 500, 3740},
        {"THRJavelinM25", 1000, 7285}, {"THRJavelinM25", 1200, 8691}, {"THRJavelinM25", 1386, 9993},
        {"THRJavelinM25", 1387, 9999}, {"THRJavelinM25", 1388, 10006}, {"THRShotputM25", 2, 100},
        {"THRShotputM25", 100, 268}, {"THRShotputM25", 500, 952}, {"THRShotputM25", 1000, 1797},
        {"THRShotputM25", 1200, 2132},
        // Sprints, hurdles, relays and steeplechase: rows at 100, 500, 1000, 1200 and 1300.
        {"HDL____100F25", 100, 2498}, {"HDL____100F25", 500, 1879}, {"HDL____100F25", 1000, 1415},
        {"HDL____100F25", 1200, 1263}, {"HDL____100F25", 1300, 1193}, {"HDL____400F25", 100, 10810},
        {"HDL____400F25", 500, 8103}, {"HDL____400F25", 1000, 6075}, {"HDL____400F25", 1200, 5414},
        {"HDL____400F25", 1300, 5105}, {"REL4X100__F25", 100, 8197}, {"REL4X100__F25", 500, 6217},
        {"REL4X100__F25", 1000, 4733}, {"REL4X100__F25", 1200, 4249}, {"REL4X100__F25", 1300, 4022},
        {"REL4X200__F25", 100, 17653}, {"REL4X200__F25", 500, 13269}, {"REL4X200__F25", 1000, 9984},
        {"REL4X200__F25", 1200, 8914}, {"REL4X200__F25", 1300, 8412}, {"REL4X400__F25", 100, 39998},
        {"REL4X400__F25", 500, 30108}, {"REL4X400__F25", 1000, 22697}, {"REL4X400__F25", 1200, 20282},
        {"REL4X400__F25", 1300, 19150}, {"SHD____100F25", 100, 1882}, {"SHD____100F25", 500, 1490},
        {"SHD____100F25", 1000, 1196}, {"SHD____100F25", 1200, 1100}, {"SHD____100F25", 1300, 1055},
        {"SHD____200F25", 100, 3882}, {"SHD____200F25", 500, 3056}, {"SHD____200F25", 1000, 2438},
        {"SHD____200F25", 1200, 2236}, {"SHD____200F25", 1300, 2142}, {"SHD____300F25", 100, 6504},
        {"SHD____300F25", 500, 5027}, {"SHD____300F25", 1000, 3920}, {"SHD____300F25", 1200, 3559},
        {"SHD____300F25", 1300, 3390}, {"SHD____400F25", 100, 9272}, {"SHD____400F25", 500, 7136},
        {"SHD____400F25", 1000, 5536}, {"SHD____400F25", 1200, 5014}, {"SHD____400F25", 1300, 4770},
        {"STP___2000F25", 100, 73092}, {"STP___2000F25", 500, 54666}, {"STP___2000F25", 1000, 40859},
        {"STP___2000F25", 1200, 36360}, {"STP___2000F25", 1300, 34251}, {"STP___3000F25", 100, 123507},
        {"STP___3000F25", 500, 89524}, {"STP___3000F25", 1000, 64059}, {"STP___3000F25", 1200, 55761},
        {"STP___3000F25", 1300, 51873}, {"HDL____110M25", 100, 2218}, {"HDL____110M25", 500, 1772},
        {"HDL____110M25", 1000, 1437}, {"HDL____110M25", 1200, 1328}, {"HDL____110M25", 1300, 1277},
        {"HDL____400M25", 100, 8196}, {"HDL____400M25", 500, 6523}, {"HDL____400M25", 1000, 5270},
        {"HDL____400M25", 1200, 4861}, {"HDL____400M25", 1300, 4670}, {"REL4X100__M25", 100, 6050},
        {"REL4X100__M25", 500, 4938}, {"REL4X100__M25", 1000, 4105}, {"REL4X100__M25", 1200, 3834},
        {"REL4X100__M25", 1300, 3706}, {"REL4X200__M25", 100, 12567}, {"REL4X200__M25", 500, 10301},
        {"REL4X200__M25", 1000, 8603}, {"REL4X200__M25", 1200, 8050}, {"REL4X200__M25", 1300, 7791},
        {"REL4X400__M25", 100, 28939}, {"REL4X400__M25", 500, 23425}, {"REL4X400__M25", 1000, 19294},
        {"REL4X400__M25", 1200, 17948}, {"REL4X400__M25", 1300, 17317}, {"SHD____100M25", 100, 1498},
        {"SHD____100M25", 500, 1249}, {"SHD____100M25", 1000, 1063}, {"SHD____100M25", 1200, 1002},
        {"SHD____100M25", 1300, 974}, {"SHD____200M25", 100, 3106}, {"SHD____200M25", 500, 2557},
        {"SHD____200M25", 1000, 2147}, {"SHD____200M25", 1200, 2013}, {"SHD____200M25", 1300, 1950},
        {"SHD____300M25", 100, 4980}, {"SHD____300M25", 500, 4067}, {"SHD____300M25", 1000, 3382},
        {"SHD____300M25", 1200, 3159}, {"SHD____300M25", 1300, 3054}, {"SHD____400M25", 100, 6910},
        {"SHD____400M25", 500, 5687}, {"SHD____400M25", 1000, 4770}, {"SHD____400M25", 1200, 4471},
        {"SHD____400M25", 1300, 4331}, {"STP___2000M25", 100, 56113}, {"STP___2000M25", 500, 43892},
        {"STP___2000M25", 1000, 34734}, {"STP___2000M25", 1200, 31750}, {"STP___2000M25", 1300, 30352},
        {"STP___3000M25", 100, 86778}, {"STP___3000M25", 500, 67963}, {"STP___3000M25", 1000, 53865},
        {"STP___3000M25", 1200, 49270}, {"STP___3000M25", 1300, 47117},
        // Runs and held entries of the sprints and hurdles.
        {"SHD____100M25", 115, 1483}, {"SHD____100M25", 116, 1483}, {"HDL____100F25", 646, 1725},
        {"HDL____100F25", 647, 1725}, {"SHD____300M25", 1390, 2963}, {"SHD____300M25", 1391, 2963},
        {"SHD____200M25", 1399, 1890}, {"SHD____200M25", 1400, 1889}, {"SHD____300F25", 70, 6700},
        {"SHD____300F25", 280, 5699}, {"SHD____100F25", 557, 1450}, {"SHD____100F25", 558, 1450},
        {"SHD____100F25", 990, 1201}, {"SHD____100F25", 991, 1201}, {"SHD____100F25", 992, 1201},
        {"SHD____100F25", 993, 1199}, {"STP___3000M25", 1079, 52000},
        // Middle and long distance.
        {"LOD____600F25", 1000, 9240}, {"LOD____800F25", 1000, 12943}, {"LOD___1000F25", 1000, 16820},
        {"LOD___1500F25", 1000, 26682}, {"LOD___1760F25", 1000, 28702}, {"LOD___2000F25", 1000, 36555},
        {"LOD___3000F25", 1000, 57242}, {"LOD___3520F25", 1000, 61541}, {"LOD___5000F25", 1000, 98751},
        {"LOD__10000F25", 1000, 208315}, {"LOD____600M25", 1000, 7880}, {"LOD____800M25", 1000, 11093},
        {"LOD___1000M25", 1000, 14350}, {"LOD___1500M25", 1000, 22817}, {"LOD___1760M25", 1000, 24621},
        {"LOD___2000M25", 1000, 31387}, {"LOD___3000M25", 1000, 48971}, {"LOD___3520M25", 1000, 52764},
        {"LOD___5000M25", 1000, 84002}, {"LOD__10000M25", 1000, 176855}, {"LOD___3000M25", 324, 64061},
        {"LOD___3000M25", 325, 64030}, {"LOD___3000M25", 326, 64030}, {"LOD___3000M25", 327, 63969},
        {"LOD___3000M25", 1304, 44000}, {"LOD__10000F25", 1070, 199999}, {"LOD___5000F25", 202, 159999},
        {"LOD___5000F25", 808, 109999}, {"LOD__10000M25", 131, 264999}, {"LOD__10000M25", 524, 214999},
        {"LOD__10000M25", 1179, 164999}, {"LOD___1000F25", 382, 23000}, {"LOD____800M25", 495, 13200},
        {"LOD____600F25", 1192, 8400}, {"LOD___1000F25", 700, 19463}, {"LOD___3520M25", 966, 53410},
        // Road running.
        {"RDR__10000F25", 1000, 210400}, {"RDR__15000F25", 1000, 320800}, {"RDR__17600F25", 1000, 345300},
        {"RDR__20000F25", 1000, 433100}, {"RDR__21100F25", 1000, 457700}, {"RDR__25000F25", 1000, 552100},
        {"RDR__30000F25", 1000, 674800}, {"RDR__42200F25", 1000, 983500}, {"RDR_100000F25", 1000, 2737400},
        {"RDR__10000M25", 1000, 177400}, {"RDR__15000M25", 1000, 271700}, {"RDR__17600M25", 1000, 292600},
        {"RDR__20000M25", 1000, 367600}, {"RDR__21100M25", 1000, 388800}, {"RDR__25000M25", 1000, 469100},
        {"RDR__30000M25", 1000, 573800}, {"RDR__42200M25", 1000, 836400}, {"RDR_100000M25", 1000, 2479700},
        {"RDR__10000M25", 486, 219000}, {"RDR__10000M25", 487, 218900}, {"RDR__10000M25", 488, 218900},
        {"RDR__10000M25", 489, 218800}, {"RDR__10000M25", 1398, 152300}, {"RDR__10000M25", 1399, 152300},
        {"RDR__15000M25", 1195, 251600}, {"RDR__15000M25", 1196, 251600}, {"RDR__15000M25", 1197, 251500},
        {"RDR__15000M25", 1395, 232700}, {"RDR__15000M25", 1396, 232700}, {"RDR__15000M25", 1397, 232600},
        {"RDR__42200F25", 594, 1280800}, {"RDR__42200F25", 595, 1280000}, {"RDR__42200F25", 596, 1279100},
        {"RDR__20000F25", 990, 435700}, {"RDR__25000F25", 570, 714400}, {"RDR__17600F25", 63, 643800},
        {"RDR__17600F25", 252, 543800}, {"RDR__17600F25", 567, 443800}, {"RDR__17600F25", 1008, 343800},
        {"RDR__21100M25", 102, 602000}, {"RDR__21100M25", 408, 502000}, {"RDR__21100M25", 918, 402000},
        {"RDR_100000M25", 706, 2860000}, {"RDR_100000F25", 2, 5968700},
        // Race walking.
        {"WLK__10000F25", 1000, 285400}, {"WLK__20000F25", 1000, 588700}, {"WLK__30000F25", 1000, 950600},
        {"WLK__50000F25", 1000, 1736400}, {"WLK___3000F25", 1000, 80600}, {"WLK___5000F25", 1000, 138400},
        {"WLK__10000M25", 1000, 258900}, {"WLK__20000M25", 1000, 535300}, {"WLK__30000M25", 1000, 852700},
        {"WLK__35000M25", 1000, 1022300}, {"WLK__50000M25", 1000, 1550100}, {"WLK___3000M25", 1000, 74100},
        {"WLK___5000M25", 1000, 124500}, {"WLK___3000F25", 312, 127500}, {"WLK___3000F25", 313, 127400},
        {"WLK___3000F25", 314, 127400}, {"WLK___3000F25", 315, 127300}, {"WLK___3000F25", 1151, 72800},
        {"WLK___3000F25", 1152, 72700}, {"WLK___3000F25", 1153, 72700}, {"WLK___3000F25", 1154, 72700},
        {"WLK___3000M25", 232, 121100}, {"WLK___3000M25", 233, 121100}, {"WLK___3000M25", 846, 81300},
        {"WLK___3000M25", 847, 81300}, {"WLK___3000M25", 848, 81300}, {"WLK___5000F25", 792, 157700},
        {"WLK___5000F25", 793, 157700}, {"WLK___5000F25", 1398, 106400}, {"WLK___5000F25", 1399, 106400},
        {"WLK___5000M25", 602, 158400}, {"WLK___5000M25", 603, 158400}, {"WLK___5000M25", 1398, 96900},
        {"WLK___5000M25", 1399, 96900}, {"WLK__50000F25", 440, 2496900}, {"WLK__50000F25", 441, 2496900},
        {"WLK__50000F25", 442, 2493500}, {"WLK__30000M25", 892, 911500}, {"WLK__30000M25", 893, 911500},
        {"WLK__30000M25", 894, 910400}, {"WLK___3000F25", 879, 87200}, {"WLK___3000F25", 881, 87200},
        {"WLK___3000F25", 882, 87000}, {"WLK___3000F25", 883, 87000}, {"WLK___3000M25", 1391, 57700},
        {"WLK___3000M25", 1393, 57700}, {"WLK___3000M25", 1394, 57600}, {"WLK___3000M25", 1396, 57600},
        {"WLK___3000M25", 1397, 57500}, {"WLK___3000M25", 1398, 57500}, {"WLK___3000M25", 1399, 57400},
        {"WLK___3000M25", 1400, 57300}, {"WLK___3000F25", 256, 133100}, {"WLK___5000F25", 747, 162200},
        {"WLK___3000M25", 183, 126000}, {"WLK___5000M25", 544, 164200},
    };
    // The trace names the code and points of the row, because the failing line is the same for all
    // rows. A code that is not in the collection throws and ends the test at that row.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " at " << c.points);
        EXPECT_EQ(table2017(c.code).perfAt(c.points), c.value);
    }
}

// Checks how the entries are spaced rather than their values. stepSizes counts each difference
// between neighbours, and the counts of one table add up to 1399, one fewer than its entries. A
// single shifted entry changes two neighbouring steps, which usually shows here even at points no
// stated value covers.
TEST(Iaaf2017Tables, FieldShapes)
{
    // 1 + 1010 + 388 gives the 1399 steps. The lone step of 400 is the one from 752600 at 1378
    // points to 753000 at 1379, both among the stated values.
    EXPECT_EQ(stepSizes(values("NTH______7F25"), false), (std::map<int, int>{{400, 1}, {500, 1010}, {600, 388}}));
    // stepIndexes names a step by the points value it arrives at, so the last step of 600 leads
    // from 1272 to 1273 points; beyond that the steps are smaller.
    EXPECT_EQ(test::stepIndexes(values("NTH______7F25"), 1, 600).back(), 1273);
    EXPECT_EQ(stepSizes(values("NTH_____10M25"), false), (std::map<int, int>{{600, 421}, {700, 961}, {800, 17}}));
    // The decathlon's steps shrink as the points rise: the last step of 800 arrives at 204 and the
    // first of 600 not before 237.
    EXPECT_EQ(test::stepIndexes(values("NTH_____10M25"), 1, 800).back(), 204);
    EXPECT_EQ(test::stepIndexes(values("NTH_____10M25"), 1, 600).front(), 237);

    // Women's jumps: repeats, runs and the triple jump's 2 cm steps and repeats.
    EXPECT_EQ(stepSizes(values("JMPHigh___F25"), false), (std::map<int, int>{{0, 1251}, {1, 148}}));
    // runLengths maps the length of a run of equal entries to the number of such runs. Here 1 + 8
    // + 9 x 79 + 10 x 68 = 1400 entries in 149 runs, one more than the 148 steps of 1 cm counted
    // above. The same two sums must hold for the other jumps when numbers are changed.
    EXPECT_EQ(runLengths(values("JMPHigh___F25")), (std::map<int, int>{{1, 1}, {8, 1}, {9, 79}, {10, 68}}));
    EXPECT_EQ(stepSizes(values("JMPLong___F25"), false), (std::map<int, int>{{0, 737}, {1, 662}}));
    EXPECT_EQ(runLengths(values("JMPLong___F25")), (std::map<int, int>{{1, 1}, {2, 587}, {3, 75}}));
    EXPECT_EQ(stepSizes(values("JMPPole___F25"), false), (std::map<int, int>{{0, 932}, {1, 467}}));
    EXPECT_EQ(runLengths(values("JMPPole___F25")), (std::map<int, int>{{1, 1}, {2, 22}, {3, 425}, {4, 20}}));
    const std::vector<int> triple = values("JMPTrippleF25");
    // Near one centimetre per point, so the table neither repeats much nor skips much: 33 double
    // steps and 13 repeats among 1399. The lists below fix where each of them lies.
    EXPECT_EQ(stepSizes(triple, false), (std::map<int, int>{{0, 13}, {1, 1353}, {2, 33}}));
    std::vector<int> twoCm;
    // Subtracting one turns the arriving points value into the one the step leaves from. The first
    // double step arrives at 2 points and is therefore listed as 1.
    for (int index : test::stepIndexes(triple, 1, 2))
        twoCm.push_back(index - 1);
    // The gaps between double steps widen from 12 or 13 points to 83 at the end, as the average
    // step shrinks towards 1 cm; none occurs after 742.
    EXPECT_EQ(twoCm, (std::vector<int>{1, 13, 26, 39, 52, 65, 79, 93, 108, 122, 137, 152, 168, 184, 201, 218, 236, 254,
                                      273, 292, 312, 333, 356, 379, 404, 430, 458, 488, 522, 560, 604, 659, 742}));
    std::vector<int> repeats;
    // repeatIndexes names the later of two equal neighbours, so taking one off again gives the
    // points value at which the pair starts.
    for (int index : test::repeatIndexes(triple, 1))
        repeats.push_back(index - 1);
    // Repeats begin at 934, well after the last double step, and come closer together as the
    // average step drops further below 1 cm.
    EXPECT_EQ(repeats, (std::vector<int>{934, 1020, 1077, 1123, 1163, 1198, 1231, 1261, 1289, 1316, 1341, 1365, 1388}));

    // Women's throws.
    EXPECT_EQ(stepSizes(values("THRDiscus_F25"), false), (std::map<int, int>{{5, 733}, {6, 666}}));
    EXPECT_EQ(stepSizes(values("THRHammer_F25"), false), (std::map<int, int>{{6, 1055}, {7, 344}}));
    EXPECT_EQ(stepSizes(values("THRJavelinF25"), false), (std::map<int, int>{{5, 775}, {6, 624}}));
    EXPECT_EQ(stepSizes(values("THRShotputF25"), false), (std::map<int, int>{{1, 535}, {2, 864}}));

    // Men's jumps.
    EXPECT_EQ(stepSizes(values("JMPHigh___M25"), false), (std::map<int, int>{{0, 1236}, {1, 163}}));
    // 5 + 8 x 72 + 9 x 91 = 1400 entries in 164 runs, which fits the 163 steps of 1 cm.
    EXPECT_EQ(runLengths(values("JMPHigh___M25")), (std::map<int, int>{{5, 1}, {8, 72}, {9, 91}}));
    EXPECT_EQ(stepSizes(values("JMPLong___M25"), false), (std::map<int, int>{{0, 730}, {1, 669}}));
    EXPECT_EQ(runLengths(values("JMPLong___M25")), (std::map<int, int>{{1, 4}, {2, 602}, {3, 64}}));
    EXPECT_EQ(stepSizes(values("JMPPole___M25"), false), (std::map<int, int>{{0, 867}, {1, 532}}));
    EXPECT_EQ(runLengths(values("JMPPole___M25")), (std::map<int, int>{{1, 1}, {2, 197}, {3, 335}}));
    EXPECT_EQ(stepSizes(values("JMPTrippleM25"), false), (std::map<int, int>{{0, 40}, {1, 1351}, {2, 8}}));
    // These are arriving points values, without the subtraction used for the women's table: 18
    // stands for the step from 568 at 17 points to 570 at 18.
    EXPECT_EQ(test::stepIndexes(values("JMPTrippleM25"), 1, 2), (std::vector<int>{18, 45, 73, 104, 138, 178, 226, 290}));

    // Men's throws.
    EXPECT_EQ(stepSizes(values("THRDiscus_M25"), false), (std::map<int, int>{{5, 712}, {6, 687}}));
    EXPECT_EQ(stepSizes(values("THRHammer_M25"), false), (std::map<int, int>{{6, 610}, {7, 789}}));
    // The lone 6 cm step runs from 9993 at 1386 points to 9999 at 1387; the next one, to 10006, is
    // 7 cm again. The stated values hold the same three entries.
    EXPECT_EQ(stepSizes(values("THRJavelinM25"), false), (std::map<int, int>{{6, 1}, {7, 1259}, {8, 139}}));
    EXPECT_EQ(test::stepIndexes(values("THRJavelinM25"), 1, 8).back(), 1177);
    EXPECT_EQ(stepSizes(values("THRShotputM25"), false), (std::map<int, int>{{1, 430}, {2, 969}}));
}

// Looks for equal neighbours in the timed tables. They appear where one point is worth less than
// the unit the times are kept in: a hundredth of a second on the track, a full second on the road
// and in the walks.
TEST(Iaaf2017Tables, TrackRunsAndWalkSharedValues)
{
    // The number of runs of two or more equal entries, not of repeated entries: a run of four
    // counts once.
    const struct {
        const char* code;
        int repeats;
    } runs[] = {
        {"SHD____100M25", 449}, {"SHD____100F25", 432}, {"HDL____110M25", 373}, {"SHD____200M25", 232},
        {"HDL____100F25", 153}, {"SHD____200F25", 17},  {"SHD____300M25", 1},
    };
    // Together with the seven rows above, this count shows that no other sprint, hurdles, relay or
    // steeplechase table has a repeat.
    int tablesWithRuns = 0;
    for (const char* prefix : {"SHD", "HDL", "REL", "STP"})
        Iaaf2017Tables().forEach([&](const TScoreTableEntry& t) {
            if (std::string(t.item).rfind(prefix, 0) != 0)
                return;
            // A table without repeats gives the single key 1, so more than one key means that some
            // run is longer.
            const auto lengths = runLengths(test::tableValues(t.perfAt, 1, 1400));
            if (lengths.size() > 1)
                ++tablesWithRuns;
        });
    EXPECT_EQ(tablesWithRuns, 7);
    for (const auto& r : runs) {
        SCOPED_TRACE(r.code);
        const std::vector<int> v = values(r.code);
        auto lengths = runLengths(v);
        // Drops the entries that stand alone, so the sum below counts only the real runs. This
        // needs a copy of the map that can be changed.
        lengths.erase(1);
        int count = 0;
        for (const auto& [length, n] : lengths)
            count += n;
        EXPECT_EQ(count, r.repeats);
        EXPECT_LE(lengths.rbegin()->first, 4);
        // The first and last pairs must differ, so no run touches either end of the table. In the
        // men's 200 m the end reads 1890 at 1399 points and 1889 at 1400.
        EXPECT_NE(v[0], v[1]);
        EXPECT_NE(v[1398], v[1399]);
    }
    EXPECT_EQ(runLengths(values("SHD____100M25")).rbegin()->first, 4);
    // The first repeat comes earlier the less time a point is worth. The men's 100 m loses 249
    // hundredths between 100 and 500 points, about 0.6 a point, and repeats from 116; the women's
    // 200 m loses 826 over the same span, about two a point, and does not repeat until 1133.
    EXPECT_EQ(test::repeatIndexes(values("SHD____100M25"), 1).front(), 116);
    EXPECT_EQ(test::repeatIndexes(values("SHD____100F25"), 1).front(), 256);
    EXPECT_EQ(test::repeatIndexes(values("HDL____110M25"), 1).front(), 348);
    EXPECT_EQ(test::repeatIndexes(values("SHD____200M25"), 1).front(), 507);
    EXPECT_EQ(test::repeatIndexes(values("SHD____200F25"), 1).front(), 1133);

    // The one repeat of the men's 3000 m.
    EXPECT_EQ(test::repeatIndexes(values("LOD___3000M25"), 1), std::vector<int>{326});

    // Road: the repeated scores of the men's 10 km and 15 km, none elsewhere.
    const std::vector<int> road10 = test::repeatIndexes(values("RDR__10000M25"), 1);
    // With no run longer than two, as checked below, the 246 repeats are 246 separate pairs. The
    // first is 218900 at 487 and 488 points, the last 152300 at 1398 and 1399.
    EXPECT_EQ(road10.size(), 246u);
    EXPECT_EQ(road10.front(), 488);
    EXPECT_EQ(road10.back(), 1399);
    EXPECT_EQ(runLengths(values("RDR__10000M25")).rbegin()->first, 2);
    // The 15 km still loses about a second per point near the top, so only twelve pairs occur, the
    // first being 251600 at 1195 and 1196.
    EXPECT_EQ(test::repeatIndexes(values("RDR__15000M25"), 1),
              (std::vector<int>{1196, 1236, 1262, 1283, 1302, 1318, 1333, 1347, 1361, 1373, 1385, 1396}));

    // Walks: shared steps, runs and distinct values of the four short walks.
    const struct {
        const char* code;
        int noChange, runsOfTwo, runsOfThree, distinct, firstShared, lastShared;
    } walks[] = {
        {"WLK___3000F25", 424, 394, 15, 976, 314, 1399},
        {"WLK___5000F25", 94, 94, 0, 1306, 793, 1399},
        {"WLK___3000M25", 530, 380, 75, 870, 233, 1398},
        {"WLK___5000M25", 182, 182, 0, 1218, 603, 1399},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.code);
        const std::vector<int> v = values(w.code);
        // The flag is true here and false for the field tables, as these times fall where field
        // marks rise.
        const auto steps = stepSizes(v, true);
        // at() throws when the table has no unchanged step, so a missing key fails the test
        // instead of being read as zero.
        EXPECT_EQ(steps.at(0), w.noChange);
        const auto lengths = runLengths(v);
        // Looks before reading, because two of the rows expect no run of three and at(3) would
        // throw for them.
        EXPECT_EQ(lengths.count(2) ? lengths.at(2) : 0, w.runsOfTwo);
        EXPECT_EQ(lengths.count(3) ? lengths.at(3) : 0, w.runsOfThree);
        EXPECT_EQ(lengths.rbegin()->first, w.runsOfThree ? 3 : 2);
        EXPECT_EQ(test::distinctValues(v), w.distinct);
        // Both positions name the later entry of a pair: 127400 at 313 and 314 points gives 314
        // for the women's 3000 m.
        EXPECT_EQ(test::repeatIndexes(v, 1).front(), w.firstShared);
        EXPECT_EQ(test::repeatIndexes(v, 1).back(), w.lastShared);
    }
    // From 133100 at 256 points downwards the table passes through each full second but one. It
    // goes from 87200 at 881 points straight to 87000 at 882, so 87100 must be absent; the other
    // values in the range must appear at least once.
    for (int value = 61000; value <= 133100; value += 100) {
        const std::vector<int> v = values("WLK___3000F25");
        if (value != 87100)
            EXPECT_NE(std::find(v.begin(), v.end(), value), v.end()) << value;
        else
            EXPECT_EQ(std::find(v.begin(), v.end(), value), v.end());
    }
    // The longer walks fall strictly, but for the two held pairs.
    for (const char* code : {"WLK__10000F25", "WLK__20000F25", "WLK__30000F25", "WLK__50000F25", "WLK__10000M25",
                             "WLK__20000M25", "WLK__30000M25", "WLK__35000M25", "WLK__50000M25"}) {
        // An empty list means that no neighbours are equal, and with the monotone test above that
        // makes the fall strict.
        const std::vector<int> repeats = test::repeatIndexes(values(code), 1);
        const std::string c = code;
        // The two exceptions are 2496900 at 440 and 441 points for the women's 50 km and 911500 at
        // 892 and 893 for the men's 30 km. Both are named by their later entry.
        EXPECT_EQ(repeats, c == "WLK__50000F25"   ? std::vector<int>{441}
                           : c == "WLK__30000M25" ? std::vector<int>{893}
                                                  : std::vector<int>{})
            << code;
    }
}

// Compares the road tables with each other at equal points. A slip that leaves one table smooth
// and monotone, such as two distances swapped, would show up here.
TEST(Iaaf2017Tables, RoadRacesOrderByDistanceAndGender)
{
    // Must stay in order of rising distance, since each race is compared only with the one before
    // it.
    const char* const races[] = {"RDR__10000", "RDR__15000", "RDR__17600", "RDR__20000", "RDR__21100",
                                 "RDR__25000", "RDR__30000", "RDR__42200", "RDR_100000"};
    // One counter for all three conditions, so that a swapped table yields one failure rather than
    // up to thousands.
    int wrong = 0;
    for (std::size_t r = 0; r < std::size(races); ++r)
        for (const char* gender : {"F25", "M25"}) {
            const auto& t = table2017((std::string(races[r]) + gender).c_str());
            for (int points = 1; points <= 1400; ++points) {
                // At the same points the longer race must take strictly more time; equality counts
                // as wrong. For women at 1000 points, 457700 for RDR__21100 is above 433100 for
                // RDR__20000. The shortest race has no predecessor and is skipped.
                if (r > 0 && t.perfAt(points) <= table2017((std::string(races[r - 1]) + gender).c_str()).perfAt(points))
                    ++wrong;
                // Done only on the women's pass, so each pair is compared once. The women's time
                // must be strictly longer, as 210400 against 177400 for 10 km at 1000 points.
                if (std::string(gender) == "F25"
                    && t.perfAt(points) <= table2017((std::string(races[r]) + "M25").c_str()).perfAt(points))
                    ++wrong;
                // Road times are whole seconds, so as hundredths they must be multiples of 100.
                if (t.perfAt(points) % 100 != 0)
                    ++wrong;
            }
        }
    EXPECT_EQ(wrong, 0);
}

// ---- Against the 2014 tables ----

TEST(Iaaf2017Tables, TablesEqualTo2014WhereStated)
{
    // Every track table but the women's 4 x 100 m, the women's 800 m and the medley relay, every road table
    // (the men's 10 km included), the men's 50 km walk, and the field tables stated equal.
    std::vector<std::string> equal = {"NTH______7F25", "THRDiscus_F25", "THRHammer_F25", "JMPHigh___M25",
                                      "JMPLong___M25", "JMPPole___M25", "JMPTrippleM25", "THRDiscus_M25",
                                      "THRShotputM25", "WLK__50000M25"};
    // Adds the timed tables by prefix, so a new track or road table joins the comparison by
    // itself. The ten codes listed above start with none of these prefixes, so nothing is entered
    // twice.
    Iaaf2017Tables().forEach([&](const TScoreTableEntry& t) {
        const std::string code = t.item;
        for (const char* prefix : {"SHD", "HDL", "REL", "STP", "LOD", "RDR"})
            if (code.rfind(prefix, 0) == 0 && code != "REL4X100__F25" && code != "LOD____800F25"
                && code != "REL82X48_MM25")
                equal.push_back(code);
    });
    // Ten listed codes, 21 sprint, hurdles, relay and steeplechase tables, 19 middle and long
    // distance tables and 18 road tables. Without this check a prefix that matched nothing would
    // let the comparison pass with fewer tables.
    EXPECT_EQ(equal.size(), 10u + 21u + 19u + 18u);
    for (const std::string& code : equal) {
        SCOPED_TRACE(code);
        const auto& now = table2017(code.c_str());
        const auto& before = table2014(code.c_str());
        int differ = 0;
        // The comparison adds 0 or 1, so the sum is the number of points values at which the two
        // tables differ.
        for (int points = 1; points <= 1400; ++points)
            differ += now.perfAt(points) != before.perfAt(points);
        EXPECT_EQ(differ, 0);
    }
    // The women's 4 x 100 m is faster at every points value.
    const auto& relay = table2017("REL4X100__F25");
    const auto& relay2014 = table2014("REL4X100__F25");
    int notFaster = 0;
    // Faster means a smaller time, so an entry that is equal or larger counts against the claim.
    for (int points = 1; points <= 1400; ++points)
        notFaster += relay.perfAt(points) >= relay2014.perfAt(points);
    EXPECT_EQ(notFaster, 0);
    // 2014 minus 2017, so positive numbers are hundredths gained: 0.01 s at 1 point and 0.27 s at
    // 1400.
    EXPECT_EQ(relay2014.perfAt(1) - relay.perfAt(1), 1);
    EXPECT_EQ(relay2014.perfAt(1400) - relay.perfAt(1400), 27);
}

// Counts of a 2017 table against the 2014 table: equal, higher and lower points values.
struct Comparison {
    // Points values in rising order, so front() and back() are the lowest and highest points with
    // equal entries.
    std::vector<int> equalAt;
    std::map<int, int> higherBy;   // points -> difference where the 2017 value is higher
    // Index 0 is 1 point, so diff[999] belongs to 1000 points. Lower entries have no list of their
    // own; they are the negative values here, and their number is 1400 less the sizes of the other
    // two members.
    std::vector<int> diff;         // 2017 minus 2014, at each points value
};

// Splits the 1400 points values by the sign of 2017 minus 2014. For the field and combined events
// compared below, a negative difference means the same points now need a smaller mark. A code
// absent from either collection throws.
Comparison compare(const char* code)
{
    Comparison c;
    const auto& now = table2017(code);
    const auto& before = table2014(code);
    for (int points = 1; points <= 1400; ++points) {
        const int d = now.perfAt(points) - before.perfAt(points);
        c.diff.push_back(d);
        if (d == 0)
            c.equalAt.push_back(points);
        else if (d > 0)
            c.higherBy[points] = d;
    }
    return c;
}

TEST(Iaaf2017Tables, FieldTablesAgainst2014)
{
    // Decathlon: 24 equal values at or below 40, one point higher at seven values, lower from 41 up.
    const Comparison dec = compare("NTH_____10M25");
    // 24 equal and 7 higher entries make 31, all within the first 40 points, so nine entries there
    // are already lower.
    EXPECT_EQ(dec.equalAt.size(), 24u);
    EXPECT_LE(dec.equalAt.back(), 40);
    for (int points : {2, 3, 20, 40})
        EXPECT_NE(std::find(dec.equalAt.begin(), dec.equalAt.end(), points), dec.equalAt.end()) << points;
    // A difference of 100 is one point of the decathlon score, since these entries are scores
    // times 100.
    EXPECT_EQ(dec.higherBy, (std::map<int, int>{{1, 100}, {4, 100}, {5, 100}, {6, 100}, {10, 100}, {11, 100}, {12, 100}}));
    // 100 points now need a score three lower, 1063 instead of 1066; the gap widens to 41 at 1000
    // points.
    EXPECT_EQ(dec.diff[99], -300);
    EXPECT_EQ(dec.diff[699], -2900);
    EXPECT_EQ(dec.diff[999], -4100);
    EXPECT_EQ(dec.diff[1399], -5700);
    // The widest gap lies at 1398 points, not at the end, where it is back to 5700. Both tables
    // are rounded, so their difference can move back by one point and must not be taken as
    // monotone.
    EXPECT_EQ(*std::min_element(dec.diff.begin(), dec.diff.end()), -5800);
    EXPECT_EQ(dec.diff[1397], -5800);
    for (int points = 41; points <= 1400; ++points)
        EXPECT_LT(dec.diff[points - 1], 0) << points;

    // Women's jumps: never above 2014 (but the triple jump's low end), equal up to a points value.
    const struct {
        const char* code;
        std::size_t equal;
        int lastEqual;
        int maxGap;
    } jumps[] = {
        {"JMPHigh___F25", 236, 603, 2},
        {"JMPLong___F25", 33, 64, 8},
        {"JMPPole___F25", 29, 146, 3},
        {"JMPTrippleF25", 66, 123, 20},
    };
    for (const auto& j : jumps) {
        SCOPED_TRACE(j.code);
        const Comparison c = compare(j.code);
        EXPECT_EQ(c.equalAt.size(), j.equal);
        EXPECT_EQ(c.equalAt.back(), j.lastEqual);
        // The minimum is the most negative difference, and the sign is turned to match the
        // positive maxGap.
        EXPECT_EQ(-*std::min_element(c.diff.begin(), c.diff.end()), j.maxGap);
        // The triple jump is the one table here with entries above 2014: 31 of them, between 2 and
        // 54 points. The other three must have none.
        if (std::string(j.code) == "JMPTrippleF25") {
            EXPECT_EQ(c.higherBy.size(), 31u);
            EXPECT_EQ(c.higherBy.begin()->first, 2);
            EXPECT_EQ(c.higherBy.rbegin()->first, 54);
        } else {
            EXPECT_TRUE(c.higherBy.empty());
        }
    }
    // The pole vault is 1 cm lower at the very first entry although equal entries occur up to 146
    // points, so its equal values do not form one block from the bottom.
    EXPECT_EQ(compare("JMPPole___F25").diff[0], -1);

    // Women's javelin and shot put lower; men's hammer and javelin.
    const Comparison jav = compare("THRJavelinF25");
    // No equal and no higher entries together mean that the women's javelin is lower at all 1400
    // points values.
    EXPECT_TRUE(jav.equalAt.empty());
    EXPECT_TRUE(jav.higherBy.empty());
    EXPECT_EQ(jav.diff[0], -3);
    EXPECT_EQ(jav.diff[699], -75);
    EXPECT_EQ(jav.diff[999], -105);
    EXPECT_EQ(jav.diff[1399], -146);
    const Comparison shot = compare("THRShotputF25");
    // The single meeting point is 48 cm at 3 points; everywhere else the women's shot put is
    // lower.
    EXPECT_EQ(shot.equalAt, std::vector<int>{3});
    EXPECT_TRUE(shot.higherBy.empty());
    EXPECT_EQ(shot.diff[699], -31);
    EXPECT_EQ(shot.diff[1399], -60);
    // One centimetre more than at 1400 points, so here too the widest gap is not at the end.
    EXPECT_EQ(*std::min_element(shot.diff.begin(), shot.diff.end()), -61);
    const Comparison hammer = compare("THRHammer_M25");
    // The gaps in this list matter: at 7, 10 and 11 points the entry is already lower, and from 13
    // on it is lower throughout.
    EXPECT_EQ(hammer.equalAt, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 12}));
    EXPECT_TRUE(hammer.higherBy.empty());
    EXPECT_EQ(hammer.diff[99], -6);
    EXPECT_EQ(hammer.diff[699], -41);
    EXPECT_EQ(hammer.diff[999], -58);
    EXPECT_EQ(hammer.diff[1399], -81);
    const Comparison javM = compare("THRJavelinM25");
    // The men's javelin starts above the 2014 table, by 2 cm at 1 point and 3 cm at 2, and crosses
    // below it. The 43 higher and 18 equal entries all lie within the first 67 points, which
    // leaves six lower ones there.
    EXPECT_EQ(javM.higherBy.size(), 43u);
    EXPECT_EQ(javM.higherBy.rbegin()->first, 48);
    EXPECT_EQ(javM.higherBy.at(1), 2);
    EXPECT_EQ(javM.higherBy.at(2), 3);
    EXPECT_EQ(javM.equalAt.size(), 18u);
    // Equal entries start no earlier than 38 while higher ones run up to 48, so the two kinds may
    // mix around the crossing; only bounds are checked, not the exact list.
    EXPECT_GE(javM.equalAt.front(), 38);
    EXPECT_LE(javM.equalAt.back(), 67);
    // Past the crossing the order is strict, so each remaining points value is checked by itself
    // and a failure names it.
    for (int points = 68; points <= 1400; ++points)
        EXPECT_LT(javM.diff[points - 1], 0) << points;
    EXPECT_EQ(javM.diff[99], -3);
    EXPECT_EQ(javM.diff[1399], -73);
}

}  // namespace
