// The SQL helpers on a real meeting database: one-value reads, counts, probes, changes with commit
// or rollback, key numbers and the batch.
#include "DbTestFixture.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbEvents.h"
#include "db/ZDbUdfs.h"
#include "frame/Zstring.h"

#include <set>

using test::DbTest;

namespace {

// Drives the SQL helpers on a database of its own and checks the outcome twice: by what a helper
// returns and by what peek then reads from the tables. Rows a test needs beforehand go in through
// addTeam, so a fault in a helper under test does not spoil the setup. Tests that use the shared
// scratch objects end with expectScratchClean, which also has to hold after a failed statement.
class SqlHelpers : public DbTest {
protected:
    int teams() { return peek(QStringLiteral("select count(*) from TEAM")).toInt(); }
    // The values are bound and not written into the statement, so a name holding quotes goes in
    // unchanged.
    void addTeam(int no, const QString& name)
    {
        poke(QStringLiteral("insert into TEAM (TEAMNO, TEAMNAME) values (:NO, :NAME)"),
             {{QStringLiteral("NO"), no}, {QStringLiteral("NAME"), name}});
    }
    // The scratch objects are left as every helper must leave them.
    void expectScratchClean()
    {
        // The query and the modify statement are shared by the helpers. An open query, leftover
        // text or a running modify transaction would be carried into the next call, so these are
        // checked after failures as well as successes.
        const TdmdCoreDbs& module = *dmdCoreDbs();
        EXPECT_FALSE(module.oQryView->isOpen());
        EXPECT_TRUE(module.oQryView->sql().isEmpty());
        EXPECT_TRUE(module.oSqlMdfy->sql().isEmpty());
        EXPECT_FALSE(module.oTscMdfy.isActive());
    }
};

TEST_F(SqlHelpers, OneValueReadsBindTheirValuesAndGiveEmptyWithoutARow)
{
    // The name holds a single and a double quote. Pasted into the SQL text the single quote would
    // end the literal, so finding the row again below shows that the value was bound.
    addTeam(1, QStringLiteral("O'Brien \"AC\""));
    EXPECT_EQ(ZSqlXlatS(QStringLiteral("select TEAMNAME from TEAM where TEAMNO = :NO"), QStringLiteral("TEAMNAME"),
                        {{QStringLiteral("NO"), 1}}),
              "O'Brien \"AC\"");
    EXPECT_EQ(ZTableXlatI(QStringLiteral("TEAM"), QStringLiteral("TEAMNO"), QStringLiteral("TEAMNAME = :NAME"),
                          {{QStringLiteral("NAME"), QStringLiteral("O'Brien \"AC\"")}}),
              1);
    EXPECT_EQ(ZSqlXlatS(QStringLiteral("select TEAMNAME from TEAM where TEAMNO = 2"), QStringLiteral("TEAMNAME")), "");
    // A missing row gives 0 here, so a caller cannot tell it from a stored 0.
    EXPECT_EQ(ZSqlXlatI(QStringLiteral("select TEAMNO from TEAM where TEAMNO = 2"), QStringLiteral("TEAMNO")), 0);
    expectScratchClean();
}

TEST_F(SqlHelpers, AFailedOneValueReadShowsItsOwnPopupAndGivesEmpty)
{
    // TEAM has no column NOTHING, so the statement itself fails; the caller gets the same empty
    // text as for a missing row, and the popup makes the difference.
    EXPECT_EQ(ZSqlXlatS(QStringLiteral("select NOTHING from TEAM"), QStringLiteral("NOTHING")), "");
    const test::ShownPopup popup = takePopup();
    EXPECT_TRUE(popup.caption.contains(QStringLiteral("6761 ZSqlXlatS error")));
    EXPECT_TRUE(popup.text.contains(QStringLiteral("NOTHING")));
    EXPECT_EQ(popup.lines, QStringList({"select NOTHING from TEAM", ""}));
    expectScratchClean();
}

TEST_F(SqlHelpers, CountsAndTheirMisuses)
{
    addTeam(1, QStringLiteral("a"));
    addTeam(2, QStringLiteral("b"));
    // ZSqlNRecs reads the column NRECS, so the count has to carry that alias; the call with the
    // alias N further down is refused for that reason.
    EXPECT_EQ(ZSqlNRecs(QStringLiteral("select count(*) as NRECS from TEAM")), 2);
    // The count statement is built from the table and the condition. Of the teams 1 and 2 one is
    // above 1, hence 1.
    EXPECT_EQ(ZSqlCount(QStringLiteral("TEAM"), QStringLiteral("TEAMNO > :NO"), {{QStringLiteral("NO"), 1}}), 1);
    EXPECT_EQ(ZSqlRecCount(QStringLiteral("select * from TEAM")), 2);

    // The word nrecs stands where the condition belongs, and is recognised in lower case. The call
    // still goes on to open the query, which fails, so a second box follows and the result is -1,
    // which no real count can be.
    dialogs.expectErrorBox(756450, QStringLiteral("You meant to call ZSqlCount without the NRECS parameter."));
    dialogs.expectErrorBox(35766, QStringLiteral("Could not open query"));
    EXPECT_EQ(ZSqlCount(QStringLiteral("TEAM"), QStringLiteral("nrecs")), -1);
    // The failed open left a popup as well; it is taken here without a look at its content.
    takePopup();

    dialogs.expectErrorBox(3399, QStringLiteral("The sql must be of the form") + CR
                         + QStringLiteral("select count(*) as NRECS from <table> where <where>.") + CR + CR
                         + QStringLiteral("NOTE: The function ZSqlRecCount counts the number of") + CR
                         + QStringLiteral("      selected records. It does not return the number in \"NRECS\".") + CR
                         + CR + QStringLiteral("select count(*) as N from TEAM"));
    EXPECT_EQ(ZSqlNRecs(QStringLiteral("select count(*) as N from TEAM")), 0);

    dialogs.expectErrorBox(28852, QStringLiteral("You should call ZSqlCount(), not ZRecordCount()."));
    // A count statement gives one row, so counting its records gives 1 and not the 2 teams. The
    // double spaces, the line break and the lower-case alias show that the misuse is recognised
    // whatever the layout.
    EXPECT_EQ(ZRecordCount(QStringLiteral("select  count(*)  as nrecs" "\r\n" " from TEAM"), true), 1);
    EXPECT_EQ(ZRecordCount(QStringLiteral("select TEAMNO from TEAM"), false), 2);
    expectScratchClean();
}

TEST_F(SqlHelpers, ProbesOfTheSystemTables)
{
    // The name is trimmed and compared without regard to case: " team " finds TEAM.
    EXPECT_TRUE(ZTableExists(QStringLiteral(" team ")));
    EXPECT_FALSE(ZTableExists(QStringLiteral("NO_SUCH_TABLE")));
    EXPECT_TRUE(ZFieldExists(QStringLiteral("TEAM"), QStringLiteral("TEAMNAME")));
    EXPECT_FALSE(ZFieldExists(QStringLiteral("TEAM"), QStringLiteral("NOTHING")));
    EXPECT_EQ(ZFieldLength(QStringLiteral("TEAM"), QStringLiteral("TEAMNAME")), 32);
    EXPECT_TRUE(ZIndexExists(QStringLiteral("T_DEBUG_MARK_PARAMS")));
    EXPECT_FALSE(ZIndexExists(QStringLiteral("NO_SUCH_INDEX")));
    // The variants ending in InDbs take the connection to ask, here the one to the second
    // database, in place of the meeting database.
    EXPECT_TRUE(ZTableExistsInDbs(other(), QStringLiteral("PROGRAM")));
    EXPECT_TRUE(ZFieldExistsInDbs(other(), QStringLiteral("PROGRAM"), QStringLiteral("PROGRAMNO")));

    // Asking the length of a missing field is an error that names table and field, whereas
    // ZFieldExists above just answers false. The length is then 0.
    dialogs.expectErrorBox(7720, QStringLiteral("Check exist:") + CR + QStringLiteral("TEAM") + CR + QStringLiteral("NOTHING"));
    EXPECT_EQ(ZFieldLength(QStringLiteral("TEAM"), QStringLiteral("NOTHING")), 0);

    // This connection was not opened, so there are no system tables to ask: the probe reports the
    // connection and answers false.
    fb::Connection closed;
    dialogs.expectErrorBox(80899, QStringLiteral("Invalid database"));
    EXPECT_FALSE(ZTableExistsInDbs(closed, QStringLiteral("PROGRAM")));

    ZQuery query = ZQryViewCreate(QStringLiteral("select TEAMNO from TEAM"), true, false);
    EXPECT_TRUE(ZDataSetHasField(*query, QStringLiteral("teamno")));
    // TEAMNAME is a column of the table but not of this select, so the probe looks at the columns
    // of the query and not at the table.
    EXPECT_FALSE(ZDataSetHasField(*query, QStringLiteral("TEAMNAME")));
    expectScratchClean();
}

TEST_F(SqlHelpers, AChangeIsCommittedAndAFailedOneRolledBackWithItsPopup)
{
    // The name looks like the end of a statement followed by a delete. As a bound value it is
    // stored as plain text, and the count of 1 below shows that the row is there.
    EXPECT_TRUE(ZSqlExec(QStringLiteral("insert into TEAM (TEAMNO, TEAMNAME) values (:NO, :NAME)"),
                         {{QStringLiteral("NO"), 1}, {QStringLiteral("NAME"), QStringLiteral("x'); delete from TEAM; --")}}));
    EXPECT_EQ(teams(), 1);
    EXPECT_EQ(ZSqlExecRows(QStringLiteral("update TEAM set LEAGUE = 3")), 1);

    // The second row of the statement fails on the key: the first is undone with it.
    EXPECT_FALSE(ZSqlExec(QStringLiteral("insert into TEAM (TEAMNO) select 2 from RDB$DATABASE union all select 1 from RDB$DATABASE")));
    const test::ShownPopup popup = takePopup();
    EXPECT_EQ(popup.text, "Could not open dmdCoreDbs.oSqlMdfy");
    // The popup opens with a heading and closes with the failed statement; what the engine said
    // stands between them and is left unchecked.
    EXPECT_EQ(popup.lines.first(), "ERROR MESSAGE:");
    EXPECT_EQ(popup.lines.last(), "insert into TEAM (TEAMNO) select 2 from RDB$DATABASE union all select 1 from RDB$DATABASE");
    EXPECT_EQ(teams(), 1);
    // The mark of the failure stays in the tag of the shared statement, although its text is
    // emptied, as the next check shows.
    EXPECT_EQ(dmdCoreDbs()->oSqlMdfy->tag, 1);
    expectScratchClean();

    EXPECT_TRUE(ZEmptyTable(QStringLiteral("TEAM")));
    EXPECT_EQ(teams(), 0);
}

TEST_F(SqlHelpers, ExactlyOneRowOrNothing)
{
    addTeam(1, QStringLiteral("a"));
    addTeam(2, QStringLiteral("b"));
    // Without a condition the update touches both teams. The row count is reported first, then the
    // statement as not executed.
    dialogs.expectErrorBox(7769, QStringLiteral("Not 1 row affected but 2") + CR + QStringLiteral("update TEAM set TEAMNAME = 'z'"));
    dialogs.expectErrorBox(371276, QStringLiteral("Action not executed:") + CR + CR
                         + QStringLiteral("update TEAM set TEAMNAME = 'z'"));
    EXPECT_FALSE(ZSqlExec1(QStringLiteral("update TEAM set TEAMNAME = 'z'")));
    // The update did run before its rows were counted, so this proves that it was rolled back.
    EXPECT_EQ(peek(QStringLiteral("select count(*) from TEAM where TEAMNAME = 'z'")).toInt(), 0);
    EXPECT_TRUE(ZSqlExec1(QStringLiteral("update TEAM set TEAMNAME = 'y' where TEAMNO = 2")));
    EXPECT_EQ(peek(QStringLiteral("select TEAMNAME from TEAM where TEAMNO = 2")).toString(), "y");
    expectScratchClean();
}

TEST_F(SqlHelpers, ChangesInsideOneModifyTransaction)
{
    // ZSqlMdfyExec starts no transaction of its own, unlike ZSqlExec: ZSqlMdfyStart has to come
    // first, or the change is refused.
    dialogs.expectErrorBox(411198, QStringLiteral("oTscMdfy not in: did you want to commit"));
    EXPECT_FALSE(ZSqlMdfyExec(QStringLiteral("insert into TEAM (TEAMNO) values (1)")));
    dialogs.expectErrorBox(112233, QStringLiteral("_NOT_ active oTscMdfy.") + CR
                         + QStringLiteral("You should probably lose this ZSqlMdfyCommit; ."));
    EXPECT_FALSE(ZSqlMdfyCommit());

    ASSERT_TRUE(ZSqlMdfyStart());
    EXPECT_TRUE(ZSqlMdfyExec(QStringLiteral("insert into TEAM (TEAMNO) values (1)")));
    // Starts at a value no statement gives, so the 1 below must have been written by the call.
    int rows = -1;
    EXPECT_TRUE(ZSqlMdfyExecRows(QStringLiteral("insert into TEAM (TEAMNO) values (2)"), rows));
    EXPECT_EQ(rows, 1);
    // A single change may not ride on (and commit) the unfinished one.
    dialogs.expectErrorBox(337766, QStringLiteral("oTscMdfy already active"));
    // Refused before it runs. The open transaction keeps teams 1 and 2, and the rollback that
    // follows still has them to undo.
    EXPECT_FALSE(ZSqlExec(QStringLiteral("insert into TEAM (TEAMNO) values (3)")));
    EXPECT_TRUE(ZSqlMdfyRollback());
    EXPECT_EQ(teams(), 0);

    ASSERT_TRUE(ZSqlMdfyStart());
    // The exact-one variant leaves the transaction open like the others, so the commit below is
    // still needed.
    EXPECT_TRUE(ZSqlMdfyExec1(QStringLiteral("insert into TEAM (TEAMNO) values (4)")));
    EXPECT_TRUE(ZSqlMdfyCommit());
    EXPECT_EQ(teams(), 1);
    expectScratchClean();
}

TEST_F(SqlHelpers, CallersStatementsRunInTheirOwnChange)
{
    // The statement belongs to the caller and keeps its text between runs, so new values are
    // enough for the next one.
    ZStatement insert = ZSqlMdfyCreate(QStringLiteral("insert into TEAM (TEAMNO, TEAMNAME) values (:NO, 'n')"), false);
    insert->setParam(QStringLiteral("NO"), 1);
    EXPECT_TRUE(ZSqlRunExec(*insert));
    insert->setParam(QStringLiteral("NO"), 2);
    EXPECT_EQ(ZSqlRunExecRows(*insert), 1);
    insert->setParam(QStringLiteral("NO"), 3);
    EXPECT_TRUE(ZSqlRunOwnTscMdfy(*insert));
    EXPECT_EQ(teams(), 3);

    ZStatement update = ZSqlMdfyCreate(QStringLiteral("update TEAM set TEAMNAME = 'm'"), false);
    dialogs.expectErrorBox(7769, QStringLiteral("Not 1 row affected but 3"));
    EXPECT_FALSE(ZSqlRunExec1(*update));
    // The update reached three rows; none of them may keep the new name.
    EXPECT_EQ(peek(QStringLiteral("select count(*) from TEAM where TEAMNAME = 'm'")).toInt(), 0);

    // A failed statement in its own transaction is rolled back, not committed.
    insert->setParam(QStringLiteral("NO"), 1);
    // Team 1 is in the table already, so the insert fails on the key.
    EXPECT_FALSE(ZSqlRunOwnTsc(*insert));
    takePopup();
    EXPECT_EQ(insert->tag, 1);
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());

