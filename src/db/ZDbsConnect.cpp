// Connecting to the meeting database: the saved choice, the choice loop, the test connection and the
// connection with its credential attempts.
#include "db/ZDbsConnect.h"

#include "db/CoreMakeTables.h"
#include "db/DbsInternal.h"
#include "db/ZDbUdfs.h"
#include "db/ZDbVersion.h"
#include "db/ZSlctAnyGdb.h"
#include "db/ZSupportLock.h"
#include "frame/ui/LaunchMoreWrapperAny.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"
#include "frame/ZIniFile.h"
#include "frame/ZWaiter.h"
#include "frame/Zfileman.h"
#include "frame/Zpopup.h"
#include "platform/Termination.h"
#include "frame/Zstring.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <array>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {

const QString kUseRemoteKey = QStringLiteral("USE_REMOTE_DATABASE");
const QString kRemoteIpKey = QStringLiteral("REMOTE_IP_ADDRESS");
const QString kRemoteNameKey = QStringLiteral("REMOTE_DATABASENAME");
const QString kLocalNameKey = QStringLiteral("LOCAL_DATABASENAME");

TDbsAttach& attachRoutine()
{
    static TDbsAttach attach;
    return attach;
}

bool& terminateRequested()
{
    static bool flag = false;
    return flag;
}

// Set while the driver's version step checks or upgrades the schema.
bool& versionCheckRunning()
{
    static bool flag = false;
    return flag;
}

// Set by the first-run choice: the run has nothing more to connect.
bool& stopConnecting()
{
    static bool flag = false;
    return flag;
}

void attach(fb::Connection& connection, const QString& database, const QString& user, const QString& password)
{
    if (attachRoutine())
        attachRoutine()(connection, database, user, password);
    else
        connection.open(database, user, password);
}

QString settingOf(const QString& appCode, const QString& key)
{
    return ZIniKey(iniRead, key, {}, ZRegAppIniName(appCode));
}

