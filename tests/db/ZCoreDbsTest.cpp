// The core database module: creation and release, factories, opening checks, the read transaction
// and dataset navigation, on a real meeting database.
#include "DbTestFixture.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "frame/ZDebugMark.h"
#include "frame/Zstring.h"

using test::DbTest;

namespace {

// Exercises the module behind dmdCoreDbs and the free ZQry, ZSql and ZDataSet routines against a
// live Firebird database, checking both the resulting state and the numbered error boxes. Test
// rows are mostly written with poke, and openTeams supplies a named query on the read transaction
// whose owner and name turn up in the messages. A box is queued on dialogs before the call that
// raises it. Many of the routines report a misuse and still carry on, so the tests check the
// return value separately from the box.
class CoreDbs : public DbTest {
protected:
    // Teams 10, 20, ... with names "T1", "T2", ...
    void addTeams(int count)
    {
        // Steps of ten leave keys such as 35 free for searches that must find nothing.
        for (int i = 1; i <= count; ++i)
            poke(QStringLiteral("insert into TEAM (TEAMNO, TEAMNAME) values (:NO, :NAME)"),
                 {{QStringLiteral("NO"), i * 10}, {QStringLiteral("NAME"), QStringLiteral("T%1").arg(i)}});
    }
    ZQuery openTeams()
    {
        // The first flag opens the query at once; the second asks for the wide form, which is
        // refused without the first.
        ZQuery query = ZQryViewCreate(QStringLiteral("select TEAMNO, TEAMNAME from TEAM order by TEAMNO"), true, true);
        // Set after the opening, so an error during creation cannot name the query; later messages
        // quote it as frmTest.qryTeams.
        query->setOwnerName(QStringLiteral("frmTest"));
        query->setName(QStringLiteral("qryTeams"));
        return query;
    }
};

TEST_F(CoreDbs, CreatedOnceFreedOnceAndTheMarkStoreLivesWithIt)
{
    TdmdCoreDbs* first = dmdCoreDbs();
    EXPECT_NE(ZDebugMarkStore(), nullptr);
    EXPECT_FALSE(first->oEvents.isActive());
    // A second creation is refused with an error and leaves the existing module in place, as the
    // pointer comparison shows.
    dialogs.expectError(82388);
    EXPECT_FALSE(ZCoreDbsCreate());
    EXPECT_EQ(dmdCoreDbs(), first);
    EXPECT_EQ(ZCurrentDbsName(), path);

    ZCoreDbsFree();
    EXPECT_EQ(dmdCoreDbs(), nullptr);
    EXPECT_EQ(ZDebugMarkStore(), nullptr);
    // Collects the captions of opened windows alone, so that closing events do not disturb the
    // expected order.
    QStringList captions;
    for (const ui::WindowEvent& event : dialogs.windows())
        if (event.action == ui::WindowAction::Open)
            captions << event.caption;
    EXPECT_EQ(captions, QStringList({"Closing the database", "Freeing the database"}));
    // With the module already gone, a second release reports an error and does nothing more.
    dialogs.expectError(8248);
    ZCoreDbsFree();
}

TEST_F(CoreDbs, TheNameOfADisconnectedDatabaseComesAfterItsError)
{
    // Closed underneath the module, so the name has to come from something other than a live
    // connection.
    dmdCoreDbs()->dbsCore.close();
    dialogs.expectError(3652089);
    EXPECT_EQ(ZCurrentDbsName(), path);
}

TEST_F(CoreDbs, QueriesThatOutliveTheModuleAreUnboundNotLeftDangling)
{
    ZQuery query = openTeams();
    ASSERT_TRUE(query->isOpen());
    // The query is still held by the test. Releasing the module closes it and clears its
    // transaction pointer, so freeing it afterwards does not reach into a destroyed transaction.
    ZCoreDbsFree();
    EXPECT_FALSE(query->isOpen());
    EXPECT_EQ(query->transaction(), nullptr);
    // Takes the owning pointer by reference and leaves it null.
    ZQryFree(query);
    EXPECT_EQ(query, nullptr);
}

TEST_F(CoreDbs, TheTransactionsKeepTheirRoles)
{
    TdmdCoreDbs& module = *dmdCoreDbs();
    // The read transaction reads only.
    module.oTscView.start();
    EXPECT_THROW(fb::execute(module.oTscView, QStringLiteral("insert into TEAM (TEAMNO) values (1)")), fb::Error);
    // A failed statement does not end its transaction, so it has to be rolled back here.
    module.oTscView.rollback();

    // A lock conflict on a change is an immediate error, not a wait.
    fb::Transaction holder(other(), fb::TxParams::modify());
    holder.start();
    fb::execute(holder, QStringLiteral("insert into TEAM (TEAMNO) values (7)"));
    module.oTscMdfy.start();
    // Key 7 is held by an uncommitted insert. If this transaction waited, the test would hang,
    // since the holder is rolled back further down on the same thread.
    EXPECT_THROW(fb::execute(module.oTscMdfy, QStringLiteral("insert into TEAM (TEAMNO) values (7)")), fb::Error);
    module.oTscMdfy.rollback();
    holder.rollback();
}

TEST_F(CoreDbs, AQueryBoundToTheModifyTransactionIsReportedAndStillOpens)
{
    TdmdCoreDbs& module = *dmdCoreDbs();
    // Bound to the modify transaction on purpose, where queries belong on oTscView.
    ZQuery query = ZQryCreate(module.dbsCore, module.oTscMdfy, QStringLiteral("select count(*) as NRECS from TEAM"),
                              false, false);
    query->setOwnerName(QStringLiteral("frmTest"));
    query->setName(QStringLiteral("qryWrong"));
    module.oTscMdfy.start();
    // Two separate checks notice the wrong transaction, and their boxes come in this order.
    // Neither stops the opening, which still returns true.
    dialogs.expectErrorBox(578349, QStringLiteral("frmTest.qryWrong  is connected to  dmdCoreDbs.oTscMdfy: ")
                         + CR + QStringLiteral("it should be oTscView.") + CR + CR);
    dialogs.expectErrorBox(446568, QStringLiteral("Qry - qryWrong : Not tscCore") + CR + CR);
    EXPECT_TRUE(ZQryOpen(*query, false));
    ZQryFree(query);
    module.oTscMdfy.rollback();
}

TEST_F(CoreDbs, ProgrammerErrorsOfTheFactoriesAndTheOpeningRoutines)
{
    // The factory still returns a query object, so a caller has to ask isOpen to learn that the
    // opening was refused.
    dialogs.expectErrorBox(6391, QStringLiteral("Cannot open an empty SQL"));
    ZQuery empty = ZQryViewCreate(QString(), true, false);
    EXPECT_FALSE(empty->isOpen());

    dialogs.expectErrorBox(6392, QStringLiteral("WIDE but not OPEN") + CR + QStringLiteral("select 1 from RDB$DATABASE"));
    ZQuery wide = ZQryViewCreate(QStringLiteral("select 1 from RDB$DATABASE"), false, true);
    EXPECT_FALSE(wide->isOpen());

    ZQuery teams = openTeams();
    // Opening an open query is reported but returns true, since the query is open either way.
    dialogs.expectErrorBox(1932, QStringLiteral("Already open: close to re-open") + CR + QStringLiteral("qryTeams") + CR
                         + teams->sql());
    EXPECT_TRUE(ZQryOpen(*teams, false));
    teams->close();
    // Closing keeps the statement, so the query still has the text from its creation. The routine
    // reports that, then replaces the text and opens the new one.
    dialogs.expectErrorBox(587233, QStringLiteral("The query already has a SQL: ") + CR
                         + QStringLiteral("frmTest.qryTeams") + CR + teams->sql());
    EXPECT_TRUE(ZQryOpenSql(*teams, QStringLiteral("select TEAMNO from TEAM"), false));
    EXPECT_EQ(teams->sql(), "select TEAMNO from TEAM");

    // The query is open from the call before, which is what this box complains about.
    dialogs.expectErrorBox(8004, QStringLiteral("Already open: close and re-open") + CR + QStringLiteral("frmTest.qryTeams"));
    EXPECT_TRUE(ZDataSetOpen(*teams, false));
    // The first close is silent. The two after it find the query closed, and each routine reports
    // that with its own number and its own spacing around the dot.
    ZQryClose(*teams);
    dialogs.expectErrorBox(1931, QStringLiteral("Already closed") + CR + QStringLiteral("frmTest . qryTeams"));
    ZQryClose(*teams);
    dialogs.expectErrorBox(1930, QStringLiteral("Already closed") + CR + QStringLiteral("frmTest.qryTeams"));
    ZDataSetClose(*teams);
}

TEST_F(CoreDbs, AFailingSelectShowsTheStatementPopupAndLeavesTheQueryClosed)
{
    // The carriage return splits the statement over two lines, and the popup must show it split in
    // the same way.
    ZQuery query = ZQryViewCreate(QStringLiteral("select NO_SUCH_COLUMN" "\r" "  from TEAM"), true, false);
    EXPECT_FALSE(query->isOpen());
    const test::ShownPopup popup = takePopup();
    EXPECT_TRUE(popup.caption.contains(QStringLiteral("674421")));
    // The name is missing before the full stop because the factory opens the query before a caller
    // can name it.
    EXPECT_EQ(popup.text, "Could not open .");
    // The least possible is five: the heading, one line of error text, the dashes and the two
    // lines of the statement.
    ASSERT_GE(popup.lines.size(), 5);
    EXPECT_EQ(popup.lines.first(), "ERROR MESSAGE:");
    EXPECT_TRUE(popup.lines.join(CR).contains(QStringLiteral("NO_SUCH_COLUMN"))) << popup.lines.join(CR).toStdString();
    EXPECT_EQ(popup.lines.mid(popup.lines.size() - 3),
              QStringList({QString(38, QLatin1Char('-')), "select NO_SUCH_COLUMN", "  from TEAM"}));
}

TEST_F(CoreDbs, ParametersAreBoundByNameAndWrongOnesAreReported)
{
    addTeams(3);
    ZQuery query = ZQryViewCreate(QStringLiteral("select TEAMNAME from TEAM where TEAMNO = :NO or TEAMNAME = :NAME"),
                                  false, false);
    // The second value contains a quote and a condition that holds for every row. Pasted into the
    // statement it would match all three teams; bound as a parameter it is plain text that matches
    // no name, so team 20 alone is found.
    EXPECT_TRUE(ZQryOpenWithParams(*query, {"NO", "NAME"}, {20, QStringLiteral("T3' or 1=1 --")}, true));
    EXPECT_EQ(query->recordCount(), 1);
    EXPECT_EQ(query->asString(QStringLiteral("TEAMNAME")), "T2");
    query->close();
    // A QChar is accepted as a value too; neither 0 nor "x" occurs in the table.
    EXPECT_TRUE(ZQryOpenWithParams(*query, {"NO", "NAME"}, {0, QChar('x')}, false));
    EXPECT_EQ(query->recordCount(), 0);
    query->close();

    // A double is not among the supported kinds of value. It is reported by its type name, and the
    // query is opened all the same.
    dialogs.expectErrorBox(6582, QStringLiteral("Not catered for:double"));
    EXPECT_TRUE(ZQryOpenWithParams(*query, {"NO"}, {2.5}, false));
    query->close();

    ZQuery plain = ZQryViewCreate(QStringLiteral("select TEAMNO from TEAM"), false, false);
    plain->setOwnerName(QStringLiteral("frmTest"));
    plain->setName(QStringLiteral("qryPlain"));
    // The statement has no parameter to take the value. That is reported, and the query then opens
    // without it.
    dialogs.expectErrorBox(454525, QStringLiteral("No Parameters: adjust the query to qreate the params:  frmTest.qryPlain"));
    EXPECT_TRUE(ZQryOpenWithParam(*plain, QStringLiteral("NO"), 10, false));
}

TEST_F(CoreDbs, CommittingTheReadTransactionShowsOthersChangesAndClosesItsQueries)
{
    addTeams(1);
    ZQuery teams = openTeams();
    ASSERT_EQ(teams->recordCount(), 1);
    // Added after the query was opened, so its loaded rows still number one.
    poke(QStringLiteral("insert into TEAM (TEAMNO, TEAMNAME) values (99, 'Other')"));

    // The commit closes the queries of the read transaction, so it warns of the one still open and
    // then gives the counts before and after, 1 and 0.
    dialogs.expectErrorBox(398954, QStringLiteral("Lose this \"ZCmtTscView\" : There are 1 open tables."));
    dialogs.expectErrorBox(429892, CR + QStringLiteral("Open before ZCmtTscView: 1") + CR
                         + QStringLiteral("Open after  ZCmtTscView: 0"));
    ZCmtTscView();
    EXPECT_FALSE(teams->isOpen());
    // The read transaction is active again after the commit, but the query stays closed until its
    // owner reopens it; then it holds both rows.
    EXPECT_TRUE(dmdCoreDbs()->oTscView.isActive());
    EXPECT_TRUE(ZQryOpen(*teams, true));
    EXPECT_EQ(teams->recordCount(), 2);
}

TEST_F(CoreDbs, ALeftoverChangeIsReportedAndRolledBackNeverCommitted)
{
    TdmdCoreDbs& module = *dmdCoreDbs();
    module.oTscMdfy.start();
    fb::execute(module.oTscMdfy, QStringLiteral("insert into TEAM (TEAMNO, TEAMNAME) values (5, 'half')"));
    module.oTscBatch.start();
    dialogs.expectErrorBox(325114, QStringLiteral("Did _NOT_ expect oTscMdfy  active!"));
    dialogs.expectErrorBox(325112, QStringLiteral("Did _NOT_ expect oTscBatch active!"));
    // True means that something was left active. Both transactions are rolled back, so the same
    // call at the end of the test finds nothing and returns false.
    EXPECT_TRUE(ZCheckNoMdfyOrBatchActive());
    EXPECT_FALSE(module.oTscMdfy.isActive());
    EXPECT_FALSE(module.oTscBatch.isActive());
    EXPECT_EQ(peek(QStringLiteral("select count(*) from TEAM where TEAMNO = 5")).toInt(), 0);
    EXPECT_FALSE(ZCheckNoMdfyOrBatchActive());
}

TEST_F(CoreDbs, StatementChecksNameTheirNumbers)
{
    // Created for the batch transaction, so the check for oTscMdfy fails: one box says where to
    // connect it, the other names the statement.
    ZStatement batch = ZSqlBatchCreate(QStringLiteral("update TEAM set TEAMNAME = 'x'"), false);
    batch->setOwnerName(QStringLiteral("frmTest"));
    batch->setName(QStringLiteral("sqlBatch"));
    dialogs.expectErrorBox(659875, QStringLiteral("Connect frmTest.sqlBatch to dmdCoreDbs.oTscMdfy"));
    dialogs.expectErrorBox(446544, QStringLiteral("Sql - sqlBatch : Not oTscMdfy"));
    EXPECT_FALSE(ZCheckSqlOnTscMdfy(*batch));

    // Built directly with null pointers, because the factories would bind it to a transaction.
    ZStatement loose = std::make_unique<TZSql>(nullptr, nullptr, QString(), QStringLiteral("sqlLoose"));
    dialogs.expectErrorBox(443908, QStringLiteral("oSql sqlLoose is nil"));
    EXPECT_FALSE(ZCheckSqlOnTscMdfy(*loose));
    ZQuery unbound = std::make_unique<TZQuery>(nullptr, nullptr, QString(), QStringLiteral("qryLoose"));
    dialogs.expectErrorBox(855116, QStringLiteral("Qry - qryLoose : has no transaction (yet).") + CR
                         + QStringLiteral("Select the TQuery for the TDataSource") + CR
                         + QStringLiteral("or the Database for the Table") + CR + CR);
    EXPECT_FALSE(ZCheckQryOnTscView(*unbound));
    // Like ZQryFree, this empties the caller's pointer.
    ZSqlFree(batch);
    EXPECT_EQ(batch, nullptr);
}

TEST_F(CoreDbs, AStatementExecutedAtCreationCommitsOrRollsBackAndTellsByItsTag)
{
    // The factory returns the statement itself, so the outcome is left in the tag: 0 for executed
    // and committed, 1 for failed or refused.
    ZStatement done = ZSqlMdfyCreate(QStringLiteral("insert into TEAM (TEAMNO, TEAMNAME) values (1, 'one')"), true);
    EXPECT_EQ(done->tag, 0);
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());
    EXPECT_EQ(peek(QStringLiteral("select count(*) from TEAM")).toInt(), 1);

