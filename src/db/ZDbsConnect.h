// Connecting to the meeting database: the saved choice, the choice loop, the test connection, the
// connection with its credential attempts, and the checks on the database file's name.
#pragma once

#include "db/ZCoreDbs.h"

#include <QString>
#include <functional>
#include <memory>

// Options of a database choice.
inline constexpr int kDbsRemote = 1;
inline constexpr int kDbsLocal = 2;

// Settings key of the meeting saved with the database choice: its number in that database, 0 for none.
inline const QString kDbsCurrentMeetNoKey = QStringLiteral("CURRENT_MEET_NO");
// What a saved database choice does with the meeting saved with it, in the same write: keeps it (the same
// database under another name, or a database chosen to find that very meeting), or saves none (another
// database, whose meetings nobody chose yet).
enum class TDbsMeeting { Keep, None };

// Settings keys of the two stored administrator passwords of the credential attempts 1 and 3.
inline const QString kDbsPassword1Key = QStringLiteral("DBS_SYSDBA_PASSWORD_1");
inline const QString kDbsPassword2Key = QStringLiteral("DBS_SYSDBA_PASSWORD_2");
// Settings key of the seconds each credential attempt may take to reach a server and get its answer.
inline const QString kDbsConnectTimeoutKey = QStringLiteral("DBS_CONNECT_TIMEOUT");
inline constexpr int kDbsDefaultConnectTimeout = 15;
// Settings key of the seconds one database operation may take before it is stopped as not answering.
inline const QString kDbsCallTimeLimitKey = QStringLiteral("DBS_CALL_TIME_LIMIT");
inline constexpr int kDbsDefaultCallTimeLimit = 30;

// The stored administrator password of attempt 1 (number 1) or attempt 3 (number 2): the settings
// value, or the suite's built-in one while the key is missing or empty. Never shown or logged.
QString ZDbsStoredPassword(int number);
// The connect timeout of each credential attempt in seconds: the settings value when it is a positive
// whole number, else the default.
int ZDbsConnectTimeout();
// The time limit of one database operation in seconds: the settings value when it is a positive whole
// number, else the default.
int ZDbsCallTimeLimit();

// The holder of the test connection: a connection, its transaction and the query that proves it.
class TfrmTestDbs {
public:
    TfrmTestDbs();
    fb::Connection dbsTest;
    TZTransaction tscTest;
    fb::Query qryTest;
    const QString qryTestSql = QStringLiteral("select rdb$type_name from rdb$types");
};

// How one credential attempt attaches a connection; the engine's own attach unless replaced.
using TDbsAttach =
    std::function<void(fb::Connection& connection, const QString& database, const QString& user, const QString& password)>;
// Replaces the attach routine of the credential attempts (an empty one restores the engine's own);
// returns the one before.
TDbsAttach ZSetDbsAttach(TDbsAttach attach);

// The connect driver that start-up calls; true when the core module's connection is made.
bool ZConnectToCurrentDbsSupplyingDefaultAndEmpty(const QString& appCode, bool useDefault, bool useReserve, bool ask,
                                                   bool checkVersion, bool test);
// Connects to the saved choice; the current name is the saved path.
bool ZConnectToCurrentDbs(const QString& appCode, QString& currentName);
bool ZConnectToDefaultDbs(const QString& appCode, const QString& path);
// Copies the reserve database to the default one (never over an existing default) and connects to it.
bool ZCreateDefaultDbsFromEmpty(const QString& appCode, const QString& reservePath, const QString& defaultPath);
// Lets the user choose until a choice succeeds (true) or the user cancels (false). Without test the choice is connected
// at once in place of the database in use, which is let go only once the choice answered: after a failed choice and a
// cancel the program is on the database in use as before. A choice that answered is saved with the meeting as said.
bool ZSelectAndConnectDbs(const QString& appCode, bool test, bool localOnly, TDbsMeeting meeting);
// True after a successful first-run choice has asked the application to end; nothing more is to be
// connected in this run.
bool ZDbsAppTerminateRequested();
void ZDbsClearTerminateRequest();

// The saved choice of an application (option 2 when missing or empty).
void ZLoadDbsSetting(const QString& appCode, int& option, QString& address, QString& path);
// Saves the whole choice (option, address and path) and what becomes of the meeting in one write of the settings file:
// a program ended at any moment leaves the choice before or this one, never a mix.
void ZSaveDbsSetting(const QString& appCode, int option, const QString& address, const QString& path,
                     TDbsMeeting meeting = TDbsMeeting::Keep);
// The saved address and path of one option of an application, whichever option is in use.
void ZLoadDbsSettingOfOption(const QString& appCode, int option, QString& address, QString& path);
// The saved path of the running application's choice in use.
void ZCurrentDbsSetting(QString& path);

bool ZTestDbsConnect(int option, const QString& address, const QString& path);
bool ZCheckDbsChoice(int option, const QString& address, const QString& path);

// Connects with the credential attempts of the choice (0 all, 1 the first, 2 the second and third)
// and starts the transaction.
bool ZDbsConnect(fb::Connection& connection, TZTransaction& transaction, int option, int credentials,
                 const QString& path, const QString& address);
// Connects with all attempts; on success saves the choice and gives the attempt that succeeded.
bool ZDbsConnectAndSave(fb::Connection& connection, TZTransaction& transaction, int option, int& attempt,
                        const QString& appCode, const QString& path, const QString& address);
void ZDbsConnectString(int option, const QString& path, const QString& address, QString& text);
void ZDbsDisconnect(fb::Connection& connection);
bool ZTscStart(TZTransaction& transaction);

// The local host's IPv4 address: the first non-loopback IPv4 address of an interface that is up.
void ZLocalIpAddress(QString& address);

// Tells the user which database is in use, its version, this PC's address and the running program.
void ZShowDatabaseInfo();

void ZDataFolder(QString& folder);
void ZDefaultDbsFileName(QString& fileName);
void ZEmptyDbsFileName(QString& fileName);
void ZDbsHistoryFileName(QString& fileName);

// The file-name checks of a chosen local database: the offer to rename a ".FDB" file, and the family
// words. Both may change the path to the renamed file (saved as the local choice).
void ZRenameFdbToGdb(const QString& appCode, QString& path);
// The family the code refuses for this file name ("Marblets", "Plimo" or "Tolbek"); empty when allowed.
QString ZCheckGdbNameForApp(const QString& appCode, const QString& path);
// False after the refusal's warning; may offer a rename of a local file that lacks the family's word.
bool ZRenameGdbForAppFamily(const QString& appCode, int option, QString& path);

// The driver's version step: checks the schema version and upgrades an older database through the
// chain; when that fails, offers the support lock and console as the way out.
bool ZCheckDatabaseVersionStep(const QString& appCode);
// True while the version step runs.
bool ZDbsVersionCheckRunning();

// The launcher's connection to this layer; start-up calls it once before the launcher runs.
void ZRegisterDbsLaunch();
