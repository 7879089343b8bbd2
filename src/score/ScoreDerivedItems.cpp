// Derived items of sets 34, 40 and 15/39: scored as a reference item at a carried-over performance.
#include "score/ScoreDerivedItems.h"

#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "score/ScoreFormulaEdro.h"
#include "score/ScoreTableConv.h"

#include <array>
#include <span>

namespace {

// ---- Ratio items of set 34 ----

struct RatioItem {
    const char* item;
    const char* referenceItem;
    int a;  // reference performance of the item
    int b;  // reference performance of the reference item
};

// Only the quotient b / a enters a score, so both numbers of a row need the same unit. The younger
// relay is the slower one and has a above b (188831 against 185989), which shortens its time; the
// jump has a below b (14420 against 14740), which lengthens it.
constexpr std::array<RatioItem, 8> kRatioItems{{
    {"REL4X400__M17", "REL4X400__M19", 188831, 185989},
    {"REL4X400__M15", "REL4X400__M19", 192363, 185989},
    {"REL4X400__F17", "REL4X400__F19", 219994, 217041},
    {"REL4X400__F15", "REL4X400__F19", 223310, 217041},
    {"REL4_3_2_1M15", "REL4_3_2_1M19", 115571, 112260},
    {"REL4_3_2_1F17", "REL4_3_2_1F19", 130712, 128900},
    {"REL4_3_2_1F15", "REL4_3_2_1F19", 132674, 128900},
    {"JMPTrippleM14", "JMPTrippleM15", 14420, 14740},
}};

// Repeats the item column of kRatioItems, because IsNewScoresItem asks this list while
// NewScoresScore walks the table. A new row belongs in both: an item that is only in the list
// passes the question and then ends in error 457610 with -1.
const QString kRatioList = QStringLiteral(
    "REL4X400__M17.REL4X400__M15.REL4X400__F17.REL4X400__F15.REL4_3_2_1M15.REL4_3_2_1F17.REL4_3_2_1F15."
    "JMPTrippleM14");

// ---- Cricket ball and turbo javelin of set 34 ----

struct CricbTurbjItem {
    const char* item;
    const char* spec;
    float factor;
};

// These factors divide the performance, whereas those of kXsa2024Items multiply it, so the two
// tables can't share numbers although they name the same throws. For THRCricBalF07 a throw of
// 20.00 becomes 20 / 0.8226 = 24.31 here and 20 * 1.3339 = 26.68 there. The item column is
// repeated in kCricbTurbjList and has to stay in step with it.
constexpr std::array<CricbTurbjItem, 10> kCricbTurbjItems{{
    {"THRCricBalF07", "135g", 0.8226f},
    {"THRCricBalM07", "135g", 0.9034f},
    {"THRTrbJavlF08", "300g", 0.5695f},
    {"THRTrbJavlF09", "300g", 0.9175f},
    {"THRTrbJavlF10", "400g", 0.8226f},
    {"THRTrbJavlF11", "400g", 1.044f},
    {"THRTrbJavlM08", "300g", 0.6377f},
    {"THRTrbJavlM09", "300g", 0.9831f},
    {"THRTrbJavlM10", "400g", 0.9566f},
    {"THRTrbJavlM11", "400g", 1.0894f},
}};

const QString kCricbTurbjList = QStringLiteral(
    "THRCricBalF07.THRCricBalM07.THRTrbJavlF08.THRTrbJavlF09.THRTrbJavlF10.THRTrbJavlF11.THRTrbJavlM08."
    "THRTrbJavlM09.THRTrbJavlM10.THRTrbJavlM11");

// Characters 4-10 name one of the two implements (exact letter case).
bool isCricbTurbjName(const QString& item)
{
    const QString name = item.mid(3, 7);
    return name == QLatin1String("CricBal") || name == QLatin1String("TrbJavl");
}

// ---- Switched modules ----

struct FactorItem {
    const char* item;
    const char* referenceItem;
    float factor;
    const char* spec;
};

// The performance is multiplied by the factor before the reference item is read. The 600 rows name
// themselves as reference: Xsa2024Score hands that code straight to APE2024Score, so a time of
// 120.0 for LOD____600M07 is read there as 120 * 0.8275 = 99.3. A factor of 1.0 borrows another
// age class with the performance unchanged.
constexpr std::array<FactorItem, 18> kXsa2024Items{{
    {"LOD____600F07", "LOD____600F07", 1.2362f, ""},
    {"LOD____600F08", "LOD____600F08", 1.2048f, ""},
    {"LOD____600F09", "LOD____600F09", 1.1848f, ""},
    {"LOD____600M07", "LOD____600M07", 0.8275f, ""},
    {"LOD____600M08", "LOD____600M08", 0.8502f, ""},
    {"LOD____600M09", "LOD____600M09", 0.8799f, ""},
    {"SHD____400F13", "SHD____400F14", 1.0f, ""},
    {"SHD____400M13", "SHD____400M14", 1.0f, ""},
    {"THRCricBalF07", "THRJavelinF12", 1.3339f, "130g"},
    {"THRCricBalM07", "THRJavelinM12", 1.2983f, "130g"},
    {"THRTrbJavlF08", "THRJavelinF12", 2.185f, "300g"},
    {"THRTrbJavlF09", "THRJavelinF12", 1.7366f, "300g"},
    {"THRTrbJavlF10", "THRJavelinF12", 1.4772f, "400g"},
    {"THRTrbJavlF11", "THRJavelinM12", 1.6489f, "400g"},
    {"THRTrbJavlM08", "THRJavelinM12", 1.8765f, "300g"},
    {"THRTrbJavlM09", "THRJavelinM12", 1.5926f, "300g"},
    {"THRTrbJavlM10", "THRJavelinM12", 1.4437f, "400g"},
    {"THRTrbJavlM11", "THRJavelinM12", 1.5189f, "400g"},
}};

// The array size has to equal the number of rows. A surplus row does not compile, but a missing
// one leaves a null item pointer, which compares as empty text and would match an empty item. The
// factor can also bridge two distances: 10.00 for HDL_____60F13 is carried to 31.49 in
// HDL____200F13.
constexpr std::array<FactorItem, 33> kEdro2007EllisItems{{
    {"HDL____200F15", "HDL____200F14", 1.0f, ""},
    {"HDL____200F16", "HDL____200F14", 0.91f, ""},
    {"HDL____200F17", "HDL____200F14", 0.937f, ""},
    {"HDL____200M15", "HDL____200M14", 1.074f, ""},
    {"HDL____200M16", "HDL____200M14", 1.056f, ""},
    {"HDL____200M17", "HDL____200M14", 1.073f, ""},
    {"HDL____200M19", "HDL____200M14", 1.183f, ""},
    {"HDL_____60F13", "HDL____200F13", 3.149f, ""},
    {"HDL_____60F14", "HDL____200F14", 3.085f, ""},
    {"HDL_____60F15", "HDL____200F14", 3.165f, ""},
    {"HDL_____60F16", "HDL____200F14", 3.292f, ""},
    {"HDL_____60F17", "HDL____200F14", 3.005f, ""},
    {"HDL_____60M13", "HDL____200M13", 3.349f, ""},
    {"HDL_____60M14", "HDL____200M14", 3.023f, ""},
    {"HDL_____60M15", "HDL____200M14", 3.423f, ""},
    {"HDL_____60M16", "HDL____200M14", 3.39f, ""},
    {"HDL_____60M17", "HDL____200M14", 3.398f, ""},
    {"HDL_____60M19", "HDL____200M14", 3.362f, ""},
    {"LOD___1000F13", "LOD___1000F14", 0.833f, ""},
    {"LOD___1000M13", "LOD___1000M14", 0.888f, ""},
    {"SHD____150F14", "SHD____150F13", 1.081f, ""},
    {"SHD____150F15", "SHD____150F13", 1.094f, ""},
    {"SHD____150F16", "SHD____150F13", 1.11f, ""},
    {"SHD____150F17", "SHD____150F13", 1.059f, ""},
    {"SHD____150M14", "SHD____150M13", 1.134f, ""},
    {"SHD____150M15", "SHD____150M13", 1.172f, ""},
    {"SHD____150M16", "SHD____150M13", 1.204f, ""},
    {"SHD____150M17", "SHD____150M13", 1.227f, ""},
    {"SHD____150M19", "SHD____300M19", 2.354f, ""},
    {"SHD____150M25", "SHD_____60M25", 0.362f, ""},
    {"SHD____300F13", "SHD____300F14", 0.926f, ""},
    {"SHD____300F25", "SHD_____60F25", 0.854f, ""},
    {"SHD____300M13", "SHD____300M14", 0.89f, ""},
}};

// The shape of both switched modules: the row of the item (whole text, exact) while the switch is on.
bool switchedShape(bool enabled, std::span<const FactorItem> table, const QString& item, QString& referenceItem,
                   float& factor, QString& spec)
{
    // Both texts are emptied before the lookup, so no earlier result survives a failure. The
    // caller must therefore pass strings other than item itself, or the code would be gone before
    // it is compared.
    referenceItem.clear();
    spec.clear();
    if (!enabled)
        return false;
    for (const FactorItem& row : table) {
        if (item == QLatin1String(row.item)) {
            referenceItem = QLatin1String(row.referenceItem);
            factor = row.factor;
            spec = QLatin1String(row.spec);
            return true;
        }
    }
    // A factor of 0 marks an item that was searched for and not found; with the switch off the
    // function has already returned and the caller's factor stands. Callers start it at 0 and see
    // the same value either way.
    factor = 0.0f;
    return false;
}

// An empty text alone is no failure: SHD____400F13 has a row with no implement and returns
// quietly. Error 266146 comes when the item has no row, and for every item while the switch is
// off.
void switchedItemSpec(bool enabled, std::span<const FactorItem> table, const QString& item, QString& spec)
{
    spec.clear();
    QString referenceItem;
    float factor = 0.0f;
    if (!switchedShape(enabled, table, item, referenceItem, factor, spec))
        ZError(266146, QStringLiteral("No shape: ") + referenceItem);
}

}  // namespace

