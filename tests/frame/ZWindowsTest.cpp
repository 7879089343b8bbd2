// The rules of the wait, progress, counter and batch windows, seen through the scripted dialog host.
#include "frame/FrameGlobals.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZBatch.h"
#include "frame/ZCounter.h"
#include "frame/ZWaiter.h"
#include "frame/Zprogres.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZWindowForms.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using ui::WindowAction;
using ui::WindowKind;

// Expected box texts are built with this lone carriage return between their lines, because the
// reported messages are compared with that separator.
const QString kCr = QStringLiteral("\r");
// The seconds are deliberately not zero: 14:05:30 must show as "Started 14:05", so the tests also
// see that seconds are dropped.
const QDateTime start(QDate(2024, 3, 14), QTime(14, 5, 30));

// Shared set-up for the window tests. The clock stands still until a test moves it, so started and
// elapsed texts are exact. The members are built in the order they are declared and destroyed in
// reverse, so the dialog host goes first and the globals last.
class Windows : public ::testing::Test {
protected:
    test::FrameGlobals m_globals;

    // Filters the recorded events by action alone and keeps their order. Windows of different
    // kinds are mixed in the result, so a test that opens several kinds must check the kind as
    // well.
    std::vector<ui::WindowEvent> events(WindowAction action) const
    {
        std::vector<ui::WindowEvent> found;
        for (const ui::WindowEvent& e : dialogs.windows())
            if (e.action == action)
                found.push_back(e);
        return found;
    }

    test::TempSettings settings;
    test::FixedClock clock{start};
    test::ScriptedDialogs dialogs;
};

// ---- progress ----

TEST_F(Windows, ProgressOfThreeStepsShowsTheBarAt33_67And100)
{
    // Three steps give five events: the opening, one update for each step and the closing. One of
    // three is 33.3 and shows as 33, two of three is 66.7 and shows as 67.
    ZProgressCreate(QStringLiteral("Exporting "), 3, false);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ZProgressInc());
    ZProgressFree();

    const auto& w = dialogs.windows();
    // A fatal check, because the lines below index up to the fifth event and would read past the
    // end of a shorter list.
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[0].kind, WindowKind::Progress);
    EXPECT_EQ(w[0].action, WindowAction::Open);
    EXPECT_EQ(w[0].caption, QStringLiteral("Exporting "));
    EXPECT_EQ(w[0].total, 3);
    EXPECT_EQ(w[0].started, QStringLiteral("Started 14:05"));
    EXPECT_FALSE(w[0].showStop);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w[i].action, WindowAction::Update);
        EXPECT_EQ(w[i].position, i);
    }
    EXPECT_EQ(w[1].bar, 33);
    EXPECT_EQ(w[2].bar, 67);
    EXPECT_EQ(w[3].bar, 100);
    EXPECT_EQ(w[4].action, WindowAction::Close);
}

TEST_F(Windows, ProgressRefreshesOncePerInterval)
{
    // With an interval of 50, the 1000 steps give 1000 / 50 = 20 updates, at positions 50, 100 and
    // so on to 1000. The first one stands at 50 of 1000, which is 5 percent.
    ZProgressCreateEvery(QStringLiteral("Recalculating"), 1000, 50, true);
    for (int i = 0; i < 1000; ++i)
        ZProgressInc();
    ZProgressFree();

    const auto updates = events(WindowAction::Update);
    ASSERT_EQ(updates.size(), 20u);
    for (size_t i = 0; i < updates.size(); ++i)
        EXPECT_EQ(updates[i].position, int(50 * (i + 1)));
    EXPECT_EQ(updates.front().bar, 5);
    EXPECT_TRUE(dialogs.windows().front().showStop);
}

TEST_F(Windows, ProgressWithTextAndStepsOfSeveral)
{
    ZProgressCreateText(QStringLiteral("Import"), QStringLiteral("Heat 1") + kCr + QStringLiteral("Heat 2"), 8, false);
    // A step adds to the position while ZProgressSet replaces it: after the step of 3, setting 6
    // must show 6 and not 9. Of 8 steps that is 75 percent.
    EXPECT_TRUE(ZProgressStep(3));
    ZProgressSet(6);
    ZProgressFree();

    const auto& w = dialogs.windows();
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0].text, QStringLiteral("Heat 1\rHeat 2"));
    EXPECT_EQ(w[1].position, 3);
    EXPECT_EQ(w[1].bar, 38);  // 37.5 goes to the even neighbour
    EXPECT_EQ(w[2].position, 6);
    EXPECT_EQ(w[2].bar, 75);
}

