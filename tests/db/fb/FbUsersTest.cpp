// The embedded engine and the users of one computer: each user can use it whoever used it before, and
// one database file is never open for two users at once. A helper process runs as another user.
#include "db/fb/Fb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

class OtherUser : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can run the helper as another user here";
        if (!QFileInfo(QStringLiteral("/usr/bin/setpriv")).isExecutable())
            GTEST_SKIP() << "setpriv (util-linux) is not installed";
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        home = dir.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home));
        ASSERT_EQ(::chown(QFile::encodeName(home).constData(), kOtherUser, kOtherUser), 0);
        // The engine's lock folder of the other user's helpers, which no other test uses (the user's own, named by
        // the user id, is every program's of that user on this machine); it goes with the test's folder.
        locks = dir.filePath(QStringLiteral("locks"));
        ASSERT_TRUE(QDir().mkpath(locks));
        ASSERT_EQ(::chown(QFile::encodeName(locks).constData(), kOtherUser, kOtherUser), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(locks).constData(), 0700), 0);
    }

    // The helper as the other user, with the environment of a fresh login (no engine settings), but for the engine's
    // lock folder of this test.
    void startAsOtherUser(QProcess& process, const QStringList& args)
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("FIREBIRD_LOCK"), locks);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home);
        process.start(QStringLiteral("/usr/bin/setpriv"),
                      QStringList{QStringLiteral("--reuid=%1").arg(kOtherUser), QStringLiteral("--regid=%1").arg(kOtherUser),
                                  QStringLiteral("--clear-groups"), QStringLiteral("--"), QStringLiteral(FB_TEST_PEER)}
                          + args);
    }
    struct Run {
        int code = -1;
        QString err;
    };
    Run runAsOtherUser(const QStringList& args)
    {
        QProcess process;
        startAsOtherUser(process, args);
        Run run;
        if (!process.waitForFinished(60000))
            return run;
        run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }
    // A database made by root that the other user may read and write.
    QString sharedDatabase(const QString& name)
    {
        const QString path = dir.filePath(name);
        {
            fb::Connection db;
            db.create(path, QStringLiteral("SYSDBA"), {});
            fb::Transaction tx(db, fb::TxParams::modify());
            tx.start();
            fb::execute(tx, QStringLiteral("create table T (ID integer)"));
            tx.commit();
        }
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        return path;
    }

    QTemporaryDir dir;
    QString home;
    QString locks;
};

TEST_F(OtherUser, CreatesAndOpensADatabaseAfterRootUsedTheEngine)
{
    sharedDatabase(QStringLiteral("root.fdb"));  // root has used the embedded engine
    // ... also from a program run with the user's home (sudo keeping HOME), which leaves root's files there. It keeps
    // this test's lock folder, which no other test uses.
    QProcess rootRun;
    QProcessEnvironment rootEnv = QProcessEnvironment::systemEnvironment();
    rootEnv.insert(QStringLiteral("HOME"), home);
    rootEnv.remove(QStringLiteral("FIREBIRD"));
    rootEnv.remove(QStringLiteral("XDG_CACHE_HOME"));
    rootRun.setProcessEnvironment(rootEnv);
    rootRun.start(QStringLiteral(FB_TEST_PEER), {QStringLiteral("create"), dir.filePath(QStringLiteral("root2.fdb"))});
    ASSERT_TRUE(rootRun.waitForFinished(60000));
    ASSERT_EQ(rootRun.exitCode(), 0) << rootRun.readAllStandardError().toStdString();
    const QString rootsEngine = home + QStringLiteral("/.cache/Tolbek/firebird");
    ASSERT_EQ(QFileInfo(rootsEngine).ownerId(), 0U) << "root's run left no engine folder in the user's home";
    const QString path = dir.filePath(QStringLiteral("user.fdb"));
    const Run created = runAsOtherUser({QStringLiteral("create"), path});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    const Run written = runAsOtherUser({QStringLiteral("insert"), path, QStringLiteral("1")});
    EXPECT_EQ(written.code, 0) << written.err.toStdString();
    // Root's own lock folder is not the other user's.
    EXPECT_NE(fb::lockFolder(), locks);
}

TEST_F(OtherUser, OneFileIsNeverOpenForTwoUsersAtOnce)
{
    const QString path = sharedDatabase(QStringLiteral("meet.fdb"));
    {
        fb::Connection mine;
        mine.open(path, QStringLiteral("SYSDBA"), {});
        const Run refused = runAsOtherUser({QStringLiteral("insert"), path, QStringLiteral("1")});
        EXPECT_EQ(refused.code, 1);
        EXPECT_TRUE(refused.err.contains(QStringLiteral("open in a program of another user")))
            << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("Firebird server"))) << refused.err.toStdString();
        // A second connection of the same user shares the file as before.
        fb::Connection second;
        second.open(path, QStringLiteral("SYSDBA"), {});
    }

    QProcess holder;
    startAsOtherUser(holder, {QStringLiteral("hold"), path});
    ASSERT_TRUE(holder.waitForReadyRead(60000)) << holder.readAllStandardError().toStdString();
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("open"));
    fb::Connection mine;
    EXPECT_THROW(mine.open(path, QStringLiteral("SYSDBA"), {}), fb::OtherUserError);
    EXPECT_FALSE(mine.isConnected());
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(60000));
    EXPECT_EQ(holder.exitCode(), 0) << holder.readAllStandardError().toStdString();
    // Once the other user has let go, the file is this user's again.
    mine.open(path, QStringLiteral("SYSDBA"), {});
    EXPECT_TRUE(mine.isConnected());
}

}  // namespace
