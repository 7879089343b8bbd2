// Tests of copying, moving, deleting and finding files, numbered names and folder tests.
#include "frame/ZAppGlobals.h"
#include "frame/Zfileman.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using test::FileSizeLimit;

// The message boxes separate their lines with a lone carriage return, so the expected texts must
// do the same.
const QString kCr = QStringLiteral("\r");

// Gives each test an empty temporary folder of its own, the application globals and a scripted
// dialog host. GoogleTest builds a new fixture object for each test, so files and expected boxes
// do not carry over to the next one.
class FilemanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All paths in the tests are built on this folder. A fatal failure here keeps the test
        // body from running without it.
        ASSERT_TRUE(m_dir.isValid());
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
    }
    // Runs before the members are destroyed, so the dialog host and the folder still exist while
    // the globals are freed.
    void TearDown() override { ZFreeAppGlobals(); }

    // The trailing slash matters: several of the tested functions tell a folder from a file name
    // by it, and ZFindFiles reports a folder that lacks it.
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString path(const QString& name) const { return folder() + name; }
    // Creates the missing parent folders and replaces an existing file. The file object closes at
    // the end of the call, so the bytes are on disk before the tested code reads them. A failed
    // open ends this helper but not the calling test.
    void put(const QString& name, const QByteArray& bytes = "x") const
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker keeps a file that cannot be opened apart from an empty one, which would otherwise
    // both give an empty array.
    QByteArray get(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Hidden entries are included so that a leftover temporary file with a leading dot is noticed.
    // Sorting by name makes the lists comparable. Without an argument it lists the test folder
    // itself.
    QStringList entries(const QString& sub = {}) const
    {
        return QDir(path(sub)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_dir;
    test::ScriptedDialogs m_dialogs;
};

TEST_F(FilemanTest, ExistenceAndSize)
{
    put(QStringLiteral("a.txt"), "12345");
    QDir().mkpath(path(QStringLiteral("sub")));
    EXPECT_TRUE(ZFileExists(path(QStringLiteral("a.txt"))));
    // A folder does not count as an existing file, even though the path exists.
    EXPECT_FALSE(ZFileExists(path(QStringLiteral("sub"))));
    EXPECT_FALSE(ZFileExists(path(QStringLiteral("b.txt"))));
    // This function asks about the folder part of the path: b.txt itself is missing, yet the
    // answer is true. A bare name has no folder part and gives false.
    EXPECT_TRUE(ZFileFolderExists(path(QStringLiteral("b.txt"))));
    EXPECT_FALSE(ZFileFolderExists(path(QStringLiteral("none/b.txt"))));
    EXPECT_FALSE(ZFileFolderExists(QStringLiteral("b.txt")));
    EXPECT_EQ(ZFileSize(path(QStringLiteral("a.txt"))), 5);
    // A wildcard is accepted and letter case is ignored, so "A.*" finds a.txt.
    EXPECT_EQ(ZFileSize(path(QStringLiteral("A.*"))), 5);
    // The result for no match is -1, because 0 is the size of an empty file.
    EXPECT_EQ(ZFileSize(path(QStringLiteral("b.txt"))), -1);
    EXPECT_EQ(ZFileSize(path(QStringLiteral("*.csv"))), -1);
    EXPECT_FALSE(ZIsReadOnlyFile(path(QStringLiteral("a.txt"))));
}

TEST_F(FilemanTest, DeleteFile)
{
    put(QStringLiteral("a.txt"));
    EXPECT_TRUE(ZDeleteFile(path(QStringLiteral("a.txt"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("a.txt"))));

    // A missing file is reported but still gives true: the state the caller wanted, no such file,
    // is already there.
    m_dialogs.expectErrorBox(54545, QStringLiteral("The file that you want to delete does not exist:") + kCr
                           + path(QStringLiteral("a.txt")) + kCr + kCr);
    EXPECT_TRUE(ZDeleteFile(path(QStringLiteral("a.txt"))));

    // A file that exists but cannot be removed, whoever runs the test.
    m_dialogs.expectErrorBox(46462, QStringLiteral("Could not delete") + kCr + QStringLiteral("/proc/version")
                           + kCr + kCr);
    EXPECT_FALSE(ZDeleteFile(QStringLiteral("/proc/version")));
}

TEST_F(FilemanTest, DeleteFilesTakesHiddenFilesButNoFolders)
{
    put(QStringLiteral("a.tmp"));
    put(QStringLiteral(".b.tmp"));
    // The pattern must match regardless of letter case, so this file goes as well. The folder
    // e.tmp fits the pattern too and must stay.
    put(QStringLiteral("C.TMP"));
    put(QStringLiteral("d.txt"));
    QDir().mkpath(path(QStringLiteral("e.tmp")));
    EXPECT_TRUE(ZDeleteFiles(path(QStringLiteral("*.tmp"))));
    EXPECT_EQ(entries(), QStringList({"d.txt", "e.tmp"}));

    // A pattern without a folder is reported and refused, and d.txt, which it would fit by name,
    // is still there.
    m_dialogs.expectError(6222);
    EXPECT_FALSE(ZDeleteFiles(QStringLiteral("*.txt")));
    EXPECT_EQ(entries(), QStringList({"d.txt", "e.tmp"}));
}

TEST_F(FilemanTest, CopyFileCopiesEveryByte)
{
    // The sizes cover an empty file, a small one, a power of two and one that is 7 bytes past a
    // power of two, so a copy in blocks has to handle a short last block.
    for (int size : {0, 5, 8192, 16384 + 7}) {
        SCOPED_TRACE(size);
        QByteArray bytes(size, '\0');
        // The pattern repeats every 251 bytes, which does not divide the larger sizes, so a block
        // written twice or in the wrong place shows up. Byte 0 is 0, for example, while byte 8192
        // is 116.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 % 251);
        put(QStringLiteral("src.bin"), bytes);
        // These 49 bytes are longer than the first two sources. Any that survived the copy would
        // show as a tail behind the new content.
        put(QStringLiteral("dst.bin"), "an older and longer file than some of the sources");
        EXPECT_TRUE(ZCopyFile(path(QStringLiteral("src.bin")), path(QStringLiteral("dst.bin"))));
        EXPECT_EQ(get(QStringLiteral("dst.bin")), bytes);
    }
    // Just the two names: the copies leave no helper file behind.
    EXPECT_EQ(entries(), QStringList({"dst.bin", "src.bin"}));

    // Onto itself the file stays whole.
    EXPECT_TRUE(ZCopyFile(path(QStringLiteral("src.bin")), path(QStringLiteral("src.bin"))));
    // The size is that of the last pass of the loop. A copy that emptied its target before reading
    // would leave 0 bytes here.
    EXPECT_EQ(get(QStringLiteral("src.bin")).size(), 16384 + 7);
}

TEST_F(FilemanTest, CopyFileRaisesItsErrors)
{
    put(QStringLiteral("src.txt"), "new");
    put(QStringLiteral("dst.txt"), "old");
    QDir().mkpath(path(QStringLiteral("adir")));
    // One case for a missing source, one for a missing target folder and one for a target that is
    // itself a folder. The first names the source in its message, the others the target.
    const struct {
        QString source, target, message;
    } cases[] = {
        {path("none.txt"), path("dst.txt"), "Cannot open " + path("none.txt")},
        {path("src.txt"), path("nofolder/dst.txt"), "Cannot create " + path("nofolder/dst.txt")},
        {path("src.txt"), path("adir"), "Cannot create " + path("adir")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        try {
            // Failures come as exceptions and not as message boxes, so merely returning from this
            // call is already a test failure.
            ZCopyFile(c.source, c.target);
            ADD_FAILURE() << "no error raised";
        } catch (const ZFileError& e) {
            EXPECT_EQ(e.message(), c.message);
            // The text must be the same through the standard exception interface, for handlers
            // that do not know ZFileError.
            EXPECT_EQ(QString::fromStdString(e.what()), c.message);
        }
    }
    // The first case named this file as its target. The missing source has to be noticed before
    // the target is touched.
    EXPECT_EQ(get(QStringLiteral("dst.txt")), QByteArray("old"));
}

TEST_F(FilemanTest, AFailedCopyLeavesTheOldTargetWhole)
{
    // The source is twice the limit set below, so the copy starts normally and fails part of the
    // way through writing.
    put(QStringLiteral("src.bin"), QByteArray(20000, 'n'));
    put(QStringLiteral("dst.bin"), "old");
    {
        // The inner block ends the life of the limit before the results are read back.
        FileSizeLimit limit(10000);
        EXPECT_THROW(ZCopyFile(path(QStringLiteral("src.bin")), path(QStringLiteral("dst.bin"))), ZFileError);
    }
    // The old content must survive whole, so new bytes may not go straight into the target. The
    // listing after it shows that no half-written file remains either.
    EXPECT_EQ(get(QStringLiteral("dst.bin")), QByteArray("old"));
    EXPECT_EQ(entries(), QStringList({"dst.bin", "src.bin"}));
}

TEST_F(FilemanTest, MoveFile)
{
    put(QStringLiteral("a.txt"), "A");
    QDir().mkpath(path(QStringLiteral("to")));
    // A target that ends in a slash is a folder, and the file keeps its name there. Without the
    // slash the target is the full new name, as in the next move.
    EXPECT_TRUE(ZMoveFile(path(QStringLiteral("a.txt")), path(QStringLiteral("to/"))));
    EXPECT_EQ(get(QStringLiteral("to/a.txt")), QByteArray("A"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("a.txt"))));

    EXPECT_TRUE(ZMoveFile(path(QStringLiteral("to/a.txt")), path(QStringLiteral("b.txt"))));
    EXPECT_EQ(get(QStringLiteral("b.txt")), QByteArray("A"));
    EXPECT_EQ(entries(QStringLiteral("to")), QStringList());

    // Onto itself: nothing happens, the file stays.
    EXPECT_TRUE(ZMoveFile(path(QStringLiteral("b.txt")), folder()));
    // Moving by copying and then deleting would destroy the file here, because source and target
    // are the same.
    EXPECT_EQ(get(QStringLiteral("b.txt")), QByteArray("A"));

    // A failed copy keeps the source.
    EXPECT_THROW(ZMoveFile(path(QStringLiteral("b.txt")), path(QStringLiteral("none/b.txt"))), ZFileError);
    // The target folder does not exist, so the copy raises an error. The source may be removed
    // only after the copy has succeeded.
    EXPECT_EQ(get(QStringLiteral("b.txt")), QByteArray("A"));
}

TEST_F(FilemanTest, ForceDirectories)
{
    // Creates all three levels in one call. Asking again for a folder that exists is a success,
    // not an error.
    EXPECT_TRUE(ZForceDirectories(path(QStringLiteral("a/b/c/"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("a/b/c"))).isDir());
    EXPECT_TRUE(ZForceDirectories(path(QStringLiteral("a/b/c/"))));

    m_dialogs.expectError(3458);
    EXPECT_FALSE(ZForceDirectories(QString()));
    // Without the closing slash the last part could be a file name, so the path is refused as a
    // whole: not even the first folder, x, is made.
    m_dialogs.expectErrorBox(73665, QStringLiteral("Only supply the folders to ZForceDirectories:") + kCr
                           + path(QStringLiteral("x/y")) + kCr + kCr);
    EXPECT_FALSE(ZForceDirectories(path(QStringLiteral("x/y"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x"))));

    // A file in the way.
    put(QStringLiteral("f"));
    // A plain file stands where a folder is needed. The result is false, and no box is expected,
    // unlike for the two misused arguments above.
    EXPECT_FALSE(ZForceDirectories(path(QStringLiteral("f/g/"))));
}

TEST_F(FilemanTest, CanWriteToFolderLeavesTheFolderAsItWas)
{
    // The write test must neither overwrite nor remove a file that is already there, whatever name
    // it uses for its own.
    put(QStringLiteral("Test.Test"), "the user's own file");
    EXPECT_TRUE(ZCanWriteToFolder(folder(), true));
    EXPECT_EQ(entries(), QStringList{"Test.Test"});
    EXPECT_EQ(get(QStringLiteral("Test.Test")), QByteArray("the user's own file"));

    const QString missing = path(QStringLiteral("none/"));
    EXPECT_FALSE(ZCanWriteToFolder(missing, false));
    // The second argument decides whether a failure is shown; the call before it passes false and
    // stays silent. Only the start of the text is compared, because the rest is an error message
    // that can differ between systems.
    m_dialogs.expectPrefix(QStringLiteral("Cannot write to folder") + kCr + missing + kCr + QStringLiteral("Error message "));
    EXPECT_FALSE(ZCanWriteToFolder(missing, true));
}

TEST_F(FilemanTest, SplitNumberedName)
{
    // The number must stand in brackets directly before the extension, and the extension starts at
    // the last dot. The space before the bracket is optional and is dropped from the base. Empty
    // brackets, other characters or a value beyond the int range make the name unnumbered. In "a.b
    // (2).c.txt" the ".c" comes between, so it has no number.
    const struct {
        const char* name;
        bool numbered;
        const char* base;
        const char* extension;
        int n;
    } cases[] = {
        {"race (12).txt", true, "race", ".txt", 12},
        {"race(3).txt", true, "race", ".txt", 3},
        {"race (3)", true, "race", "", 3},
        {"/x/my race (0).csv", true, "/x/my race", ".csv", 0},
        {"race.txt", false, "race", ".txt", 0},
        {"race ().txt", false, "race ()", ".txt", 0},
        {"race (1a).txt", false, "race (1a)", ".txt", 0},
        {"race (1) x.txt", false, "race (1) x", ".txt", 0},
        {"race 1).txt", false, "race 1)", ".txt", 0},
        {"race (99999999999).txt", false, "race (99999999999)", ".txt", 0},
        {"a.b (2).c.txt", false, "a.b (2).c", ".txt", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString base, extension;
        // Starts at -1 so that the expected 0 proves the function sets the number for unnumbered
        // names too.
        int n = -1;
        EXPECT_EQ(ZSplitNumberedName(QString::fromLatin1(c.name), base, extension, n), c.numbered);
        EXPECT_EQ(base, QString::fromLatin1(c.base));
        EXPECT_EQ(extension, QString::fromLatin1(c.extension));
        EXPECT_EQ(n, c.n);
    }
    EXPECT_EQ(ZNumberedName(QStringLiteral("race"), QStringLiteral(".txt"), 3), QStringLiteral("race (3).txt"));
    // An existing number is replaced, not followed by a second one; a name without a number gets
    // one.
    EXPECT_EQ(ZRenumberName(QStringLiteral("race (3).txt"), 7), QStringLiteral("race (7).txt"));
    EXPECT_EQ(ZRenumberName(QStringLiteral("race.txt"), 7), QStringLiteral("race (7).txt"));
}

TEST_F(FilemanTest, FreeNumberedName)
{
    put(QStringLiteral("race.txt"));
    put(QStringLiteral("race (1).txt"));
    QString free;
    // The number is input as well as output. With 0 the name itself may be returned if it is free.
    int number = 0;
    EXPECT_TRUE(ZFreeNumberedName(folder(), QStringLiteral("new.txt"), free, number));
    EXPECT_EQ(free, QStringLiteral("new.txt"));
    EXPECT_EQ(number, 0);

    // The plain name and number 1 are both taken, so the search arrives at 2 and hands that number
    // back.
    EXPECT_TRUE(ZFreeNumberedName(folder(), QStringLiteral("race.txt"), free, number));
    EXPECT_EQ(free, QStringLiteral("race (2).txt"));
    EXPECT_EQ(number, 2);

    // Reset, because the call before left 2 in it and any number other than 0 changes how the
    // search starts.
    number = 0;
    EXPECT_TRUE(ZFreeNumberedName(folder(), QStringLiteral("race (5).txt"), free, number));
    EXPECT_EQ(free, QStringLiteral("race (5).txt"));
    // A number given: the search starts above the name's own number, even when the name is free.
    number = 1;
    EXPECT_TRUE(ZFreeNumberedName(folder(), QStringLiteral("race (5).txt"), free, number));
    EXPECT_EQ(free, QStringLiteral("race (6).txt"));
    EXPECT_EQ(number, 6);
    // The value given does not set the starting point: new.txt has no number of its own, so the
    // search starts at 1, not at 5.
    number = 4;
    EXPECT_TRUE(ZFreeNumberedName(folder(), QStringLiteral("new.txt"), free, number));
    EXPECT_EQ(free, QStringLiteral("new (1).txt"));
    EXPECT_EQ(number, 1);
}

TEST_F(FilemanTest, FreeNumberedNameGivesUpAfterOneThousand)
{
    // With 1000 and 1001 occupied, a search that starts from 999 or 1000 finds no number within
    // the limit.
    put(QStringLiteral("race (1000).txt"));
    put(QStringLiteral("race (1001).txt"));
    QString free = QStringLiteral("stale");
    int number = 3;
    m_dialogs.expectErrorBox(520909, QStringLiteral("Could not find an available name after") + kCr
                           + QStringLiteral("race (999).txt") + kCr + QStringLiteral("smaller than 1000.") + kCr
                           + QStringLiteral("Abandoned search"));
    EXPECT_FALSE(ZFreeNumberedName(folder(), QStringLiteral("race (999).txt"), free, number));
    // A failed search leaves the caller's number as it was.
    EXPECT_EQ(number, 3);

    m_dialogs.expectError(520909);
    EXPECT_FALSE(ZFreeNumberedName(folder(), QStringLiteral("race (1000).txt"), free, number));

    // With 0 given, a name already past the limit still gets a result: 1001 is taken, so 1002 is
    // returned.
    number = 0;
    EXPECT_TRUE(ZFreeNumberedName(folder(), QStringLiteral("race (1001).txt"), free, number));
    EXPECT_EQ(free, QStringLiteral("race (1002).txt"));
}

TEST_F(FilemanTest, WordFilter)
{
    // The first flag asks for all words instead of any one of them. The second compares with the
    // whole path instead of the bare name, from which folder and extension are removed.
    const struct {
        bool all, whole;
        const char* name;
        bool match;
    } cases[] = {
        {true, false, "/X/100m heat 1.txt", true},
        {true, false, "100m final.txt", false},
        {false, false, "/X/100m heat 1.txt", true},
        {false, false, "100m final.txt", true},
        {false, false, "200m final.txt", false},
        {true, false, "/HEAT/100m.txt", false},  // the folder does not count
        {true, true, "/HEAT/100m.txt", true},    // unless the whole name does
        {true, false, "100m.heat", false},       // nor does the extension
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZContains filter = ZContainsCreate(c.all, c.whole, QStringLiteral("100m,heat"));
        EXPECT_EQ(filter->count, 2);
        // The words are split at the comma and stored in upper case, so "heat" and "HEAT" in a
        // name match alike.
        EXPECT_EQ(filter->words, QStringList({"100M", "HEAT"}));
        EXPECT_EQ(ZContainsMatch(*filter, QString::fromLatin1(c.name)), c.match);
        // The free also clears the caller's handle, as the next check shows, so later use can be
        // recognised.
        ZContainsFree(filter);
        EXPECT_FALSE(filter);
    }

    m_dialogs.expectError(672443);
    ZContains none = ZContainsCreate(true, false, QString());
    EXPECT_EQ(none->count, 0);
    // Without words, "all of them" holds for any name, while "at least one" cannot hold. The same
    // empty filter therefore lets everything or nothing through, depending on the flag.
    EXPECT_TRUE(ZContainsMatch(*none, QStringLiteral("x.txt")));
    // The flag is changed in the existing filter, since a second create without words would raise
    // its report again.
    none->mustContainAll = false;
    EXPECT_FALSE(ZContainsMatch(*none, QStringLiteral("x.txt")));
    ZContainsFree(none);
    // The first free emptied the handle, so the second has nothing to free and reports it.
    m_dialogs.expectError(463877);
    ZContainsFree(none);
}

// Adds a fixed set of files and folders for the searches. The set mixes letter case in the
// extensions and has one file without an extension. The files inside the two subfolders must not
// turn up in any result, because a search covers one folder and does not descend.
class FindFilesTest : public FilemanTest {
protected:
    void SetUp() override
    {
        // Must come first: it checks the temporary folder in which the files below are created.
        FilemanTest::SetUp();
        put(QStringLiteral("b heat.txt"), "12345");
        put(QStringLiteral("a final.TXT"), "1");
        put(QStringLiteral("c.csv"), "12");
        put(QStringLiteral("noext"), "");
        put(QStringLiteral("sub heat/x.txt"));
        put(QStringLiteral("zz/y.txt"));
    }
    // Passes the long argument list on and returns what was added, with the counter window
    // switched off.
    QStringList find(const QString& specs, bool withPath, bool relative, const QString& root, bool folders,
                     bool stamp, bool nameCommaPath, bool filter, bool all, const QString& words)
    {
        // The search must append to the caller's list. If it cleared the list instead, removing
        // the first entry below would take away a real result and the comparison would fail.
        QStringList list{"kept"};
        ZFindFiles(folder(), specs, list, withPath, relative, root, folders, stamp, nameCommaPath, filter, all, words,
                   false);
        list.removeFirst();
        return list;
    }
};

TEST_F(FindFilesTest, ListsTheMatchingEntriesInTheAskedForm)
{
    const QString f = folder();
    // The parent of the test folder, with a slash: for a test folder /tmp/abc it is "/tmp/", and
    // the relative part below becomes "abc/".
    const QString root = m_dir.path().section(QLatin1Char('/'), 0, -2) + QLatin1Char('/');
    const QString rel = f.mid(root.length());
    EXPECT_EQ(find("*.txt", false, false, "", false, false, false, false, false, ""),
              QStringList({"a final.TXT", "b heat.txt"}));
    EXPECT_EQ(find("", false, false, "", false, false, false, false, false, ""),
              QStringList({"a final.TXT", "b heat.txt", "c.csv", "noext"}));
    // The patterns are worked through in the order given, and names are sorted within each one, so
    // c.csv comes before a final.TXT.
    EXPECT_EQ(find("*.csv;*.txt", true, false, "", false, false, false, false, false, ""),
              QStringList({f + "c.csv", f + "a final.TXT", f + "b heat.txt"}));
    // In this form the name comes first and the folder follows after a comma.
    EXPECT_EQ(find("*.csv", true, false, "", false, false, true, false, false, ""), QStringList({"c.csv," + f}));
    EXPECT_EQ(find("*.csv", false, true, root, false, false, false, false, false, ""), QStringList({rel + "c.csv"}));
    EXPECT_EQ(find("", true, false, "", true, false, false, false, false, ""), QStringList({f + "sub heat", f + "zz"}));
    // Any one of the words is enough here, yet c.csv is left out: "csv" occurs only in its
    // extension, which the filter does not look at.
    EXPECT_EQ(find("*.*", false, false, "", false, false, false, true, false, "heat,csv"),
              QStringList({"b heat.txt"}));
    EXPECT_EQ(find("", false, false, "", true, false, false, true, true, "heat"), QStringList({"sub heat"}));
}

TEST_F(FindFilesTest, StampsCarryTheFileTimeAndSize)
{
    QFile file(path(QStringLiteral("c.csv")));
    // Qt can set a file time only on an open file. Opening for reading and writing keeps the two
    // bytes, where writing alone would empty the file and change the size in the stamp.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), QFileDevice::FileModificationTime));
    file.close();
    // Time, size and name are joined by bars and the folder stands before all of them. Seconds
    // follow a dot, so 14:07:09 reads 14:07.09.
    EXPECT_EQ(find("*.csv", true, false, "", false, true, false, false, false, ""),
              QStringList({folder() + "2024/03/05 14:07.09|2|c.csv"}));
    // Without a path the comma stays, with nothing behind it, so the number of fields does not
    // change.
    EXPECT_EQ(find("*.csv", false, false, "", false, true, true, false, false, ""),
              QStringList({"2024/03/05 14:07.09|2|c.csv,"}));
}

// Each misuse gives one report, and the search still delivers its entries: a wrong argument is a
// programming slip to be shown, not a reason to return nothing.
TEST_F(FindFilesTest, ReportsMisusedArgumentsAndGoesOn)
{
    m_dialogs.expectError(10676);
    EXPECT_EQ(find("*.csv", false, true, "", false, false, false, false, false, "").size(), 1);
    m_dialogs.expectErrorBox(10678, "You asked absolute path, but you sent the root-for-relative" + kCr + "/r/");
    EXPECT_EQ(find("*.csv", true, false, "/r/", false, false, false, false, false, ""),
              QStringList({folder() + "c.csv"}));
    m_dialogs.expectErrorBox(10677, "You asked no path, but you sent the root-for-relative" + kCr + "/r/");
    EXPECT_EQ(find("*.csv", false, false, "/r/", false, false, false, false, false, ""), QStringList({"c.csv"}));
    // The pattern is reported and then ignored: both folders are found, although neither name ends
    // in .txt.
    m_dialogs.expectErrorBox(309191, "_sSpecs must be empty for finding folders, not *.txt" + kCr + folder());
    EXPECT_EQ(find("*.txt", false, false, "", true, false, false, false, false, "").size(), 2);
    m_dialogs.expectErrorBox(18176, "Expected the folder" + kCr + folder() + kCr + " to start with the root" + kCr
                           + "/elsewhere/");
    EXPECT_EQ(find("*.csv", false, true, "/elsewhere/", false, false, false, false, false, "").size(), 1);

    m_dialogs.expectError(318090);
    // The path is passed without its closing slash, which find() would add through folder(), so
    // the call is made directly.
    QStringList list;
    ZFindFiles(m_dir.path(), QStringLiteral("*.txt"), list, false, false, QString(), false, false, false, false,
               false, QString(), false);
}

TEST_F(FindFilesTest, TheCounterWindowIsOpenWhileSearching)
{
    // Called directly because find() passes false for the last argument, the one that asks for the
    // counter window.
    QStringList list;
    ZFindFiles(folder(), QStringLiteral("*.txt"), list, false, false, QString(), false, false, false, false, false,
               QString(), true);
    const auto& windows = m_dialogs.windows();
    ASSERT_EQ(windows.size(), 2u);  // two entries stay below the refresh interval: counted, never shown
    EXPECT_EQ(windows.front().kind, ui::WindowKind::Counter);
    EXPECT_EQ(windows.front().caption, QStringLiteral("Searching for files"));
    EXPECT_EQ(windows.back().action, ui::WindowAction::Close);
}

}  // namespace
