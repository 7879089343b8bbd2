// Tests of the small text operations, the choice routines and the emptiness tests.
#include "frame/ZAppGlobals.h"
#include "frame/ZGeneral.h"
#include "frame/Zstring.h"
#include "platform/RangeError.h"
#include "platform/Random.h"
#include "support/ScriptedDialogs.h"

#include <charconv>
#include <cstdint>
#include <gtest/gtest.h>

#include <set>

namespace {

using platform::RangeError;

class StringUtilities : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override
    {
        ZFreeAppGlobals();
        // The decimal separator and the forced flag outlive a single test. The separator test
        // below changes both, so they are put back here; otherwise later number conversions would
        // start from a comma and meet boxes they do not script.
        ZSetDecimalSeparator(QLatin1Char('.'));
        ZSetFormatsForced(false);
    }
    test::ScriptedDialogs dialogs;
};

// The start of an error box as ZError shows it, up to the support lines.
QString errorBox(int number, const QString& text)
{
    // The two closing line breaks pin the end of the message: with expectPrefix a longer text
    // under the same number would not match. For example, 6782 with FindPosLarger gives
    // "ZError:6782  FindPosLarger" and two breaks.
    return QStringLiteral("ZError:%1  ").arg(number) + text + QStringLiteral("\r\r");
}

// ZCopyFrom counts positions from 1, so position 3 of "abcdef" gives "cdef". Position 0 is taken
// as the start and a position past the end gives an empty text. ZRight treats a negative count
// like 0.
TEST(Cutting, LeftRightAndCopyFromKeepWithinTheText)
{
    EXPECT_EQ(ZLeft("abcdef", 2), "ab");
    EXPECT_EQ(ZLeft("ab", 65535), "ab");
    EXPECT_EQ(ZRight("abc", 5), "abc");
    EXPECT_EQ(ZRight("abcdef", 2), "ef");
    EXPECT_EQ(ZRight("abc", 0), "");
    EXPECT_EQ(ZRight("abc", -3), "");
    EXPECT_EQ(ZCopyFrom("abcdef", 3), "cdef");
    EXPECT_EQ(ZCopyFrom("abc", 0), "abc");
    EXPECT_EQ(ZCopyFrom("abc", 9), "");
}

// The accepted ranges differ by routine. ZLeft takes 65535 but throws at 65536 and at -1, while
// ZRight already throws at 128 and at -129. ZPadRight refuses -1, whereas ZRepeatStr accepts a
// negative count and returns an empty text.
TEST(Cutting, CountsOutsideTheirWidthsAreRangeErrors)
{
    EXPECT_THROW(ZLeft("a", 65536), RangeError);
    EXPECT_THROW(ZLeft("a", -1), RangeError);
    EXPECT_THROW(ZRight("a", 128), RangeError);
    EXPECT_THROW(ZRight("a", -129), RangeError);
    EXPECT_THROW(ZRepeatStr("a", 65536), RangeError);
    EXPECT_THROW(ZPadLeft("a", 65536, "0"), RangeError);
    EXPECT_THROW(ZPadRight("a", -1, "0"), RangeError);
    EXPECT_THROW(ZIntToStrZeros(1, 70000), RangeError);
    QString digit;
    EXPECT_THROW(ZKeyToDigit(65536, digit), RangeError);
    // The limit applies to the count and not to the length of the result: the largest accepted
    // count with a two-character text yields 131070 characters.
    EXPECT_EQ(ZRepeatStr("ab", 65535).size(), 2 * 65535);
}

