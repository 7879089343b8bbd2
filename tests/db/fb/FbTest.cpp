// Tests of the Firebird layer against real databases in temporary folders.
#include "FbTestChanges.h"
#include "db/fb/Fb.h"
#include "platform/RangeError.h"

#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <semaphore>
#include <thread>

namespace {

const QString kUser = QStringLiteral("SYSDBA");

// A new database file in a temporary folder, attached.
class FbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("test.fdb"));
        m_db.create(m_path, kUser, {});
    }

    // Runs DDL or DML in its own committed transaction.
    void exec(const QString& sql, const fb::Params& params = {})
    {
        fb::Transaction tx(m_db, fb::TxParams::modify());
        fb::Scope scope(tx);
        fb::execute(tx, sql, params);
        scope.commit();
    }

    // Table K with the index K_G on G, and another attachment to the database, which drops that index unless a
    // statement kept on this one holds it.
    void createIndexedTable()
    {
        exec(QStringLiteral("create table K (ID integer not null primary key, G integer)"));
        exec(QStringLiteral("create index K_G on K (G)"));
        m_other.open(m_path, kUser, {});
    }
    bool dropIndex() { return fbtest::changeUnlessInUse(m_other, QStringLiteral("drop index K_G")); }

    int count(const QString& table)
    {
        fb::Transaction tx(m_db, fb::TxParams::view());
        tx.start();
        fb::Query q(tx, QStringLiteral("select count(*) as N from ") + table);
        return q.asInt(QStringLiteral("N"));
    }

    QTemporaryDir m_dir;
    QString m_path;
    fb::Connection m_db;
    fb::Connection m_other;
};

TEST_F(FbTest, OpensClosesAndReopensALocalFile)
{
    EXPECT_TRUE(m_db.isConnected());
    m_db.close();
    EXPECT_FALSE(m_db.isConnected());
    m_db.close();  // closing twice is harmless

    m_db.open(m_path, kUser, {});
    EXPECT_TRUE(m_db.isConnected());
    EXPECT_EQ(m_db.databaseName(), m_path);
    EXPECT_THROW(m_db.open(m_path, kUser, {}), fb::Error);

    // A file made by our tool: dialect 3 and the default character set asked for.
    fb::Transaction tx(m_db, fb::TxParams::view());
    tx.start();
    fb::Query q(tx, QStringLiteral("select trim(RDB$CHARACTER_SET_NAME) as CS from RDB$DATABASE"));
    EXPECT_EQ(q.asString(QStringLiteral("cs")), QStringLiteral("WIN1252"));
    fb::Query dialect(tx, QStringLiteral("select MON$SQL_DIALECT as D, MON$PAGE_SIZE as P from MON$DATABASE"));
    EXPECT_EQ(dialect.asInt(QStringLiteral("D")), 3);
    EXPECT_EQ(dialect.asInt(QStringLiteral("P")), 8192);
}

// A database attached beside the one in use takes its place without a second attach: the connection, and a
// transaction made on it before, then work on that database under its name, login and limits, and the other is left
// closed. An open connection, or one with something made on it, is refused and nothing changes.
TEST_F(FbTest, AnAttachmentMadeBesideTakesThePlaceOfTheOneInUse)
{
    exec(QStringLiteral("create table R (S varchar(10))"));
    exec(QStringLiteral("insert into R values ('first')"));
    const QString secondPath = m_dir.filePath(QStringLiteral("second.fdb"));
    fb::Connection beside;
    beside.create(secondPath, kUser, {});
    {
        fb::Transaction tx(beside, fb::TxParams::modify());
        fb::Scope scope(tx);
        fb::execute(tx, QStringLiteral("create table R (S varchar(10))"));
        scope.commit();
    }
    {
        fb::Transaction tx(beside, fb::TxParams::modify());
        fb::Scope scope(tx);
        fb::execute(tx, QStringLiteral("insert into R values ('second')"));
        scope.commit();
    }
    EXPECT_THROW(m_db.takeOver(beside), fb::Error) << "taken over while open";
    m_db.close();
    {
        const fb::Transaction made(beside, fb::TxParams::view());
        EXPECT_THROW(m_db.takeOver(beside), fb::Error) << "taken over with a transaction made on it";
    }
    EXPECT_FALSE(m_db.isConnected());
    beside.close();
    beside.setConnectTimeout(7);
    beside.setCallTimeLimit(9000);
    beside.open(secondPath, kUser, {});

    fb::Transaction view(m_db, fb::TxParams::view());
    m_db.takeOver(beside);
    EXPECT_FALSE(beside.isConnected());
    EXPECT_EQ(m_db.databaseName(), secondPath);
    EXPECT_EQ(m_db.connectTimeout(), 7);
    EXPECT_EQ(m_db.callTimeLimit(), 9000);
    view.start();
    EXPECT_EQ(fb::Query(view, QStringLiteral("select S from R")).asString(QStringLiteral("S")), "second");
    view.commit();
    // Attached again with the login taken over.
    m_db.reconnect();
    view.start();
    EXPECT_EQ(fb::Query(view, QStringLiteral("select S from R")).asString(QStringLiteral("S")), "second");
    view.commit();
}

TEST_F(FbTest, ClosingRollsBackOpenTransactions)
{
    exec(QStringLiteral("create table T (X integer)"));
    fb::Transaction tx(m_db, fb::TxParams::modify());
    tx.start();
    fb::execute(tx, QStringLiteral("insert into T values (1)"));
    m_db.close();
    EXPECT_FALSE(tx.isActive());
    m_db.open(m_path, kUser, {});
    EXPECT_EQ(count(QStringLiteral("T")), 0);
}

TEST(FbErrors, CarryCodesAndTheEnginesText)
{
    QTemporaryDir dir;
    fb::Connection db;
    const QString missing = dir.filePath(QStringLiteral("no/such/file.fdb"));
    try {
        db.open(missing, kUser, {});
        FAIL() << "opened a missing file";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.gdsCode(), 335544344) << e.what();  // isc_io_error
        EXPECT_EQ(e.sqlCode(), -902);
        EXPECT_TRUE(e.message().contains(missing)) << e.what();
        EXPECT_TRUE(e.sql().isEmpty());
    }
    EXPECT_FALSE(db.isConnected());
}

