// The score-table contract: item accessors, track distances, ZDllError and the registry through which
// the table families and the score sets of the outer libraries offer their operations to the core.
#pragma once

#include <QString>
#include <functional>

// ---- Message box of the table families ----

// A plain OK box "ZDllError: " + number + CR + text; records no error mark.
void ZDllError(int number, const QString& text);

// ---- Item accessors (characters of the item code; a short code yields what exists) ----

void ZDllItemGender(const QString& item, QString& text);   // character 11
void ZDllItemAge(const QString& item, QString& text);      // characters 12 and 13
void ZDllItemGroup(const QString& item, QString& text);    // characters 1 to 3
void ZDllItemName(const QString& item, QString& text);     // characters 4 to 10
// "F" when the group is one of JMP, THR, NTH; else "T".
void ZDllItemPortion(const QString& item, QString& text);
bool ZDllItemIsField(const QString& item);
// True when the group text is "REL".
bool ZDllIsRelayGroup(const QString& group);
// Decimal integer read up to the first bad character ("12a" 12, "a12" 0, "" 0); "$", "x", "0x" read hex.
int ZDllStrToInt(const QString& text);
void ZDllIntToStr(int value, QString& text);
// low <= value <= high.
bool ZDllInRange(long double value, long double low, long double high);

// ---- Distances ----

// Track distance of an item in metres; 0 for field items (error 3547), unreadable relays (5649),
// other groups (quietly) and any failure (8867).
int DllItemDistance(const QString& item);
// N legs of M metres from a name such as "4X400__": true with metres = N * M; false (metres untouched)
// when there is no "X". An overflow of N * M throws platform::RangeError.
bool DllRelayLegsDistance(const QString& name, int& metres);

// ---- Registry of the table families ----

struct TScoreTableEntry;

// The eight table families.
enum class TScoreTableFamily { Ape2010, Ape2012, Ape2016, Ape2020, APE2024, Iaaf2014, Iaaf2017, WA2022 };
inline constexpr int kScoreTableFamilyCount = 8;

// The operations one family offers; an empty callable behaves as "no table".
struct TScoreTableFamilyOps {
    // Table value (hundredths) at the index: 0 below the first index, -10 above the last, 0 without table.
    std::function<int(const QString& item, int index)> tablePerf;
    // Values at the three bound indexes (all 0 without table); true when low > 0.
    std::function<bool(const QString& item, int& low, int& middle, int& top)> tableBounds;
    // Implement, hurdle or board text; empty when none.
    std::function<void(const QString& item, QString& spec)> itemSpec;
    // Ape2020 only: steeplechase barrier or triple-jump board text; false when none.
    std::function<bool(const QString& item, QString& spec)> barrierBoardSpec;
    // Optional: the item's generated table, agreeing with tablePerf and tableBounds; nullptr when the family
    // has none. A search then finds the table once instead of at every probe.
    std::function<const TScoreTableEntry*(const QString& item)> findTable;
};

// Installs a family's operations (a default-constructed value empties the slot). One call per family.
void ZRegisterScoreTableFamily(TScoreTableFamily family, TScoreTableFamilyOps ops);
// The family's table value; 0 when the slot is empty.
int ZScoreTablePerf(TScoreTableFamily family, const QString& item, int index);
// The family's bounds; 0, 0, 0 and false when the slot is empty.
bool ZScoreTableBounds(TScoreTableFamily family, const QString& item, int& low, int& middle, int& top);
// The family's implement text. An empty slot gives no text: cleared for the age-group families, left
// as it was for the world families (as their own operations do).
void ZScoreTableItemSpec(TScoreTableFamily family, const QString& item, QString& spec);
// Ape2020 barrier/board text; false and empty when the slot is empty.
bool ZScoreTableBarrierBoardSpec(TScoreTableFamily family, const QString& item, QString& spec);
// True when the family has registered its table values.
bool ZScoreTableFamilyRegistered(TScoreTableFamily family);
// True when the family offers its generated tables; table is then the item's table, or nullptr when it has
// none. False (table nullptr) when the family is read only through its table operations.
bool ZScoreTableFind(TScoreTableFamily family, const QString& item, const TScoreTableEntry*& table);

// ---- Registry of the score sets of the formula and youth libraries ----

// Asa2007 (set 16), Dsb2008 (17, spec only), Dsb2015 (28, spec only), Plimo2010 (20), Plimo2012 (24, 28),
// Plimo2019 (33), Tolbek2013A (26).
enum class TScoreSetLibrary { Asa2007, Dsb2008, Dsb2015, Plimo2010, Plimo2012, Plimo2019, Tolbek2013A };
inline constexpr int kScoreSetLibraryCount = 7;

// The operations one score set offers; an empty callable behaves as "item not defined".
struct TScoreSetLibraryOps {
    std::function<bool(const QString& item)> itemIsDefined;
    // direction true: performance to points; false: points to performance.
    std::function<float(const QString& item, bool direction, float value)> score;
    // Implement text; the boolean is true when a text was found.
    std::function<bool(const QString& item, QString& spec)> itemSpec;
};

// Installs a score set's operations (a default-constructed value empties the slot).
void ZRegisterScoreSetLibrary(TScoreSetLibrary library, TScoreSetLibraryOps ops);
// False when the slot or its operation is empty.
bool ZScoreSetItemIsDefined(TScoreSetLibrary library, const QString& item);
// 0 when the slot or its operation is empty.
float ZScoreSetScore(TScoreSetLibrary library, const QString& item, bool direction, float value);
// Empty text and false when the slot or its operation is empty.
bool ZScoreSetItemSpec(TScoreSetLibrary library, const QString& item, QString& spec);
