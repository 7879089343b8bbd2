// "Edit Lanes" can always be left: Exit says how to settle an extra finisher, Cancel and the window's close
// button put back what the dialog changed, and nothing else.
#include "EifImportFixture.h"

#include "eif/import/EIF_Link.h"
#include "eif/import/ui/EIF_AsgnLanes.h"
#include "eif/import/ui/EIF_EditLaneAndDisq.h"
#include "frame/Zstring.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens the real "Edit Lanes" form on a race whose second place has a lane nobody holds, edits it
// through its buttons and compares the stored EIF_RANK rows with what each way out should leave.
// SetUp stores and links the race, answerLane queues the reply to the nested "Edit Lane" dialog,
// and line reads one row back as text. Replies and expected boxes have to be queued before the
// click that triggers them, and rows written by the test need a refresh before the form reads
// them.
QString q(const char* text) { return QString::fromLatin1(text); }

const QString kHowToSettle =
    q("A place whose lane no starter of the heat holds (an extra finisher): \"Edit Lane\", clear the Lane and "
      "choose its status; a place without a lane is not imported.\r\"Cancel\" closes and puts back the lanes "
      "as they were when this window opened.");

// The demo's 800 m final (starters in lanes 1 to 4) with a file of three places: lanes 2, 9 (nobody) and 3.
class EditLanesClosingTest : public test::EifTest {
protected:
    void SetUp() override
    {
        EifTest::SetUp();
        raceNo = race(q("2#4#800m#M19#3#10:30#"));
        ASSERT_TRUE(ZEifConnectRace(raceNo, programOf(4)));
        refresh();
        first = rank(1, 2);
        extra = rank(2, 9);
        third = rank(3, 3);
    }
    int rank(int place, int lane)
    {
        const int no = nextKey();
        poke(q("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS)"
               " values (:N, :R, :P, :A, '2:01.00', 0)"),
             {{"N", no}, {"R", raceNo}, {"P", place}, {"A", lane}});
        refresh();
        return no;
    }
    // Gives lane and status as one text: "9/4" is lane 9 with status 4 (DNF), "0/4" the same
    // status without a lane.
    QString line(int rankNo)
    {
        return peek(q("select ATH_OR_LANE || '/' || DISQ_STATUS from EIF_RANK where RANKNO = :N"), {{"N", rankNo}}).toString();
    }
    // The next "Edit Lane" gets the lane text and, when not 0, the status.
    void answerLane(const char* lane, int status)
    {
        // The handler runs only when the dialog opens, so this call comes before btnEditLaneClick.
        // It keeps the bare lane pointer, which is fine for the string literals passed here.
        dialogs.answerForm(q("TfrmEIF_EditLaneAndDisq"), QDialog::Accepted, [lane, status](QDialog& form) {
            auto& dialog = dynamic_cast<TfrmEIF_EditLaneAndDisq&>(form);
            dialog.edtLane->setText(q(lane));
            if (status != 0)
                dialog.setStatusText(status);
            dialog.btnAcceptClick();
        });
    }
    QString exitWarning() const
    {
        return q("FIX the following ERRORS before exiting:") + CR + CR + CR + q("Lanes that do not exist: 9") + CR + CR + kHowToSettle;
    }

    int raceNo = 0;
    int first = 0;
    int extra = 0;
    int third = 0;
};

TEST_F(EditLanesClosingTest, CancelPutsBackOnlyWhatTheDialogChanged)
{
    TfrmEIF_AsgnLanes form(raceNo);
    form.show();
    answerLane("4", 0);
    form.btnEditLaneClick();  // place 1: lane 2 -> 4
    dialogs.expect(q("Tag the performance as DNF ?"), ui::Button::Yes);
    // No row is chosen between the two clicks: after the edit of place 1 the form stands on place
    // 2, so the tag lands there.
    QTest::mouseClick(form.btnDNF, Qt::LeftButton);  // place 2 (the extra finisher) tagged
    ASSERT_EQ(line(first), q("4/0"));
    ASSERT_EQ(line(extra), q("9/4"));
    // Another PC changes the third place meanwhile: Cancel must not undo that.
    poke(q("update EIF_RANK set ATH_OR_LANE = 1 where RANKNO = :N"), {{"N", third}});
    refresh();

    // The DNF tag alone settles nothing: the place still has lane 9, so Exit refuses and the form
    // stays open.
    dialogs.expect(exitWarning());
    QTest::mouseClick(form.btnExit, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());

    auto* cancel = form.findChild<QPushButton*>(q("btnCancel"));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(line(first), q("2/0"));
    EXPECT_EQ(line(extra), q("9/0"));
    // Neither 3, its lane when the form opened, nor anything the form wrote: a row the dialog
    // never changed keeps the other PC's value.
    EXPECT_EQ(line(third), q("1/0"));
}

TEST_F(EditLanesClosingTest, TheExtraFinisherSettledAsTheWarningSaysLetsExitClose)
{
    TfrmEIF_AsgnLanes form(raceNo);
    form.show();
    // Rows count from 0, so row 1 is place 2, the extra finisher.
    form.setCurrentRow(1);
    answerLane("", 4);
    form.btnEditLaneClick();
    EXPECT_EQ(line(extra), q("0/4"));
    // No box is queued: without a lane the place is no longer an error, so Exit accepts at once.
    QTest::mouseClick(form.btnExit, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(line(extra), q("0/4"));
}

TEST_F(EditLanesClosingTest, TheCloseButtonOffersToDiscardWhileErrorsAreLeft)
{
    TfrmEIF_AsgnLanes form(raceNo);
    form.show();
    answerLane("4", 0);
    form.btnEditLaneClick();
    const QString question = q("FIX the following ERRORS before exiting:") + CR + CR + CR + q("Lanes that do not exist: 9") + CR + CR
                             + q("Close anyway and put back the lanes as they were when this window opened ?");
    // No keeps both the window and the edit; the error remains, so the next close asks the same
    // question again.
    dialogs.expect(question, ui::Button::No);
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(line(first), q("4/0"));

    dialogs.expect(question, ui::Button::Yes);
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(line(first), q("2/0"));
}

TEST_F(EditLanesClosingTest, WithoutErrorsTheCloseButtonKeepsTheEdits)
{
    // Lane 1 has a starter, so the race has no error from the start and closing asks nothing and
    // counts as accepted.
    poke(q("update EIF_RANK set ATH_OR_LANE = 1 where RANKNO = :N"), {{"N", extra}});
    refresh();
    TfrmEIF_AsgnLanes form(raceNo);
    form.show();
    answerLane("4", 0);
    form.btnEditLaneClick();
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(line(first), q("4/0"));
}

}  // namespace
