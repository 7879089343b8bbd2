// The dispatcher of the 2022 world scoring tables: finds a table by the whole item code.
#include "scoretables/wa2022/WA2022PerfToScore.h"

#include "WA2022Field.h"
#include "WA2022Middle.h"
#include "WA2022Road.h"
#include "WA2022Track.h"
#include "WA2022Walk.h"
#include "score/ScoreDllFuncs.h"

#include <utility>

namespace {

const TScoreTableEntry* findTable(const QString& item)
{
    // Every code of the family is a senior code of gender F or M, and the lookup is exact (length and case
    // included), so any other gender, age class, sport class or trailing character finds nothing.
    return WA2022Tables().find(item);
}

constexpr std::pair<const char*, const char*> kItemSpecs[] = {
    {"HDL____100F25", "0.838m"},  {"HDL____110M25", "1.067m"},  {"HDL____400F25", "0.762m"},
    {"HDL____400M25", "0.914m"},  {"THRDiscus_F25", "1.000kg"}, {"THRHammer_F25", "4.000kg"},
    {"THRJavelinF25", "600g"},    {"THRShotputF25", "4.000kg"}, {"THRDiscus_M25", "2.000kg"},
    {"THRHammer_M25", "7.260kg"}, {"THRJavelinM25", "800g"},    {"THRShotputM25", "7.260kg"},
};

}  // namespace

const TScoreTableIndex& WA2022Tables()
{
    static const TScoreTableIndex tables{kWA2022FieldTables, kWA2022TrackTables, kWA2022MiddleTables,
                                         kWA2022RoadTables, kWA2022WalkTables};
    return tables;
}

int WA2022TablePerf(const QString& item, int nScore10)
{
    if (nScore10 < 0 || nScore10 > 140) {
        QString number;
        ZDllIntToStr(nScore10, number);
        ZDllError(235498, QStringLiteral("Invalid nScore10: ") + number);
    }
    const TScoreTableEntry* table = findTable(item);
    return table ? table->perfAt(nScore10) : 0;
}

bool WA2022TableBounds(const QString& item, int& low, int& mid, int& top)
{
    return WA2022Tables().bounds(item, low, mid, top);
}

QString WA2022ItemSpec(const QString& item)
{
    for (const auto& [code, spec] : kItemSpecs)
        if (item == QLatin1String(code))
            return QString::fromLatin1(spec);
    return {};
}

void ZRegisterWA2022()
{
    TScoreTableFamilyOps ops;
    ops.tablePerf = WA2022TablePerf;
    ops.tableBounds = WA2022TableBounds;
    ops.itemSpec = [](const QString& item, QString& spec) { spec = WA2022ItemSpec(item); };
    // The scoring core reads only indexes 0 to 140, so reading the table directly never skips a report.
    ops.findTable = findTable;
    ZRegisterScoreTableFamily(TScoreTableFamily::WA2022, std::move(ops));
}
