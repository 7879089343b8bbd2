// Performance kinds and texts, electronic third digits, result status codes and the team-score basis.
#include "items/PerfTexts.h"

#include "frame/ZAppGlobals.h"
#include "frame/ZGeneral.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "items/ItemTypes.h"

#include <QStringView>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Set by the first kind asked for in the swimming programs, where the "W" mark is expected on every item.
bool gWMarkChecked = false;

// Accepts a decimal comma. Only the first one is changed, so "1,2,3" becomes "1.2,3" and still
// does not read as a number.
QString firstCommaToDot(const QString& text)
{
    QString result = text;
    const qsizetype at = result.indexOf(QLatin1Char(','));
    if (at >= 0)
        result[at] = QLatin1Char('.');
    return result;
}

// The kind decides how unitsToPerf writes a value: 1 is h:mm:ss.cc, 2 mm:ss.cc, 3 m:ss.cc, 4
// ss.cc, 6 two digits before the point, 7 one digit, and 8 points. A 0 follows a reported error.
// The order of the tests matters: the "W" mark goes before the groups, and field groups return
// before ZItemDistance, which reports an error for them.
int perfType(const QString& code)
{
    if (ZIsMarbletsApp()) {
        if (!gWMarkChecked) {
            // Set before the test, so only the first code of a run is examined, whether or not it
            // passes.
            gWMarkChecked = true;
            if (!ZItemHasW(code))
                ZError(639454, QStringLiteral("The Itemcode does not end in \"W\"") + CR + code + CR
                                   + QStringLiteral("We will not pop this up again"));
        }
    } else if (ZItemHasW(code)) {
        ZError(639454, QStringLiteral("The Itemcode end in \"W\"") + CR + code);
    }

    if (ZItemHasW(code)) {
        // Relays count with the whole race: a 4X100 relay has distance 400 and gets kind 3, while
        // a single 25 gets kind 4 and 1500 gets kind 2.
        const int d = ZItemDistance(code);
        if (d <= 25)
            return 4;
        if (d < 500)
            return 3;
        if (d < 3000)
            return 2;
        return 1;
    }

    const QString group = ZItemGroup(code);
    if (group == QLatin1String("NTH"))
        return 8;
    if (group == QLatin1String("SLM"))
        return 2;
    // The triple jump is picked out by name before the other jumps, because it needs two digits
    // before the point ("12.34") where they get one ("7.12").
    if (group == QLatin1String("THR") || ZItemName(code) == QLatin1String("Tripple"))
        return 6;
    if (group == QLatin1String("JMP"))
        return 7;

    // Marked items move to minutes at shorter distances than the general rule below: 100 m already
    // gets kind 3 here but kind 4 there, and 800 m gets kind 2 instead of 3.
    if (ZItemIsDisabled(code)) {
        const int d = ZItemDistance(code);
        if (group == QLatin1String("SCT")) {
            if (d <= 800)
                return 3;
            ZError(55733, QStringLiteral("Invalid scooter: ") + code);
            return 0;
        }
        if (group == QLatin1String("REL")) {
            if (d <= 1600)
                return 3;
            ZError(56567, QStringLiteral("Invalid disabled relay: ") + code);
            return 0;
        }
        if (d < 100)
            return 4;
        if (d < 800)
            return 3;
        if (d <= 42200)
            return 2;
        ZError(76567, QStringLiteral("Invalid disbaled running: ") + code);
        return 0;
    }

    if (group == QLatin1String("WLK"))
        return ZItemDistance(code) <= 5000 ? 2 : 1;

    // The limits apply to the whole race, not to a leg: 4 x 50 is 200 and gets kind 4, 4 x 100 is
    // 400 and gets kind 3, and 4 x 1500 is 6000, the last distance with kind 2.
    if (ZIsRelayGroup(group)) {
        const int d = ZItemDistance(code);
        if (d <= 300)
            return 4;
        if (d <= 1400)
            return 3;
        if (d <= 6000)
            return 2;
        ZError(5647, QStringLiteral("Invalid relay: ") + code);
        return 0;
    }

    // Handled before the distance rules because names such as "X_Cntry" and "Biathle" carry no
    // distance.
    if (group == QLatin1String("XCN") || group == QLatin1String("BIA"))
        return 2;

    const int d = ZItemDistance(code);
    const int age = ZStrToInt(ZItemAge(code));
    if (d <= 250)
        return 4;
    // Between 251 and 300 m the age decides: 300 m is written in plain seconds from age 15 and as
    // m:ss.cc for younger athletes.
    if (d <= 300 && age > 14)
        return 4;
    if (d <= 1400)
        return 3;
    if (d < 20000)
        return 2;
    return 1;
}

