// The youth tables of score set 26: finds the table of an item code among the 140.
#include "scoresets/Tolbek2013APerfToScore.h"

#include "Tolbek2013ATables.h"
#include "items/ItemTypes.h"

namespace {

const TScoreTableEntry* findTable(const QString& item)
{
    // The parts are taken as the item-code routines give them, reports for short codes included; a code
    // of the set always has gender F or M, age class 14 to 19 (no 18) and one of the five groups, and the
    // whole code is then looked up exactly.
    const QString gender = ZItemGender(item);
    const QString age = ZItemAge(item);
    const QString letter = ZItemPortion(item, 5);
    const QString group = ZItemGroup(item);
    if (gender != QLatin1String("F") && gender != QLatin1String("M"))
        return nullptr;
    if (letter != QLatin1String("F") && letter != QLatin1String("T"))
        return nullptr;
    static const QStringList ages{"14", "15", "16", "17", "19"};
    if (!ages.contains(age))
        return nullptr;
    const bool groupFits = letter == QLatin1String("F")
                               ? (group == QLatin1String("JMP") || group == QLatin1String("THR"))
                               : (group == QLatin1String("HDL") || group == QLatin1String("LOD") ||
                                  group == QLatin1String("SHD"));
    return groupFits ? Tolbek2013ATables().find(item) : nullptr;
}

}  // namespace

const TScoreTableIndex& Tolbek2013ATables()
{
    static const TScoreTableIndex tables{kTolbek2013ATables};
    return tables;
}

int Tolbek2013ATablePerf(const QString& item, int index)
{
    const TScoreTableEntry* table = findTable(item);
    return table ? table->perfAt(index) : 0;
}

bool Tolbek2013ATableBounds(const QString& item, int& low, int& middle, int& high)
{
    low = middle = high = 0;
    if (const TScoreTableEntry* table = findTable(item)) {
        low = table->low;
        middle = table->middle;
        high = table->top;
    }
    return low > 0;
}
