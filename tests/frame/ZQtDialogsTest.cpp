// The real dialog host, offscreen: message boxes, and the task windows it makes of window events.
#include "frame/FrameGlobals.h"
#include "frame/ZAppGlobals.h"
#include "frame/Zprogres.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZQtDialogs.h"
#include "frame/ui/ZWindowForms.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using ui::WindowAction;
using ui::WindowKind;

// The top-level windows of the given object name that are still alive.
int windowsNamed(const QString& name)
{
    // Qt's list of top-level widgets includes hidden ones as well, so a result of 0 means the
    // window is destroyed and not merely out of sight. The tests lean on this after a Close event.
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            ++count;
    return count;
}

// Sets the two fields that route an event and leaves the rest at the defaults of WindowEvent. A
// test then fills in what its window reads, so a field it does not set arrives as the default.
ui::WindowEvent event(WindowKind kind, WindowAction action)
{
    ui::WindowEvent e;
    e.kind = kind;
    e.action = action;
    return e;
}

// The members are built in this order and destroyed in reverse, so qt and its windows go before
// the scripted dialogs, the settings and the globals they may still use. The tests send events
// straight to qt, while boxes asked by a form's code are answered by the scripted host.
class QtWindows : public ::testing::Test {
protected:
    test::FrameGlobals m_globals;

    // The cast gives null both when no window of the kind is open and when the open one is of
    // another class. The callers therefore assert on the pointer before they read the form.
    template <typename Form>
    Form* open(WindowKind kind) const
    {
        return qobject_cast<Form*>(qt.openWindow(kind));
    }

    test::TempSettings settings;
    test::ScriptedDialogs dialogs;  // answers the boxes the forms ask
    ui::QtDialogs qt;
};

