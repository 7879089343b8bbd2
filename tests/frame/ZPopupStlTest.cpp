// The lines popup, the dataset popup and the developer's boxes: sizes, texts, checks, saving.
#include "frame/FrameGlobals.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZDataSet.h"
#include "frame/ZDebugMark.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZPopupStl.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Callers of the popups separate lines with a bare carriage return. The same break shows up as a
// line feed in the text of an edit control and as CR LF in a saved file, so the tests below expect
// three forms of one text.
const QString kCr = QStringLiteral("\r");

QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    return lines;
}

// Returns the raw bytes, so that line ends and the encoding can be compared. A file that cannot be
// opened reads as empty.
QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the popup tests their globals, a settings folder, a folder for saved files and scripted
// answers. A test first queues the answers and then calls the function that opens the popup, since
// that call does not return until the popup is closed. The checks run in between, while the form
// is open.
class Popups : public ::testing::Test {
protected:
    test::FrameGlobals m_globals;

    // Answers the next lines popup with the result after the check has looked at it.
    void answerPopup(int result, std::function<void(TfrmPopupStl&)> check)
    {
        // The cast relies on the form name: the check is run for the form called TfrmPopupStl, so
        // the dialog passed in has that type.
        dialogs.answerForm(QStringLiteral("TfrmPopupStl"), result,
                           [check](QDialog& form) { check(static_cast<TfrmPopupStl&>(form)); });
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    test::TempSettings settings;
    QTemporaryDir dir;
    // Points HOME at the temporary folder. It reads dir.path() while it is being built, so it has
    // to be declared after dir.
    test::ScopedEnv home{"HOME", dir.path()};
    test::ScriptedDialogs dialogs;
};

// ---- sizing rules ----

TEST(PopupRules, LinesPopupSizes)
{
    // Forty list lines under a two-line message: the list is cut to 477 - 50 and scrolls.
    TPopupStlSizes s = ZPopupStlSizes(2, 40, 100, 100);
    // Two message lines fit in the smallest message height of 50, which leaves 477 - 50 = 427 for
    // the list. The form is 75 higher than both together: 50 + 427 + 75 = 552.
    EXPECT_EQ(s.messageHeight, 50);
    EXPECT_EQ(s.listHeight, 427);
    EXPECT_TRUE(s.listVertical);
    EXPECT_FALSE(s.listHorizontal);
    EXPECT_FALSE(s.messageVertical);
    EXPECT_EQ(s.formWidth, 400);
    EXPECT_EQ(s.formHeight, 552);

    // With nothing to show, the lower bounds remain: 50 for the message, 60 for the list and 400
    // for the width of the form.
    s = ZPopupStlSizes(0, 0, 0, 0);
    EXPECT_EQ(s.messageHeight, 50);
    EXPECT_EQ(s.listHeight, 60);
    EXPECT_EQ(s.formWidth, 400);

    // A long message is held at 317 and scrolls; the list still fits.
    s = ZPopupStlSizes(25, 3, 100, 100);
    // The message is capped by itself, before the list gets its share; three lines stay at the
    // list's lower bound of 60 and need no bar.
    EXPECT_EQ(s.messageHeight, 317);
    EXPECT_TRUE(s.messageVertical);
    EXPECT_EQ(s.listHeight, 60);
    EXPECT_FALSE(s.listVertical);

    // Input widths of message and list, the form width they lead to, and which of the two needs a
    // horizontal bar. The wider demand decides: a message of 300 needs 414, a list of 500 needs
    // 546.
    struct Width {
        int message, list, form;
        bool messageBar, listBar;
    } widths[] = {
        {300, 100, 414, false, false},   // message + 30 + 84
        {100, 500, 546, false, false},   // list + 20 + 26
        {2000, 100, 900, true, false},   // never wider than 900
        {100, 1200, 900, false, true},
    };
    for (const Width& w : widths) {
        // Packs both widths into one number for the trace: 300 and 100 print as 3000100.
        SCOPED_TRACE(w.message * 10000 + w.list);
        s = ZPopupStlSizes(1, 1, w.message, w.list);
        EXPECT_EQ(s.formWidth, w.form);
        EXPECT_EQ(s.messageHorizontal, w.messageBar);
        EXPECT_EQ(s.listHorizontal, w.listBar);
        // A horizontal bar takes 17 from the text area, so the part that has one grows by that
        // much: 50 becomes 67 and 60 becomes 77. The other part keeps its height.
        EXPECT_EQ(s.messageHeight, w.messageBar ? 67 : 50);
        EXPECT_EQ(s.listHeight, w.listBar ? 77 : 60);
    }
    // Both bars on a long and wide message.
    s = ZPopupStlSizes(30, 1, 2000, 10);
    EXPECT_TRUE(s.messageVertical);
    EXPECT_TRUE(s.messageHorizontal);
    // The room for the horizontal bar is added after the cap, 317 + 17 = 334, so a capped message
    // may pass 317.
    EXPECT_EQ(s.messageHeight, 334);
}

TEST(PopupRules, DataSetPopupSizes)
{
    const QSize screen(1920, 1080);
    TPopupQrySizes s = ZPopupQrySizes(1, 3, 300, screen);
    // The grid's columns take 300 and the form adds 70, giving 370. The largest size is nine
    // tenths of the screen: 1728 of 1920 and 972 of 1080.
    EXPECT_EQ(s.messageHeight, 50);
    EXPECT_EQ(s.gridHeight, 97);
    EXPECT_EQ(s.formHeight, 240);
    EXPECT_EQ(s.formWidth, 370);
    EXPECT_EQ(s.minimum, QSize(270, 300));
    EXPECT_EQ(s.maximum, QSize(1728, 972));

    s = ZPopupQrySizes(20, 40, 3000, screen);
    // All limits at once: the message stops at 200 and scrolls, the grid at 800 and the form at a
    // height of 600. The width stops at four fifths of the screen, 1536 of 1920, below the nine
    // tenths a user may drag it to.
    EXPECT_EQ(s.messageHeight, 200);
    EXPECT_TRUE(s.messageVertical);
    EXPECT_EQ(s.gridHeight, 800);
    EXPECT_EQ(s.formHeight, 600);
    EXPECT_EQ(s.formWidth, 1536);

    s = ZPopupQrySizes(0, 0, 50, QSize(640, 480));
    // Without rows the grid keeps a height of 50. The width 50 + 70 = 120 is raised to the minimum
    // of 270. On this low screen nine tenths of 480 would be 432, yet the largest height stays at
    // 700.
    EXPECT_EQ(s.gridHeight, 50);
    EXPECT_EQ(s.formWidth, 270);
    EXPECT_EQ(s.maximum, QSize(576, 700));
}

TEST(PopupRules, IconsAndTheCsvNote)
{
    // Two kinds share the question icon, and a warning gets the stop sign, not the one for errors.
    // Help is the one kind here without an icon.
    EXPECT_EQ(ZPopupStlIcon(pumWarning), TPopupIcon::Stop);
    EXPECT_EQ(ZPopupStlIcon(pumInfo), TPopupIcon::Information);
    EXPECT_EQ(ZPopupStlIcon(pumQuestion), TPopupIcon::Question);
    EXPECT_EQ(ZPopupStlIcon(pumSure), TPopupIcon::Question);
    EXPECT_EQ(ZPopupStlIcon(pumError), TPopupIcon::Error);
    EXPECT_EQ(ZPopupStlIcon(pumHelp), TPopupIcon::None);

    const QString head = QStringLiteral("This will save the message as comma delimited textfile.") + kCr
        + QStringLiteral("It is not a spreadsheet, but if you ");
    const QString tail = QStringLiteral("double click on it,") + kCr
        + QStringLiteral("the desktop opens it in its spreadsheet program (LibreOffice Calc, for one).");
    const QString change = QStringLiteral("change the file extension to .CSV") + kCr + QStringLiteral("and ");
    // The ending is compared without regard to case, so "heats.Csv" needs no advice about
    // renaming. Another ending, or no name at all, puts the extra sentence in the middle.
    EXPECT_EQ(ZPopupStlCsvNote(QStringLiteral("heats.Csv")), head + tail);
    EXPECT_EQ(ZPopupStlCsvNote(QStringLiteral("heats.txt")), head + change + tail);
    EXPECT_EQ(ZPopupStlCsvNote(QString()), head + change + tail);
}

// ---- the lines popup ----

TEST_F(Popups, InfoPopupShowsTheTextAboveTheListAndAnswersTrueForOk)
{
    // Queued before the popup is opened below. The result given here comes back as the function's
    // answer: Accepted as true, Rejected as false.
    answerPopup(QDialog::Accepted, [](TfrmPopupStl& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Info: Results"));
        // The caller's carriage return has become a line break of the edit control.
        EXPECT_EQ(f.mmoMsg->toPlainText(), QStringLiteral("Heat 1\nHeat 2"));
        EXPECT_EQ(f.mmoStl->toPlainText(), numbered(40).join(QLatin1Char('\n')));
        EXPECT_EQ(f.icon(), TPopupIcon::Information);
        EXPECT_EQ(f.btnOk->text(), QStringLiteral("&Ok"));
        EXPECT_TRUE(f.btnOk->isDefault());
        // An information popup has nothing to decide, so it offers a single button. Saving is as
        // text, because the lines were not declared to be CSV.
        EXPECT_TRUE(f.btnCancel->isHidden());
        EXPECT_FALSE(f.btnSaveTxt->isHidden());
        EXPECT_TRUE(f.btnSaveCsv->isHidden());
        // The same case as in the sizing test, two message lines over forty list lines, now
        // measured from the real texts. The panel and the scroll bar below must follow the
        // calculated sizes.
        EXPECT_EQ(f.sizes().listHeight, 427);
        EXPECT_EQ(f.pnlMsg->maximumHeight(), 50);
        EXPECT_EQ(f.mmoStl->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(f.mmoStl->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_TRUE(f.mmoStl->isReadOnly());
        EXPECT_TRUE(f.lblCopyright->text().startsWith(QStringLiteral("Support: ")));
    });
    EXPECT_TRUE(ZPopupStlInfo(QStringLiteral("Results"), QStringLiteral("Heat 1\rHeat 2"), numbered(40)));

    // An empty caption leaves just the word for the kind, without the colon.
    answerPopup(QDialog::Rejected, [](TfrmPopupStl& f) { EXPECT_EQ(f.windowTitle(), QStringLiteral("Warning")); });
    EXPECT_FALSE(ZPopupStlWarning(QString(), QStringLiteral("Careful"), {}));
}

TEST_F(Popups, QuestionsOfferYesAndNoWithNoFirst)
{
    answerPopup(QDialog::Rejected, [](TfrmPopupStl& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Question: Import"));
        // The popup adds " ?" itself, so callers pass the question without a question mark.
        EXPECT_EQ(f.mmoMsg->toPlainText(), QStringLiteral("Load these heats ?"));
        EXPECT_EQ(f.btnOk->text(), QStringLiteral("&Yes"));
        EXPECT_EQ(f.btnCancel->text(), QStringLiteral("&No"));
        EXPECT_FALSE(f.btnCancel->isHidden());
        // No is the default button and comes before Yes in the focus order, so a hasty key press
        // does not agree to anything.
        EXPECT_TRUE(f.btnCancel->isDefault());
        EXPECT_FALSE(f.btnOk->isDefault());
        EXPECT_EQ(f.btnCancel->nextInFocusChain(), f.btnOk);
        EXPECT_EQ(f.icon(), TPopupIcon::Question);
    });
    EXPECT_FALSE(ZPopupStlQuestion(QStringLiteral("Import"), QStringLiteral("Load these heats"), numbered(3)));
    // An ordinary question makes no sound. The stronger form below sounds the warning beep, and
    // its fixed caption stands in for the empty one.
    EXPECT_TRUE(dialogs.beeps().empty());

    answerPopup(QDialog::Accepted, [](TfrmPopupStl& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("! ! ! ARE YOU SURE ! ! !"));
        EXPECT_EQ(f.mmoMsg->toPlainText(), QStringLiteral("Delete all ?"));
        EXPECT_EQ(f.btnOk->text(), QStringLiteral("&Yes"));
    });
    EXPECT_TRUE(ZPopupStlSure(QString(), QStringLiteral("Delete all"), numbered(2)));
    EXPECT_EQ(dialogs.beeps(), std::vector<ui::BoxKind>{ui::BoxKind::Warning});
}

// Keeps the inserted marks; every group starts empty.
class MarkStore final : public DebugMarkStore {
public:
    // Keeps a reference to the test's list, because the store itself is handed over and owned
    // elsewhere. The list must outlive the time the store is installed.
    explicit MarkStore(std::vector<std::pair<int, QString>>& marks) : m_marks(marks) {}
    bool isConnected() const override { return true; }
    bool transactionActive() const override { return false; }
    void start() override {}
    void commit() override {}
    // Zero here and in markCount makes each mark look new, so it arrives at insertRow, the method
    // that records it, and not at raiseCount.
    int countRows(const DebugMarkGroup&, const std::optional<QString>&) override { return 0; }
    int markCount(const DebugMarkGroup&, const QString&) override { return 0; }
    void insertRow(const DebugMarkGroup& group, const QString&, const QString& longMsg, int) override
    {
        // The number and the long text are enough for the test; the short text and the last
        // argument are dropped.
        m_marks.emplace_back(group.markNo, longMsg);
    }
    void raiseCount(const DebugMarkGroup&, const QString&, int, const QString&) override {}

private:
    std::vector<std::pair<int, QString>>& m_marks;
};

TEST_F(Popups, ErrorPopupRecordsAMarkAndPutsTheNumberBeforeTheMessage)
{
    std::vector<std::pair<int, QString>> marks;
    // Installing a store returns the one used until then, which is kept to be put back afterwards.
    auto previous = ZSetDebugMarkStore(std::make_unique<MarkStore>(marks));

    answerPopup(QDialog::Accepted, [](TfrmPopupStl& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("ZError: 4711 Bad lines"));
        EXPECT_EQ(f.icon(), TPopupIcon::Error);
        EXPECT_EQ(f.lines(), numbered(2));
    });
    EXPECT_TRUE(ZPopupStlErrorStrings(4711, QStringLiteral("Bad lines"), QStringLiteral("See below"), numbered(2)));
    // Put back before the assertions: a failed ASSERT leaves the test at once, and the installed
    // store would go on pointing to a list that no longer exists.
    ZSetDebugMarkStore(std::move(previous));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].first, 4711);
    // The mark's text is the caption, the message and the lines joined by single spaces, without
    // the error number, which is stored separately.
    EXPECT_EQ(marks[0].second, QStringLiteral("Bad lines See below Line 1 Line 2"));
}