// Zero-padded to at least width digits.
QString padded(long long value, int width)
{
    // The width is a minimum, so longer numbers are not cut. Callers take a minus sign off first,
    // since it would use up one place of the width.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Whole hundredths (or thousandths) written in the form of a performance kind.
QString unitsToPerf(int kind, long long units, bool threeDecimals);

}  // namespace

// Stops exceptions from perfType here: a code that cannot be taken apart gives error 9022 and kind
// 0, which unitsToPerf writes like kind 1.
int ZItemPerfType(const QString& code)
{
    try {
        return perfType(code);
    } catch (const std::exception&) {
        ZError(9022, QStringLiteral("Error itemcode:") + code);
        return 0;
    }
}

// Looks only at the characters, so "0:00.00", a lone "-" and an empty text all count as zero.
bool ZPerfIsZero(const QString& text)
{
    for (const QChar c : text)
        if (!QStringLiteral(" :.0-+").contains(c))
            return false;
    return true;
}

// Gives seconds for times and the plain number for other texts. A text without a colon, or with
// unreadable minutes or hours, can throw ZConvertError to the caller; only the final seconds part
// is caught, giving error 5582 and 0.
double ZPerfToFloat(const QString& text)
{
    QString value = text.trimmed();
    if (ZPerfIsZero(value))
        return 0;
    value = firstCommaToDot(value);
    if (value.startsWith(QLatin1Char('M')))
        ZError(104561, QStringLiteral("Filter out manually stopped times for Timetronics: ") + text);
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return double(ZStrToExtended(value));

    // Completes the fraction without changing the value: "1:05" becomes "1:05.000", and in "1:05."
    // the extra zero gives the point a digit to stand before.
    value += value.contains(QLatin1Char('.')) ? QStringLiteral("0") : QStringLiteral(".000");
    long double result = ZStrToExtended(value.left(colon)) * 60;
    QString rest = value.mid(colon + 1);
    const qsizetype second = rest.indexOf(QLatin1Char(':'));
    // With a second colon the first part was hours. For "1:02:03.5" the 60 from above becomes (60
    // + 2) * 60 = 3720, and the rest makes it 3723.5.
    if (second >= 0) {
        result = (result + ZStrToExtended(rest.left(second))) * 60;
        rest = rest.mid(second + 1);
    }
    try {
        return double(result + ZStrToExtended(rest));
    } catch (const ZConvertError&) {
        ZError(5582, QStringLiteral("Invalid format: ") + text);
        return 0;
    }
}

