// Tests of the text files and the section reader and writer.
#include "frame/ZAppGlobals.h"
#include "frame/ZSysFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using test::FileSizeLimit;

// Message box texts in these tests break lines with a bare carriage return, while the file
// contents below use CR LF.
const QString kCr = QStringLiteral("\r");

// Gives each test a fresh folder, application globals and its own dialog script. Expectations go
// into m_dialogs before the call that raises the box, so the code under test can be driven through
// its error paths unattended.
class SysFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // folder that could not be created.
        ASSERT_TRUE(m_dir.isValid());
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
    }
    void TearDown() override { ZFreeAppGlobals(); }

    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString path(const QString& name) const { return folder() + name; }
    // Writes raw bytes, replacing earlier content; without the Text flag Qt leaves line ends
    // alone, so a test can plant LF, CR LF or a mixture. The ASSERT needs a void function and on
    // failure leaves only this helper, not the calling test.
    static void put(const QString& name, const QByteArray& bytes)
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray get(const QString& name)
    {
        QFile f(name);
        // The marker keeps a file that cannot be opened distinct from an empty one when contents
        // are compared.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Hidden files are included so that a leftover temporary file with a dot name would show up
    // too. Subfolders are not listed, and sorting by name gives the comparisons a fixed order.
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir m_dir;
    test::ScriptedDialogs m_dialogs;
};

TEST_F(SysFileTest, WritesWin1252WithCrLfAndReadsLfOrCrLf)
{
    const QString name = path(QStringLiteral("a.txt"));
    ZTextFile file;
    ASSERT_TRUE(ZRewriteTextFile(file, name));
    file.write(QStringLiteral("Caf"));
    // Both characters lie outside ASCII and show the encoding: U+00E9 becomes the single byte E9
    // and U+20AC the byte 80, where UTF-8 would need two and three bytes. The earlier write added
    // no line end, so this text continues the same line.
    file.writeLine(QStringLiteral("\u00e9 \u20ac"));
    file.writeLine();
    ASSERT_TRUE(ZCloseTextFile(file));
    EXPECT_EQ(get(name), QByteArray("Caf\xe9 \x80\r\n\r\n"));

    ASSERT_TRUE(ZAppendTextFile(file, name));
    file.writeLine(QStringLiteral("more"));
    ASSERT_TRUE(ZCloseTextFile(file));
    EXPECT_EQ(get(name), QByteArray("Caf\xe9 \x80\r\n\r\nmore\r\n"));

    // Mixes both line ends, an empty line and a last line without a terminator. The empty line
    // must come back as a line and not stop the loop, and "last" must not be lost.
    put(name, QByteArray("one\ntwo\r\n\r\nlast"));
    ASSERT_TRUE(ZResetTextFile(file, name));
    QStringList lines;
    QString line;
    while (file.readLine(line))
        lines << line;
    EXPECT_TRUE(file.atEnd());
    EXPECT_TRUE(ZCloseTextFile(file));
    EXPECT_EQ(lines, QStringList({"one", "two", "", "last"}));
}

TEST_F(SysFileTest, AppendCreatesAMissingFileAndModeThreeReads)
{
    const QString name = path(QStringLiteral("new.txt"));
    ZTextFile file;
    // Appending to a name that does not exist counts as success and starts a new file, so no
    // dialog is scripted here.
    ASSERT_TRUE(ZAppendTextFile(file, name));
    file.writeLine(QStringLiteral("x"));
    ASSERT_TRUE(ZCloseTextFile(file));
    ASSERT_TRUE(ZOpenTextFile(file, name, 3));
    QString line;
    EXPECT_TRUE(file.readLine(line));
    EXPECT_EQ(line, QStringLiteral("x"));
    EXPECT_TRUE(ZCloseTextFile(file));
}

