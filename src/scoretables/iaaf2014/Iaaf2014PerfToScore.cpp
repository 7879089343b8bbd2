// The dispatcher of the 2014 world scoring tables: finds a table by the whole item code.
#include "scoretables/iaaf2014/Iaaf2014PerfToScore.h"

#include "Iaaf2014Field.h"
#include "Iaaf2014Middle.h"
#include "Iaaf2014Road.h"
#include "Iaaf2014Track.h"
#include "Iaaf2014Walk.h"
#include "scoretables/WorldTableFamily.h"

#include <QStringList>

// Joins the field, track, middle, road and walk tables into one index, built at the first call and
// shared by the performance and bounds lookups. Codes with partly known tables come from separate
// lists that are not put into this index. Item texts and registration are passed on to the code
// shared by the world table families.
const TScoreTableIndex& Iaaf2014Tables()
{
    static const TScoreTableIndex tables{kIaaf2014FieldTables, kIaaf2014TrackTables, kIaaf2014MiddleTables,
                                         kIaaf2014RoadTables, kIaaf2014WalkTables};
    return tables;
}

QStringList Iaaf2014IncompleteItems()
{
    return ZWorldTableItems({kIaaf2014FieldTablesIncomplete, kIaaf2014TrackTablesIncomplete,
                             kIaaf2014MiddleTablesIncomplete, kIaaf2014RoadTablesIncomplete,
                             kIaaf2014WalkTablesIncomplete});
}

int Iaaf2014TablePerf(const QString& item, int points)
{
    const TScoreTableEntry* table = Iaaf2014Tables().find(item);
    // A missing table gives 0, as points below 1 do, so 0 alone does not show which case applied.
    return table ? table->perfAt(points) : 0;
}

bool Iaaf2014TableBounds(const QString& item, int& low, int& middle, int& top)
{
    return Iaaf2014Tables().bounds(item, low, middle, top);
}

QString Iaaf2014ItemSpec(const QString& item) { return ZWorldTableItemSpec(item); }

void ZRegisterIaaf2014() { ZRegisterWorldTableFamily(TScoreTableFamily::Iaaf2014, Iaaf2014Tables, Iaaf2014TablePerf); }
