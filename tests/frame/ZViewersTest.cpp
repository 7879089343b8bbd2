// The listing report and printing helpers, the file, picture and note viewers, starting programs.
#include "frame/FrameGlobals.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZIniFile.h"
#include "frame/ui/ZEdtMemoRtf.h"
#include "frame/ui/ZEdtVar.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPrint.h"
#include "frame/ui/ZPrintStlQrp.h"
#include "frame/ui/ZShowMilitaryAlphabet.h"
#include "frame/ui/ZShowPict.h"
#include "frame/ui/ZShwFile.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "frame/ui/ZSlctFromStl.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Expected message texts are joined with a lone carriage return, since the comparisons are
// character for character and "\n" would not match.
const QString kCr = QStringLiteral("\r");

// The frame's globals, the support label's holder, a settings folder and the scripted dialogs.
class Viewers : public ::testing::Test {
protected:
    // Declared before the other members, so it is built first and destroyed last; the settings,
    // the folder and the dialogs live entirely within its lifetime.
    test::FrameGlobals m_globals;

    QString path(const QString& name) const { return dir.path() + '/' + name; }
    // Puts an empty marker file in the settings folder and then asks ZIsDevelopPc to confirm that
    // it counts. The folder string is joined without a slash, so it has to end in one. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    void developerMachine() const
    {
        QFile marker(settings.folder() + "MoreMore.And");
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        ASSERT_TRUE(ZIsDevelopPc());
    }
    // Writes the bytes unchanged, without text mode, so "\r\n" and single bytes such as 0xE9 reach
    // the disk as given. The file is closed when f goes out of scope, and a subfolder in the name
    // has to exist already.
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives an empty array for a file that cannot be opened as well as for an empty one, so an
    // empty result does not prove that the file exists.
    QByteArray readFile(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A shell script of ours, made executable.
    QString writeScript(const QString& name, const QByteArray& body) const
    {
        QFile f(path(name));
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        // Closing flushes the script and ends the write access; Linux refuses to execute a file
        // that is still open for writing.
        f.close();
        // Adds the execute bits to the permissions the file already has, so it stays readable for
        // the shell that interprets it.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return path(name);
    }

    test::TempSettings settings;
    QTemporaryDir dir;
    test::ScriptedDialogs dialogs;
};

// ---------------------------------------------------------------------------------------------
// The listing report.

QString pdfText(const QString& pdf, int page = 0)
{
    // Page 0 stands for the whole document. Otherwise the same number is passed as first and last
    // page, so page 2 becomes "-f 2 -l 2".
    QStringList args;
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    // The dash in place of an output file makes pdftotext write to standard output, where it is
    // read below.
    args << pdf << "-";
    QProcess p;
    p.start("pdftotext", args);
    // waitForFinished also returns false when the program could not be started; the failure is
    // then recorded and the function returns whatever output there is, normally none.
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) must be installed";
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& pdf)
{
    // Takes the number from the "Pages:" line of pdfinfo: mid(6) drops the label, so "Pages:   3"
    // gives 3. Without such a line the result is 0, which fails the callers' lower bound.
    QProcess p;
    p.start("pdfinfo", {pdf});
    EXPECT_TRUE(p.waitForFinished(30000));
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

using ListingReport = Viewers;

TEST_F(ListingReport, APdfOfManyLinesRepeatsTheHeaderOnEveryPage)
{
    // The header prints the current time, so the clock is held still; the expected text stops at
    // the minute, 14:30.
    test::FixedClock clock(QDateTime(QDate(2024, 5, 6), QTime(14, 30, 15)));
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Result line %1 of the listing").arg(i);
    // Index 9 is the line numbered 10, whose text is therefore expected to be absent further down.
    lines[9] = QString();  // an empty line keeps its place
    const QString pdf = path("listing.pdf");
    ASSERT_TRUE(ZPrintStlToPdf("Duplicate athletes", "Meeting of champions" + kCr + "Second header line", lines,
                               QFont("Arial", 10), pdf));

    // Only a lower bound, because how many lines fit on a page depends on the font metrics of the
    // machine.
    EXPECT_GE(pdfPages(pdf), 2);
    const QString page1 = pdfText(pdf, 1);
    const QString page2 = pdfText(pdf, 2);
    for (const QString& page : {page1, page2}) {
        EXPECT_TRUE(page.contains("Duplicate athletes"));
        EXPECT_TRUE(page.contains("Meeting of champions"));
        EXPECT_TRUE(page.contains("Second header line"));
        EXPECT_TRUE(page.contains("2024/05/06 14:30"));
    }
    EXPECT_TRUE(page1.contains("Page 1"));
    EXPECT_TRUE(page2.contains("Page 2"));
    EXPECT_TRUE(page1.contains("Result line 1 of the listing"));
    EXPECT_FALSE(page1.contains("Result line 10 of"));
    const QString all = pdfText(pdf);
    // Samples the ends and the middle; 11 is the first line after the blank one, and 149 and 150
    // show that the tail is not cut off.
    for (int i : {1, 11, 75, 149, 150})
        EXPECT_TRUE(all.contains(QStringLiteral("Result line %1 of the listing").arg(i))) << i;
}

TEST_F(ListingReport, ALongLineWrapsAtWordsInsteadOfRunningOffThePage)
{
    // Sixty words in one list entry are far too wide for a page at 10 points, so the report has to
    // break the line itself.
    QStringList words;
    for (int i = 1; i <= 60; ++i)
        words << QStringLiteral("word%1").arg(i);
    const QString pdf = path("wrap.pdf");
    ASSERT_TRUE(ZPrintStlToPdf("Title", "", {words.join(' ')}, QFont("Arial", 10), pdf));
    // pdftotext puts out one text line per printed line, so counting those with "word" tells
    // whether the entry was wrapped. The check for word60 then shows that the end of the entry was
    // printed and not clipped.
    const QStringList shown = pdfText(pdf).split('\n', Qt::SkipEmptyParts);
    int linesWithWords = 0;
    for (const QString& line : shown)
        if (line.contains("word"))
            ++linesWithWords;
    EXPECT_GE(linesWithWords, 2);
    EXPECT_TRUE(pdfText(pdf).contains("word60"));
}

TEST_F(ListingReport, AFileThatCannotBeWrittenIsReported)
{
    // The folder does not exist, so the PDF cannot be created; the call has to return false as
    // well as raise the numbered error.
    dialogs.expectError(6612);
    EXPECT_FALSE(ZPrintStlToPdf("Title", "", {"a"}, QFont("Arial", 10), path("no/such/folder/x.pdf")));
}

// The preview lays the report out on demand; the test asks it to, as showing it would.
int previewPages(QDialog& form)
{
    // The preview widget is a child of the dialog and is looked up by type. If it is absent the
    // expectation fails and 0 is returned, so the null pointer is not used.
    auto* widget = form.findChild<QPrintPreviewWidget*>();
    EXPECT_NE(widget, nullptr);
    if (!widget)
        return 0;
    // updatePreview makes the widget request the painting at once; pageCount is meaningful only
    // after that.
    widget->updatePreview();
    return widget->pageCount();
}

TEST_F(ListingReport, WithoutThePrintFlagTheListingIsPreviewedMaximised)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    int pages = 0;
    bool maximised = false;
    // The callback runs while ZPrintStl has its dialog open, so what is to be checked is copied
    // into locals and compared after the call.
    dialogs.answerForm("QPrintPreviewDialog", QDialog::Rejected, [&](QDialog& form) {
        maximised = form.windowState().testFlag(Qt::WindowMaximized);
        pages = previewPages(form);
    });
    ZPrintStl("Preview", "header", lines, QFont("Courier New", 10), false);
    EXPECT_TRUE(maximised);
    EXPECT_GE(pages, 2);
}