QString fileNameOf(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

bool hasFolder(const QString& path) { return path.contains(QLatin1Char('/')) || path.contains(QLatin1Char('\\')); }

bool isLocalFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// The lines that tell the user how to get the database engine running; the connect string follows.
QString driverFailureText()
{
    const TSupport* support = xSupport();
    const QString phone = support ? support->phone : QString();
    const QString phone2 = support ? support->phone2 : QString();
    QStringList lines{
        QStringLiteral("Tolbek could not connect to the database driver (Firebird)."),
        QString(),
        QStringLiteral("1) This could be because Firebird is not installed and running."),
        QStringLiteral("   A) A local database needs the Firebird packages libfbclient2 and firebird3.0-server-core"),
        QStringLiteral("      (\"dpkg -l 'firebird*' libfbclient2\" lists them; \"sudo apt-get install\" installs them)."),
        QStringLiteral("   B) A database on another PC needs the Firebird server running there:"),
        QStringLiteral("      \"systemctl status firebird3.0\" shows whether it runs, \"sudo systemctl start firebird3.0\""),
        QStringLiteral("      starts it, and port 3050 must be open in its firewall."),
        QStringLiteral("   C) The engine keeps its lock files in the folder ") + fb::lockFolder()
            + QStringLiteral(", which must belong"),
        QStringLiteral("      to you; when no program of yours runs, it may be deleted."),
        QStringLiteral("2) Sometimes this is because another program holds the database, for example a Firebird"),
        QStringLiteral("   server that opened the file itself, or a program of another user: every user then"),
        QStringLiteral("   connects through the server (a remote database at address localhost)."),
        QStringLiteral("3) The engine's own messages at the end often name the cause: a file that is not a database"),
        QStringLiteral("   or is a folder, no permission to read or write it, a wrong user name or password."),
        QStringLiteral("For assistance phone ") + phone + QStringLiteral(" or ") + phone2,
        QStringLiteral("You wanted to connect to: "),
    };
    return lines.join(CR);
}

// A local path with a colon goes to the engine as "address:path" of a server: it is refused, naming
// the path. True when the choice may be connected.
bool localPathIsPlain(int option, const QString& path)
{
    if (option != kDbsLocal || !path.contains(QLatin1Char(':')))
        return true;
    ZWarning(QStringLiteral("The path of a local database may not hold a colon (\":\"):") + CR + path + CR + CR
             + QStringLiteral("A colon marks a database on a server (address:path). Rename the file or its folder,")
             + CR + QStringLiteral("or connect to it as a remote database."));
    return false;
}

enum class AttemptResult { Connected, Failed, OtherUser, ServerSilent, ServerNotReached };

// What to say of a server that an attempt did not reach: that it did not answer within the connect timeout, or that it
// did not take the connection (with the engine's words, which name why), the server, and what to do.
QString serverAwayText(AttemptResult result, const QString& connectString, const QString& address, int seconds,
                       const QString& errorText)
{
    if (result == AttemptResult::ServerSilent)
        return QStringLiteral("The database server did not answer:") + CR + connectString + CR + CR
               + QStringLiteral("The server at ") + address + QStringLiteral(" did not answer within ")
               + QString::number(seconds) + (seconds == 1 ? QStringLiteral(" second") : QStringLiteral(" seconds"))
               + QStringLiteral(", so the database was not opened.")
               + CR
               + QStringLiteral("Check that the server's PC is on and reachable over the network and that the Firebird "
                                "server runs on it, then connect again.");
    return QStringLiteral("The database server could not be reached:") + CR + connectString + CR + CR
           + QStringLiteral("The server at ") + address
           + QStringLiteral(" refused or closed the connection, so the database was not opened.") + CR
           + QStringLiteral("Check that the Firebird server runs on the server's PC and that its firewall lets this PC "
                            "in, then connect again.")
           + CR + CR + dbs::lines(errorText).join(CR);
}

// One credential attempt on a freshly set connection; the engine's text of a failure is kept.
AttemptResult tryAttempt(fb::Connection& connection, const QString& connectString, const QString& user,
                         const QString& password, QString& errorText)
{
    try {
        connection.close();
        connection.setConnectTimeout(ZDbsConnectTimeout());
        connection.setCallTimeLimit(ZDbsCallTimeLimit() * 1000);
        attach(connection, connectString, user, password);
        return AttemptResult::Connected;
    } catch (const fb::OtherUserError& e) {
        errorText = e.message();
        return AttemptResult::OtherUser;
    } catch (const fb::Error& e) {
        errorText = e.message().isEmpty() ? QString::fromUtf8(e.what()) : e.message();
        if (fb::isRemote(connectString) && e.serverNotReached())
            return e.timedOut() ? AttemptResult::ServerSilent : AttemptResult::ServerNotReached;
    } catch (const std::exception& e) {
        errorText = QString::fromUtf8(e.what());
    }
    return AttemptResult::Failed;
}

// The attempts of the credential choice, then the start of the transaction (none: the connection is left bare); the
// number of the attempt that succeeded, 0 when none did.
int connectWithAttempts(fb::Connection& connection, TZTransaction* transaction, int option, int credentials,
                        const QString& path, const QString& address)
{
    if (!localPathIsPlain(option, path))
        return 0;
    QString connectString;
    ZDbsConnectString(option, path, address, connectString);
    const TWaiterScope waiter(connectString + QStringLiteral(": busy Connecting"), QStringLiteral("Please wait."));
    std::array<QString, 3> errors;
    const QString admin = QStringLiteral("SYSDBA");
    int succeeded = 0;
    bool reported = false;
    // Runs one attempt; true when it failed in a way that another credential might mend.
    const auto run = [&](int number, const QString& user, const QString& password) {
        // A program asked to end starts no further attempt (each may take the whole connect timeout).
        if (platform::terminationRequested()) {
            reported = true;
            return false;
        }
        const AttemptResult result = tryAttempt(connection, connectString, user, password, errors[number - 1]);
        if (result == AttemptResult::Connected)
            succeeded = number;
        if (result == AttemptResult::OtherUser) {
            // No credentials can help, and the engine is not to blame: said once, in its own words.
            reported = true;
            ZWarning(errors[number - 1]);
        }
        if (result == AttemptResult::ServerSilent || result == AttemptResult::ServerNotReached) {
            // No login was tried, so no other one can help; a server back for the next attempt would only judge a
            // login that was never in doubt.
            reported = true;
            ZWarning(serverAwayText(result, connectString, address, connection.connectTimeout(), errors[number - 1]));
        }
        return result == AttemptResult::Failed;
    };
    bool goOn = credentials == 0 || credentials == 1 ? run(1, admin, ZDbsStoredPassword(1)) : true;
    if (goOn && (credentials == 0 || credentials == 1) && option == kDbsRemote
        && errors[0].startsWith(QStringLiteral("I/O error "))) {
        // The server answered but has no such file: other credentials cannot help.
        reported = true;
        goOn = false;
        ZWarning(QStringLiteral("Could not find the network-database") + CR + connectString + CR + CR + errors[0]);
    }
    if (goOn && (credentials == 0 || credentials == 2) && run(2, QString(), QString()))
        run(3, admin, ZDbsStoredPassword(2));
    int result = 0;
    if (succeeded) {
        // A loss said before was an earlier attachment's: this one's is said again.
        if (const TdmdCoreDbs* core = dmdCoreDbs(); core && &connection == &core->dbsCore)
            ZDbsForgetLoss();
        if (!transaction || ZTscStart(*transaction))
            result = succeeded;
    } else if (!reported) {
        if (ZIsProgrammerPc())
            ZError(436329, QStringLiteral("You may need to copy gds32.dll to two places"));
        // The texts name the database and the engine's reasons, never the credentials tried.
        ZError(8888, driverFailureText() + connectString + CR + QStringLiteral("The error message was: ") + CR
                         + errors[0] + CR + CR + errors[1] + CR + CR + errors[2]);
    }
    return result;
}

// The family words that a file name holds, upper case.
QStringList familyWordsIn(const QString& path)
{
    const QString name = fileNameOf(path).toUpper();
    QStringList words;
    for (const char* word : {"TOLBEK", "MARBLETS", "PLIMO"})
        if (name.contains(QLatin1String(word)))
            words << QLatin1String(word);
    return words;
}

// The family whose word the application's own databases carry; empty for codes offered no rename.
QString ownFamilyForRename(const QString& appCode)
{
    if (appCode == QLatin1String("KTBK"))
        return QStringLiteral("Tolbek");
    if (appCode == QLatin1String("KMBL"))
        return QStringLiteral("Marblets");
    if (appCode == QLatin1String("KPLM"))
        return QStringLiteral("Plimo");
    return {};
}

// Moves the local database to the new path and makes that the saved local choice.
bool moveAndSave(const QString& appCode, QString& path, const QString& newPath)
{
    try {
        if (!ZMoveFile(path, newPath))
            return false;
    } catch (const ZFileError& e) {
        ZWarning(e.message());
        return false;
    }
    ZInfo(QStringLiteral("Renaming to GDB was successful"));
    path = newPath;
    int option = kDbsLocal;
    QString address;
    QString saved;
    ZLoadDbsSetting(appCode, option, address, saved);
    ZSaveDbsSetting(appCode, kDbsLocal, address, path);
    return true;
}

// Closes the core connection for another database. A database on a server gets the moment that the end of the
// program gives its close, as a call limit of twice the ending limit (cancelled after the one, cut after the other),
// so that a server gone silent holds up no switch for the call limit. Nothing is open on the connection then but the
// read transaction; what the server has not undone when the attachment goes, it undoes itself.
void leaveDatabase(fb::Connection& connection)
{
    const int limit = connection.callTimeLimit();
    if (fb::isRemote(connection.databaseName()))
        connection.setCallTimeLimit(2 * fb::kEndingLimitMs);
    ZDbsDisconnect(connection);
    connection.setCallTimeLimit(limit);
}

// Connects the choice in place of the database in use and saves it with the meeting as said. The choice is attached
// beside the database in use, which is let go only once the choice has answered: a choice that fails leaves the program
// on the database in use, as its screen names it, with the saved choice and meeting as they were.
bool switchCoreTo(TdmdCoreDbs& core, const QString& appCode, int option, const QString& address, const QString& path,
                  TDbsMeeting meeting)
{
    fb::Connection chosen;
    if (connectWithAttempts(chosen, nullptr, option, 0, path, address) == 0)
        return false;
    if (core.dbsCore.isConnected())
        leaveDatabase(core.dbsCore);
    core.dbsCore.takeOver(chosen);
    // A loss said before belonged to the database left behind.
    ZDbsForgetLoss();
    // Saved before the next call to the new database, which may wait for its server: a program ended from here on
    // starts again on the new database with its meeting as said, never on it with the meeting of the one left behind.
    ZSaveDbsSetting(appCode, option, address, path, meeting);
    // The choice is the database in use from here on: a read transaction that cannot start, its server gone at once,
    // is said as the loss of it, and the next command connects again.
    ZTscStart(core.oTscView);
    return true;
}

class DbsLaunch final : public TLaunchDatabase {
public:
    bool hasSavedDatabase() override
    {
        int option = kDbsLocal;
        QString address;
        QString path;
        ZLoadDbsSetting(appCode(), option, address, path);
        return !path.isEmpty();
    }
    void chooseAndSaveDatabase() override
    {
        int option = kDbsLocal;
        QString address;
        QString path;
        // The first database chosen on this PC: a meeting number saved before it names none of its meetings.
        if (ZGetDatabaseDialog(appCode(), option, address, path, true))
            ZSaveDbsSetting(appCode(), option, address, path, TDbsMeeting::None);
    }
    bool connect(const QString& code) override
    {
        return ZConnectToCurrentDbsSupplyingDefaultAndEmpty(code, false, false, true, false, false);
    }
    bool coreModuleExists() override { return dmdCoreDbs() != nullptr; }
    void freeCoreModule() override { ZCoreDbsFree(); }
    bool restartRequested() override { return ZDbsAppTerminateRequested(); }

private:
    static QString appCode() { return xAppGlobals() ? xAppGlobals()->appCode : QStringLiteral("MPFL"); }
};

}  // namespace

