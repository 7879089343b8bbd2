// Tests of joined events: the selection of the joined program rows with its preview and writing, rows that
// another file holds, the assignments of a joined file's places (also when places repeat), and the dialog
// that makes them, on the demo's two 100 m heats.
#include "EifImportFixture.h"

#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Join.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/ui/EIF_JoinAsgnAths.h"
#include "eif/import/ui/EIF_JoinSlctEvts.h"
#include "eif/readers/EifCodes.h"
#include "eif/monitor/EIF_Monitor.h"
#include "frame/ZIniFile.h"
#include "frame/Zstring.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }

// Shared ground for the join tests: three program rows of the demo meeting and one file race that
// SetUp leaves without a call to link it, so a test that needs a link or joins makes them itself.
class EifJoinTest : public test::EifTest {
protected:
    void SetUp() override
    {
        EifTest::SetUp();
        heat1 = programOf(1, 1);
        heat2 = programOf(1, 2);
        race200 = programOf(3);
        // The info line is split at the # signs: 2, then sequence and heat 1.1, item, gender and
        // age, 8 starters and the time. The same string is passed again to the selection, which
        // reads its own copy rather than one kept here.
        raceNo = race(q("2#1.1#100m#M19#8#09:00#"), 0, q("1.1 100m M19.txt"));
        refresh();
    }
    // Adds one line of the results file to EIF_RANK. Nothing stops a second line with the same
    // place, which the tests of repeated places depend on. Place 0 with an empty performance and a
    // status stands for a line without a rank.
    int rank(int race, int place, const char* performance, int status = 0)
    {
        const int no = nextKey();
        poke(q("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS)"
               " values (:N, :R, :P, 0, :F, :S)"),
             {{"N", no}, {"R", race}, {"P", place}, {"F", q(performance)}, {"S", status}});
        refresh();
        return no;
    }
    int joins(int race) { return peek(q("select count(*) from EIF_JOIN_PRGM where RACENO = :R"), {{"R", race}}).toInt(); }
    // Counts the joins between one file and one program row, where joins() counts them over all
    // rows of the file.
    int joined(int race, int programNo)
    {
        return peek(q("select count(*) from EIF_JOIN_PRGM where RACENO = :R and PROGRAMNO = :P"),
                    {{"R", race}, {"P", programNo}})
            .toInt();
    }
    // Gives the index of a program row in a list of candidates, or -1. Callers cast the result to
    // size_t and index with it at once, so the program has to be in the list they pass.
    int row(const std::vector<TEvent>& events, int programNo)
    {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].programNo == programNo)
                return int(i);
        }
        return -1;
    }
    // Answers the selection: ticks exactly the given program rows and presses Done.
    void answerSelection(std::vector<int> programs, std::function<void(TfrmEIF_JoinSlctEvts&)> check = {})
    {
        // The lambda runs later, when the dialog opens, and by then this function has returned.
        // The program list and the check are therefore captured by value; a reference would point
        // at dead parameters.
        dialogs.answerForm(q("TfrmEIF_JoinSlctEvts"), QDialog::Accepted, [this, programs, check](QDialog& form) {
            auto& dialog = dynamic_cast<TfrmEIF_JoinSlctEvts&>(form);
            // The check comes before the ticking, so it sees the dialog as it opened, with the
            // rows ticked that the file already holds.
            if (check)
                check(dialog);
            // Both states are set, not just the ticks: a row ticked on opening and absent from the
            // list gets unticked. This is how a test reduces three joined rows to one or to none.
            for (std::size_t i = 0; i < dialog.events().size(); ++i)
                dialog.setTicked(int(i), std::find(programs.begin(), programs.end(), dialog.events()[i].programNo)
                                             != programs.end());
            dialog.btnDoneClick();
        });
    }
    // Joins the race with the two 100 m heats through the dialog.
    void joinHeats(int race)
    {
        // The file is first linked to heat 1 alone, then widened to both heats, with heat 1 passed
        // on as the current link. A failed ASSERT here leaves this helper but not the test that
        // called it.
        ASSERT_TRUE(ZEifConnectRace(race, heat1));
        answerSelection({heat1, heat2});
        ASSERT_TRUE(ZEifSelectJoinedEvents(race, q("f.txt"), q("2#1.1#100m#M19#8#09:00#"), heat1));
        // Two ticked rows bring up the preview. It is taken here so that a later takePopup in the
        // test does not get this one.
        takePopup();
        refresh();
    }

    int heat1 = 0;
    int heat2 = 0;
    int race200 = 0;
    int raceNo = 0;
};

