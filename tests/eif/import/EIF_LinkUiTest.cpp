// Tests of the "Select the Event" dialog and of the viewers of a loaded file's copy.
#include "EifImportFixture.h"

#include "eif/EIF_FolderAndInfo.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/ui/EIF_SelectEvent.h"
#include "eif/import/ui/EIF_Viewers.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZEdtNum.h"
#include "frame/ui/ZForms.h"
#include "model/StdSqlSnippets.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using test::EifTest;

QString q(const char* text) { return QString::fromLatin1(text); }

// Program numbers run from 101 in list order, so a row's index is its number less 101. The heat
// passed is 0, which makes tinySeq the bare sequence: for {1, 1, 3, 4, 5} row 3 is program 104
// with "4".
std::vector<TEifSelectEventRow> rowsOfSequences(const std::vector<int>& seqs)
{
    std::vector<TEifSelectEventRow> rows;
    int programNo = 100;
    for (const int seq : seqs) {
        TEifSelectEventRow row;
        row.programNo = ++programNo;
        row.seq = seq;
        row.tinySeq = ZEifTinySeq(seq, 0);
        rows.push_back(row);
    }
    return rows;
}

TEST(EifSelectEvent, TinySeqStartRowAndSeek)
{
    EXPECT_EQ(ZEifTinySeq(12, 0), q("12"));
    EXPECT_EQ(ZEifTinySeq(12, 3), q("12.3"));

    const std::vector<TEifSelectEventRow> rows = rowsOfSequences({1, 1, 3, 4, 5});
    EXPECT_EQ(ZEifSelectEventStartRow(rows, 104), 3);
    // A program number that no row carries gives the first row, so the result alone does not tell
    // whether the program was found.
    EXPECT_EQ(ZEifSelectEventStartRow(rows, 999), 0);

    const struct {
        int seq, row;
        bool found;
    } cases[] = {{1, 0, true}, {4, 3, true}, {2, 2, false}, {0, 0, false}, {99, 4, false}, {5, 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seq);
        const TEifSeek seek = ZEifSeekSequence(rows, c.seq);
        EXPECT_EQ(seek.row, c.row);
        EXPECT_EQ(seek.found, c.found);
    }
    // An empty list also gives row 0, although there is no such row to index.
    EXPECT_EQ(ZEifSeekSequence({}, 3).row, 0);
}

TEST(EifSelectEvent, FormShowsTheColumnsAndADoubleClickSelects)
{
    // This test has no fixture, so it creates the application globals itself and frees them in
    // reverse order. The inner block destroys both forms before the globals go.
    ZCreateAppGlobals(q("MPFL"), 1);
    ZCopyRightCreate();
    {
        std::vector<TEifSelectEventRow> rows = rowsOfSequences({1, 2, 3});
        rows[1].tinyItem = q("100m M19");
        rows[1].round = q("A");
        rows[1].time = q("09:05");
        TfrmEIF_SelectEvent form(rows);
        EXPECT_EQ(form.windowTitle(), q("Select the Event"));
        QTableView* grid = form.findChild<QTableView*>(q("DBGrid2"));
        ASSERT_NE(grid, nullptr);
        const QStringList titles{q("Seq"), q("Item"), q("Round"), q("Time")};
        const int widths[] = {46, 114, 39, 52};
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
            EXPECT_GE(grid->columnWidth(c), widths[c]);  // the designed width, or what the title needs
        }
        EXPECT_EQ(grid->model()->index(1, 1).data().toString(), q("100m M19"));
        EXPECT_EQ(grid->model()->index(1, 3).data().toString(), q("09:05"));

        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // visualRect answers in viewport coordinates, so the clicks below go to the viewport and
        // not to the grid itself.
        const QRect cell = grid->visualRect(grid->model()->index(1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.currentRow(), 1);

        TfrmEIF_SelectEvent closing(rows);
        closing.show();
        QTest::mouseClick(closing.findChild<QPushButton*>(q("btnClose")), Qt::LeftButton);
        EXPECT_EQ(closing.result(), QDialog::Rejected);
    }
    ZCopyRightFree();
    ZFreeAppGlobals();
}

