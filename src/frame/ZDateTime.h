// Dates and times: the fixed yyyy/MM/dd form, elapsed times, month names, range checks.
#pragma once

#include <QDateTime>
#include <QString>

// A date-time value: days since 1899-12-30, the fraction the time of day; below 0 means no date.
using TDateTime = double;

TDateTime ZToDateTime(const QDateTime& value);
QDateTime ZFromDateTime(TDateTime value);
TDateTime ZNow();  // through the clock seam

QString ZDateToStr(TDateTime value);
QString ZDateToStrDMY(TDateTime value);
QString ZDateTimeToText(int accuracy, TDateTime value);
QString ZDateTimeStamp(TDateTime value);
QString ZElapsedText(TDateTime start, TDateTime end);
bool ZIsValidDateText(const QString& text, TDateTime& date);
bool ZIsDateText(const QString& text);
bool ZStrToDateChecked(const QString& text, TDateTime& date);
TDateTime ZStrToDate(const QString& text);
bool ZIsEmptyDate(const QString& text);
bool ZCheckDateChars(const QString& text);
bool ZMonthFromName(const QString& name, int& month, QString& message, bool withMessage);
int ZMonthNumber(const QString& name);
bool ZIsValidTimezone(int hours);
void ZCheckTimeAccuracy(int accuracy);
