// Item accessors, track distances, the family message box and the registry of families and score sets.
#include "frame/ZAppGlobals.h"
#include "items/ItemTypes.h"
#include "platform/RangeError.h"
#include "score/ScoreDllFuncs.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Separates the lines of a message; the expected texts must hold the same character as the box.
const QString kCr = QStringLiteral("\r");

// Builds the full text of a ZDllError box, so that a test states only its number and message.
// dllBox(5649, "x") gives "ZDllError: 5649", a carriage return and "x".
QString dllBox(int number, const QString& text) { return QStringLiteral("ZDllError: ") + QString::number(number) + kCr + text; }

// Families and score sets start out empty here, unlike in the fixtures with stub tables; a test
// that needs operations registers them itself.
class DllFuncs : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override
    {
        // Clears each slot and not just those a test filled, so a test that stops at a failed
        // assertion leaves nothing registered for the next one. The cast relies on the enum values
        // running from 0 to the count without gaps.
        for (int f = 0; f < kScoreTableFamilyCount; ++f)
            ZRegisterScoreTableFamily(static_cast<TScoreTableFamily>(f), {});
        for (int l = 0; l < kScoreSetLibraryCount; ++l)
            ZRegisterScoreSetLibrary(static_cast<TScoreSetLibrary>(l), {});
        ZFreeAppGlobals();
    }
    test::ScriptedDialogs dialogs;
};

TEST_F(DllFuncs, ZDllErrorIsAPlainBoxWithoutMark)
{
    dialogs.expect(dllBox(235498, QStringLiteral("Invalid nScore10: 141")));
    ZDllError(235498, QStringLiteral("Invalid nScore10: 141"));
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].buttons, std::vector<ui::Button>{ui::Button::Ok});
    EXPECT_TRUE(dialogs.beeps().empty());
}

TEST_F(DllFuncs, AccessorsTakeTheCodeApart)
{
    // The parts are cut by position: group from 0, name from 3, gender at 10, age from 11. A short
    // code gives what it has and empty text for the rest, so THRShot yields the name Shot and no
    // gender. The portion is F for the groups NTH, JMP and THR and T for the other rows, the empty
    // code included.
    struct Case {
        const char* item;
        const char* group;
        const char* name;
        const char* gender;
        const char* age;
        const char* portion;
    } cases[] = {
        {"NTH_____10M25", "NTH", "_____10", "M", "25", "F"},
        {"HDL____110M19", "HDL", "____110", "M", "19", "T"},
        {"JMPLong___F14", "JMP", "Long___", "F", "14", "F"},
        {"THRShot", "THR", "Shot", "", "", "F"},
        {"SH", "SH", "", "", "", "T"},
        {"", "", "", "", "", "T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromLatin1(c.item);
        // The start value must vanish even where the expected part is empty, so the accessors have
        // to assign their output in that case too.
        QString text = QStringLiteral("old");
        ZDllItemGroup(item, text);
        EXPECT_EQ(text, QLatin1String(c.group));
        ZDllItemName(item, text);
        EXPECT_EQ(text, QLatin1String(c.name));
        ZDllItemGender(item, text);
        EXPECT_EQ(text, QLatin1String(c.gender));
        ZDllItemAge(item, text);
        EXPECT_EQ(text, QLatin1String(c.age));
        ZDllItemPortion(item, text);
        EXPECT_EQ(text, QLatin1String(c.portion));
        EXPECT_EQ(ZDllItemIsField(item), QLatin1String(c.portion) == QLatin1String("F"));
    }
    // The group is compared in exact letter case.
    EXPECT_TRUE(ZDllIsRelayGroup(QStringLiteral("REL")));
    EXPECT_FALSE(ZDllIsRelayGroup(QStringLiteral("rel")));
    QString text;
    ZDllIntToStr(-42, text);
    EXPECT_EQ(text, QStringLiteral("-42"));
}

TEST_F(DllFuncs, StrToIntKeepsWhatWasReadBeforeABadCharacter)
{
    // Reading stops at the first character that does not fit and keeps the value so far, so "a12"
    // gives 0 without an error. A leading $, x or 0x switches to base 16: $1F is 16 + 15 = 31.
    // Plain leading zeros do not mean octal, as 0010000 stays 10000.
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"12a", 12}, {"", 0}, {"a12", 0}, {"  -7", -7}, {"+15x", 15}, {"$1F", 31}, {"x10", 16},
                 {"0x1a", 26}, {"0010000", 10000}, {"-2147483648", std::numeric_limits<int>::min()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZDllStrToInt(QString::fromLatin1(c.text)), c.value);
    }
    // One above the largest int throws instead of wrapping round or returning the digits read so
    // far. The next value does not even fit into 64 bits, so it covers an overflow during
    // accumulation as well.
    EXPECT_THROW(ZDllStrToInt(QStringLiteral("2147483648")), platform::RangeError);
    EXPECT_THROW(ZDllStrToInt(QStringLiteral("99999999999999999999")), platform::RangeError);
}