TEST_F(Windows, ProgressWithoutStepsReportsStartStepsAndFree)
{
    // A total of 0 is refused with a box and no window opens, so the calls that follow run without
    // a progress.
    dialogs.expectErrorBox(6624, QStringLiteral("No steps for ") + kCr + QStringLiteral("Nothing") + kCr
                         + QStringLiteral("at all") + kCr + kCr);
    ZProgressStart(QStringLiteral("Nothing"), QStringLiteral("at all"), 0, 1, false);
    // One box is expected for five steps. Each step still returns true, because false means that
    // the user wants to stop, and a caller's loop must not end just because the window is absent.
    dialogs.expectErrorBox(9631, QStringLiteral("Progress was not created") + kCr);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(ZProgressInc());
    dialogs.expectErrorBox(2244, QStringLiteral("Progress did not exist") + kCr);
    ZProgressFree();
    EXPECT_TRUE(dialogs.windows().empty());
}

TEST_F(Windows, StopAnsweredYesStopsTheNextStepOnly)
{
    ZProgressCreate(QStringLiteral("Long"), 10, true);
    // The click goes to a form made here, while ZProgressInc takes no form at all. The answer
    // therefore has to reach the next step through state outside this object.
    TfrmProgress form;

    dialogs.expect(QStringLiteral("Stop the process ?"), ui::Button::No);
    form.btnStopClick();
    EXPECT_TRUE(ZProgressInc());

    // Yes makes one step return false and is then used up: the step after it returns true again. A
    // caller that ignores the false result loses the request.
    dialogs.expect(QStringLiteral("Stop the process ?"), ui::Button::Yes);
    form.btnStopClick();
    EXPECT_FALSE(ZProgressInc());
    EXPECT_TRUE(ZProgressInc());
    ZProgressFree();
}

TEST_F(Windows, ANestedStartReconfiguresTheWindowWhichClosesWithTheOuterFree)
{
    ZProgressCreate(QStringLiteral("Outer"), 10, false);
    // Starting a progress inside another one is reported, but the new caption, total and stop
    // button still take over the open window.
    dialogs.expectError(8205);
    ZProgressCreateText(QStringLiteral("Inner"), QStringLiteral("rows"), 4, true);
    ZProgressInc();
    // Each start needs its own free. The first free belongs to the inner start, so it reports that
    // the window stays, and the second one closes it.
    dialogs.expectErrorBox(5641, QStringLiteral("Because the last time a form was already created,") + kCr
                         + QStringLiteral("the form will now be left and not destroyed") + kCr);
    ZProgressFree();
    EXPECT_TRUE(events(WindowAction::Close).empty());
    ZProgressFree();

    const auto opens = events(WindowAction::Open);
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1].caption, QStringLiteral("Inner"));
    EXPECT_EQ(opens[1].total, 4);
    EXPECT_TRUE(opens[1].showStop);
    // One step of the inner total of 4 gives 25; with the outer total of 10 it would have been 10.
    EXPECT_EQ(events(WindowAction::Update).front().bar, 25);
    EXPECT_EQ(events(WindowAction::Close).size(), 1u);

    // Both starts are now used up, so a third free finds no progress and is reported as such.
    dialogs.expectError(2244);
    ZProgressFree();
}

TEST_F(Windows, ANestedStartWithoutStepsKeepsTheOuterConfiguration)
{
    ZProgressCreate(QStringLiteral("Outer"), 10, false);
    dialogs.expectError(8205);
    // The nested start with 0 steps changes nothing in the window, yet it still counts as a start:
    // two frees are needed below, and the first reports 5641. The later step shows 1 of 10, so the
    // outer total is still in force.
    ZProgressCreate(QStringLiteral("Inner"), 0, false);
    ZProgressInc();
    dialogs.expectError(5641);
    ZProgressFree();
    ZProgressFree();

    EXPECT_EQ(events(WindowAction::Open).size(), 1u);
    ASSERT_EQ(events(WindowAction::Update).size(), 1u);
    EXPECT_EQ(events(WindowAction::Update).front().bar, 10);
    EXPECT_EQ(events(WindowAction::Close).size(), 1u);
}

// ---- counter ----

