// Derived items: ratio items, cricket ball and turbo javelin, and the switched modules of sets 40 and 15/39.
#include "frame/ZAppGlobals.h"
#include "score/ScoreDerivedItems.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreTableConv.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include "StubTables.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using test::StubTable;
using test::stubFamily;

// Each test gets fresh application globals and two families of stub tables. A derived item is
// scored through a reference code and a factor, so its points come from a reference table. A new
// scoring case therefore needs its reference added in SetUp.
class DerivedItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        // The numbers are hundredths of a second or centimetres: the value at 0 points, then the
        // change for each 10 points. With {30000, -70}, 500 points stand at 30000 - 50 * 70 =
        // 26500, or 265.00 s. With {800, 8} they stand at 800 + 50 * 8 = 1200, or 12.00 m. The
        // expected points below are worked from these lines.
        ZRegisterScoreTableFamily(TScoreTableFamily::Ape2020,
                                  stubFamily({{QStringLiteral("REL4X400__M19"), {30000, -70}},
                                              {QStringLiteral("JMPTrippleM15"), {800, 8}}}));
        // Both javelins are needed because THRTrbJavlF11 refers to the M12 table while the other
        // girls' throws refer to F12. SHD____400F14 serves the class of age 13, and LOD____600M07
        // is its own reference.
        ZRegisterScoreTableFamily(TScoreTableFamily::APE2024,
                                  stubFamily({{QStringLiteral("THRJavelinF12"), {1000, 30}},
                                              {QStringLiteral("THRJavelinM12"), {1200, 40}},
                                              {QStringLiteral("LOD____600M07"), {20000, -90}},
                                              {QStringLiteral("SHD____400F14"), {9000, -30}}}));
    }
    void TearDown() override
    {
        // The registry outlives the fixture object, so the stubs are taken out by registering
        // empty operations. Left in, they would answer in later tests of the same process that
        // expect an empty slot.
        ZRegisterScoreTableFamily(TScoreTableFamily::Ape2020, {});
        ZRegisterScoreTableFamily(TScoreTableFamily::APE2024, {});
        ZFreeAppGlobals();
    }
    test::TempSettings settings;
    // Takes the message boxes raised by the scoring code. A test announces the boxes it expects
    // before the call, and elsewhere asks that boxes() is still empty.
    test::ScriptedDialogs dialogs;
};

// ---- Ratio items ----