QString ZDbsStoredPassword(int number)
{
    const QString value = ZRegReadApp(number == 1 ? kDbsPassword1Key : kDbsPassword2Key);
    if (!value.isEmpty())
        return value;
    return number == 1 ? QStringLiteral("quillbone") : QStringLiteral("OxRanFarOx");
}

int ZDbsConnectTimeout()
{
    bool ok = false;
    const int seconds = ZRegReadApp(kDbsConnectTimeoutKey).trimmed().toInt(&ok);
    return ok && seconds > 0 ? seconds : kDbsDefaultConnectTimeout;
}

int ZDbsCallTimeLimit()
{
    bool ok = false;
    const int seconds = ZRegReadApp(kDbsCallTimeLimitKey).trimmed().toInt(&ok);
    return ok && seconds > 0 && seconds <= 24 * 3600 ? seconds : kDbsDefaultCallTimeLimit;
}

TfrmTestDbs::TfrmTestDbs() : tscTest(dbsTest, fb::TxParams::view(), QStringLiteral("tscTest")) {}

TDbsAttach ZSetDbsAttach(TDbsAttach attach)
{
    TDbsAttach before = std::move(attachRoutine());
    attachRoutine() = std::move(attach);
    return before;
}

bool ZDbsAppTerminateRequested() { return terminateRequested(); }