TEST_F(FbTest, SqlErrorsNameTheStatement)
{
    fb::Transaction tx(m_db, fb::TxParams::modify());
    tx.start();
    const QString sql = QStringLiteral("select NOPE from RDB$DATABASE");
    try {
        fb::Query q(tx, sql);
        FAIL();
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.sql(), sql);
        EXPECT_EQ(e.sqlCode(), -206);
        EXPECT_TRUE(e.hasGdsCode(335544578)) << e.what();  // isc_dsql_field_err
        EXPECT_TRUE(e.message().contains(QStringLiteral("NOPE"))) << e.what();
    }
    EXPECT_TRUE(tx.isActive());  // a failed statement leaves the transaction to its owner

    fb::Transaction idle(m_db, fb::TxParams::modify());
    EXPECT_THROW(fb::execute(idle, QStringLiteral("delete from RDB$DATABASE")), fb::Error);
    EXPECT_THROW(idle.commit(), fb::Error);
    EXPECT_THROW(tx.start(), fb::Error);
}

TEST_F(FbTest, TransactionsRollBackUnlessCommitted)
{
    exec(QStringLiteral("create table T (X integer)"));
    {
        fb::Transaction tx(m_db, fb::TxParams::modify());
        tx.start();
        EXPECT_EQ(fb::execute(tx, QStringLiteral("insert into T values (1)")), 1);
    }  // destroyed while active
    EXPECT_EQ(count(QStringLiteral("T")), 0);

    fb::Transaction tx(m_db, fb::TxParams::modify());
    {
        fb::Scope scope(tx);  // starts it
        EXPECT_TRUE(tx.isActive());
        fb::execute(tx, QStringLiteral("insert into T values (1)"));
    }  // left without commit, as by an exception
    EXPECT_FALSE(tx.isActive());
    EXPECT_EQ(count(QStringLiteral("T")), 0);
    {
        fb::Scope scope(tx);
        fb::execute(tx, QStringLiteral("insert into T values (2)"));
        scope.commit();
        EXPECT_FALSE(tx.isActive());
    }
    EXPECT_EQ(count(QStringLiteral("T")), 1);

    tx.start();
    fb::execute(tx, QStringLiteral("insert into T values (3)"));
    tx.rollback();
    EXPECT_EQ(count(QStringLiteral("T")), 1);
}

TEST_F(FbTest, ReadOnlyTransactionRefusesWrites)
{
    exec(QStringLiteral("create table T (X integer)"));
    fb::Transaction view(m_db, fb::TxParams::view());
    view.start();
    try {
        fb::execute(view, QStringLiteral("insert into T values (1)"));
        FAIL();
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.hasGdsCode(335544361)) << e.what();  // isc_read_only_trans
    }
}

TEST_F(FbTest, RoleParametersBehaveAsDeclared)
{
    EXPECT_EQ(fb::TxParams::view().access, fb::Access::ReadOnly);
    for (const fb::TxParams& p : {fb::TxParams::view(), fb::TxParams::modify(), fb::TxParams::batch()}) {
        EXPECT_EQ(p.isolation, fb::Isolation::ReadCommittedRecordVersion);
        EXPECT_FALSE(p.wait);
    }
    EXPECT_EQ(fb::TxParams::modify().access, fb::Access::ReadWrite);
    EXPECT_TRUE(fb::TxParams::debug().wait);
    ASSERT_TRUE(fb::TxParams::debug().lockTimeoutSeconds);
    EXPECT_LE(*fb::TxParams::debug().lockTimeoutSeconds, 10);

    // No wait: a lock conflict fails at once; a lock timeout fails after it instead of hanging.
    exec(QStringLiteral("create table T (X integer)"));
    exec(QStringLiteral("insert into T values (1)"));
    fb::Transaction holder(m_db, fb::TxParams::modify());
    holder.start();
    fb::execute(holder, QStringLiteral("update T set X = 2"));
    fb::TxParams timed = fb::TxParams::debug();
    timed.lockTimeoutSeconds = 1;
    for (const fb::TxParams& p : {fb::TxParams::modify(), timed}) {
        fb::Transaction other(m_db, p);
        other.start();
        try {
            fb::execute(other, QStringLiteral("update T set X = 3"));
            FAIL();
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.hasGdsCode(335544336)) << e.what();  // isc_deadlock: the conflict, not a hang
        }
    }
    // Record version: a reader sees the committed row while it is being changed.
    fb::Transaction reader(m_db, fb::TxParams::view());
    reader.start();
    EXPECT_EQ(fb::Query(reader, QStringLiteral("select X from T")).asInt(QStringLiteral("X")), 1);
}

// One column of each kind, in a database whose default character set is WIN1252.
class FbValues : public FbTest {
protected:
    void SetUp() override
    {
        FbTest::SetUp();
        exec(QStringLiteral("create table P (ID integer not null primary key, I integer, B bigint, D double precision,"
                            " N numeric(9,2), S varchar(40), C char(5), DT date, TM time, TS timestamp,"
                            " BL blob sub_type binary, TX blob sub_type text, F boolean)"));
        exec(QStringLiteral("insert into P (ID) values (1)"));
    }

    // Stores the value in the column through a parameter and reads it back.
    QVariant roundTrip(const QString& column, const QVariant& value)
    {
        fb::Transaction tx(m_db, fb::TxParams::modify());
        fb::Scope scope(tx);
        EXPECT_EQ(fb::execute(tx, QStringLiteral("update P set %1 = :V where ID = :ID").arg(column),
                              {{QStringLiteral("V"), value}, {QStringLiteral("id"), 1}}),
                  1);
        scope.commit();
        fb::Transaction view(m_db, fb::TxParams::view());
        view.start();
        return fb::Query(view, QStringLiteral("select %1 from P where ID = 1").arg(column)).value(0);
    }
};