TEST_F(ListingReport, AnUnknownPrinterIsReportedAndTheDefaultPrinterUsed)
{
    developerMachine();  // so that the print flag previews instead of printing
    // A start value that no printer lookup would give: if the callback did not run, the comparison
    // at the end fails even where the default printer's name is empty.
    QString printerName = "not set";
    dialogs.expectError(4320911);
    dialogs.answerForm("QPrintPreviewDialog", QDialog::Rejected, [&](QDialog& form) {
        // The cast relies on answerForm having matched the form by the name QPrintPreviewDialog;
        // the printer is reached through the dialog it belongs to.
        printerName = static_cast<QPrintPreviewDialog&>(form).printer()->printerName();
    });
    ZPrintStl("Listing", "", {"one"}, QFont("Arial", 10), true, "No Such Printer 42");
    // ASSERT stops the test here if there is no box, since front() on an empty container is
    // undefined.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_TRUE(
        dialogs.boxes().front().text.contains("The select printer does not exist:" + kCr + "No Such Printer 42"));
    EXPECT_EQ(printerName, QPrinterInfo::defaultPrinterName());
}

// A report whose painting fails, to show how each failure is explained.
class FailingReport final : public TReport {
public:
    // The flag selects which explanation is expected: true for an invalid graphic, false for a
    // plain failure described by the message.
    FailingReport(bool invalidGraphic, QString message)
        : TReport("frmFailing"), m_fault{invalidGraphic, std::move(message)} {}
    // Draws nothing and returns a filled optional, which is how a report signals that painting
    // failed.
    std::optional<TReportFault> paint(QPainter&, QPagedPaintDevice&) override { return m_fault; }

private:
    TReportFault m_fault;
};

TEST_F(ListingReport, PreviewFailuresAreExplained)
{
    // Painting happens only when the preview is laid out, so the callback has to call previewPages
    // for the fault to arise. This one answer serves both previews below.
    dialogs.answerForm("QPrintPreviewDialog", QDialog::Rejected, [](QDialog& form) { previewPages(form); });
    {
        // This particular message is recognised and replaced by advice on choosing a default
        // printer; the second block shows that another message is passed on under "QRP error".
        dialogs.expect("There is no default printer" + kCr + kCr + "What probably happened is that you unplugged the"
                       + kCr + "printer that was selected as the default printer." + kCr + kCr
                       + "Please select the default printer of this computer." + kCr
                       + "You can do this in the desktop's \"Printers\" settings" + kCr
                       + "(or with lpoptions -d <printer>).");
        FailingReport report(false, "There is no default printer");
        ZPrintReport(report, false);
    }
    {
        dialogs.expectErrorBox(420980, "QRP error" + kCr + "Out of paper");
        FailingReport report(false, "Out of paper");
        ZPrintReport(report, false);
    }
}

TEST_F(ListingReport, PrintFailuresAreExplained)
{
    {
        // Only the beginning is matched here; the end of the same box is compared after the call
        // and has to carry the report's own message.
        dialogs.expectPrefix("You reached an EInvalidGraphic error of the report printer." + kCr);
        FailingReport report(true, "Bitmap image is not valid");
        EXPECT_FALSE(ZPrintReportToPdf(report, path("a.pdf")));
        EXPECT_TRUE(dialogs.boxes().back().text.endsWith("raised:" + kCr + kCr + "Bitmap image is not valid"));
    }
    {
        // A plain failure while printing gets the restart advice with the fault's message as last
        // line, and the same number 6612 as a PDF that cannot be created.
        dialogs.expectErrorBox(6612, "Please exit the program entirely, then" + kCr
                             + "start the program again and try to print then." + kCr + "Disk full");
        FailingReport report(false, "Disk full");
        EXPECT_FALSE(ZPrintReportToPdf(report, path("b.pdf")));
    }
}

