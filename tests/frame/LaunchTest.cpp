// Start-up and shutdown: the steps in order, the launched-by gate, the about box and the launcher form.
#include "frame/ui/LaunchMoreWrapperAny.h"
#include "frame/ui/LaunchTolbekMore.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"
#include "frame/ZIniFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Log = std::shared_ptr<QStringList>;

// Plays the database side of the launcher and writes its acting steps into the shared log, so that
// a test can compare the whole start-up and shutdown order as one list. The yes/no questions write
// nothing, so how often the launcher asks them does not disturb the expected list.
class FakeDatabase final : public TLaunchDatabase {
public:
    FakeDatabase(Log log, bool saved, bool connects, bool makesModule, bool restart = false)
        : m_log(std::move(log)), m_saved(saved), m_connects(connects), m_makesModule(makesModule), m_restart(restart)
    {
    }
    bool restartRequested() override { return m_restart; }
    bool hasSavedDatabase() override { return m_saved; }
    void chooseAndSaveDatabase() override { *m_log << "choose"; }
    bool connect(const QString& code) override
    {
        *m_log << "connect " + code;
        // The core module appears whether or not the connection succeeds. A test can thus ask for
        // a failed connection that still leaves a module to be freed.
        m_module = m_makesModule;
        return m_connects;
    }
    bool coreModuleExists() override { return m_module; }
    void freeCoreModule() override
    {
        *m_log << "free core";
        m_module = false;
    }

private:
    Log m_log;
    bool m_saved, m_connects, m_makesModule, m_restart, m_module = false;
};

// Plays the model side in the same log. The ages are only recorded, while the translation module
// has a state that xlatExists reports.
class FakeModel final : public TLaunchModel {
public:
    FakeModel(Log log, bool xlatWorks) : m_log(std::move(log)), m_xlatWorks(xlatWorks) {}
    void meetingAgesCreate() override { *m_log << "ages"; }
    void meetingAgesFree() override { *m_log << "free ages"; }
    bool xlatCreate() override
    {
        *m_log << "xlat";
        // With xlatWorks false the attempt is still logged but nothing exists afterwards, so
        // "xlat" stands in the list with no "free xlat" to follow.
        m_xlat = m_xlatWorks;
        return m_xlat;
    }
    bool xlatExists() override { return m_xlat; }
    void xlatFree() override
    {
        *m_log << "free xlat";
        m_xlat = false;
    }

private:
    Log m_log;
    bool m_xlatWorks, m_xlat = false;
};

// The fixture creates no application globals, because LaunchMoreApp makes and frees its own. A
// test that creates them itself, to call a form directly, must free them before TearDown checks
// that none are left.
class Launcher : public ::testing::Test {
protected:
    void install(bool saved, bool connects, bool makesModule, bool xlatWorks)
    {
        // Both fakes and the main loop write to one list, so their entries fall in the order of
        // the calls across the three of them.
        ZRegisterLaunchDatabase(std::make_unique<FakeDatabase>(log, saved, connects, makesModule));
        ZRegisterLaunchModel(std::make_unique<FakeModel>(log, xlatWorks));
        // The lambda holds this fixture's address, so it must be unregistered before the fixture
        // is destroyed; TearDown does that.
        ZRegisterMainLoop([this] {
            *log << "main loop";
            EXPECT_NE(xAppGlobals(), nullptr);
        });
    }
    void TearDown() override
    {
        // The registrations outlive a test, so they are emptied here. The test that runs with
        // nothing registered depends on it.
        ZRegisterLaunchDatabase(nullptr);
        ZRegisterLaunchModel(nullptr);
        ZRegisterMainLoop({});
        EXPECT_EQ(xAppGlobals(), nullptr) << "the launcher must free what it made";
    }
    // One run uses the mark up, because the launcher writes "NO" back. A test that launches twice
    // must call this before each run.
    void launchedByOtherProgram() { ZIniWrite("MPFL", "ELEC_IMPORT_LAUNCHED_BY", "YES"); }

    test::TempSettings settings;
    test::ScriptedDialogs dialogs;
    // Shared ownership lets the registered fakes and the test body use the same list, whichever of
    // them goes first.
    Log log = std::make_shared<QStringList>();
};

