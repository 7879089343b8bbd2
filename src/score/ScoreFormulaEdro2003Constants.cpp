// The standard performance of each item code (ages 06 to 25) and the implement texts of the same items.
#include "score/ScoreFormulaEdro2003Constants.h"

#include "frame/Zpopup.h"
#include "frame/Zstring.h"

namespace {

// Ages outside 6 to 25 count as having no data, for the standards and the implement texts alike;
// ageIsHeld applies the limits.
constexpr int kFirstAge = 6;
constexpr int kLastAge = 25;
// The girls' tables were drawn up without an age class 21.
constexpr int kGirlsGapAge = 21;

// Standards of one item and gender for consecutive ages from firstAge; 0 marks an age without one.
struct StandardRow {
    // Must be exactly ten characters, padded with underscores as in the item codes, because it is
    // compared with the first ten characters of the item as a whole.
    const char* key;  // group and item name, characters 1-10
    char gender;
    int firstAge;
    int count;
    // Twenty slots cover the ages 6 to 25. The slot is age - firstAge, so a missing age inside a
    // row needs a 0 to keep the later ages in place, as at age 21 in the girls' rows. count must
    // equal the number of values written; unwritten slots are zero.
    float values[20];
};

// Only the standards known here are held; every other item code has no standard.
const StandardRow kStandards[] = {
    {"SHD____100", 'F', 6, 20, {15.43f, 15.05f, 14.73f, 14.45f, 14.07f, 13.53f, 13.15f, 12.81f, 12.6f, 12.42f,
                                12.22f, 11.96f, 11.96f, 11.84f, 11.74f, 0.0f, 11.51f, 11.39f, 11.29f, 11.23f}},
    {"SHD____100", 'M', 6, 20, {15.35f, 14.93f, 14.48f, 14.0f, 13.56f, 12.81f, 12.52f, 11.94f, 11.61f, 11.25f,
                                10.99f, 10.75f, 10.69f, 10.59f, 10.47f, 10.38f, 10.31f, 10.26f, 10.21f, 10.18f}},
    {"HDL____110", 'M', 16, 10, {14.54f, 13.92f, 14.42f, 14.02f, 13.96f, 13.86f, 13.74f, 13.67f, 13.42f, 13.55f}},
    {"LOD___1500", 'M', 13, 13, {269.19f, 256.8f, 248.29f, 241.5f, 235.8f, 231.0f, 226.88f, 223.65f, 219.9f, 218.1f,
                                 216.9f, 216.3f, 216.33f}},
    {"REL4X100__", 'M', 6, 20, {65.48f, 62.88f, 60.56f, 58.28f, 56.03f, 53.72f, 51.39f, 48.95f, 46.8f, 44.99f,
                                43.52f, 42.27f, 41.36f, 40.46f, 40.0f, 39.76f, 39.2f, 39.12f, 38.88f, 39.37f}},
    {"JMPLong___", 'F', 8, 18, {3.38f, 3.7f, 4.19f, 4.37f, 4.73f, 5.07f, 5.28f, 5.46f, 5.69f, 5.89f, 6.01f, 6.1f,
                                6.22f, 0.0f, 6.4f, 6.5f, 6.59f, 6.64f}},
    {"JMPLong___", 'M', 25, 1, {8.0f}},
    {"THRJavelin", 'M', 12, 14, {38.08f, 44.59f, 54.15f, 60.93f, 62.7f, 68.32f, 72.42f, 69.1f, 73.5f, 76.8f, 78.9f,
                                 80.7f, 82.2f, 83.99f}},
    {"THRCricBal", 'F', 6, 14, {27.3f, 28.3f, 29.6f, 31.5f, 34.0f, 37.0f, 40.1f, 43.7f, 46.9f, 50.0f, 52.6f, 54.9f,
                                56.4f, 58.1f}},
    {"WLK__50000", 'M', 17, 9, {18400.0f, 17700.0f, 17200.0f, 16600.0f, 16100.0f, 15700.0f, 15350.0f, 15200.0f,
                                15106.36f}},
};

// The implement text of one item and gender over a range of ages (the girls' age 21 never matches).
struct SpecRow {
    // Same ten-character form as in StandardRow, but the two tables are independent: an item may
    // have a text without a standard, or the reverse.
    const char* key;
    char gender;
    // Both ends of the range are inclusive, so a text for a single age has fromAge equal to toAge.
    int fromAge;
    int toAge;
    const char* text;
};

// Ranges of the same key and gender do not overlap, so the order of rows does not affect the
// result; keep it so, because StdItemSpec stops at the first match. Ages between ranges have no
// text: HDL____200 for girls covers 13-14 and 19, and 16 gives an empty text.
const SpecRow kSpecs[] = {
    {"HDL_____70", 'F', 10, 12, "68cm"},
    {"HDL_____75", 'F', 12, 12, "68cm"},
    {"HDL_____75", 'F', 13, 13, "76.2cm"},
    {"HDL_____80", 'F', 14, 14, "76.2cm"},
    {"HDL_____90", 'F', 14, 15, "76.2cm"},
    {"HDL____100", 'F', 16, 17, "76.2cm"},
    {"HDL____100", 'F', 18, 25, "84cm"},
    {"HDL____150", 'F', 12, 12, "68cm"},
    {"HDL____200", 'F', 13, 14, "68cm"},
    {"HDL____200", 'F', 19, 19, "76.2cm"},
    {"HDL____300", 'F', 14, 25, "76.2cm"},
    {"HDL____400", 'F', 16, 25, "76.2cm"},
    {"STP___1000", 'F', 14, 19, "76.2cm"},
    {"STP___1500", 'F', 14, 19, "76.2cm"},
    {"STP___2000", 'F', 14, 19, "76.2cm"},
    {"STP___3000", 'F', 14, 25, "76.2cm"},
    {"JMPTripple", 'F', 15, 17, "9m"},
    {"JMPTripple", 'F', 18, 25, "11m"},
    {"THRDiscus_", 'F', 12, 13, "0.75kg"},
    {"THRDiscus_", 'F', 14, 25, "1kg"},
    {"THRHammer_", 'F', 14, 14, "3kg"},
    {"THRHammer_", 'F', 15, 25, "4kg"},
    {"THRJavelin", 'F', 12, 13, "500gm"},
    {"THRJavelin", 'F', 14, 25, "600gm"},
    {"THRShotput", 'F', 10, 11, "2kg"},
    {"THRShotput", 'F', 12, 14, "3kg"},
    {"THRShotput", 'F', 15, 25, "4kg"},

    {"HDL_____70", 'M', 10, 11, "68cm"},
    {"HDL_____70", 'M', 12, 12, "76.2cm"},
    {"HDL_____75", 'M', 12, 12, "76.2cm"},
    {"HDL_____80", 'M', 13, 13, "76.2cm"},
    {"HDL_____90", 'M', 14, 14, "76.2cm"},
    {"HDL____100", 'M', 14, 15, "84cm"},
    {"HDL____100", 'M', 21, 21, "84cm"},
    {"HDL____110", 'M', 16, 16, "84cm"},
    {"HDL____110", 'M', 17, 17, "91.4cm"},
    {"HDL____110", 'M', 18, 18, "98.1cm"},
    {"HDL____110", 'M', 19, 25, "106.7cm"},
    {"HDL____150", 'M', 12, 12, "68cm"},
    {"HDL____200", 'M', 13, 13, "68cm"},
    {"HDL____200", 'M', 14, 14, "76.2cm"},
    {"HDL____300", 'M', 14, 25, "84cm"},
    {"HDL____400", 'M', 16, 17, "84cm"},
    {"HDL____400", 'M', 18, 25, "91.4cm"},
    {"STP___1000", 'M', 14, 19, "76.2cm"},
    {"STP___1500", 'M', 14, 19, "76.2cm"},
    {"STP___2000", 'M', 14, 19, "76.2cm"},
    {"STP___3000", 'M', 14, 25, "91.4cm"},
    {"JMPTripple", 'M', 14, 16, "9m"},
    {"JMPTripple", 'M', 17, 17, "11m"},
    {"JMPTripple", 'M', 18, 25, "13m"},
    {"THRDiscus_", 'M', 12, 12, "0.75kg"},
    {"THRDiscus_", 'M', 13, 15, "1kg"},
    {"THRDiscus_", 'M', 16, 17, "1.5kg"},
    {"THRDiscus_", 'M', 18, 19, "1.75kg"},
    {"THRDiscus_", 'M', 20, 25, "2kg"},
    {"THRHammer_", 'M', 14, 15, "4kg"},
    {"THRHammer_", 'M', 16, 17, "5kg"},
    {"THRHammer_", 'M', 18, 19, "6kg"},
    {"THRHammer_", 'M', 20, 25, "7.26kg"},
    {"THRJavelin", 'M', 12, 12, "500gm"},
    {"THRJavelin", 'M', 13, 15, "600gm"},
    {"THRJavelin", 'M', 16, 18, "700gm"},
    {"THRJavelin", 'M', 19, 25, "800gm"},
    {"THRShotput", 'M', 10, 11, "2kg"},
    {"THRShotput", 'M', 12, 12, "3kg"},
    {"THRShotput", 'M', 13, 15, "4kg"},
    {"THRShotput", 'M', 16, 17, "5kg"},
    {"THRShotput", 'M', 18, 19, "6kg"},
    {"THRShotput", 'M', 20, 25, "7.26kg"},
};

// Cut by fixed position, so an item code must keep its padding; one character too few in the name
// shifts both gender and age.
struct ItemParts {
    QString key;     // characters 1-10
    QString gender;  // character 11
    int age = 0;     // characters 12-13
};

// The age class is a decimal integer; anything else is a fault of the caller's item code.
int ageOf(const QString& item)
{
    // Positions count from 0 here, so 11 is character 12. A code that ends before it yields an
    // empty text, which is not a number and therefore raises the exception below.
    const QString text = item.mid(11, 2);
    bool ok = false;
    // Trimming accepts a one-digit age padded with a blank. toInt returns 0 on failure, so ok has
    // to decide, not the number.
    const int age = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw ZConvertError(("'" + text + "' is not a valid integer value").toStdString());
    return age;
}

ItemParts split(const QString& item)
{
    ItemParts parts;
    parts.key = item.left(10);
    parts.gender = item.mid(10, 1);
    // The age is parsed whatever the gender is, so a malformed age raises ZConvertError before
    // either caller gets to judge the gender.
    parts.age = ageOf(item);
    return parts;
}

bool ageIsHeld(char gender, int age)
{
    // The gap at 21 applies to girls alone. It also hides that age inside wide text ranges such as
    // 18 to 25 in kSpecs.
    return age >= kFirstAge && age <= kLastAge && !(gender == 'F' && age == kGirlsGapAge);
}

// Answers 0 for an unknown key, an age outside the row and an age marked 0 in it, so the caller
// needs one test for all three.
float lookUpStandard(const QString& key, char gender, int age)
{
    if (!ageIsHeld(gender, age))
        return 0.0f;
    for (const StandardRow& row : kStandards) {
        if (row.gender == gender && key == QLatin1String(row.key)) {
            // For HDL____110, gender M, age 19 this is 19 - 16 = 3, the fourth value, 14.02. Age
            // 15 gives -1 and is caught by the range test before the array is read. The first row
            // with the key and gender decides, so each such pair must have a single row.
            const int index = age - row.firstAge;
            return index >= 0 && index < row.count ? row.values[index] : 0.0f;
        }
    }
    return 0.0f;
}

}  // namespace