TEST_F(EifJoinTest, TextsOfTheSelection)
{
    TEvent event;
    event.seqHeat = q("1.1");
    event.item = q("100m");
    event.genderAge = q("M19");
    event.starters = q("4");
    event.time = q("09:00");
    event.raceNo = 5;
    // The columns are padded to fixed widths, with the starters right-aligned as ( 4). The row
    // belongs to race 5, so asking for race 5 gives no mark, while asking for race 6 appends " X":
    // held by another file.
    EXPECT_EQ(ZEifJoinEventText(event, 5), q("1.1    100m       M19 ( 4) 09:00   "));
    EXPECT_EQ(ZEifJoinEventText(event, 6), q("1.1    100m       M19 ( 4) 09:00    X"));
    // The sequence is the part of the second field before the point, 12 of 12.3. A field that is
    // not a number gives 0 rather than an error.
    EXPECT_EQ(ZEifJoinFileSequence(q("2#12.3#100m#M19#8#09:00#")), 12);
    EXPECT_EQ(ZEifJoinFileSequence(q("2#x#100m#M19#8#09:00#")), 0);
    EXPECT_EQ(ZEifJoinFileInfoLine(q("2#12.3#100m#M19#8#09:00#")), q("12.3 100m M19 (8)  09:00"));

    std::vector<TEvent> events(4);
    const int sequences[] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i)
        events[std::size_t(i)].sequenceNo = sequences[i];
    events[0].raceNo = 9;
    // Asked for race 5 and sequence 3, the start is row 2, the first with that sequence. Sequence
    // 7 does not occur, so the next call gives row 1, as row 0 is held by race 9.
    EXPECT_EQ(ZEifJoinStartRow(events, 5, 3), 2);
    EXPECT_EQ(ZEifJoinStartRow(events, 5, 7), 1);
    events[1].raceNo = events[3].raceNo = 5;
    // Rows 2 and 3 both have sequence 3, but row 3 now belongs to race 5 itself and is preferred
    // to the free row before it. Row 1 also belongs to race 5 and loses because its sequence is 2.
    EXPECT_EQ(ZEifJoinStartRow(events, 5, 3), 3);

    // The actions of the table, for two or more ticked rows only.
    TEvent linked;
    linked.programNo = 10;
    linked.raceNo = 5;
    TEvent other;
    other.programNo = 11;
    // The arguments after the tick are race 5, its ordinary link 10 and the number of ticked rows.
    // A ticked row 10 is still Add, since an ordinary link has no join row yet. With a count of 1
    // nothing is joined, hence None.
    const struct {
        const TEvent* event;
        bool ticked;
        int count;
        TEifJoinAction action;
    } cases[] = {
        {&linked, true, 2, TEifJoinAction::Add},     {&linked, false, 2, TEifJoinAction::Remove},
        {&other, true, 2, TEifJoinAction::Add},      {&other, false, 2, TEifJoinAction::None},
        {&linked, true, 1, TEifJoinAction::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZEifJoinAction(*c.event, c.ticked, 5, 10, c.count), c.action);
    linked.raceNo = 5;
    // With 0 as the ordinary link, race 5 can hold the row only through a join that is already
    // there, so the same ticked row turns from Add into Keep.
    EXPECT_EQ(ZEifJoinAction(linked, true, 5, 0, 2), TEifJoinAction::Keep);
}