TEST_F(QtWindows, ProgressWindowFollowsItsEvents)
{
    ui::WindowEvent e = event(WindowKind::Progress, WindowAction::Open);
    e.caption = QStringLiteral("Exporting ");
    // The carriage return is the line break of the incoming text. The memo must turn it into a
    // break of its own, so the text read back below has a line feed in that place and counts as
    // two lines.
    e.text = QStringLiteral("Heat 1\rHeat 2");
    e.total = 3;
    e.started = QStringLiteral("Started 14:05");
    e.showStop = true;
    qt.window(e);

    auto* form = open<TfrmProgress>(WindowKind::Progress);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblCopyright")), form->lblCopyright);
    EXPECT_TRUE(form->lblCopyright->text().startsWith(QStringLiteral("Support: ")));
    EXPECT_EQ(windowsNamed(QStringLiteral("frmProgress")), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Exporting "));
    EXPECT_EQ(form->lblOf->text(), QStringLiteral("3"));
    EXPECT_EQ(form->lblTime->text(), QStringLiteral("Started 14:05"));
    EXPECT_EQ(form->mmoText->toPlainText(), QStringLiteral("Heat 1\nHeat 2"));
    EXPECT_FALSE(form->btnStop->isHidden());
    EXPECT_EQ(form->oGauge->width(), 401);
    // The memo's height depends on the font the machine really gives the form, so the expected
    // value is worked out from that font's letter height. The 2 passed to ZProgressMemoHeight is
    // the number of lines in the text above.
    const int letter = QFontMetrics(form->font()).boundingRect(QLatin1Char('W')).height();
    EXPECT_EQ(form->mmoText->height(), ZProgressMemoHeight(2, letter));
    // The form's height is derived from the memo: its bottom edge plus 50. A change to the memo's
    // height has to move the form's height with it, or this sum no longer holds.
    EXPECT_EQ(form->height(), form->mmoText->y() + form->mmoText->height() + 50);

    ui::WindowEvent step = event(WindowKind::Progress, WindowAction::Update);
    // Position and bar travel as two fields: the count label shows the raw position, the gauge a
    // percentage. Here 2 of 3 is 66.7 percent, sent as 67.
    step.position = 2;
    step.bar = 67;
    qt.window(step);
    EXPECT_EQ(form->oGauge->value(), 67);
    EXPECT_EQ(form->lblCount->text(), QStringLiteral("2"));

    // A second open reconfigures the same window.
    e.caption = QStringLiteral("Inner");
    // The event is reused, so its start text stays as before. With no text the memo falls back to
    // a height of 20, and the gauge must return to 0 from the 67 left by the step above.
    e.text.clear();
    e.total = 7;
    e.showStop = false;
    qt.window(e);
    EXPECT_EQ(qt.openWindow(WindowKind::Progress), form);
    EXPECT_EQ(windowsNamed(QStringLiteral("frmProgress")), 1);
    EXPECT_EQ(form->lblOf->text(), QStringLiteral("7"));
    EXPECT_EQ(form->oGauge->value(), 0);
    EXPECT_TRUE(form->btnStop->isHidden());
    EXPECT_EQ(form->mmoText->height(), 20);

    // Both the null and the count of 0 are read with no event loop run in between, so the window
    // has to be gone by the time the Close event returns. The pointer form is dangling from here
    // on and must not be used.
    qt.window(event(WindowKind::Progress, WindowAction::Close));
    EXPECT_EQ(qt.openWindow(WindowKind::Progress), nullptr);
    EXPECT_EQ(windowsNamed(QStringLiteral("frmProgress")), 0);
}

TEST_F(QtWindows, TheStopButtonAsksAndStopsTheRunningTask)
{
    // Two separate things are set up here: the running task behind the ZProgress routines, and a
    // real window opened by hand. What joins them is the Stop button, whose click has to reach the
    // state that ZProgressInc looks at.
    ZProgressCreate(QStringLiteral("Long"), 10, true);  // its events go to the scripted host
    ui::WindowEvent e = event(WindowKind::Progress, WindowAction::Open);
    e.total = 10;
    e.showStop = true;
    qt.window(e);
    auto* form = open<TfrmProgress>(WindowKind::Progress);
    ASSERT_NE(form, nullptr);

    // The answer has to be queued before the click, because the mouse click runs the button's
    // handler, and with it the question, before it returns.
    dialogs.expect(QStringLiteral("Stop the process ?"), ui::Button::Yes);
    QTest::mouseClick(form->btnStop, Qt::LeftButton);
    // The first step after the click returns false, which tells the task to stop, and the next one
    // returns true again. A loop that calls ZProgressInc must therefore act on the first false it
    // gets, since the answer is not repeated.
    EXPECT_FALSE(ZProgressInc());
    EXPECT_TRUE(ZProgressInc());
    // Ending the task sends its event to the scripted host, so it does not touch the window opened
    // in qt. That one needs the Close event of its own that follows.
    ZProgressFree();
    qt.window(event(WindowKind::Progress, WindowAction::Close));
}

TEST_F(QtWindows, CounterWindowFollowsItsEvents)
{
    ui::WindowEvent e = event(WindowKind::Counter, WindowAction::Open);
    e.caption = QStringLiteral("Searching for files");
    e.text = QStringLiteral("first");
    e.started = QStringLiteral("Started 09:30");
    qt.window(e);
    auto* form = open<TfrmCounter>(WindowKind::Counter);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->size(), QSize(425, 43));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Searching for files"));
    EXPECT_EQ(form->lblText->text(), QStringLiteral("first"));
    EXPECT_EQ(form->lblTime->text(), QStringLiteral("Started 09:30"));
    // The count reads 0 as soon as the window is open, before a step has arrived, so the label is
    // never blank at the start.
    EXPECT_EQ(form->lblCount->text(), QStringLiteral("0"));
    EXPECT_NE(form->lblCopyright, nullptr);

    // One update carries the position and the text together, and both labels have to follow. The
    // counter has no total, so nothing here is turned into a percentage.
    ui::WindowEvent step = event(WindowKind::Counter, WindowAction::Update);
    step.position = 100;
    step.text = QStringLiteral("b.txt");
    qt.window(step);
    EXPECT_EQ(form->lblCount->text(), QStringLiteral("100"));
    EXPECT_EQ(form->lblText->text(), QStringLiteral("b.txt"));

    qt.window(event(WindowKind::Counter, WindowAction::Close));
    EXPECT_EQ(windowsNamed(QStringLiteral("frmCounter")), 0);
}

