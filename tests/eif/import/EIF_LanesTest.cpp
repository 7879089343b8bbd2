// Tests of lanes and athletes to places: the lane entry, the lane checks, Exit's errors, the first open
// place, and the "Edit Lane", "Edit Lanes" and "Edit Athletes" dialogs on the demo's 800 m final and
// 100 m heats.
#include "EifImportFixture.h"

#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Lanes.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/ui/EIF_AsgnAths.h"
#include "eif/import/ui/EIF_AsgnLanes.h"
#include "eif/import/ui/EIF_EditLaneAndDisq.h"
#include "frame/ZIniFile.h"
#include "frame/Zstring.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }
// The last lines of Exit's warning: how to settle an extra finisher, and the way out.
// The refusal of a lane another place holds, with the way to swap two places' lanes.
QString taken(int lane)
{
    // The text must match the message box character for character, so the lane number is put in
    // here and the line breaks are spelled out with CR. The tests pass only the number of the
    // refused lane.
    return q("Lane ") + QString::number(lane) + q(" already selected") + CR + CR
           + q("To swap the lanes of two places, first give the other place lane 0 (Clear, then Accept),") + CR
           + q("then give each place its lane.");
}

// Follows directly on the last list of errors: the two leading CR end that line and leave one
// blank line before the advice. Tests append it to whichever error lists they expect.
const QString kHowToSettle = QString(CR) + CR
                             + q("A place whose lane no starter of the heat holds (an extra finisher): \"Edit Lane\", clear the "
                                 "Lane and choose its status; a place without a lane is not imported.\r\"Cancel\" closes and "
                                 "puts back the lanes as they were when this window opened.");

// The demo's 800 m final: Adams 101 lane 1, Carter 103 lane 2, Evans 105 lane 3, Green 107 lane 4.
class EifLanesTest : public test::EifTest {
protected:
    // The order matters: the base fixture comes first, the heat is worked out from the program
    // number, and the race must exist before it can be connected and given its status. The closing
    // refresh() comes after these changes, as it does after the direct writes further down. No
    // EIF_RANK lines are added here; each test adds its own.
    void SetUp() override
    {
        EifTest::SetUp();
        final800 = programOf(4);
        heat1 = programOf(1, 1);
        finalHeat = ZEifHeatOfProgram(final800);
        raceNo = race(q("2#4#800m#M19#4#10:30#"));
        ASSERT_TRUE(ZEifConnectRace(raceNo, final800));
        ASSERT_TRUE(ZEifSetRaceStatus(raceNo, 3));
        refresh();
    }
    // Writes one result line straight into EIF_RANK, past the dialogs, so a test can also set up
    // states they would refuse, such as two places in one lane. ATH_OR_LANE holds either a lane or
    // an athlete key, depending on what the test is about, and 0 stands for an empty place. The
    // key is returned so that the test can read this line again later.
    int rank(int race, int place, int athOrLane, const char* performance = "2:01.00", int status = 0)
    {
        const int no = nextKey();
        poke(q("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS)"
               " values (:N, :R, :P, :A, :F, :S)"),
             {{"N", no}, {"R", race}, {"P", place}, {"A", athOrLane}, {"F", q(performance)}, {"S", status}});
        refresh();
        return no;
    }
    // The column name is joined into the statement because SQL cannot bind a name as a parameter;
    // the callers pass literals only. A null column reads as 0, the same as an empty place or no
    // status.
    int rankColumn(int rankNo, const char* column)
    {
        return peek(q("select ") + q(column) + q(" from EIF_RANK where RANKNO = :N"), {{"N", rankNo}}).toInt();
    }
    // Answers the "Edit Lane" dialogs in turn: a lane text and a status button (0 none), or a cancel.
    struct LaneAnswer {
        const char* lane;
        int status;
        // When set, lane and status are ignored and the dialog is left without Accept.
        bool cancel;
    };
    // The handler runs later, when the code under test opens the dialog, so it shares ownership of
    // the queue instead of pointing to a local one. laneDialogs refers to the same queue, which
    // lets a test check afterwards that every answer was used. Each call starts a new queue.
    void answerLanes(std::vector<LaneAnswer> answers)
    {
        auto queue = std::make_shared<std::deque<LaneAnswer>>(answers.begin(), answers.end());
        laneDialogs = queue;
        dialogs.answerForm(q("TfrmEIF_EditLaneAndDisq"), QDialog::Accepted, [queue, this](QDialog& form) {
            auto& dialog = dynamic_cast<TfrmEIF_EditLaneAndDisq&>(form);
            // Taken before the answer overwrites it, so this is the text the dialog opened with.
            seenLaneTexts << dialog.edtLane->text();
            // Taking the front of an empty deque is undefined behaviour, so one dialog too many is
            // recorded as a failure and left unanswered. Together with the tests' check for an
            // empty queue, this pins the exact number of dialogs opened.
            if (queue->empty()) {
                ADD_FAILURE() << "Edit Lane opened once too often";
                return;
            }
            const LaneAnswer answer = queue->front();
            queue->pop_front();
            // The answer is already off the queue here, so a cancel uses up one dialog like any
            // other answer.
            if (answer.cancel)
                return;
            dialog.edtLane->setText(q(answer.lane));
            // A status of 0 leaves whatever status the dialog opened with; it does not clear it.
            if (answer.status != 0)
                dialog.setStatusText(answer.status);
            // Goes through the dialog's own Accept, so the entry is checked as it would be for an
            // operator, and a bad one brings up its warning.
            dialog.btnAcceptClick();
        });
    }

