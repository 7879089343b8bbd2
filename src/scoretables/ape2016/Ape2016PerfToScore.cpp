// The dispatcher of the 2016 age-group score tables: finds a table by the whole item code, answers the
// cricket-ball, turbo-javelin and 70 m hurdle items from other tables, and gives the implement texts.
#include "scoretables/ape2016/Ape2016PerfToScore.h"

#include "Ape2016BoysField.h"
#include "Ape2016BoysTrack.h"
#include "Ape2016GirlsField.h"
#include "Ape2016GirlsTrack.h"
#include "score/ScoreDllFuncs.h"

#include <cmath>
#include <utility>

namespace {

// Serves values, bounds and implement texts for item codes, some of which borrow another item's
// table. The public lookups first test for a javelin alias, which divides the reference item's
// figures by its own divisor, then for a 70 m hurdle alias, whose code is rewritten to the 75 m
// one, and last take the code as it is. Values and bounds end in the functions with Own in their
// name, which know no aliases, so an alias is resolved only once. All tables come from one index
// built on first use.
struct JavelinAlias {
    const char* item;
    const char* spec;
    float divisor;  // held in single precision: the quotients depend on it (962.50002 gives 963)
};

// The aliases share this one table; if the index did not hold it, their values and bounds would
// all be 0.
constexpr const char* kJavelinReference = "THRJavelinM17";

// Codes are compared whole, so a trailing character makes an alias unknown. For "THRTrbJavlF10" a
// reference value of 7000 becomes 7000 / 3.84 = 1822.9, rounded to 1823.
constexpr JavelinAlias kJavelinAliases[] = {
    {"THRCricBalF07", "135g", 4.244f}, {"THRCricBalM07", "135g", 2.359f}, {"THRTrbJavlF08", "300g", 6.492f},
    {"THRTrbJavlF09", "300g", 4.325f}, {"THRTrbJavlF10", "400g", 3.84f},  {"THRTrbJavlF11", "400g", 3.321f},
    {"THRTrbJavlM08", "300g", 3.628f}, {"THRTrbJavlM09", "300g", 2.88f},  {"THRTrbJavlM10", "400g", 2.781f},
    {"THRTrbJavlM11", "400g", 2.21f},
};

// These have no rows in kItemSpecs either: both table and text come from the 75 m code.
constexpr const char* kHurdle70Aliases[] = {"HDL_____70F12", "HDL_____70M10", "HDL_____70M11", "HDL_____70M12"};

// Implement texts by group and item name (characters 1 to 10), gender and the ages that share a text.
struct SpecRow {
    const char* key;
    char gender;
    // Ages are listed one by one, not as a range, so "16 17 19" leaves out 18.
    const char* ages;  // two-digit ages separated by blanks
    const char* text;
};

constexpr SpecRow kItemSpecs[] = {
    {"THRShotput", 'F', "10 11", "2kg"},
    {"THRShotput", 'F', "12 13 14 15 16 17", "3kg"},
    {"THRShotput", 'F', "19", "4kg"},
    {"THRShotput", 'M', "10 11", "2kg"},
    {"THRShotput", 'M', "12", "3kg"},
    {"THRShotput", 'M', "13 14 15", "4kg"},
    {"THRShotput", 'M', "16 17", "5kg"},
    {"THRShotput", 'M', "19", "6kg"},
    {"THRDiscus_", 'F', "12 13", "0.75kg"},
    {"THRDiscus_", 'F', "14 15 16 17 19", "1kg"},
    {"THRDiscus_", 'M', "12", "0.75kg"},
    {"THRDiscus_", 'M', "13 14 15", "1kg"},
    {"THRDiscus_", 'M', "16 17", "1.5kg"},
    {"THRDiscus_", 'M', "19", "1.75kg"},
    {"THRHammer_", 'F', "12 13 14 15 16 17", "3kg"},
    {"THRHammer_", 'F', "19", "4kg"},
    {"THRHammer_", 'M', "12", "3kg"},
    {"THRHammer_", 'M', "13 14 15", "4kg"},
    {"THRHammer_", 'M', "16 17", "5kg"},
    {"THRHammer_", 'M', "19", "6kg"},
    {"THRJavelin", 'F', "12 13 14 15 16 17", "500g"},
    {"THRJavelin", 'F', "19", "600g"},
    {"THRJavelin", 'M', "12", "500g"},
    {"THRJavelin", 'M', "13 14 15", "600g"},
    {"THRJavelin", 'M', "16 17", "700g"},
    {"THRJavelin", 'M', "19", "800g"},
    {"HDL_____75", 'F', "10 11 12", "68cm"},
    {"HDL_____75", 'F', "13", "76.2cm"},
    {"HDL_____75", 'M', "10 11", "68cm"},
    {"HDL_____75", 'M', "12", "76.2cm"},
    {"HDL_____80", 'M', "13", "76.2cm"},
    {"HDL_____90", 'F', "14 15", "76.2cm"},
    {"HDL____100", 'F', "16 17", "76.2cm"},
    {"HDL____100", 'F', "19", "84.0cm"},
    {"HDL____100", 'M', "14 15", "84.0cm"},
    {"HDL____110", 'M', "16", "84.0cm"},
    {"HDL____110", 'M', "17", "91.4cm"},
    {"HDL____110", 'M', "19", "99.5cm"},
    {"HDL____150", 'F', "12", "68cm"},
    {"HDL____150", 'M', "12", "68cm"},
    {"HDL____200", 'F', "13", "68cm"},
    {"HDL____200", 'M', "13", "68cm"},
    {"HDL____300", 'F', "14 15", "84.0cm"},
    {"HDL____300", 'M', "14 15", "84.0cm"},
    {"HDL____400", 'F', "16 17 19", "76.2cm"},
    {"HDL____400", 'M', "16 17", "84cm"},
    {"HDL____400", 'M', "19", "91.4cm"},
};

const TScoreTableEntry* findOwnTable(const QString& item)
{
    // The whole code, exactly: another gender, an age 18, a trailing sport class or lower case finds nothing.
    return Ape2016Tables().find(item);
}

// The pointer leads into the constant array, so it stays valid and is not owned by the caller.
const JavelinAlias* findJavelinAlias(const QString& item)
{
    for (const JavelinAlias& alias : kJavelinAliases)
        if (item == QLatin1String(alias.item))
            return &alias;
    return nullptr;
}

// The reference value divided by the single-precision divisor in extended precision, a half to even.
int divided(int value, float divisor)
{
    const long double quotient = static_cast<long double>(value) / static_cast<long double>(divisor);
    // nearbyintl follows the current rounding mode, by default to nearest with halves to even: an
    // exact 962.5 gives 962, while 962.50002 gives 963.
    return static_cast<int>(std::nearbyintl(quotient));
}

bool agesListed(const char* ages, const QString& age)
{
    // The list is split so that whole ages are compared; the length test turns away an empty or
    // one-digit age before that work.
    return age.size() == 2 && QString::fromLatin1(ages).split(QLatin1Char(' ')).contains(age);
}

}  // namespace