TEST_F(QtWindows, BatchWindowFollowsItsEvents)
{
    ui::WindowEvent e = event(WindowKind::Batch, WindowAction::Open);
    e.caption = QStringLiteral("Upgrade");
    e.total = 5;
    e.started = QStringLiteral("Started 10:00");
    qt.window(e);
    auto* form = open<TfrmBatch>(WindowKind::Batch);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->size(), QSize(420, 110));
    // The two totals of this window are written differently: the batch one begins with a blank,
    // the task one further down does not. Both are compared exactly, so trimming either would
    // fail.
    EXPECT_EQ(form->lblBatchTotal->text(), QStringLiteral(" /of/ 5"));
    EXPECT_EQ(form->lblBatchStart->text(), QStringLiteral("Started 10:00"));
    // The bar's maximum is the total itself, so its value is the plain position. This differs from
    // the progress window, whose gauge is given a percentage.
    EXPECT_EQ(form->oBatch->maximum(), 5);
    EXPECT_EQ(form->oBatch->width(), 401);

    // A second Open with the task flag set fills in the task half of the window that is already
    // there. The flag decides which half an event belongs to, and the form must stay the same
    // object.
    ui::WindowEvent task = event(WindowKind::Batch, WindowAction::Open);
    task.task = true;
    task.text = QStringLiteral("Tables");
    task.total = 8;
    task.started = QStringLiteral("Started 10:01");
    qt.window(task);
    EXPECT_EQ(qt.openWindow(WindowKind::Batch), form);
    EXPECT_EQ(form->lblTask->text(), QStringLiteral("Tables"));
    EXPECT_EQ(form->lblTaskTotal->text(), QStringLiteral("/of/ 8"));
    EXPECT_EQ(form->lblTaskStart->text(), QStringLiteral("Started 10:01"));
    EXPECT_EQ(form->oTask->maximum(), 8);

    // The numbers are chosen to show a mix-up. The task's 6 lies beyond the batch bar's maximum of
    // 5, and the batch step is sent last, so if it also reached the task half, the 6 expected
    // there would have become 1.
    ui::WindowEvent taskStep = event(WindowKind::Batch, WindowAction::Update);
    taskStep.task = true;
    taskStep.position = 6;
    qt.window(taskStep);
    ui::WindowEvent batchStep = event(WindowKind::Batch, WindowAction::Update);
    batchStep.position = 1;
    qt.window(batchStep);
    EXPECT_EQ(form->oTask->value(), 6);
    EXPECT_EQ(form->lblTaskCount->text(), QStringLiteral("6"));
    EXPECT_EQ(form->oBatch->value(), 1);
    EXPECT_EQ(form->lblBatchCount->text(), QStringLiteral("1"));

    qt.window(event(WindowKind::Batch, WindowAction::Close));
    EXPECT_EQ(windowsNamed(QStringLiteral("frmBatch")), 0);
}

TEST_F(QtWindows, WaitWindowHidesItsMemoWithoutLines)
{
    ui::WindowEvent e = event(WindowKind::Wait, WindowAction::Open);
    e.caption = QStringLiteral("Counting records");
    e.text = QStringLiteral("Please wait");
    qt.window(e);
    auto* form = open<TfrmWait>(WindowKind::Wait);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Counting records"));
    EXPECT_EQ(form->pnlText->text(), QStringLiteral("Please wait"));
    // Without lines the memo is hidden and the form shrinks to 46 high, just enough for the panel
    // with the text.
    EXPECT_TRUE(form->mmoMesg->isHidden());
    EXPECT_EQ(form->size(), QSize(430, 46));

    // Opening again with lines reuses the window and has to bring the hidden memo back. The form
    // grows from 46 to 161, which is 115 more: 75 for the memo and 40 around it.
    e.lines = QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                          QStringLiteral("four")};
    qt.window(e);
    EXPECT_EQ(qt.openWindow(WindowKind::Wait), form);
    EXPECT_FALSE(form->mmoMesg->isHidden());
    EXPECT_EQ(form->mmoMesg->height(), 75);
    EXPECT_EQ(form->height(), 161);
    EXPECT_EQ(form->mmoMesg->toPlainText(), QStringLiteral("one\ntwo\nthree\nfour"));

    qt.window(event(WindowKind::Wait, WindowAction::Close));
    EXPECT_EQ(windowsNamed(QStringLiteral("frmWait")), 0);
}

