// How long the places of one final take after an import, on the embedded engine.
#include "BenchRun.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "db/schema/MeetingSchema.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"
#include "model/CalcPlaces.h"
#include "model/MeetingGlobals.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The library may call this several times while it settles the iteration count, and each call
// builds its own database; only the loop over state is timed.
void BM_CalcPlacesOfAFinal(benchmark::State& state)
{
    // Removed with the database file on return, after the frees below have run.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.fdb"));
    const dbschema::Login login = dbschema::loginFromEnvironment();
    dbschema::createMeetingDatabase(path, login);
    const dbschema::DemoMeeting demo = dbschema::addDemoMeeting(path, login);

    ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
    ZCopyRightCreate();
    ZCoreDbsCreate();
    dmdCoreDbs()->dbsCore.open(path, login.user, login.password);
    bool failed = false;
    ZLoadCurrentMeeting(demo.meetingNo, failed);
    // Picks the final with the lowest PROGRAMNO, so each run measures the same row.
    const int programNo = ZSqlXlatI(QStringLiteral("select first 1 PROGRAMNO from PROGRAM where MEETINGNO=:MEETINGNO "
                                                   "and ROUND='F' order by PROGRAMNO"),
                                    QStringLiteral("PROGRAMNO"), {{QStringLiteral("MEETINGNO"), demo.meetingNo}});
    if (failed || programNo <= 0) {
        bench::fail(state, "the demo meeting has no final");
    } else {
        // Every pass recalculates the same final, so passes after the first start from places
        // already written.
        for (auto _ : state)
            ZCalcPlacesForProgram(programNo);
    }
    // Reached after a failure too, and in reverse order of creation.
    ZCoreDbsFree();
    ZCopyRightFree();
    ZFreeAppGlobals();
}
BENCHMARK(BM_CalcPlacesOfAFinal)->Unit(benchmark::kMillisecond);

}  // namespace