TEST_F(FbValues, EveryKindOfValueRoundTrips)
{
    QByteArray binary;
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i * 7));
    const QString longText = QString(QStringLiteral("é€x")).repeated(15000);
    const QString hostile = QStringLiteral("O'Brien'); delete from P; --");
    struct Case {
        const char* column;
        QVariant in;
        QVariant out;
    };
    const Case cases[] = {
        {"I", 42, 42},
        {"I", QVariant(), QVariant()},
        {"I", QStringLiteral("17"), 17},  // the engine converts text to the column's type
        {"I", true, 1},
        {"B", qint64(9007199254740993), qint64(9007199254740993)},
        {"D", 1.25, 1.25},
        {"N", 12.5, 12.5},
        {"N", QStringLiteral("3.14"), 3.14},
        {"S", QStringLiteral("é€"), QStringLiteral("é€")},
        {"S", hostile, hostile},
        {"S", 7, QStringLiteral("7")},
        {"S", QString(), QStringLiteral("")},  // only an empty QVariant is NULL
        {"S", QVariant(), QVariant()},
        {"C", QStringLiteral("ab"), QStringLiteral("ab   ")},
        {"DT", QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"DT", QStringLiteral("2024-03-01"), QDate(2024, 3, 1)},
        {"TM", QTime(13, 45, 7, 250), QTime(13, 45, 7, 250)},
        {"TS", QDateTime(QDate(2024, 3, 1), QTime(8, 0, 1, 5)), QDateTime(QDate(2024, 3, 1), QTime(8, 0, 1, 5))},
        {"BL", binary, binary},
        {"BL", QVariant(), QVariant()},
        {"TX", QStringLiteral("é€ in a text blob"), QStringLiteral("é€ in a text blob")},
        {"TX", longText, longText},
        {"F", true, true},
        {"F", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " <- " + c.in.toString().left(40).toStdString());
        const QVariant got = roundTrip(QLatin1String(c.column), c.in);
        EXPECT_EQ(got.isValid(), c.out.isValid());
        EXPECT_EQ(got, c.out) << got.toString().left(80).toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("P")), 1);  // the hostile text stayed data
}

TEST_F(FbValues, ValuesTheColumnCannotTakeFail)
{
    const struct {
        const char* column;
        QVariant in;
    } cases[] = {
        {"S", QStringLiteral("Ω")},  // not in WIN1252
        {"S", QString(41, 'x')},     // longer than the column
        {"I", QStringLiteral("abc")},
        {"DT", QStringLiteral("31.02.2024")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        fb::Transaction tx(m_db, fb::TxParams::modify());
        tx.start();
        EXPECT_THROW(fb::execute(tx, QStringLiteral("update P set %1 = :V").arg(QLatin1String(c.column)),
                                 {{QStringLiteral("V"), c.in}}),
                     fb::Error);
    }
}

TEST_F(FbValues, NamedParametersRecurAndMustMatch)
{
    exec(QStringLiteral("insert into P (ID, I, S) values (2, 5, 'a:B')"));
    fb::Transaction tx(m_db, fb::TxParams::modify());
    tx.start();
    // The same name twice, and ":B" inside a literal left alone.
    EXPECT_EQ(fb::execute(tx, QStringLiteral("update P set I = :N, B = :n * 2 where ID = :ID and S = 'a:B' -- :X"),
                          {{QStringLiteral("N"), 7}, {QStringLiteral("ID"), 2}}),
              1);
    fb::Query q(tx, QStringLiteral("select I, B from P where ID = :ID"), {{QStringLiteral("ID"), 2}});
    EXPECT_EQ(q.asInt(QStringLiteral("I")), 7);
    EXPECT_EQ(q.asInt64(QStringLiteral("B")), 14);
    EXPECT_EQ(fb::execute(tx, QStringLiteral("delete from P where ID > :ID"), {{QStringLiteral("ID"), 0}}), 2);

    // A name the statement does not use is a mistake of the caller.
    EXPECT_THROW(fb::execute(tx, QStringLiteral("delete from P where ID = :ID"),
                             {{QStringLiteral("ID"), 1}, {QStringLiteral("OTHER"), 2}}),
                 fb::Error);
    // A prepared statement runs again with new values.
    fb::Statement insert(tx, QStringLiteral("insert into P (ID, S) values (:ID, :S)"));
    for (int id = 10; id < 13; ++id)
        EXPECT_EQ(insert.execute({{QStringLiteral("ID"), id}, {QStringLiteral("S"), QString::number(id)}}), 1);
    EXPECT_EQ(fb::Query(tx, QStringLiteral("select * from P")).recordCount(), 3);

    // After a new attachment it is prepared again.
    m_db.close();
    m_db.open(m_path, kUser, {});
    tx.start();
    EXPECT_EQ(insert.execute({{QStringLiteral("ID"), 20}, {QStringLiteral("S"), QString()}}), 1);
    EXPECT_EQ(fb::Query(tx, QStringLiteral("select * from P")).recordCount(), 3);  // 1 and 2 came back
}

// A statement prepared once binds each run's values as they come: the names in another order or case, NULL
// where a value was, texts of other lengths, values of other types, and a run the engine refused between them.
TEST_F(FbValues, APreparedStatementBindsEachRunsValuesAsGiven)
{
    const QString insert = QStringLiteral("insert into P (ID, I, S, D, TS) values (:ID, :I, :S, :D, :TS)");
    const QDateTime stamp(QDate(2026, 5, 2), QTime(9, 0, 10, 250));
    const QString longest(40, QLatin1Char('x'));
    struct Run {
        fb::Params values;
        bool refused = false;
    };
    const std::vector<Run> runs = {
        {{{QStringLiteral("ID"), 10}, {QStringLiteral("I"), 1}, {QStringLiteral("S"), QStringLiteral("a")},
          {QStringLiteral("D"), 1.5}, {QStringLiteral("TS"), stamp}}},
        {{{QStringLiteral("s"), QStringLiteral("a longer text")}, {QStringLiteral("ts"), QVariant()},
          {QStringLiteral("id"), 11}, {QStringLiteral("D"), QVariant()}, {QStringLiteral("I"), QVariant()}}},
        {{{QStringLiteral("ID"), 12}, {QStringLiteral("I"), QStringLiteral("7")}, {QStringLiteral("S"), 42},
          {QStringLiteral("D"), 2}, {QStringLiteral("TS"), QDate(2026, 5, 3)}}},
        {{{QStringLiteral("ID"), 13}, {QStringLiteral("I"), 3}, {QStringLiteral("S"), longest + QLatin1Char('x')},
          {QStringLiteral("D"), 0.0}, {QStringLiteral("TS"), stamp}},
         true},
        {{{QStringLiteral("ID"), 14}, {QStringLiteral("I"), 3}, {QStringLiteral("S"), longest},
          {QStringLiteral("D"), -0.25}, {QStringLiteral("TS"), stamp}}},
        {{{QStringLiteral("ID"), 15}, {QStringLiteral("I"), qint64(5)}, {QStringLiteral("S"), QString()},
          {QStringLiteral("D"), QVariant()}, {QStringLiteral("TS"), QVariant()}}},
    };
    const std::vector<std::vector<QVariant>> stored = {
        {10, 1, QStringLiteral("a"), 1.5, stamp},
        {11, QVariant(), QStringLiteral("a longer text"), QVariant(), QVariant()},
        {12, 7, QStringLiteral("42"), 2.0, QDateTime(QDate(2026, 5, 3), QTime(0, 0))},
        {14, 3, longest, -0.25, stamp},
        {15, 5, QString(), QVariant(), QVariant()},
    };
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept for reuse" : "fb::Statement");
        exec(QStringLiteral("delete from P"));
        std::optional<fb::StatementReuse> reuse;
        if (kept)
            reuse.emplace(m_db);
        fb::Transaction tx(m_db, fb::TxParams::modify());
        fb::Scope scope(tx);
        fb::Statement statement(tx, insert);
        for (const Run& run : runs) {
            SCOPED_TRACE(run.values.value(QStringLiteral("ID")).toInt());
            if (run.refused) {
                EXPECT_THROW(kept ? fb::execute(tx, insert, run.values) : statement.execute(run.values), fb::Error);
                continue;
            }
            EXPECT_EQ(kept ? fb::execute(tx, insert, run.values) : statement.execute(run.values), 1);
        }
        EXPECT_EQ(fb::Query(tx, QStringLiteral("select ID, I, S, D, TS from P order by ID")).rows(), stored);
    }
}

