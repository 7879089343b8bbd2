// The dispatcher of the 2014 world scoring tables (score set 30, "WorldAth 2014").
#pragma once

#include "score/ScoreTableData.h"

#include <QString>

// The table value of the item at the points: 1 to 1400 give the performance in hundredths, below 1 give 0,
// above 1400 give -10; an item without a table gives 0 at any points.
int Iaaf2014TablePerf(const QString& item, int points);
// The item's table values at points 1, 700 and 1400; true when it has a table, else false with 0, 0, 0.
bool Iaaf2014TableBounds(const QString& item, int& low, int& middle, int& top);
// The implement or hurdle text of the item; empty for every other code.
QString Iaaf2014ItemSpec(const QString& item);

// Every table of the family, and the codes whose table is known only in part (they have no table).
const TScoreTableIndex& Iaaf2014Tables();
QStringList Iaaf2014IncompleteItems();

// Offers the family's operations to the scoring core.
void ZRegisterIaaf2014();