void ZDbsClearTerminateRequest()
{
    terminateRequested() = false;
    stopConnecting() = false;
}

bool ZConnectToCurrentDbsSupplyingDefaultAndEmpty(const QString& appCode, bool useDefault, bool useReserve, bool ask,
                                                   bool checkVersion, bool test)
{
    if (!ZCoreDbsCreate())
        return false;
    TdmdCoreDbs& core = *dmdCoreDbs();
    stopConnecting() = false;
    QString currentName;
    bool connected = ZConnectToCurrentDbs(appCode, currentName);
    if (stopConnecting())
        return false;
    if (!connected && !useDefault && !useReserve && !ask && !checkVersion)
        ZWarning(QStringLiteral("The program could not connect to the current database:") + CR + currentName
                 + QLatin1Char('.'));
    QString defaultPath;
    ZDefaultDbsFileName(defaultPath);
    if (!connected && useDefault) {
        connected = ZConnectToDefaultDbs(appCode, defaultPath);
        if (!connected)
            ZWarning(QStringLiteral("The program could not connect to the default database") + CR + defaultPath + CR
                     + CR + QStringLiteral(" ( The current database was ") + CR + currentName
                     + QStringLiteral(" ) "));
    }
    if (!connected && useReserve) {
        QString reservePath;
        ZEmptyDbsFileName(reservePath);
        connected = ZCreateDefaultDbsFromEmpty(appCode, reservePath, defaultPath);
    }
    if (!connected && ask)
        // Another database offered because the saved one did not connect keeps the meeting: it may be the same
        // database under another name or address.
        connected = ZSelectAndConnectDbs(appCode, test, false, TDbsMeeting::Keep) && core.dbsCore.isConnected();
    if (connected && checkVersion)
        ZCheckDatabaseVersionStep(appCode);
    return core.dbsCore.isConnected() && connected;
}