// ---- Ratio items of set 34 ----

bool IsNewScoresItem(const QString& item)
{
    return ZPosDot(item.left(13), kRatioList);
}

// The two directions undo each other around the reference item. With a = 188831 and b = 185989, a
// performance of 188831 is scored as 185989; in the other direction a reference performance of
// 185989 comes back as 188831. The products are formed in double because they need more digits
// than a float holds.
float NewScoresScale(const QString& referenceItem, int a, int b, bool direction, float value)
{
    if (direction)
        return Ape2020Score(referenceItem, true, float(double(value) * b / a));
    return float(double(a) * Ape2020Score(referenceItem, false, value) / b);
}

float NewScoresScore(const QString& item, bool direction, float value)
{
    for (const RatioItem& row : kRatioItems) {
        // The whole text is compared in exact case, which is stricter than IsNewScoresItem with
        // its first 13 characters in any case.
        if (item == QLatin1String(row.item))
            return NewScoresScale(QLatin1String(row.referenceItem), row.a, row.b, direction, value);
    }
    ZError(457610, QStringLiteral("Did not expect ") + item);
    return -1.0f;
}

// ---- Cricket ball and turbo javelin of set 34 ----

bool IsCricbTurbjItem(const QString& item)
{
    return ZPosDot(item.left(13), kCricbTurbjList);
}

