// The schema version warning and the old-format test.
#include "db/ZDbVersion.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "frame/ZWaiter.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"

QString ZGetDatabaseVersion()
{
    return ZSqlXlatS(QStringLiteral("select VERSION from DATABASE_VERSION"), QStringLiteral("VERSION"));
}

bool ZDatabaseIsOlder(const QString& version)
{
    // Ordinal comparison: every version has the form "2.nnn", so the text order is the version order.
    return QString::compare(ZGetDatabaseVersion(), version, Qt::CaseSensitive) < 0;
}

bool ZDatabaseIsUpToDate() { return !ZDatabaseIsOlder(kExpectedDbVersion); }

bool ZWarnDatabaseNotUpToDate(const QString& appVersion, const QString& dbsFileName)
{
    bool upToDate = false;
    {
        // The read waits for the database up to the call limit when the server has gone silent.
        const TWaiterScope waiting(QStringLiteral("Checking the version of the database"));
        upToDate = ZDatabaseIsUpToDate();
    }
    if (upToDate)
        return true;
    // A version that could not be read because the database did not answer is no older version: the loss is
    // said, and nothing is asked about a version nobody has seen.
    if (ZDbsConnectionLost())
        return true;
    const QString text = QStringLiteral("The database is not up to date for this app.") + CR + CR
        + QStringLiteral("It might not be a good idea continue with this app connected") + CR
        + QStringLiteral("to a database not at least matching the version of this app.") + CR
        + QStringLiteral("THIS APP DO NOT UPDATE THE DATABASE.") + CR + CR
        + QStringLiteral("The main app will update the database.") + CR
        + QStringLiteral("A version of the main app equal to or later") + CR + QStringLiteral("than this app (")
        + appVersion + QStringLiteral(") will solve the problem.") + CR + CR
        + QStringLiteral("The database that you are connecting to is:") + CR + dbsFileName + CR + CR
        + QStringLiteral("Do you want to continue with this application anyway");
    return ZAreYouSure(text);
}

bool ZIsCurrentFormatDatabase(fb::Connection& connection)
{
    if (!ZTableExistsInDbs(connection, QStringLiteral("DATABASE_VERSION"))
        || !ZTableExistsInDbs(connection, QStringLiteral("PARTICIPATE"))
        || !ZTableExistsInDbs(connection, QStringLiteral("PROGRAM")))
        return false;
    if (!ZFieldExistsInDbs(connection, QStringLiteral("PROGRAM"), QStringLiteral("PROGRAMNO"))) {
        // A column that could not be looked for because the database did not answer says nothing of its format:
        // the loss was said, and it is all there is to say.
        if (connection.isBroken())
            return false;
        ZWarning(QStringLiteral("This database is a Tolbek 2000 database.") + CR
                 + QStringLiteral("You cannot connect to it, but you can") + CR
                 + QStringLiteral("import Meetings from it under Manage Data."));
        return false;
    }
    return true;
}
