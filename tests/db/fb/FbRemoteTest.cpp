// The Firebird layer through a server of the tests' own on loopback.
#include "db/fb/Fb.h"
#include "FbTestServer.h"

#include <gtest/gtest.h>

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

}  // namespace
