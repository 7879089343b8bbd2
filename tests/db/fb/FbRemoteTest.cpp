// The Firebird layer through a server of the tests' own on loopback, also behind a proxy that cuts
// or silences the connection.
#include "db/fb/Fb.h"
#include "FbTestChanges.h"
#include "FbTestServer.h"
#include "TcpProxy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>

namespace {

TEST(FbRemote, WorksThroughAServer)
{
    fbtest::TestServer server;
    if (!server.ok())
        GTEST_SKIP() << "the Firebird server cannot start: " << server.reason().toStdString();
    const QString name = server.remoteName(QStringLiteral("remote.fdb"));
    ASSERT_TRUE(fb::isRemote(name));
    {
        fb::Connection db;
        db.create(name, server.user(), server.password());
        fb::Transaction tx(db, fb::TxParams::modify());
        tx.start();
        fb::execute(tx, QStringLiteral("create table T (ID integer, S varchar(10))"));
        tx.commit();
        tx.start();
        fb::execute(tx, QStringLiteral("insert into T values (:ID, :S)"),
                    {{QStringLiteral("ID"), 1}, {QStringLiteral("S"), QStringLiteral("é€")}});
        tx.commit();
    }
    fb::Connection db;
    db.open(name, server.user(), server.password());
    EXPECT_EQ(db.databaseName(), name);
    {
        fb::Transaction view(db, fb::TxParams::view());
        view.start();
        fb::Query q(view, QStringLiteral("select S from T where ID = :ID"), {{QStringLiteral("ID"), 1}});
        EXPECT_EQ(q.asString(QStringLiteral("S")), QStringLiteral("é€"));
    }

    fb::Connection intruder;
    try {
        intruder.open(name, server.user(), server.password() + QStringLiteral("x"));
        FAIL() << "a wrong password was accepted";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.gdsCode(), 335544472) << e.what();  // isc_login
    }
    db.drop();
    EXPECT_FALSE(db.isConnected());
}

// Through a server too, kept statements hold what they use, and their end lets go of it: the client sends their
// release at once, not with the attachment's next call (which may not come for a long while).
TEST(FbRemote, KeptStatementsLetGoOfWhatTheyUseAtTheirEnd)
{
    fbtest::TestServer server;
    if (!server.ok())
        GTEST_SKIP() << "the Firebird server cannot start: " << server.reason().toStdString();
    const QString name = server.remoteName(QStringLiteral("kept.fdb"));
    fb::Connection db;
    db.create(name, server.user(), server.password());
    const auto change = fbtest::changeUnlessInUse;
    ASSERT_TRUE(change(db, QStringLiteral("create table K (ID integer, G integer)")));
    ASSERT_TRUE(change(db, QStringLiteral("create index K_G on K (G)")));
    auto kept = std::make_unique<fb::KeptStatements>(db);
    {
        const fb::StatementReuse reuse(db, *kept);
        fb::Transaction tx(db, fb::TxParams::view());
        fb::Scope scope(tx);
        EXPECT_TRUE(fb::Query(tx, QStringLiteral("select ID from K where G = :G"), {{QStringLiteral("G"), 1}}).isEmpty());
        scope.commit();
    }
    fb::Connection other;
    other.open(name, server.user(), server.password());
    EXPECT_FALSE(change(other, QStringLiteral("drop index K_G")));
    kept.reset();
    // No further word on the kept statements' attachment: the server lets go as soon as it reads their release.
    EXPECT_TRUE(QTest::qWaitFor([&] { return change(other, QStringLiteral("drop index K_G")); }, 60000));
}

}  // namespace

// ---------------------------------------------------------------- lost and silent connections

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }

// A database made through a server of the tests' own, reached through a proxy the test cuts or silences.
class FbBehindProxy : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.ok())
            GTEST_SKIP() << "the Firebird server cannot start: " << server.reason().toStdString();
        proxy = std::make_unique<fbtest::TcpProxy>(server.port());
        ASSERT_TRUE(proxy->ok());
        const QString file = QDir(server.folder()).filePath(q("behind.fdb"));
        fb::Connection maker;
        maker.create(server.remoteName(q("behind.fdb")), server.user(), server.password());
        fb::Transaction tx(maker, fb::TxParams::modify());
        tx.start();
        fb::execute(tx, q("create table T (ID integer)"));
        tx.commit();
        maker.close();
        viaProxy = proxy->remoteName(file);
    }
    static int count(fb::Connection& db)
    {
        fb::Transaction tx(db, fb::TxParams::view());
        tx.start();
        return fb::Query(tx, q("select count(*) from T")).value(0).toInt();
    }

    fbtest::TestServer server;
    std::unique_ptr<fbtest::TcpProxy> proxy;
    QString viaProxy;
};

