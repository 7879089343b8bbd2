// The score-set dispatcher and the hand-time and altitude adjustments of track performances.
#include "score/ScoreGlobals.h"

#include "frame/ZAppGlobals.h"
#include "frame/ZDelimStr.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "items/ItemTypes.h"
#include "items/PerfTexts.h"
#include "platform/RangeError.h"
#include "score/MasterScore.h"
#include "score/ScoreDerivedItems.h"
#include "score/ScoreDllFuncs.h"
#include "score/ScoreExtraItems.h"
#include "score/ScoreFormulaEdro.h"
#include "score/ScoreFormulaEdro2003Constants.h"
#include "score/ScoreFormulaIAAF.h"
#include "score/ScoreInputs.h"
#include "score/ScoreTableConv.h"

#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <optional>

namespace {

// ---------------------------------------------------------------- altitude data

// Seconds per metre of race and metre of height for sprints: 59/39000, kept in extended precision.
constexpr long double kSprintCoefficient = 0.0015128205128205128L;

// Entry n is the adjustment in seconds at step n, so 1000 m to 2000 m in steps of 100 m. The
// values are those of the 5001 to 10000 m band, whose factor -36 cancels the divisor in
// ZAltitudeStepValue; other bands up to 10000 m are scaled from them.
const std::vector<float> kMiddleTable = {-1.5f, -3, -6, -12, -18, -21, -24, -27, -30, -33, -36};
// The same eleven steps for races over 10000 m, stated for the longest band, whose factor -270
// cancels the divisor.
const std::vector<float> kLongTable = {-7.5f, -15, -30, -60, -90, -105, -120, -135, -150, -247.5f, -270};

// Exclusive upper bounds in ascending order, so 600 m falls in band 1 and 601 m in band 2. There
// must be one entry here for each factor in kBandFactors.
constexpr std::array<int, 12> kBandBounds = {601, 881, 1001, 1201, 1761, 2001, 3001, 5001, 10001, 21101, 42201, 50001};
// The adjustment of each distance band at the top step, 2000 m. For 1500 m (band 5) that is -6 s.
const std::vector<float> kBandFactors = {-1.21f, -3, -3.86f, -4.71f, -6, -8, -12, -18, -36, -108, -216, -270};

// Fixed values of the two lowest steps for distances up to 1200 m: {step 1, step 2} per distance band.
constexpr std::array<std::array<float, 2>, 4> kLowHeight = {{{0.15f, 0.29f}, {0.0f, 0.25f}, {-0.07f, -0.04f},
                                                             {-0.14f, -0.19f}}};

// Returns a 1-based band because ZNthOfArray, which reads kBandFactors with it, counts from 1.
int distanceBand(int distance)
{
    for (std::size_t i = 0; i < kBandBounds.size(); ++i)
        if (kBandBounds[i] > distance)
            return int(i) + 1;
    // Distances from 50001 m up share band 12 with 42201 to 50000 m, so the index never runs past
    // the factors.
    return 12;
}

// Row of kLowHeight, counted from 0 unlike distanceBand. ZAltitudeStepValue asks only for
// distances below 1201 m, so the last row stands for 1001 to 1200 m.
int lowHeightRow(int distance)
{
    if (distance <= 600)
        return 0;
    if (distance <= 880)
        return 1;
    if (distance <= 1000)
        return 2;
    return 3;
}

// Inverse of the numbering in altitudeSteps: step 1 is 1000 m, step 11 is 2000 m, and step 0 is
// sea level. Both must change together or the interpolation goes wrong.
int stepHeight(int step) { return step > 0 ? (step + 9) * 100 : 0; }

// The leg list of a relay, "count x leg" elements separated by ",". A medley relay always has its own
// list: several medley names ("842_2X1") would also read as a count and a leg. Other counted relays are
// read from their own leg count, so relays without a short name (shuttle hurdles and the like) need no lookup.
QString relayLegList(const QString& item)
{
    // This test has to come before ZItemRelayLegs, which would accept some medley names as a plain
    // count and leg.
    if (ZItemIsMedleyRelay(item))
        return ZMedleyRelayLegs(item);
    int count = 0;
    int leg = 0;
    if (ZItemRelayLegs(ZItemName(item), count, leg))
        return QString::number(count) + QLatin1Char('x') + QString::number(leg);
    return ZRelayShortName(item);
}

// ---------------------------------------------------------------- set names

struct SetName {
    int set;
    const char* name;
};
// Searched by number, so gaps and row order do not matter. Having a row here does not give a set a
// scorer; that is decided in branchValue.
constexpr SetName kSetNames[] = {
    {4, "EDRO 2003"},     {5, "WorldAth 2003"},  {7, "WorldAth 2005"},      {11, "ROVA_2005"},
    {13, "APE_2005"},     {14, "EDRO 2006"},     {15, "EDRO 2007"},         {16, "ASA 2007"},
    {18, "WorldAth 2008"}, {19, "WorldAth 2008 Comb"}, {20, "PLIMO 2010"},  {21, "ASA 2010"},
    {22, "ASA 2012"},     {24, "PLIMO 2012"},    {26, "Tolbek 2013A"},      {28, "PLIMO 2015"},
    {29, "ASA 2016"},     {30, "WorldAth 2014"}, {31, "Tolbek 2016A"},      {32, "WorldAth 2017"},
    {33, "PLIMO 2019"},   {34, "ASA 2020"},      {35, "WMA AgeFactors 2015"}, {36, "WMA AgeFactors 2018"},
    {37, "WorldAth 2022"}, {38, "APE 2024"},     {40, "XSA 2024"},
};

// ---------------------------------------------------------------- dispatcher

const QString kNotBranched = QStringLiteral(
    "Not branched correctly.\r\rTHE PROBLEM\rYou may have selected a score-table that is not released yet.\r\r"
    "THE SOLUTION\rPlease select a recordset that is released.\rThis is done under \"Before\" -> \"Edit Settings\".");

// The hand-time adjustment of a track distance.
float handTimeOfDistance(int distance)
{
    // A distance of 0 must be caught first, otherwise the next test would give it the 0.24 s of
    // the short sprints.
    if (distance == 0)
        return 0;
    // A hand time of 10.50 over 100 m thus counts as 10.74, and one of 50.00 over 400 m as 50.14.
    // Longer races get nothing.
    if (distance <= 200)
        return 0.24f;
    if (distance <= 400)
        return 0.14f;
    return 0;
}

// The two height steps between which a height lies.
void altitudeSteps(int height, int& lower, int& upper)
{
    if (height == 0) {
        lower = upper = 0;
    } else if (height < 1000) {
        lower = 0;
        upper = 1;
    } else if (height > 2000) {
        // Heights above 2000 m are held at the top step, so adjustments read from the step tables
        // stop growing there.
        lower = upper = 11;
    } else if (height % 100 == 0) {
        // A height exactly on a step gets equal steps, which tells ZInterpolateAltitudeSteps to
        // return the value as it is.
        lower = upper = height / 100 - 9;
    } else {
        // Integer division rounds down to the step below: 1340 m gives 13 - 9 = 4 (1300 m) and
        // upper step 5 (1400 m).
        lower = height / 100 - 9;
        upper = lower + 1;
    }
}

float handTimeAdjustment(const TScoreItem& item)
{
    return item.field() ? 0.0f : handTimeOfDistance(item.trackDistance());
}

// A plain race uses the distance already held by the item. Any other track item goes through
// ZAltitudeAdjustment, which can split a relay into its legs.
float altitudeAdjustment(const TScoreItem& item, int height)
{
    if (item.field())
        return 0;
    if (!item.plainRace())
        return ZAltitudeAdjustment(item.code(), height);
    int lower = 0;
    int upper = 0;
    altitudeSteps(height, lower, upper);
    return ZAltitudeAdjustmentAt(item.code(), height, item.trackDistance(), lower, upper);
}

// What one call of ZPerfToScore scores; the adjusted performance is worked out only when a scorer asks.
struct ScoreCall {
    // ZPerfToScore fills these members by position in one brace list, so their order must match
    // it; the two flags could be swapped without a type error.
    int set;
    // For a masters item this is already the base item, so the adjustments and the table lookup
    // both work on that one.
    TScoreItem item;  // the working item
    double performance;
    bool electronic;
    int height;
    // Has no effect on the points in this dispatcher; it is only handed on to the nested
    // ZPerfToScore call of set 34.
    bool isAsa;