TEST_F(Launcher, TheAboutBoxGatesStartUpAndExitTouchesNoDatabase)
{
    // Each later step would succeed here, so the rejected box alone can stop the run. The ages are
    // made and freed even so; the missing "connect MPFL" shows the gate.
    install(true, true, true, true);
    dialogs.answerForm("TfrmRegAbout", QDialog::Rejected);
    LaunchMoreApp();
    EXPECT_EQ(*log, (QStringList{"ages", "free ages"}));
    EXPECT_EQ(ZIniRead("MPFL", "ELEC_IMPORT_LAUNCHED_BY"), "NO");
}

TEST_F(Launcher, ARunThatConnectsReachesTheMainLoopAndShutsDownInReverseOrder)
{
    install(true, true, true, true);
    dialogs.answerForm("TfrmRegAbout", QDialog::Accepted);
    LaunchMoreApp();
    // The last three entries undo the first three backwards: the translation module goes first,
    // then the core module that connect made, then the ages.
    EXPECT_EQ(*log, (QStringList{"ages", "connect MPFL", "xlat", "main loop", "free xlat", "free core", "free ages"}));
}

TEST_F(Launcher, LaunchedByAnotherProgramSkipsTheAboutBoxOnce)
{
    install(true, true, true, true);
    launchedByOtherProgram();
    LaunchMoreApp();  // no form expected: ScriptedDialogs fails the test on an unexpected one
    EXPECT_TRUE(log->contains("main loop"));
    EXPECT_EQ(ZIniRead("MPFL", "ELEC_IMPORT_LAUNCHED_BY"), "NO");

    // Only the exact text "YES" skips the box. Lower case, a leading blank and "NO" each bring it
    // up, and rejecting it then keeps the run from connecting.
    for (const char* value : {"yes", " YES", "NO"}) {
        SCOPED_TRACE(value);
        ZIniWrite("MPFL", "ELEC_IMPORT_LAUNCHED_BY", value);
        dialogs.answerForm("TfrmRegAbout", QDialog::Rejected);
        // The run above left "connect MPFL" in the list, which would fail the check below.
        log->clear();
        LaunchMoreApp();
        EXPECT_FALSE(log->contains("connect MPFL"));
    }
}

TEST_F(Launcher, AFailedConnectionSaysFailedSkipsTheMainLoopAndStillFreesTheCoreModule)
{
    // The second flag makes connect fail and the third still makes the module, so "free core" is
    // expected although neither "xlat" nor "main loop" was reached.
    install(true, false, true, true);
    launchedByOtherProgram();
    dialogs.expect("Failed");
    LaunchMoreApp();
    EXPECT_EQ(*log, (QStringList{"ages", "connect MPFL", "free core", "free ages"}));
}

TEST_F(Launcher, WithoutATranslationModuleTheMainLoopIsSkipped)
{
    // The translation module is tried and does not come up. No box is scripted, so the run is to
    // end without a message and free only what exists.
    install(true, true, true, false);
    launchedByOtherProgram();
    LaunchMoreApp();
    EXPECT_EQ(*log, (QStringList{"ages", "connect MPFL", "xlat", "free core", "free ages"}));
}

TEST_F(Launcher, WithoutASavedDatabaseTheUserIsAskedToChooseOne)
{
    // With makesModule false there is no core module, hence no "free core" in the list. Choosing a
    // database is followed by a connection attempt, which fails here and gives the second box.
    install(false, false, false, false);
    launchedByOtherProgram();
    dialogs.expect("Do you want to select and save a database to connect to ?", ui::Button::Yes).expect("Failed");
    LaunchMoreApp();
    EXPECT_EQ(*log, (QStringList{"ages", "choose", "connect MPFL", "free ages"}));

    launchedByOtherProgram();
    log->clear();
    // Declining the choice ends in "Failed" as well; what differs is that chooseAndSaveDatabase is
    // not called.
    dialogs.expect("Do you want to select and save a database to connect to ?", ui::Button::No).expect("Failed");
    LaunchMoreApp();
    EXPECT_FALSE(log->contains("choose"));
}

