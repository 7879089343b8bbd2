// Every screen and dialog of the program opened offscreen at its default size on the demo meeting with an
// empty import folder: each text must fit the room it gets, the fixed ones cannot be resized by hand, and no
// normal path may show a box.
#include "EifFixture.h"
#include "SmallScreen.h"

#include "eif/EIF_FolderAndInfo.h"
#include "eif/export/ui/EIF_FolderAndInfoForm.h"
#include "eif/export/ui/PubCsvFileMenu.h"
#include "eif/ui/EIF_LinkAndImport.h"
#include "eif/ui/EIF_MainLoop.h"
#include "eif/ui/EIF_SettingsForm.h"
#include "eif/ui/MoreMainScreen.h"
#include "db/ZSlctAnyGdb.h"
#include "frame/ui/ZSlctFromBtns.h"
#include "model/SlctFromOtherDbs.h"
#include "frame/ui/ZShwFile.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTest>

#include <functional>

namespace {

using test::EifTest;

class EveryScreenTest : public EifTest {
protected:
    void SetUp() override
    {
        EifTest::SetUp();
        ZRegWriteAppInt(kCurrentMeetNoKey, demo.meetingNo);
        ZRegisterManageTransferredInfo(ZEifManageTransferredInfo);
        ZRegisterLinkAndImport([](int) { ZEifLinkAndImport(); });
    }
    void TearDown() override
    {
        ZRegisterManageTransferredInfo({});
        ZRegisterLinkAndImport({});
        EifTest::TearDown();
    }

    // The next form of this class is shown at the size it opens with, checked and closed with the result. A
    // form of fixed size (all but the help popups and the file viewer) must not be resizable by hand.
    void inspect(const char* className, int result, bool fixedSize = true)
    {
        const QString name = QString::fromLatin1(className);
        dialogs.answerForm(name, result, [this, name, fixedSize](QDialog& form) {
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            QApplication::processEvents();
            ++m_opened[name];
            // Screenshots for the user guide, when asked for: TOLBEK_SCREENS_DIR=<folder>.
            if (const QString folder = qEnvironmentVariable("TOLBEK_SCREENS_DIR"); !folder.isEmpty())
                form.grab().save(folder + QLatin1Char('/') + name + QStringLiteral("-mode")
                                 + QString::number(cm.ELEC_TIME_MODE) + QStringLiteral(".png"));
            const auto misfits = test::findTextMisfits(form, {true});
            if (!misfits.empty())
                m_misfits << name + QStringLiteral(" (mode ") + QString::number(cm.ELEC_TIME_MODE)
                                 + QStringLiteral("):\n") + test::describeMisfits(misfits);
            // A window the user can resize gets the window manager's grip under its bottom edge.
            if (fixedSize && (form.minimumSize() != form.maximumSize() || form.size() != form.minimumSize()))
                m_misfits << name + QStringLiteral(" can be resized by hand");
            form.hide();
        });
    }
    // In each timing mode: the main screen, its settings, and (with a mode) the transfer screen and its starters
    // menu, each form answered by `next` (class name, result) before it opens.
    void walkTheMainScreensInEveryMode(const std::function<void(const char*, int)>& next)
    {
        for (int mode : {0, 1, 2, 3}) {
            SCOPED_TRACE(mode);
            cm.ELEC_TIME_MODE = mode;
            next("TfrmTolbekMoreMainScreen", QDialog::Rejected);
            int tag = 0;
            ZMoreMainScreen(QStringLiteral("Settings"), QStringLiteral("Manage Transferred Info"),
                            QStringLiteral("Import ElecFiles"), QString(), tag, true, true);
            cm.ELEC_TIME_MODE = mode;  // the main screen loaded the meeting as stored

            next("TfrmEIF_Settings", QDialog::Rejected);
            ZEifEditSettings();
            if (mode == 0)
                continue;
            next("TfrmEIF_FolderAndInfo", QDialog::Accepted);
            ASSERT_TRUE(ZEifReadyForTransfer());
            ZEifManageTransferredInfo();

            next("TfrmPubCsvFileMenu", QDialog::Rejected);
            EXPECT_TRUE(ZPubElecStarters(exportFolder()));
        }
    }
    // A small schedule in the export folder, for the file viewer; its path, empty when it could not be written.
    QString writeSchedule()
    {
        const QString file = exportFolder() + QStringLiteral("Schedule.csv");
        QFile csv(file);
        if (!csv.open(QIODevice::WriteOnly)
            || csv.write("1,1,1,100m Men 19,09:00\r\n3,0,1,200m Women 19,10:00\r\n") < 0)
            return QString();
        return file;
    }
    int opened(const char* className) const { return m_opened.value(QString::fromLatin1(className)); }
    QString misfits() const { return m_misfits.join(QLatin1Char('\n')); }