TEST_F(SysFileTest, RewriteReplacesTheTargetOnlyWhenClosed)
{
    const QString name = path(QStringLiteral("t.txt"));
    put(name, "old\r\n");
    {
        ZTextFile file;
        ASSERT_TRUE(ZRewriteTextFile(file, name));
        file.writeLine(QStringLiteral("new"));
        // The new line has been accepted by now, yet a reader of the target still sees the old
        // content, because only a successful close replaces it.
        EXPECT_EQ(get(name), QByteArray("old\r\n"));  // not yet
    }  // dropped without a close: the old file stays and no temporary file is left
    EXPECT_EQ(get(name), QByteArray("old\r\n"));
    EXPECT_EQ(entries(), QStringList{"t.txt"});

    ZTextFile file;
    ASSERT_TRUE(ZRewriteTextFile(file, name));
    file.writeLine(QStringLiteral("new"));
    ASSERT_TRUE(ZCloseTextFile(file));
    EXPECT_EQ(get(name), QByteArray("new\r\n"));
    EXPECT_EQ(entries(), QStringList{"t.txt"});
}

TEST_F(SysFileTest, AFailedWriteLeavesTheOldFileWholeAndReportsFailure)
{
    const QString name = path(QStringLiteral("t.txt"));
    put(name, "old\r\n");
    ZTextFile file;
    ASSERT_TRUE(ZRewriteTextFile(file, name));
    {
        // Each line is 39 characters plus CR LF, 41 bytes, so 200 lines make 8200 bytes against a
        // limit of 1000. The block keeps the limit away from the checks that follow.
        FileSizeLimit limit(1000);
        for (int i = 0; i < 200; ++i)
            file.writeLine(QStringLiteral("a line of some length to pass the limit"));
        // The failed write is detected here at the latest: close returns false and must not put
        // the partial output in place of the target.
        EXPECT_FALSE(ZCloseTextFile(file));
    }
    // The error text has to outlive the close, since a caller learns of the failure only from its
    // result.
    EXPECT_FALSE(file.errorString().isEmpty());
    EXPECT_EQ(get(name), QByteArray("old\r\n"));
    EXPECT_EQ(entries(), QStringList{"t.txt"});
}

TEST_F(SysFileTest, OpenFailuresExplainTheCause)
{
    const QString missingFolder = path(QStringLiteral("nofolder/x.txt"));
    const QString missingFile = path(QStringLiteral("none.txt"));
    const QString aFolder = path(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(aFolder));

    // Four boxes answer three calls, in order. The missing folder raises two, first the advice to
    // create it and then Windows error 3; the missing file and the folder used as a file raise one
    // each.
    m_dialogs
        .expectErrorBox(198765, QStringLiteral("Create the directory for x.txt before trying to assign/create it")
                      + kCr + path(QStringLiteral("nofolder/")) + kCr + kCr)
        .expectPrefix(QStringLiteral("Windows error 3 encountered while creating") + kCr + missingFolder + kCr + kCr
                      + QStringLiteral("Windows error 3: Folder does not exist") + kCr)
        .expectPrefix(QStringLiteral("Windows error 2 encountered while creating") + kCr + missingFile + kCr + kCr
                      + QStringLiteral("Windows error 2: File not found") + kCr)
        .expectPrefix(QStringLiteral("Windows error 5 encountered while creating") + kCr + aFolder + kCr + kCr
                      + QStringLiteral("Windows error 5: The target file is readonly") + kCr);
    ZTextFile file;
    EXPECT_FALSE(ZRewriteTextFile(file, missingFolder));
    EXPECT_FALSE(ZResetTextFile(file, missingFile));
    EXPECT_FALSE(ZRewriteTextFile(file, aFolder));
    // The prefix expectations cover only the start of a box, so the closing hint is checked
    // separately on the last one.
    EXPECT_TRUE(m_dialogs.boxes().back().text.endsWith(kCr + kCr + "It may be that the folder must still be created."));

    // Nothing is written through a file that did not open, and its close fails.
    file.writeLine(QStringLiteral("lost"));
    EXPECT_FALSE(ZCloseTextFile(file));
}

TEST_F(SysFileTest, ARunningProgramCannotBeOpenedForWriting)
{
    // The one sharing failure Linux reports: writing to an executable that runs (ETXTBSY).
    const QString exe = QCoreApplication::applicationFilePath();
    // Tries the open directly to learn whether this kernel refuses it. Without O_TRUNC or O_CREAT,
    // a successful open leaves the running test program unchanged.
    const int probe = ::open(exe.toLocal8Bit().constData(), O_WRONLY | O_APPEND);
    if (probe >= 0) {
        ::close(probe);
        GTEST_SKIP() << "this kernel lets a running program be opened for writing";
    }
    m_dialogs.expectPrefix(QStringLiteral("Windows error 32: The file is probably open in another program.") + kCr
                           + exe + kCr + kCr + QStringLiteral("Windows error 32: Sharing violation") + kCr);
    ZTextFile file;
    EXPECT_FALSE(ZAppendTextFile(file, exe));
}