TEST(Padding, FillsButNeverCuts)
{
    // The number of fill copies is the width less the text length. For "ab" and width 5 that is
    // three copies, so the two-character fill "xy" gives eight characters, more than the width
    // asked for.
    EXPECT_EQ(ZPadLeft("abcdef", 3, "x"), "abcdef");
    EXPECT_EQ(ZPadLeft("ab", 5, "xy"), "xyxyxyab");  // a long fill is repeated whole
    EXPECT_EQ(ZPadLeftSpaces("7", 3), "  7");
    EXPECT_EQ(ZPadRight("ab", 4, "."), "ab..");
    EXPECT_EQ(ZPadRightSpaces("ab", 1), "ab");
    EXPECT_EQ(ZIntToStrZeros(7, 3), "007");
    // The sign counts as one of the characters: "-5" already has two, so one zero is added, and it
    // goes before the sign.
    EXPECT_EQ(ZIntToStrZeros(-5, 3), "0-5");
    EXPECT_EQ(ZIntPadLeft(42, 4), "  42");
    EXPECT_EQ(ZIntPadLeftWith(42, 4, "*"), "**42");
    EXPECT_EQ(ZRepeatStr("ab", 3), "ababab");
    EXPECT_EQ(ZRepeatStr("ab", -2), "");
}

TEST(SmallTexts, QuotingAmpersandsBackslashAndBooleans)
{
    EXPECT_EQ(ZQuotedStr("O'Brien"), "'O''Brien'");
    EXPECT_EQ(ZQuotedStr(""), "''");
    // The first ampersand is doubled and the later one stays single.
    EXPECT_EQ(ZDoubleAmpersand("A&B&C"), "A&&B&C");
    EXPECT_EQ(ZStripTrailingBackslash("C:/Data/"), "C:/Data");
    // The root folder loses its only character, so a caller that adds "/" again gets the root
    // back, but one that uses the result as it stands gets an empty path.
    EXPECT_EQ(ZStripTrailingBackslash("/"), "");
    EXPECT_EQ(ZStripTrailingBackslash(""), "");
    // Long paths are no range error.
    const QString longPath = "/" + QString(400, 'p') + "/";
    EXPECT_EQ(ZStripTrailingBackslash(longPath), longPath.chopped(1));
    EXPECT_EQ(ZBoolToStr(true), "True");
    EXPECT_EQ(ZBoolToStr(false), "False");
}

TEST(Searching, PositionsPrefixesAndCase)
{
    // Positions count from 1 and 0 means not found, unlike ZIndexInArray below, which counts from
    // 0 and returns -1.
    EXPECT_EQ(ZLastPos("a", "banana"), 6);
    EXPECT_EQ(ZLastPos("an", "banana"), 4);
    EXPECT_EQ(ZLastPos("x", "banana"), 0);
    EXPECT_EQ(ZLastPos("a", ""), 0);
    EXPECT_TRUE(ZStartsWith("Track", ""));
    EXPECT_TRUE(ZStartsWith("Track", "Tr"));
    EXPECT_FALSE(ZStartsWith("Track", "tr"));
    EXPECT_TRUE(ZSameText("Track", "tRACK"));
    EXPECT_FALSE(ZSameText("Track", "Tracks"));
    // With case respected the match stops at "r" against "R", which gives 1. Without case "Trac"
    // matches and "k" against "E" stops it, which gives 4.
    EXPECT_EQ(ZCommonPrefixLen("Track", "TRACE", true), 1);
    EXPECT_EQ(ZCommonPrefixLen("Track", "TRACE", false), 4);
    EXPECT_EQ(ZCommonPrefixLen("ab", "abc", true), 2);
}

TEST(Searching, IndexInArrayExactOrLoose)
{
    const QStringList array{"MPFL", " tsc ", "Abc"};
    EXPECT_EQ(ZIndexInArray("Abc", array, false), 2);
    EXPECT_EQ(ZIndexInArray("abc", array, false), -1);
    // The loose search ignores case and outer blanks on both sides: "abc " finds "Abc", and "TSC"
    // finds " tsc ".
    EXPECT_EQ(ZIndexInArray("abc ", array, true), 2);
    EXPECT_EQ(ZIndexInArray("TSC", array, true), 1);
    EXPECT_EQ(ZIndexInArray("TSC", array, false), -1);
    EXPECT_EQ(ZIndexInArray("x", {}, true), -1);
}

