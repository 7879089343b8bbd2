// The dispatcher of the 2022 world scoring tables: finds a table by the whole item code.
#include "scoretables/wa2022/WA2022PerfToScore.h"

#include "WA2022Field.h"
#include "WA2022Middle.h"
#include "WA2022Road.h"
#include "WA2022Track.h"
#include "WA2022Walk.h"
#include "scoretables/WorldTableFamily.h"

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
    const TScoreTableEntry* table = WA2022Tables().find(item);
    return table ? table->perfAt(nScore10) : 0;
}

bool WA2022TableBounds(const QString& item, int& low, int& mid, int& top)
{
    return WA2022Tables().bounds(item, low, mid, top);
}

QString WA2022ItemSpec(const QString& item) { return ZWorldTableItemSpec(item); }

// The scoring core reads only indexes 0 to 140, so reading the tables directly never skips a report.
void ZRegisterWA2022() { ZRegisterWorldTableFamily(TScoreTableFamily::WA2022, WA2022Tables, WA2022TablePerf); }