    double adjusted() const
    {
        const float hand = electronic ? 0.0f : handTimeAdjustment(item);
        float altitude = 0;
        if (!ZScoreSetIgnoresAltitude(set)) {
            altitude = altitudeAdjustment(item, height);
            // Set 22 takes 1000 m as its zero level. A 100 m race at 1500 m gets about 0.102 -
            // 0.068 = 0.034 s, and at sea level the adjustment is negative, about -0.068 s.
            if (set == 22)
                altitude -= altitudeAdjustment(item, 1000);
        }
        return performance + double(hand) + double(altitude);
    }
    // For scorers that take a float. Those called with adjusted() instead receive the sum without
    // this rounding.
    float adjustedF() const { return float(adjusted()); }
};

// The points of a table family when it has a table for the item; nothing when it has none. The table is
// found once, and the performance is adjusted only for a family that scores it.
std::optional<double> tablePoints(TScoreTableFamily family, const ScoreCall& c)
{
    const TScoreTableItem table(family, c.item.code(), !c.item.field());
    // No value means "no table", which differs from a table giving 0 points: set 38 turns to its
    // extra formula only in the first case.
    if (!table.defined())
        return std::nullopt;
    return table.points(c.adjustedF());
}

bool isTableDefined(TScoreTableFamily family, const QString& item)
{
    return TScoreTableItem(family, item, !TScoreItem::isFieldCode(item)).defined();
}

// Compares only the prefix, so every class of the item matches. Scoring and ZItemIsDefined both
// use it for set 29 and must agree.
bool isLod600(const QString& item) { return item.startsWith(QLatin1String("LOD____600")); }

// The set 26 rule for an item: 1 youth table, 2 relay of the 2012 tables, 3 standards formula, 0 none.
int tolbek2013ARule(const QString& item)
{
    // The youth table has precedence: an item it defines never reaches the relay or formula rules
    // below, even if its name fits them.
    if (ZScoreSetItemIsDefined(TScoreSetLibrary::Tolbek2013A, item))
        return 1;
    const QStringView head = QStringView(item).left(10);
    if (head == QLatin1String("REL4X100__") && Ape2012ItemIsDefined(item))
        return 2;
    // The relay and hammer codes are compared on ten characters, the STP and WLK items on three. A
    // match still needs a row in the standards formula, otherwise the rule is 0 and the item
    // scores 0.
    if (head == QLatin1String("REL4X400__") || head == QLatin1String("THRHammer_") || item.startsWith(QLatin1String("STP"))
        || item.startsWith(QLatin1String("WLK")))
        return StdItemIsDefined(item) ? 3 : 0;
    return 0;
}

// The value of the set's scorer; no value for a set without a scorer (error 6177 for the caller).
std::optional<double> branchValue(const ScoreCall& c)
{
    const QString& item = c.item.code();
    using F = TScoreTableFamily;
    // A new set needs a case here and one in ZItemIsDefined, since nothing ties the two lists
    // together. An item without a table gives 0.0, while a set without a case gives no value and
    // leads to error 6177.
    switch (c.set) {
    case 4: return StdScore(item, true, c.adjustedF());
    case 5: return Iaaf2003Score(item, true, c.adjustedF());
    case 7: return Iaaf2005Score(true, item, true, c.adjustedF());
    case 9: return Iaaf2005Score(false, item, true, c.adjustedF());
    case 13: return Ape2005Score(item, true, c.adjustedF());
    case 14: return StdScoreHurdleFix(item, true, c.adjustedF());
    case 15:
    case 39:
        // The Ellis rows go first; only items they lack are scored by the youth formula.
        if (Edro2007EllisIsDefined(item))
            return Edro2007EllisScore(item, c.adjustedF());
        return StdScoreYouth(item, true, c.adjustedF());
    case 16: return ZScoreSetScore(TScoreSetLibrary::Asa2007, item, true, c.adjustedF());
    case 18: return Iaaf2008Score(true, item, true, c.adjustedF());
    case 19:
        // These hurdle distances are interpolated between two neighbouring items, so they must be
        // picked out before the direct coefficient lookup.
        if (ZIsInterpolatedHurdleItem(item))
            return ZScoreInterpolatedHurdles(item, true, c.adjusted());
        return Iaaf2008CombScore(item, true, c.adjustedF());
    case 20: return ZScoreSetScore(TScoreSetLibrary::Plimo2010, item, true, c.adjustedF());
    case 21: return tablePoints(F::Ape2010, c).value_or(0.0);
    case 22: return tablePoints(F::Ape2012, c).value_or(0.0);
    case 24:
    case 28: return ZScoreSetScore(TScoreSetLibrary::Plimo2012, item, true, c.adjustedF());
    case 26:
        switch (tolbek2013ARule(item)) {
        case 1: return ZScoreSetScore(TScoreSetLibrary::Tolbek2013A, item, true, c.adjustedF());
        case 2: return Ape2012Score(item, true, c.adjustedF());
        case 3: return StdScore(item, true, c.adjustedF());
        default: return 0.0;
        }
    case 29:
        return tablePoints(isLod600(item) ? F::Ape2012 : F::Ape2016, c).value_or(0.0);
    case 30: return tablePoints(F::Iaaf2014, c).value_or(0.0);
    case 31: return tablePoints(F::Ape2016, c).value_or(0.0);
    case 32: return tablePoints(F::Iaaf2017, c).value_or(0.0);
    case 33: return ZScoreSetScore(TScoreSetLibrary::Plimo2019, item, true, c.adjustedF());
    case 34: {
        // The special groups are tested before the 2020 table, so an item in one of them is never
        // scored from that table.
        if (IsCricbTurbjItem(item)) {
            QString reference;
            float factor = 0;
            if (!CricbTurbjFactor(item, reference, factor))
                ZError(266162, QStringLiteral("No shape: ") + reference);
            // Stops a zero factor before the division. The exception is caught in ZPerfToScore,
            // which reports error 77777 and returns 0.
            if (factor == 0)
                throw platform::RangeError(QStringLiteral("Division by zero"));
            // The performance is converted to the reference item: 60 with a factor of 1.2 is
            // scored as 50.
            const QString text = ZFloatToPerf2(reference, c.adjusted() / double(factor));
            // Runs the whole dispatcher again for the reference item, so that item must not lead
            // back to this branch without end.
            return ZPerfToScore(34, reference, text, c.electronic, c.height, c.isAsa);
        }
        if (IsNewScoresItem(item))
            return NewScoresScore(item, true, c.adjustedF());
        if (IsExtraStdFormulaItem(item))
            return ExtraStdFormulaScore(item, c.adjusted());
        if (IsExtraGirlsSteepleItem(item))
            return ExtraGirlsSteepleScore(item, c.adjusted());
        return tablePoints(F::Ape2020, c).value_or(0.0);
    }
    case 37: return tablePoints(F::WA2022, c).value_or(0.0);
    case 38:
        // Points from the table win even when they are 0; the 70 m sprint formula is tried only
        // for an item without a table.
        if (const std::optional<double> points = tablePoints(F::APE2024, c))
            return points;
        return IsExtraSprint70Item(item) ? ExtraSprint70Score(item, true, c.adjustedF()) : 0.0;
    case 40:
        if (Xsa2024IsDefined(item))
            return Xsa2024Score(item, c.adjustedF());
        return tablePoints(F::APE2024, c).value_or(0.0);
    default: return std::nullopt;
    }
}

void tableSpecWhenDefined(TScoreTableFamily family, const QString& item, QString& spec)
{
    // Without a table the text is left as it was, which is empty because ZItemSpec clears it
    // first.
    if (isTableDefined(family, item))
        ZScoreTableItemSpec(family, item, spec);
}

void stdItemSpec(const QString& item, QString& spec)
{
    try {
        StdItemSpec(item, spec);
    } catch (const ZConvertError&) {
        // An item whose age class is no number has no implement text.
        spec.clear();
    }
}

}  // namespace