TEST_F(Windows, CounterShowsTheCountOncePerIntervalWithTheLatestText)
{
    // With an interval of 3 the counts run 1, 2, 3, 5, 7. Only 3 and 7 are shown: 5 is just 2
    // above the last shown count, while 7 is 4 above it. The text "a.txt" came with count 1 and so
    // is not seen in any update.
    ZCounterCreate(QStringLiteral("Searching for files"), QStringLiteral("first"), 3);
    ZCounterInc(1, QStringLiteral("a.txt"));
    ZCounterInc(1, QString());
    ZCounterInc(1, QStringLiteral("c.txt"));
    ZCounterInc(2, QString());
    ZCounterInc(2, QStringLiteral("g.txt"));
    // 65 seconds later, so the elapsed text must carry over into minutes: 01m 05s. The last group
    // of digits is milliseconds.
    clock.set(start.addSecs(65));
    EXPECT_EQ(ZCounterFree(), QStringLiteral("The process took 00h 01m 05s 000"));

    const auto& w = dialogs.windows();
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0].kind, WindowKind::Counter);
    EXPECT_EQ(w[0].caption, QStringLiteral("Searching for files"));
    EXPECT_EQ(w[0].text, QStringLiteral("first"));
    EXPECT_EQ(w[0].started, QStringLiteral("Started 14:05"));
    EXPECT_EQ(w[1].position, 3);
    EXPECT_EQ(w[1].text, QStringLiteral("c.txt"));
    EXPECT_EQ(w[2].position, 7);
    EXPECT_EQ(w[2].text, QStringLiteral("g.txt"));
    EXPECT_EQ(w[3].action, WindowAction::Close);
}

TEST_F(Windows, ASecondCounterReusesTheOpenWindow)
{
    ZCounterCreate(QStringLiteral("One"), QString(), 1);
    ZCounterInc(5, QString());
    dialogs.expectErrorBox(8204, QStringLiteral("Counter already created") + kCr);
    // The count starts afresh: after 5 and then 1 the last update shows 1, not 6. Unlike a nested
    // progress, two creates are undone by a single free, hence two openings and one closing.
    ZCounterCreate(QStringLiteral("Two"), QString(), 1);
    ZCounterInc(1, QString());
    ZCounterFree();

    EXPECT_EQ(events(WindowAction::Open).size(), 2u);
    EXPECT_EQ(events(WindowAction::Update).back().position, 1);
    EXPECT_EQ(events(WindowAction::Close).size(), 1u);

    // The free above already closed the window, so this one is reported and returns an empty text
    // instead of an elapsed time.
    dialogs.expectErrorBox(2245, QStringLiteral("Counter did not exist") + kCr);
    EXPECT_EQ(ZCounterFree(), QString());
}

TEST_F(Windows, CountingWithoutACounterIsReportedOnce)
{
    // Four counts give one box, so a long loop without a counter does not flood the user. The free
    // afterwards has its own report.
    dialogs.expectErrorBox(9030, QStringLiteral("Counter was not created") + kCr);
    for (int i = 0; i < 4; ++i)
        ZCounterInc(1, QStringLiteral("x"));
    EXPECT_TRUE(dialogs.windows().empty());
    dialogs.expectError(2245);
    ZCounterFree();
}

// ---- batch ----

TEST_F(Windows, BatchMovesTheTaskBarByTheUnshownStepsAndTheBatchBarByOne)
{
    // The interval of 2 applies to the task steps: five of them are shown at 2 and 4. The batch
    // steps are shown one by one.
    ZBatchCreate(QStringLiteral("Upgrade"), 2, 2);
    ZBatchTaskStart(QStringLiteral("Tables"), 5);
    for (int i = 0; i < 5; ++i)
        ZBatchTaskStep();
    ZBatchStep();
    ZBatchTaskStart(QStringLiteral("Indexes"), 1);
    ZBatchStep();
    EXPECT_EQ(ZBatchFree(), QString());

    const auto& w = dialogs.windows();
    // Eight events: the batch opens, the first task opens, two task updates, batch step 1, the
    // second task opens, batch step 2, and the closing. The second task gets no update because it
    // is not stepped.
    ASSERT_EQ(w.size(), 8u);
    EXPECT_EQ(w[0].kind, WindowKind::Batch);
    EXPECT_FALSE(w[0].task);
    EXPECT_EQ(w[0].caption, QStringLiteral("Upgrade"));
    EXPECT_EQ(w[0].total, 2);
    EXPECT_EQ(w[0].started, QStringLiteral("Started 14:05"));
    EXPECT_TRUE(w[1].task);
    EXPECT_EQ(w[1].action, WindowAction::Open);
    EXPECT_EQ(w[1].text, QStringLiteral("Tables"));
    EXPECT_EQ(w[1].total, 5);
    // Two steps are shown together; the fifth stays unshown.
    EXPECT_TRUE(w[2].task);
    EXPECT_EQ(w[2].position, 2);
    EXPECT_EQ(w[3].position, 4);
    EXPECT_FALSE(w[4].task);
    EXPECT_EQ(w[4].position, 1);
    EXPECT_EQ(w[5].text, QStringLiteral("Indexes"));
    EXPECT_EQ(w[6].position, 2);
    EXPECT_EQ(w[7].action, WindowAction::Close);
}

