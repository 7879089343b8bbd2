// The dispatcher of the 2024 age-group score tables: finds a table by the whole item code and gives the
// implement, hurdle, barrier and board texts.
#include "scoretables/ape2024/APE2024PerfToScore.h"

#include "APE2024BoysTrack.h"
#include "APE2024Data.h"
#include "APE2024GirlsTrack.h"
#include "APE2024SameAs2020.h"
#include "APE2024Throws.h"
#include "score/ScoreDllFuncs.h"

#include <utility>

namespace {

// Everything here starts from the whole item code, but along two separate paths. The performance
// and bounds lookups search one shared index, which APE2024Tables builds from five table lists.
// The text lookup never touches that index: it cuts the code into gender, age, group and name and
// scans kItemSpecs, so an item can have a text without a table, or a table without a text.
// ZRegisterAPE2024 hands these operations to the scoring core.
const TScoreTableEntry* findTable(const QString& item)
{
    // Exact lookup (length and case included): gender "T", age 18, a trailing character or lower case find
    // nothing.
    return APE2024Tables().find(item);
}

// A text for the codes whose gender and age (three characters) are among `genderAges` and whose
// characters 1 to 10 are among `keys`; both lists separated by blanks.
struct SpecRow {
    const char* genderAges;
    // Each key is the three-letter group followed by the name padded with underscores to seven
    // characters, as in "HDL_____80". A key of another length would never match.
    const char* keys;
    const char* text;
};

// The scan stops at the first row that fits both lists, so if two rows cover the same code, the
// earlier one decides.
constexpr SpecRow kItemSpecs[] = {
    // Throws
    {"F10 F11 M10 M11", "THRShotput", "2kg"},
    {"F12 F13 F14 F15 F16 F17 M12", "THRShotput THRHammer_", "3kg"},
    {"F12 F13", "THRDiscus_", "0.75kg"},
    {"F12 F13 F14 F15 F16 F17 M12", "THRJavelin", "500g"},
    {"F14 F15 F16 F17 F19 M13 M14 M15", "THRDiscus_", "1kg"},
    {"F19 M13 M14 M15", "THRShotput THRHammer_", "4kg"},
    {"F19 M13 M14 M15", "THRJavelin", "600g"},
    {"M12", "THRDiscus_", "750g"},
    {"M16 M17", "THRShotput THRHammer_", "5kg"},
    {"M16 M17", "THRDiscus_", "1.5kg"},
    {"M16 M17", "THRJavelin", "700g"},
    {"M19", "THRShotput THRHammer_", "6kg"},
    {"M19", "THRDiscus_", "1.75kg"},
    {"M19", "THRJavelin", "800g"},
    // Hurdles
    {"F11 F12 M11 M12", "HDL_____70", "68cm"},
    {"F12 M12", "HDL____150", "68cm"},
    {"F12", "HDL_____75", "68cm"},
    {"M12", "HDL_____75", "76.2cm"},
    {"F13", "HDL_____75", "76.2cm"},
    {"F13 M13", "HDL____200", "68cm"},
    {"M13 M14", "HDL_____80", "76.2cm"},
    {"F14 F15", "HDL_____90 HDL____300", "76.2cm"},
    {"M14", "HDL____100 HDL____300", "84.0cm"},
    {"F15", "HDL_____80 HDL____200", "76.2cm"},
    {"M15", "HDL____100 HDL____300", "84cm"},
    {"M15", "HDL____200", "76.2cm"},
    {"F16 F17", "HDL____100", "76.2cm"},
    {"F16 F17 F19", "HDL____400", "76.2cm"},
    {"M16", "HDL____100 HDL____110 HDL____400", "84cm"},
    {"M17", "HDL____110", "91.4cm"},
    {"M17", "HDL____400", "84cm"},
    {"F19", "HDL____100", "84cm"},
    {"M19", "HDL____110", "99.5cm"},
    {"M19", "HDL____400", "91.4cm"},
    // Steeplechase barriers
    {"F17", "STP___2000", "76.2cm"},
    {"M17", "STP___2000", "91.4cm"},
    // Triple-jump boards
    {"F15", "JMPTripple", "7m"},
    {"F17 F19 M15", "JMPTripple", "9m"},
    {"M17", "JMPTripple", "11m"},
    {"M19", "JMPTripple", "13m"},
};

bool listed(const char* list, const QString& word)
{
    // Whole words are compared, so "F1" does not match "F10". The empty test is needed because
    // split keeps empty parts: a doubled blank in a list would otherwise match an empty word.
    return !word.isEmpty() && QString::fromLatin1(list).split(QLatin1Char(' ')).contains(word);
}

}  // namespace

const TScoreTableIndex& APE2024Tables()
{
    static const TScoreTableIndex tables{kAPE2024ThrowsTables, kAPE2024GirlsTrackTables, kAPE2024BoysTrackTables,
                                         kAPE2024SameAs2020Tables, kAPE2024DataTables};
    return tables;
}

// An unknown code and an index below 0 both give 0. A caller that must tell them apart can use the
// result of APE2024TableBounds.
int APE2024TablePerf(const QString& item, int index)
{
    const TScoreTableEntry* table = findTable(item);
    return table ? table->perfAt(index) : 0;
}

bool APE2024TableBounds(const QString& item, int& low, int& middle, int& top)
{
    return APE2024Tables().bounds(item, low, middle, top);
}

bool APE2024ItemSpec(const QString& item, QString& spec)
{
    // The return value is read from this text, so an old value left in it would pass for a match.
    spec.clear();
    QString gender, age, group, name;
    ZDllItemGender(item, gender);
    ZDllItemAge(item, age);
    ZDllItemGroup(item, group);
    ZDllItemName(item, name);
    // Gender "F" with age "15" gives "F15", and group "HDL" with name "_____80" gives
    // "HDL_____80". The first row holding both gives "76.2cm".
    const QString genderAge = gender + age;
    const QString key = group + name;
    for (const SpecRow& row : kItemSpecs)
        if (listed(row.genderAges, genderAge) && listed(row.keys, key)) {
            spec = QString::fromLatin1(row.text);
            break;
        }
    return !spec.isEmpty();
}

void ZRegisterAPE2024()
{
    TScoreTableFamilyOps ops;
    ops.tablePerf = APE2024TablePerf;
    ops.tableBounds = APE2024TableBounds;
    // The lambda drops the bool result, so users of this operation recognise a missing text by the
    // empty string.
    ops.itemSpec = [](const QString& item, QString& spec) { APE2024ItemSpec(item, spec); };
    ops.findTable = findTable;
    ZRegisterScoreTableFamily(TScoreTableFamily::APE2024, std::move(ops));
}
