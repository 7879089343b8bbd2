// Small text operations: cutting, padding, filters, number texts, random texts, spelling.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

// The carriage return that breaks the lines of message texts, files and SQL texts.
inline constexpr QChar CR = u'\r';
// The text of a Latin-1 literal.
inline QString str(const char* text) { return QString::fromLatin1(text); }

// Texts count positions from 1. Narrow widths are part of the interface: a count or width
// outside its range raises platform::RangeError.

// Cutting, padding and repeating.
QString ZLeft(const QString& text, int count);             // count 0..65535
QString ZRight(const QString& text, int count);            // count -128..127
QString ZCopyFrom(const QString& text, int position);
QString ZRepeatStr(const QString& text, int count);        // count <= 65535
QString ZPadLeft(const QString& text, int width, const QString& fill);   // width 0..65535
QString ZPadLeftSpaces(const QString& text, int width);
QString ZPadRight(const QString& text, int width, const QString& fill);
QString ZPadRightSpaces(const QString& text, int width);
QString ZIntPadLeftWith(int value, int width, const QString& fill);
QString ZIntPadLeft(int value, int width);
QString ZIntToStrZeros(int value, int width);
QString ZIntToStr(int value);
QString ZQuotedStr(const QString& text);
QString ZDoubleAmpersand(const QString& text);
// The text without one trailing "/"; any length.
QString ZStripTrailingBackslash(const QString& text);
QString ZBoolToStr(bool flag);

// Searching and comparing.
int ZLastPos(const QString& sought, const QString& text);
bool ZStartsWith(const QString& text, const QString& prefix);
bool ZSameText(const QString& a, const QString& b);
int ZCommonPrefixLen(const QString& a, const QString& b, bool caseSensitive);
// Replaces the first occurrence and searches again from the start until none is left, so "  " -> " "
// shrinks a run of blanks to one. A replacement that holds the sought text is applied in one pass.
QString ZReplaceStr(const QString& text, const QString& sought, const QString& replacement);
// True when the element is one of the dot-separated list's elements, ignoring case.
bool ZPosDot(const QString& element, const QString& dotList, bool quiet = false);
// The 1-based position of the first entry above the value; size + 1 when the last is below it.
int FindPosLarger(int value, const std::vector<int>& ascending);
// The 0-based index of the first equal entry, -1 when none; loose trims and ignores case.
int ZIndexInArray(const QString& text, const QStringList& array, bool loose);

// Character filters.
bool ZAllCharsIn(const QString& text, const QString& set);
QString ZKeepChars(const QString& text, const QString& set);
QString ZDigitsOnly(const QString& text);
QString ZRemoveChars(const QString& text, const QString& set);
QString ZLeadingChars(const QString& text, const QString& set);
QString ZLeadingDigits(const QString& text);
QString ZFirstNumberText(const QString& text);
QString ZInitials(const QString& text);

// Number tests and conversions.
bool ZIsDigits(const QString& text);
bool ZHasOnlyDigits(const QString& text);
// Integer texts are trimmed; an empty text and "." read as 0, one final "." is dropped, and
// "$", "0x" or "0X" introduce a hexadecimal number.
bool ZIsInteger(const QString& text);
bool ZIsPositiveInt(const QString& text);
bool ZIsNumber(const QString& text);
// The value of an integer text; otherwise error box 6762 and the digits read before the fault.
int ZStrToInt(const QString& text);
int ZStrToInteger(const QString& text);
int ZLeadingInt(const QString& text);
// The integer text plus one, keeping its width with leading zeros; "0" after error box 4289.
QString ZIncNumberText(const QString& text);
// A comma reported (388132) and turned into "." with at most ten characters after it.
QString ZCommaToDot(const QString& text);

// A real text as a number. A text that is not a number raises ZConvertError.
long double ZStrToExtended(const QString& text);
double ZStrToFloat(const QString& text);
bool ZKeyToDigit(int keyCode, QString& digit);             // keyCode 0..65535

// Raised by ZStrToExtended for a text that is not a real number.
class ZConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Random texts and spelling.
// A whole number from 1 to n from the process-wide generator, the two ends a little rarer.
int ZRandomIndex(int n);
// Count characters drawn from the set; its first character is never drawn.
QString ZRandomChars(int count, const QString& set);
QString ZRandomDigits(int count);
QString ZRandomLetters(int count);
QString ZSpellMilitary(const QString& text);

// The utilities' own error box: no mark, no beep.
void ZStringError(int number, const QString& text);

// Set once by ZForceLocaleFormats at start-up; read by ZStrToExtended.
bool xFormatsForced();
void ZSetFormatsForced(bool forced);

// The process's decimal separator as ZStrToExtended sees it ("." once formats are forced).
QChar ZDecimalSeparator();
void ZSetDecimalSeparator(QChar separator);
