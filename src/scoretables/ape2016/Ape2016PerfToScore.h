// The dispatcher of the 2016 age-group score tables (score sets 29, "ASA 2016", and 31, "Tolbek 2016A").
#pragma once

#include "score/ScoreTableData.h"

#include <QString>
#include <QStringList>

// The table value of the item at the score index, the javelin and 70 m hurdle aliases applied: 0 to 100 give
// the entry (hundredths or centimetres), below 0 gives 0, above 100 gives -10 (an alias divides both);
// an item without a table gives 0 at any index.
int Ape2016TablePerf(const QString& item, int index);
// The value of the table the whole code has of its own, the index passed on unchanged; 0 for every other code.
int Ape2016OwnTablePerf(const QString& item, int index);

// True when the whole code is one of the ten cricket-ball and turbo-javelin aliases.
bool Ape2016IsJavelinAliasItem(const QString& item);
// The alias's reference item ("THRJavelinM17"), its own implement text and its divisor; false, both texts
// empty and the divisor untouched when the code is no javelin alias.
bool Ape2016JavelinAlias(const QString& item, QString& reference, QString& spec, float& divisor);
// True when the code's first 13 characters are one of the four 70 m hurdle aliases. Always sets the
// substitute: characters 1 to 9 of those 13, "5", then characters 11 to 13, as far as the code reaches.
bool Ape2016Hurdle70Alias(const QString& item, QString& substitute);

// The item's entries at the indexes 0, 50 and 100, aliases applied; true when the low entry is above 0.
// All three are written on every call, 0 when the item has no table.
bool Ape2016TableBounds(const QString& item, int& low, int& middle, int& top);
// The same for the items with a table of their own only.
bool Ape2016OwnTableBounds(const QString& item, int& low, int& middle, int& top);

// The implement weight or hurdle height of the item ("4kg", "76.2cm"), aliases applied; true when there is one.
bool Ape2016ItemSpec(const QString& item, QString& spec);
// The same from the family's own text table, without the aliases.
bool Ape2016OwnItemSpec(const QString& item, QString& spec);

// Every table of the family, and the codes of the family whose table is not built (they score 0).
const TScoreTableIndex& Ape2016Tables();
QStringList Ape2016IncompleteItems();

// Offers the family's operations to the scoring core.
void ZRegisterApe2016();