TEST_F(Popups, HelpPopupPutsTheTitleLinesAboveTheTopicInTooltipColours)
{
    answerPopup(QDialog::Accepted, [](TfrmPopupStl& f) {
        // Just the first line of the title fits in the caption. The whole title is repeated in the
        // list, followed by an empty line and then the topic.
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Help: Select a database"));
        EXPECT_EQ(f.lines(), (QStringList{QStringLiteral("Select a database"), QStringLiteral("and a meeting"),
                                          QString(), QStringLiteral("Line 1"), QStringLiteral("Line 2")}));
        // Help has no separate message: title and topic share the list, so the message panel is
        // hidden.
        EXPECT_TRUE(f.pnlMsg->isHidden());
        EXPECT_EQ(f.mmoStl->palette().color(QPalette::Base), QToolTip::palette().color(QPalette::ToolTipBase));
        EXPECT_EQ(f.icon(), TPopupIcon::None);
        // Either answer will do: fixedPitch() tells whether a fixed pitch was asked for on the
        // font, the family whether it was chosen by name.
        EXPECT_TRUE(f.mmoStl->font().fixedPitch() || f.mmoStl->font().family() == QStringLiteral("Courier New"));
    });
    EXPECT_TRUE(ZPopupStlHelp(QStringLiteral("Select a database\rand a meeting"), numbered(2), true));
}