class EifSelectProgramTest : public EifTest {
protected:
    // Answers the dialog: checks it, lets the callback act on it, and closes it with the result.
    void answer(int result, std::function<void(TfrmEIF_SelectEvent&)> act)
    {
        dialogs.answerForm(q("TfrmEIF_SelectEvent"), result, [act](QDialog& form) {
            act(dynamic_cast<TfrmEIF_SelectEvent&>(form));
        });
    }
    // Types the text into the number dialog that btnSeekClick opens. Only the pointer is captured,
    // so the text must live until then, as a string literal does.
    void seekWith(const char* text)
    {
        dialogs.answerForm(q("TfrmEditNumber"), QDialog::Accepted, [text](QDialog& form) {
            dynamic_cast<TfrmEditNumber&>(form).edtNum->setText(q(text));
        });
    }
};

TEST_F(EifSelectProgramTest, ListsTheTrackRowsAndStartsOnTheGivenOne)
{
    answer(QDialog::Accepted, [](TfrmEIF_SelectEvent& form) {
        // Heats 1 and 2 of the 100 m, the 200 m, the 800 m and the 100 m final; not the long jump.
        ASSERT_EQ(form.rows().size(), 5u);
        EXPECT_EQ(form.rows()[0].tinySeq, q("1.1"));
        EXPECT_EQ(form.rows()[0].tinyItem, q("100m M19"));
        EXPECT_EQ(form.rows()[0].round, q("A"));
        EXPECT_EQ(form.rows()[0].time, q("09:00"));
        EXPECT_EQ(form.rows()[2].tinySeq, q("3"));
        EXPECT_EQ(form.currentRow(), 3);
    });
    // programNo goes in as the row to start on and comes out as the row selected. The 800 m is
    // sequence 4, the fourth listed row, hence index 3 above.
    int programNo = programOf(4);
    EXPECT_TRUE(ZEifSelectProgram(ZStdProgramSql(true), programNo));
    EXPECT_EQ(programNo, programOf(4));

    // A program row the list does not hold leaves it on its first row.
    answer(QDialog::Accepted, [](TfrmEIF_SelectEvent& form) { EXPECT_EQ(form.currentRow(), 0); });
    // Sequence 2 is the long jump, which the track list leaves out. Accepting on the fallback row
    // returns heat 1 of sequence 1, not the number passed in.
    programNo = programOf(2);
    EXPECT_TRUE(ZEifSelectProgram(ZStdProgramSql(true), programNo));
    EXPECT_EQ(programNo, programOf(1, 1));

    // The row is moved before the dialog is rejected, to show that a cancelled choice does not
    // reach programNo.
    answer(QDialog::Rejected, [](TfrmEIF_SelectEvent& form) { form.setCurrentRow(4); });
    programNo = 77;
    EXPECT_FALSE(ZEifSelectProgram(ZStdProgramSql(true), programNo));
    EXPECT_EQ(programNo, 77);
}

TEST_F(EifSelectProgramTest, SeekGoesToTheFirstRowOfTheSequenceOrWarns)
{
    answer(QDialog::Accepted, [this](TfrmEIF_SelectEvent& form) {
        seekWith("4");
        form.btnSeekClick();
        EXPECT_EQ(form.currentRow(), 3);
        // The seek warns but still moves: with no sequence 2 among the track rows, it stops on the
        // 200 m, sequence 3, at row 2.
        seekWith("2");
        dialogs.expect(q("Sequence number 2 not found"));
        form.btnSeekClick();
        EXPECT_EQ(form.currentRow(), 2);
        seekWith("99");
        dialogs.expect(q("Sequence number 99 not found"));
        form.btnSeekClick();
        EXPECT_EQ(form.currentRow(), 4);
        // An empty entry counts as sequence 0, which is below every row and so brings the grid
        // back to row 0. That is the row accepted at the end.
        seekWith("");
        dialogs.expect(q("Sequence number 0 not found"));
        form.btnSeekClick();
        EXPECT_EQ(form.currentRow(), 0);
    });
    int programNo = 0;
    EXPECT_TRUE(ZEifSelectProgram(ZStdProgramSql(true), programNo));
    EXPECT_EQ(programNo, programOf(1, 1));
}

