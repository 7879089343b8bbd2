// The dispatcher of the 2017 world scoring tables: finds a table by the whole item code.
#include "scoretables/iaaf2017/Iaaf2017PerfToScore.h"

#include "Iaaf2017Field.h"
#include "Iaaf2017Middle.h"
#include "Iaaf2017Road.h"
#include "Iaaf2017Track.h"
#include "Iaaf2017Walk.h"
#include "score/ScoreDllFuncs.h"

#include <QStringList>
#include <utility>

namespace {

const TScoreTableEntry* findTable(const QString& item)
{
    // Every code of the family is a senior code of gender F or M, and the lookup is exact (length and case
    // included), so any other gender, age class or trailing character finds nothing.
    return Iaaf2017Tables().find(item);
}

constexpr std::pair<const char*, const char*> kItemSpecs[] = {
    {"HDL____100F25", "0.838m"},  {"HDL____110M25", "1.067m"},  {"HDL____400F25", "0.762m"},
    {"HDL____400M25", "0.914m"},  {"THRDiscus_F25", "1.000kg"}, {"THRHammer_F25", "4.000kg"},
    {"THRJavelinF25", "600g"},    {"THRShotputF25", "4.000kg"}, {"THRDiscus_M25", "2.000kg"},
    {"THRHammer_M25", "7.260kg"}, {"THRJavelinM25", "800g"},    {"THRShotputM25", "7.260kg"},
};

}  // namespace

const TScoreTableIndex& Iaaf2017Tables()
{
    static const TScoreTableIndex tables{kIaaf2017FieldTables, kIaaf2017TrackTables, kIaaf2017MiddleTables,
                                         kIaaf2017RoadTables, kIaaf2017WalkTables};
    return tables;
}

QStringList Iaaf2017IncompleteItems()
{
    QStringList items;
    for (const auto& list : {kIaaf2017FieldTablesIncomplete, kIaaf2017TrackTablesIncomplete,
                             kIaaf2017MiddleTablesIncomplete, kIaaf2017RoadTablesIncomplete,
                             kIaaf2017WalkTablesIncomplete})
        for (const char* item : list)
            items << QString::fromLatin1(item);
    return items;
}

int Iaaf2017TablePerf(const QString& item, int points)
{
    const TScoreTableEntry* table = findTable(item);
    return table ? table->perfAt(points) : 0;
}

bool Iaaf2017TableBounds(const QString& item, int& low, int& middle, int& top)
{
    return Iaaf2017Tables().bounds(item, low, middle, top);
}

QString Iaaf2017ItemSpec(const QString& item)
{
    for (const auto& [code, spec] : kItemSpecs)
        if (item == QLatin1String(code))
            return QString::fromLatin1(spec);
    return {};
}

void ZRegisterIaaf2017()
{
    TScoreTableFamilyOps ops;
    ops.tablePerf = Iaaf2017TablePerf;
    ops.tableBounds = Iaaf2017TableBounds;
    ops.itemSpec = [](const QString& item, QString& spec) { spec = Iaaf2017ItemSpec(item); };
    ops.findTable = findTable;
    ZRegisterScoreTableFamily(TScoreTableFamily::Iaaf2017, std::move(ops));
}