TEST(Replacing, RepeatsUntilGoneSoRunsOfBlanksShrink)
{
    EXPECT_EQ(ZReplaceStr("a     b  c", "  ", " "), "a b c");
    EXPECT_EQ(ZReplaceStr("abc", "x", "y"), "abc");
    EXPECT_EQ(ZReplaceStr("abc", "", "y"), "abc");
    // The result of one replacement can form a new occurrence: "aab" becomes "ab", which then
    // becomes "b". An empty sought text, as in the line above, leaves the text unchanged.
    EXPECT_EQ(ZReplaceStr("aab", "ab", "b"), "b");
}

// When the replacement contains the sought text, repeating until it is gone would never end, so a
// single pass is made. Doubling quotes or dots relies on this.
TEST(Replacing, AReplacementHoldingTheSoughtTextEndsAfterOnePass)
{
    EXPECT_EQ(ZReplaceStr("a.b.c", ".", ".."), "a..b..c");
    EXPECT_EQ(ZReplaceStr("x", "x", "xx"), "xx");
    EXPECT_EQ(ZReplaceStr("a'b", "'", "''"), "a''b");
}

TEST(Replacing, ALongerReplacementRepeatsButAlwaysEnds)
{
    // Here "aab" becomes "aba" and then "baa", where no "ab" is left.
    EXPECT_EQ(ZReplaceStr("aab", "ab", "ba"), "baa");
    // Each round here makes a new occurrence; the routine must still come back.
    const QString grown = ZReplaceStr("aab", "ab", "bbaa");
    // The first rounds give "abbaa" and then "bbaabaa", which still holds "ab". The checks ask
    // just for growth and for the leading "bb", which needs two rounds, so the round at which the
    // routine stops is left open.
    EXPECT_GT(grown.size(), 3);
    EXPECT_TRUE(grown.startsWith("bb"));
}

TEST(Replacing, LongTextsAreNoRangeError)
{
    const QString text = QString(300, 'a') + "\\" + QString(300, 'b') + "\\";
    EXPECT_EQ(ZReplaceStr(text, "\\", "/"), QString(300, 'a') + "/" + QString(300, 'b') + "/");
    EXPECT_EQ(ZReplaceStr(QString(1000, ' '), "  ", " "), " ");
}

