// Tests of the small modal dialogs: their sizes, checks, warnings and results.
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZEdtDate.h"
#include "frame/ui/ZEdtMemo.h"
#include "frame/ui/ZEdtNum.h"
#include "frame/ui/ZEdtTwoVars.h"
#include "frame/ui/ZEdtVar.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "frame/ui/ZSlctFromStl.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The line break of the texts handed to the dialogs. Being a QString, it also lets the tests join
// plain string literals with +, which two literals alone could not do.
const QString kCr = QStringLiteral("\r");

// The settings and the scripted dialogs are members, so they exist before the constructor's body
// creates the globals and outlive the destructor's body that frees them. The globals are freed in
// the reverse order of their creation.
class SmallDialogsTest : public ::testing::Test {
protected:
    SmallDialogsTest()
    {
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZCopyRightCreate();
        ZScreenTipProcCreate();
    }
    ~SmallDialogsTest() override
    {
        ZScreenTipProcFree();
        ZCopyRightFree();
        ZFreeAppGlobals();
    }

    // Turns the dialog handed to a script into its real form class. The check is an EXPECT because
    // gtest's ASSERT macros return without a value and so do not compile in a function that
    // returns one.
    template <typename Form>
    static Form& as(QDialog& dialog)
    {
        auto* form = qobject_cast<Form*>(&dialog);
        EXPECT_NE(form, nullptr);
        return *form;
    }

    test::TempSettings settings;  // no marker files: an ordinary machine
    test::ScriptedDialogs dialogs;
};

// The button choice -------------------------------------------------------------------------

TEST(SlctFromBtnsLayout, HorizontalButtonsAreTheirCaptionPlusFortyAndAtLeastEighty)
{
    TSlctFromBtnsMeasures m;
    m.widestLine = 100;
    m.captionWidth = 40;
    m.lineCount = 2;
    m.lineHeight = 13;
    // With 40 added these captions give 60, 70 and 240, and the first two are raised to the least
    // width of 80. The row is then 400 wide, not counting the gaps.
    m.captionWidths = {20, 30, 200};
    m.horizontal = true;
    const TSlctFromBtnsLayout l = ZSlctFromBtnsLayout(m);
    ASSERT_EQ(l.buttons.size(), 3u);
    EXPECT_EQ(l.buttons[0].width(), 80);
    EXPECT_EQ(l.buttons[1].width(), 80);
    EXPECT_EQ(l.buttons[2].width(), 240);
    // The text takes the wider of the longest line and the caption plus 50, here 100 against 90.
    // The buttons begin 15 below the memo, so its height of 30 puts their top at 45.
    EXPECT_EQ(l.textWidth, 100);
    EXPECT_EQ(l.memoHeight, 30);
    // The row is wider than the text: 12 x 2 + 24 + 400.
    EXPECT_EQ(l.formWidth, 448);
    EXPECT_EQ(l.buttons[0].left(), 12);
    EXPECT_EQ(l.buttons[1].left(), 12 + 80 + 12);
    EXPECT_EQ(l.buttons[0].top(), 45);
    EXPECT_EQ(l.labelTop, 71);
    EXPECT_EQ(l.formHeight, 118);
}

