// The dispatcher of the 2017 world scoring tables: lookup by the whole item code, bounds, implement texts,
// and scoring through the registry of the scoring core.
#include "frame/ZAppGlobals.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreGlobals.h"
#include "items/PerfTexts.h"
#include "score/MasterScore.h"
#include "score/ScoreTableConv.h"
#include "scoretables/iaaf2017/Iaaf2017PerfToScore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <climits>

namespace {

// Item codes and performances are kept as plain char literals, so the case tables can be constant
// data; each use converts them here to the QString that the scoring calls take.
const QString S(const char* text) { return QString::fromLatin1(text); }

// The values are hundredths: 1679 for SHD____100M25 is 16.79 s, 147 for JMPHigh___F25 is 1.47 m.
// The names low, middle and top follow the points, not the size of the value, so for timed items
// low is the largest number of the three.
struct Bounds {
    const char* item;
    int low, middle, top;  // the values at points 1, 700 and 1400
};

// Every code of the family with its values at points 1, 700 and 1400.
constexpr Bounds kAllItems[] = {
    {"JMPHigh___F25", 71, 147, 219},
    {"JMPTrippleF25", 254, 985, 1673},
    {"JMPPole___F25", 74, 315, 541},
    {"JMPLong___F25", 120, 461, 782},
    {"NTH______7F25", 25300, 405500, 763500},
    {"THRHammer_F25", 151, 4554, 8889},
    {"THRShotputF25", 44, 1184, 2307},
    {"THRDiscus_F25", 113, 3973, 7774},
    {"THRJavelinF25", 110, 3949, 7729},
    {"HDL____100F25", 2949, 1673, 1124},
    {"HDL____400F25", 12781, 7206, 4807},
    {"LOD__10000F25", 442357, 247792, 164035},
    {"LOD___1000F25", 32488, 19463, 13856},
    {"LOD___2000F25", 73784, 42835, 29511},
    {"LOD___3000F25", 118015, 67492, 45743},
    {"LOD___5000F25", 206482, 116922, 78368},
    {"LOD___1500F25", 53136, 31144, 21677},
    {"LOD____600F25", 18110, 10736, 7562},
    {"LOD____800F25", 24618, 14913, 10735},
    {"LOD___3520F25", 127476, 72662, 49066},
    {"LOD___1760F25", 57073, 33487, 23334},
    {"RDR_100000F25", 6013000, 3289900, 2117700},
    {"RDR__10000F25", 442400, 249500, 166500},
    {"RDR__15000F25", 678800, 381200, 253100},
    {"RDR__17600F25", 731200, 410400, 272300},
    {"RDR__20000F25", 919800, 515200, 341100},
    {"RDR__25000F25", 1193400, 660300, 430700},
    {"RDR__21100F25", 973100, 544600, 360200},
    {"RDR__30000F25", 1485800, 811600, 521400},
    {"RDR__42200F25", 2239000, 1195300, 746000},
    {"REL4X100__F25", 9639, 5560, 3804},
    {"REL4X200__F25", 20845, 11816, 7929},
    {"REL4X400__F25", 47199, 26830, 18061},
    {"SHD____100F25", 2168, 1360, 1012},
    {"SHD____200F25", 4483, 2783, 2051},
    {"SHD____300F25", 7580, 4537, 3227},
    {"SHD____400F25", 10827, 6428, 4535},
    {"STP___2000F25", 86509, 48559, 32222},
    {"STP___3000F25", 148250, 78260, 48131},
    {"WLK__10000F25", 632300, 343900, 219700},
    {"WLK__20000F25", 1296800, 708100, 454700},
    {"WLK__30000F25", 2116400, 1147200, 730000},
    {"WLK__50000F25", 3923700, 2105300, 1322500},
    {"WLK___3000F25", 183700, 97900, 61000},
    {"WLK___5000F25", 308400, 167100, 106300},
    {"JMPHigh___M25", 92, 176, 255},
    {"JMPTrippleM25", 552, 1256, 1919},
    {"JMPPole___M25", 116, 390, 648},
    {"JMPLong___M25", 251, 595, 920},
    {"NTH_____10M25", 35800, 519400, 974700},
    {"THRHammer_M25", 147, 4774, 9330},
    {"THRShotputM25", 98, 1291, 2466},
    {"THRDiscus_M25", 157, 4028, 7839},
    {"THRJavelinM25", 159, 5163, 10090},
    {"HDL____400M25", 9414, 5969, 4486},
    {"HDL____110M25", 2543, 1624, 1228},
    {"LOD__10000M25", 310631, 199419, 151544},
    {"LOD___1000M25", 23694, 15926, 12582},
    {"LOD___2000M25", 52122, 34884, 27464},
    {"LOD___3000M25", 82892, 54693, 42553},
    {"LOD___5000M25", 142102, 93802, 73009},
    {"LOD___1500M25", 38004, 25379, 19944},
    {"LOD____600M25", 12934, 8732, 6923},
    {"LOD____800M25", 17975, 12254, 9791},
    {"LOD___3520M25", 89287, 58924, 45854},
    {"LOD___1760M25", 40966, 27378, 21528},
    {"RDR_100000M25", 4784700, 2868500, 2043600},
    {"RDR__10000M25", 310600, 199900, 152200},
    {"RDR__15000M25", 479900, 306800, 232300},
    {"RDR__17600M25", 517600, 330500, 250000},
    {"RDR__20000M25", 653500, 415800, 313500},
    {"RDR__25000M25", 841400, 531900, 398600},
    {"RDR__21100M25", 692000, 440000, 331500},
    {"RDR__30000M25", 1037900, 652000, 485900},
    {"RDR__42200M25", 1537100, 954600, 703800},
    {"REL4X100__M25", 6860, 4570, 3584},
    {"REL4X200__M25", 14216, 9550, 7542},
    {"REL4X400__M25", 32953, 21598, 16710},
    {"REL82X48_MM25", 65849, 40155, 29069},
    {"SHD____100M25", 1679, 1167, 946},
    {"SHD____200M25", 3505, 2376, 1889},
    {"SHD____300M25", 5646, 3764, 2954},
    {"SHD____400M25", 7801, 5281, 4197},
    {"STP___2000M25", 65011, 39841, 29006},
    {"STP___3000M25", 100477, 61727, 45046},
    {"WLK__10000M25", 548500, 307700, 204100},
    {"WLK__20000M25", 1120800, 634000, 424500},
    {"WLK__30000M25", 1877500, 1025600, 658900},
    {"WLK__35000M25", 2298300, 1237600, 780900},
    {"WLK__50000M25", 3651300, 1904600, 1152600},
    {"WLK___3000M25", 162100, 88900, 57300},
    {"WLK___5000M25", 271200, 149300, 96800},
};

// Expects no table at all for the text: 0 at every points value, bounds false with 0, 0, 0.
void expectNoTable(const QString& item)
{
    // The helper runs inside loops over many texts, so the trace is what tells a failed check
    // which code it belongs to.
    SCOPED_TRACE(item.toStdString());
    // The points above 1400 matter here: a code with a table answers -10 for them, while a code
    // without one must answer 0 everywhere. That keeps "no such table" apart from "points beyond
    // the table".
    for (int points : {INT_MIN, -1, 0, 1, 2, 500, 700, 1000, 1399, 1400, 1401, INT_MAX})
        EXPECT_EQ(Iaaf2017TablePerf(item, points), 0) << "points " << points;
    // Three different nonzero presets, so the zeros checked below can only come from the call. A
    // lookup that returned false without touching its outputs would leave 7, 8 and 9 and fail.
    int low = 7, middle = 8, top = 9;
    EXPECT_FALSE(Iaaf2017TableBounds(item, low, middle, top));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(middle, 0);
    EXPECT_EQ(top, 0);
}

// Compares the list above with the index in both directions: each listed code must be found, and
// each indexed entry must be listed. Together with the equal sizes this catches a missing code, an
// extra one and a misspelt one.
TEST(Iaaf2017Dispatcher, CoversNinetyTwoCodesEachWithItsTable)
{
    ASSERT_EQ(std::size(kAllItems), 92u);
    int women = 0, men = 0;
    // A set drops repeats, so its size reaches 92 only if no code is listed twice.
    QSet<QString> codes;
    for (const auto& b : kAllItems) {
        // A code has 13 characters: the gender letter stands at index 10 and the age class at 11
        // and 12. In SHD____100M25 index 10 is M, so it counts with the men.
        const QString item = S(b.item);
        codes.insert(item);
        (item.at(10) == QLatin1Char('F') ? women : men)++;
    }
    EXPECT_EQ(codes.size(), 92);
    EXPECT_EQ(women, 45);
    EXPECT_EQ(men, 47);

    const TScoreTableIndex& tables = Iaaf2017Tables();
    EXPECT_EQ(tables.size(), 92);
    for (const auto& b : kAllItems)
        EXPECT_NE(tables.find(S(b.item)), nullptr) << b.item;
    // Nothing outside the 92 codes.
    tables.forEach([&](const TScoreTableEntry& entry) { EXPECT_TRUE(codes.contains(S(entry.item))) << entry.item; });

    EXPECT_TRUE(Iaaf2017IncompleteItems().isEmpty());
}

// Asks for the same three numbers in three ways, by the bounds call, by single lookups at 1, 700
// and 1400, and from the index entry, so that none of them can drift from the others unnoticed.
TEST(Iaaf2017Dispatcher, BoundsAreTheTableValuesAtOneSevenHundredAndFourteenHundred)
{
    for (const auto& b : kAllItems) {
        SCOPED_TRACE(b.item);
        const QString item = S(b.item);
        // No table value is negative, so an output left at -1 shows up as unwritten.
        int low = -1, middle = -1, top = -1;
        EXPECT_TRUE(Iaaf2017TableBounds(item, low, middle, top));
        EXPECT_EQ(low, b.low);
        EXPECT_EQ(middle, b.middle);
        EXPECT_EQ(top, b.top);
        EXPECT_EQ(Iaaf2017TablePerf(item, 1), low);
        EXPECT_EQ(Iaaf2017TablePerf(item, 700), middle);
        EXPECT_EQ(Iaaf2017TablePerf(item, 1400), top);
        // The generated list carries the same triple.
        const TScoreTableEntry* entry = Iaaf2017Tables().find(item);
        // Has to stop the test, because the lines below dereference the entry. The remaining codes
        // are then not checked in that run.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->low, b.low);
        EXPECT_EQ(entry->middle, b.middle);
        EXPECT_EQ(entry->top, b.top);
        // The dispatcher passes the points through: the table's own out-of-range answers come back.
        EXPECT_EQ(Iaaf2017TablePerf(item, 0), 0);
        // Both sides of the range have their own answer: anything below 1 gives 0, anything above
        // 1400 gives -10. The integer extremes show that the points are not wrapped or used as an
        // index before the range check.
        EXPECT_EQ(Iaaf2017TablePerf(item, -1), 0);
        EXPECT_EQ(Iaaf2017TablePerf(item, INT_MIN), 0);
        EXPECT_EQ(Iaaf2017TablePerf(item, 1401), -10);
        EXPECT_EQ(Iaaf2017TablePerf(item, INT_MAX), -10);
        // 1000 is not among the three stored bounds, so this compares a value that must come from
        // the table itself, once through the dispatcher and once through the entry.
        EXPECT_EQ(Iaaf2017TablePerf(item, 1000), entry->perfAt(1000));
    }
}

// Walks neighbouring entries and lets them be equal, since coarse tables repeat values: 1.47 m in
// the women's high jump covers 698 to 706 points. Only a step in the wrong direction or a value of
// zero or less counts as wrong.
TEST(Iaaf2017Dispatcher, EveryTableIsPositiveAndMonotoneByItsPortion)
{
    Iaaf2017Tables().forEach([](const TScoreTableEntry& entry) {
        SCOPED_TRACE(entry.item);
        const QString item = S(entry.item);
        // Decides the direction by prefix. Jumps and throws must rise with the points, and so must
        // the NTH items, whose values are themselves point totals; everything else is a time and
        // must fall.
        const bool field = item.startsWith(QLatin1String("JMP")) || item.startsWith(QLatin1String("THR"))
                           || item.startsWith(QLatin1String("NTH"));
        // Starting with the entry at 1 makes the first pass compare that entry with itself, so the
        // loop needs no special case for its first step.
        int before = Iaaf2017TablePerf(item, 1);
        // Counting instead of checking inside the loop gives one failure per table rather than up
        // to 1400.
        int wrong = 0;
        for (int points = 1; points <= 1400; ++points) {
            const int value = Iaaf2017TablePerf(item, points);
            if (value <= 0 || (field ? value < before : value > before))
                ++wrong;
            before = value;
        }
        EXPECT_EQ(wrong, 0);
    });
}

// A near miss must find nothing rather than fall back to a similar table, as that would score a
// performance under the wrong gender, age class or event without any sign of it.
TEST(Iaaf2017Dispatcher, OnlyTheWholeExactCodeFindsATable)
{
    const char* const texts[] = {
        "SHD____100M19",     // age class not 25
        "JMPHigh___F24",
        "SHD____100T25",     // gender T
        "SHD____100X25",
        "SHD____100M25A",    // characters behind the age class
        "SHD____100M25 ",
        "shd____100m25",     // lower case
        "SHD____100m25",
        "",
        "SHD____100",        // shorter than 11 characters
        "SHD____100M",
        "SHD____100M2",
        " SHD____100M25",
        "WLK__35000F25",     // men only
        "HDL____110F25",     // the hurdles differ by gender
        "HDL____100M25",
        "NTH_____10F25",     // decathlon for women, heptathlon for men
        "NTH______7M25",
        "REL82X48_MF25",
        "JMPHighF25",
        "XYZHigh___F25",
        "THRShotputM",
    };
    for (const char* text : texts)
        expectNoTable(S(text));

    // The same distortions applied to every code that has a table.
    Iaaf2017Tables().forEach([](const TScoreTableEntry& entry) {
        // Taking SHD____100M25 as the example, the distortions below are SHD____100T25,
        // SHD____100M19, SHD____100M25S, the lower-case form, SHD____100M2, SHD____100 and
        // _SHD____100M25.
        const QString item = S(entry.item);
        QString genderT = item;
        genderT[10] = QLatin1Char('T');
        QString otherAge = item;
        // Replaces only the two age digits at index 11 and 12, so the rest of the text still
        // matches an existing code and the age class alone has to cause the miss.
        otherAge.replace(11, 2, QStringLiteral("19"));
        expectNoTable(genderT);
        expectNoTable(otherAge);
        expectNoTable(item + QLatin1Char('S'));
        expectNoTable(item.toLower());
        expectNoTable(item.left(12));
        expectNoTable(item.left(10));
        // The leading underscore shifts every character by one, so a search for the code somewhere
        // inside the text would wrongly succeed here.
        expectNoTable(QLatin1Char('_') + item);
    });
}

// Fixed numbers that do not depend on the list at the top. The combined events are in hundredths
// too: 717800 at 1000 points is a decathlon total of 7178.
TEST(Iaaf2017Dispatcher, StatedValuesAtChosenPoints)
{
    const struct {
        const char* item;
        int points;
        int value;
    } cases[] = {
        {"SHD____100M25", 1, 1679},     {"SHD____100M25", 700, 1167},   {"SHD____100M25", 1000, 1063},
        {"SHD____100M25", 1400, 946},   {"SHD____100M25", 0, 0},        {"SHD____100M25", -5, 0},
        {"SHD____100M25", 1401, -10},   {"SHD____100M25", 5000, -10},   {"NTH______7F25", 1000, 561500},
        {"NTH_____10M25", 1000, 717800}, {"JMPHigh___F25", 1400, 219}, {"JMPHigh___F25", 1401, -10},
        {"JMPHigh___F25", 0, 0},        {"JMPHigh___F25", 1, 71},       {"SHD____100M25", 1400, 946},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " at " << c.points);
        EXPECT_EQ(Iaaf2017TablePerf(S(c.item), c.points), c.value);
    }
}

