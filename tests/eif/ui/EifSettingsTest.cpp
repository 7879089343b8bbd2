// The timing settings: Accept's checks, what is stored, and the settings screen driven offscreen.
#include "EifFixture.h"

#include "eif/ui/EIF_SettingsForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QScopeGuard>
#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

using test::EifTest;

// Adds to the fixture what the screen tests need: the mode as stored in the database, the screen
// itself, and its widgets found by object name and clicked.
class SettingsTest : public EifTest {
protected:
    // Reads the database and not cm, because the two differ while the screen is open: a clicked
    // mode goes into cm at once and into the table on Accept. A null column would read as 0.
    int storedMode()
    {
        return peek(QStringLiteral("select ELEC_TIME_MODE from MEETING where MEETINGNO = :M"),
                    {{QStringLiteral("M"), demo.meetingNo}})
            .toInt();
    }
    // The settings screen as the option opens it, shown offscreen; a meeting without a folder name
    // yet opens it without any box.
    std::unique_ptr<TfrmEIF_Settings> open()
    {
        // The form fills its fields in setUp(), so a test has to write its settings before it
        // calls open().
        auto form = std::make_unique<TfrmEIF_Settings>();
        form->setUp();
        form->show();
        return form;
    }
    template <typename W>
    static W* child(QWidget& form, const char* name)
    {
        // Finds the widget by type and object name, so renaming one in the form breaks these
        // tests. A miss is recorded by EXPECT, since ASSERT cannot be used in a function that
        // returns a value, and the null pointer still goes back to the caller.
        W* w = form.findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Takes the common base class of buttons, so one helper serves radio buttons, check boxes,
    // push buttons and tool buttons.
    static void click(QWidget& form, const char* name) { QTest::mouseClick(child<QAbstractButton>(form, name), Qt::LeftButton); }
};

// Feeds inputs directly to the check behind Accept, without the screen. A row with a warning must
// be refused with that box, and a row without one accepted.
TEST_F(SettingsTest, AcceptChecksTheFoldersAndThePrefixOnlyWithATimingSystem)
{
    const QString missing = home.path() + "/nowhere/";
    struct Case {
        const char* what;
        TEifSettingsInput input;
        QString warning;  // empty: accepted
    };
    // The fields are the mode, import folder, export folder, auto print, prefix filter and prefix.
    // The first row lacks both folders and has the filter ticked without a prefix, yet passes,
    // because mode 0 skips these checks. A prefix of 0 or of blanks counts as none.
    const Case cases[] = {
        {"no timing system needs nothing", {0, QString(), QString(), false, true, QString()}, {}},
        {"all in order", {1, importFolder(), exportFolder(), true, true, "A"}, {}},
        {"no import folder", {2, missing, exportFolder(), false, false, {}}, "The folder does not exist:\r" + missing},
        {"no export folder", {3, importFolder(), QString(), false, false, {}}, "The folder does not exist:\r"},
        {"prefix 0", {1, importFolder(), exportFolder(), false, true, "0"}, "Enter a prefix filter."},
        {"prefix blanks", {1, importFolder(), exportFolder(), false, true, "  "}, "Enter a prefix filter."},
        {"no filter, no prefix", {1, importFolder(), exportFolder(), false, false, ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty warning means that no box is announced for the row.
        if (!c.warning.isEmpty())
            dialogs.expect(c.warning);
        EXPECT_EQ(ZEifSettingsAcceptable(c.input), c.warning.isEmpty());
    }
}

// One folder for both would have the monitor load the files written for the timing system as its results:
// refused however the folder is written, as the file system resolves it.
TEST_F(SettingsTest, AcceptRefusesOneFolderForImportAndExportHoweverItIsWritten)
{
    const QString results = importFolder();
    const QString link = home.path() + "/results-link";
    // The link points at the folder the fixture made for the results, so both paths lead to the
    // same existing folder.
    ASSERT_TRUE(QFile::link(home.path() + "/timer/results", link));
    struct Case {
        const char* what;
        QString exportFolder;
    };
    // The third spelling goes through setup and back: timer/./setup/../results/ is timer/results.
    // It differs from the import folder as text but not as a place.
    const Case cases[] = {
        {"the same text", results},
        {"without the trailing slash", home.path() + "/timer/results"},
        {"with . and ..", home.path() + "/timer/./setup/../results/"},
        {"through a link", link + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.expect(ZEifSameFoldersText(results));
        EXPECT_FALSE(ZEifSettingsAcceptable({1, results, c.exportFolder, false, false, {}}));
        EXPECT_TRUE(dialogs.allUsed());
    }
    // Two counterparts: different folders pass with a timing system, and the same folder twice
    // passes without one.
    EXPECT_TRUE(ZEifSettingsAcceptable({2, results, exportFolder(), false, false, {}}));
    EXPECT_TRUE(ZEifSettingsAcceptable({0, results, results, false, false, {}})) << "no timing system needs no folders";

    // Folders that do not exist (yet) count by their cleaned absolute paths.
    EXPECT_TRUE(ZEifSameFolder(home.path() + "/gone/a/../b", home.path() + "/gone/b/"));
    // Guards against an answer that takes any two missing folders for the same one; above, a/../b
    // and b clean to one path, here a and b do not.
    EXPECT_FALSE(ZEifSameFolder(home.path() + "/gone/a/", home.path() + "/gone/b/"));
    EXPECT_FALSE(ZEifSameFolder(QString(), QString())) << "a folder never chosen is no folder";
    EXPECT_EQ(ZEifSameFoldersText(results).toStdString(),
              "The Import Folder and the Export Folder are the same folder:\r" + results.toStdString()
                  + "\r\rThe files this program writes for the Electronic Timer would be loaded as results.\r"
                    "Please select two different folders.");
}

// One folder reached by two paths that no link explains (a second mount of it here; a file system that ignores
// case does the same with "Results" and "results") is one folder too.
TEST_F(SettingsTest, OneFolderMountedUnderAnotherPathIsOneFolder)
{
    // The import folder is mounted a second time. Resolving links leaves two different paths, so
    // comparing resolved paths would not be enough to see one folder.
    const QString results = importFolder();
    const QString mounted = home.path() + "/mounted";
    ASSERT_TRUE(QDir().mkpath(mounted));
    const QByteArray target = QFile::encodeName(mounted);
    // Mounting needs rights that a test run may not have; the test is then skipped, not failed.
    if (::mount(QFile::encodeName(results).constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot mount a folder here: " << std::strerror(errno);
    // Set up after the mount has succeeded, and run at the end of the test body, before the
    // fixture removes its temporary folder. MNT_DETACH takes the mount away even if something
    // still uses it.
    const auto unmount = qScopeGuard([&] { ::umount2(target.constData(), MNT_DETACH); });

    EXPECT_TRUE(ZEifSameFolder(results, mounted + "/"));
    EXPECT_TRUE(ZEifSameFolder(mounted, results));
    // The other direction: a mounted path must not match a folder it does not show.
    EXPECT_FALSE(ZEifSameFolder(mounted + "/", exportFolder()));
    dialogs.expect(ZEifSameFoldersText(results));
    EXPECT_FALSE(ZEifSettingsAcceptable({1, results, mounted + "/", false, false, {}}));
    EXPECT_TRUE(dialogs.allUsed());
}

// On the screen: Accept with the export folder chosen as the import folder's link warns, stays open and stores
// nothing of its own; another export folder is then accepted.
TEST_F(SettingsTest, TheScreenStaysOpenOnOneFolderForBothUntilAnotherIsChosen)
{
    const QString link = home.path() + "/results-link";
    ASSERT_TRUE(QFile::link(home.path() + "/timer/results", link));
    // Starts ticked, so that the click below switches it off and a value stored too early would be
    // seen as 0.
    ZRegWriteAppInt(kEifAutoPrintKey, 1);
    const QString other = home.path() + "/timer/other";
    ASSERT_TRUE(QDir().mkpath(other));
    // The three answers are used up in order: the link for the first Select, the warning for the
    // first Accept, the other folder for the second Select.
    dialogs.expectFile(link);
    dialogs.expect(ZEifSameFoldersText(importFolder()));
    dialogs.expectFile(other);
    // The function given here drives the dialog while ZEifEditSettings below has it open; it is
    // set up before that call, which would otherwise wait for a user.
    dialogs.answerForm(QStringLiteral("TfrmEIF_Settings"), QDialog::Accepted, [&](QDialog& dialog) {
        click(dialog, "rdoMode2");
        click(dialog, "chkAutoPrint");
        click(dialog, "btnSelectExportEtFolder");
        click(dialog, "btnAccept");
        // Rejected is also the result of a dialog that is still open, so this shows that the first
        // Accept did not accept.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << "the screen stays";
        EXPECT_EQ(storedMode(), 1) << "nothing is stored by a refused Accept";
        EXPECT_EQ(ZRegReadAppInt(kEifAutoPrintKey), 1);
        click(dialog, "btnSelectExportEtFolder");
        click(dialog, "btnAccept");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(ZEifEditSettings());
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(storedMode(), 2);
    // The folder was chosen without a trailing slash and is stored with one.
    EXPECT_EQ(ZRegReadApp(kEifExportFolderKey), other + "/");
    // The tick removed before the refused Accept is still removed and is stored by the second one.
    EXPECT_EQ(ZRegReadAppInt(kEifAutoPrintKey), 0);
}

// Saves twice with opposite flags. The last argument says whether the folders are written as well;
// the mode goes to the meeting and to cm in either case.
TEST_F(SettingsTest, SavingStoresTheModeInTheMeetingAndTheRestInTheSettings)
{
    // An old value that differs from the input, so that a folder written without being asked for
    // would show.
    ZRegWriteApp(kEifImportFolderKey, QStringLiteral("/old/import/"));
    EXPECT_TRUE(ZEifSaveSettings({3, importFolder(), exportFolder(), true, false, "B"}, false));
    EXPECT_EQ(cm.ELEC_TIME_MODE, 3);
    EXPECT_EQ(storedMode(), 3);
    EXPECT_EQ(ZRegReadApp(kEifImportFolderKey), "/old/import/") << "folders are written only when chosen";
    EXPECT_EQ(ZRegReadAppInt(kEifAutoPrintKey), 1);
    EXPECT_EQ(ZRegReadAppInt(kEifHasPrefixFilterKey), 0);
    // The input does carry the prefix B; with the filter off it is stored as empty.
    EXPECT_EQ(ZRegReadApp(kEifPrefixFilterKey), "") << "no prefix is kept without the filter";

    EXPECT_TRUE(ZEifSaveSettings({2, importFolder(), exportFolder(), false, true, "B"}, true));
    EXPECT_EQ(storedMode(), 2);
    EXPECT_EQ(ZRegReadApp(kEifImportFolderKey), importFolder());
    EXPECT_EQ(ZRegReadApp(kEifExportFolderKey), exportFolder());
    EXPECT_EQ(ZRegReadAppInt(kEifAutoPrintKey), 0);
    EXPECT_EQ(ZRegReadAppInt(kEifHasPrefixFilterKey), 1);
    EXPECT_EQ(ZRegReadApp(kEifPrefixFilterKey), "B");
}

// Dropping the column makes the update of the meeting fail. The save has to return false, and the
// popup has to contain the statement that failed.
TEST_F(SettingsTest, AModeThatCannotBeStoredIsNoSuccess)
{
    poke(QStringLiteral("alter table MEETING drop ELEC_TIME_MODE"));
    EXPECT_FALSE(ZEifSaveSettings({2, importFolder(), exportFolder(), false, false, {}}, false));
    const test::ShownPopup popup = takePopup();
    EXPECT_TRUE(popup.lines.join('\n').contains("set ELEC_TIME_MODE = :MODE")) << popup.lines.join('\n').toStdString();
}

TEST_F(SettingsTest, TheScreenShowsTheGroupsEachModeNeeds)
{
    // The import folder is made invalid and the export folder left as the fixture set it, so
    // exactly one of the two marks should show.
    ZRegWriteApp(kEifImportFolderKey, home.path() + "/nowhere/");
    auto form = open();
    EXPECT_EQ(form->windowTitle(), "Electronic File Settings");
    EXPECT_TRUE(child<QRadioButton>(*form, "rdoMode1")->isChecked());
    EXPECT_EQ(child<QPlainTextEdit>(*form, "edtImportEtFolder")->toPlainText(), home.path() + "/nowhere/");
    EXPECT_TRUE(child<QLabel>(*form, "lblImportEtFolderInvalid")->isVisible());
    EXPECT_FALSE(child<QLabel>(*form, "lblExportEtFolderInvalid")->isVisible());
    EXPECT_FALSE(child<QWidget>(*form, "grpBackupFolder")->isVisible());
    EXPECT_EQ(child<QLabel>(*form, "lblXferRoot")->text(), xferRoot());

    struct Case {
        const char* radio;
        int mode;
        bool groups;
        bool sprintHelp;
    };
    // The screen opens on mode 1, so that one is clicked last: after mode 0 has hidden the groups,
    // it has to bring them back.
    for (const Case& c : {Case{"rdoMode2", 2, true, true}, Case{"rdoMode3", 3, true, false},
                          Case{"rdoMode0", 0, false, false}, Case{"rdoMode1", 1, true, false}}) {
        SCOPED_TRACE(c.radio);
        click(*form, c.radio);
        // The mode goes into cm with the click, ahead of Accept; the check after the loop shows
        // that the table still holds the old one.
        EXPECT_EQ(cm.ELEC_TIME_MODE, c.mode) << "a clicked mode is the meeting's mode at once";
        for (const char* group : {"grpEtFolders", "grpSelectPrinterForElecFiles", "grpFilterFiles"})
            EXPECT_EQ(child<QWidget>(*form, group)->isVisible(), c.groups) << group;
        EXPECT_EQ(child<QWidget>(*form, "hlpSprintTimerSettings")->isVisible(), c.sprintHelp);
    }
    EXPECT_EQ(storedMode(), 1) << "nothing is stored before Accept";
}

TEST_F(SettingsTest, AFirstOpeningShowsNoInvalidMarkAndNoTimingSystemKeepsItsGroupSmall)
{
    // Empty settings stand for a first opening. They count as not chosen yet, unlike the path to a
    // missing folder in the test before, which gets its mark.
    ZRegWriteApp(kEifImportFolderKey, QString());
    ZRegWriteApp(kEifExportFolderKey, QString());
    auto form = open();
    EXPECT_FALSE(child<QLabel>(*form, "lblImportEtFolderInvalid")->isVisible()) << "nothing chosen yet is no error";
    EXPECT_FALSE(child<QLabel>(*form, "lblExportEtFolderInvalid")->isVisible());

    click(*form, "rdoMode0");
    // Hiding the groups changes the layout later, through the event loop. Activating it here
    // applies the change now, so the height below is the new one.
    form->layout()->activate();
    QWidget* group = child<QWidget>(*form, "grpElectronic");
    EXPECT_LE(group->height(), group->sizeHint().height()) << "the mode group must not stretch over the window";
}

// Starts with one option on and the other off, then flips both, so each is seen in both states.
TEST_F(SettingsTest, AutoPrintAndThePrefixFilterShowTheirFieldsWhileTicked)
{
    ZRegWriteAppInt(kEifAutoPrintKey, 1);
    ZRegWriteApp(kEifPrinterKey, QStringLiteral("Timing Printer"));
    ZRegWriteAppInt(kEifHasPrefixFilterKey, 0);
    // Stored although the filter is off: the field has to show it as soon as the filter is ticked.
    ZRegWriteApp(kEifPrefixFilterKey, QStringLiteral("A"));
    auto form = open();
    EXPECT_TRUE(child<QCheckBox>(*form, "chkAutoPrint")->isChecked());
    EXPECT_EQ(child<QLineEdit>(*form, "edtPrinter")->text(), "Timing Printer");
    EXPECT_TRUE(child<QWidget>(*form, "edtPrinter")->isVisible());
    EXPECT_TRUE(child<QWidget>(*form, "btnSelectPrinter")->isVisible());
    EXPECT_FALSE(child<QWidget>(*form, "pnlPrefixFilter")->isVisible());

    click(*form, "chkAutoPrint");
    EXPECT_FALSE(child<QWidget>(*form, "edtPrinter")->isVisible());
    EXPECT_FALSE(child<QWidget>(*form, "btnSelectPrinter")->isVisible());
    click(*form, "chkPrefixFilter");
    EXPECT_TRUE(child<QWidget>(*form, "pnlPrefixFilter")->isVisible());
    EXPECT_EQ(child<QLineEdit>(*form, "edtPrefixFilter")->text(), "A");
}

// Select writes its folder to the settings by itself, so Cancel does not take it back.
// ZEifEditSettings returns false all the same.
TEST_F(SettingsTest, AFolderChosenIsStoredAtOnceEvenWhenTheScreenIsCancelled)
{
    const QString chosen = home.path() + "/timer/other";
    ASSERT_TRUE(QDir().mkpath(chosen));
    // Begins with a missing folder, so the invalid mark has a reason to be there and must go away
    // with the choice.
    ZRegWriteApp(kEifImportFolderKey, home.path() + "/nowhere/");
    dialogs.expectFile(chosen);
    dialogs.answerForm(QStringLiteral("TfrmEIF_Settings"), QDialog::Rejected, [&](QDialog& dialog) {
        click(dialog, "btnSelectImportEtFolder");
        EXPECT_EQ(child<QPlainTextEdit>(dialog, "edtImportEtFolder")->toPlainText(), chosen + "/");
        // isHidden() looks at the label's own state. A check that it is not visible would also
        // pass if a parent were hidden.
        EXPECT_TRUE(child<QLabel>(dialog, "lblImportEtFolderInvalid")->isHidden());
        click(dialog, "btnCancel");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    EXPECT_FALSE(ZEifEditSettings());
    EXPECT_EQ(ZRegReadApp(kEifImportFolderKey), chosen + "/");
    ASSERT_EQ(dialogs.files().size(), 1u);
    EXPECT_EQ(dialogs.files().front().caption, "Select the Root Folder for\rImporting Electronic files");
    EXPECT_EQ(dialogs.files().front().mode, ui::FileRequest::Mode::Folder);
}

// Goes through a refused and an accepted Accept on one screen, to show that the refusal keeps what
// was chosen and the second try stores it together.
TEST_F(SettingsTest, AcceptStaysOnTheScreenUntilThePrefixIsGivenThenStoresEverything)
{
    dialogs.expect(QStringLiteral("Enter a prefix filter."));
    dialogs.answerForm(QStringLiteral("TfrmEIF_Settings"), QDialog::Accepted, [&](QDialog& dialog) {
        click(dialog, "rdoMode3");
        click(dialog, "chkPrefixFilter");
        auto* prefix = child<QLineEdit>(dialog, "edtPrefixFilter");
        // A lone 0 counts as no prefix, which brings the announced warning.
        QTest::keyClicks(prefix, "0");
        click(dialog, "btnAccept");
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << "the screen stays";
        // Cleared first, since typed keys are added to the text already there and would give 0b.
        prefix->clear();
        QTest::keyClicks(prefix, "b");
        click(dialog, "btnAccept");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(ZEifEditSettings());
    EXPECT_EQ(storedMode(), 3);
    EXPECT_EQ(cm.ELEC_TIME_MODE, 3);
    EXPECT_EQ(ZRegReadAppInt(kEifHasPrefixFilterKey), 1);
    // Stored as typed, in small letters.
    EXPECT_EQ(ZRegReadApp(kEifPrefixFilterKey), "b");
}

// The counterpart on the screen of the first rows in the Accept test: both folders are empty, no
// box is announced, and Accept goes through.
TEST_F(SettingsTest, ModeNoneIsAcceptedWithoutFolders)
{
    ZRegWriteApp(kEifImportFolderKey, QString());
    ZRegWriteApp(kEifExportFolderKey, QString());
    dialogs.answerForm(QStringLiteral("TfrmEIF_Settings"), QDialog::Accepted, [&](QDialog& dialog) {
        click(dialog, "rdoMode0");
        click(dialog, "btnAccept");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(ZEifEditSettings());
    // The demo meeting starts with mode 1 in the table, so 0 here was written by Accept.
    EXPECT_EQ(storedMode(), 0);
}

// The note above the export folder says what happens: the files for the timing system go straight into the
// folder chosen; the meeting's own folder is the program's transfer folder, which is not chosen here.
TEST_F(SettingsTest, TheNoteAboveTheExportFolderSaysTheFilesGoStraightIntoIt)
{
    auto form = open();
    EXPECT_EQ(child<QPlainTextEdit>(*form, "mmoScreenTip1")->toPlainText().toStdString(),
              "Select the Folder for the files to the Electronic Timer.\n"
              "They go straight into it, not into a subfolder per Meeting.");
}

TEST_F(SettingsTest, TheHelpButtonsShowTheirTopics)
{
    ZRegWriteApp(kEifImportFolderKey, importFolder());
    auto form = open();
    // The second help button shows in mode 2 alone, so that mode is chosen before it is clicked.
    click(*form, "rdoMode2");
    click(*form, "hlpPrefixFilter");
    // Taken before the next help button is clicked, so the two topics are not mixed up.
    const test::ShownPopup prefix = takePopup();
    EXPECT_TRUE(prefix.lines.contains("FILTER FILENAMES WITH A PREFIX"));
    EXPECT_TRUE(prefix.lines.contains("The filtering is not case sensitive.  The filename can be any case."));
    click(*form, "hlpSprintTimerSettings");
    const test::ShownPopup sprint = takePopup();
    EXPECT_TRUE(sprint.lines.contains("SPRINT TIMER SETTINGS"));
    EXPECT_TRUE(sprint.lines.join('\n').contains("File extension                  : .txt"));
}

// A mode without a radio button is reported when the screen is set up and replaced by 0 in cm,
// which also hides the folder group.
TEST_F(SettingsTest, AModeOutsideTheChoicesCountsAsNone)
{
    cm.ELEC_TIME_MODE = 7;
    // Announced before the form is made, so it is in place whichever step of opening reports the
    // mode.
    dialogs.expectError(336756);
    TfrmEIF_Settings form;
    form.setUp();
    form.show();
    EXPECT_EQ(cm.ELEC_TIME_MODE, 0);
    EXPECT_FALSE(child<QWidget>(form, "grpEtFolders")->isVisible());
}

}  // namespace
