// Small text operations: cutting, padding, filters, number texts, random texts, spelling.
#include "frame/Zstring.h"

#include "frame/ZGeneral.h"
#include "frame/Zpopup.h"
#include "platform/RangeError.h"
#include "platform/Random.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace {
// Takes QString values and returns new ones, while gDecimalSeparator and gFormatsForced hold the
// number settings that last between calls. Integer texts pass through integerBody and scanInteger,
// so the test ZIsInteger and the conversion ZStrToInt agree on what is a number. Real texts are
// checked by isRealSyntax, then read by shortDecimal when they are short and by std::from_chars
// otherwise. Bad integers are reported in a box and replaced by a fallback value, whereas bad
// reals raise ZConvertError.
const QString kDigits = QStringLiteral("0123456789");

// Process-wide number formats as the text-to-number conversion sees them.
QChar gDecimalSeparator = QLatin1Char('.');
// Chooses the message of ZStrToExtended when the separator is not ".": a warning when true, a
// numbered error when false.
bool gFormatsForced = false;

// Trims blanks and control characters (everything up to the blank) from both ends.
QString trimControls(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Compares character codes, so a no-break space (U+00A0) stays, which QString::trimmed would
    // remove.
    while (start < end && text.at(start).unicode() <= ' ')
        ++start;
    while (end > start && text.at(end - 1).unicode() <= ' ')
        --end;
    return text.mid(start, end - start);
}

// Accepts ASCII digits only, unlike QChar::isDigit, because the callers get the digit's value by
// subtracting the code of "0".
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The outcome of scanning an integer text in the runtime's syntax.
struct IntScan {
    bool ok = false;
    qint32 value = 0;      // the value on success
    // On overflow this keeps the last magnitude that still fitted: "2147483648" fails at its final
    // digit and leaves 214748364.
    quint32 partial = 0;   // the magnitude read before the first bad character
};

// Leading blanks, an optional sign, then decimal digits or a hexadecimal number introduced by
// "$", "0x" or "0X". A bare "x" does not start a number, so that a text such as "x1" is not an
// integer. Decimal values must fit 32 bits signed; hexadecimal ones may use all 32 bits and wrap.
IntScan scanInteger(const QString& text)
{
    IntScan scan;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && text.at(i) == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // Catches "", "-", "$" and "0x", which would otherwise skip the loop and pass as 0.
    if (i >= n)
        return scan;  // nothing after the sign or the hexadecimal mark

    quint64 magnitude = 0;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        int digit = -1;
        if (isAsciiDigit(c))
            digit = c.unicode() - '0';
        else if (hex && c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))
            digit = c.toUpper().unicode() - 'A' + 10;
        if (digit < 0)
            return scan;
        // Cannot overflow: magnitude is at most 0xFFFFFFFF before each round, and 16 times that
        // plus 15 fits easily in 64 bits.
        const quint64 next = magnitude * (hex ? 16 : 10) + quint64(digit);
        // The negative limit is one higher, so "-2147483648" is accepted while "2147483648" is
        // not.
        const quint64 limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
        if (next > limit)
            return scan;
        magnitude = next;
        scan.partial = quint32(magnitude);
    }
    scan.ok = true;
    // A hexadecimal value is reinterpreted as signed 32 bits: "$FFFFFFFF" gives -1 and
    // "-$FFFFFFFF" gives 1. Working in 64 bits keeps the negation of -2147483648 from overflowing.
    const qint64 signedValue = hex ? qint64(qint32(quint32(magnitude))) : qint64(magnitude);
    scan.value = qint32(negative ? -signedValue : signedValue);
    return scan;
}

// Steps shared by the integer test and conversion: the trimmed text with one final "." dropped,
// or nothing when the text reads as 0 outright (empty or ".").
std::optional<QString> integerBody(const QString& text)
{
    QString body = trimControls(text);
    if (body.isEmpty() || body == QLatin1String("."))
        return std::nullopt;
    // Only one point goes: "12." becomes "12", while ".." becomes "." and then fails the scan.
    if (body.endsWith(QLatin1Char('.')))
        body.chop(1);
    return body;
}