TEST(Iaaf2017Dispatcher, ItemSpecGivesTwelveTextsAndEmptyElsewhere)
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
    // Remembers the twelve codes that have a text, so the loop below can demand an empty text from
    // the other 80.
    QSet<QString> withText;
    for (const auto& s : specs) {
        SCOPED_TRACE(s.item);
        EXPECT_EQ(Iaaf2017ItemSpec(S(s.item)), S(s.text));
        withText.insert(S(s.item));
    }
    // QString compares a null and an empty string as equal, so these checks do not settle which of
    // the two comes back.
    for (const auto& b : kAllItems) {
        if (!withText.contains(S(b.item))) {
            EXPECT_EQ(Iaaf2017ItemSpec(S(b.item)), QString()) << b.item;
        }
    }
    for (const char* text : {"THRShotputM19", "THRShotputM25 ", "THRShotputM25X", "thrshotputm25", "THRShotputT25",
                             "HDL____110M", "", "JMPHigh___F25"})
        EXPECT_EQ(Iaaf2017ItemSpec(S(text)), QString()) << text;
}

// ---------------------------------------------------------------- through the scoring core

class Iaaf2017Scoring : public ::testing::Test {
protected:
    // The registration runs after the application globals exist, and TearDown goes the other way
    // round: it takes the family out first and frees the globals last.
    void SetUp() override
    {
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZRegisterIaaf2017();
    }
    void TearDown() override
    {
        // Registering an empty set of functions replaces the one from SetUp, so the family does
        // not stay registered for tests that run later in the same process.
        ZRegisterScoreTableFamily(TScoreTableFamily::Iaaf2017, {});
        ZFreeAppGlobals();
    }
    // Members of the fixture are built before SetUp and destroyed after TearDown, so the settings
    // and the dialog script cover the creation and release of the globals as well.
    test::TempSettings settings;
    // Collects the message boxes. The tests end by expecting none, which means that out-of-range
    // performances and items without a table must be handled silently.
    test::ScriptedDialogs dialogs;
};

