// The upgrade-chain fixture: an empty database opened by the core module.
#include "ChainTestFixture.h"

#include "db/CoreMakeTables.h"
#include "db/ZDbIntegrity.h"
#include "db/ZDbVersion.h"
#include "db/schema/MeetingSchema.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZDebugMark.h"

#include <QFile>

namespace test {

// Swaps the database file of the base fixture for an empty one and opens the core module on it, so
// that upgradeTo() can build the schema a test needs. The module has to be freed before the old
// file is removed and created again before the new one is opened. TearDown() resets the module
// prefix and the hooks, which would otherwise outlast the test.
void ChainTest::SetUp()
{
    DbTest::SetUp();
    ZSetCheckingAppOrMdlPrefix(QStringLiteral("MPFL"));
    ZCoreDbsFree();
    ASSERT_TRUE(QFile::remove(path));
    createEmptyDatabase(QStringLiteral("meeting.fdb"))->close();
    ASSERT_TRUE(ZCoreDbsCreate());
    const dbschema::Login login = dbschema::loginFromEnvironment();
    dmdCoreDbs()->dbsCore.open(path, login.user, login.password);
    // Databases this old have no table for error marks.
    ZSetDebugMarkStore(nullptr);
    // The walk passes the record repair; the databases hold no records then.
    ZSetItemSplitCalc([](const QString&, TRecordCalcFields&) { return true; });
}

void ChainTest::TearDown()
{
    ZSetCheckingAppOrMdlPrefix(QString());
    ZSetItemSplitCalc({});
    ZSetRecordPerfFormat({});
    DbTest::TearDown();
}

bool ChainTest::upgradeTo(const QString& version)
{
    // The version is read back only after the chain has reported success, so a chain that stops
    // early gives false.
    const bool done = ZMakeTablesChainTo(version) && ZGetDatabaseVersion() == version;
    // Versions have one fixed width, so text order is version order: a target of 2.300 takes no
    // popup, 2.301 does.
    if (QString::compare(version, QStringLiteral("2.301")) >= 0) {
        EXPECT_EQ(takePopup().caption, "Info: Invalid fields in tables");
    }
    return done;
}

QString ChainTest::version() { return peek(QStringLiteral("select VERSION from DATABASE_VERSION")).toString(); }

QString ChainTest::text(const QString& sql, int key) { return peek(sql, {{QStringLiteral("K"), key}}).toString(); }

bool ChainTest::shownProgress(const QString& caption) const
{
    for (const ui::WindowEvent& event : dialogs.windows())
        if (event.kind == ui::WindowKind::Progress && event.action == ui::WindowAction::Open
            && event.caption == caption)
            return true;
    return false;
}

void ChainTest::runAs(const QString& appCode)
{
    ZFreeAppGlobals();
    ZCreateAppGlobals(appCode, 1);
}

}  // namespace test
