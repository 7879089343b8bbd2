// The settings file: reading, writing, exists and delete answers, and what the file looks like.
#include "frame/ZAppGlobals.h"
#include "frame/ZIniFile.h"
#include "platform/FileLock.h"
#include "support/FolderEvents.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Runs each test against its own temporary settings folder and scripted message boxes. The two
// members are built before SetUp creates the application globals for "MPFL", and are destroyed
// after TearDown frees them, so the globals live inside the lifetime of both. The raw helpers go
// around the settings functions to MPFL.ini itself, which lets a test compare exact bytes.
class IniFile : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }

    QByteArray fileBytes() const
    {
        QFile f(settings.folder() + "MPFL.ini");
        // A file that cannot be opened gives the same empty array as an empty file, so a test that
        // must tell them apart asks QFile::exists or the exists mode.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes) const
    {
        QFile f(settings.folder() + "MPFL.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QString iniPath() const { return settings.folder() + "MPFL.ini"; }
    // The permission bits alone, with the file type masked off. A missing file gives 0, which
    // equals none of the modes the tests expect.
    unsigned fileMode() const
    {
        struct stat info {};
        return stat(QFile::encodeName(iniPath()).constData(), &info) == 0 ? info.st_mode & 0777 : 0U;
    }

    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

// The number of a process that has ended.
qint64 endedProcessId()
{
    // The child leaves through _exit, so it runs none of the exit handlers or buffer flushes it
    // inherited from the test program.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Waiting also reaps the child. Without it the process would stay as a zombie and its number
    // would still count as in use.
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(IniFile, TheRunningApplicationsFileLiesInTheSettingsFolder)
{
    EXPECT_EQ(ZWindowsDir() + "/", settings.folder());
    EXPECT_EQ(ZIniFileName("MPFL"), settings.folder() + "MPFL.ini");
    EXPECT_EQ(ZRegAppIniName(), "MPFL");
}

TEST_F(IniFile, MissingKeysReadEmptyAndZero)
{
    EXPECT_EQ(ZRegReadApp("CURRENT_MEET_NO"), "");
    EXPECT_EQ(ZRegReadAppInt("CURRENT_MEET_NO"), 0);
    ZRegWriteApp("OTHER", "x");
    EXPECT_EQ(ZRegReadApp("CURRENT_MEET_NO"), "");
}

TEST_F(IniFile, WrittenValuesReadBackRawAndKeysMatchWithoutCase)
{
    // The spaces at both ends are part of the value: the read below expects them back untrimmed.
    ZRegWriteApp("LOCAL_DATABASENAME", "  /data/meet 1.gdb  ");
    ZRegWriteAppInt("CURRENT_MEET_NO", -5);
    EXPECT_EQ(ZRegReadApp("local_databasename"), "  /data/meet 1.gdb  ");
    EXPECT_EQ(ZRegReadApp("CURRENT_MEET_NO"), "-5");
    EXPECT_EQ(ZRegReadAppInt("CURRENT_MEET_NO"), -5);

    ZRegWriteApp("Local_DatabaseName", "/data/é.gdb");  // replaces, does not add
    // The replaced key keeps its place and its first spelling, although the second write spelled
    // it Local_DatabaseName. The é is one byte, E9, as in Windows-1252, and not the two bytes of
    // UTF-8.
    EXPECT_EQ(fileBytes(), QByteArray("[AUTO_GENERATED]\r\nLOCAL_DATABASENAME=/data/\xe9.gdb\r\nCURRENT_MEET_NO=-5\r\n"));
}

TEST_F(IniFile, ExistsAndDeleteAnswers)
{
    // The spelling of the answer carries information: "FALSE" in capitals means there is no file,
    // "False" means the file is there but lacks the key. Asking must not create the file, as the
    // next check shows.
    EXPECT_EQ(ZIniKey(iniExists, "A", {}, "MPFL"), "FALSE");  // no file yet
    EXPECT_FALSE(QFile::exists(settings.folder() + "MPFL.ini"));
    ZIniWrite("MPFL", "A", "1");
    EXPECT_EQ(ZIniKey(iniExists, "A", {}, "MPFL"), "True");
    EXPECT_EQ(ZIniKey(iniExists, "B", {}, "MPFL"), "False");
    // Deleting a key that is not there also answers "True", so the answer does not tell whether
    // something was removed.
    EXPECT_EQ(ZIniKey(iniDelete, "B", {}, "MPFL"), "True");
    EXPECT_EQ(ZIniKey(iniDelete, "a", {}, "MPFL"), "True");
    EXPECT_EQ(ZIniKey(iniExists, "A", {}, "MPFL"), "False");
}

TEST_F(IniFile, OtherSectionsAndLinesOfASharedFileAreKept)
{
    // The section is spelled in lower case and the lines end in a bare line feed. The write still
    // finds the section, puts NEW after its last setting and before the blank line, and gives
    // every line of the file the ending CR LF.
    writeFile("; kept\n[OTHER]\nAUTO=1\n\n[auto_generated]\nX=1\n\n[LAST]\nY=2\n");
    ZIniWrite("MPFL", "NEW", "v");
    EXPECT_EQ(ZIniRead("MPFL", "x"), "1");
    EXPECT_EQ(ZIniRead("MPFL", "AUTO"), "");  // another section's key
    EXPECT_EQ(fileBytes(), QByteArray("; kept\r\n[OTHER]\r\nAUTO=1\r\n\r\n[auto_generated]\r\nX=1\r\nNEW=v\r\n\r\n"
                                      "[LAST]\r\nY=2\r\n"));
}

TEST_F(IniFile, WrongModeAndValuesWithLineBreaksAreRefused)
{
    dialogs.expectError(6568);
    EXPECT_EQ(ZIniKey(7, "A", "1", "MPFL"), "");
    dialogs.expect("A setting cannot hold a line break; not saved:\rA");
    // Written as it stands, this value would end its own line and start a new section in the file.
    // The capital "FALSE" below shows that the refusal left no file behind.
    ZIniWrite("MPFL", "A", "1\r\n[EVIL]");
    EXPECT_EQ(ZIniKey(iniExists, "A", {}, "MPFL"), "FALSE");
}

// Settings that belong together are written in one replacement of the file, or not at all.
TEST_F(IniFile, SeveralSettingsAreWrittenInOneReplacementOrNone)
{
    writeFile("[AUTO_GENERATED]\r\nA=1\r\nB=2\r\n");
    // The watch starts after writeFile, so the test's own preparation of the file is not counted.
    test::FolderEvents events(settings.folder());
    ASSERT_TRUE(events.ok());
    ZIniWriteKeys("MPFL", {{"b", "3"}, {"C", "4"}});
    int writes = 0;
    // Drains the events already waiting, until an empty name comes. Events for other names in the
    // folder are passed over; just those for the settings file itself count as a replacement.
    for (QString name; !(name = events.next(0)).isEmpty();)
        writes += name == "MPFL.ini";
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(fileBytes(), QByteArray("[AUTO_GENERATED]\r\nA=1\r\nB=3\r\nC=4\r\n"));

    const QByteArray before = fileBytes();
    dialogs.expect("A setting cannot hold a line break; not saved:\rD");
    // A=5 would be acceptable alone, but D is refused and takes A with it: the file must stay byte
    // for byte as it was.
    ZIniWriteKeys("MPFL", {{"A", "5"}, {"D", "x\ny"}});
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(IniFile, AFileThatCannotBeReplacedIsReported)
{
    // A folder where the file should be: nothing can replace it, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(settings.folder() + "MPFL.ini"));
    // Just the beginning of the box is compared; what follows the path is left open.
    dialogs.expectPrefix("Cannot write the settings file\r" + settings.folder() + "MPFL.ini\r");
    ZIniWrite("MPFL", "A", "2");
    EXPECT_TRUE(QFileInfo(settings.folder() + "MPFL.ini").isDir());
}

TEST_F(IniFile, AWriteThatFailsLeavesTheOldFileWhole)
{
    writeFile("[AUTO_GENERATED]\r\nA=1\r\n");
    const QByteArray before = fileBytes();
    dialogs.expectPrefix("Cannot write the settings file\r" + settings.folder() + "MPFL.ini\r");
    {
        test::FileSizeLimit limit(64);  // as on a full disk
        // The old file has 23 bytes (18 for the section line, 5 for A=1). With B and its 200
        // characters it would grow to 227, well over the limit of 64, so the write breaks off
        // partway. The old content must survive that.
        ZIniWrite("MPFL", "B", QString(200, 'x'));
    }
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(IniFile, ValuesOutsideTheCodePageAreRefused)
{
    dialogs.expect(QString::fromUtf8("A setting can only hold characters of the Windows-1252 code page; not saved:\r"
                                     "LOCAL_DATABASENAME\r/home/\u0142ukasz/meet.gdb"));
    ZIniWrite("MPFL", "LOCAL_DATABASENAME", QString::fromUtf8("/home/\u0142ukasz/meet.gdb"));
    // The refused value is not stored in a changed form, with a substitute for the letter, say:
    // the key reads as empty.
    EXPECT_EQ(ZIniRead("MPFL", "LOCAL_DATABASENAME"), "");
    ZIniWrite("MPFL", "LOCAL_DATABASENAME", QString::fromUtf8("/home/jos\u00e9/meet.gdb"));  // é is in the code page
    EXPECT_EQ(ZIniRead("MPFL", "LOCAL_DATABASENAME"), QString::fromUtf8("/home/jos\u00e9/meet.gdb"));
}

TEST_F(IniFile, ALockLeftByAProcessThatNoLongerRunsIsTakenAtOnce)
{
    // One leftover lock file: the name serves as trace text and also as the value written, so each
    // round has to store something new and cannot pass on the value of the round before.
    struct Case {
        const char* name;
        QByteArray lock;
    };
    // The ended process is named together with this machine's host name, since a process number
    // means something only on the machine that gave it out.
    const std::vector<Case> cases{
        {"empty, as a writer killed before it wrote its number leaves it", {}},
        {"naming a process that has ended",
         QByteArray::number(endedProcessId()) + "\nTimingExchange\n" + QSysInfo::machineHostName().toUtf8() + "\n"},
        {"garbage", QByteArray("\x00\xff\x13 not a lock", 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile lock(iniPath() + ".lock");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(c.lock);
        // Closing flushes the bytes, so the settings code finds the complete leftover lock and not
        // a buffered part of it.
        lock.close();
        ZRegWriteApp("LOCAL_DATABASENAME", c.name);  // a box (the lock not taken) fails the test
        EXPECT_EQ(ZRegReadApp("LOCAL_DATABASENAME"), QString::fromUtf8(c.name));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// Each write reads the whole file, changes it and replaces it, so two unguarded writers could each
// put back a file without the other's key. The lock has to cover the whole sequence, and here it
// must first be taken over from a dead writer by one of four competing threads.
TEST_F(IniFile, ConcurrentWritersLoseNoWrite)
{
    {
        QFile lock(iniPath() + ".lock");  // left empty by a killed writer
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    }
    constexpr int kWriters = 4;
    constexpr int kKeys = 25;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([w] {
            // Every thread has its own keys, and every value is different: writer 2 stores 2007
            // under W2_K7. A key that is missing or holds another's value is therefore counted as
            // lost.
            for (int k = 0; k < kKeys; ++k)
                ZIniWrite("MPFL", QStringLiteral("W%1_K%2").arg(w).arg(k), QString::number(w * 1000 + k));
        });
    for (std::thread& writer : writers)
        writer.join();
    // Checked after all writers are joined. A writer that gave up waiting for the lock would have
    // shown a box.
    EXPECT_TRUE(dialogs.boxes().empty());
    int lost = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeys; ++k)
            lost += ZIniRead("MPFL", QStringLiteral("W%1_K%2").arg(w).arg(k)) != QString::number(w * 1000 + k);
    EXPECT_EQ(lost, 0);
}

TEST_F(IniFile, ANewFileIsForItsOwnerOnlyAndAnOldOneKeepsItsModeUntilAPasswordIsInIt)
{
    // The file holds database passwords.
    const mode_t oldMask = umask(022);
    // With the mask 022 an ordinary new file would come out as 0644, so 0600 proves that the
    // settings code sets the mode itself.
    ZRegWriteApp("A", "1");
    EXPECT_EQ(fileMode(), 0600U);
    ASSERT_EQ(chmod(QFile::encodeName(iniPath()).constData(), 0644), 0);
    ZRegWriteApp("A", "2");
    // The file is replaced on every write, so the old mode has to be carried over to the new file
    // on purpose.
    EXPECT_EQ(fileMode(), 0644U);
    // Once a password is in it, an old file is the owner's alone too, and stays so.
    ZRegWriteApp("DBS_SYSDBA_PASSWORD_1", "secret");
    EXPECT_EQ(fileMode(), 0600U);
    ASSERT_EQ(chmod(QFile::encodeName(iniPath()).constData(), 0644), 0);
    // The key written here is harmless; the password already in the file is what takes the mode
    // back to 0600.
    ZRegWriteApp("A", "3");
    EXPECT_EQ(fileMode(), 0600U);
    umask(oldMask);
}

TEST_F(IniFile, AFileWithoutAReadableSectionIsReportedOnce)
{
    writeFile("\x01\x02 not settings\nLOCAL_DATABASENAME=/x.gdb");  // the key lies outside any section
    dialogs.expect("The settings file holds no readable section, so its settings read as empty:\r" + iniPath());
    // This first read shows the one scripted box. The read and the exists question after it must
    // stay silent, as a second box would have no script.
    EXPECT_EQ(ZRegReadApp("LOCAL_DATABASENAME"), "");
    EXPECT_EQ(ZRegReadApp("OTHER"), "");
    EXPECT_EQ(ZIniKey(iniExists, "LOCAL_DATABASENAME", {}, "MPFL"), "False");
    ZRegWriteApp("LOCAL_DATABASENAME", "/y.gdb");  // the lines are kept and a section is added
    EXPECT_EQ(ZRegReadApp("LOCAL_DATABASENAME"), "/y.gdb");
    EXPECT_TRUE(fileBytes().startsWith("\x01\x02 not settings\r\n"));
    EXPECT_EQ(dialogs.boxes().size(), 1U);

    // Nothing to report in an empty file, a blank one or one of other sections only.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n \r\n"), QByteArray("; note\r\n[OTHER]\r\nA=1\r\n")}) {
        SCOPED_TRACE(bytes.toStdString());
        writeFile(bytes);
        EXPECT_EQ(ZRegReadApp("A"), "");
    }
    EXPECT_EQ(dialogs.boxes().size(), 1U);
}

// The run script points the program at the demo database and its meeting, in one replacement of the file, unless the
// file names a database already.
TEST_F(IniFile, TheRunScriptPointsAtTheDemoDatabaseWhateverTheFileEndsWith)
{
    struct Case {
        const char* name;
        QByteArray before;
        // An empty part leaves its space behind: " /mine.gdb 9" has no option set, and "1  9" has
        // no local database.
        const char* expected;  // the option, the local database and the meeting after the script
    };
    // A choice counts when the database it refers to has a name. A local or remote name left empty
    // is no choice, so the demo database replaces it, and the saved meeting 9 becomes 3 with it.
    const std::vector<Case> cases{
        {"no file", {}, "2 /home/me/Tolbek/Data/Demo.gdb 3"},
        {"a last line without its line break", "garbage", "2 /home/me/Tolbek/Data/Demo.gdb 3"},
        {"a last line with its line break", "garbage\n", "2 /home/me/Tolbek/Data/Demo.gdb 3"},
        {"a section without the key", "[AUTO_GENERATED]\r\nA=1", "2 /home/me/Tolbek/Data/Demo.gdb 3"},
        {"a saved choice", "[AUTO_GENERATED]\r\nLOCAL_DATABASENAME=/mine.gdb\r\nCURRENT_MEET_NO=9\r\n", " /mine.gdb 9"},
        {"an empty local choice and another meeting",
         "[AUTO_GENERATED]\r\nLOCAL_DATABASENAME=\r\nCURRENT_MEET_NO=9\r\n", "2 /home/me/Tolbek/Data/Demo.gdb 3"},
        {"a saved remote choice",
         "[AUTO_GENERATED]\r\nUSE_REMOTE_DATABASE=1\r\nREMOTE_DATABASENAME=/srv/mine.gdb\r\nCURRENT_MEET_NO=9\r\n",
         "1  9"},
        {"the remote option without its database",
         "[AUTO_GENERATED]\r\nUSE_REMOTE_DATABASE=1\r\nREMOTE_DATABASENAME=\r\nCURRENT_MEET_NO=9\r\n",
         "2 /home/me/Tolbek/Data/Demo.gdb 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(iniPath());
        // The null array of the first case means that no file is made at all, which differs from
        // writing an empty one.
        if (!c.before.isNull())
            writeFile(c.before);
        QProcess script;
        script.start(QStringLiteral(TOLBEK_SOURCE_DIR "/scripts/point-at-demo"),
                     {QStringLiteral("/home/me/Tolbek/Data/Demo.gdb"), QStringLiteral("3")});
        ASSERT_TRUE(script.waitForFinished(30000));
        EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        // A box (no readable section) fails the test.
        EXPECT_EQ(ZRegReadApp("USE_REMOTE_DATABASE") + ' ' + ZRegReadApp("LOCAL_DATABASENAME") + ' '
                      + ZRegReadApp("CURRENT_MEET_NO"),
                  QLatin1String(c.expected));
        if (c.before.isNull()) {
            EXPECT_EQ(fileMode(), 0600U);  // a file the script makes is its owner's only, as the program's
        }
    }

    // While a program holds the file's lock, the script waits for it, and gives up without touching the file.
    writeFile("[AUTO_GENERATED]\r\nA=1\r\n");
    // The test holds the lock itself, under the same name the settings code uses, to play the
    // running program. The script gets more time to finish here because it first waits for the
    // lock.
    platform::FileLock lock(iniPath() + ".lock");
    ASSERT_EQ(lock.lock(std::chrono::seconds(5)), platform::FileLock::Result::Locked);
    QProcess script;
    script.start(QStringLiteral(TOLBEK_SOURCE_DIR "/scripts/point-at-demo"), {QStringLiteral("/d/Demo.gdb")});
    ASSERT_TRUE(script.waitForFinished(60000));
    EXPECT_EQ(script.exitCode(), 1);
    EXPECT_EQ(fileBytes(), QByteArray("[AUTO_GENERATED]\r\nA=1\r\n"));
}

// Uses no fixture, because the fixture's SetUp would create the very globals that must be absent.
// The one scripted box belongs to the first call; a name given by the caller is returned without
// needing the globals, so it causes no report.
TEST(IniFileWithoutGlobals, FallsBackToTheDummyFileAfterAReport)
{
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
    dialogs.expectPrefix("ZError 1375");  // no application globals: the short box
    EXPECT_EQ(ZRegAppIniName(), "Kovra_Dummy");
    EXPECT_EQ(ZRegAppIniName("MINE"), "MINE");
}

}  // namespace
