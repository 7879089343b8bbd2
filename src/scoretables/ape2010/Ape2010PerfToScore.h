// The dispatcher of the 2010 age-group score tables (score set 21, "ASA 2010").
#pragma once

#include "score/ScoreTableData.h"

#include <QString>

// The table value of the item at the score index: 0 to 100 give the entry (hundredths or centimetres),
// below 0 gives 0, above 100 gives -10; an item without a table gives 0 at any index.
int Ape2010TablePerf(const QString& item, int index);
// The item's entries at the indexes 0, 50 and 100; true when it has a table, else false with 0, 0, 0.
bool Ape2010TableBounds(const QString& item, int& low, int& middle, int& top);
// The implement weight, hurdle or barrier height or triple-jump board of the item ("3kg", "76.2cm", "9m");
// true when there is one.
bool Ape2010ItemSpec(const QString& item, QString& spec);

// Every table of the family.
const TScoreTableIndex& Ape2010Tables();

// Offers the family's operations to the scoring core.
void ZRegisterApe2010();
