// Error marks in T_DEBUG_MARK: written through ZError with bound values, bounded per group, and
// never able to hang the program on a lock.
#include "DbTestFixture.h"

#include "db/ZCoreDbs.h"
#include "frame/Zpopup.h"

using test::DbTest;

namespace {

// Both helpers pick rows by MARK_NO, so the tests give each case a number of its own.
class DebugMarkTable : public DbTest {
protected:
    int markCount(int number, const QString& shortMsg)
    {
        return peek(QStringLiteral("select MARK_COUNT from T_DEBUG_MARK where MARK_NO = :NO and SHORT_MSG = :S"),
                    {{QStringLiteral("NO"), number}, {QStringLiteral("S"), shortMsg}})
            .toInt();
    }
    int rows(int number)
    {
        return peek(QStringLiteral("select count(*) from T_DEBUG_MARK where MARK_NO = :NO"), {{QStringLiteral("NO"), number}})
            .toInt();
    }
};

TEST_F(DebugMarkTable, ZErrorRecordsItsMarkWithTheTextCleaned)
{
    // The text holds both kinds of quote, a line break and SQL. Cleaning drops the quotes and the
    // break without putting a space there, hence "quotedand", but keeps the semicolon and the
    // dashes.
    const QString text = QStringLiteral("It's \"quoted\"\r\nand broken; drop table TEAM;--");
    dialogs.expectError(4628).expectError(4628);
    ZError(4628, text);
    ZError(4628, text);
    const QString cleaned = QStringLiteral("Its quotedand broken; drop table TEAM;--");
    EXPECT_EQ(markCount(4628, cleaned), 2);
    // This select names only the number, so it relies on the two equal calls sharing one row with
    // count 2.
    EXPECT_EQ(peek(QStringLiteral("select APP_PREFIX || '/' || APP_VERSION || '/' || MARK_TYPE || '/' || LONG_MSG "
                                  "from T_DEBUG_MARK where MARK_NO = 4628"))
                  .toString(),
              QStringLiteral("MPFL/24.314/ERROR/") + cleaned);
    EXPECT_FALSE(dmdCoreDbs()->oTscDebug.isActive());

    dialogs.expectError(1000000);
    ZError(1000000, QStringLiteral("big"));
    EXPECT_EQ(peek(QStringLiteral("select MARK_TYPE from T_DEBUG_MARK where MARK_NO = 1000000")).toString(), "NUMERR");
}

TEST_F(DebugMarkTable, TwoHundredTextsOfOneNumberAreEnough)
{
    fb::Transaction fill(other(), fb::TxParams::modify());
    fill.start();
    for (int i = 0; i < 200; ++i)
        fb::execute(fill,
                    QStringLiteral("insert into T_DEBUG_MARK (MARK_NO, MARK_TYPE, APP_PREFIX, APP_VERSION, SHORT_MSG, "
                                   "LONG_MSG, MARK_COUNT) values (77, 'ERROR', 'MPFL', '24.314', :S, :S, 1)"),
                    {{QStringLiteral("S"), QStringLiteral("text %1").arg(i)}});
    // Without this commit the transaction behind ZError would not see the 200 rows.
    fill.commit();

    dialogs.expectError(77).expectError(77);
    ZError(77, QStringLiteral("text 0"));  // even a known text only counts on the "-enough-" row now
    ZError(77, QStringLiteral("another text"));
    // 200 texts plus one shared "-enough-" row make 201. Both calls count there, so "text 0" keeps
    // its 1.
    EXPECT_EQ(rows(77), 201);
    EXPECT_EQ(markCount(77, QStringLiteral("-enough-")), 2);
    EXPECT_EQ(markCount(77, QStringLiteral("text 0")), 1);
}

TEST_F(DebugMarkTable, ALockedMarkIsGivenUpAfterAShortWaitNotWaitedForForEver)
{
    dialogs.expectError(55);
    ZError(55, QStringLiteral("locked"));
    fb::Transaction holder(other(), fb::TxParams::modify());
    holder.start();
    // The update stays uncommitted, so the row remains locked while ZError tries to raise its
    // count.
    fb::execute(holder, QStringLiteral("update T_DEBUG_MARK set MARK_COUNT = 9 where MARK_NO = 55"));

    dialogs.expect(QStringLiteral("Failure 55 : Incrementing"));
    dialogs.expectError(55);
    ZError(55, QStringLiteral("locked"));
    EXPECT_FALSE(dmdCoreDbs()->oTscDebug.isActive());
    // The rollback discards the 9. The 1 left comes from the first ZError, which shows that the
    // second one added nothing.
    holder.rollback();
    EXPECT_EQ(markCount(55, QStringLiteral("locked")), 1);
}

TEST_F(DebugMarkTable, NoMarkWithoutAConnection)
{
    // Two stages are covered: first the module exists with its connection closed, then the module
    // itself is gone. The error dialog must appear in both.
    dmdCoreDbs()->dbsCore.close();
    dialogs.expectError(66);
    ZError(66, QStringLiteral("offline"));
    ZCoreDbsFree();
    dialogs.expectError(67);
    ZError(67, QStringLiteral("after release"));
    EXPECT_EQ(rows(66) + rows(67), 0);
}

}  // namespace
