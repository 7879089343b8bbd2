// The youth tables of score set 26, "Tolbek 2013A": the table of an item code and its bounds.
#pragma once

#include "score/ScoreTableData.h"

#include <QString>

// The value of the item's table at the index (1 to 120; a negative index gives 0, index 0 and above 120
// give -10); 0 when the item has no youth table. A code shorter than 13 characters is reported.
int Tolbek2013ATablePerf(const QString& item, int index);
// The item's table values at indexes 1, 60 and 120; true when it has a table, else false with 0, 0, 0.
bool Tolbek2013ATableBounds(const QString& item, int& low, int& middle, int& high);

// The item's youth table, found once for a whole search; nullptr when it has none. A code shorter than 13
// characters is reported.
const TScoreTableEntry* Tolbek2013ATable(const QString& item);
// Every youth table.
const TScoreTableIndex& Tolbek2013ATables();