bool ZConnectToCurrentDbs(const QString& appCode, QString& currentName)
{
    int option = kDbsLocal;
    QString address;
    QString path;
    ZLoadDbsSetting(appCode, option, address, path);
    if (path.isEmpty()) {
        ZInfo(QStringLiteral("The current database is not specified.") + CR
              + QStringLiteral("This is probably the first this program runs on this PC."));
        // Whether the user chose (and the run is to end) or cancelled, there is nothing to connect now.
        ZSelectAndConnectDbs(appCode, true, false, TDbsMeeting::None);
        stopConnecting() = true;
        currentName.clear();
        return false;
    }
    currentName = path;
    if (option == kDbsLocal)
        ZRenameFdbToGdb(appCode, path);
    if (!ZRenameGdbForAppFamily(appCode, option, path))
        return false;
    currentName = path;
    if (option == kDbsLocal && !QFileInfo::exists(path)) {
        ZWarning(QStringLiteral("The database you used last time does not exist anymore") + CR + path);
        return false;
    }
    TdmdCoreDbs* core = dmdCoreDbs();
    if (!core)
        return false;
    return ZDbsConnect(core->dbsCore, core->oTscView, option, 0, path, address);
}

bool ZConnectToDefaultDbs(const QString& appCode, const QString& path)
{
    if (path.isEmpty()) {
        ZWarning(QStringLiteral("The default database is not specified"));
        return false;
    }
    if (!hasFolder(path)) {
        ZError(109562, QStringLiteral("The default database must be the full path"));
        return false;
    }
    if (!isLocalFile(path) || !dmdCoreDbs())
        return false;
    int attempt = 0;
    return ZDbsConnectAndSave(dmdCoreDbs()->dbsCore, dmdCoreDbs()->oTscView, kDbsLocal, attempt, appCode, path, {});
}

bool ZCreateDefaultDbsFromEmpty(const QString& appCode, const QString& reservePath, const QString& defaultPath)
{
    if (!hasFolder(reservePath)) {
        ZError(116549, QStringLiteral("The empty file must include the full path"));
        return false;
    }
    if (!hasFolder(defaultPath)) {
        ZError(115649, QStringLiteral("The default file must include the full path"));
        return false;
    }
    if (!isLocalFile(reservePath)) {
        ZWarning(QStringLiteral("The reserve database is not found.") + CR + reservePath + CR + CR
                 + QStringLiteral("Tolbek uses this to create the default database") + CR + defaultPath);
        return false;
    }
    // An existing default database holds the user's data: it is used, never overwritten.
    if (!QFileInfo::exists(defaultPath)) {
        ZForceDirectories(QFileInfo(defaultPath).absolutePath() + QLatin1Char('/'));
        bool copied = false;
        try {
            copied = ZCopyFile(reservePath, defaultPath);
        } catch (const ZFileError& e) {
            ZWarning(e.message());
        }
        const bool exists = QFileInfo::exists(defaultPath);
        if (copied && !exists) {
            ZError(5649, QStringLiteral("Failed!") + CR + defaultPath);
            return false;
        }
        if (!copied && exists)
            ZError(2176, QStringLiteral("Success??") + CR + defaultPath);
        if (!exists)
            return false;
        ZSaveDbsSetting(appCode, kDbsLocal, {}, defaultPath);
        ZProgrammersMark(QStringLiteral("Successfully copied") + CR + reservePath + CR + QStringLiteral("to") + CR
                         + defaultPath);
    }
    if (!dmdCoreDbs())
        return false;
    int attempt = 0;
    return ZDbsConnectAndSave(dmdCoreDbs()->dbsCore, dmdCoreDbs()->oTscView, kDbsLocal, attempt, appCode,
                              defaultPath, {});
}

bool ZSelectAndConnectDbs(const QString& appCode, bool test, bool localOnly, TDbsMeeting meeting)
{
    for (;;) {
        int option = kDbsLocal;
        QString address;
        QString path;
        if (!ZGetDatabaseDialog(appCode, option, address, path, localOnly))
            return false;
        if (fileNameOf(path).startsWith(QStringLiteral("Empty"), Qt::CaseInsensitive)) {
            ZWarning(QStringLiteral("You are not allowed to connect to a file") + CR
                     + QStringLiteral("that starts with \"Empty\".  The installation") + CR
                     + QStringLiteral("of this program may overwrite that file."));
            continue;
        }
        bool ok = false;
        if (test) {
            if (ZYesNo(QStringLiteral("Do you want to test the database"))) {
                ok = ZTestDbsConnect(option, address, path);
            } else {
                ZInfo(QStringLiteral("Exiting"));
                ok = true;
            }
            if (ok)
                ZSaveDbsSetting(appCode, option, address, path, meeting);
        } else {
            TdmdCoreDbs* core = dmdCoreDbs();
            if (!core)
                return false;
            ok = switchCoreTo(*core, appCode, option, address, path, meeting);
        }
        if (!ok)
            continue;
        if (test) {
            ZNote(QStringLiteral("The application will now be terminated.") + CR
                  + QStringLiteral("Please restart the program.") + CR
                  + QStringLiteral("The new database will then be used."));
            terminateRequested() = true;
        }
        return true;
    }
}