// While a reuse lives, a statement is prepared once and runs on other transactions and with other values; a
// run that failed and a new attachment leave nothing stale behind, and when the reuse ends the table is free.
TEST_F(FbTest, StatementsKeptForReuseRunAgainWithNewValuesOnEveryTransaction)
{
    exec(QStringLiteral("create table R (ID integer not null primary key, S varchar(10))"));
    const QString insert = QStringLiteral("insert into R (ID, S) values (:ID, :S)");
    const QString select = QStringLiteral("select S from R where ID >= :ID order by ID");
    {
        const fb::StatementReuse reuse(m_db);
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            fb::Transaction tx(m_db, fb::TxParams::modify());
            fb::Scope scope(tx);
            EXPECT_EQ(fb::execute(tx, insert, {{QStringLiteral("ID"), round}, {QStringLiteral("S"), QString::number(round)}}),
                      1);
            // The same values again break the key: the run fails, and the statement runs on afterwards.
            EXPECT_THROW(fb::execute(tx, insert, {{QStringLiteral("ID"), round}, {QStringLiteral("S"), QString()}}),
                         fb::Error);
            const fb::Query rows(tx, select, {{QStringLiteral("ID"), round - 1}});
            ASSERT_EQ(rows.recordCount(), round == 1 ? 1 : 2);
            EXPECT_EQ(rows.rows().back().at(0).toString(), QString::number(round));
            scope.commit();
        }
        m_db.close();
        m_db.open(m_path, kUser, {});
        {
            fb::Transaction tx(m_db, fb::TxParams::view());
            fb::Scope scope(tx);
            EXPECT_EQ(fb::Query(tx, select, {{QStringLiteral("ID"), 0}}).recordCount(), 3);
            scope.commit();
        }
        // A table its kept statements use cannot go.
        fb::Transaction ddl(m_db, fb::TxParams::modify());
        ddl.start();
        EXPECT_THROW(
            {
                fb::execute(ddl, QStringLiteral("drop table R"));
                ddl.commit();
            },
            fb::Error);
        ddl.rollback();
    }
    EXPECT_NO_THROW(exec(QStringLiteral("drop table R")));
}

// A preparation used again after another attachment changed what it uses: the engine runs it on with a table's
// new columns, but a deactivated index its plan reads fails its run; prepared anew, it runs as the tables stand
// and gives what a new preparation gives.
TEST_F(FbTest, AKeptStatementThatMeetsAChangedTableIsPreparedAgainAndRuns)
{
    exec(QStringLiteral("create table C (ID integer not null primary key, K integer, S varchar(10))"));
    exec(QStringLiteral("create index C_K on C (K)"));
    exec(QStringLiteral("insert into C (ID, K, S) values (1, 7, 'a')"));
    fb::Connection other;
    other.open(m_path, kUser, {});
    const auto change = [&other](const char* sql) {
        fb::Transaction tx(other, fb::TxParams::modify());
        fb::Scope scope(tx);
        fb::execute(tx, QString::fromLatin1(sql));
        scope.commit();
    };
    const char* const changes[] = {"alter table C add X integer", "alter index C_K inactive", "alter index C_K active",
                                   "alter table C drop X"};
    const fb::StatementReuse reuse(m_db);
    int id = 1;
    const auto run = [&] {
        fb::Transaction tx(m_db, fb::TxParams::modify());
        fb::Scope scope(tx);
        ++id;
        EXPECT_EQ(fb::execute(tx, QStringLiteral("insert into C (ID, K, S) values (:ID, :K, :S)"),
                              {{QStringLiteral("ID"), id}, {QStringLiteral("K"), 7}, {QStringLiteral("S"), QString::number(id)}}),
                  1);
        EXPECT_EQ(fb::execute(tx, QStringLiteral("update C set S = S || 'u' where K = :K and ID = :ID"),
                              {{QStringLiteral("K"), 7}, {QStringLiteral("ID"), 1}}),
                  1);
        const fb::Query rows(tx, QStringLiteral("select ID from C where K = :K order by ID"), {{QStringLiteral("K"), 7}});
        EXPECT_EQ(rows.recordCount(), id);
        EXPECT_EQ(fb::execute(tx, QStringLiteral("delete from C where K = :K"), {{QStringLiteral("K"), 8}}), 0);
        scope.commit();
    };
    run();
    for (const char* sql : changes) {
        SCOPED_TRACE(sql);
        change(sql);
        run();
    }
    fb::Transaction tx(m_db, fb::TxParams::view());
    fb::Scope scope(tx);
    EXPECT_EQ(fb::Query(tx, QStringLiteral("select S from C where ID = 1")).asString(QStringLiteral("S")),
              QStringLiteral("auuuuu"));
}