// Checks the characters, then the order of point and colon, and finally tries a real reading, so a
// text that passes the first two can still fail. Signs and blanks are refused, but an empty text
// passes because it reads as zero.
bool ZPerfLooksValid(const QString& text)
{
    const QString dotted = firstCommaToDot(text);
    for (const QChar c : dotted)
        if (!QStringLiteral(":,.0123456789").contains(c))
            return false;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (dot >= 0 && colon >= 0 && dot < colon)
        return false;
    try {
        ZPerfToFloat(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString ZPerfNormalise(const QString& code, const QString& text)
{
    if (ZIsEmpty(text))
        ZError(331130, QStringLiteral("The performance is empty"));
    if (!ZPerfLooksValid(text)) {
        ZError(33113, QStringLiteral("The performance does not look right: ") + text);
        // Reading it would fail; the caller keeps what it has.
        return text;
    }
    const int kind = ZItemPerfType(code);
    // Times are rounded up to the next hundredth: 11.301 is 11301 thousandths, and (11301 + 9) /
    // 10 gives 1131, written "11.31", while 11.300 stays "11.30". Field items, points and times
    // that ZPerfReadDecimal declines go through the floating reading below, which rounds to the
    // nearest hundredth.
    if (ZItemIsTrack(code) && kind >= 1 && kind <= 5) {
        // Whole units all the way: a binary reading would turn 11.305 into 11.30499... and lose the hundredth.
        if (const std::optional<TPerfDecimal> time = ZPerfReadDecimal(text))
            return unitsToPerf(kind, (time->thousandths + 9) / 10, false);
    }
    return ZFloatToPerf2(code, ZPerfToFloat(text));
}

// Reads a time in whole numbers, without binary fractions, and returns nothing instead of
// reporting an error. It takes at most three parts between colons; ".5" and "5." are accepted, but
// an empty part before a colon is not.
std::optional<TPerfDecimal> ZPerfReadDecimal(const QString& text)
{
    const QString value = firstCommaToDot(text.trimmed());
    const QStringList parts = value.split(QLatin1Char(':'));
    if (value.isEmpty() || parts.size() > 3 || value.size() > 30)
        return std::nullopt;
    const auto digitsOnly = [](const QString& digits) {
        for (const QChar c : digits)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        // Nine digits per part keep toLongLong and the later multiplications well inside 64 bits.
        // The fraction has its own check because it may be longer.
        return digits.size() <= 9;
    };
    qint64 seconds = 0;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].isEmpty() || !digitsOnly(parts[i]))
            return std::nullopt;
        // Each colon multiplies what has been gathered by 60, so "1:02:03.5" gives 60, then (60 +
        // 2) * 60 = 3720 before the last part is added.
        seconds = (seconds + parts[i].toLongLong()) * 60;
    }
    const QString last = parts.last();
    const qsizetype dot = last.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? last : last.left(dot);
    const QString fraction = dot < 0 ? QString() : last.mid(dot + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || !digitsOnly(whole) || fraction.contains(QLatin1Char('.')))
        return std::nullopt;
    for (const QChar c : fraction)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    TPerfDecimal time;
    // Counts the digits as written, so "11.30" and "11.300" have equal thousandths but differ
    // here; ZPerfThirdDigit relies on that.
    time.decimals = int(fraction.size());
    qint64 thousandths = (seconds + whole.toLongLong()) * 1000 + (fraction + QStringLiteral("000")).left(3).toLongLong();
    // Any digit beyond the thousandths is part of the time still to come.
    const QStringView beyond = QStringView(fraction).mid(std::min<qsizetype>(3, fraction.size()));
    // Rounds up like the hundredths in ZPerfNormalise: 11.3001 becomes 11301 thousandths, while
    // 11.3000 stays at 11300.
    if (std::any_of(beyond.begin(), beyond.end(), [](QChar c) { return c != QLatin1Char('0'); }))
        ++thousandths;
    time.thousandths = thousandths;
    return time;
}

// "11.305" gives "5". With fewer than three decimals the result is empty rather than "0", because
// ZThirdDigitPerf treats an unknown digit and a measured zero differently.
QString ZPerfThirdDigit(const QString& code, const QString& text)
{
    if (!ZItemIsTrack(code))
        return {};
    const std::optional<TPerfDecimal> time = ZPerfReadDecimal(text);
    if (!time || time->decimals < 3)
        return {};
    return QString::number(time->thousandths % 10);
}

