// The transferred-info screen and the starters menu, offscreen.
#include "ExportFixture.h"

#include "eif/export/ui/EIF_FolderAndInfoForm.h"
#include "eif/export/ui/PubCsvFileMenu.h"
#include "frame/ui/ZEdtNum.h"
#include "frame/ui/ZSlctFromBtns.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

using test::ExportTest;
using ui::Button;

// Drives the transfer-info screen and the starters menu through their real buttons and entry
// functions, then checks captions, return values and the files left on disk. Each test sets the
// meeting state in `cm` first, because the forms take their mode, folders and rows from it and
// from the stored settings. Next it queues on `dialogs` the message boxes and forms that the
// action will raise, in the order they appear, and only then clicks. `dialogs.allUsed()`
// afterwards proves that the queued messages really came up. Forms opened by the code under test
// are inspected in a callback, and others are built directly and filled with `setUp()`.
class ExportScreensTest : public ExportTest {};

TEST_F(ExportScreensTest, TheScreenShowsTheModeItsExtensionsAndTheFinishLynxPanelInFinishLynxOnly)
{
    struct Case {
        int mode;
        const char* name;
        const char* schedule;
        const char* starters;
        bool lynx;
    } cases[] = {
        // The mode is named as the settings screen names it: one spelling everywhere the user reads it.
        {eifTimeTronics, "Time-Tronics", "Schedule (.csv)", "Starters (.csv)", false},
        {eifSprintTimer, "SprintTimer", "Schedule (.txt)", "Starters (.txt)", false},
        {eifFinishLynx, "Finish Lynx", "Schedule (.sch)", "Starters (.evt)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode has to be in place before the screen is opened, since the captions and the
        // panel follow from it.
        cm.ELEC_TIME_MODE = c.mode;
        // The checks sit inside the callback, so a screen that never opened would pass without
        // running one of them; this flag closes that gap.
        bool shown = false;
        dialogs.answerForm(q("TfrmEIF_FolderAndInfo"), QDialog::Accepted, [&](QDialog& dialog) {
            auto& form = static_cast<TfrmEIF_FolderAndInfo&>(dialog);
            shown = true;
            EXPECT_EQ(form.pnlMode->text(), q(c.name));
            EXPECT_EQ(form.btnSchedule->text(), q(c.schedule));
            EXPECT_EQ(form.btnStarters->text(), q(c.starters));
            // `isHidden()` reports the panel's own state and does not depend on its parent being
            // on screen, as `isVisible()` would.
            EXPECT_EQ(!form.pnlFinishLynx->isHidden(), c.lynx);
            EXPECT_EQ(form.mmoFolder->toPlainText(), exportFolder());
        });
        ZEifManageTransferredInfo();
        EXPECT_TRUE(shown);
    }
}

TEST_F(ExportScreensTest, TheScheduleButtonWritesAndOffersTheViewer)
{
    cm.ELEC_TIME_MODE = eifFinishLynx;
    TfrmEIF_FolderAndInfo form;
    form.setUp();
    // The path is joined without a separator, so `exportFolder()` has to end in a slash.
    const QString path = exportFolder() + q("Schedule.sch");
    // Two questions follow one click: Yes lets the file be written, and No to the second keeps a
    // viewer from being started.
    dialogs.expect(q("Export Schedule for the Meeting to :\r") + path + q("\r\rContinue ?"), Button::Yes)
        .expect(q("The Schedule for the entire Meeting was saved to :\r") + path + q("\r\rDo you want to view the file ?"),
                Button::No);
    form.btnSchedule->click();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_TRUE(readAll(path).startsWith(";Event,Round,Heat\r\n1,1,1\r\n"));

    // A missing export folder is the numbered error, and nothing is written.
    ZRegWriteApp(kEifExportFolderKey, home.path() + q("/gone/"));
    // The setting changed after `setUp()` and the form is not set up again, so the command has to
    // look up the folder at the click to raise this error.
    dialogs.expectError(450132);
    form.btnSuggestedNames->click();
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ExportScreensTest, TheStartersButtonOpensTheTimingFaceOnTheExportFolder)
{
    cm.ELEC_TIME_MODE = eifFinishLynx;
    TfrmEIF_FolderAndInfo screen;
    screen.setUp();
    bool shown = false;
    // The answer is registered under the form's class name, and the cast in the callback relies on
    // that name: a different form under it would make the cast invalid.
    dialogs.answerForm(q("TfrmPubCsvFileMenu"), QDialog::Accepted, [&](QDialog& dialog) {
        auto& menu = static_cast<TfrmPubCsvFileMenu&>(dialog);
        shown = true;
        EXPECT_EQ(menu.windowTitle(), q("Transferring Starters Menu"));
        EXPECT_EQ(menu.mmoFolder->toPlainText(), exportFolder());
        EXPECT_TRUE(menu.grpPublishing->isHidden());
        EXPECT_FALSE(menu.grpElecStarters->isHidden());
        EXPECT_FALSE(menu.chkOnlyCurrentEvent->isEnabled());
        EXPECT_EQ(menu.lblEventCount->text(), q("5 Events"));
        // A fatal check, because `item(0, 0)` is a null pointer in an empty table. It leaves only
        // the callback, not the whole test.
        ASSERT_EQ(menu.grdProgram->rowCount(), 5);
        EXPECT_EQ(menu.grdProgram->item(0, 0)->text(), q("1.1"));
        EXPECT_EQ(menu.grdAthletes->rowCount(), 4);
        // Moving in the program list shows that row's starters.
        menu.grdProgram->selectRow(4);
        // Rows count from 0, so row 4 is the last of the five. The menu object has to move along
        // with the grid, and the athletes grid goes from 4 rows to 8.
        EXPECT_EQ(menu.menu().current(), 4);
        EXPECT_EQ(menu.grdAthletes->rowCount(), 8);
        EXPECT_EQ(menu.lblAthleteCount->text(), q("8"));
    });
    screen.btnStarters->click();
    EXPECT_TRUE(shown);

    // A timing folder that does not exist: the warning, and no menu.
    dialogs.expect(q("The folder does not exist:\r") + home.path() + q("/gone/"));
    EXPECT_FALSE(ZPubElecStarters(home.path() + q("/gone/")));
    EXPECT_TRUE(dialogs.allUsed());
}

// Settings that name the import folder as the export folder too (here through a link): every command of the
// transfer screen and of the starters menu refuses with the settings' warning, and no file for the timing system
// reaches the folder whose files are loaded as results.
TEST_F(ExportScreensTest, NoFileForTheTimingSystemIsWrittenIntoTheImportFolder)
{
    cm.ELEC_TIME_MODE = eifFinishLynx;
    const QString link = home.path() + q("/results-link/");
    // `cleanPath` drops the trailing slash, since the link has to be created under a plain name,
    // while the setting keeps the slash.
    ASSERT_TRUE(QFile::link(QDir::cleanPath(importFolder()), QDir::cleanPath(link)));
    ZRegWriteApp(kEifExportFolderKey, link);
    // The expected text is built from the import folder although the setting names the link, so
    // the two must be recognised as one folder through the link.
    const QString refusal = ZEifSameFoldersText(importFolder());

    TfrmEIF_FolderAndInfo screen;
    screen.setUp();
    bool menuOpened = false;
    // Registered only to notice a menu that opens: the flag must still be false after the loop.
    dialogs.answerForm(q("TfrmPubCsvFileMenu"), QDialog::Accepted, [&](QDialog&) { menuOpened = true; });
    for (QPushButton* button :
         {screen.btnSchedule, screen.btnSuggestedNames, screen.btnTeamsAfl, screen.btnLynxPpl, screen.btnStarters}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // One refusal is queued per button, so a command that stays silent is caught in its own
        // round, under the name given by the trace.
        dialogs.expect(refusal);
        button->click();
        EXPECT_TRUE(dialogs.allUsed());
    }
    EXPECT_FALSE(menuOpened);

    // The menu's own commands on such a folder.
    TPubCsvMenu::Options options = timingFace();
    options.folder = link;
    TPubCsvMenu menu(options);
    menu.setFilter(false, 1);
    // More than one item is needed for the commands that print all of them to mean anything here.
    ASSERT_GT(menu.count(), 1);
    dialogs.expect(refusal);
    EXPECT_FALSE(menu.printStartersForOneEvent());
    dialogs.expect(refusal);
    EXPECT_FALSE(menu.printAllStartersToOneFile());
    // The order matters: the user is asked first, and the folder is refused only after Yes.
    dialogs.expectPrefix(q("Print Starters for all "), Button::Yes).expect(refusal);
    QString path;
    EXPECT_FALSE(menu.printAllToOneFile(path));
    // With several items in the menu but a single refusal queued, the warning may come only once
    // for the whole run; the closing summary then counts 0 files.
    dialogs.expectPrefix(q("Print Starters for all "), Button::Yes)
        .expect(refusal)
        .expectPrefix(q("Printed Starters for 0 of "));
    EXPECT_EQ(menu.printAllToSeparateFiles().written, 0);
    EXPECT_TRUE(dialogs.allUsed());

    // The names are joined into one string so that a failure prints the stray files.
    EXPECT_EQ(filesIn(importFolder()).join(q(", ")).toStdString(), "");
}

TEST_F(ExportScreensTest, TheDayChoiceAndTheAllEventsCommand)
{
    cm.ELEC_TIME_MODE = eifFinishLynx;
    // One of the five items moves to day 0, which gives the meeting two days: three buttons (all,
    // 0 and 1) and 4 items left on day 1.
    change(q("update PROGRAM set DAY_SEQ = 0 where PROGRAMNO = :P"), {{q("P"), programOf(1, 1)}});
    TfrmPubCsvFileMenu form(timingFace());
    ASSERT_TRUE(form.setUp(false));
    const QList<QRadioButton*> days = form.grpDays->findChildren<QRadioButton*>();
    ASSERT_EQ(days.size(), 3);  // All, 0, 1
    // Index 2 is the button for day 1, because the first one stands for all days. The click has to
    // reach the form, its menu object and the grid.
    days.at(2)->click();
    EXPECT_EQ(form.chosenDay(), 1);
    EXPECT_EQ(form.menu().day(), 1);
    EXPECT_EQ(form.grdProgram->rowCount(), 4);

    const QString path = exportFolder() + q("LynxDay1.evt");
    dialogs.answerForm(q("TfrmSlctFromBtns"), QDialog::Accepted, [](QDialog& dialog) {
        auto& choice = static_cast<TfrmSlctFromBtns&>(dialog);
        // Stops the callback before `btns[0]` is touched if the buttons are not there.
        ASSERT_EQ(choice.btns.size(), 3u);
        EXPECT_EQ(choice.btns[0]->text(), QStringLiteral("Print to ONE file"));
        choice.btns[0]->click();
    });
    dialogs.expect(q("Print Starters for all 4 Items for day Day1 to one file ?"), Button::Yes)
        .expect(q("Do you want to view the file:\r") + path + q(" ?"), Button::No);
    form.btnPrintStartersAll->click();
    EXPECT_TRUE(dialogs.allUsed());
    // The whole schedule begins with 1,1,1, but that heat was moved to day 0, so the file for day
    // 1 begins with heat 2.
    EXPECT_TRUE(readAll(path).startsWith("1,1,2,"));

    dialogs.expectError(510872);
    // The choice form has only three buttons, so 7 cannot come from a click; the handler is called
    // directly to reach its error.
    form.printStartersAllChoice(7);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ExportScreensTest, TheStartSheetDayIsAskedOnlyForAMeetingOfSeveralDays)
{
    cm.DAY_COUNT = 3;
    dialogs.answerForm(q("TfrmEditNumber"), QDialog::Accepted, [](QDialog& dialog) {
        auto& form = static_cast<TfrmEditNumber&>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Print Startsheets for a day"));
        form.edtNum->setText(QStringLiteral("2"));
    });
    // Starts at 0 so that the 2 checked below can only come from the number typed into the form.
    int day = 0;
    EXPECT_TRUE(ZEifAskStartSheetDay(day));
    EXPECT_EQ(day, 2);
    dialogs.answerForm(q("TfrmEditNumber"), QDialog::Rejected);
    EXPECT_FALSE(ZEifAskStartSheetDay(day));
}

TEST_F(ExportScreensTest, TheUnattendedRunWritesTheRowsFileAndGivesItsPath)
{
    QString fileName;
    // No dialog is queued for this call: the path comes back through `fileName`, with item 4
    // padded to 0004 in the name.
    EXPECT_TRUE(ZPubCsvFileMenu(true, programOf(4, 0), false, fileName, false, QString(), false));
    EXPECT_EQ(fileName, startersFolder() + q("Starters_0004_800mMen19_F0.csv"));
    EXPECT_TRUE(readAll(fileName).startsWith("\"Seq\",\"Item\""));

    // Without a valid folder nothing is shown or written.
    ZRegWriteApp(kPubResultsSubject, QString());
    dialogs.expect(q("The folder for publishing CSV Results is not valid.\rSelect the folder below."));
    // Still holds the path of the first run, which would defeat the check that a refused run gives
    // none.
    fileName.clear();
    EXPECT_FALSE(ZPubCsvFileMenu(true, programOf(4, 0), true, fileName, false, QString(), false));
    EXPECT_TRUE(fileName.isEmpty());
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ExportScreensTest, ThePublishingFaceAndTheTeamTotalsRefusals)
{
    TfrmPubCsvFileMenu form(publishingFace(false));
    ASSERT_TRUE(form.setUp(false));
    // The reverse of the timing face: here the publishing group shows and the starters group is
    // hidden.
    EXPECT_FALSE(form.grpPublishing->isHidden());
    EXPECT_TRUE(form.grpElecStarters->isHidden());
    EXPECT_TRUE(form.chkOneLineHeaders->isHidden());
    EXPECT_EQ(form.windowTitle(), q("CSV Publishing Menu"));
    EXPECT_EQ(form.grdProgram->rowCount(), 6);

    // Declined: nothing is written and the writers are not reached.
    dialogs.expect(q("Print the TeamTotals to\r") + resultsFolder() + q("TeamTotals.csv ?"), Button::No);
    form.btnPrintTeamTotals->click();
    // A meeting without a team score basis: its note, and no question.
    cm.TEAMSCOREBASIS = 0;
    dialogs.expectPrefix(QString());
    // The same form is clicked again without another `setUp()`, so the score basis has to be read
    // at the click.
    form.btnPrintTeamTotals->click();
    EXPECT_TRUE(dialogs.allUsed());
    // Checked after both clicks, so it covers the declined question as well as the missing basis.
    EXPECT_FALSE(QFile::exists(resultsFolder() + q("TeamTotals.csv")));
}

TEST_F(ExportScreensTest, TheHiddenHelpOfPrintingInBlocks)
{
    TfrmPubCsvFileMenu form(publishingFace(false));
    ASSERT_TRUE(form.setUp(false));
    EXPECT_TRUE(form.hlpPrintInBlocks->isHidden());
    // `click()` works on a hidden button as long as it is enabled, which is how the test reaches
    // this help.
    form.hlpPrintInBlocks->click();
    const test::ShownPopup help = takePopup();
    // The popup is compared line by line, blank lines and spelling included, so a change to the
    // wording has to be made here too.
    EXPECT_EQ(help.lines,
              (QStringList{q("PRINT IN BLOCKS"), QString(), q("THIS OPTION MIGHT BE DEPRECATED SOON"), QString(),
                           q("The normal \"Print CSV\" will print the Item header and content (2 lines),"),
                           q("and the the Athletes with a header,"), QString(),
                           q("If you print it in blcoks, neither the Item-line or Athletes will have a header,"),
                           q("and the Item-line will be inserted every 8 lines,"),
                           q("and the Athlete name and surname will be in one column,"),
                           q("and after the last block, it will add empty Athlete-lines to fill up the last page.")}));
}

TEST_F(ExportScreensTest, TheHelpTexts)
{
    const TEifHelpText rules = ZEifHelpFileNameRulesText();
    EXPECT_EQ(rules.title, q("RULES FOR ELECTRONIC TIME RESULT FILES"));
    // Fatal because the next check reads index 56, the last of the 57 lines.
    ASSERT_EQ(rules.lines.size(), 57);
    EXPECT_EQ(rules.lines.at(56), q("13 3000m FS; Includes Item 14-males.txt"));
    // Set before the text is requested, because the folder help is worded for the current mode.
    cm.ELEC_TIME_MODE = eifFinishLynx;
    const TEifHelpText folders = ZEifHelpFoldersText();
    EXPECT_EQ(folders.title, q("FOLDERS FOR IMPORTING FINISH LYNX FILES"));
    EXPECT_EQ(folders.lines.size(), 15);
    EXPECT_TRUE(folders.lines.contains(q("       ") + importFolder() + q(" : Eletronic Timing post the results")));
    // The help speaks of the mode's own result files.
    const QString all = folders.lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(q("(1).lif\""))) << all.toStdString();
    EXPECT_TRUE(all.contains(q("handles Finish Lynx files")));
    // `.txt` is the extension of the SprintTimer mode, so finding it here would mean another
    // mode's wording had slipped in; the full text is printed on failure.
    EXPECT_FALSE(all.contains(q(".txt"))) << all.toStdString();
    EXPECT_FALSE(all.contains(q("TimeTronics")));
    EXPECT_EQ(ZEifHelpGendersAndAgesText().lines.size(), 5);
}

}  // namespace