TEST_F(FbBehindProxy, ALostConnectionStaysBrokenUntilReconnected)
{
    fb::Connection db;
    db.open(viaProxy, server.user(), server.password());
    EXPECT_EQ(count(db), 0);
    fb::Transaction tx(db, fb::TxParams::modify());
    tx.start();
    fb::execute(tx, q("insert into T values (1)"));
    proxy->cut();
    try {
        fb::execute(tx, q("insert into T values (2)"));
        tx.commit();
        FAIL() << "the cut went unnoticed";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.connectionLost()) << e.what();
        EXPECT_FALSE(e.timedOut());
    }
    EXPECT_TRUE(db.isBroken());
    EXPECT_FALSE(db.brokenReason().isEmpty());
    // Still cut: reconnecting fails and the connection stays broken.
    EXPECT_THROW(db.reconnect(), fb::Error);
    EXPECT_TRUE(db.isBroken());

    proxy->resume();
    db.reconnect();
    EXPECT_FALSE(db.isBroken());
    // The insert before the cut was never committed: nothing is half-done.
    EXPECT_EQ(count(db), 0);
    tx.start();
    fb::execute(tx, q("insert into T values (3)"));
    tx.commit();
    EXPECT_EQ(count(db), 1);
}

// Whether a change went with the connection: only a transaction that had run a statement and was open when the
// connection broke held one; a read, also one in a transaction that had written nothing yet, did not. Reconnecting
// forgets it.
TEST_F(FbBehindProxy, TheConnectionTellsWhetherAChangeWentWithIt)
{
    const struct {
        const char* what;
        fb::TxParams params;
        bool wrote;
    } cases[] = {{"a read", fb::TxParams::view(), false},
                 {"a read of a change that wrote nothing yet", fb::TxParams::modify(), false},
                 {"a read of a change that wrote", fb::TxParams::modify(), true}};
    fb::Connection db;
    db.open(viaProxy, server.user(), server.password());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fb::Transaction tx(db, c.params);
        tx.start();
        if (c.wrote)
            fb::execute(tx, q("insert into T values (1)"));
        EXPECT_FALSE(db.brokeInChange());
        proxy->cut();
        EXPECT_THROW((void)fb::Query(tx, q("select count(*) from T")), fb::Error);
        EXPECT_TRUE(db.isBroken());
        EXPECT_EQ(db.brokeInChange(), c.wrote);
        proxy->resume();
        db.reconnect();
        EXPECT_FALSE(db.brokeInChange());
    }
}

// The server goes right after it answered a kept statement's run with a failure of its own (here a value it
// cannot convert): the attachment the answer came on is gone, so the failure is the connection's loss. Once
// connected again the statement is prepared anew and runs.
TEST_F(FbBehindProxy, AFailureAnsweredJustBeforeTheServerWentIsTheConnectionsLoss)
{
    const QString marker = q("poisoned-value");
    const struct {
        const char* statement;
        std::function<int(fb::Transaction&, const QVariant&)> run;
    } cases[] = {
        {"an insert", [](fb::Transaction& tx, const QVariant& id) {
             return fb::execute(tx, q("insert into T values (:ID)"), {{q("ID"), id}});
         }},
        {"a select", [](fb::Transaction& tx, const QVariant& id) {
             return fb::Query(tx, q("select count(*) from T where ID = :ID"), {{q("ID"), id}}).value(0).toInt();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        fb::Connection db;
        db.open(viaProxy, server.user(), server.password());
        fb::KeptStatements kept(db);
        const auto runKept = [&](const QVariant& id) {
            const fb::StatementReuse reuse(db, kept);
            fb::Transaction tx(db, fb::TxParams::modify());
            fb::Scope scope(tx);
            c.run(tx, id);
            scope.commit();
        };
        runKept(1);
        ASSERT_EQ(kept.count(), 1);
        proxy->cutWhenAnswered(marker.toUtf8());
        try {
            runKept(marker);
            FAIL() << "the value was converted";
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.connectionLost()) << e.what();
        }
        EXPECT_TRUE(proxy->triggered());
        EXPECT_TRUE(db.isBroken());

        proxy->resume();
        db.reconnect();
        EXPECT_NO_THROW(runKept(2));
        EXPECT_EQ(kept.count(), 1);
    }
    // The insert's rows before and after, and nothing of the failed run.
    fb::Connection check;
    check.open(viaProxy, server.user(), server.password());
    EXPECT_EQ(count(check), 2);
}

TEST_F(FbBehindProxy, ASilentConnectionIsStoppedAtTheTimeLimit)
{
    fb::Connection db;
    db.open(viaProxy, server.user(), server.password());
    EXPECT_EQ(count(db), 0);
    proxy->silence();
    // The short limit is for the silenced calls only: a busy machine may take longer over the ones before.
    db.setCallTimeLimit(1000);
    QElapsedTimer timer;
    timer.start();
    try {
        count(db);
        FAIL() << "a silent server answered";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.timedOut()) << e.what();
        EXPECT_TRUE(e.message().startsWith(q("The database did not answer within 1 seconds"))) << e.what();
    }
    const qint64 elapsed = timer.elapsed();
    ::testing::Test::RecordProperty("silent_connection_stopped_ms", int(elapsed));
    std::printf("silent connection stopped after %lld ms (limit 1000 ms)\n", static_cast<long long>(elapsed));
    EXPECT_TRUE(db.isBroken());

    db.setCallTimeLimit(0);
    proxy->resume();
    timer.restart();
    db.reconnect();
    std::printf("reconnected in %lld ms\n", static_cast<long long>(timer.elapsed()));
    EXPECT_EQ(count(db), 0);
}

