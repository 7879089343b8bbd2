// The youth tables of score set 26: finds the table of an item code among the 140.
#include "scoresets/Tolbek2013APerfToScore.h"

#include "Tolbek2013ATables.h"
#include "items/ItemTypes.h"

const TScoreTableEntry* Tolbek2013ATable(const QString& item)
{
    // A code of the set always has 13 characters, gender F or M, age class 14 to 19 (no 18) and one of the
    // five groups, and the lookup is exact, so a code needs no taking apart. A shorter code has no table; the
    // item-code routines still report it, as they do for any short code.
    if (item.size() < 13) {
        ZItemGender(item);
        ZItemAge(item);
        return nullptr;
    }
    return Tolbek2013ATables().find(item);
}

const TScoreTableIndex& Tolbek2013ATables()
{
    static const TScoreTableIndex tables{kTolbek2013ATables};
    return tables;
}

int Tolbek2013ATablePerf(const QString& item, int index)
{
    const TScoreTableEntry* table = Tolbek2013ATable(item);
    return table ? table->perfAt(index) : 0;
}

bool Tolbek2013ATableBounds(const QString& item, int& low, int& middle, int& high)
{
    low = middle = high = 0;
    if (const TScoreTableEntry* table = Tolbek2013ATable(item)) {
        low = table->low;
        middle = table->middle;
        high = table->top;
    }
    return low > 0;
}
