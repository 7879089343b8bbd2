// The dispatcher of the 2024 age-group score tables (score sets 38, "APE 2024", and 40, "XSA 2024").
#pragma once

#include "score/ScoreTableData.h"

#include <QString>
#include <QStringList>

// The table value of the item at the score index: 0 to 100 give the entry (hundredths or centimetres),
// below 0 gives 0, above 100 gives -10; an item without a table gives 0 at any index.
int APE2024TablePerf(const QString& item, int index);
// The item's entries at the indexes 0, 50 and 100; true when it has a table, else false with 0, 0, 0.
bool APE2024TableBounds(const QString& item, int& low, int& middle, int& top);
// The implement, hurdle, barrier or board text of the item ("76.2cm", "0.75kg", "9m"); true when there is one.
bool APE2024ItemSpec(const QString& item, QString& spec);

// Every table of the family that is built.
const TScoreTableIndex& APE2024Tables();

// Offers the family's operations to the scoring core.
void ZRegisterAPE2024();
