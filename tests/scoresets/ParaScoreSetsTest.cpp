// The para-athletics score sets: implement weights of sets 17, 20, 24, 28 and 33, the points of sets 20,
// 24, 28 and 33, and both reached through the scoring core.
#include "frame/ZAppGlobals.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreGlobals.h"
#include "scoresets/ParaItemSpecs.h"
#include "scoresets/PlimoRazaScore.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

// Checks the para score sets at two levels: by calling each edition's routines directly, and
// through the scoring core by set number. Sweeps over generated item codes pin how many rows an
// edition holds, and short tables of cases pin single weights, coefficients and points. An item
// code is a ten-character event, a gender letter, a two-digit age and a sport class, in some sets
// with one character before the class. The fixture registers the libraries before a test and
// empties them after it. An error box that a test expects has to be announced before the call that
// raises it.
QString S(const char* text) { return QString::fromLatin1(text); }

// GoogleTest builds a new fixture object for each test, so the settings and the scripted dialogs
// start afresh. Both members are constructed before SetUp and destroyed after TearDown, which lets
// TearDown still ask the dialogs.
class ParaSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application globals come first and the registration second; TearDown undoes them in
        // the opposite order.
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZRegisterPlimo();
    }
    void TearDown() override
    {
        // An empty entry takes the place of each library while the globals still exist, so that
        // this fixture's routines do not stay registered for a later test. A further library
        // registered in SetUp needs its entry in this list.
        for (const TScoreSetLibrary library : {TScoreSetLibrary::Dsb2008, TScoreSetLibrary::Dsb2015,
                                               TScoreSetLibrary::Plimo2010, TScoreSetLibrary::Plimo2012,
                                               TScoreSetLibrary::Plimo2019})
            ZRegisterScoreSetLibrary(library, {});
        ZFreeAppGlobals();
        // Catches the box that was announced and never raised. The checks on boxes() in the tests
        // cover the other side, a box raised where none is due.
        EXPECT_TRUE(dialogs.allUsed());
    }
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

// Every sport class an edition could know: F and T classes 00 to 99 and the combined classes.
QStringList candidateClasses()
{
    // Each letter gives 100 single and 3 combined classes, 206 entries in all, without duplicates.
    // The sweeps count one row per entry, so a duplicate here would raise their totals.
    QStringList classes;
    for (const char letter : {'F', 'T'}) {
        // Padding to two digits turns 7 into "07", so a single class is three characters long, as
        // in F07. The weight sweep relies on that length to tell single classes from combined
        // ones.
        for (int n = 0; n < 100; ++n)
            classes << QLatin1Char(letter) + QString::number(n).rightJustified(2, u'0');
        for (const char* combined : {"43-44", "45-47", "53-54"})
            classes << QLatin1Char(letter) + S(combined);
    }
    return classes;
}

// Each name is padded to seven characters, so that with "THR" in front it fills the ten characters
// of the event and the gender letter follows as the eleventh.
const char* const kThrows[] = {"Shotput", "Discus_", "Javelin", "Club___", "Hammer_"};

// ---------------------------------------------------------------- implement texts