// Kept statements serve one StatementReuse after another on their connection, and hold what they use meanwhile:
// another attachment cannot drop an index their plans read until they end. A new attachment prepares anew;
// another connection's StatementReuse keeps its own.
TEST_F(FbTest, KeptStatementsServeReuseAfterReuseAndHoldWhatTheyUseUntilTheyEnd)
{
    createIndexedTable();
    fb::Connection& other = m_other;
    const auto select = [](fb::Connection& db) {
        fb::Transaction tx(db, fb::TxParams::view());
        fb::Scope scope(tx);
        return fb::Query(tx, QStringLiteral("select ID from K where G = :G"), {{QStringLiteral("G"), 1}}).recordCount();
    };
    auto kept = std::make_unique<fb::KeptStatements>(m_db);
    EXPECT_TRUE(kept->keptFor(m_db));
    EXPECT_FALSE(kept->keptFor(other));
    for (int use = 0; use < 2; ++use) {
        const fb::StatementReuse reuse(m_db, *kept);
        EXPECT_EQ(select(m_db), 0);
        EXPECT_EQ(kept->count(), 1);
    }
    // Outside a reuse they are not used: other work on the connection prepares for itself.
    EXPECT_EQ(select(m_db), 0);
    EXPECT_EQ(kept->count(), 1);
    EXPECT_FALSE(dropIndex());
    {
        const fb::StatementReuse reuse(other, *kept);
        EXPECT_EQ(select(other), 0);
        EXPECT_EQ(kept->count(), 1);
    }
    m_db.close();
    EXPECT_EQ(kept->count(), 0);
    m_db.open(m_path, kUser, {});
    {
        const fb::StatementReuse reuse(m_db, *kept);
        EXPECT_EQ(select(m_db), 0);
        EXPECT_EQ(kept->count(), 1);
    }
    EXPECT_FALSE(dropIndex());
    kept.reset();
    EXPECT_TRUE(dropIndex());
}

// Beyond their bound, kept statements let only the one used longest ago go for a new text: work that runs a fixed set
// of texts again and again keeps them all however many others come and go, and nothing is dropped all at once.
TEST_F(FbTest, KeptStatementsBeyondTheirBoundLetTheOneUsedLongestAgoGo)
{
    createIndexedTable();
    fb::KeptStatements kept(m_db);
    const fb::StatementReuse reuse(m_db, kept);
    const auto select = [this](const QString& sql) {
        fb::Transaction tx(m_db, fb::TxParams::view());
        fb::Scope scope(tx);
        const fb::Query rows(tx, sql, {{QStringLiteral("ONE"), 1}});
        scope.commit();
    };
    // The one that holds the index, and texts of their own that read no index.
    const auto held = [&] { select(QStringLiteral("select ID from K where G = :ONE")); };
    int texts = 0;
    const auto another = [&] { select(QStringLiteral("select %1 as N from RDB$DATABASE where 1 = :ONE").arg(++texts)); };
    held();
    for (int i = 1; i < fb::kMostKeptStatements; ++i)
        another();
    ASSERT_EQ(kept.count(), fb::kMostKeptStatements);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Used again before the others, it stays while they come and go.
        held();
        for (int i = 0; i < fb::kMostKeptStatements / 2; ++i) {
            another();
            ASSERT_EQ(kept.count(), fb::kMostKeptStatements);
        }
        EXPECT_FALSE(dropIndex());
    }
    // Not used while as many others came, it goes.
    for (int i = 0; i < fb::kMostKeptStatements; ++i)
        another();
    EXPECT_EQ(kept.count(), fb::kMostKeptStatements);
    EXPECT_TRUE(dropIndex());
}