// The viewers with the meeting's transfer folders in a home folder of the test's own.
class EifViewersTest : public EifTest {
protected:
    void SetUp() override
    {
        EifTest::SetUp();
        // The folder paths depend on ELEC_FOLDER, so it is written and refreshed before they are
        // asked for.
        poke(q("update MEETING set ELEC_FOLDER = '20240316_ABCDEFG' where MEETINGNO = :M"), {{"M", demo.meetingNo}});
        refresh();
        copyFolder = ZEifCopyFolder(eifCopyFolder);
        replacedFolder = ZEifCopyFolder(eifReplacedFolder);
        // Checked before mkpath, so that a path outside the temporary home stops the set-up and
        // creates no folders there.
        ASSERT_TRUE(copyFolder.startsWith(home.path()));
        ASSERT_TRUE(QDir().mkpath(copyFolder));
        ASSERT_TRUE(QDir().mkpath(replacedFolder));
    }
    // The file is flushed and closed when it goes out of scope, so the caller can look it up
    // straight after.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static void picture(const QString& path)
    {
        // A new QImage has undefined pixels, hence the fill. The format saved follows from the
        // suffix of the path, so one helper makes both .jpg and .png files.
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(path));
    }

    // The order of these members matters: home must exist before homeEnv takes its path, and
    // homeEnv is destroyed before the directory is removed. Both are in place before SetUp asks
    // for the folders.
    QTemporaryDir home;
    test::ScopedEnv homeEnv{"HOME", home.path()};
    QString copyFolder;
    QString replacedFolder;
};

TEST_F(EifViewersTest, CopyPathOfALoadedFileAndItsRepostedCopies)
{
    // Number 0 is the copy under its own name in the copy folder. A higher number goes before the
    // extension and selects the replaced folder: "004-1-01.lif" with 3 becomes "004-1-01 (3).lif".
    EXPECT_EQ(ZEifLoadedCopyPath(q("12.3 100M F15.txt"), 0), copyFolder + q("12.3 100M F15.txt"));
    EXPECT_EQ(ZEifLoadedCopyPath(q("12.3 100M F15.txt"), 2), replacedFolder + q("12.3 100M F15 (2).txt"));
    EXPECT_EQ(ZEifLoadedCopyPath(q("004-1-01.lif"), 3), replacedFolder + q("004-1-01 (3).lif"));
    // A name with a slash or backslash, "..", or no name at all gives an empty path instead of one
    // joined to the folder.
    for (const char* outside : {"../../secret.txt", "sub/7.txt", "..", "a\\b.txt", ""}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(ZEifLoadedCopyPath(q(outside), 0), QString());
    }

    write(replacedFolder + q("12 (2).txt"), "x");
    EXPECT_TRUE(ZEifLoadedFilePath(q("12.txt"), 2).found);
    dialogs.expect(q("File not found: ") + copyFolder + q("12.txt"));
    EXPECT_FALSE(ZEifLoadedFilePath(q("12.txt"), 0).found);
}

TEST_F(EifViewersTest, WithoutMeetingFolderNothingIsLookedUpInTheWorkingFolder)
{
    poke(q("update MEETING set ELEC_FOLDER = '' where MEETINGNO = :M"), {{"M", demo.meetingNo}});
    refresh();
    // CMake keeps a file of this name in its build folder. Were the empty folder taken as a
    // relative path, a run from there would find it; instead the path in the message stays empty.
    dialogs.expectError(452772).expectError(452771).expect(q("File not found: "));
    EXPECT_FALSE(ZEifLoadedFilePath(q("CMakeCache.txt"), 0).found);
}

