// Repair of date texts that are not "yyyy/MM/dd": separator, year and day found, the fix offered.
#pragma once

#include <QString>
#include <QStringList>

// Results of the format search.
inline constexpr int kDateFormatNone = 0;      // no separator that gives three parts
inline constexpr int kDateFormatSep = 1;       // separator, but no year
inline constexpr int kDateFormatSepYear = 2;   // separator and year
inline constexpr int kDateFormatFull = 3;      // separator, year and day

// A part that reads as an integer from 1001 to 2999.
bool ZIsYearText(const QString& part);
// A part that reads as an integer from 13 to 31: it cannot be a month.
bool ZIsDayAbove12(const QString& part);

// The separator (first non-digit; "/" when none divides the date in three) and the year position (1-3).
int ZDateSepAndYear(const QString& date, QString& separator, int& yearPart);
// The position of a part above 12 other than the year; 3 when found, 2 when not, 0 after an error.
int ZFindDayPart(const QString& date, const QString& separator, int yearPart, int& dayPart);
// The separator, year and day positions that hold for a list of dates (warnings when they cannot be told).
int ZFindDateFormat(const QStringList& dates, QString& separator, int& yearPart, int& dayPart);
// "yyyy/MM/dd" from the parts at the given positions.
QString ZDateFromParts(const QString& date, const QString& separator, int yearPart, int monthPart, int dayPart);
// The two readings of a date whose day cannot be told: year, then the other parts in order / swapped.
void ZDateCandidates(const QString& date, const QString& separator, int yearPart, QString& inOrder,
                     QString& swapped);

// Lets the user correct an invalid date text; true when the date was replaced.
bool ZFixDateText(QString& date);
// ZFixDateText, then writes the date to the meeting (unless nothing was fixed and onlyWhenFixed is set);
// gives the result of ZFixDateText.
bool ZFixMeetingDate(QString& date, int meetingNo, bool onlyWhenFixed);
