// The standard-performance formula: a logarithmic curve around each item's standard of 1000 points.
#include "score/ScoreFormulaEdro.h"

#include "frame/Zpopup.h"
#include "items/ItemTypes.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Serves both as the points earned exactly at the standard and as the threshold StdScore passes to
// choose the slope when points are turned into a performance.
constexpr int kStandardPoints = 1000;

// A result that is not a finite single-precision number counts as an arithmetic fault.
float finiteOrZero(double value)
{
    // The range is tested before the cast because converting a double beyond the float range is
    // undefined in C++.
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return 0.0f;
    return static_cast<float>(value);
}

double divide(double numerator, double denominator)
{
    // Without this test IEEE arithmetic would carry on with infinity or NaN; here the caller gets
    // an exception instead, unlike in StdLogPoints, which answers 0.
    if (denominator == 0.0)
        throw std::domain_error("Floating point division by zero");
    return numerator / denominator;
}

}  // namespace

bool StdItemIsDefined(const QString& item)
{
    // May stay uninitialised, since StdPerfOfItem sets it to 0 before anything else.
    float standard;
    return StdPerfOfItem(item, standard);
}

void StdScoreParams(const QString& item, float& curveConstant, float& kAbove, float& kBelow)
{
    if (ZItemPortion(item, 5) == QLatin1String("T")) {
        curveConstant = 1.0256288f;
        kAbove = 90.0f;
        kBelow = 350.0f;
        return;
    }
    const QString name = item.mid(3, 7);
    // A seven-character name matches when it is one of the three entries; the dots keep a match
    // from running across two of them. The empty test is needed because contains() is true for an
    // empty string.
    if (!name.isEmpty() && QStringLiteral("Long___.High___.Tripple").contains(name)) {
        curveConstant = 1.0402012f;
        kAbove = 200.0f;
        kBelow = 100.0f;
        return;
    }
    curveConstant = 1.0524834f;
    kAbove = 100.0f;
    kBelow = 100.0f;
}

bool StdScoreInputs(const QString& item, float& standard, float& curveConstant, float& kAbove, float& kBelow)
{
    StdScoreParams(item, curveConstant, kAbove, kBelow);
    return StdPerfOfItem(item, standard);
}

// Both directions solve the same quadratic between points and the logarithm of the performance
// ratio. At the standard the ratio is 1, t is 0 and the result is 1000. With k = 100, t = 30 gives
// u = 100000, w = 1210000, a root of 1100 and so 1000 - (1100 - 900) / 2 = 900 points; backward,
// 900 points give e = 30 again.
float StdLogPoints(const QString& item, bool direction, float value, float standard, float curveConstant, float k)
{
    // Every arithmetic fault (division by zero, logarithm of zero or less, overflow) gives 0 quietly.
    if (curveConstant == 0.0f)
        return 0.0f;
    const bool field = ZItemIsField(item);
    const double S = standard;
    const double kd = k;
    // A constant of e or more would leave no logarithm to take, and a constant of exactly 1 makes
    // logG zero, which is divided by below.
    const double g = 1.0 - std::log(double(curveConstant));
    if (g <= 0.0)
        return 0.0f;
    const double logG = std::log10(g);
    if (logG == 0.0)
        return 0.0f;
    if (direction) {
        const double x = value;
        if ((field ? S : x) == 0.0)
            return 0.0f;
        // Orients the ratio so that above 1 means better than the standard, for distances and
        // times alike. The negated comparison in the next test also catches NaN.
        const double o = field ? x / S : S / x;
        if (!(o > 0.0) || !std::isfinite(o))
            return 0.0f;
        const double t = 20.0 * std::log10(o) / logG;
        const double u = 100.0 * kd * t / 3.0;
        double w = 81.0 * kd * kd + 4.0 * u;
        // Beyond the point where the curve turns, the points stay at the cap.
        if (w < 0.0)
            w = 0.0;
        // With w held at 0 the highest result is 1000 + 4.5 * k, for example 1405 for k = 90.
        return finiteOrZero(kStandardPoints - (std::sqrt(w) - 9.0 * kd) / 2.0);
    }
    // Only this direction divides by k, so the test is not needed above.
    if (k == 0.0f)
        return 0.0f;
    const double a = kStandardPoints - double(value);
    const double d = ((2.0 * a + 9.0 * kd) * (2.0 * a + 9.0 * kd) - 81.0 * kd * kd) / 4.0;
    const double e = d / 100.0 / kd * 3.0;
    const double z = std::pow(10.0, logG * e / 20.0);
    if (!std::isfinite(z) || (!field && z == 0.0))
        return 0.0f;
    return finiteOrZero(field ? S * z : S / z);
}

float StdLogPointsBanded(const QString& item, bool direction, int threshold, float value, float standard,
                         float curveConstant, float kAbove, float kBelow)
{
    float k;
    if (direction) {
        const bool field = ZItemIsField(item);
        const double r = field ? divide(value, standard) : divide(standard, value);
        // A ratio of exactly 1 takes kBelow, just as points equal to the threshold do in the other
        // branch, so both directions switch slopes at the same place.
        k = r > 1.0 ? kAbove : kBelow;
    } else {
        k = value <= threshold ? kBelow : kAbove;
    }
    return StdLogPoints(item, direction, value, standard, curveConstant, k);
}

float StdScore(const QString& item, bool direction, float value)
{
    float standard, curveConstant, kAbove, kBelow;
    if (!StdScoreInputs(item, standard, curveConstant, kAbove, kBelow))
        return 0.0f;
    return StdLogPointsBanded(item, direction, kStandardPoints, value, standard, curveConstant, kAbove, kBelow);
}

float StdScoreHurdleFix(const QString& item, bool direction, float value)
{
    if (item != QLatin1String("HDL____110M19"))
        return StdScore(item, direction, value);
    float standard, curveConstant, kAbove, kBelow;
    if (!StdScoreInputs(item, standard, curveConstant, kAbove, kBelow))
        return 0.0f;
    // The standards table holds the same 14.02 for this code, so both routes agree. A change to
    // the table alone would not reach this item.
    standard = 14.02f;
    return StdLogPointsBanded(item, direction, kStandardPoints, value, standard, curveConstant, kAbove, kBelow);
}

bool StdYouthHurdleAlias(const QString& item, QString& alias)
{
    const QString code = item.left(13);
    // Only the tenth character changes, so "HDL_____70F12" becomes "HDL_____75F12". For other
    // items the alias is meaningless, so the result must be tested before it is used.
    alias = code.left(9) + QLatin1Char('5') + code.mid(10, 3);
    return code == QLatin1String("HDL_____70F12") || code == QLatin1String("HDL_____70M12");
}

float StdScoreYouth(const QString& item, bool direction, float value)
{
    // Has to come before the lookup: characters 12-13 of this text are "in", which the age parsing
    // in StdPerfOfItem would reject with ZConvertError.
    if (item == QLatin1String("turbo javelin goeters")) {
        ZError(29778, QStringLiteral("Go to the turbo-javelin options"));
        return 0.0f;
    }
    QString alias;
    if (StdYouthHurdleAlias(item, alias))
        return StdScoreHurdleFix(alias, direction, value);
    return StdScoreHurdleFix(item, direction, value);
}
