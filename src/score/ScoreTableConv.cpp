// Performance to points and back over the registered tables of the eight families.
#include "score/ScoreTableConv.h"

#include "frame/Zpopup.h"
#include "platform/RangeError.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreInputs.h"
#include "score/ScoreTableData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

using F = TScoreTableFamily;

const QString kBracketAnd = QStringLiteral("The low and high performances is incorrect for\r");
const QString kBracketOr = QStringLiteral("The low or high performances is incorrect for\r");

// A real made whole (halves to even) that must fit a 32-bit integer.
int roundToInt(double value, const char* what)
{
    const double r = std::nearbyint(value);
    if (!(r >= double(std::numeric_limits<int>::min()) && r <= double(std::numeric_limits<int>::max())))
        throw platform::RangeError(QStringLiteral("Range check error: %1 = %2").arg(QLatin1String(what)).arg(value));
    return static_cast<int>(r);
}

// A real cut toward zero that must fit a 32-bit integer.
int truncToInt(double value, const char* what) { return roundToInt(std::trunc(value), what); }

// The performance in hundredths.
int hundredths(float performance) { return roundToInt(double(performance) * 100.0, "performance"); }

// Worse and better by the item's direction of goodness.
struct Goodness {
    bool track;
    bool worse(int p, int v) const { return track ? p > v : p < v; }
    bool better(int p, int v) const { return track ? p < v : p > v; }
};

// The item's table in the family, with the item's own direction of goodness.
TScoreTableItem tableOf(F family, const QString& item)
{
    return TScoreTableItem(family, item, !TScoreItem::isFieldCode(item));
}

// The bracket of a search: low end e with vLow, probe c with vProbe, high end d with vHigh.
struct Bracket {
    int e, c, d;
    int vLow, vProbe, vHigh;
};

// Narrows the bracket around p until it is narrower than the stop width.
void search(const TScoreTableItem& table, int p, Goodness g, int stopWidth, Bracket& b)
{
    for (;;) {
        if (g.worse(p, b.vProbe)) {
            b.d = b.c;
            b.vHigh = b.vProbe;
        } else {
            b.e = b.c;
            b.vLow = b.vProbe;
        }
        if (b.d - b.e < stopWidth)
            return;
        b.c = static_cast<int>(std::nearbyint((b.d + b.e) / 2.0));
        b.vProbe = table.at(b.c);
    }
}

double interpolate(const Bracket& b, int p)
{
    return b.e + double(std::int64_t(p) - b.vLow) / double(std::int64_t(b.vHigh) - b.vLow) * (b.d - b.e);
}

bool bounds(F family, const QString& item, float& low, float& middle, float& top)
{
    int l = 0, m = 0, t = 0;
    const bool defined = tableOf(family, item).bounds(l, m, t);
    low = float(l / 100.0);
    middle = float(m / 100.0);
    top = float(t / 100.0);
    return defined;
}

bool isDefined(F family, const QString& item) { return tableOf(family, item).defined(); }

// ---- Age-group families: index 0 to 100, 10 points per index ----

// The conversion of each age-group family: its stop width, its clamp, and whether its Score truncates.
struct AgeRules {
    int stopWidth;
    bool clamp;
    bool truncatePoints;
};

AgeRules ageRules(F family)
{
    switch (family) {
    case F::Ape2010: return {2, false, false};
    case F::Ape2012:
    case F::Ape2016: return {3, false, true};
    default: return {3, true, true};  // Ape2020, APE2024
    }
}