TEST_F(Launcher, AConnectionThatAskedForARestartEndsWithoutFailed)
{
    install(true, false, true, true);
    // Replaces the database just installed by one that differs only in asking for a restart. The
    // connection fails as before, so restartRequested alone decides that "Failed" is not shown.
    ZRegisterLaunchDatabase(std::make_unique<FakeDatabase>(log, true, false, true, true));
    launchedByOtherProgram();
    LaunchMoreApp();  // no box: the driver's own note to restart has been shown
    EXPECT_EQ(*log, (QStringList{"ages", "connect MPFL", "free core", "free ages"}));
}

TEST_F(Launcher, WithNothingRegisteredTheProgramSaysFailedAndStops)
{
    // No fakes are installed, so the launcher has to manage without a database, a model or a main
    // loop. TearDown still checks that the globals were freed.
    launchedByOtherProgram();
    dialogs.expect("Failed");
    LaunchMoreApp();
}

TEST_F(Launcher, AnEmptyApplicationCodeCreatesNothing)
{
    install(true, true, true, true);
    TLaunchState state;
    // The code "0" counts as no code. LaunchInit reports it and returns false, and LaunchFree on
    // that same state must then undo nothing, which the empty log shows.
    state.appCode = "0";
    dialogs.expectPrefix("ZError 1375");  // no globals yet: the short box
    EXPECT_FALSE(LaunchInit(state));
    EXPECT_FALSE(state.initialised);
    LaunchFree(state);
    EXPECT_TRUE(log->isEmpty());
}

TEST_F(Launcher, TheAboutBoxShowsTheProgramAndItsSupport)
{
    ZCreateAppGlobals("MPFL", 1);
    ZCopyRightCreate();
    // The phone and email labels are compared with this copy, so new support details need no
    // change here. The version and date are spelled out and must follow each release.
    const TSupport support = *xSupport();
    dialogs.answerForm("TfrmRegAbout", QDialog::Accepted, [&](QDialog& form) {
        EXPECT_EQ(form.findChild<QLabel*>("lblAppName")->text(), "Timing Exchange 24");
        EXPECT_EQ(form.findChild<QLabel*>("lblVersion")->text(), "Ver: 24.314");
        EXPECT_EQ(form.findChild<QLabel*>("lblDate")->text(), "2025Oct30");
        EXPECT_EQ(form.findChild<QLabel*>("lblSupport")->text(), support.phone);
        EXPECT_EQ(form.findChild<QLabel*>("lblEmail")->text(), support.email);
        EXPECT_FALSE(form.findChild<QLabel*>("imgAppLogo")->pixmap().isNull());
        // isHidden tells whether the button itself was hidden. isVisible would be false for it
        // anyway as long as the form is not on screen.
        EXPECT_FALSE(form.findChild<QPushButton*>("btnExit")->isHidden());
        // Not resizable by hand: no window-manager grip under its bottom edge.
        form.show();
        EXPECT_EQ(form.minimumSize(), form.maximumSize());
        EXPECT_EQ(form.size(), form.minimumSize());
    });
    // The argument decides whether the Exit button is offered, and the result follows the answer:
    // true for Accepted, false for Rejected.
    EXPECT_TRUE(ZShowAbout(true));
    dialogs.answerForm("TfrmRegAbout", QDialog::Rejected, [](QDialog& form) {
        EXPECT_TRUE(form.findChild<QPushButton*>("btnExit")->isHidden());
    });
    EXPECT_FALSE(ZShowAbout(false));

    EXPECT_EQ(ZAppDisplayName(), "Timing Exchange");
    EXPECT_TRUE(ZIsAppMPFL());
    EXPECT_FALSE(ZIsAppKANC());
    ZCopyRightFree();
    ZFreeAppGlobals();
}

TEST_F(Launcher, AnUnknownProgramHasNoDisplayName)
{
    ZCreateAppGlobals("KTBK", 1);
    // The globals accept KTBK without a box, but the display name has no entry for it. The error
    // must be scripted before the call that raises it.
    dialogs.expectError(258258);
    EXPECT_EQ(ZAppDisplayName(), "Unknown");
    ZFreeAppGlobals();
}