// ==================================================================== hand time and altitude

float ZNthOfArray(int index, const std::vector<float>& values)
{
    // The index counts from 1. The check must precede the subtraction, because index 0 would wrap
    // to a huge std::size_t.
    platform::checkRange<long long>(index, 1, static_cast<long long>(values.size()), "index");
    return values[std::size_t(index - 1)];
}

float ZHandTimeAdjustment(const QString& item) { return handTimeAdjustment(TScoreItem(item)); }

float ZAltitudeAdjustment(const QString& item, int height)
{
    if (ZItemIsField(item))
        return 0;
    if (!ZItemIsRelay(item))
        return ZAltitudeAdjustmentOfItem(item, height);
    // A relay is adjusted leg by leg, since the adjustment does not grow in proportion to distance
    // and one lookup on the total would give another result.
    const QString legs = relayLegList(item);
    if (legs.isEmpty())
        return 0;
    const QString comma = QStringLiteral(",");
    const int elements = std::min(ZDelimCount(legs, comma, true), 255);
    float sum = 0;
    for (int i = 1; i <= elements; ++i) {
        const QString element = ZDelimElement(legs, comma, i);
        const qsizetype x = element.indexOf(QLatin1Char('x'));
        // An element without "x" is a single leg, so "800" is read as 1 x 800 and "4x100" as 4 x
        // 100.
        const int count = x < 0 ? 1 : ZStrToInt(element.left(x));
        const int leg = ZStrToInt(x < 0 ? element : element.mid(x + 1));
        // Builds an item code whose distance can be read back, such as SHD____100 for a 100 m leg.
        // The padding to seven characters keeps the layout of ordinary codes.
        const QString legCode = QLatin1String(leg < 401 ? "SHD" : "LOD") + ZPadLeft(QString::number(leg), 7, QStringLiteral("_"));
        // At 2000 m a 4x100 relay gets 4 x 0.136 = 0.545 s, each leg having its own 10 m deducted.
        sum += float(count) * ZAltitudeAdjustmentOfItem(legCode, height);
    }
    return sum;
}