TEST_F(ListingReport, OnADeveloperMachineThePrintFlagPreviews)
{
    developerMachine();
    bool previewed = false;
    // The answer is tied to the preview dialog, so the flag becomes true only if the print flag,
    // set in the call below, led to a preview.
    dialogs.answerForm("QPrintPreviewDialog", QDialog::Rejected, [&](QDialog&) { previewed = true; });
    ZPrintStl("Listing", "", {"one"}, QFont("Arial", 10), true);
    EXPECT_TRUE(previewed);
}

TEST_F(ListingReport, ThePrinterChoiceOffersTheInstalledPrinters)
{
    // The name is both input and output. Without printers it has to come back empty, not keep the
    // earlier choice; with printers it takes the chosen one.
    QString name = "earlier choice";
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // The outcome depends on the machine, so both cases are covered and only the one that applies
    // runs.
    if (printers.isEmpty()) {
        dialogs.expect("No printers loaded.");
        EXPECT_FALSE(ZSelectPrinter(name));
        EXPECT_TRUE(name.isEmpty());
        return;
    }
    dialogs.answerForm("TfrmSelectFromStl", QDialog::Accepted, [&](QDialog& form) {
        auto& f = static_cast<TfrmSelectFromStl&>(form);
        EXPECT_EQ(f.windowTitle(), "Select the Printer");
        EXPECT_EQ(f.lbxItems->count(), printers.size());
        // Picks the last row, with three printers row 2, so that a selection left on the first row
        // would show up wherever there are several.
        f.lbxItems->setCurrentRow(int(printers.size()) - 1);
    });
    EXPECT_TRUE(ZSelectPrinter(name));
    EXPECT_EQ(name, printers.last());
}

TEST_F(ListingReport, PrintingWithoutAnyPrinterIsReported)
{
    // Unlike the tests that print on a developer machine, this one sets no marker, so the print
    // flag really prints; it can run only where no printer is installed.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here: the test would print a real page";
    dialogs.expectErrorBox(6612, "Please exit the program entirely, then" + kCr
                         + "start the program again and try to print then." + kCr + "No printer is installed");
    ZPrintStl("Listing", "", {"one"}, QFont("Arial", 10), true);
}

