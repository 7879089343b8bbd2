// The dispatcher of the 2020 age-group score tables: finds a table by the whole item code and gives the
// implement, hurdle, barrier and board texts.
#include "scoretables/ape2020/Ape2020PerfToScore.h"

#include "Ape2020BoysDistance.h"
#include "Ape2020BoysHurdleRelay.h"
#include "Ape2020BoysJump.h"
#include "Ape2020BoysSprint.h"
#include "Ape2020BoysThrow.h"
#include "Ape2020GirlsField.h"
#include "Ape2020GirlsTrack.h"
#include "Ape2020GirlsYoungTrack.h"
#include "score/ScoreDllFuncs.h"

#include <utility>

namespace {

// Answers values and bounds from one index over all the generated lists, and texts from three
// constant lists. The table lookup needs the whole code to match, whereas the text functions take
// the code apart into group, name, gender and age and compare those parts. Implement and hurdle
// texts are one operation, barrier and board texts another, and both are registered with the
// scoring core beside the table functions. The index is built on first use and shared by all
// lookups.
const TScoreTableEntry* findTable(const QString& item)
{
    // The lookup is exact (length and case included): a code with another gender, an age 18, a trailing
    // sport class or lower case finds nothing.
    return Ape2020Tables().find(item);
}

// A text for the codes whose gender and age (three characters) are among `genderAges` and whose
// characters 1 to 10 are among `keys`; both lists separated by blanks.
struct SpecRow {
    const char* genderAges;
    const char* keys;
    const char* text;
};

// A row holds when both of its lists contain the item's part, and the first such row decides. For
// "THRShotputF13" the row with "F12 F13" is passed over because its key is the discus; the row of
// hammer and shot for F12 to F17 then gives "3kg".
constexpr SpecRow kItemSpecs[] = {
    // Girls
    {"F10 F11 F12", "HDL_____70", "68cm"},
    {"F12", "HDL_____75 HDL____150", "68cm"},
    {"F13", "HDL_____75", "76.2cm"},
    {"F13", "HDL____200", "68cm"},
    {"F14", "HDL_____90 HDL____300", "76.2cm"},
    {"F15", "HDL_____80 HDL_____90 HDL____200 HDL____300", "76.2cm"},
    {"F16 F17", "HDL____100", "76.2cm"},
    {"F16 F17 F19", "HDL____400", "76.2cm"},
    {"F19", "HDL____100", "84cm"},
    {"F10 F11", "THRShotput", "2kg"},
    {"F12 F13", "THRDiscus_", "0.75kg"},
    {"F12 F13 F14 F15 F16 F17", "THRHammer_ THRShotput", "3kg"},
    {"F12 F13 F14 F15 F16 F17", "THRJavelin", "500g"},
    {"F14 F15 F16 F17 F19", "THRDiscus_", "1kg"},
    {"F19", "THRHammer_ THRShotput", "4kg"},
    {"F19", "THRJavelin", "600g"},
    // Boys
    {"M10 M11 M12", "HDL_____70", "68cm"},
    {"M12", "HDL____150", "68cm"},
    {"M12", "HDL_____75", "76.2cm"},
    {"M13 M14", "HDL_____80", "76.2cm"},
    {"M13", "HDL____200", "68cm"},
    {"M14", "HDL____100 HDL____300", "84.0cm"},
    {"M15", "HDL____100 HDL____300", "84cm"},
    {"M15", "HDL____200", "76.2cm"},
    {"M16", "HDL____100 HDL____110 HDL____400", "84cm"},
    {"M17", "HDL____110", "91.4cm"},
    {"M17", "HDL____400 STP___2000", "84cm"},
    {"M19", "HDL____110", "99.5cm"},
    {"M19", "HDL____400", "91.4cm"},
    {"M10 M11", "THRShotput", "2kg"},
    {"M12", "THRDiscus_", "750g"},
    {"M12", "THRHammer_ THRShotput", "3kg"},
    {"M12", "THRJavelin", "500g"},
    {"M13 M14 M15", "THRDiscus_", "1kg"},
    {"M13 M14 M15", "THRHammer_ THRShotput", "4kg"},
    {"M13 M14 M15", "THRJavelin", "600g"},
    {"M16 M17", "THRDiscus_", "1.5kg"},
    {"M16 M17", "THRHammer_ THRShotput", "5kg"},
    {"M16 M17", "THRJavelin", "700g"},
    {"M19", "THRDiscus_", "1.75kg"},
    {"M19", "THRHammer_ THRShotput", "6kg"},
    {"M19", "THRJavelin", "800g"},
};

// Triple-jump boards by gender and age.
constexpr std::pair<const char*, const char*> kBoards[] = {
    {"F15", "7m"}, {"F17", "9m"}, {"F19", "11m"}, {"F25", "11m"},
    {"M15", "9m"}, {"M17", "11m"}, {"M19", "13m"}, {"M25", "13m"},
};

// Steeplechase barriers by the whole code.
constexpr std::pair<const char*, const char*> kBarriers[] = {
    {"STP___3000F17", "76.2cm"}, {"STP___3000F19", "76.2cm"}, {"STP___1500M15", "76.2cm"},
    {"STP___2000M16", "83.8cm"}, {"STP___2000M17", "83.8cm"}, {"STP___3000M17", "83.8cm"},
    {"STP___2000M18", "83.8cm"}, {"STP___3000M18", "83.8cm"}, {"STP___3000M19", "91.4cm"},
};

// Whole words are compared: "F1" is not found in "F10 F11", as a plain substring search would have
// it. An empty word is never listed, so a code without usable parts matches no row.
bool listed(const char* list, const QString& word)
{
    return !word.isEmpty() && QString::fromLatin1(list).split(QLatin1Char(' ')).contains(word);
}

}  // namespace