    int final800 = 0;
    int heat1 = 0;
    int raceNo = 0;
    TEifHeat finalHeat;
    // Grows over all answerLanes calls of a test and is not reset between them.
    QStringList seenLaneTexts;
    std::shared_ptr<std::deque<LaneAnswer>> laneDialogs;
};

// Runs the entry rule without a dialog. The status texts come back as numbers: Disq 1, DNS 3, DNF
// 4, and an empty text or "0" as 0. A refused entry gives lane 0 and status 0 along with its
// warning, so "2.5" with DNS does not come back as status 3. 99999999999 is too large for a 32-bit
// int and is refused as no number.
TEST(EifLaneEntry, TheLaneIsEmptyOrAWholeNumberOfAtLeastZero)
{
    const QString number = q("Please enter a number for the Lane");
    const QString negative = q("The Lane cannot be negative");
    const struct {
        const char *lane, *status;
        bool accepted;
        QString warning;
        int laneOut, statusOut;
    } cases[] = {
        {"3", "", true, {}, 3, 0},
        {" 4 ", "0", true, {}, 4, 0},
        // Nothing or 0 empties the place, so that two places can swap their lanes.
        {"", "", true, {}, 0, 0},
        {"0", "", true, {}, 0, 0},
        {"-2", "", false, negative, 0, 0},
        {"", "DNS", true, {}, 0, 3},
        {"0", "Disq", true, {}, 0, 1},
        {"5", "DNF", true, {}, 5, 4},
        // A status never lets a lane through that is no whole number of at least 0.
        {"2.5", "DNS", false, number, 0, 0},
        {"x", "DNS", false, number, 0, 0},
        {"-1", "DNF", false, negative, 0, 0},
        {"99999999999", "", false, number, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lane) + "/" + c.status);
        const TEifLaneEntry entry = ZEifReadLaneEntry(q(c.lane), q(c.status));
        EXPECT_EQ(entry.accepted, c.accepted);
        EXPECT_EQ(entry.warning, c.warning);
        EXPECT_EQ(entry.lane, c.laneOut);
        EXPECT_EQ(entry.status, c.statusOut);
    }
}