float ageCalcScore(const TScoreTableItem& table, float performance)
{
    if (!ZScoreTableFamilyRegistered(table.family()))
        return 0.0f;
    const AgeRules rules = ageRules(table.family());
    const QString& item = table.item();
    const int p = hundredths(performance);
    const Goodness g{table.track()};
    Bracket b{0, 50, 100, 0, 0, 0};
    table.bounds(b.vLow, b.vProbe, b.vHigh);
    if (rules.clamp) {
        // Without a table every bound is 0, and the clamp would hand a field item 1000 points.
        if (b.vLow == 0 || b.vHigh == 0) {
            ZError(34556, kBracketAnd + item);
            return 0.0f;
        }
        if (g.worse(p, b.vLow) || p == b.vLow)
            return 0.0f;
        if (g.better(p, b.vHigh) || p == b.vHigh)
            return 1000.0f;
    }
    search(table, p, g, rules.stopWidth, b);
    if (b.vLow == 0 || b.vHigh == 0) {
        ZError(34556, kBracketAnd + item);
        return 0.0f;
    }
    if (b.vLow == b.vHigh) {
        // A flat end of the table cannot be interpolated. Below a flat floor the line through the bracket
        // divides by zero, a failure the caller reports; on or beyond a flat top the performance reaches
        // the bracket's upper index.
        if (g.worse(p, b.vLow))
            throw std::domain_error("Floating point division by zero");
        return float(b.d * 10.0);
    }
    return float(interpolate(b, p) * 10.0);
}

float ageCalcPerf(const TScoreTableItem& table, float points)
{
    if (!ZScoreTableFamilyRegistered(table.family()))
        return 0.0f;
    const double s = points;
    const double whole = std::nearbyint(s / 10.0) * 10.0;
    if (s == whole)
        return float(table.at(roundToInt(s / 10.0, "points")) / 100.0);
    const int lo = truncToInt(s / 10.0, "points");
    const int hi = lo + 1;
    if (10.0 * lo > s || 10.0 * hi < s)
        ZError(56662, QStringLiteral("Error getting sides"));
    const double vLo = table.at(lo);
    const double vHi = table.at(hi);
    return float((vLo + (s - 10.0 * lo) / (10.0 * hi - 10.0 * lo) * (vHi - vLo)) / 100.0);
}

// The age-group Score, performance to points.
float agePoints(const TScoreTableItem& table, float performance)
{
    const float points = ageCalcScore(table, performance);
    return ageRules(table.family()).truncatePoints ? std::trunc(points) : points;
}

float ageScore(F family, const QString& item, bool perfToScore, float value)
{
    const TScoreTableItem table = tableOf(family, item);
    return perfToScore ? agePoints(table, value) : ageCalcPerf(table, value);
}

// ---- World families ----

// Index 1 to 1400; value at round(points), no interpolation.
float worldPerfOfPoints(const TScoreTableItem& table, float points)
{
    return float(table.at(roundToInt(points, "points")) / 100.0);
}

float iaaf2014CalcScore(const TScoreTableItem& table, float performance)
{
    if (!ZScoreTableFamilyRegistered(F::Iaaf2014))
        return 0.0f;
    const QString& item = table.item();
    const int p = hundredths(performance);
    const Goodness g{table.track()};
    Bracket b{1, 700, 1400, 0, 0, 0};
    table.bounds(b.vLow, b.vProbe, b.vHigh);
    search(table, p, g, 2, b);
    if (b.vLow == 0 || b.vHigh == 0) {
        ZError(34556, kBracketAnd + item);
        return 0.0f;
    }
    const std::int64_t spread = g.track ? std::int64_t(b.vLow) - b.vHigh : std::int64_t(b.vHigh) - b.vLow;
    double points = 1400.0;
    if (spread < 2) {
        // Too close to interpolate: the points are the last index whose value p still reaches. The walk
        // starts at the low end, which p reaches; the last probe may have been the high end, which it does not.
        for (int i = b.e + 1; i <= 1400; ++i)
            if (g.better(table.at(i), p)) {
                points = i - 1;
                break;
            }
    } else {
        points = interpolate(b, p);
    }
    if (g.track) {
        // A track table holds the slowest time worth each points value, so a time held at several points is
        // worth the lowest of them; a field table's distance keeps the highest.
        int index = int(points);
        if (double(index) == points && index >= 1 && index <= 1400 && table.at(index) == p) {
            while (index > 1 && table.at(index - 1) == p)
                --index;
            points = index;
        }
    }
    return float(points);
}