void ZLoadDbsSetting(const QString& appCode, int& option, QString& address, QString& path)
{
    const QString text = settingOf(appCode, kUseRemoteKey).trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    option = ok ? value : kDbsLocal;
    if (option == kDbsRemote) {
        address = settingOf(appCode, kRemoteIpKey);
        path = settingOf(appCode, kRemoteNameKey);
    } else {
        address.clear();
        path = settingOf(appCode, kLocalNameKey);
    }
}

void ZLoadDbsSettingOfOption(const QString& appCode, int option, QString& address, QString& path)
{
    if (option == kDbsRemote) {
        address = settingOf(appCode, kRemoteIpKey);
        path = settingOf(appCode, kRemoteNameKey);
    } else {
        address.clear();
        path = settingOf(appCode, kLocalNameKey);
    }
}

void ZSaveDbsSetting(const QString& appCode, int option, const QString& address, const QString& path,
                     TDbsMeeting meeting)
{
    ZIniValues values{{kUseRemoteKey, QString::number(option)}};
    if (option == kDbsRemote) {
        values.emplace_back(kRemoteIpKey, address);
        values.emplace_back(kRemoteNameKey, path);
    } else {
        values.emplace_back(kLocalNameKey, path);
    }
    if (meeting == TDbsMeeting::None)
        values.emplace_back(kDbsCurrentMeetNoKey, QStringLiteral("0"));
    ZIniWriteKeys(ZRegAppIniName(appCode), values);
}

void ZCurrentDbsSetting(QString& path)
{
    int option = kDbsLocal;
    QString address;
    ZLoadDbsSetting(ZRegAppIniName(), option, address, path);
}

bool ZCheckDbsChoice(int option, const QString&, const QString& path)
{
    if (option == kDbsRemote)
        return true;
    if (option != kDbsLocal)
        return false;
    if (path.isEmpty()) {
        ZWarning(QStringLiteral("The database is not specified. ") + CR
                 + QStringLiteral("Please select one before trying to open it."));
        return false;
    }
    if (!localPathIsPlain(option, path))
        return false;
    if (!QFileInfo::exists(path)) {
        ZWarning(QStringLiteral("The database does not exist: ") + CR + path + CR + CR
                 + QStringLiteral("Please select one before trying to connect to it."));
        return false;
    }
    return true;
}

namespace {

// The checks of a database being tried, once connected: its format, then its test query, under the wait window. A
// database that does not answer is said to be away, never to be invalid.
bool testConnectedDatabase(TfrmTestDbs& holder)
{
    bool currentFormat = false;
    {
        // The reads wait for the database up to the call limit when the server has gone silent.
        const TWaiterScope waiting(QStringLiteral("Checking the version of the database"));
        currentFormat = ZIsCurrentFormatDatabase(holder.dbsTest);
        if (currentFormat) {
            try {
                holder.qryTest.open(holder.tscTest, holder.qryTestSql);
            } catch (const fb::Error&) {
                ZDbsConnectionLostOn(holder.dbsTest);
            }
        }
    }
    if (holder.dbsTest.isBroken())
        return false;
    if (!currentFormat) {
        ZWarning(QStringLiteral("This is not a valid database for this application"));
        return false;
    }
    if (!holder.qryTest.isOpen()) {
        ZWarning(QStringLiteral("Could not connect the database and table"));
        return false;
    }
    return true;
}

}  // namespace

bool ZTestDbsConnect(int option, const QString& address, const QString& path)
{
    if (!ZCheckDbsChoice(option, address, path))
        return false;
    auto holder = std::make_unique<TfrmTestDbs>();
    bool result = ZDbsConnect(holder->dbsTest, holder->tscTest, option, 0, path, address);
    if (!holder->dbsTest.isConnected())
        return false;
    if (result)
        result = testConnectedDatabase(*holder);
    const TWaiterScope waiter(QStringLiteral("Disconnecting from the temporary database"));
    holder->qryTest.close();
    ZDbsDisconnect(holder->dbsTest);
    return result;
}

bool ZDbsConnect(fb::Connection& connection, TZTransaction& transaction, int option, int credentials,
                 const QString& path, const QString& address)
{
    return connectWithAttempts(connection, &transaction, option, credentials, path, address) > 0;
}