// ZEifCheckLane gets the line being edited as well as the race, so that the line's own lane is not
// held against it: place 2 may keep lane 3, while place 1 is refused it. Lane 0 passes without a
// starter, as it empties the place.
TEST_F(EifLanesTest, LaneChecksLookAtTheStartersOfTheHeatOrFinalAndAtTheOtherLines)
{
    const int first = rank(raceNo, 1, 0);
    const int second = rank(raceNo, 2, 3);
    EXPECT_EQ(ZEifCheckLane(raceNo, first, finalHeat, 0), TEifLaneCheck::Ok);
    EXPECT_EQ(ZEifCheckLane(raceNo, first, finalHeat, 2), TEifLaneCheck::Ok);
    EXPECT_EQ(ZEifCheckLane(raceNo, second, finalHeat, 3), TEifLaneCheck::Ok);

    // Messages have to be announced before the call, because the check shows them itself before it
    // returns.
    dialogs.expect(q("Lane 7 does not exist"));
    EXPECT_EQ(ZEifCheckLane(raceNo, first, finalHeat, 7), TEifLaneCheck::Missing);
    dialogs.expect(taken(3));
    EXPECT_EQ(ZEifCheckLane(raceNo, first, finalHeat, 3), TEifLaneCheck::Taken);
    // Now two other lines hold lane 3. That state is reported as an error of its own, and the
    // usual refusal still follows.
    rank(raceNo, 3, 3);
    dialogs.expectError(433677);
    dialogs.expect(taken(3));
    EXPECT_EQ(ZEifCheckLane(raceNo, first, finalHeat, 3), TEifLaneCheck::Taken);

    // Two starters in one lane: reported, and the lane counts as existing.
    starter(finalHeat.eventNo, "F", 0, 2, athleteNumbered("108"));
    dialogs.expectError(433676);
    EXPECT_EQ(ZEifCheckLane(raceNo, first, finalHeat, 2), TEifLaneCheck::Ok);

    // In a heat only that heat's lanes count: heat 1 of the 100 m holds lanes 3 to 6.
    const TEifHeat heat = ZEifHeatOfProgram(heat1);
    EXPECT_EQ(ZEifLaneStarterCount(heat, 3), 1);
    EXPECT_EQ(ZEifLaneStarterCount(heat, 2), 0);
    EXPECT_EQ(ZEifLaneStarterCount(ZEifHeatOfProgram(programOf(5)), 2), 1);
}

// A missing lane is listed once for each place that has it, a doubled lane only once. With lanes
// 2, none, 9, 9 and 2 on places 1 to 5 this gives "9, 9" as missing and "2, 9" as doubled; lane 9
// is in both lists. The place with lane 0 is in neither, and an empty text means that Exit may go
// ahead.
TEST_F(EifLanesTest, ExitNamesMissingAndDoubledLanesButNotEmptyPlaces)
{
    rank(raceNo, 1, 2);
    rank(raceNo, 2, 0);
    EXPECT_EQ(ZEifLanesExitErrors(raceNo, finalHeat), QString());
    rank(raceNo, 3, 9);
    rank(raceNo, 4, 9);
    rank(raceNo, 5, 2);
    EXPECT_EQ(ZEifLanesExitErrors(raceNo, finalHeat),
              CR + q("Lanes that do not exist: 9, 9") + CR + q("Assigned Lanes twice: 2, 9"));
}

// Here ATH_OR_LANE holds athlete keys. ZEifAthletePlace answers 0 for an athlete without a place.
// ZEifAssignRefusal returns the reason as text, and an empty text when the assignment may go
// ahead: it refuses a place that already has an athlete, and an athlete who already has a place.
TEST_F(EifLanesTest, FirstOpenPlaceAndTheRefusalsOfAssigning)
{
    const int adams = athleteNumbered("101");
    const int carter = athleteNumbered("103");
    rank(raceNo, 1, adams);
    rank(raceNo, 2, carter);
    rank(raceNo, 3, 0);
    rank(raceNo, 4, 0);
    EXPECT_EQ(ZEifFirstOpenPlace(raceNo, finalHeat), 3);
    EXPECT_EQ(ZEifAthletePlace(raceNo, carter), 2);
    EXPECT_EQ(ZEifAthletePlace(raceNo, athleteNumbered("105")), 0);
    EXPECT_EQ(ZEifAssignRefusal(raceNo, 1, adams, athleteNumbered("105"), q("Evans, Mark")),
              q("This place (1) already has an Athlete assigned to it.") + CR + CR
                  + q("Clear the Assignment before assigning another Athlete to it."));
    EXPECT_EQ(ZEifAssignRefusal(raceNo, 3, 0, carter, q("Carter, Liam")),
              q("Athlete Carter, Liam is already assigned to place 2."));
    EXPECT_EQ(ZEifAssignRefusal(raceNo, 3, 0, athleteNumbered("105"), q("Evans, Mark")), QString());

    // An athlete number that is no starter here leaves the place open.
    poke(q("update EIF_RANK set ATH_OR_LANE = :A where RACENO = :R and PLACE = 1"),
         {{"A", athleteNumbered("201")}, {"R", raceNo}});
    refresh();
    // Place 1 now comes before the empty places 3 and 4, although its column is not 0.
    EXPECT_EQ(ZEifFirstOpenPlace(raceNo, finalHeat), 1);
}