bool StdPerfOfItem(const QString& item, float& standard)
{
    // Cleared first, so the output is 0 whenever nothing is found, and also when split throws.
    standard = 0.0f;
    const ItemParts parts = split(item);
    // The gender is known to be a single "F" or "M" before at(0) is used, so the access cannot run
    // past the end of the text.
    if (parts.gender == QLatin1String("F") || parts.gender == QLatin1String("M"))
        standard = lookUpStandard(parts.key, parts.gender.at(0).toLatin1(), parts.age);
    else if (parts.gender != QLatin1String("T"))
        ZError(5628, QStringLiteral("Invalid gender: Item=") + item + QStringLiteral(", Performance=")
                         + QString::number(standard));
    // Turns the 0 of a missing standard into false without comparing floats for equality. A real
    // standard must therefore be larger than 0.001.
    return standard > 0.001f;
}

void StdItemSpec(const QString& item, QString& spec)
{
    // Cleared before the item is taken apart, so no text of an earlier item survives an early
    // return or an exception.
    spec.clear();
    const ItemParts parts = split(item);
    // Gender "T" is reported here too, whereas StdPerfOfItem passes over it in silence.
    if (parts.gender != QLatin1String("F") && parts.gender != QLatin1String("M")) {
        ZError(5390, QStringLiteral("Wrong gender"));
        return;
    }
    const char gender = parts.gender.at(0).toLatin1();
    // No row of kSpecs starts before age 10, so younger ages can leave at once. A new row for a
    // younger age would have no effect until this limit is lowered.
    if (parts.age < 10 || !ageIsHeld(gender, parts.age))
        return;
    for (const SpecRow& row : kSpecs) {
        if (row.gender == gender && parts.key == QLatin1String(row.key) && parts.age >= row.fromAge
            && parts.age <= row.toAge) {
            // An item such as HDL____100F18 passes over the row for 16 to 17 and gets "84cm" from
            // the one for 18 to 25.
            spec = QString::fromLatin1(row.text);
            return;
        }
    }
}