TEST_F(SysFileTest, AnUnknownModeIsReportedAndFails)
{
    m_dialogs.expectError(72341);
    ZTextFile file;
    EXPECT_FALSE(ZOpenTextFile(file, path(QStringLiteral("x.txt")), 4));
    EXPECT_FALSE(file.isOpen());
}

TEST_F(SysFileTest, WindowsErrorTexts)
{
    // The last row covers a code without a text of its own: the result is still the prefix with
    // the number, ending in a space.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {1, "Windows error 1: Invalid function.You may be trying to write to a CD-ROM directly,and you require special "
            "software to do it."},
        {2, "Windows error 2: File not found"},
        {3, "Windows error 3: Folder does not exist"},
        {5, "Windows error 5: The target file is readonly"},
        {19, "Windows error 19: The target is readonly"},
        {21, "Windows error 21: Floppy is not ready"},
        {31, "Windows error 31: The floppy is not formatted"},
        {32, "Windows error 32: Sharing violation"},
        {80, "Windows error 80: File exists"},
        {112, "Windows error 112: The target is full"},
        {161, "Windows error 161: The filename has invalid characters"},
        {183, "Windows error 183: The file already exists"},
        {4, "Windows error 4: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ZWindowsErrorText(c.code), QString::fromLatin1(c.text));
    }
}

TEST_F(SysFileTest, ReadFirstLine)
{
    // The old value shows that a failed read clears the line instead of leaving earlier text in
    // it.
    QString line = QStringLiteral("stale");
    EXPECT_FALSE(ZReadFirstLine(path(QStringLiteral("none.txt")), line));
    EXPECT_TRUE(line.isEmpty());

    put(path(QStringLiteral("a.txt")), "first\r\nsecond\r\n");
    EXPECT_TRUE(ZReadFirstLine(path(QStringLiteral("a.txt")), line));
    EXPECT_EQ(line, QStringLiteral("first"));

    // An existing empty file yields true with an empty line, so only the return value tells it
    // from a missing file.
    put(path(QStringLiteral("empty.txt")), "");
    EXPECT_TRUE(ZReadFirstLine(path(QStringLiteral("empty.txt")), line));
    EXPECT_TRUE(line.isEmpty());
}

TEST_F(SysFileTest, HeadersMustBeBracketed)
{
    const struct {
        const char* header;
        bool valid;
        int error;
    } cases[] = {
        {"[X]", true, 0}, {"[X", true, 0}, {"[[X]]", false, 78517}, {"X", false, 78517}, {"", false, 26212},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        // A zero in the table means the header is accepted and no box may be scripted for it.
        if (c.error)
            m_dialogs.expectError(c.error);
        EXPECT_EQ(ZIsHeader(QString::fromLatin1(c.header)), c.valid);
        // Checked in every round, so a box that failed to appear is blamed on its own case.
        EXPECT_TRUE(m_dialogs.allUsed());
    }
    // Accepted headers raise no box, so index 0 belongs to "[[X]]" and index 1 to "X". Both share
    // one error number and differ only in the message.
    EXPECT_TRUE(m_dialogs.boxes()[0].text.startsWith("ZError:78517  The header has double brackets" + kCr + "[[X]]"));
    EXPECT_TRUE(
        m_dialogs.boxes()[1].text.startsWith("ZError:78517  The header must include the square brackets" + kCr + "X"));
}

