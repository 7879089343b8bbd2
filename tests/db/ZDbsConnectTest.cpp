// Connecting to the meeting database: saved choice, credential attempts, test connection, name checks,
// the first-run choice and the launcher connecting end to end.
#include "db/ZDbsConnect.h"

#include "FbTestServer.h"
#include "TcpProxy.h"
#include "db/CoreMakeTables.h"
#include "db/ZCoreDbs.h"
#include "db/ZSlctAnyGdb.h"
#include "db/ZSupportLock.h"
#include "db/schema/MeetingSchema.h"
#include "frame/ui/LaunchMoreWrapperAny.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"
#include "frame/ZIniFile.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "support/FolderEvents.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "frame/Zstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
using ui::Button;

// One meeting database made per run; each test copies it.
QString templateDatabase()
{
    // Both statics are set up at the first call and kept until the process ends. The folder comes
    // first because the path is made in it, and it removes the template when it is destroyed.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("template.gdb"));
        dbschema::createMeetingDatabase(p, dbschema::loginFromEnvironment());
        return p;
    }();
    return path;
}

// One login as it was handed to the attach function, before it was known whether it succeeds.
struct Attempt {
    QString database;
    QString user;
    QString password;
};

// Gives a test its own home folder and settings and plays the user: buttonClicks and chooserPaths
// are the answers to the button form and the database chooser, used up from the front in the order
// the forms appear. TearDown requires both queues to be empty, so a form that was expected but not
// shown fails the test as much as an unexpected one.
class ConnectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZCopyRightCreate();
        ZScreenTipProcCreate();
        dialogs.answerForm(QStringLiteral("TfrmSlctFromBtns"), QDialog::Accepted, [this](QDialog& form) {
            // A form without a queued answer is recorded as a failure here; taking the front of an
            // empty deque would be undefined.
            ASSERT_FALSE(buttonClicks.empty()) << "unexpected button choice";
            static_cast<TfrmSlctFromBtns&>(form).BtnClick(buttonClicks.front());
            buttonClicks.pop_front();
        });
        dialogs.answerForm(QStringLiteral("TfrmGetDatabase"), QDialog::Accepted, [this](QDialog& form) {
            ASSERT_FALSE(chooserPaths.empty()) << "unexpected chooser";
            auto& chooser = static_cast<TfrmGetDatabase&>(form);
            // The path is copied before the pop, which destroys the element.
            const QString path = chooserPaths.front();
            chooserPaths.pop_front();
            if (path.isNull()) {
                chooser.reject();
                return;
            }
            // Goes through the form's own accept step, so a path is handled as if the user had
            // typed it.
            chooser.edtDbs->setText(path);
            chooser.btnAcceptClick();
        });
    }
    void TearDown() override
    {
        // The attach function set by recordAttempts holds a pointer to this fixture, so it is
        // taken away before the fixture goes.
        ZSetDbsAttach({});
        ZDbsClearTerminateRequest();
        // Some tests work with a connection of their own and create no database module, and some
        // have freed it already.
        if (dmdCoreDbs())
            ZCoreDbsFree();
        ZScreenTipProcFree();
        ZCopyRightFree();
        ZFreeAppGlobals();
        EXPECT_TRUE(buttonClicks.empty());
        EXPECT_TRUE(chooserPaths.empty());
    }

    // A copy of the meeting database under the given name in the test's folder, or in the given one.
    QString meetingCopy(const QString& name, const QString& folder = {})
    {
        const QString path = folder.isEmpty() ? dir.filePath(name) : QDir(folder).filePath(name);
        // QFile::copy refuses to overwrite, so a name can be used once per folder within a test.
        EXPECT_TRUE(QFile::copy(templateDatabase(), path));
        // The copy takes over the permissions of the template; they are set so that the owner can
        // write to it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // Records every credential attempt and fails those whose number is listed (1-based).
    void recordAttempts(std::vector<int> failing, const QString& failure = QStringLiteral("login refused"))
    {
        // The list and the message are captured by value, because the function is called long
        // after recordAttempts has returned.
        ZSetDbsAttach([this, failing, failure](fb::Connection& c, const QString& db, const QString& user,
                                               const QString& password) {
            attempts.push_back({db, user, password});
            // The attempt has just been added, so the size is its number: the first one is 1. A
            // second round in the same test has to clear attempts first, or the numbers run on.
            if (std::find(failing.begin(), failing.end(), int(attempts.size())) != failing.end())
                throw fb::Error(failure + QString::number(attempts.size()));
            // An attempt that is not listed gets in with the test login, whatever user and
            // password it was given; what it was given is checked from the record.
            const dbschema::Login login = dbschema::loginFromEnvironment();
            c.open(db, login.user, login.password);
        });
    }
    bool textShown(const QString& part) const
    {
        for (const ui::BoxRequest& box : dialogs.boxes())
            if (box.text.contains(part))
                return true;
        return false;
    }

    // Members are built in this order: home takes its path from dir, so dir has to stand before
    // it. They go in reverse, so HOME is restored before the folder is removed.
    QTemporaryDir dir;
    test::ScopedEnv home{"HOME", dir.path()};
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
    std::deque<int> buttonClicks;
    std::deque<QString> chooserPaths;  // a null text cancels the chooser
    std::vector<Attempt> attempts;
};

TEST_F(ConnectTest, SavedChoiceKeepsLocalAndRemoteSideBySide)
{
    int option = 0;
    // Filled with a text, so that an output the call does not touch would be seen.
    QString address = QStringLiteral("x");
    QString path = QStringLiteral("x");
    ZLoadDbsSetting(QStringLiteral("MPFL"), option, address, path);
    EXPECT_EQ(option, kDbsLocal);
    EXPECT_TRUE(path.isEmpty());

    // Two saves after each other: the second makes the remote choice the current one and must
    // leave the local path of the first in place.
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsLocal, {}, QStringLiteral("/data/Meet.gdb"));
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsRemote, QStringLiteral("10.0.0.5"), QStringLiteral("/srv/Meet.gdb"));
    EXPECT_EQ(ZRegReadApp(QStringLiteral("USE_REMOTE_DATABASE")), QStringLiteral("1"));
    ZLoadDbsSetting(QStringLiteral("MPFL"), option, address, path);
    EXPECT_EQ(option, kDbsRemote);
    EXPECT_EQ(address, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(path, QStringLiteral("/srv/Meet.gdb"));
    EXPECT_EQ(ZRegReadApp(QStringLiteral("LOCAL_DATABASENAME")), QStringLiteral("/data/Meet.gdb"));

    // An emptied switch counts as local, and the path saved before the remote choice comes back.
    ZRegWriteApp(QStringLiteral("USE_REMOTE_DATABASE"), QString());
    ZCurrentDbsSetting(path);
    EXPECT_EQ(path, QStringLiteral("/data/Meet.gdb"));
}

