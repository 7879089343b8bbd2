// The main screen and the main loop, driven offscreen through their widgets against a real meeting
// database, and the offers and checks that go with the main screen.
#include "EifFixture.h"

#include "FbTestServer.h"
#include "TcpProxy.h"
#include "db/ZDbsConnect.h"
#include "db/ZSlctAnyGdb.h"
#include "eif/EIF_FolderAndInfo.h"
#include "eif/export/ui/EIF_FolderAndInfoForm.h"
#include "eif/ui/EIF_LinkAndImport.h"
#include "eif/ui/EIF_MainLoop.h"
#include "eif/ui/EIF_SettingsForm.h"
#include "eif/ui/MoreMainScreen.h"
#include "frame/ui/LaunchMoreWrapperAny.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "model/SlctFromOtherDbs.h"
#include "frame/Zstring.h"
#include "support/ChildProcess.h"
#include "support/FolderEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <cstdio>
#include <deque>
#include <functional>
#include <gmock/gmock.h>
#include <map>
#include <unistd.h>

namespace {

using ui::Button;

// A dialog host in which the forms that have a step queued are shown offscreen and driven by the step:
// their result is what the clicks made of it. Everything else goes to the scripted dialogs.
class LiveForms final : public ui::DialogHost {
public:
    explicit LiveForms(test::ScriptedDialogs& scripted) : m_scripted(scripted) {}
    void then(const QString& className, std::function<void(QDialog&)> step)
    {
        m_steps[className].push_back(std::move(step));
    }
    bool allRun() const
    {
        for (const auto& [name, steps] : m_steps)
            if (!steps.empty())
                return false;
        return true;
    }

    ui::Button box(const ui::BoxRequest& r) override { return m_scripted.box(r); }
    int exec(QDialog& form) override
    {
        auto it = m_steps.find(QString::fromLatin1(form.metaObject()->className()));
        if (it == m_steps.end() || it->second.empty())
            return m_scripted.exec(form);
        auto step = std::move(it->second.front());
        it->second.pop_front();
        form.setResult(0);
        form.show();
        step(form);
        EXPECT_FALSE(form.isVisible()) << "the step left the form open";
        return form.result();
    }
    QString chooseFile(const ui::FileRequest& r) override { return m_scripted.chooseFile(r); }
    void beep(ui::BoxKind k) override { m_scripted.beep(k); }
    void window(const ui::WindowEvent& e) override { m_scripted.window(e); }
    void processEvents() override {}

private:
    test::ScriptedDialogs& m_scripted;
    std::map<QString, std::deque<std::function<void(QDialog&)>>> m_steps;
};

class MainScreenTest : public test::EifTest {
protected:
    void SetUp() override
    {
        EifTest::SetUp();
        auto host = std::make_unique<LiveForms>(dialogs);
        live = host.get();
        m_previous = ui::installDialogs(std::move(host));
        cm = TCurrentMeeting();
    }
    void TearDown() override
    {
        EXPECT_TRUE(live->allRun()) << "a queued form was never shown";
        ui::installDialogs(std::move(m_previous));
        ZRegisterLinkAndImport({});
        ZRegisterManageTransferredInfo({});
        xEifModeCheckPending = false;
        EifTest::TearDown();
    }
    // Queues one showing of the main screen.
    void onMainScreen(std::function<void(TfrmTolbekMoreMainScreen&)> step)
    {
        live->then(QStringLiteral("TfrmTolbekMoreMainScreen"),
                   [step](QDialog& form) { step(static_cast<TfrmTolbekMoreMainScreen&>(form)); });
    }
    static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void saveCurrentMeeting(int meetingNo) { ZRegWriteAppInt(kCurrentMeetNoKey, meetingNo); }
    // The next choice of a database: the local file.
    void chooseLocalDatabase(const QString& file)
    {
        dialogs.answerForm(QStringLiteral("TfrmSlctFromBtns"), QDialog::Accepted,
                           [](QDialog& form) { static_cast<TfrmSlctFromBtns&>(form).BtnClick(1); });
        dialogs.answerForm(QStringLiteral("TfrmGetDatabase"), QDialog::Accepted, [file](QDialog& form) {
            auto& chooser = static_cast<TfrmGetDatabase&>(form);
            chooser.edtDbs->setText(file);
            chooser.btnAcceptClick();
        });
    }

