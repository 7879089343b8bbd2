// The dispatcher of the 2017 world scoring tables: finds a table by the whole item code.
#include "scoretables/iaaf2017/Iaaf2017PerfToScore.h"

#include "Iaaf2017Field.h"
#include "Iaaf2017Middle.h"
#include "Iaaf2017Road.h"
#include "Iaaf2017Track.h"
#include "Iaaf2017Walk.h"
#include "scoretables/WorldTableFamily.h"

#include <QStringList>

// Answers performance and bounds lookups from a single index that is filled once, at the first
// call, from five table lists by kind of event. The partly known tables are kept in lists of their
// own, which only Iaaf2017IncompleteItems reads. Texts and registration rely on the shared world
// table code, which receives this family's index function and performance lookup.
const TScoreTableIndex& Iaaf2017Tables()
{
    static const TScoreTableIndex tables{kIaaf2017FieldTables, kIaaf2017TrackTables, kIaaf2017MiddleTables,
                                         kIaaf2017RoadTables, kIaaf2017WalkTables};
    return tables;
}

QStringList Iaaf2017IncompleteItems()
{
    return ZWorldTableItems({kIaaf2017FieldTablesIncomplete, kIaaf2017TrackTablesIncomplete,
                             kIaaf2017MiddleTablesIncomplete, kIaaf2017RoadTablesIncomplete,
                             kIaaf2017WalkTablesIncomplete});
}

int Iaaf2017TablePerf(const QString& item, int points)
{
    const TScoreTableEntry* table = Iaaf2017Tables().find(item);
    // The null test covers codes outside the index; their 0 equals the result for points below 1.
    return table ? table->perfAt(points) : 0;
}

bool Iaaf2017TableBounds(const QString& item, int& low, int& middle, int& top)
{
    return Iaaf2017Tables().bounds(item, low, middle, top);
}

QString Iaaf2017ItemSpec(const QString& item) { return ZWorldTableItemSpec(item); }

void ZRegisterIaaf2017() { ZRegisterWorldTableFamily(TScoreTableFamily::Iaaf2017, Iaaf2017Tables, Iaaf2017TablePerf); }