TEST_F(DerivedItems, RatioMembershipLooksAtTheFirst13CharactersInAnyCase)
{
    // A full code has 13 characters: three for the group, seven for the name, one for the gender
    // and two for the age. JMPTrippleM14X therefore still counts, while REL4X400__M19 differs in
    // the age and is the reference of a ratio item, not one itself.
    struct Case {
        const char* item;
        bool member;
    };
    const Case cases[] = {
        {"REL4X400__M17", true},  {"REL4X400__M15", true},  {"REL4X400__F17", true},   {"REL4X400__F15", true},
        {"REL4_3_2_1M15", true},  {"REL4_3_2_1F17", true},  {"REL4_3_2_1F15", true},   {"JMPTrippleM14", true},
        {"rel4x400__m17", true},  {"JMPTrippleM14X", true}, {"REL4_3_2_1M17", false}, {"REL4X400__M19", false},
        {"JMPTrippleF14", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(IsNewScoresItem(QString::fromLatin1(c.item)), c.member);
    }
    // Asked before the empty code is tried, because that call raises a box of its own and the list
    // would no longer be empty.
    EXPECT_TRUE(dialogs.boxes().empty());
    // An empty code is a caller's fault that the list test reports.
    dialogs.expectErrorBox(399290, QStringLiteral("Substring empty PosDots: REL4X400__M17."));
    EXPECT_FALSE(IsNewScoresItem(QString()));
}

// The second argument is the direction: true turns a performance into points, false turns points
// into a performance. The ratio is applied before the table lookup in the first case, and inverted
// after it in the second.
TEST_F(DerivedItems, RatioItemsAreScoredAsTheirReferenceAtTheCarriedPerformance)
{
    // 255.00 s * 185989 / 188831 = 251.16 s on the 4x400 m of age 19.
    EXPECT_EQ(NewScoresScore(QStringLiteral("REL4X400__M17"), true, 255.0f), 697.0f);
    // The 697 fixes the number, this line fixes the route. 251.16 s is 25116 hundredths and (30000
    // - 25116) / 70 = 69.77, so 697 points with the rest cut off. Another stub line would change
    // the 697 but leave this equality standing.
    EXPECT_EQ(NewScoresScore(QStringLiteral("REL4X400__M17"), true, 255.0f),
              Ape2020Score(QStringLiteral("REL4X400__M19"), true, 251.1623f));
    // 12.00 m * 14740 / 14420 = 12.27 m on the triple jump of age 15.
    EXPECT_EQ(NewScoresScore(QStringLiteral("JMPTrippleM14"), true, 12.0f), 533.0f);
    // Points to performance carries back by a / b.
    const float back = NewScoresScore(QStringLiteral("REL4X400__M17"), false, 500.0f);
    // 500 points stand at 265.00 s on the reference, and 265 * 188831 / 185989 is about 269.05 s
    // for the item itself.
    EXPECT_NEAR(back, 265.0f * 188831.0f / 185989.0f, 1e-3f);
    // Here the scaling is called directly, with the reference code and the pair a = 14420, b =
    // 14740. The result is 11.74 m; with the pair swapped it would be 12.27 m.
    EXPECT_NEAR(NewScoresScale(QStringLiteral("JMPTrippleM15"), 14420, 14740, false, 500.0f),
                12.0f * 14420.0f / 14740.0f, 1e-4f);
    EXPECT_TRUE(dialogs.boxes().empty());
}

// The -1 keeps a code without a ratio apart from a real score of 0. A caller that asks only
// IsNewScoresItem can still meet it, since REL4X400__M17X passes there and is refused here.
TEST_F(DerivedItems, RatioScoreOfAnotherCodeIsReportedAndGivesMinusOne)
{
    // The membership test ignores case and length, the table does not.
    for (const char* item : {"rel4x400__m17", "REL4X400__M17X", "REL4_3_2_1M17"}) {
        SCOPED_TRACE(item);
        dialogs.expectErrorBox(457610, QStringLiteral("Did not expect ") + QString::fromLatin1(item) + "\r");
        EXPECT_EQ(NewScoresScore(QString::fromLatin1(item), true, 250.0f), -1.0f);
    }
}

// ---- Cricket ball and turbo javelin of set 34 ----

TEST_F(DerivedItems, CricketBallAndTurboJavelinShapes)
{
    // The items share one pattern: the reference is the javelin of age 12 of the same gender. The
    // weight is 135g for the ball, 300g for the turbo javelin at ages 8 and 9, and 400g at 10 and
    // 11.
    struct Case {
        const char* item;
        const char* spec;
        float factor;
    };
    const Case cases[] = {
        {"THRCricBalF07", "135g", 0.8226f}, {"THRCricBalM07", "135g", 0.9034f}, {"THRTrbJavlF08", "300g", 0.5695f},
        {"THRTrbJavlF09", "300g", 0.9175f}, {"THRTrbJavlF10", "400g", 0.8226f}, {"THRTrbJavlF11", "400g", 1.044f},
        {"THRTrbJavlM08", "300g", 0.6377f}, {"THRTrbJavlM09", "300g", 0.9831f}, {"THRTrbJavlM10", "400g", 0.9566f},
        {"THRTrbJavlM11", "400g", 1.0894f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromLatin1(c.item);
        // Index 10 is the gender letter, after three characters of group and seven of name:
        // THRCricBalF07 gives F, hence THRJavelinF12.
        const QString reference = QStringLiteral("THRJavelin") + item.at(10) + QStringLiteral("12");
        EXPECT_TRUE(IsCricbTurbjItem(item));
        QString ref = QStringLiteral("old");
        QString spec = QStringLiteral("old");
        float factor = 0;
        EXPECT_TRUE(CricbTurbjShape(item, ref, factor, spec));
        EXPECT_EQ(ref, reference);
        EXPECT_EQ(factor, c.factor);
        EXPECT_EQ(spec, QString::fromLatin1(c.spec));
        // Reset so that CricbTurbjFactor has to fill both itself; values left over from
        // CricbTurbjShape would satisfy the checks below.
        ref.clear();
        factor = 0;
        EXPECT_TRUE(CricbTurbjFactor(item, ref, factor));
        EXPECT_EQ(ref, reference);
        EXPECT_EQ(factor, c.factor);
        CricbTurbjItemSpec(item, spec);
        EXPECT_EQ(spec, QString::fromLatin1(c.spec));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(DerivedItems, CricketBallFactorOfOtherCodes)
{
    QString ref;
    // 7 is no factor of the table, so finding it again later shows that the output was left alone.
    float factor = 7.0f;
    // Another name, or the right name in other letter case: false without a message.
    EXPECT_FALSE(CricbTurbjFactor(QStringLiteral("THRJavelinF12"), ref, factor));
    // The membership test accepts the small letters that the next call refuses, so a true here is
    // no promise that a factor exists.
    EXPECT_TRUE(IsCricbTurbjItem(QStringLiteral("thrcricbalf07")));
    EXPECT_FALSE(CricbTurbjFactor(QStringLiteral("thrcricbalf07"), ref, factor));
    EXPECT_FALSE(CricbTurbjFactor(QStringLiteral("THRCricBalF08"), ref, factor));
    EXPECT_EQ(factor, 7.0f);
    EXPECT_TRUE(dialogs.boxes().empty());

    // A longer code passes the membership test; the shape does not know it and leaves the factor.
    dialogs.expectErrorBox(387010, QStringLiteral("Invalid item: THRCricBalF07X\r"));
    EXPECT_TRUE(CricbTurbjFactor(QStringLiteral("THRCricBalF07X"), ref, factor));
    EXPECT_EQ(factor, 7.0f);
    EXPECT_EQ(ref, QStringLiteral("THRJavelinF12"));
}

TEST_F(DerivedItems, CricketBallSpecOfAJavelinReportsThreeTimes)
{
    // The javelin is the reference of these items and not one of them. The single call below
    // raises all three boxes and leaves the text empty, so the old text cannot be taken for a
    // weight.
    dialogs.expectErrorBox(387010, QStringLiteral("Invalid item: THRJavelinM12\r"));
    dialogs.expectErrorBox(873446, QStringLiteral("Err: Javelin\r"));
    dialogs.expectErrorBox(321977, QStringLiteral("Filter before here\r"));
    QString spec = QStringLiteral("old");
    CricbTurbjItemSpec(QStringLiteral("THRJavelinM12"), spec);
    EXPECT_TRUE(spec.isEmpty());
}

// ---- XSA 2024 ----

TEST_F(DerivedItems, Xsa2024ShapesOfAllDerivedItems)
{
    // The LOD items refer to themselves and change only the time, the SHD items borrow the table
    // of age 14 with factor 1, and the throws go to a javelin of age 12. The ball weighs 130g here
    // against 135g in set 34, so the two modules cannot share one table.
    struct Case {
        const char* item;
        const char* reference;
        float factor;
        const char* spec;
    };
    const Case cases[] = {
        {"LOD____600F07", "LOD____600F07", 1.2362f, ""},     {"LOD____600F08", "LOD____600F08", 1.2048f, ""},
        {"LOD____600F09", "LOD____600F09", 1.1848f, ""},     {"LOD____600M07", "LOD____600M07", 0.8275f, ""},
        {"LOD____600M08", "LOD____600M08", 0.8502f, ""},     {"LOD____600M09", "LOD____600M09", 0.8799f, ""},
        {"SHD____400F13", "SHD____400F14", 1.0f, ""},        {"SHD____400M13", "SHD____400M14", 1.0f, ""},
        {"THRCricBalF07", "THRJavelinF12", 1.3339f, "130g"}, {"THRCricBalM07", "THRJavelinM12", 1.2983f, "130g"},
        {"THRTrbJavlF08", "THRJavelinF12", 2.185f, "300g"},  {"THRTrbJavlF09", "THRJavelinF12", 1.7366f, "300g"},
        {"THRTrbJavlF10", "THRJavelinF12", 1.4772f, "400g"}, {"THRTrbJavlF11", "THRJavelinM12", 1.6489f, "400g"},
        {"THRTrbJavlM08", "THRJavelinM12", 1.8765f, "300g"}, {"THRTrbJavlM09", "THRJavelinM12", 1.5926f, "300g"},
        {"THRTrbJavlM10", "THRJavelinM12", 1.4437f, "400g"}, {"THRTrbJavlM11", "THRJavelinM12", 1.5189f, "400g"},
    };
    EXPECT_TRUE(Xsa2024Enabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromLatin1(c.item);
        QString ref, spec = QStringLiteral("old");
        float factor = 0;
        EXPECT_TRUE(Xsa2024Shape(item, ref, factor, spec));
        EXPECT_EQ(ref, QString::fromLatin1(c.reference));
        EXPECT_EQ(factor, c.factor);
        EXPECT_EQ(spec, QString::fromLatin1(c.spec));
        EXPECT_TRUE(Xsa2024IsDefined(item));
        Xsa2024ItemSpec(item, spec);
        EXPECT_EQ(spec, QString::fromLatin1(c.spec));
    }
    // Tables compare the whole text exactly.
    for (const char* item : {"thrcricbalf07", "THRCricBalF07X", "LOD____600M10", "THRJavelinF12"}) {
        SCOPED_TRACE(item);
        QString ref = QStringLiteral("old"), spec = QStringLiteral("old");
        float factor = 5;
        EXPECT_FALSE(Xsa2024Shape(QString::fromLatin1(item), ref, factor, spec));
        EXPECT_TRUE(ref.isEmpty());
        EXPECT_TRUE(spec.isEmpty());
        // An unknown code resets the factor to 0 along with both texts. CricbTurbjFactor and
        // Edro2007EllisShape behave differently and leave the factor as it was.
        EXPECT_EQ(factor, 0.0f);
        EXPECT_FALSE(Xsa2024IsDefined(QString::fromLatin1(item)));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(DerivedItems, Xsa2024ScoresTheReferenceAtTheScaledPerformance)
{
    // Points are cut down to whole numbers, not rounded: 70.00 s on the SHD____400F14 line is
    // (9000 - 7000) / 30 = 66.67, which gives 666. For LOD____600M07, 160 * 0.8275 = 132.40 s and
    // (20000 - 13240) / 90 = 75.11, which gives 751.
    struct Case {
        const char* item;
        const char* reference;
        float performance;
        float factor;
        double points;
    };
    const Case cases[] = {
        // 21 m * 1.3339 = 28.01 m on the girls' javelin.
        {"THRCricBalF07", "THRJavelinF12", 21.0f, 1.3339f, 600.0},
        // The girls' 400 g turbo javelin at age 11 is scored on the boys' javelin.
        {"THRTrbJavlF11", "THRJavelinM12", 20.0f, 1.6489f, 524.0},
        // Scored on its own table at the scaled time.
        {"LOD____600M07", "LOD____600M07", 160.0f, 0.8275f, 751.0},
        {"SHD____400F13", "SHD____400F14", 70.0f, 1.0f, 666.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const double points = Xsa2024Score(QString::fromLatin1(c.item), c.performance);
        EXPECT_EQ(points, c.points);
        // The product is formed in float, as the table function takes it, and only the result is
        // widened to double for the comparison.
        EXPECT_EQ(points, double(APE2024Score(QString::fromLatin1(c.reference), true, c.performance * c.factor)));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(DerivedItems, Xsa2024ReportsItemsThatAreNotDerived)
{
    // The girls' javelin has a table in the fixture, yet it is scored 0 here: this entry accepts
    // derived items only and does not fall back to the plain table.
    dialogs.expectErrorBox(443744, QStringLiteral("Only arrive here with ZSA2024 itemsItem not defined\r"));
    EXPECT_EQ(Xsa2024Score(QStringLiteral("THRJavelinF12"), 30.0f), 0.0);
    dialogs.expectErrorBox(266146, QStringLiteral("No shape: \r"));
    QString spec = QStringLiteral("old");
    Xsa2024ItemSpec(QStringLiteral("THRJavelinF12"), spec);
    EXPECT_TRUE(spec.isEmpty());
}

// ---- EDRO 2007 (switched off) ----

TEST_F(DerivedItems, Edro2007EllisDerivedItemsAreSwitchedOff)
{
    // With the switch off, the codes below are answered as unknown, so the loop expects false and
    // empty texts for each of them.
    EXPECT_FALSE(Edro2007EllisEnabled());
    for (const char* item : {"HDL_____60F13", "HDL____200F15", "SHD____150M25", "SHD____300M13", "SHD____100M25"}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(Edro2007EllisIsDefined(QString::fromLatin1(item)));
        QString ref = QStringLiteral("old"), spec = QStringLiteral("old");
        float factor = 5;
        EXPECT_FALSE(Edro2007EllisShape(QString::fromLatin1(item), ref, factor, spec));
        EXPECT_TRUE(ref.isEmpty());
        EXPECT_TRUE(spec.isEmpty());
        // Unlike Xsa2024Shape, which sets 0, this function leaves the factor untouched when it
        // returns false.
        EXPECT_EQ(factor, 5.0f);
    }
    EXPECT_TRUE(dialogs.boxes().empty());

    // The box numbers 443744 and 266146 are also used by the XSA module, and the second has the
    // same text there. The number alone does not tell which module reported.
    dialogs.expectErrorBox(443744, QStringLiteral("Item not defined\r"));
    EXPECT_EQ(Edro2007EllisScore(QStringLiteral("HDL_____60F13"), 9.5f), 0.0);
    dialogs.expectErrorBox(266146, QStringLiteral("No shape: \r"));
    QString spec = QStringLiteral("old");
    Edro2007EllisItemSpec(QStringLiteral("HDL_____60F13"), spec);
    EXPECT_TRUE(spec.isEmpty());
}

}  // namespace
