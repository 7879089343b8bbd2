// What the three world-table families share: implement texts, code lists and their registration.
#include "scoretables/WorldTableFamily.h"

#include <utility>

namespace {

// Gives senior items their implement texts by whole code, and turns a family's two function
// pointers into the operations registered with the scoring core. The registered lambdas call the
// index function at each lookup, so nothing here asks for the index earlier.
constexpr std::pair<const char*, const char*> kItemSpecs[] = {
    {"HDL____100F25", "0.838m"},  {"HDL____110M25", "1.067m"},  {"HDL____400F25", "0.762m"},
    {"HDL____400M25", "0.914m"},  {"THRDiscus_F25", "1.000kg"}, {"THRHammer_F25", "4.000kg"},
    {"THRJavelinF25", "600g"},    {"THRShotputF25", "4.000kg"}, {"THRDiscus_M25", "2.000kg"},
    {"THRHammer_M25", "7.260kg"}, {"THRJavelinM25", "800g"},    {"THRShotputM25", "7.260kg"},
};

}  // namespace

QString ZWorldTableItemSpec(const QString& item)
{
    for (const auto& [code, spec] : kItemSpecs)
        if (item == QLatin1String(code))
            return QString::fromLatin1(spec);
    return {};
}

QStringList ZWorldTableItems(std::initializer_list<std::span<const char* const>> lists)
{
    QStringList items;
    // Codes are appended list by list, so one that stands in two lists comes out twice.
    for (const auto& list : lists)
        for (const char* item : list)
            items << QString::fromLatin1(item);
    return items;
}

void ZRegisterWorldTableFamily(TScoreTableFamily family, const TScoreTableIndex& (*tables)(),
                               int (*tablePerf)(const QString& item, int index))
{
    TScoreTableFamilyOps ops;
    ops.tablePerf = tablePerf;
    // The pointer is captured by value because the lambda is kept after this call returns; a
    // reference to the parameter would dangle.
    ops.tableBounds = [tables](const QString& item, int& low, int& middle, int& top) {
        return tables().bounds(item, low, middle, top);
    };
    ops.itemSpec = [](const QString& item, QString& spec) { spec = ZWorldTableItemSpec(item); };
    ops.findTable = [tables](const QString& item) { return tables().find(item); };
    ZRegisterScoreTableFamily(family, std::move(ops));
}
