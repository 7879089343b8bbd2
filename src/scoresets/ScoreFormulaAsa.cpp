// Score set 16: the curves and scales, the choice of curve and the evaluation on the item's scale.
#include "scoresets/ScoreFormulaAsa.h"

#include "frame/Zpopup.h"
#include "items/ItemTypes.h"
#include "score/ScoreDllFuncs.h"
#include "score/SolvePolynomial.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Extended = long double;

// Turns performances into points and back by mapping an item's own references onto a shared scale.
// Asa2007Score looks up the references, Asa2007PickCurve uses the two middle ones to choose a
// curve with its scale, and Asa2007EvalCurve maps and evaluates, or solves and maps back with the
// outer two. A curve must be evaluated on the scale picked with it. Faults inside the logarithmic
// curve become 0 there, while those of the mapping or the quadratic travel up to Asa2007Score,
// which reports them.
constexpr float kPointsHigh = 1000.0f;
constexpr float kPointsLow = 900.0f;

// A type of its own lets Asa2007LogPoints catch just these faults; elsewhere they reach the
// std::exception handler in Asa2007Score.
struct ArithmeticFault : std::domain_error {
    using std::domain_error::domain_error;
};

// The value stored as a 32-bit float; a value that a float cannot hold is an arithmetic fault.
float single(Extended value)
{
    if (std::isnan(value))
        throw ArithmeticFault("Invalid floating point operation");
    if (std::fabs(value) > Extended(std::numeric_limits<float>::max()))
        throw ArithmeticFault("Floating point overflow");
    return float(value);
}

Extended divide(Extended numerator, Extended denominator)
{
    // Plain floating-point division would quietly yield an infinity or NaN here.
    if (denominator == 0)
        throw ArithmeticFault(numerator == 0 ? "Invalid floating point operation" : "Floating point division by zero");
    return numerator / denominator;
}

Extended logOf(Extended value, bool decimal)
{
    // The negated test also rejects NaN, which value <= 0 would let through.
    if (!(value > 0))
        throw ArithmeticFault("Invalid floating point operation");
    return decimal ? std::log10(value) : std::log(value);
}

enum class Kind { Track, Throw, Jump };

Kind kindOf(const QString& item)
{
    if (!ZItemIsField(item))
        return Kind::Track;
    // Pole vault shares the throw curves and scale; the remaining field items count as jumps.
    if (ZItemIsThrow(item) || ZItemIsPoleVault(item))
        return Kind::Throw;
    return Kind::Jump;
}

// A value in general number format with up to 15 significant digits, exponent written as "E37".
QString generalNumber(double value)
{
    // Qt writes 1e+37 and 1e-05; the steps below turn these into 1E37 and 1E-5.
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    const QString mantissa = text.left(e);
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    exponent.remove(0, exponent.startsWith(QLatin1Char('+')) || negative ? 1 : 0);
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return mantissa + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
}

}  // namespace

// Solved for 900 points, where the choice of curve switches, this curve and the high one both give
// about 16290. Changing the constants of one alone opens a step there.
TAsa2007LogCurve Asa2007TrackCurveLow() { return {15840.45f, 1.0191813f, 137.778f}; }
TAsa2007LogCurve Asa2007TrackCurveHigh() { return {15822.5f, 1.0208609f, 328.0f}; }
TAsa2007LogCurve Asa2007ThrowCurveLow() { return {87.21f, 1.028166f, 77.8f}; }
TAsa2007LogCurve Asa2007ThrowCurveHigh() { return {93.372f, 1.056915f, 24.5f}; }
TAsa2007LogCurve Asa2007JumpCurveLow() { return {16.69f, 1.03461f, 478.0f}; }
TAsa2007LogCurve Asa2007JumpCurveHigh() { return {17.79f, 1.05652f, 24.0f}; }
// Gives about 0 at 25289.04 and about 1400 at 14088.08, the two ends of Asa2007TrackScale, so
// these constants and that scale belong together.
TAsa2007Quadratic Asa2007QuadraticCurve() { return {7136.471f, -0.56439364f, 0.0000111589f}; }
TAsa2007Scale Asa2007TrackScale() { return {25289.04f, 14088.08f}; }
TAsa2007Scale Asa2007ThrowScale() { return {34.64f, 104.132f}; }
TAsa2007Scale Asa2007JumpScale() { return {9.38f, 19.332f}; }

