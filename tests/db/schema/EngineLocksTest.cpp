// The embedded engine's lock folder of the tests: each test program has one of its own, which the processes it starts
// share, so that a process killed inside the engine holds up no other test.
#include "KillAtFirstFile.h"
#include "db/fb/Fb.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }

// The child: says its lock folder, then makes a database and writes to it.
TEST(EngineLocks, DISABLED_SaysItsFolderAndUsesTheEngine)
{
    std::printf("locks: %s\n", qPrintable(fb::lockFolder()));
    std::fflush(stdout);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fb::Connection db;
    db.create(dir.filePath(q("child.fdb")), q("SYSDBA"), {});
    fb::Transaction tx(db, fb::TxParams::modify());
    tx.start();
    fb::execute(tx, q("create table T (ID integer)"));
    tx.commit();
    std::printf("used the engine\n");
}

struct ChildRun {
    bool ended = false;
    QString folder;
    bool used = false;
    QString output;
};

// Runs the child above with the environment, for two minutes at most.
ChildRun runChild(const QProcessEnvironment& env)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {q("--gtest_also_run_disabled_tests"), q("--gtest_filter=EngineLocks.DISABLED_SaysItsFolderAndUsesTheEngine")});
    ChildRun run;
    run.ended = child.waitForFinished(120000);
    run.output = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
    for (const QString& line : run.output.split(u'\n')) {
        if (line.startsWith(q("locks: ")))
            run.folder = line.mid(7);
        if (line == q("used the engine"))
            run.used = true;
    }
    return run;
}

// The meeting-database tool is killed the moment its first file appears, inside the engine's attach, in this test's
// lock folder. Another test, started as CTest starts one (the environment without this test's folder), has a folder
// of its own and uses the engine at once; it leaves its folder behind it.
TEST(EngineLocks, AProcessKilledInsideTheEngineHoldsUpNoOtherTest)
{
    const QString mine = fb::lockFolder();
    EXPECT_NE(mine, q("/tmp/firebird"));
    EXPECT_NE(mine, QStringLiteral("/tmp/tolbek-firebird-%1").arg(::geteuid())) << "the user's own programs' folder";
    // A process this test starts shares its folder, as it opens the same databases.
    const ChildRun child = runChild(QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(child.ended) << child.output.toStdString();
    EXPECT_EQ(child.folder, mine);
    EXPECT_TRUE(child.used) << child.output.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess tool;
    ASSERT_TRUE(test::killAtItsFirstFile(tool, dir.path(), [&] {
        tool.start(q(MEETINGDB_PROGRAM), {q("create"), dir.filePath(q("killed.fdb")), q("--demo")});
    }));

    QProcessEnvironment asCtestStartsIt = QProcessEnvironment::systemEnvironment();
    asCtestStartsIt.remove(q("FIREBIRD_LOCK"));
    asCtestStartsIt.remove(q(test::kParentEngineLocksVariable));
    const ChildRun other = runChild(asCtestStartsIt);
    ASSERT_TRUE(other.ended) << "the other test was held up\n" << other.output.toStdString();
    EXPECT_TRUE(other.used) << other.output.toStdString();
    EXPECT_FALSE(other.folder.isEmpty()) << other.output.toStdString();
    EXPECT_NE(other.folder, mine);
    EXPECT_FALSE(QFileInfo::exists(other.folder)) << "left behind: " << other.folder.toStdString();
}

}  // namespace