    // TEAMNO 1 is already taken, so this insert fails; its own transaction is rolled back and the
    // first row stays.
    ZStatement failed = ZSqlMdfyCreate(QStringLiteral("insert into TEAM (TEAMNO, TEAMNAME) values (1, 'again')"), true);
    EXPECT_EQ(failed->tag, 1);
    EXPECT_TRUE(takePopup().lines.join(CR).contains(QStringLiteral("again")));
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());

    // Another routine's unfinished change is never committed along with ours.
    dmdCoreDbs()->oTscMdfy.start();
    fb::execute(dmdCoreDbs()->oTscMdfy, QStringLiteral("insert into TEAM (TEAMNO) values (2)"));
    dialogs.expectErrorBox(322090, QStringLiteral("Already oTscMdfy"));
    ZStatement refused = ZSqlMdfyCreate(QStringLiteral("insert into TEAM (TEAMNO) values (3)"), true);
    EXPECT_EQ(refused->tag, 1);
    // The refusal left the other change pending, so whoever started it has to end it. Neither team
    // 2 nor team 3 remains.
    dmdCoreDbs()->oTscMdfy.rollback();
    EXPECT_EQ(peek(QStringLiteral("select count(*) from TEAM")).toInt(), 1);
}

TEST_F(CoreDbs, LocatingAndRelocatingKeepTheCurrentRow)
{
    addTeams(4);
    ZQuery teams = openTeams();
    int scrolls = 0;
    // Counts the notifications, to show that a search does not fire one for each row it passes.
    teams->afterScroll = [&](TZQuery&) { ++scrolls; };

    EXPECT_TRUE(ZDataSetLocateInt(*teams, QStringLiteral("TEAMNO"), 30, true));
    EXPECT_EQ(teams->asInt(QStringLiteral("TEAMNO")), 30);
    EXPECT_EQ(scrolls, 1);  // once after the search, not per row
    EXPECT_FALSE(ZDataSetLocateInt(*teams, QStringLiteral("TEAMNO"), 35, true));

    // Positions count from 0, so this is the third row, team 30.
    teams->moveTo(2);
    // With the fourth argument true, the key "0" stands for the row that is current now, so team
    // 30 is found again. With false, as further down, the same key is refused.
    EXPECT_TRUE(ZDataSetRelocate(*teams, QStringLiteral("TEAMNO"), QStringLiteral("0"), true, true));
    EXPECT_EQ(teams->asInt(QStringLiteral("TEAMNO")), 30);
    EXPECT_TRUE(ZDataSetRelocateInt(*teams, QStringLiteral("TEAMNO"), 10, true, false));
    EXPECT_EQ(teams->recNo(), 0);

    dialogs.expectErrorBox(5788, QStringLiteral("Relocating 0 does not make sense") + CR + QStringLiteral("frmTest.qryTeams"));
    EXPECT_FALSE(ZDataSetRelocate(*teams, QStringLiteral("TEAMNO"), QStringLiteral("0"), false, true));
    dialogs.expectErrorBox(2338, QStringLiteral("KeyField not supplied:") + CR + QStringLiteral("frmTest.qryTeams"));
    EXPECT_FALSE(ZDataSetRelocate(*teams, QString(), QStringLiteral("10"), false, true));
    // No team 77 exists, so the position cannot be restored and the message quotes the key that
    // was looked for.
    dialogs.expectErrorBox(3457, QStringLiteral("Lost the current record: frmTest.qryTeams") + CR + QStringLiteral("77"));
    EXPECT_FALSE(ZDataSetRelocateIntSwapped(*teams, QStringLiteral("TEAMNO"), 77, true, false));

    teams->moveTo(1);
    // Five rows on from position 1 would be 6, past the last position, 3. The row stays where it
    // was instead of stopping at the end.
    ZDataSetMoveBy(*teams, QStringLiteral("TEAMNO"), 5, false);
    EXPECT_EQ(teams->recNo(), 1);
    ZDataSetMoveForward(*teams, QStringLiteral("TEAMNO"), 5);
    EXPECT_EQ(teams->recNo(), 1);
}