QString ZFloatToPerf(const QString& code, bool threeDecimals, double value)
{
    const int kind = ZItemPerfType(code);
    if (kind == 8) {
        const long long points = static_cast<long long>(std::nearbyint(value));
        // The sign is set before the padding, so -45 points become "-00045".
        return points < 0 ? QLatin1Char('-') + padded(-points, 5) : padded(points, 5);
    }
    if (threeDecimals && kind > 5)
        ZError(461090, QStringLiteral("Refining to 3 Digits only apply to times"));

    // Round once to the written precision so that 59.996 s carries into the minutes ("1:00.00").
    const long long scale = threeDecimals ? 1000 : 100;
    return unitsToPerf(kind, static_cast<long long>(std::nearbyint(value * double(scale))), threeDecimals);
}

namespace {

// Takes hours, then minutes, off the whole units and leaves seconds or metres. For kind 1, 372350
// hundredths give 1 hour with 12350 left, then 2 minutes with 350 left, hence "1:02:03.50". The
// sign goes first so that the divisions and remainders work on a positive number.
QString unitsToPerf(int kind, long long units, bool threeDecimals)
{
    const int decimals = threeDecimals ? 3 : 2;
    const long long scale = threeDecimals ? 1000 : 100;
    QString result;
    if (units < 0) {
        result = QStringLiteral("-");
        units = -units;
    }
    if (kind <= 1) {
        const long long hours = units / (3600 * scale);
        units -= hours * 3600 * scale;
        result += QString::number(hours) + QLatin1Char(':');
    }
    // Kind 4 and above skip the minutes, so 75.2 seconds in kind 4 become "75.20". Kind 2 has no
    // hours, so its minutes may run past 59.
    if (kind <= 3) {
        const long long minutes = units / (60 * scale);
        units -= minutes * 60 * scale;
        result += padded(minutes, kind == 3 ? 1 : 2) + QLatin1Char(':');
    }
    const int integerDigits = (kind == 5 || kind == 7) ? 1 : 2;
    result += padded(units / scale, integerDigits) + QLatin1Char('.') + padded(units % scale, decimals);
    return result;
}

}  // namespace

QString ZFloatToPerf2(const QString& code, double value) { return ZFloatToPerf(code, false, value); }
QString ZFloatToPerf3(const QString& code, double value) { return ZFloatToPerf(code, true, value); }

// Undoes the rounding up of ZPerfNormalise: "11.31" with digit "5" is 11310 - 10 + 5 = 11305, so
// "11.305". With digit "0" the hundredth was exact, so nothing is taken off and the result is
// "11.310".
QString ZThirdDigitPerf(const QString& code, const QString& perf, const QString& thirdDigit)
{
    if (thirdDigit.isEmpty()) {
        ZError(559839, QStringLiteral("Filter out: No third digit"));
        return perf + QLatin1Char('0');
    }
    if (ZItemIsField(code))
        ZError(561230, QStringLiteral("Did not expect ThirdDigits in a field item"));
    const qsizetype dot = perf.indexOf(QLatin1Char('.'));
    if (dot < 0 || perf.size() - dot - 1 != 2)
        ZError(376648, QStringLiteral("Expected two digits after the decimal point: ") + perf);
    float seconds = 0;
    try {
        seconds = float(ZPerfToFloat(perf));
    } catch (const ZConvertError&) {
        // A time that is no number cannot be refined; keep it as the empty digit would.
        ZError(5582, QStringLiteral("Invalid format: ") + perf);
        return perf + QLatin1Char('0');
    }
    // Rounding to whole hundredths removes the binary error of the reading before the digit is put
    // in.
    long long thousandths = static_cast<long long>(std::nearbyint(seconds * 100.0f)) * 10;
    if (thirdDigit != QLatin1String("0"))
        thousandths = thousandths - 10 + ZStrToInt(thirdDigit);
    return ZFloatToPerf3(code, double(thousandths) / 1000.0);
}

// The fixed 100 m code only serves to get a time format. Just the part from the point onward is
// kept, so minutes in the performance do not matter: "11.31" with "5" gives ".305".
QString ZThirdDigitFraction(const QString& perf, const QString& thirdDigit)
{
    const QString refined = ZThirdDigitPerf(QStringLiteral("SHD____100M19"), perf, thirdDigit);
    const qsizetype dot = refined.indexOf(QLatin1Char('.'));
    return refined.mid(dot < 0 ? 0 : dot, 10);
}

