// The dispatcher of the 2022 world scoring tables: lookup by the whole item code over nScore10, the report of
// an index out of range, bounds, implement texts, and scoring through the registry of the scoring core.
#include "frame/ZAppGlobals.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreGlobals.h"
#include "score/ScoreTableConv.h"
#include "scoretables/wa2022/WA2022PerfToScore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QSet>
#include <climits>

namespace {

// Latin-1 maps each byte to one character, so a 13-letter code stays 13 letters long and the
// gender can be read at position 10.
const QString S(const char* text) { return QString::fromLatin1(text); }

// Gives the full text of the range message, with its carriage return, for a scripted dialog to
// match. The index is written in decimal with its sign, so INT_MIN appears as -2147483648.
QString rangeBox(int index) { return QStringLiteral("ZDllError: 235498\rInvalid nScore10: ") + QString::number(index); }

// The 114 codes of the family, by gender and group in the order they are compared.
const char* const kCodes[] = {
    "JMPHigh___F25", "JMPTrippleF25", "JMPPole___F25", "JMPLong___F25", "NTH______7F25", "THRHammer_F25",
    "THRShotputF25", "THRDiscus_F25", "THRJavelinF25", "HDL____100F25", "HDL____400F25", "LOD__10000F25",
    "LOD___1000F25", "LOD___2000F25", "LOD___3000F25", "LOD___5000F25", "LOD___1500F25", "LOD____500F25",
    "LOD____600F25", "LOD____800F25", "LOD___3520F25", "LOD___1760F25", "RDR_100000F25", "RDR__10000F25",
    "RDR__15000F25", "RDR__17600F25", "RDR__20000F25", "RDR__25000F25", "RDR__21100F25", "RDR__30000F25",
    "RDR__42200F25", "RDR___5000F25", "RDW__10000F25", "RDW__15000F25", "RDW__20000F25", "RDW__30000F25",
    "RDW__35000F25", "RDW__50000F25", "RDW___3000F25", "RDW___5000F25", "REL4X100__F25", "REL4X200__F25",
    "REL4X400__F25", "SHD____100F25", "SHD____200F25", "SHD____300F25", "SHD____400F25", "STP___2000F25",
    "STP___3000F25", "WLK__10000F25", "WLK__15000F25", "WLK__20000F25", "WLK__30000F25", "WLK__35000F25",
    "WLK__50000F25", "WLK___3000F25", "WLK___5000F25", "JMPHigh___M25", "JMPTrippleM25", "JMPPole___M25",
    "JMPLong___M25", "NTH_____10M25", "THRHammer_M25", "THRShotputM25", "THRDiscus_M25", "THRJavelinM25",
    "HDL____400M25", "HDL____110M25", "LOD__10000M25", "LOD___1000M25", "LOD___2000M25", "LOD___3000M25",
    "LOD___5000M25", "LOD___1500M25", "LOD____500M25", "LOD____600M25", "LOD____800M25", "LOD___3520M25",
    "LOD___1760M25", "RDR_100000M25", "RDR__10000M25", "RDR__15000M25", "RDR__17600M25", "RDR__20000M25",
    "RDR__25000M25", "RDR__21100M25", "RDR__30000M25", "RDR__42200M25", "RDR___5000M25", "RDW__10000M25",
    "RDW__15000M25", "RDW__20000M25", "RDW__30000M25", "RDW__35000M25", "RDW__50000M25", "RDW___3000M25",
    "RDW___5000M25", "REL4X100__M25", "REL4X200__M25", "REL4X400__M25", "SHD____100M25", "SHD____200M25",
    "SHD____300M25", "SHD____400M25", "STP___2000M25", "STP___3000M25", "WLK__10000M25", "WLK__15000M25",
    "WLK__20000M25", "WLK__30000M25", "WLK__35000M25", "WLK__50000M25", "WLK___3000M25", "WLK___5000M25",
};

// Each test gets its own fixture object. The two members are constructed before SetUp and
// destroyed after TearDown, so the settings and the scripted dialogs are in place while the
// application globals are created and freed.
class WA2022Dispatcher : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override
    {
        // ZRegisterWA2022 enters the family in a registry that outlives a single test. Registering
        // an empty set of functions takes it out again, so no test depends on whether an earlier
        // one registered the family. This runs before the globals are freed.
        ZRegisterScoreTableFamily(TScoreTableFamily::WA2022, {});
        ZFreeAppGlobals();
    }
    test::TempSettings settings;
    // Collects the message boxes a test raises. Tests that expect silence check at their end that
    // boxes() is empty.
    test::ScriptedDialogs dialogs;
};