TEST(FbPositional, TranslatesOnlyGivenNamesOutsideTextAndComments)
{
    const QStringList names{QStringLiteral("A"), QStringLiteral("b")};
    const struct {
        const char* in;
        const char* out;
        QStringList order;
    } cases[] = {
        {"select :A, :a, :B from T", "select ?, ?, ? from T", {"A", "A", "B"}},
        {"where X = ':A' and Y = 'it''s :A' and Z = :B", "where X = ':A' and Y = 'it''s :A' and Z = ?", {"B"}},
        {"select \"col:A\" from T where K=:A", "select \"col:A\" from T where K=?", {"A"}},
        {"select 1 -- :A\nfrom T /* :B */ where :B=1", "select 1 -- :A\nfrom T /* :B */ where ?=1", {"B"}},
        {"begin select x from t into :V; end", "begin select x from t into :V; end", {}},
        {"select :AB, :A_ from T", "select :AB, :A_ from T", {}},
        {"unterminated ':A", "unterminated ':A", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const fb::PositionalSql p = fb::toPositional(QString::fromUtf8(c.in), names);
        EXPECT_EQ(p.sql, QString::fromUtf8(c.out));
        EXPECT_EQ(p.names, c.order);
    }
}

TEST(FbPositional, TellsRemoteNamesFromLocalPaths)
{
    const struct {
        const char* name;
        bool remote;
    } cases[] = {
        {"/data/meet.fdb", false}, {"meet.fdb", false},         {"C:/data/meet.fdb", false},
        {"/data/a:b.fdb", false},  {"localhost:/data/m.fdb", true}, {"10.0.0.5:C:/m.fdb", true},
        {"host/3051:/m.fdb", true}, {"host/:/m.fdb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fb::isRemote(QString::fromUtf8(c.name)), c.remote);
    }
}

TEST_F(FbTest, QueriesBufferTheirRowsWithTypes)
{
    exec(QStringLiteral("create table R (ID integer, BIG bigint, AMOUNT numeric(9,2), RATE double precision,"
                        " NAME varchar(20), CODE char(3), EVENT_DAY date, AT_TIME time, STAMP timestamp, NOTE blob sub_type text,"
                        " RAW blob, FLAG boolean, SMALL smallint)"));
    fb::Params row{{QStringLiteral("ID"), 1},
                   {QStringLiteral("BIG"), qint64(1) << 40},
                   {QStringLiteral("AMOUNT"), 12.5},
                   {QStringLiteral("NAME"), QStringLiteral("Zoë")},
                   {QStringLiteral("EVENT_DAY"), QDate(2024, 5, 6)}};
    exec(QStringLiteral("insert into R (ID, BIG, AMOUNT, NAME, EVENT_DAY, FLAG) values (:ID, :BIG, :AMOUNT, :NAME, :EVENT_DAY, true)"),
         row);
    exec(QStringLiteral("insert into R (ID, NAME) values (2, 'B')"));
    exec(QStringLiteral("insert into R (ID, NAME) values (3, 'C')"));

    fb::Transaction tx(m_db, fb::TxParams::view());
    tx.start();
    fb::Query q(tx, QStringLiteral("select R.*, ID * 2 as TWICE from R order by ID"));
    ASSERT_TRUE(q.isOpen());
    EXPECT_EQ(q.recordCount(), 3);

    const struct {
        const char* name;
        fb::FieldType type;
        int scale;
    } fields[] = {
        {"ID", fb::FieldType::Integer, 0},   {"BIG", fb::FieldType::Integer, 0},   {"AMOUNT", fb::FieldType::Float, 2},
        {"RATE", fb::FieldType::Float, 0},   {"NAME", fb::FieldType::Text, 0},     {"CODE", fb::FieldType::Text, 0},
        {"EVENT_DAY", fb::FieldType::Date, 0}, {"AT_TIME", fb::FieldType::Time, 0},       {"STAMP", fb::FieldType::Timestamp, 0},
        {"NOTE", fb::FieldType::Blob, 0},    {"RAW", fb::FieldType::Blob, 0},      {"FLAG", fb::FieldType::Boolean, 0},
        {"SMALL", fb::FieldType::Integer, 0}, {"TWICE", fb::FieldType::Integer, 0},
    };
    ASSERT_EQ(q.fieldCount(), int(std::size(fields)));
    for (int i = 0; i < q.fieldCount(); ++i) {
        SCOPED_TRACE(fields[i].name);
        EXPECT_EQ(q.field(i).name, QLatin1String(fields[i].name));
        EXPECT_EQ(q.field(i).type, fields[i].type);
        EXPECT_EQ(q.field(i).scale, fields[i].scale);
        EXPECT_EQ(q.fieldIndex(QString::fromLatin1(fields[i].name).toLower()), i);
    }
    EXPECT_TRUE(q.field(q.fieldIndex(QStringLiteral("NOTE"))).textBlob);
    EXPECT_FALSE(q.field(q.fieldIndex(QStringLiteral("RAW"))).textBlob);
    EXPECT_EQ(q.field(0).relation, QStringLiteral("R"));
    EXPECT_EQ(q.fieldIndex(QStringLiteral("NOPE")), -1);
    EXPECT_THROW(q.value(QStringLiteral("NOPE")), fb::Error);

    // The first row, typed.
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.value(QStringLiteral("ID")).typeId(), QMetaType::Int);
    EXPECT_EQ(q.value(QStringLiteral("BIG")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(q.asInt64(QStringLiteral("BIG")), qint64(1) << 40);
    EXPECT_THROW(q.asInt(QStringLiteral("BIG")), platform::RangeError);
    EXPECT_EQ(q.asDouble(QStringLiteral("AMOUNT")), 12.5);
    EXPECT_EQ(q.asString(QStringLiteral("AMOUNT")), QStringLiteral("12.50"));
    EXPECT_EQ(q.asString(QStringLiteral("NAME")), QStringLiteral("Zoë"));
    EXPECT_EQ(q.asDate(QStringLiteral("EVENT_DAY")), QDate(2024, 5, 6));
    EXPECT_TRUE(q.asBool(QStringLiteral("FLAG")));
    EXPECT_TRUE(q.isNull(QStringLiteral("RATE")));
    EXPECT_EQ(q.asString(QStringLiteral("RATE")), QString());
    EXPECT_EQ(q.asInt(QStringLiteral("SMALL")), 0);
    EXPECT_FALSE(q.asDate(QStringLiteral("STAMP")).isValid());

    // Navigation as a classic dataset.
    std::vector<int> seen;
    for (q.first(); !q.eof(); q.next())
        seen.push_back(q.asInt(QStringLiteral("ID")));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(q.recNo(), 2);  // stays on the last row
    q.prior();
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.asInt(QStringLiteral("TWICE")), 4);
    q.prior();
    q.prior();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.asInt(QStringLiteral("ID")), 1);
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.asInt(QStringLiteral("ID")), 3);
    q.moveTo(1);
    EXPECT_EQ(q.asInt(QStringLiteral("ID")), 2);
    EXPECT_FALSE(q.bof() || q.eof());

    // An empty result: both ends at once, values null.
    q.open(tx, QStringLiteral("select ID from R where ID < 0"));
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.bof() && q.eof());
    EXPECT_TRUE(q.isNull(QStringLiteral("ID")));
    q.close();
    EXPECT_FALSE(q.isOpen());
    EXPECT_EQ(q.fieldCount(), 0);

    // System tables are read like any other.
    fb::Query tables(tx, QStringLiteral("select trim(RDB$RELATION_NAME) as NAME from RDB$RELATIONS"
                                        " where RDB$SYSTEM_FLAG = 0 and RDB$RELATION_NAME = upper(:N)"),
                     {{QStringLiteral("N"), QStringLiteral("r")}});
    ASSERT_EQ(tables.recordCount(), 1);
    EXPECT_EQ(tables.asString(QStringLiteral("NAME")), QStringLiteral("R"));
}

TEST_F(FbTest, TwoProcessesWorkOnOneLocalFile)
{
    exec(QStringLiteral("create table T (ID integer)"));
    // This process keeps the file open and writes while the other opens it and writes too.
    fb::Transaction mine(m_db, fb::TxParams::modify());
    mine.start();
    fb::execute(mine, QStringLiteral("insert into T (ID) values (1)"));

    QProcess peer;
    peer.start(QStringLiteral(FB_TEST_PEER), {QStringLiteral("insert"), m_path, QStringLiteral("2")});
    ASSERT_TRUE(peer.waitForFinished(60000));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    mine.commit();

    fb::Transaction view(m_db, fb::TxParams::view());
    view.start();
    fb::Query q(view, QStringLiteral("select ID from T order by ID"));
    ASSERT_EQ(q.recordCount(), 2);
    q.last();
    EXPECT_EQ(q.asInt(QStringLiteral("ID")), 2);
}