TEST_F(EifLanesTest, EditLaneTakesADigitAsFirstKeyAndRefusesBadEntries)
{
    TfrmEIF_EditLaneAndDisq form(3);
    EXPECT_EQ(form.windowTitle(), q("Edit Lane for Place 3"));
    EXPECT_EQ(form.lblWhat->text(), q("Edit Lane for Place 3"));
    // The key that opened the dialog replaces the old lane 5. The cursor stands behind the digit
    // with nothing selected, so a second digit is added, where a selection would be overwritten by
    // it.
    form.setValues(5, 4, q("7"));
    EXPECT_EQ(form.edtLane->text(), q("7"));
    EXPECT_EQ(form.edtLane->cursorPosition(), 1);
    EXPECT_FALSE(form.edtLane->hasSelectedText());
    EXPECT_EQ(form.edtDisq->text(), q("DNF"));

    TfrmEIF_EditLaneAndDisq plain(1);
    plain.show();
    plain.setValues(5, 0, QString());
    // Without a first key the old lane is shown selected, so typing replaces it at once.
    EXPECT_EQ(plain.edtLane->text(), q("5"));
    EXPECT_EQ(plain.edtLane->selectedText(), q("5"));
    EXPECT_EQ(plain.edtDisq->text(), QString());
    // Clear empties lane and status; accepted so, the place is left without a lane.
    QTest::mouseClick(plain.btnClear, Qt::LeftButton);
    EXPECT_EQ(plain.edtLane->text(), QString());
    QTest::mouseClick(plain.btnAccept, Qt::LeftButton);
    EXPECT_EQ(plain.result(), QDialog::Accepted);
    EXPECT_EQ(plain.lane(), 0);
    EXPECT_EQ(plain.status(), 0);
    // The Accept before this left the result at Accepted. Without the reset, the check that "x" is
    // refused would fail on that old value.
    plain.setResult(0);
    dialogs.expect(q("Please enter a number for the Lane"));
    plain.edtLane->setText(q("x"));
    QTest::mouseClick(plain.btnAccept, Qt::LeftButton);
    EXPECT_NE(plain.result(), QDialog::Accepted);
    // The "x" has to go first, since a status does not let a lane through that is no number.
    plain.edtLane->clear();
    QTest::mouseClick(plain.btnDNS, Qt::LeftButton);
    EXPECT_EQ(plain.edtDisq->text(), q("DNS"));
    QTest::mouseClick(plain.btnAccept, Qt::LeftButton);
    EXPECT_EQ(plain.result(), QDialog::Accepted);
    EXPECT_EQ(plain.lane(), 0);
    EXPECT_EQ(plain.status(), 3);

    TfrmEIF_EditLaneAndDisq letter(1);
    dialogs.expectError(328745);
    // A first key that is no digit is reported, and the old lane 2 stays in the field.
    letter.setValues(2, 0, q("a"));
    EXPECT_EQ(letter.edtLane->text(), q("2"));

    // The routine hands the values back only on a valid Accept.
    answerLanes({{"6", 1, false}});
    int lane = 2;
    int status = 0;
    // Lane and status are passed in as the old values and changed only when the routine returns
    // true. After the cancel and after the refused -3, lane still holds the 6 accepted here.
    EXPECT_TRUE(ZEifEditLaneAndDisq(4, lane, status, q("6"), 10));
    EXPECT_EQ(lane, 6);
    EXPECT_EQ(status, 1);
    answerLanes({{"", 0, true}});
    EXPECT_FALSE(ZEifEditLaneAndDisq(4, lane, status, QString(), -1));
    EXPECT_EQ(lane, 6);
    dialogs.expect(q("The Lane cannot be negative"));
    answerLanes({{"-3", 0, false}});
    EXPECT_FALSE(ZEifEditLaneAndDisq(4, lane, status, QString(), -1));
    EXPECT_EQ(lane, 6);
}