TEST_F(Popups, ProgrammersFaultsAreReportedAndThePopupStillShows)
{
    // One wrong call and the report it must cause. The cases are a help popup with a foreign
    // caption, the word "Help" as caption or text of another kind, an unknown kind, and headers
    // for lines that are not CSV.
    struct Case {
        QString message, text;
        int type;
        bool csv;
        QString headers;
        QString report;
    } cases[] = {
        {QStringLiteral("Other"), QStringLiteral("t"), pumHelp, false, {},
         QStringLiteral("ZError:295675  For help sMessage must be empty or \"Help\"") + kCr},
        {QStringLiteral("Help"), QStringLiteral("abc"), pumInfo, false, {},
         QStringLiteral("ZError:206734  Programmer: Should this not be pumHelp? ") + kCr + QStringLiteral("Help") + kCr
             + QStringLiteral("abc") + kCr},
        {QStringLiteral("m"), QStringLiteral("Help"), pumWarning, false, {},
         QStringLiteral("ZError:206734  Programmer: Should this not be pumHelp? ") + kCr + QStringLiteral("m") + kCr
             + QStringLiteral("Help") + kCr},
        {QStringLiteral("m"), QStringLiteral("t"), 9, false, {},
         QStringLiteral("ZError:5600  ZPopupStl:New message type") + kCr},
        {QStringLiteral("Lanes"), QStringLiteral("All lanes"), pumInfo, false, QStringLiteral("Lane,Name"),
         QStringLiteral("ZError:33527  Your header will not be used") + kCr + QStringLiteral("Lanes") + kCr + kCr
             + QStringLiteral("All lanes") + kCr + QStringLiteral("Headers apply only to browsing CSV") + kCr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report.toStdString());
        // Compares the beginning of the report, so text after the listed part does not matter. The
        // report is scripted ahead of the popup because it appears first.
        dialogs.expectPrefix(c.report);
        bool shown = false;
        answerPopup(QDialog::Accepted, [&shown](TfrmPopupStl&) { shown = true; });
        EXPECT_TRUE(ZPopupStlShow(c.message, c.text, numbered(1), c.type, c.csv, c.headers, QString(), false, false));
        // A wrong call costs an extra box, but the user still gets the message. The flag is needed
        // because the return value alone would not prove that the form was opened.
        EXPECT_TRUE(shown);
    }
}