const TScoreTableIndex& Ape2020Tables()
{
    // Built once at the first call; entries found through it can be handed out as pointers because
    // the index is never destroyed before the program ends.
    static const TScoreTableIndex tables{kApe2020GirlsFieldTables, kApe2020GirlsYoungTrackTables,
                                         kApe2020GirlsTrackTables, kApe2020BoysJumpTables,
                                         kApe2020BoysThrowTables,  kApe2020BoysSprintTables,
                                         kApe2020BoysHurdleRelayTables, kApe2020BoysDistanceTables};
    return tables;
}

QStringList Ape2020IncompleteItems()
{
    QStringList items;
    // The codes come out in the order of these lists, girls first. The braced list needs all its
    // names to have the same type.
    for (const auto& list : {kApe2020GirlsFieldTablesIncomplete, kApe2020GirlsYoungTrackTablesIncomplete,
                             kApe2020GirlsTrackTablesIncomplete, kApe2020BoysJumpTablesIncomplete,
                             kApe2020BoysThrowTablesIncomplete, kApe2020BoysSprintTablesIncomplete,
                             kApe2020BoysHurdleRelayTablesIncomplete, kApe2020BoysDistanceTablesIncomplete})
        for (const char* item : list)
            items << QString::fromLatin1(item);
    return items;
}

int Ape2020TablePerf(const QString& item, int index)
{
    const TScoreTableEntry* table = findTable(item);
    // An item without a table gives 0 whatever the index, so 0 alone does not tell a missing table
    // from an index below the range.
    return table ? table->perfAt(index) : 0;
}

bool Ape2020TableBounds(const QString& item, int& low, int& middle, int& top)
{
    return Ape2020Tables().bounds(item, low, middle, top);
}

bool Ape2020ItemSpec(const QString& item, QString& spec)
{
    // Emptied first so that no text of an earlier call survives a failed search. The item is read
    // after this, so spec must not be the same string object as item.
    spec.clear();
    QString gender, age, group, name;
    ZDllItemGender(item, gender);
    ZDllItemAge(item, age);
    ZDllItemGroup(item, group);
    ZDllItemName(item, name);
    // Gender stands before age, as in the words of the lists ("F13"); the other order would match
    // nothing.
    const QString genderAge = gender + age;
    const QString key = group + name;
    for (const SpecRow& row : kItemSpecs)
        if (listed(row.genderAges, genderAge) && listed(row.keys, key)) {
            spec = QString::fromLatin1(row.text);
            break;
        }
    return !spec.isEmpty();
}

// Triple jump is matched by gender and age, steeplechase by the rebuilt code; every other item
// leaves the text empty.
bool Ape2020BarrierBoardSpec(const QString& item, QString& spec)
{
    spec.clear();
    QString gender, age, group, name;
    ZDllItemGender(item, gender);
    ZDllItemAge(item, age);
    ZDllItemGroup(item, group);
    ZDllItemName(item, name);
    if (group + name == QLatin1String("JMPTripple")) {
        // The loop has no break, so a later duplicate would win; each gender and age stands in the
        // list once. F17 gives "9m", while F16 has no entry and gives no text.
        for (const auto& [genderAge, board] : kBoards)
            if (gender + age == QLatin1String(genderAge))
                spec = QString::fromLatin1(board);
    } else if (group == QLatin1String("STP")) {
        // Put together again from the four parts, so that a sport class after the age does not
        // prevent a match: "STP___3000M19" gives "91.4cm" with or without one.
        const QString code = group + name + gender + age;
        for (const auto& [barrierCode, barrier] : kBarriers)
            if (code == QLatin1String(barrierCode))
                spec = QString::fromLatin1(barrier);
    }
    return !spec.isEmpty();
}

void ZRegisterApe2020()
{
    TScoreTableFamilyOps ops;
    ops.tablePerf = Ape2020TablePerf;
    ops.tableBounds = Ape2020TableBounds;
    ops.itemSpec = [](const QString& item, QString& spec) { Ape2020ItemSpec(item, spec); };
    // Triple jump has no row in kItemSpecs, so its board text reaches the core through this
    // operation and not through itemSpec.
    ops.barrierBoardSpec = Ape2020BarrierBoardSpec;
    ops.findTable = findTable;
    ZRegisterScoreTableFamily(TScoreTableFamily::Ape2020, std::move(ops));
}
