// Masters scoring: masters items, the senior base item and the age factors of the age-graded performance.
#include "score/MasterScore.h"

#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "items/ItemTypes.h"
#include "items/PerfTexts.h"

#include <cmath>
#include <exception>
#include <limits>

namespace {

// Decides whether an item belongs to masters, derives the senior item it is compared with, and
// converts a masters performance into its age-graded value. Conversion runs from performance text
// to a float, from age to a band, from band, event and gender to a factor, and back to text after
// multiplying and cutting to hundredths. The bands listed here are the columns of the factor
// table, so the two must keep the same order and length. Bad input is reported through ZError, and
// the conversion functions also return false when no graded value can be given.
constexpr int kBands[] = {35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 98};

// One row of age factors; 0 stands for a band without a factor.
struct FactorRow {
    char gender;
    // Exactly ten characters, padded with underscores, because the lookup compares it with the
    // first ten characters of an item. A code of another length would never match.
    const char* event;
    // One factor for each entry of kBands, at the same index: f[3] belongs to band 50.
    float f[14];
};

// Each pair of gender and event has one row, and the lookup stops at the first match. Hurdles over
// different distances fill different bands: for men, the 110 row ends at band 45 and the 100 row
// starts at band 50. A new event needs its own row for each gender it applies to; without one, the
// lookup returns false.
constexpr FactorRow kFactors[] = {
    {'M', "SHD_____60", {0.9859f, 0.9568f, 0.9277f, 0.8986f, 0.8695f, 0.8404f, 0.8101f, 0.7772f, 0.7399f, 0.6957f, 0.6413f, 0.5725f, 0.484f, 0.2783f}},
    {'M', "HDL_____60", {0.9838f, 0.9466f, 0.9094f, 0.8922f, 0.855f, 0.8312f, 0.794f, 0.7714f, 0.7328f, 0.6826f, 0.6178f, 0.5001f, 0.4119f, 0.3137f}},
    {'M', "HDL_____80", {0, 0, 0, 0, 0, 0, 0, 1.022f, 0.9845f, 0.8912f, 0.8344f, 0.7496f, 0.6129f, 0.2981f}},
    {'M', "HDL____100", {0, 0, 0, 0.9604f, 0.9229f, 0.9012f, 0.8637f, 0, 0, 0, 0, 0, 0, 0}},
    {'M', "HDL____110", {0.9901f, 0.9526f, 0.9151f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {'M', "SHD____100", {0.9869f, 0.9578f, 0.9287f, 0.8996f, 0.8705f, 0.8414f, 0.8111f, 0.7782f, 0.7409f, 0.6967f, 0.6423f, 0.5735f, 0.485f, 0.2735f}},
    {'M', "SHD____200", {0.9837f, 0.9536f, 0.9235f, 0.8934f, 0.8633f, 0.8332f, 0.8007f, 0.7642f, 0.7215f, 0.6697f, 0.6051f, 0.5231f, 0.4181f, 0.2668f}},
    {'M', "HDL____200", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.9641f, 0.8877f, 0.7627f, 0.6118f, 0.2718f}},
    {'M', "HDL____300", {0, 0, 0, 0, 0, 0.8568f, 0.7852f, 0.7046f, 0.6146f, 0, 0, 0, 0, 0}},
    {'M', "HDL____400", {1, 0.9572f, 0.9144f, 0.8716f, 0.8288f, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {'M', "SHD____400", {0.9654f, 0.9354f, 0.9054f, 0.8754f, 0.8454f, 0.8154f, 0.7836f, 0.746f, 0.6984f, 0.6363f, 0.5548f, 0.4485f, 0.3114f, 0.2469f}},
    {'M', "LOD____800", {0.9917f, 0.956f, 0.9203f, 0.8847f, 0.849f, 0.8133f, 0.7776f, 0.742f, 0.6924f, 0.6281f, 0.5478f, 0.4498f, 0.3318f, 0.2417f}},
    {'M', "LOD___1000", {0.9928f, 0.9537f, 0.9146f, 0.8755f, 0.8364f, 0.7968f, 0.7561f, 0.7111f, 0.6588f, 0.5952f, 0.5153f, 0.4127f, 0.2791f, 0.1908f}},
    {'M', "LOD___1500", {0.9913f, 0.9519f, 0.9125f, 0.8731f, 0.8337f, 0.7939f, 0.7529f, 0.7079f, 0.6556f, 0.592f, 0.5121f, 0.4095f, 0.2759f, 0.1908f}},
    {'M', "STP___2000", {0, 0, 0, 0, 0, 1.2434f, 1.1572f, 1.0645f, 0.9643f, 0.8546f, 0.7324f, 0.6072f, 0.4736f, 0.3765f}},
    {'M', "STP___3000", {1, 0.9539f, 0.9078f, 0.8617f, 0.8156f, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {'M', "LOD___3000", {1, 0.9652f, 0.9304f, 0.8956f, 0.8608f, 0.826f, 0.7898f, 0.7487f, 0.6986f, 0.6347f, 0.5515f, 0.4428f, 0.3017f, 0.1868f}},
    {'M', "LOD___5000", {1, 0.9651f, 0.9302f, 0.8953f, 0.8604f, 0.8255f, 0.7892f, 0.748f, 0.6978f, 0.6338f, 0.5505f, 0.4417f, 0.3005f, 0.1868f}},
    {'M', "LOD__10000", {1, 0.9648f, 0.9296f, 0.8944f, 0.8592f, 0.824f, 0.7858f, 0.7418f, 0.6885f, 0.6217f, 0.5365f, 0.4273f, 0.3174f, 0.1868f}},
    {'M', "JMPHigh___", {1.026f, 1.0486f, 1.1022f, 1.1617f, 1.228f, 1.3025f, 1.3869f, 1.4832f, 1.5943f, 1.7241f, 1.8779f, 2.0635f, 2.2925f, 3.5f}},
    {'M', "JMPPole___", {1.0168f, 1.0773f, 1.1481f, 1.2272f, 1.3182f, 1.4236f, 1.5475f, 1.6949f, 1.8733f, 2.0938f, 2.373f, 2.7382f, 3.2362f, 4.8547f}},
    {'M', "JMPLong___", {1.0317f, 1.0899f, 1.1551f, 1.2286f, 1.3121f, 1.4078f, 1.5186f, 1.6482f, 1.8021f, 1.9876f, 2.2158f, 2.5031f, 2.876f, 6.4392f}},
    {'M', "JMPTripple", {1.0069f, 1.0636f, 1.127f, 1.1984f, 1.2795f, 1.3724f, 1.4799f, 1.6056f, 1.7546f, 1.9428f, 2.1982f, 2.5759f, 4.0644f, 7.959f}},
    {'M', "THRHammer_", {1.03f, 1.1252f, 1.2397f, 1.1864f, 1.3145f, 1.3082f, 1.4656f, 1.4524f, 1.649f, 1.8654f, 2.2212f, 2.7616f, 3.6895f, 5.6369f}},
    {'M', "THRShotput", {1.0372f, 1.1137f, 1.2023f, 1.1721f, 1.2706f, 1.2482f, 1.3607f, 1.2806f, 1.3993f, 1.5053f, 1.6866f, 1.9535f, 2.4044f, 3.3512f}},
    {'M', "THRDiscus_", {1.0143f, 1.1014f, 1.2049f, 1.0218f, 1.1103f, 1.0628f, 1.1637f, 1.2781f, 1.4332f, 1.6441f, 1.9508f, 2.4402f, 3.3478f, 5.6116f}},
    {'M', "THRJavelin", {1.0126f, 1.0862f, 1.1716f, 1.2278f, 1.338f, 1.414f, 1.562f, 1.6801f, 1.8932f, 2.0952f, 2.4378f, 2.9137f, 3.6206f, 8.7034f}},
    {'M', "THRWeight_", {1.0203f, 1.0898f, 1.1697f, 0, 0, 1.0424f, 1.1153f, 1.1408f, 1.2286f, 1.3043f, 1.4452f, 1.6714f, 2.1057f, 3.2456f}},
    {'F', "SHD_____60", {0.989f, 0.9538f, 0.9186f, 0.8834f, 0.8482f, 0.813f, 0.7778f, 0.7386f, 0.694f, 0.641f, 0.575f, 0.4898f, 0.3776f, 0.2417f}},
    {'F', "HDL_____60", {0.9644f, 0.906f, 0.8965f, 0.8621f, 0.8277f, 0.7923f, 0.756f, 0.7184f, 0.6739f, 0.6209f, 0.5549f, 0.4697f, 0.3572f, 0.2417f}},
    {'F', "HDL_____80", {0, 1.1834f, 1.0914f, 1.0964f, 1.0044f, 0.9924f, 0.9004f, 0.8084f, 0.7114f, 0.5946f, 0.4391f, 0.2209f, 0.1803f, 0.1312f}},
    {'F', "HDL____100", {0.9852f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {'F', "SHD____100", {0.99f, 0.9548f, 0.9196f, 0.8844f, 0.8492f, 0.814f, 0.7788f, 0.7396f, 0.695f, 0.642f, 0.576f, 0.4908f, 0.3786f, 0.2706f}},
    {'F', "SHD____200", {0.9702f, 0.9342f, 0.8982f, 0.8622f, 0.8262f, 0.7902f, 0.7542f, 0.7068f, 0.6545f, 0.5857f, 0.4932f, 0.36f, 0.2938f, 0.1917f}},
    {'F', "HDL____200", {0, 0, 0, 0, 0, 0, 0, 1.4794f, 1.3902f, 1.251f, 0.9724f, 0.8943f, 0.7856f, 0.6012f}},
    {'F', "HDL____300", {0, 0, 0, 1.2138f, 1.1388f, 1.0582f, 0.9682f, 0, 0, 0, 0, 0, 0, 0}},
    {'F', "HDL____400", {1, 0.9338f, 0.8568f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {'F', "LOD____800", {0.9951f, 0.9537f, 0.9123f, 0.8709f, 0.8295f, 0.7848f, 0.7342f, 0.6752f, 0.6053f, 0.522f, 0.4228f, 0.3052f, 0.2554f, 0.2007f}},
    {'F', "LOD___1500", {0.9872f, 0.9457f, 0.9042f, 0.8627f, 0.8212f, 0.7759f, 0.7242f, 0.6635f, 0.5912f, 0.5047f, 0.4014f, 0.314f, 0.1999f, 0.1698f}},
    {'F', "STP___2000", {1, 0.9582f, 0.9164f, 0.8746f, 0.8316f, 0.7862f, 0.7358f, 0.6754f, 0.5966f, 0.4902f, 0.4089f, 0.3211f, 0.2417f, 0.1668f}},
    {'F', "LOD___3000", {1, 0.9572f, 0.9144f, 0.8716f, 0.8276f, 0.7803f, 0.7276f, 0.6669f, 0.5952f, 0.509f, 0.4047f, 0.3506f, 0.2225f, 0.1768f}},
    {'F', "LOD___5000", {1, 0.9775f, 0.915f, 0.8725f, 0.83f, 0.7848f, 0.7353f, 0.6797f, 0.616f, 0.542f, 0.4553f, 0.3495f, 0.2219f, 0.1768f}},
    {'F', "LOD__10000", {1, 0.9589f, 0.916f, 0.874f, 0.832f, 0.7874f, 0.7382f, 0.6822f, 0.6169f, 0.5394f, 0.4464f, 0.367f, 0.247f, 0.1768f}},
    {'F', "JMPHigh___", {1.0512f, 1.1036f, 1.1614f, 1.2256f, 1.2973f, 1.3779f, 1.4708f, 1.5795f, 1.7094f, 1.8681f, 2.0673f, 2.3261f, 2.6766f, 3.2f}},
    {'F', "JMPPole___", {1.082f, 1.1451f, 1.2159f, 1.2961f, 1.3877f, 1.4932f, 1.616f, 1.7854f, 2.0333f, 2.4342f, 3.202f, 4.8402f, 5.4547f, 6.0588f}},
    {'F', "JMPLong___", {1.05f, 1.1101f, 1.1776f, 1.2538f, 1.3405f, 1.44f, 1.5557f, 1.6943f, 1.8695f, 2.1645f, 2.9154f, 3.2696f, 4.4235f, 7.52f}},
    {'F', "JMPTripple", {1.0186f, 1.078f, 1.1448f, 1.2204f, 1.3066f, 1.406f, 1.5218f, 1.6781f, 1.9164f, 2.3391f, 3.2733f, 3.3532f, 4.4286f, 7.561f}},
    {'F', "THRHammer_", {1.0942f, 1.1763f, 1.2717f, 1.2838f, 1.3984f, 1.5353f, 1.7038f, 1.916f, 1.8918f, 2.163f, 2.5284f, 3.0478f, 3.8446f, 5.2219f}},
    {'F', "THRShotput", {1.0368f, 1.11f, 1.1943f, 1.2607f, 1.3706f, 1.5015f, 1.66f, 1.8559f, 1.8324f, 2.0742f, 2.3894f, 2.8176f, 3.4328f, 4.3917f}},
    {'F', "THRDiscus_", {1.0368f, 1.115f, 1.2058f, 1.3128f, 1.4407f, 1.5961f, 1.7927f, 2.0542f, 2.1546f, 2.522f, 3.0404f, 3.827f, 5.1626f, 7.9302f}},
    {'F', "THRJavelin", {1.0621f, 1.1475f, 1.2479f, 1.3147f, 1.4482f, 1.6118f, 1.8171f, 2.0992f, 2.2794f, 2.7129f, 3.35f, 4.3782f, 6.3171f, 11.337f}},
};

}  // namespace

// The comparison is strict, so an item of age 25 gives false and one of age 30 gives true.
bool ZItemAgeAboveSenior(const QString& item)
{
    const QString age = ZItemAge(item);
    if (!ZIsInteger(age))
        ZError(530099, QStringLiteral("Age is not integer: ") + age + QStringLiteral(" in ") + item);
    return ZLeadingInt(age) > 25;
}

// Men count from 35, and an item of any other gender from 30. An age that is not an integer is
// reported and counts as not masters. The limit of 30 is lower than the 35 that the base item and
// the grading functions ask for, so a true result here does not mean that those accept the item.
bool ZIsMastersItem(const QString& item)
{
    const QString age = ZItemAge(item);
    if (!ZIsInteger(age)) {
        ZError(530088, QStringLiteral("Age is not integer: ") + age + QStringLiteral(" in ") + item);
        return false;
    }
    const int years = ZStrToInt(age);
    return ZItemGender(item) == QLatin1String("M") ? years >= 35 : years >= 30;
}

// Rebuilds the item from its parts with the age replaced by 25. Most events keep their own name,
// but short hurdles take the senior distance of the gender.
QString ZMastersBaseItem(const QString& item)
{
    QString group;
    QString name;
    QString gender;
    QString age;
    ZItemSplit(item, group, name, gender, age);
    if (ZLeadingInt(age) < 35)
        ZError(310893, QStringLiteral("Only allow Masters items here: ") + item);
    // Masters hurdles get shorter with age, so each distance up to 110 maps to one senior race: a
    // men's item over 80 becomes HDL____110M25 and a women's one HDL____100F25. Longer hurdles
    // keep their distance.
    if (group == QLatin1String("HDL") && ZItemDistance(item) <= 110) {
        if (gender == QLatin1String("M"))
            name = QStringLiteral("____110");
        else if (gender == QLatin1String("F"))
            name = QStringLiteral("____100");
        else
            ZError(491009, QStringLiteral("Invalid relay gender"));
    }
    return group + name + gender + QStringLiteral("25");
}

// The age comes from the argument, not from the item, which supplies only event and gender to the
// factor lookup. On false, converted holds the unchanged performance when the age is under 35, and
// is empty when no graded value could be worked out, so callers can't rely on one failure text.
bool ZMastersConvertPerfText(const QString& item, const QString& performance, int age, QString& converted)
{
    if (age < 35) {
        ZError(556683, QStringLiteral("This is not a Masters Athlete: ") + QString::number(age));
        converted = performance;
        return false;
    }
    // A zero performance is passed through as a success. It has to be caught before grading, which
    // refuses anything below 0.01 and would leave the text empty.
    if (ZPerfIsZero(performance)) {
        converted = performance;
        return true;
    }
    const float value = float(ZPerfToFloat(performance));
    float graded = 0;
    if (ZMastersAgeGradedPerf(item, age, value, graded)) {
        converted = ZFloatToPerf2(item, graded);
        return true;
    }
    converted.clear();
    return false;
}

// Multiplies the performance by the factor for the band and cuts the result to hundredths. graded
// is 0 whenever the result is false, whether the performance is too small, there is no factor, or
// the product can't be represented.
bool ZMastersAgeGradedPerf(const QString& item, int age, float performance, float& graded)
{
    const int band = ZMastersAgeGroup(age);
    graded = 0;
    if (performance < 0.01f)
        return false;
    float factor = 0;
    if (!MastersAgeFactor(item, band, factor))
        return false;
    // Guards against a mistyped table entry: a factor outside 0.1 to 20 is reported and replaced
    // by 1, which leaves the performance ungraded. Zero entries do not get this far, since the
    // lookup already returns false for them.
    if (factor > 20 || factor < 0.1f) {
        ZError(108453, QStringLiteral("Invalid factor: ") + item);
        factor = 1;
    }
    try {
        float g = performance * factor;
        // Times are lifted by a hundredth before the cut below, so that a fraction goes up, while
        // field results are cut down. A man of 50 running 12.00 over SHD____100 gets 12.00 *
        // 0.8996 = 10.7952, then 10.8052, and so 10.80. His long jump of 5.00 gets 5.00 * 1.2286 =
        // 6.143, and so 6.14.
        if (!ZItemIsField(item))
            g = g + 0.01f;
        const float hundredths = std::trunc(g * 100);
        // Must come before the conversion to int, which is undefined for NaN, infinity or a value
        // too large for the type.
        if (!std::isfinite(hundredths) || std::fabs(hundredths) > float(std::numeric_limits<int>::max()))
            return false;
        graded = float(int(hundredths)) / 100;
        return true;
    } catch (const std::exception&) {
        graded = 0;
        return false;
    }
}

// Returns a value of kBands for ages from 35 up. A younger age gives a band that is not in the
// table, such as 30 for 34, and the factor lookup then fails.
int ZMastersAgeGroup(int age)
{
    if (age < 35)
        ZError(520989, QStringLiteral("We only expected age up to 34: ") + QString::number(age));
    // Integer division rounds down to a multiple of five, so 47 gives 45 and 99 gives 95. Ages
    // from 100 up end in the last column, 98.
    int band = (age / 5) * 5;
    if (band > 95) {
        if (band == 100)
            ZError(381092, QStringLiteral("We expected only the category 100 here"));
        band = 98;
    }
    return band;
}

// Expects a band, not an age: it must equal an entry of kBands, so 47 finds no column while 45
// does. factor is 0 when no row or column matches.
bool MastersAgeFactor(const QString& item, int band, float& factor)
{
    factor = 0;
    int column = -1;
    for (int i = 0; i < 14; ++i)
        if (kBands[i] == band)
            column = i;
    // The gender is read at index 10, so an item shorter than 11 characters is refused before it
    // is indexed.
    if (column < 0 || item.size() < 11)
        return false;
    const QString event = item.left(10);
    const QChar gender = item.at(10);
    for (const FactorRow& row : kFactors) {
        if (gender == QLatin1Char(row.gender) && event == QLatin1String(row.event)) {
            factor = row.f[column];
            // A matching row with 0 in this column means the event has no factor for the band, and
            // counts as not found: men's HDL____110 at band 50 returns false.
            return factor > 0;
        }
    }
    return false;
}
