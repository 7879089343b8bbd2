// The dispatcher of the 2014 world scoring tables: lookup by the whole item code, bounds, implement texts,
// and scoring through the registry of the scoring core.
#include "frame/ZAppGlobals.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreGlobals.h"
#include "score/ScoreTableConv.h"
#include "scoretables/iaaf2014/Iaaf2014PerfToScore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <climits>

namespace {

const QString S(const char* text) { return QString::fromLatin1(text); }

struct Bounds {
    const char* item;
    int low, middle, top;  // the values at points 1, 700 and 1400
};

// Every code of the family with its values at points 1, 700 and 1400.
constexpr Bounds kAllItems[] = {
    // Jumps, throws and combined events.
    {"JMPHigh___F25", 71, 148, 220},
    {"JMPPole___F25", 75, 317, 544},
    {"JMPLong___F25", 120, 465, 789},
    {"JMPTrippleF25", 254, 995, 1692},
    {"THRShotputF25", 45, 1215, 2367},
    {"THRDiscus_F25", 113, 3973, 7774},
    {"THRHammer_F25", 151, 4554, 8889},
    {"THRJavelinF25", 113, 4024, 7875},
    {"NTH______7F25", 25300, 405500, 763500},
    {"JMPHigh___M25", 92, 176, 255},
    {"JMPPole___M25", 116, 390, 648},
    {"JMPLong___M25", 251, 595, 920},
    {"JMPTrippleM25", 552, 1256, 1919},
    {"THRShotputM25", 98, 1291, 2466},
    {"THRDiscus_M25", 157, 4028, 7839},
    {"THRHammer_M25", 147, 4815, 9411},
    {"THRJavelinM25", 157, 5198, 10163},
    {"NTH_____10M25", 35700, 522300, 980400},
    // Sprints, hurdles, relays and steeplechase.
    {"SHD____100F25", 2168, 1360, 1012},
    {"SHD____200F25", 4483, 2783, 2051},
    {"SHD____300F25", 7580, 4537, 3227},
    {"SHD____400F25", 10827, 6428, 4535},
    {"HDL____100F25", 2949, 1673, 1124},
    {"HDL____400F25", 12781, 7206, 4807},
    {"REL4X100__F25", 9640, 5579, 3831},
    {"REL4X200__F25", 20845, 11816, 7929},
    {"REL4X400__F25", 47199, 26830, 18061},
    {"STP___2000F25", 86509, 48559, 32222},
    {"STP___3000F25", 148250, 78260, 48131},
    {"SHD____100M25", 1679, 1167, 946},
    {"SHD____200M25", 3505, 2376, 1889},
    {"SHD____300M25", 5646, 3764, 2954},
    {"SHD____400M25", 7801, 5281, 4197},
    {"HDL____110M25", 2543, 1624, 1228},
    {"HDL____400M25", 9414, 5969, 4486},
    {"REL4X100__M25", 6860, 4570, 3584},
    {"REL4X200__M25", 14216, 9550, 7542},
    {"REL4X400__M25", 32953, 21598, 16710},
    {"REL82X48_MM25", 65849, 40155, 29069},
    {"STP___2000M25", 65011, 39841, 29006},
    {"STP___3000M25", 100477, 61727, 45046},
    // Middle and long distances.
    {"LOD____600F25", 18110, 10736, 7562},
    {"LOD____800F25", 24617, 14873, 10678},
    {"LOD___1000F25", 32488, 19463, 13856},
    {"LOD___1500F25", 53136, 31144, 21677},
    {"LOD___1760F25", 57073, 33487, 23334},
    {"LOD___2000F25", 73784, 42835, 29511},
    {"LOD___3000F25", 118015, 67492, 45743},
    {"LOD___3520F25", 127476, 72662, 49066},
    {"LOD___5000F25", 206482, 116922, 78368},
    {"LOD__10000F25", 442357, 247792, 164035},
    {"LOD____600M25", 12934, 8732, 6923},
    {"LOD____800M25", 17975, 12254, 9791},
    {"LOD___1000M25", 23694, 15926, 12582},
    {"LOD___1500M25", 38004, 25379, 19944},
    {"LOD___1760M25", 40966, 27378, 21528},
    {"LOD___2000M25", 52122, 34884, 27464},
    {"LOD___3000M25", 82892, 54693, 42553},
    {"LOD___3520M25", 89287, 58924, 45854},
    {"LOD___5000M25", 142102, 93802, 73009},
    {"LOD__10000M25", 310631, 199419, 151544},
    // Road races.
    {"RDR__10000F25", 442400, 249500, 166500},
    {"RDR__15000F25", 678800, 381200, 253100},
    {"RDR__17600F25", 731200, 410400, 272300},
    {"RDR__20000F25", 919800, 515200, 341100},
    {"RDR__21100F25", 973100, 544600, 360200},
    {"RDR__25000F25", 1193400, 660300, 430700},
    {"RDR__30000F25", 1485800, 811600, 521400},
    {"RDR__42200F25", 2239000, 1195300, 746000},
    {"RDR_100000F25", 6013000, 3289900, 2117700},
    {"RDR__10000M25", 310600, 199900, 152200},
    {"RDR__15000M25", 479900, 306800, 232300},
    {"RDR__17600M25", 517600, 330500, 250000},
    {"RDR__20000M25", 653500, 415800, 313500},
    {"RDR__21100M25", 692000, 440000, 331500},
    {"RDR__25000M25", 841400, 531900, 398600},
    {"RDR__30000M25", 1037900, 652000, 485900},
    {"RDR__42200M25", 1537100, 954600, 703800},
    {"RDR_100000M25", 4784700, 2868500, 2043600},
    // Race walks.
    {"WLK___3000F25", 217600, 106500, 58700},
    {"WLK___5000F25", 364700, 181400, 102400},
    {"WLK__10000F25", 747100, 372900, 211900},
    {"WLK__20000F25", 1530000, 766900, 438400},
    {"WLK__30000F25", 2501600, 1244300, 703100},
    {"WLK__50000F25", 4647300, 2287700, 1271900},
    {"WLK___3000M25", 172800, 91600, 56500},
    {"WLK___5000M25", 288700, 153700, 95700},
    {"WLK__10000M25", 581500, 316300, 202100},
    {"WLK__20000M25", 1179100, 649500, 421500},
    {"WLK__30000M25", 1944400, 1039200, 649600},
    {"WLK__35000M25", 2350200, 1235900, 756300},
    {"WLK__50000M25", 3651300, 1904600, 1152600},
};

// Expects no table at all for the text: 0 at every points value, bounds false with 0, 0, 0.
void expectNoTable(const QString& item)
{
    SCOPED_TRACE(item.toStdString());
    for (int points : {INT_MIN, -1, 0, 1, 2, 500, 700, 1000, 1399, 1400, 1401, INT_MAX})
        EXPECT_EQ(Iaaf2014TablePerf(item, points), 0) << "points " << points;
    int low = 7, middle = 8, top = 9;
    EXPECT_FALSE(Iaaf2014TableBounds(item, low, middle, top));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(middle, 0);
    EXPECT_EQ(top, 0);
}

TEST(Iaaf2014Dispatcher, CoversNinetyTwoCodesEachWithItsTable)
{
    ASSERT_EQ(std::size(kAllItems), 92u);
    int women = 0, men = 0;
    QSet<QString> codes;
    for (const auto& b : kAllItems) {
        const QString item = S(b.item);
        codes.insert(item);
        (item.at(10) == QLatin1Char('F') ? women : men)++;
    }
    EXPECT_EQ(codes.size(), 92);
    EXPECT_EQ(women, 45);
    EXPECT_EQ(men, 47);

    const TScoreTableIndex& tables = Iaaf2014Tables();
    EXPECT_EQ(tables.size(), 92);
    for (const auto& b : kAllItems)
        EXPECT_NE(tables.find(S(b.item)), nullptr) << b.item;
    // Nothing outside the 92 codes.
    tables.forEach([&](const TScoreTableEntry& entry) { EXPECT_TRUE(codes.contains(S(entry.item))) << entry.item; });

    EXPECT_TRUE(Iaaf2014IncompleteItems().isEmpty());
}

TEST(Iaaf2014Dispatcher, BoundsAreTheTableValuesAtOneSevenHundredAndFourteenHundred)
{
    for (const auto& b : kAllItems) {
        SCOPED_TRACE(b.item);
        const QString item = S(b.item);
        int low = -1, middle = -1, top = -1;
        EXPECT_TRUE(Iaaf2014TableBounds(item, low, middle, top));
        EXPECT_EQ(low, b.low);
        EXPECT_EQ(middle, b.middle);
        EXPECT_EQ(top, b.top);
        EXPECT_EQ(Iaaf2014TablePerf(item, 1), low);
        EXPECT_EQ(Iaaf2014TablePerf(item, 700), middle);
        EXPECT_EQ(Iaaf2014TablePerf(item, 1400), top);
        // The generated list carries the same triple.
        const TScoreTableEntry* entry = Iaaf2014Tables().find(item);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->low, b.low);
        EXPECT_EQ(entry->middle, b.middle);
        EXPECT_EQ(entry->top, b.top);
        // The dispatcher passes the points through: the table's own out-of-range answers come back.
        EXPECT_EQ(Iaaf2014TablePerf(item, 0), 0);
        EXPECT_EQ(Iaaf2014TablePerf(item, -1), 0);
        EXPECT_EQ(Iaaf2014TablePerf(item, INT_MIN), 0);
        EXPECT_EQ(Iaaf2014TablePerf(item, 1401), -10);
        EXPECT_EQ(Iaaf2014TablePerf(item, INT_MAX), -10);
        EXPECT_EQ(Iaaf2014TablePerf(item, 1000), entry->perfAt(1000));
    }
}