TEST_F(StringUtilities, PosDotMatchesWholeElementsWithoutCase)
{
    // Both texts are compared as if enclosed in dots, so ".a.b." is found in ".X.A.B." while
    // ".AB." is not found in ".A.B.". A filter that already ends in a dot still matches, but is
    // reported with box 438787.
    EXPECT_TRUE(ZPosDot("B", "A.B.C"));
    EXPECT_TRUE(ZPosDot("a.b", "X.A.B"));
    EXPECT_FALSE(ZPosDot("AB", "A.B"));
    // The third argument suppresses the box: the same call without it, just below, reports 399290
    // and also returns false.
    EXPECT_FALSE(ZPosDot("0", "A.B", true));  // "0" counts as empty

    dialogs.expectPrefix(errorBox(399290, "Substring empty PosDots: A.B"));
    EXPECT_FALSE(ZPosDot("0", "A.B"));
    dialogs.expectPrefix(errorBox(399209, "Filter empty PosDots: A"));
    EXPECT_FALSE(ZPosDot("A", " "));
    dialogs.expectPrefix(errorBox(438787, "ZPosDot will enclose in dots"));
    EXPECT_TRUE(ZPosDot("B", "A.B."));
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(StringUtilities, FindPosLargerGivesThePositionOfTheFirstLargerEntry)
{
    // The result counts from 1 and the comparison is strict, so 601 skips the equal first entry
    // and gives 2. A value above the last of the twelve entries gives 13. A value equal to the
    // last entry has no larger one and falls in neither case, hence box 6782 and 0.
    const std::vector<int> a{601, 881, 1201, 1601, 2001, 3001, 5001, 8001, 10001, 15001, 25001, 50001};
    EXPECT_EQ(FindPosLarger(601, a), 2);
    EXPECT_EQ(FindPosLarger(0, a), 1);
    EXPECT_EQ(FindPosLarger(50002, a), 13);
    dialogs.expectPrefix(errorBox(6782, "FindPosLarger"));
    EXPECT_EQ(FindPosLarger(50001, a), 0);
}

TEST(Filters, KeepRemoveAndLeadingRuns)
{
    EXPECT_TRUE(ZAllCharsIn("", "abc"));
    EXPECT_TRUE(ZAllCharsIn("cab", "abc"));
    EXPECT_FALSE(ZAllCharsIn("cabd", "abc"));
    EXPECT_EQ(ZKeepChars("a1b2c3", "abc"), "abc");
    EXPECT_EQ(ZDigitsOnly("10.5 s"), "105");
    EXPECT_EQ(ZRemoveChars("a-b/c-d", "-/"), "abcd");
    EXPECT_EQ(ZLeadingChars("aabxa", "ab"), "aab");
    EXPECT_EQ(ZLeadingChars("xab", "ab"), "");
    EXPECT_EQ(ZLeadingDigits("2024a"), "2024");
    EXPECT_EQ(ZLeadingDigits("v2"), "");
    EXPECT_EQ(ZFirstNumberText("Heat 12 of 14"), "12");
    EXPECT_EQ(ZFirstNumberText("Lane 7"), "7");
    EXPECT_EQ(ZFirstNumberText("none"), "");
}

TEST(Filters, InitialsCutAtTheLaterOfBlankAndComma)
{
    // Outer blanks are trimmed and the text is then cut after each separator. In "Smith, John" the
    // blank follows the comma, so cutting at the later one makes "J" the next initial. In "A  B"
    // the second blank itself starts a part and appears in the result.
    EXPECT_EQ(ZInitials("  Anne Marie Smith "), "AMS");
    EXPECT_EQ(ZInitials("A  B"), "A B");
    EXPECT_EQ(ZInitials("Smith, John"), "SJ");
    EXPECT_EQ(ZInitials(""), "");
}

TEST_F(StringUtilities, IntegerTextsFollowTheRuntimeSyntax)
{
    struct Case {
        const char* text;
        bool integer;
        int value;
    };
    // An empty text and a lone dot count as 0, and one final dot is dropped, so "12." passes where
    // "12.." fails. Hexadecimal texts may fill 32 bits, so "$FFFFFFFF" wraps to -1, while the
    // decimal 2147483648, one above the largest int, is refused.
    const Case cases[] = {
        {"", true, 0},        {".", true, 0},          {"12.", true, 12},       {" 7 ", true, 7},
        {"\t-42\r\n", true, -42}, {"+8", true, 8},     {"$1F", true, 31},      {"0x10", true, 16},
        {"-$10", true, -16},     {"$FFFFFFFF", true, -1}, {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()}, {"007", true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(ZIsInteger(c.text));
        EXPECT_EQ(ZStrToInt(c.text), c.value);
    }
    for (const char* text : {"1.5", "12..", "abc", "-", "$", "2147483648", "1 2", "- 5", "1e3", "x10"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ZIsInteger(text));
    }
    EXPECT_TRUE(ZIsPositiveInt("3"));
    EXPECT_FALSE(ZIsPositiveInt("0"));
    EXPECT_FALSE(ZIsPositiveInt("x"));
    EXPECT_EQ(ZStrToInteger("12"), 12);
}

TEST_F(StringUtilities, AFailedIntegerConversionShowsItsOwnBoxAndGivesTheDigitsRead)
{
    // This box has its own layout, without support lines and without a beep. The text is trimmed
    // before it is quoted, and the digits read before the bad character become the result, here
    // 12.
    dialogs.expect("ZError:6762:\nNot integer:12a");
    EXPECT_EQ(ZStrToInt(" 12a "), 12);
    dialogs.expect("ZError:6762:\nNot integer:-12x.");
    EXPECT_EQ(ZStrToInt("-12x.."), 12);  // one final dot dropped; the sign is not applied
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[0].kind, ui::BoxKind::Error);
    EXPECT_EQ(dialogs.boxes()[0].buttons, std::vector<ui::Button>{ui::Button::Ok});
    EXPECT_TRUE(dialogs.beeps().empty());
}

TEST_F(StringUtilities, LeadingIntAndDigitTests)
{
    EXPECT_EQ(ZLeadingInt("12th"), 12);
    EXPECT_EQ(ZLeadingInt("th12"), 0);
    EXPECT_TRUE(ZIsDigits("0123"));
    // The two digit tests differ on an empty text: ZIsDigits wants at least one digit, while
    // ZHasOnlyDigits asks merely that nothing else is present.
    EXPECT_FALSE(ZIsDigits(""));
    EXPECT_FALSE(ZIsDigits("-1"));
    EXPECT_TRUE(ZHasOnlyDigits(""));
    EXPECT_FALSE(ZHasOnlyDigits("1a"));
}

TEST_F(StringUtilities, IncNumberTextKeepsTheLeadingZeros)
{
    // The result is padded to the old length and grows when the number needs it: "007" gives
    // "008", but "9" gives "10".
    EXPECT_EQ(ZIncNumberText("007"), "008");
    EXPECT_EQ(ZIncNumberText("0099"), "0100");
    EXPECT_EQ(ZIncNumberText("099"), "100");
    EXPECT_EQ(ZIncNumberText("9"), "10");
    dialogs.expect("ZError:4289:\nNot an integer\rx1");
    EXPECT_EQ(ZIncNumberText("x1"), "0");
}

TEST(Numbers, IsNumberUsesThePointWhateverTheSeparator)
{
    // Blank texts pass as numbers. The rules differ from ZIsInteger, which accepts "." and "$10"
    // although both fail here.
    for (const char* text : {"", "  ", "1", "-1.5", "+.5", "1.", "1e5", "2.5E-3", " 10.25 "}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ZIsNumber(text));
    }
    for (const char* text : {"1,5", ".", "1.2.3", "abc", "1e", "inf", "nan", "$10"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ZIsNumber(text));
    }
}

