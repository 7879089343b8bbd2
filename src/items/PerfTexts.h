// Performance kinds and texts, electronic third digits, result status codes and the team-score basis.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The text form of an item's performances: 1 h:mm:ss.dd, 2 mm:ss.dd, 3 m:ss.dd, 4 ss.dd, 5 s.dd, 6 mm.dd metres,
// 7 m.dd metres, 8 points 00000; 0 when it could not be found (after an error).
int ZItemPerfType(const QString& code);

// True when nothing but blanks, ":", ".", "0", "-" and "+" is in the text.
bool ZPerfIsZero(const QString& text);
// Seconds, metres or points of a performance text ("1:02:03.45" -> 3723.45, "10,23" -> 10.23).
// A text that is no number raises ZConvertError (frame/Zstring.h); a bad seconds part gives 0 after error 5582.
double ZPerfToFloat(const QString& text);
// Only ":,.0-9", no "." before the first ":", and readable by ZPerfToFloat.
bool ZPerfLooksValid(const QString& text);
// The text read and written again in the item's form (two decimals); an invalid text comes back unchanged
// after error 33113. A track item's time is rounded up to the next hundredth in decimal arithmetic
// ("10.451" -> "10.46", "10.450" -> "10.45"), as fully automatic times are.
QString ZPerfNormalise(const QString& code, const QString& text);

// A time text read exactly: whole thousandths of a second (digits beyond the thousandths round it up) and
// the number of decimals the text gives. None for a text that is not digits with at most two ":" and one
// "." (the first "," read as "."), or too long to be a time.
struct TPerfDecimal {
    qint64 thousandths = 0;
    int decimals = 0;
};
std::optional<TPerfDecimal> ZPerfReadDecimal(const QString& text);
// The THIRD_DIGIT of a track item's time: the thousandths digit of the time rounded up to whole thousandths
// when the text gives thousandths ("10.451" -> "1", "10.450" -> "0"), else empty; empty for a field item.
QString ZPerfThirdDigit(const QString& code, const QString& text);

// A value written in the item's form, rounded to two (or three) decimals before it is split into hours and minutes.
QString ZFloatToPerf(const QString& code, bool threeDecimals, double value);
QString ZFloatToPerf2(const QString& code, double value);
QString ZFloatToPerf3(const QString& code, double value);

// A two-decimal time refined with its thousandths digit ("10.23" + "4" -> "10.224", + "0" -> "10.230").
QString ZThirdDigitPerf(const QString& code, const QString& perf, const QString& thirdDigit);
// The refined fraction of a sprint time from its decimal point on (".224").
QString ZThirdDigitFraction(const QString& perf, const QString& thirdDigit);
// The performance, followed by " (.224)" when there is a third digit.
QString ZPerfWithThirdDigit(const QString& perf, const QString& thirdDigit);
// True only in the application "KSUP".
bool ZShowsThirdDigit();
// The performance for status 0, "(UOF) " + performance for 5, else the status text and ": " + reason.
QString ZPerfStatusText(const QString& perf, const QString& thirdDigit, int status, const QString& reason);

// "" for 0, "Disq" 1, "DNR", "DNS", "DNF", "UOF", "NRA", "NM", "NT", "OIA", "DNSA", "UNDF" 11; else error 5885, "".
QString ZStatusText(int code);
// The code of a status text (exact, case-sensitive; "DIS" and "DQ" also 1); an empty text 0, unknown texts 11.
int ZStatusCode(const QString& text);
bool ZStatusIsKnown(const QString& text);

// True when basis > 0; otherwise false after the mode's message (0 none, 1 info, 2 warning, 3 error 367560).
bool ZTeamScoreBasisDefined(int basis, int messageMode);
// True for 1 and 2; other values but 99 warn first.
bool ZTeamScoreBasisValid(int basis);
bool ZTeamScoreBasisInvalid(int basis);