TEST(Iaaf2014Dispatcher, EveryTableIsPositiveAndMonotoneByItsPortion)
{
    Iaaf2014Tables().forEach([](const TScoreTableEntry& entry) {
        SCOPED_TRACE(entry.item);
        const QString item = S(entry.item);
        const bool field = item.startsWith(QLatin1String("JMP")) || item.startsWith(QLatin1String("THR"))
                           || item.startsWith(QLatin1String("NTH"));
        int before = Iaaf2014TablePerf(item, 1);
        int wrong = 0;
        for (int points = 1; points <= 1400; ++points) {
            const int value = Iaaf2014TablePerf(item, points);
            if (value <= 0 || (field ? value < before : value > before))
                ++wrong;
            before = value;
        }
        EXPECT_EQ(wrong, 0);
    });
}

TEST(Iaaf2014Dispatcher, OnlyTheWholeExactCodeFindsATable)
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
    Iaaf2014Tables().forEach([](const TScoreTableEntry& entry) {
        const QString item = S(entry.item);
        QString genderT = item;
        genderT[10] = QLatin1Char('T');
        QString otherAge = item;
        otherAge.replace(11, 2, QStringLiteral("19"));
        expectNoTable(genderT);
        expectNoTable(otherAge);
        expectNoTable(item + QLatin1Char('S'));
        expectNoTable(item.toLower());
        expectNoTable(item.left(12));
        expectNoTable(item.left(10));
        expectNoTable(QLatin1Char('_') + item);
    });
}