TEST_F(StringUtilities, CommaToDotReportsAndKeepsTenCharactersAfterTheComma)
{
    EXPECT_EQ(ZCommaToDot("1.5"), "1.5");
    // Twelve digits follow the comma and ten are kept, so the result ends in 8901.
    dialogs.expectPrefix(errorBox(388132, "The value contained the wrong decimal symbol: \r1,234567890123 >,<"));
    EXPECT_EQ(ZCommaToDot("1,234567890123"), "1.2345678901");
    dialogs.expectError(388132);
    // The first comma alone is turned into a point; the second stays in the text.
    EXPECT_EQ(ZCommaToDot("1,2,3"), "1.2,3");
}

TEST_F(StringUtilities, StrToExtendedReadsThePointAndRaisesOnOtherTexts)
{
    EXPECT_EQ(ZStrToExtended(""), 0.0L);
    EXPECT_EQ(ZStrToExtended(" 10.25 "), 10.25L);
    EXPECT_EQ(ZStrToExtended("-2.5e2"), -250.0L);
    // The value 0.1 has no exact binary form, so a detour through double would miss this equality
    // wherever long double is wider.
    EXPECT_EQ(ZStrToExtended("0.1"), 0.1L);  // to the full extended precision
    EXPECT_DOUBLE_EQ(ZStrToFloat("9.58"), 9.58);
    dialogs.expectError(388132);
    EXPECT_EQ(ZStrToExtended("1,5"), 1.5L);
    EXPECT_THROW(ZStrToExtended("abc"), ZConvertError);
    EXPECT_THROW(ZStrToFloat("1..2"), ZConvertError);
    // A value too large for the type raises the conversion error instead of returning infinity.
    EXPECT_THROW(ZStrToExtended("1e99999"), ZConvertError);

    // The forms of a real: digits on at least one side of one point, an optional sign and exponent.
    const struct {
        const char* text;
        long double value;
    } reals[] = {{"5.", 5.0L}, {".5", 0.5L}, {"+7", 7.0L}, {"-.25", -0.25L}, {"2.5E+3", 2500.0L}, {"1e-2", 0.01L}};
    for (const auto& r : reals)
        EXPECT_EQ(ZStrToExtended(QString::fromLatin1(r.text)), r.value) << r.text;
    for (const char* text : {".", "+", "-", "e5", ".e5", "1e", "1e+", "1.2.3", "+-1", "1 2", "0x10", "inf", "1.5s"})
        EXPECT_THROW(ZStrToExtended(QString::fromLatin1(text)), ZConvertError) << text;
    // Only ASCII digits count.
    EXPECT_THROW(ZStrToExtended(QStringLiteral("\u0661")), ZConvertError);
}