TEST_F(Iaaf2017Scoring, RegistryServesTheFamily)
{
    EXPECT_TRUE(ZScoreTableFamilyRegistered(TScoreTableFamily::Iaaf2017));
    EXPECT_EQ(ZScoreTablePerf(TScoreTableFamily::Iaaf2017, S("SHD____100M25"), 1000), 1063);
    // The same variables serve both bounds calls. The second item has other values, so results
    // left over from the first call would fail.
    int low = 0, middle = 0, top = 0;
    EXPECT_TRUE(ZScoreTableBounds(TScoreTableFamily::Iaaf2017, S("THRShotputF25"), low, middle, top));
    EXPECT_EQ(low, 44);
    EXPECT_EQ(middle, 1184);
    EXPECT_EQ(top, 2307);
    EXPECT_TRUE(ZScoreTableBounds(TScoreTableFamily::Iaaf2017, S("WLK__35000M25"), low, middle, top));
    EXPECT_EQ(low, 2298300);
    EXPECT_EQ(middle, 1237600);
    EXPECT_EQ(top, 780900);

    EXPECT_TRUE(ZItemIsDefined(32, S("SHD____100M25")));
    EXPECT_TRUE(ZItemIsDefined(32, S("WLK___3000F25")));
    EXPECT_TRUE(ZItemIsDefined(32, S("RDR__10000M25")));
    EXPECT_TRUE(ZItemIsDefined(32, S("REL82X48_MM25")));
    EXPECT_FALSE(ZItemIsDefined(32, S("SHD____100M19")));
    // A masters item is asked as its senior base item.
    EXPECT_TRUE(ZItemIsDefined(32, S("SHD____100M40")));
    // HDL____100M25 has no table, so exchanging the age digits would not be enough here; the base
    // item must be a different code that does have one.
    EXPECT_TRUE(ZItemIsDefined(32, S("HDL____100M50")));

    // The preset text shows that the call replaces what was there. The last of the three calls
    // needs it most: an item without an implement must clear the text, not leave "old" standing.
    QString spec = S("old");
    ZItemSpec(32, S("THRHammer_M25"), spec);
    EXPECT_EQ(spec, S("7.260kg"));
    spec.clear();
    ZItemSpec(32, S("HDL____400F25"), spec);
    EXPECT_EQ(spec, S("0.762m"));
    spec = S("old");
    ZItemSpec(32, S("NTH_____10M25"), spec);
    EXPECT_EQ(spec, QString());
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Iaaf2017Scoring, PerformancesTurnIntoPoints)
{
    // The 3000 m cases trace the rule for times. 640.30 s is the entry at 325 and 326 and earns
    // the lower, 325. 640.29 s is already faster than that entry, so it lies between 326 and 327
    // and takes the points of the slower neighbour, 326.
    const struct {
        const char* item;
        const char* performance;
        int points;
    } cases[] = {
        // A time that several points values share earns the lowest of them: 10.63 s is the entry at 999,
        // 1000 and 1001.
        {"SHD____100M25", "10.63", 999},
        {"SHD____100M25", "16.79", 1},
        {"SHD____100M25", "17.50", 1},     // slower than the table: the lowest points
        {"SHD____100M25", "9.46", 1400},
        {"SHD____100M25", "9.00", 1400},   // faster than the table: the top
        {"SHD____400M25", "47.70", 1000},
        {"STP___3000M25", "8:58.65", 1000},
        {"STP___3000M25", "8:58.53", 1000}, // between two entries: the points of the slower one
        // The men's 3000 m holds 640.30 s at 325 and 326 points.
        {"LOD___3000M25", "10:39.70", 326},
        {"LOD___3000M25", "10:40.29", 326},
        {"LOD___3000M25", "10:40.30", 325},
        {"LOD__10000F25", "33:20.00", 1069},
        {"REL4X400__F25", "3:46.97", 1000},
        {"REL4X100__F25", "47.33", 1000},
        {"THRShotputF25", "16.67", 1000},
        {"THRShotputF25", "23.07", 1400},
        {"THRJavelinM25", "72.85", 1000},
        {"NTH_____10M25", "7178", 1000},
        {"NTH_____10M25", "7177", 999},
        {"NTH______7F25", "5615", 1000},
        // A distance that several points values share earns the highest of them: 1.47 m stands at 698 to 706.
        {"JMPHigh___F25", "1.47", 706},
        {"RDR__42200F25", "3:33:20", 595},
        {"WLK___3000F25", "14:32", 879},
        {"WLK___3000M25", "9:33", 1400},
        // The medley relay filled from its stated entries: the time at 1000 points and one between entries.
        {"REL82X48_MM25", "5:49.33", 1000},
        {"REL82X48_MM25", "6:00.00", 934},
        // Items without a table score nothing and show nothing.
        {"SHD____100M19", "10.63", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.performance);
        // The fourth argument is true for electronic timing and the fifth is the height above sea;
        // the two calls after the loop change one of them each.
        EXPECT_EQ(ZPerfToScore(32, S(c.item), S(c.performance), true, 0, true), c.points);
    }
    // Hand timing adds 0.24 s to the 100 m; the height above sea counts for nothing in this set.
    EXPECT_EQ(ZPerfToScore(32, S("SHD____100M25"), S("10.39"), false, 0, true), 999);
    // The same time at height 0 is among the cases above and also earns 1000, so a height of 2000
    // must not shift the result.
    EXPECT_EQ(ZPerfToScore(32, S("SHD____400M25"), S("47.70"), true, 2000, true), 1000);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Iaaf2017Scoring, PublishedPointsOfNamedPerformances)
{
    // Points of the published tables: the whole points a (b - t)^2 or a (x + b)^2 + c with the edition's
    // constants, cut, 1 to 1400.
    const struct {
        // The first four cases equal the last table entry, for example 2.55 m against 255 at 1400.
        // Because lower points share that value, a search that stopped at the first match would
        // return less than 1400.
        const char* item;
        const char* performance;
        int points;
    } cases[] = {
        // Field performances on a run of equal entries that reaches 1400.
        {"JMPHigh___M25", "2.55", 1400},
        {"JMPLong___F25", "7.82", 1400},
        {"JMPPole___F25", "5.41", 1400},
        {"JMPPole___M25", "6.48", 1400},
        {"SHD____100M25", "9.58", 1356},
        {"SHD____100M25", "10.00", 1206},
        {"SHD____200M25", "19.19", 1351},
        {"HDL____110M25", "12.80", 1294},
        {"HDL____400F25", "52.34", 1257},
        {"REL4X400__M25", "2:54.29", 1281},
        {"LOD___1500M25", "3:26.00", 1302},
        {"LOD__10000M25", "26:17.53", 1295},
        {"STP___3000F25", "8:44.32", 1285},
        {"RDR__42200M25", "2:01:39", 1316},
        {"RDR__21100F25", "1:04:51", 1274},
        {"WLK__20000M25", "1:16:36", 1266},
        {"WLK__50000M25", "3:32:33", 1269},
        {"JMPLong___M25", "8.95", 1346},
        {"JMPPole___F25", "5.06", 1290},
        {"THRShotputM25", "23.12", 1308},
        {"THRJavelinF25", "72.28", 1306},
        {"NTH_____10M25", "9045", 1289},
        {"NTH______7F25", "7291", 1331},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.performance);
        EXPECT_EQ(ZPerfToScore(32, S(c.item), S(c.performance), true, 0, true), c.points);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Iaaf2017Scoring, MastersPerformancesScoreThroughTheFamily)
{
    // The age-graded performance of the race as run scores under the base item's 2017 table.
    QString converted;
    // Without a converted text the steps below would score an empty performance, so a failure here
    // ends the test.
    ASSERT_TRUE(ZMastersConvertPerfText(S("SHD____100M50"), S("12.00"), 52, converted));
    const QString base = ZMastersBaseItem(S("SHD____100M50"));
    EXPECT_EQ(base, S("SHD____100M25"));
    const int points = ZPerfToScore(32, base, converted, true, 0, true);
    // Guards the comparison that follows: if the item had no table, both sides would be 0 and
    // would agree.
    EXPECT_GT(points, 0);
    // No fixed number is stated, as the points depend on the age grading. Instead the route
    // through the scoring core must match a direct call into the family with the same performance.
    EXPECT_EQ(points, int(Iaaf2017Score(base, true, float(ZPerfToFloat(converted)))));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Iaaf2017Scoring, PointsTurnIntoPerformances)
{
    // With false as its second argument the call goes from points to performance and divides the
    // table value by 100: 1063 becomes 10.63. The answer -10 for points above 1400 therefore
    // arrives as -0.1, a marker and not a performance.
    const QString sprint = S("SHD____100M25");
    EXPECT_FLOAT_EQ(Iaaf2017Score(sprint, false, 1000.0f), 10.63f);
    EXPECT_FLOAT_EQ(Iaaf2017Score(sprint, false, 1.0f), 16.79f);
    EXPECT_FLOAT_EQ(Iaaf2017Score(sprint, false, 1400.0f), 9.46f);
    EXPECT_FLOAT_EQ(Iaaf2017Score(sprint, false, 1401.0f), -0.1f);
    EXPECT_FLOAT_EQ(Iaaf2017Score(sprint, false, 0.0f), 0.0f);
    // 699.6 rounds to 700, whose entry is 1167; cutting the fraction off would look up 699
    // instead.
    EXPECT_FLOAT_EQ(Iaaf2017Score(sprint, false, 699.6f), 11.67f);  // the nearest whole points
    EXPECT_FLOAT_EQ(Iaaf2017Score(S("NTH_____10M25"), false, 1000.0f), 7178.0f);
    EXPECT_FLOAT_EQ(Iaaf2017Score(S("THRHammer_M25"), false, 1400.0f), 93.30f);
    EXPECT_FLOAT_EQ(Iaaf2017Score(S("LOD___3000M25"), false, 325.0f), 640.30f);
    // Two points values give the same time, so the way back cannot return both. That is why the
    // round trip below uses only tables without repeated values; the sprint would fail it, as 1000
    // points give 10.63 s and 10.63 s scores 999.
    EXPECT_FLOAT_EQ(Iaaf2017Score(S("LOD___3000M25"), false, 326.0f), 640.30f);
    EXPECT_FLOAT_EQ(Iaaf2017Score(S("REL82X48_MM25"), false, 700.0f), 401.55f);

    // Round trip over tables that fall or rise strictly: the performance of whole points scores exactly those points.
    for (const char* item : {"HDL____400F25", "REL4X400__F25", "STP___2000F25", "STP___3000F25", "THRDiscus_M25",
                             "THRHammer_F25", "NTH______7F25", "NTH_____10M25", "LOD___1500M25", "WLK__20000M25",
                             "RDR__42200M25"}) {
        SCOPED_TRACE(item);
        const QString code = S(item);
        // Takes both ends of the table with their neighbours, the surroundings of 700 and some
        // values between.
        for (int points : {1, 2, 100, 500, 699, 700, 701, 1000, 1234, 1399, 1400}) {
            const float perf = Iaaf2017Score(code, false, float(points));
            EXPECT_FLOAT_EQ(perf, Iaaf2017TablePerf(code, points) / 100.0f);
            // An exact comparison is right here, since whole numbers up to 1400 are held exactly
            // in a float; the performance above is a fraction and needs the tolerant one.
            EXPECT_EQ(Iaaf2017Score(code, true, perf), float(points)) << "points " << points;
        }
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// Scores all entries of all tables and works out the expected points from the table alone, by
// walking along equal neighbours, so it does not rely on the search it checks.
TEST_F(Iaaf2017Scoring, EveryEntryScoresTheEndOfItsRunThatFavoursTheAthlete)
{
    // A run of equal entries: a distance earns the highest points of the run (the shortest distance worth
    // them), a time the lowest (the slowest time worth each points value), also on a run that reaches 1400.
    int checked = 0;
    Iaaf2017Tables().forEach([&](const TScoreTableEntry& table) {
        const QString code = S(table.item);
        // Here the direction comes from the scoring core's own test for field items, not from the
        // prefixes used in the monotony test.
        const bool track = !ZDllItemIsField(code);
        int wrong = 0;
        for (int points = 1; points <= 1400; ++points) {
            const int value = table.perfAt(points);
            // Starts at the entry's own points and moves only while the neighbour holds the same
            // value. For the 10.63 s sprint entries at 999 to 1001 it ends at 999 each time; for
            // 1.47 m in the women's high jump it ends at 706. The limits 1 and 1400 keep the walk
            // inside the table.
            int expected = points;
            if (track)
                while (expected > 1 && table.perfAt(expected - 1) == value)
                    --expected;
            else
                while (expected < 1400 && table.perfAt(expected + 1) == value)
                    ++expected;
            // Most hundredths have no exact float form, so the search must still recognise the
            // entry after this rounding and not slip to a neighbour.
            const float score = Iaaf2017Score(code, true, float(value / 100.0));
            if (score != float(expected) && wrong++ == 0)
                ADD_FAILURE() << table.item << ": " << value << " scores " << score << ", not " << expected;
            // Counts the entries visited, because a loop over an empty or shortened index would
            // otherwise pass without checking anything.
            ++checked;
        }
        // Only the first mismatch of a table is reported in detail, as the counter rises with each
        // one; this line then gives their total.
        EXPECT_EQ(wrong, 0) << table.item;
    });
    EXPECT_EQ(checked, 92 * 1400);
    EXPECT_TRUE(dialogs.boxes().empty());
}

}  // namespace