TEST(Iaaf2014Dispatcher, StatedValuesAtChosenPoints)
{
    const struct {
        const char* item;
        int points;
        int value;
    } cases[] = {
        {"SHD____100M25", 1, 1679},     {"SHD____100M25", 700, 1167},   {"SHD____100M25", 1000, 1063},
        {"SHD____100M25", 1400, 946},   {"SHD____100M25", 0, 0},        {"SHD____100M25", -5, 0},
        {"SHD____100M25", 1401, -10},   {"SHD____100M25", 5000, -10},   {"NTH______7F25", 1000, 561500},
        {"NTH_____10M25", 1000, 721900}, {"JMPHigh___F25", 1400, 220},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " at " << c.points);
        EXPECT_EQ(Iaaf2014TablePerf(S(c.item), c.points), c.value);
    }
}

TEST(Iaaf2014Dispatcher, ItemSpecGivesTwelveTextsAndEmptyElsewhere)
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
        SCOPED_TRACE(s.item);
        EXPECT_EQ(Iaaf2014ItemSpec(S(s.item)), S(s.text));
        withText.insert(S(s.item));
    }
    for (const auto& b : kAllItems) {
        if (!withText.contains(S(b.item))) {
            EXPECT_EQ(Iaaf2014ItemSpec(S(b.item)), QString()) << b.item;
        }
    }
    for (const char* text : {"THRShotputM19", "THRShotputM25 ", "THRShotputM25X", "thrshotputm25", "THRShotputT25",
                             "HDL____110M", "", "JMPHigh___F25"})
        EXPECT_EQ(Iaaf2014ItemSpec(S(text)), QString()) << text;
}

// ---------------------------------------------------------------- through the scoring core

class Iaaf2014Scoring : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZRegisterIaaf2014();
    }
    void TearDown() override
    {
        ZRegisterScoreTableFamily(TScoreTableFamily::Iaaf2014, {});
        ZFreeAppGlobals();
    }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