// The steps form one chain on the same race: linked to one heat, two joins, three joins, one link
// again, nothing, ignored. Each step starts from what the one before wrote, so their order
// matters.
TEST_F(EifJoinTest, JoiningAddsKeepsAndRemovesRowsAndSetsTheMatch)
{
    ASSERT_TRUE(ZEifConnectRace(raceNo, heat1));
    answerSelection({heat1, heat2}, [this](TfrmEIF_JoinSlctEvts& form) {
        EXPECT_EQ(form.edtFileInfo->text(), q("1.1 100m M19 (8)  09:00"));
        EXPECT_EQ(form.lblSelectCount->text(), q("1 Events selected"));
        EXPECT_EQ(form.currentRow(), row(form.events(), heat1));
        EXPECT_EQ(form.tickedCount(), 1);
    });
    EXPECT_TRUE(ZEifSelectJoinedEvents(raceNo, q("1.1 100m M19.txt"), q("2#1.1#100m#M19#8#09:00#"), heat1));
    const test::ShownPopup preview = takePopup();
    EXPECT_EQ(preview.text, q("Continue to update ?"));
    EXPECT_TRUE(preview.caption.endsWith(q("Actions for selected Events")));
    ASSERT_EQ(preview.lines.size(), 2);
    EXPECT_TRUE(preview.lines[0].startsWith(q("Add 1.1    100m")));
    EXPECT_TRUE(preview.lines[1].startsWith(q("Add 1.2    100m")));
    EXPECT_EQ(joins(raceNo), 2);
    // A joined race has no single program, so PROGRAM_PROGNO goes back to 0 and the rows stand in
    // EIF_JOIN_PRGM instead. MATCH 3 is the value of a joined race; an ordinary link gives 1
    // further down.
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), 0);
    EXPECT_EQ(raceColumn(raceNo, "MATCH").toInt(), 3);
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), 3);

    // Opening again: both ticked; the 200 m added keeps the heats.
    answerSelection({heat1, heat2, race200}, [this](TfrmEIF_JoinSlctEvts& form) {
        EXPECT_EQ(form.tickedCount(), 2);
        EXPECT_EQ(form.lblSelectCount->text(), q("2 Events selected"));
    });
    // The last argument is 0 because the race has no ordinary link any more. That is what makes
    // the preview say Keep for both heats.
    EXPECT_TRUE(ZEifSelectJoinedEvents(raceNo, q("f"), q("2#1.1#100m#M19#8#09:00#"), 0));
    const test::ShownPopup again = takePopup();
    ASSERT_EQ(again.lines.size(), 3);
    EXPECT_TRUE(again.lines[0].startsWith(q("Keep 1.1")));
    EXPECT_TRUE(again.lines[1].startsWith(q("Keep 1.2")));
    EXPECT_TRUE(again.lines[2].startsWith(q("Add 3 ")));
    EXPECT_EQ(joins(raceNo), 3);

    // One row left: an ordinary link, no joins and no question.
    answerSelection({heat2});
    EXPECT_TRUE(ZEifSelectJoinedEvents(raceNo, q("f"), q("2#1.1#100m#M19#8#09:00#"), 0));
    // Going down to one row removes all three joins, that of heat 2 included, and moves the link
    // to PROGRAM_PROGNO.
    EXPECT_EQ(joins(raceNo), 0);
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), heat2);
    EXPECT_EQ(raceColumn(raceNo, "MATCH").toInt(), 1);
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), 3);

    // None: the question, then New and unlinked; No keeps the dialog open and writes nothing.
    dialogs.expect(q("UN-join events ?"), ui::Button::No);
    answerSelection({});
    // False means that nothing was written: the link to heat 2 made in the step before is still
    // there after the answer No.
    EXPECT_FALSE(ZEifSelectJoinedEvents(raceNo, q("f"), q("2#1.1#100m#M19#8#09:00#"), heat2));
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), heat2);
    dialogs.expect(q("UN-join events ?"), ui::Button::Yes);
    EXPECT_TRUE(ZEifSelectJoinedEvents(raceNo, q("f"), q("2#1.1#100m#M19#8#09:00#"), heat2));
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), 0);
    EXPECT_EQ(raceColumn(raceNo, "MATCH").toInt(), 0);
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), 0);

    // None on a file the operator ignored: it stays ignored, where it lies.
    ASSERT_TRUE(ZEifSetRaceStatus(raceNo, eif::RaceIgnore));
    dialogs.expect(q("UN-join events ?"), ui::Button::Yes);
    answerSelection({});
    EXPECT_TRUE(ZEifSelectJoinedEvents(raceNo, q("f"), q("2#1.1#100m#M19#8#09:00#"), 0));
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), 0);
    // The same answer set the status to 0 in the step above. Here RaceIgnore has to survive it.
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), eif::RaceIgnore);
}

