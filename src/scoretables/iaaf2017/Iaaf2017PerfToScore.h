// The dispatcher of the 2017 world scoring tables (score set 32, "WorldAth 2017").
#pragma once

#include "score/ScoreTableData.h"

#include <QString>

// The table value of the item at the points: 1 to 1400 give the performance in hundredths, below 1 give 0,
// above 1400 give -10; an item without a table gives 0 at any points.
int Iaaf2017TablePerf(const QString& item, int points);
// The item's table values at points 1, 700 and 1400; true when it has a table, else false with 0, 0, 0.
bool Iaaf2017TableBounds(const QString& item, int& low, int& middle, int& top);
// The implement or hurdle text of the item; empty for every other code.
QString Iaaf2017ItemSpec(const QString& item);

// Every table of the family, and the codes whose table is known only in part (they have no table).
const TScoreTableIndex& Iaaf2017Tables();
QStringList Iaaf2017IncompleteItems();

// Offers the family's operations to the scoring core.
void ZRegisterIaaf2017();