// A performance equal to s0 has ratio 1, so u is 0, the root is 9 w0 and the result is 1000. The
// way from points to performance undoes the same steps in reverse. Rounding the intermediates to
// float is part of the result; wider ones could shift the last digits.
float Asa2007LogPoints(const QString& item, bool direction, float value, float s0, float r0, float w0)
{
    try {
        if (r0 == 0.0f)
            return 0.0f;
        const bool field = ZItemIsField(item);
        const float k = single(1 - logOf(r0, false));
        const Extended logK = logOf(k, true);
        if (direction) {
            const float q = single(field ? divide(value, s0) : divide(s0, value));
            const float u = single(divide(20 * logOf(q, true), logK));
            float w = single(81 * Extended(w0) * w0 + 4 * (100 * Extended(w0) * u / 3));
            // With r0 just above 1, logK is negative, so better performances shrink w. Stopping at
            // 0 keeps the root real and caps the curve at 1000 + 4.5 w0, for example 1110.25 for
            // w0 24.5.
            if (w < 0)
                w = 0;
            return single(1000 - (std::sqrt(Extended(w)) - 9 * Extended(w0)) / 2);
        }
        if (w0 == 0.0f)
            return 0.0f;
        const Extended d = 1000 - Extended(value);
        const Extended spread = 2 * d + 9 * Extended(w0);
        const float u = single(3 * divide(divide((spread * spread - 81 * Extended(w0) * w0) / 4, 100), w0));
        const Extended y = std::pow(Extended(10), logK * u / 20);
        if (!std::isfinite(y))
            throw ArithmeticFault("Floating point overflow");
        return single(field ? Extended(s0) * y : divide(s0, y));
    } catch (const ArithmeticFault&) {
        // The curve's own faults (logarithm of 0 or less, division by zero, overflow) score nothing.
        return 0.0f;
    }
}

TAsa2007Curve Asa2007PickCurve(const QString& item, bool direction, float value, float b, float c)
{
    TAsa2007Curve curve;
    curve.kind = 1;
    const bool field = ZItemIsField(item);
    // The strict comparisons leave a performance of exactly c, or exactly 1000 points, on the
    // logarithmic curve.
    const bool aboveReferences = direction ? (field ? value > c : value < c) : value > kPointsHigh;
    if (aboveReferences) {
        curve.kind = 2;
        curve.quadratic = Asa2007QuadraticCurve();
        // Field items above their 1000-point reference take the track scale too, because the
        // quadratic's constants fit no other.
        curve.scale = Asa2007TrackScale();
        return curve;
    }
    switch (kindOf(item)) {
    case Kind::Track: {
        // A track time at or below the 900-point reference is on the upper curve.
        const bool high = direction ? value <= b : value >= kPointsLow;
        curve.log = high ? Asa2007TrackCurveHigh() : Asa2007TrackCurveLow();
        curve.scale = Asa2007TrackScale();
        break;
    }
    case Kind::Throw: {
        const bool high = direction ? value >= b : value >= kPointsLow;
        curve.log = high ? Asa2007ThrowCurveHigh() : Asa2007ThrowCurveLow();
        curve.scale = Asa2007ThrowScale();
        break;
    }
    case Kind::Jump: {
        const bool high = direction ? value >= b : value >= kPointsLow;
        curve.log = high ? Asa2007JumpCurveHigh() : Asa2007JumpCurveLow();
        curve.scale = Asa2007JumpScale();
        break;
    }
    }
    return curve;
}

float Asa2007EvalCurve(bool direction, const QString& item, const TAsa2007Curve& curve, float value, float a, float d)
{
    const float z = curve.scale.z;
    const float h = curve.scale.h;
    const TAsa2007Quadratic& q = curve.quadratic;
    const TAsa2007LogCurve& log = curve.log;
    if (direction) {
        // With a 10, d 70 and a throw of 40, the fraction is 0.5 and t is 34.64 + 0.5 * 69.492 =
        // 69.386. On the track scale h is below z, so the same formula serves times, where less is
        // better. Equal a and d throw.
        const float t = single(divide(Extended(value) - a, Extended(d) - a) * (Extended(h) - z) + z);
        float points = 0;
        if (curve.kind == 2)
            points = single(QuadraticValue(q.c0, q.c1, q.c2, t));
        else
            points = Asa2007LogPoints(item, true, t, log.s0, log.r0, log.w0);
        return points < 0 ? 0.0f : points;
    }
    const float v = curve.kind == 2 ? single(QuadraticInverse(q.c0, q.c1, q.c2, z, h, value))
                                    : Asa2007LogPoints(item, false, value, log.s0, log.r0, log.w0);
    return single(divide(Extended(v) - z, Extended(h) - z) * (Extended(d) - a) + a);
}

bool Asa2007ItemIsDefined(const QString& item) { return Asa2007RefPerfs(item).has_value(); }

// An item without references leaves with 0 before any arithmetic, so error 14375 marks a
// calculation that threw, not an undefined item.
float Asa2007Score(const QString& item, bool direction, float value)
{
    try {
        const std::optional<TAsa2007RefPerfs> refs = Asa2007RefPerfs(item);
        if (!refs)
            return 0.0f;
        const TAsa2007Curve curve = Asa2007PickCurve(item, direction, value, refs->b, refs->c);
        return Asa2007EvalCurve(direction, item, curve, value, refs->a, refs->d);
    } catch (const std::exception&) {
        ZError(14375, QStringLiteral("Error calculating score:\r") + item + QStringLiteral(", ") + generalNumber(value));
        return 0.0f;
    }
}

void ZRegisterAsa2007()
{
    TScoreSetLibraryOps ops;
    ops.itemIsDefined = Asa2007ItemIsDefined;
    ops.score = Asa2007Score;
    ops.itemSpec = Asa2007ItemSpec;
    ZRegisterScoreSetLibrary(TScoreSetLibrary::Asa2007, std::move(ops));
}