TEST_F(CoreDbs, ReopeningAfterADeleteMakesANeighbourCurrent)
{
    addTeams(3);
    ZQuery teams = openTeams();
    // The last row goes: the one before it becomes current.
    teams->moveTo(2);
    // Deleted behind the query's back: its loaded rows still include team 30, which the reopening
    // needs in order to find the neighbour.
    poke(QStringLiteral("delete from TEAM where TEAMNO = 30"));
    ZDataSetReopenAfterDelete(*teams, QStringLiteral("TEAMNO"), 30, true, true);
    EXPECT_EQ(teams->recordCount(), 2);
    EXPECT_EQ(teams->asInt(QStringLiteral("TEAMNO")), 20);

    // A middle row goes: the one after it becomes current.
    teams->moveTo(0);
    poke(QStringLiteral("delete from TEAM where TEAMNO = 10"));
    // The key 0 again means the current row, team 10; the row that followed it, team 20, takes
    // over.
    ZDataSetReopenAfterDelete(*teams, QStringLiteral("TEAMNO"), 0, true, true);
    EXPECT_EQ(teams->asInt(QStringLiteral("TEAMNO")), 20);

    // Key 55 was not among the loaded rows, so there is no place from which to pick a neighbour.
    // The routine has to be called before the query is refreshed.
    dialogs.expectErrorBox(376893, QStringLiteral("Expected the deleted record still present"));
    ZDataSetReopenAfterDelete(*teams, QStringLiteral("TEAMNO"), 55, true, true);
}