// A database choice is saved whole, with what becomes of the meeting, in one replacement of the settings file: a
// program ended at any moment leaves the choice before or the new one, never a mix of the two.
TEST_F(ConnectTest, AChoiceIsSavedWholeWithItsMeetingInOneWrite)
{
    // Both kinds of choice, each with the meeting kept and dropped. A local choice has no address,
    // which leaves two spaces in the text read back: "2  /data/New.gdb 7".
    const struct {
        const char* name;
        int option;
        TDbsMeeting meeting;
        const char* saved;  // option, address, path and meeting as read back
    } cases[] = {
        {"local, the meeting kept", kDbsLocal, TDbsMeeting::Keep, "2  /data/New.gdb 7"},
        {"local, no meeting", kDbsLocal, TDbsMeeting::None, "2  /data/New.gdb 0"},
        {"remote, the meeting kept", kDbsRemote, TDbsMeeting::Keep, "1 10.0.0.9 /srv/New.gdb 7"},
        {"remote, no meeting", kDbsRemote, TDbsMeeting::None, "1 10.0.0.9 /srv/New.gdb 0"},
    };
    const QString folder = settings.folder();
    // The options are 1 for remote and 2 for local, so their sum less the option of the case is
    // the other one: 1 + 2 - 1 = 2. Each case thus has to change the kind of choice, not merely
    // the path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Before: the other kind of choice, with a meeting.
        ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsRemote + kDbsLocal - c.option, QStringLiteral("10.0.0.5"),
                        QStringLiteral("/old/Meet.gdb"));
        ZRegWriteAppInt(QStringLiteral("CURRENT_MEET_NO"), 7);
        // Watching starts after the preparing writes, so the events are those of the save under
        // test.
        test::FolderEvents events(folder);
        ASSERT_TRUE(events.ok());
        // The address is passed for a local choice too; the text read back shows that it is not
        // given back with one.
        ZSaveDbsSetting(QStringLiteral("MPFL"), c.option, QStringLiteral("10.0.0.9"),
                        c.option == kDbsRemote ? QStringLiteral("/srv/New.gdb") : QStringLiteral("/data/New.gdb"),
                        c.meeting);
        int writes = 0;
        // Takes the waiting events without waiting for more. Other names in the folder are passed
        // over; an event on the settings file adds 1.
        for (QString name; !(name = events.next(0)).isEmpty();)
            writes += name == QStringLiteral("MPFL.ini");
        EXPECT_EQ(writes, 1);
        int option = 0;
        QString address;
        QString path;
        ZLoadDbsSetting(QStringLiteral("MPFL"), option, address, path);
        EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(option).arg(address, path, ZRegReadApp(QStringLiteral("CURRENT_MEET_NO"))),
                  QLatin1String(c.saved));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ConnectTest, ConnectStringsAndFileNames)
{
    QString text;
    // The address comes before the path with a colon between them. For a local database, below,
    // the address is left out even when one is given.
    ZDbsConnectString(kDbsRemote, QStringLiteral("/srv/M.gdb"), QStringLiteral("10.0.0.5"), text);
    EXPECT_EQ(text, QStringLiteral("10.0.0.5:/srv/M.gdb"));
    ZDbsConnectString(kDbsLocal, QStringLiteral("/d/M.gdb"), QStringLiteral("10.0.0.5"), text);
    EXPECT_EQ(text, QStringLiteral("/d/M.gdb"));
    dialogs.expectErrorBox(65903, QStringLiteral("New Database option") + CR);
    // 3 is neither local nor remote. The error is reported and the text becomes a word that cannot
    // be mistaken for a path.
    ZDbsConnectString(3, QStringLiteral("/d/M.gdb"), {}, text);
    EXPECT_EQ(text, QStringLiteral("Incorrect"));

    // The fixture points HOME at its own folder, so the data folder is expected inside it.
    const QString data = dir.path() + QStringLiteral("/Tolbek/Data/");
    ZDataFolder(text);
    EXPECT_EQ(text, data);
    ZDefaultDbsFileName(text);
    EXPECT_EQ(text, data + QStringLiteral("Tolbek.gdb"));
    ZDbsHistoryFileName(text);
    EXPECT_EQ(text, data + QStringLiteral("DbsHistory.txt"));
    ZEmptyDbsFileName(text);
    // The name carries the major version of the program; the folder in front of it is left open
    // here.
    EXPECT_TRUE(text.endsWith(QStringLiteral("/EmptyTolbek") + xAppGlobals()->majorVersion + QStringLiteral(".gdb")));
}

TEST_F(ConnectTest, StoredPasswordsAreSettingsWithBuiltInDefaults)
{
    // Nothing is saved at this point, so the defaults come back. The attempts in the tests below
    // start from the same defaults.
    EXPECT_EQ(ZDbsStoredPassword(1), QStringLiteral("quillbone"));
    EXPECT_EQ(ZDbsStoredPassword(2), QStringLiteral("OxRanFarOx"));
    ZRegWriteApp(kDbsPassword1Key, QStringLiteral("first"));
    ZRegWriteApp(kDbsPassword2Key, QStringLiteral("second"));
    EXPECT_EQ(ZDbsStoredPassword(1), QStringLiteral("first"));
    EXPECT_EQ(ZDbsStoredPassword(2), QStringLiteral("second"));
}

TEST_F(ConnectTest, CredentialAttemptsFollowTheChoice)
{
    const QString path = meetingCopy(QStringLiteral("Meet.gdb"));
    struct Case {
        // The attempt to start with; 0 starts at the first. With 2 the login without a user name
        // goes first and the administrator with the second password follows.
        int credentials;
        // The numbers count the attempts made in the case and not the kind of login: {1} with
        // credentials 2 fails the login without a user.
        std::vector<int> failing;
        std::vector<QString> users;
    };
    const QString admin = QStringLiteral("SYSDBA");
    const std::vector<Case> cases{
        {0, {}, {admin}},
        {0, {1}, {admin, QString()}},
        {0, {1, 2}, {admin, QString(), admin}},
        {1, {}, {admin}},
        {2, {}, {QString()}},
        {2, {1}, {QString(), admin}},
    };
    for (const Case& c : cases) {
        // Makes one number of the case: credentials 2 with one failure shows as 201.
        SCOPED_TRACE(c.credentials * 100 + int(c.failing.size()));
        // A successful case leaves its connection open and its transaction running, so the next
        // one gets new objects.
        fb::Connection connection;
        TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
        // recordAttempts numbers by the size of this list, so it has to be empty before each case.
        attempts.clear();
        recordAttempts(c.failing);
        EXPECT_TRUE(ZDbsConnect(connection, transaction, kDbsLocal, c.credentials, path, {}));
        // Connecting includes starting the transaction that was passed along; the caller does not
        // start it.
        EXPECT_TRUE(transaction.isActive());
        // The loop below indexes the expected users by the attempts made, so a difference in
        // length must stop the test here.
        ASSERT_EQ(attempts.size(), c.users.size());
        for (size_t i = 0; i < attempts.size(); ++i) {
            EXPECT_EQ(attempts[i].database, path);
            EXPECT_EQ(attempts[i].user, c.users[i]);
        }
    }
    // The passwords: the first stored one, none, the second stored one.
    attempts.clear();
    recordAttempts({1, 2});
    ZRegWriteApp(kDbsPassword2Key, QStringLiteral("kept-secret"));
    fb::Connection connection;
    TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
    // Goes in as 0 and comes back as the number of the attempt that got in: with 1 and 2 failing
    // that is 3.
    int attempt = 0;
    ASSERT_TRUE(ZDbsConnectAndSave(connection, transaction, kDbsLocal, attempt, QStringLiteral("MPFL"), path, {}));
    EXPECT_EQ(attempt, 3);
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_EQ(attempts[0].password, QStringLiteral("quillbone"));
    EXPECT_TRUE(attempts[1].password.isEmpty());
    EXPECT_EQ(attempts[2].password, QStringLiteral("kept-secret"));
    // The path is saved once the connection is made; the next test shows that a failed connect
    // saves nothing.
    EXPECT_EQ(ZRegReadApp(QStringLiteral("LOCAL_DATABASENAME")), path);
    EXPECT_TRUE(dialogs.boxes().empty());
    // The wait window named the database while connecting and closed afterwards.
    ASSERT_FALSE(dialogs.windows().empty());
    EXPECT_EQ(dialogs.windows().front().caption, path + QStringLiteral(": busy Connecting"));
    EXPECT_EQ(dialogs.windows().back().action, ui::WindowAction::Close);
}

TEST_F(ConnectTest, EveryAttemptFailingGivesTheDriverReportWithoutPasswords)
{
    recordAttempts({1, 2, 3}, QStringLiteral("refused "));
    fb::Connection connection;
    TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
    const QString path = dir.filePath(QStringLiteral("Meet.gdb"));
    dialogs.expectErrorBox(8888, QStringLiteral("Tolbek could not connect to the database driver (Firebird).")
                         + CR + CR + QStringLiteral("1) This could be because Firebird is not installed and running."));
    // Starts at 7, so the 0 afterwards was written by the call and did not just survive it.
    int attempt = 7;
    EXPECT_FALSE(ZDbsConnectAndSave(connection, transaction, kDbsLocal, attempt, QStringLiteral("MPFL"), path, {}));
    EXPECT_EQ(attempt, 0);
    const QString text = dialogs.boxes().back().text;
    // The reasons of the three attempts stand in the order they were made, with an empty line
    // between them, after the name that was tried.
    EXPECT_TRUE(text.contains(QStringLiteral("You wanted to connect to: ") + path + CR
                              + QStringLiteral("The error message was: ") + CR + QStringLiteral("refused 1") + CR + CR
                              + QStringLiteral("refused 2") + CR + CR + QStringLiteral("refused 3") + CR))
        << text.toStdString();
    // The report may be read out or sent to others, so the passwords that were tried must not
    // appear in it.
    EXPECT_FALSE(text.contains(QStringLiteral("quillbone")));
    EXPECT_FALSE(text.contains(QStringLiteral("OxRanFarOx")));
    // A database that could not be opened must not become the saved choice.
    EXPECT_TRUE(ZRegReadApp(QStringLiteral("LOCAL_DATABASENAME")).isEmpty());
}