    LiveForms* live = nullptr;

private:
    std::unique_ptr<ui::DialogHost> m_previous;
};

TEST_F(MainScreenTest, OpensOnTheSavedMeetingAndAnOptionClosesItWithItsTag)
{
    saveCurrentMeeting(demo.meetingNo);
    onMainScreen([this](TfrmTolbekMoreMainScreen& form) {
        EXPECT_EQ(form.windowTitle(), "Tolbek Timing Exchange  " + xAppGlobals()->version);
        EXPECT_EQ(form.lblApp2->text(), "Timing Exchange");
        EXPECT_EQ(form.lblRelease->text(), xAppGlobals()->version);
        EXPECT_EQ(form.mmoCurrentDatabase->toPlainText(), path);
        EXPECT_EQ(form.lblCurrentMeeting->text(), "2024/03/16:   Spring Games at Stadium");
        EXPECT_TRUE(form.pnlRunByIcon->isVisible());
        EXPECT_FALSE(form.pnlRunByApp->isVisible());
        EXPECT_EQ(form.pnlMenu->y(), form.pnlRunByIcon->height());
        EXPECT_EQ(form.height(), form.pnlMenu->y() + form.pnlMenu->height() + 40);
        EXPECT_EQ(form.btn2->text(), "Manage Transferred Info");
        EXPECT_TRUE(form.btn3->isVisible());
        EXPECT_FALSE(form.findChild<QWidget*>("btnRqst")->isVisible());
        click(form.btn3);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    int tag = 0;
    EXPECT_TRUE(ZMoreMainScreen("Settings", "Manage Transferred Info", "Import ElecFiles", QString(), tag, true, true));
    EXPECT_EQ(tag, 3);
    EXPECT_EQ(cm.nMeetNo, demo.meetingNo);
}

TEST_F(MainScreenTest, WithoutAMeetingTheOptionsWaitAndLeavingAsksFirst)
{
    dialogs.expect(QStringLiteral("There is no current meeting selected!"));
    dialogs.expect(QStringLiteral("Meeting not selected"));
    dialogs.expect(QStringLiteral("Exit ?"), Button::No);
    dialogs.expect(QStringLiteral("Exit ?"), Button::Yes);
    onMainScreen([](TfrmTolbekMoreMainScreen& form) {
        EXPECT_EQ(form.lblCurrentMeeting->text(), "Not Selected");
        click(form.btn1);
        EXPECT_TRUE(form.isVisible()) << "an option needs a meeting";
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible()) << "Escape asks, and No stays";
        click(form.btnClose);
        EXPECT_EQ(form.result(), QDialog::Rejected);
    });
    int tag = 7;
    EXPECT_FALSE(ZMoreMainScreen("Settings", "", "0", QString(), tag, true, true));
    EXPECT_EQ(tag, 0);
}

TEST_F(MainScreenTest, TheWindowFrameCloseButtonAsksAsCloseDoes)
{
    saveCurrentMeeting(demo.meetingNo);
    dialogs.expect(QStringLiteral("Exit ?"), Button::No);
    dialogs.expect(QStringLiteral("Exit ?"), Button::Yes);
    onMainScreen([](TfrmTolbekMoreMainScreen& form) {
        form.close();
        EXPECT_TRUE(form.isVisible()) << "No stays";
        form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
    });
    int tag = 7;
    EXPECT_FALSE(ZMoreMainScreen("Settings", "Manage Transferred Info", "Import ElecFiles", QString(), tag, true, true));
}

TEST_F(MainScreenTest, HiddenButtonsGroupsAndTheSmallHeaderFollowTheArguments)
{
    ZIniWrite(QStringLiteral("MPFL"), QStringLiteral("ELEC_IMPORT_LAUNCHED_BY"), QStringLiteral("YES"));
    ZCheckElecImportLaunchedBy();
    onMainScreen([](TfrmTolbekMoreMainScreen& form) {
        EXPECT_FALSE(form.btn2->isVisible());
        EXPECT_FALSE(form.btn3->isVisible()) << "a caption of 0 counts as empty";
        EXPECT_FALSE(form.grpSelectDatabase->isVisible());
        EXPECT_FALSE(form.grpSelectMeeting->isVisible());
        EXPECT_EQ(form.pnlMenu->x() + form.pnlMenu->width() / 2, form.width() / 2);
        EXPECT_TRUE(form.pnlRunByApp->isVisible());
        EXPECT_FALSE(form.pnlRunByIcon->isVisible());
        EXPECT_EQ(form.pnlMenu->y(), form.pnlRunByApp->height());
        EXPECT_EQ(form.lblApp1->text(), "Timing Exchange");
        click(form.btn1);  // no meeting is needed without the database and meeting groups
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    int tag = 0;
    EXPECT_TRUE(ZMoreMainScreen("Settings", "", "0", QString(), tag, false, false));
    EXPECT_EQ(tag, 1);
    ZIniWrite(QStringLiteral("MPFL"), QStringLiteral("ELEC_IMPORT_LAUNCHED_BY"), QStringLiteral("NO"));
    ZCheckElecImportLaunchedBy();
}

TEST_F(MainScreenTest, AnOutdatedDatabaseNotConfirmedEndsBeforeTheScreenShows)
{
    poke(QStringLiteral("update DATABASE_VERSION set VERSION = '2.850'"));
    saveCurrentMeeting(demo.meetingNo);
    dialogs.expectPrefix(QStringLiteral("The database is not up to date for this app."), Button::No);
    int tag = 0;
    EXPECT_FALSE(ZMoreMainScreen("Settings", "Manage Transferred Info", "Import ElecFiles", QString(), tag, true, true));
    EXPECT_EQ(cm.nMeetNo, 0) << "the meeting is not loaded";
}

TEST_F(MainScreenTest, AMeetingThatCannotBeLoadedOffersAnotherDatabaseAndEndsTheProgram)
{
    poke(QStringLiteral("alter table MEETING drop HAS_DRAW_SUMMARIES"));
    saveCurrentMeeting(demo.meetingNo);
    const QString other = dir.filePath(QStringLiteral("Meet.gdb"));
    dbschema::createMeetingDatabase(other, dbschema::loginFromEnvironment());
    dialogs.expectError(4524);
    dialogs.expectPrefix("Could not connect to the Meeting.\rYou are connecting to the following database:\r" + path + CR,
                         Button::Yes);
    chooseLocalDatabase(other);
    dialogs.expect(QStringLiteral(" ! ! ! NOTE ! ! !\r\rThe application will now be terminated.\r"
                                  "Please restart the program.\rThe new database will then be used."));
    int tag = 0;
    EXPECT_FALSE(ZMoreMainScreen("Settings", "Manage Transferred Info", "Import ElecFiles", QString(), tag, true, true));
    EXPECT_EQ(ZRegReadApp(QStringLiteral("LOCAL_DATABASENAME")), other);
    // The database is chosen to find the saved meeting there: the meeting stays.
    EXPECT_EQ(ZRegReadAppInt(kCurrentMeetNoKey), demo.meetingNo);
}

TEST_F(MainScreenTest, SelectingAMeetingAndSwitchingTheDatabase)
{
    saveCurrentMeeting(demo.meetingNo);
    const dbschema::DemoMeeting autumn = dbschema::addDemoMeeting(dmdCoreDbs()->dbsCore);
    poke(QStringLiteral("update MEETING set DESCRIPTION = 'Autumn Games' where MEETINGNO = :M"),
         {{QStringLiteral("M"), autumn.meetingNo}});
    const QString other = dir.filePath(QStringLiteral("Meet.gdb"));
    dbschema::createMeetingDatabase(other, dbschema::loginFromEnvironment());

    dialogs.answerForm(QStringLiteral("TfrmXferSelectImportThingFromGdb"), QDialog::Accepted, [&](QDialog& form) {
        static_cast<TfrmXferSelectImportThingFromGdb&>(form).locate(autumn.meetingNo);
    });
    dialogs.expectPrefix(QStringLiteral("We are currently connecting to this database:\r") + path + CR);
    chooseLocalDatabase(other);
    dialogs.expect(QStringLiteral("Meeting not selected"));
    dialogs.expect(QStringLiteral("Exit ?"), Button::Yes);
    onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
        click(form.btnSelectMeeting);
        EXPECT_EQ(form.lblCurrentMeeting->text(), "2024/03/16:   Autumn Games at Stadium");
        EXPECT_EQ(ZRegReadAppInt(kCurrentMeetNoKey), autumn.meetingNo);
        click(form.btnShowDatabase);

        click(form.btnSwitchDatabase);
        EXPECT_EQ(form.mmoCurrentDatabase->toPlainText(), other);
        EXPECT_EQ(form.lblCurrentMeeting->text(), "");
        EXPECT_EQ(cm.nMeetNo, 0) << "a meeting of the database left behind";
        click(form.btn2);
        EXPECT_TRUE(form.isVisible());
        click(form.btnClose);
    });
    int tag = 0;
    EXPECT_FALSE(ZMoreMainScreen("Settings", "Manage Transferred Info", "Import ElecFiles", QString(), tag, true, true));
    EXPECT_EQ(ZCurrentDbsName(), other);
}

// Select Database saves no meeting with the database it switches to: the saved meeting's number names a meeting in the
// other database too, but not one the operator chose there. A switch that fails and is cancelled leaves the saved
// database and meeting as they were. The next start on the new database opens with no meeting chosen.
TEST_F(MainScreenTest, SelectDatabaseSavesNoMeetingAndTheNextStartOpensWithNone)
{
    const QString appCode = QStringLiteral("MPFL");
    ZSaveDbsSetting(appCode, kDbsLocal, {}, path);
    saveCurrentMeeting(demo.meetingNo);
    const QString other = dir.filePath(QStringLiteral("Other.gdb"));
    dbschema::createMeetingDatabase(other, dbschema::loginFromEnvironment());
    ASSERT_EQ(dbschema::addDemoMeeting(other, dbschema::loginFromEnvironment()).meetingNo, demo.meetingNo);
    const QString notADatabase = dir.filePath(QStringLiteral("Notes.gdb"));
    {
        QFile file(notADatabase);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(20000, 'x'));
    }
    // The saved database and meeting, as the next start reads them: option, path and meeting number.
    const auto saved = [&] {
        int option = 0;
        QString address;
        QString database;
        ZLoadDbsSetting(appCode, option, address, database);
        return QStringList({QString::number(option), database, ZRegReadApp(kCurrentMeetNoKey)}).join(u' ').toStdString();
    };
    const auto savedAs = [](const QString& database, int meetingNo) {
        return QStringLiteral("%1 %2 %3").arg(kDbsLocal).arg(database).arg(meetingNo).toStdString();
    };
    const QString spring = QStringLiteral("2024/03/16:   Spring Games at Stadium");

    // A file that is no database, then Cancel in the chooser that comes again.
    int choices = 0;
    dialogs.answerForm(QStringLiteral("TfrmSlctFromBtns"), QDialog::Accepted,
                       [&](QDialog& form) { static_cast<TfrmSlctFromBtns&>(form).BtnClick(++choices == 1 ? 1 : 3); });
    dialogs.answerForm(QStringLiteral("TfrmGetDatabase"), QDialog::Accepted, [&](QDialog& form) {
        auto& chooser = static_cast<TfrmGetDatabase&>(form);
        chooser.edtDbs->setText(notADatabase);
        chooser.btnAcceptClick();
    });
    dialogs.expectError(8888);
    onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
        ASSERT_EQ(form.lblCurrentMeeting->text(), spring);
        click(form.btnSwitchDatabase);
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(choices, 2);
        EXPECT_EQ(form.mmoCurrentDatabase->toPlainText(), path);
        EXPECT_EQ(form.lblCurrentMeeting->text(), spring);
        EXPECT_EQ(cm.nMeetNo, demo.meetingNo);
        EXPECT_EQ(saved(), savedAs(path, demo.meetingNo));

        // The other database.
        chooseLocalDatabase(other);
        click(form.btnSwitchDatabase);
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(form.mmoCurrentDatabase->toPlainText(), other);
        EXPECT_EQ(form.lblCurrentMeeting->text(), "");
        EXPECT_EQ(cm.nMeetNo, 0);
        EXPECT_EQ(saved(), savedAs(other, 0));
        dialogs.expect(QStringLiteral("Exit ?"), Button::Yes);
        click(form.btnClose);
    });
    int tag = 0;
    EXPECT_FALSE(ZMoreMainScreen("Settings", "Manage Transferred Info", "Import ElecFiles", QString(), tag, true, true));

    // The next start connects to the saved database and opens the main screen on the saved meeting: none.
    dmdCoreDbs()->dbsCore.close();
    cm = TCurrentMeeting();
    QString started;
    ASSERT_TRUE(ZConnectToCurrentDbs(appCode, started));
    EXPECT_EQ(started, other);
    dialogs.expect(QStringLiteral("There is no current meeting selected!"));
    dialogs.expect(QStringLiteral("Exit ?"), Button::Yes);
    onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
        EXPECT_EQ(form.mmoCurrentDatabase->toPlainText(), other);
        EXPECT_EQ(form.lblCurrentMeeting->text(), "Not Selected");
        click(form.btnClose);
    });
    EXPECT_FALSE(ZMoreMainScreen("Settings", "Manage Transferred Info", "Import ElecFiles", QString(), tag, true, true));
    EXPECT_EQ(cm.nMeetNo, 0);
    EXPECT_TRUE(dialogs.allUsed());
}