TEST_F(FbTest, EventsArriveInTheOwnersThreadAfterCommit)
{
    fb::Events events(m_db);
    events.setNames({QStringLiteral("RESULTS"), QStringLiteral("HEATS")});
    std::map<QString, int> got;
    QObject::connect(&events, &fb::Events::eventAlert, [&](const QString& name, int count) {
        EXPECT_EQ(QThread::currentThread(), events.thread());
        got[name] += count;
    });
    events.start();
    EXPECT_TRUE(events.isActive());

    fb::Transaction tx(m_db, fb::TxParams::modify());
    tx.start();
    const QString post = QStringLiteral("execute block as begin post_event 'RESULTS'; post_event 'OTHER'; end");
    fb::execute(tx, post);
    fb::execute(tx, post);
    tx.commit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return got[QStringLiteral("RESULTS")] == 2; }, 60000));

    // Queued again after each delivery; posts of another process arrive as well.
    QProcess peer;
    peer.start(QStringLiteral(FB_TEST_PEER), {QStringLiteral("post"), m_path, QStringLiteral("HEATS")});
    ASSERT_TRUE(peer.waitForFinished(60000));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return got[QStringLiteral("HEATS")] == 1; }, 60000));
    EXPECT_EQ(got[QStringLiteral("RESULTS")], 2);
    EXPECT_EQ(got.count(QStringLiteral("OTHER")), 0u);

    events.stop();
    EXPECT_FALSE(events.isActive());
    events.start();  // a new start needs no new names
    exec(QStringLiteral("execute block as begin post_event 'HEATS'; end"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return got[QStringLiteral("HEATS")] == 2; }, 60000));

    EXPECT_THROW(events.setNames(QStringList(16, QStringLiteral("E"))), fb::Error);
    m_db.close();  // cancels the request
    EXPECT_FALSE(events.isActive());
}

// ---------------------------------------------------------------- the watchdog

// A row that another attachment holds, a connection with a time limit whose update of that row waits for
// it, and a stand-in for the engine's cancel that the test holds back, lets through or leaves out.
class FbWatchdog : public FbTest {
protected:
    using Gate = std::binary_semaphore;
    // Bounds every wait of a test, so that a watchdog that never comes fails the test instead of hanging it.
    static constexpr std::chrono::seconds kBound{60};

    void SetUp() override
    {
        FbTest::SetUp();
        exec(QStringLiteral("create table T (ID integer)"));
        exec(QStringLiteral("insert into T values (1)"));
        m_holder.open(m_path, kUser, {});
        m_hold.start();
        fb::execute(m_hold, QStringLiteral("update T set ID = 2"));
    }
    void TearDown() override
    {
        fb::setCancelHook(m_previousHook);
        FbTest::TearDown();
    }
    void hook(fb::CancelHook h)
    {
        fb::CancelHook previous = fb::setCancelHook(std::move(h));
        if (!m_hooked)
            m_previousHook = std::move(previous);
        m_hooked = true;
    }
    // A connection with the time limit and a transaction that waits on locks for as long as it takes.
    struct Waiter {
        fb::Connection db;
        std::unique_ptr<fb::Transaction> tx;
    };
    std::unique_ptr<Waiter> waiter(int limitMs, std::optional<int> lockTimeout = std::nullopt)
    {
        auto w = std::make_unique<Waiter>();
        w->db.open(m_path, kUser, {});
        w->db.setCallTimeLimit(limitMs);
        w->tx = std::make_unique<fb::Transaction>(
            w->db, fb::TxParams{fb::Access::ReadWrite, fb::Isolation::ReadCommittedRecordVersion, true, lockTimeout});
        w->tx->start();
        return w;
    }
    // Lets the waiting update through.
    void release() { m_hold.rollback(); }

    fb::Connection m_holder;
    fb::Transaction m_hold{m_holder, fb::TxParams::modify()};

private:
    fb::CancelHook m_previousHook;
    bool m_hooked = false;
};

TEST_F(FbWatchdog, ACancelThatComesBackAfterItsCallEndedStopsNoLaterCall)
{
    // The first call's cancel is held back until the next call's own cancel is due, and then let through,
    // while the next call is under way; the next call's own cancel is left out.
    struct Gates {
        Gate firstSent{0}, nextDue{0}, firstBack{0};
        std::atomic<int> raises{0};
    };
    auto gates = std::make_shared<Gates>();
    hook([gates](fb::CancelKind kind, const std::function<void()>& cancel) {
        if (kind != fb::CancelKind::Raise)
            return cancel();
        if (++gates->raises > 1)
            return gates->nextDue.release();
        gates->firstSent.release();
        if (gates->nextDue.try_acquire_for(kBound))
            cancel();
        gates->firstBack.release();
    });
    exec(QStringLiteral("insert into T values (5)"));
    fb::Transaction second(m_holder, fb::TxParams::modify());
    second.start();
    fb::execute(second, QStringLiteral("update T set ID = 6 where ID = 5"));

    auto w = waiter(4000);
    int first = -1;
    std::thread call([&] { first = fb::execute(*w->tx, QStringLiteral("update T set ID = 3 where ID = 1")); });
    ASSERT_TRUE(gates->firstSent.try_acquire_for(kBound));
    // The watchdog has sent its cancel; the call gets its row and ends before the cancel is back.
    release();
    call.join();
    EXPECT_EQ(first, 1);

    // The next call waits for the other held row until its own cancel is due. The two seconds between the first
    // call's cancel and its limit hold what a busy machine needs from there to the next call's cancel (which must
    // come before that limit), and the next call's limit the room from its cancel to its cut: a second each.
    w->db.setCallTimeLimit(2000);
    int next = -1;
    std::thread nextCall([&] {
        try {
            next = fb::execute(*w->tx, QStringLiteral("update T set ID = 7 where ID = 5"));
        } catch (const fb::Error& e) {
            ADD_FAILURE() << "the next call was stopped: " << e.what();
        }
    });
    ASSERT_TRUE(gates->firstBack.try_acquire_for(kBound));
    second.rollback();
    nextCall.join();
    EXPECT_EQ(next, 1);
    w->tx->commit();
    EXPECT_FALSE(w->db.isBroken());
    EXPECT_EQ(count(QStringLiteral("T where ID in (3, 7)")), 2);
}