TEST_F(EifViewersTest, ViewShowsTheCopyInTheTextViewer)
{
    write(copyFolder + q("7.txt"), "line 1\r\nline 2\r\n");
    QString title;
    // The title is taken while the form is open, and stays empty if no viewer appears.
    dialogs.answerForm(q("TfrmShowFile"), QDialog::Accepted, [&title](QDialog& form) { title = form.windowTitle(); });
    ZEifViewLoadedFile(q("7.txt"), 0);
    EXPECT_EQ(title, q("Race-file"));

    dialogs.expect(q("File not found: ") + copyFolder + q("8.txt"));
    ZEifViewLoadedFile(q("8.txt"), 0);
}

TEST_F(EifViewersTest, PhotoPrefersTheJpgBesideTheCopy)
{
    write(replacedFolder + q("7 (2).lif"), "x");
    picture(replacedFolder + q("7 (2).jpg"));
    picture(replacedFolder + q("7 (2).png"));
    QString title;
    QStringList labels;
    // This one answer serves both views that find a picture. The labels are cleared each time, so
    // a path from the first view cannot satisfy the check on the second.
    dialogs.answerForm(q("TfrmShowPicture"), QDialog::Accepted, [&](QDialog& form) {
        title = form.windowTitle();
        labels.clear();
        for (const QLabel* label : form.findChildren<QLabel*>())
            labels << label->text();
    });
    ZEifViewPhoto(q("7.lif"), 2);
    // The title is the loaded file's name without extension or copy number, while the label shows
    // the full path of the picture, number included.
    EXPECT_EQ(title, q("7"));
    EXPECT_TRUE(labels.contains(replacedFolder + q("7 (2).jpg")));

    QFile::remove(replacedFolder + q("7 (2).jpg"));
    ZEifViewPhoto(q("7.lif"), 2);
    EXPECT_TRUE(labels.contains(replacedFolder + q("7 (2).png")));

    QFile::remove(replacedFolder + q("7 (2).png"));
    dialogs.expect(q("No .jpg or .png photo file found for\r") + replacedFolder + q("7 (2)"));
    ZEifViewPhoto(q("7.lif"), 2);
}

TEST_F(EifViewersTest, PrintPreviewListsTheCopysLinesUnderItsName)
{
    write(replacedFolder + q("7 (2).txt"), "Heat7\tRunner\r\nsecond\tline\r\n1\t4\tAdams\r\n");
    const QString pdf = home.path() + q("/preview.pdf");
    // Emitting paintRequested with a PDF printer makes the report draw into a file whose text can
    // be read back. The printer is destroyed when the callback ends, which completes the file
    // before pdftotext opens it.
    dialogs.answerForm(q("QPrintPreviewDialog"), QDialog::Accepted, [&pdf](QDialog& form) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        emit dynamic_cast<QPrintPreviewDialog&>(form).paintRequested(&printer);
    });
    ZEifPrintLoadedFile(q("7.txt"), 2, false);

    QProcess pdftotext;
    // The "-" sends the text to standard output. The pdftotext program must be on the path; if it
    // cannot start, the wait below returns false and the test stops.
    pdftotext.start(q("pdftotext"), {pdf, q("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(q("Electronics File"))) << text.toStdString();
    // The heading carries the loaded name "7", not the "7 (2)" of the copy that is printed.
    EXPECT_TRUE(text.contains(q("Electronics File\n7\n"))) << text.toStdString();
    for (const char* word : {"Heat7", "Runner", "second", "Adams"})
        EXPECT_TRUE(text.contains(q(word))) << word;
}

TEST_F(EifViewersTest, PrintOfAMissingCopyPrintsNothing)
{
    // The message is the only dialog registered here: the missing copy is reported and no preview
    // is answered.
    dialogs.expect(q("File not found: ") + copyFolder + q("9.txt"));
    ZEifPrintLoadedFile(q("9.txt"), 0, true);
}

}  // namespace