TEST_F(Launcher, TheOkButtonCannotBeClickedTwice)
{
    ZCreateAppGlobals("MPFL", 1);
    ZCopyRightCreate();
    dialogs.answerForm("TfrmRegAbout", QDialog::Accepted, [](QDialog& form) {
        form.show();
        auto* ok = form.findChild<QPushButton*>("btnOK");
        // The click is delivered before mouseClick returns, so the next lines see what the handler
        // did: the button is already disabled and the form already has its result.
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(ZShowAbout(true));
    ZCopyRightFree();
    ZFreeAppGlobals();
}

// The launcher form is the main form: it runs the program and shows itself only when something escaped.
bool launcherFormVisible()
{
    // Looks through the application's windows by object name, so it can be asked from inside the
    // about box callback without a pointer to the form.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "frmLaunchTolbekMore" && widget->isVisible())
            return true;
    return false;
}

TEST_F(Launcher, TheLauncherFormRunsTheProgramHiddenAndEndsTheRun)
{
    install(true, true, true, true);
    // Starts as true so that the check below fails if the about box callback never runs.
    bool visibleBesideAbout = true;
    dialogs.answerForm("TfrmRegAbout", QDialog::Accepted, [&](QDialog&) { visibleBesideAbout = launcherFormVisible(); });
    TfrmLaunchTolbekMore form;
    // The spy is connected before launch, so that a signal sent early is not missed.
    QSignalSpy ended(&form, &TfrmLaunchTolbekMore::runEnded);
    form.launch();
    // Keeps the event loop turning for up to five seconds until the run has ended, since launch
    // may return before that.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
    EXPECT_FALSE(visibleBesideAbout);
    EXPECT_FALSE(form.isVisible());
    // The signal comes after the shutdown, so the last release is already in the list.
    EXPECT_EQ(log->last(), "free ages");
    EXPECT_TRUE(log->contains("main loop"));

    // A run that cannot connect ends after its warning just the same, without the form.
    install(true, false, true, true);
    launchedByOtherProgram();
    dialogs.expect("Failed");
    TfrmLaunchTolbekMore second;
    QSignalSpy secondEnded(&second, &TfrmLaunchTolbekMore::runEnded);
    second.launch();
    QTRY_COMPARE_WITH_TIMEOUT(secondEnded.count(), 1, 5000);
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(dialogs.boxes().back().text, "Failed");
}

// A database layer whose connect fails with an error nobody catches.
class ThrowingDatabase final : public TLaunchDatabase {
public:
    // Claims a saved database so that the launcher goes on to connect without first asking the
    // user to choose one.
    bool hasSavedDatabase() override { return true; }
    void chooseAndSaveDatabase() override {}
    bool connect(const QString&) override { throw std::runtime_error("the engine went away"); }
    bool coreModuleExists() override { return false; }
    void freeCoreModule() override {}
};

TEST_F(Launcher, SomethingEscapingTheLauncherLeavesTheFormOnScreenUntilClosed)
{
    install(true, true, true, true);
    // Only the database is replaced; the model and main loop from install stay registered.
    ZRegisterLaunchDatabase(std::make_unique<ThrowingDatabase>());
    launchedByOtherProgram();
    dialogs.expect("the engine went away");
    TfrmLaunchTolbekMore form;
    QSignalSpy ended(&form, &TfrmLaunchTolbekMore::runEnded);
    form.launch();
    QTRY_VERIFY_WITH_TIMEOUT(form.isVisible(), 5000);
    // The run is not reported as ended while the form is on screen. Closing the form below sends
    // the signal, exactly once.
    EXPECT_EQ(ended.count(), 0);
    bool says = false;
    for (QLabel* label : form.findChildren<QLabel*>())
        says = says || label->text() == "The program did not start properly";
    EXPECT_TRUE(says);
    form.close();
    EXPECT_EQ(ended.count(), 1);
    // What the escaped run made is freed here, as the process's end would.
    ZScreenTipProcFree();
    ZCopyRightFree();
    // TearDown expects no globals, and the launcher did not get to free them in this run.
    ZFreeAppGlobals();
}

}  // namespace