float iaaf2017CalcScore(const TScoreTableItem& table, float performance)
{
    if (!ZScoreTableFamilyRegistered(F::Iaaf2017))
        return 0.0f;
    const QString& item = table.item();
    const int p = hundredths(performance);
    const Goodness g{table.track()};
    Bracket b{1, 700, 1400, 0, 0, 0};
    table.bounds(b.vLow, b.vProbe, b.vHigh);
    if (b.vLow == 0 || b.vHigh == 0) {
        ZError(34556, kBracketAnd + item);
        return 0.0f;
    }
    if (g.worse(p, b.vLow))
        return 1.0f;
    if (g.better(p, b.vHigh))
        return 1400.0f;
    search(table, p, g, 2, b);
    // The points of the last entry the performance reaches; no interpolation.
    int points = b.vLow == p ? b.e : (b.vHigh == p ? b.d : b.e);
    if (g.track) {
        // Equal times on consecutive entries: the lowest of them counts.
        while (points > 1 && table.at(points - 1) == p)
            --points;
    } else {
        // Equal distances on consecutive entries: a distance reaches every one of them, so the highest counts.
        while (points < 1400 && table.at(points + 1) == p)
            ++points;
    }
    return float(points);
}

__extension__ typedef __int128 Wide;

Wide pow10(int n)
{
    Wide r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

Wide floorDiv(Wide n, Wide d)
{
    Wide q = n / d;
    if (n % d != 0 && (n < 0) != (d < 0))
        --q;
    return q;
}

// The whole points that the table's rule gives a performance of p hundredths, worked exactly. A time counts
// on the rule's grid at the grid value it reaches (a time between two whole seconds as the slower one), a
// distance or total at the one below it; a time at or beyond b is worth nothing.
long long rulePoints(const TScoreTableRule& rule, int p)
{
    const long long q = rule.grid;
    const long long x = rule.rising ? (p >= 0 ? p / q : -((-p + q - 1) / q)) * q
                                    : (p >= 0 ? (p + q - 1) / q : -(-p / q)) * q;
    const int k = std::max(rule.bScale, 2);
    const Wide b = Wide(rule.b) * pow10(k - rule.bScale);
    const Wide diff = rule.rising ? b + Wide(x) * pow10(k - 2) : b - Wide(x) * pow10(k - 2);
    if (!rule.rising && diff <= 0)
        return 0;
    const int s = rule.aScale + 2 * k;
    const int total = std::max(s, rule.cScale);
    const Wide worth = Wide(rule.a) * diff * diff * pow10(total - s) + Wide(rule.c) * pow10(total - rule.cScale);
    const Wide points = floorDiv(worth, pow10(total));
    return points > 100000 ? 100000 : points < -100000 ? -100000 : static_cast<long long>(points);
}

// Points between 1 and 1400 by the rule: the best whole point whose performance the rule reaches. An entry
// held harder than the rule (a time one hundredth faster) must be reached itself; one held easier never
// gives a point that the performance has not reached.
int wa2022RuleScore(const TScoreTableRule& rule, int p, Goodness g)
{
    long long points = std::clamp(rulePoints(rule, p), 1LL, 1400LL);
    for (int k = 0; k < rule.departureCount; ++k) {
        const TScoreTableRuleDeparture& d = rule.departures[k];
        const bool harder = g.better(d.held, d.rule);
        if (harder && points >= d.points && g.worse(p, d.held))
            points = d.points - 1;
    }
    return int(std::max(points, 1LL));
}

// The points that an index stands for: 10 a step, the lowest index for 1 point.
int wa2022PointsOf(int index) { return index == 0 ? 1 : 10 * index; }

float wa2022CalcScore(const TScoreTableItem& table, float performance)
{
    if (!ZScoreTableFamilyRegistered(F::WA2022))
        return 0.0f;
    const QString& item = table.item();
    const int p = hundredths(performance);
    const Goodness g{table.track()};
    Bracket b{0, 70, 140, 0, 0, 0};
    table.bounds(b.vLow, b.vProbe, b.vHigh);
    if (b.vLow == 0 || b.vHigh == 0) {
        ZError(34556, kBracketOr + item);
        return 0.0f;
    }
    // The published tables give every whole point by the rule the entries come from.
    if (const TScoreTableRule* rule = table.rule())
        return float(wa2022RuleScore(*rule, p, g));
    if (g.worse(p, b.vLow))
        return 1.0f;
    if (g.better(p, b.vHigh) || p == b.vHigh)
        return 1400.0f;
    search(table, p, g, 2, b);
    // Without a rule: the entry reached, and of the points up to the next entry the share the performance
    // covers, cut to whole points so that no point is given before it is reached.
    const int low = wa2022PointsOf(b.e);
    const int high = wa2022PointsOf(b.d);
    const std::int64_t covered = std::abs(std::int64_t(p) - b.vLow);
    const std::int64_t span = std::abs(std::int64_t(b.vHigh) - b.vLow);
    if (span == 0)
        return float(low);
    return float(std::min<std::int64_t>(low + covered * (high - low) / span, high - 1));
}

double wa2022CalcPerf(const TScoreTableItem& table, int points)
{
    if (!ZScoreTableFamilyRegistered(F::WA2022))
        return 0.0;
    if (points <= 0)
        return table.at(0);
    if (points >= 1400)
        return table.at(140);
    const int lo = points / 10;
    const int hi = lo + 1;
    const double vLo = table.at(lo);
    const double vHi = table.at(hi);
    if (vLo == vHi)
        return vLo;
    return vLo + double(points - 10 * lo) / double(10 * hi - 10 * lo) * (vHi - vLo);
}

// The world families' Score: 0 without a table; points, or the table value at round(points).
float worldScore(F family, const QString& item, bool perfToScore, float value)
{
    const TScoreTableItem table = tableOf(family, item);
    if (!table.defined())
        return 0.0f;
    if (perfToScore)
        return table.points(value);
    if (family == F::WA2022)
        return float(std::nearbyint(wa2022CalcPerf(table, roundToInt(value, "points"))) / 100.0);
    return worldPerfOfPoints(table, value);
}

}  // namespace