bool ZDbsConnectAndSave(fb::Connection& connection, TZTransaction& transaction, int option, int& attempt,
                        const QString& appCode, const QString& path, const QString& address)
{
    attempt = connectWithAttempts(connection, &transaction, option, 0, path, address);
    if (attempt == 0)
        return false;
    ZSaveDbsSetting(appCode, option, address, path);
    return true;
}

void ZDbsConnectString(int option, const QString& path, const QString& address, QString& text)
{
    if (option == kDbsRemote) {
        text = address + QLatin1Char(':') + path;
    } else if (option == kDbsLocal) {
        text = path;
    } else {
        ZError(65903, QStringLiteral("New Database option"));
        text = QStringLiteral("Incorrect");
    }
}

void ZDbsDisconnect(fb::Connection& connection)
{
    if (!connection.isConnected())
        ZError(8022, QStringLiteral("Database already disconnected:") + CR + connection.databaseName());
    try {
        connection.close();
    } catch (const fb::Error& e) {
        // A connection whose server has gone cannot be detached cleanly; the program goes on without it.
        ZWarning(e.message().isEmpty() ? QString::fromUtf8(e.what()) : e.message());
    }
}

bool ZTscStart(TZTransaction& transaction)
{
    if (transaction.isActive()) {
        ZError(20901, transaction.name() + QStringLiteral(" Transaction was already active"));
        return true;
    }
    try {
        transaction.start();
        return true;
    } catch (const std::exception& e) {
        // A server that went silent or away as the transaction started is said as that, in plain words.
        if (ZDbsConnectionLostOn(transaction.connection()))
            return false;
        const auto* fbError = dynamic_cast<const fb::Error*>(&e);
        ZError(44744, QStringLiteral("We did not expect this failure:") + CR
                          + (fbError ? fbError->message() : QString::fromUtf8(e.what())));
        return false;
    }
}

void ZLocalIpAddress(QString& address)
{
    address.clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* ip = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &ip->sin_addr, text, sizeof text) && !QString::fromLatin1(text).startsWith("127.")) {
            address = QString::fromLatin1(text);
            break;
        }
    }
    freeifaddrs(list);
}

void ZDataFolder(QString& folder) { folder = ZUserAppFolder() + QStringLiteral("Data/"); }

void ZDefaultDbsFileName(QString& fileName)
{
    ZDataFolder(fileName);
    fileName += ZFamilyFolderName() + QStringLiteral(".gdb");
}

void ZEmptyDbsFileName(QString& fileName)
{
    const QString major = xAppGlobals() ? xAppGlobals()->majorVersion : QString();
    fileName = ZExeFolder() + QStringLiteral("Empty") + ZFamilyFolderName() + major + QStringLiteral(".gdb");
}

void ZDbsHistoryFileName(QString& fileName)
{
    ZDataFolder(fileName);
    fileName += QStringLiteral("DbsHistory.txt");
}

void ZRenameFdbToGdb(const QString& appCode, QString& path)
{
    if (path.isEmpty()) {
        ZError(309082, QStringLiteral("Empty database name.  New PC?"));
        return;
    }
    const QFileInfo info(path);
    if (QLatin1Char('.') + info.suffix().toUpper() != QLatin1String(".FDB"))
        return;
    const QString gdbPath = path.left(path.size() - info.suffix().size()) + QStringLiteral("gdb");
    if (QFileInfo::exists(gdbPath)) {
        ZWarning(QStringLiteral("You are currently connecting to a .FDB-file.") + CR + path + CR + CR
                 + QStringLiteral("Tolbek would like to help you rename it to a GDB-file") + CR + gdbPath + CR
                 + QStringLiteral("but that file already exists.") + CR + CR
                 + QStringLiteral("We suggest you rename the file with your data to .GDB."));
        return;
    }
    if (ZYesNo(QStringLiteral("The current database has the FDB extension") + CR
               + QStringLiteral("The default for Tolbek is .GDB.") + CR + QStringLiteral("We suggest you rename it to GDB.")
               + CR + CR + QStringLiteral("The database you are connecting to is") + CR + path + CR + CR
               + QStringLiteral("Do you want the program to try and rename it")))
        moveAndSave(appCode, path, gdbPath);
}

