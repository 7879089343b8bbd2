// Repair of date texts that are not "yyyy/MM/dd": separator, year and day found, the fix offered.
#include "model/FixStrDates.h"

#include "db/ZDbUdfs.h"
#include "frame/ZDateTime.h"
#include "frame/ZDelimStr.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "frame/ui/ZEdtDate.h"
#include "frame/ui/ZSlctFromBtns.h"

#include <QRegularExpression>

namespace {

const QString kCr = QStringLiteral("\r");

// Both bounds are inclusive. The part is trimmed and read as a base 10 number, so " 07" counts as
// 7, while an empty part or one with letters fails whatever the range.
bool intBetween(const QString& part, int low, int high)
{
    bool ok = false;
    const int value = part.trimmed().toInt(&ok);
    return ok && value >= low && value <= high;
}

// The empty separator is turned away first, so ZDelimCount is only called with something to split
// on.
bool hasThreeParts(const QString& date, const QString& separator)
{
    return !separator.isEmpty() && ZDelimCount(date, separator, true) == 3;
}

// Lets the user type the date; true when accepted (the date then replaced).
bool editDate(QString& date)
{
    // The edit works on a copy, so a cancelled window leaves the caller's date as it was.
    QString edited = date;
    if (!ZEditDateAsString(QStringLiteral("Update date"), QStringLiteral("Correct Date for ") + date, edited))
        return false;
    if (!ZIsEmptyDate(edited) && !ZIsDateText(edited))
        ZError(287346,
               QStringLiteral("We got a wrong format from ZEditDateAsString (") + edited + QStringLiteral(")."));
    date = edited;
    return true;
}

// A chosen reading: taken when it is a valid date, else the user edits the date.
bool takeReading(QString& date, const QString& reading)
{
    // Readings are put together by position only, so the result need not exist in the calendar:
    // 14-15-2010 gives 2010/15/14. When the check fails, the user edits the original text, not the
    // failed reading.
    if (ZIsDateText(reading)) {
        date = reading;
        return true;
    }
    ZWarning(QStringLiteral("The format is not ok.  Please edit"));
    return editDate(date);
}

}  // namespace

bool ZIsYearText(const QString& part) { return intBetween(part, 1001, 2999); }

// 31 is a day as much as 13 to 30 are; none of them can be a month.
bool ZIsDayAbove12(const QString& part) { return intBetween(part, 13, 31); }

// Both outputs are set before the first return, so a caller gets "/" and 0 even for an empty text.
// Example: "25-12-2010" without its digits is "--", the separator becomes "-", part 3 is a year,
// and the result is kDateFormatSepYear with yearPart 3. "20101225" leaves nothing after the digits
// go and gives kDateFormatNone.
int ZDateSepAndYear(const QString& date, QString& separator, int& yearPart)
{
    separator = QStringLiteral("/");
    yearPart = 0;
    if (date.isEmpty())
        return kDateFormatNone;
    QString rest = date;
    rest.remove(QRegularExpression(QStringLiteral("[0-9]")));
    if (rest.isEmpty())
        return kDateFormatNone;
    // Only the first character left over is tried. In "25 Dec 2010" that is the space, which gives
    // three parts with the year in the third; whether "Dec" can be a month is not looked at here.
    separator = rest.left(1);
    if (!hasThreeParts(date, separator)) {
        separator = QStringLiteral("/");
        return kDateFormatNone;
    }
    // The leftmost part within the year range wins. A year of two digits, as in 31/12/99, is not
    // recognised, so such a date ends as kDateFormatSep with yearPart 0.
    for (int part = 1; part <= 3; ++part) {
        if (ZIsYearText(ZDelimElement(date, separator, part))) {
            yearPart = part;
            return kDateFormatSepYear;
        }
    }
    return kDateFormatSep;
}

