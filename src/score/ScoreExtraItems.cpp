// The APE_2005 formula (score set 13) and the items that sets 34 and 38 score without a table of their own.
#include "score/ScoreExtraItems.h"

#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "items/ItemTypes.h"
#include "score/ScoreFormulaEdro.h"
#include "score/ScoreTableConv.h"

#include <array>

namespace {

// One reference pair per item code. In the timed events r0 is the larger number, in jumps and
// throws the smaller; Ape2005Points uses the signed difference r900 - r0, so both orders work
// without a special case.
struct Ape2005Pair {
    const char* item;
    float r0;
    float r900;
};

// The reference performances known so far; items without a pair stay undefined (0 points).
constexpr std::array<Ape2005Pair, 11> kApe2005RefPerfs{{
    {"SHD____100M21", 16.247116f, 10.539705f},
    {"SHD____100F21", 18.52958f, 12.01963f},
    {"SHD_____60F06", 13.565741f, 8.799706f},
    {"HDL____110M21", 21.874794f, 14.190615f},
    {"LOD__10000M21", 2862.9287f, 1857.2201f},
    {"WLK__10000M21", 4401.02f, 2854.9993f},
    {"REL4X100__M10", 85.41605f, 55.409027f},
    {"JMPHigh___F10", 0.7735651f, 1.3016219f},
    {"JMPTrippleM21", 9.279528f, 15.641635f},
    {"THRShotputM10", 5.1062202f, 12.191182f},
    {"THRJavelinM21", 33.25988f, 79.41348f},
}};

// The curve scale of one class and band: standard, curve constant, slope, curve values at 900 and 0 points.
struct Ape2005Curve {
    // Points come from StdLogPoints with the first three values; c900 and c0 anchor the straight
    // line that carries an item's own r900 and r0 onto this scale.
    float standard;
    float curveConstant;
    float k;
    float c900;
    float c0;
};

// The Low and High rows of a class hold nearly the same c900 and c0, so the linear mapping barely
// shifts when a performance crosses r900 and the band changes. The anchors also match the pairs of
// WLK__10000M21, JMPTrippleM21 and THRJavelinM21 closely, so these items map almost one to one.
// Changing a standard, constant or slope means recomputing the anchors with it.
constexpr Ape2005Curve kTrackLow{2777.4578f, 1.0188737f, 137.778f, 2854.9998f, 4401.0195f};
constexpr Ape2005Curve kTrackHigh{2774.363f, 1.020526f, 328.0f, 2854.9993f, 4401.02f};
constexpr Ape2005Curve kJumpsLow{16.398f, 1.034235f, 477.78f, 15.641025f, 9.277832f};
constexpr Ape2005Curve kJumpsHigh{17.4678f, 1.05616f, 24.3f, 15.64163f, 9.279527f};
constexpr Ape2005Curve kFieldLow{82.883f, 1.0278662f, 77.78f, 79.406876f, 33.252743f};
constexpr Ape2005Curve kFieldHigh{88.678f, 1.05616f, 24.3f, 79.41348f, 33.25988f};

// The track test comes first, so ZItemIsJump is asked of field items alone. The result refers to a
// namespace constant and stays valid for the whole run.
const Ape2005Curve& ape2005Curve(const QString& item, bool high)
{
    if (!ZItemIsField(item))
        return high ? kTrackHigh : kTrackLow;
    if (ZItemIsJump(item))
        return high ? kJumpsHigh : kJumpsLow;
    return high ? kFieldHigh : kFieldLow;
}

// The output order (standard, c900, c0, curveConstant, k) differs from the member order of
// Ape2005Curve. All five are floats, so a swapped pair would still compile.
bool giveCurve(const Ape2005Curve& curve, float& standard, float& c900, float& c0, float& curveConstant, float& k)
{
    standard = curve.standard;
    c900 = curve.c900;
    c0 = curve.c0;
    curveConstant = curve.curveConstant;
    k = curve.k;
    return true;
}

const QString kSprint70Item = QStringLiteral("SHD_____70M11");
const QString kSprint80Item = QStringLiteral("SHD_____80M11");
// A 70 m time times 970 / 853 (about 1.137) gives the 80 m time to score: 10.00 s becomes about
// 11.37 s.
constexpr float kSprint70Time = 970.0f;
constexpr float kSprint80Time = 853.0f;

}  // namespace

bool Ape2005RefPerfs(const QString& item, float& r0, float& r900)
{
    for (const Ape2005Pair& pair : kApe2005RefPerfs) {
        if (item == QLatin1String(pair.item)) {
            r0 = pair.r0;
            r900 = pair.r900;
            return true;
        }
    }
    return false;
}

bool Ape2005ItemIsDefined(const QString& item)
{
    float r0 = 0;
    float r900 = 0;
    return Ape2005RefPerfs(item, r0, r900);
}

