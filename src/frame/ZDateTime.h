// Dates and times: the fixed yyyy/MM/dd form, elapsed times, month names, range checks, the start
// time and memo lines of the long-task windows.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// A date-time value: days since 1899-12-30, the fraction the time of day; below 0 means no date.
// Before the epoch the whole part counts the days back and the fraction's size is the time of day.
// Routines that turn a value into a calendar date throw platform::RangeError outside 0001..9999.
using TDateTime = double;

// The local time as a value, to the millisecond; -1 (no date) for an invalid QDateTime.
TDateTime ZToDateTime(const QDateTime& value);
// The value as local time, to the millisecond; an invalid QDateTime for a value below 0.
QDateTime ZFromDateTime(TDateTime value);
TDateTime ZNow();  // through the clock seam

// "yyyy/MM/dd"; an empty text for a value below 0.
QString ZDateToStr(TDateTime value);
// "dd/MM/yyyy", whatever the value.
QString ZDateToStrDMY(TDateTime value);
// Accuracy 0: the date; 1: "hh:nn", the seconds rounded into the minutes; 2: "hh:nn:ss".
// The end of the day is held at 23:59 (23:59:59); empty for a value below 0 or an unknown accuracy.
QString ZDateTimeToText(int accuracy, TDateTime value);
// "yyyy/MM/dd HH:nn.ss", the seconds not rounded.
QString ZDateTimeStamp(TDateTime value);
// "01h 02m 03s 004": the time of day of the difference; an end before the start is reported first.
QString ZElapsedText(TDateTime start, TDateTime end);
// True and the date (at midnight) for a typed "yyyy/MM/dd" (or "yyyy/MM/d") of a real calendar
// day whose year lies in the window around the clock's year; false and 0 otherwise.
bool ZIsValidDateText(const QString& text, TDateTime& date);
bool ZIsDateText(const QString& text);
// ZIsValidDateText, reporting error 439777 when the text is not a valid date.
bool ZStrToDateChecked(const QString& text, TDateTime& date);
// The date of a valid date text; 0 after the report otherwise.
TDateTime ZStrToDate(const QString& text);
// True when the text holds nothing but "-", "/", "." and blanks.
bool ZIsEmptyDate(const QString& text);
// True, after a warning on how to set the date format, when the text holds other than digits and "/".
bool ZCheckDateChars(const QString& text);
// The number (1..12) of an English three-letter month name, any case. On failure the month is 0
// (wrong length, only with the message) or -1 (unknown), and the message says why when asked for.
bool ZMonthFromName(const QString& name, int& month, QString& message, bool withMessage);
// The month number of a three-letter name; error 665539 and 0 or -1 when it is none.
int ZMonthNumber(const QString& name);
// True for -12..24; otherwise a warning and false.
bool ZIsValidTimezone(int hours);
// Reports error 29269 for an accuracy above 2.
void ZCheckTimeAccuracy(int accuracy);

// The lines a memo holds for a text: split at CR LF, CR or LF; a final line break adds no line
// and an empty text has none.
QStringList ZMemoLines(const QString& text);

// "Started " and the time of day as hh:nn.
QString ZStartedText(TDateTime now);