TEST_F(ConnectTest, TheDriverReportAdvisesForThisPlatformAndKeepsTheEnginesReasons)
{
    // Not a database, too short, a folder: the engine says so, and the advice around it fits this platform.
    const QString notADatabase = dir.filePath(QStringLiteral("Notes.gdb"));
    {
        QFile file(notADatabase);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A file with plenty of content, none of it a database; the next one is a single byte, and
        // the third path is a folder.
        file.write(QByteArray(20000, 'x'));
    }
    const QString tooShort = dir.filePath(QStringLiteral("Short.gdb"));
    {
        QFile file(tooShort);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const QString folder = dir.filePath(QStringLiteral("Folder.gdb"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {notADatabase, tooShort, folder}) {
        SCOPED_TRACE(path.toStdString());
        fb::Connection connection;
        TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
        dialogs.expectError(8888);
        EXPECT_FALSE(ZDbsConnect(connection, transaction, kDbsLocal, 0, path, {}));
        const QString text = dialogs.boxes().back().text;
        // None of these words means anything to a user of this platform. Case is ignored, so a
        // word at the start of a sentence is found too.
        for (const char* windowsOnly : {"Windows", "Control Panel", "Task Manager", "Programs and Features",
                                        "InterBase Guardian", "uninstall"})
            EXPECT_FALSE(text.contains(QLatin1String(windowsOnly), Qt::CaseInsensitive)) << windowsOnly;
        // The hints a user here can act on: the server package, the command that manages the
        // service and the folder of the engine's lock files.
        for (const QString& hint : {QStringLiteral("firebird3.0-server-core"), QStringLiteral("systemctl"),
                                    fb::lockFolder()})
            EXPECT_TRUE(text.contains(hint)) << hint.toStdString();
        // The engine's three texts close the box, after the connect string.
        const qsizetype reasons = text.indexOf(QStringLiteral("You wanted to connect to: ") + path + CR
                                               + QStringLiteral("The error message was: ") + CR);
        // The position is used to cut the text below, so a report without this part must end the
        // test.
        ASSERT_GE(reasons, 0) << text.toStdString();
        // Empty lines separate the reasons. The first piece also holds the connect string, and
        // what follows the third is cut off.
        const QStringList engine = text.mid(reasons).split(QString(CR) + CR).mid(0, 3);
        ASSERT_EQ(engine.size(), 3) << text.toStdString();
        for (const QString& reason : engine)
            EXPECT_TRUE(reason.contains(QStringLiteral("not a valid database"))
                        || reason.contains(QStringLiteral("I/O error")) || reason.contains(QStringLiteral("directory")))
                << reason.toStdString();
    }
}

TEST_F(ConnectTest, MissingNetworkFileStopsAfterTheFirstAttempt)
{
    // The failure text ends in "#", so the number of the attempt makes it "#1" in the expected
    // box. A "#2" would mean that the login was tried again.
    recordAttempts({1}, QStringLiteral("I/O error during \"open\" operation for file \"/srv/x.gdb\" #"));
    fb::Connection connection;
    TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
    dialogs.expect(QStringLiteral("Could not find the network-database") + CR + QStringLiteral("10.0.0.5:/srv/x.gdb")
                   + CR + CR + QStringLiteral("I/O error during \"open\" operation for file \"/srv/x.gdb\" #1"));
    // Another login cannot bring a missing file back, so an I/O error on a remote database ends
    // the attempts, although credentials 0 allows three.
    EXPECT_FALSE(ZDbsConnect(connection, transaction, kDbsRemote, 0, QStringLiteral("/srv/x.gdb"),
                             QStringLiteral("10.0.0.5")));
    EXPECT_EQ(attempts.size(), 1u);
}

TEST_F(ConnectTest, RemoteAttemptsAgainstARealServer)
{
    fbtest::TestServer server;
    // A machine on which no server can start has the test skipped and not failed; the reason is
    // shown with it.
    if (!server.ok())
        GTEST_SKIP() << "the Firebird server cannot start: " << server.reason().toStdString();
    const QString name = server.remoteName(QStringLiteral("remote.gdb"));
    {
        fb::Connection c;
        // The connection ends with the block, so the attempts that follow are the ones using the
        // new database.
        c.create(name, server.user(), server.password());
    }
    // The first colon divides address and path, the same form that ZDbsConnectString builds.
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    const QString address = name.left(colon);
    const QString path = name.mid(colon + 1);

    // The first stored password is wrong and no user is refused: the third attempt gets in.
    ZRegWriteApp(kDbsPassword1Key, QStringLiteral("not-the-password"));
    ZRegWriteApp(kDbsPassword2Key, server.password());
    {
        fb::Connection connection;
        TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
        int attempt = 0;
        ASSERT_TRUE(
            ZDbsConnectAndSave(connection, transaction, kDbsRemote, attempt, QStringLiteral("MPFL"), path, address));
        // Attempt 1 has the wrong password, attempt 2 sends no user and is refused by the server,
        // and attempt 3 uses the second stored password, which is the server's.
        EXPECT_EQ(attempt, 3);
        EXPECT_EQ(ZRegReadApp(QStringLiteral("REMOTE_IP_ADDRESS")), address);
        EXPECT_EQ(ZRegReadApp(QStringLiteral("REMOTE_DATABASENAME")), path);
    }
    // Attempt 2 sends no user name or password, so that the client library's own from the environment apply.
    ZRegWriteApp(kDbsPassword2Key, QStringLiteral("not-the-password-either"));
    {
        // The two variables live as long as this block, so they cannot let a later attempt in.
        // Both stored passwords are wrong by now, which leaves attempt 2 as the one that can
        // succeed.
        const test::ScopedEnv user("ISC_USER", server.user());
        const test::ScopedEnv password("ISC_PASSWORD", server.password());
        fb::Connection connection;
        TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
        int attempt = 0;
        ASSERT_TRUE(
            ZDbsConnectAndSave(connection, transaction, kDbsRemote, attempt, QStringLiteral("MPFL"), path, address));
        EXPECT_EQ(attempt, 2);
    }
    // With the right first password a missing file is an I/O error: one attempt and the network warning.
    ZRegWriteApp(kDbsPassword1Key, server.password());
    int calls = 0;
    // Replaces the standard attach by one that opens with the same values and counts, so the
    // number of attempts on the real server can be checked.
    ZSetDbsAttach([&calls](fb::Connection& c, const QString& db, const QString& user, const QString& password) {
        ++calls;
        c.open(db, user, password);
    });
    fb::Connection connection;
    TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
    // In the folder of the database that does exist, so the file name is the one thing wrong with
    // it.
    const QString missing = path.left(path.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/missing.gdb");
    // The engine's own text follows "I/O error " and is not compared word for word.
    dialogs.expectPrefix(QStringLiteral("Could not find the network-database") + CR + address + QLatin1Char(':')
                         + missing + CR + CR + QStringLiteral("I/O error "));
    EXPECT_FALSE(ZDbsConnect(connection, transaction, kDbsRemote, 0, missing, address));
    EXPECT_EQ(calls, 1);
}

TEST_F(ConnectTest, ALocalPathWithAColonIsRefusedNamingThePath)
{
    // The engine would take the part before the colon for the address of a server.
    const QString path = meetingCopy(QStringLiteral("Meet:2025.gdb"));
    // Used twice: connecting and checking a choice must give the same text.
    const QString refusal = QStringLiteral("The path of a local database may not hold a colon (\":\"):") + CR + path
                            + CR + CR
                            + QStringLiteral("A colon marks a database on a server (address:path). Rename the file or its folder,")
                            + CR + QStringLiteral("or connect to it as a remote database.");
    // No attempt is set to fail, so a connect that got this far would succeed and leave a record.
    // The empty list below proves that the path is refused first.
    recordAttempts({});
    fb::Connection connection;
    TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
    dialogs.expect(refusal);
    EXPECT_FALSE(ZDbsConnect(connection, transaction, kDbsLocal, 0, path, {}));
    EXPECT_TRUE(attempts.empty());
    dialogs.expect(refusal);
    // The check that runs before a choice is accepted refuses the path as well, without
    // connecting.
    EXPECT_FALSE(ZCheckDbsChoice(kDbsLocal, {}, path));
    // On a server the path is the server's business.
    EXPECT_TRUE(ZCheckDbsChoice(kDbsRemote, QStringLiteral("10.0.0.5"), path));
}

TEST_F(ConnectTest, AFileOpenForAnotherUserIsReportedOnceWithoutFurtherAttempts)
{
    const QString path = meetingCopy(QStringLiteral("Meet.gdb"));
    ZSetDbsAttach([this](fb::Connection&, const QString& db, const QString& user, const QString& password) {
        attempts.push_back({db, user, password});
        // Thrown at the first attempt. Which login is used makes no difference to who has the file
        // open, so trying the others would repeat the same report.
        throw fb::OtherUserError(db);
    });
    fb::Connection connection;
    TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
    // The box shows the message of the error itself, without the driver report and its error
    // number.
    dialogs.expect(fb::OtherUserError(path).message());
    EXPECT_FALSE(ZDbsConnect(connection, transaction, kDbsLocal, 0, path, {}));
    EXPECT_EQ(attempts.size(), 1u);
    EXPECT_TRUE(fb::OtherUserError(path).message().contains(QStringLiteral("Firebird server")));
}

// The connection the screen works on is bounded as the settings say: each operation by the call limit, and each
// attempt to reach the server (also when it connects again after a loss) by the connect timeout.
TEST_F(ConnectTest, TheConnectionCarriesTheCallLimitAndTheConnectTimeoutOfTheSettings)
{
    const QString path = meetingCopy(QStringLiteral("Meet.gdb"));
    ZRegWriteApp(kDbsCallTimeLimitKey, QStringLiteral("12"));
    ZRegWriteApp(kDbsConnectTimeoutKey, QStringLiteral("7"));
    // The first attempt fails, so the limits are checked on a connection that was opened by the
    // second one.
    recordAttempts({1});
    fb::Connection connection;
    TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
    ASSERT_TRUE(ZDbsConnect(connection, transaction, kDbsLocal, 0, path, {}));
    EXPECT_EQ(attempts.size(), 2u);
    // The setting is in seconds and the connection counts in milliseconds: 12 becomes 12000. The
    // connect timeout below stays in seconds.
    EXPECT_EQ(connection.callTimeLimit(), 12000);
    EXPECT_EQ(connection.connectTimeout(), 7);
}

TEST_F(ConnectTest, TheConnectTimeoutIsASettingWithADefault)
{
    struct Case {
        const char* value;
        int seconds;
    };
    // Empty, not a number, zero and negative all fall back to 15 seconds, so a bad setting cannot
    // switch the limit off. A leading space is accepted: " 7" is 7.
    for (const Case& c : {Case{"", 15}, Case{"abc", 15}, Case{"0", 15}, Case{"-4", 15}, Case{" 7", 7}, Case{"120", 120}}) {
        SCOPED_TRACE(c.value);
        ZRegWriteApp(kDbsConnectTimeoutKey, QLatin1String(c.value));
        EXPECT_EQ(ZDbsConnectTimeout(), c.seconds);
    }
}

// Ends the test process when the guarded code has not returned in time: a hang is this test's failure.
class HangGuard {
public:
    // The watching thread starts with the object. It sleeps until the destructor reports that the
    // guarded block was left, or until the limit has passed.
    explicit HangGuard(std::chrono::seconds limit)
        : m_thread([this, limit] {
            std::unique_lock lock(m_mutex);
            // The condition is tested before waiting and after each wake-up, so a signal sent
            // before the thread got here is not lost and a wake-up without a signal does not end
            // the wait.
            if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
                std::fprintf(stderr, "the guarded call did not return within %lld s\n", (long long)limit.count());
                // The guarded call blocks the test's own thread and cannot be stopped from here,
                // so the process ends at once, without running destructors that might wait for
                // that call.
                std::_Exit(1);
            }
        })
    {
    }
    ~HangGuard()
    {
        {
            // The flag changes under the mutex the waiting thread tests it with. The block frees
            // the mutex before the signal, so the woken thread can take it straight away.
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        // The thread uses the other members, so it must have ended before they are destroyed.
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    // Declared last, so the mutex, the condition and the flag exist before the thread that uses
    // them starts.
    std::thread m_thread;
};

// A server that takes connections and never answers: a listening socket that nobody serves.
class SilentServer {
public:
    SilentServer()
    {
        // The close-on-exec flag keeps a process started by the tests from inheriting the socket
        // and holding the port open.
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        // The port stays 0 from the initialisation, which lets the system pick a free one;
        // getsockname then tells which it is.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The steps run in this order and stop at the first that fails, which leaves the port at
        // 0. Once listen has succeeded the system completes connections by itself, so a client
        // gets through although accept is not called.
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_fd, 16) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        // The descriptor is negative when the socket could not be made, and there is nothing to
        // close then.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

TEST_F(ConnectTest, EachAttemptOnAServerThatNeverAnswersEndsAtTheConnectTimeout)
{
    SilentServer server;
    // A port of 0 means that the listening socket could not be set up.
    ASSERT_NE(server.port(), 0);
    ZRegWriteApp(kDbsConnectTimeoutKey, QStringLiteral("1"));
    // The engine takes a port after the address, divided from it by a slash.
    const QString address = QStringLiteral("127.0.0.1/%1").arg(server.port());
    fb::Connection connection;
    TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
    // The limit of 1 is written as "1 second"; the network tests below use 2 and expect "2
    // seconds".
    dialogs.expect(QStringLiteral("The database server did not answer:") + CR + address + QStringLiteral(":/srv/Meet.gdb")
                   + CR + CR + QStringLiteral("The server at ") + address
                   + QStringLiteral(" did not answer within 1 second, so the database was not opened.") + CR
                   + QStringLiteral("Check that the server's PC is on and reachable over the network and that the "
                                    "Firebird server runs on it, then connect again."));
    {
        // Without a timeout the engine waits three minutes per attempt.
        const HangGuard guard(std::chrono::seconds(60));
        // The guard's 60 seconds lie well above the limit of 1 second and below the three minutes
        // of the engine, so a lost timeout ends the run early.
        EXPECT_FALSE(ZDbsConnect(connection, transaction, kDbsRemote, 0, QStringLiteral("/srv/Meet.gdb"), address));
    }
}

// Connecting to a server of the tests' own through a proxy that the test cuts or silences; the address is the proxy's.
class ConnectOverNetworkTest : public ConnectTest {
protected:
    void SetUp() override
    {
        // The base goes first: it prepares the settings and the answers to the forms, which
        // TearDown takes down again even when the test is skipped here.
        ConnectTest::SetUp();
        // Skipping leaves SetUp at once, and the body of the test is then not run.
        if (!server.ok())
            GTEST_SKIP() << "the Firebird server cannot start: " << server.reason().toStdString();
        ASSERT_TRUE(proxy.ok());
    }

    // The order matters: the proxy is built with the port of the server, and the address with the
    // port of the proxy.
    fbtest::TestServer server;
    fbtest::TcpProxy proxy{server.port()};
    const QString address = QStringLiteral("127.0.0.1/%1").arg(proxy.port());
};

// Start-up connects while the server is silent, or stopped, and the server is back for the attempts after the first,
// whose logins are wrong (the first one's is right); or the server goes silent right after the login, as the read
// transaction starts. The connect says once, under its wait window, that the server did not answer (or could not be
// reached, or stopped answering), naming it and what to do: no error number, no advice to install Firebird, no login
// the server refused. The chooser follows as it does after any failed start; once the server answers, the same choice
// connects.
TEST_F(ConnectOverNetworkTest, AConnectWhileTheServerIsAwayIsSaidAsThatAndNotAsAMissingDriverOrAWrongLogin)
{
    // The file lies in the folder of the test server, since it is the server and not the client
    // that opens it.
    const QString path = meetingCopy(QStringLiteral("Meet.gdb"), server.folder());
    const QString connectString = address + QLatin1Char(':') + path;
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsRemote, address, path);
    // The first login would succeed and the later one is wrong. If the program went on after an
    // unanswered attempt, it would end in a refused login and hide the real cause.
    ZRegWriteApp(kDbsPassword1Key, server.password());
    ZRegWriteApp(kDbsPassword2Key, QStringLiteral("not-the-password"));
    // Bounds an operation on an open connection. It is what ends the third case, where the login
    // succeeds and the server goes silent afterwards.
    ZRegWriteApp(kDbsCallTimeLimitKey, QStringLiteral("2"));
    int attemptsMade = 0;
    ZSetDbsAttach([&](fb::Connection& c, const QString& db, const QString& user, const QString& password) {
        // The server is back from the second attempt on, so a needless retry would reach it and be
        // noticed by its refusal and by the count.
        if (++attemptsMade == 2)
            proxy.resume();
        c.open(db, user, password);
    });
    // The parameters of the read transaction as the engine sends them: read only, read committed, record version,
    // no wait.
    const QByteArray readTransaction("\x03\x08\x0f\x11\x07", 5);
    // Each case names how the server goes away, the connect timeout and the start of the box.
    // Where the timeout is 600 something else has to end the wait: the closed connection, or the
    // call limit of 2 seconds.
    const struct {
        const char* server;
        std::function<void()> goes;
        const char* connectTimeout;  // a stopped server is told at once, however busy the machine
        QString said;
    } cases[] = {
        {"silent", [&] { proxy.silence(); }, "2",
         QStringLiteral("The database server did not answer:") + CR + connectString + CR + CR
             + QStringLiteral("The server at ") + address
             + QStringLiteral(" did not answer within 2 seconds, so the database was not opened.") + CR
             + QStringLiteral("Check that the server's PC is on and reachable over the network and that the Firebird "
                              "server runs on it, then connect again.")},
        {"stopped", [&] { proxy.cut(); }, "600",
         QStringLiteral("The database server could not be reached:") + CR + connectString + CR + CR
             + QStringLiteral("The server at ") + address
             + QStringLiteral(" refused or closed the connection, so the database was not opened.") + CR
             + QStringLiteral("Check that the Firebird server runs on the server's PC and that its firewall lets this "
                              "PC in, then connect again.")
             + CR + CR},
        {"silent after the login", [&] { proxy.silenceWhenSent(readTransaction); }, "600",
         QStringLiteral("The database stopped answering:") + CR + connectString + CR + CR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        ZRegWriteApp(kDbsConnectTimeoutKey, QLatin1String(c.connectTimeout));
        attemptsMade = 0;
        c.goes();
        // Button 3 cancels the choice offered after the failure, so the start ends there.
        buttonClicks = {3};
        const size_t boxesBefore = dialogs.boxes().size();
        // The function runs while the box is on the screen. The last window event must then still
        // be the opening of the wait window: the user sees what the program was busy with.
        dialogs.expectPrefix(c.said).whenShown([&] {
            const auto& windows = dialogs.windows();
            ASSERT_FALSE(windows.empty());
            EXPECT_EQ(windows.back().caption, connectString + QStringLiteral(": busy Connecting"));
            EXPECT_EQ(windows.back().action, ui::WindowAction::Open) << "the connect waited without a window";
        });
        EXPECT_FALSE(
            ZConnectToCurrentDbsSupplyingDefaultAndEmpty(QStringLiteral("MPFL"), false, false, true, false, false));
        // An expected box that did not come would otherwise pass unnoticed, since the box count
        // below does not say which one it was.
        EXPECT_TRUE(dialogs.allUsed());
        // Boxes add up over the cases, so the difference is compared and not the total.
        ASSERT_EQ(dialogs.boxes().size(), boxesBefore + 1) << "more was said than that the server was away";
        const QString text = dialogs.boxes().back().text;
        for (const char* misleading : {"ZError", "not installed", "user name and password", "8888"})
            EXPECT_FALSE(text.contains(QLatin1String(misleading))) << text.toStdString();
        EXPECT_EQ(attemptsMade, 1) << "another login was tried on a server that had not answered";
        // The module is freed while the server is still away, so the next case starts like a new
        // run and takes over no half-made connection.
        ZCoreDbsFree();
        proxy.resume();
    }
    // Counted from 0 again, so this is a first attempt with the right password. The saved choice
    // was not touched by the failures.
    attemptsMade = 0;
    EXPECT_TRUE(ZConnectToCurrentDbsSupplyingDefaultAndEmpty(QStringLiteral("MPFL"), false, false, true, false, false));
    EXPECT_EQ(ZCurrentDbsName(), connectString);
    // One box for each of the three cases and none for the connect that succeeded.
    EXPECT_EQ(dialogs.boxes().size(), 3u);
}

// Start-up while the server is silent, or stopped; it answers again while the chooser that follows is open, and the
// saved database is chosen there again. Never connected, it is no database in use: it is connected, with nothing said
// but that the server was away, and start-up goes on.
TEST_F(ConnectOverNetworkTest, TheSavedDatabaseChosenAgainAfterAStartOnAServerAwayIsConnected)
{
    const QString path = meetingCopy(QStringLiteral("Meet.gdb"), server.folder());
    const QString connectString = address + QLatin1Char(':') + path;
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsRemote, address, path);
    // The user and password offered are ignored and the server's own are used, so this test
    // depends on the state of the server and not on the order of the logins.
    ZSetDbsAttach([this](fb::Connection& c, const QString& db, const QString&, const QString&) {
        c.open(db, server.user(), server.password());
    });
    const struct {
        const char* server;
        // The proxy method that takes the server away, called on the proxy of the fixture.
        void (fbtest::TcpProxy::*goes)();
        const char* connectTimeout;  // a stopped server is told at once, however busy the machine
        const char* said;
    } cases[] = {{"silent", &fbtest::TcpProxy::silence, "2", "The database server did not answer:"},
                 {"stopped", &fbtest::TcpProxy::cut, "600", "The database server could not be reached:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        ZRegWriteApp(kDbsConnectTimeoutKey, QLatin1String(c.connectTimeout));
        (proxy.*c.goes)();
        // The server comes back while the box is still shown, so it answers by the time the
        // chooser opens.
        dialogs.expectPrefix(QString::fromLatin1(c.said) + CR + connectString).whenShown([this] { proxy.resume(); });
        // Button 2 leads to the chooser, which takes the bare path; together with the address it
        // gives the connect string that was saved before.
        buttonClicks = {2};
        chooserPaths = {path};
        const size_t boxesBefore = dialogs.boxes().size();
        EXPECT_TRUE(
            ZConnectToCurrentDbsSupplyingDefaultAndEmpty(QStringLiteral("MPFL"), false, false, true, false, false));
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(dialogs.boxes().size(), boxesBefore + 1) << "more was said than that the server was away";
        EXPECT_EQ(ZCurrentDbsName(), connectString);
        // Checks that the connection can be used after the detour and does not just carry the
        // right name.
        EXPECT_TRUE(ZDbsEnsureConnected());
        // Freeing the module makes the next round a start on its own, with no database in use.
        ZCoreDbsFree();
    }
}

TEST_F(ConnectTest, TransactionStartAndDisconnectReports)
{
    const QString path = meetingCopy(QStringLiteral("Meet.gdb"));
    fb::Connection connection;
    TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscTest"));
    // The connection is not open yet, so the transaction cannot start: the call reports it and
    // answers false.
    dialogs.expectErrorBox(44744, QStringLiteral("We did not expect this failure:") + CR);
    EXPECT_FALSE(ZTscStart(transaction));
    connection.open(path, dbschema::loginFromEnvironment().user, dbschema::loginFromEnvironment().password);
    EXPECT_TRUE(ZTscStart(transaction));
    dialogs.expectErrorBox(20901, QStringLiteral("tscTest Transaction was already active") + CR);
    // A second start is reported, but the answer is true, because the transaction the caller needs
    // is running.
    EXPECT_TRUE(ZTscStart(transaction));
    // Called with the transaction still active; the caller need not end it first.
    ZDbsDisconnect(connection);
    EXPECT_FALSE(connection.isConnected());
    // The path of the closed database is still known and is named in the report.
    dialogs.expectErrorBox(8022, QStringLiteral("Database already disconnected:") + CR + path + CR);
    ZDbsDisconnect(connection);
}

TEST_F(ConnectTest, TestConnectAcceptsAMeetingDatabaseAndRefusesOthers)
{
    EXPECT_TRUE(ZTestDbsConnect(kDbsLocal, {}, meetingCopy(QStringLiteral("Meet.gdb"))));
    EXPECT_TRUE(dialogs.boxes().empty());

    const QString invalid = QStringLiteral("This is not a valid database for this application");
    struct Case {
        const char* name;
        QStringList tables;
        bool oldFormat;
    };
    // The first three databases each lack one of the tables that are looked for. The last has all
    // three but no PROGRAMNO in PROGRAM, so it is taken for the old format.
    const std::vector<Case> cases{
        {"NoVersion.gdb", {"create table PARTICIPATE (X integer)", "create table PROGRAM (PROGRAMNO integer)"}, false},
        {"NoParticipate.gdb", {"create table DATABASE_VERSION (VERSION varchar(10))",
                               "create table PROGRAM (PROGRAMNO integer)"}, false},
        {"NoProgram.gdb", {"create table DATABASE_VERSION (VERSION varchar(10))",
                           "create table PARTICIPATE (X integer)"}, false},
        {"NoProgramNo.gdb", {"create table DATABASE_VERSION (VERSION varchar(10))",
                             "create table PARTICIPATE (X integer)", "create table PROGRAM (EVENTNO integer)"}, true},
    };
    const dbschema::Login login = dbschema::loginFromEnvironment();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        {
            // The connection is closed at the end of the block, before the database is tried.
            fb::Connection connection;
            connection.create(path, login.user, login.password);
            fb::Transaction transaction(connection, fb::TxParams::modify());
            for (const QString& sql : c.tables) {
                // Each table is made in a transaction of its own; the one object is started anew
                // after each commit.
                transaction.start();
                fb::execute(transaction, sql);
                transaction.commit();
            }
        }
        // The old format is explained first, and the general refusal then follows for it as for
        // the others.
        if (c.oldFormat)
            dialogs.expectPrefix(QStringLiteral("This database is a Tolbek 2000 database."));
        dialogs.expect(invalid);
        EXPECT_FALSE(ZTestDbsConnect(kDbsLocal, {}, path));
    }

    dialogs.expect(QStringLiteral("The database is not specified. ") + CR
                   + QStringLiteral("Please select one before trying to open it."));
    // An empty path is told apart from a path whose file is missing: the two have their own texts.
    EXPECT_FALSE(ZTestDbsConnect(kDbsLocal, {}, {}));
    const QString gone = dir.filePath(QStringLiteral("Gone.gdb"));
    dialogs.expect(QStringLiteral("The database does not exist: ") + CR + gone + CR + CR
                   + QStringLiteral("Please select one before trying to connect to it."));
    EXPECT_FALSE(ZTestDbsConnect(kDbsLocal, {}, gone));
    // Whether a remote file exists cannot be seen from here, so this check accepts a remote choice
    // even when it is empty.
    EXPECT_TRUE(ZCheckDbsChoice(kDbsRemote, {}, {}));
    // An option that is neither local nor remote is refused.
    EXPECT_FALSE(ZCheckDbsChoice(3, {}, gone));
}

// A database tried on a server that goes silent, or stops, as its tables are checked under a window, or as its column
// is checked after them: it is said not to answer, as the loss of a database in use is, and nothing else, never that it
// is invalid or of the old format; once the server answers, the same database passes.
TEST_F(ConnectOverNetworkTest, TestConnectOnAServerThatGoesAwayDuringTheCheckSaysSoAndNotThatTheDatabaseIsInvalid)
{
    const QString path = meetingCopy(QStringLiteral("Tried.gdb"), server.folder());
    ZSetDbsAttach([this](fb::Connection& c, const QString& db, const QString&, const QString&) {
        c.open(db, server.user(), server.password());
    });
    // A silent server shows no error by itself; this limit of 2 seconds ends the waiting call.
    ZRegWriteApp(kDbsCallTimeLimitKey, QStringLiteral("2"));
    const struct {
        const char* server;
        // The proxy waits for the given bytes on their way to the server and then goes silent or
        // cuts, so the loss falls at a chosen step of the check.
        void (fbtest::TcpProxy::*goes)(const QByteArray&);
        const char* said;
    } cases[] = {{"silent", &fbtest::TcpProxy::silenceWhenSent, "The database stopped answering:"},
                 {"stopped", &fbtest::TcpProxy::cutWhenSent, "The connection to the database was lost:"}};
    // The first table check, and the column check that comes after the three table checks.
    const char* const checks[] = {"rdb$relations", "rdb$relation_fields"};
    for (const auto& c : cases) {
        for (const char* check : checks) {
            SCOPED_TRACE(std::string(c.server) + " at " + check);
            (proxy.*c.goes)(QByteArray(check));
            // Counted before each try, since the boxes of the earlier rounds stay in the list.
            const size_t boxesBefore = dialogs.boxes().size();
            dialogs.expectPrefix(QString::fromLatin1(c.said) + CR + address + QLatin1Char(':') + path + CR)
                .whenShown([this] {
                    const auto& windows = dialogs.windows();
                    ASSERT_FALSE(windows.empty());
                    EXPECT_EQ(windows.back().caption, "Checking the version of the database")
                        << "the check waited without a window";
                    EXPECT_EQ(windows.back().action, ui::WindowAction::Open);
                });
            EXPECT_FALSE(ZTestDbsConnect(kDbsRemote, address, path));
            // Without this a check whose SQL text had changed would not be interrupted at the
            // intended step, and the round would test something else.
            EXPECT_TRUE(proxy.triggered());
            EXPECT_TRUE(dialogs.allUsed());
            EXPECT_EQ(dialogs.boxes().size(), boxesBefore + 1) << "more was said than the loss";
            // The next round needs a server that answers up to its own step.
            proxy.resume();
        }
    }
    // The same file passes once nothing interrupts the check, so the failures above came from the
    // connection alone.
    EXPECT_TRUE(ZTestDbsConnect(kDbsRemote, address, path));
}

TEST_F(ConnectTest, FamilyWordsRefuseOtherFamiliesDatabases)
{
    struct Case {
        const char* code;
        const char* file;
        // The family word found, as it is written in the refusal; empty when the name is accepted.
        const char* refused;
    };
    // The file name counts and the folder does not: "/plimo/Meet.gdb" passes. Case is ignored, a
    // program's own word is skipped, so KMBL stops at Plimo in "PlimoMarblets", and an unknown
    // code such as KXYZ refuses nothing.
    const std::vector<Case> cases{
        {"MPFL", "/d/Meet_plimo.gdb", "Plimo"},     {"MPFL", "/d/MarbletsMeet.gdb", "Marblets"},
        {"MPFL", "/d/TolbekMeet.gdb", ""},          {"MPFL", "/d/Meet.gdb", ""},
        {"KTBK", "/plimo/Meet.gdb", ""},            {"KMBL", "/d/tolbek.gdb", "Tolbek"},
        {"KMBL", "/d/PlimoMarblets.gdb", "Plimo"},  {"KPLM", "/d/Marblets.gdb", "Marblets"},
        {"KPLM", "/d/TolbekMarblets.gdb", "Tolbek"}, {"KXYZ", "/d/Marblets.gdb", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ZCheckGdbNameForApp(QLatin1String(c.code), QLatin1String(c.file)), QLatin1String(c.refused));
    }
    QString path = QStringLiteral("/d/Meet_plimo.gdb");
    dialogs.expect(QStringLiteral("You cannot connect to a Plimo database.") + CR
                   + QStringLiteral("The database that you want to connect to is") + CR + path);
    // The path is passed as a variable because the call can change it; a refused name ends the
    // step before any rename.
    EXPECT_FALSE(ZRenameGdbForAppFamily(QStringLiteral("MPFL"), kDbsLocal, path));
    // This program is offered no rename for a file without any family word.
    path = QStringLiteral("/d/Meet.gdb");
    EXPECT_TRUE(ZRenameGdbForAppFamily(QStringLiteral("MPFL"), kDbsLocal, path));
}

TEST_F(ConnectTest, SavedFdbDatabaseIsOfferedARenameAndConnected)
{
    // The extension is in capitals: it is recognised whatever its case.
    const QString fdb = meetingCopy(QStringLiteral("Meet.FDB"));
    const QString gdb = dir.filePath(QStringLiteral("Meet.gdb"));
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsLocal, {}, fdb);
    ASSERT_TRUE(ZCoreDbsCreate());
    dialogs.expect(QStringLiteral("The current database has the FDB extension") + CR
                       + QStringLiteral("The default for Tolbek is .GDB.") + CR
                       + QStringLiteral("We suggest you rename it to GDB.") + CR + CR
                       + QStringLiteral("The database you are connecting to is") + CR + fdb + CR + CR
                       + QStringLiteral("Do you want the program to try and rename it ?"),
                   Button::Yes)
        .expect(QStringLiteral("Renaming to GDB was successful"));
    // Filled by the call with the name actually connected, which here is the one after the rename.
    QString currentName;
    ASSERT_TRUE(ZConnectToCurrentDbs(QStringLiteral("MPFL"), currentName));
    EXPECT_EQ(currentName, gdb);
    EXPECT_TRUE(QFileInfo::exists(gdb));
    EXPECT_FALSE(QFileInfo::exists(fdb));
    // The new name has to be saved too, or the next start would look for a file that no longer
    // exists.
    EXPECT_EQ(ZRegReadApp(QStringLiteral("LOCAL_DATABASENAME")), gdb);
    EXPECT_EQ(ZCurrentDbsName(), gdb);
    EXPECT_TRUE(dmdCoreDbs()->oTscView.isActive());
}

TEST_F(ConnectTest, FdbBesideAnExistingGdbIsOnlyWarnedAbout)
{
    const QString fdb = meetingCopy(QStringLiteral("Meet.fdb"));
    // The file that the rename would produce exists already, with data that must not be
    // overwritten.
    const QString gdb = meetingCopy(QStringLiteral("Meet.gdb"));
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsLocal, {}, fdb);
    ASSERT_TRUE(ZCoreDbsCreate());
    dialogs.expect(QStringLiteral("You are currently connecting to a .FDB-file.") + CR + fdb + CR + CR
                   + QStringLiteral("Tolbek would like to help you rename it to a GDB-file") + CR + gdb + CR
                   + QStringLiteral("but that file already exists.") + CR + CR
                   + QStringLiteral("We suggest you rename the file with your data to .GDB."));
    QString currentName;
    ASSERT_TRUE(ZConnectToCurrentDbs(QStringLiteral("MPFL"), currentName));
    // The warning changes nothing about the choice: the .fdb file is the one connected.
    EXPECT_EQ(ZCurrentDbsName(), fdb);
}

TEST_F(ConnectTest, ChoiceLoopRefusesReserveDatabasesAndConnectsTheNext)
{
    // Written with a small e, so the refusal of names starting with "Empty" is shown to ignore
    // case.
    const QString reserve = meetingCopy(QStringLiteral("emptyTolbek9.gdb"));
    const QString meet = meetingCopy(QStringLiteral("Meet.gdb"));
    ASSERT_TRUE(ZCoreDbsCreate());
    // One click and one path for each round: the first path is refused and the loop asks again,
    // the second is connected.
    buttonClicks = {1, 1};
    chooserPaths = {reserve, meet};
    dialogs.expect(QStringLiteral("You are not allowed to connect to a file") + CR
                   + QStringLiteral("that starts with \"Empty\".  The installation") + CR
                   + QStringLiteral("of this program may overwrite that file."));
    ASSERT_TRUE(ZSelectAndConnectDbs(QStringLiteral("MPFL"), false, false, TDbsMeeting::Keep));
    EXPECT_EQ(ZCurrentDbsName(), meet);
    // The accepted path is saved; the refused one leaves no trace.
    EXPECT_EQ(ZRegReadApp(QStringLiteral("LOCAL_DATABASENAME")), meet);
    EXPECT_FALSE(ZDbsAppTerminateRequested());

    // Choosing again disconnects the database in use first; cancelling ends the loop.
    buttonClicks = {3};
    // A cancelled choice answers false, and the check below finds the module connected all the
    // same.
    EXPECT_FALSE(ZSelectAndConnectDbs(QStringLiteral("MPFL"), false, false, TDbsMeeting::Keep));
    EXPECT_TRUE(dmdCoreDbs()->dbsCore.isConnected());
}

TEST_F(ConnectTest, FirstRunChoiceIsTestedSavedAndEndsTheRun)
{
    const QString meet = meetingCopy(QStringLiteral("Meet.gdb"));
    // A meeting number saved before any database names no meeting of the one chosen.
    ZRegWriteAppInt(QStringLiteral("CURRENT_MEET_NO"), 7);
    buttonClicks = {1};
    chooserPaths = {meet};
    dialogs.expect(QStringLiteral("The current database is not specified.") + CR
                   + QStringLiteral("This is probably the first this program runs on this PC."))
        .expect(QStringLiteral("Do you want to test the database ?"), Button::Yes)
        .expect(QStringLiteral(" ! ! ! NOTE ! ! !") + CR + CR + QStringLiteral("The application will now be terminated.") + CR
                + QStringLiteral("Please restart the program.") + CR + QStringLiteral("The new database will then be used."));
    // The choice was made and tested, yet the answer is false: the first run ends here and the
    // saved database is used from the next start.
    EXPECT_FALSE(ZConnectToCurrentDbsSupplyingDefaultAndEmpty(QStringLiteral("MPFL"), false, false, true, false, false));
    EXPECT_TRUE(ZDbsAppTerminateRequested());
    EXPECT_EQ(ZRegReadApp(QStringLiteral("LOCAL_DATABASENAME")), meet);
    // The 7 is replaced, because a number from before belongs to no meeting of this database.
    EXPECT_EQ(ZRegReadApp(QStringLiteral("CURRENT_MEET_NO")), QStringLiteral("0"));
    EXPECT_FALSE(dmdCoreDbs()->dbsCore.isConnected());
    // Freeing the module and clearing the request stand in for the restart that the box asks for.
    ZCoreDbsFree();
    ZDbsClearTerminateRequest();

    // The next start connects to the saved choice without a question.
    EXPECT_TRUE(ZConnectToCurrentDbsSupplyingDefaultAndEmpty(QStringLiteral("MPFL"), false, false, true, false, false));
    EXPECT_EQ(ZCurrentDbsName(), meet);
}

TEST_F(ConnectTest, FirstRunChoiceCancelledStopsWithoutAnotherOffer)
{
    buttonClicks = {3};
    dialogs.expect(QStringLiteral("The current database is not specified.") + CR
                   + QStringLiteral("This is probably the first this program runs on this PC."));
    EXPECT_FALSE(ZConnectToCurrentDbsSupplyingDefaultAndEmpty(QStringLiteral("MPFL"), false, false, true, false, false));
    // Cancelling is no reason to end the program by request; that is reserved for a choice that
    // has been saved.
    EXPECT_FALSE(ZDbsAppTerminateRequested());
    // The notice about the first run is the only box: no failure is reported on top of a cancel.
    EXPECT_EQ(dialogs.boxes().size(), 1u);
}

TEST_F(ConnectTest, DeletedDatabaseLeadsToTheChooser)
{
    // The name is saved as the last choice, but no such file is made.
    const QString gone = dir.filePath(QStringLiteral("Gone.gdb"));
    const QString meet = meetingCopy(QStringLiteral("Meet.gdb"));
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsLocal, {}, gone);
    ZRegWriteAppInt(QStringLiteral("CURRENT_MEET_NO"), 7);
    buttonClicks = {1};
    chooserPaths = {meet};
    dialogs.expect(QStringLiteral("The database you used last time does not exist anymore") + CR + gone);
    // The answer is true here, unlike on a first run: the database chosen in place of the missing
    // one is connected at once.
    EXPECT_TRUE(ZConnectToCurrentDbsSupplyingDefaultAndEmpty(QStringLiteral("MPFL"), false, false, true, false, false));
    EXPECT_EQ(ZCurrentDbsName(), meet);
    EXPECT_EQ(ZRegReadApp(QStringLiteral("LOCAL_DATABASENAME")), meet);
    // The saved database moved, say: the one chosen in its place keeps the meeting.
    EXPECT_EQ(ZRegReadAppInt(QStringLiteral("CURRENT_MEET_NO")), 7);

    // Without any switch the failure is reported as such.
    ZCoreDbsFree();
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsLocal, {}, gone);
    // With the switches off there is no chooser to turn to, so the general failure follows the
    // notice about the file.
    dialogs.expect(QStringLiteral("The database you used last time does not exist anymore") + CR + gone)
        .expect(QStringLiteral("The program could not connect to the current database:") + CR + gone + QLatin1Char('.'));
    EXPECT_FALSE(ZConnectToCurrentDbsSupplyingDefaultAndEmpty(QStringLiteral("MPFL"), false, false, false, false, false));
}