// The wait for another PC's change of every loaded file of the meeting: a line wider than the window is broken at
// blanks, and every line is shown whole, without scroll bars.
TEST_F(QtWindows, WaitWindowShowsLongLinesWholeWithoutScrollBars)
{
    // The second line, broken, fills the memo's width within a pixel or two.
    const QStringList texts[] = {
        {QStringLiteral("It is changing the loaded result files of this meeting in the database."),
         QStringLiteral("This change waits at most 30 seconds for it to finish.")},
        {QStringLiteral("the loaded result files of this meeting in the database, and has not finished yet."),
         QStringLiteral("Waiting up to 30 seconds for it.")}};
    // The window is closed at the end of the round, so the second text is laid out in a fresh
    // window and cannot profit from sizes left by the first.
    for (const QStringList& lines : texts) {
        SCOPED_TRACE(lines.front().toStdString());
        ui::WindowEvent e = event(WindowKind::Wait, WindowAction::Open);
        e.caption = QStringLiteral("Waiting for another PC");
        e.text = QStringLiteral("Waiting for another PC or connection of the meeting");
        e.lines = lines;
        qt.window(e);
        auto* form = open<TfrmWait>(WindowKind::Wait);
        ASSERT_NE(form, nullptr);
        // Lets pending resize and layout events run first. The scroll bar ranges read below are
        // settled by that layout and could still be old without it.
        QCoreApplication::processEvents();
        EXPECT_EQ(form->width(), 430);
        QPlainTextEdit* memo = form->mmoMesg;
        EXPECT_TRUE(form->rect().contains(memo->geometry()));
        // A maximum of 0 means there is nothing to scroll to. This is checked besides the
        // visibility, because a bar that is switched off would be invisible even with text cut
        // off.
        EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0) << "a line is cut";
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << "a line is below the memo";
        EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
        // simplified() turns each line break into one blank, so the comparison ignores where the
        // lines were broken and still proves that no word is lost, doubled or moved.
        EXPECT_EQ(memo->toPlainText().simplified(), e.lines.join(QLatin1Char(' ')));
        qt.window(event(WindowKind::Wait, WindowAction::Close));
    }
}

TEST_F(QtWindows, TheFrameRoutinesDriveTheRealWindows)
{
    // The real host installed for a moment; no box may come up on this path.
    std::unique_ptr<ui::DialogHost> previous = ui::installDialogs(std::make_unique<ui::QtDialogs>());
    // The cast holds because the line above has just installed a QtDialogs as the current host.
    // The reference is good until the previous host is put back at the end.
    auto& host = static_cast<ui::QtDialogs&>(ui::dialogs());
    ZProgressCreate(QStringLiteral("Exporting "), 4, false);
    // One step of four gives 25 percent on the gauge and 1 on the label. Here the percentage is
    // worked out by the frame routines, whereas the tests above put it into the event themselves.
    ZProgressInc();
    auto* form = qobject_cast<TfrmProgress*>(host.openWindow(WindowKind::Progress));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->oGauge->value(), 25);
    EXPECT_EQ(form->lblCount->text(), QStringLiteral("1"));
    ZProgressFree();
    EXPECT_EQ(host.openWindow(WindowKind::Progress), nullptr);
    // Puts the scripted host back before the fixture is torn down. The QtDialogs handed back by
    // this call is not kept and is destroyed at once, so host may not be used after it.
    ui::installDialogs(std::move(previous));
}

