// The dispatcher of the 2020 age-group score tables (score set 34, "ASA 2020").
#pragma once

#include "score/ScoreTableData.h"

#include <QString>
#include <QStringList>

// The table value of the item at the score index: 0 to 100 give the entry (hundredths or centimetres),
// below 0 gives 0, above 100 gives -10; an item without a table gives 0 at any index.
int Ape2020TablePerf(const QString& item, int index);
// The item's entries at the indexes 0, 50 and 100; true when it has a table, else false with 0, 0, 0.
bool Ape2020TableBounds(const QString& item, int& low, int& middle, int& top);
// The implement weight or hurdle height of the item ("76.2cm", "0.75kg"); true when there is one.
bool Ape2020ItemSpec(const QString& item, QString& spec);
// The steeplechase barrier height or the triple-jump board distance of the item; true when there is one.
bool Ape2020BarrierBoardSpec(const QString& item, QString& spec);

// Every table of the family, and the codes of the family whose table is not built (they score 0).
const TScoreTableIndex& Ape2020Tables();
QStringList Ape2020IncompleteItems();

// Offers the family's operations to the scoring core.
void ZRegisterApe2020();
