// The application globals: creation and release, the code table, families and user folders.
#include "frame/ZAppGlobals.h"
#include "frame/ui/LaunchMoreWrapperAny.h"
#include "frame/ui/ZForms.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(AppGlobals, AreFilledFromTheCodeTable)
{
    // Nothing is scripted on it, so creating and releasing the globals must not bring up a box.
    test::ScriptedDialogs dialogs;
    ZCreateAppGlobals("MPFL", 1);
    ASSERT_NE(xAppGlobals(), nullptr);
    ASSERT_NE(xSupport(), nullptr);
    EXPECT_EQ(xAppGlobals()->title, "Timing Exchange");
    EXPECT_EQ(xAppGlobals()->version, "24.314");
    EXPECT_EQ(xAppGlobals()->majorVersion, "24");
    EXPECT_EQ(xAppGlobals()->buildDate, "2025Oct30");
    EXPECT_EQ(xAppGlobals()->appCode, "MPFL");
    EXPECT_EQ(ZAppTitleAndVersion(), "Timing Exchange 24.314");
    // The sending server and the sender's address have no values of their own here; they equal the
    // general server and the support email.
    EXPECT_EQ(xSupport()->smtpSendServer, xSupport()->smtpServer);
    EXPECT_EQ(xSupport()->senderAddress, xSupport()->email);
    EXPECT_FALSE(xSupport()->postalAddress.isEmpty());
    ZFreeAppGlobals();
    EXPECT_EQ(xAppGlobals(), nullptr);
    EXPECT_EQ(xSupport(), nullptr);
}

TEST(AppGlobals, TheLookupIsLooseButTheStoredCodeIsNot)
{
    test::ScriptedDialogs dialogs;
    // The lookup ignores case and the trailing blank. The globals keep the code as it was given,
    // so a comparison with appCode sees "mpfl " and not "MPFL".
    EXPECT_EQ(ZAppToTitle("mpfl ", true), "Timing Exchange");
    EXPECT_EQ(ZAppToTitle("DUMY", true), "DUMY");
    ZCreateAppGlobals("mpfl ", 1);
    EXPECT_EQ(xAppGlobals()->appCode, "mpfl ");
    EXPECT_EQ(xAppGlobals()->title, "Timing Exchange");
    ZFreeAppGlobals();
}

TEST(AppGlobals, AnUnknownCodeStandsForItsOwnTitleAndVersion)
{
    test::ScriptedDialogs dialogs;
    dialogs.expectPrefix("ZError 1375");  // globals do not exist yet: the short box
    EXPECT_EQ(ZAppToTitle("QQQQ", false), "QQQQ");
    EXPECT_EQ(ZAppToVersion("QQQQ"), "QQQQ");
    ZCreateAppGlobals("MPFL", 1);
    // The same version lookup now gets the full box, with its own number and the code between >
    // and <, because the globals exist. The returned text is the same in both cases.
    dialogs.expectErrorBox(3389, "Not handled ZAppTo? >QQQQ<\r");
    EXPECT_EQ(ZAppToVersion("QQQQ"), "QQQQ");
    ZFreeAppGlobals();
}

TEST(AppGlobals, SecondCreationAndSecondReleaseAreReportedAndHarmless)
{
    test::ScriptedDialogs dialogs;
    ZCreateAppGlobals("MPFL", 1);
    TAppGlobals* first = xAppGlobals();
    // A second creation raises these two errors in this order and keeps the first object, so
    // pointers already taken from xAppGlobals stay good.
    dialogs.expectError(6277).expectError(4778);
    ZCreateAppGlobals("MPFL", 1);
    EXPECT_EQ(xAppGlobals(), first);
    // A different second argument, 9 instead of 1, adds a third error to the same two.
    dialogs.expectError(6277).expectError(4778).expectError(1627);
    ZCreateAppGlobals("MPFL", 9);
    ZFreeAppGlobals();
    dialogs.expectPrefix("ZError 1375");  // after the release only the short box remains
    ZFreeAppGlobals();
    EXPECT_EQ(xAppGlobals(), nullptr);
}