    ZStatement batch = ZSqlBatchCreate(QStringLiteral("delete from TEAM"), false);
    // The statement is tied to oTscBatch and not to oTscMdfy. That is reported, yet the delete is
    // carried out and the call succeeds.
    dialogs.expectErrorBox(287456, QStringLiteral("Transaction not oTscMdfy: oTscBatch"));
    EXPECT_TRUE(ZSqlRunOwnTscMdfy(*batch));
    EXPECT_EQ(teams(), 0);
}

TEST_F(SqlHelpers, EveryKeyNumberIsFreshAndComesFromTheReadTransaction)
{
    // A set drops duplicates, so its size is 5 only when the five numbers differ.
    std::set<int> numbers;
    for (int i = 0; i < 5; ++i)
        numbers.insert(ZNextNo());
    EXPECT_EQ(numbers.size(), 5u);
    EXPECT_TRUE(dmdCoreDbs()->oTscView.isActive());
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());
    // An unknown name throws to the caller and gives no number that could be taken for a key.
    EXPECT_THROW(ZNextNo(QStringLiteral("NOWHERE")), fb::Error);
}

TEST_F(SqlHelpers, AScriptOnTheBatchCommitsAsOneAndItsTriggersPostEvents)
{
    // Starting a batch while oTscView is off shows a box, as the last test of this class has it;
    // opening a query first avoids that.
    ZQuery view = ZQryViewCreate(QStringLiteral("select 1 from RDB$DATABASE"), true, false);  // starts oTscView
    ZQryFree(view);
    ASSERT_TRUE(ZSqlBatchStart());
    // The table is committed in a batch of its own before the next batch makes a trigger on it.
    EXPECT_TRUE(ZSqlBatchExec(QStringLiteral("create table T_TRGR_TEST ( DUMMYNO integer , MEETINGNO integer )")));
    EXPECT_TRUE(ZSqlBatchCommit());
    ASSERT_TRUE(ZSqlBatchStart());
    EXPECT_TRUE(ZCreatePostEventTrigger(QStringLiteral("T_TRGR_TEST"), QStringLiteral("TRIGGER_TEST"), QStringLiteral("TEST")));
    EXPECT_TRUE(ZSqlBatchCommit());
    EXPECT_TRUE(ZTriggerExists(QStringLiteral("TRIGGER_TEST")));

    ASSERT_TRUE(ZSqlBatchStart());
    EXPECT_TRUE(ZSqlBatchExec1(QStringLiteral("insert into T_TRGR_TEST (DUMMYNO) values (:NO)"), {{QStringLiteral("NO"), 1}}));
    // No row has number 9, so the delete affects 0 rows. The call fails but the batch stays open,
    // which is why the rollback after it succeeds.
    dialogs.expectErrorBox(529098, QStringLiteral("Not 1 affected, but 0") + CR + CR
                         + QStringLiteral("delete from T_TRGR_TEST where DUMMYNO = 9"));
    EXPECT_FALSE(ZSqlBatchExec1(QStringLiteral("delete from T_TRGR_TEST where DUMMYNO = 9")));
    EXPECT_TRUE(ZSqlBatchRollback());
    EXPECT_EQ(peek(QStringLiteral("select count(*) from T_TRGR_TEST")).toInt(), 0);

    ASSERT_TRUE(ZSqlBatchStart());
    EXPECT_TRUE(ZDropTrigger(QStringLiteral("TRIGGER_TEST")));
    EXPECT_TRUE(ZSqlBatchCommit());
    EXPECT_FALSE(ZTriggerExists(QStringLiteral("TRIGGER_TEST")));
    EXPECT_FALSE(dmdCoreDbs()->oTscBatch.isActive());
}