TEST_F(Windows, BatchFreedBeforeItsEstimateReportsBothCounts)
{
    ZBatchCreate(QStringLiteral("Upgrade"), 5, 1);
    for (int i = 0; i < 4; ++i)
        ZBatchStep();
    // Four steps were made where five were announced. The difference is reported with both counts,
    // and the window closes all the same.
    dialogs.expectErrorBox(9813, QStringLiteral("Estimated 5 instead of 4 for ") + kCr
                         + QStringLiteral("Upgrade") + kCr);
    ZBatchFree();
    EXPECT_EQ(events(WindowAction::Close).size(), 1u);
}

TEST_F(Windows, BatchFaults)
{
    // Without a window every routine reports, the steps once each.
    dialogs.expectErrorBox(69, QStringLiteral("Progress was not created") + kCr);
    ZBatchTaskStart(QStringLiteral("Task"), 3);
    dialogs.expectErrorBox(67, QStringLiteral("Progress was not created") + kCr);
    ZBatchTaskStep();
    ZBatchTaskStep();
    ZBatchTaskStep();
    // A free without a batch is reported each time, as the second free below shows, unlike the
    // steps, which report once.
    dialogs.expectError(2245);
    ZBatchFree();
    dialogs.expectErrorBox(70, QStringLiteral("BatchProgress was not created") + kCr);
    ZBatchStep();
    ZBatchStep();
    // ZCounterFree also reports number 2245, so the text is needed to tell that the message comes
    // from the batch.
    dialogs.expectErrorBox(2245, QStringLiteral("Batch did not exists") + kCr);
    ZBatchFree();
    EXPECT_TRUE(dialogs.windows().empty());

    // A task of no steps is refused; a second create reuses the window.
    ZBatchCreate(QStringLiteral("First"), 1, 1);
    dialogs.expectErrorBox(3721, QStringLiteral("Max cannot be 0") + kCr);
    ZBatchTaskStart(QStringLiteral("Empty"), 0);
    dialogs.expectErrorBox(8214, QStringLiteral("Progress already created") + kCr);
    ZBatchCreate(QStringLiteral("Second"), 1, 1);
    // One step matches the estimate of the second create, so the free has no difference to report.
    ZBatchStep();
    ZBatchFree();
    // Both creates count as openings; the refused task of no steps adds none.
    EXPECT_EQ(events(WindowAction::Open).size(), 2u);
    EXPECT_EQ(events(WindowAction::Close).size(), 1u);
}

TEST_F(Windows, GuardsCloseTheirWindowWhenAnExceptionPasses)
{
    // A type local to this test, so the catch below can take nothing but the exception thrown
    // here.
    struct Failed {};
    try {
        TBatchScope batch(QStringLiteral("Calculating"), 1, 1);
        // One step meets the estimate of 1; without it the closing of the batch would report a
        // difference during unwinding.
        ZBatchStep();
        TProgressScope progress(QStringLiteral("Rows"), QString(), 3, 1, false);
        ZProgressInc();
        TWaiterScope waiting(QStringLiteral("Counting records"));
        throw Failed{};
    } catch (const Failed&) {
    }
    const auto closed = events(WindowAction::Close);
    // Unwinding destroys the guards in reverse order of their declaration, so the wait window
    // closes first and the batch last.
    ASSERT_EQ(closed.size(), 3u);
    EXPECT_EQ(closed[0].kind, WindowKind::Wait);
    EXPECT_EQ(closed[1].kind, WindowKind::Progress);
    EXPECT_EQ(closed[2].kind, WindowKind::Batch);

    // A progress guard without steps opened nothing and so closes nothing.
    dialogs.expectErrorBox(6624, QStringLiteral("No steps for ") + kCr + QStringLiteral("Nothing"));
    { TProgressScope none(QStringLiteral("Nothing"), QString(), 0, 1, false); }
    EXPECT_EQ(events(WindowAction::Close).size(), 3u);
}

TEST_F(Windows, AWaitGuardFreedEarlyGivesTheElapsedTimeAndClosesOnce)
{
    TWaiterScope waiting(QStringLiteral("Preparing"));
    // The first free takes the time and closes the window. A second one returns an empty text and
    // must do so without a report.
    clock.set(start.addSecs(3));
    EXPECT_EQ(waiting.free(), QStringLiteral("The process took 00h 00m 03s 000"));
    EXPECT_EQ(waiting.free(), QString());
    EXPECT_EQ(events(WindowAction::Close).size(), 1u);
}