float ZAltitudeAdjustmentOfItem(const QString& item, int height)
{
    const int distance = ZItemDistance(item);
    int lower = 0;
    int upper = 0;
    altitudeSteps(height, lower, upper);
    return ZAltitudeAdjustmentAt(item, height, distance, lower, upper);
}

// Expects the steps that altitudeSteps gives for this height. The item serves only the error text;
// the result depends on the numbers alone.
float ZAltitudeAdjustmentAt(const QString& item, int height, int distance, int lowerStep, int upperStep)
{
    try {
        // Up to 400 m the adjustment is linear in height and ignores the steps: 400 m at 2000 m
        // gives 390 x 59/39000 = 0.59 s. It is added to the time and, unlike the step tables,
        // keeps growing above 2000 m.
        if (distance < 401)
            return float((distance - 10) * kSprintCoefficient * height / 2000);
        // Besides giving no adjustment below 1000 m, this keeps step 0 away from the tables, where
        // it would be out of range.
        if (height < 1000)
            return 0;
        // The limit must agree with the bound 10001 in kBandBounds, so that each band is scaled
        // from the table that fits it.
        const int kind = distance <= 10000 ? 1 : 2;
        const float lowerValue = ZAltitudeStepValue(kind, lowerStep, distance);
        const float upperValue = ZAltitudeStepValue(kind, upperStep, distance);
        return ZInterpolateAltitudeSteps(height, lowerStep, upperStep, lowerValue, upperValue);
    } catch (const std::exception& e) {
        // A failure is reported and counts as no adjustment, so scoring goes on with the
        // unadjusted time.
        ZError(6990, item + CR + QString::number(height) + CR + QStringLiteral("0") + CR + QString::fromUtf8(e.what()));
        return 0;
    }
}