// A sign, digits with at most one "." and at least one digit, and an optional exponent with digits:
// "1", "-1.", ".5", "+2.5e-3"; read by hand since performances pass here on every score.
bool isRealSyntax(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digits = [&] {
        const qsizetype start = i;
        while (i < n && isAsciiDigit(text.at(i)))
            ++i;
        return i - start;
    };
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    // Counts the digits on both sides of the point together, so "5." and ".5" pass and a lone "."
    // does not.
    qsizetype mantissa = digits();
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        if (digits() == 0)
            return false;
    }
    // Leftover characters make the text invalid: "1.2.3" stops at its second point, with i at 3 of
    // 5.
    return i == n;
}

// Powers of ten that extended precision holds exactly (5^27 still fits its 64-bit significand).
constexpr int kExactPowers = 28;
constexpr std::array<long double, kExactPowers> exactPowersOfTen()
{
    std::array<long double, kExactPowers> powers{};
    long double power = 1;
    for (long double& p : powers) {
        p = power;
        // The last round also computes 10^28, but that is not stored; the highest entry is 10^27.
        power *= 10;
    }
    return powers;
}

// A real without exponent and with at most 19 significant digits (its syntax already checked), read as an
// integer over a power of ten. Both are exact in extended precision, so the one division rounds exactly
// as the library reader does; nothing for other texts.
std::optional<long double> shortDecimal(const QString& text)
{
    static constexpr std::array<long double, kExactPowers> kPowers = exactPowersOfTen();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    int scale = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('.')) {
            point = true;
            continue;
        }
        if (!isAsciiDigit(c))
            return std::nullopt;
        // Counts zeros after the point as well, so it must come before the zero is skipped below:
        // "0.05" ends with mantissa 5 and scale 2, which is 5 / 100.
        if (point)
            ++scale;
        // Leading zeros are not significant and do not use up the 19 digits.
        if (mantissa == 0 && c == QLatin1Char('0'))
            continue;
        // Nineteen nines still fit in 64 bits unsigned, but twenty digits may not. Zeros at the
        // end do count.
        if (++digits > 19)
            return std::nullopt;
        mantissa = mantissa * 10 + (c.unicode() - u'0');
    }
    // The table ends at 10^27; longer fractions are left to the library reader.
    if (scale >= kExactPowers)
        return std::nullopt;
    const long double value = static_cast<long double>(mantissa) / kPowers[std::size_t(scale)];
    // The sign is applied after the division, so "-0" gives a negative zero.
    return negative ? -value : value;
}