TEST_F(SysFileTest, ReadSectionTakesTheLinesUpToTheNextHeader)
{
    const QString name = path(QStringLiteral("s.txt"));
    put(name, "[A]\r\na1\r\n[B]\r\nb1\r\n\r\nb3\r\n[C]\r\nc1\r\n");
    // Starts with an old entry to show that the section replaces the list's content and is not
    // appended to it.
    QStringList lines{"stale"};
    ZReadSection(name, QStringLiteral("[B]"), lines);
    EXPECT_EQ(lines, QStringList({"b1", "", "b3"}));
    ZReadSection(name, QStringLiteral("[C]"), lines);
    EXPECT_EQ(lines, QStringList({"c1"}));
    // A section that is not found, like a missing file below, gives an empty list without an error
    // box.
    ZReadSection(name, QStringLiteral("[D]"), lines);
    EXPECT_TRUE(lines.isEmpty());
    lines = QStringList{"stale"};
    ZReadSection(path(QStringLiteral("none.txt")), QStringLiteral("[A]"), lines);
    EXPECT_TRUE(lines.isEmpty());

    // An invalid header leaves the list alone.
    lines = QStringList{"kept"};
    m_dialogs.expectError(78517);
    ZReadSection(name, QStringLiteral("B"), lines);
    EXPECT_EQ(lines, QStringList{"kept"});
}

TEST_F(SysFileTest, WriteSectionReplacesOneSectionInPlace)
{
    const QString name = path(QStringLiteral("s.txt"));
    // The new lines are "n1" and an empty one, so each result holds n1, CR LF, CR LF after the
    // header. Neighbouring sections keep their place, an absent section is added at the end, and
    // the last row shows that LF line ends of untouched lines become CR LF too.
    const struct {
        const char* before;
        const char* header;
        const char* after;
    } cases[] = {
        {"[A]\r\na1\r\n[B]\r\nb1\r\nb2\r\n[C]\r\nc1\r\n", "[B]", "[A]\r\na1\r\n[B]\r\nn1\r\n\r\n[C]\r\nc1\r\n"},
        // The last header of a file with nothing after it stays.
        {"[A]\r\na1\r\n[B]\r\nb1\r\n[C]", "[B]", "[A]\r\na1\r\n[B]\r\nn1\r\n\r\n[C]\r\n"},
        {"[A]\r\na1\r\n[B]\r\nb1\r\n", "[B]", "[A]\r\na1\r\n[B]\r\nn1\r\n\r\n"},
        {"[A]\r\na1\r\n", "[B]", "[A]\r\na1\r\n[B]\r\nn1\r\n\r\n"},
        {"[B]\nb1\n[C]\nc1\n", "[B]", "[B]\r\nn1\r\n\r\n[C]\r\nc1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        put(name, c.before);
        EXPECT_TRUE(ZWriteSection(name, QString::fromLatin1(c.header), {"n1", ""}));
        EXPECT_EQ(get(name), QByteArray(c.after));
    }
    // The new content stays beside the file.
    EXPECT_EQ(get(path(QStringLiteral("s.~ca"))), get(name));
    // Five writes leave just one companion file, so its name is reused each time.
    EXPECT_EQ(entries(), QStringList({"s.txt", "s.~ca"}));
}

TEST_F(SysFileTest, WriteSectionMakesTheFileAndItsFolder)
{
    // Neither folder level exists yet; the write has to create both before the file.
    const QString name = path(QStringLiteral("deep/er/notes.txt"));
    EXPECT_TRUE(ZWriteSection(name, QStringLiteral("[NOTES]"), {"one"}));
    EXPECT_EQ(get(name), QByteArray("[NOTES]\r\none\r\n"));
    QStringList lines;
    ZReadSection(name, QStringLiteral("[NOTES]"), lines);
    EXPECT_EQ(lines, QStringList{"one"});

    // An empty header is refused before the file is touched, so the section written above
    // survives.
    m_dialogs.expectError(26212);
    EXPECT_FALSE(ZWriteSection(name, QString(), {"x"}));
    EXPECT_EQ(get(name), QByteArray("[NOTES]\r\none\r\n"));
}

TEST_F(SysFileTest, AFailedSectionWriteKeepsTheOldFile)
{
    const QString name = path(QStringLiteral("s.txt"));
    put(name, "[A]\r\na1\r\n[B]\r\nb1\r\n");
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << QStringLiteral("a line of some length to pass the limit");
    // Unlike the failed close of a text file above, which scripts no box, a failed section write
    // also reports an error box.
    m_dialogs.expectError(6367);
    {
        FileSizeLimit limit(1000);
        EXPECT_FALSE(ZWriteSection(name, QStringLiteral("[A]"), many));
    }
    // Section B was not being changed, but it must survive as well: the file is kept whole, not
    // only the section being replaced.
    EXPECT_EQ(get(name), QByteArray("[A]\r\na1\r\n[B]\r\nb1\r\n"));
}

}  // namespace
