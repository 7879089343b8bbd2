// The duplicate files dialog on the demo meeting: the marks and the state box, what "Accept" writes in
// one transaction, the checks of a new program row, and the form driven offscreen.
#include "EifImportFixture.h"

#include "eif/EIF_FolderAndInfo.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/ui/EIF_DuplicateFiles.h"
#include "eif/import/ui/EIF_SelectEvent.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "support/TestEnvironment.h"
#include "support/TextFit.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using ui::Button;

// Two heats of the first event serve as program rows: heat1 holds the competing files and heat2 is
// the free row that a race can move to. The member home has to stay declared above homeEnv,
// because members are initialised in that order and homeEnv takes its value from home.path().
class EifDuplicatesTest : public test::EifTest {
protected:
    void SetUp() override
    {
        EifTest::SetUp();
        heat1 = programOf(1, 1);
        heat2 = programOf(1, 2);
        poke(q("update MEETING set ELEC_FOLDER = '20240316_ABCDEFG' where MEETINGNO = :M"), {{"M", demo.meetingNo}});
        refresh();
    }
    // A race linked to the program row with the status.
    int linked(int programNo, int status, const char* fileName = "1.1 100m M19.txt", int copyNo = 0)
    {
        // The defaults give two calls with the same arguments the same info and file name, which
        // is what a duplicate needs. The tests that care about the name or the copy number pass
        // their own.
        const int raceNo = race(ZEifMakeInfo(q("1.1"), q("100m"), q("M19"), 4, q("09:00"), QString()), 0, q(fileName), copyNo);
        EXPECT_TRUE(ZEifConnectRace(raceNo, programNo));
        // The status is set after the link, so it is what the race ends with whatever connecting
        // does to it. EXPECT is used and not ASSERT because an ASSERT cannot return from a
        // function that yields a value.
        EXPECT_TRUE(ZEifSetRaceStatus(raceNo, status));
        refresh();
        return raceNo;
    }
    int column(int raceNo, const char* name) { return raceColumn(raceNo, name).toInt(); }
    void click(QDialog& form, const char* button)
    {
        QTest::mouseClick(form.findChild<QPushButton*>(q(button)), Qt::LeftButton);
    }
    // The cast is to a reference, so a form of another class throws std::bad_cast here and does
    // not go on as a null pointer.
    TfrmEIF_DuplicateFiles& dialog(QDialog& form) { return dynamic_cast<TfrmEIF_DuplicateFiles&>(form); }

    int heat1 = 0;
    int heat2 = 0;
    QTemporaryDir home;
    test::ScopedEnv homeEnv{"HOME", home.path()};
};

TEST_F(EifDuplicatesTest, ReplaceAndUseOneFileOnTheFormThenAccept)
{
    const int first = linked(heat1, eif::RaceMatched);
    const int second = linked(heat1, eif::RaceMatched, "1.1 100m M19 (2).txt");
    // A race of another meeting on the same program number is not listed.
    const int foreign = race(q(""), 3);
    // The foreign race shares the program number heat1 but sits in another meeting. The dialog
    // must therefore list two rows and not three, and accepting must leave its status at 3.
    poke(q("update EIF_RACE set MEETINGNO=:M, PROGRAM_PROGNO=:P where RACENO=:R"),
         {{"M", demo.meetingNo + 1000}, {"P", heat1}, {"R", foreign}});
    refresh();

    QStringList states;
    // Each state box reads at a glance, in sunlight too.
    const auto readable = [](const QLineEdit& box) {
        return test::contrastRatio(box.palette().color(QPalette::Text), box.palette().color(QPalette::Base)) >= 4.5;
    };
    // The questions are scripted before the form runs and in the order of the clicks below:
    // btnReplace asks the first, btnImport the second.
    dialogs.expect(q("Tag this Race as \"Replaced\".  The File will be tagged when you click \"Accept\"."), Button::Yes)
        .expect(q("Tag this file as the one to use for this Event (\"Matched\").\rIt will be tagged when you \"Accept\" this screen;\rthen import it with \"Import\"."),
                Button::Yes);
    dialogs.answerForm(q("TfrmEIF_DuplicateFiles"), QDialog::Accepted, [&](QDialog& form) {
        TfrmEIF_DuplicateFiles& d = dialog(form);
        EXPECT_EQ(form.windowTitle(), q("Duplicate Electronic Files for the same Event"));
        // A failing ASSERT leaves only this lambda. The form is still closed and the checks after
        // ZEifEditDuplicates still run.
        ASSERT_EQ(d.rows().size(), 2u);
        EXPECT_EQ(d.edtSqDotHt->text(), q("1.1"));
        EXPECT_EQ(d.edtRunInLanes->text(), q("_IS_"));
        // Three readings are collected. Two matched races on one row give WRONG, marking the first
        // as replaced leaves one matched and gives Ok, and choosing the second to use keeps it at
        // Ok.
        states << d.edtDupDtaus->text();
        EXPECT_TRUE(readable(*d.edtDupDtaus)) << "WRONG";
        d.setCurrentRow(0);
        click(form, "btnReplace");
        states << d.edtDupDtaus->text();
        EXPECT_TRUE(readable(*d.edtDupDtaus)) << "Ok";
        d.setCurrentRow(1);
        click(form, "btnImport");
        states << d.edtDupDtaus->text();
        EXPECT_EQ(d.grdRace->item(0, 4)->text(), q("Replaced"));
        EXPECT_EQ(d.grdRace->item(1, 4)->text(), q("Matched"));
        EXPECT_EQ(d.edtDupDtaus->palette().color(QPalette::Base), QColor(0, 128, 0));
    });
    ZEifEditDuplicates(heat1, ZEifMakeInfo(q("1.1"), q("100m"), q("M19"), 4, q("09:00"), QString()), true);
    EXPECT_EQ(states, (QStringList{q("WRONG"), q("Ok"), q("Ok")}));
    // "Import" marks the file to use; nothing was imported.
    EXPECT_EQ(column(first, "STATUS"), eif::RaceReplaced);
    EXPECT_EQ(column(second, "STATUS"), eif::RaceMatched);
    EXPECT_EQ(column(first, "PROGRAM_PROGNO"), heat1);
    EXPECT_EQ(column(second, "PROGRAM_PROGNO"), heat1);
    EXPECT_EQ(column(second, "C_DUPLICATE"), eif::DuplicateResolved);
    EXPECT_EQ(column(foreign, "STATUS"), 3);
}