TEST_F(FbBehindProxy, ACommitCutOffFromItsAnswerIsNotKnownToBeWrittenOrNot)
{
    // Lost on its way, the commit was never carried out; with its answer lost, it was.
    const struct {
        fbtest::TcpProxy::Lose lose;
        int rowsAfter;
    } cases[] = {{fbtest::TcpProxy::Lose::Request, 0}, {fbtest::TcpProxy::Lose::Answer, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.lose));
        fb::Connection db;
        db.open(viaProxy, server.user(), server.password());
        fb::Transaction tx(db, fb::TxParams::modify());
        tx.start();
        fb::execute(tx, q("delete from T"));
        fb::execute(tx, q("insert into T values (1)"));
        proxy->loseCommit(c.lose);
        try {
            tx.commit();
            FAIL() << "the commit's answer came";
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.commitUnknown()) << e.what();
            EXPECT_TRUE(e.connectionLost()) << e.what();
        }
        EXPECT_TRUE(proxy->triggered());
        EXPECT_TRUE(db.isBroken());
        db.reconnect();
        EXPECT_EQ(count(db), c.rowsAfter);
        if (c.rowsAfter > 0) {
            fb::Transaction clean(db, fb::TxParams::modify());
            clean.start();
            fb::execute(clean, q("delete from T"));
            clean.commit();
        }
    }
}

// Connections cut at their limit are closed while the watchdog's polite cancel of their call is still on its way and
// reaches the client library again and again: no cancel meets the attachment as it goes, and nothing crashes.
TEST_F(FbBehindProxy, ACancelOnItsWayWhileTheConnectionClosesMeetsNoAttachmentThatGoes)
{
    fb::Connection holder;
    holder.open(viaProxy, server.user(), server.password());
    fb::Transaction hold(holder, fb::TxParams::modify());
    hold.start();
    fb::execute(hold, q("insert into T (ID) values (1)"));
    hold.commit();
    hold.start();
    fb::execute(hold, q("update T set ID = 2"));
    QProcess peer;
    peer.start(q(FB_TEST_PEER), {q("cancel-while-closing"), viaProxy, server.user(), server.password(), q("12")});
    ASSERT_TRUE(peer.waitForFinished(120000));
    const std::string said = peer.readAllStandardError().toStdString();
    EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(peer.exitCode(), 0) << said;
    EXPECT_EQ(peer.readAllStandardOutput().toStdString(), "closed 12\n");
}

TEST_F(FbBehindProxy, ATerminationSignalEndsACallToASilentServerAtOnce)
{
    QProcess peer;
    peer.setProcessChannelMode(QProcess::SeparateChannels);
    peer.start(q(FB_TEST_PEER), {q("block"), viaProxy, server.user(), server.password()});
    ASSERT_TRUE(peer.waitForStarted(60000));
    const auto waitForLine = [&peer](const QByteArray& line) {
        for (int i = 0; i < 600 && !peer.canReadLine(); ++i)
            peer.waitForReadyRead(100);
        return peer.readLine().trimmed() == line;
    };
    ASSERT_TRUE(waitForLine("connected")) << peer.readAllStandardError().toStdString();
    // The query reaches the proxy, which keeps it from the server: the peer waits for an answer.
    proxy->silenceWhenSent(QByteArrayLiteral("rdb$relations"));
    peer.write("go\n");
    ASSERT_TRUE(waitForLine("querying"));
    ASSERT_TRUE(proxy->waitUntilTriggered(60000));
    QElapsedTimer timer;
    timer.start();
    ::kill(pid_t(peer.processId()), SIGTERM);
    const bool ended = peer.waitForFinished(60000);
    const qint64 elapsed = timer.elapsed();
    if (!ended) {
        peer.kill();
        peer.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "the program did not end on the signal";
    std::printf("ended %lld ms after SIGTERM\n", static_cast<long long>(elapsed));
    ::testing::Test::RecordProperty("sigterm_end_ms", int(elapsed));
    EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer.exitCode(), 128 + SIGTERM);
    EXPECT_FALSE(peer.readAllStandardOutput().contains("answered"));
}

}  // namespace
