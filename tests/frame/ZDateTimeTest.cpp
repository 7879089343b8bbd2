// Dates and times: the day count, the yyyy/MM/dd form, times of day, elapsed times, month names.
#include "frame/ZAppGlobals.h"
#include "frame/ZDateTime.h"
#include "platform/RangeError.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// Uses ZToDateTime itself, so values built with it do not prove the conversion. The plain numbers
// in the first test below do that, and the other tests rest on them.
TDateTime dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return ZToDateTime(at(y, mo, d, h, mi, s, ms));
}

// Builds the start of an error box, such as "ZError:205070  " with two blanks, then the text and a
// carriage return. Tests match it as a prefix, so what the box adds after it is left open.
QString errorPrefix(int number, const QString& text) { return QStringLiteral("ZError:%1  ").arg(number) + text + '\r'; }

// Creates the globals because reported errors need them to show the numbered box. The clock stands
// at 15 June 2025, which fixes the range of years that date texts may have.
class Dates : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }
    test::ScriptedDialogs dialogs;
    test::FixedClock clock{at(2025, 6, 15, 12, 30)};
};

TEST(DateTimeValue, CountsDaysFromTheEpochWithTheTimeAsFraction)
{
    EXPECT_EQ(dt(1899, 12, 30), 0.0);
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2. The time is a share of the day: 18:00
    // is 18/24 = 0.75.
    EXPECT_EQ(dt(1900, 1, 1), 2.0);
    EXPECT_EQ(dt(2025, 1, 1), 45658.0);
    EXPECT_DOUBLE_EQ(dt(2025, 1, 1, 18), 45658.75);
    // Before day 0 the whole part counts backwards, but the fraction still runs forward from
    // midnight. 29 December is day -1 and 06:00 is 0.25, written -1.25 and not -0.75.
    EXPECT_DOUBLE_EQ(dt(1899, 12, 29, 6), -1.25);
    // An invalid QDateTime becomes a negative number, and -1.0 turns back into an invalid one, so
    // "no date" survives the way in both directions.
    EXPECT_LT(ZToDateTime(QDateTime()), 0.0);
    EXPECT_FALSE(ZFromDateTime(-1.0).isValid());
    EXPECT_EQ(ZFromDateTime(45658.75), at(2025, 1, 1, 18));
}