TEST(Fonts, CreateAndSetFontSetNameSizeColourAndStyle)
{
    TFont font = ZCreateFont("Arial", 12, QColor(0, 0, 232), fsBold | fsUnderline);
    EXPECT_EQ(font.font.family(), "Arial");
    EXPECT_EQ(font.font.pointSize(), 12);
    EXPECT_EQ(font.color, QColor(0, 0, 232));
    EXPECT_TRUE(font.font.bold());
    EXPECT_TRUE(font.font.underline());
    EXPECT_FALSE(font.font.italic());
    // Size 0 means keep the size, so 12 stays, while the style is replaced and not added to: bold
    // is gone once italic and strike-out are set.
    ZSetFont(font, "Courier New", 0, Qt::red, fsItalic | fsStrikeOut);
    EXPECT_EQ(font.font.family(), "Courier New");
    EXPECT_EQ(font.font.pointSize(), 12);  // no size given: the old one stays
    EXPECT_EQ(font.color, QColor(Qt::red));
    EXPECT_FALSE(font.font.bold());
    EXPECT_TRUE(font.font.italic());
    EXPECT_TRUE(font.font.strikeOut());
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// The text-file viewer.

using ShowFile = Viewers;

// Lines are numbered from 1 and end in "\r\n", so three lines take 3 x 8 = 24 bytes.
QByteArray numberedFile(int lines)
{
    QByteArray bytes;
    for (int i = 1; i <= lines; ++i)
        bytes += "text " + QByteArray::number(i) + "\r\n";
    return bytes;
}

QStringList memoLines(QDialog& form, const char* name)
{
    // toPlainText separates lines with "\n" whatever the file used. An empty memo gives a list
    // with one empty string, while a memo that is not found gives an empty list and a failure.
    auto* memo = form.findChild<QPlainTextEdit*>(name);
    EXPECT_NE(memo, nullptr) << name;
    return memo ? memo->toPlainText().split('\n') : QStringList();
}

TEST_F(ShowFile, AMissingOrEmptyFileIsReportedWithoutAWindow)
{
    dialogs.expect("The file does not exist" + kCr + path("gone.txt"));
    ZShowFile("Caption", "Message", path("gone.txt"));
    // The file is there but has zero bytes, which gets a message of its own. No answer for a
    // viewer form is registered, as none should open.
    writeFile("empty.txt", "");
    dialogs.expect("The file exists, but is empty: No duplicate Items" + kCr + path("empty.txt"));
    ZShowFile("Caption", "Message", path("empty.txt"));
}

TEST_F(ShowFile, OnlyTheFirstThousandLinesAreShownAndTheMessageSaysSo)
{
    struct Case {
        int lines;
        bool noted;
    };
    // 1500 lines exceed the limit, 1000 lie exactly on it and must not bring the notice, and 3 are
    // well below it.
    for (const Case& c : {Case{1500, true}, Case{1000, false}, Case{3, false}}) {
        SCOPED_TRACE(c.lines);
        writeFile("list.txt", numberedFile(c.lines));
        QStringList shown;
        QStringList message;
        QString caption;
        int panelHeight = 0;
        dialogs.answerForm("TfrmShowFile", QDialog::Rejected, [&](QDialog& form) {
            caption = form.windowTitle();
            shown = memoLines(form, "mmoStl");
            message = memoLines(form, "mmoMsg");
            panelHeight = form.findChild<QWidget*>("pnlMsg")->height();
        });
        ZShowFile("Duplicates", "Two lines" + kCr + "of message", path("list.txt"));
        EXPECT_EQ(caption, "Duplicates");
        ASSERT_EQ(shown.size(), std::min(c.lines, 1000));
        EXPECT_EQ(shown.first(), "    1: text 1");
        EXPECT_EQ(shown.last(), QStringLiteral("%1: text %2").arg(shown.size(), 5).arg(shown.size()));
        if (c.noted) {
            // The notice takes two lines and a blank one before the caller's two, five in all.
            EXPECT_EQ(message, QStringList({"THE FILES IS LONGER THAN 1000 LINES.  THIS",
                                            "FACILITY ONLY DISPLAYS THE FIRST 1000 LINES.", "", "Two lines",
                                            "of message"}));
            // The panel grows with the message at 13 pixels a line plus 8: five lines give 73, and
            // two lines give 34 in the other branch.
            EXPECT_EQ(panelHeight, 13 * 5 + 8);
        } else {
            EXPECT_EQ(message, QStringList({"Two lines", "of message"}));
            EXPECT_EQ(panelHeight, 13 * 2 + 8);
        }
    }
}

TEST_F(ShowFile, ReadingShowsTheProgressWindowCountingBytes)
{
    const QByteArray bytes = numberedFile(20);
    writeFile("list.txt", bytes);
    dialogs.answerForm("TfrmShowFile", QDialog::Rejected);
    ZShowFile("C", "M", path("list.txt"));
    ASSERT_FALSE(dialogs.windows().empty());
    // The first recorded window has to be the progress window opening and the last one a window
    // closing, so the progress display is not left open.
    const ui::WindowEvent& open = dialogs.windows().front();
    EXPECT_EQ(open.kind, ui::WindowKind::Progress);
    EXPECT_EQ(open.action, ui::WindowAction::Open);
    EXPECT_EQ(open.caption, "Opening text file");
    // The total is in bytes, not lines: nine lines of 8 bytes and eleven of 9 make 171 for this
    // file.
    EXPECT_EQ(open.total, bytes.size());
    EXPECT_EQ(dialogs.windows().back().action, ui::WindowAction::Close);
}

TEST_F(ShowFile, EnterAndEscapeCloseTheViewerAlsoFromTheMemo)
{
    writeFile("list.txt", numberedFile(3));
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        SCOPED_TRACE(key);
        // A new form for each key, as the key press closes it.
        TfrmShowFile form;
        form.loadFile(path("list.txt"), "m");
        form.show();
        auto* memo = form.findChild<QPlainTextEdit*>("mmoStl");
        memo->setFocus();
        QSignalSpy finished(&form, &QDialog::finished);
        // The key goes to the memo, which has the focus in normal use. A text widget may consume
        // keys itself, so this shows that the form still gets to act on them, and exactly once.
        QTest::keyClick(memo, Qt::Key(key));
        EXPECT_EQ(finished.count(), 1);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(ShowFile, TheButtonsPrintChangeTheFontAndClose)
{
    writeFile("list.txt", numberedFile(3));
    TfrmShowFile form;
    form.setWindowTitle("Caption");
    form.loadFile(path("list.txt"), "Message");
    auto* memo = form.findChild<QPlainTextEdit*>("mmoStl");
    EXPECT_EQ(memo->font().family(), "Courier New");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(form.findChild<QPushButton*>("btnPrint")->toolTip(), "Print this Text");
    auto* btnClose = form.findChild<QPushButton*>("btnClose");
    EXPECT_EQ(btnClose->text(), "Close");
    EXPECT_TRUE(btnClose->isDefault());

    int pages = 0;
    // Reuses the preview helper from the report tests; three lines have to fit on one page.
    dialogs.answerForm("QPrintPreviewDialog", QDialog::Rejected,
                       [&](QDialog& preview) { pages = previewPages(preview); });
    form.findChild<QPushButton*>("btnPrint")->click();
    EXPECT_EQ(pages, 1);

    // The font is set inside the dialog before it is accepted; the size 15 read from the memo
    // afterwards shows that the choice was taken over.
    dialogs.answerForm("QFontDialog", QDialog::Accepted, [](QDialog& dialog) {
        static_cast<QFontDialog&>(dialog).setCurrentFont(QFont("DejaVu Sans", 15));
    });
    form.findChild<QPushButton*>("btnFont")->click();
    EXPECT_EQ(memo->font().pointSize(), 15);
}

// ---------------------------------------------------------------------------------------------
// Starting programs.

using RunProgram = Viewers;

// A script that writes each argument it gets on a line of args.txt beside it.
const QByteArray kArgsScript = "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n";

TEST_F(RunProgram, TheParametersBecomeArgumentsWithoutAShell)
{
    const QString script = writeScript("view.sh", kArgsScript);
    struct Case {
        const char* parameters;
        QStringList arguments;
    };
    // Blanks separate the arguments and double quotes hold one together. In the third case a shell
    // would expand $HOME, end the command at the semicolon and run id; here the text arrives
    // literally, as four arguments.
    const Case cases[] = {
        {"/data/a.csv", {"/data/a.csv"}},
        {"\"/data/my file.csv\" -x", {"/data/my file.csv", "-x"}},
        {"$HOME;rm -rf x `id`", {"$HOME;rm", "-rf", "x", "`id`"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameters);
        // Removes the result of the previous case, so that a program that did not run cannot pass
        // with old output.
        QFile::remove(path("args.txt"));
        // The last argument makes the call wait for the script to end; without it args.txt could
        // be read before it is written.
        EXPECT_TRUE(ZRunFile(script, c.parameters, true));
        const QString written = QString::fromUtf8(readFile("args.txt"));
        EXPECT_EQ(written.split('\n', Qt::SkipEmptyParts), c.arguments);
    }
}

TEST_F(RunProgram, AMissingFolderOrProgramIsReportedAndTheStartFails)
{
    // A missing folder leads to three boxes: the folder error, a second numbered error and the
    // system's reason. The second is checked by its text below, at index 1.
    dialogs.expectErrorBox(593411, "Dir not found " + path("gone/") + kCr);
    dialogs.expectError(593477);
    dialogs.expect("2: No such file or directory" + kCr + "view.sh");
    EXPECT_FALSE(ZRunFile(path("gone/view.sh"), "", true));
    EXPECT_TRUE(dialogs.boxes().at(1).text.startsWith("ZError:593477  Folder not found " + path("gone/")));

    // Here the folder exists and only the program is missing, so the number differs and two boxes
    // are enough.
    dialogs.expectErrorBox(593466, "File not found " + path("view.sh") + kCr);
    dialogs.expect("2: No such file or directory" + kCr + "view.sh");
    EXPECT_FALSE(ZRunProgram(dir.path() + '/', "view.sh", "", false));

    // The file exists but writeFile gives it no execute permission, so the system answers 13
    // instead of 2.
    writeFile("plain.txt", "not a program");
    dialogs.expect("13: Permission denied" + kCr + "plain.txt");
    EXPECT_FALSE(ZRunFile(path("plain.txt"), "", true));
}

TEST_F(RunProgram, AProgramWithoutFolderIsFoundOnThePath)
{
    // With an empty folder the bare name is looked up on the PATH, both when waiting for the
    // program and when not.
    EXPECT_TRUE(ZRunProgram("", "true", "", true));
    EXPECT_TRUE(ZRunProgram("", "true", "", false));
}

TEST_F(RunProgram, WaitingKeepsTheEventLoopRunning)
{
    // The program waits (at most a few seconds) for a file that only a timer of ours creates.
    const QString script = writeScript(
        "wait.sh", "i=0\nwhile [ ! -f \"$1\" ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done\n"
                   "if [ -f \"$1\" ]; then echo seen > \"$2\"; else echo timeout > \"$2\"; fi\n");
    // A zero timer fires only when events are processed, which first happens while ZRunFile waits.
    // If waiting blocked the loop, the script would give up after 500 rounds of 0.01 seconds and
    // write "timeout".
    QTimer::singleShot(0, [&] { writeFile("flag", "x"); });
    // Both paths are joined by a blank and not quoted, so the temporary folder's path must not
    // contain one.
    EXPECT_TRUE(ZRunFile(script, path("flag") + ' ' + path("answer"), true));
    EXPECT_EQ(readFile("answer"), "seen\n");
}

// ---------------------------------------------------------------------------------------------
// The desktop's program of a file, and viewing a file with a chosen program.

// A desktop of our own: xdg-mime answers with fakeview.desktop, whose program is a script of ours.
class Desktop : public Viewers {
protected:
    void SetUp() override
    {
        Viewers::SetUp();
        // The folders come first, because opening a file for writing does not create the folder it
        // lies in.
        QDir(dir.path()).mkpath("bin");
        QDir(dir.path()).mkpath("share/applications");
        viewer = writeScript("bin/fakeview", kArgsScript);
        // Replies only to "query default text/csv"; for other types it prints nothing, which is
        // how a file without a program is simulated.
        writeScript("bin/xdg-mime",
                    "[ \"$1 $2\" = \"query default\" ] && [ \"$3\" = text/csv ] && echo fakeview.desktop\n");
        // Exec holds a bare program name with an option and a placeholder. The tests expect the
        // name to be resolved to the full path of the script in bin.
        writeFile("share/applications/fakeview.desktop",
                  "[Desktop Entry]\nType=Application\nName=Fake\nExec=fakeview --calc %U\n");
        // Our bin goes in front of the existing PATH: the fakes win over installed programs, while
        // tools the scripts need, such as dirname, are still found.
        pathEnv.emplace("PATH", path("bin") + ':' + qEnvironmentVariable("PATH"));
        // Desktop entries are looked up in the applications folder below XDG_DATA_HOME, where the
        // entry was just written.
        dataEnv.emplace("XDG_DATA_HOME", path("share"));
    }
    void TearDown() override
    {
        pathEnv.reset();
        dataEnv.reset();
        Viewers::TearDown();
    }

    QString viewer;
    // Optional, so that the override can begin in SetUp, be replaced within a test and end in
    // TearDown.
    std::optional<test::ScopedEnv> pathEnv;
    std::optional<test::ScopedEnv> dataEnv;
};

TEST_F(Desktop, TheProgramOfAFileComesFromItsDesktopEntry)
{
    writeFile("a.csv", "x,y\r\n");
    writeFile("a.xyz", "other");
    // Starts with a value that has to be overwritten on success and cleared on failure, so a
    // caller cannot run an earlier program by mistake.
    QString program = "stale";
    EXPECT_TRUE(ZFindExecutable(path("a.csv"), program));
    EXPECT_EQ(program, viewer);
    EXPECT_FALSE(ZFindExecutable(path("a.xyz"), program));
    EXPECT_TRUE(program.isEmpty());
}

// Answers the button dialog with the next button of the queue and keeps its messages.
struct ButtonScript {
    // One entry is used up each time the dialog appears, so its length has to match the number of
    // appearances expected.
    std::deque<int> clicks;
    QStringList messages;
    // The callback keeps a pointer to this object, which therefore has to stay alive and in place
    // until the last dialog has been answered.
    void install(test::ScriptedDialogs& dialogs)
    {
        dialogs.answerForm("TfrmSlctFromBtns", QDialog::Accepted, [this](QDialog& form) {
            auto& f = static_cast<TfrmSlctFromBtns&>(form);
            messages << f.lblMsg->toPlainText();
            EXPECT_EQ(f.windowTitle(), "View the file");
            // Checked before front(), which is undefined on an empty deque. The ASSERT leaves only
            // the callback, without clicking a button.
            ASSERT_FALSE(clicks.empty()) << "the button dialog came back once more than expected";
            f.BtnClick(clicks.front());
            clicks.pop_front();
        });
    }
};

TEST_F(Desktop, ViewingACsvFileOffersTheDefaultApplicationAndLibreOfficeCalcWithNoWindowsPath)
{
    const QString csv = path("my results.csv");
    writeFile("my results.csv", "a,b\r\n");
    writeScript("bin/libreoffice", kArgsScript);
    ButtonScript buttons;
    // Button 1 is used in the first viewing and button 2 in the second. Both scripts lie in bin
    // and write the same args.txt, each run replacing the content of the last.
    buttons.clicks = {1, 2};
    buttons.install(dialogs);
    ZViewCsvFile(csv);
    EXPECT_EQ(QString::fromUtf8(readFile("bin/args.txt")), csv + '\n');  // one argument, blanks and all
    ZViewCsvFile(csv);
    EXPECT_EQ(QString::fromUtf8(readFile("bin/args.txt")), "--calc\n" + csv + '\n');

    ASSERT_EQ(buttons.messages.size(), 2);
    EXPECT_EQ(buttons.messages.first(), "File to read: \n" + csv);
    bool waited = false;
    // Searches the whole record, because other windows may be logged before or after the waiting
    // notice.
    for (const ui::WindowEvent& e : dialogs.windows())
        waited |= e.kind == ui::WindowKind::Wait && e.action == ui::WindowAction::Open
            && e.caption == "THE PROGRAM IS WAITING FOR YOU TO CLOSE THE VIEWER";
    EXPECT_TRUE(waited);
}

TEST_F(Desktop, TheViewerChoiceNamesOnlyProgramsThatAreThere)
{
    writeFile("a.csv", "a\r\n");
    writeScript("bin/libreoffice", kArgsScript);
    QStringList captions;
    dialogs.answerForm("TfrmSlctFromBtns", QDialog::Rejected, [&](QDialog& form) {
        // findChildren also returns hidden buttons. isVisibleTo asks whether a button would show
        // once the form does, so unused buttons are left out of the captions.
        for (const QPushButton* b : form.findChildren<QPushButton*>())
            if (b->isVisibleTo(&form))
                captions << b->text();
    });
    ZViewCsvFile(path("a.csv"));
    EXPECT_TRUE(captions.contains("Open with fakeview")) << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains("Open with LibreOffice Calc"));
    EXPECT_FALSE(captions.join('|').contains("Excel"));

    // Without either, the user is told what to install instead of being shown a path that is not there.
    QFile::remove(path("bin/libreoffice"));
    QFile::remove(path("share/applications/fakeview.desktop"));
    pathEnv.reset();
    // Narrows the PATH to our own bin, so that a LibreOffice installed on the machine is not found
    // in place of the removed script.
    pathEnv.emplace("PATH", path("bin"));
    dialogs.expectPrefix("No program to open this file was found:\r" + path("a.csv"));
    ZViewCsvFile(path("a.csv"));
}

TEST_F(Desktop, BrowsingChoosesAnyProgramAndAMissingFileShowsNoDialog)
{
    writeFile("a.csv", "a\r\n");
    ButtonScript buttons;
    // Button 4 opens the file choice and the button dialog then returns; 0 leaves it without
    // viewing. Two entries thus mean two appearances.
    buttons.clicks = {4, 0};
    buttons.install(dialogs);
    dialogs.expectFile(viewer);
    ZViewFile(path("a.csv"), "Choose a viewer", "", "", "", "One", "Two", "Three", "MY_VIEWER");
    ASSERT_EQ(dialogs.files().size(), 1u);
    EXPECT_EQ(dialogs.files().front().caption, "Choose a viewer");
    EXPECT_EQ(ZRegReadApp("MY_VIEWER"), "");  // chosen, but nothing viewed yet

    dialogs.expectErrorBox(242843, "The file does not exist:" + kCr + path("gone.csv"));
    ZViewCsvFile(path("gone.csv"));
    // Still the two messages from the first part: the missing file was reported without the button
    // dialog.
    EXPECT_EQ(buttons.messages.size(), 2);
}

// ---------------------------------------------------------------------------------------------
// Pictures.

using Pictures = Viewers;

TEST_F(Pictures, EmptyAndMissingPicturesAreReportedWithoutAWindow)
{
    dialogs.expect("The picture is empty");
    ZShowPicture("Logo", "label", QPixmap());
    dialogs.expect("File not found: " + path("logo.jpg"));
    ZShowPictureFile("Logo", path("logo.jpg"));
    // The file exists but cannot be decoded as an image, which is reported like an empty picture
    // and not like a missing file.
    writeFile("fake.jpg", "this is no picture");
    dialogs.expect("The picture is empty");
    ZShowPictureFile("Logo", path("fake.jpg"));
}

TEST_F(Pictures, APictureFileIsShownWithItsNameAsLabel)
{
    // Only the size is compared later, since JPEG compression may change the colours slightly.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(path("logo.jpg"), "JPEG"));
    QSize shown;
    QString label;
    QString caption;
    dialogs.answerForm("TfrmShowPicture", QDialog::Accepted, [&](QDialog& form) {
        caption = form.windowTitle();
        label = form.findChild<QLabel*>("lblText")->text();
        // The pixmap has to keep its 40 x 30 pixels: it is not scaled to the window, whose size is
        // checked separately.
        shown = form.findChild<QLabel*>("imgPicture")->pixmap().size();
        EXPECT_EQ(form.size(), QSize(461, 600));
        auto* ok = form.findChild<QPushButton*>("btnOk");
        EXPECT_EQ(ok->text(), "&Ok");
        EXPECT_TRUE(ok->isDefault());
    });
    ZShowPictureFile("Meeting logo", path("logo.jpg"));
    EXPECT_EQ(caption, "Meeting logo");
    EXPECT_EQ(label, path("logo.jpg"));
    EXPECT_EQ(shown, QSize(40, 30));
}

TEST_F(Pictures, ThePictureChoiceOffersJpegThenBitmaps)
{
    // The name goes in as the earlier choice and comes back as the selected file.
    QString name = path("old.jpg");
    dialogs.expectFile(path("new.bmp"));
    EXPECT_TRUE(ZSelectPictureFile("Choose the logo", name));
    EXPECT_EQ(name, path("new.bmp"));
    ASSERT_EQ(dialogs.files().size(), 1u);
    EXPECT_EQ(dialogs.files().front().filter, ZQtFileFilter("JPeg (*.jpg)|*.jpg|Bitmap(*.bmp)|*.bmp"));
}

// ---------------------------------------------------------------------------------------------
// The rich-text note.

using RichNote = Viewers;

TEST_F(RichNote, AMissingNoteOpensEmptyAndIsCreatedOnAccept)
{
    QString folder;
    QString file;
    dialogs.answerForm("TfrmEdtMemoRtf", QDialog::Accepted, [&](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), "Edit Embedded Rich Text");
        folder = form.findChild<QLabel*>("lblFolder")->text();
        file = form.findChild<QLabel*>("lblFile")->text();
        auto* edit = form.findChild<QTextEdit*>("edtContentRich");
        EXPECT_TRUE(edit->toPlainText().isEmpty());
        // Formatted text is put in while the form is open; accepting then has to write it to a
        // file that did not exist before.
        edit->setHtml("<p>Plain and <b>bold</b></p>");
    });
    EXPECT_TRUE(ZEditMemoRtf(dir.path() + '/', "~btnNotes~frmMain.rtf"));
    EXPECT_EQ(folder, dir.path() + '/');
    EXPECT_EQ(file, "~btnNotes~frmMain.rtf");

    // Read back: the note is HTML and keeps its bold words.
    bool bold = false;
    dialogs.answerForm("TfrmEdtMemoRtf", QDialog::Rejected, [&](QDialog& form) {
        auto* edit = form.findChild<QTextEdit*>("edtContentRich");
        EXPECT_EQ(edit->toPlainText(), "Plain and bold");
        QTextCursor cursor(edit->document());
        // charFormat describes the character before the cursor. "Plain and " takes 10 characters,
        // so position 12 looks at the "o" of "bold".
        cursor.setPosition(12);
        bold = cursor.charFormat().fontWeight() >= QFont::Bold;
    });
    EXPECT_FALSE(ZEditMemoRtf(dir.path() + '/', "~btnNotes~frmMain.rtf"));
    EXPECT_TRUE(bold);
}