QString ZCheckGdbNameForApp(const QString& appCode, const QString& path)
{
    const QStringList words = familyWordsIn(path);
    static const QStringList tolbekApps{QStringLiteral("KANC"), QStringLiteral("KCRM"), QStringLiteral("MPFL"),
                                        QStringLiteral("KMDL"), QStringLiteral("KPHS"), QStringLiteral("KSTR"),
                                        QStringLiteral("KGLM"), QStringLiteral("BGSH"), QStringLiteral("BGWR"),
                                        QStringLiteral("KTBK"), QStringLiteral("KSUP")};
    auto refused = [&](const char* word) { return words.contains(QLatin1String(word)); };
    if (tolbekApps.contains(appCode)) {
        if (refused("MARBLETS"))
            return QStringLiteral("Marblets");
        if (refused("PLIMO"))
            return QStringLiteral("Plimo");
    } else if (appCode == QLatin1String("KMBL")) {
        if (refused("TOLBEK"))
            return QStringLiteral("Tolbek");
        if (refused("PLIMO"))
            return QStringLiteral("Plimo");
    } else if (appCode == QLatin1String("KPLM")) {
        if (refused("TOLBEK"))
            return QStringLiteral("Tolbek");
        if (refused("MARBLETS"))
            return QStringLiteral("Marblets");
    }
    return {};
}

bool ZRenameGdbForAppFamily(const QString& appCode, int option, QString& path)
{
    const QString refusedFamily = ZCheckGdbNameForApp(appCode, path);
    if (!refusedFamily.isEmpty()) {
        ZWarning(QStringLiteral("You cannot connect to a ") + refusedFamily + QStringLiteral(" database.") + CR
                 + QStringLiteral("The database that you want to connect to is") + CR + path);
        return false;
    }
    const QString family = ownFamilyForRename(appCode);
    if (option != kDbsLocal || family.isEmpty() || familyWordsIn(path).contains(family.toUpper()))
        return true;
    QString newPath;
    if (ZOfferRenameGdbForApp(family, path, newPath))
        moveAndSave(appCode, path, newPath);
    return true;
}

bool ZDbsVersionCheckRunning() { return versionCheckRunning(); }

bool ZCheckDatabaseVersionStep(const QString& appCode)
{
    versionCheckRunning() = true;
    const auto cleared = qScopeGuard([] { versionCheckRunning() = false; });
    bool ok = false;
    try {
        ok = ZCheckDatabaseVersion(appCode);
    } catch (const std::exception& e) {
        // An upgrade that broke off needs support as much as one that failed.
        ZError(71717, QStringLiteral("_CheckDatabaseVersion failed") + CR + QString::fromUtf8(e.what()));
    }
    if (!ok) {
        const TSupport* support = xSupport();
        ZShowSupportLockAndConsole(
            QStringLiteral("Phone support"),
            QStringList{QStringLiteral("The database could not be updated:"),
                        QStringLiteral("Support may be able to recover you from this problem."),
                        QStringLiteral("Please phone ") + (support ? support->phone : QString()),
                        QStringLiteral("     or ") + (support ? support->phone2 : QString())}
                .join(CR));
    }
    return ok;
}

void ZRegisterDbsLaunch() { ZRegisterLaunchDatabase(std::make_unique<DbsLaunch>()); }

void ZShowDatabaseInfo()
{
    QString version = QStringLiteral("unknown");
    {
        // The reads wait for the database up to the call limit when the server has gone silent.
        const TWaiterScope waiting(QStringLiteral("Checking the version of the database"));
        if (TdmdCoreDbs* module = dmdCoreDbs();
            module && ZTableExistsInDbs(module->dbsCore, QStringLiteral("DATABASE_VERSION")))
            version = ZGetDatabaseVersion();
    }
    // A version that could not be read because the database did not answer is not unknown: the loss was said, and
    // it is all there is to say.
    if (ZDbsConnectionLost())
        return;
    QString address;
    ZLocalIpAddress(address);
    const TAppGlobals* app = xAppGlobals();
    ZInfo(QStringLiteral("We are currently connecting to this database:") + CR + ZCurrentDbsName() + CR
          + QStringLiteral("The version of the database is ") + version + CR + CR
          + QStringLiteral("When you want to connect to this datababase from another PC,") + CR
          + QStringLiteral("you need the above name (exactly as it is), and the IP-address") + CR
          + QStringLiteral("of this PC, that is ") + address + CR + CR
          + QStringLiteral("The program that you are running (this program) is") + CR
          + QCoreApplication::applicationFilePath() + CR + QStringLiteral("The release of the program is ")
          + (app ? app->version : QString()));
}