    QMap<QString, int> m_opened;
    QStringList m_misfits;
};

TEST_F(EveryScreenTest, TheMainScreenSettingsAndTransferScreensFitInEveryModeAndShowNoBox)
{
    ASSERT_NO_FATAL_FAILURE(
        walkTheMainScreensInEveryMode([this](const char* className, int result) { inspect(className, result); }));
    EXPECT_EQ(opened("TfrmTolbekMoreMainScreen"), 4);
    EXPECT_EQ(opened("TfrmEIF_Settings"), 4);
    EXPECT_EQ(opened("TfrmEIF_FolderAndInfo"), 3);
    EXPECT_EQ(opened("TfrmPubCsvFileMenu"), 3);
    EXPECT_TRUE(m_misfits.isEmpty()) << misfits().toStdString();
    EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text.toStdString();
}

TEST_F(EveryScreenTest, TheHelpPopupsOfTheTransferScreenFit)
{
    cm.ELEC_TIME_MODE = eifFinishLynx;
    for (void (*help)() : {&ZEifHelpFolders, &ZEifHelpGendersAndAges, &ZEifHelpFileNameRules}) {
        inspect("TfrmPopupStl", QDialog::Accepted, false);
        help();
    }
    EXPECT_EQ(opened("TfrmPopupStl"), 3);
    EXPECT_TRUE(m_misfits.isEmpty()) << misfits().toStdString();
}

TEST_F(EveryScreenTest, TheStartSheetDayChoiceAndTheFileViewerFit)
{
    cm.ELEC_TIME_MODE = eifFinishLynx;
    cm.DAY_COUNT = 2;
    int day = 0;
    inspect("TfrmEditNumber", QDialog::Rejected);
    EXPECT_FALSE(ZEifAskStartSheetDay(day));

    const QString file = writeSchedule();
    ASSERT_FALSE(file.isEmpty());
    inspect("TfrmShowFile", QDialog::Accepted, false);
    ZShowFile(QStringLiteral("Schedule"), QString(), file);

    EXPECT_EQ(opened("TfrmEditNumber"), 1);
    EXPECT_EQ(opened("TfrmShowFile"), 1);
    EXPECT_TRUE(m_misfits.isEmpty()) << misfits().toStdString();
}

// The import screen opened on an empty import folder.
TEST_F(EveryScreenTest, TheImportScreenFitsAndShowsNoBoxOnAnEmptyImportFolder)
{
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        cm.ELEC_TIME_MODE = mode;
        ASSERT_TRUE(ZEifReadyForTransfer());
        inspect("TfrmEIF_LinkAndImport", QDialog::Rejected);
        ZEifLinkAndImport();
    }
    EXPECT_EQ(opened("TfrmEIF_LinkAndImport"), 3);
    EXPECT_TRUE(m_misfits.isEmpty()) << misfits().toStdString();
    EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text.toStdString();
}

// Every window the main screen opens, and those of the transfer screen, on a 1366 x 768 screen: each opens inside
// the screen's available area. Run by MainScreenWindowsFit.OnA1366x768Screen.
class MainScreenWindowsOnASmallScreen : public EveryScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::onTheSmallScreen()) << "runs on the screen MainScreenWindowsFit gives it";
        EveryScreenTest::SetUp();
    }
    // The next form of this class is checked where it opens, then closed with the result; `then` runs on it.
    void place(const char* className, int result, std::function<void(QDialog&)> then = {})
    {
        const QString name = QString::fromLatin1(className);
        dialogs.answerForm(name, result, [this, name, then](QDialog& form) {
            ++m_opened[name];
            SCOPED_TRACE(name.toStdString());
            test::expectInsideTheScreen(form);
            if (then)
                then(form);
            form.hide();
        });
    }
};

TEST_F(MainScreenWindowsOnASmallScreen, DISABLED_EveryWindowOpensInsideTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(
        walkTheMainScreensInEveryMode([this](const char* className, int result) { place(className, result); }));

    // The main screen's choices of another meeting and another database.
    place("TfrmTolbekMoreMainScreen", QDialog::Rejected, [this](QDialog& form) {
        auto& screen = static_cast<TfrmTolbekMoreMainScreen&>(form);
        place("TfrmXferSelectImportThingFromGdb", QDialog::Rejected);
        screen.btnSelectMeetingClick();
        place("TfrmSlctFromBtns", QDialog::Accepted, [](QDialog& choice) { static_cast<TfrmSlctFromBtns&>(choice).BtnClick(1); });
        place("TfrmGetDatabase", QDialog::Rejected);
        screen.btnSwitchDatabaseClick();
    });
    int tag = 0;
    ZMoreMainScreen(QStringLiteral("Settings"), QStringLiteral("Manage Transferred Info"), QStringLiteral("Import ElecFiles"),
                    QString(), tag, true, true);

    // What the transfer screen opens besides the starters menu.
    cm.ELEC_TIME_MODE = eifFinishLynx;
    for (void (*help)() : {&ZEifHelpFolders, &ZEifHelpGendersAndAges, &ZEifHelpFileNameRules}) {
        place("TfrmPopupStl", QDialog::Accepted);
        help();
    }
    cm.DAY_COUNT = 2;
    int day = 0;
    place("TfrmEditNumber", QDialog::Rejected);
    EXPECT_FALSE(ZEifAskStartSheetDay(day));
    const QString file = writeSchedule();
    ASSERT_FALSE(file.isEmpty());
    place("TfrmShowFile", QDialog::Accepted);
    ZShowFile(QStringLiteral("Schedule"), QString(), file);

    for (const char* form : {"TfrmTolbekMoreMainScreen", "TfrmEIF_Settings", "TfrmEIF_FolderAndInfo", "TfrmPubCsvFileMenu",
                             "TfrmXferSelectImportThingFromGdb", "TfrmSlctFromBtns", "TfrmGetDatabase", "TfrmPopupStl",
                             "TfrmEditNumber", "TfrmShowFile"})
        EXPECT_GT(opened(form), 0) << form;
}

TEST(MainScreenWindowsFit, OnA1366x768Screen) { test::runOnASmallScreen("MainScreenWindowsOnASmallScreen"); }

}  // namespace