TEST_F(Popups, SavingAsTextWritesTheCaptionTheMessageAndTheLines)
{
    const QString target = path(QStringLiteral("popup.txt"));
    // Scripted in the order in which they appear: the file dialog that gives the target, then the
    // confirmation naming it.
    dialogs.expectFile(target).expect(QStringLiteral("Message saved to ") + kCr + target);
    // Saves from within the check, while the popup is still open; the popup is answered
    // afterwards.
    answerPopup(QDialog::Accepted, [](TfrmPopupStl& f) { f.btnSaveTxtClick(); });
    ZPopupStlShow(QStringLiteral("Results"), QStringLiteral("Heat 1\rHeat 2"),
                  {QStringLiteral("1,Smith"), QStringLiteral("2,M\u00fcller")}, pumInfo, false, QString(),
                  QStringLiteral("popup.txt"), false, false);

    // The text file holds all that the popup shows: the caption, the message split into lines,
    // then the list. Lines end in CR LF, and ü is the single byte FC.
    EXPECT_EQ(contents(target), QByteArray("Info: Results\r\nHeat 1\r\nHeat 2\r\n1,Smith\r\n2,M\xfcller\r\n"));
    ASSERT_EQ(dialogs.files().size(), 1u);
    const ui::FileRequest& request = dialogs.files().front();
    EXPECT_EQ(request.mode, ui::FileRequest::Mode::Save);
    EXPECT_EQ(request.caption, QStringLiteral("Save popup message and content as.."));
    EXPECT_EQ(request.filter, QStringLiteral("Text file (*.txt);;All files (*.*)"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("*.txt"));
    EXPECT_EQ(request.fileName, QStringLiteral("popup.txt"));

    // An existing file is kept when the user does not want it overwritten.
    dialogs.expectFile(target).expect(
        QStringLiteral("The file already exists:") + kCr + target + kCr + kCr + QStringLiteral("Overwrite ?"),
        ui::Button::No);
    // The target is left over from the first save, so this click leads to the overwrite question,
    // which is answered with No.
    answerPopup(QDialog::Accepted, [](TfrmPopupStl& f) { f.btnSaveTxtClick(); });
    ZPopupStlInfo(QStringLiteral("Other"), QStringLiteral("x"), numbered(1));
    // A second save would have started the file with "Info: Other", so the old first line proves
    // that it was kept.
    EXPECT_TRUE(contents(target).startsWith("Info: Results\r\n"));
}

TEST_F(Popups, SavingAsCsvExplainsFirstAndWritesTheHeadersAndTheLines)
{
    const QString target = path(QStringLiteral("lanes.csv"));
    // The note comes before the file dialog, because it tells the user which extension to choose.
    // The suggested name ends in .txt, so the note is the longer one.
    dialogs.expect(ZPopupStlCsvNote(QStringLiteral("lanes.txt")))
        .expectFile(target)
        .expect(QStringLiteral("Message saved to ") + kCr + target);
    answerPopup(QDialog::Accepted, [](TfrmPopupStl& f) {
        // For CSV lines the headers are added to the message after two blank lines, so the user
        // sees what the columns mean.
        EXPECT_EQ(f.mmoMsg->toPlainText(), QStringLiteral("Lanes\n\n\nThe columns below contains:\nLane,Name"));
        EXPECT_FALSE(f.btnSaveCsv->isHidden());
        EXPECT_TRUE(f.btnSaveTxt->isHidden());
        f.btnSaveCsvClick();
    });
    ZPopupStlShow(QString(), QStringLiteral("Lanes"), {QStringLiteral("1,Smith"), QStringLiteral("2,Jones")}, pumInfo,
                  true, QStringLiteral("Lane,Name"), QStringLiteral("lanes.txt"), false, false);

    // Unlike the text file, this one leaves out the caption and the message: the headers form the
    // first row, and each line is written as it stands.
    EXPECT_EQ(contents(target), QByteArray("Lane,Name\r\n1,Smith\r\n2,Jones\r\n"));
    EXPECT_EQ(dialogs.files().front().filter, QStringLiteral("Spreadsheet as text (*.txt *.csv);;All files (*.*)"));
}

TEST_F(Popups, EscapeAndEnterCloseAsCancelledWhileTheListCopies)
{
    // The form is filled and driven directly, without a popup function around it, so keys can be
    // sent to single controls and the result read after each.
    TfrmPopupStl form;
    form.fill(QString(), QStringLiteral("text"), numbered(3), pumInfo, false, QString(), QString(), false, false);
    for (QWidget* target : {static_cast<QWidget*>(form.mmoStl), static_cast<QWidget*>(form.btnOk),
                            static_cast<QWidget*>(&form)})
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(int(key));
            // Set to Accepted before each key, since Rejected is also the starting value of a
            // dialog's result. Without this, a key that did nothing would pass.
            form.setResult(QDialog::Accepted);
            QTest::keyClick(target, key);
            // Enter cancels even when btnOk receives it, although that button is the default.
            // Accepting takes a click, as the lines below the loop show.
            EXPECT_EQ(form.result(), QDialog::Rejected);
        }
    form.btnOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    QTest::keyClick(form.mmoStl, Qt::Key_A, Qt::ControlModifier);
    // Qt separates the paragraphs of selected text with U+2029 and not with a line feed; the
    // clipboard text below has ordinary line feeds.
    EXPECT_EQ(form.mmoStl->textCursor().selectedText(), numbered(3).join(QChar(QChar::ParagraphSeparator)));
    QTest::keyClick(form.mmoStl, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), numbered(3).join(QLatin1Char('\n')));
}