// ---------------------------------------------------------------- Select Database ended at any moment

// The child of the tests below: opens the database SWITCH_CHILD_DB on the main screen with its meeting
// SWITCH_CHILD_MEETING, chooses with Select Database the file SWITCH_CHILD_TO (on the server at SWITCH_CHILD_ADDRESS when
// one is given) and waits to be killed. It marks its steps with files in the settings folder: "switch-started" before the
// click, "switch-answered" once the new database has answered (with SWITCH_CHILD_HOLD set it stops right there),
// "switch-ended" after the click, and "child-ended" when it ends by itself.
TEST(MainScreenChild, DISABLED_SwitchesTheDatabaseUntilKilled)
{
    const QString path = qEnvironmentVariable("SWITCH_CHILD_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "run only by the tests that end a switch";
    const auto mark = [](const char* name) {
        QFile file(ZWindowsDir() + QLatin1Char('/') + QLatin1String(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    };
    const auto ended = qScopeGuard([&] { mark("child-ended"); });
    test::ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(test::openParentMeeting(path, qEnvironmentVariableIntValue("SWITCH_CHILD_MEETING")));
    ZScreenTipProcCreate();
    auto host = std::make_unique<LiveForms>(dialogs);
    LiveForms& live = *host;
    auto previous = ui::installDialogs(std::move(host));
    const auto restored = qScopeGuard([&] { ui::installDialogs(std::move(previous)); });

    const QString address = qEnvironmentVariable("SWITCH_CHILD_ADDRESS");
    dialogs.answerForm(QStringLiteral("TfrmSlctFromBtns"), QDialog::Accepted, [&](QDialog& form) {
        static_cast<TfrmSlctFromBtns&>(form).BtnClick(address.isEmpty() ? 1 : 2);
    });
    dialogs.answerForm(QStringLiteral("TfrmGetDatabase"), QDialog::Accepted, [&](QDialog& form) {
        auto& chooser = static_cast<TfrmGetDatabase&>(form);
        if (!address.isEmpty())
            chooser.edtIP->setText(address);
        chooser.edtDbs->setText(qEnvironmentVariable("SWITCH_CHILD_TO"));
        chooser.btnAcceptClick();
    });
    const bool hold = qEnvironmentVariableIsSet("SWITCH_CHILD_HOLD");
    ZSetDbsAttach([&](fb::Connection& c, const QString& db, const QString& user, const QString& password) {
        c.open(db, user, password);
        mark("switch-answered");
        while (hold)
            ::pause();
    });
    live.then(QStringLiteral("TfrmTolbekMoreMainScreen"), [&](QDialog& form) {
        mark("switch-started");
        QTest::mouseClick(static_cast<TfrmTolbekMoreMainScreen&>(form).btnSwitchDatabase, Qt::LeftButton);
        mark("switch-ended");
        for (;;)
            ::pause();
    });
    int tag = 0;
    ZMoreMainScreen("Settings", "Manage Transferred Info", "Import ElecFiles", QString(), tag, true, true);
    ADD_FAILURE() << "the main screen closed before the child was killed";
}

// Select Database ended at a moment of the switch, killed as a forced quit or a power cut ends it, and the program
// started again. The switch is from the old database, saved with its meeting, to another one that holds a meeting of
// the same number, so that the meeting left behind would open there too.
class SwitchEndedTest : public MainScreenTest {
protected:
    enum class At { Answered, Write, Ended, Silent };
    // A moment of the switch: the new database has answered (the child stops there), the n-th write of the settings file
    // after the click (or the end of the switch when it writes less often), the end of the switch, or the new server
    // gone silent at the first call after it answered (the child waits for it).
    struct Moment {
        const char* name;
        At at;
        int write = 0;
    };

    void SetUp() override
    {
        MainScreenTest::SetUp();
        if (!HasFatalFailure())
            old = meetingDatabase(dir.filePath(QStringLiteral("Old.gdb")));
    }
    // A new meeting database at the path with the demo meeting, under the number of the fixture's.
    QString meetingDatabase(const QString& file)
    {
        dbschema::createMeetingDatabase(file, dbschema::loginFromEnvironment());
        EXPECT_EQ(dbschema::addDemoMeeting(file, dbschema::loginFromEnvironment()).meetingNo, demo.meetingNo);
        return file;
    }
    // The program as it was before the switch: the old database saved with its meeting.
    void savedOnTheOldDatabase()
    {
        ZIniWriteKeys(QStringLiteral("MPFL"), {{QStringLiteral("USE_REMOTE_DATABASE"), QString::number(kDbsLocal)},
                                               {QStringLiteral("LOCAL_DATABASENAME"), old},
                                               {QStringLiteral("REMOTE_IP_ADDRESS"), QString()},
                                               {QStringLiteral("REMOTE_DATABASENAME"), QString()},
                                               {kCurrentMeetNoKey, QString::number(demo.meetingNo)}});
    }
    // A saved database and meeting as the next start reads them.
    static std::string choiceText(int option, const QString& address, const QString& database, const QString& meeting)
    {
        return ((option == kDbsRemote ? QStringLiteral("remote ") + address + u' ' : QStringLiteral("local ")) + database
                + QStringLiteral(", meeting ") + meeting)
            .toStdString();
    }
    static std::string saved()
    {
        int option = 0;
        QString address;
        QString database;
        ZLoadDbsSetting(QStringLiteral("MPFL"), option, address, database);
        return choiceText(option, address, database, ZRegReadApp(kCurrentMeetNoKey));
    }
    std::string oldDatabaseWithItsMeeting() const
    {
        return choiceText(kDbsLocal, {}, old, QString::number(demo.meetingNo));
    }

    // Runs the child's switch to the file (on the server at the address, when one is given) and kills it at the moment;
    // at a silent server, the proxy is the way to it.
    void switchAndKill(const Moment& moment, const QString& to, const QString& address = {},
                       fbtest::TcpProxy* proxy = nullptr)
    {
        for (const char* mark : {"switch-started", "switch-answered", "switch-ended", "child-ended"})
            QFile::remove(settings.folder() + QLatin1String(mark));
        test::FolderEvents events(settings.folder());
        ASSERT_TRUE(events.ok());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SWITCH_CHILD_DB"), old);
        env.insert(QStringLiteral("SWITCH_CHILD_MEETING"), QString::number(demo.meetingNo));
        env.insert(QStringLiteral("SWITCH_CHILD_TO"), to);
        if (!address.isEmpty())
            env.insert(QStringLiteral("SWITCH_CHILD_ADDRESS"), address);
        if (moment.at == At::Answered)
            env.insert(QStringLiteral("SWITCH_CHILD_HOLD"), QStringLiteral("1"));
        if (moment.at == At::Silent)
            proxy->silenceWhenSent(kReadTransaction);
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=MainScreenChild.DISABLED_SwitchesTheDatabaseUntilKilled")});
        ASSERT_TRUE(child.waitForStarted(60000));
        bool reached = false;
        if (moment.at == At::Silent) {
            reached = proxy->waitUntilTriggered(120000);
        } else {
            // The kernel tells each file the moment it is written, and the child is killed at once.
            bool started = false;
            int writes = 0;
            for (QString name = events.next(120000); !name.isEmpty() && name != QStringLiteral("child-ended");
                 name = events.next(120000)) {
                started = started || name == QStringLiteral("switch-started");
                writes += started && name == QStringLiteral("MPFL.ini");
                reached = (moment.at == At::Answered && name == QStringLiteral("switch-answered"))
                          || (moment.at == At::Write && writes == moment.write)
                          || (moment.at != At::Answered && name == QStringLiteral("switch-ended"));
                if (reached)
                    break;
            }
        }
        child.kill();
        child.waitForFinished(60000);
        if (proxy)
            proxy->resume();
        ASSERT_TRUE(reached) << "the child never came to the moment:\n"
                             << QString::fromLocal8Bit(child.readAllStandardOutput()).toStdString();
    }
    // Starts again as the program does: connects to the saved database and loads the saved meeting, when there is
    // one. Fails the test when either does not open.
    void startAgain()
    {
        dmdCoreDbs()->dbsCore.close();
        cm = TCurrentMeeting();
        QString started;
        ASSERT_TRUE(ZConnectToCurrentDbs(QStringLiteral("MPFL"), started));
        if (const int meetingNo = ZRegReadAppInt(kCurrentMeetNoKey); meetingNo > 0) {
            bool failed = false;
            ZLoadCurrentMeeting(meetingNo, failed);
            EXPECT_FALSE(failed);
            EXPECT_EQ(cm.nMeetNo, meetingNo);
        }
    }
    // Ends a switch to the file at each moment and starts again: on the old database with its meeting, or on the new
    // one, whole, with none.
    void expectEveryEndStartsAgainOnOneDatabaseWithItsMeeting(const std::vector<Moment>& moments, const QString& to,
                                                             const std::string& newWithNone,
                                                             const QString& address = {},
                                                             fbtest::TcpProxy* proxy = nullptr)
    {
        for (const Moment& moment : moments) {
            SCOPED_TRACE(moment.name);
            savedOnTheOldDatabase();
            ASSERT_NO_FATAL_FAILURE(switchAndKill(moment, to, address, proxy));
            const std::string now = saved();
            EXPECT_THAT(now, testing::AnyOf(oldDatabaseWithItsMeeting(), newWithNone));
            if (now == oldDatabaseWithItsMeeting() || now == newWithNone)
                startAgain();
        }
    }

    // The parameters of the read transaction as the engine sends them: read only, read committed, record version,
    // no wait.
    inline static const QByteArray kReadTransaction{"\x03\x08\x0f\x11\x07", 5};
    QString old;
};

// A switch to a local database, ended as the new database has answered, at each write of the settings file, and
// after it has ended.
TEST_F(SwitchEndedTest, ToALocalDatabaseStartsAgainOnTheOldDatabaseWithItsMeetingOrTheNewOneWithNone)
{
    const QString other = meetingDatabase(dir.filePath(QStringLiteral("Other.gdb")));
    expectEveryEndStartsAgainOnOneDatabaseWithItsMeeting(
        {{"the new database answered", At::Answered},
         {"the first write of the settings", At::Write, 1},
         {"the second write of the settings", At::Write, 2},
         {"the third write of the settings", At::Write, 3},
         {"the switch ended", At::Ended}},
        other, choiceText(kDbsLocal, {}, other, QStringLiteral("0")));
}

// A switch to a database on a server, ended at each write of the settings file, and while the server, silent right
// after it answered, holds the switch up to the call limit (the operator forces a quit).
TEST_F(SwitchEndedTest, ToAServerStartsAgainOnTheOldDatabaseWithItsMeetingOrTheNewOneWithNone)
{
    fbtest::TestServer server;
    if (!server.ok())
        GTEST_SKIP() << "the Firebird server cannot start: " << server.reason().toStdString();
    fbtest::TcpProxy proxy(server.port());
    ASSERT_TRUE(proxy.ok());
    // A start on the server leaves the module's connection on it: it goes before the server does.
    const auto closed = qScopeGuard([] { dmdCoreDbs()->dbsCore.close(); });
    const QString other = meetingDatabase(QDir(server.folder()).filePath(QStringLiteral("other.fdb")));
    const QString address = QStringLiteral("127.0.0.1/%1").arg(proxy.port());
    ZRegWriteApp(kDbsPassword1Key, server.password());
    // The child waits for the silent server until it is killed.
    ZRegWriteApp(kDbsCallTimeLimitKey, QStringLiteral("3600"));
    expectEveryEndStartsAgainOnOneDatabaseWithItsMeeting(
        {{"the first write of the settings", At::Write, 1},
         {"the second write of the settings", At::Write, 2},
         {"the new server went silent after it answered", At::Silent}},
        other, choiceText(kDbsRemote, address, other, QStringLiteral("0")), address, &proxy);
}

TEST_F(MainScreenTest, TheMainLoopRunsEachOptionUntilTheScreenIsLeft)
{
    saveCurrentMeeting(demo.meetingNo);
    std::vector<int> races;
    ZRegisterLinkAndImport([&](int raceNo) {
        races.push_back(raceNo);
        EXPECT_TRUE(xEifModeCheckPending);
    });

    // Settings: a mode clicked and cancelled lasts only until the screen opens again.
    onMainScreen([](TfrmTolbekMoreMainScreen& form) { click(form.btn1); });
    live->then(QStringLiteral("TfrmEIF_Settings"), [](QDialog& form) {
        click(form.findChild<QWidget*>("rdoMode0"));
        click(form.findChild<QWidget*>("btnCancel"));
    });
    // The transfer options need their folders; the import screen is reached through its registration.
    onMainScreen([](TfrmTolbekMoreMainScreen& form) {
        EXPECT_EQ(cm.ELEC_TIME_MODE, 1);
        click(form.btn3);
    });
    // The option runs with the meeting as the screen loaded it; the change counts from the next opening.
    dialogs.expect(QStringLiteral("The screen \"Manage Transferred Info\" is not part of this build."));
    onMainScreen([this](TfrmTolbekMoreMainScreen& form) {
        click(form.btn2);
        poke(QStringLiteral("update MEETING set ELEC_TIME_MODE = 0"));
    });
    // With no timing system the transfer options refuse.
    dialogs.expect(QStringLiteral("No timing system is chosen for this Meeting.\rChoose one under \"Settings\"."));
    onMainScreen([](TfrmTolbekMoreMainScreen& form) {
        EXPECT_EQ(cm.ELEC_TIME_MODE, 0);
        click(form.btn2);
    });
    dialogs.expect(QStringLiteral("Exit ?"), Button::Yes);
    onMainScreen([](TfrmTolbekMoreMainScreen& form) { click(form.btnClose); });
    ZEifMainLoop();
    EXPECT_EQ(races, std::vector<int>{0});
    EXPECT_TRUE(ZEifIsMeetingFolderName(storedFolder()));
}

// "Select" stores the export folder at once, so a refused Accept and Cancel leave the settings naming one folder
// for import and export (here through a link). Neither transfer option opens its screen then, and nothing the
// transfer screen writes reaches the results.
TEST_F(MainScreenTest, OneFolderForImportAndExportLeftByACancelledSettingsScreenOpensNoTransfer)
{
    saveCurrentMeeting(demo.meetingNo);
    const QString results = importFolder();
    const QString link = home.path() + QStringLiteral("/results-link");
    ASSERT_TRUE(QFile::link(QDir::cleanPath(results), link));
    const QString refusal = ZEifSameFoldersText(results);
    bool importOpened = false;
    ZRegisterLinkAndImport([&](int) { importOpened = true; });
    ZRegisterManageTransferredInfo(ZEifManageTransferredInfo);
    bool transferOpened = false;
    dialogs.answerForm(QStringLiteral("TfrmEIF_FolderAndInfo"), QDialog::Accepted, [&](QDialog& dialog) {
        transferOpened = true;
        auto& form = static_cast<TfrmEIF_FolderAndInfo&>(dialog);
        test::ScriptedDialogs answers;
        answers.expectPrefix(QStringLiteral("Export Schedule"), Button::Yes)
            .expectPrefix(QStringLiteral("The Schedule"), Button::No)
            .expectPrefix(QStringLiteral("Export Suggested"), Button::Yes)
            .expectPrefix(QStringLiteral("The Suggested"), Button::No);
        form.btnSchedule->click();
        form.btnSuggestedNames->click();
    });

    onMainScreen([](TfrmTolbekMoreMainScreen& form) { click(form.btn1); });
    live->then(QStringLiteral("TfrmEIF_Settings"), [&](QDialog& form) {
        dialogs.expectFile(link);
        click(form.findChild<QWidget*>("btnSelectExportEtFolder"));
        dialogs.expect(refusal);
        click(form.findChild<QWidget*>("btnAccept"));
        EXPECT_TRUE(form.isVisible()) << "the screen stays on a refused Accept";
        click(form.findChild<QWidget*>("btnCancel"));
    });
    for (int option : {2, 3}) {
        onMainScreen([&, option](TfrmTolbekMoreMainScreen& form) {
            dialogs.expect(refusal);
            click(option == 2 ? form.btn2 : form.btn3);
        });
    }
    onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
        dialogs.expect(QStringLiteral("Exit ?"), Button::Yes);
        click(form.btnClose);
    });
    ZEifMainLoop();

    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(ZEifExportFolder(), link + QStringLiteral("/")) << "Select stored the folder at once";
    EXPECT_FALSE(transferOpened);
    EXPECT_FALSE(importOpened);
    EXPECT_EQ(entriesIn(results), "");
    EXPECT_EQ(storedFolder(), "");
}

TEST_F(MainScreenTest, TheCaptureSettingsCheckOfTheOtherPrograms)
{
    struct Case {
        const char* app;
        int usesCallroom;
        int resultsViewed;
        const char* question;  // empty: no question
        Button answer;
        bool result;
    };
    const Case cases[] = {
        {"KCRM", 1, 0, "", Button::None, true},
        {"KCRM", 0, 1, "The setting of \"Are you using the Callroom software ?\" is not checked\r", Button::No, false},
        {"KANC", 0, 1, "", Button::None, true},
        {"KMDL", 1, 0, "The setting of \"Are Draws and Results viewed ?\" is not checked\r", Button::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app);
        ZFreeAppGlobals();
        ZCreateAppGlobals(QString::fromLatin1(c.app), 1);
        cm.USES_CALLROOM = c.usesCallroom;
        cm.RESULTS_VIEW_EXTERNAL = c.resultsViewed;
        if (*c.question)
            dialogs.expectPrefix(QString::fromLatin1(c.question), c.answer);
        EXPECT_EQ(ZCheckMainPcCaptureSettings(), c.result);
    }
    EXPECT_TRUE(dialogs.boxes().back().text.endsWith("\"Capture During\".\r\rContinue anyway ?"));
    ZFreeAppGlobals();
    ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
}

// The main screen over a meeting database on a server of the tests' own, reached through a proxy that goes silent or
// cuts, with a call limit of a minute (no call of a busy machine meets it). A test that silences the network sets a
// limit of seconds for what it silences.
class MainScreenOverNetworkTest : public MainScreenTest {
protected:
    static constexpr int kCallLimitMs = 60000;
    static constexpr int kSilentLimitMs = 2000;

    void SetUp() override
    {
        MainScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!server.ok())
            GTEST_SKIP() << "the Firebird server cannot start: " << server.reason().toStdString();
        moveBehindProxy(server, proxy, QStringLiteral("meeting.fdb"));
        dmdCoreDbs()->dbsCore.setCallTimeLimit(kCallLimitMs);
        saveCurrentMeeting(demo.meetingNo);
    }
    void TearDown() override
    {
        if (proxy)
            proxy->resume();
        MainScreenTest::TearDown();
    }
    // A hard line break of a box ends a sentence or a heading: the line after it never goes on with the sentence
    // (a lower-case start), so that the box wraps each sentence as a whole.
    static void expectWholeSentencesPerLine(const QString& text)
    {
        const QStringList lines = text.split(CR);
        for (qsizetype i = 1; i < lines.size(); ++i)
            EXPECT_FALSE(!lines[i].isEmpty() && lines[i].front().isLower())
                << "a sentence broken by hand: \"" << lines[i - 1].toStdString() << "\" / \"" << lines[i].toStdString()
                << "\"";
    }

    // Shows the main screen of the timing exchange with its database and meeting; true when an option closed it.
    static bool showMainScreen()
    {
        int tag = 0;
        return ZMoreMainScreen("Settings", "Manage Transferred Info", "Import ElecFiles", QString(), tag, true, true);
    }
    // Leaves the main screen by Close.
    void leave(TfrmTolbekMoreMainScreen& form)
    {
        dialogs.expect(QStringLiteral("Exit ?"), Button::Yes);
        click(form.btnClose);
    }
    // True while the last window opened is a wait window that is still open.
    bool waitWindowOpen() const
    {
        const auto& windows = dialogs.windows();
        return !windows.empty() && windows.back().kind == ui::WindowKind::Wait
               && windows.back().action == ui::WindowAction::Open;
    }

    // How the server goes away: silent (a network that drops everything) or stopped (its connections closed), at once
    // or when a statement is sent, and the first words the loss is said in.
    struct Away {
        const char* server;
        void (fbtest::TcpProxy::*goes)();
        void (fbtest::TcpProxy::*goesWhenSent)(const QByteArray&);
        const char* said;
    };
    static constexpr Away kAway[] = {
        {"silent", &fbtest::TcpProxy::silence, &fbtest::TcpProxy::silenceWhenSent, "The database stopped answering:"},
        {"stopped", &fbtest::TcpProxy::cut, &fbtest::TcpProxy::cutWhenSent,
         "The connection to the database was lost:"}};

    // The server goes away as the case says, at once or at the first statement that holds the text; a silence is
    // said after seconds.
    void goAway(const Away& c, const char* atSql = nullptr)
    {
        if (atSql)
            (proxy.get()->*c.goesWhenSent)(QByteArray(atSql));
        else
            (proxy.get()->*c.goes)();
        dmdCoreDbs()->dbsCore.setCallTimeLimit(kSilentLimitMs);
    }
    // The next box is the loss, shown while the window of the read that met it is open. Only reads were under way:
    // it says nothing of anything undone.
    void expectLossUnderAWindow(const Away& c)
    {
        dialogs.expectPrefix(QString::fromLatin1(c.said)).whenShown([this] {
            EXPECT_TRUE(waitWindowOpen()) << "the read waited without a window";
            const QString text = dialogs.boxes().back().text;
            EXPECT_FALSE(text.contains(QStringLiteral("undone"))) << text.toStdString();
        });
    }
    // The next choice of a database: the file in the server's folder, through the proxy.
    void chooseOnTheServer(const QString& file)
    {
        dialogs.answerForm(QStringLiteral("TfrmSlctFromBtns"), QDialog::Accepted,
                           [](QDialog& form) { static_cast<TfrmSlctFromBtns&>(form).BtnClick(2); });
        dialogs.answerForm(QStringLiteral("TfrmGetDatabase"), QDialog::Accepted, [this, file](QDialog& form) {
            auto& chooser = static_cast<TfrmGetDatabase&>(form);
            chooser.edtIP->setText(QStringLiteral("127.0.0.1/%1").arg(proxy->port()));
            chooser.edtDbs->setText(file);
            chooser.btnAcceptClick();
        });
    }
    // The server is back for the screen's next click.
    void comeBack(test::FixedClock& clock)
    {
        dmdCoreDbs()->dbsCore.setCallTimeLimit(kCallLimitMs);
        proxy->resume();
        // Past the pause after an attempt that waited for the server in vain.
        clock.set(QDateTime(QDate(2026, 5, 2), QTime(9, 0, 3)));
    }

    fbtest::TestServer server;
    std::unique_ptr<fbtest::TcpProxy> proxy;
};