TEST_F(EifJoinTest, CancelAsksAndADeclinedPreviewWritesNothing)
{
    ASSERT_TRUE(ZEifConnectRace(raceNo, heat1));
    // The form is built directly instead of through ZEifSelectJoinedEvents, so that it is still
    // there to be looked at after a declined Done.
    TfrmEIF_JoinSlctEvts form(raceNo, q("f"), q("2#1.1#100m#M19#8#09:00#"), heat1, ZEifJoinCandidates(raceNo));
    // Heat 1 is ticked already through the link. This second tick makes it two rows, which is what
    // calls for the preview that is then rejected.
    form.setTicked(row(form.events(), heat2), true);
    dialogs.answerForm(q("TfrmPopupStl"), QDialog::Rejected);
    form.btnDoneClick();
    EXPECT_EQ(joins(raceNo), 0);
    // The form has to be on screen before the rest: isVisible is what tells a cancelled close from
    // a real one, and the click and key need an exposed window.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    dialogs.expect(q("Lose all edits ?"), ui::Button::No);
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    dialogs.expect(q("Lose all edits ?"), ui::Button::Yes);
    // Escape has to ask the same question as the Cancel button and not close the dialog unasked,
    // which is what a QDialog does with that key by default.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(joins(raceNo), 0);
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), heat1);
}

TEST_F(EifJoinTest, ARowJoinedToAnotherFileIsTakenForJoinsAndLinks)
{
    joinHeats(raceNo);
    const int second = race(q("2#1.1#100m#M19#4#09:00#"), 0, q("1.1 100m M19 (again).txt"));
    // The first file has no result lines in this test, so these two have nothing to agree with.
    // The automatic match further down depends on that.
    rank(second, 1, "10.52");
    rank(second, 2, "10.61");
    std::vector<TEvent> events = ZEifJoinCandidates(second);
    // A reference into the vector: events must not grow or be reassigned while it is in use.
    const TEvent& taken = events[std::size_t(row(events, heat1))];
    EXPECT_EQ(taken.raceNo, raceNo);
    EXPECT_TRUE(ZEifJoinEventText(taken, second).endsWith(q(" X")));
    EXPECT_EQ(events[std::size_t(row(events, race200))].raceNo, 0);

    TfrmEIF_JoinSlctEvts form(second, q("f"), q("2#1.1#100m#M19#4#09:00#"), 0, events);
    form.setTicked(row(events, heat1), true);
    // The tick on a row of another file is dropped without a message, and the list item is
    // disabled as well, so neither code nor the mouse can select it.
    EXPECT_EQ(form.tickedCount(), 0);
    EXPECT_FALSE(form.lstEvents->item(row(events, heat1))->flags() & Qt::ItemIsEnabled);

    // Linking or joining the row a second time is refused or questioned.
    EXPECT_TRUE(ZEifProgramHasOtherRace(second, heat2));
    EXPECT_TRUE(ZEifProgramOwnedByOtherRace(second, heat1));
    // The race that holds the joins does not count as another race for its own rows.
    EXPECT_FALSE(ZEifProgramOwnedByOtherRace(raceNo, heat1));
    // The flags run parallel to the events, one for each row. Calling the writer directly goes
    // round the disabled list item and shows that ZEifWriteJoins makes its own check before it
    // writes.
    std::vector<bool> ticked(events.size(), false);
    ticked[std::size_t(row(events, heat1))] = true;
    dialogs.expect(q("These Events are already connected to another file: 1.1"));
    EXPECT_FALSE(ZEifWriteJoins(second, 0, events, ticked));
    EXPECT_EQ(joins(second), 0);
    EXPECT_EQ(raceColumn(second, "PROGRAM_PROGNO").toInt(), 0);

    // The automatic match leaves alone a re-post of a joined heat whose lines do not show that it is that race
    // again, and says so.
    dialogs.expectPrefix(q("The new copy \"1.1 100m M19 (again)"));
    EXPECT_FALSE(ZEifAutoMatch(second));
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(raceColumn(second, "STATUS").toInt(), 0);
    EXPECT_EQ(raceColumn(second, "PROGRAM_PROGNO").toInt(), 0);

    // Once the first file is unlinked (ignored), its old joins hold nothing.
    ASSERT_TRUE(ZEifDisconnectRace(raceNo));
    refresh();
    EXPECT_FALSE(ZEifProgramOwnedByOtherRace(second, heat1));
}