TEST_F(Popups, TheFontAndPrintButtons)
{
    TfrmPopupStl form;
    form.fill(QStringLiteral("Results"), QStringLiteral("text"), numbered(3), pumInfo, false, QString(), QString(),
              false, false);
    // A copy of the present font with another size, so the check on the point size sees just what
    // the dialog handed back. The lambda may refer to it because the dialog runs inside
    // btnFontClick.
    QFont chosen(form.mmoStl->font());
    chosen.setPointSize(20);
    dialogs.answerForm(QStringLiteral("QFontDialog"), QDialog::Accepted, [&chosen](QDialog& dialog) {
        static_cast<QFontDialog&>(dialog).setCurrentFont(chosen);
    });
    form.btnFontClick();
    EXPECT_EQ(form.mmoStl->font().pointSize(), 20);

    bool previewed = false;
    // The preview is closed without printing, so the test needs no printer; the flag shows that it
    // was opened.
    dialogs.answerForm(QStringLiteral("QPrintPreviewDialog"), QDialog::Rejected,
                       [&previewed](QDialog&) { previewed = true; });
    form.btnPrintClick();
    EXPECT_TRUE(previewed);
}

// ---- the dataset popup ----

class DataSetPopup : public Popups {
protected:
    // The rows are picked for the export: the comma in "Smith, J" forces quotes, and the missing
    // club of the third row has to stay an empty last field.
    ZMemDataSet starters{QStringLiteral("STARTERS"),
                         {{QStringLiteral("LANE"), ZDataSet::FieldKind::Integer},
                          {QStringLiteral("NAME"), ZDataSet::FieldKind::Text},
                          {QStringLiteral("CLUB"), ZDataSet::FieldKind::Text}},
                         {{QStringLiteral("1"), QStringLiteral("Smith, J"), QStringLiteral("Tigers")},
                          {QStringLiteral("2"), QStringLiteral("Jones"), QStringLiteral("Lions")},
                          {QStringLiteral("3"), QStringLiteral("Brown"), QString()}}};