// Changes a to z only; accented letters stay as they are, so ZSameText treats "é" and "É" as
// different.
QChar asciiUpper(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Cutting, padding and repeating.

QString ZLeft(const QString& text, int count)
{
    return text.left(platform::checkedRange<quint16>(count, "ZLeft count"));
}

QString ZRight(const QString& text, int count)
{
    // The signed 8-bit range allows at most 127 characters. Zero and negative counts need their
    // own answer, because QString::right returns the whole text for a negative count.
    const int n = platform::checkedRange<qint8>(count, "ZRight count");
    return n <= 0 ? QString() : text.right(n);
}

// Positions count from 1, and anything below 1 means the start: "abcd" from 3 gives "cd". A
// position past the end gives an empty text.
QString ZCopyFrom(const QString& text, int position)
{
    return text.mid(std::max(position, 1) - 1);
}

QString ZRepeatStr(const QString& text, int count)
{
    // Handled before the range check, so a negative count yields an empty text and never reaches
    // the unsigned 16-bit check.
    if (count <= 0)
        return {};
    return text.repeated(platform::checkedRange<quint16>(count, "ZRepeatStr count"));
}

QString ZPadLeft(const QString& text, int width, const QString& fill)
{
    const int w = platform::checkedRange<quint16>(width, "ZPadLeft width");
    if (text.size() >= w)
        return text;
    // The fill is repeated once for each missing character, so the result has exactly the asked
    // width only when the fill is a single character. A text that is already wide enough is never
    // cut.
    return ZRepeatStr(fill, w - int(text.size())) + text;
}

QString ZPadLeftSpaces(const QString& text, int width) { return ZPadLeft(text, width, QStringLiteral(" ")); }

QString ZPadRight(const QString& text, int width, const QString& fill)
{
    const int w = platform::checkedRange<quint16>(width, "ZPadRight width");
    if (text.size() >= w)
        return text;
    return text + ZRepeatStr(fill, w - int(text.size()));
}

QString ZPadRightSpaces(const QString& text, int width) { return ZPadRight(text, width, QStringLiteral(" ")); }

QString ZIntPadLeftWith(int value, int width, const QString& fill) { return ZPadLeft(ZIntToStr(value), width, fill); }

QString ZIntPadLeft(int value, int width) { return ZIntPadLeftWith(value, width, QStringLiteral(" ")); }

QString ZIntToStrZeros(int value, int width) { return ZIntPadLeftWith(value, width, QStringLiteral("0")); }

QString ZIntToStr(int value) { return QString::number(value); }

QString ZQuotedStr(const QString& text)
{
    QString inner = text;
    // Doubles each quote inside the text before the outer ones are added: O'Neil becomes
    // 'O''Neil'.
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString ZDoubleAmpersand(const QString& text)
{
    QString result = text;
    const qsizetype at = result.indexOf(QLatin1Char('&'));
    if (at >= 0)
        result.insert(at, QLatin1Char('&'));
    return result;
}

// Removes one final "/" and leaves a backslash alone; the text "/" becomes empty.
QString ZStripTrailingBackslash(const QString& text)
{
    // Paths of any length: long folder names must not stop the program.
    if (text.endsWith(QLatin1Char('/')))
        return text.left(text.size() - 1);
    return text;
}

QString ZBoolToStr(bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); }

// ---------------------------------------------------------------------------------------------
// Searching and comparing.

int ZLastPos(const QString& sought, const QString& text)
{
    // An empty sought text would otherwise be found at the end of the text.
    if (sought.isEmpty() || text.isEmpty())
        return 0;
    // Adding 1 makes the position count from 1 and turns the -1 of "not found" into 0: the last
    // "/" in "a/b/c" is at 4.
    return int(text.lastIndexOf(sought)) + 1;
}

bool ZStartsWith(const QString& text, const QString& prefix) { return text.startsWith(prefix, Qt::CaseSensitive); }

bool ZSameText(const QString& a, const QString& b)
{
    // Equal lengths are also what makes b.at(i) valid in the loop below.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiUpper(a.at(i)) != asciiUpper(b.at(i)))
            return false;
    return true;
}

int ZCommonPrefixLen(const QString& a, const QString& b, bool caseSensitive)
{
    const qsizetype n = std::min(a.size(), b.size());
    int count = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Folds case for all letters QChar knows, not just a to z as ZSameText does, so "é" and
        // "É" count as the same here.
        const bool same = caseSensitive ? a.at(i) == b.at(i) : a.at(i).toUpper() == b.at(i).toUpper();
        if (!same)
            break;
        ++count;
    }
    return count;
}

QString ZReplaceStr(const QString& text, const QString& sought, const QString& replacement)
{
    // An empty sought text would match at every position.
    if (sought.isEmpty())
        return text;
    QString result = text;
    if (replacement.contains(sought)) {
        // Repeating would never end: replace the occurrences of the original in one pass.
        result.replace(sought, replacement);
        return result;
    }
    // Replacing and searching again from the start, so that "  " -> " " shrinks a whole run.
    // A replacement that is not shorter could in principle feed itself for ever; a bound on
    // the number of rounds keeps the routine finite, and a last single pass finishes the job.
    const bool shrinks = replacement.size() < sought.size();
    qint64 rounds = 0;
    const qint64 maxRounds = 4 * qint64(text.size()) + 1000;
    qsizetype at = result.indexOf(sought);
    while (at >= 0) {
        if (!shrinks && ++rounds > maxRounds) {
            result.replace(sought, replacement);
            break;
        }
        // With "  " replaced by " ", a run of three blanks becomes two in the first round and one
        // in the second.
        result.replace(at, sought.size(), replacement);
        at = result.indexOf(sought);
    }
    return result;
}

