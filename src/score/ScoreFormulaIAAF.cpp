// The world body's formula editions: the combined-events power formula and the quadratic editions.
#include "score/ScoreFormulaIAAF.h"

#include "frame/Zpopup.h"
#include "items/ItemTypes.h"
#include "score/SolvePolynomial.h"

#include <cmath>

namespace {

// One row of the power constants; the flags name the editions that carry it.
struct PowerRow {
    // Gender and key together identify a row. powerCoefficients takes the first match with the
    // wanted flag, so two rows of one edition must not share both.
    char gender;
    const char* key;  // group and item name, characters 1-10
    // B is the performance, already multiplied by unit, at which the points reach 0: an upper
    // limit for times and a lower one for field events. A scales and C bends the distance from B.
    float A, B, C;
    int unit;         // 100 for the jumps, whose formula works in centimetres
    // Every row carries this flag, so the 2008 combined-events selection is a subset of the 2003
    // one with the same constants. A constant that differs between the two needs separate rows
    // with one flag each.
    bool in2003;
    bool in2008Comb;
};

const PowerRow kPowerRows[] = {
    {'M', "SHD_____55", 78.8196f, 10.75f, 1.81f, 1, true, false},
    {'M', "SHD_____60", 58.015f, 11.5f, 1.81f, 1, true, true},
    {'M', "SHD____100", 25.4347f, 18.0f, 1.81f, 1, true, true},
    {'M', "SHD____200", 5.8425f, 38.0f, 1.81f, 1, true, true},
    {'M', "SHD____300", 2.58503f, 60.1f, 1.81f, 1, true, false},
    {'M', "SHD____400", 1.53775f, 82.0f, 1.81f, 1, true, true},
    {'M', "LOD___1000", 0.08713f, 305.5f, 1.85f, 1, true, true},
    {'M', "LOD___1500", 0.03768f, 480.0f, 1.85f, 1, true, true},
    {'M', "HDL_____55", 54.5278f, 14.25f, 1.92f, 1, true, false},
    {'M', "HDL_____60", 20.5173f, 15.5f, 1.92f, 1, true, true},
    {'M', "HDL____110", 5.74352f, 28.5f, 1.92f, 1, true, true},
    {'M', "JMPHigh___", 0.8465f, 75.0f, 1.42f, 100, true, true},
    {'M', "JMPPole___", 0.2797f, 100.0f, 1.35f, 100, true, true},
    {'M', "JMPLong___", 0.14354f, 220.0f, 1.4f, 100, true, true},
    {'M', "THRShotput", 51.39f, 1.5f, 1.05f, 1, true, true},
    {'M', "THRDiscus_", 12.91f, 4.0f, 1.1f, 1, true, true},
    {'M', "THRHammer_", 13.0449f, 7.0f, 1.05f, 1, true, false},
    {'M', "THRJavelin", 10.14f, 7.0f, 1.08f, 1, true, true},
    {'M', "THRWeight_", 47.8338f, 1.5f, 1.05f, 1, true, false},
    {'F', "SHD_____55", 66.2501f, 12.0f, 1.81f, 1, true, false},
    {'F', "SHD_____60", 46.0849f, 13.0f, 1.81f, 1, true, false},
    {'F', "SHD____100", 17.857f, 21.0f, 1.81f, 1, true, true},
    {'F', "SHD____200", 4.99087f, 42.5f, 1.81f, 1, true, true},
    {'F', "SHD____400", 1.34285f, 91.7f, 1.81f, 1, true, true},
    {'F', "LOD____800", 0.11193f, 254.0f, 1.88f, 1, true, true},
    {'F', "LOD___1000", 0.07068f, 337.0f, 1.88f, 1, true, false},
    {'F', "LOD___1500", 0.02883f, 535.0f, 1.88f, 1, true, true},
    {'F', "HDL_____55", 28.7345f, 15.5f, 1.835f, 1, true, false},
    {'F', "HDL_____60", 20.0479f, 17.0f, 1.835f, 1, true, true},
    {'F', "HDL____100", 9.23076f, 26.7f, 1.835f, 1, true, true},
    {'F', "JMPHigh___", 1.84523f, 75.0f, 1.348f, 100, true, true},
    {'F', "JMPPole___", 0.44125f, 100.0f, 1.35f, 100, true, true},
    {'F', "JMPLong___", 0.188807f, 210.0f, 1.41f, 100, true, true},
    {'F', "THRShotput", 56.0211f, 1.5f, 1.05f, 1, true, true},
    {'F', "THRDiscus_", 12.3311f, 3.0f, 1.1f, 1, true, true},
    {'F', "THRHammer_", 17.5458f, 6.0f, 1.05f, 1, true, false},
    {'F', "THRJavelin", 15.9803f, 3.8f, 1.04f, 1, true, true},
    {'F', "THRWeight_", 52.1403f, 1.5f, 1.05f, 1, true, false},
};

// One row of the quadratic constants: a is held multiplied by 100000.
struct QuadraticRow {
    // Together with group and name this is the full match; the age class of the item plays no
    // part, so one row serves all ages of a gender.
    char gender;
    const char* group;  // characters 1-3
    const char* name;   // characters 4-10
    // Read as c + b * x + a * x * x, the men's 100 m row of 2005 gives about 0.5 points at 16.41 s
    // and about 1402 at 9.51 s. The scaling keeps tiny factors legible: 0.1534 stands for
    // 0.000001534.
    float c, b, a100k;
    // Low and high refer to the points, not to the numbers: in the timed events low is the larger
    // value (24.1 against 9.9), in the field events the smaller.
    float low, high;    // performances at the low and the high end of the points scale
};

// Only the rows known here are held; every other event of an edition is not defined.
const QuadraticRow kTrack2005[] = {
    {'F', "SHD", "____100", 3944.04f, -322.012f, 657200.0f, 24.1f, 9.9f},
    {'M', "SHD", "____100", 7687.916f, -926.329f, 2790200.0f, 16.41f, 9.51f},
};
// C++ allows no array of zero elements, and the row templates take their size from the array, so
// an empty table still needs one row.
const QuadraticRow kIndoorTrack2005[] = {
    {'-', "", "", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // no row known yet; the gender never matches
};
const QuadraticRow kField2005[] = {
    {'M', "JMP", "Long___", -447.635f, 182.129f, 182000.02f, 2.41f, 9.28f},
    {'F', "NTH", "______7", -8.249981f, 0.17501292f, 0.1534f, 53.0f, 7547.0f},
};
const QuadraticRow kTrack2008[] = {
    {'M', "SHD", "____100", 7689.9253f, -926.6769f, 2791668.2f, 16.41f, 9.52f},
};
const QuadraticRow kField2008[] = {
    {'F', "THR", "Shotput", -74.145004f, 61.968815f, 4818.512f, 1.21f, 23.36f},
};

// Positions count from 1, as in the descriptions of the item code, while QString::mid counts from
// 0.
QString mid(const QString& text, int first, int count) { return text.mid(first - 1, count); }

bool powerCoefficients(bool comb2008, const QString& item, float& A, float& B, float& C, int& unit)
{
    // Cleared first, so an item without a row leaves zeros and not the values of an earlier call.
    A = B = C = 0.0f;
    unit = 0;
    const QString gender = ZItemGender(item);
    const QString key = ZItemPortion(item, 1) + ZItemName(item);
    for (const PowerRow& row : kPowerRows) {
        // The flag is tested per row, so an item known only to the 2003 edition, such as
        // SHD____300 for men, is passed over when comb2008 is true.
        if ((comb2008 ? row.in2008Comb : row.in2003) && gender == QLatin1Char(row.gender)
            && key == QLatin1String(row.key)) {
            A = row.A;
            B = row.B;
            C = row.C;
            unit = row.unit;
            return true;
        }
    }
    return false;
}

float powerScore(bool comb2008, const QString& item, bool direction, float value)
{
    float A, B, C;
    int unit;
    // Without this exit the formula would run with A, C and unit at 0 and divide by them in the
    // backward direction. The 0 returned means "no row" and cannot be told from a genuine 0
    // points.
    if (!powerCoefficients(comb2008, item, A, B, C, unit))
        return 0.0f;
    return IaafPowerPoints(unit, ZItemIsField(item), direction, A, B, C, value);
}

// Taking the table by reference keeps its length in the type, so tables of different sizes share
// one search. The pointer returned refers to a constant table and is null when no row matches.
template <size_t N>
const QuadraticRow* findRow(const QuadraticRow (&rows)[N], const QString& item)
{
    const QString gender = mid(item, 11, 1);
    const QString group = mid(item, 1, 3);
    const QString name = mid(item, 4, 7);
    for (const QuadraticRow& row : rows) {
        if (gender == QLatin1Char(row.gender) && group == QLatin1String(row.group) && name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

template <size_t N>
bool rowCoefficients(const QuadraticRow (&rows)[N], const QString& item, float& c, float& b, float& a)
{
    c = b = a = 0.0f;
    if (const QuadraticRow* row = findRow(rows, item)) {
        c = row->c;
        b = row->b;
        // Divided in double and narrowed afterwards: 2790200 / 100000 gives 27.902.
        a = static_cast<float>(double(row->a100k) / 100000.0);
    }
    // The constant term doubles as the sign that a row was found, so a row with c within 0.001 of
    // 0 would count as undefined. The sign of c does not matter.
    return std::fabs(c) > 0.001f;
}

template <size_t N>
bool rowLimits(const QuadraticRow (&rows)[N], const QString& item, float& low, float& high)
{
    low = high = 0.0f;
    if (const QuadraticRow* row = findRow(rows, item)) {
        low = row->low;
        high = row->high;
    }
    // The high end marks a found row here; it has to be above 0.01, as a time or a distance is.
    return high > 0.01f;
}

using CoefficientsFn = bool (*)(bool, const QString&, float&, float&, float&);
using LimitsFn = bool (*)(bool, const QString&, float&, float&);

// Shared by the 2005 and 2008 editions, which differ only in the two functions passed in. An item
// without a row gives 0 in both directions.
float quadraticScore(CoefficientsFn coefficients, LimitsFn limits, bool outdoor, const QString& item, bool direction,
                     float value)
{
    float c, b, a;
    if (!coefficients(outdoor, item, c, b, a))
        return 0.0f;
    if (direction)
        return QuadraticValue(c, b, a, value);
    // The limits are fetched for the inverse alone: a quadratic can have two solutions for one
    // number of points, and the ends of the scale go along to QuadraticInverse. Points from a
    // performance need no limits and are not held to them here.
    float low, high;
    if (!limits(outdoor, item, low, high))
        return 0.0f;
    return IaafQuadraticInverse(c, b, a, low, high, value);
}

}  // namespace

// Returns the unrounded result; whole points are left to the caller. A men's high jump of 2.00 m
// becomes p = 200, and 0.8465 * (200 - 75)^1.42 gives about 804.
float IaafPowerPoints(int unit, bool isField, bool direction, float A, float B, float C, float value)
{
    const double m = unit;
    const double a = A, b = B, c = C;
    if (direction) {
        const double p = double(value) * m;
        // A performance on the wrong side of B gives 0. Without the test pow would get a negative
        // base with a fractional exponent, which is NaN.
        if (isField)
            return p < b ? 0.0f : static_cast<float>(a * std::pow(p - b, c));
        return p > b ? 0.0f : static_cast<float>(a * std::pow(b - p, c));
    }
    const auto perfAt = [&](double y) {
        // Solves points = a * span^c for the distance from B. Better performances lie above B in
        // the field and below it on the track, hence the sign in the next line.
        const double span = std::pow(y / a, 1.0 / c);
        return isField ? b + span : b - span;
    };
    const double y = value;
    double p;
    if (y >= 0.2) {
        p = perfAt(y);
    } else {
        // Near zero the power curve is too steep to invert usefully, so a straight line is used.
        const double p1 = perfAt(1.0);
        // The line runs through the performances for 1 and 100 points. For the men's 100 m these
        // are about 17.83 and 15.87 s, so 0 points give 15.87 + 100 / 99 * 1.96, about 17.85 s.
        // Negative points take this branch too, where pow would yield NaN.
        const double p100 = perfAt(100.0);
        p = p100 - (100.0 - y) / 99.0 * (p100 - p1);
    }
    // Brings the jumps from centimetres back to metres; for all other rows unit is 1 and nothing
    // changes.
    return static_cast<float>(p / m);
}

bool Iaaf2003Coefficients(const QString& item, float& A, float& B, float& C, int& unit)
{
    return powerCoefficients(false, item, A, B, C, unit);
}

bool Iaaf2008CombCoefficients(const QString& item, float& A, float& B, float& C, int& unit)
{
    return powerCoefficients(true, item, A, B, C, unit);
}

bool Iaaf2003ItemIsDefined(const QString& item)
{
    float A, B, C;
    int unit;
    // The constants are fetched and dropped; the point is the result of the same lookup that
    // scoring uses, so the two cannot disagree.
    return Iaaf2003Coefficients(item, A, B, C, unit);
}

bool Iaaf2008CombItemIsDefined(const QString& item)
{
    float A, B, C;
    int unit;
    return Iaaf2008CombCoefficients(item, A, B, C, unit);
}

float Iaaf2003Score(const QString& item, bool direction, float value) { return powerScore(false, item, direction, value); }

float Iaaf2008CombScore(const QString& item, bool direction, float value)
{
    return powerScore(true, item, direction, value);
}

bool Iaaf2005FieldCoefficients(const QString& item, float& c, float& b, float& a)
{
    return rowCoefficients(kField2005, item, c, b, a);
}

bool Iaaf2005TrackCoefficients(const QString& item, float& c, float& b, float& a)
{
    return rowCoefficients(kTrack2005, item, c, b, a);
}

bool Iaaf2005IndoorTrackCoefficients(const QString& item, float& c, float& b, float& a)
{
    return rowCoefficients(kIndoorTrack2005, item, c, b, a);
}

bool Iaaf2005Coefficients(bool outdoor, const QString& item, float& c, float& b, float& a)
{
    // The outdoor flag matters for track events alone: field items use one table indoors and out.
    if (ZItemIsField(item))
        return Iaaf2005FieldCoefficients(item, c, b, a);
    return outdoor ? Iaaf2005TrackCoefficients(item, c, b, a) : Iaaf2005IndoorTrackCoefficients(item, c, b, a);
}

bool Iaaf2005FieldLimits(const QString& item, float& low, float& high) { return rowLimits(kField2005, item, low, high); }

bool Iaaf2005TrackLimits(const QString& item, float& low, float& high) { return rowLimits(kTrack2005, item, low, high); }

bool Iaaf2005IndoorTrackLimits(const QString& item, float& low, float& high)
{
    return rowLimits(kIndoorTrack2005, item, low, high);
}

bool Iaaf2005Limits(bool outdoor, const QString& item, float& low, float& high)
{
    // Must branch exactly as Iaaf2005Coefficients does, so that the inverse gets its coefficients
    // and its limits from the same row.
    if (ZItemIsField(item))
        return Iaaf2005FieldLimits(item, low, high);
    return outdoor ? Iaaf2005TrackLimits(item, low, high) : Iaaf2005IndoorTrackLimits(item, low, high);
}

bool Iaaf2005ItemIsDefined(bool outdoor, const QString& item)
{
    float c, b, a;
    return Iaaf2005Coefficients(outdoor, item, c, b, a);
}

float Iaaf2005Score(bool outdoor, const QString& item, bool direction, float value)
{
    return quadraticScore(Iaaf2005Coefficients, Iaaf2005Limits, outdoor, item, direction, value);
}

bool Iaaf2008FieldCoefficients(const QString& item, float& c, float& b, float& a)
{
    return rowCoefficients(kField2008, item, c, b, a);
}

bool Iaaf2008TrackCoefficients(const QString& item, float& c, float& b, float& a)
{
    return rowCoefficients(kTrack2008, item, c, b, a);
}

// The flag is kept, though unused, because the signature has to fit CoefficientsFn for
// quadraticScore. Indoor and outdoor track items read the same 2008 table.
bool Iaaf2008Coefficients(bool /*outdoor*/, const QString& item, float& c, float& b, float& a)
{
    if (ZItemIsField(item))
        return Iaaf2008FieldCoefficients(item, c, b, a);
    return Iaaf2008TrackCoefficients(item, c, b, a);
}

bool Iaaf2008FieldLimits(const QString& item, float& low, float& high) { return rowLimits(kField2008, item, low, high); }

bool Iaaf2008TrackLimits(const QString& item, float& low, float& high) { return rowLimits(kTrack2008, item, low, high); }

// Ignores the flag as Iaaf2008Coefficients does; if one of them begins to tell indoor from
// outdoor, the other has to follow.
bool Iaaf2008Limits(bool /*outdoor*/, const QString& item, float& low, float& high)
{
    if (ZItemIsField(item))
        return Iaaf2008FieldLimits(item, low, high);
    return Iaaf2008TrackLimits(item, low, high);
}

bool Iaaf2008ItemIsDefined(bool outdoor, const QString& item)
{
    float c, b, a;
    return Iaaf2008Coefficients(outdoor, item, c, b, a);
}

float Iaaf2008Score(bool outdoor, const QString& item, bool direction, float value)
{
    return quadraticScore(Iaaf2008Coefficients, Iaaf2008Limits, outdoor, item, direction, value);
}

float IaafQuadraticInverse(float c, float b, float a, float low, float high, float y)
{
    // In the held rows c and b have opposite signs: times start from a large positive c and fall
    // with b, field events start below 0 and rise. A row breaking this pattern, for instance
    // through a mistyped sign, is reported here. A zero in either passes without a message.
    if ((c < 0.0f && b < 0.0f) || (c > 0.0f && b > 0.0f))
        ZError(3558, QStringLiteral("a and b same sign"));
    return QuadraticInverse(c, b, a, low, high, y);
}
