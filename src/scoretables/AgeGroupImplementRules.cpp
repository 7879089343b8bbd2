// The implement texts of the 2010 and 2012 age-group tables.
#include "scoretables/AgeGroupImplementRules.h"

#include "score/ScoreDllFuncs.h"

// Finds an item's implement text by building a key from its group, then scanning the rules for
// that key, the gender and the age. Throws and jumps add the event name, steeplechase uses the
// group alone, and hurdles split at a distance of 141. Other groups return false with spec empty.
bool ZAgeGroupImplementSpec(const QString& item, std::span<const TAgeGroupImplementRule> rules, QString& spec)
{
    spec.clear();
    QString gender, ageText, group, name;
    ZDllItemGender(item, gender);
    ZDllItemAge(item, ageText);
    ZDllItemGroup(item, group);
    ZDllItemName(item, name);
    const int age = ZDllStrToInt(ageText);
    QString key;
    if (group == QLatin1String("THR") || group == QLatin1String("JMP"))
        key = group + name;
    else if (group == QLatin1String("STP"))
        key = group;
    else if (group == QLatin1String("HDL"))
        key = DllItemDistance(item) >= 141 ? QStringLiteral("HDL>") : QStringLiteral("HDL<");
    else
        return false;
    for (const TAgeGroupImplementRule& row : rules) {
        if (key != QLatin1String(row.key))
            continue;
        // The turbo javelin's rows hold for every gender letter.
        if (row.gender != '*' && gender != QLatin1Char(row.gender))
            continue;
        // The first row that fits ends the search, so row order decides between overlapping age
        // ranges.
        if (ZDllInRange(age, row.low, row.high)) {
            spec = QString::fromLatin1(row.text);
            break;
        }
    }
    return !spec.isEmpty();
}