// The five answers cover three places: one for place 1, three for place 2, whose first two lanes
// are refused, and the cancel on place 3. The cancel keeps what was already written and leaves the
// current row on place 3, which is row 2 counted from 0.
TEST_F(EifLanesTest, RunthroughOffersARefusedPlaceAgainAndStopsOnCancelOrAfterTheLast)
{
    const int r1 = rank(raceNo, 1, 0);
    const int r2 = rank(raceNo, 2, 0);
    const int r3 = rank(raceNo, 3, 0);
    TfrmEIF_AsgnLanes form(raceNo);
    EXPECT_EQ(form.lblProgram->text(), ZXlatProgramText(final800));
    ASSERT_EQ(form.rows().size(), 3u);

    // Place 1 lane 2; place 2 lane 9 (no such lane), then lane 2 (taken), then lane 1; cancel on place 3.
    answerLanes({{"2", 0, false}, {"9", 0, false}, {"2", 0, false}, {"1", 0, false}, {"", 0, true}});
    dialogs.expect(q("Lane 9 does not exist"));
    dialogs.expect(taken(2));
    form.btnRunthroughClick();
    EXPECT_TRUE(laneDialogs->empty());
    EXPECT_EQ(rankColumn(r1, "ATH_OR_LANE"), 2);
    EXPECT_EQ(rankColumn(r2, "ATH_OR_LANE"), 1);
    EXPECT_EQ(rankColumn(r3, "ATH_OR_LANE"), 0);
    EXPECT_EQ(form.currentRow(), 2);

    // The last place done ends the runthrough.
    answerLanes({{"", 4, false}});
    form.btnRunthroughClick();
    EXPECT_TRUE(laneDialogs->empty());
    EXPECT_EQ(rankColumn(r3, "ATH_OR_LANE"), 0);
    EXPECT_EQ(rankColumn(r3, "DISQ_STATUS"), 4);

    // Ordered by lane: the empty place first.
    form.rbLane->click();
    // The lanes are now 2, 1 and 0 for places 1 to 3, so the order by lane is place 3, place 2,
    // place 1.
    EXPECT_EQ(form.rows()[0].rankNo, r3);
    EXPECT_EQ(form.rows()[1].rankNo, r2);
}

TEST_F(EifLanesTest, TwoPlacesSwapTheirLanesThroughAnEmptyLane)
{
    const int r1 = rank(raceNo, 1, 3);
    const int r2 = rank(raceNo, 2, 4);
    TfrmEIF_AsgnLanes form(raceNo);
    // Place 1 cannot take lane 4 while place 2 holds it: the refusal says how to swap.
    form.setCurrentRow(0);
    // The cancel is needed because a refused place is offered again until it is accepted or
    // cancelled.
    answerLanes({{"4", 0, false}, {"", 0, true}});
    dialogs.expect(taken(4));
    form.btnRunthroughClick();
    // Place 2 gives up its lane; then place 1 takes 4 and place 2 takes 3.
    form.setCurrentRow(1);
    answerLanes({{"0", 0, false}});
    form.btnEditLaneClick();
    EXPECT_EQ(rankColumn(r2, "ATH_OR_LANE"), 0);
    form.setCurrentRow(0);
    // Both answers go to one runthrough: it begins at place 1 and moves on to place 2 by itself.
    // Lane 3 is free for place 2 only because place 1 has taken 4 just before.
    answerLanes({{"4", 0, false}, {"3", 0, false}});
    form.btnRunthroughClick();
    EXPECT_TRUE(laneDialogs->empty());
    EXPECT_EQ(rankColumn(r1, "ATH_OR_LANE"), 4);
    EXPECT_EQ(rankColumn(r2, "ATH_OR_LANE"), 3);
    EXPECT_EQ(ZEifLanesExitErrors(raceNo, finalHeat), QString());
}