// The separator and year position passed in must come from an earlier search. They are worked out
// again from this date and compared, so a date laid out differently is reported instead of being
// read with the wrong positions. dayPart stays 0 unless the result is kDateFormatFull.
int ZFindDayPart(const QString& date, const QString& separator, int yearPart, int& dayPart)
{
    dayPart = 0;
    if (!hasThreeParts(date, separator)) {
        ZError(537606, QStringLiteral("This functions assumes the Separator is correct: Date=") + date
                           + QStringLiteral(",  Separator=") + separator);
        return kDateFormatNone;
    }
    QString foundSeparator;
    int foundYear = 0;
    if (ZDateSepAndYear(date, foundSeparator, foundYear) != kDateFormatSepYear) {
        ZError(537609, QStringLiteral("This function asumes you already found the Separator and Year:") + kCr
                           + QStringLiteral("Date=") + date + QStringLiteral(",   Separator=") + separator
                           + QStringLiteral(",  YearPart") + QString::number(yearPart));
        return kDateFormatNone;
    }
    // Catches a list of mixed layouts: after 2010-12-25 has set yearPart to 1, 25-12-2010 also has
    // three parts but its year is in part 3.
    if (foundYear != yearPart) {
        ZError(537608, QStringLiteral("The nYearPart differs: ") + QString::number(foundYear)
                           + QStringLiteral(" instead of ") + QString::number(yearPart));
        return kDateFormatNone;
    }
    if (foundSeparator != separator) {
        ZError(537607, QStringLiteral("The Separator differs: ") + foundSeparator + QStringLiteral(" instead of ")
                           + separator);
        return kDateFormatNone;
    }
    // In 25-06-2010 with yearPart 3, part 1 is 25 and must be the day. In 05-06-2010 neither part
    // is above 12, so the day stays open and the result is kDateFormatSepYear.
    for (int part = 1; part <= 3; ++part) {
        if (part != yearPart && ZIsDayAbove12(ZDelimElement(date, separator, part))) {
            dayPart = part;
            return kDateFormatFull;
        }
    }
    return kDateFormatSepYear;
}

// The first date settles the separator and year position for the whole list; the loop then looks
// for one date that gives away the day. With 05-06-2010 and 25-06-2010 the first leaves the day
// open and the second sets dayPart to 1, which gives kDateFormatFull.
int ZFindDateFormat(const QStringList& dates, QString& separator, int& yearPart, int& dayPart)
{
    dayPart = 0;
    // An empty list is treated as one empty date and ends in the warning below with
    // kDateFormatNone.
    const QString first = dates.isEmpty() ? QString() : dates.first();
    const int found = ZDateSepAndYear(first, separator, yearPart);
    if (found != kDateFormatSepYear) {
        ZWarning(QStringLiteral("Could not find a separator that divides the date into three,") + kCr
                 + QStringLiteral("and the position of the Year, using the currrent Birthdate:") + kCr
                 + QStringLiteral("Date=") + first + kCr + kCr + QStringLiteral("Try starting on another Birthdate"));
        return found;
    }
    int result = kDateFormatSepYear;
    int dayIndex = -1;
    for (int i = 0; i < dates.size(); ++i) {
        const QString& date = dates.at(i);
        // Tested before ZFindDayPart, which would report the same date as a program error. Here
        // the user gets a warning, and the separator and year already found stay usable.
        if (!hasThreeParts(date, separator)) {
            ZWarning(QStringLiteral("Reached a date without three parts") + kCr
                     + QStringLiteral("while looking for the day-part:") + kCr + QStringLiteral("Date=") + date + kCr
                     + QStringLiteral("Separator=") + separator + kCr + kCr
                     + QStringLiteral("Try starting on another Birthdate."));
            return kDateFormatSepYear;
        }
        if (ZFindDayPart(date, separator, yearPart, dayPart) == kDateFormatFull) {
            result = kDateFormatFull;
            dayIndex = i;
            break;
        }
    }
    // A list of one date gets no warning here, because ZFixDateText settles an open day by
    // offering both readings.
    if (result != kDateFormatFull && dates.size() > 1)
        ZWarning(QStringLiteral("Reached the end-of-the-file") + kCr + QStringLiteral("while looking for the day-part:")
                 + kCr + QStringLiteral("Date=") + dates.last() + kCr + QStringLiteral("Separator=") + separator + kCr
                 + kCr + QStringLiteral("Try starting on earlier Birthdate"));
    if (result == kDateFormatFull && dates.size() > 1 && dayIndex == dates.size() - 1)
        ZError(397566, QStringLiteral("We expected failure if you tried to go past end-of-file."));
    return result;
}