float ZAltitudeStepValue(int kind, int step, int distance)
{
    // Steps 1 and 2 up to 1200 m use fixed values instead of scaling; for 800 m they are 0.0 and
    // 0.25 s. From step 3 the scaled table takes over, giving -6 x -3 / -36 = -0.5 s.
    if (step < 3 && distance < 1201)
        return kLowHeight[std::size_t(lowHeightRow(distance))][step == 1 ? 0 : 1];
    const float base = ZNthOfArray(step, kind == 1 ? kMiddleTable : kLongTable);
    const float divisor = kind == 1 ? -36.0f : -270.0f;
    // For 1500 m at step 4 this is -12 x -6 / -36 = -2 s. Table, factor and divisor are all
    // negative, so the result is too and shortens the time.
    return base * ZNthOfArray(distanceBand(distance), kBandFactors) / divisor;
}

float ZInterpolateAltitudeSteps(int height, int lowerStep, int upperStep, float lowerValue, float upperValue)
{
    // Equal steps have no height between them, so going on would divide by zero.
    if (lowerStep == upperStep)
        return lowerValue;
    const int lowerHeight = stepHeight(lowerStep);
    const int upperHeight = stepHeight(upperStep);
    // For 1500 m at 1340 m the steps give -2 and -3 s, and 40 of 100 m between them makes -2 + 0.4
    // x -1 = -2.4 s.
    return lowerValue + float(height - lowerHeight) / float(upperHeight - lowerHeight) * (upperValue - lowerValue);
}

