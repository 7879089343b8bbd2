// The dispatcher of the 2022 world scoring tables (score set 37, "WorldAth 2022"), indexed by nScore10.
#pragma once

#include "score/ScoreTableData.h"

#include <QString>

// The table value of the item at nScore10 (index n for 10 n points, index 0 for 1 point): below 0 gives 0,
// above 140 gives -10; an item without a table gives 0. An index outside 0 to 140 is first reported
// (error 235498, a plain box), and the lookup then goes on.
int WA2022TablePerf(const QString& item, int nScore10);
// The item's table values at nScore10 0, 70 and 140; true when it has a table, else false with 0, 0, 0.
bool WA2022TableBounds(const QString& item, int& low, int& mid, int& top);
// The implement or hurdle text of the item; empty for every other code.
QString WA2022ItemSpec(const QString& item);

// Every table of the family.
const TScoreTableIndex& WA2022Tables();

// Offers the family's operations to the scoring core.
void ZRegisterWA2022();
