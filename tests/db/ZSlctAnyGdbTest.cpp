// The database chooser, its history, the help on remote connections and the rename dialog.
#include "db/ZSlctAnyGdb.h"

#include "db/ZDbsConnect.h"
#include "db/schema/MeetingSchema.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZIniFile.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "frame/ui/ZSlctFromStl.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "frame/Zstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace {
using ui::Button;

// Each test runs in its own temporary folder and settings, with the dialogs answered by script.
// Button choices come from buttonClicks, which a test fills before it makes the call that asks.
class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZCopyRightCreate();
        ZScreenTipProcCreate();
        // ZDataFolder and ZDbsHistoryFileName fill these two strings, so the tests look at the
        // same folder and file as the code under test.
        ZDataFolder(data);
        ZDbsHistoryFileName(history);
        // Each button form takes the next number from the queue. On an empty queue the assertion
        // leaves the lambda before front() is reached, which would be undefined on an empty deque.
        dialogs.answerForm(QStringLiteral("TfrmSlctFromBtns"), QDialog::Accepted, [this](QDialog& form) {
            ASSERT_FALSE(buttonClicks.empty()) << "unexpected button choice";
            static_cast<TfrmSlctFromBtns&>(form).BtnClick(buttonClicks.front());
            buttonClicks.pop_front();
        });
    }
    void TearDown() override
    {
        // Only a test that called ZCoreDbsCreate has a core module to release. It goes first,
        // while the application globals still exist.
        if (dmdCoreDbs())
            ZCoreDbsFree();
        ZScreenTipProcFree();
        ZCopyRightFree();
        ZFreeAppGlobals();
        // A number left over means that a button form the test counted on never appeared.
        EXPECT_TRUE(buttonClicks.empty());
    }
    // Creates a one-byte file and returns its full path. That is enough where only the existence
    // of a file matters, but it cannot be opened as a database. EXPECT is used because ASSERT
    // needs a function returning void.
    QString touch(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return path;
    }
    // Gives the lines as stored, separator included, unlike ZDbsHistoryLines. A missing file and
    // an empty one both yield an empty list, so tests that care about the difference check for the
    // file itself.
    QStringList historyFileLines()
    {
        QFile file(history);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Answers the chooser by typing the path (and address) and pressing Accept.
    void answerChooser(const QString& path, const QString& address = {})
    {
        // The lambda runs only when the chooser opens, after this method has returned, so path and
        // address are captured by value.
        dialogs.answerForm(QStringLiteral("TfrmGetDatabase"), QDialog::Accepted, [path, address](QDialog& form) {
            auto& chooser = static_cast<TfrmGetDatabase&>(form);
            chooser.edtDbs->setText(path);
            chooser.edtIP->setText(address);
            chooser.btnAcceptClick();
        });
    }

    // The order of these members matters: home uses dir in its initializer, and members are
    // destroyed in reverse, so the folder outlives the HOME setting that points to it.
    QTemporaryDir dir;
    test::ScopedEnv home{"HOME", dir.path()};
    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
    std::deque<int> buttonClicks;
    QString data;
    QString history;
};

TEST_F(ChooserTest, HistoryKeepsEachPathOnceNewestFirst)
{
    const QString a = touch(QStringLiteral("A.gdb"));
    const QString b = touch(QStringLiteral("B.gdb"));
    ZAddToDbsHistory(a);
    EXPECT_EQ(historyFileLines(), QStringList{a + QStringLiteral(" # ")});
    ZAddToDbsHistory(b);
    EXPECT_EQ(historyFileLines(), (QStringList{b + QStringLiteral(" # "), a + QStringLiteral(" # ")}));
    // The upper-case spelling counts as the same path. It replaces the old entry and moves to the
    // front, so there are still two lines and not three.
    ZAddToDbsHistory(a.toUpper());
    EXPECT_EQ(historyFileLines(), (QStringList{a.toUpper() + QStringLiteral(" # "), b + QStringLiteral(" # ")}));
    // The list shows the paths without the stored separator, also for a path that holds " #" itself.
    EXPECT_EQ(ZDbsHistoryLines(), (QStringList{a.toUpper(), b}));
    const QString hash = QStringLiteral("/d/Meet #2.gdb");
    ZAddToDbsHistory(hash);
    ZAddToDbsHistory(b);
    // The second adding must recognise the earlier entry although the path contains " #". Hash, b,
    // hash on top of the older two gives hash, b, A; a path cut short at its own sign would not
    // match and would be listed twice.
    ZAddToDbsHistory(hash);
    EXPECT_EQ(ZDbsHistoryLines(), (QStringList{hash, b, a.toUpper()}));
}