TEST(SlctFromBtnsLayout, AVerticalColumnIsCentredAndACancellingLastButtonMoves)
{
    // The widest caption of 60 plus 40 makes the column 100 wide, and the fourth button stands 96
    // below the first, a step of 32. A cancelling last button is 90 wide and centred by itself:
    // (330 - 90) / 2 = 120. Its label sits 20 higher while the space below grows by 8, so the form
    // loses 12. The tip style widens the form by 50, which moves the column right by 25.
    const struct {
        const char* name;
        bool lastCancels, tipStyle;
        int formWidth, labelTop, formHeight, lastLeft, lastWidth;
    } cases[] = {
        // text 300 (the caption + 50 wins), form 330; column 100 wide at 115.
        {"plain", false, false, 330, 30 + 96 + 43, 30 + 96 + 43 + 48, 115, 100},
        {"last cancels", true, false, 330, 30 + 96 + 23, 30 + 96 + 23 + 56, 120, 90},
        {"tip style", false, true, 380, 30 + 96 + 43, 30 + 96 + 43 + 48, 140, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSlctFromBtnsMeasures m;
        m.widestLine = 120;
        m.captionWidth = 250;
        m.lineCount = 2;
        m.lineHeight = 13;
        m.captionWidths = {60, 40, 30, 50};
        m.lastCancels = c.lastCancels;
        m.tipStyle = c.tipStyle;
        const TSlctFromBtnsLayout l = ZSlctFromBtnsLayout(m);
        EXPECT_EQ(l.formWidth, c.formWidth);
        // The first button keeps the full column width in all three cases, so its left edge
        // follows from the form's width alone. Just the last button may differ.
        EXPECT_EQ(l.buttons[0].left(), (c.formWidth - 100) / 2);
        EXPECT_EQ(l.buttons[0].top(), 30 + 15);
        EXPECT_EQ(l.buttons[3].top(), 30 + 15 + 96);
        EXPECT_EQ(l.buttons[3].left(), c.lastLeft);
        EXPECT_EQ(l.buttons[3].width(), c.lastWidth);
        EXPECT_EQ(l.labelTop, c.labelTop);
        EXPECT_EQ(l.formHeight, c.formHeight);
    }
    // Measures left at their defaults show the least sizes: a form of 230 and a button of 60,
    // because 10 + 40 falls short of that. In a row the least button width is 80 instead.
    TSlctFromBtnsMeasures narrow;
    narrow.captionWidths = {10};
    EXPECT_EQ(ZSlctFromBtnsLayout(narrow).formWidth, 230);
    EXPECT_EQ(ZSlctFromBtnsLayout(narrow).buttons[0].width(), 60);
}

TEST_F(SmallDialogsTest, ChooseButtonGivesTheButtonsNumberAndZeroForCancelOrEscape)
{
    const QStringList captions{"Yes", "No", "Cancel"};
    // The cancelling last button closes the form as accepted, yet the function gives 0, the same
    // as for Escape. A caller has to go by the number, since the form's own result does not tell a
    // cancel from a choice.
    const struct {
        const char* name;
        int click;  // 0: Escape
        int result;
        int expected;
    } cases[] = {
        {"first", 1, QDialog::Accepted, 1},
        {"second", 2, QDialog::Accepted, 2},
        {"cancelling last", 3, QDialog::Accepted, 0},
        {"escape", 0, QDialog::Rejected, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The script is queued before ZChooseButton is called, because that call does not return
        // until the dialog is finished. The checks inside it therefore see the form while it is
        // open.
        dialogs.answerForm("TfrmSlctFromBtns", c.result, [&](QDialog& dialog) {
            auto& form = as<TfrmSlctFromBtns>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Save"));
            EXPECT_EQ(form.lblMsg->toPlainText(), QStringLiteral("Save the file\nnow"));
            ASSERT_EQ(form.btns.size(), 3u);
            EXPECT_EQ(form.btns[2]->text(), QStringLiteral("Cancel"));
            EXPECT_EQ(form.defaultBtn, form.btns[2]);  // no default given: the cancelling last button
            // Clicks are counted from 1, as the function's result is, while btns counts from 0.
            // That keeps 0 free to mean Escape in the table and no choice in the result.
            if (c.click > 0)
                QTest::mouseClick(form.btns[c.click - 1], Qt::LeftButton);
            else
                QTest::keyClick(&form, Qt::Key_Escape);
            EXPECT_EQ(form.result(), c.result);
        });
        EXPECT_EQ(ZChooseButton(QStringLiteral("Save"), "Save the file" + kCr + "now", captions, true, false, 0, false),
                  c.expected);
    }
}

TEST_F(SmallDialogsTest, TheDefaultButtonAndThePositionAreTaken)
{
    // The default is passed as 2 and counts from 1, so it is btns[1]. The position is passed as
    // top, then left: 30 and 40 come out as the point (40, 30), and swapping them would compile
    // without complaint.
    dialogs.answerForm("TfrmSlctFromBtns", QDialog::Rejected, [](QDialog& dialog) {
        auto& form = as<TfrmSlctFromBtns>(dialog);
        EXPECT_EQ(form.defaultBtn, form.btns[1]);
        EXPECT_TRUE(form.btns[1]->isDefault());
        EXPECT_FALSE(form.btns[0]->isDefault());
        EXPECT_EQ(form.pos(), QPoint(40, 30));
        EXPECT_EQ(form.btns[0]->y(), form.btns[1]->y());  // side by side
    });
    // The dialog ends as rejected without a button being clicked, and this gives 0 even though a
    // default button was named. The default is not taken as an answer.
    EXPECT_EQ(ZSlctFromBtnsForm("Pick", "Pick one", {"One", "Two"}, false, true, 2, 30, 40, false), 0);
}

TEST_F(SmallDialogsTest, TheTipStyleGivesTheMessageTheScreenTipLook)
{
    dialogs.answerForm("TfrmSlctFromBtns", QDialog::Accepted, [](QDialog& dialog) {
        // In this style the panel on top disappears and the message itself carries the look, with
        // a coloured base and a box frame around it.
        auto& form = as<TfrmSlctFromBtns>(dialog);
        EXPECT_TRUE(form.pnlTop->isHidden());
        EXPECT_EQ(form.lblMsg->palette().color(QPalette::Base), QColor(166, 202, 240));
        EXPECT_EQ(form.lblMsg->frameShape(), QFrame::Box);
        form.btns[0]->click();
    });
    // A well-made tip reports no design fault (the scripted host would fail on a box).
    EXPECT_EQ(ZChooseButton("Tip", "One" + kCr + "Two", {"Ok"}, false, true, 1, true), 1);
}

TEST_F(SmallDialogsTest, AnAccentedCharacterIsChosenAndTypedInWithoutTheClipboard)
{
    dialogs.answerForm("TfrmSlctFromBtns", QDialog::Accepted, [](QDialog& dialog) {
        auto& form = as<TfrmSlctFromBtns>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Chracters"));
        EXPECT_EQ(form.lblMsg->toPlainText(), QStringLiteral("Select a character"));
        // Eight characters and Cancel make nine buttons. The default is the last character and not
        // Cancel, unlike the choice above where no default was given. The size is asserted first
        // because the lines below index into the list.
        ASSERT_EQ(form.btns.size(), 9u);
        EXPECT_EQ(form.btns[8]->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(form.defaultBtn, form.btns[7]);
        form.btns[1]->click();
    });
    // Starts from a letter that is not on offer, so the value found afterwards can only come from
    // the second button.
    QChar character = QLatin1Char('x');
    EXPECT_TRUE(ZSelectCharacter(character, 10, 20));
    EXPECT_EQ(character, QChar(0x00C9));

    dialogs.answerForm("TfrmSlctFromBtns", QDialog::Accepted, [](QDialog& dialog) {
        as<TfrmSlctFromBtns>(dialog).btns[8]->click();
    });
    // Cancelling returns false and leaves the variable with the character from the first round, so
    // the caller's value is not wiped.
    EXPECT_FALSE(ZSelectCharacter(character, 10, 20));
    EXPECT_EQ(character, QChar(0x00C9));

    // The clipboard is filled beforehand so that its content can be compared afterwards. If the
    // insertion went through copy and paste, this text would have been replaced.
    QApplication::clipboard()->setText(QStringLiteral("the user's copy"));
    QLineEdit edit(QStringLiteral("Rne"));
    // With the cursor after the R the new character has to land between R and n. Adding it at the
    // end or replacing the text would give another string.
    edit.setCursorPosition(1);
    dialogs.answerForm("TfrmSlctFromBtns", QDialog::Accepted, [](QDialog& dialog) {
        as<TfrmSlctFromBtns>(dialog).btns[1]->click();
    });
    ZPasteCharacter(&edit, 10, 20);
    EXPECT_EQ(edit.text(), QStringLiteral("R") + QChar(0x00C9) + QStringLiteral("ne"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's copy"));
}

TEST_F(SmallDialogsTest, AControlsScreenPositionAddsTheFormsPosition)
{
    QWidget form;
    form.move(100, 50);
    QWidget control(&form);
    control.move(7, 9);
    int top = 0;
    int left = 0;
    ZControlScreenPos(&form, &control, top, left);
    // The expected values use the position the form reports and not the 100 and 50 asked for, so
    // the test still holds where the platform places the window differently. The function gives
    // the top first and the left second.
    EXPECT_EQ(top, form.y() + 9);
    EXPECT_EQ(left, form.x() + 7);
}

// The list choice -----------------------------------------------------------------------------

TEST(SelectFromStlSizes, TheMessageAndListGrowWithinTheirLimits)
{
    // The three rows cover the lower limits, a size in between and the upper limits. The message
    // runs from 50 to 300, the list from 60 to 600, the width from 300 to 900.
    const struct {
        int messageLines, listLines, longest;
        int message, list, width;
    } cases[] = {
        {1, 1, 5, 50, 60, 300},
        {10, 10, 50, 138, 195, 500},
        {30, 40, 200, 300, 600, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messageLines);
        // A screen of 2000 is tall enough that nothing shrinks: the largest form here is 300 + 600
        // + 100 = 1000. The message therefore has no scroll bar, even at its upper limit.
        const TSelectFromStlSizes s = ZSelectFromStlSizes(c.messageLines, c.listLines, 2000, c.longest);
        EXPECT_EQ(s.messageHeight, c.message);
        EXPECT_EQ(s.listHeight, c.list);
        EXPECT_EQ(s.formHeight, c.message + c.list + 100);
        EXPECT_EQ(s.formWidth, c.width);
        EXPECT_FALSE(s.messageScrolls);
    }
}

TEST(SelectFromStlSizes, ALongListShrinksOnASmallScreenAndTheMessageScrolls)
{
    // Unshrunk, the form would be 50 + 600 + 100 = 750 high, but the screen allows 768 - 200 =
    // 568. In the sum below, 210 is the fixed 100 plus the least heights 50 and 60, and 540 is
    // what the list has above its own least height.
    const TSelectFromStlSizes s = ZSelectFromStlSizes(1, 100, 768, 20);
    EXPECT_TRUE(s.messageScrolls);
    // The message is already at its least height and has nothing to give, so the list carries the
    // whole loss. The form ends at 50 + 242 + 100 = 392.
    EXPECT_EQ(s.messageHeight, 50);
    // f = (568 - 210) / 540; the list loses round(f x 540) = 358.
    EXPECT_EQ(s.listHeight, 242);
    EXPECT_LE(s.formHeight, 768 - 200);
}

TEST(SelectFromStlSizes, ShrinkingNeverDividesByZeroNorGoesBelowTheLeastHeights)
{
    // In the first row even the least form of 210 is higher than the 100 that the screen allows,
    // so the shrinking starts with nothing to take from. In the second the screen allows 150, and
    // 150 - 210 makes the factor negative.
    const struct {
        const char* name;
        int messageLines, listLines, screen;
    } cases[] = {
        {"nothing to shrink", 1, 1, 300},          // both at their least: the weight is 0
        {"screen smaller than the margin", 10, 20, 350},  // a negative factor
        {"message shrunk past zero", 23, 30, 1080},       // the plain factor takes the message below 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TSelectFromStlSizes s = ZSelectFromStlSizes(c.messageLines, c.listLines, c.screen, 20);
        EXPECT_GE(s.messageHeight, 50);
        EXPECT_GE(s.listHeight, 60);
        // The upper limits are checked as well because a negative factor would add height where it
        // should take some away. Both ends of each range have to hold whatever the factor is.
        EXPECT_LE(s.messageHeight, 300);
        EXPECT_LE(s.listHeight, 600);
        EXPECT_TRUE(s.messageScrolls);
    }
    // The list still shrinks as given when the message stops at its least height.
    const TSelectFromStlSizes s = ZSelectFromStlSizes(23, 30, 1080, 20);
    // The message is held at 50 while the list still takes its full share: 535 for 30 lines less
    // 326 leaves 209. What the message cannot give up is not moved on to the list.
    EXPECT_EQ(s.messageHeight, 50);
    EXPECT_EQ(s.listHeight, 535 - 326);
}

TEST_F(SmallDialogsTest, OkWithoutASelectedLineWarnsAndStays)
{
    dialogs.answerForm("TfrmSelectFromStl", QDialog::Rejected, [this](QDialog& dialog) {
        auto& form = as<TfrmSelectFromStl>(dialog);
        // The start index of 7 points past the two lines, and the list answers this by selecting
        // nothing. That is what brings the test to the warning.
        EXPECT_TRUE(form.lbxItems->selectedItems().isEmpty());
        dialogs.expect(QStringLiteral("No item selected"));
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        EXPECT_NE(form.result(), QDialog::Accepted);
        // Checked inside the script, straight after the click, so the warning is known to come
        // from the OK button and not from something later in the closing of the dialog.
        EXPECT_TRUE(dialogs.allUsed());
    });
    int index = 7;
    EXPECT_FALSE(ZSelectFromStl(QStringLiteral("Printers"), QStringLiteral("Select"), {"A", "B"}, index));
    // Without an accepted choice the index comes back as it went in, even though it is not a valid
    // line. Callers must look at the returned bool before they use it.
    EXPECT_EQ(index, 7);
}

TEST_F(SmallDialogsTest, TheListStartsOnTheTextOrTheIndexAndGivesTheChosenLine)
{
    const QStringList lines{"Alpha", "Beta", "Gamma"};
    // By text, ignoring case.
    dialogs.answerForm("TfrmSelectFromStl", QDialog::Accepted, [](QDialog& dialog) {
        auto& form = as<TfrmSelectFromStl>(dialog);
        EXPECT_EQ(form.lbxItems->currentRow(), 1);
        EXPECT_EQ(form.lbxItems->count(), 3);
        form.lbxItems->setCurrentRow(2);
        form.btnOkClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    // The capitals find the line Beta at row 1. What comes back is the list's own spelling of the
    // chosen line, so a caller may get a text in another case than the one it passed.
    QString text = QStringLiteral("BETA");
    EXPECT_TRUE(ZSelectTextFromStl(QStringLiteral("History"), QStringLiteral("Select"), lines, text));
    EXPECT_EQ(text, QStringLiteral("Gamma"));

    // By index; a double click accepts at once.
    dialogs.answerForm("TfrmSelectFromStl", QDialog::Accepted, [](QDialog& dialog) {
        auto& form = as<TfrmSelectFromStl>(dialog);
        EXPECT_EQ(form.lbxItems->currentRow(), 2);
        // The handler is called with the first line while the list still starts on row 2. The
        // index of 0 that comes back belongs to the line that was double-clicked.
        form.lbxItemsDoubleClick(form.lbxItems->item(0));
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    int index = 2;
    EXPECT_TRUE(ZSelectFromStl(QStringLiteral("Pick"), QStringLiteral("Select"), lines, index));
    EXPECT_EQ(index, 0);

    // An empty text selects nothing; Cancel leaves both values.
    dialogs.answerForm("TfrmSelectFromStl", QDialog::Rejected, [](QDialog& dialog) {
        auto& form = as<TfrmSelectFromStl>(dialog);
        EXPECT_TRUE(form.lbxItems->selectedItems().isEmpty());
        // A line is chosen before Cancel, so the test shows that the selection is dropped on this
        // way out and not just that there was none.
        form.lbxItems->setCurrentRow(1);
        form.btnCancel->click();
    });
    text.clear();
    EXPECT_FALSE(ZSelectTextFromStl(QStringLiteral("History"), QStringLiteral("Select"), lines, text));
    EXPECT_EQ(text, QString());
}

TEST_F(SmallDialogsTest, AHundredLinesOnTheScreenGiveTheMessageAScrollBar)
{
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    dialogs.answerForm("TfrmSelectFromStl", QDialog::Rejected, [](QDialog& dialog) {
        auto& form = as<TfrmSelectFromStl>(dialog);
        // The screen's height differs between machines, so the expected sizes come from the same
        // layout function, fed with the real height. Whether the message scrolls follows from that
        // too. The length of 8 has no effect on the width, since such short lines stay at the
        // least width of 300.
        const TSelectFromStlSizes expected = ZSelectFromStlSizes(1, 100, zform::screenHeight(), 8);
        EXPECT_EQ(form.lbxItems->height(), expected.listHeight);
        EXPECT_EQ(form.height(), expected.formHeight);
        EXPECT_EQ(form.width(), 300);
        EXPECT_EQ(form.mmoMsg->verticalScrollBarPolicy(),
                  expected.messageScrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    });
    int index = 0;
    EXPECT_FALSE(ZSelectFromStl(QStringLiteral("Lines"), QStringLiteral("Select"), lines, index));
}

// The text dialog -----------------------------------------------------------------------------

TEST(EditVarSizes, TheFormFollowsTheMaximumLength)
{
    const struct {
        int maxLength, lines, form, edit, raise;
    } cases[] = {{0, 1, 280, 240, 0}, {10, 1, 280, 240, 0}, {50, 1, 375, 335, 0}, {0, 3, 280, 240, 26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxLength);
        const TEditVarSizes s = ZEditVarSizes(c.maxLength, c.lines);
        EXPECT_EQ(s.formWidth, c.form);
        EXPECT_EQ(s.editWidth, c.edit);
        EXPECT_EQ(s.promptRaise, c.raise);
    }
}

TEST_F(SmallDialogsTest, AcceptingAnEmptyTextAsksFirst)
{
    // Emptying a text that had a value needs a confirmation. Yes accepts the dialog and gives back
    // the empty text, No leaves the form open and, once it is given up, the caller's old text.
    const struct {
        const char* name;
        ui::Button answer;
        bool accepted;
    } cases[] = {{"yes keeps the empty text", ui::Button::Yes, true}, {"no returns to the edit", ui::Button::No, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.answerForm("TfrmEditVar", c.accepted ? QDialog::Accepted : QDialog::Rejected, [&](QDialog& dialog) {
            auto& form = as<TfrmEditVar>(dialog);
            EXPECT_EQ(form.edtText->text(), QStringLiteral("old"));
            form.edtText->clear();
            // Queued before the click, since the question comes up within the click itself. The
            // form's result is read right afterwards, while the dialog is still in the script's
            // hands.
            dialogs.expect(QStringLiteral("Do you want to cancel the value ?"), c.answer);
            QTest::mouseClick(form.btnAccept, Qt::LeftButton);
            EXPECT_EQ(form.result() == QDialog::Accepted, c.accepted);
        });
        QString text = QStringLiteral("old");
        EXPECT_EQ(ZEditVar(QStringLiteral("Text to spell"), QStringLiteral("Text"), text), c.accepted);
        EXPECT_EQ(text, c.accepted ? QString() : QStringLiteral("old"));
    }
}

TEST_F(SmallDialogsTest, TheTextDialogKeepsItsLimitCaseAndSizes)
{
    dialogs.answerForm("TfrmEditVar", QDialog::Accepted, [](QDialog& dialog) {
        auto& form = as<TfrmEditVar>(dialog);
        // These are the numbers that ZEditVarSizes gives for a limit of 50, now read from the real
        // form. They show that the dialog applies the computed sizes to both the window and the
        // edit.
        EXPECT_EQ(form.width(), 375);
        EXPECT_EQ(form.edtText->width(), 335);
        EXPECT_EQ(form.edtText->maxLength(), 50);
        EXPECT_EQ(form.edtText->text(), QStringLiteral("ABC"));
        form.edtText->clear();
        // The name is typed key by key, as a user would, so the conversion to capitals and the
        // limit act on it the way they do in use. The starting text abc was already shown in
        // capitals.
        QTest::keyClicks(form.edtText, QStringLiteral("new name"));
        form.btnAcceptClick();
    });
    QString text = QStringLiteral("abc");
    EXPECT_TRUE(ZEditVarCase(QStringLiteral("Name"), QStringLiteral("Name"), text, true, 1, 50));
    EXPECT_EQ(text, QStringLiteral("NEW NAME"));

    // An empty text that is allowed is accepted without a question.
    dialogs.answerForm("TfrmEditVar", QDialog::Accepted, [](QDialog& dialog) {
        auto& form = as<TfrmEditVar>(dialog);
        form.edtText->clear();
        form.btnAcceptClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    // No question is queued for this call, so a box coming up here would fail the test. The text
    // still holds the name from the first part, which proves that it is really emptied.
    EXPECT_TRUE(ZEditVarForm(QStringLiteral("Name"), QStringLiteral("Name"), text, true, 0, 0));
    EXPECT_EQ(text, QString());
}

TEST_F(SmallDialogsTest, AnEditIsEnabledAndDisabledWithItsLook)
{
    QLineEdit edit;
    // Switching the edit off means read-only and out of the tab order, not disabled in Qt's sense.
    // The background takes the palette's button colour to show it.
    ZEditEnable(&edit, false);
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QApplication::palette(&edit).color(QPalette::Button));
    ZEditEnable(&edit, true);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.focusPolicy(), Qt::StrongFocus);
    // Both colours are compared with the application's palette for this kind of widget and not
    // with fixed values, so the test does not depend on the theme.
    EXPECT_EQ(edit.palette().color(QPalette::Base), QApplication::palette(&edit).color(QPalette::Base));
}

// The number dialog ---------------------------------------------------------------------------

TEST_F(SmallDialogsTest, NumberTextsAreCheckedInOrder)
{
    // The checks run from empty to not a number, then not whole, then negative, and the first that
    // fails gives the warning. The negative warning names the value for whole numbers, but reads
    // "The number" where fractions are allowed.
    const struct {
        QString text;
        bool emptyAllowed, realAllowed, negativeAllowed;
        QString warning;  // empty: accepted
    } cases[] = {
        {"", false, false, false, "Please enter a number for Pixels"},
        {"", true, false, false, ""},
        {"abc", false, false, false, "The Pixels must be a number"},
        {"2.5", false, false, false, "The Pixels must be a integer (whole) number"},
        {"2.5", false, true, false, ""},
        {"-3", false, false, false, "The Pixels may not be negative"},
        {"-3", false, false, true, ""},
        {"-2.5", false, true, false, "The number may not be negative"},
        {"42", false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " -> " + c.warning.toStdString());
        // A warning is queued just for the texts that are refused. For an accepted text the queue
        // stays empty, so an unexpected box would be noticed as well.
        if (!c.warning.isEmpty())
            dialogs.expect(c.warning);
        EXPECT_EQ(ZCheckNumberText(c.text, QStringLiteral("Pixels"), c.emptyAllowed, c.realAllowed, c.negativeAllowed),
                  c.warning.isEmpty());
        EXPECT_TRUE(dialogs.allUsed());
    }
}

TEST_F(SmallDialogsTest, AFirstKeyStartsTheNumberAndANegativeIsRefused)
{
    dialogs.answerForm("TfrmEditNumber", QDialog::Rejected, [this](QDialog& dialog) {
        auto& form = as<TfrmEditNumber>(dialog);
        // The key that opened the dialog replaces the old value 12 and becomes its first digit.
        // The cursor stands behind it with nothing selected, because a selected 7 would be
        // overwritten by the next digit typed.
        EXPECT_EQ(form.edtNum->text(), QStringLiteral("7"));
        EXPECT_EQ(form.edtNum->cursorPosition(), 1);
        EXPECT_FALSE(form.edtNum->hasSelectedText());
        EXPECT_TRUE(form.mmoMesg->isHidden());
        EXPECT_EQ(form.height(), 125);
        // The right margin has to equal the left one. QRect::right() gives the last pixel inside
        // the rectangle, so 1 is added to reach the edge itself.
        EXPECT_EQ(form.width(), form.btnCancel->geometry().right() + 1 + form.btnAccept->x());
        form.edtNum->setText(QStringLiteral("-3"));
        // The two blanks are intended here: the label passed to the dialog is empty, and the
        // warning puts it between them.
        dialogs.expect(QStringLiteral("The  may not be negative"));
        QTest::mouseClick(form.btnAccept, Qt::LeftButton);
        EXPECT_NE(form.result(), QDialog::Accepted);
    });
    int value = 12;
    EXPECT_FALSE(ZEditInteger(QStringLiteral("Widths"), QString(), value, 5, false, false, '7'));
    EXPECT_EQ(value, 12);
}

TEST_F(SmallDialogsTest, TheNumberDialogShowsItsMessageAndGivesTheInteger)
{
    dialogs.answerForm("TfrmEditNumber", QDialog::Accepted, [](QDialog& dialog) {
        auto& form = as<TfrmEditNumber>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Print Startsheets for a day"));
        EXPECT_EQ(form.lblWhat->text(), QStringLiteral("Day to print"));
        EXPECT_EQ(form.edtNum->text(), QStringLiteral("1"));
        // Opened without a first key, the dialog selects the whole number, so typing replaces it.
        // Compare the test above, where the digit passed in must not be selected.
        EXPECT_EQ(form.edtNum->selectedText(), QStringLiteral("1"));
        EXPECT_EQ(form.edtNum->maxLength(), 3);
        EXPECT_FALSE(form.mmoMesg->isHidden());
        EXPECT_EQ(form.mmoMesg->toPlainText(), QStringLiteral("Select a day\nfor which to print Starters"));
        EXPECT_EQ(form.mmoMesg->width(), 300);  // a short message keeps the least width
        // Two message lines of 14 plus 10 give 38. The form is 115 higher than the memo, so 153 in
        // all, against 125 when there is no message.
        EXPECT_EQ(form.mmoMesg->height(), 14 * 2 + 10);
        EXPECT_EQ(form.width(), 340);
        EXPECT_EQ(form.height(), 38 + 115);
        // The panel is centred and then moved 19 to the left: (340 - 300) / 2 is 20, which leaves
        // it at 1.
        EXPECT_EQ(form.pnlX->x(), (340 - 300) / 2 - 19);
        form.edtNum->setText(QStringLiteral("3"));
        form.btnAcceptClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    int day = 1;
    EXPECT_TRUE(ZEditIntegerMsg(QStringLiteral("Print Startsheets for a day"),
                                "Select a day" + kCr + "for which to print Starters", QStringLiteral("Day to print"), day,
                                3, false, false));
    EXPECT_EQ(day, 3);

    // An empty text that is allowed comes back as 0; the left position is kept.
    dialogs.answerForm("TfrmEditNumber", QDialog::Accepted, [](QDialog& dialog) {
        auto& form = as<TfrmEditNumber>(dialog);
        EXPECT_EQ(form.x(), 77);
        form.edtNum->clear();
        form.btnAcceptClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    // The starting value is not 0, so the result shows that the emptied edit was turned into a
    // zero. A caller cannot tell from the text whether the user typed 0 or left the field empty.
    QString number = QStringLiteral("5");
    EXPECT_TRUE(ZEditNumberForm(QStringLiteral("N"), QString(), QStringLiteral("N"), number, 4, true, false, -1, 77));
    EXPECT_EQ(number, QStringLiteral("0"));
}

// The two-value dialog ------------------------------------------------------------------------

TEST(TwoVars, ValuesAreCheckedForEmptinessAndNumbers)
{
    // The value is trimmed before it is judged: blanks alone count as empty, and a 4 with blanks
    // around it passes. Emptiness is refused whatever the flags say, and zero is not positive.
    const struct {
        QString value;
        bool integerOnly, positiveOnly;
        QString fault;
    } cases[] = {
        {"  ", false, false, "The value is empty"},
        {"abc", false, false, ""},
        {"abc", true, false, "It is not a valid number"},
        {"-4", true, false, ""},
        {"0", true, true, "It is not a positive number"},
        {"-4", true, true, "It is not a positive number"},
        {" 4 ", true, true, ""},
        {"-4", false, true, ""},  // positive-only counts with integers only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(ZTwoVarsFault(c.value, c.integerOnly, c.positiveOnly), c.fault);
    }
}

TEST(TwoVars, EditsStandBesideTheirLabelsAndTheFormFitsTheWiderOne)
{
    // The arguments are the two label widths, the two length limits and the standard edit width.
    // An edit starts 20 after its label and is 6 a character plus 20 wide: 10 gives 80, 30 gives
    // 200. The second row is the wider, so the form is 110 + 200 + 20 = 330, and the buttons meet
    // at its middle, 165.
    TTwoVarsLayout l = ZTwoVarsLayout(60, 90, 10, 30, 121);
    EXPECT_EQ(l.edit1Left, 80);
    EXPECT_EQ(l.edit1Width, 80);
    EXPECT_EQ(l.edit2Left, 110);
    EXPECT_EQ(l.edit2Width, 200);
    EXPECT_EQ(l.formWidth, 330);
    EXPECT_EQ(l.acceptLeft, 165 - 90);
    EXPECT_EQ(l.cancelLeft, 165);
    // A limit of 0 keeps the standard width of 121. The wider row then needs just 60 + 121 + 20 =
    // 201, so the form stays at its least width of 300.
    l = ZTwoVarsLayout(40, 40, 0, 5, 121);
    EXPECT_EQ(l.edit1Width, 121);
    EXPECT_EQ(l.formWidth, 300);
}

TEST_F(SmallDialogsTest, TwoPositiveIntegersRefuseZeroInEitherEdit)
{
    // Zero goes into one edit at a time while the other holds a good number. One warning must
    // come, and the focus has to move to the edit at fault, so that the user can correct it
    // directly.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        dialogs.answerForm("TfrmEditTwoVars", QDialog::Rejected, [&](QDialog& dialog) {
            auto& form = as<TfrmEditTwoVars>(dialog);
            form.edt1->setText(failing == 1 ? QStringLiteral("0") : QStringLiteral("4"));
            form.edt2->setText(failing == 2 ? QStringLiteral("0") : QStringLiteral("5"));
            dialogs.expect(QStringLiteral("It is not a positive number"));
            form.btnAcceptClick();
            EXPECT_NE(form.result(), QDialog::Accepted);
            EXPECT_EQ(form.focusWidget(), failing == 1 ? form.edt1 : form.edt2);
        });
        QString v1 = QStringLiteral("1");
        QString v2 = QStringLiteral("2");
        // After the two values the arguments come in pairs, first value and then second: length
        // limits, integers only, letter case, positive only and input masks.
        EXPECT_FALSE(ZEditTwoVars(QStringLiteral("Lanes"), QStringLiteral("First"), QStringLiteral("Last"), v1, v2, 3, 3,
                                  true, true, 0, 0, true, true, QString(), QString()));
        // Neither variable changes when the dialog is given up, not even the one whose edit held
        // an acceptable number. The two values are handed back together or not at all.
        EXPECT_EQ(v1, QStringLiteral("1"));
        EXPECT_EQ(v2, QStringLiteral("2"));
    }
}

TEST_F(SmallDialogsTest, TwoValuesComeBackTrimmedInTheirCase)
{
    dialogs.answerForm("TfrmEditTwoVars", QDialog::Accepted, [](QDialog& dialog) {
        auto& form = as<TfrmEditTwoVars>(dialog);
        EXPECT_EQ(form.lbl1->text(), QStringLiteral("Code"));
        EXPECT_EQ(form.edt1->maxLength(), 6);
        // The limit of 6 characters gives 6 x 6 + 20 = 56, the rule tested on ZTwoVarsLayout
        // above. The 1 in the next line makes up for QRect::right() being the last pixel of the
        // label, so the gap is a true 20.
        EXPECT_EQ(form.edt1->width(), 56);
        EXPECT_EQ(form.edt1->x(), form.lbl1->geometry().right() + 1 + 20);
        EXPECT_EQ(form.edt2->inputMask(), QStringLiteral("99;_"));
        form.edt1->clear();
        // Four characters with a blank at either end fit the limit of 6. The blanks are taken off
        // and the letters turned to capitals, so AB comes back.
        QTest::keyClicks(form.edt1, QStringLiteral(" ab "));
        form.edt2->setText(QStringLiteral("12"));
        form.btnAcceptClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    QString v1 = QStringLiteral("x");
    QString v2 = QStringLiteral("1");
    // Each value has its own rules here: the first is a text with a limit and capitals, the second
    // an integer whose length is governed by the mask of two digits, so its limit is 0.
    EXPECT_TRUE(ZEditTwoVars(QStringLiteral("Club"), QStringLiteral("Code"), QStringLiteral("Lanes"), v1, v2, 6, 0, false,
                             true, 1, 0, false, false, QString(), QStringLiteral("99;_")));
    EXPECT_EQ(v1, QStringLiteral("AB"));
    EXPECT_EQ(v2, QStringLiteral("12"));
}

// The date dialog -----------------------------------------------------------------------------

class DateDialogTest : public SmallDialogsTest {
protected:
    // Holds today's date at one day, so the dialogs do not depend on when the tests are run. It
    // belongs to the derived class, so it is set after the base has created its globals and
    // released before they are freed.
    test::FixedClock clock{QDateTime(QDate(2024, 6, 1), QTime(12, 0))};
};

TEST_F(DateDialogTest, ADateTextIsAcceptedOnlyInItsFullForm)
{
    // Both texts name the same leap day, so the second is not refused for being an impossible
    // date. What it lacks is the second digit of the month.
    const struct {
        QString typed;
        bool accepted;
    } cases[] = {{"2024/02/29", true}, {"2024/2/29", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs.answerForm("TfrmZEdtDate", c.accepted ? QDialog::Accepted : QDialog::Rejected, [&](QDialog& dialog) {
            auto& form = as<TfrmZEdtDate>(dialog);
            EXPECT_FALSE(form.lblFormat->isHidden());
            EXPECT_TRUE(form.edtDateAsNumber->isHidden());
            EXPECT_TRUE(form.btnCancel->isDefault());
            EXPECT_EQ(form.edtDateAsString->text(), QStringLiteral("2023/01/05"));
            form.edtDateAsString->clear();
            form.edtDateAsString->setCursorPosition(0);
            if (c.accepted) {
                QTest::keyClicks(form.edtDateAsString, c.typed);
            } else {
                // The month's second digit is stepped over, as a user would leave it out.
                QTest::keyClicks(form.edtDateAsString, QStringLiteral("20242"));
                // Moves over one place of the edit without filling it, so the 29 lands in the day
                // and not in the month. The warning then quotes the date with that place left out.
                QTest::keyClick(form.edtDateAsString, Qt::Key_Right);
                QTest::keyClicks(form.edtDateAsString, QStringLiteral("29"));
            }
            if (!c.accepted)
                dialogs.expect(QStringLiteral("The date (2024/2/29) format is not in the correct format yyyy/MM/dd."));
            // After a wrong format the form stays open, and the caller's date of 2023/01/05 is not
            // touched. An accepted text comes back just as it was typed.
            form.btnAcceptClick();
            EXPECT_EQ(form.result() == QDialog::Accepted, c.accepted);
        });
        QString text = QStringLiteral("2023/01/05");
        EXPECT_EQ(ZEditDateAsString(QStringLiteral("Update date"), QStringLiteral("Correct Date"), text), c.accepted);
        EXPECT_EQ(text, c.accepted ? c.typed : QStringLiteral("2023/01/05"));
    }
}

TEST_F(DateDialogTest, ClearEmptiesTheDateAfterTheQuestion)
{
    // Both answers are tried on the text dialog and on the number dialog, as the two give back an
    // emptied date differently. With No the form stays open and the old date survives in both.
    for (ui::Button answer : {ui::Button::No, ui::Button::Yes}) {
        const bool yes = answer == ui::Button::Yes;
        SCOPED_TRACE(yes);
        dialogs.answerForm("TfrmZEdtDate", yes ? QDialog::Accepted : QDialog::Rejected, [&](QDialog& dialog) {
            auto& form = as<TfrmZEdtDate>(dialog);
            dialogs.expect(QStringLiteral("Clear the date ?"), answer);
            // Clearing does not need the Accept button: a Yes to the question accepts the dialog
            // at once, so the result can be read straight after this call.
            form.btnClearClick();
            EXPECT_EQ(form.result() == QDialog::Accepted, yes);
        });
        QString text = QStringLiteral("2023/01/05");
        EXPECT_EQ(ZEditDateAsString(QStringLiteral("Date"), QStringLiteral("Date"), text), yes);
        EXPECT_EQ(text, yes ? QString() : QStringLiteral("2023/01/05"));

        dialogs.answerForm("TfrmZEdtDate", yes ? QDialog::Accepted : QDialog::Rejected, [&](QDialog& dialog) {
            dialogs.expect(QStringLiteral("Clear the date ?"), answer);
            as<TfrmZEdtDate>(dialog).btnClearClick();
        });
        TDateTime date = 45000;
        QString unused;
        EXPECT_EQ(ZEditDate(QStringLiteral("Date"), QStringLiteral("Date"), false, date, unused), yes);
        // An emptied date is 0 as a number and an empty string as a text, so a caller of ZEditDate
        // has to treat 0 as no date.
        EXPECT_EQ(date, yes ? 0.0 : 45000.0);
    }
}

TEST_F(DateDialogTest, ThePickerShowsAndGivesTheDate)
{
    dialogs.answerForm("TfrmZEdtDate", QDialog::Accepted, [](QDialog& dialog) {
        auto& form = as<TfrmZEdtDate>(dialog);
        // The number form shows the date picker and hides the format hint, the reverse of the text
        // form. The date reaches the picker as a day of the calendar, without its time.
        EXPECT_TRUE(form.lblFormat->isHidden());
        EXPECT_FALSE(form.edtDateAsNumber->isHidden());
        EXPECT_EQ(form.edtDateAsNumber->date(), QDate(2024, 3, 9));
        EXPECT_EQ(form.edtDateAsNumber->displayFormat(), QStringLiteral("yyyy/MM/dd"));
        form.edtDateAsNumber->setDate(QDate(2024, 3, 10));
        form.btnAcceptClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    // Both the start and the expected value are at midnight, so the two numbers can be compared
    // exactly and no part of a day gets in the way.
    TDateTime date = ZToDateTime(QDateTime(QDate(2024, 3, 9), QTime(0, 0)));
    QString unused = QStringLiteral("keep");
    EXPECT_TRUE(ZEditDate(QStringLiteral("Meeting date"), QStringLiteral("Date"), false, date, unused));
    EXPECT_EQ(date, ZToDateTime(QDateTime(QDate(2024, 3, 10), QTime(0, 0))));
    // With false as the third argument the date travels in the number, and the text argument has
    // to come back as it was. The filled string would show if it were written to.
    EXPECT_EQ(unused, QStringLiteral("keep"));
}

// The memo dialog -----------------------------------------------------------------------------

TEST_F(SmallDialogsTest, TheMemoGivesItsLinesOnAcceptAndNothingOnCancel)
{
    dialogs.answerForm("TfrmEditMemo", QDialog::Accepted, [](QDialog& dialog) {
        auto& form = as<TfrmEditMemo>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("~btnTest~frmSettings"));
        EXPECT_EQ(form.edtMemo->toPlainText(), QStringLiteral("one\ntwo\nthree"));
        EXPECT_EQ(form.edtMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        form.btnLargeFontClick();
        // Qt returns the family that was asked for, even if the machine lacks it and shows another
        // font. The checks therefore hold without either font being installed.
        EXPECT_EQ(form.edtMemo->font().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(form.edtMemo->font().pointSize(), 18);
        form.btnSmallFontClick();
        EXPECT_EQ(form.edtMemo->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(form.edtMemo->font().pointSize(), 8);
        form.edtMemo->appendPlainText(QStringLiteral("four"));
        QTest::mouseClick(form.btnAccept, Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    // Mixes a bare carriage return with a pair of carriage return and line feed. The memo shows
    // both as one break, and the accepted text comes back with the pair throughout, so its breaks
    // may differ from those passed in.
    QString text = "one" + kCr + "two\r\nthree";
    EXPECT_TRUE(ZEditMemo(QStringLiteral("~btnTest~frmSettings"), text));
    EXPECT_EQ(text, QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));

    dialogs.answerForm("TfrmEditMemo", QDialog::Rejected, [](QDialog& dialog) {
        auto& form = as<TfrmEditMemo>(dialog);
        // The whole text is replaced before Cancel, so a leak of the edited content would show in
        // the comparison below.
        form.edtMemo->setPlainText(QStringLiteral("changed"));
        form.btnCancel->click();
    });
    EXPECT_FALSE(ZEditMemo(QStringLiteral("Notes"), text));
    EXPECT_EQ(text, QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
}

TEST_F(SmallDialogsTest, EveryDialogCarriesTheSupportLabel)
{
    // The forms are built but never run, so the label has to be there once the constructor is
    // done. Its text comes from ZCopyRight(), which the fixture sets up beforehand.
    TfrmSlctFromBtns buttons;
    TfrmSelectFromStl list;
    TfrmEditVar var;
    TfrmEditNumber number;
    TfrmEditTwoVars two;
    TfrmZEdtDate date;
    TfrmEditMemo memo;
    // The list's type is written out because the pointers belong to seven different classes, and
    // the compiler cannot work out a common type for them by itself.
    for (QDialog* form : std::initializer_list<QDialog*>{&buttons, &list, &var, &number, &two, &date, &memo}) {
        SCOPED_TRACE(form->metaObject()->className());
        // The label is looked up by its object name, so the check holds whatever way a form stores
        // it. A new dialog has to give its label this same name to pass.
        auto* label = form->findChild<QLabel*>(QStringLiteral("lblCopyright"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), ZCopyRight());
    }
}

}  // namespace
