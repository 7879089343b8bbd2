// The unit of work: one modify transaction, reads that see its changes, single-row changes under a
// savepoint, and the report and rollback of a failure.
#include "db/DbTestFixture.h"
#include "db/UnitOfWork.h"
#include "frame/ZBatch.h"
#include "frame/ZWaiter.h"
#include "frame/Zpopup.h"
#include "frame/Zprogres.h"
#include "frame/Zstring.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Runs lambdas through db::inOneTransaction and checks the returned bool, the rows left in TEAM
// and the boxes or popups shown. Inside a lambda the statements go through db::exec, db::execOne,
// db::select or db::RowUpdate; once the unit has ended, the fixture's peek reads what was kept.
// Expected boxes are queued on dialogs before the unit runs, while the popup of a failed statement
// is fetched afterwards with takePopup. Several tests also look at oTscMdfy, which must be
// inactive again however the unit ended.
class UnitOfWork : public test::DbTest {
protected:
    int teams() { return peek(QStringLiteral("select count(*) from TEAM")).toInt(); }
    // The QVariant is returned unconverted so that a caller can tell a null name from an empty
    // one.
    QVariant nameOf(int teamNo)
    {
        return peek(QStringLiteral("select TEAMNAME from TEAM where TEAMNO = :NO"), {{QStringLiteral("NO"), teamNo}});
    }
    // No transaction is passed, so the insert belongs to the unit that is running; the tests call
    // it from inside a lambda. TEAMNAME stays null, which the savepoint test relies on.
    static void insertTeam(int no)
    {
        db::exec(QStringLiteral("insert into TEAM (TEAMNO) values (:NO)"), {{QStringLiteral("NO"), no}});
    }
    const QString failureText = QStringLiteral("The teams could not be written:");
};

TEST_F(UnitOfWork, CommitsEveryChangeTogetherAndItsReadsSeeThem)
{
    // No count can be -1, so a lambda that never ran would fail the check below.
    int seen = -1;
    EXPECT_TRUE(db::inOneTransaction(
        [&] {
            insertTeam(1);
            insertTeam(2);
            // Both inserts are still uncommitted here, so the count is 2 only if the read runs in
            // the unit's own transaction.
            seen = db::select(QStringLiteral("select count(*) as N from TEAM")).asInt(QStringLiteral("N"));
        },
        failureText));
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(teams(), 2);
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());
}

TEST_F(UnitOfWork, AFailedStatementIsReportedAndUndoesTheWholeUnit)
{
    // Held in a variable because the popup must end with exactly this text.
    const QString duplicate = QStringLiteral("insert into TEAM (TEAMNO) values (1)");
    bool reached = false;
    EXPECT_FALSE(db::inOneTransaction(
        [&] {
            insertTeam(1);
            db::exec(duplicate);
            // Not reached, because a failed db::exec leaves the lambda by an exception.
            reached = true;
        },
        failureText));
    EXPECT_FALSE(reached);
    EXPECT_EQ(takePopup().lines.last(), duplicate);
    EXPECT_EQ(teams(), 0);
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());

    // A failed read undoes the unit in the same way.
    EXPECT_FALSE(db::inOneTransaction(
        [&] {
            insertTeam(1);
            db::select(QStringLiteral("select NOTHING from TEAM"));
        },
        failureText));
    EXPECT_EQ(takePopup().lines.last(), QStringLiteral("select NOTHING from TEAM"));
    EXPECT_EQ(teams(), 0);
}

TEST_F(UnitOfWork, AChangeOfAnyOtherCountThanOneRowIsUndoneReportedAndTheUnitGoesOn)
{
    // With teams 1 and 2 present, :NO = 1 touches two rows, 3 touches none and 2 touches exactly
    // one, so one statement gives all three outcomes.
    const QString rename = QStringLiteral("update TEAM set TEAMNAME = :NAME where TEAMNO >= :NO");
    dialogs.expectErrorBox(7769, QStringLiteral("Not 1 row affected but 2") + CR + rename)
        .expectErrorBox(7769, QStringLiteral("Not 1 row affected but 0") + CR + rename);
    bool two = true;
    bool none = true;
    bool one = false;
    // True although two changes are refused: db::execOne answers false instead of throwing, so the
    // lambda runs to its end and the unit commits.
    EXPECT_TRUE(db::inOneTransaction(
        [&] {
            insertTeam(1);
            insertTeam(2);
            two = db::execOne(rename, {{QStringLiteral("NAME"), QStringLiteral("Both")}, {QStringLiteral("NO"), 1}});
            none = db::execOne(rename, {{QStringLiteral("NAME"), QStringLiteral("None")}, {QStringLiteral("NO"), 3}});
            one = db::execOne(rename, {{QStringLiteral("NAME"), QStringLiteral("Second")}, {QStringLiteral("NO"), 2}});
        },
        failureText));
    EXPECT_FALSE(two);
    EXPECT_FALSE(none);
    EXPECT_TRUE(one);
    EXPECT_EQ(teams(), 2);
    // "Both" had been written to this row and was taken back, while the inserts made before it
    // survived.
    EXPECT_TRUE(nameOf(1).isNull());
    EXPECT_EQ(nameOf(2).toString(), QStringLiteral("Second"));
}

