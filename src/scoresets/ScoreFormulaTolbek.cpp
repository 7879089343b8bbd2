// The score system of score set 26: a bisection over the item's youth table, 10 points per index.
#include "scoresets/ScoreFormulaTolbek.h"

#include "frame/Zpopup.h"
#include "platform/RangeError.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreInputs.h"
#include "score/SolvePolynomial.h"
#include "scoresets/Tolbek2013APerfToScore.h"
#include "frame/Zstring.h"

#include <cmath>
#include <limits>

namespace {
// Converts between performances and points through a table of values in hundredths, where each
// index is worth 10 points. Tolbek2013ACalcScore bisects the table for the two neighbouring
// indexes around a performance and interpolates between them; Tolbek2013ACalcPerf goes straight to
// the index, or the two indexes, that the points name. Both look the table up once and then read
// from it.
constexpr int kLowIndex = 1;
constexpr int kMiddleIndex = 60;
constexpr int kHighIndex = 120;

// A double as a 32-bit integer, or a range error.
int toInt(double value, const char* what)
{
    // Written as a negated range test so that NaN fails too; casting such a value to int would be
    // undefined.
    if (!(value >= double(std::numeric_limits<int>::min()) && value <= double(std::numeric_limits<int>::max())))
        throw platform::RangeError(QStringLiteral("Range check error: %1").arg(QLatin1String(what)));
    return static_cast<int>(value);
}

struct Side {
    int index;
    int value;
};

// The item's youth table, found once: its values, or 0 everywhere without a table.
struct YouthTable {
    // Null when the item has no table, which at() turns into 0.
    const TScoreTableEntry* entry;
    explicit YouthTable(const QString& item) : entry(Tolbek2013ATable(item)) {}
    int at(int index) const { return entry ? entry->perfAt(index) : 0; }
};

}  // namespace

bool Tolbek2013ABounds(const QString& item, float& low, float& middle, float& high)
{
    int lowValue = 0;
    int middleValue = 0;
    int highValue = 0;
    const bool defined = Tolbek2013ATableBounds(item, lowValue, middleValue, highValue);
    low = float(lowValue) / 100.0f;
    middle = float(middleValue) / 100.0f;
    high = float(highValue) / 100.0f;
    return defined;
}

bool Tolbek2013AItemIsDefined(const QString& item)
{
    float low = 0;
    float middle = 0;
    float high = 0;
    return Tolbek2013ABounds(item, low, middle, high);
}

float Tolbek2013ACalcScore(const QString& item, float performance)
{
    const bool track = !TScoreItem::isFieldCode(item);
    // Rounding matters because the float nearest 12.7 is slightly below it: times 100 it would
    // truncate to 1269 instead of 1270.
    const int p = toInt(std::nearbyint(double(performance) * 100.0), "performance");

    const YouthTable table(item);
    const int low = table.entry ? table.entry->low : 0;
    const int middle = table.entry ? table.entry->middle : 0;
    const int high = table.entry ? table.entry->top : 0;
    if (low == 0 || middle == 0 || high == 0)
        ZError(70707, QStringLiteral("No low and high performances for") + CR + item);

    // Worse than the value at index 1 scores nothing; equal to it goes on.
    if ((track && p > low) || (!track && p < low))
        return 0;

    Side lo{kLowIndex, low};
    Side mid{kMiddleIndex, middle};
    Side hi{kHighIndex, high};
    for (;;) {
        // The performance is at least as good as lo and, once hi has moved, worse than hi. A tie
        // moves lo, so among equal values the search climbs to the highest index. Index 120 itself
        // is not probed, so a performance at or beyond the top ends between 119 and 120.
        const bool worse = track ? p > mid.value : p < mid.value;
        (worse ? hi : lo) = mid;
        if (hi.index - lo.index < 2)
            break;
        // With a gap of 2 or more the rounded middle lies strictly between both sides, so every
        // pass narrows the gap and the loop ends.
        mid.index = int(std::nearbyint((lo.index + hi.index) / 2.0));
        mid.value = table.at(mid.index);
    }

    if (lo.value == 0 || hi.value == 0) {
        ZError(34556, QStringLiteral("The low and high performances is incorrect for") + CR + item);
        return 0;
    }
    // Equal values at the top of a table leave no step to interpolate along: the performance reaches the
    // highest index that holds the value.
    if (lo.value == hi.value)
        return float(10 * hi.index);
    // With 1250 at index 70 and 1240 at index 71, a time of 12.45 falls at index 70.5 and scores
    // 705.
    return float(10.0 * InterpolateLinear(p, lo.value, hi.value, lo.index, hi.index));
}

float Tolbek2013ACalcPerf(const QString& item, float points)
{
    const YouthTable table(item);
    const double q = double(points) / 10.0;
    const double nearest = std::nearbyint(q);
    // Whole indexes are read directly, so 1200 points need index 120 only and not a neighbour
    // beyond the table.
    if (nearest * 10.0 == double(points))
        return float(table.at(toInt(nearest, "points")) / 100.0);

    const int lo = toInt(std::trunc(q), "points");
    // The increment below would overflow at the largest int.
    if (lo == std::numeric_limits<int>::max())
        throw platform::RangeError(QStringLiteral("Range check error: points"));
    const int hi = lo + 1;
    // Truncation goes towards zero, so negative points such as -5 give q -0.5 with lo 0 and are
    // reported here.
    if (q < lo || q > hi)
        ZError(56662, QStringLiteral("Error getting sides"));
    const double value =
        InterpolateLinear(q, lo, hi, table.at(lo), table.at(hi));
    return float(value / 100.0);
}

float Tolbek2013AScore(const QString& item, bool direction, float value)
{
    return direction ? Tolbek2013ACalcScore(item, value) : Tolbek2013ACalcPerf(item, value);
}

void ZRegisterTolbek2013A()
{
    TScoreSetLibraryOps ops;
    ops.itemIsDefined = Tolbek2013AItemIsDefined;
    ops.score = Tolbek2013AScore;
    ZRegisterScoreSetLibrary(TScoreSetLibrary::Tolbek2013A, std::move(ops));
}