// ==================================================================== names and choices

void ZScoreSetName(int scoreSet, QString& name)
{
    name = ZScoreSetName(scoreSet);
}

QString ZScoreSetName(int scoreSet)
{
    for (const SetName& row : kSetNames)
        if (row.set == scoreSet)
            return QLatin1String(row.name);
    return QStringLiteral("Invalid");
}

void ZScoreSetChoices(QString* numbers, QString* names)
{
    const bool plimo = ZIsPlimoApp();
    // The numbers and the names below are matched by position only. A set added, moved or removed
    // here needs the same change in the name text, which does not come from kSetNames.
    const std::vector<int> sets = plimo ? std::vector<int>{28, 33} : std::vector<int>{38, 34, 15, 32, 19, 37, 40, 39};
    // Either pointer may be null when the caller wants just one of the lists.
    if (numbers) {
        numbers->clear();
        for (std::size_t i = 0; i < sets.size(); ++i) {
            if (i > 0)
                *numbers += CR;
            *numbers += ZIntToStr(sets[i]);
        }
    }
    if (names) {
        names->clear();
        *names = plimo ? QStringLiteral("PLIMO 2015\rPLIMO 2019")
                       : QStringLiteral("APE 2024\rASA 2020\rEDRO 2007\rWorldAth 2017 VETS\rWorldAth 2008 COMB\r"
                                        "WorldAth 2022\rXSA 2024\rEDRO Ellisras");
    }
}

bool ZScoreSetIgnoresAltitude(int scoreSet)
{
    // For these sets the height has no influence on the points, but the hand-time adjustment still
    // applies.
    switch (scoreSet) {
    case 5: case 6: case 7: case 8: case 9: case 18: case 19: case 23: case 30: case 32: case 37:
        return true;
    default:
        return false;
    }
}

bool ZIsInterpolatedHurdleItem(const QString& item)
{
    // Eleven characters take in the distance and the gender letter, so whatever follows them in
    // the code makes no difference.
    const QString head = item.left(11);
    return head == QLatin1String("HDL_____90F") || head == QLatin1String("HDL____100M");
}

// ==================================================================== the dispatcher