TEST_F(FbWatchdog, ACancelThatBlocksHoldsUpNeitherTheCutNorOtherCallsLimits)
{
    // Every polite cancel hangs, as one sent to a silent server can; the cuts go through.
    struct Gates {
        Gate end{0};
        std::atomic<int> back{0};
    };
    auto gates = std::make_shared<Gates>();
    hook([gates](fb::CancelKind kind, const std::function<void()>& cancel) {
        if (kind == fb::CancelKind::Abort)
            return cancel();
        if (gates->end.try_acquire_for(kBound))
            gates->end.release();
        ++gates->back;
    });
    auto first = waiter(600);
    auto second = waiter(1200);
    struct Outcome {
        bool timedOut = false;
        int cancelsBack = -1;
    };
    Outcome outcomes[2];
    const auto run = [&](Waiter& w, Outcome& outcome) {
        try {
            fb::execute(*w.tx, QStringLiteral("update T set ID = 3"));
        } catch (const fb::Error& e) {
            outcome.timedOut = e.timedOut();
        }
        outcome.cancelsBack = gates->back;
    };
    std::thread a([&] { run(*first, outcomes[0]); });
    std::thread b([&] { run(*second, outcomes[1]); });
    a.join();
    b.join();
    gates->end.release();
    for (const Outcome& outcome : outcomes) {
        EXPECT_TRUE(outcome.timedOut);
        EXPECT_EQ(outcome.cancelsBack, 0) << "a call ended only when its cancel came back";
    }
    EXPECT_TRUE(first->db.isBroken());
    EXPECT_TRUE(second->db.isBroken());
}

// A process ends while a polite cancel of its watchdog is still on its way, holding its attachment and reaching the
// client library again and again: the library's end neither waits for it nor goes under it, and the process ends.
TEST_F(FbWatchdog, AProcessThatEndsWhileACancelIsOnItsWayEndsWithoutACrash)
{
    QProcess peer;
    peer.start(QStringLiteral(FB_TEST_PEER), {QStringLiteral("cancel-at-end"), m_path});
    ASSERT_TRUE(peer.waitForFinished(60000));
    const std::string said = peer.readAllStandardError().toStdString();
    EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(peer.exitCode(), 0) << said;
    EXPECT_EQ(peer.readAllStandardOutput().toStdString(), "cut\n");
}

TEST_F(FbWatchdog, ACallThatSucceedsAfterTheCutLeavesTheConnectionBroken)
{
    // The polite cancel is lost; the cut reaches the engine only after the call got its row.
    hook([this](fb::CancelKind kind, const std::function<void()>&) {
        if (kind == fb::CancelKind::Abort)
            release();
    });
    auto w = waiter(600);
    EXPECT_EQ(fb::execute(*w->tx, QStringLiteral("update T set ID = 3")), 1);
    EXPECT_TRUE(w->db.isBroken());
    EXPECT_TRUE(w->db.brokenReason().startsWith(QStringLiteral("The database did not answer within 1 seconds")))
        << w->db.brokenReason().toStdString();
}

TEST_F(FbWatchdog, AWaitForALockAsLongAsTheTransactionAsksIsNoSilence)
{
    // The lock wait is longer than the time limit: it ends as the lock time-out the transaction asked for.
    // The engine tells a lock time-out up to a second or so late, later on a busy machine: the cancel comes
    // 2.5 s after it.
    auto w = waiter(4500, 5);
    try {
        fb::execute(*w->tx, QStringLiteral("update T set ID = 3"));
        FAIL() << "the held row was updated";
    } catch (const fb::Error& e) {
        EXPECT_FALSE(e.timedOut()) << e.what();
        EXPECT_TRUE(e.hasGdsCode(335544336)) << e.what();  // isc_deadlock: the lock conflict itself
    }
    EXPECT_FALSE(w->db.isBroken());
    EXPECT_EQ(fb::execute(*w->tx, QStringLiteral("update T set ID = ID where 1 = 0")), 0);
}

// A connection stopped from another thread while its call waits for a row, on a limit of minutes: the call
// is cancelled at once and says so, a later call is refused before it reaches the engine, and the rollback
// and the detach of closing still go through. It does not open again.
TEST_F(FbWatchdog, AStoppedConnectionCancelsItsCallAndRefusesTheNextButCloses)
{
    std::atomic<int> raises{0};
    hook([&raises](fb::CancelKind kind, const std::function<void()>& cancel) {
        raises += kind == fb::CancelKind::Raise ? 1 : 0;
        cancel();
    });
    auto w = waiter(600000);
    std::optional<fb::Error> failure;
    std::thread call([&] {
        try {
            fb::execute(*w->tx, QStringLiteral("update T set ID = 3"));
        } catch (const fb::Error& e) {
            failure = e;
        }
    });
    // The update waits for the held row.
    const auto waiting = [this] {
        fb::Transaction look(m_holder, fb::TxParams::view());
        look.start();
        return fb::Query(look, QStringLiteral("select count(*) N from MON$STATEMENTS where MON$STATE = 1"
                                              " and MON$ATTACHMENT_ID <> current_connection and MON$SQL_TEXT containing 'ID = 3'"))
                   .asInt(QStringLiteral("N"))
            > 0;
    };
    EXPECT_TRUE(QTest::qWaitFor(waiting, 60000));
    w->db.stop();
    call.join();
    ASSERT_TRUE(failure.has_value()) << "the call got the row";
    EXPECT_TRUE(failure->stopped()) << failure->what();
    EXPECT_FALSE(failure->timedOut());
    EXPECT_EQ(raises, 1);
    EXPECT_TRUE(w->db.isStopped());
    EXPECT_TRUE(w->db.isBroken());

    try {
        fb::execute(*w->tx, QStringLiteral("update T set ID = 4 where 1 = 0"));
        ADD_FAILURE() << "a statement ran on the stopped connection";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.stopped()) << e.what();
    }
    EXPECT_EQ(raises, 1) << "the refused call reached no engine";
    w->tx->rollback();
    EXPECT_NO_THROW(w->db.close());
    EXPECT_FALSE(w->db.isConnected());
    try {
        w->db.open(m_path, kUser, {});
        ADD_FAILURE() << "the stopped connection opened again";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.stopped()) << e.what();
    }
    release();
    EXPECT_EQ(count(QStringLiteral("T where ID = 1")), 1);
}

}  // namespace