// Both places start in lane 9, which no starter holds, so each error list has something to name.
// Correcting place 1 leaves a single 9, which is missing but no longer doubled, and correcting
// place 2 lets Exit close the window.
TEST_F(EifLanesTest, ADigitOnTheRankingOpensEditLaneAndExitWaitsForTheErrorsToGo)
{
    const int r1 = rank(raceNo, 1, 9);
    const int r2 = rank(raceNo, 2, 9);
    TfrmEIF_AsgnLanes form(raceNo);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    dialogs.expect(q("FIX the following ERRORS before exiting:") + CR + CR + CR + q("Lanes that do not exist: 9, 9") + CR
                   + q("Assigned Lanes twice: 9") + kHowToSettle);
    // Escape goes through the same check as the Exit button, so the window stays open while errors
    // remain.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());

    answerLanes({{"4", 0, false}});
    form.grdRank->setFocus();
    QTest::keyClick(form.grdRank, Qt::Key_A);
    EXPECT_EQ(seenLaneTexts.size(), 0);
    QTest::keyClick(form.grdRank, Qt::Key_4);
    // Only the 4 has opened the dialog, and the typed digit is handed on as its first key; the
    // letter A opened nothing. After the entry the ranking moves to the next place.
    EXPECT_EQ(seenLaneTexts, QStringList{q("4")});
    EXPECT_EQ(rankColumn(r1, "ATH_OR_LANE"), 4);
    EXPECT_EQ(form.currentRow(), 1);

    // The status panel tags the current place after its question.
    dialogs.expect(q("Tag the performance as DNS ?"), ui::Button::Yes);
    QTest::mouseClick(form.btnDNS, Qt::LeftButton);
    EXPECT_EQ(rankColumn(r2, "DISQ_STATUS"), 3);
    // Answering No leaves the status as it is.
    dialogs.expect(q("Clear the disqualification of the Performance ?"), ui::Button::No);
    QTest::mouseClick(form.btnClear, Qt::LeftButton);
    EXPECT_EQ(rankColumn(r2, "DISQ_STATUS"), 3);

    dialogs.expect(q("FIX the following ERRORS before exiting:") + CR + CR + CR + q("Lanes that do not exist: 9") + kHowToSettle);
    QTest::mouseClick(form.btnExit, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    answerLanes({{"3", 3, false}});
    // F7 opens "Edit Lane" for the current place, here place 2, with no digit typed.
    QTest::keyClick(form.grdRank, Qt::Key_F7);
    QTest::mouseClick(form.btnExit, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(rankColumn(r2, "ATH_OR_LANE"), 3);
}

// This race is not connected to a program, so there is no heat to take lanes from. The form
// reports that and stays without rows.
TEST_F(EifLanesTest, EditLanesWithoutAProgramReportsIt)
{
    const int loose = race(q("2#9#800m#M19#4#10:30#"));
    dialogs.expectError(443298);
    TfrmEIF_AsgnLanes form(loose);
    EXPECT_TRUE(form.rows().empty());
}

class EifAsgnAthsTest : public EifLanesTest {
protected:
    // The form is built and then filled by load(). Set the stored order, the result lines and the
    // expected messages before calling this, as the form may already show a message while it
    // opens.
    std::unique_ptr<TfrmEIF_AsgnAths> openForm()
    {
        auto form = std::make_unique<TfrmEIF_AsgnAths>(raceNo, final800, finalHeat, true, q("ATHLETENO"));
        form->load();
        return form;
    }
    // Rows change with the chosen order, so a test looks the row up again each time instead of
    // keeping it. The result is -1 if no athlete has the number.
    int row(const TEifAthletesForm& form, const char* number)
    {
        for (std::size_t i = 0; i < form.athletes().size(); ++i) {
            if (form.athletes()[i].number == q(number))
                return int(i);
        }
        return -1;
    }
};

// A stored order of 1 means by number and 0 by surname. Rows count from 0 and places from 1, so
// current row 1 is place 2, the first open one. By number the athletes are 101, 103, 105 and 107,
// which puts Evans in row 2, and his assigned value is his place.
TEST_F(EifAsgnAthsTest, OpensOnTheFirstOpenPlaceInTheLastOrderAndAssignsStepByStep)
{
    ZRegWriteAppInt(kEifLastOrderKey, 1);
    const int r1 = rank(raceNo, 1, athleteNumbered("105"));
    const int r2 = rank(raceNo, 2, 0);
    const int r3 = rank(raceNo, 3, 0);
    dialogs.expect(q("The first 1 places are already assigned"));
    auto form = openForm();
    EXPECT_EQ(form->lblItem->text(), q("Assign Athletes to places for ") + ZXlatProgramText(final800));
    EXPECT_TRUE(form->rbNumber->isChecked());
    EXPECT_TRUE(form->grpSurname->isHidden());
    EXPECT_EQ(form->currentPlaceRow(), 1);
    ASSERT_EQ(form->athletes().size(), 4u);
    EXPECT_EQ(form->athletes()[0].number, q("101"));
    EXPECT_EQ(form->places()[0].surname, q("Evans"));
    EXPECT_EQ(form->athletes()[2].assigned, 1);

    // The typed number must be the athlete's number exactly.
    form->edtNumber->setText(q("10"));
    // The search already goes to the first number that begins with the typed text, so "10" selects
    // 101. That is why assigning compares the whole number: otherwise a half-typed number would
    // give the place to the wrong athlete.
    EXPECT_EQ(form->athletes()[std::size_t(form->currentAthleteRow())].number, q("101"));
    dialogs.expect(q("You did not type a valid Athlete number.") + CR + q("The numbers do not match: >10< differs from >101<.")
                   + CR + q("You must type the number exactly correct."));
    // With false the typed number is checked against the selected athlete. With true, as used
    // below, the selected row counts and the number field may be empty.
    form->assign(false);
    EXPECT_EQ(rankColumn(r2, "ATH_OR_LANE"), 0);

    form->edtNumber->setText(q("103"));
    EXPECT_EQ(form->currentAthleteRow(), row(*form, "103"));
    QTest::keyClick(form->edtNumber, Qt::Key_Return);
    EXPECT_EQ(rankColumn(r2, "ATH_OR_LANE"), athleteNumbered("103"));
    // After an assignment the form moves to the next place and empties the field, ready for the
    // next number.
    EXPECT_EQ(form->currentPlaceRow(), 2);
    EXPECT_EQ(form->edtNumber->text(), QString());

    // The athlete of place 1 cannot take place 3 too.
    form->setCurrentAthleteRow(row(*form, "105"));
    dialogs.expect(q("Athlete Evans, Mark is already assigned to place 1."));
    form->assign(true);
    EXPECT_EQ(rankColumn(r3, "ATH_OR_LANE"), 0);

    // A taken place is refused; Clear Assignment frees it without a question.
    form->setCurrentPlaceRow(0);
    form->setCurrentAthleteRow(row(*form, "107"));
    dialogs.expect(q("This place (1) already has an Athlete assigned to it.") + CR + CR
                   + q("Clear the Assignment before assigning another Athlete to it."));
    form->assign(true);
    QTest::mouseClick(form->btnClearAssignment, Qt::LeftButton);
    EXPECT_EQ(rankColumn(r1, "ATH_OR_LANE"), 0);
    // Clearing stays on the freed place, so the assignment below goes to place 1 again.
    EXPECT_EQ(form->currentPlaceRow(), 0);

    // Surname order searches by surname; Enter assigns.
    form->rbSurname->click();
    EXPECT_FALSE(form->grpSurname->isHidden());
    EXPECT_EQ(form->athletes()[0].surname, q("Adams"));
    // The search ignores case. By surname the order is Adams, Carter, Evans, Green, so one step up
    // from Green is Evans, who is free again since place 1 was cleared.
    form->edtSurname->setText(q("gre"));
    EXPECT_EQ(form->athletes()[std::size_t(form->currentAthleteRow())].surname, q("Green"));
    QTest::keyClick(form->edtSurname, Qt::Key_Up);
    EXPECT_EQ(form->athletes()[std::size_t(form->currentAthleteRow())].surname, q("Evans"));
    QTest::keyClick(form->edtSurname, Qt::Key_Enter);
    EXPECT_EQ(rankColumn(r1, "ATH_OR_LANE"), athleteNumbered("105"));

    form->saveOrder();
    EXPECT_EQ(ZRegReadAppInt(kEifLastOrderKey), 0);
}

// The two sets of buttons write to different tables: the place buttons to the line in EIF_RANK,
// the athlete buttons to the starter's row in PARTICIPATE. Each asks first, and the lists show the
// new status afterwards with the same athlete still selected.
TEST_F(EifAsgnAthsTest, StatusButtonsTagThePlaceAndTheStarter)
{
    ZRegWriteAppInt(kEifLastOrderKey, 0);
    const int r1 = rank(raceNo, 1, 0);
    auto form = openForm();
    EXPECT_EQ(form->currentPlaceRow(), 0);
    dialogs.expect(q("Tag the performance as Disq ?"), ui::Button::Yes);
    QTest::mouseClick(form->btnPlaceDisq, Qt::LeftButton);
    EXPECT_EQ(rankColumn(r1, "DISQ_STATUS"), 1);
    EXPECT_EQ(form->places()[0].status, 1);

    // Green did not start: his own PARTICIPATE row gets the status.
    form->setCurrentAthleteRow(row(*form, "107"));
    dialogs.expect(q("Tag the Athlete as DNS ?"), ui::Button::Yes);
    QTest::mouseClick(form->btnAthDNS, Qt::LeftButton);
    const int green = athleteNumbered("107");
    EXPECT_EQ(peek(q("select DISQ_STATUS from PARTICIPATE where ATHLETENO = :A and EVENTNO = :E"),
                   {{"A", green}, {"E", finalHeat.eventNo}})
                  .toInt(),
              3);
    EXPECT_EQ(form->athletes()[std::size_t(row(*form, "107"))].status, 3);
    EXPECT_EQ(form->currentAthleteRow(), row(*form, "107"));

    // No lines at all.
    const int empty = race(q("2#4#800m#M19#0#10:30#"));
    dialogs.expectError(442212);
    TfrmEIF_AsgnAths none(empty, final800, finalHeat, true, q("ATHLETENO"));
    none.load();
}

}  // namespace

namespace {

// Opens both dialogs through the routines instead of building the forms. The order changed inside
// the dialog is stored when the routine returns, so 1 becomes 0.
TEST_F(EifAsgnAthsTest, TheRoutinesOpenTheDialogsOnTheRace)
{
    ZRegWriteAppInt(kEifLastOrderKey, 1);
    rank(raceNo, 1, 0);
    dialogs.answerForm(q("TfrmEIF_AsgnAths"), QDialog::Accepted, [](QDialog& form) {
        auto& dialog = dynamic_cast<TfrmEIF_AsgnAths&>(form);
        EXPECT_TRUE(dialog.rbNumber->isChecked());
        EXPECT_EQ(dialog.athletes().size(), 4u);
        dialog.rbSurname->click();
    });
    ZEifAssignAthletes(raceNo, final800, finalHeat.eventNo, q("F"), 0, true, true, q("ATHLETENO"));
    EXPECT_EQ(ZRegReadAppInt(kEifLastOrderKey), 0);

    dialogs.answerForm(q("TfrmEIF_AsgnLanes"), QDialog::Accepted, [](QDialog& form) {
        auto& dialog = dynamic_cast<TfrmEIF_AsgnLanes&>(form);
        EXPECT_EQ(dialog.rows().size(), 1u);
        EXPECT_TRUE(dialog.rbPlace->isChecked());
    });
    ZEifAssignLanes(raceNo);
}

}  // namespace

#include "eif/import/EIF_Import.h"

namespace {

// Follows a race from tagging to import. Each assign(true) moves on to the next open place, so the
// loop gives place 1 to 107, place 2 to 101 and place 3 to 105 without choosing a place itself.
TEST_F(EifAsgnAthsTest, ALongRaceTaggedInTheDialogImportsByAthleteNumber)
{
    ZRegWriteAppInt(kEifLastOrderKey, 1);
    poke(q("update EIF_RACE set ASSIGN_ATH_OR_LANE = 1 where RACENO = :R"), {{"R", raceNo}});
    rank(raceNo, 1, 0, "2:01.10");
    rank(raceNo, 2, 0, "2:02.20");
    rank(raceNo, 3, 0, "2:03.30");
    auto form = openForm();
    for (const char* number : {"107", "101", "105"}) {
        form->setCurrentAthleteRow(row(*form, number));
        form->assign(true);
    }
    // 0 means that no place is open any more.
    EXPECT_EQ(ZEifFirstOpenPlace(raceNo, finalHeat), 0);
    // The demo's athlete keys are below 1000; they are no lanes, as they are athletes of the meeting.
    dialogs.expect(q("Import the Results to the matched Event ?"), ui::Button::Yes)
        .expect(q("\r3 lanes were Imported"));
    EXPECT_TRUE(ZEifImportRace(raceNo, final800));
    // Joins place and performance so that one comparison covers both: "1/2:01.10" is place 1 with
    // 2:01.10. The starter is found by number, which shows that each time reached the athlete
    // tagged for it.
    const auto result = [&](const char* number) {
        return peek(q("select p.E_PLACE || '/' || p.PERFORMANCE from PARTICIPATE p, ATHLETE a"
                      " where a.ATHLETENO = p.ATHLETENO and a.NUMBER = :N and p.EVENTNO = :E"),
                    {{"N", q(number)}, {"E", finalHeat.eventNo}})
            .toString();
    };
    EXPECT_EQ(result("107"), q("1/2:01.10"));
    EXPECT_EQ(result("101"), q("2/2:02.20"));
    EXPECT_EQ(result("105"), q("3/2:03.30"));
}

}  // namespace
