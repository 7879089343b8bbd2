// The meeting-database tool on paths that hold a colon, and on half-made databases of killed creators.
#include "db/schema/MeetingDbTool.h"
#include "db/schema/MeetingSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList& arguments)
{
    ToolRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.exitCode = dbschema::runMeetingDbTool(arguments, out, err);
    // A QTextStream may hold text back; the flush puts it all into out and err before run is
    // returned.
    out.flush();
    err.flush();
    return run;
}

// The number of a process that has ended: a child made and reaped here.
qint64 endedProcess()
{
    // _exit ends the child without the test program's exit handlers, and waitpid reaps it, so that
    // the number names no process, not even a zombie.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(MeetingDbToolPaths, AColonIsNeverTakenForAHostWhenTheFolderIsHere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    // The relative paths below lie in the empty folder, so their part before the colon could be a
    // host or the start of a file name.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("meet:2024.gdb"),
         QStringLiteral("meet:2024.gdb is a local file whose path holds a colon (\":\"), which the database engine "
                        "reads as host:path; choose a name without a colon.")},
        {QStringLiteral("./a:b.gdb"),
         QStringLiteral("./a:b.gdb is a local file whose path holds a colon (\":\"), which the database engine "
                        "reads as host:path; choose a name without a colon.")},
        {dir.filePath(QStringLiteral("x:y.gdb")),
         dir.filePath(QStringLiteral("x:y.gdb"))
             + QStringLiteral(" is a local file whose path holds a colon (\":\"), which the database engine "
                              "reads as host:path; choose a name without a colon.")},
        {QStringLiteral("server:data/meet.gdb"),
         QStringLiteral("server:data/meet.gdb is neither a file in an existing folder nor host:/path of a database "
                        "on a server.")},
    };
    // The first three have an existing folder in front of the file name and count as local files.
    // In the last, the folder server:data does not exist and no slash follows the colon, so it is
    // neither. Both commands give the same message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        for (const QString& command : {QStringLiteral("create"), QStringLiteral("demo")}) {
            const ToolRun run = runTool({command, c.path});
            EXPECT_EQ(run.exitCode, dbschema::ToolUsageError);
            EXPECT_EQ(run.err, QStringLiteral("meetingdb: ") + c.message + u'\n');
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
    // None of the eight runs made a file, hidden ones included.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    QDir::setCurrent(previous);
}

TEST(MeetingDbToolPaths, ACreateRemovesTheHalfMadeDatabasesOfKilledCreatorsOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto touch = [&](const QString& name) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a database");
    };
    // The number before .part is the creator's process. The first belongs to an ended one and
    // goes; the second is this test's own, still running; notes.part names none. The database to
    // make is new.fdb, so the clean-up covers leftovers of other names in the folder too.
    const QString dead = QStringLiteral("meet.fdb.x7Kq2a-%1.part").arg(endedProcess());
    const QString running = QStringLiteral("meet.fdb.Ab3dE9-%1.part").arg(::getpid());
    const QString other = QStringLiteral("notes.part");
    for (const QString& name : {dead, running, other})
        touch(name);

    const ToolRun run = runTool({QStringLiteral("create"), dir.filePath(QStringLiteral("new.fdb"))});
    ASSERT_EQ(run.exitCode, dbschema::ToolOk) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(dead)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(running)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(other)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("new.fdb"))));
}

}  // namespace