TEST_F(UnitOfWork, ARowUpdateIsPreparedOnceAndAFailureUndoesTheUnit)
{
    EXPECT_TRUE(db::inOneTransaction(
        [&] {
            insertTeam(1);
            insertTeam(2);
            db::RowUpdate name(QStringLiteral("update TEAM set TEAMNAME = :NAME where TEAMNO = :NO"));
            // Unlike db::execOne, run hands back the row count and does not treat 0 as a failure:
            // teams 1 and 2 give 1, and the absent team 3 gives 0.
            for (const int no : {1, 2, 3})
                EXPECT_EQ(name.run({{QStringLiteral("NAME"), QStringLiteral("T%1").arg(no)}, {QStringLiteral("NO"), no}}),
                          no <= 2 ? 1 : 0);
        },
        failureText));
    EXPECT_EQ(nameOf(2).toString(), QStringLiteral("T2"));

    const QString broken = QStringLiteral("update TEAM set NOTHING = :NAME where TEAMNO = :NO");
    EXPECT_FALSE(db::inOneTransaction(
        [&] {
            insertTeam(3);
            db::RowUpdate wrong(broken);
            wrong.run({{QStringLiteral("NAME"), QStringLiteral("x")}, {QStringLiteral("NO"), 3}});
        },
        failureText));
    EXPECT_EQ(takePopup().lines.last(), broken);
    // Team 3 went with the failed unit; the two teams committed by the first unit remain.
    EXPECT_EQ(teams(), 2);
}

TEST_F(UnitOfWork, AnUnexpectedExceptionUndoesTheUnitAndIsShownAsAWarning)
{
    dialogs.expect(failureText + CR + QStringLiteral("no room left"));
    EXPECT_FALSE(db::inOneTransaction(
        [&] {
            insertTeam(1);
            // Not a database error, so this shows that other exceptions also end in a rollback and
            // do not escape to the caller.
            throw std::runtime_error("no room left");
        },
        failureText));
    EXPECT_EQ(teams(), 0);
    EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive());
}

TEST_F(UnitOfWork, ShowsItsBoxesOnlyAfterItHasEnded)
{
    // Each box comes after the commit, in the order asked, while the unit itself went on.
    const auto ended = [] { EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive()) << "a box came inside the unit"; };
    dialogs.expect(QStringLiteral("Team 1 has no name")).whenShown(ended).expectErrorBox(7769, QStringLiteral("Not 1 row"));
    // Starts at a value other than 0, so that the check for 0 proves the lambda got as far as
    // setting it.
    size_t shownInside = 99;
    EXPECT_TRUE(db::inOneTransaction(
        [&] {
            insertTeam(1);
            ZWarning(QStringLiteral("Team 1 has no name"));
            // There is no team 5, so no row changes and the second box is due after the warning.
            db::execOne(QStringLiteral("update TEAM set TEAMNAME = 'x' where TEAMNO = :NO"), {{QStringLiteral("NO"), 5}});
            insertTeam(2);
            shownInside = dialogs.boxes().size() + dialogs.beeps().size();
        },
        failureText));
    EXPECT_EQ(shownInside, 0u);
    EXPECT_EQ(teams(), 2);
    EXPECT_TRUE(dialogs.allUsed());

    // A failed statement's report comes after the rollback.
    int popupsInside = -1;
    EXPECT_FALSE(db::inOneTransaction(
        [&] {
            insertTeam(3);
            // Caught just to look at the popups between the failure and the rollback. It must be
            // thrown again, or the lambda would return normally and the unit would not count as
            // failed.
            try {
                db::exec(QStringLiteral("insert into TEAM (TEAMNO) values (1)"));
            } catch (const db::Abort&) {
                popupsInside = int(popups.size());
                throw;
            }
        },
        failureText));
    EXPECT_EQ(popupsInside, 0);
    EXPECT_EQ(takePopup().lines.last(), QStringLiteral("insert into TEAM (TEAMNO) values (1)"));
}

TEST_F(UnitOfWork, RefusesQuestionsAndEventProcessingAndIsUndone)
{
    // Each would wait for the user or let a timer's work in while the unit holds its rows.
    const struct {
        const char* what;
        std::function<void()> yield;
    } cases[] = {
        {"a question", [] { ZYesNo(QStringLiteral("Go on")); }},
        {"a wait window", [] { TWaiterScope waiter(QStringLiteral("Busy")); }},
        {"a progress window", [] { TProgressScope progress(QStringLiteral("Busy"), QString(), 3, 1, false); }},
        {"a batch step",
         [] {
             TBatchScope batch(QStringLiteral("Busy"), 1, 1);
             ZBatchStep();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Just the start of the text is fixed, which lets one expectation serve all the cases.
        dialogs.expectPrefix(failureText + CR + QStringLiteral("Programming error: "))
            .whenShown([] { EXPECT_FALSE(dmdCoreDbs()->oTscMdfy.isActive()); });
        bool after = false;
        EXPECT_FALSE(db::inOneTransaction(
            [&] {
                // Team 1 can be inserted again on each pass because the pass before was undone.
                insertTeam(1);
                c.yield();
                after = true;
            },
            failureText));
        EXPECT_FALSE(after);
        EXPECT_EQ(teams(), 0);
        EXPECT_TRUE(dialogs.allUsed());
    }
}

TEST_F(UnitOfWork, UnitsDoNotNest)
{
    dialogs.expectErrorBox(337766, QStringLiteral("oTscMdfy already active"));
    bool inner = true;
    EXPECT_TRUE(db::inOneTransaction(
        [&] {
            insertTeam(1);
            // Refused before its lambda runs, so team 2 is not written. The outer unit is unharmed
            // and commits team 1 alone.
            inner = db::inOneTransaction([] { insertTeam(2); }, QString());
        },
        failureText));
    EXPECT_FALSE(inner);
    EXPECT_EQ(teams(), 1);
}

}  // namespace