TEST(AppGlobals, FamiliesAndFolders)
{
    test::ScriptedDialogs dialogs;
    // The folder texts are built from HOME, so it is fixed for the test. Each folder extends the
    // one before it and ends in a slash.
    test::ScopedEnv home("HOME", "/home/timer");
    ZCreateAppGlobals("MPFL", 1);
    EXPECT_EQ(ZXferTypeOfApp(), 1);
    EXPECT_EQ(ZGetXferType(), 1);
    EXPECT_FALSE(ZIsMainApp());
    EXPECT_EQ(ZFamilyFolderName(), "Tolbek");
    EXPECT_EQ(ZUserProfileFolder(), "/home/timer/");
    EXPECT_EQ(ZUserAppFolder(), "/home/timer/Tolbek/");
    EXPECT_EQ(ZUserTempFolder(), "/home/timer/Tolbek/Temp/");
    ZFreeAppGlobals();

    struct Case {
        const char* code;
        int family;
        const char* folder;
    } cases[] = {{"KETF", 2, "Marblets"}, {"KPLM", 3, "Plimo"}, {"KVLK", 4, "Velks"}, {"KTBK", 1, "Tolbek"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The second argument is 1 in each round, yet KETF gives family 2 and KPLM family 3: the
        // family comes from the code. The release at the end of the round is needed, or the next
        // creation would be reported as a second one.
        ZCreateAppGlobals(c.code, 1);
        EXPECT_EQ(ZXferTypeOfApp(), c.family);
        EXPECT_EQ(ZFamilyFolderName(), c.folder);
        ZFreeAppGlobals();
    }
}

TEST(AppGlobals, ACodeWithoutAUserFolderIsReported)
{
    test::ScriptedDialogs dialogs;
    test::ScopedEnv home("HOME", "/home/timer");
    ZCreateAppGlobals("KWMA", 1);
    EXPECT_EQ(ZXferTypeOfApp(), 5);
    dialogs.expectErrorBox(90190, "Default not handled for this app, _OR_ \rthis app does not use a user-folder\r");
    // The call goes on after the box with an empty folder name, which leaves two slashes together
    // at the end.
    EXPECT_EQ(ZUserAppFolder(), "/home/timer//");
    ZFreeAppGlobals();
}

TEST(AppGlobals, EnvironmentVariables)
{
    test::ScopedEnv set("TOLBEK_TEST_VAR", "abc");
    // A variable that is not set gives an empty text, the same as one set to nothing.
    EXPECT_EQ(ZGetEnvVar("TOLBEK_TEST_VAR"), "abc");
    EXPECT_EQ(ZGetEnvVar("TOLBEK_SURELY_NOT_SET_VAR"), "");
}

}  // namespace


namespace {

TEST(AppGlobals, AnApplicationWithoutAFamilyIsAskedForItOnce)
{
    test::ScriptedDialogs dialogs;
    // The question is registered for the whole program, so the test takes it out again at its end;
    // otherwise later tests could be asked.
    ZRegisterXferTypeQuestion();
    ZCreateAppGlobals("KINH", 1);
    ZCopyRightCreate();
    ZScreenTipProcCreate();
    // The error box comes first and the form with the buttons after it, so they are scripted in
    // that order.
    dialogs.expectErrorBox(844390, "The program needs to know if it is Tolbek, Marblets or Plimo TeamFiles\rKINH\r\r");
    dialogs.answerForm("TfrmSlctFromBtns", QDialog::Accepted, [](QDialog& form) {
        // The cast relies on the form name given to answerForm, which lets only this form reach
        // the callback.
        auto& buttons = static_cast<TfrmSlctFromBtns&>(form);
        EXPECT_EQ(buttons.windowTitle(), "Xfer Type App");
        ASSERT_EQ(buttons.btns.size(), 6u);
        EXPECT_EQ(buttons.btns[2]->text(), "Plimo");
        // The answer counts from 1 while btns counts from 0: btns[2] is "Plimo", and 3 is the
        // family that KPLM has above.
        buttons.BtnClick(3);
    });
    EXPECT_EQ(ZGetXferType(), 3);
    EXPECT_EQ(ZGetXferType(), 3);  // remembered: no second question
    ZScreenTipProcFree();
    ZCopyRightFree();
    ZFreeAppGlobals();
    ZSetXferTypeQuestion(nullptr);
}

}  // namespace