    // The counterpart of answerPopup for the dataset form: queue it first, then call ZShowDataSet.
    void answerGrid(int result, std::function<void(TfrmPopupQry&)> check)
    {
        dialogs.answerForm(QStringLiteral("TfrmPopupQry"), result,
                           [check](QDialog& form) { check(static_cast<TfrmPopupQry&>(form)); });
    }
};

TEST_F(DataSetPopup, AnEmptyDataSetShowsNothing)
{
    // Has a column but no rows. No form is scripted, so the function has to answer false by itself
    // without opening one.
    ZMemDataSet empty(QStringLiteral("EMPTY"), {{QStringLiteral("A"), ZDataSet::FieldKind::Text}});
    EXPECT_FALSE(ZShowDataSet(QStringLiteral("Nothing"), QString(), empty));
}

TEST_F(DataSetPopup, TheGridShowsTheRowsUnderTheTitlesAndWidthsGiven)
{
    answerGrid(QDialog::Accepted, [](TfrmPopupQry& f) {
        // The number of rows follows the title in brackets.
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Info: Starters (3)"));
        EXPECT_EQ(f.lblMsg->toPlainText(), QStringLiteral("Heat 1\nFinal"));
        const QAbstractItemModel* model = f.grdDst->model();
        ASSERT_EQ(model->rowCount(), 3);
        ASSERT_EQ(model->columnCount(), 3);
        EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("Smith, J"));
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Lane"));
        EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Athlete"));
        // Two titles were given for three columns. The third header is left blank and does not
        // fall back to the field name CLUB.
        EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QString());  // no third title
        // Widths are matched to columns by position: "40,150" sets the first two and leaves the
        // third as it is.
        EXPECT_EQ(f.grdDst->columnWidth(0), 40);
        EXPECT_EQ(f.grdDst->columnWidth(1), 150);
        EXPECT_EQ(f.sizes().gridHeight, 97);
        EXPECT_EQ(f.sizes().messageHeight, 50);
        EXPECT_FALSE(f.btnSave->isHidden());
        EXPECT_TRUE(f.btnSaveCsv->isHidden());
        EXPECT_EQ(f.btnPrint->toolTip(), QStringLiteral("Print this Message"));
        EXPECT_NE(f.findChild<QLabel*>(QStringLiteral("lblCopyright")), nullptr);
    });
    EXPECT_TRUE(ZShowDataSet(QStringLiteral("Starters"), QStringLiteral("Heat 1\rFinal"), starters, false,
                             QStringLiteral("Lane,Athlete"), QString(), QStringLiteral("40,150")));
}