TEST_F(ChooserTest, AcceptedLocalChoicesGoIntoTheHistory)
{
    const QString a = touch(QStringLiteral("A.gdb"));
    const QString b = touch(QStringLiteral("B.gdb"));
    int option = 0;
    QString address;
    QString path;
    // Choosing A, B, A must leave two lines with A on top. Both files exist on disk, because a
    // local path that does not exist is refused.
    for (const QString& chosen : {a, b, a}) {
        answerChooser(chosen);
        // With true as last argument the local chooser opens straight away, so no button number is
        // queued. With false the button form comes first, as the remote test shows.
        ASSERT_TRUE(ZGetDatabaseDialog(QStringLiteral("MPFL"), option, address, path, true));
        EXPECT_EQ(option, kDbsLocal);
        EXPECT_EQ(path, chosen);
    }
    EXPECT_EQ(historyFileLines(), (QStringList{a + QStringLiteral(" # "), b + QStringLiteral(" # ")}));

}

// The saved choice is the database in use only while the core connection holds it: chosen again then, it closes the
// chooser as cancelled after its warning; not connected (a start that could not open it), it is accepted like any other
// choice, with nothing said.
TEST_F(ChooserTest, TheDatabaseInUseClosesTheChooserAsCancelledOnlyWhileItIsConnected)
{
    const QString a = dir.filePath(QStringLiteral("A.gdb"));
    const dbschema::Login login = dbschema::loginFromEnvironment();
    // A real database is needed here, since the first round opens a connection to it; a file from
    // touch would not do.
    dbschema::createMeetingDatabase(a, login);
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsLocal, {}, a);
    ASSERT_TRUE(ZCoreDbsCreate());
    // Both rounds use the same saved setting and the same click on Accept, so the state of the
    // connection alone makes the difference.
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "connected" : "not connected");
        if (connected)
            dmdCoreDbs()->dbsCore.open(a, login.user, login.password);
        else
            dmdCoreDbs()->dbsCore.close();
        QString prefilled;
        dialogs.answerForm(QStringLiteral("TfrmGetDatabase"), QDialog::Accepted, [&](QDialog& form) {
            auto& chooser = static_cast<TfrmGetDatabase&>(form);
            prefilled = chooser.edtDbs->text();
            chooser.btnAcceptClick();
            EXPECT_EQ(chooser.result(), connected ? QDialog::Rejected : QDialog::Accepted);
        });
        if (connected)
            dialogs.expect(QStringLiteral("This is the database you are currently connected to:") + CR + a);
        int option = 0;
        QString address;
        QString path;
        EXPECT_EQ(ZGetDatabaseDialog(QStringLiteral("MPFL"), option, address, path, true), !connected);
        // Checked within the loop so that a warning that was never shown is reported for the round
        // it belongs to.
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(prefilled, a);
        // After the cancelled round path is still empty as it was passed in; after the accepted
        // one it holds A. Neither round creates a history file.
        EXPECT_EQ(path, connected ? QString() : a);
        EXPECT_FALSE(QFileInfo::exists(history));
    }
}

