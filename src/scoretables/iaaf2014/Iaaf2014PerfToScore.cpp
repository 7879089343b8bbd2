// The dispatcher of the 2014 world scoring tables: finds a table by the whole item code.
#include "scoretables/iaaf2014/Iaaf2014PerfToScore.h"

#include "Iaaf2014Field.h"
#include "Iaaf2014Middle.h"
#include "Iaaf2014Road.h"
#include "Iaaf2014Track.h"
#include "Iaaf2014Walk.h"
#include "score/ScoreDllFuncs.h"

#include <QStringList>
#include <utility>

namespace {

const TScoreTableEntry* findTable(const QString& item)
{
    // Every code of the family is a senior code of gender F or M, and the lookup is exact (length and case
    // included), so any other gender, age class or trailing character finds nothing.
    return Iaaf2014Tables().find(item);
}

constexpr std::pair<const char*, const char*> kItemSpecs[] = {
    {"HDL____100F25", "0.838m"},  {"HDL____110M25", "1.067m"},  {"HDL____400F25", "0.762m"},
    {"HDL____400M25", "0.914m"},  {"THRDiscus_F25", "1.000kg"}, {"THRHammer_F25", "4.000kg"},
    {"THRJavelinF25", "600g"},    {"THRShotputF25", "4.000kg"}, {"THRDiscus_M25", "2.000kg"},
    {"THRHammer_M25", "7.260kg"}, {"THRJavelinM25", "800g"},    {"THRShotputM25", "7.260kg"},
};

}  // namespace

const TScoreTableIndex& Iaaf2014Tables()
{
    static const TScoreTableIndex tables{kIaaf2014FieldTables, kIaaf2014TrackTables, kIaaf2014MiddleTables,
                                         kIaaf2014RoadTables, kIaaf2014WalkTables};
    return tables;
}

QStringList Iaaf2014IncompleteItems()
{
    QStringList items;
    for (const auto& list : {kIaaf2014FieldTablesIncomplete, kIaaf2014TrackTablesIncomplete,
                             kIaaf2014MiddleTablesIncomplete, kIaaf2014RoadTablesIncomplete,
                             kIaaf2014WalkTablesIncomplete})
        for (const char* item : list)
            items << QString::fromLatin1(item);
    return items;
}

int Iaaf2014TablePerf(const QString& item, int points)
{
    const TScoreTableEntry* table = findTable(item);
    return table ? table->perfAt(points) : 0;
}

bool Iaaf2014TableBounds(const QString& item, int& low, int& middle, int& top)
{
    return Iaaf2014Tables().bounds(item, low, middle, top);
}

QString Iaaf2014ItemSpec(const QString& item)
{
    for (const auto& [code, spec] : kItemSpecs)
        if (item == QLatin1String(code))
            return QString::fromLatin1(spec);
    return {};
}

void ZRegisterIaaf2014()
{
    TScoreTableFamilyOps ops;
    ops.tablePerf = Iaaf2014TablePerf;
    ops.tableBounds = Iaaf2014TableBounds;
    ops.itemSpec = [](const QString& item, QString& spec) { spec = Iaaf2014ItemSpec(item); };
    ops.findTable = findTable;
    ZRegisterScoreTableFamily(TScoreTableFamily::Iaaf2014, std::move(ops));
}
