// Small linear score tables registered in place of a family's generated tables.
#pragma once

#include "score/ScoreDllFuncs.h"

#include <QString>
#include <map>

namespace test {

// A linear stub table per item: value(index) = first + step * index in hundredths, indexes 0..100.
struct StubTable {
    int first;
    int step;
};

inline TScoreTableFamilyOps stubFamily(std::map<QString, StubTable> tables)
{
    auto value = [tables](const QString& item, int index) {
        const auto it = tables.find(item);
        if (it == tables.end() || index < 0)
            return 0;
        if (index > 100)
            return -10;
        return it->second.first + it->second.step * index;
    };
    TScoreTableFamilyOps ops;
    ops.tablePerf = value;
    ops.tableBounds = [value](const QString& item, int& low, int& middle, int& top) {
        low = value(item, 0);
        middle = value(item, 50);
        top = value(item, 100);
        return low > 0;
    };
    return ops;
}

}  // namespace test