TEST(DateTimeValue, RoundTripsToTheMillisecond)
{
    // One millisecond is only about 0.0000000116 of a day, so a conversion that cut off instead of
    // rounding could lose it. The cases take the first and last millisecond of a day, a leap day,
    // and 1 March 2100, which follows 28 February.
    const QDateTime cases[] = {at(2025, 10, 30, 10, 14, 30, 600), at(2024, 2, 29, 23, 59, 59, 999),
                               at(1999, 12, 31, 0, 0, 0, 1), at(2100, 3, 1, 12, 0, 0, 500),
                               at(1900, 1, 1, 7, 8, 9, 10)};
    for (const QDateTime& value : cases) {
        SCOPED_TRACE(value.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_EQ(ZFromDateTime(ZToDateTime(value)), value);
    }
}

TEST(DateTimeValue, NowReadsTheClockSeam)
{
    test::FixedClock clock(at(2025, 10, 30, 14, 5, 33, 250));
    EXPECT_EQ(ZNow(), dt(2025, 10, 30, 14, 5, 33, 250));
    // The second reading must show the new time, so ZNow may not keep an earlier one.
    clock.set(at(2031, 1, 2));
    EXPECT_EQ(ZNow(), dt(2031, 1, 2));
}

TEST(DateTimeValue, ValuesOutsideTheCalendarAreARangeError)
{
    // Converting such a double to an integer is undefined in C++, so the range has to be tested
    // before the conversion. Three different functions are tried, each with another kind of bad
    // value.
    EXPECT_THROW(ZDateTimeStamp(std::numeric_limits<double>::quiet_NaN()), platform::RangeError);
    EXPECT_THROW(ZDateToStrDMY(1e12), platform::RangeError);
    EXPECT_THROW(ZFromDateTime(std::numeric_limits<double>::infinity()), platform::RangeError);
}

TEST(DateTimeStamp, WritesDateHourMinutesAndSeconds)
{
    const struct {
        TDateTime value;
        const char* text;
    } cases[] = {
        {dt(2025, 10, 30, 14, 5, 33), "2025/10/30 14:05.33"},
        {dt(2025, 1, 2), "2025/01/02 00:00.00"},
        {dt(2024, 2, 29, 23, 59, 59, 999), "2024/02/29 23:59.59"},  // seconds are not rounded up
        {dt(2024, 3, 1, 9, 0, 0, 600), "2024/03/01 09:00.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZDateTimeStamp(c.value), c.text);
    }
}

TEST_F(Dates, ElapsedTextShowsTheTimeOfDayOfTheDifference)
{
    // The third case crosses midnight: 1 ms before and 1 ms after give 002. The fourth spans two
    // days and an hour and a half, of which only the hour and a half is shown.
    const struct {
        TDateTime start, end;
        const char* text;
    } cases[] = {
        {dt(2025, 10, 30, 10), dt(2025, 10, 30, 11, 2, 3, 4), "01h 02m 03s 004"},
        {dt(2025, 10, 30, 10), dt(2025, 10, 30, 10), "00h 00m 00s 000"},
        {dt(2025, 10, 30, 23, 59, 59, 999), dt(2025, 10, 31, 0, 0, 0, 1), "00h 00m 00s 002"},
        {dt(2025, 10, 30, 8), dt(2025, 11, 1, 9, 30), "01h 30m 00s 000"},  // whole days are dropped
        {dt(2025, 10, 30, 0), dt(2025, 10, 30, 23, 59, 59, 999), "23h 59m 59s 999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZElapsedText(c.start, c.end), c.text);
    }
}

TEST_F(Dates, ElapsedTextReportsAnEndBeforeTheStartAndGoesOn)
{
    dialogs.expectPrefix(errorPrefix(205070, "Expected a smaller start than end time"));
    // After the report the difference is shown without its sign, so the text equals that of the
    // same two times in the right order.
    EXPECT_EQ(ZElapsedText(dt(2025, 10, 30, 11, 2, 3, 4), dt(2025, 10, 30, 10)), "01h 02m 03s 004");
}

TEST(DateToText, WritesYearMonthDayOrDayMonthYear)
{
    EXPECT_EQ(ZDateToStr(dt(2024, 2, 29, 18)), "2024/02/29");
    EXPECT_EQ(ZDateToStr(dt(2025, 1, 5, 23, 59, 59, 999)), "2025/01/05");
    EXPECT_EQ(ZDateToStr(0.0), "1899/12/30");
    // A negative value means no date and gives an empty text, while 0.0 just above is still a real
    // date.
    EXPECT_EQ(ZDateToStr(-0.5), "");
    EXPECT_EQ(ZDateToStr(-1.0), "");
    EXPECT_EQ(ZDateToStrDMY(dt(2025, 1, 5, 12)), "05/01/2025");
    EXPECT_EQ(ZDateToStrDMY(-1.25), "29/12/1899");  // no date is not tested for
}

TEST_F(Dates, DateTimeToTextRoundsToTheAccuracy)
{
    // Accuracy 0 gives the date, 1 hours and minutes, 2 seconds as well. Rounding takes two steps:
    // more than 500 ms lifts the seconds by one, then for accuracy 1 the seconds round the
    // minutes, an exact half going to the even minute. A minute may carry into the hour, as
    // 10:59:45 gives 11:00, but the last minute of the day does not carry into the next day.
    const struct {
        int accuracy;
        TDateTime value;
        const char* text;
    } cases[] = {
        {0, dt(2025, 3, 7, 10, 14, 30), "2025/03/07"},
        {1, dt(2025, 3, 7, 10, 14, 30, 600), "10:15"},  // seconds up to 31, minutes to 15
        {1, dt(2025, 3, 7, 10, 14, 30, 500), "10:14"},  // 500 ms is not above 500; 14.5 goes to even
        {1, dt(2025, 3, 7, 10, 15, 30), "10:16"},       // 15.5 goes to even
        {1, dt(2025, 3, 7, 10, 14, 29, 501), "10:14"},
        {1, dt(2025, 3, 7, 10, 59, 45), "11:00"},
        {1, dt(2025, 3, 7, 23, 59, 45), "23:59"},  // held at 23:59
        {1, dt(2025, 3, 7), "00:00"},
        {2, dt(2025, 3, 7, 10, 15, 59, 700), "10:16:00"},
        {2, dt(2025, 3, 7, 10, 15, 59, 500), "10:15:59"},
        {2, dt(2025, 3, 7, 9, 59, 59, 501), "10:00:00"},
        {2, dt(2025, 3, 7, 23, 59, 59, 600), "23:59:59"},  // held at 23:59:59
        {2, dt(2025, 3, 7, 7, 8, 9), "07:08:09"},
        {0, -1.0, ""},
        {1, -0.5, ""},
        {2, -2.75, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.accuracy) + " " + c.text);
        EXPECT_EQ(ZDateTimeToText(c.accuracy, c.value), c.text);
    }
}

TEST_F(Dates, AnUnknownAccuracyIsReportedAndGivesNoText)
{
    dialogs.expectPrefix(errorPrefix(29269, "New accuracy: please handle in ALL\rALL ALL functions that calls this test."));
    EXPECT_EQ(ZDateTimeToText(3, dt(2025, 3, 7, 10)), "");
    ZCheckTimeAccuracy(0);
    ZCheckTimeAccuracy(2);
    // Accuracies 0 and 2 pass the check silently, so the one box is that of accuracy 3.
    EXPECT_EQ(dialogs.boxes().size(), 1u);
}

TEST_F(Dates, ValidDateTexts)
{
    const struct {
        const char* text;
        QDate date;  // null: not valid
    } cases[] = {
        {"2024/02/29", QDate(2024, 2, 29)},
        {"2025/12/31", QDate(2025, 12, 31)},
        {"2024/01/5", QDate(2024, 1, 5)},
        {"1926/01/01", QDate(1926, 1, 1)},
        {"2028/12/31", QDate(2028, 12, 31)},
        {"1925/12/31", QDate()},
        {"2029/01/01", QDate()},
        {"2023/02/29", QDate()},
        {"2024/13/01", QDate()},
        {"2024/00/10", QDate()},
        {"2024/04/31", QDate()},
        {"2024/04/00", QDate()},
        {"2024/04/32", QDate()},
        {"2024/1/05", QDate()},  // the month piece is "1/"
        {"2024/01/", QDate()},
        {"2024-01-05", QDate()},
        {"2024/01/05 ", QDate()},
        {"24/01/05", QDate()},
        {"2024101015", QDate()},    // digits where the separators belong
        {"2024/01/0512", QDate()},  // nothing may follow the day
        {"2024/01/05/", QDate()},
        {"----", QDate()},
        {"/ /", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from a value that no case expects, so the check below proves that an invalid text
        // sets the date to 0.
        TDateTime date = 123.0;
        EXPECT_EQ(ZIsValidDateText(c.text, date), c.date.isValid());
        EXPECT_EQ(date, c.date.isValid() ? ZToDateTime(QDateTime(c.date, QTime(0, 0))) : 0.0);
        EXPECT_EQ(ZIsDateText(c.text), c.date.isValid());
    }
    // These checks only answer; unlike ZStrToDate they show no box for an invalid text.
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Dates, TheWindowOfYearsMovesWithTheClock)
{
    // In 2030 the same distances, 99 back and 3 ahead, give 1931 to 2033. The cases lie on both
    // sides of each end.
    clock.set(at(2030, 1, 1));
    EXPECT_FALSE(ZIsDateText("1930/12/31"));
    EXPECT_TRUE(ZIsDateText("1931/01/01"));
    EXPECT_TRUE(ZIsDateText("2033/12/31"));
    EXPECT_FALSE(ZIsDateText("2034/01/01"));
}

TEST_F(Dates, StrToDateReportsAnInvalidTextAndGivesZero)
{
    TDateTime date = 0;
    EXPECT_TRUE(ZStrToDateChecked("2025/06/15", date));
    EXPECT_EQ(date, dt(2025, 6, 15));
    EXPECT_EQ(ZStrToDate("2024/02/29"), dt(2024, 2, 29));

    const QString message = "The date-format is not yyyy/MM/dd, ,\ror the values does not indicate a valid date: ";
    // The boxes are scripted in the order of the three calls. The rejected text is quoted before a
    // full stop, so the empty text leaves the full stop alone.
    dialogs.expectPrefix(errorPrefix(439777, message + "2023/02/29."))
        .expectPrefix(errorPrefix(439777, message + "15/06/2025."))
        .expectPrefix(errorPrefix(439777, message + "."));
    // Set to something other than 0 so that the failing call has to overwrite it.
    date = 5;
    EXPECT_FALSE(ZStrToDateChecked("2023/02/29", date));
    EXPECT_EQ(date, 0.0);
    EXPECT_EQ(ZStrToDate("15/06/2025"), 0.0);
    EXPECT_EQ(ZStrToDate(""), 0.0);
}

TEST(EmptyDate, HoldsOnlyDashesSlashesFullStopsAndBlanks)
{
    for (const char* text : {"", " ", "----", "/ /", "  .  .  ", "-/. "}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ZIsEmptyDate(text));
    }
    // A tab does not count as a blank here, and a single digit among the dashes is enough to make
    // the date not empty.
    for (const char* text : {"0", "--/--/---1", "\t", "a"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ZIsEmptyDate(text));
    }
}

TEST_F(Dates, CheckDateCharsWarnsAboutOtherCharacters)
{
    // True means that a wrong character was found. Only the characters are looked at, not the
    // form, so "/9/" and the empty text pass.
    EXPECT_FALSE(ZCheckDateChars(""));
    EXPECT_FALSE(ZCheckDateChars("2025/06/15"));
    EXPECT_FALSE(ZCheckDateChars("/9/"));
    EXPECT_TRUE(dialogs.boxes().empty());

    dialogs.expect("The date format is wrong: 2025-06-15\r"
                   "The Date Separator must be \"/\" (slash).\r"
                   "In the desktop's \"Region & Language\" settings (or LC_TIME),\r"
                   "change the short date format to \"yyyy/MM/dd\".\r"
                   "Then exit and run the program again.");
    EXPECT_TRUE(ZCheckDateChars("2025-06-15"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].kind, ui::BoxKind::Warning);
}

TEST(MonthNames, MatchTheEnglishAbbreviationsWithoutCase)
{
    const struct {
        const char* name;
        bool withMessage;
        bool found;
        int month;
        const char* message;
    } cases[] = {
        {"oct", true, true, 10, ""},
        {"JAN", true, true, 1, ""},
        {"Dec", false, true, 12, ""},
        {"October", true, false, 0, "The month must be 3 chars: October"},
        {"", true, false, 0, "The month must be 3 chars: "},
        {"October", false, false, -1, ""},
        {"xyz", true, false, -1, "Invalid month: xyz"},
        {"Okt", false, false, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start with values no case expects, since a call must set the month and
        // replace the message, also when it finds nothing.
        int month = 99;
        QString message = "old";
        EXPECT_EQ(ZMonthFromName(c.name, month, message, c.withMessage), c.found);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(Dates, MonthNumberReportsAWrongName)
{
    EXPECT_EQ(ZMonthNumber("oct"), 10);
    EXPECT_EQ(ZMonthNumber("mAy"), 5);
    dialogs.expectPrefix(errorPrefix(665539, "The month must be 3 chars: October"))
        .expectPrefix(errorPrefix(665539, "Invalid month: Foo"));
    // The two failures keep their different numbers, 0 for a wrong length and -1 for an unknown
    // name, so a caller has to test for less than 1 and not for one value.
    EXPECT_EQ(ZMonthNumber("October"), 0);
    EXPECT_EQ(ZMonthNumber("Foo"), -1);
}

TEST_F(Dates, TimezoneMustLieBetweenMinusTwelveAndTwentyFour)
{
    EXPECT_TRUE(ZIsValidTimezone(-12));
    EXPECT_TRUE(ZIsValidTimezone(0));
    EXPECT_TRUE(ZIsValidTimezone(24));
    EXPECT_TRUE(dialogs.boxes().empty());
    // Both ends belong to the range, so -13 and 25 are the nearest whole hours outside it. Each
    // shows its own box, hence two are scripted.
    dialogs.expect("The timezone must be between -12 and +24").expect("The timezone must be between -12 and +24");
    EXPECT_FALSE(ZIsValidTimezone(-13));
    EXPECT_FALSE(ZIsValidTimezone(25));
}

}  // namespace