TEST_F(StringUtilities, StrToExtendedRoundsEveryDecimalAsTheLibraryReaderDoes)
{
    // Short decimals take a quicker road than the library's reader; the bits must be the same.
    std::vector<std::string> texts = {"0",      "-0",        "0.1",        "9.58",     "31.40",
                                      "0.0001", "151.4",     "-10.625",    "000.050",  "1234567890123456789",
                                      "1.234567890123456789", "12345678901234567890", "0.0000000000000000000000000001",
                                      "99999.99", "7.", "+3.333333333333333333"};
    // The seed is fixed, so each run tests the same 3000 decimals. It must not be zero, because
    // the shift and xor steps below would then give zero for ever.
    std::uint64_t state = 88172645463325252ull;
    for (int n = 0; n < 3000; ++n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::string digits = std::to_string(state % 10000000000000ull);
        // The remainder by size plus one lets the point stand at either end as well: a three-digit
        // text has the places 0 to 3, giving forms such as ".123" and "123.".
        const std::size_t point = std::size_t(state >> 40) % (digits.size() + 1);
        digits.insert(point, ".");
        texts.push_back(digits);
    }
    for (const std::string& text : texts) {
        // The library reader does not accept a leading plus sign, so it is skipped for the
        // expected value.
        const char* first = text.c_str() + (text.front() == '+' ? 1 : 0);
        long double expected = 0;
        std::from_chars(first, text.c_str() + text.size(), expected);
        EXPECT_EQ(ZStrToExtended(QString::fromStdString(text)), expected) << text;
    }
}

TEST_F(StringUtilities, StrToExtendedSetsTheSeparatorBackToThePoint)
{
    ZSetDecimalSeparator(QLatin1Char(','));
    dialogs.expectPrefix(
        errorBox(464687, "Environment variable DecimalSymbol was not initialised at startup."));
    EXPECT_EQ(ZStrToExtended("2.5"), 2.5L);
    EXPECT_EQ(ZDecimalSeparator(), QLatin1Char('.'));
    EXPECT_EQ(ZStrToExtended("3.5"), 3.5L);  // reported only once

    // With the forced flag on, the same change back to the point is shown as a plain warning that
    // names both symbols, in place of the numbered error.
    ZSetFormatsForced(true);
    ZSetDecimalSeparator(QLatin1Char(','));
    dialogs.expect("The program set the Decimal Symbol back from \",\" to \".\".");
    EXPECT_EQ(ZStrToExtended("4"), 4.0L);
    EXPECT_EQ(dialogs.boxes().back().kind, ui::BoxKind::Warning);
}

TEST(Numbers, KeyToDigitReadsTheDigitRowAndThePad)
{
    QString digit;
    EXPECT_TRUE(ZKeyToDigit(101, digit));
    EXPECT_EQ(digit, "5");
    EXPECT_TRUE(ZKeyToDigit(48, digit));
    EXPECT_EQ(digit, "0");
    EXPECT_FALSE(ZKeyToDigit(65, digit));
    // A key that is no digit overwrites the output with "?", so the previous digit does not
    // survive a failed call.
    EXPECT_EQ(digit, "?");
}

TEST(Random, IndexStaysWithinOneToNAndReachesBothEnds)
{
    std::set<int> seen;
    for (int k = 0; k < 2000; ++k) {
        const int i = ZRandomIndex(5);
        ASSERT_GE(i, 1);
        ASSERT_LE(i, 5);
        seen.insert(i);
    }
    // With 2000 draws from five equally likely values, the chance of missing one of them is
    // negligible.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(ZRandomIndex(1), 1);
}