TEST_F(ConnectTest, TheVersionStepUpgradesAnOlderDatabaseOnlyWhenSwitchedOn)
{
    const QString meet = meetingCopy(QStringLiteral("Meet.gdb"));
    // Runs the statement on the database from outside; gives the stored version.
    const auto outside = [&meet](const QString& sql = {}) {
        // A connection of its own for each call, closed on return. The callers free the program's
        // module first, so the two do not have the file open together.
        fb::Connection connection;
        const dbschema::Login login = dbschema::loginFromEnvironment();
        connection.open(meet, login.user, login.password);
        fb::Transaction transaction(connection, fb::TxParams::modify());
        transaction.start();
        // The statement and the read share a transaction, so the version returned is the one just
        // written.
        if (!sql.isEmpty())
            fb::execute(transaction, sql);
        // The query is a temporary and is gone at the end of this statement, before the commit.
        const QString version =
            fb::Query(transaction, QStringLiteral("select VERSION from DATABASE_VERSION")).value(0).toString();
        transaction.commit();
        return version;
    };
    const auto connect = [](bool checkVersion) {
        return ZConnectToCurrentDbsSupplyingDefaultAndEmpty(QStringLiteral("MPFL"), false, false, false, checkVersion,
                                                            false);
    };
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsLocal, {}, meet);
    // The prefix is kept outside the fixture, so it is emptied before the test and again at its
    // end.
    ZSetCheckingAppOrMdlPrefix(QString());
    ASSERT_EQ(outside(QStringLiteral("update DATABASE_VERSION set VERSION = '2.856'")), "2.856");

    // Switched off, as this program has it, an older database is left as it is.
    EXPECT_TRUE(connect(false));
    EXPECT_TRUE(dialogs.boxes().empty());
    ZCoreDbsFree();
    EXPECT_EQ(outside(), "2.856");

    // Switched on, the chain brings it up to date for the connecting program; once up to date it
    // passes without a word.
    dialogs.expect(QStringLiteral("The database is outdated and will now be upgraded!"));
    EXPECT_TRUE(connect(true));
    // The upgrade works on behalf of a program and has recorded which one, here the one that is
    // connecting.
    EXPECT_EQ(ZCheckingAppOrMdlPrefix(), "MPFL");
    ZCoreDbsFree();
    EXPECT_EQ(outside(), "2.857");
    // The second connect is compared with this number: at 2.857 there is nothing to upgrade and
    // nothing to say.
    const std::size_t shown = dialogs.boxes().size();
    EXPECT_TRUE(connect(true));
    EXPECT_EQ(dialogs.boxes().size(), shown);
    ZCoreDbsFree();

    // A step that fails leaves the version and offers the support lock; the connection stays made.
    outside(QStringLiteral("alter table T_SCHED_PROGRAM alter column TRACK_TYPE type VARCHAR(20)"));
    // Putting the version back makes the step from 2.856 due again, now on a table whose column
    // was changed by hand.
    outside(QStringLiteral("update DATABASE_VERSION set VERSION = '2.856'"));
    dialogs.answerForm(QStringLiteral("TfrmPopupStl"), QDialog::Accepted);
    bool runningAtTheLock = false;
    QString lockCaption;
    QString lockText;
    // The values are taken while the support form is open, as it cannot be read after the call.
    // They also show that the version check still counts as running at that moment.
    dialogs.answerForm(QStringLiteral("TfrmBackDoor"), QDialog::Rejected, [&](QDialog& form) {
        runningAtTheLock = ZDbsVersionCheckRunning();
        lockCaption = form.windowTitle();
        lockText = static_cast<TfrmBackDoor&>(form).mmo->toPlainText();
    });
    dialogs.expect(QStringLiteral("The database is outdated and will now be upgraded!")).expectError(1176);
    // The answer is true although the upgrade failed: the result tells about the connection, not
    // about the version.
    EXPECT_TRUE(connect(true));
    EXPECT_TRUE(dmdCoreDbs()->dbsCore.isConnected());
    EXPECT_TRUE(runningAtTheLock);
    // The mark of a running check has to be taken back on the failing path too.
    EXPECT_FALSE(ZDbsVersionCheckRunning());
    EXPECT_EQ(lockCaption, "Phone support");
    EXPECT_TRUE(lockText.startsWith(QStringLiteral("The database could not be updated:"))) << lockText.toStdString();
    EXPECT_TRUE(lockText.contains(QStringLiteral("Support may be able to recover you from this problem.")));
    ZCoreDbsFree();
    // The version is raised when the step has succeeded, so after the failure the same step is
    // still due.
    EXPECT_EQ(outside(), "2.856");
    EXPECT_TRUE(dialogs.allUsed());
    ZSetCheckingAppOrMdlPrefix(QString());
}