TEST_F(RichNote, WithoutAcceptTheFileIsUntouched)
{
    // Byte 0xE9 followed by a blank is not valid UTF-8 and has to be read as a single-byte e
    // acute; "<notes>" looks like a tag but must survive as text.
    writeFile("note.rtf", "caf\xe9 <notes>\r\n");
    QString loaded;
    dialogs.answerForm("TfrmEdtMemoRtf", QDialog::Rejected, [&](QDialog& form) {
        auto* edit = form.findChild<QTextEdit*>("edtContentRich");
        loaded = edit->toPlainText();
        edit->setPlainText("changed");
    });
    EXPECT_FALSE(ZEditMemoRtf(dir.path() + '/', "note.rtf"));
    EXPECT_EQ(loaded, QStringLiteral("caf\u00e9 <notes>\n"));  // plain text stays plain text
    // The editor's content was changed in the callback, so identical bytes here show that
    // rejecting writes nothing.
    EXPECT_EQ(readFile("note.rtf"), "caf\xe9 <notes>\r\n");
    EXPECT_FALSE(ZEditMemoRtf(path("no such folder") + '/', "x.rtf"));  // and nothing created
    EXPECT_FALSE(QFileInfo::exists(path("no such folder")));
}

TEST_F(RichNote, CancelClosesOnlyWhenTheChangesMayBeLost)
{
    TfrmEdtMemoRtf form;
    // Counts real closings: No and Cancel must both leave it at 0, and only Yes brings it to 1.
    // The question comes even though nothing was edited.
    QSignalSpy rejected(&form, &QDialog::rejected);
    auto* cancel = form.findChild<QPushButton*>("btnCancel");
    dialogs.expect("Lose all the changes ?", ui::Button::No);
    cancel->click();
    dialogs.expect("Lose all the changes ?", ui::Button::Cancel);
    cancel->click();
    EXPECT_EQ(rejected.count(), 0);
    dialogs.expect("Lose all the changes ?", ui::Button::Yes);
    cancel->click();
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_TRUE(form.findChild<QPushButton*>("btnAccept")->isDefault());
}