void CricbTurbjReferenceItem(const QString& item, QString& referenceItem)
{
    if (!isCricbTurbjName(item))
        ZError(873446, QStringLiteral("Err: ") + item.mid(3, 7));
    // The item's own age is dropped, so THRTrbJavlM09 and THRTrbJavlM11 both give THRJavelinM12. A
    // code shorter than 11 characters has no gender letter and gives THRJavelin12.
    referenceItem = QStringLiteral("THRJavelin") + item.mid(10, 1) + QStringLiteral("12");
}

// An unknown item is reported but still goes on to the reference item, which can add a second
// message: THRCricBalM08 gives 387010 alone, THRJavelinM09 gives 387010 and then 873446. The
// result tells only whether a row was found.
bool CricbTurbjShape(const QString& item, QString& referenceItem, float& factor, QString& spec)
{
    referenceItem.clear();
    spec.clear();
    bool found = false;
    for (const CricbTurbjItem& row : kCricbTurbjItems) {
        if (item == QLatin1String(row.item)) {
            spec = QLatin1String(row.spec);
            factor = row.factor;
            found = true;
            break;
        }
    }
    if (!found)
        ZError(387010, QStringLiteral("Invalid item: ") + item);
    CricbTurbjReferenceItem(item, referenceItem);
    return found;
}