TEST_F(SqlHelpers, TheBatchTellsWhatStateItFinds)
{
    // The read transaction has not started yet; the batch is off.
    dialogs.expect(QStringLiteral("Batch: \"oTscBatch\" is already OFF"));
    // A batch call reports the state of the transactions it did not expect, one box for each,
    // before it refuses the statement.
    dialogs.expect(QStringLiteral("Batch: \"oTscView\" is already OFF"));
    dialogs.expectErrorBox(572012, QStringLiteral("Batch: \"oTscBatch\" NOWHERE!!"));
    EXPECT_FALSE(ZSqlBatchExec(QStringLiteral("delete from TEAM")));

    dialogs.expect(QStringLiteral("Batch: \"oTscView\" is already OFF"));
    ASSERT_TRUE(ZSqlBatchStart());
    // Started behind the helpers' back to bring about a modify transaction that overlaps the
    // batch.
    dmdCoreDbs()->oTscMdfy.start();
    dialogs.expect(QStringLiteral("Batch: \"oTscView\" is already OFF"));
    dialogs.expect(QStringLiteral("Batch: \"oTscMdfy\" is already ON!"));
    dialogs.expectErrorBox(411199, QStringLiteral("oTscMdfy active during a Batch-processing"));
    // The overlap is reported but does not stop the statement.
    EXPECT_TRUE(ZSqlBatchExec(QStringLiteral("delete from TEAM")));
    dmdCoreDbs()->oTscMdfy.rollback();
    EXPECT_TRUE(ZSqlBatchRollback());

    // The batch ended with the rollback above, so a second one has nothing to undo and says so.
    dialogs.expectErrorBox(61676, QStringLiteral("Could not roll back"));
    EXPECT_FALSE(ZSqlBatchRollback());
}

}  // namespace