TEST_F(Iaaf2014Scoring, RegistryServesTheFamily)
{
    EXPECT_TRUE(ZScoreTableFamilyRegistered(TScoreTableFamily::Iaaf2014));
    EXPECT_EQ(ZScoreTablePerf(TScoreTableFamily::Iaaf2014, S("SHD____100M25"), 1000), 1063);
    int low = 0, middle = 0, top = 0;
    EXPECT_TRUE(ZScoreTableBounds(TScoreTableFamily::Iaaf2014, S("THRShotputM25"), low, middle, top));
    EXPECT_EQ(low, 98);
    EXPECT_EQ(middle, 1291);
    EXPECT_EQ(top, 2466);
    EXPECT_TRUE(ZScoreTableBounds(TScoreTableFamily::Iaaf2014, S("WLK__35000M25"), low, middle, top));
    EXPECT_EQ(low, 2350200);
    EXPECT_EQ(middle, 1235900);
    EXPECT_EQ(top, 756300);

    EXPECT_TRUE(ZItemIsDefined(30, S("SHD____100M25")));
    EXPECT_TRUE(ZItemIsDefined(30, S("NTH_____10M25")));
    EXPECT_TRUE(ZItemIsDefined(30, S("REL82X48_MM25")));
    EXPECT_FALSE(ZItemIsDefined(30, S("SHD____100M19")));

    QString spec = S("old");
    ZItemSpec(30, S("THRHammer_M25"), spec);
    EXPECT_EQ(spec, S("7.260kg"));
    spec.clear();
    ZItemSpec(30, S("HDL____400F25"), spec);
    EXPECT_EQ(spec, S("0.762m"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Iaaf2014Scoring, PerformancesTurnIntoPoints)
{
    const struct {
        const char* item;
        const char* performance;
        int points;
    } cases[] = {
        // A time that several points values share earns the lowest of them (the table holds the slowest
        // time worth each points value): 10.63 s is the entry at 999, 1000 and 1001.
        {"SHD____100M25", "10.63", 999},
        {"SHD____100M25", "10.00", 1206},
        {"SHD____100M25", "9.58", 1356},
        // A distance that several points values share earns the highest of them.
        {"JMPLong___F25", "7.00", 1204},
        {"SHD____100M25", "16.79", 1},
        {"SHD____100M25", "17.50", 0},     // slower than the table: no points
        {"SHD____100M25", "9.46", 1400},
        {"SHD____100M25", "9.00", 1400},   // faster than the table: the top
        {"SHD____400M25", "47.70", 1000},
        {"STP___3000M25", "8:58.65", 1000},
        {"STP___3000M25", "8:58.53", 1000}, // half-way to 1001: the points are truncated
        {"STP___3000M25", "8:58.41", 1001},
        {"REL4X400__F25", "3:46.97", 1000},
        {"THRShotputF25", "17.11", 1000},
        {"THRShotputF25", "23.67", 1400},
        {"THRJavelinM25", "73.36", 1000},
        {"NTH_____10M25", "7219", 1000},
        {"NTH_____10M25", "7218", 999},
        {"NTH______7F25", "5615", 1000},
        {"RDR__10000M25", "33:19", 700},
        // The tables filled from their stated entries: the entry at 1000, a time between entries, and a time
        // that several points values share, which earns the lowest of them.
        {"REL82X48_MM25", "5:49.33", 1000},
        {"REL82X48_MM25", "6:00.00", 934},
        {"WLK___3000M25", "12:04", 1053},
        {"WLK___3000F25", "13:41", 1027},
        {"WLK___5000M25", "21:04", 1000},
        // Items without a table score nothing and show nothing.
        {"SHD____100M19", "10.63", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.performance);
        EXPECT_EQ(ZPerfToScore(30, S(c.item), S(c.performance), true, 0, true), c.points);
    }
    // Hand timing adds 0.24 s to the 100 m; the height above sea counts for nothing in this set.
    EXPECT_EQ(ZPerfToScore(30, S("SHD____100M25"), S("10.39"), false, 0, true), 999);
    EXPECT_EQ(ZPerfToScore(30, S("SHD____400M25"), S("47.70"), true, 2000, true), 1000);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Iaaf2014Scoring, AScoreFindsItsTableOnceInsteadOfAtEveryProbe)
{
    // Every probe of the search by the item code would hash the code again; the table is found up front.
    int byCode = 0;
    int found = 0;
    TScoreTableFamilyOps ops;
    ops.tablePerf = [&](const QString& item, int points) {
        ++byCode;
        return Iaaf2014TablePerf(item, points);
    };
    ops.tableBounds = [&](const QString& item, int& low, int& middle, int& top) {
        ++byCode;
        return Iaaf2014TableBounds(item, low, middle, top);
    };
    ops.findTable = [&](const QString& item) {
        ++found;
        return Iaaf2014Tables().find(item);
    };
    ZRegisterScoreTableFamily(TScoreTableFamily::Iaaf2014, ops);
    for (const char* performance : {"10.63", "10.64", "9.58"}) {
        SCOPED_TRACE(performance);
        byCode = 0;
        found = 0;
        EXPECT_GT(ZPerfToScore(30, S("SHD____100M25"), S(performance), true, 0, true), 0);
        EXPECT_EQ(byCode, 0);
        EXPECT_LE(found, 2);  // whether the item has a table, then its score
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Iaaf2014Scoring, PointsTurnIntoPerformances)
{
    const QString sprint = S("SHD____100M25");
    EXPECT_FLOAT_EQ(Iaaf2014Score(sprint, false, 1000.0f), 10.63f);
    EXPECT_FLOAT_EQ(Iaaf2014Score(sprint, false, 1.0f), 16.79f);
    EXPECT_FLOAT_EQ(Iaaf2014Score(sprint, false, 1400.0f), 9.46f);
    EXPECT_FLOAT_EQ(Iaaf2014Score(sprint, false, 1401.0f), -0.1f);
    EXPECT_FLOAT_EQ(Iaaf2014Score(sprint, false, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Iaaf2014Score(sprint, false, 699.6f), 11.67f);  // the nearest whole points
    EXPECT_FLOAT_EQ(Iaaf2014Score(S("NTH_____10M25"), false, 1000.0f), 7219.0f);
    EXPECT_FLOAT_EQ(Iaaf2014Score(S("THRHammer_M25"), false, 1400.0f), 94.11f);
    EXPECT_FLOAT_EQ(Iaaf2014Score(S("WLK___3000M25"), false, 700.0f), 916.0f);

    // Round trip over tables whose neighbouring entries differ by 2 hundredths or more everywhere, where the
    // search always interpolates: the performance of whole points scores exactly those points.
    for (const char* item : {"HDL____400F25", "REL4X400__F25", "STP___2000F25", "STP___3000F25", "THRDiscus_M25",
                             "THRHammer_F25", "NTH______7F25", "NTH_____10M25", "LOD___1500M25", "WLK__20000M25"}) {
        SCOPED_TRACE(item);
        const QString code = S(item);
        for (int points : {1, 2, 100, 500, 699, 700, 701, 1000, 1234, 1399, 1400}) {
            const float perf = Iaaf2014Score(code, false, float(points));
            EXPECT_FLOAT_EQ(perf, Iaaf2014TablePerf(code, points) / 100.0f);
            EXPECT_EQ(Iaaf2014Score(code, true, perf), float(points)) << "points " << points;
        }
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Iaaf2014Scoring, EveryEntryScoresTheEndOfItsRunThatFavoursTheAthlete)
{
    // Where neighbouring entries lie less than 2 hundredths apart the search walks to the last points value
    // the performance reaches; it must never go one further (13.60 s is the women's 100 m entry at 699 and
    // 700, and 701 holds 13.59 s).
    EXPECT_EQ(Iaaf2014Score(S("SHD____100F25"), true, 13.60f), 699.0f);
    EXPECT_EQ(Iaaf2014TablePerf(S("SHD____100F25"), 698), 1361);
    EXPECT_EQ(Iaaf2014Score(S("JMPLong___F25"), true, 1.20f), 1.0f);

    // A run of equal entries: a distance earns the highest points of the run (the shortest distance worth
    // them), a time the lowest (the slowest time worth each points value).
    int checked = 0;
    Iaaf2014Tables().forEach([&](const TScoreTableEntry& table) {
        const QString code = S(table.item);
        const bool track = !ZDllItemIsField(code);
        int wrong = 0;
        for (int points = 1; points <= 1400; ++points) {
            const int value = table.perfAt(points);
            int expected = points;
            if (track)
                while (expected > 1 && table.perfAt(expected - 1) == value)
                    --expected;
            else
                while (expected < 1400 && table.perfAt(expected + 1) == value)
                    ++expected;
            const float score = Iaaf2014Score(code, true, float(value / 100.0));
            if (score != float(expected) && wrong++ == 0)
                ADD_FAILURE() << table.item << ": " << value << " scores " << score << ", not " << expected;
            ++checked;
        }
        EXPECT_EQ(wrong, 0) << table.item;
    });
    EXPECT_EQ(checked, 92 * 1400);
    EXPECT_TRUE(dialogs.boxes().empty());
}

}  // namespace