TScoreTableItem::TScoreTableItem(F family, const QString& item, bool track)
    : m_family(family), m_item(item), m_track(track)
{
    m_direct = ZScoreTableFind(family, item, m_entry);
}

int TScoreTableItem::at(int index) const
{
    if (!m_direct)
        return ZScoreTablePerf(m_family, m_item, index);
    return m_entry ? m_entry->perfAt(index) : 0;
}

bool TScoreTableItem::bounds(int& low, int& middle, int& top) const
{
    if (!m_direct)
        return ZScoreTableBounds(m_family, m_item, low, middle, top);
    low = m_entry ? m_entry->low : 0;
    middle = m_entry ? m_entry->middle : 0;
    top = m_entry ? m_entry->top : 0;
    return low > 0;
}

bool TScoreTableItem::defined() const
{
    int low = 0, middle = 0, top = 0;
    return bounds(low, middle, top);
}

float TScoreTableItem::points(float performance) const
{
    switch (m_family) {
    case F::Iaaf2014: return std::trunc(iaaf2014CalcScore(*this, performance));
    case F::Iaaf2017: return std::trunc(iaaf2017CalcScore(*this, performance));
    case F::WA2022: return wa2022CalcScore(*this, performance);
    default: return agePoints(*this, performance);
    }
}

bool Ape2010ItemIsDefined(const QString& item) { return isDefined(F::Ape2010, item); }
bool Ape2010Bounds(const QString& item, float& low, float& middle, float& top)
{
    return bounds(F::Ape2010, item, low, middle, top);
}
float Ape2010CalcScore(const QString& item, float performance)
{
    return ageCalcScore(tableOf(F::Ape2010, item), performance);
}
float Ape2010CalcPerf(const QString& item, float points) { return ageCalcPerf(tableOf(F::Ape2010, item), points); }
float Ape2010Score(const QString& item, bool perfToScore, float value)
{
    return ageScore(F::Ape2010, item, perfToScore, value);
}

bool Ape2012ItemIsDefined(const QString& item) { return isDefined(F::Ape2012, item); }
bool Ape2012Bounds(const QString& item, float& low, float& middle, float& top)
{
    return bounds(F::Ape2012, item, low, middle, top);
}
float Ape2012CalcScore(const QString& item, float performance)
{
    return ageCalcScore(tableOf(F::Ape2012, item), performance);
}
float Ape2012CalcPerf(const QString& item, float points) { return ageCalcPerf(tableOf(F::Ape2012, item), points); }
float Ape2012Score(const QString& item, bool perfToScore, float value)
{
    return ageScore(F::Ape2012, item, perfToScore, value);
}