TEST_F(EifDuplicatesTest, CancelAndNoLeaveEverythingAsItWas)
{
    const int first = linked(heat1, eif::RaceMatched);
    linked(heat1, eif::RaceMatched);
    dialogs.expect(q("Disconnect ?"), Button::No);
    dialogs.answerForm(q("TfrmEIF_DuplicateFiles"), QDialog::Rejected, [&](QDialog& form) {
        click(form, "btnIgnore");
        // A new status of -1 means no mark. Answering No must leave it so, and the next line then
        // sets a mark by hand to show that a rejected form writes none of its marks.
        EXPECT_EQ(dialog(form).races()[0].newStatus, -1);
        dialog(form).races()[0].newStatus = eif::RaceIgnore;  // marked, then cancelled
    });
    ZEifEditDuplicates(heat1, QString(), false);
    EXPECT_EQ(column(first, "STATUS"), eif::RaceMatched);
    EXPECT_EQ(column(first, "PROGRAM_PROGNO"), heat1);
}

TEST_F(EifDuplicatesTest, StateCountsOnlyTheRacesThatStay)
{
    // The fields of a TRace here are race number, status, new status and new program, with -1 for
    // no change. In the third case race 2 leaves for row 77 and race 3 turns from 3 to 2, so one
    // race with status 3 is left among the two that stay: Ok. In the fourth only race 1 stays, so
    // nothing is duplicated.
    const struct {
        std::vector<TRace> races;
        const char* text;
    } cases[] = {
        {{{1, 3, -1, -1}, {2, 2, -1, -1}}, "Ok"},
        {{{1, 3, -1, -1}, {2, 3, -1, -1}}, "WRONG"},
        {{{1, 3, -1, -1}, {2, 3, -1, 77}, {3, 3, 2, -1}}, "Ok"},
        {{{1, 3, -1, -1}, {2, 3, -1, 77}}, "No Dulicates"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZEifDuplicateState(c.races).text, q(c.text));
    }
    // When the last race leaves too, no race stays on the row. That is reported as an error, yet
    // the state still comes back with a text and a colour.
    dialogs.expectError(466922);
    const TEifDuplicateState none = ZEifDuplicateState({{1, 3, -1, 77}});
    EXPECT_EQ(none.text, q("No Dulicates"));
    EXPECT_EQ(none.colour, QColor(255, 255, 0));
}