const TScoreTableIndex& Ape2016Tables()
{
    // The four lists form one index, so a lookup needs no knowledge of gender or of track and
    // field.
    static const TScoreTableIndex tables{kApe2016GirlsFieldTables, kApe2016GirlsTrackTables,
                                         kApe2016BoysFieldTables, kApe2016BoysTrackTables};
    return tables;
}

QStringList Ape2016IncompleteItems()
{
    QStringList items;
    // The braced list compiles only while all four names have the same type.
    for (const auto& list : {kApe2016GirlsFieldTablesIncomplete, kApe2016GirlsTrackTablesIncomplete,
                             kApe2016BoysFieldTablesIncomplete, kApe2016BoysTrackTablesIncomplete})
        for (const char* item : list)
            items << QString::fromLatin1(item);
    return items;
}

// A new row in kJavelinAliases must begin with THRT or THRC, or this filter turns it away and its
// divisor is never applied.
bool Ape2016IsJavelinAliasItem(const QString& item)
{
    // Most codes are turned away by their first four characters before any whole-code comparison.
    if (!item.startsWith(QLatin1String("THRT")) && !item.startsWith(QLatin1String("THRC")))
        return false;
    return findJavelinAlias(item) != nullptr;
}

bool Ape2016JavelinAlias(const QString& item, QString& reference, QString& spec, float& divisor)
{
    // The outputs are emptied before the item is read, so neither may be the same string object as
    // item; the lookup would then see an empty code.
    reference.clear();
    spec.clear();
    const JavelinAlias* alias = findJavelinAlias(item);
    if (!alias)
        return false;
    reference = QString::fromLatin1(kJavelinReference);
    spec = QString::fromLatin1(alias->spec);
    divisor = alias->divisor;
    return true;
}

