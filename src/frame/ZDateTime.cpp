// Dates and times: conversions to and from the day count, the fixed yyyy/MM/dd form, elapsed times.
#include "frame/ZDateTime.h"

#include "frame/Zpopup.h"
#include "platform/Clock.h"
#include "platform/RangeError.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <cstdint>

namespace {

// Converts between calendar values, texts and a day count in which day 0 is 1899-12-30 and the
// fraction is the time of day. Formatting goes through decode, which checks the range and rounds
// to the millisecond before date and time are taken apart. Parsing goes through ZIsValidDateText,
// and the other text-to-date functions add reporting to its answer. A value below 0 stands for no
// date in ZFromDateTime, ZDateToStr and ZDateTimeToText, while the stamp and the day-first form
// still print it. The current time comes from the platform clock, which also sets the years that
// parsing accepts.
constexpr std::int64_t msecsPerDay = 86'400'000;
// 0001-01-01 and the day after 9999-12-31 as day counts: the span a date-time value may hold.
constexpr double firstDay = -693'593.0;
constexpr double pastLastDay = 2'958'466.0;

QDate epoch() { return QDate(1899, 12, 30); }

// A date-time value split into its calendar date and its time of day in whole milliseconds.
// Below 0 the whole part still counts the days and the fraction's size is the time of day.
struct Decoded {
    QDate date;
    std::int64_t msecs = 0;
};

Decoded decode(TDateTime value)
{
    // The lower limit lies one day under firstDay because the fraction of a negative value runs
    // away from zero: -693593.5 is still noon of 0001-01-01.
    if (!std::isfinite(value) || value <= firstDay - 1.0 || value >= pastLastDay)
        throw platform::RangeError(QStringLiteral("Range check error: date-time = %1").arg(value));
    double whole = std::trunc(value);
    // Rounding to the millisecond keeps 10:14:30.600 at 600 ms although the fraction is inexact.
    std::int64_t msecs = std::llround(std::fabs(value - whole) * static_cast<double>(msecsPerDay));
    // Rounding can fill up the whole day: 1.9999999999 gives 86400000 ms, which becomes day 2 at
    // 00:00. Without the carry the time would lie outside the day and QTime could not hold it.
    if (msecs >= msecsPerDay) {
        msecs -= msecsPerDay;
        whole += value < 0 ? -1.0 : 1.0;
    }
    return {epoch().addDays(static_cast<qint64>(whole)), msecs};
}

// Takes ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

QString twoDigits(std::int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

TDateTime ZToDateTime(const QDateTime& value)
{
    // An invalid time becomes -1, which ZFromDateTime turns back into an invalid QDateTime.
    if (!value.isValid())
        return -1.0;
    const QDateTime local = value.toLocalTime();
    // Day and time must both come from the local form, since the conversion can move the date.
    // 1899-12-28 06:00 gives -2.25, which decode splits back into day -2 and a quarter of a day.
    const qint64 days = epoch().daysTo(local.date());
    const double fraction = static_cast<double>(local.time().msecsSinceStartOfDay()) / static_cast<double>(msecsPerDay);
    // Days before the epoch carry the time of day as a fraction of the same sign.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

QDateTime ZFromDateTime(TDateTime value)
{
    // Written as a negation so that NaN, which fails every comparison, also gives an invalid
    // result instead of reaching decode and throwing.
    if (!(value >= 0.0))
        return {};
    const Decoded d = decode(value);
    return QDateTime(d.date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(d.msecs)));
}

TDateTime ZNow() { return ZToDateTime(platform::now()); }

QString ZDateTimeStamp(TDateTime value)
{
    const Decoded d = decode(value);
    // The milliseconds are cut off, not rounded: 10:14:30.600 is stamped 10:14.30.
    const std::int64_t seconds = d.msecs / 1000;
    return QStringLiteral("%1/%2/%3 %4:%5.%6")
        .arg(d.date.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(d.date.month()), twoDigits(d.date.day()), twoDigits(seconds / 3600),
             twoDigits(seconds / 60 % 60), twoDigits(seconds % 60));
}

QString ZElapsedText(TDateTime start, TDateTime end)
{
    if (end < start)
        ZError(205070, QStringLiteral("Expected a smaller start than end time"));
    // After the report the work goes on with the size of the difference, so swapped times still
    // give a text. A difference of 1.5 days reads 12h 00m 00s 000.
    const double difference = std::fabs(end - start);
    if (!std::isfinite(difference) || difference >= pastLastDay - firstDay)
        throw platform::RangeError(QStringLiteral("Range check error: elapsed time = %1").arg(difference));
    // Whole days are not shown: only the time of day of the difference counts.
    const std::int64_t total = std::llround(difference * static_cast<double>(msecsPerDay)) % msecsPerDay;
    return QStringLiteral("%1h %2m %3s %4")
        .arg(twoDigits(total / 3'600'000), twoDigits(total / 60'000 % 60), twoDigits(total / 1000 % 60))
        .arg(total % 1000, 3, 10, QLatin1Char('0'));
}

// The date as "yyyy/MM/dd"; an empty text for no date.
QString ZDateToStr(TDateTime value)
{
    if (value < 0)
        return {};
    const QDate date = decode(value).date;
    return QStringLiteral("%1/%2/%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(date.month()), twoDigits(date.day()));
}

// The date as "dd/MM/yyyy", whatever the value.
QString ZDateToStrDMY(TDateTime value)
{
    // There is no test for negative values here: -1 gives 29/12/1899, where ZDateToStr gives an
    // empty text. Values outside the range of decode throw.
    const QDate date = decode(value).date;
    return QStringLiteral("%1/%2/%3")
        .arg(twoDigits(date.day()), twoDigits(date.month()))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString ZDateTimeToText(int accuracy, TDateTime value)
{
    // An accuracy above 2 is reported and then gives an empty text; one below 0 gives the empty
    // text without a report. 0 is the date, 1 hours and minutes, 2 also seconds.
    ZCheckTimeAccuracy(accuracy);
    if (value < 0 || accuracy < 0 || accuracy > 2)
        return {};
    const Decoded d = decode(value);
    if (accuracy == 0)
        return QStringLiteral("%1/%2/%3")
            .arg(d.date.year(), 2, 10, QLatin1Char('0'))
            .arg(twoDigits(d.date.month()), twoDigits(d.date.day()));

    std::int64_t hours = d.msecs / 3'600'000;
    std::int64_t minutes = d.msecs / 60'000 % 60;
    std::int64_t seconds = d.msecs / 1000 % 60;
    // This may leave seconds at 60, which both branches below must carry. Exactly 500 ms does not
    // round up.
    if (d.msecs % 1000 > 500)
        ++seconds;
    if (accuracy == 1) {
        // Rounds the minute from the already rounded seconds: 10:14:30.600 has 31 seconds and
        // shows 10:15. At exactly 30 seconds the default rounding mode picks the even minute, so
        // 10:14:30 shows 10:14 and 10:15:30 shows 10:16.
        minutes = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(minutes) + static_cast<double>(seconds) / 60.0));
        if (minutes == 60) {
            minutes = 0;
            ++hours;
        }
        // The last minutes of the day are held at 23:59 rather than shown as the next day.
        if (hours == 24) {
            hours = 23;
            minutes = 59;
        }
        return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes);
    }
    // The carries must run from seconds to hours, as each can trigger the next. 23:59:59.600
    // passes through all of them to hour 24 and is then held at 23:59:59, because the text has no
    // date to move on.
    if (seconds == 60) {
        seconds = 0;
        ++minutes;
    }
    if (minutes == 60) {
        minutes = 0;
        ++hours;
    }
    if (hours == 24) {
        hours = 23;
        minutes = 59;
        seconds = 59;
    }
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

bool ZIsValidDateText(const QString& text, TDateTime& date)
{
    // Set before any test, so the caller gets 0 with every refusal.
    date = 0;
    if (ZIsEmptyDate(text))
        return false;
    for (const QChar c : text)
        if (!isDigit(c) && c != QLatin1Char('/'))
            return false;
    // The separators must stand where the form puts them and nothing may follow the day; a
    // looser reading would take "2024101015" or "2024/01/0599" for a date the user did not type.
    const qsizetype length = text.size();
    // The length test must come first, as it guards the reads at 4 and 7. A one-digit day passes,
    // as in 2024/01/5, but the month needs two characters.
    if (length < 9 || length > 10 || text[4] != QLatin1Char('/') || text[7] != QLatin1Char('/'))
        return false;
    const QString yearText = text.mid(0, 4);
    const QString monthText = text.mid(5, 2);
    const QString dayText = text.mid(8, 2);
    // Slashes inside a part are still possible here: 2024/1//05 has its separators in place but
    // yields the month text "1/".
    if (!allDigits(yearText) || !allDigits(monthText) || !allDigits(dayText))
        return false;
    const int year = yearText.toInt();
    const int month = monthText.toInt();
    const int day = dayText.toInt();
    const int thisYear = platform::now().date().year();
    // The year window moves with the clock: in 2024 it runs from 1925 to 2027.
    if (year <= thisYear - 100 || year >= thisYear + 4 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    // QDate knows the month lengths and leap years, so 2023/02/29 is refused here although its day
    // is within 1 to 31.
    const QDate parsed(year, month, day);
    if (!parsed.isValid())
        return false;
    date = static_cast<double>(epoch().daysTo(parsed));
    return true;
}

bool ZIsDateText(const QString& text)
{
    if (text.isEmpty())
        return false;
    TDateTime date;
    return ZIsValidDateText(text, date);
}

bool ZStrToDateChecked(const QString& text, TDateTime& date)
{
    if (ZIsValidDateText(text, date))
        return true;
    ZError(439777, QStringLiteral("The date-format is not yyyy/MM/dd, ,\ror the values does not indicate a valid date: ")
                       + text + QLatin1Char('.'));
    return false;
}

TDateTime ZStrToDate(const QString& text)
{
    TDateTime date;
    // Text that is refused, empty text included, is reported and gives 0.
    return ZStrToDateChecked(text, date) ? date : 0;
}

bool ZIsEmptyDate(const QString& text)
{
    // Text made up of separators and blanks counts as empty, as does text without characters.
    for (const QChar c : text)
        if (c != QLatin1Char('-') && c != QLatin1Char('/') && c != QLatin1Char('.') && c != QLatin1Char(' '))
            return false;
    return true;
}

bool ZCheckDateChars(const QString& text)
{
    // The result is true when a wrong character was found and the warning shown. Order and values
    // are not tested, so an empty text passes.
    bool wrong = false;
    for (const QChar c : text)
        if (!isDigit(c) && c != QLatin1Char('/'))
            wrong = true;
    if (!wrong)
        return false;
    ZWarning(QStringLiteral("The date format is wrong: ") + text
             + QStringLiteral("\rThe Date Separator must be \"/\" (slash)."
                              "\rIn the desktop's \"Region & Language\" settings (or LC_TIME),"
                              "\rchange the short date format to \"yyyy/MM/dd\"."
                              "\rThen exit and run the program again."));
    return true;
}

bool ZMonthFromName(const QString& name, int& month, QString& message, bool withMessage)
{
    message.clear();
    // With messages on, a wrong length leaves month at 0; an unknown name leaves it at -1. With
    // messages off both end at -1, since no short name matches.
    if (name.size() != 3 && withMessage) {
        message = QStringLiteral("The month must be 3 chars: ") + name;
        month = 0;
        return false;
    }
    month = -1;
    // The C locale keeps the names English whatever the user's settings; case is ignored, so "dec"
    // gives 12.
    const QLocale names = QLocale::c();
    for (int m = 1; m <= 12; ++m)
        if (name.compare(names.monthName(m, QLocale::ShortFormat), Qt::CaseInsensitive) == 0) {
            month = m;
            return true;
        }
    if (withMessage)
        message = QStringLiteral("Invalid month: ") + name;
    return false;
}

int ZMonthNumber(const QString& name)
{
    int month = 0;
    QString message;
    if (!ZMonthFromName(name, month, message, true))
        ZError(665539, message);
    // After a report this is still 0 or -1, so callers must be ready for a number that is no
    // month.
    return month;
}

bool ZIsValidTimezone(int hours)
{
    if (hours >= -12 && hours <= 24)
        return true;
    ZWarning(QStringLiteral("The timezone must be between -12 and +24"));
    return false;
}

void ZCheckTimeAccuracy(int accuracy)
{
    if (accuracy > 2)
        ZError(29269, QStringLiteral("New accuracy: please handle in ALL\rALL ALL functions that calls this test."));
}

QStringList ZMemoLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString normal = text;
    // Pairs must be replaced before single carriage returns, or each pair would become two line
    // breaks.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    // A final break ends the last line and does not start another: "a\n" gives one line, "a\n\n"
    // gives "a" and an empty one.
    if (normal.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

QString ZStartedText(TDateTime now)
{
    // A negative value has no valid time, so nothing follows "Started ".
    return QStringLiteral("Started ") + ZFromDateTime(now).time().toString(QStringLiteral("HH:mm"));
}
