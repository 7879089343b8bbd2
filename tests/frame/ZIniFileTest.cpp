// The settings file: reading, writing, exists and delete answers, and what the file looks like.
#include "frame/ZAppGlobals.h"
#include "frame/ZIniFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class IniFile : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }

    QByteArray fileBytes() const
    {
        QFile f(settings.folder() + "MPFL.ini");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes) const
    {
        QFile f(settings.folder() + "MPFL.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
};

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
    ZRegWriteApp("LOCAL_DATABASENAME", "  /data/meet 1.gdb  ");
    ZRegWriteAppInt("CURRENT_MEET_NO", -5);
    EXPECT_EQ(ZRegReadApp("local_databasename"), "  /data/meet 1.gdb  ");
    EXPECT_EQ(ZRegReadApp("CURRENT_MEET_NO"), "-5");
    EXPECT_EQ(ZRegReadAppInt("CURRENT_MEET_NO"), -5);

    ZRegWriteApp("Local_DatabaseName", "/data/é.gdb");  // replaces, does not add
    EXPECT_EQ(fileBytes(), QByteArray("[AUTO_GENERATED]\r\nLOCAL_DATABASENAME=/data/\xe9.gdb\r\nCURRENT_MEET_NO=-5\r\n"));
}

TEST_F(IniFile, ExistsAndDeleteAnswers)
{
    EXPECT_EQ(ZIniKey(iniExists, "A", {}, "MPFL"), "FALSE");  // no file yet
    EXPECT_FALSE(QFile::exists(settings.folder() + "MPFL.ini"));
    ZIniWrite("MPFL", "A", "1");
    EXPECT_EQ(ZIniKey(iniExists, "A", {}, "MPFL"), "True");
    EXPECT_EQ(ZIniKey(iniExists, "B", {}, "MPFL"), "False");
    EXPECT_EQ(ZIniKey(iniDelete, "B", {}, "MPFL"), "True");
    EXPECT_EQ(ZIniKey(iniDelete, "a", {}, "MPFL"), "True");
    EXPECT_EQ(ZIniKey(iniExists, "A", {}, "MPFL"), "False");
}

TEST_F(IniFile, OtherSectionsAndLinesOfASharedFileAreKept)
{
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
    ZIniWrite("MPFL", "A", "1\r\n[EVIL]");
    EXPECT_EQ(ZIniKey(iniExists, "A", {}, "MPFL"), "FALSE");
}

TEST_F(IniFile, AFileThatCannotBeReplacedIsReported)
{
    // A folder where the file should be: nothing can replace it, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(settings.folder() + "MPFL.ini"));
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
        ZIniWrite("MPFL", "B", QString(200, 'x'));
    }
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(IniFile, ValuesOutsideTheCodePageAreRefused)
{
    dialogs.expect(QString::fromUtf8("A setting can only hold characters of the Windows-1252 code page; not saved:\r"
                                     "LOCAL_DATABASENAME\r/home/\u0142ukasz/meet.gdb"));
    ZIniWrite("MPFL", "LOCAL_DATABASENAME", QString::fromUtf8("/home/\u0142ukasz/meet.gdb"));
    EXPECT_EQ(ZIniRead("MPFL", "LOCAL_DATABASENAME"), "");
    ZIniWrite("MPFL", "LOCAL_DATABASENAME", QString::fromUtf8("/home/jos\u00e9/meet.gdb"));  // é is in the code page
    EXPECT_EQ(ZIniRead("MPFL", "LOCAL_DATABASENAME"), QString::fromUtf8("/home/jos\u00e9/meet.gdb"));
}

TEST(IniFileWithoutGlobals, FallsBackToTheDummyFileAfterAReport)
{
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
    dialogs.expectPrefix("ZError 1375");  // no application globals: the short box
    EXPECT_EQ(ZRegAppIniName(), "Kovra_Dummy");
    EXPECT_EQ(ZRegAppIniName("MINE"), "MINE");
}

}  // namespace