// The server goes silent, or is stopped, while the import screen is open, or as the main screen that comes back reads
// the meeting after the version. The main screen reads the database under a window, says once what became of the
// database, and neither asks about the version it could not read nor warns of a meeting it could not load. While the
// server stays away an option says so; once the server is back the option reads the meeting and runs.
TEST_F(MainScreenOverNetworkTest, ComingBackWhileTheServerIsAwaySaysSoOnceAndGoesOnWhenItIsBack)
{
    // Where the main screen meets the server away: at its first read (the version), or at the meeting's.
    const struct {
        const char* read;
        const char* sql;
    } reads[] = {{"the version", nullptr}, {"the meeting", "select * from MEETING"}};
    for (const Away& c : kAway)
        for (const auto& r : reads) {
            SCOPED_TRACE(std::string(c.server) + " at " + r.read);
            test::FixedClock clock(QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
            int imports = 0;
            ZRegisterLinkAndImport([&](int) {
                if (++imports == 1)
                    goAway(c, r.sql);
            });
            onMainScreen([](TfrmTolbekMoreMainScreen& form) { click(form.btn3); });
            const size_t boxesBefore = dialogs.boxes().size();
            expectLossUnderAWindow(c);
            onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
                EXPECT_TRUE(dialogs.allUsed());
                EXPECT_FALSE(waitWindowOpen());
                EXPECT_EQ(form.lblCurrentMeeting->text(), "Not read: the database did not answer");
                EXPECT_EQ(cm.nMeetNo, 0) << "the meeting read before the server went away";

                dialogs.expectPrefix(QStringLiteral("The database is still out of reach, so nothing was done:"));
                click(form.btn3);
                EXPECT_TRUE(form.isVisible());
                EXPECT_TRUE(dialogs.allUsed());

                comeBack(clock);
                click(form.btn3);
                EXPECT_EQ(form.result(), QDialog::Accepted);
                EXPECT_EQ(form.lblCurrentMeeting->text(), "2024/03/16:   Spring Games at Stadium");
                EXPECT_EQ(cm.nMeetNo, demo.meetingNo);
            });
            onMainScreen([this](TfrmTolbekMoreMainScreen& form) {
                EXPECT_EQ(form.lblCurrentMeeting->text(), "2024/03/16:   Spring Games at Stadium");
                dialogs.expect(QStringLiteral("Exit ?"), Button::Yes);
                click(form.btnClose);
            });
            ZEifMainLoop();
            EXPECT_EQ(imports, 2);
            EXPECT_TRUE(dialogs.allUsed());
            ASSERT_GT(dialogs.boxes().size(), boxesBefore);
            expectWholeSentencesPerLine(dialogs.boxes()[boxesBefore].text);
        }
}