// Expects no table for the text: 0 at indexes in range (without a message), bounds false with 0, 0, 0.
void expectNoTable(const QString& item)
{
    // The helper runs in loops over many codes, so the trace is what tells which text a failure
    // belongs to.
    SCOPED_TRACE(item.toStdString());
    // Both ends of the range, the middle and two neighbours of the ends. All lie within 0 to 140,
    // so a caller may still require that no box was raised.
    for (int index : {0, 1, 50, 70, 139, 140})
        EXPECT_EQ(WA2022TablePerf(item, index), 0) << "index " << index;
    // The start values are not zero, so the zeros expected below must have been written by the
    // call. Arguments left untouched would fail.
    int low = 7, mid = 8, top = 9;
    EXPECT_FALSE(WA2022TableBounds(item, low, mid, top));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(mid, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(WA2022ItemSpec(item), QString());
}

TEST_F(WA2022Dispatcher, CoversTheHundredAndFourteenCodesWithTheirBounds)
{
    // Counts the array, while the size of the set further down shows that the codes are distinct.
    // With the family also holding 114 tables, each of them found in the set, the list and the
    // family match exactly.
    ASSERT_EQ(std::size(kCodes), 114u);
    QSet<QString> codes;
    int women = 0;
    for (const char* code : kCodes) {
        SCOPED_TRACE(code);
        const QString item = S(code);
        codes.insert(item);
        // Position 10 is the gender letter: in JMPHigh___F25 it follows three letters of group and
        // seven of event. The comparison adds 1 for a woman's code, so 57 of 114 is an even split.
        women += item.at(10) == QLatin1Char('F');
        int low = 0, mid = 0, top = 0;
        EXPECT_TRUE(WA2022TableBounds(item, low, mid, top));
        // The three bounds are the entries at indexes 0, 70 and 140, so they must agree with
        // single lookups of the same code.
        EXPECT_EQ(low, WA2022TablePerf(item, 0));
        EXPECT_EQ(mid, WA2022TablePerf(item, 70));
        EXPECT_EQ(top, WA2022TablePerf(item, 140));
        EXPECT_GT(low, 0);
        // The lookup by text and the entry found in the family must lead to the same table.
        EXPECT_EQ(WA2022TablePerf(item, 100), WA2022Tables().find(item)->perfAt(100));
    }
    EXPECT_EQ(codes.size(), 114);
    EXPECT_EQ(women, 57);
    EXPECT_EQ(WA2022Tables().size(), 114);
    WA2022Tables().forEach([&](const TScoreTableEntry& entry) { EXPECT_TRUE(codes.contains(S(entry.item))) << entry.item; });

    const struct {
        const char* item;
        int low, mid, top;
    } rows[] = {
        {"JMPHigh___F25", 71, 147, 218},
        {"NTH_____10M25", 35800, 519400, 974700},
        {"HDL____100F25", 2949, 1673, 1124},
        {"WLK__20000M25", 1120808, 634009, 424504},
    };
    // Literal values catch an error that the comparison of bounds with lookups would miss, since
    // both could be wrong alike. The rows cover both directions: a jump rises from 71 to 218, a
    // hurdles time falls from 2949 to 1124.
    for (const auto& r : rows) {
        int low = 0, mid = 0, top = 0;
        EXPECT_TRUE(WA2022TableBounds(S(r.item), low, mid, top));
        EXPECT_EQ(low, r.low) << r.item;
        EXPECT_EQ(mid, r.mid) << r.item;
        EXPECT_EQ(top, r.top) << r.item;
    }
    EXPECT_EQ(WA2022TablePerf(S("JMPHigh___F25"), 0), 71);
    EXPECT_EQ(WA2022TablePerf(S("JMPHigh___F25"), 140), 218);
    EXPECT_EQ(WA2022TablePerf(S("SHD____100M25"), 70), 1166);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(WA2022Dispatcher, AnIndexOutOfRangeIsReportedAndTheLookupGoesOn)
{
    // Each box is scripted before the call that raises it, with the exact text including the
    // index.
    dialogs.expect(rangeBox(141));
    // After the message the table still answers: -10 above the range, 0 below it.
    EXPECT_EQ(WA2022TablePerf(S("JMPHigh___F25"), 141), -10);
    dialogs.expect(rangeBox(-1));
    EXPECT_EQ(WA2022TablePerf(S("JMPHigh___F25"), -1), 0);
    // The message comes before the code is looked at.
    dialogs.expect(rangeBox(200));
    // Without a table the answer is 0 even for an index that is too high, where a table would give
    // -10.
    EXPECT_EQ(WA2022TablePerf(S("ABC"), 200), 0);
    dialogs.expect(rangeBox(INT_MIN));
    // The extreme integers must take the same two paths as -1 and 141.
    EXPECT_EQ(WA2022TablePerf(S("SHD____100M25"), INT_MIN), 0);
    dialogs.expect(rangeBox(INT_MAX));
    EXPECT_EQ(WA2022TablePerf(S("SHD____100M25"), INT_MAX), -10);
    ASSERT_EQ(dialogs.boxes().size(), 5u);
    EXPECT_EQ(dialogs.boxes()[0].buttons, std::vector<ui::Button>{ui::Button::Ok});
    // Bounds never report.
    int low = 0, mid = 0, top = 0;
    // The count of boxes stays at five because this call takes no index and an unknown code alone
    // is no reason for a message.
    EXPECT_FALSE(WA2022TableBounds(S("ABC"), low, mid, top));
    EXPECT_EQ(dialogs.boxes().size(), 5u);
}

TEST_F(WA2022Dispatcher, OnlyTheWholeExactCodeFindsATable)
{
    // Near misses of real codes: another age or gender, lower case, text added or cut off, and
    // events that exist for the other gender only, such as 100 hurdles for men or the seven events
    // for men.
    for (const char* text : {"JMPHigh___F19", "JMPHigh___T25", "jmphigh___f25", "JMPHigh___F25T11", "JMPHigh___F25 ",
                             "HDL____100M25", "HDL____110F25", "NTH_____10F25", "NTH______7M25", "WLK__35000T25",
                             "RDW__20000M", "", "ABC", "XYZ____100F25", "HDL____110M19"})
        expectNoTable(S(text));
    for (const char* code : kCodes) {
        const QString item = S(code);
        QString genderT = item;
        // No code of the family has T as its gender letter, so changing position 10 must lose the
        // table.
        genderT[10] = QLatin1Char('T');
        QString otherAge = item;
        // Positions 11 and 12 are the age digits, so F25 becomes F35 and the rest of the code
        // stays intact.
        otherAge.replace(11, 2, QStringLiteral("35"));
        expectNoTable(genderT);
        expectNoTable(otherAge);
        // A comparison by prefix would accept this longer text, and one over a shortened code
        // would accept the 12 letters tried last.
        expectNoTable(item + QStringLiteral("T12"));
        expectNoTable(item.toLower());
        expectNoTable(item.left(12));
    }
    // Every index used was in range, so an unknown code must have stayed silent.
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(WA2022Dispatcher, ItemSpecGivesTwelveTextsAndEmptyElsewhere)
{
    const struct {
        const char* item;
        const char* text;
    } specs[] = {
        {"HDL____100F25", "0.838m"},  {"HDL____110M25", "1.067m"},  {"HDL____400F25", "0.762m"},
        {"HDL____400M25", "0.914m"},  {"THRDiscus_F25", "1.000kg"}, {"THRHammer_F25", "4.000kg"},
        {"THRJavelinF25", "600g"},    {"THRShotputF25", "4.000kg"}, {"THRDiscus_M25", "2.000kg"},
        {"THRHammer_M25", "7.260kg"}, {"THRJavelinM25", "800g"},    {"THRShotputM25", "7.260kg"},
    };
    QSet<QString> withText;
    for (const auto& s : specs) {
        EXPECT_EQ(WA2022ItemSpec(S(s.item)), S(s.text)) << s.item;
        // Remembers the twelve codes with a text, so that the loop below can require an empty text
        // for the other 102.
        withText.insert(S(s.item));
    }
    for (const char* code : kCodes)
        if (!withText.contains(S(code))) {
            EXPECT_EQ(WA2022ItemSpec(S(code)), QString()) << code;
        }
}

// ---------------------------------------------------------------- through the scoring core

TEST_F(WA2022Dispatcher, ScoreSetThirtySevenScoresThroughTheFamily)
{
    // The functions of the scoring core reach the family through its registration, so this must
    // come before them. TearDown undoes it.
    ZRegisterWA2022();
    EXPECT_TRUE(ZScoreTableFamilyRegistered(TScoreTableFamily::WA2022));
    EXPECT_TRUE(ZItemIsDefined(37, S("SHD____100M25")));
    EXPECT_TRUE(ZItemIsDefined(37, S("RDW__35000F25")));
    EXPECT_TRUE(ZItemIsDefined(37, S("LOD____500M25")));
    // Score set 37 follows the family's own list of codes: men have 110 hurdles but no 100, and
    // the same item scores 0 in the cases below.
    EXPECT_FALSE(ZItemIsDefined(37, S("HDL____100M25")));
    QString spec;
    ZItemSpec(37, S("THRHammer_M25"), spec);
    EXPECT_EQ(spec, S("7.260kg"));

    // The cases include both limits: 9.46 and the faster 9.00 both give 1400, while 16.79 and the
    // slower 17.00 both give 1. One hundredth decides between 33:19.99 with 1070 points and
    // 33:20.00 with 1069.
    const struct {
        const char* item;
        const char* performance;
        int points;
    } cases[] = {
        // 11.66 s, the entry at 700, is worth 702 by the rule the entries come from.
        {"SHD____100M25", "11.66", 702}, {"SHD____100M25", "10.62", 1002}, {"SHD____100M25", "9.46", 1400},
        {"SHD____100M25", "9.00", 1400},  {"SHD____100M25", "17.00", 1},    {"SHD____100M25", "16.79", 1},
        {"THRHammer_M25", "66.90", 1000}, {"NTH_____10M25", "7178", 1000},  {"JMPHigh___F25", "2.18", 1399},
        {"LOD__10000F25", "33:19.99", 1070}, {"LOD__10000F25", "33:20.00", 1069},
        {"RDR__42200M25", "2:20:03", 1000}, {"WLK__20000M25", "1:45:40.09", 700},
        {"HDL____100M25", "14.00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.performance);
        EXPECT_EQ(ZPerfToScore(37, S(c.item), S(c.performance), true, 0, true), c.points);
    }
    // Points to a performance: between two indexes the performance is interpolated.
    EXPECT_FLOAT_EQ(WA2022Score(S("SHD____100M25"), false, 1000.0f), 10.62f);
    // The entries at 100 and 101 are 1062 and 1059. 1005 points fall halfway between these
    // indexes, so the performance expected next is 1060.5, still in hundredths.
    EXPECT_EQ(WA2022TablePerf(S("SHD____100M25"), 101), 1059);
    EXPECT_DOUBLE_EQ(WA2022CalcPerf(S("SHD____100M25"), 1005), (1062 + 1059) / 2.0);
    // The stored top entry is 974700 and the score function gives it divided by 100, so combined
    // events are held in hundredths like times and marks.
    EXPECT_FLOAT_EQ(WA2022Score(S("NTH_____10M25"), false, 1400.0f), 9747.0f);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(WA2022Dispatcher, PublishedPointsOfNamedPerformances)
{
    // Points of the published tables: the whole points a (b - t)^2 or a (x + b)^2 + c with the edition's
    // constants, cut, 1 to 1400.
    ZRegisterWA2022();
    // The first rows show that the bottom is computed and not fixed at 1: 0.71 is the high jump
    // entry at index 0, yet it scores 9. Fractions are dropped, so a mark worth 1399.84 stays at
    // 1399.
    const struct {
        const char* item;
        const char* performance;
        int points;
    } cases[] = {
        // The one-point performances and the bottom bracket.
        {"JMPHigh___F25", "0.71", 9},
        {"JMPHigh___M25", "0.92", 8},
        {"HDL____100F25", "28.42", 9},
        {"JMPHigh___F25", "0.81", 98},
        // A height on the top entries, which stand 1 cm below the height worth 1400.
        {"JMPHigh___F25", "2.18", 1399},
        {"JMPHigh___F25", "2.19", 1400},
        {"JMPHigh___F25", "2.09", 1309},
        {"JMPHigh___M25", "2.45", 1314},
        // Sprints, hurdles and relays.
        {"SHD____100M25", "9.58", 1356},
        {"SHD____100M25", "10.00", 1206},
        {"SHD____200M25", "19.19", 1351},
        {"SHD____400M25", "43.03", 1321},
        {"SHD____100F25", "10.49", 1314},
        {"HDL____110M25", "12.80", 1294},
        {"HDL____100F25", "12.12", 1272},
        {"HDL____400M25", "45.94", 1341},
        {"REL4X100__M25", "36.84", 1318},
        // Held one hundredth under a time worth exactly 280, as the published table holds it; the held
        // 18.90 s at 1400 is worth 1399.84.
        {"SHD____300F25", "57.00", 279},
        {"SHD____300F25", "56.99", 280},
        {"SHD____200M25", "18.90", 1399},
        {"SHD____200M25", "18.89", 1400},
        // Distance, steeplechase, road and walks.
        {"LOD___1500M25", "3:26.00", 1302},
        {"LOD___5000M25", "12:35.36", 1302},
        {"LOD__10000M25", "26:11.00", 1306},
        {"STP___3000M25", "7:53.63", 1288},
        {"RDR__42200M25", "2:01:09", 1312},
        {"RDR__42200F25", "2:14:04", 1295},
        {"RDW__20000M25", "1:16:36", 1266},
        {"WLK__20000M25", "1:17:25.6", 1247},
        // Jumps, throws and combined events.
        {"JMPLong___M25", "8.95", 1346},
        {"JMPPole___M25", "6.21", 1325},
        {"JMPTrippleF25", "15.74", 1297},
        {"THRShotputM25", "23.37", 1323},
        {"THRDiscus_F25", "76.80", 1382},
        {"THRJavelinM25", "98.48", 1365},
        {"THRHammer_M25", "86.74", 1307},
        {"NTH_____10M25", "9126", 1302},
        {"NTH______7F25", "7291", 1331},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.performance);
        EXPECT_EQ(ZPerfToScore(37, S(c.item), S(c.performance), true, 0, true), c.points);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(WA2022Dispatcher, EveryEntryScoresItsOwnPointsAndNoMore)
{
    // A performance equal to the entry at index n scores from the entry's points (1 at index 0, 10 n above)
    // up to one short of the next entry's, unless the next entry holds the same performance. An entry held
    // easier than the rule (a time one hundredth slower, a height 1 cm lower) gives no point the
    // performance has not reached. Times of an hour or more are held in a form of their own and skipped.
    ZRegisterWA2022();
    int checked = 0;
    WA2022Tables().forEach([&](const TScoreTableEntry& table) {
        const QString code = S(table.item);
        // Decides the direction of every comparison below: a larger value is the easier one for a
        // time, the harder one for a field or combined event.
        const bool track = !ZDllItemIsField(code);
        // A failed assertion leaves only this lambda, so the remaining tables are still checked,
        // and the rule is not read through a null pointer.
        ASSERT_NE(table.rule, nullptr) << table.item;
        int wrong = 0;
        for (int index = 0; index <= 140; ++index) {
            const int value = table.perfAt(index);
            // 360000 hundredths are one hour. The limit must not apply to field items, since
            // combined events hold plain point totals above it, such as 519400.
            if (track && value >= 360000)
                continue;
            const int points = index == 0 ? 1 : 10 * index;
            bool easier = false;
            // Looks for a departure listed at these points whose held value is easier than the
            // rule's: larger for a time, smaller for a mark.
            for (int k = 0; k < table.rule->departureCount; ++k) {
                const TScoreTableRuleDeparture& d = table.rule->departures[k];
                easier = easier || (d.points == points && (track ? d.held > d.rule : d.held < d.rule));
            }
            // The index is tested first, so the table is not asked for 141, which would answer
            // with a sentinel. In the women's high jump 139 and 140 both hold 218, so the upper
            // limit is dropped at 139.
            const bool sharedAbove = index < 140 && table.perfAt(index + 1) == value;
            const float score = WA2022Score(code, true, float(value / 100.0));
            // An easier entry must stay below its own points: 2.18 at index 140 scores 1399, not
            // 1400. Any other entry must reach them. Both must stay below the next step, which
            // does not exist at 140.
            const bool ok = (easier ? score < float(points) : score >= float(points))
                            && (sharedAbove || index == 140 || score < float(10 * (index + 1)));
            // Only the first failure of a table is written out; the others are just counted.
            if (!ok && wrong++ == 0)
                ADD_FAILURE() << table.item << " at " << index << ": " << value << " scores " << score;
            ++checked;
        }
        EXPECT_EQ(wrong, 0) << table.item;
    });
    // 114 tables of 141 entries make 16074. This lower limit shows that leaving out the hour
    // entries did not empty the test.
    EXPECT_GT(checked, 11000);
    EXPECT_TRUE(dialogs.boxes().empty());
}

}  // namespace