TEST_F(DataSetPopup, FaultyHeaderAndWidthListsAreReported)
{
    dialogs
        .expectErrorBox(3284576, QStringLiteral("The Headers and Widths must be the same number: 3 <> 2") + kCr
                      + QStringLiteral("For what it is worth: the DataSet column-count is 3") + kCr)
        .expectErrorBox(438976, QStringLiteral("Col 2 is not an integer: wide") + kCr + QStringLiteral("60,wide")
                      + kCr)
        .expectPrefix(QStringLiteral("ZError:6762:"));
    answerGrid(QDialog::Rejected, [](TfrmPopupQry& f) {
        // The faults are reported and the grid is still shown, with all three headers in use.
        EXPECT_EQ(f.grdDst->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Club"));
        // The valid 60 is applied to the first column although the entry after it is not a number.
        // The report counts columns from 1, so "wide" is column 2.
        EXPECT_EQ(f.grdDst->columnWidth(0), 60);
        // A column beyond the width list keeps its width.
        EXPECT_GT(f.grdDst->columnWidth(2), 0);
    });
    EXPECT_FALSE(ZShowDataSet(QStringLiteral("Starters"), QString(), starters, true,
                              QStringLiteral("Lane,Name,Club"), QString(), QStringLiteral("60,wide")));
}

TEST_F(DataSetPopup, SaveWritesTheDataSetAsCsvWithTheHeaders)
{
    const QString target = path(QStringLiteral("starters.csv"));
    dialogs.expectFile(target).expect(QStringLiteral("Exported to ") + kCr + target);
    answerGrid(QDialog::Accepted, [](TfrmPopupQry& f) {
        // The fourth argument of ZShowDataSet makes the difference: true shows btnSaveCsv here,
        // while false hid it in the grid test.
        EXPECT_FALSE(f.btnSaveCsv->isHidden());
        f.btnSaveClick();
    });
    ZShowDataSet(QStringLiteral("Starters"), QString(), starters, true, QStringLiteral("Lane,Name,Club"),
                 QStringLiteral("starters.csv"));
    // The header row comes from the given titles and not from the field names. The field with a
    // comma is quoted, and the empty club leaves a comma at the end of the row.
    EXPECT_EQ(contents(target), QByteArray("Lane,Name,Club\r\n1,\"Smith, J\",Tigers\r\n2,Jones,Lions\r\n3,Brown,\r\n"));
    ASSERT_EQ(dialogs.files().size(), 1u);
    EXPECT_EQ(dialogs.files().front().filter,
              QStringLiteral("Comma Delimited Text (Excell, CSV, TXT) (*.csv *.txt);;All files (*.*)"));
    EXPECT_EQ(dialogs.files().front().fileName, QStringLiteral("starters.csv"));

    // A refused overwrite exports nothing.
    dialogs.expectFile(target)
        .expect(QStringLiteral("The target already exists: ") + kCr + target + kCr + QStringLiteral("Overwrite ?"),
                ui::Button::No)
        .expect(QStringLiteral("Not exported"));
    // The file of the first export is still there, so the click runs through three scripted steps:
    // the target, the overwrite question answered with No, and the note that nothing was exported.
    answerGrid(QDialog::Accepted, [](TfrmPopupQry& f) { f.btnSaveClick(); });
    ZShowDataSet(QStringLiteral("Starters"), QString(), starters);
}

TEST_F(DataSetPopup, NarrowResizeAndPrint)
{
    TfrmPopupQry form(starters);
    form.fill(QStringLiteral("Starters"), QStringLiteral("Heat 1"), false, QString(), QString(), QString());

    // The button asks for a width in a number dialog of its own. It starts at 50, and the check
    // types 80 before accepting.
    dialogs.answerForm(QStringLiteral("TfrmEditNumber"), QDialog::Accepted, [](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edtNum"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("50"));
        edit->setText(QStringLiteral("80"));
    });
    // The one number goes to every column, whatever it contains, as the loop below checks.
    form.btnNarrowClick();
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(form.grdDst->columnWidth(c), 80);

    dialogs.expect(QStringLiteral("Can resize height"));
    // A click on this panel just explains itself with a box; the script line before it supplies
    // the answer.
    QTest::mouseClick(form.pnlCanResize, Qt::LeftButton);

    bool previewed = false;
    dialogs.answerForm(QStringLiteral("QPrintPreviewDialog"), QDialog::Rejected,
                       [&previewed](QDialog&) { previewed = true; });
    form.btnPrintClick();
    EXPECT_TRUE(previewed);
    // Printing goes through a CSV file in the user's temporary folder. The form was filled without
    // titles, so the header row has the field names.
    EXPECT_TRUE(contents(ZUserTempFolder() + QStringLiteral("TempPrintTable.tmp")).startsWith("LANE,NAME,CLUB\r\n"));

    // Accepted is set first for the same reason as in the lines popup: the key has to be what
    // turns the result into Rejected.
    form.setResult(QDialog::Accepted);
    QTest::keyClick(form.grdDst, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

// ---- developer's boxes ----

TEST_F(Popups, DeveloperBoxesShowOnlyOnTheirMachines)
{
    // Neither marker file exists yet, so both calls must stay without a box; together they give
    // one error beep.
    ZProgrammersMark(QStringLiteral("not shown"));
    ZDevelopMessage(42, QStringLiteral("not shown"));
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(dialogs.beeps(), std::vector<ui::BoxKind>{ui::BoxKind::Error});

    // An empty file is enough, because its being there is what switches the box on. It lies in the
    // settings folder, so the switch disappears with the test.
    QFile programmer(settings.folder() + QStringLiteral("Logically.jpg"));
    ASSERT_TRUE(programmer.open(QIODevice::WriteOnly));
    programmer.close();
    dialogs.expect(QStringLiteral("Programmers mark\nHeat 3"));
    ZProgrammersMark(QStringLiteral("Heat 3"));
    // The first marker file does not open this second box, which has a marker of its own. No box
    // is scripted for the call, so one that appeared would fail the test.
    ZDevelopMessage(42, QStringLiteral("still not"));

    QFile developer(settings.folder() + QStringLiteral("MoreMore.And"));
    ASSERT_TRUE(developer.open(QIODevice::WriteOnly));
    developer.close();
    dialogs.expect(QStringLiteral("This Message only pops up during Developing") + kCr + QStringLiteral("42") + kCr
                   + QStringLiteral("Lane 9"));
    // Now that its own marker exists, the number and the text are shown on separate lines in a box
    // of the error kind.
    ZDevelopMessage(42, QStringLiteral("Lane 9"));
    EXPECT_EQ(dialogs.boxes().back().kind, ui::BoxKind::Error);
    // Counts the beeps of the whole test: one was there before the first marker file, and two came
    // after it.
    EXPECT_EQ(dialogs.beeps().size(), 3u);
}

}  // namespace