bool Ape2016ItemIsDefined(const QString& item) { return isDefined(F::Ape2016, item); }
bool Ape2016Bounds(const QString& item, float& low, float& middle, float& top)
{
    return bounds(F::Ape2016, item, low, middle, top);
}
float Ape2016CalcScore(const QString& item, float performance)
{
    return ageCalcScore(tableOf(F::Ape2016, item), performance);
}
float Ape2016CalcPerf(const QString& item, float points) { return ageCalcPerf(tableOf(F::Ape2016, item), points); }
float Ape2016Score(const QString& item, bool perfToScore, float value)
{
    return ageScore(F::Ape2016, item, perfToScore, value);
}

bool Ape2020ItemIsDefined(const QString& item) { return isDefined(F::Ape2020, item); }
bool Ape2020Bounds(const QString& item, float& low, float& middle, float& top)
{
    return bounds(F::Ape2020, item, low, middle, top);
}
float Ape2020CalcScore(const QString& item, float performance)
{
    return ageCalcScore(tableOf(F::Ape2020, item), performance);
}
float Ape2020CalcPerf(const QString& item, float points) { return ageCalcPerf(tableOf(F::Ape2020, item), points); }
float Ape2020Score(const QString& item, bool perfToScore, float value)
{
    return ageScore(F::Ape2020, item, perfToScore, value);
}

bool APE2024ItemIsDefined(const QString& item) { return isDefined(F::APE2024, item); }
bool APE2024Bounds(const QString& item, float& low, float& middle, float& top)
{
    return bounds(F::APE2024, item, low, middle, top);
}
float APE2024CalcScore(const QString& item, float performance)
{
    return ageCalcScore(tableOf(F::APE2024, item), performance);
}
float APE2024CalcPerf(const QString& item, float points) { return ageCalcPerf(tableOf(F::APE2024, item), points); }
float APE2024Score(const QString& item, bool perfToScore, float value)
{
    return ageScore(F::APE2024, item, perfToScore, value);
}

bool Iaaf2014ItemIsDefined(const QString& item) { return isDefined(F::Iaaf2014, item); }
bool Iaaf2014Bounds(const QString& item, float& low, float& middle, float& top)
{
    return bounds(F::Iaaf2014, item, low, middle, top);
}
float Iaaf2014CalcScore(const QString& item, float performance)
{
    return iaaf2014CalcScore(tableOf(F::Iaaf2014, item), performance);
}
float Iaaf2014Score(const QString& item, bool perfToScore, float value)
{
    return worldScore(F::Iaaf2014, item, perfToScore, value);
}

bool Iaaf2017ItemIsDefined(const QString& item) { return isDefined(F::Iaaf2017, item); }
bool Iaaf2017Bounds(const QString& item, float& low, float& middle, float& top)
{
    return bounds(F::Iaaf2017, item, low, middle, top);
}
float Iaaf2017CalcScore(const QString& item, float performance)
{
    return iaaf2017CalcScore(tableOf(F::Iaaf2017, item), performance);
}
float Iaaf2017Score(const QString& item, bool perfToScore, float value)
{
    return worldScore(F::Iaaf2017, item, perfToScore, value);
}

bool WA2022ItemIsDefined(const QString& item) { return isDefined(F::WA2022, item); }
bool WA2022Bounds(const QString& item, float& low, float& middle, float& top)
{
    return bounds(F::WA2022, item, low, middle, top);
}
float WA2022CalcScore(const QString& item, float performance)
{
    return wa2022CalcScore(tableOf(F::WA2022, item), performance);
}
double WA2022CalcPerf(const QString& item, int points) { return wa2022CalcPerf(tableOf(F::WA2022, item), points); }
float WA2022Score(const QString& item, bool perfToScore, float value)
{
    return worldScore(F::WA2022, item, perfToScore, value);
}