TEST_F(ParaSets, EachEditionHoldsItsStatedKeysAndWeights)
{
    using Lookup = std::function<QString(const QString&)>;
    // Adapts a routine without a result to the common lookup. The text starts as "old", so a
    // routine that left it untouched on a miss would be counted as having a weight and would push
    // the totals up.
    const auto plain = [](void (*routine)(const QString&, QString&)) {
        return Lookup([routine](const QString& item) {
            QString spec = S("old");
            routine(item, spec);
            return spec;
        });
    };
    // Does the same for routines that return a bool, and checks on each code swept that the result
    // is true exactly when the text is not empty.
    const auto withResult = [](bool (*routine)(const QString&, QString&)) {
        return Lookup([routine](const QString& item) {
            QString spec = S("old");
            const bool found = routine(item, spec);
            EXPECT_EQ(found, !spec.isEmpty()) << item.toStdString();
            return spec;
        });
    };
    // The totals pin the size of each table. Sets 17, 24, 28 and 33 average four weights a key, as
    // in 142 x 4 = 568, and set 20 averages five, 136 x 5 = 680. A row added to or dropped from an
    // edition changes these numbers.
    const struct {
        int set;
        Lookup lookup;
        // An empty string starts with its terminating zero, so *e.separator is false for sets 20,
        // 24 and 33, and these are swept with the combined classes too.
        const char* separator;  // what stands between the age class and the sport class
        int keys;
        int weights;
    } editions[] = {
        {17, plain(Dsb2008ItemSpec), "X", 136, 544},
        {28, plain(Dsb2015ItemSpec), "X", 142, 568},
        {24, withResult(Plimo2012ItemSpec), "", 142, 568},
        {20, plain(Plimo2010ItemSpec), "", 136, 680},
        {33, withResult(Plimo2019ItemSpec), "", 168, 672},
    };
    const QStringList classes = candidateClasses();
    for (const auto& e : editions) {
        SCOPED_TRACE(e.set);
        int keys = 0;
        int weights = 0;
        for (const char* name : kThrows)
            for (const char* gender : {"F", "M"})
                for (const QString& sportClass : classes) {
                    // Sets 17 and 28 read three characters: a combined class would be read as a single one.
                    if (*e.separator && sportClass.size() > 3)
                        continue;
                    // A key is an event, gender and class with a weight at one or more ages. It
                    // counts once in keys, however many ages add to weights.
                    int found = 0;
                    // The 21 ages go beyond the age classes in use, so that a weight under an
                    // unexpected age would show in the total. They all have two digits, which
                    // keeps the characters after them in place.
                    for (int age = 10; age <= 30; ++age) {
                        // With the separator the code reads THRShotputM25XF11, without it
                        // THRShotputM25F11.
                        const QString item = S("THR") + S(name) + S(gender) + QString::number(age) + S(e.separator)
                                             + sportClass;
                        found += e.lookup(item).isEmpty() ? 0 : 1;
                    }
                    keys += found > 0 ? 1 : 0;
                    weights += found;
                }
        EXPECT_EQ(keys, e.keys);
        EXPECT_EQ(weights, e.weights);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// The cases show how strictly each edition reads a code. Set 17 wants one character between age
// and class, an X or a blank, and finds nothing for M16F32. Sets 24 and 33 find M25XF11 with the
// X, though they are otherwise asked without it. A letter after the class makes sets 17 and 28
// miss, while sets 20 and 24 still find the weight.
TEST_F(ParaSets, EachEditionReadsTheCodeItsOwnWay)
{
    // Weights are compared as text and not as numbers: for the men's discus at 18 in class F38,
    // set 28 gives "1.5kg" and set 24 gives "1.50kg".
    const struct {
        int set;
        const char* item;
        const char* weight;
    } cases[] = {
        {17, "THRShotputM16XF32", "2kg"},      {17, "THRShotputM16F32", ""},        {17, "THRShotputM18XF56", "1kg"},
        {17, "THRShotputF16XF32", "4kg"},      {17, "THRJavelinF25XF44", "397g"},   {17, "THRShotputF16XF45", ""},
        {17, "THRShotputM16F32W", ""},         {17, "THRShotputM16 F32", "2kg"},    {17, "THRHammer_M25XF11", ""},
        {28, "THRShotputM25XF11", "7.26kg"},   {28, "THRShotputF16XF45", "2kg"},    {28, "THRDiscus_M18XF38", "1.5kg"},
        {28, "THRShotputM25F11", ""},          {28, "THRShotputM16F32W", ""},
        {24, "THRShotputM25F11", "7.26kg"},    {24, "THRShotputM25XF11", "7.26kg"}, {24, "THRShotputM17F32", ""},
        {24, "THRHammer_M25F11", ""},          {24, "THRDiscus_M18F38", "1.50kg"},  {24, "THRShotputM16F32W", "1.00kg"},
        {24, "THRDiscus_M18F11", "1.50kg"},    {24, "THRDiscus_M20F11", "1.75kg"},
        {20, "THRDiscus_M23F37", "1.0kkg"},    {20, "THRDiscus_M25F37", "1.0kkg"},  {20, "THRDiscus_M20F37", "1.00kg"},
        {20, "THRShotputF23F11", "4.00kg"},    {20, "THRShotputF25F11", "4.00kg"},  {20, "THRShotputM16F32W", "1.00kg"},
        {20, "SHD____100X16T12", ""},          {20, "THRShotputM17F32", ""},
        {33, "THRShotputM17F32", "1.00kg"},    {33, "THRShotputM16F32", ""},        {33, "THRClub___F20F31", "397g"},
        {33, "THRShotputM25XF11", "7.26kg"},   {33, "THRShotputM18F11", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.set).arg(S(c.item)).toStdString());
        // The text is set to "old" again for each case, so a case that expects an empty text
        // passes only if the call clears it.
        QString spec = S("old");
        ZItemSpec(c.set, S(c.item), spec);
        EXPECT_EQ(spec, S(c.weight));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ParaSets, ImplementTextsReportWhatTheirEditionsReport)
{
    // Set 20 reports an unknown gender of a throw; through the scoring core a gender "T" never gets there.
    dialogs.expectErrorBox(92729, S("Unknown gender"));
    QString spec = S("old");
    Plimo2010ItemSpec(S("THRShotputX16F32"), spec);
    EXPECT_EQ(spec, QString());
    ZItemSpec(20, S("THRShotputT16F32"), spec);
    EXPECT_EQ(spec, QString());
    // The code carries the X that sets 17 and 28 need. With M in place of T, sets 24, 28 and 33
    // give 7.26kg for it, so there the gender alone empties the text.
    for (const int set : {17, 24, 28, 33}) {
        ZItemSpec(set, S("THRShotputT25XF11"), spec);
        EXPECT_EQ(spec, QString());
    }
    // Sets 17 and 28 read characters and report nothing, even for a short code or a bad class.
    Dsb2008ItemSpec(S("THR"), spec);
    Dsb2015ItemSpec(S("THRShotputM25XQ11"), spec);
    EXPECT_EQ(spec, QString());
    // Set 33 reports only a bad class.
    dialogs.expectErrorBox(440202, S("Invalid disability code: THRShotputM25Q11"));
    EXPECT_FALSE(Plimo2019ItemSpec(S("THRShotputM25Q11"), spec));
}

// ---------------------------------------------------------------- coefficients

TEST_F(ParaSets, CoefficientTablesHoldTheirRows)
{
    const QStringList classes = candidateClasses();
    // Each event is written with its full ten characters, underscores included, because the item
    // is made by plain joining. JMPLong___, F, 25 and T11 give JMPLong___F25T11.
    const char* const events[] = {"JMPLong___", "JMPHigh___", "JMPTripple", "THRShotput", "THRDiscus_",
                                  "THRJavelin", "THRClub___", "THRHammer_", "SHD____100", "SHD____200",
                                  "SHD____400", "LOD____800", "LOD___1500", "LOD___5000", "LOD__10000"};
    int rows2010 = 0;
    int rows2012 = 0;
    int rows2019 = 0;
    QSet<float> b2019;
    for (const char* event : events)
        for (const char* gender : {"F", "M"})
            for (const QString& sportClass : classes) {
                // Age 25 is enough for the counts: the 2010 and 2012 sets ignore the age, and for
                // 2019 the inner check compares age 20 with it.
                const QString item = S(event) + S(gender) + S("25") + sportClass;
                float a = 0, b = 0, c = 0;
                if (Plimo2010Coefficients(item, a, b, c)) {
                    ++rows2010;
                    // Here a is the limit that the points approach and b fixes where the curve
                    // starts. With b at 1.4 a field performance of 0 would score exp(-exp(1.4)),
                    // about 1.7 percent of a, so a larger b keeps the start of the curve still
                    // lower.
                    EXPECT_TRUE(a > 1000 && b > 1.4f) << item.toStdString();
                }
                if (Plimo2012Coefficients(item, a, b, c)) {
                    ++rows2012;
                    EXPECT_TRUE(a >= 1011.28925f && a <= 2661.6216f && b > 1.4f) << item.toStdString();
                }
                if (Plimo2019Coefficients(item, a, b, c)) {
                    ++rows2019;
                    EXPECT_EQ(a, 1200.0f);
                    // Age "20" must find the same row as "25", so b and c are compared exactly and
                    // without a tolerance.
                    float b20 = 0, c20 = 0;
                    EXPECT_TRUE(Plimo2019Coefficients(S(event) + S(gender) + S("20") + sportClass, a, b20, c20));
                    EXPECT_EQ(b20, b);
                    EXPECT_EQ(c20, c);
                }
            }
    EXPECT_EQ(rows2010, 87);
    EXPECT_EQ(rows2012, 93);
    // 401 keys with their b; only the keys whose c is known (14 given, 2 carried by classes 62 and 64) are
    // defined.
    const TPlimo2019TableCounts counts = Plimo2019TableCounts();
    // The count takes in the keys that have a b but no c. These 401 - 16 = 385 keys are not
    // defined, so the sweep above must find 16 rows and not 401.
    EXPECT_EQ(counts.keys, 401);
    EXPECT_EQ(counts.withC, 16);
    EXPECT_EQ(rows2019, 16);
    EXPECT_TRUE(dialogs.boxes().empty());
}

// The table lists 16 rows, as many as the sweep finds defined, so each defined row has its values
// pinned here. The long jump rows share one b and differ in c, which is what sets their classes
// apart.
TEST_F(ParaSets, The2019RowsHoldTheirTellingValues)
{
    const struct {
        // The kind is F for the jumps and throws and T for the runs. It is a part of the key
        // beside the event, so a long jump asked for with kind T is not found.
        const char* kind;
        const char* event;
        const char* gender;
        const char* sportClass;
        float b;
        float c;
    } rows[] = {
        {"F", "JMPLong___", "F", "T11", 5.832415f, 1.499044f},   {"F", "JMPLong___", "F", "T20", 5.832415f, 1.339986f},
        {"F", "JMPLong___", "F", "T43-44", 5.832415f, 1.282307f}, {"F", "JMPHigh___", "M", "T11", 7.993768f, 6.055816f},
        {"F", "THRClub___", "F", "F31", 2.874588f, 0.374712f},   {"F", "THRShotput", "M", "F11", 3.922857f, 0.426307f},
        {"F", "THRShotput", "M", "F32", 3.133662f, 0.445856f},   {"F", "THRShotput", "M", "F57", 3.133662f, 0.340319f},
        {"T", "SHD____100", "M", "T11", 11.014901f, 140.1128f},  {"T", "SHD____100", "M", "T51", 9.190931f, 218.5863f},
        {"T", "SHD____200", "F", "T12", 8.764956f, 251.5216f},   {"T", "SHD____200", "M", "T33", 8.767171f, 299.3978f},
        {"T", "LOD___5000", "F", "T53-54", 8.91181f, 6916.576f}, {"T", "LOD__10000", "M", "T11", 12.640825f, 27844.31f},
        // Classes 62 and 64 of a field event carry the c of class 43-44.
        {"F", "JMPLong___", "F", "T62", 5.832415f, 1.282307f},   {"F", "JMPLong___", "F", "T64", 5.832415f, 1.282307f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(S(r.event), S(r.gender), S(r.sportClass)).toStdString());
        // Both age routines must give the same numbers for a row, so a change to one of them needs
        // the same change in the other.
        for (const auto lookup : {Plimo2019CoefficientsAge20, Plimo2019CoefficientsAge25}) {
            float b = 0, c = 0;
            // The routines take the gender before the event, while the rows above hold the event
            // first. All four are strings, so a swap would compile and simply find nothing.
            EXPECT_TRUE(lookup(S(r.kind), S(r.gender), S(r.event), S(r.sportClass), b, c));
            EXPECT_EQ(b, r.b);
            EXPECT_EQ(c, r.c);
        }
    }
    // A combined class is a key of its own; the kind, the gender and the event must all match.
    const struct {
        const char* kind;
        // Gender and event stand here in the order in which the routines take them, unlike in the
        // table of rows above.
        const char* gender;
        const char* event;
        const char* sportClass;
    } missing[] = {
        {"F", "F", "JMPLong___", "T43"},   {"T", "M", "SHD____100", "T43-44"}, {"T", "F", "JMPLong___", "T11"},
        {"F", "X", "JMPLong___", "T11"},   {"F", "M", "JMPLong___", "F37"},    {"F", "F", "JMPLong___", "T12"},
        {"T", "F", "SHD____100", "T11"},
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(S(m.event), S(m.gender), S(m.sportClass)).toStdString());
        float b = 0, c = 0;
        EXPECT_FALSE(Plimo2019CoefficientsAge20(S(m.kind), S(m.gender), S(m.event), S(m.sportClass), b, c));
        // After a miss b and c must hold 0, so a partly matching key may not leave its b behind.
        EXPECT_EQ(b, 0.0f);
        EXPECT_EQ(c, 0.0f);
    }
}

// ---------------------------------------------------------------- points

TEST_F(ParaSets, PerformancesScoreOnTheirEditionsCurve)
{
    // Traced for the row a 1028.5105, b 3.6816, c 0.7129: b - c x 10 is -3.4474, its exponential
    // is 0.03183, and 1028.5105 x exp(-0.03183) gives 996.29.
    EXPECT_NEAR(Plimo2010Score(S("THRShotputM25F32"), true, 10.00f), 996.29, 0.005);
    EXPECT_NEAR(Plimo2010Score(S("JMPLong___M25F37"), true, 6.00f), 989.86, 0.005);
    // The two editions differ by 0.03 points here. Through the scoring core both come out as 989,
    // so only the direct calls tell them apart.
    EXPECT_NEAR(Plimo2012Score(S("JMPLong___M25F37"), true, 6.00f), 989.83, 0.005);
    // A run divides c by the time, so that a faster time scores more: 11.014901 - 140.1128 / 11.50
    // is -1.1688, and 1200 x exp(-exp(-1.1688)) gives 879.49.
    EXPECT_NEAR(Plimo2019Score(S("SHD____100M25T11"), true, 11.50f), 879.49, 0.005);
    // The formula works in extended precision on the single-precision inputs.
    const float a = 1028.5105f, b = 3.6816f, c = 0.7129f;
    const float x = 10.00f;
    // The inputs are widened to double before the first step and the result is rounded to single
    // once, at the end. That is why an exact comparison holds; rounding in between could change
    // the last digit.
    EXPECT_EQ(Plimo2010Score(S("THRShotputM25F32"), true, x),
              float(double(a) * std::exp(-std::exp(double(b) - double(c) * double(x)))));
    // No performance scores more than a.
    EXPECT_LE(Plimo2019Score(S("THRShotputM25F11"), true, 100.0f), 1200.0f);
    // The limit a belongs to the row. In the 2012 edition it can lie far above the 1200 of the
    // 2019 rows.
    EXPECT_GT(Plimo2012Score(S("THRDiscus_M25F52"), true, 40.0f), 2296.0f);
    // Points back to the performance.
    EXPECT_NEAR(Plimo2010Score(S("THRShotputM25F32"), false, 996.0f), 9.987, 0.0005);
    // The way back solves the curve for the performance, x = (b - ln(ln(a / points))) / c for a
    // field event: 996 points give 7.1199 / 0.7129 = 9.987. For a run c is divided by the bracket
    // instead.
    EXPECT_NEAR(Plimo2019Score(S("SHD____100M25T11"), false, 879.5f), 11.50, 0.0005);
    // Track items score nothing before 2019.
    EXPECT_EQ(Plimo2010Score(S("SHD____100M25F37"), true, 11.5f), 0.0f);
    EXPECT_EQ(Plimo2012Score(S("SHD____100M25F37"), false, 800.0f), 0.0f);
    EXPECT_TRUE(dialogs.boxes().empty());
}

// The way back needs ln(ln(a / points)), which exists only for points above 0 and below a. Outside
// that range the routine throws, so a direct caller has to keep to the range or catch the error.
TEST_F(ParaSets, PointsOutsideTheCurveRaiseAnArithmeticError)
{
    // Zero points would divide by zero, points equal to a give ln(1) = 0 and then the logarithm of
    // 0, and points above a or below 0 give the logarithm of a negative number.
    for (const float points : {0.0f, 1028.5105f, 1100.0f, -5.0f}) {
        SCOPED_TRACE(points);
        EXPECT_THROW(Plimo2010Score(S("THRShotputM25F32"), false, points), std::domain_error);
    }
    // For 2019 the limit itself, 1200, is already outside the curve.
    EXPECT_THROW(Plimo2019Score(S("SHD____100M25T11"), false, 1200.0f), std::domain_error);
    EXPECT_THROW(Plimo2019Score(S("SHD____100M25T11"), false, 0.0f), std::domain_error);
}

// A gender "T" does get through to the coefficients of set 20 here, unlike for the implement
// texts, and raises a box that names the letter. Each box is announced just before the call that
// raises it.
TEST_F(ParaSets, AGenderOtherThanWomenOrMenHasNoCoefficients)
{
    dialogs.expectErrorBox(17716, S("Invalid gender:T"));
    EXPECT_FALSE(ZItemIsDefined(20, S("THRShotputT25F32")));
    dialogs.expectErrorBox(17716, S("Invalid gender:X"));
    EXPECT_FALSE(Plimo2012ItemIsDefined(S("THRShotputX25F32")));
    // 2019 says nothing.
    EXPECT_FALSE(ZItemIsDefined(33, S("SHD____100T25T11")));
}

TEST_F(ParaSets, ParaSetsScoreThroughTheScoringCore)
{
    const struct {
        int set;
        const char* item;
        const char* performance;
        // A hand time is scored 0.24 s slower. The 11.50 of class T11 counts as 11.74, which gives
        // 805 points where the electronic time gives 879.
        bool electronic;
        int points;
    } cases[] = {
        {20, "THRShotputM25F32", "10.00", true, 996},  {20, "JMPLong___M25F37", "6.00", true, 989},
        {24, "JMPLong___M25F37", "6.00", true, 989},   {28, "JMPLong___M25F37", "6.00", true, 989},
        {33, "SHD____100M25T11", "11.50", true, 879},  {33, "SHD____100M25T11", "11.00", true, 1003},
        {33, "SHD____100M20T11", "11.50", true, 879},  {33, "SHD____100M25T11", "11.50", false, 805},
        {33, "SHD____100M18T11", "11.50", true, 0},    {33, "JMPLong___M25F37", "6.00", true, 0},
        {20, "THRDiscus_F25F33", "20.00", true, 0},    {20, "SHD____100M25F37", "11.50", true, 0},
        {24, "THRDiscus_M25F52", "40.00", true, 2296}, {33, "SHD____100M25", "11.50", true, 0},
        {20, "THRShotputM25", "10.00", true, 0},       {24, "THRShotputM25", "10.00", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.set).arg(S(c.item), S(c.performance)).toStdString());
        EXPECT_EQ(ZPerfToScore(c.set, S(c.item), S(c.performance), c.electronic, 0, false), c.points);
    }
    // 2010 and 2012 ignore the age class; 2019 knows only "20" and "25".
    EXPECT_TRUE(ZItemIsDefined(20, S("THRShotputM17F32")));
    EXPECT_TRUE(ZItemIsDefined(24, S("JMPLong___M17F37")));
    EXPECT_FALSE(ZItemIsDefined(33, S("SHD____100M18T11")));
    EXPECT_TRUE(ZItemIsDefined(33, S("JMPLong___F25T11")));
    EXPECT_FALSE(ZItemIsDefined(33, S("JMPLong___F25F11")));
    // The sets take the altitude adjustment of a run.
    const QString sprint = S("SHD____100M25T11");
    // The sum is formed in double and rounded to single before it is scored, so that the direct
    // call gets the adjusted time in the precision that Plimo2019Score takes.
    const float atHeight = float(11.50 + double(ZAltitudeAdjustment(sprint, 1600)));
    // With an adjustment of 0 the comparison below would hold even if the core ignored the
    // altitude, so the test stops here in that case.
    ASSERT_NE(atHeight, 11.50f);
    EXPECT_EQ(ZPerfToScore(33, sprint, S("11.50"), true, 1600, false),
              int(std::trunc(Plimo2019Score(sprint, true, atHeight))));
    EXPECT_TRUE(dialogs.boxes().empty());
}

}  // namespace