TEST_F(EifDuplicatesTest, TheSameNewHeatForTwoRacesGoesToTheFirstOnly)
{
    const int first = linked(heat1, eif::RaceMatched);
    const int second = linked(heat1, eif::RaceMatched);
    const int third = linked(heat1, eif::RaceMatched);
    dialogs.expect(q("The select OTHER program is already connected to another file."))
        .expect(q("The program will not be changed because the new one is invalid.\r\rThis could happen if you selected the same new program for two Files."))
        .expect(q("Try to connect to the SAME event"))
        .expect(q("The program will not be changed because the new one is invalid.\r\rThis could happen if you selected the same new program for two Files."));
    // The marks are worked through in order. The first race takes heat2, so the second finds it
    // occupied and stays on heat1. The third names the row it is already on, which is refused as
    // well. Each refusal shows two boxes, but the call still returns true because refused moves do
    // not make the writing fail.
    EXPECT_TRUE(ZEifWriteDuplicateMarks(heat1, {{first, 3, -1, heat2}, {second, 3, -1, heat2}, {third, 3, 3, heat1}}));
    EXPECT_EQ(column(first, "PROGRAM_PROGNO"), heat2);
    EXPECT_EQ(column(first, "STATUS"), eif::RaceNew);  // moved without a new status
    EXPECT_EQ(column(second, "PROGRAM_PROGNO"), heat1);
    EXPECT_EQ(column(third, "STATUS"), eif::RaceMatched);
    EXPECT_EQ(column(third, "PROGRAM_PROGNO"), heat1);
}

TEST_F(EifDuplicatesTest, AcceptIsOneTransaction)
{
    const int first = linked(heat1, eif::RaceMatched);
    const int second = linked(heat1, eif::RaceMatched);
    poke(q("create exception E_NO_REPLACE 'not this one'"));
    // The trigger refuses one change only, status 2 on the second race. The first race's change to
    // status 1 is acceptable by itself, so finding it still matched afterwards shows that it was
    // undone together with the second.
    poke(q("create trigger T_NO_REPLACE for EIF_RACE before update as begin"
           " if (new.RACENO = ") + QString::number(second) + q(" and new.STATUS = 2) then exception E_NO_REPLACE; end"));
    refresh();
    EXPECT_FALSE(ZEifWriteDuplicateMarks(heat1, {{first, 3, 1, -1}, {second, 3, 2, -1}}));
    takePopup();
    EXPECT_EQ(column(first, "STATUS"), eif::RaceMatched);
    EXPECT_EQ(column(first, "PROGRAM_PROGNO"), heat1);
}

TEST_F(EifDuplicatesTest, ViewAthletesShowsTheFileTheMonitorStored)
{
    // The race carries the name 1.1.txt and copy number 2, and the file laid down below is called
    // "1.1 (2).txt". The viewer can open only if the form builds the stored name from both.
    linked(heat1, eif::RaceMatched, "1.1.txt", 2);
    const QString replaced = ZEifCopyFolder(eifReplacedFolder);
    ASSERT_TRUE(QDir().mkpath(replaced));
    QFile copy(replaced + q("1.1 (2).txt"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("1\t3\t10.85\r\n");
    // Closing flushes the buffered line to disk before the form opens the file.
    copy.close();
    QString shown;
    // The viewer opens from inside the click on btnViewParts, while the duplicates form is still
    // running, so its answer has to be scripted before ZEifEditDuplicates is called.
    dialogs.answerForm(q("TfrmShowFile"), QDialog::Accepted, [&](QDialog& form) { shown = form.windowTitle(); });
    dialogs.answerForm(q("TfrmEIF_DuplicateFiles"), QDialog::Rejected, [&](QDialog& form) { click(form, "btnViewParts"); });
    ZEifEditDuplicates(heat1, QString(), true);
    EXPECT_EQ(shown, q("Race-file"));
}

TEST_F(EifDuplicatesTest, SelectADifferentEventChecksTheChoice)
{
    const int first = linked(heat1, eif::RaceMatched);
    linked(heat1, eif::RaceMatched);
    dialogs.answerForm(q("TfrmEIF_DuplicateFiles"), QDialog::Accepted, [&](QDialog& form) {
        // The answer for the inner form is registered within the outer form's callback, ahead of
        // the click that opens it. Row selection goes through ZEifSelectEventStartRow, so the test
        // does not depend on where heat2 stands in the list.
        dialogs.answerForm(q("TfrmEIF_SelectEvent"), QDialog::Accepted, [&](QDialog& select) {
            auto& s = dynamic_cast<TfrmEIF_SelectEvent&>(select);
            s.setCurrentRow(ZEifSelectEventStartRow(s.rows(), heat2));
        });
        dialog(form).setCurrentRow(0);
        click(form, "btnSelectEvent");
        EXPECT_EQ(dialog(form).races()[0].newProgram, heat2);
        // The state box already counts the pending move: with the first race bound for heat2, one
        // race is left on heat1. The database follows only when the form is accepted.
        EXPECT_EQ(dialog(form).edtDupDtaus->text(), q("No Dulicates"));
    });
    ZEifEditDuplicates(heat1, QString(), true);
    EXPECT_EQ(column(first, "PROGRAM_PROGNO"), heat2);
}

}  // namespace