// Show Database while the server goes silent, or is stopped: the version is read under a window from the click on,
// and a version that could not be read because the database did not answer is said once as the loss, with no error
// number and no version "unknown". While the server stays away the button says so; once it is back it shows the
// database.
TEST_F(MainScreenOverNetworkTest, ShowDatabaseWhileTheServerIsAwaySaysSoOnceAndShowsItWhenItIsBack)
{
    for (const Away& c : kAway) {
        SCOPED_TRACE(c.server);
        test::FixedClock clock(QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
        onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
            const QString name = ZCurrentDbsName();
            goAway(c);
            const size_t boxesBefore = dialogs.boxes().size();
            const size_t windowsBefore = dialogs.windows().size();
            expectLossUnderAWindow(c);
            click(form.btnShowDatabase);
            EXPECT_TRUE(dialogs.allUsed());
            EXPECT_EQ(dialogs.boxes().size(), boxesBefore + 1) << "more was said than the loss";
            EXPECT_GT(dialogs.windows().size(), windowsBefore);
            EXPECT_FALSE(waitWindowOpen());

            dialogs.expectPrefix(QStringLiteral("The database is still out of reach, so nothing was done:"));
            click(form.btnShowDatabase);
            EXPECT_TRUE(dialogs.allUsed());

            comeBack(clock);
            dialogs.expectPrefix(QStringLiteral("We are currently connecting to this database:") + CR + name + CR
                                 + QStringLiteral("The version of the database is 2.857") + CR);
            click(form.btnShowDatabase);
            EXPECT_TRUE(dialogs.allUsed());
            leave(form);
        });
        EXPECT_FALSE(showMainScreen());
        EXPECT_TRUE(dialogs.allUsed());
    }
}