// An empty digit returns early, which avoids the error ZThirdDigitPerf would report; otherwise the
// result looks like "11.31 (.305)".
QString ZPerfWithThirdDigit(const QString& perf, const QString& thirdDigit)
{
    if (thirdDigit.isEmpty())
        return perf;
    return perf + QStringLiteral(" (") + ZThirdDigitFraction(perf, thirdDigit) + QLatin1Char(')');
}

bool ZShowsThirdDigit()
{
    const TAppGlobals* globals = xAppGlobals();
    return globals && globals->appCode == QLatin1String("KSUP");
}

// Only status 0 and 5 keep the performance, and they leave out the reason. Any other status
// replaces the performance with its text, followed by the reason if there is one.
QString ZPerfStatusText(const QString& perf, const QString& thirdDigit, int status, const QString& reason)
{
    const QString base = ZPerfWithThirdDigit(perf, ZShowsThirdDigit() ? thirdDigit : QString());
    if (status == 0)
        return base;
    if (status == 5)
        return QStringLiteral("(UOF) ") + base;
    QString result = ZStatusText(status);
    if (!reason.isEmpty())
        result += QStringLiteral(": ") + reason;
    return result;
}

namespace {
// The position is the status code, so reordering changes the meaning of existing codes.
// ZStatusText checks for 0 to 11 and ZStatusCode searches 1 to 10, so both must follow a change in
// length.
const char* const kStatusTexts[] = {"",   "Disq", "DNR", "DNS", "DNF",  "UOF",
                                    "NRA", "NM",  "NT",  "OIA", "DNSA", "UNDF"};
}

QString ZStatusText(int code)
{
    if (code < 0 || code > 11) {
        ZError(5885, QStringLiteral("Incorrect status: ") + QString::number(code));
        return {};
    }
    return QLatin1String(kStatusTexts[code]);
}

// Matches the exact spelling, including case, and also takes "DIS" and "DQ" for code 1. The search
// stops at 10, so "UNDF" itself and unknown texts both end as 11, which ZStatusIsKnown treats as
// unknown.
int ZStatusCode(const QString& text)
{
    if (ZIsEmpty(text))
        return 0;
    if (text == QLatin1String("DIS") || text == QLatin1String("DQ"))
        return 1;
    for (int code = 1; code <= 10; ++code)
        if (text == QLatin1String(kStatusTexts[code]))
            return code;
    return 11;
}

bool ZStatusIsKnown(const QString& text) { return ZStatusCode(text) != 11; }

// The mode only selects how an undefined basis is announced, with 0 staying silent; the result is
// false in every mode.
bool ZTeamScoreBasisDefined(int basis, int messageMode)
{
    if (basis > 0)
        return true;
    const QString text = QStringLiteral("The TeamscoreBasis is not defined.  It is defined under \"Edit Meeting Settings");
    switch (messageMode) {
    case 0:
        break;
    case 1:
        ZInfo(text);
        break;
    case 2:
        ZWarning(text);
        break;
    case 3:
        ZError(367560, text);
        break;
    default:
        ZError(376561, QStringLiteral("New popup mode"));
        break;
    }
    return false;
}

// The value 99 is invalid without a message, while other values, 0 included, also give a warning.
bool ZTeamScoreBasisValid(int basis)
{
    if (basis == 1 || basis == 2)
        return true;
    if (basis != 99)
        ZWarning(QStringLiteral("The TeamScoreBasis of this Meeting is probably deprecated or modified."));
    return false;
}

// Goes through ZTeamScoreBasisValid and so can show the same warning; calling both for one basis
// may warn twice.
bool ZTeamScoreBasisInvalid(int basis) { return !ZTeamScoreBasisValid(basis); }