TEST_F(EifJoinTest, ASingleTickWithoutItsRowIsReportedAndWritesNothing)
{
    joinHeats(raceNo);
    // One tick is counted, but it lies past the rows: no row to link the file to.
    const std::vector<TEvent> events = ZEifJoinCandidates(raceNo);
    std::vector<bool> ticked(events.size() + 1, false);
    ticked.back() = true;
    dialogs.expectErrorBox(288144, q("Event not found"));
    EXPECT_FALSE(ZEifWriteJoins(raceNo, 0, events, ticked));
    // The two joins made at the start must still be there: the missing row has to be noticed
    // before the old joins are given up for good.
    refresh();
    EXPECT_EQ(joins(raceNo), 2);
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), 0);
    EXPECT_EQ(raceColumn(raceNo, "MATCH").toInt(), 3);
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), 3);
}

TEST_F(EifJoinTest, AssignmentsFollowThePlacesAndRepeatedPlacesAreRefused)
{
    joinHeats(raceNo);
    // Five lines hold three different places: 1, then 2 twice, then 0 twice for the lines without
    // a rank. The sync makes one row for each different place, so it adds 3, and places 0 and 2
    // are reported as repeated.
    rank(raceNo, 1, "10.50");
    rank(raceNo, 2, "10.60");
    rank(raceNo, 2, "10.60");
    rank(raceNo, 0, "", 3);
    rank(raceNo, 0, "", 4);
    const TEifJoinRankSync first = ZEifJoinRankSync(raceNo);
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.added, 3);
    EXPECT_EQ(first.deleted, 0);
    EXPECT_EQ(ZEifJoinRepeatedPlaces(raceNo), (std::vector<int>{0, 2}));
    const QString repeated = q("Places held by more than one line of the file cannot be assigned or imported: 0, 2");
    EXPECT_EQ(ZEifRepeatedPlacesText(ZEifJoinRepeatedPlaces(raceNo)), repeated);
    // A repeated place is refused whichever athlete is chosen, since it is not clear which line is
    // meant. Place 1 has one line, so the empty string, meaning no objection, comes back.
    EXPECT_EQ(ZEifJoinAssignRefusal(raceNo, 2, 0, athleteNumbered("101"), q("Adams, Peter")), repeated);
    EXPECT_EQ(ZEifJoinAssignRefusal(raceNo, 1, 0, athleteNumbered("101"), q("Adams, Peter")), QString());

    // The key is kept to show later that the sync left this very row in place, not that it made a
    // new one for place 1.
    const int placeOne = peek(q("select JOINRANKNO from EIF_JOIN_RANK where RACENO = :R and PLACE = 1"), {{"R", raceNo}}).toInt();
    ASSERT_TRUE(ZEifJoinSetAthlete(placeOne, athleteNumbered("105"), heat2));
    refresh();
    EXPECT_EQ(ZEifJoinAthletePlace(raceNo, athleteNumbered("105")), 1);
    EXPECT_EQ(ZEifJoinAssignRefusal(raceNo, 3, 0, athleteNumbered("105"), q("Evans, Mark")),
              q("Athlete Evans, Mark is already assigned to place 1."));

    // Places that vanished lose their rows; the assignment of place 1 stays.
    poke(q("delete from EIF_RANK where RACENO = :R and PLACE = 2"), {{"R", raceNo}});
    rank(raceNo, 3, "10.70");
    const TEifJoinRankSync second = ZEifJoinRankSync(raceNo);
    EXPECT_EQ(second.deleted, 1);
    EXPECT_EQ(second.added, 1);
    EXPECT_EQ(peek(q("select ATHLETENO from EIF_JOIN_RANK where JOINRANKNO = :J"), {{"J", placeOne}}).toInt(),
              athleteNumbered("105"));
    // A further sync without a change in the file adds nothing, so it can be run whenever the
    // dialog opens.
    EXPECT_EQ(ZEifJoinRankSync(raceNo).added, 0);
}