bool Ape2005CurveLow(const QString& item, float& standard, float& c900, float& c0, float& curveConstant, float& k)
{
    return giveCurve(ape2005Curve(item, false), standard, c900, c0, curveConstant, k);
}

bool Ape2005CurveHigh(const QString& item, float& standard, float& c900, float& c0, float& curveConstant, float& k)
{
    return giveCurve(ape2005Curve(item, true), standard, c900, c0, curveConstant, k);
}

// Forward, the performance is first mapped linearly onto the class scale and then scored;
// backward, the points first become a scale performance, which is then mapped back. Example:
// 14.190615 for HDL____110M21 equals its r900, lands on c900 = 2854.9998 and gives about 900
// points.
float Ape2005Points(const QString& item, bool direction, float value, float r0, float r900)
{
    // A pair without a span cannot be carried onto the curve; the table holds none, callers may.
    if (r900 == r0)
        return 0.0f;
    bool high = false;
    // Better means farther in the field and faster on the track, hence the opposite comparisons.
    // Exactly r900, or exactly 900 points, belongs to the low band in both directions.
    if (direction)
        high = ZItemIsField(item) ? value > r900 : value < r900;
    else
        high = value > 900.0f;
    const Ape2005Curve& curve = ape2005Curve(item, high);
    if (direction) {
        // r0 lands on c0 and r900 on c900; performances outside the pair are extrapolated along
        // the same line. The differences are taken in double because the ends can lie close
        // together compared with their size.
        const double y = double(curve.c0)
                         + (double(value) - r0) / (double(r900) - r0) * (double(curve.c900) - curve.c0);
        return StdLogPoints(item, true, float(y), curve.standard, curve.curveConstant, curve.k);
    }
    const float y = StdLogPoints(item, false, value, curve.standard, curve.curveConstant, curve.k);
    // Undoes the mapping of the forward branch with the same curve row: a y equal to c900 returns
    // r900, and one equal to c0 returns r0.
    return float(double(r0) + (double(y) - curve.c0) / (double(curve.c900) - curve.c0) * (double(r900) - r0));
}

float Ape2005Score(const QString& item, bool direction, float value)
{
    float r0 = 0;
    float r900 = 0;
    if (!Ape2005RefPerfs(item, r0, r900))
        return 0.0f;
    return Ape2005Points(item, direction, value, r0, r900);
}

bool IsExtraStdFormulaItem(const QString& item)
{
    // Cutting to 13 characters lets a code with further text behind the age class match too,
    // unlike the whole-text comparison in Ape2005RefPerfs.
    const QString code = item.left(13);
    return code == QLatin1String("LOD___1760M19") || code == QLatin1String("STP___1500M14")
           || code == QLatin1String("STP___1500F14");
}

double ExtraStdFormulaScore(const QString& item, double performance)
{
    if (!IsExtraStdFormulaItem(item))
        ZError(123456, QStringLiteral("Filter before"));
    return StdScoreYouth(item, true, float(performance));
}

bool IsExtraGirlsSteepleItem(const QString& item)
{
    const QString code = item.left(13);
    return code == QLatin1String("STP___1500F15") || code == QLatin1String("STP___2000F16")
           || code == QLatin1String("STP___2000F17");
}

// Replaces the gender letter, character 11, by "M" and drops any text after the age. STP___2000F16
// at 420 s is looked up as STP___2000M16 at 420 * 0.883 = 370.86 s. Works from performance to
// points alone.
double ExtraGirlsSteepleScore(const QString& item, double performance)
{
    if (!IsExtraGirlsSteepleItem(item))
        ZError(654321, QStringLiteral("Filter before"));
    const QString age = item.mid(11, 2);
    const QString referenceItem = item.left(10) + QStringLiteral("M") + age;
    double factor = 1.0;
    if (age == QLatin1String("15"))
        factor = 0.914;
    else if (age == QLatin1String("16"))
        factor = 0.883;
    else if (age == QLatin1String("17"))
        factor = 0.874;
    else
        ZError(367801, QStringLiteral("Invalid branching:") + item);
    return Ape2020Score(referenceItem, true, float(performance * factor));
}

bool IsExtraSprint70Item(const QString& item)
{
    return ZSameText(item.left(13), kSprint70Item);
}

float ExtraSprint70Score(const QString& item, bool direction, float value)
{
    if (!IsExtraSprint70Item(item)) {
        ZError(123765, QStringLiteral("FilterBefore"));
        return 0.0f;
    }
    // Forward, the time is stretched before the lookup; backward, the 80 m time found for the
    // points is shrunk afterwards by the inverse ratio, so about 11.37 s comes back as 10.00 s.
    if (direction)
        return APE2024Score(kSprint80Item, true, float(double(value) * kSprint70Time / kSprint80Time));
    return float(double(APE2024Score(kSprint80Item, false, value)) * kSprint80Time / kSprint70Time);
}