bool Ape2016Hurdle70Alias(const QString& item, QString& substitute)
{
    // Only 13 characters count, unlike the exact table lookup: an alias with a sport class after
    // the age still matches, and the substitute drops that tail, so the 75 m table is found.
    const QString s = item.left(13);
    // Position 10 counted from zero is the eleventh character, so just the tenth is replaced:
    // "HDL_____70F12" becomes "HDL_____7" + "5" + "F12", which is "HDL_____75F12".
    substitute = s.left(9) + QLatin1Char('5') + s.mid(10);
    for (const char* alias : kHurdle70Aliases)
        if (s == QLatin1String(alias))
            return true;
    return false;
}

int Ape2016OwnTablePerf(const QString& item, int index)
{
    const TScoreTableEntry* table = findOwnTable(item);
    return table ? table->perfAt(index) : 0;
}

int Ape2016TablePerf(const QString& item, int index)
{
    // The order of the two alias tests does not matter, as javelin aliases begin with THR and
    // hurdle aliases with HDL.
    if (Ape2016IsJavelinAliasItem(item)) {
        QString reference, spec;
        float divisor = 1.0f;
        Ape2016JavelinAlias(item, reference, spec, divisor);
        // Results for an index outside the table are divided too: for "THRTrbJavlM11" the -10
        // above index 100 becomes -10 / 2.21 = -4.52, rounded to -5. A caller cannot test an alias
        // for exactly -10.
        return divided(Ape2016OwnTablePerf(reference, index), divisor);
    }
    QString substitute;
    if (Ape2016Hurdle70Alias(item, substitute))
        return Ape2016OwnTablePerf(substitute, index);
    return Ape2016OwnTablePerf(item, index);
}

bool Ape2016OwnTableBounds(const QString& item, int& low, int& middle, int& top)
{
    low = middle = top = 0;
    if (const TScoreTableEntry* table = findOwnTable(item)) {
        low = table->low;
        middle = table->middle;
        top = table->top;
    }
    return low > 0;
}

bool Ape2016TableBounds(const QString& item, int& low, int& middle, int& top)
{
    if (Ape2016IsJavelinAliasItem(item)) {
        QString reference, spec;
        float divisor = 1.0f;
        Ape2016JavelinAlias(item, reference, spec, divisor);
        // Success is settled on the undivided low entry. A small low may round to 0 after the
        // division and the item still counts as found.
        const bool found = Ape2016OwnTableBounds(reference, low, middle, top);
        low = divided(low, divisor);
        middle = divided(middle, divisor);
        top = divided(top, divisor);
        return found;
    }
    QString substitute;
    if (Ape2016Hurdle70Alias(item, substitute))
        return Ape2016OwnTableBounds(substitute, low, middle, top);
    return Ape2016OwnTableBounds(item, low, middle, top);
}

bool Ape2016OwnItemSpec(const QString& item, QString& spec)
{
    spec.clear();
    QString group, name, gender, age;
    ZDllItemGroup(item, group);
    ZDllItemName(item, name);
    ZDllItemGender(item, gender);
    ZDllItemAge(item, age);
    // Only the four parts count: a sport class after the age does not change the text.
    const QString key = group + name;
    // The size test must come before at(0), which needs a string that is not empty.
    for (const SpecRow& row : kItemSpecs)
        if (key == QLatin1String(row.key) && gender.size() == 1 && gender.at(0) == QLatin1Char(row.gender) && agesListed(row.ages, age)) {
            spec = QString::fromLatin1(row.text);
            break;
        }
    // No row has an empty text, so a filled spec means that a row was found.
    return !spec.isEmpty();
}

bool Ape2016ItemSpec(const QString& item, QString& spec)
{
    spec.clear();
    if (Ape2016IsJavelinAliasItem(item)) {
        QString reference;
        float divisor = 1.0f;
        // The alias keeps its own text: "THRTrbJavlM11" gives "400g", not the "700g" of the
        // reference javelin.
        return Ape2016JavelinAlias(item, reference, spec, divisor);
    }
    QString substitute;
    // The substitute's row supplies the hurdle height: "HDL_____70M12" is looked up as
    // "HDL_____75M12" and gives "76.2cm".
    if (Ape2016Hurdle70Alias(item, substitute))
        return Ape2016OwnItemSpec(substitute, spec);
    return Ape2016OwnItemSpec(item, spec);
}

void ZRegisterApe2016()
{
    TScoreTableFamilyOps ops;
    ops.tablePerf = Ape2016TablePerf;
    ops.tableBounds = Ape2016TableBounds;
    ops.itemSpec = [](const QString& item, QString& spec) { Ape2016ItemSpec(item, spec); };
    // No findTable: the alias items have no generated table of their own and are read through tablePerf.
    ZRegisterScoreTableFamily(TScoreTableFamily::Ape2016, std::move(ops));
}
