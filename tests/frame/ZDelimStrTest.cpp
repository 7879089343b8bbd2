// Tests of delimited texts, CSV lines, string lists and the dataset seek.
#include "frame/ZAppGlobals.h"
#include "frame/ZDataSet.h"
#include "frame/ZDelimStr.h"
#include "frame/ZSysStl.h"
#include "platform/RangeError.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::RangeError;

// For tests in which an error box may appear: the application globals must exist for ZError to
// report under the number it was given. Tests of calls that report nothing use plain TEST.
class DelimitedTexts : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }
    test::ScriptedDialogs dialogs;
};

// Builds the start of an error box: errorBox(1982, "Started not empty") gives "ZError:1982
// Started not empty" and two carriage returns. The text is added after arg(), so a percent sign in
// it is not taken for a placeholder.
QString errorBox(int number, const QString& text)
{
    return QStringLiteral("ZError:%1  ").arg(number) + text + QStringLiteral("\r\r");
}

TEST(DelimElement, PicksElementsByIndex)
{
    struct Case {
        const char* text;
        const char* delimiter;
        int index;
        const char* element;
    };
    // Elements count from 1; index 0 and an index past the end give an empty text without an
    // error. Delimiters are matched from the left, so "a###b" split at "##" leaves "#b". With an
    // empty delimiter the whole text is element 1.
    const Case cases[] = {
        {"a;b;c", ";", 0, ""},  {"a;b;c", ";", 1, "a"}, {"a;b;c", ";", 2, "b"},   {"a;b;c", ";", 3, "c"},
        {"a;b;c", ";", 4, ""},  {"a;;c", ";", 2, ""},   {"a##b", "##", 2, "b"},   {"a###b", "##", 2, "#b"},
        {"abc", ";", 1, "abc"}, {"abc", ";", 2, ""},    {"", ";", 1, ""},         {"a;b;", ";", 3, ""},
        {";b", ";", 1, ""},     {"a;b", "", 1, "a;b"},  {"a;b", "", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 / %3").arg(c.text, c.delimiter).arg(c.index).toStdString());
        EXPECT_EQ(ZDelimElement(c.text, c.delimiter, c.index), c.element);
    }
}

TEST(DelimElement, LimitsAreRangeErrors)
{
    // The index may run from 0 to 255. Past the last element is fine inside that range, but 256
    // and -1 throw whatever the text holds.
    EXPECT_THROW(ZDelimElement("a;b", ";", 256), RangeError);
    EXPECT_THROW(ZDelimElement("a;b", ";", -1), RangeError);
    EXPECT_EQ(ZDelimElement(QString(300, 'x') + ";b", ";", 255), "");
    const QString longText = QString(70000, 'x') + ";b";
    // An element of 70000 characters in front of a delimiter throws both when it is asked for and
    // when it is only skipped on the way to element 2.
    EXPECT_THROW(ZDelimElement(longText, ";", 2), RangeError);
    EXPECT_THROW(ZDelimElement(longText, ";", 1), RangeError);
    EXPECT_EQ(ZDelimElement(QString(70000, 'x'), ";", 1).size(), 70000);  // no delimiter: the whole text
    EXPECT_EQ(ZDelimElement(QString(65534, 'x') + ";b", ";", 1).size(), 65534);
}

TEST_F(DelimitedTexts, ElementIntTrimsAndReportsWhatIsNoInteger)
{
    EXPECT_EQ(ZDelimElementInt("1; 42 ;3", ";", 2), 42);
    EXPECT_EQ(ZDelimElementInt("1;-7", ";", 2), -7);
    // Both failures return -1, but the boxes differ: a text that is no number adds the conversion
    // message, an empty element does not.
    dialogs.expectErrorBox(6151, "Not integer: x\r'x' is not a valid integer value\r\r");
    EXPECT_EQ(ZDelimElementInt("1;x", ";", 2), -1);
    dialogs.expectErrorBox(6151, "Not integer: \r");
    EXPECT_EQ(ZDelimElementInt("1;;3", ";", 2), -1);
}

TEST(DelimCount, CountsElements)
{
    // The last argument decides whether an empty text holds one empty element or none. For other
    // texts the count is the number of delimiters plus one, so ";;" gives 3.
    EXPECT_EQ(ZDelimCount("", ";", false), 1);
    EXPECT_EQ(ZDelimCount("", ";", true), 0);
    EXPECT_EQ(ZDelimCount("a", ";", true), 1);
    EXPECT_EQ(ZDelimCount("a;", ";", true), 2);
    EXPECT_EQ(ZDelimCount(";;", ";", true), 3);
    EXPECT_EQ(ZDelimCount("a##b##c", "##", true), 3);
    EXPECT_EQ(ZDelimCount("a###b", "##", true), 2);
}

TEST_F(DelimitedTexts, TakeFirstCutsTheFirstElementOff)
{
    QString text = "ab;cd;ef";
    QString first;
    ZDelimTakeFirst(text, ";", first);
    EXPECT_EQ(first, "ab");
    EXPECT_EQ(text, "cd;ef");
    text = "ab##cd";
    ZDelimTakeFirst(text, "##", first);
    EXPECT_EQ(first, "ab");
    EXPECT_EQ(text, "cd");
    // With no delimiter left, the whole text is the first element and the rest becomes empty. A
    // further call then yields an empty element without any error.
    ZDelimTakeFirst(text, "##", first);
    EXPECT_EQ(first, "cd");
    EXPECT_EQ(text, "");
    ZDelimTakeFirst(text, "##", first);
    EXPECT_EQ(first, "");

    // An element of 126 characters before a delimiter is the most the cutting operations take.
    text = QString(126, 'a') + ";b";
    ZDelimTakeFirst(text, ";", first);
    EXPECT_EQ(first.size(), 126);
    text = QString(127, 'a') + ";b";
    EXPECT_THROW(ZDelimTakeFirst(text, ";", first), RangeError);

    // Over 100000 characters: reported, then cut; the rest is at most 100000 characters.
    text = "a;" + QString(100001, 'b');
    dialogs.expectPrefix(errorBox(4628, "This system limits strings to 100000 chars"));
    // The text has 100003 characters. Taking "a;" off leaves 100001, one over the limit, so one
    // more is dropped.
    ZDelimTakeFirst(text, ";", first);
    EXPECT_EQ(first, "a");
    EXPECT_EQ(text.size(), 100000);
}

TEST(DelimToStl, SplitsWithATrailingEmptyElement)
{
    struct Case {
        const char* text;
        bool noElementForEmpty;
        QStringList lines;
    };
    // A text of blanks alone counts as empty, and the flag then chooses between one empty line and
    // none. Blanks around real elements are kept, as in " a ; b". A delimiter at the end always
    // adds an empty last line.
    const Case cases[] = {
        {"a;b;", false, {"a", "b", ""}},  {"a;;b", false, {"a", "", "b"}}, {"   ", false, {""}},
        {"   ", true, {}},                 {"", true, {}},                   {";", false, {"", ""}},
        {" a ; b", false, {" a ", " b"}}, {"abc", true, {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The old line must be gone afterwards: the list is replaced, not appended to.
        QStringList list{"old"};
        ZDelimToStl(c.text, ";", list, c.noElementForEmpty);
        EXPECT_EQ(list, c.lines);
    }
    QStringList list;
    ZDelimToStl("a##b##", "##", list, false);
    EXPECT_EQ(list, QStringList({"a", "b", ""}));
    EXPECT_EQ(ZStlToDelim({"a", "", "b"}, ";"), "a;;b");
    EXPECT_EQ(ZStlToDelim({}, ";"), "");
}

TEST(DelimFrom, CutsOffTheElementsBeforeTheIndex)
{
    // Index 0 and index 1 both return the whole text, since no element lies before either. Past
    // the end the result is empty, and 256 throws as it does for ZDelimElement.
    EXPECT_EQ(ZDelimFrom("a;b;c", ";", 0), "a;b;c");
    EXPECT_EQ(ZDelimFrom("a;b;c", ";", 1), "a;b;c");
    EXPECT_EQ(ZDelimFrom("a;b;c", ";", 2), "b;c");
    EXPECT_EQ(ZDelimFrom("a;b;c", ";", 3), "c");
    EXPECT_EQ(ZDelimFrom("a;b;c", ";", 4), "");
    EXPECT_THROW(ZDelimFrom("a;b;c", ";", 256), RangeError);
}

TEST_F(DelimitedTexts, IndexContainsAndTranslate)
{
    // The element comes first and the list second. The result counts from 1, with 0 for not found,
    // and case matters: "B" is element 2 although "b" is also in the list.
    EXPECT_EQ(ZDelimIndex("B", "a;B;b", ";"), 2);
    EXPECT_EQ(ZDelimIndex("x", "a;B;b", ";"), 0);
    EXPECT_EQ(ZDelimIndex("", "", ";"), 1);  // an empty text holds one empty element
    EXPECT_TRUE(ZDelimContains("b", "a;B;b", ";"));
    EXPECT_FALSE(ZDelimContains("A", "a;B;b", ";"));

    // The position of the code in the first list picks the element of the second: "M" is number 2,
    // and so is "Male". An unknown code gives an empty text without a box.
    EXPECT_EQ(ZDelimTranslate("M", "F;M", "Female;Male", ";"), "Male");
    EXPECT_EQ(ZDelimTranslate("X", "F;M", "Female;Male", ";"), "");
    EXPECT_TRUE(dialogs.boxes().empty());

    // Lists of unequal length are reported, yet the lookup goes on. "M" still translates, while
    // "X" at position 3 has no partner and gives an empty text.
    dialogs.expectPrefix(errorBox(922744, "The numbers of the two delimited strings must be the same\rF;M;X\rFemale;Male"));
    EXPECT_EQ(ZDelimTranslate("M", "F;M;X", "Female;Male", ";"), "Male");
    dialogs.expectError(922744);
    EXPECT_EQ(ZDelimTranslate("X", "F;M;X", "Female;Male", ";"), "");
}

TEST_F(DelimitedTexts, SameCountTreatsEmptyAsNoElements)
{
    EXPECT_TRUE(ZDelimSameCount("a;b", "c;d", ";", "x"));
    EXPECT_TRUE(ZDelimSameCount("", "", ";", "x"));
    // Empty counts as 0 elements here, so this is 0 against 1; counted as one empty element it
    // would have passed. The last argument only goes into the message.
    dialogs.expectPrefix(errorBox(922744, "The numbers of the two code strings must be the same\r\ra"));
    EXPECT_FALSE(ZDelimSameCount("", "a", ";", "code"));
}

TEST_F(DelimitedTexts, AddDelimReportsEmptyElementsAndStillAppends)
{
    QString text;
    ZAddDelim(text, ";", "a");
    ZAddDelim(text, ";", "b");
    EXPECT_EQ(text, "a;b");

    dialogs.expectPrefix(errorBox(6777, "Use ZAddDelim2() if elements may be empty."));
    ZAddDelim(text, ";", "");
    EXPECT_EQ(text, "a;b;");

    text.clear();
    // An empty text cannot show whether it holds no element or one empty element. The call reports
    // this and adds no delimiter, so the text stays empty.
    dialogs.expectPrefix(errorBox(2686,
                                  "The program cannot guess what the result of adding empty to empty\r"
                                  "must be.  It will assume you are adding the first (empty) element.\r\r"
                                  "Use ZAddDelim( ) if you will never add empties (source).\r"
                                  "Use ZAddDelim1() if elements may NOT be empty, but you want to\r"
                                  "                 call the funcion without checking before hand\r"
                                  "                 whether you are adding an empty one.\r"
                                  "Use ZAddDelim2() if elements may be empty."));
    ZAddDelim(text, ";", "");
    EXPECT_EQ(text, "");
}

TEST_F(DelimitedTexts, AddDelim2KeepsEmptyElements)
{
    QString text;
    // The flag marks the first element, which settles what an empty text means. Three empty
    // elements therefore build "", ";" and ";;" in turn.
    ZAddDelim2(text, ";", "", true);
    ZAddDelim2(text, ";", "", false);
    ZAddDelim2(text, ";", "", false);
    EXPECT_EQ(text, ";;");
    EXPECT_EQ(ZDelimCount(text, ";", true), 3);
    EXPECT_TRUE(dialogs.boxes().empty());

    // The text still holds ";;" from above, so claiming a first element is reported, and "x" then
    // replaces what was there.
    dialogs.expectPrefix(errorBox(1982, "Started not empty"));
    ZAddDelim2(text, ";", "x", true);
    EXPECT_EQ(text, "x");
}

TEST_F(DelimitedTexts, CleanRemovesTheDelimiterFromAnElement)
{
    QString cleaned;
    EXPECT_TRUE(ZDelimClean("abc", ";", cleaned));
    EXPECT_EQ(cleaned, "abc");
    dialogs.expectPrefix(
        errorBox(65776, "The added element: a;b;c\rcontains the delimiter: ;\rIt will be removed."));
    // The cleaned text is filled in either way; the false result only tells that something was
    // removed.
    EXPECT_FALSE(ZDelimClean("a;b;c", ";", cleaned));
    EXPECT_EQ(cleaned, "abc");
}

TEST_F(DelimitedTexts, DelimPosFindsTheNthDelimiter)
{
    // Positions count from 1, so the delimiters of "a;b;c" stand at 2 and 4. Asking for a third
    // one is an error with result 0.
    EXPECT_EQ(ZDelimPos("a;b;c", ';', 1), 2);
    EXPECT_EQ(ZDelimPos("a;b;c", ';', 2), 4);
    dialogs.expectPrefix(errorBox(1132, "a;b;c\r;\r3"));
    EXPECT_EQ(ZDelimPos("a;b;c", ';', 3), 0);
}

TEST_F(DelimitedTexts, ReplaceSwapsOneElement)
{
    struct Case {
        const char* text;
        int index;
        const char* element;
        const char* result;
    };
    // The index may equal the number of elements, where an empty text has one and "a;b;" has
    // three, the last of them empty.
    const Case cases[] = {
        {"a;b;c", 1, "X", "X;b;c"}, {"a;b;c", 2, "X", "a;X;c"}, {"a;b;c", 3, "X", "a;b;X"},
        {"a", 1, "X", "X"},         {"", 1, "X", "X"},          {"a;;c", 2, "X", "a;X;c"},
        {"a;b;", 3, "X", "a;b;X"},  {"a;b;c", 2, "", "a;;c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.text).arg(c.index).toStdString());
        EXPECT_EQ(ZDelimReplace(c.text, ';', c.index, c.element), c.result);
    }
    EXPECT_TRUE(dialogs.boxes().empty());

    dialogs.expectPrefix(errorBox(65776, "The added element: X;Y\rcontains the delimiter: ;\rIt will be removed."));
    EXPECT_EQ(ZDelimReplace("a;b;c", ';', 2, "X;Y"), "a;XY;c");

    // Element 4 would lie between delimiters 3 and 4, but "a;b" has just one. Both lookups
    // therefore report, between the two messages about the replacement itself, and the text comes
    // back unchanged.
    dialogs.expectPrefix(errorBox(331093, "Replace past end"));
    dialogs.expectPrefix(errorBox(1132, "a;b\r;\r3"));
    dialogs.expectPrefix(errorBox(1132, "a;b\r;\r4"));
    dialogs.expectPrefix(errorBox(6532, "Invalida;b\r;\r4"));
    EXPECT_EQ(ZDelimReplace("a;b", ';', 4, "X"), "a;b");
}

TEST_F(DelimitedTexts, CsvColumnsWithQuotedFields)
{
    const QString line = "a,\"b,c\",d";
    EXPECT_EQ(ZCsvColumn(line, 1, ','), "a");
    EXPECT_EQ(ZCsvColumn(line, 2, ','), "b,c");
    EXPECT_EQ(ZCsvColumn(line, 3, ','), "d");
    EXPECT_EQ(ZCsvColumn(line, 4, ','), "");
    EXPECT_EQ(ZCsvCountColumns(line, false, ','), 3);

    // Inside a quoted field a doubled quote stands for one quote, and the enclosing quotes are
    // dropped.
    EXPECT_EQ(ZCsvColumn("a,\"say \"\"hi\"\" now\",b", 2, ','), "say \"hi\" now");
    EXPECT_EQ(ZCsvColumn("a,", 2, ','), "");
    EXPECT_EQ(ZCsvColumn("a,,b", 3, ','), "b");
    EXPECT_EQ(ZCsvColumn("x;\"y\"", 2, ';'), "y");

    struct Count {
        const char* line;
        int columns;
    };
    for (const Count& c : {Count{"a,b", 2}, Count{"a,,b", 3}, Count{",", 2}, Count{"a,", 2}, Count{"a", 1},
                           Count{"\"a\",\"b\",", 3}, Count{"a,b,,", 4}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ZCsvCountColumns(c.line, true, ','), c.columns);
    }

    // Columns count from 1. A column past the end is silently empty, but column 0 is reported,
    // unlike index 0 of ZDelimElement.
    dialogs.expectPrefix(errorBox(28447, "Asked to fetch col 0, the line is \ra,b"));
    EXPECT_EQ(ZCsvColumn("a,b", 0, ','), "");
}

TEST_F(DelimitedTexts, AnUnterminatedQuotedFieldRunsToTheEndOfTheLine)
{
    // Position 3 is the opening quote, counting from 1.
    int position = 3;
    bool unterminated = false;
    QString field;
    dialogs.expectPrefix(errorBox(440044, "Not at end of row:\r>\"b,c<"));
    ZCsvNextField("a,\"b,c", position, ',', unterminated, field);
    EXPECT_TRUE(unterminated);
    EXPECT_EQ(field, "b,c");
    // The position does not move past an unterminated field, so a caller walking the line has to
    // stop on the flag or it would read the same field again.
    EXPECT_EQ(position, 3);

    dialogs.expectError(440044);
    EXPECT_EQ(ZCsvCountColumns("a,\"b,c", false, ','), 2);
    // No column follows an unterminated field.
    dialogs.expectError(440044);
    EXPECT_EQ(ZCsvColumn("a,\"b,c", 3, ','), "");
}

TEST(CsvNextField, MovesOntoTheDelimiterAfterTheField)
{
    int position = 1;
    // The flag and the field start with wrong values to show that the call sets both.
    bool unterminated = true;
    QString field = "old";
    ZCsvNextField("ab,cd", position, ',', unterminated, field);
    EXPECT_EQ(field, "ab");
    EXPECT_EQ(position, 3);
    EXPECT_FALSE(unterminated);
    // Called on a delimiter, it returns an empty field and stays there. The caller must step over
    // the delimiter itself, as the next assignment does.
    ZCsvNextField("ab,cd", position, ',', unterminated, field);
    EXPECT_EQ(field, "");
    EXPECT_EQ(position, 3);
    position = 4;
    ZCsvNextField("ab,cd", position, ',', unterminated, field);
    EXPECT_EQ(field, "cd");
    // One past the end of the five characters, which is how the end of the line shows.
    EXPECT_EQ(position, 6);
    position = 1;
    ZCsvNextField("\"x\"", position, ',', unterminated, field);
    EXPECT_EQ(field, "x");
    EXPECT_EQ(position, 4);
}

TEST_F(DelimitedTexts, StringListsAreMadeAndFreedOnce)
{
    ZStl list = ZStlCreate();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isEmpty());
    list->append("x");
    ZStlFree(list);
    EXPECT_FALSE(list);

    dialogs.expectPrefix(
        errorBox(5551, "This problem will not disrupt the\rworking of the program.\rStl already nil"));
    // The first free emptied the variable, which is how the second one can notice it and report
    // instead of freeing twice.
    ZStlFree(list);
    EXPECT_FALSE(list);
    EXPECT_EQ(dialogs.boxes().size(), 1u);
}

// The names stand in ascending order, which the closest-record results rest on. Record numbers
// count from 0: Adams 0, Baker 1, Brown 2, Clark 3.
class SeekDataSet : public ::testing::Test {
protected:
    ZMemDataSet names{"NAMES", {{"NAME"}}, {{"Adams"}, {"Baker"}, {"Brown"}, {"Clark"}}};
};

TEST_F(SeekDataSet, StopsOnTheClosestRecord)
{
    // The result is true only for a full match. "Bro" merely begins "Brown", so the seek returns
    // false but still leaves the data set on that record.
    EXPECT_FALSE(ZSeekDataSet(names, "NAME", "Bro", true));
    EXPECT_EQ(names.recordNo(), 2);
    names.first();
    EXPECT_TRUE(ZSeekDataSet(names, "name", "Brown", true));
    EXPECT_EQ(names.recordNo(), 2);
    names.first();
    // The last argument asks for matching case; the field name is found in either case regardless.
    EXPECT_TRUE(ZSeekDataSet(names, "NAME", "brown", false));
    EXPECT_EQ(names.recordNo(), 2);
    names.first();
    EXPECT_FALSE(ZSeekDataSet(names, "NAME", "Bz", true));
    EXPECT_EQ(names.recordNo(), 2);  // moved back from Clark to the record sharing more
    EXPECT_FALSE(ZSeekDataSet(names, "NAME", "Zed", true));
    EXPECT_EQ(names.recordNo(), 3);
}

TEST_F(SeekDataSet, SeeksBackwardsFromALaterRecord)
{
    names.first();
    names.next();
    names.next();
    names.next();  // on Clark
    EXPECT_TRUE(ZSeekDataSet(names, "NAME", "Baker", true));
    EXPECT_EQ(names.recordNo(), 1);
    names.next();
    names.next();
    // "Ab" sorts before "Adams", so the backward search from Clark runs to the first record and
    // stops there.
    EXPECT_FALSE(ZSeekDataSet(names, "NAME", "Ab", true));
    EXPECT_EQ(names.recordNo(), 0);
    names.next();
    names.next();
    names.next();
    EXPECT_FALSE(ZSeekDataSet(names, "NAME", "Bak", true));
    EXPECT_EQ(names.recordNo(), 1);
}

TEST_F(SeekDataSet, DoesNothingWhenClosedOrAskedForNothing)
{
    // Starts on record 1, so that a seek which wrongly rewound or moved would show.
    names.next();
    EXPECT_FALSE(ZSeekDataSet(names, "NAME", "", true));
    EXPECT_EQ(names.recordNo(), 1);
    names.setOpen(false);
    EXPECT_FALSE(ZSeekDataSet(names, "NAME", "Adams", true));
    EXPECT_EQ(names.recordNo(), 1);
}

}  // namespace