// Select Meeting while the server goes silent, or is stopped, as it counts the meetings, reads their list, or reads the
// meeting chosen: each read waits under a window from the click on, the loss is said once and alone (only reads were
// under way), and nothing is said of meetings it could not read. A meeting chosen but not read is read first once the
// server is back; otherwise the meeting in hand stays.
TEST_F(MainScreenOverNetworkTest, SelectMeetingWhileTheServerIsAwayReadsUnderAWindowAndSaysOnlyTheLoss)
{
    const dbschema::DemoMeeting autumn = dbschema::addDemoMeeting(dmdCoreDbs()->dbsCore);
    poke(QStringLiteral("update MEETING set DESCRIPTION = 'Autumn Games' where MEETINGNO = :M"),
         {{QStringLiteral("M"), autumn.meetingNo}});
    const QString spring = QStringLiteral("2024/03/16:   Spring Games at Stadium");
    const QString notRead = QStringLiteral("Not read: the database did not answer");
    const struct {
        const char* read;
        const char* sql;  // the read's own text; none: away from the click on
        bool onChoice;    // away once the meeting is chosen
    } reads[] = {{"the count", nullptr, false}, {"the list", "order by THEDATE desc", false},
                 {"the chosen meeting", nullptr, true}};
    const Away* awayOnChoice = nullptr;
    dialogs.answerForm(QStringLiteral("TfrmXferSelectImportThingFromGdb"), QDialog::Accepted, [&](QDialog& form) {
        static_cast<TfrmXferSelectImportThingFromGdb&>(form).locate(autumn.meetingNo);
        if (awayOnChoice)
            goAway(*awayOnChoice);
    });
    for (const Away& c : kAway)
        for (const auto& r : reads) {
            SCOPED_TRACE(std::string(c.server) + " at " + r.read);
            test::FixedClock clock(QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
            saveCurrentMeeting(demo.meetingNo);
            onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
                ASSERT_EQ(form.lblCurrentMeeting->text(), spring);
                if (r.onChoice)
                    awayOnChoice = &c;
                else
                    goAway(c, r.sql);
                const size_t boxesBefore = dialogs.boxes().size();
                expectLossUnderAWindow(c);
                click(form.btnSelectMeeting);
                EXPECT_TRUE(dialogs.allUsed());
                EXPECT_EQ(dialogs.boxes().size(), boxesBefore + 1) << "more was said than the loss";
                EXPECT_FALSE(waitWindowOpen());
                EXPECT_EQ(form.lblCurrentMeeting->text(), r.onChoice ? notRead : spring);
                EXPECT_EQ(cm.nMeetNo, r.onChoice ? 0 : demo.meetingNo);

                awayOnChoice = nullptr;
                comeBack(clock);
                dialogs.expectPrefix(QStringLiteral("We are currently connecting to this database:"));
                click(form.btnShowDatabase);
                EXPECT_TRUE(dialogs.allUsed());
                EXPECT_EQ(cm.nMeetNo, r.onChoice ? autumn.meetingNo : demo.meetingNo);
                EXPECT_EQ(form.lblCurrentMeeting->text(),
                          r.onChoice ? QStringLiteral("2024/03/16:   Autumn Games at Stadium") : spring);
                leave(form);
            });
            EXPECT_FALSE(showMainScreen());
            EXPECT_TRUE(dialogs.allUsed());
        }
}

// An option clicked while the server is silent, or stopped: the first read of the transfer options waits under a
// window from the click on, the loss is said once and alone, and the option's screen does not open. The main screen
// comes back with the meeting unread; once the server is back the option runs.
TEST_F(MainScreenOverNetworkTest, AnOptionWhileTheServerIsAwayReadsUnderAWindowAndSaysOnlyTheLoss)
{
    for (const Away& c : kAway) {
        SCOPED_TRACE(c.server);
        test::FixedClock clock(QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
        int imports = 0;
        ZRegisterLinkAndImport([&](int) { ++imports; });
        const size_t boxesBefore = dialogs.boxes().size();
        onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
            goAway(c);
            expectLossUnderAWindow(c);
            click(form.btn3);
            EXPECT_EQ(form.result(), QDialog::Accepted);
        });
        onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
            EXPECT_TRUE(dialogs.allUsed());
            EXPECT_EQ(dialogs.boxes().size(), boxesBefore + 1) << "more was said than the loss";
            EXPECT_EQ(imports, 0);
            EXPECT_EQ(form.lblCurrentMeeting->text(), "Not read: the database did not answer");
            comeBack(clock);
            click(form.btn3);
            EXPECT_EQ(form.result(), QDialog::Accepted);
        });
        onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
            EXPECT_EQ(imports, 1);
            leave(form);
        });
        ZEifMainLoop();
        EXPECT_TRUE(dialogs.allUsed());
    }
}