// The parts go through integers to get their leading zeros: 5-6-2010 with year 3, month 2 and day
// 1 becomes 2010/06/05. Nothing checks here that the result is a real date; takeReading does that.
QString ZDateFromParts(const QString& date, const QString& separator, int yearPart, int monthPart, int dayPart)
{
    return ZIntToStrZeros(ZDelimElementInt(date, separator, yearPart), 4) + QLatin1Char('/')
           + ZIntToStrZeros(ZDelimElementInt(date, separator, monthPart), 2) + QLatin1Char('/')
           + ZIntToStrZeros(ZDelimElementInt(date, separator, dayPart), 2);
}

void ZDateCandidates(const QString& date, const QString& separator, int yearPart, QString& inOrder,
                     QString& swapped)
{
    // Collects the two positions that are not the year. For 05-06-2010 with yearPart 3 they are 1
    // and 2, so inOrder is 2010/05/06 and swapped is 2010/06/05. The test on n keeps the writes
    // inside the array even if yearPart is not 1 to 3.
    int others[2] = {0, 0};
    int n = 0;
    for (int part = 1; part <= 3 && n < 2; ++part) {
        if (part != yearPart)
            others[n++] = part;
    }
    inOrder = ZDateFromParts(date, separator, yearPart, others[0], others[1]);
    swapped = ZDateFromParts(date, separator, yearPart, others[1], others[0]);
}

// The more the search finds, the fewer choices are offered: one reading when the day is known, two
// when only the year is, and the edit window alone otherwise. Cancelling gives false and leaves
// the date unchanged.
bool ZFixDateText(QString& date)
{
    if (ZIsDateText(date))
        ZError(332897, QStringLiteral("The program expected to fix an invalid date here:") + date);
    QString separator;
    int yearPart = 0;
    int dayPart = 0;
    const int found = ZFindDateFormat(QStringList{date}, separator, yearPart, dayPart);
    const QString advice = QStringLiteral("The format of the date (") + date + QStringLiteral(") should be ")
                           + QStringLiteral("yyyy/MM/dd") + QStringLiteral(".") + kCr + kCr
                           + QStringLiteral("Under \"General Utilities\" there is a utility, \"Fix/Convert Date "
                                            "Formats\", that")
                           + kCr
                           + QStringLiteral("helps you to find and convert dates with wrong formats quickly for ALL "
                                            "meetings.");
    const QString edit = QStringLiteral("Edit the Date");
    const QString cancel = QStringLiteral("Cancel");
    if (found == kDateFormatFull) {
        // The three positions add up to 1 + 2 + 3 = 6, so the month is what remains: year 3 and
        // day 1 give month 2.
        const QString corrected = ZDateFromParts(date, separator, yearPart, 6 - yearPart - dayPart, dayPart);
        const int choice = ZChooseButton(QStringLiteral("Select the Action"),
                                         advice + kCr + kCr + QStringLiteral("What is the correct date for ") + date,
                                         {corrected, edit, cancel}, true, false, 1, false);
        // The choice is the position in the button list, counted from 1, so these tests must
        // change together with the order of the buttons.
        if (choice == 1)
            return takeReading(date, corrected);
        if (choice == 2)
            return editDate(date);
        return false;
    }
    if (found == kDateFormatSepYear) {
        QString inOrder;
        QString swapped;
        ZDateCandidates(date, separator, yearPart, inOrder, swapped);
        const int choice =
            ZChooseButton(QStringLiteral("Select the Action"),
                          advice + kCr + kCr + QStringLiteral("What is the correct format for this date: ") + date,
                          {inOrder, swapped, edit, cancel}, true, false, 1, false);
        if (choice == 1)
            return takeReading(date, inOrder);
        if (choice == 2)
            return takeReading(date, swapped);
        if (choice == 3)
            return editDate(date);
        return false;
    }
    // Without a year position there is no reading to offer. ZFindDateFormat has already warned
    // about the date.
    return editDate(date);
}

bool ZFixMeetingDate(QString& date, int meetingNo, bool onlyWhenFixed)
{
    const bool fixed = ZFixDateText(date);
    // With onlyWhenFixed false the row is written even after a cancelled repair, with the date as
    // it then stands.
    if (fixed || !onlyWhenFixed)
        ZSqlExec1(QStringLiteral("update MEETING set THEDATE=:THEDATE where MEETINGNO=:MEETINGNO"),
                  {{QStringLiteral("THEDATE"), date}, {QStringLiteral("MEETINGNO"), meetingNo}});
    return fixed;
}