TEST(Random, TheFirstCharacterOfTheSetIsNeverDrawn)
{
    const QString letters = ZRandomLetters(3000);
    const QString digits = ZRandomDigits(3000);
    ASSERT_EQ(letters.size(), 3000);
    ASSERT_EQ(digits.size(), 3000);
    EXPECT_FALSE(letters.contains('A'));
    EXPECT_TRUE(ZAllCharsIn(letters, "BCDEFGHJKMNPRSTUVWXYZ"));
    EXPECT_FALSE(digits.contains('0'));
    EXPECT_TRUE(ZAllCharsIn(digits, "123456789"));
    EXPECT_TRUE(letters.contains('Z'));
    EXPECT_TRUE(digits.contains('9'));
    // With a set of two the second character is the sole candidate, which gives "bbbb". A caller
    // therefore has to put a filler first in the set and the wanted characters after it.
    EXPECT_EQ(ZRandomChars(4, "ab"), "bbbb");
}

TEST(Random, SuccessiveCallsGiveDifferentTexts)
{
    // Folder names are retried with a fresh text: calls in quick succession must differ.
    std::set<QString> texts;
    for (int k = 0; k < 20; ++k)
        texts.insert(ZRandomLetters(8));
    // Eight letters out of 21 allow about 38 billion texts, so a repeat among twenty points to a
    // generator that restarts on each call and not to chance.
    EXPECT_EQ(texts.size(), 20u);
}

TEST(Spelling, SpellsLettersDigitsAndSignsAndQuotesTheRest)
{
    EXPECT_EQ(ZSpellMilitary("a-b"), "Alpha, minus, Bravo");
    EXPECT_EQ(ZSpellMilitary("Ab1?"), "Alpha, Bravo, One, \"?\"");
    EXPECT_EQ(ZSpellMilitary("x 0\\&"), "Xray, space, Zero, backslash, ampersand");
    EXPECT_EQ(ZSpellMilitary(""), "");
}

TEST(Choices, IifAndBothOrNeither)
{
    EXPECT_EQ(ZIif(true, 1, 2), 1);
    EXPECT_EQ(ZIifFloat(false, 1.5, 2.5), 2.5);
    EXPECT_EQ(ZIifStr(false, "a", "b"), "b");
    EXPECT_EQ(ZIifWord(true, 7, 8), 7);
    EXPECT_EQ(ZIifChar(true, 'y', 'n'), QChar('y'));
    EXPECT_TRUE(ZBothOrNeither(true, true));
    EXPECT_TRUE(ZBothOrNeither(false, false));
    EXPECT_FALSE(ZBothOrNeither(true, false));
}

TEST_F(StringUtilities, EmptyMeansBlankOrAZeroInteger)
{
    // Emptiness follows the integer rules: a text that converts to 0 is empty, so "." and "-0"
    // are, whereas "0.5" is no integer and therefore not empty.
    for (const char* text : {"", " ", "0", "00", " 0 ", ".", "-0", "0."}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ZIsEmpty(text));
    }
    for (const char* text : {"1", "a", "0.5", "x1"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ZIsEmpty(text));
    }
    EXPECT_TRUE(dialogs.boxes().empty());  // testing never reports a conversion error

    dialogs.expect("Lane is empty");
    // The result is true when the value is empty, the reverse of what the name suggests.
    EXPECT_TRUE(ZCheckNotEmpty("0", "Lane"));
    EXPECT_FALSE(ZCheckNotEmpty("3", "Lane"));
}

TEST(Folders, AppFolderEndsInASlash)
{
    EXPECT_TRUE(ZAppFolder().endsWith('/'));
    EXPECT_FALSE(ZAppFolder().isEmpty());
    EXPECT_EQ(ZExeDrive(), "/");
    QStringList target{"a"};
    ZAddStrings(target, {"b", "c"});
    EXPECT_EQ(target, QStringList({"a", "b", "c"}));
}

}  // namespace