// Every command of the main screen that reads the database, with the server going silent, or stopped, at the read the
// case names: the command waits under its wait window from the click on, then says once what became of the database
// (the loss, or for a database chosen anew that its server is away) and nothing else, and opens no screen on what it
// could not read.
TEST_F(MainScreenOverNetworkTest, EveryCommandWhileTheServerIsAwayWaitsUnderAWindowAndSaysOnlyThat)
{
    const QString otherFile = QDir(server.folder()).filePath(QStringLiteral("other.fdb"));
    dbschema::createMeetingDatabase(otherFile, dbschema::loginFromEnvironment());
    ZSetDbsAttach([this](fb::Connection& c, const QString& db, const QString&, const QString&) {
        c.open(db, server.user(), server.password());
    });
    ZRegisterLinkAndImport([](int) { ZEifLinkAndImport(); });
    ZRegisterManageTransferredInfo(ZEifManageTransferredInfo);
    // Select Database: a database on the same server, then the chooser that comes again is cancelled.
    int choices = 0;
    dialogs.answerForm(QStringLiteral("TfrmSlctFromBtns"), QDialog::Accepted,
                       [&](QDialog& form) { static_cast<TfrmSlctFromBtns&>(form).BtnClick(++choices == 1 ? 2 : 3); });
    dialogs.answerForm(QStringLiteral("TfrmGetDatabase"), QDialog::Accepted, [&](QDialog& form) {
        auto& chooser = static_cast<TfrmGetDatabase&>(form);
        chooser.edtIP->setText(QStringLiteral("127.0.0.1/%1").arg(proxy->port()));
        chooser.edtDbs->setText(otherFile);
        chooser.btnAcceptClick();
    });
    const QString meetingFile = QDir(server.folder()).filePath(QStringLiteral("meeting.fdb"));

    const struct {
        const char* command;
        int option;            // the option's button; 0: Select Database
        const char* sql;       // the statement the server goes away at; none: at the click
        bool noFolderYet;      // the meeting has no transfer folder name yet
        bool accepted;         // the settings screen opens and is accepted; the server goes away at its store
    } commands[] = {
        {"Settings", 1, nullptr, false, false},
        {"Settings, its Accept", 1, "set ELEC_TIME_MODE", false, true},
        {"Manage Transferred Info", 2, nullptr, false, false},
        {"Manage Transferred Info, the meeting's first transfer folder", 2, "select THEDATE", true, false},
        {"Import ElecFiles", 3, nullptr, false, false},
        {"Import ElecFiles, its screen's list", 3, "0 as nJoinProg", false, false},
        {"Select Database", 0, nullptr, false, false},
    };
    for (const Away& c : kAway)
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(c.server) + ": " + command.command);
            test::FixedClock clock(QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
            // A silent server is told after seconds; a stopped one at once, however busy the machine.
            ZRegWriteApp(kDbsConnectTimeoutKey, QLatin1String(c.goes == &fbtest::TcpProxy::silence ? "2" : "600"));
            setStoredFolder(command.noFolderYet ? QVariant() : QVariant(QStringLiteral("20240316_ABCDEFG")));
            choices = 0;
            const size_t boxesBefore = dialogs.boxes().size();
            const QString said = command.option > 0 ? QString::fromLatin1(c.said)
                                 : c.goes == &fbtest::TcpProxy::silence
                                     ? QStringLiteral("The database server did not answer:")
                                     : QStringLiteral("The database server could not be reached:");
            const auto expectSaidUnderAWindow = [&] {
                dialogs.expectPrefix(said).whenShown([&] {
                    EXPECT_TRUE(waitWindowOpen()) << "the command waited without a window";
                    const QString text = dialogs.boxes().back().text;
                    EXPECT_FALSE(text.contains(QStringLiteral("ZError"))) << text.toStdString();
                    if (!command.accepted)
                        EXPECT_FALSE(text.contains(QStringLiteral("undone"))) << text.toStdString();
                });
            };
            onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
                ASSERT_EQ(form.lblCurrentMeeting->text(), "2024/03/16:   Spring Games at Stadium");
                QPushButton* const options[] = {form.btnSwitchDatabase, form.btn1, form.btn2, form.btn3};
                if (command.accepted) {
                    click(form.btn1);
                    return;
                }
                goAway(c, command.sql);
                expectSaidUnderAWindow();
                if (command.option > 0) {
                    click(options[command.option]);
                    EXPECT_EQ(form.result(), QDialog::Accepted);
                    return;
                }
                click(form.btnSwitchDatabase);
                EXPECT_TRUE(dialogs.allUsed());
                EXPECT_EQ(dialogs.boxes().size(), boxesBefore + 1) << "more was said than that the server was away";
                EXPECT_FALSE(waitWindowOpen());
                EXPECT_EQ(ZCurrentDbsName(), proxy->remoteName(meetingFile)) << "not on the database the screen names";
                // A fresh attachment to the meeting's database for the next case: a stopped server dropped this one.
                comeBack(clock);
                try {
                    dmdCoreDbs()->dbsCore.close();
                } catch (const fb::Error&) {
                    // The attachment the server dropped cannot be detached; it is let go all the same.
                }
                dmdCoreDbs()->dbsCore.open(proxy->remoteName(meetingFile), server.user(), server.password());
                dmdCoreDbs()->dbsCore.setCallTimeLimit(kCallLimitMs);
                leave(form);
            });
            if (command.accepted)
                live->then(QStringLiteral("TfrmEIF_Settings"), [&](QDialog& form) {
                    form.findChild<QCheckBox*>("chkAutoPrint")->click();
                    goAway(c, command.sql);
                    expectSaidUnderAWindow();
                    click(form.findChild<QWidget*>("btnAccept"));
                });
            if (command.option > 0)
                onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
                    EXPECT_TRUE(dialogs.allUsed());
                    EXPECT_EQ(dialogs.boxes().size(), boxesBefore + 1) << "more was said than the loss";
                    EXPECT_FALSE(waitWindowOpen());
                    EXPECT_EQ(form.lblCurrentMeeting->text(), "Not read: the database did not answer");
                    EXPECT_EQ(ZRegReadAppInt(kEifAutoPrintKey), 0) << "a settings screen stored in part";
                    // Back for the next case.
                    comeBack(clock);
                    EXPECT_TRUE(ZDbsEnsureConnected());
                    leave(form);
                });
            ZEifMainLoop();
            EXPECT_TRUE(dialogs.allUsed());
        }
    ZSetDbsAttach({});
}

// Select Database chooses a database whose server is silent, or stopped (a server of its own, or the server of the
// database in use); the connect says so and the chooser that comes again is cancelled. The program stays on the database
// the screen names, and so does the saved choice: while the server is away Show Database names that database (or its
// loss), and once the server is back Show Database, Settings and both transfer options read and write it. The database
// chosen in vain is neither read nor written: its meeting row stays as it was.
TEST_F(MainScreenOverNetworkTest, AFailedSelectDatabaseAndCancelLeaveEveryCommandOnTheDatabaseTheScreenNames)
{
    const QString meetingFile = QDir(server.folder()).filePath(QStringLiteral("meeting.fdb"));
    const QString otherFile = QDir(server.folder()).filePath(QStringLiteral("other.fdb"));
    dbschema::createMeetingDatabase(otherFile, dbschema::loginFromEnvironment());
    dbschema::addDemoMeeting(otherFile, dbschema::loginFromEnvironment());
    fbtest::TcpProxy otherServer(server.port());
    ASSERT_TRUE(otherServer.ok());
    const QString inUse = proxy->remoteName(meetingFile);
    const QString inUseAddress = QStringLiteral("127.0.0.1/%1").arg(proxy->port());
    ZSaveDbsSetting(QStringLiteral("MPFL"), kDbsRemote, inUseAddress, meetingFile);
    ZSetDbsAttach([this](fb::Connection& c, const QString& db, const QString&, const QString&) {
        c.open(db, server.user(), server.password());
    });
    // The meeting rows of the other database that anything was written to, seen from outside.
    const auto otherMeetingsWritten = [&] {
        fb::Connection outside;
        outside.open(server.remoteName(QStringLiteral("other.fdb")), server.user(), server.password());
        fb::Transaction read(outside, fb::TxParams::view());
        read.start();
        return fb::Query(read, QStringLiteral("select count(*) from MEETING where ELEC_FOLDER > '' or ELEC_TIME_MODE <> 1"))
            .value(0)
            .toInt();
    };
    std::vector<QString> optionsRanOn;
    ZRegisterManageTransferredInfo([&] { optionsRanOn.push_back(ZCurrentDbsName()); });
    ZRegisterLinkAndImport([&](int) { optionsRanOn.push_back(ZCurrentDbsName()); });

    // Select Database: the other database on the server of the case, then the chooser that comes again is cancelled.
    int choices = 0;
    const fbtest::TcpProxy* chosenServer = nullptr;
    dialogs.answerForm(QStringLiteral("TfrmSlctFromBtns"), QDialog::Accepted,
                       [&](QDialog& form) { static_cast<TfrmSlctFromBtns&>(form).BtnClick(++choices == 1 ? 2 : 3); });
    dialogs.answerForm(QStringLiteral("TfrmGetDatabase"), QDialog::Accepted, [&](QDialog& form) {
        auto& chooser = static_cast<TfrmGetDatabase&>(form);
        chooser.edtIP->setText(QStringLiteral("127.0.0.1/%1").arg(chosenServer->port()));
        chooser.edtDbs->setText(otherFile);
        chooser.btnAcceptClick();
    });

    const struct {
        const char* route;
        fbtest::TcpProxy* server;
    } routes[] = {{"on a server of its own", &otherServer}, {"on the server in use", proxy.get()}};
    for (const Away& c : kAway)
        for (const auto& r : routes) {
            SCOPED_TRACE(std::string(c.server) + " " + r.route);
            test::FixedClock clock(QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
            const bool silent = c.goes == &fbtest::TcpProxy::silence;
            ZRegWriteApp(kDbsConnectTimeoutKey, QLatin1String(silent ? "2" : "600"));
            setStoredFolder(QVariant());
            poke(QStringLiteral("update MEETING set ELEC_TIME_MODE = 1"));
            optionsRanOn.clear();
            choices = 0;
            chosenServer = r.server;
            onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
                ASSERT_EQ(form.lblCurrentMeeting->text(), "2024/03/16:   Spring Games at Stadium");
                (r.server->*c.goes)();
                dmdCoreDbs()->dbsCore.setCallTimeLimit(kSilentLimitMs);
                const size_t boxesBefore = dialogs.boxes().size();
                dialogs.expectPrefix(silent ? QStringLiteral("The database server did not answer:")
                                            : QStringLiteral("The database server could not be reached:"));
                click(form.btnSwitchDatabase);
                EXPECT_TRUE(dialogs.allUsed());
                EXPECT_EQ(dialogs.boxes().size(), boxesBefore + 1) << "more was said than that the server was away";
                EXPECT_EQ(choices, 2) << "the chooser did not come again";
                EXPECT_EQ(form.mmoCurrentDatabase->toPlainText(), inUse);
                int option = 0;
                QString address;
                QString path;
                ZLoadDbsSetting(QStringLiteral("MPFL"), option, address, path);
                EXPECT_EQ(QStringList({QString::number(option), address, path}),
                          QStringList({QString::number(kDbsRemote), inUseAddress, meetingFile}));

                // While the server is away: the database in use, or its own loss.
                const bool inUseAway = r.server == proxy.get();
                dialogs.expectPrefix((inUseAway ? QString::fromLatin1(c.said)
                                                : QStringLiteral("We are currently connecting to this database:"))
                                     + CR + inUse + CR);
                click(form.btnShowDatabase);
                EXPECT_TRUE(dialogs.allUsed());

                comeBack(clock);
                otherServer.resume();
                dialogs.expectPrefix(QStringLiteral("We are currently connecting to this database:") + CR + inUse + CR);
                click(form.btnShowDatabase);
                EXPECT_TRUE(dialogs.allUsed());
                click(form.btn1);
            });
            live->then(QStringLiteral("TfrmEIF_Settings"), [&](QDialog& form) {
                click(form.findChild<QWidget*>("rdoMode2"));
                click(form.findChild<QWidget*>("btnAccept"));
            });
            onMainScreen([&](TfrmTolbekMoreMainScreen& form) { click(form.btn2); });
            onMainScreen([&](TfrmTolbekMoreMainScreen& form) { click(form.btn3); });
            onMainScreen([&](TfrmTolbekMoreMainScreen& form) { leave(form); });
            ZEifMainLoop();
            EXPECT_TRUE(dialogs.allUsed());
            EXPECT_EQ(optionsRanOn, std::vector<QString>({inUse, inUse}));
            EXPECT_TRUE(ZEifIsMeetingFolderName(storedFolder())) << storedFolder().toStdString();
            EXPECT_EQ(peek(QStringLiteral("select ELEC_TIME_MODE from MEETING where MEETINGNO = :M"),
                           {{QStringLiteral("M"), demo.meetingNo}})
                          .toInt(),
                      2);
            EXPECT_EQ(otherMeetingsWritten(), 0);
        }
    ZSetDbsAttach({});
}