TEST_F(ChooserTest, AcceptRefusesIncompleteChoices)
{
    // The form is driven directly, without ZGetDatabaseDialog, so chosen() shows the outcome of
    // each click. The same form serves all cases and is filled again by setUp each time.
    TfrmGetDatabase form;
    const QString gone = dir.filePath(QStringLiteral("Gone.gdb"));
    struct Case {
        int option;
        QString path;
        QString address;
        QString warning;
    };
    // Each case lacks exactly one thing: the path, the address of a remote database, or the local
    // file itself.
    const std::vector<Case> cases{
        {kDbsLocal, QString(), QString(), QStringLiteral("The database is not selected")},
        {kDbsRemote, QStringLiteral("/srv/M.gdb"), QString(), QStringLiteral("The IP-address is not entered")},
        {kDbsLocal, gone, QString(), QStringLiteral("The selected database does not exist:") + CR + gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning.toStdString());
        form.setUp(c.option, c.path, c.address, QStringLiteral("/other.gdb"), QString());
        dialogs.expect(c.warning);
        form.btnAcceptClick();
        EXPECT_FALSE(form.chosen());
    }
    // A remote choice is not looked for on this PC; the wait window names it while it is checked.
    form.setUp(kDbsRemote, QStringLiteral("/srv/M.gdb"), QStringLiteral("10.0.0.5"), QString(), QString());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select a Remote database"));
    // isHidden is asked because the form is never shown: isVisible would be false for its children
    // in any case, while isHidden tells whether the group itself was hidden.
    EXPECT_FALSE(form.grpRemoteIp->isHidden());
    form.btnAcceptClick();
    EXPECT_TRUE(form.chosen());
    EXPECT_EQ(form.chosenAddress(), QStringLiteral("10.0.0.5"));
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(dialogs.windows().empty());
    EXPECT_EQ(dialogs.windows().front().caption,
              QStringLiteral("Connecting to") + CR + QStringLiteral("/srv/M.gdb at 10.0.0.5"));
}

TEST_F(ChooserTest, RemoteChoiceAsksWhereAndPrefillsTheRemoteKeys)
{
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsRemote, QStringLiteral("10.0.0.5"), QStringLiteral("/srv/M.gdb"));
    // The local choice is saved last, so the remote values can be prefilled only if they are kept
    // apart from the local ones and looked up by the button chosen.
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsLocal, {}, QStringLiteral("/d/L.gdb"));
    // Number 2 leads to the remote chooser.
    buttonClicks = {2};
    dialogs.answerForm(QStringLiteral("TfrmGetDatabase"), QDialog::Accepted, [](QDialog& form) {
        auto& chooser = static_cast<TfrmGetDatabase&>(form);
        EXPECT_EQ(chooser.edtDbs->text(), QStringLiteral("/srv/M.gdb"));
        EXPECT_EQ(chooser.edtIP->text(), QStringLiteral("10.0.0.5"));
        // The address is changed before Accept, so the result must come from the field and not
        // from the saved setting.
        chooser.edtIP->setText(QStringLiteral("10.0.0.6"));
        chooser.btnAcceptClick();
    });
    int option = 0;
    QString address;
    QString path;
    ASSERT_TRUE(ZGetDatabaseDialog(QStringLiteral("MPFL"), option, address, path, false));
    EXPECT_EQ(option, kDbsRemote);
    EXPECT_EQ(address, QStringLiteral("10.0.0.6"));
    EXPECT_EQ(path, QStringLiteral("/srv/M.gdb"));
    // A remote choice leaves no trace in the history, unlike a local one.
    EXPECT_FALSE(QFileInfo::exists(history));

    // Number 3 ends the question without a choice, and the function returns false.
    buttonClicks = {3};
    EXPECT_FALSE(ZGetDatabaseDialog(QStringLiteral("MPFL"), option, address, path, false));
}