// ---- message boxes and file choices ----

TEST(QtBoxes, TheBoxShowsTheRequestWithItsButtonsAndDefault)
{
    ui::BoxRequest request;
    request.kind = ui::BoxKind::Question;
    request.caption = QStringLiteral("Confirm");
    // Mixes both kinds of line break with a piece of markup. Each break must come out as a single
    // line feed, and the tags must appear as typed, which is why the text format is checked to be
    // plain.
    request.text = QStringLiteral("Line one\rLine two\r\nLine <b>three</b> ?");
    request.buttons = {ui::Button::Yes, ui::Button::No, ui::Button::NoToAll, ui::Button::YesToAll};
    request.defaultButton = ui::Button::No;
    std::unique_ptr<QMessageBox> box = ui::QtDialogs::makeBox(request);

    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm"));

    // A window title cannot break a line: the break becomes a blank, never nothing.
    struct Title {
        const char* caption;
        const char* shown;
    } titles[] = {{"Folder for exporting\rElectronic files", "Folder for exporting Electronic files"},
                  {"Select the Root Folder for\r\nImporting Electronic files", "Select the Root Folder for Importing Electronic files"},
                  {"Exporting ", "Exporting "}};
    // The second title shows that a carriage return with a line feed gives one blank and not two,
    // the third that a blank at the end is kept and the title is not trimmed.
    for (const Title& t : titles)
        EXPECT_EQ(ui::QtDialogs::titleText(QString::fromLatin1(t.caption)), QString::fromLatin1(t.shown));
    EXPECT_EQ(box->text(), QStringLiteral("Line one\nLine two\nLine <b>three</b> ?"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->buttons().size(), 4);
    EXPECT_EQ(box->standardButtons(),
              QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::YesToAll);
    // A missing default has to end the test here, since two null pointers would compare equal in
    // the next line if the No button were missing too.
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));

    // Info and Note share one icon, so the icon alone does not tell the two kinds apart. Question
    // is left out because the box above has already covered it.
    struct Kind {
        ui::BoxKind kind;
        QMessageBox::Icon icon;
    } kinds[] = {{ui::BoxKind::Info, QMessageBox::Information},
                 {ui::BoxKind::Warning, QMessageBox::Warning},
                 {ui::BoxKind::Error, QMessageBox::Critical},
                 {ui::BoxKind::Note, QMessageBox::Information}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(int(k.kind));
        request.kind = k.kind;
        request.buttons = {ui::Button::Ok};
        EXPECT_EQ(ui::QtDialogs::makeBox(request)->icon(), k.icon);
    }
}

TEST(QtBoxes, TheAnswerIsTheButtonClicked)
{
    ui::QtDialogs qt;
    ui::BoxRequest request;
    request.kind = ui::BoxKind::Question;
    request.text = QStringLiteral("Go on ?");
    request.buttons = {ui::Button::Yes, ui::Button::No, ui::Button::Cancel};
    request.defaultButton = ui::Button::Yes;
    request.centered = true;

    // Clicked from inside the box's own loop, so the test never waits for a person.
    QTimer::singleShot(0, [] {
        // The box is created inside the call to box(), which hands out no pointer while it waits.
        // The active modal widget is therefore the way to reach it from the timer.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::No)->click();
    });
    // Clicking No while Yes is the default shows that the answer comes from the click and not from
    // the default button, and that Qt's button is turned back into ui::Button.
    EXPECT_EQ(qt.box(request), ui::Button::No);
}

TEST(QtBoxes, DefaultSuffixes)
{
    // A filter pattern, a suffix with its dot and a bare suffix all give the same bare form. An
    // empty suffix stays empty.
    for (const QString& s : {QStringLiteral("*.txt"), QStringLiteral(".txt"), QStringLiteral("txt")})
        EXPECT_EQ(ui::QtDialogs::plainSuffix(s), QStringLiteral("txt"));
    EXPECT_EQ(ui::QtDialogs::plainSuffix(QString()), QString());
}

}  // namespace