TEST_F(ConnectTest, ReserveCopyNeverOverwritesTheDefaultDatabase)
{
    QString defaultPath;
    ZDefaultDbsFileName(defaultPath);
    const QString reserve = meetingCopy(QStringLiteral("EmptyTolbek.gdb"));
    ASSERT_TRUE(ZCoreDbsCreate());

    dialogs.expectError(116549);
    // The reserve is given without a folder and refused. Two lines down the same goes for the
    // default database; each has its own error number.
    EXPECT_FALSE(ZCreateDefaultDbsFromEmpty(QStringLiteral("MPFL"), QStringLiteral("Empty.gdb"), defaultPath));
    dialogs.expectError(115649);
    EXPECT_FALSE(ZCreateDefaultDbsFromEmpty(QStringLiteral("MPFL"), reserve, QStringLiteral("Tolbek.gdb")));
    const QString noReserve = dir.filePath(QStringLiteral("EmptyNone.gdb"));
    dialogs.expect(QStringLiteral("The reserve database is not found.") + CR + noReserve + CR + CR
                   + QStringLiteral("Tolbek uses this to create the default database") + CR + defaultPath);
    // Both paths are complete here and only the file is missing, so this is told as a plain
    // message naming the two files.
    EXPECT_FALSE(ZCreateDefaultDbsFromEmpty(QStringLiteral("MPFL"), noReserve, defaultPath));

    // One call makes the copy, connects to it and saves it as the local choice.
    ASSERT_TRUE(ZCreateDefaultDbsFromEmpty(QStringLiteral("MPFL"), reserve, defaultPath));
    EXPECT_EQ(ZCurrentDbsName(), defaultPath);
    EXPECT_EQ(ZRegReadApp(QStringLiteral("LOCAL_DATABASENAME")), defaultPath);
    // The next part looks at the size of the file and calls again, so the database is closed
    // first.
    ZDbsDisconnect(dmdCoreDbs()->dbsCore);

    // A default database with data of its own stays as it is.
    const qint64 size = QFileInfo(defaultPath).size();
    // The reserve is cut to 0 bytes. Had it been copied again, the default database would be
    // empty, so an unchanged size proves that it was left alone.
    QFile::resize(reserve, 0);
    ASSERT_TRUE(ZCreateDefaultDbsFromEmpty(QStringLiteral("MPFL"), reserve, defaultPath));
    EXPECT_EQ(QFileInfo(defaultPath).size(), size);

    ZDbsDisconnect(dmdCoreDbs()->dbsCore);
    dialogs.expect(QStringLiteral("The default database is not specified"));
    // No name, a name without a folder and a missing file are refused in turn: the first with a
    // message, the second with an error and the third without a box.
    EXPECT_FALSE(ZConnectToDefaultDbs(QStringLiteral("MPFL"), {}));
    dialogs.expectError(109562);
    EXPECT_FALSE(ZConnectToDefaultDbs(QStringLiteral("MPFL"), QStringLiteral("Tolbek.gdb")));
    EXPECT_FALSE(ZConnectToDefaultDbs(QStringLiteral("MPFL"), dir.filePath(QStringLiteral("None.gdb"))));
    EXPECT_TRUE(ZConnectToDefaultDbs(QStringLiteral("MPFL"), defaultPath));
}