TEST_F(EifJoinTest, TheAssignDialogListsTheStartersOfEveryJoinedRow)
{
    // The dialog takes its order from this stored setting. It is set first because a value left by
    // an earlier use would change the athlete rows that are addressed by index below; 0 is the
    // surname order.
    ZRegWriteAppInt(kEifLastOrderKey, 0);
    joinHeats(raceNo);
    rank(raceNo, 1, "10.50");
    rank(raceNo, 2, "10.60", 4);
    rank(raceNo, 3, "10.70");
    rank(raceNo, 3, "10.70");
    dialogs.expect(q("3 places added to EIF_JOIN_RANK."));
    dialogs.expect(q("Places held by more than one line of the file cannot be assigned or imported: 3"));
    TfrmEIF_JoinAsgnAths form(raceNo);
    form.load();
    EXPECT_EQ(form.windowTitle(), q("Assign Athletes to Places for the ElectronicTimeFile"));
    EXPECT_EQ(form.lblItem->text(), QString());
    // The list shows the lines of the file, so place 3 appears twice and there are 4 rows,
    // although only 3 places were added. The 8 athletes are the starters of both heats in one
    // list.
    ASSERT_EQ(form.places().size(), 4u);
    ASSERT_EQ(form.athletes().size(), 8u);
    EXPECT_EQ(form.athletes()[0].surname, q("Adams"));
    EXPECT_EQ(form.athletes()[0].seqHeat, q("1.1"));
    EXPECT_EQ(form.athletes()[7].surname, q("Hlongwane"));
    EXPECT_EQ(form.athletes()[7].seqHeat, q("1.2"));
    EXPECT_EQ(form.currentPlaceRow(), 0);

    // Hlongwane of heat 2 takes place 1 by a double-click; the ranking steps on.
    form.setCurrentAthleteRow(7);
    form.assign(true);
    const int hlongwane = athleteNumbered("108");
    // The heat is stored along with the athlete. The import needs it to put the result into the
    // right one of the joined rows.
    EXPECT_EQ(peek(q("select PROGRAMNO from EIF_JOIN_RANK where RACENO = :R and ATHLETENO = :A"),
                   {{"R", raceNo}, {"A", hlongwane}})
                  .toInt(),
              heat2);
    EXPECT_EQ(form.places()[0].surname, q("Hlongwane"));
    EXPECT_EQ(form.athletes()[7].assigned, 1);
    EXPECT_EQ(form.currentPlaceRow(), 1);

    // A repeated place is refused, naming it.
    form.setCurrentPlaceRow(2);
    form.setCurrentAthleteRow(0);
    dialogs.expect(q("Places held by more than one line of the file cannot be assigned or imported: 3"));
    form.assign(true);
    EXPECT_EQ(peek(q("select count(*) from EIF_JOIN_RANK where RACENO = :R and ATHLETENO > 0"), {{"R", raceNo}}).toInt(),
              1);

    // Status of a place: only an assigned place, not twice the same, and a clear needs a status.
    form.setCurrentPlaceRow(1);
    dialogs.expect(q("This place is not assigned yet."));
    form.tagPlace(3);
    form.setCurrentPlaceRow(0);
    dialogs.expect(q("This Place is not tagged as Disqualified"));
    form.tagPlace(0);
    dialogs.expect(q("Tag this Ahlete as DNS ?"), ui::Button::Yes);
    form.tagPlace(3);
    EXPECT_EQ(form.places()[0].status, 3);
    dialogs.expect(q("This Place is already tagged as DNS"));
    form.tagPlace(3);
    dialogs.expect(q("Clear this Disqualification ?"), ui::Button::Yes);
    form.tagPlace(0);
    EXPECT_EQ(form.places()[0].status, 0);
    EXPECT_EQ(form.places()[1].fileStatus, 4);

    // Clearing asks; a free place warns.
    dialogs.expect(q("Clear the Assignement ti this Lane ?"), ui::Button::Yes);
    QTest::mouseClick(form.btnClearAssignment, Qt::LeftButton);
    EXPECT_EQ(form.places()[0].athOrLane, 0);
    dialogs.expect(q("This Lane was not assigned yet."));
    QTest::mouseClick(form.btnClearAssignment, Qt::LeftButton);

    // A file without joins.
    const int loose = race(q("2#9#100m#M19#1#09:00#"));
    rank(loose, 1, "11.00");
    dialogs.expect(q("1 places added to EIF_JOIN_RANK."));
    dialogs.expectError(520034);
    TfrmEIF_JoinAsgnAths none(loose);
    none.load();
    EXPECT_TRUE(none.athletes().empty());
}

}  // namespace