TEST_F(DllFuncs, InRangeIsInclusive)
{
    // Both limits belong to the range, and fractions count: 11.5 lies outside 10 to 11 and is not
    // cut to 11 first.
    EXPECT_TRUE(ZDllInRange(10, 10, 11));
    EXPECT_TRUE(ZDllInRange(11, 10, 11));
    EXPECT_FALSE(ZDllInRange(11.5, 10, 11));
    EXPECT_FALSE(ZDllInRange(9.999, 10, 11));
}

TEST_F(DllFuncs, TrackDistances)
{
    // Simple relays are legs times length, with the mile counted as 1760: 4 * 1760 = 7040. Medleys
    // are sums in hundreds: 842_2X1 is 800 + 400 + 200 + 2 * 100 = 1600, and 2X84_12 is 2 * 800 +
    // 400 + 1200 = 3200. The XCN and RDW items give 0 without a message, although RDW__10000M25
    // holds a plain number.
    struct Case {
        const char* item;
        int metres;
    } cases[] = {
        {"REL4X1MILEM25", 7040}, {"REL4X400__M19", 1600}, {"REL4_3_2_1F17", 1000}, {"REL842_2X1M25", 1600},
        {"REL84224X1M25", 2000}, {"REL8_4_2X2M25", 1600}, {"REL84224__F25", 2000}, {"REL82X48_MM25", 2400},
        {"REL42X24X1M25", 1200}, {"REL2X84_12M25", 3200},
        {"REL10X100_M12", 1000}, {"REL4X1500_M25", 6000}, {"SHD____100M25", 100}, {"LOD__10000F25", 10000},
        {"HDL____110M19", 110}, {"STP___3000F25", 3000}, {"WLK__20000M25", 20000}, {"RDR__42195M25", 42195},
        {"XCN____8KMM25", 0}, {"RDW__10000M25", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(DllItemDistance(QString::fromLatin1(c.item)), c.metres);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(DllFuncs, EveryRelayOfTheItemListHasTheModelsDistance)
{
    // Medley names such as "42X24X1" also hold an "X"; read as N legs of M metres they give nonsense.
    QString names;
    QString titles;
    ZItemSubTypes(QStringLiteral("REL"), names, titles);
    const QStringList list = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Stops the test if the list comes back empty or short, since the loop would then pass without
    // comparing what it should. A relay added to the item list needs this count raised.
    ASSERT_EQ(list.size(), 18);
    for (const QString& name : list) {
        const QString item = QStringLiteral("REL") + name + QStringLiteral("M25");
        SCOPED_TRACE(item.toStdString());
        // Two functions work out the same distance, one in the score module and one in the item
        // model. A new medley name has to be known to both.
        EXPECT_EQ(DllItemDistance(item), ZItemDistance(item));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(DllFuncs, TrackDistanceFailuresReportAndGiveZero)
{
    // A field item is refused with a box of two text lines, and the caller still gets a usable 0.
    dialogs.expect(dllBox(3547, QStringLiteral("Not a track event:JMPLong___M19") + kCr
                                    + QStringLiteral("Only get the distance for items that you know is track items.")));
    EXPECT_EQ(DllItemDistance(QStringLiteral("JMPLong___M19")), 0);

    // The group is a valid relay group here, but the name holds no legs to count, which is why the
    // message and number differ from the first case.
    dialogs.expect(dllBox(5649, QStringLiteral("Invalid relay:RELSwedishM25")));
    EXPECT_EQ(DllItemDistance(QStringLiteral("RELSwedishM25")), 0);

}

TEST_F(DllFuncs, RelayLegs)
{
    // The function takes only the name part of a code, without group, gender and age. The -1 shows
    // that a name it cannot read leaves the output as it was.
    int metres = -1;
    EXPECT_FALSE(DllRelayLegsDistance(QStringLiteral("Swedish"), metres));
    EXPECT_EQ(metres, -1);
    EXPECT_TRUE(DllRelayLegsDistance(QStringLiteral("4X400__"), metres));
    EXPECT_EQ(metres, 1600);
    // 99999 * 99999 is about 10^10 and exceeds an int. The exception comes before the output is
    // written, so the 1600 of the previous call is still there.
    EXPECT_THROW(DllRelayLegsDistance(QStringLiteral("99999X99999"), metres), platform::RangeError);
    EXPECT_EQ(metres, 1600);
}

TEST_F(DllFuncs, EmptyFamilySlotAnswersAsNoTable)
{
    for (int f = 0; f < kScoreTableFamilyCount; ++f) {
        SCOPED_TRACE(f);
        const auto family = static_cast<TScoreTableFamily>(f);
        EXPECT_FALSE(ZScoreTableFamilyRegistered(family));
        EXPECT_EQ(ZScoreTablePerf(family, QStringLiteral("SHD____100M25"), 5), 0);
        int low = 1, middle = 2, top = 3;
        EXPECT_FALSE(ZScoreTableBounds(family, QStringLiteral("SHD____100M25"), low, middle, top));
        // The bounds start as 1, 2 and 3, so a sum of 0 shows that they are reset even though the
        // call returns false.
        EXPECT_EQ(low + middle + top, 0);
        QString spec = QStringLiteral("kept");
        ZScoreTableItemSpec(family, QStringLiteral("THRShot___M25"), spec);
        // In an empty slot these three families leave the caller's text alone, while the others
        // clear it. A caller that reuses a string has to reckon with both.
        const bool world = family == TScoreTableFamily::Iaaf2014 || family == TScoreTableFamily::Iaaf2017
                           || family == TScoreTableFamily::WA2022;
        EXPECT_EQ(spec, world ? QStringLiteral("kept") : QString());
        EXPECT_FALSE(ZScoreTableBarrierBoardSpec(family, QStringLiteral("STP___2000F17"), spec));
    }
    for (int l = 0; l < kScoreSetLibraryCount; ++l) {
        SCOPED_TRACE(l);
        const auto lib = static_cast<TScoreSetLibrary>(l);
        EXPECT_FALSE(ZScoreSetItemIsDefined(lib, QStringLiteral("SHD____100M16")));
        EXPECT_EQ(ZScoreSetScore(lib, QStringLiteral("SHD____100M16"), true, 11.5f), 0.0f);
        QString spec = QStringLiteral("x");
        EXPECT_FALSE(ZScoreSetItemSpec(lib, QStringLiteral("THRShot___M16"), spec));
        // Score set libraries have no such exception: the text is emptied in each slot, together
        // with the false.
        EXPECT_TRUE(spec.isEmpty());
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(DllFuncs, RegisteredOperationsAreReachedAndCanBeRemoved)
{
    TScoreTableFamilyOps ops;
    // Answers only for the code A, and with twice the index, so that 42 for index 21 shows both
    // arguments arriving unchanged.
    ops.tablePerf = [](const QString& item, int index) { return item == QLatin1String("A") ? index * 2 : 0; };
    ops.tableBounds = [](const QString&, int& low, int& middle, int& top) {
        low = 1;
        middle = 2;
        top = 3;
        return true;
    };
    ops.itemSpec = [](const QString&, QString& spec) { spec = QStringLiteral("7.26kg"); };
    ops.barrierBoardSpec = [](const QString&, QString& spec) {
        spec = QStringLiteral("76.2cm");
        return true;
    };
    ZRegisterScoreTableFamily(TScoreTableFamily::Ape2020, ops);
    EXPECT_TRUE(ZScoreTableFamilyRegistered(TScoreTableFamily::Ape2020));
    // The neighbouring slot must stay empty; a registration may touch only its own family.
    EXPECT_FALSE(ZScoreTableFamilyRegistered(TScoreTableFamily::Ape2016));
    EXPECT_EQ(ZScoreTablePerf(TScoreTableFamily::Ape2020, QStringLiteral("A"), 21), 42);
    EXPECT_EQ(ZScoreTablePerf(TScoreTableFamily::Ape2016, QStringLiteral("A"), 21), 0);
    int low = 0, middle = 0, top = 0;
    EXPECT_TRUE(ZScoreTableBounds(TScoreTableFamily::Ape2020, QStringLiteral("A"), low, middle, top));
    EXPECT_EQ(top, 3);
    QString spec;
    ZScoreTableItemSpec(TScoreTableFamily::Ape2020, QStringLiteral("A"), spec);
    EXPECT_EQ(spec, QStringLiteral("7.26kg"));
    EXPECT_TRUE(ZScoreTableBarrierBoardSpec(TScoreTableFamily::Ape2020, QStringLiteral("A"), spec));
    EXPECT_EQ(spec, QStringLiteral("76.2cm"));

    TScoreSetLibraryOps set;
    set.itemIsDefined = [](const QString&) { return true; };
    // The two directions give different results for the same value, 6.0 and 1.5 for 3.0, so a flag
    // that is lost or inverted on the way would show.
    set.score = [](const QString&, bool direction, float value) { return direction ? value * 2 : value / 2; };
    ZRegisterScoreSetLibrary(TScoreSetLibrary::Plimo2019, set);
    EXPECT_TRUE(ZScoreSetItemIsDefined(TScoreSetLibrary::Plimo2019, QStringLiteral("THRShot___M25")));
    EXPECT_EQ(ZScoreSetScore(TScoreSetLibrary::Plimo2019, QStringLiteral("THRShot___M25"), true, 3.0f), 6.0f);
    EXPECT_EQ(ZScoreSetScore(TScoreSetLibrary::Plimo2019, QStringLiteral("THRShot___M25"), false, 3.0f), 1.5f);
    // An operation left out answers as the empty slot does.
    EXPECT_FALSE(ZScoreSetItemSpec(TScoreSetLibrary::Plimo2019, QStringLiteral("THRShot___M25"), spec));

    // Registering empty operations is the way to remove a family; afterwards the slot answers 0
    // again as it did at the start.
    ZRegisterScoreTableFamily(TScoreTableFamily::Ape2020, {});
    EXPECT_FALSE(ZScoreTableFamilyRegistered(TScoreTableFamily::Ape2020));
    EXPECT_EQ(ZScoreTablePerf(TScoreTableFamily::Ape2020, QStringLiteral("A"), 21), 0);
}

}  // namespace