TEST_F(ConnectTest, LocalIpAddressIsARealInterfaceAddress)
{
    QString address;
    ZLocalIpAddress(address);
    // A PC without a network has no such address and gives an empty text, which is accepted.
    // Otherwise it is a four-part address outside the loopback range.
    if (!address.isEmpty()) {
        EXPECT_FALSE(address.startsWith(QStringLiteral("127.")));
        EXPECT_EQ(address.split(QLatin1Char('.')).size(), 4);
    }
}

// The launcher with this layer registered, a model that has a translation module and a recording main loop.
class RecordingModel final : public TLaunchModel {
public:
    void meetingAgesCreate() override {}
    void meetingAgesFree() override {}
    // Assigns and returns in one: making the module succeeds, and xlatExists says so until
    // xlatFree.
    bool xlatCreate() override { return made = true; }
    bool xlatExists() override { return made; }
    void xlatFree() override { made = false; }
    bool made = false;
};

// Runs the launcher from start to end. Unlike ConnectTest it creates no program globals or
// database module itself, since LaunchMoreApp has to do that and clear them away again; the tests
// read what the main loop recorded.
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // This is the data folder of the program, as HOME points at the folder of the test.
        demo = dir.filePath(QStringLiteral("Tolbek/Data/Demo.gdb"));
        QDir().mkpath(QFileInfo(demo).absolutePath());
        ASSERT_TRUE(QFile::copy(templateDatabase(), demo));
        QFile::setPermissions(demo, QFile::ReadOwner | QFile::WriteOwner);
        dbschema::addDemoMeeting(demo, dbschema::loginFromEnvironment());
        ZIniWrite(QStringLiteral("MPFL"), QStringLiteral("ELEC_IMPORT_LAUNCHED_BY"), QStringLiteral("YES"));
        ZRegisterDbsLaunch();
        ZRegisterLaunchModel(std::make_unique<RecordingModel>());
        // Stands in for the real main loop and returns at once, so the launcher goes straight on
        // to closing down.
        ZRegisterMainLoop([this] {
            ++mainLoopRuns;
            ASSERT_NE(dmdCoreDbs(), nullptr);
            // The name is kept here because the module is gone by the time the test can look.
            connectedTo = ZCurrentDbsName();
        });
    }
    void TearDown() override
    {
        // What was registered outlives a test, and the main loop function points to this fixture,
        // so everything is taken back.
        ZRegisterLaunchDatabase(nullptr);
        ZRegisterLaunchModel(nullptr);
        ZRegisterMainLoop({});
        ZDbsClearTerminateRequest();
    }

    QTemporaryDir dir;
    test::ScopedEnv home{"HOME", dir.path()};
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
    QString demo;
    int mainLoopRuns = 0;
    QString connectedTo;
};