int ZPerfToScore(int scoreSet, const QString& item, const QString& performance, bool electronic,
                 int heightAboveSea, bool isAsa)
{
    try {
        const TScoreItem passed(item);
        QString base;
        bool masters = false;
        // Younger items skip the masters tests entirely and are scored under their own code.
        if (!passed.youngerThanMasters()) {
            if (ZItemIsOlderAge(item))
                ZError(7417, QStringLiteral("Get the athletes age"));
            masters = ZIsMastersItem(item);
            if (masters)
                base = ZMastersBaseItem(item);
        }
        const double value = ZScorePerfValue(performance);
        // Performances this close to zero score 0 before any scorer runs, so formulas and table
        // lookups never have to deal with them.
        if (std::fabs(value) < 0.02)
            return 0;
        // Set 0 gives 0 points quietly; without this line it would end in error 6177.
        if (scoreSet == 0)
            return 0;
        const ScoreCall call{scoreSet, masters ? TScoreItem(base) : passed, value, electronic, heightAboveSea, isAsa};
        const std::optional<double> points = branchValue(call);
        if (!points) {
            ZError(6177, kNotBranched);
            return 0;
        }
        // Points are cut, not rounded: 812.9 becomes 812.
        const double whole = std::trunc(*points);
        // This must come before the cast, because converting a NaN or an out-of-range double to
        // int is undefined behaviour.
        if (!std::isfinite(whole) || whole > double(std::numeric_limits<int>::max())
            || whole < double(std::numeric_limits<int>::min()))
            throw platform::RangeError(QStringLiteral("Points out of range: ") + QString::number(*points));
        // Formulas may go below zero for weak performances; the caller gets 0 instead.
        return std::max(int(whole), 0);
    } catch (const std::exception& e) {
        ZError(77777, QStringLiteral("Could not calculate score:\r") + QString::fromUtf8(e.what()) + QStringLiteral("\r\r")
                          + QString::number(scoreSet) + QStringLiteral(" - ") + item + QStringLiteral(" - ") + performance
                          + QStringLiteral(" - ") + (electronic ? QStringLiteral("Elec") : QString())
                          + QStringLiteral(" - ") + QString::number(heightAboveSea) + QStringLiteral(" - ")
                          + (isAsa ? QStringLiteral("round") : QString()));
        return 0;
    }
}

bool ZItemIsDefined(int scoreSet, const QString& item)
{
    if (item.isEmpty())
        ZError(296602, QStringLiteral("Empty item for \"ZItemIsDefined\""));
    // Masters items are judged by their base item, the same one that ZPerfToScore scores.
    const QString code = ZIsMastersItem(item) ? ZMastersBaseItem(item) : item;
    switch (scoreSet) {
    case 4:
    case 14:
    case 15: return StdItemIsDefined(code);
    case 5: return Iaaf2003ItemIsDefined(code);
    case 7: return Iaaf2005ItemIsDefined(true, code);
    case 9: return Iaaf2005ItemIsDefined(false, code);
    case 13: return Ape2005ItemIsDefined(code);
    case 16: return ZScoreSetItemIsDefined(TScoreSetLibrary::Asa2007, code);
    case 18: return Iaaf2008ItemIsDefined(true, code);
    // The interpolated hurdles are named separately because they are scored from the rows of two
    // other items.
    case 19: return Iaaf2008CombItemIsDefined(code) || ZIsInterpolatedHurdleItem(code);
    case 20: return ZScoreSetItemIsDefined(TScoreSetLibrary::Plimo2010, code);
    case 21: return Ape2010ItemIsDefined(code);
    case 22: return Ape2012ItemIsDefined(code);
    case 24:
    case 28: return ZScoreSetItemIsDefined(TScoreSetLibrary::Plimo2012, code);
    case 26: return tolbek2013ARule(code) != 0;
    case 29: return (isLod600(code) && Ape2012ItemIsDefined(code)) || Ape2016ItemIsDefined(code);
    case 30: return Iaaf2014ItemIsDefined(code);
    case 31: return Ape2016ItemIsDefined(code);
    case 32: return Iaaf2017ItemIsDefined(code);
    case 33: return ZScoreSetItemIsDefined(TScoreSetLibrary::Plimo2019, code);
    case 34: return IsCricbTurbjItem(code) || Ape2020ItemIsDefined(code);
    case 37: return WA2022ItemIsDefined(code);
    case 38: return APE2024ItemIsDefined(code) || IsExtraSprint70Item(code);
    case 39: return Edro2007EllisIsDefined(code) || StdItemIsDefined(code);
    case 40: return Xsa2024IsDefined(code) || APE2024ItemIsDefined(code);
    // An unknown set is simply not defined here, whereas scoring with it reports an error.
    default: return false;
    }
}