// Another database chosen while the server of the one in use is silent, or stopped: the database left behind gets a
// moment to let go, as at the end of the program, not the call limit, and is left without a word.
TEST_F(MainScreenOverNetworkTest, SwitchingAwayFromAServerThatIsAwayWaitsForNoCallLimit)
{
    for (const Away& c : kAway) {
        SCOPED_TRACE(c.server);
        const QString other = dir.filePath(QString::fromLatin1(c.server) + QStringLiteral(".gdb"));
        dbschema::createMeetingDatabase(other, dbschema::loginFromEnvironment());
        chooseLocalDatabase(other);
        const size_t boxesBefore = dialogs.boxes().size();
        onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
            EXPECT_EQ(form.lblCurrentMeeting->text(), "2024/03/16:   Spring Games at Stadium");
            (proxy.get()->*c.goes)();
            QElapsedTimer switching;
            switching.start();
            click(form.btnSwitchDatabase);
            const qint64 switched = switching.elapsed();
            std::printf("switched away from a %s server in %lld ms (limit %d ms)\n", c.server,
                        static_cast<long long>(switched), kCallLimitMs);
            EXPECT_LT(switched, kCallLimitMs / 2) << "the switch waited for the call limit";
            EXPECT_EQ(form.mmoCurrentDatabase->toPlainText(), other);
            EXPECT_EQ(dialogs.boxes().size(), boxesBefore);
            leave(form);
        });
        EXPECT_FALSE(showMainScreen());
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(ZCurrentDbsName(), other);
        EXPECT_FALSE(dmdCoreDbs()->dbsCore.isBroken());

        // Back on the meeting's database and its meeting for the next case.
        saveCurrentMeeting(demo.meetingNo);
        proxy->resume();
        dmdCoreDbs()->dbsCore.close();
        dmdCoreDbs()->dbsCore.open(proxy->remoteName(QDir(server.folder()).filePath(QStringLiteral("meeting.fdb"))),
                                   server.user(), server.password());
        dmdCoreDbs()->dbsCore.setCallTimeLimit(kCallLimitMs);
    }
}

// The server went silent and the main screen said so; the operator chooses another database on that server once it
// is back. When that one goes silent too, its loss is said as well (the loss said before was the other attachment's)
// and nothing else, and the next button connects again first.
TEST_F(MainScreenOverNetworkTest, AnotherDatabaseChosenAfterALossHasItsOwnLossSaid)
{
    const QString otherFile = QDir(server.folder()).filePath(QStringLiteral("other.fdb"));
    dbschema::createMeetingDatabase(otherFile, dbschema::loginFromEnvironment());
    ZSetDbsAttach([this](fb::Connection& c, const QString& db, const QString&, const QString&) {
        c.open(db, server.user(), server.password());
    });
    proxy->silence();
    dmdCoreDbs()->dbsCore.setCallTimeLimit(kSilentLimitMs);
    const QString silent = QStringLiteral("The database stopped answering:");
    dialogs.expectPrefix(silent);
    chooseOnTheServer(otherFile);
    onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
        EXPECT_EQ(form.lblCurrentMeeting->text(), "Not read: the database did not answer");
        proxy->resume();
        click(form.btnSwitchDatabase);
        EXPECT_EQ(form.mmoCurrentDatabase->toPlainText(), proxy->remoteName(otherFile));
        proxy->silence();
        dmdCoreDbs()->dbsCore.setCallTimeLimit(kSilentLimitMs);
        dialogs.expectPrefix(silent);
        click(form.btnSelectMeeting);
        EXPECT_TRUE(dialogs.allUsed());
        // A button tries to connect again first.
        dialogs.expectPrefix(QStringLiteral("The database is still out of reach, so nothing was done:"));
        click(form.btnShowDatabase);
        EXPECT_TRUE(dialogs.allUsed());
        leave(form);
    });
    EXPECT_FALSE(showMainScreen());
    ZSetDbsAttach({});
    EXPECT_TRUE(dialogs.allUsed());
}

// The server went silent, and an attempt to connect again waited for it in vain, so the next attempt waits for a pause
// (the clock stands still: the pause never ends). Another database chosen then starts its own attempts afresh: when it
// is lost and back, the next button connects to it again at once.
TEST_F(MainScreenOverNetworkTest, AnotherDatabaseChosenAfterAnAttemptInVainIsConnectedAgainWithoutAPause)
{
    const QString otherFile = QDir(server.folder()).filePath(QStringLiteral("other.fdb"));
    dbschema::createMeetingDatabase(otherFile, dbschema::loginFromEnvironment());
    const QString otherName = proxy->remoteName(otherFile);
    ZSetDbsAttach([this](fb::Connection& c, const QString& db, const QString&, const QString&) {
        c.open(db, server.user(), server.password());
    });
    test::FixedClock clock(QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
    chooseOnTheServer(otherFile);
    const Away& silent = kAway[0];
    const Away& stopped = kAway[1];
    onMainScreen([&](TfrmTolbekMoreMainScreen& form) {
        goAway(silent);
        expectLossUnderAWindow(silent);
        click(form.btnShowDatabase);
        dialogs.expectPrefix(QStringLiteral("The database is still out of reach, so nothing was done:"));
        click(form.btnShowDatabase);
        EXPECT_TRUE(dialogs.allUsed());

        proxy->resume();
        click(form.btnSwitchDatabase);
        EXPECT_TRUE(dialogs.allUsed());
        ASSERT_EQ(form.mmoCurrentDatabase->toPlainText(), otherName);

        const int before = proxy->connections();
        goAway(stopped);
        expectLossUnderAWindow(stopped);
        click(form.btnShowDatabase);
        EXPECT_TRUE(dialogs.allUsed());
        dmdCoreDbs()->dbsCore.setCallTimeLimit(kCallLimitMs);
        proxy->resume();
        dialogs.expectPrefix(QStringLiteral("We are currently connecting to this database:") + CR + otherName + CR);
        click(form.btnShowDatabase);
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(proxy->connections(), before + 1) << "no attempt to connect again";
        leave(form);
    });
    EXPECT_FALSE(showMainScreen());
    ZSetDbsAttach({});
    EXPECT_TRUE(dialogs.allUsed());
}

}  // namespace