// Tells whether element is one of the dot-separated parts of dotList, ignoring case. The dots put
// around both keep a part from matching inside a longer one: "AB" is found in "X.AB.Y" but not in
// "X.ABC". An element such as "A.B" matches two neighbouring parts.
bool ZPosDot(const QString& element, const QString& dotList, bool quiet)
{
    if (ZIsEmpty(element)) {
        if (!quiet)
            ZError(399290, QStringLiteral("Substring empty PosDots: ") + dotList);
        return false;
    }
    if (ZIsEmpty(dotList)) {
        if (!quiet)
            ZError(399209, QStringLiteral("Filter empty PosDots: ") + element);
        return false;
    }
    const QChar dot = QLatin1Char('.');
    // This report comes even when quiet is set, and the search then goes on with the doubled dots.
    if (element.startsWith(dot) || element.endsWith(dot) || dotList.startsWith(dot) || dotList.endsWith(dot))
        ZError(438787, QStringLiteral("ZPosDot will enclose in dots"));
    return (dot + dotList.toUpper() + dot).contains(dot + element.toUpper() + dot);
}

// Gives the position, counted from 1, of the first entry larger than value, or one past the end
// when all are smaller: for 10, 20, 30 the value 15 gives 2 and 35 gives 4. The list must be
// ascending, since only its last entry is tested for the second case. An empty list, or a value
// equal to the last entry, ends in the report and 0.
int FindPosLarger(int value, const std::vector<int>& ascending)
{
    const int n = int(ascending.size());
    if (n > 0 && ascending.back() < value)
        return n + 1;
    for (int i = 0; i < n; ++i)
        if (ascending[size_t(i)] > value)
            return i + 1;
    ZError(6782, QStringLiteral("FindPosLarger"));
    return 0;
}

// The index counts from 0 and is that of the first match; -1 means none. With loose set, case and
// surrounding blanks are ignored on both sides.
int ZIndexInArray(const QString& text, const QStringList& array, bool loose)
{
    const QString sought = loose ? trimControls(text).toUpper() : text;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString entry = loose ? trimControls(array.at(i)).toUpper() : array.at(i);
        if (entry == sought)
            return int(i);
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Character filters.

bool ZAllCharsIn(const QString& text, const QString& set)
{
    for (QChar c : text)
        if (!set.contains(c))
            return false;
    // An empty text passes too, which is why ZIsDigits tests for it separately.
    return true;
}

QString ZKeepChars(const QString& text, const QString& set)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (set.contains(c))
            result.append(c);
    return result;
}

QString ZDigitsOnly(const QString& text) { return ZKeepChars(text, kDigits); }

QString ZRemoveChars(const QString& text, const QString& set)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (!set.contains(c))
            result.append(c);
    return result;
}

QString ZLeadingChars(const QString& text, const QString& set)
{
    qsizetype n = 0;
    while (n < text.size() && set.contains(text.at(n)))
        ++n;
    return text.left(n);
}

QString ZLeadingDigits(const QString& text) { return ZLeadingChars(text, kDigits); }

QString ZFirstNumberText(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && !isAsciiDigit(text.at(start)))
        ++start;
    qsizetype end = start;
    while (end < text.size() && isAsciiDigit(text.at(end)))
        ++end;
    // Takes the first run of digits wherever it stands: "race 12b3" gives "12", and a text without
    // digits gives an empty one.
    return text.mid(start, end - start);
}

