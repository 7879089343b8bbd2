// The error box and the message boxes: texts, buttons, beeps and answers.
#include "frame/ZAppGlobals.h"
#include "frame/Zpopup.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using ui::Button;

// The dialogs member is built before SetUp and destroyed after TearDown, so it exists while the
// globals are created and while they are freed.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override { ZCreateAppGlobals(QStringLiteral("MPFL"), 1); }
    void TearDown() override { ZFreeAppGlobals(); }
    test::ScriptedDialogs dialogs;
};

TEST_F(MessageBoxes, TheErrorBoxNamesTheNumberTheSupportContactAndTheProgram)
{
    // The phone and e-mail are read from the globals, so the expected text follows whatever
    // contact they hold. The program name and version are written out in the literal and have to
    // be changed here when either changes.
    const TSupport* s = xSupport();
    dialogs.expect("ZError:4628  Too long\r\r! PLEASE ! report this error to " + s->phone + " or " + s->email
                   + "\rWe want to prevent it from EVER happening !\rYou are running Timing Exchange 24.314");
    ZError(4628, "Too long");
    // This is an ASSERT because the lines below index the first box, which would be undefined on
    // an empty list.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].kind, ui::BoxKind::Error);
    EXPECT_TRUE(dialogs.boxes()[0].centered);
    EXPECT_EQ(dialogs.boxes()[0].buttons, std::vector<Button>{Button::Ok});
}

// Without the fixture no globals exist, so ZError falls back to box 1375, which quotes the
// original number and text at its end. The test relies on earlier tests having freed their
// globals.
TEST(ErrorBoxBeforeStartUp, ExplainsThatTheGlobalsAreMissing)
{
    test::ScriptedDialogs dialogs;
    dialogs.expect("ZError 1375\r\rOne of two possibilities:\r1) Call ZCreateAppGlobals before you reach any errors.\r"
                   "2) The AppPrefix is not in the translate arrays.\r\rHere is the message that you reached:\r"
                   "ZError 77\rearly text");
    ZError(77, "early text");
}

TEST_F(MessageBoxes, QuestionsAddAQuestionMarkAndAnswerWithTheButton)
{
    dialogs.expect("Delete the file ?", Button::Yes).expect("Delete the file ?", Button::No);
    EXPECT_TRUE(ZYesNo("Delete the file"));
    EXPECT_FALSE(ZYesNo("Delete the file"));
    EXPECT_EQ(dialogs.beeps(), (std::vector<ui::BoxKind>{ui::BoxKind::Question, ui::BoxKind::Question}));
}

// A No at the first box ends the call with false, so one box is scripted. After a Yes the second
// box repeats the question under its heading, and its answer decides the result.
TEST_F(MessageBoxes, AreYouSureAsksTwiceOnlyAfterAYes)
{
    dialogs.expect("Clear the results ?", Button::No);
    EXPECT_FALSE(ZAreYouSure("Clear the results"));

    dialogs.expect("Clear the results ?", Button::Yes)
        .expect(" ! ! ! ARE YOU SURE ! ! !\r\rClear the results ?", Button::No);
    EXPECT_FALSE(ZAreYouSure("Clear the results"));

    dialogs.expect("Clear the results ?", Button::Yes)
        .expect(" ! ! ! ARE YOU SURE ! ! !\r\rClear the results ?", Button::Yes);
    EXPECT_TRUE(ZAreYouSure("Clear the results"));
}

TEST_F(MessageBoxes, YesNoAllSetsForAllForTheAllButtons)
{
    struct Case {
        Button answer;
        bool result, forAll;
    } cases[] = {{Button::Yes, true, false}, {Button::No, false, false},
                 {Button::NoToAll, false, true}, {Button::YesToAll, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        dialogs.expect("Overwrite ?", c.answer);
        // Starting from the opposite of the expected value proves that ZYesNoAll writes forAll in
        // each case: for Yes it goes in as true and must come back false.
        bool forAll = !c.forAll;
        EXPECT_EQ(ZYesNoAll("Overwrite", forAll), c.result);
        EXPECT_EQ(forAll, c.forAll);
    }
    EXPECT_EQ(dialogs.boxes().back().buttons,
              (std::vector<Button>{Button::Yes, Button::No, Button::NoToAll, Button::YesToAll}));
}

TEST_F(MessageBoxes, YesNoCancelReturnsTheModalResult)
{
    dialogs.expect("Save ?", Button::Yes).expect("Save ?", Button::No).expect("Save ?", Button::Cancel);
    EXPECT_EQ(ZYesNoCancel("Save"), mrYes);
    EXPECT_EQ(ZYesNoCancel("Save"), mrNo);
    EXPECT_EQ(ZYesNoCancel("Save"), mrCancel);
}

TEST_F(MessageBoxes, WarningsAndNotesSoundTheErrorBeep)
{
    dialogs.expect("Careful").expect(" ! ! ! NOTE ! ! !\r\rRead this").expect("Plain");
    ZWarning("Careful");
    ZNote("Read this");
    EXPECT_EQ(ZInfo("Plain"), mrOk);
    // Three boxes are shown but two beeps are recorded, because ZInfo makes no sound.
    EXPECT_EQ(dialogs.beeps(), (std::vector<ui::BoxKind>{ui::BoxKind::Error, ui::BoxKind::Error}));
    EXPECT_EQ(dialogs.boxes()[0].kind, ui::BoxKind::Warning);
    EXPECT_EQ(dialogs.boxes()[2].kind, ui::BoxKind::Info);
}

}  // namespace