bool CricbTurbjFactor(const QString& item, QString& referenceItem, float& factor)
{
    // The name is tested first so that the dispatcher can ask about any item without raising a
    // message; the outputs are then left as they were. THRTrbJavlM12 passes this test, fails the
    // list and is also refused quietly, because CricbTurbjShape, which reports unknown items, is
    // called only for members.
    if (!isCricbTurbjName(item))
        return false;
    const bool member = IsCricbTurbjItem(item);
    if (member) {
        QString spec;
        CricbTurbjShape(item, referenceItem, factor, spec);
    }
    return member;
}

// Meant for items already known to have a row: another one shows 387010 from the shape routine
// first and 321977 after it.
void CricbTurbjItemSpec(const QString& item, QString& spec)
{
    spec.clear();
    QString referenceItem;
    float factor = 0.0f;
    if (!CricbTurbjShape(item, referenceItem, factor, spec))
        ZError(321977, QStringLiteral("Filter before here"));
}

// ---- Switched modules ----

bool Edro2007EllisEnabled()
{
    // Sets 15 and 39 score every item with the standards formula.
    return false;
}

// This switch governs shape, definition, score and implement text together. Returning false would
// make Xsa2024Score answer every item with error 443744 and 0.
bool Xsa2024Enabled()
{
    return true;
}

bool Edro2007EllisShape(const QString& item, QString& referenceItem, float& factor, QString& spec)
{
    return switchedShape(Edro2007EllisEnabled(), kEdro2007EllisItems, item, referenceItem, factor, spec);
}

bool Xsa2024Shape(const QString& item, QString& referenceItem, float& factor, QString& spec)
{
    return switchedShape(Xsa2024Enabled(), kXsa2024Items, item, referenceItem, factor, spec);
}

bool Edro2007EllisIsDefined(const QString& item)
{
    QString referenceItem;
    QString spec;
    float factor = 0.0f;
    return Edro2007EllisShape(item, referenceItem, factor, spec);
}

bool Xsa2024IsDefined(const QString& item)
{
    QString referenceItem;
    QString spec;
    float factor = 0.0f;
    return Xsa2024Shape(item, referenceItem, factor, spec);
}

double Edro2007EllisScore(const QString& item, float performance)
{
    // While Edro2007EllisEnabled is false, no item is defined and each call ends here.
    if (!Edro2007EllisIsDefined(item)) {
        ZError(443744, QStringLiteral("Item not defined"));
        return 0.0;
    }
    // The definition test discards the row it finds, so the reference item and factor are fetched
    // again.
    QString referenceItem;
    QString spec;
    float factor = 0.0f;
    if (!Edro2007EllisShape(item, referenceItem, factor, spec)) {
        ZError(544146, QStringLiteral("No shape: ") + referenceItem);
        return 0.0;
    }
    const float carried = performance * factor;
    return StdScoreYouth(referenceItem, true, carried);
}

// Converts in one direction only, from performance to points. The factor acts on the performance
// and not on the points: 20.00 for THRCricBalM07 is carried to 20 * 1.2983 = 25.97 and scored as
// THRJavelinM12.
double Xsa2024Score(const QString& item, float performance)
{
    if (!Xsa2024IsDefined(item)) {
        ZError(443744, QStringLiteral("Only arrive here with ZSA2024 itemsItem not defined"));
        return 0.0;
    }
    QString referenceItem;
    QString spec;
    float factor = 0.0f;
    if (!Xsa2024Shape(item, referenceItem, factor, spec)) {
        ZError(544146, QStringLiteral("No shape: ") + referenceItem);
        return 0.0;
    }
    const float carried = performance * factor;
    return APE2024Score(referenceItem, true, carried);
}

void Edro2007EllisItemSpec(const QString& item, QString& spec)
{
    switchedItemSpec(Edro2007EllisEnabled(), kEdro2007EllisItems, item, spec);
}

void Xsa2024ItemSpec(const QString& item, QString& spec)
{
    switchedItemSpec(Xsa2024Enabled(), kXsa2024Items, item, spec);
}
