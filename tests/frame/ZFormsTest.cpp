// Tests of the helpers every form uses: formats, support label, screen tips, switches, dialogs, instances.
#include "frame/ZAppGlobals.h"
#include "frame/Zstring.h"
#include "frame/ui/ZForms.h"
#include "platform/RangeError.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The box texts expected below break their lines with a lone carriage return, not a line feed, so
// new texts must be built with this constant to match.
const QString kCr = QStringLiteral("\r");

// A window class taken by this process stays taken until the process ends, so its lock file lives in
// a folder that outlasts every test.
QTemporaryDir heldRuntimeDir;

// A user folder, a marker folder and a runtime folder of the test's own, the application globals
// and the holders of the support label and the screen tips.
class FormsTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, not in the order written here. The
    // environment variables therefore already point at the temporary folders when the body creates
    // the globals and the holders.
    FormsTest()
        : home("HOME", homeDir.path()), markers("TOLBEK_MARKER_DIR", markerDir.path()),
          runtime("XDG_RUNTIME_DIR", runtimeDir.path())
    {
        // The globals come first because the support holder needs them: ZCopyRightCreate without
        // them reports ZError 1375.
        ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
        ZCopyRightCreate();
        ZScreenTipProcCreate();
    }
    ~FormsTest() override
    {
        // Frees in the reverse order of creation, with the globals last. Freeing a holder that is
        // not there is itself reported, so a test that frees a holder or the globals must make
        // them again before it ends.
        ZScreenTipProcFree();
        ZCopyRightFree();
        ZFreeAppGlobals();
    }

    // Makes an empty file in the test's marker folder. A failed ASSERT leaves only this helper,
    // not the calling test, so the test would run on without its marker.
    void touchMarker(const QString& name)
    {
        QFile file(markerDir.path() + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Declared first, so it is built before the other members and destroyed after them. A box
    // raised while the fixture's constructor or destructor body runs still finds its script.
    test::ScriptedDialogs dialogs;
    // The three folders must stay above the ScopedEnv members, which take their paths in the
    // initialiser list. At the end the ScopedEnv objects go first and the folders are removed
    // after them.
    QTemporaryDir homeDir;
    QTemporaryDir markerDir;
    QTemporaryDir runtimeDir;
    test::ScopedEnv home;
    test::ScopedEnv markers;
    test::ScopedEnv runtime;
};

// Formats and the regional check -------------------------------------------------------------

// Puts back the process's formats that a test changes.
struct FormatsGuard {
    // Holds a copy, while ZFormatSettings() gives a reference to the live settings; that is why
    // the destructor can assign through it. The decimal separator is kept apart from that record
    // and needs its own save and restore.
    TFormatSettings saved = ZFormatSettings();
    QChar decimal = ZDecimalSeparator();
    ~FormatsGuard()
    {
        ZFormatSettings() = saved;
        ZSetDecimalSeparator(decimal);
    }
};

TEST_F(FormsTest, ForcedFormatsReadNumbersWithADotAndPassTheRegionalCheck)
{
    ZForceLocaleFormats();
    EXPECT_TRUE(xFormatsForced());
    EXPECT_EQ(ZDecimalSeparator(), QLatin1Char('.'));
    // A default-constructed QLocale takes the application's default locale, so these two lines
    // show that the forced formats reach Qt's own number formatting and not only the program's
    // settings.
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    EXPECT_EQ(QLocale().toString(2.5), QStringLiteral("2.5"));
    const TFormatSettings& f = ZFormatSettings();
    EXPECT_EQ(f.shortDateFormat, "yyyy/MM/dd");
    EXPECT_EQ(f.shortTimeFormat, "hh:mm");
    EXPECT_EQ(f.longTimeFormat, "hh:mm");
    EXPECT_EQ(f.dateSeparator, QLatin1Char('/'));
    EXPECT_EQ(f.timeSeparator, QLatin1Char(':'));
    EXPECT_EQ(f.listSeparator, QLatin1Char(','));
    EXPECT_EQ(f.currencyString, "R");
    // The seconds are cut off, not rounded: 14:05:59 gives 14:05 and not 14:06.
    EXPECT_EQ(QTime(14, 5, 59).toString(f.shortTimeFormat), "14:05");

    // Starts as true so that the false expected below can only come from the call having written
    // it.
    bool stop = true;
    EXPECT_TRUE(ZCheckRegionalSettings(stop));
    EXPECT_FALSE(stop);
}

TEST_F(FormsTest, TheRegionalCheckNamesEachProblemWithItsFix)
{
    ZForceLocaleFormats();
    const QString head = QStringLiteral("The regional settings of this computer are incompatible with \"Tolbek\":");
    const QString decimalProblem = kCr + kCr + "The \"Decimal Symbol\" should be  \".\" , not  \",\" ." + kCr
        + "This could give problems with the Release under Registration," + kCr + "and entering Performances under During.";
    const QString dateProblem = kCr + kCr + "The \"Short Date Format\" should be  \"yyyy/MM/dd\"  , not  \"dd/MM/yyyy\" ." + kCr
        + "It may cause problems with the Meeting Date or Athlete Dates.";
    const QString decimalFix = kCr + "Under \"Numbers\", set the \"Decimal symbol\" to  \".\" .";
    const QString dateFix = kCr + "Under \"Date\" -> \"Date formats\", set the \"Shortdate\" to  \"yyyy/MM/dd\" .";
    // Builds the whole question: the head, the problems, the instructions, then the fixes. With
    // two problems both lists keep the same order, decimal symbol before date format.
    const auto question = [&](const QString& problems, const QString& fixes) {
        return head + problems + kCr + kCr + "To fix the problem, do the following:" + kCr
            + "Open the desktop's \"Region & Language\" settings (or set LC_NUMERIC and LC_TIME)."
            + fixes + kCr + kCr + "Do you want to continue anyway ?";
    };
    // The last two fields belong together: answering No to "continue anyway" sets stop, answering
    // Yes clears it. The single-problem cases check that the text leaves out the part that does
    // not apply.
    const struct {
        const char* name;
        bool comma, dayFirst;
        QString text;
        ui::Button answer;
        bool stop;
    } cases[] = {
        {"both, No", true, true, question(decimalProblem + dateProblem, decimalFix + dateFix), ui::Button::No, true},
        {"both, Yes", true, true, question(decimalProblem + dateProblem, decimalFix + dateFix), ui::Button::Yes, false},
        {"decimal only", true, false, question(decimalProblem, decimalFix), ui::Button::No, true},
        {"date only", false, true, question(dateProblem, dateFix), ui::Button::Yes, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each pass, so the comma or the day-first date of one case is undone before
        // the next. Without it "date only" would still carry the comma of the case before it.
        FormatsGuard guard;
        if (c.comma)
            ZSetDecimalSeparator(QLatin1Char(','));
        if (c.dayFirst)
            ZFormatSettings().shortDateFormat = QStringLiteral("dd/MM/yyyy");
        dialogs.expect(c.text, c.answer);
        // Starts as the opposite of the expected value, so a call that leaves stop untouched fails
        // the test.
        bool stop = !c.stop;
        // The result is false whenever a problem was found, even if the user chose to continue;
        // only stop carries the answer.
        EXPECT_FALSE(ZCheckRegionalSettings(stop));
        EXPECT_EQ(stop, c.stop);
    }
}

// Holders -------------------------------------------------------------------------------------

TEST_F(FormsTest, HoldersCreatedOrFreedTwiceAreReported)
{
    // The fixture has already made both holders, so this second creation is the one reported,
    // screen tips first and support second, in the order of the calls below.
    dialogs.expectError(848676).expectError(348767);
    ZScreenTipProcCreate();
    ZCopyRightCreate();
    // Creations are not counted: after two of them one free is enough and passes without a report,
    // and the next free is the one reported.
    ZScreenTipProcFree();
    ZCopyRightFree();
    dialogs.expectError(955999).expectError(55999);
    ZScreenTipProcFree();
    ZCopyRightFree();
    // Without the application globals the support holder is reported and made all the same.
    ZFreeAppGlobals();
    dialogs.expectPrefix(QStringLiteral("ZError 1375"));  // the error box itself needs the globals
    ZCopyRightCreate();
    ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
    // This report is the proof that the creation without globals did make a holder; otherwise this
    // call would pass in silence.
    dialogs.expectError(348767);
    ZCopyRightCreate();
    // The screen-tip holder was freed above and is made again for the fixture's destructor. The
    // support holder still exists from the creation without globals.
    ZScreenTipProcCreate();
}

// Support label -------------------------------------------------------------------------------

TEST_F(FormsTest, TheSupportLabelShowsTheContactAndItsClickTheDetails)
{
    // The record is changed through the pointer, and both the label and its details box show the
    // changed values: the contact name goes into the label, the company's short name into the box.
    TSupport* support = xSupport();
    support->contactName = QStringLiteral("Smith & Sons");
    support->companyShortName = QStringLiteral("A&B");
    QWidget form;
    form.setObjectName(QStringLiteral("frmSettings"));
    // A stack widget with a parent must be declared after that parent. It is then destroyed first
    // and leaves the parent's child list; the other way round the parent would delete an object
    // that lives on the stack.
    QLabel label(QStringLiteral("lblCopyright"), &form);
    ZSetCopyRightLabel(&label);
    // Each ampersand of a name is doubled, here and in the box below, where A&B becomes A&&B,
    // since a single one can be taken as the mark of a shortcut key.
    EXPECT_EQ(label.text(), QStringLiteral("Support: Smith && Sons [...]"));
    EXPECT_EQ(ZCopyRight(), label.text());

    dialogs.expect("Support by A&&B" + kCr + kCr + "Voice: " + support->phone + kCr + "Voice: " + support->phone2 + kCr
                   + "E-mail: " + support->email + kCr + "Web site: " + support->web);
    QTest::mouseClick(&label, Qt::LeftButton);
    // Nothing else here shows that the click opened the box: without a click handler the scripted
    // answer would simply remain unused.
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(FormsTest, TheSupportLabelWithoutItsHolderOrSupportIsReported)
{
    ZCopyRightFree();
    QLabel label(QStringLiteral("lblCopyright"));
    dialogs.expectError(55992);
    ZSetCopyRightLabel(&label);  // makes the holder, so that the fixture can free it
    EXPECT_TRUE(label.text().startsWith(QStringLiteral("Support: ")));

    ZFreeAppGlobals();
    dialogs.expectPrefix(QStringLiteral("ZError 1375"));
    // Without the globals the text is empty and the error is reported; the call still returns
    // normally.
    EXPECT_EQ(ZCopyRight(), QString());
    // Made again because the fixture's destructor frees the globals once more.
    ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
}

TEST_F(FormsTest, TheSupportLabelsDesignIsTestedOnADeveloperMachineOnly)
{
    QWidget form;
    form.setObjectName(QStringLiteral("frmSettings"));
    QLabel label(QStringLiteral("Some text"), &form);
    // Arial at 10 points, neither bold nor italic, breaks each of the font rules at once, and the
    // label's text breaks the rule that it must start empty.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    label.setFont(font);
    ZSetCopyRightLabel(&label);  // an ordinary machine: nothing reported

    // From here on the machine counts as a developer's, and the same faults that passed in silence
    // above are reported.
    touchMarker(QStringLiteral("MoreMore.And"));
    QLabel bad(QStringLiteral("Some text"), &form);
    bad.setFont(font);
    // The reports come in this fixed order, one box for each fault. The label has no object name,
    // yet the texts call it lblCopyright; the part before the dot matches the name of the form.
    dialogs.expectErrorBox(1142, "frmSettings.lblCopyright already has text:" + kCr + "Some text")
        .expectErrorBox(1143, "frmSettings.lblCopyright not italic")
        .expectErrorBox(1144, "frmSettings.lblCopyright not bold")
        .expectErrorBox(1145, "frmSettings.lblCopyright.Size not 9")
        .expectErrorBox(1146, "frmSettings.lblCopyright.Name not \"Times New Roman\"");
    ZSetCopyRightLabel(&bad);

    // A label made by the program's own helper must satisfy all the rules. No box is scripted for
    // it, so a change to the helper or to the rules has to be made in both.
    QLabel* good = zform::makeCopyRightLabel(&form, 0);
    ZSetCopyRightLabel(good);
    EXPECT_TRUE(dialogs.allUsed());
}

// Machine switches ----------------------------------------------------------------------------

TEST_F(FormsTest, MarkerFilesSwitchTheMachineAtEveryCall)
{
    // AllOfThem.And switches both roles on, while each of the other two files switches just one.
    // The null entry stands for a folder without a marker.
    const struct {
        const char* marker;
        bool develop, programmer;
    } cases[] = {
        {nullptr, false, false},
        {"MoreMore.And", true, false},
        {"Logically.jpg", false, true},
        {"AllOfThem.And", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker ? c.marker : "none");
        // Empties the folder by removing it and making it again at the same path, since the
        // environment variable still names that path. A marker left from the case before would
        // falsify the next one.
        QDir(markerDir.path()).removeRecursively();
        QDir().mkpath(markerDir.path());
        if (c.marker)
            touchMarker(QString::fromLatin1(c.marker));
        EXPECT_EQ(ZIsDevelopPc(), c.develop);
        EXPECT_EQ(ZIsProgrammerPc(), c.programmer);
    }
}

TEST_F(FormsTest, AMarkerInAFolderEveryoneMayWriteSwitchesNothing)
{
    touchMarker(QStringLiteral("AllOfThem.And"));
    // Adds write permission for others and keeps the rest, so the folder stays readable and the
    // marker is still there. The marker that would switch on both roles is then ignored.
    QFile::setPermissions(markerDir.path(), QFile::permissions(markerDir.path()) | QFileDevice::WriteOther);
    EXPECT_FALSE(ZIsDevelopPc());
    EXPECT_FALSE(ZIsProgrammerPc());
}

// Screen tips ---------------------------------------------------------------------------------

// A form frmSettings with a well-designed one-line screen-tip memo mmoTip.
struct TipForm {
    // Owns the memo: the memo is a child of the form and is deleted with it, so the pointer below
    // is valid only as long as this struct.
    QWidget form;
    QPlainTextEdit* memo;
    explicit TipForm(const QString& text, int height = 21)
    {
        form.setObjectName(QStringLiteral("frmSettings"));
        memo = new QPlainTextEdit(&form);
        memo->setObjectName(QStringLiteral("mmoTip"));
        // Frame shape, plain shadow and read-only are the three properties that ZScreenTip checks
        // besides text and height. Set rightly here, they let a test break just the one it is
        // about.
        memo->setFrameShape(QFrame::Box);
        memo->setFrameShadow(QFrame::Plain);
        memo->setReadOnly(true);
        memo->setPlainText(text);
        // At a width of 400 the short texts stay on one line, so the default height of 21, which
        // fits one line at 8 points, raises no report.
        memo->setGeometry(10, 10, 400, height);
    }
};

TEST_F(FormsTest, AScreenTipIsStyledAndAWellDesignedOneReportsNothing)
{
    TipForm tip(QStringLiteral("Choose the folder of the results"));
    ZScreenTip(tip.memo);
    EXPECT_EQ(tip.memo->height(), 21);
    EXPECT_EQ(tip.memo->palette().color(QPalette::Base), QColor(166, 202, 240));
    EXPECT_EQ(tip.memo->palette().color(QPalette::Text), QColor(0, 0, 232));
    EXPECT_EQ(tip.memo->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(tip.memo->font().pointSize(), 8);
    EXPECT_TRUE(tip.memo->font().bold());
    EXPECT_TRUE(tip.memo->isReadOnly());
    // The mask drops the vertical flags of the alignment and compares only the horizontal
    // centring.
    EXPECT_EQ(tip.memo->document()->defaultTextOption().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST_F(FormsTest, ScreenTipDesignFaultsAreReportedAndMended)
{
    const QString p = QStringLiteral("frmSettings -> mmoTip: ");
    // The expected height follows from the number of lines at 8 points: none gives 9, one 21, two
    // 33. One final line break adds no line, so "One line\n" still fits 21. Two breaks make a
    // second, empty line: 33 is then the right height and only the empty line is reported. A wrong
    // height is reported and corrected.
    const struct {
        const char* name;
        QString text;
        int height;
        QStringList reports;
        int heightAfter;
    } cases[] = {
        {"one line too high", "One line", 33, {p + "  Snap=21  >>  Actual:=33"}, 21},
        {"one final line break", "One line\n", 21, {}, 21},
        {"two final line breaks", "One line\n\n", 33, {p + "Last line empty"}, 33},
        {"empty", "", 9, {p + "The ScreenTip line is empty"}, 9},
        {"two lines too low", "One\nTwo", 21, {p + "  Snap=33  >>  Actual:=21"}, 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TipForm tip(c.text, c.height);
        for (const QString& r : c.reports)
            dialogs.expect(r);
        ZScreenTip(tip.memo);
        EXPECT_EQ(tip.memo->height(), c.heightAfter);
        EXPECT_TRUE(dialogs.allUsed());
    }
    EXPECT_TRUE(QDir(ZUserTempFolder() + QStringLiteral("_ScreenTips")).exists());
    EXPECT_TRUE(ZUserTempFolder().startsWith(homeDir.path()));
}

TEST_F(FormsTest, AScreenTipsFrameAndEditabilityAreChecked)
{
    const QString p = QStringLiteral("frmSettings -> mmoTip: ");
    // The height suits one line, so only the three faults set below are reported, in the order
    // frame, shadow, read-only.
    TipForm tip(QStringLiteral("Tip"));
    tip.memo->setFrameShape(QFrame::NoFrame);
    tip.memo->setFrameShadow(QFrame::Sunken);
    tip.memo->setReadOnly(false);
    dialogs.expect(p + "Borderstyle not Single").expect(p + "3D not false").expect(p + "NOT ReadOnly");
    ZScreenTip(tip.memo);
    // Being editable is not only reported but also corrected.
    EXPECT_TRUE(tip.memo->isReadOnly());
}

TEST_F(FormsTest, AScreenTipOnAPanelIsReportedWithItsFormsName)
{
    QWidget form;
    form.setObjectName(QStringLiteral("frmSettings"));
    QGroupBox group(&form);
    group.setObjectName(QStringLiteral("grpFolders"));
    auto* memo = new QPlainTextEdit(QStringLiteral("Tip"), &group);
    memo->setObjectName(QStringLiteral("mmoTip"));
    memo->setFrameShape(QFrame::Box);
    memo->setFrameShadow(QFrame::Plain);
    memo->setReadOnly(true);
    // A height of 33 suits two lines; the tip has one, which raises the report that shows the
    // name. For a memo on a panel the text has the form's name, two blanks and then the panel;
    // directly on the form it has the form's name alone.
    memo->setGeometry(0, 0, 300, 33);
    dialogs.expect(QStringLiteral("frmSettings  grpFolders -> mmoTip:   Snap=21  >>  Actual:=33"));
    ZScreenTip(memo);
}

TEST_F(FormsTest, WrappedLinesCountAsTheyAreShown)
{
    TipForm tip(QStringLiteral("word word word word word word word word word word word word word word"), 21);
    // The text is a single paragraph, so a count above 3 can come only from wrapping at this
    // narrow width.
    tip.memo->setGeometry(10, 10, 60, 21);
    // Set before counting because wrapping depends on the font; it is the family, size and weight
    // that ZScreenTip itself applies.
    tip.memo->setFont(zform::font(QStringLiteral("MS Sans Serif"), 8, true));
    const int lines = ZScreenTipLineCount(tip.memo);
    EXPECT_GT(lines, 3);
    // Only the start is compared, because the number of wrapped lines, and with it the height,
    // depends on the fonts installed.
    dialogs.expectPrefix(QStringLiteral("frmSettings -> mmoTip:   Snap="));
    ZScreenTip(tip.memo);
    EXPECT_EQ(tip.memo->height(), ZScreenTipHeight(ZScreenTipLineCount(tip.memo), 8));
}

TEST_F(FormsTest, ScreenTipHeightsSnapToFivePlusFourK)
{
    const struct {
        int lines, size, height;
    } cases[] = {{2, 8, 33}, {1, 8, 21}, {3, 10, 57}, {0, 8, 9}, {1, 9, -1}, {4, 8, 61}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 lines at %2").arg(c.lines).arg(c.size).toStdString());
        EXPECT_EQ(ZScreenTipHeight(c.lines, c.size), c.height);
    }
}

TEST_F(FormsTest, AScreenTipWithoutItsHolderIsReportedAndStillStyled)
{
    ZScreenTipProcFree();
    TipForm tip(QStringLiteral("Tip"));
    dialogs.expectError(474727);
    ZScreenTip(tip.memo);
    EXPECT_EQ(tip.memo->palette().color(QPalette::Base), QColor(166, 202, 240));
    // Unlike ZSetCopyRightLabel, ZScreenTip does not make its missing holder; if it did, this
    // creation would be reported. The fixture's destructor needs the holder.
    ZScreenTipProcCreate();
}

TEST_F(FormsTest, ClickingAScreenTipLeavesTheClipboardAndTheTextAlone)
{
    TipForm tip(QStringLiteral("Tip"));
    ZScreenTip(tip.memo);
    // Set after the styling, so the test concerns the click alone.
    QApplication::clipboard()->setText(QStringLiteral("the user's copy"));
    // A text editor in a scroll area receives its mouse events through the viewport, so the click
    // must go there and not to the memo itself.
    QTest::mouseClick(tip.memo->viewport(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's copy"));
    EXPECT_EQ(tip.memo->toPlainText(), QStringLiteral("Tip"));
}

TEST_F(FormsTest, ControlNamesAndPaths)
{
    QWidget form;
    form.setObjectName(QStringLiteral("frmSettings"));
    QWidget panel(&form);
    panel.setObjectName(QStringLiteral("pnlTop"));
    auto* edit = new QLineEdit(&panel);
    edit->setObjectName(QStringLiteral("edtName"));
    auto* button = new QPushButton(&form);
    button->setObjectName(QStringLiteral("btnTest"));
    EXPECT_EQ(ZControlName(edit), QStringLiteral("pnlTop -> edtName"));
    // A button is not among the types ZControlName knows: it reports this and gives the bare name,
    // without the parent. ZControlPath below handles the same button with no report.
    dialogs.expectErrorBox(423123, QStringLiteral("btnTest: New type of component"));
    EXPECT_EQ(ZControlName(button), QStringLiteral("btnTest"));
    EXPECT_EQ(ZControlPath(button), QStringLiteral("~btnTest~frmSettings"));
    // The path runs from the control outwards to the form, with a tilde before each name.
    EXPECT_EQ(ZControlPath(edit), QStringLiteral("~edtName~pnlTop~frmSettings"));
}

// Feedback buttons and small routines ---------------------------------------------------------

TEST_F(FormsTest, FeedbackButtonsAreOnlyHidden)
{
    EXPECT_FALSE(ZTestButtonsEnabled());
    QWidget form;
    form.setObjectName(QStringLiteral("frmSettings"));
    auto* test = new QPushButton(QStringLiteral("Test"), &form);
    auto* notes = new QPushButton(QStringLiteral("Notes"), &form);
    ZSetTestButton(test);
    ZSetNotesButton(notes);
    EXPECT_TRUE(test->isHidden());
    EXPECT_TRUE(notes->isHidden());
    // No handler: a click shows no form and no box (the scripted host would fail on either).
    test->click();
    // click() works on a hidden button too, as it asks only whether the button is enabled, so
    // hiding alone would not stop a handler from running.
    notes->click();
    EXPECT_TRUE(dialogs.boxes().empty());

    QLineEdit hinted;
    ZSetFeedbackHint(&hinted);
    EXPECT_EQ(hinted.toolTip(), QStringLiteral("Feedback"));
    EXPECT_TRUE(hinted.isHidden());
}

TEST_F(FormsTest, BracketLinesGetABlankAndAWarning)
{
    // Only a bracket in the first column counts: "[a]" and "[d" are changed, the latter although
    // it is never closed, while " [c]" already has its blank. The empty line checks that reading a
    // first character is not assumed possible.
    QStringList lines{"[a]", "b", "", " [c]", "[d"};
    dialogs.expect("There were 2 lines starting with \"[\"." + kCr + "Spaces was inserted before them.");
    EXPECT_EQ(ZIndentBracketLines(lines), 2);
    EXPECT_EQ(lines, (QStringList{" [a]", "b", "", " [c]", " [d"}));
    QStringList plain{"a", ""};
    EXPECT_EQ(ZIndentBracketLines(plain), 0);  // no warning
}

TEST_F(FormsTest, EnablingAndDisablingControls)
{
    QLineEdit edit;
    ZDisable(&edit);
    EXPECT_FALSE(edit.isEnabled());
    // Enabled again in between, so that ZSetDisabled below has something to change.
    ZSetEnabled(&edit, true);
    EXPECT_TRUE(edit.isEnabled());
    ZSetDisabled(&edit);
    EXPECT_FALSE(edit.isEnabled());
}

TEST_F(FormsTest, ArgumentTypeNames)
{
    QString name;
    ZVTypeName(0, name);
    EXPECT_EQ(name, "vtInteger");
    ZVTypeName(11, name);
    EXPECT_EQ(name, "vtAnsiString");
    ZVTypeName(16, name);
    EXPECT_EQ(name, "vtInt64");
    dialogs.expectErrorBox(3234, QStringLiteral("I dont know what VType 17 is"));
    // An unknown number within the range is reported and still fills the name, so the caller does
    // not keep the text of the call before. 256, the first value beyond one byte, throws instead.
    ZVTypeName(17, name);
    EXPECT_EQ(name, "not known to me");
    EXPECT_THROW(ZVTypeName(256, name), platform::RangeError);
}

// Folder and file dialogs ---------------------------------------------------------------------

class FolderTest : public FormsTest {
protected:
    FolderTest()
    {
        // QTemporaryDir gives its path without a final slash; the folder routines tell a folder
        // from a file name by that slash. Below root only the folder A exists.
        root = dir.path() + '/';
        QDir().mkpath(root + "A");
    }
    QTemporaryDir dir;
    QString root;
};

TEST_F(FolderTest, TheNearestExistingFolder)
{
    // If the file's own folder exists, the name is dropped: A/file.txt gives A/. If the search has
    // to climb, the name is kept: from A/B/C/file.txt it passes the missing C and B and gives
    // A/file.txt. If no folder is found, only the name is left, so Q:/A/x.txt gives x.txt and
    // Q:/A/ gives an empty text. A bare root comes back unchanged.
    const struct {
        QString path, expected;
    } cases[] = {
        {root + "A/B/", root + "A/"},
        {root + "A/", root + "A/"},
        {root + "A/file.txt", root + "A/"},
        {root + "A/B/C/file.txt", root + "A/file.txt"},
        {"", ""},
        {"Q:/", "Q:/"},
        {"Q:/A/", ""},
        {"Q:/A/x.txt", "x.txt"},
        {"/", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(ZExistingFolderOf(c.path), c.expected);
    }
}

TEST_F(FolderTest, SelectingAFolderStartsAtTheNearestExistingOne)
{
    QString folder = root + "A/Gone/";
    // An empty answer stands for a cancelled dialog.
    dialogs.expectFile(QString());
    EXPECT_FALSE(ZSelectFolder(QStringLiteral("Results folder"), folder));
    EXPECT_EQ(folder, root + "A/");  // the caller keeps the nearest existing folder
    ASSERT_EQ(dialogs.files().size(), 1u);
    EXPECT_EQ(dialogs.files()[0].mode, ui::FileRequest::Mode::Folder);
    EXPECT_EQ(dialogs.files()[0].caption, QStringLiteral("Results folder"));
    EXPECT_EQ(dialogs.files()[0].folder, root + "A/");

    // The chosen folder comes without a final slash and gets one; the next answer already has its
    // slash and gets no second.
    dialogs.expectFile(root + "Data");
    EXPECT_TRUE(ZSelectFolder(QStringLiteral("Results folder"), folder));
    EXPECT_EQ(folder, root + "Data/");
    dialogs.expectFile(root + "A/");
    EXPECT_TRUE(ZSelectFolder(QStringLiteral("Results folder"), folder));
    EXPECT_EQ(folder, root + "A/");

    TFolderBrowser browser;
    EXPECT_EQ(browser.Title, QStringLiteral("Select folder"));
    browser.Folder = root;
    dialogs.expectFile(QString());
    EXPECT_FALSE(browser.Execute());
    EXPECT_EQ(browser.Folder, root);
}

TEST_F(FolderTest, OpeningAFileStartsInTheNearestFolderWithItsName)
{
    QString name = root + "Gone/Logo.jpg";
    dialogs.expectFile(QString());
    EXPECT_FALSE(ZOpenFile(QStringLiteral("Logo"), QStringLiteral("JPeg (*.jpg)|*.jpg|Bitmap(*.bmp)|*.bmp"), name));
    // Cancelling leaves the name as it was, missing folder included, whereas ZSelectFolder changes
    // its argument even then.
    EXPECT_EQ(name, root + "Gone/Logo.jpg");
    ASSERT_EQ(dialogs.files().size(), 1u);
    // Refers into the list of recorded requests. Read it before the next dialog runs, since a
    // further entry may move the list's contents.
    const ui::FileRequest& r = dialogs.files()[0];
    EXPECT_EQ(r.mode, ui::FileRequest::Mode::Open);
    EXPECT_EQ(r.caption, QStringLiteral("Logo"));
    EXPECT_EQ(r.folder, root);
    EXPECT_EQ(r.fileName, QStringLiteral("Logo.jpg"));
    // The pairs split by bars become Qt's form, with the pattern in brackets after the label and
    // two semicolons between entries. A pattern already in the label is not repeated, and
    // "Bitmap(*.bmp)" gains the blank before its bracket.
    EXPECT_EQ(r.filter, QStringLiteral("JPeg (*.jpg);;Bitmap (*.bmp)"));

    dialogs.expectFile(root + "A/Other.jpg");
    EXPECT_TRUE(ZOpenFile(QStringLiteral("Logo"), QStringLiteral("All|*.*"), name));
    EXPECT_EQ(name, root + "A/Other.jpg");
}

TEST_F(FolderTest, FileDialogFaultsAreReportedAndTheDialogStillRuns)
{
    TFileDialog save;
    save.name = QStringLiteral("dlgSave");
    save.ownerName = QStringLiteral("frmPopup");
    save.filter = QStringLiteral("Text|*.txt;*.csv");
    QString name = root + "A/Bad\r\nName.txt";
    // The missing title is reported first and the line breaks in the name second; neither stops
    // the dialog from opening.
    dialogs.expectErrorBox(6741, "No title " + kCr + "frmPopup.dlgSave" + kCr + kCr
                         + "This will not affect the running of the program at all");
    dialogs.expectErrorBox(19112, "The filename contains #13 or #10 chars.  It will" + kCr
                         + "now be removed in order to continue the program");
    dialogs.expectFile(QString());
    EXPECT_FALSE(ZExecFileDialog(save, name, false));
    // Only the name handed to the dialog is cleaned. After a cancel the caller's text still has
    // its line breaks.
    EXPECT_EQ(name, root + "A/Bad\r\nName.txt");
    const ui::FileRequest& r = dialogs.files().back();
    EXPECT_EQ(r.mode, ui::FileRequest::Mode::Save);
    EXPECT_EQ(r.fileName, QStringLiteral("BadName.txt"));
    EXPECT_EQ(r.folder, root + "A/");
    // Several patterns for one label are separated by semicolons in the program's filter and by
    // blanks in Qt's.
    EXPECT_EQ(r.filter, QStringLiteral("Text (*.txt *.csv)"));
}

TEST_F(FolderTest, AFolderOnlyFileDialogGivesTheFolder)
{
    TFileDialog open;
    open.title = QStringLiteral("Database");
    QString name = root + "A/";
    dialogs.expectFile(root + "A/chosen.fdb");
    EXPECT_TRUE(ZExecuteFileDialog(open, name, true));
    // With no file name given, the dialog is offered a placeholder name; of the chosen path only
    // the folder is kept, so chosen.fdb is dropped below.
    EXPECT_EQ(dialogs.files().back().fileName, QStringLiteral("SomeFile.ext"));
    EXPECT_EQ(name, root + "A/");
}

// Other instances -----------------------------------------------------------------------------

TEST_F(FormsTest, AnotherInstancesWindowIsFoundWhateverItsCase)
{
    EXPECT_FALSE(ZWindowClassExists(QStringLiteral("TfrmImportOne")));
    // The lock plays the other instance. The file name holds the class name in lower case, which
    // is what makes the search below independent of case.
    QLockFile other(runtimeDir.path() + QStringLiteral("/tolbek-window-tfrmimportone.lock"));
    // Zero means no waiting. Success also shows that the query above left no lock of its own
    // behind.
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_TRUE(ZWindowClassExists(QStringLiteral("TFRMIMPORTONE")));

    dialogs.expect(QStringLiteral("The application is already running"));
    EXPECT_TRUE(ZAlreadyRunning(QStringLiteral("TfrmImportOne"), false));
    dialogs.expect("The program is already running." + kCr + "Continue anyway ?", ui::Button::Yes);
    // True means that the caller should not go on. Yes to the question therefore gives false and
    // No gives true; without the question the result is true after a plain message.
    EXPECT_FALSE(ZAlreadyRunning(QStringLiteral("TfrmImportOne"), true));
    dialogs.expect("The program is already running." + kCr + "Continue anyway ?", ui::Button::No);
    EXPECT_TRUE(ZAlreadyRunning(QStringLiteral("TfrmImportOne"), true));
    other.unlock();
    EXPECT_FALSE(ZWindowClassExists(QStringLiteral("TfrmImportOne")));
}

TEST_F(FormsTest, TheFirstInstanceHoldsItsWindowClass)
{
    // Replaces the fixture's runtime folder for this test, because that folder is removed with the
    // fixture while the lock taken here is still held.
    test::ScopedEnv held("XDG_RUNTIME_DIR", heldRuntimeDir.path());
    // A new class at every run, since a class once taken stays taken.
    static int run = 0;
    const QString name = QStringLiteral("TfrmImportTwo%1").arg(++run);
    // More than a query: when the class is free, this call also takes it, which the failing lock
    // below shows.
    EXPECT_FALSE(ZAlreadyRunning(name, false));
    // Another instance now finds the class taken.
    QLockFile other(heldRuntimeDir.path() + "/tolbek-window-" + name.toLower() + ".lock");
    EXPECT_FALSE(other.tryLock(0));
    EXPECT_TRUE(ZWindowClassExists(name.toUpper()));
    dialogs.expect(QStringLiteral("The application is already running"));
    // The process's own lock counts as another instance, so a second call with the same name
    // reports the program as running. ZAlreadyRunning is thus meant to be called once for each
    // class.
    EXPECT_TRUE(ZAlreadyRunning(name, false));
}

}  // namespace