TEST_F(CoreDbs, QueriesServeAsCursorsWithTextsAndKinds)
{
    poke(QStringLiteral("insert into TEAM (TEAMNO, TEAMNAME, LEAGUE) values (4, null, 2)"));
    // One column each of integer, text, date and decimal, so that a single row covers the
    // conversions.
    ZQuery query = ZQryViewCreate(
        QStringLiteral("select TEAMNO, TEAMNAME, cast('2024-03-05' as date) as D, 1.5 as F from TEAM"), true, true);
    // Used through the base type, as code that knows nothing of queries would use it.
    ZDataSet& cursor = *query;
    ASSERT_TRUE(cursor.isOpen());
    EXPECT_EQ(cursor.fieldCount(), 4);
    // The lookup ignores case: the lower-case name finds TEAMNAME at position 1.
    EXPECT_EQ(cursor.fieldIndex(QStringLiteral("teamname")), 1);
    EXPECT_EQ(cursor.fieldKind(0), ZDataSet::FieldKind::Integer);
    EXPECT_EQ(cursor.fieldKind(2), ZDataSet::FieldKind::Date);
    EXPECT_EQ(cursor.fieldText(0), "4");
    EXPECT_TRUE(cursor.fieldIsNull(1));
    // A null reads as an empty text, so fieldIsNull is the way to tell the two apart.
    EXPECT_EQ(cursor.fieldText(1), "");
    EXPECT_EQ(cursor.fieldText(2), "2024/03/05");
    EXPECT_EQ(cursor.fieldText(3), "1.5");
    EXPECT_EQ(ZCountOpenDataSets(), 1);
}

}  // namespace
