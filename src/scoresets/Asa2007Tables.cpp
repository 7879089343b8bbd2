// The data of score set 16: coverage by event and age, the known reference rows and the implement rules.
#include "scoresets/Asa2007Tables.h"

#include <QHash>

#include <cstdint>

namespace {

// Ages 06 to 25 as bits of a mask.
constexpr std::uint32_t ages(int from, int to)
{
    // Bit n stands for age n, so ages(10, 11) is 1024 + 2048 = 3072. Both limits are included and
    // must lie in 0 to 31, because a shift by 32 or more is undefined for this type. A from above
    // to gives an empty mask.
    std::uint32_t mask = 0;
    for (int age = from; age <= to; ++age)
        mask |= std::uint32_t(1) << age;
    return mask;
}
// A single age joins a range with the or operator, as in ages(13, 14) | age(19), which leaves 15
// to 18 out.
constexpr std::uint32_t age(int one) { return ages(one, one); }

// One row covers an event for both genders, and a mask can have gaps: the women's 10000 walk has
// ages 14 to 19 and 21 to 25 but not 20. A mask of 0 means that the gender does not have the
// event, as for women in the 110 hurdles.
struct Coverage {
    const char* prefix;  // characters 1 to 10 of the code
    std::uint32_t female;
    std::uint32_t male;
};

// The events of the reference table in row order, with the ages each gender has.
constexpr Coverage kCoverage[] = {
    {"SHD_____60", ages(6, 25), ages(6, 25)},   {"SHD_____80", ages(6, 25), ages(6, 25)},
    {"SHD____100", ages(6, 25), ages(6, 25)},   {"SHD____150", ages(6, 25), ages(6, 25)},
    {"SHD____200", ages(6, 25), ages(6, 25)},   {"SHD____300", ages(6, 25), ages(6, 25)},
    {"SHD____400", ages(9, 25), ages(6, 25)},   {"LOD____600", ages(6, 25), ages(6, 25)},
    {"LOD____800", ages(6, 25), ages(6, 25)},   {"LOD___1000", ages(6, 25), ages(6, 25)},
    {"LOD___1200", ages(6, 25), ages(6, 25)},   {"LOD___1500", ages(9, 25), ages(8, 25)},
    {"LOD___2000", ages(14, 25), ages(14, 25)}, {"LOD___3000", ages(14, 25), ages(14, 25)},
    {"LOD___5000", ages(14, 25), ages(14, 25)}, {"LOD__10000", ages(14, 25), ages(14, 25)},
    {"STP___1000", ages(14, 25), ages(14, 25)}, {"STP___1500", ages(14, 25), ages(14, 25)},
    {"STP___2000", ages(14, 25), ages(14, 25)}, {"STP___3000", ages(14, 25), ages(14, 25)},
    {"HDL_____70", ages(10, 11), ages(10, 11)}, {"HDL_____75", ages(12, 13), age(12)},
    {"HDL_____80", age(14), age(13)},           {"HDL_____90", ages(14, 15), age(14)},
    {"HDL____100", ages(16, 25), ages(14, 15)}, {"HDL____110", 0, ages(16, 25)},
    {"HDL____150", age(12), age(12)},           {"HDL____200", ages(13, 14) | age(19), ages(13, 14)},
    {"HDL____300", ages(14, 25), ages(14, 25)}, {"HDL____400", ages(16, 25), ages(16, 25)},
    {"JMPHigh___", ages(8, 25), ages(8, 25)},   {"JMPPole___", ages(13, 25), ages(13, 25)},
    {"JMPLong___", ages(8, 25), ages(8, 25)},   {"JMPTripple", ages(15, 25), ages(14, 25)},
    {"THRShotput", ages(8, 25), ages(8, 25)},   {"THRDiscus_", ages(12, 25), ages(12, 25)},
    {"THRHammer_", ages(14, 25), ages(14, 25)}, {"THRJavelin", ages(12, 25), ages(12, 25)},
    {"THRCricBal", ages(6, 19), ages(6, 19)},   {"THRTrbJavl", ages(6, 11), ages(6, 11)},
    {"REL4X50___", ages(8, 9), ages(8, 9)},     {"REL4X80___", ages(6, 13), ages(6, 13)},
    {"REL4X100__", ages(6, 25), ages(6, 25)},   {"REL4X200__", ages(14, 25), ages(14, 25)},
    {"REL4X400__", ages(14, 25), ages(14, 25)}, {"REL4X800__", ages(14, 25), ages(14, 25)},
    {"REL4X1500_", ages(14, 25), ages(14, 25)}, {"REL4_3_2_1", ages(10, 25), ages(8, 25)},
    {"REL842_2X1", ages(14, 25), ages(14, 25)}, {"REL8_4_2X2", ages(14, 25), ages(14, 25)},
    {"REL84224__", ages(14, 25), ages(14, 25)}, {"WLK___1000", ages(14, 25), ages(12, 25)},
    {"WLK___1500", ages(12, 25), ages(12, 25)}, {"WLK___3000", ages(14, 25), ages(14, 25)},
    {"WLK___5000", ages(14, 25), ages(14, 25)}, {"WLK__10000", ages(14, 19) | ages(21, 25), ages(14, 25)},
    {"WLK__20000", ages(17, 25), ages(17, 25)}, {"WLK__50000", age(20), ages(17, 25)},
};

// The implement table holds these codes besides the covered ones; they have no reference values.
constexpr Coverage kImplementOnly[] = {{"THRTrbJavl", ages(12, 19), ages(12, 19)}};

// A row belongs to one full code, so values known for one age or gender say nothing about its
// neighbours.
struct RefRow {
    const char* code;
    // In the order 0, 900, 1000 and 1400 points. Times therefore fall along the row and heights
    // and distances grow, so code that reads them must not assume one direction.
    TAsa2007RefPerfs refs;
};

// The reference rows whose values are known; the other covered codes have none yet and are undefined.
constexpr RefRow kKnownRefs[] = {
    {"SHD_____60F06", {13.662f, 8.7997f, 8.5471f, 7.61f}},
    {"SHD____100F25", {17.791f, 11.4601f, 11.1312f, 9.911f}},
    {"SHD____100M25", {16.006f, 10.3098f, 10.0139f, 8.916f}},
    {"SHD____400F09", {98.346f, 63.35f, 61.5319f, 54.787f}},
    {"LOD____800M25", {166.264f, 107.0996f, 104.026f, 92.623f}},
    {"LOD__10000F25", {3285.87f, 2116.6013f, 2055.8577f, 1830.5f}},
    {"STP___3000M25", {842.97f, 542.9982f, 527.4147f, 469.6f}},
    {"HDL_____70F10", {19.203f, 12.3699f, 12.015f, 10.698f}},
    {"HDL____110M25", {21.843f, 14.0699f, 13.6661f, 12.168f}},
    {"JMPHigh___F08", {0.564f, 0.9541f, 1.0665f, 1.1586f}},
    {"JMPHigh___M25", {1.27f, 2.1537f, 2.4081f, 2.6168f}},
    {"JMPPole___F13", {1.0294f, 2.4824f, 2.776f, 3.096f}},
    {"JMPLong___F25", {3.768f, 6.3909f, 7.146f, 7.7654f}},
    {"JMPTrippleM25", {9.38f, 15.9087f, 17.7883f, 19.33f}},
    {"THRShotputM25", {7.33f, 17.6698f, 19.7585f, 22.036f}},
    {"THRDiscus_F12", {13.63f, 32.8597f, 36.7442f, 40.9798f}},
    {"THRJavelinM25", {34.64f, 83.4986f, 93.3683f, 104.13f}},
    {"THRCricBalF06", {3.858f, 9.3f, 10.3993f, 11.598f}},
    {"THRTrbJavlM11", {15.7675f, 38.0108f, 42.504f, 47.4034f}},
    {"REL4X100__M25", {64.02f, 41.2399f, 40.0565f, 35.666f}},
    {"REL4X400__F25", {350.07f, 225.5002f, 219.0288f, 195.02f}},
    {"REL4_3_2_1M08", {261.43f, 168.4024f, 163.5696f, 145.64f}},
    {"WLK__10000F21", {5095.22f, 3282.101f, 3187.9094f, 2838.46f}},
    {"WLK__50000F20", {22975.92f, 14799.997f, 14375.258f, 12799.48f}},
    {"WLK__50000M25", {25289.04f, 16290.0f, 15822.5f, 14088.08f}},
};

// Both age limits are included. The ranges of one event and gender do not overlap, so the order of
// the rows does not matter; a new row has to keep this, since the search stops at the first match.
struct ImplementRule {
    const char* prefix;
    char gender;
    int from;
    int to;
    const char* text;
};

// The implement texts by event, gender and age; a covered code that no rule names has an empty text.
constexpr ImplementRule kImplementRules[] = {
    {"STP___1000", 'F', 14, 25, "76.2cm"},  {"STP___1000", 'M', 14, 25, "76.2cm"},
    {"STP___1500", 'F', 14, 25, "76.2cm"},  {"STP___1500", 'M', 14, 25, "76.2cm"},
    {"STP___2000", 'F', 14, 25, "76.2cm"},  {"STP___2000", 'M', 14, 24, "76.2cm"},
    {"STP___2000", 'M', 25, 25, "91.4cm"},  {"STP___3000", 'F', 14, 25, "76.2cm"},
    {"STP___3000", 'M', 14, 25, "91.4cm"},
    {"HDL_____70", 'F', 10, 11, "68.0cm"},  {"HDL_____70", 'M', 10, 11, "68.0cm"},
    {"HDL_____75", 'F', 12, 12, "68.0cm"},  {"HDL_____75", 'F', 13, 13, "76.2cm"},
    {"HDL_____75", 'M', 12, 12, "76.2cm"},  {"HDL_____80", 'F', 14, 14, "76.2cm"},
    {"HDL_____80", 'M', 13, 13, "76.2cm"},  {"HDL_____90", 'F', 14, 15, "76.2cm"},
    {"HDL_____90", 'M', 14, 14, "76.2cm"},  {"HDL____100", 'F', 16, 17, "76.2cm"},
    {"HDL____100", 'F', 18, 25, "84.0cm"},  {"HDL____100", 'M', 14, 14, "76.2cm"},
    {"HDL____100", 'M', 15, 15, "84.0cm"},  {"HDL____110", 'M', 16, 16, "76.2cm"},
    {"HDL____110", 'M', 17, 17, "91.4cm"},  {"HDL____110", 'M', 18, 18, "98.1cm"},
    {"HDL____110", 'M', 19, 19, "99.5cm"},  {"HDL____110", 'M', 20, 25, "106.7cm"},
    {"HDL____150", 'F', 12, 12, "68.0cm"},  {"HDL____150", 'M', 12, 12, "68.0cm"},
    {"HDL____200", 'F', 13, 14, "68.0cm"},  {"HDL____200", 'F', 19, 19, "76.2cm"},
    {"HDL____200", 'M', 13, 13, "68.0cm"},  {"HDL____200", 'M', 14, 14, "76.2cm"},
    {"HDL____300", 'F', 14, 25, "76.2cm"},  {"HDL____300", 'M', 14, 14, "76.2cm"},
    {"HDL____300", 'M', 15, 25, "84.0cm"},  {"HDL____400", 'F', 16, 25, "76.2cm"},
    {"HDL____400", 'M', 16, 17, "84.0cm"},  {"HDL____400", 'M', 18, 25, "91.4cm"},
    {"THRShotput", 'F', 8, 11, "2kg"},      {"THRShotput", 'F', 12, 14, "3kg"},
    {"THRShotput", 'F', 15, 25, "4kg"},     {"THRShotput", 'M', 8, 11, "2kg"},
    {"THRShotput", 'M', 12, 12, "3kg"},     {"THRShotput", 'M', 13, 15, "4kg"},
    {"THRShotput", 'M', 16, 17, "5kg"},     {"THRShotput", 'M', 18, 19, "6kg"},
    {"THRShotput", 'M', 20, 25, "7.26kg"},
    {"THRDiscus_", 'F', 12, 13, "0.75kg"},  {"THRDiscus_", 'F', 14, 18, "1kg"},
    {"THRDiscus_", 'F', 19, 19, "1.kg"},    {"THRDiscus_", 'F', 20, 25, "1kg"},
    {"THRDiscus_", 'M', 12, 12, "0.75kg"},  {"THRDiscus_", 'M', 13, 15, "1.kg"},
    {"THRDiscus_", 'M', 16, 17, "1.5kg"},   {"THRDiscus_", 'M', 18, 19, "1.75kg"},
    {"THRDiscus_", 'M', 20, 25, "2kg"},
    {"THRHammer_", 'F', 14, 14, "3kg"},     {"THRHammer_", 'F', 15, 25, "4kg"},
    {"THRHammer_", 'M', 14, 15, "4kg"},     {"THRHammer_", 'M', 16, 17, "5kg"},
    {"THRHammer_", 'M', 18, 19, "6kg"},     {"THRHammer_", 'M', 20, 25, "7.26kg"},
    {"THRJavelin", 'F', 12, 13, "500g"},    {"THRJavelin", 'F', 14, 25, "600g"},
    {"THRJavelin", 'M', 12, 12, "500g"},    {"THRJavelin", 'M', 13, 15, "600g"},
    {"THRJavelin", 'M', 16, 18, "700g"},    {"THRJavelin", 'M', 19, 25, "800g"},
};

// The code without leading and trailing characters of code 32 or lower.
QString trimControls(const QString& item)
{
    // The two ends close in on each other, and the second loop stops at first, so a code of
    // nothing but blanks ends with first equal to last and gives an empty text. Blanks inside the
    // code stay and make it fail the later comparison.
    qsizetype first = 0;
    qsizetype last = item.size();
    while (first < last && item.at(first).unicode() <= 32)
        ++first;
    while (last > first && item.at(last - 1).unicode() <= 32)
        --last;
    return item.mid(first, last - first);
}

// The parts of a 13-character code of the set's form: prefix, gender "F" or "M" and a two-digit age.
struct CodeParts {
    // The prefix is exactly 10 characters with its underscores, as the tables write it. It is not
    // checked here; an unknown event simply finds no row.
    QString prefix;
    char gender;
    int age;
};

// For example, THRHammer_M14 splits into THRHammer_, M and 14. Nothing comes back for a code of
// another length, another gender letter or an age that is not two digits.
std::optional<CodeParts> splitCode(const QString& code)
{
    // The length comes first because the character reads below need positions 10 to 12 to exist.
    // It also turns away codes with a sport class or other text after the age.
    if (code.size() != 13)
        return std::nullopt;
    const QChar gender = code.at(10);
    const QChar tens = code.at(11);
    const QChar ones = code.at(12);
    if ((gender != u'F' && gender != u'M') || tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9')
        return std::nullopt;
    // The gender is F or M by now, so narrowing it to char loses nothing, and the age lies in 0 to
    // 99.
    return CodeParts{code.left(10), char(gender.unicode()), (tens.unicode() - u'0') * 10 + (ones.unicode() - u'0')};
}

bool holds(const Coverage& row, const CodeParts& parts)
{
    // A code can carry an age up to 99, but the mask has 32 bits, so ages above 31 must be refused
    // before the shift below.
    if (parts.prefix != QLatin1String(row.prefix) || parts.age > 31)
        return false;
    const std::uint32_t mask = parts.gender == 'F' ? row.female : row.male;
    // The bit of the age is moved to the lowest place. For HDL_____80 at age 14 this gives 1 for
    // women, who have age 14, and 0 for men, who have only 13.
    return (mask >> parts.age) & 1u;
}

// The array is taken by reference so that its length is known to the loop; a table can grow
// without a count being kept elsewhere.
template <std::size_t N>
bool anyHolds(const Coverage (&rows)[N], const CodeParts& parts)
{
    for (const Coverage& row : rows)
        if (holds(row, parts))
            return true;
    return false;
}

// Adds the codes row by row, then by rising age, F before M at the same age. HDL_____75 gives
// HDL_____75F12, HDL_____75M12 and HDL_____75F13. The codes are appended, so what the list already
// holds stays in front.
template <std::size_t N>
void appendCodes(const Coverage (&rows)[N], QStringList& codes)
{
    // All 32 bits are walked rather than 6 to 25, so a mask with other ages needs no change here.
    // The age is padded to two digits, 8 to 08, which is the form splitCode accepts.
    for (const Coverage& row : rows)
        for (int age = 0; age < 32; ++age)
            for (const char gender : {'F', 'M'})
                if ((((gender == 'F' ? row.female : row.male) >> age) & 1u) != 0)
                    codes << QLatin1String(row.prefix) + QLatin1Char(gender) + QString::number(age).rightJustified(2, u'0');
}

}  // namespace

std::optional<TAsa2007RefPerfs> Asa2007RefPerfs(const QString& item)
{
    // The map is built at the first call and only read afterwards; the language makes that first
    // construction happen once even with several threads.
    static const QHash<QString, TAsa2007RefPerfs> known = [] {
        QHash<QString, TAsa2007RefPerfs> rows;
        for (const RefRow& row : kKnownRefs)
            rows.insert(QLatin1String(row.code), row.refs);
        return rows;
    }();
    const auto found = known.constFind(trimControls(item));
    // A covered code whose values are not known and a code outside the set end here alike; a
    // caller that must tell them apart has to compare with Asa2007CoveredItems.
    if (found == known.constEnd())
        return std::nullopt;
    // A copy is returned, so the caller holds no reference into the map.
    return *found;
}

bool Asa2007ItemSpec(const QString& item, QString& spec)
{
    // Cleared first, so that no text of an earlier call survives a failure or a code without a
    // rule. For the same reason item and spec must not be the same string.
    spec.clear();
    const std::optional<CodeParts> parts = splitCode(trimControls(item));
    // Both tables have to be asked, because the turbo javelin is split between them: ages 6 to 11
    // are covered, ages 12 to 19 are only in the implement table.
    if (!parts || !(anyHolds(kCoverage, *parts) || anyHolds(kImplementOnly, *parts)))
        return false;
    // The rules are searched only for a code that the set holds. THRHammer_M17 falls in the range
    // 16 to 17 and gets 5kg.
    for (const ImplementRule& rule : kImplementRules) {
        if (parts->prefix == QLatin1String(rule.prefix) && parts->gender == rule.gender && parts->age >= rule.from
            && parts->age <= rule.to) {
            spec = QLatin1String(rule.text);
            break;
        }
    }
    // True also when no rule matched: SHD____100M25 is held and has an empty text. The result, not
    // the text, tells whether the code belongs to the table.
    return true;
}

QStringList Asa2007CoveredItems()
{
    QStringList codes;
    appendCodes(kCoverage, codes);
    return codes;
}

QStringList Asa2007ImplementItems()
{
    // The covered codes keep their order at the front, and the 16 turbo javelin codes, 8 ages for
    // each gender, follow them.
    QStringList codes = Asa2007CoveredItems();
    appendCodes(kImplementOnly, codes);
    return codes;
}