TEST_F(ChooserTest, HistoryButtonAndBrowse)
{
    TfrmGetDatabase form;
    form.setUp(kDbsLocal, QString(), QString(), QString(), QString());
    dialogs.expect(QStringLiteral("The history is still empty"));
    form.btnGdbHistoryClick();
    // Asking for the history must leave the data folder in place, even when there is no history
    // file yet.
    EXPECT_TRUE(QFileInfo(data).isDir());

    // A history without lines gives an empty list.
    QFile(history).open(QIODevice::WriteOnly);
    // Starting at -1 tells a list that opened with no rows apart from one that never opened.
    int listed = -1;
    dialogs.answerForm(QStringLiteral("TfrmSelectFromStl"), QDialog::Rejected, [&listed](QDialog& f) {
        listed = static_cast<TfrmSelectFromStl&>(f).lbxItems->count();
    });
    form.btnGdbHistoryClick();
    EXPECT_EQ(listed, 0);

    const QString a = touch(QStringLiteral("A.gdb"));
    ZAddToDbsHistory(a);
    // This path does not exist on disk and is listed all the same. Being added last it takes row
    // 0, which puts A in row 1.
    ZAddToDbsHistory(QStringLiteral("/d/B.gdb"));
    dialogs.answerForm(QStringLiteral("TfrmSelectFromStl"), QDialog::Accepted, [a](QDialog& f) {
        auto& list = static_cast<TfrmSelectFromStl&>(f);
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Select database to from history"));
        ASSERT_EQ(list.lbxItems->count(), 2);
        EXPECT_EQ(list.lbxItems->item(1)->text(), a);
        list.lbxItems->setCurrentRow(1);
    });
    form.btnGdbHistoryClick();
    EXPECT_EQ(form.edtDbs->text(), a);

    // Browsing to a missing file brings the message and must leave the path already in the field
    // untouched, here still A.
    dialogs.expectFile(dir.filePath(QStringLiteral("Missing.gdb")));
    dialogs.expect(QStringLiteral("The database does not exist.") + CR + dir.filePath(QStringLiteral("Missing.gdb")) + CR
                   + QStringLiteral("Did you click ON the file ITSELF?"));
    form.btnSelectDbsClick();
    EXPECT_EQ(form.edtDbs->text(), a);
    const QString b = touch(QStringLiteral("B.gdb"));
    dialogs.expectFile(b);
    form.btnSelectDbsClick();
    EXPECT_EQ(form.edtDbs->text(), b);
    // The refused and the accepted browse are both recorded; front() below is the refused one,
    // opened while the field held A.
    ASSERT_EQ(dialogs.files().size(), 2u);
    EXPECT_EQ(dialogs.files().front().caption, QStringLiteral("Select a database"));
    // Both extensions of Firebird databases, each pattern shown once.
    EXPECT_EQ(dialogs.files().front().filter, QStringLiteral("Firebird Databases (*.gdb *.fdb);;All files (*.*)"));
    // Comparing as QDir ignores differences in spelling such as a trailing slash. The dialog
    // starts in the folder of the path in the field.
    EXPECT_EQ(QDir(dialogs.files().front().folder), QDir(dir.path()));
}

TEST_F(ChooserTest, RenameProposesTheFewestFreeUnderscores)
{
    // The slash at the end is needed, as the folder is joined directly to the file name, here and
    // in the form.
    const QString folder = dir.path() + QLatin1Char('/');
    EXPECT_EQ(ZProposeFamilyName(folder, QStringLiteral("Tolbek"), QStringLiteral("Meet")),
              QStringLiteral("Tolbek_Meet.gdb"));
    touch(QStringLiteral("Tolbek_Meet.gdb"));
    EXPECT_EQ(ZProposeFamilyName(folder, QStringLiteral("Tolbek"), QStringLiteral("Meet")),
              QStringLiteral("Tolbek__Meet.gdb"));
    // Together with the file made above, the names with 1 to 20 underscores are now all taken. The
    // proposal then falls back to the plain name without the family word.
    for (int n = 2; n <= 20; ++n)
        touch(QStringLiteral("Tolbek") + QString(n, QLatin1Char('_')) + QStringLiteral("Meet.gdb"));
    EXPECT_EQ(ZProposeFamilyName(folder, QStringLiteral("Tolbek"), QStringLiteral("Meet")), QStringLiteral("Meet.gdb"));

    // Now Meet.gdb exists too, so the fallback proposal collides with the very file to be renamed,
    // and the first click on Rename is refused.
    const QString meet = touch(QStringLiteral("Meet.gdb"));
    TfrmZDbRenameGdbForApp form;
    form.setUp(QStringLiteral("Tolbek"), meet);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Rename database to contain Tolbek"));
    EXPECT_EQ(form.edtOld->text(), QStringLiteral("Meet"));
    EXPECT_EQ(form.edtFolder->toPlainText(), folder);
    dialogs.expect(QStringLiteral("The file already exists"));
    form.btnRenameClick();
    // A refused name leaves newPath empty, which is how a caller can tell that no name was
    // settled. The free name typed next is returned with its folder.
    EXPECT_TRUE(form.newPath().isEmpty());
    form.edtNew->setText(QStringLiteral("TolbekMeet.gdb"));
    form.btnRenameClick();
    EXPECT_EQ(form.newPath(), folder + QStringLiteral("TolbekMeet.gdb"));
}