TEST_F(RichNote, TheToolbarActsOnTheSelection)
{
    test::FixedClock clock(QDateTime(QDate(2024, 5, 6), QTime(14, 30, 15)));
    TfrmEdtMemoRtf form;
    QTextEdit* edit = form.edtContentRich();
    edit->setPlainText("one two");
    QTextCursor cursor = edit->textCursor();
    // Positions 4 to 7 span "two"; KeepAnchor leaves the start in place so that a selection
    // results. textCursor returns a copy, so it has to be set back on the editor.
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);

    auto click = [&](const char* name) { form.findChild<QToolButton*>(name)->click(); };
    click("btnBold");
    click("btnItalic");
    click("btnUnderline");
    const QTextCharFormat two = edit->textCursor().charFormat();
    EXPECT_GE(two.fontWeight(), QFont::Bold);
    EXPECT_TRUE(two.fontItalic());
    EXPECT_TRUE(two.fontUnderline());
    QTextCursor first(edit->document());
    // Position 2 looks at the "n" of "one", which lies before the selection and must not have
    // turned bold.
    first.setPosition(2);
    EXPECT_LT(first.charFormat().fontWeight(), QFont::Bold);  // outside the selection

    click("btnAlignRight");
    // The mask removes the vertical alignment flags, which could otherwise make the comparison
    // fail.
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(form.findChild<QToolButton*>("btnAlignRight")->isChecked());
    EXPECT_FALSE(form.findChild<QToolButton*>("btnAlignLeft")->isChecked());

    // The button toggles: the first click puts the paragraph into a list and the second takes it
    // out again.
    click("btnBullet");
    EXPECT_NE(edit->textCursor().currentList(), nullptr);
    click("btnBullet");
    EXPECT_EQ(edit->textCursor().currentList(), nullptr);

    click("btnInsertDateTime");  // replaces the selection
    EXPECT_EQ(edit->toPlainText(), "one 2024/05/06 14:30.15");

    // No leaves the text alone. The Yes below takes back the insertion together with the replaced
    // selection in one step, so "two" is there again.
    dialogs.expect("Undo the edits ?", ui::Button::No);
    click("btnUndo");
    EXPECT_EQ(edit->toPlainText(), "one 2024/05/06 14:30.15");
    dialogs.expect("Undo the edits ?", ui::Button::Yes);
    click("btnUndo");
    EXPECT_EQ(edit->toPlainText(), "one two");
}