void ZItemSpec(int scoreSet, const QString& item, QString& spec)
{
    // Cleared first, so an early return, an unlisted set or an item without a table all leave an
    // empty text.
    spec.clear();
    if (ZItemGender(item) == QLatin1String("T"))
        return;
    switch (scoreSet) {
    case 4: stdItemSpec(item, spec); break;
    // The text source need not be the scorer: set 15 scores by formula but takes its text from the
    // 2016 tables.
    case 15: tableSpecWhenDefined(TScoreTableFamily::Ape2016, item, spec); break;
    case 16: ZScoreSetItemSpec(TScoreSetLibrary::Asa2007, item, spec); break;
    case 17: ZScoreSetItemSpec(TScoreSetLibrary::Dsb2008, item, spec); break;
    case 20: ZScoreSetItemSpec(TScoreSetLibrary::Plimo2010, item, spec); break;
    case 21: tableSpecWhenDefined(TScoreTableFamily::Ape2010, item, spec); break;
    case 22: tableSpecWhenDefined(TScoreTableFamily::Ape2012, item, spec); break;
    case 24: ZScoreSetItemSpec(TScoreSetLibrary::Plimo2012, item, spec); break;
    case 26:
        if (Ape2012ItemIsDefined(item))
            ZScoreTableItemSpec(TScoreTableFamily::Ape2012, item, spec);
        else
            stdItemSpec(item, spec);
        break;
    case 28: ZScoreSetItemSpec(TScoreSetLibrary::Dsb2015, item, spec); break;
    case 29:
    case 31: tableSpecWhenDefined(TScoreTableFamily::Ape2016, item, spec); break;
    case 30: tableSpecWhenDefined(TScoreTableFamily::Iaaf2014, item, spec); break;
    case 32: tableSpecWhenDefined(TScoreTableFamily::Iaaf2017, item, spec); break;
    case 33: ZScoreSetItemSpec(TScoreSetLibrary::Plimo2019, item, spec); break;
    case 34:
        if (IsCricbTurbjItem(item)) {
            CricbTurbjItemSpec(item, spec);
        } else {
            QString board;
            // The barrier or board text is preferred, but only if the lookup succeeds and the text
            // is not empty; otherwise the general table text is used.
            if (ZScoreTableBarrierBoardSpec(TScoreTableFamily::Ape2020, item, board) && !board.isEmpty())
                spec = board;
            else
                tableSpecWhenDefined(TScoreTableFamily::Ape2020, item, spec);
        }
        break;
    case 37: tableSpecWhenDefined(TScoreTableFamily::WA2022, item, spec); break;
    case 38: tableSpecWhenDefined(TScoreTableFamily::APE2024, item, spec); break;
    case 39:
        if (Edro2007EllisIsDefined(item))
            Edro2007EllisItemSpec(item, spec);
        else
            tableSpecWhenDefined(TScoreTableFamily::Ape2016, item, spec);
        break;
    case 40:
        if (Xsa2024IsDefined(item))
            Xsa2024ItemSpec(item, spec);
        else
            tableSpecWhenDefined(TScoreTableFamily::APE2024, item, spec);
        break;
    default: break;
    }
}

float ZInterpolateHurdlePoints(const QString& lowerItem, const QString& upperItem, int lowerDistance,
                               int upperDistance, int targetDistance, bool direction, double value)
{
    const float p1 = Iaaf2008CombScore(lowerItem, direction, float(value));
    const float p2 = Iaaf2008CombScore(upperItem, direction, float(value));
    // Linear in the race distance, with the same value scored for both neighbours. For 90 between
    // 60 and 100 the weight is 30/40, so 800 and 600 points give 650.
    return p1 + float(targetDistance - lowerDistance) / float(upperDistance - lowerDistance) * (p2 - p1);
}

float ZScoreInterpolatedHurdles(const QString& item, bool direction, double value)
{
    const QString head = item.left(11);
    if (head == QLatin1String("HDL_____90F"))
        return ZInterpolateHurdlePoints(QStringLiteral("HDL_____60F00"), QStringLiteral("HDL____100F00"), 60, 100, 90,
                                        direction, value);
    // The men's 100 lies between 60 and 110, so the upper item weighs 40/50 = 0.8.
    if (head == QLatin1String("HDL____100M"))
        return ZInterpolateHurdlePoints(QStringLiteral("HDL_____60M00"), QStringLiteral("HDL____110M00"), 60, 110, 100,
                                        direction, value);
    // Reached only by items that ZIsInterpolatedHurdleItem rejects. The two functions test the
    // same codes and must be extended together.
    ZError(28767, QStringLiteral("Brenk formula:") + item);
    return 0;
}