TEST_F(LaunchTest, ConnectsToTheSavedDemoDatabaseAndRunsTheMainLoop)
{
    ZIniWrite(QStringLiteral("MPFL"), QStringLiteral("LOCAL_DATABASENAME"), demo);
    LaunchMoreApp();
    EXPECT_EQ(mainLoopRuns, 1);
    EXPECT_EQ(connectedTo, demo);
    // The launcher has freed the module after the main loop; in the loop itself it was there, as
    // the function above requires.
    EXPECT_EQ(dmdCoreDbs(), nullptr);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(LaunchTest, FirstRunChoosesAndSavesALocalDatabaseThenConnects)
{
    // The chooser opens for a local database straight away: no button form is answered in this
    // test.
    dialogs.answerForm(QStringLiteral("TfrmGetDatabase"), QDialog::Accepted, [this](QDialog& form) {
        auto& chooser = static_cast<TfrmGetDatabase&>(form);
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Select a Local database"));
        chooser.edtDbs->setText(demo);
        chooser.btnAcceptClick();
    });
    dialogs.expect(QStringLiteral("Do you want to select and save a database to connect to ?"), Button::Yes);
    // As in the first run above, a meeting number from before any database must not survive the
    // choice; it is 0 at the end.
    ZIniWrite(QStringLiteral("MPFL"), QStringLiteral("CURRENT_MEET_NO"), QStringLiteral("7"));
    LaunchMoreApp();
    // Here the choice is made before the connect, so the same run goes on into the main loop and
    // needs no restart.
    EXPECT_EQ(mainLoopRuns, 1);
    EXPECT_EQ(connectedTo, demo);
    EXPECT_EQ(ZIniRead(QStringLiteral("MPFL"), QStringLiteral("LOCAL_DATABASENAME")), demo);
    EXPECT_EQ(ZIniRead(QStringLiteral("MPFL"), QStringLiteral("CURRENT_MEET_NO")), QStringLiteral("0"));
}

TEST_F(LaunchTest, FailedConnectionSkipsTheMainLoop)
{
    ZIniWrite(QStringLiteral("MPFL"), QStringLiteral("LOCAL_DATABASENAME"), dir.filePath(QStringLiteral("Gone.gdb")));
    // Button 3 cancels the choice offered in place of the missing file, which makes the whole
    // connect fail.
    dialogs.answerForm(QStringLiteral("TfrmSlctFromBtns"), QDialog::Accepted,
                       [](QDialog& form) { static_cast<TfrmSlctFromBtns&>(form).BtnClick(3); });
    dialogs.expectPrefix(QStringLiteral("The database you used last time does not exist anymore"))
        .expect(QStringLiteral("Failed"));
    LaunchMoreApp();
    // Without a database the main loop must not start, and the module is freed on this path too.
    EXPECT_EQ(mainLoopRuns, 0);
    EXPECT_EQ(dmdCoreDbs(), nullptr);
}

}  // namespace