TEST_F(ChooserTest, RenameOfferMovesTheFileAndSavesIt)
{
    const QString meet = touch(QStringLiteral("Meet.gdb"));
    const QString offer = QStringLiteral("If you run Tolbek, the database should contain Tolbek in the name.") + CR
                          + QStringLiteral("You are connecting to") + CR + meet + CR + CR
                          + QStringLiteral("Rename the database to avoid this popup.") + CR + CR
                          + QStringLiteral("Do you want the program to rename the database for you?");
    QString shownOffer;
    // This handler takes the place of the one from SetUp in order to read the offer's text, so it
    // has to take the numbers from the queue itself.
    dialogs.answerForm(QStringLiteral("TfrmSlctFromBtns"), QDialog::Accepted, [this, &shownOffer](QDialog& form) {
        auto& btns = static_cast<TfrmSlctFromBtns&>(form);
        shownOffer = btns.lblMsg->toPlainText();
        btns.BtnClick(buttonClicks.front());
        buttonClicks.pop_front();
    });
    dialogs.answerForm(QStringLiteral("TfrmZDbRenameGdbForApp"), QDialog::Accepted,
                       [](QDialog& form) { static_cast<TfrmZDbRenameGdbForApp&>(form).btnRenameClick(); });

    QString newPath;
    // Number 2 declines the offer. The file keeps its name, and the last part of the test relies
    // on that.
    buttonClicks = {2};
    EXPECT_FALSE(ZOfferRenameGdbForApp(QStringLiteral("Tolbek"), meet, newPath));
    // The text box returns its line breaks as plain newlines, so they are turned back into CR
    // before comparing.
    EXPECT_EQ(shownOffer.replace(QLatin1Char('\n'), CR), offer);

    const QString fdb = touch(QStringLiteral("Meet.fdb"));
    // Number 1 accepts, but an .fdb file is turned down with a message and the call still returns
    // false.
    buttonClicks = {1};
    dialogs.expect(QStringLiteral("The extension of the database is .fdb.") + CR
                   + QStringLiteral("The program can only help you renaming databases with the extension .gdb."));
    EXPECT_FALSE(ZOfferRenameGdbForApp(QStringLiteral("Tolbek"), fdb, newPath));

    // The main program renames a local file without its family's word and uses the new name.
    ZSaveDbsSetting(QStringLiteral("KTBK"), kDbsLocal, {}, meet);
    // KTBK belongs to the family word Tolbek. Meet.gdb lacks it and no Tolbek_Meet.gdb exists, so
    // the proposal has one underscore, and the handler above accepts it by pressing Rename.
    buttonClicks = {1};
    dialogs.expect(QStringLiteral("Renaming to GDB was successful"));
    // path goes in with the old name and comes back with the new one, so a caller can go on to
    // connect with it.
    QString path = meet;
    EXPECT_TRUE(ZRenameGdbForAppFamily(QStringLiteral("KTBK"), kDbsLocal, path));
    EXPECT_EQ(path, dir.filePath(QStringLiteral("Tolbek_Meet.gdb")));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(meet));
    // The saved setting must follow the file, or the next start would look for a name that is
    // gone.
    EXPECT_EQ(ZIniRead(QStringLiteral("KTBK"), QStringLiteral("LOCAL_DATABASENAME")), path);
}

TEST_F(ChooserTest, RemoteHelpHasFourParagraphs)
{
    const QStringList lines = ZRemoteConnectHelpLines();
    EXPECT_EQ(lines.size(), 24);
    // Three empty lines part the four paragraphs, which leaves 21 lines of text out of 24.
    EXPECT_EQ(lines.count(QString()), 3);
    EXPECT_TRUE(lines.contains(QStringLiteral("It may help a techinical person: Firebird uses Port 3050.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("On the host computer that port must be opened.")));
    int shown = 0;
    dialogs.answerForm(QStringLiteral("TfrmPopupStl"), QDialog::Accepted, [&shown](QDialog& form) {
        ++shown;
        EXPECT_EQ(form.windowTitle().isEmpty(), false);
    });
    TfrmGetDatabase chooser;
    chooser.hlpIPAddressClick();
    EXPECT_EQ(shown, 1);
}

}  // namespace