namespace {

// Makes the database itself refuse a join, so that a failure in the middle of the writing can be
// brought about on demand.
class EifJoinFailureTest : public EifJoinTest {
protected:
    void SetUp() override
    {
        EifJoinTest::SetUp();
        // The exception has to exist before the trigger that names it can be created.
        poke(q("create exception E_REFUSED 'refused'"));
        // The condition on MATCH = 3 lets ordinary links and changes of status through. The test
        // can thus set up its link normally and fails just at the step that marks the race as
        // joined.
        poke(q("create trigger T_REFUSE_JOIN for EIF_RACE before update as begin"
               " if (new.MATCH = 3) then exception E_REFUSED; end"));
        refresh();
    }
};

TEST_F(EifJoinFailureTest, DoneThatFailsHalfWayKeepsTheLinkAndWritesNoJoins)
{
    ASSERT_TRUE(ZEifConnectRace(raceNo, heat1));
    ASSERT_TRUE(ZEifSetRaceStatus(raceNo, 3));
    answerSelection({heat1, heat2});
    // The preview is answered, then the last statement fails: the dialog stays open and the routine says so.
    EXPECT_FALSE(ZEifSelectJoinedEvents(raceNo, q("f"), q("2#1.1#100m#M19#8#09:00#"), heat1));
    // At least the preview and the report of the failure. They are cleared here as answered for.
    ASSERT_GE(popups.size(), 2u);
    popups.clear();
    // The join rows belong to the same unit of work as the refused update, so they must be gone
    // with it and the old link to heat 1 must stand.
    EXPECT_EQ(joins(raceNo), 0);
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), heat1);
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), 3);
    EXPECT_NE(raceColumn(raceNo, "MATCH").toInt(), 3);
}

TEST_F(EifJoinTest, TheAssignRoutineKeepsTheChosenOrder)
{
    ZRegWriteAppInt(kEifLastOrderKey, 0);
    joinHeats(raceNo);
    rank(raceNo, 1, "10.50");
    dialogs.expect(q("1 places added to EIF_JOIN_RANK."));
    dialogs.answerForm(q("TfrmEIF_JoinAsgnAths"), QDialog::Accepted, [](QDialog& form) {
        auto& dialog = dynamic_cast<TfrmEIF_JoinAsgnAths&>(form);
        EXPECT_TRUE(dialog.rbSurname->isChecked());
        // Clicking the other order sorts the list at once, and the choice is stored as 1 for the
        // next opening.
        dialog.rbNumber->click();
        EXPECT_EQ(dialog.athletes().front().number, q("101"));
        EXPECT_EQ(dialog.athletes().back().number, q("108"));
    });
    ZEifJoinAssignAthletes(raceNo);
    EXPECT_EQ(ZRegReadAppInt(kEifLastOrderKey), 1);
}

}  // namespace

#include "eif/import/EIF_Import.h"

namespace {

TEST_F(EifJoinTest, AJoinMadeAndAssignedInTheDialogsImportsIntoBothHeats)
{
    ZRegWriteAppInt(kEifLastOrderKey, 1);
    joinHeats(raceNo);
    rank(raceNo, 1, "10.50");
    rank(raceNo, 2, "10.60");
    dialogs.expect(q("2 places added to EIF_JOIN_RANK."));
    dialogs.answerForm(q("TfrmEIF_JoinAsgnAths"), QDialog::Accepted, [](QDialog& form) {
        auto& dialog = dynamic_cast<TfrmEIF_JoinAsgnAths&>(form);
        // Number order: 101 to 104 run in heat 1, 105 to 108 in heat 2.
        for (const char* number : {"106", "102"}) {
            dialog.edtNumber->setText(q(number));
            dialog.assign(false);
        }
    });
    ZEifJoinAssignAthletes(raceNo);
    refresh();
    dialogs.expect(q("Import the 2 Events of the joined results-file ?"), ui::Button::Yes)
        .expect(q("\r=====1.1 100m M19\r1 lanes were Imported\r=====1.2 100m M19\r1 lanes were Imported"));
    EXPECT_TRUE(ZEifImportJoinedRace(raceNo));
    // Reads back performance and heat in one string. Place 1 went to a runner of heat 2 and place
    // 2 to one of heat 1, so a mix-up of the heats would show.
    const auto result = [&](const char* number) {
        return peek(q("select h.PERFORMANCE || '/' || h.HEATNO from HEATPART h, ATHLETE a"
                      " where a.ATHLETENO = h.ATHLETENO and a.NUMBER = :N"),
                    {{"N", q(number)}})
            .toString();
    };
    EXPECT_EQ(result("106"), q("10.50/2"));
    EXPECT_EQ(result("102"), q("10.60/1"));
}

}  // namespace