QString ZInitials(const QString& text)
{
    QString rest = trimControls(text);
    QString result;
    while (!rest.isEmpty()) {
        result.append(rest.at(0));
        // Cutting at the later of the first blank and the first comma passes ", " as one
        // separator: "Smith, John" leaves "John" and gives "SJ".
        const qsizetype cut = std::max(rest.indexOf(QLatin1Char(' ')), rest.indexOf(QLatin1Char(',')));
        if (cut < 0)
            break;
        rest = rest.mid(cut + 1);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Number tests and conversions.

bool ZIsDigits(const QString& text) { return !text.isEmpty() && ZAllCharsIn(text, kDigits); }

// True for an empty text, unlike ZIsDigits.
bool ZHasOnlyDigits(const QString& text) { return text == ZDigitsOnly(text); }

bool ZIsInteger(const QString& text)
{
    const std::optional<QString> body = integerBody(text);
    // No body means an empty text or ".", which counts as an integer because ZStrToInt reads it as
    // 0.
    return !body || scanInteger(*body).ok;
}

// The test runs first, so a text that is not an integer gives false without the error box of
// ZStrToInt.
bool ZIsPositiveInt(const QString& text) { return ZIsInteger(text) && ZStrToInt(text) > 0; }

bool ZIsNumber(const QString& text)
{
    const QString trimmed = trimControls(text);
    // Empty counts as a number, matching the 0 of ZStrToExtended. A text with a comma does not,
    // although ZStrToExtended would convert the comma after a report.
    return trimmed.isEmpty() || isRealSyntax(trimmed);
}

int ZStrToInt(const QString& text)
{
    const std::optional<QString> body = integerBody(text);
    if (!body)
        return 0;
    const IntScan scan = scanInteger(*body);
    if (scan.ok)
        return scan.value;
    ZStringError(6762, QStringLiteral("Not integer:") + *body);
    // The caller goes on with what was read before the bad character: "12a" gives 12 and "abc"
    // gives 0, each after the box.
    return qint32(scan.partial);
}

int ZStrToInteger(const QString& text) { return ZStrToInt(text); }

// "12 bis" gives 12. A text that does not start with a digit gives 0 without a report, since its
// leading part is empty.
int ZLeadingInt(const QString& text) { return ZStrToInt(ZLeadingDigits(text)); }

QString ZIncNumberText(const QString& text)
{
    if (!ZIsInteger(text)) {
        ZStringError(4289, QStringLiteral("Not an integer") + CR + text);
        return QStringLiteral("0");
    }
    // Added in 64 bits, so that 2147483647 becomes 2147483648 and does not overflow.
    const QString next = QString::number(qint64(ZStrToInt(text)) + 1);
    // Keeps the width of the old text by adding zeros in front: "009" gives "010", while "999"
    // grows to "1000".
    return next.size() < text.size() ? QString(text.size() - next.size(), QLatin1Char('0')) + next : next;
}

QString ZCommaToDot(const QString& text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return text;
    ZError(388132, QStringLiteral("The value contained the wrong decimal symbol: ") + CR + text + QStringLiteral(" >,<"));
    // Replaces the first comma only and keeps at most 10 characters after it. A second comma
    // within those stays, and ZStrToExtended then rejects the text.
    return text.left(comma) + QLatin1Char('.') + text.mid(comma + 1, 10);
}

long double ZStrToExtended(const QString& text)
{
    // The reading below uses "." whatever this setting says, so the block only reports and resets
    // it. Later calls stay quiet until ZSetDecimalSeparator changes it again.
    if (gDecimalSeparator != QLatin1Char('.')) {
        if (gFormatsForced)
            ZWarning(QStringLiteral("The program set the Decimal Symbol back from \"") + gDecimalSeparator
                     + QStringLiteral("\" to \".\"."));
        else
            ZError(464687, QStringLiteral("Environment variable DecimalSymbol was not initialised at startup."));
        gDecimalSeparator = QLatin1Char('.');
    }
    QString value = trimControls(text);
    if (value.isEmpty())
        return 0;
    if (value.contains(QLatin1Char(',')))
        value = ZCommaToDot(value);
    // Has to come before shortDecimal, which does not check for a second point and would read
    // "1.2.3" as 1.23.
    if (!isRealSyntax(value))
        throw ZConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(value).toStdString());
    if (const std::optional<long double> quick = shortDecimal(value))
        return *quick;
    // Read in the C locale whatever the machine's settings, to the full extended precision.
    QByteArray bytes = value.toLatin1();
    // std::from_chars accepts a leading minus but no plus.
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    long double result = 0;
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), result);
    // The syntax is already known to be right, so what fails here is a value outside the range of
    // long double, such as "1e99999".
    if (error != std::errc() || end != bytes.constData() + bytes.size())
        throw ZConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(value).toStdString());
    return result;
}

double ZStrToFloat(const QString& text) { return double(ZStrToExtended(text)); }