// ---- wait ----

TEST_F(Windows, WaitWindowShowsPleaseWaitAndReportsTheElapsedTime)
{
    ZWaiterStart(QStringLiteral("Counting records"));
    // Half a second is added on purpose, to show that milliseconds are kept and not rounded: 2500
    // becomes 02s 500.
    clock.set(start.addMSecs(2500));
    QString message;
    ZWaiterFree(message);
    EXPECT_EQ(message, QStringLiteral("The process took 00h 00m 02s 500"));

    const auto& w = dialogs.windows();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].kind, WindowKind::Wait);
    EXPECT_EQ(w[0].caption, QStringLiteral("Counting records"));
    EXPECT_EQ(w[0].text, QStringLiteral("Please wait"));
    EXPECT_TRUE(w[0].lines.isEmpty());
    EXPECT_EQ(w[1].action, WindowAction::Close);
}

TEST_F(Windows, WaitWindowLines)
{
    // Both a lone carriage return and a pair of carriage return and line feed end a line, and the
    // break at the very end adds no empty line: the last case shows two lines, not three.
    struct Case {
        QString lines;
        QStringList shown;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("0"), {}},  // an integer text of value 0 counts as empty
        {QStringLiteral("Table A\rTable B\r\n"), {QStringLiteral("Table A"), QStringLiteral("Table B")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        ZWaiterCreate(QStringLiteral("Copy"), QStringLiteral("Copying"), c.lines);
        QString message;
        // Each pass must free its waiter, or the next create would report that one already exists.
        // The events pile up over the passes, so the last opening is the one to check.
        ZWaiterFree(message);
        EXPECT_EQ(events(WindowAction::Open).back().text, QStringLiteral("Copying"));
        EXPECT_EQ(events(WindowAction::Open).back().lines, c.shown);
    }
}

TEST_F(Windows, ASecondWaiterReusesTheWindowAndAFreeWithoutOneIsReported)
{
    ZWaiterStartText(QStringLiteral("One"), QStringLiteral("first"));
    dialogs.expectErrorBox(4536, QStringLiteral("The waiter already exists") + kCr);
    // The second start reuses the window, so a single free closes what two starts opened.
    ZWaiterStart(QStringLiteral("Two"));
    QString message;
    ZWaiterFree(message);
    EXPECT_EQ(events(WindowAction::Open).size(), 2u);
    EXPECT_EQ(events(WindowAction::Close).size(), 1u);

    dialogs.expectErrorBox(8648, QStringLiteral("The waiter does not exists") + kCr);
    // The variable still holds the elapsed time of the first free. A free that fails must empty
    // it, so a caller cannot show an old time.
    ZWaiterFree(message);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(events(WindowAction::Close).size(), 1u);
}

// ---- sizing rules ----

TEST(WindowRules, MemoLinesAndSizes)
{
    EXPECT_EQ(ZMemoLines(QString()), QStringList());
    EXPECT_EQ(ZMemoLines(QStringLiteral("a\r\nb\rc\nd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // The last break merely ends a line, but the one before it stands after nothing and so leaves
    // an empty second line.
    EXPECT_EQ(ZMemoLines(QStringLiteral("a\r\r")), (QStringList{QStringLiteral("a"), QString()}));

    const ZWaitSize none = ZWaitWindowSize(0);
    EXPECT_FALSE(none.memoVisible);
    EXPECT_EQ(none.clientHeight, 46);
    const ZWaitSize three = ZWaitWindowSize(3);
    EXPECT_TRUE(three.memoVisible);
    EXPECT_EQ(three.memoHeight, 60);
    EXPECT_EQ(three.clientHeight, 146);

    // With lines, the height is lines times line height plus 10: 1 x 14 + 10 = 24 and 3 x 14 + 10
    // = 52. No lines give 20, not the 10 of that sum.
    EXPECT_EQ(ZProgressMemoHeight(0, 14), 20);
    EXPECT_EQ(ZProgressMemoHeight(1, 14), 24);
    EXPECT_EQ(ZProgressMemoHeight(3, 14), 52);

    // 59 seconds are cut off, not rounded up to 09:08, and the hour keeps its leading zero.
    EXPECT_EQ(ZStartedText(ZToDateTime(QDateTime(QDate(2024, 1, 2), QTime(9, 7, 59)))),
              QStringLiteral("Started 09:07"));
}

}  // namespace
