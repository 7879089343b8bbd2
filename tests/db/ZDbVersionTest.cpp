// The schema version warning and the refusal of a database of the old format.
#include "DbTestFixture.h"

#include "db/ZDbVersion.h"
#include "db/ZDbsConnect.h"
#include "frame/Zstring.h"

using test::DbTest;

namespace {

// Builds the warning without its closing " ?", because it is used in two ways: the first question
// adds the mark to it, and the second puts "ARE YOU SURE" in front as well. The path stands on a
// line of its own, so it must be the exact name passed to the call.
QString warningText(const QString& appVersion, const QString& dbsName)
{
    return QStringLiteral("The database is not up to date for this app.") + CR + CR
        + QStringLiteral("It might not be a good idea continue with this app connected") + CR
        + QStringLiteral("to a database not at least matching the version of this app.") + CR
        + QStringLiteral("THIS APP DO NOT UPDATE THE DATABASE.") + CR + CR + QStringLiteral("The main app will update the database.")
        + CR + QStringLiteral("A version of the main app equal to or later") + CR + QStringLiteral("than this app (")
        + appVersion + QStringLiteral(") will solve the problem.") + CR + CR
        + QStringLiteral("The database that you are connecting to is:") + CR + dbsName + CR + CR
        + QStringLiteral("Do you want to continue with this application anyway");
}

class DbVersion : public DbTest {
protected:
    // The update has no condition and relies on the row that is there; on an emptied
    // DATABASE_VERSION it would change nothing.
    void setVersion(const QString& version)
    {
        poke(QStringLiteral("update DATABASE_VERSION set VERSION = :V"), {{QStringLiteral("V"), version}});
    }
};

TEST_F(DbVersion, ADatabaseAtOrAboveTheExpectedVersionPassesWithoutADialog)
{
    // A newly made test database stands at 2.857, the version the program expects, so equal counts
    // as up to date.
    EXPECT_EQ(ZGetDatabaseVersion(), "2.857");
    EXPECT_TRUE(ZWarnDatabaseNotUpToDate(QStringLiteral("24.314"), path));
    setVersion(QStringLiteral("2.900"));
    EXPECT_TRUE(ZDatabaseIsUpToDate());
    // Compares with the version given and not with the program's own: 2.900 is above 2.857 but
    // below 2.901.
    EXPECT_TRUE(ZDatabaseIsOlder(QStringLiteral("2.901")));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(DbVersion, AnOlderDatabaseGoesOnOnlyAfterTwoYes)
{
    // One step below the expected 2.857.
    setVersion(QStringLiteral("2.856"));
    const QString text = warningText(QStringLiteral("24.314"), path);
    const QString sure = QStringLiteral(" ! ! ! ARE YOU SURE ! ! !") + CR + CR + text + QStringLiteral(" ?");
    struct Case {
        ui::Button first;
        // Empty when the first answer is No, since the second question is then not asked.
        std::optional<ui::Button> second;
        bool goesOn;
    };
    // The three ways through the two questions: No ends at once, Yes and No ends at the second,
    // and Yes twice goes on.
    for (const Case& c : {Case{ui::Button::No, std::nullopt, false}, Case{ui::Button::Yes, ui::Button::No, false},
                          Case{ui::Button::Yes, ui::Button::Yes, true}}) {
        SCOPED_TRACE(c.goesOn);
        dialogs.expect(text + QStringLiteral(" ?"), c.first);
        if (c.second)
            dialogs.expect(sure, *c.second);
        EXPECT_EQ(ZWarnDatabaseNotUpToDate(QStringLiteral("24.314"), path), c.goesOn);
    }
}

TEST_F(DbVersion, AVersionTableWithoutARowCountsAsOlder)
{
    poke(QStringLiteral("delete from DATABASE_VERSION"));
    // A missing row is no error: it reads as an empty version, which then counts as older than any
    // expected one.
    EXPECT_EQ(ZGetDatabaseVersion(), "");
    EXPECT_FALSE(ZDatabaseIsUpToDate());
}

TEST_F(DbVersion, OnlyTheCurrentFormatIsAccepted)
{
    EXPECT_TRUE(ZIsCurrentFormatDatabase(other()));

    // Without PARTICIPATE: refused, and the caller says why.
    auto partial = createEmptyDatabase(QStringLiteral("partial.fdb"));
    {
        // The block ends the transaction object before the check looks at the new tables, which
        // are committed by then.
        fb::Transaction ddl(*partial, fb::TxParams::modify());
        ddl.start();
        fb::execute(ddl, QStringLiteral("create table DATABASE_VERSION (VERSION varchar(10))"));
        fb::execute(ddl, QStringLiteral("create table PROGRAM (PROGNO integer)"));
        ddl.commit();
    }
    EXPECT_FALSE(ZIsCurrentFormatDatabase(*partial));
    EXPECT_TRUE(dialogs.boxes().empty());

    // The old program's format: PROGRAM without PROGRAMNO.
    {
        fb::Transaction ddl(*partial, fb::TxParams::modify());
        ddl.start();
        fb::execute(ddl, QStringLiteral("create table PARTICIPATE (PARTNO integer)"));
        ddl.commit();
    }
    // With PARTICIPATE added the three tables are there, but PROGRAM has PROGNO where the check
    // wants PROGRAMNO. That marks the old format, and unlike the missing table above it is
    // explained by the check itself.
    dialogs.expect(QStringLiteral("This database is a Tolbek 2000 database.") + CR
                   + QStringLiteral("You cannot connect to it, but you can") + CR
                   + QStringLiteral("import Meetings from it under Manage Data."));
    EXPECT_FALSE(ZIsCurrentFormatDatabase(*partial));
}

}  // namespace

namespace {

TEST_F(DbVersion, TheDatabaseInfoNamesTheDatabaseItsVersionAndTheProgram)
{
    // The IP address differs from PC to PC, so the text is checked up to it here and from the last
    // line below.
    dialogs.expectPrefix(QStringLiteral("We are currently connecting to this database:") + CR + ZCurrentDbsName() + CR
                         + QStringLiteral("The version of the database is 2.857") + CR + CR
                         + QStringLiteral("When you want to connect to this datababase from another PC,") + CR
                         + QStringLiteral("you need the above name (exactly as it is), and the IP-address") + CR
                         + QStringLiteral("of this PC, that is "));
    ZShowDatabaseInfo();
    EXPECT_TRUE(dialogs.boxes().back().text.endsWith(QStringLiteral("The release of the program is 24.314")));
}

}  // namespace