bool ZKeyToDigit(int keyCode, QString& digit)
{
    const int key = platform::checkedRange<quint16>(keyCode, "ZKeyToDigit keyCode");
    // These codes are the characters "0" to "9" themselves, so the code can be used directly as
    // the digit.
    if (key >= 48 && key <= 57) {
        digit = QChar(key);
        return true;
    }
    // A second row of codes, turned into a digit by subtraction: 101 gives "5".
    if (key >= 96 && key <= 105) {
        digit = QString::number(key - 96);
        return true;
    }
    // On failure the variable is overwritten with "?", so the caller must look at the result
    // before using it.
    digit = QStringLiteral("?");
    return false;
}

// ---------------------------------------------------------------------------------------------
// Random texts and spelling.

int ZRandomIndex(int n)
{
    if (n < 1)
        return 0;
    // Keeps 100 * n + 47 below the largest int; the highest n allowed is 21474836.
    if (n > (std::numeric_limits<int>::max() - 47) / 100)
        throw platform::RangeError(QStringLiteral("Range check error: ZRandomIndex n = %1").arg(n));
    // Hundredths from 0.52 to n + 0.47, rounded halves to even: 1..n with the ends a little rarer.
    const int draw = platform::randomInt(52, 100 * n + 47);
    int whole = draw / 100;
    const int hundredths = draw % 100;
    // Exactly half goes to the even neighbour: draws of 150 and 250 both give 2, while 251 gives
    // 3. For n = 3 the lowest draw, 52, gives 1 and the highest, 347, gives 3.
    if (hundredths > 50 || (hundredths == 50 && whole % 2 == 1))
        ++whole;
    return whole;
}

QString ZRandomChars(int count, const QString& set)
{
    QString result;
    if (set.isEmpty())
        return result;
    // The index is at most size - 1, so at() stays in range, and a set of one character gives
    // index 0. A count of 0 or less gives an empty text.
    for (int k = 0; k < count; ++k)
        result.append(set.at(ZRandomIndex(int(set.size()) - 1)));
    return result;
}

QString ZRandomDigits(int count) { return ZRandomChars(count, kDigits); }

// The set has no I, L, O or Q.
QString ZRandomLetters(int count) { return ZRandomChars(count, QStringLiteral("ABCDEFGHJKMNPRSTUVWXYZ")); }

QString ZSpellMilitary(const QString& text)
{
    // The place of a character in key is the index of its word in words. An addition needs the
    // same place in both, and the array size of 51 has to grow with it.
    static const QString key = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ,.:;_-'\"/\\#*$&");
    static const std::array<const char*, 51> words = {
        "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India", "Juliet", "Kilo",
        "Lima", "Mike", "November", "Oscar", "Papa", "Quebec", "Romeo", "Sierra", "Tango", "Uniform", "Victor",
        "Whiskey", "Xray", "Yankee", "Zulu", "Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven",
        "Eight", "Nine", "space", "comma", "dot", "colon", "semicolon", "underscore", "minus", "quote",
        "doublequote", "slash", "backslash", "hash", "star", "dollar", "ampersand"};
    QStringList items;
    for (QChar c : text.toUpper()) {
        const qsizetype at = key.indexOf(c);
        // A character without a word is put in double quotes as it is: "a1?" gives Alpha, One,
        // "?".
        items.append(at >= 0 ? QString::fromLatin1(words[size_t(at)]) : QLatin1Char('"') + c + QLatin1Char('"'));
    }
    return items.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------------------------------------
// The utilities' own error box and the process's number formats.

void ZStringError(int number, const QString& text)
{
    // Unlike ZError this adds no mark, does not beep and does not need the support data, so it
    // also works before the globals exist.
    ZMessageDlgCentered(QStringLiteral("ZError:") + QString::number(number) + QStringLiteral(":\n") + text, mtError,
                        ZDlgButtons::Ok);
}

bool xFormatsForced() { return gFormatsForced; }
void ZSetFormatsForced(bool forced) { gFormatsForced = forced; }

QChar ZDecimalSeparator() { return gDecimalSeparator; }
// Any value other than "." lasts only until the next ZStrToExtended, which reports it and sets "."
// again.
void ZSetDecimalSeparator(QChar separator) { gDecimalSeparator = separator; }