// ---------------------------------------------------------------------------------------------
// The military alphabet.

using MilitaryAlphabet = Viewers;

TEST_F(MilitaryAlphabet, TheWindowListsTheLettersWithTheirWords)
{
    const QStringList lines = ZMilitaryAlphabetLines();
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines.first(), "A  Alpha");
    // Counting from 0, X is at index 23; with the first, the last and the size this catches a
    // letter missing or out of place.
    EXPECT_EQ(lines.at(23), "X  Xray");
    EXPECT_EQ(lines.last(), "Z  Zulu");
    dialogs.answerForm("TfrmZShowMilitaryAlphabet", QDialog::Accepted, [](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), "Military Alphabet");
        EXPECT_EQ(form.size(), QSize(329, 460));
        EXPECT_EQ(form.findChild<QGroupBox*>("grpAlphabet")->title(), "Military Alphabet");
        EXPECT_TRUE(form.findChild<QLabel*>("lblAlphabet")->text().contains("M  Mike\nN  November"));
        EXPECT_EQ(form.findChild<QPushButton*>("btnDone")->text(), "Done");
    });
    ZMilitaryAlphabetShow();
}

TEST_F(MilitaryAlphabet, SpellExplainsThenSpellsTheTypedText)
{
    const QString explanation = "This facility will spell the text that you" + kCr
        + "type using the military alphabet, eg \"CAT\"" + kCr + "is spelled \"Charlie, Alpha, Tango\".";
    TfrmZShowMilitaryAlphabet form;
    auto* spell = form.findChild<QPushButton*>("btnSpell");
    // The steps are set up in the order of use: the explanation, the input form, then the result.
    dialogs.expect(explanation);
    dialogs.answerForm("TfrmEditVar", QDialog::Accepted, [](QDialog& f) {
        EXPECT_EQ(f.windowTitle(), "Text to spell using the military alphabet");
        EXPECT_EQ(static_cast<TfrmEditVar&>(f).lblTitle->text(), "Text");
        // Mixes capitals, small letters, a blank and a digit: case does not matter, the blank is
        // spelled "space" and 7 becomes "Seven".
        static_cast<TfrmEditVar&>(f).edtText->setText("Cab 7");
    });
    dialogs.expect("Cab 7" + kCr + "is spelled" + kCr + "Charlie, Alpha, Bravo, space, Seven");
    spell->click();

    dialogs.expect(explanation);
    // When the input is cancelled, only the explanation is expected and no spelled result follows.
    dialogs.answerForm("TfrmEditVar", QDialog::Rejected);
    spell->click();
}

}  // namespace
