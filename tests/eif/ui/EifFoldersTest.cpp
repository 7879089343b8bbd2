// Timing modes, the meeting's transfer folders, the meeting info file and the ready check, against a
// real meeting database and real folders.
#include "EifFixture.h"

#include "eif/EIF_FolderAndInfo.h"
#include "frame/Zstring.h"
#include "platform/Random.h"
#include "support/ScopedTmpfs.h"

#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QTimer>
#include <future>
#include <thread>

namespace {

using test::EifTest;
using ui::Button;

// The date part of the folder names expected for the demo meeting; the same day stands as
// 2024/03/16 in its info file.
const QString kDate = QStringLiteral("20240316");

// Reads without text translation, so the \r\n line ends are compared as they stand on disk. A file
// that cannot be opened gives an empty array, the same as an empty file, so a comparison with real
// content fails for both.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Walks a table of the known modes, then asks for values outside it. Those either fall back to a
// default extension or report an error and give a fixed text.
TEST_F(EifTest, ModeNamesCaptionsAndExtensions)
{
    struct Case {
        int mode;
        bool available;
        const char* name;
        const char* caption;
        const char* schedule;
        const char* starters;
        const char* results;
    };
    // Mode 3 has a different extension for each kind, so two kinds mixed up would show there. Mode
    // 2 has .txt throughout and could not show it.
    const Case cases[] = {
        {0, false, "NotAvailable", "Not available", ".csv", ".csv", ".txt"},
        {1, true, "Timetronix", "Time-Tronics", ".csv", ".csv", ".txt"},
        {2, true, "SprintTimer SA", "SprintTimer", ".txt", ".txt", ".txt"},
        {3, true, "FinishLynx", "Finish Lynx", ".sch", ".evt", ".lif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(ZEifModeAvailable(c.mode), c.available);
        EXPECT_EQ(ZEifModeName(c.mode), c.name);
        EXPECT_EQ(ZEifModeCaption(c.mode), c.caption);
        EXPECT_EQ(ZEifFileExtension(c.mode, eifSchedule), c.schedule);
        EXPECT_EQ(ZEifFileExtension(c.mode, eifStarters), c.starters);
        EXPECT_EQ(ZEifFileExtension(c.mode, eifResults), c.results);
        EXPECT_EQ(ZEifFileExtension(c.mode, 7), c.schedule);  // an unknown kind counts as a schedule
    }
    // An unknown mode still gets an extension and no error is expected for it, whereas asking for
    // the name of mode 4 reports one.
    EXPECT_EQ(ZEifFileExtension(9, eifResults), ".txt");
    EXPECT_FALSE(ZEifModeAvailable(4));
    // An expected box is announced before the call that shows it; the same order holds in the
    // tests below.
    dialogs.expectError(367825);
    EXPECT_EQ(ZEifModeName(4), "Unknown");
    EXPECT_TRUE(dialogs.boxes().back().text.contains("Wrong ElecImportMode: 4"));
    // A folder kind outside the known ones is reported and gives an empty text, so a caller has to
    // take an empty result as no folder and not build a path on it.
    dialogs.expectError(72778);
    EXPECT_EQ(ZEifSubFolderName(1), "");
    dialogs.expectError(422991);
    EXPECT_EQ(ZEifCopyFolder(4), "");
}

// Runs the ready check twice on a meeting without a stored name. The first run has to draw a name,
// store it and make the folders and the info file; the second has to find all of that and leave it
// alone.
TEST_F(EifTest, TheFirstTransferMakesTheMeetingFolderOnceAndLaterOnesReuseIt)
{
    // Making the folders is the normal first step: no box says so.
    ASSERT_TRUE(ZEifReadyForTransfer());
    // The text after << is evaluated only when the check fails, that is when there is a box, so
    // front() is not called on an empty list.
    EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.boxes().front().text.toStdString();
    const QString name = storedFolder();
    // The letters are random, so the form is checked and not the value: eight digits, an
    // underscore and seven capitals, without I, L, O and Q.
    EXPECT_TRUE(isFreshName(name, kDate)) << name.toStdString();

    const QString meetingFolder = xferRoot() + name + "/";
    EXPECT_EQ(ZEifMeetingFolderCode(), name);
    EXPECT_EQ(ZEifMeetingFolder(), meetingFolder);
    EXPECT_EQ(ZEifCopyFolder(eifCopyFolder), meetingFolder + "Copy/");
    EXPECT_EQ(ZEifCopyFolder(eifReplacedFolder), meetingFolder + "Replaced/");
    EXPECT_TRUE(QFileInfo(meetingFolder + "Copy").isDir());
    EXPECT_TRUE(QFileInfo(meetingFolder + "Replaced").isDir());
    const QString info = meetingFolder + "MeetingName_" + QString::number(demo.meetingNo) + ".txt";
    EXPECT_EQ(ZEifMeetingInfoFileName(), info);
    // Four lines, each closed by \r\n, the last one too.
    const QByteArray written = QString::number(demo.meetingNo).toLatin1() + "\r\nSpring Games\r\nStadium\r\n2024/03/16\r\n";
    EXPECT_EQ(readAll(info), written);

    // The second time nothing is asked or made: the same name, the info file as it was.
    cm.DESCRIPTION = QStringLiteral("Renamed Games");
    const size_t shown = dialogs.boxes().size();
    EXPECT_TRUE(ZEifReadyForTransfer());
    EXPECT_EQ(dialogs.boxes().size(), shown);
    EXPECT_EQ(storedFolder(), name);
    // The description in memory was changed before the second run, so a file written again from it
    // would hold "Renamed Games". Equal bytes show that the first one was kept.
    EXPECT_EQ(readAll(info), written);
}

// The claim returns true whether its own name or an earlier one ends up in the row. A caller must
// therefore go on with the name handed back in the last argument, not with the one it offered.
TEST_F(EifTest, ANameStoredByAnotherPcFirstIsTheOneBothUse)
{
    setStoredFolder(QStringLiteral("20240316_OTHERPC"));
    QString stored;
    EXPECT_TRUE(ZEifClaimMeetingFolderName(QStringLiteral("20240316_MINEMNE"), QString(), stored));
    EXPECT_EQ(stored, "20240316_OTHERPC");
    EXPECT_EQ(storedFolder(), "20240316_OTHERPC");

    // With the column set to null there is no earlier name, so the offered one is stored and
    // handed back.
    setStoredFolder(QVariant());
    EXPECT_TRUE(ZEifClaimMeetingFolderName(QStringLiteral("20240316_MINEMNE"), QString(), stored));
    EXPECT_EQ(stored, "20240316_MINEMNE");
    EXPECT_EQ(storedFolder(), "20240316_MINEMNE");
}

// Two PCs claim the folder name at the same moment: the other PC's claim is open when this one runs and
// ends while this one waits. Its stored name is the one both use, and no message is shown; a claim that
// was undone leaves the row to this one.
TEST_F(EifTest, TwoPcsClaimingTheFolderNameAtOnceAgreeWithoutAMessage)
{
    // This PC's claim says from inside the engine that it is about to meet the other's lock.
    poke(QStringLiteral("create trigger T_CLAIM_MEETS_LOCK for MEETING before update as begin"
                        " if (new.ELEC_FOLDER = '20240316_MINEMNE') then"
                        " in autonomous transaction do post_event 'CLAIM_MEETS_LOCK'; end"));
    // The two ways the other claim can end. After a commit its name stands in the row; after a
    // rollback the row is empty again and the waiting claim can store its own.
    const struct {
        bool otherCommits;
        const char* expected;
    } cases[] = {{true, "20240316_OTHERPC"}, {false, "20240316_MINEMNE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Has to come before the other transaction touches the row; an update from here after that
        // would itself run into the lock.
        setStoredFolder(QVariant());
        fb::Transaction otherClaim(other(), fb::TxParams::modify());
        otherClaim.start();
        // Left uncommitted, this update keeps the row locked. Its name is not the one the trigger
        // looks for, so it posts no event.
        fb::execute(otherClaim, QStringLiteral("update MEETING set ELEC_FOLDER = '20240316_OTHERPC' where MEETINGNO = :M"),
                    {{QStringLiteral("M"), demo.meetingNo}});
        // The other PC's claim ends once this one has met it.
        std::promise<void> listening;
        // Written by the other thread and read here after join(), which puts the two accesses in
        // order. Reading it earlier would be a data race.
        bool met = false;
        // This thread needs its own connection and event loop, because the main thread is held up
        // inside the claim and can process nothing meanwhile. What it captures by reference lives
        // until the end of the loop body, after join().
        std::thread otherPc([&] {
            fb::Connection watcher;
            const dbschema::Login login = dbschema::loginFromEnvironment();
            watcher.open(path, login.user, login.password);
            fb::Events events(watcher);
            // Must be the name the trigger posts. The trigger posts it in an autonomous
            // transaction, since events go out on commit and the claiming transaction itself is
            // still waiting.
            events.setNames({QStringLiteral("CLAIM_MEETS_LOCK")});
            QEventLoop loop;
            QObject::connect(&events, &fb::Events::eventAlert, &loop, [&] {
                met = true;
                loop.quit();
            });
            // A bound for a claim that never comes, so that a fault cannot hang the run.
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            events.start();
            // Given after start(), so that the claim cannot post its event before there is a
            // listener.
            listening.set_value();
            loop.exec();
            events.stop();
            // Reached after a timeout as well. The lock is then released all the same, the claim
            // returns, and the check of met fails instead of the run hanging.
            if (c.otherCommits)
                otherClaim.commit();
            else
                otherClaim.rollback();
        });
        listening.get_future().wait();
        QString stored;
        // Runs into the lock and comes back once the other thread has ended its transaction. From
        // the start of that thread until join(), otherClaim is left to it.
        const bool claimed = ZEifClaimMeetingFolderName(QStringLiteral("20240316_MINEMNE"), QString(), stored);
        otherPc.join();
        EXPECT_TRUE(met);
        EXPECT_TRUE(claimed);
        EXPECT_EQ(stored, c.expected);
        EXPECT_EQ(storedFolder(), c.expected);
        EXPECT_TRUE(dialogs.boxes().empty());
    }
}

// For each malformed name, the functions that read it must refuse and give an empty text, while
// the step that prepares a transfer must replace it with a fresh one.
TEST_F(EifTest, AStoredFolderNameIsUsedOnlyInItsOwnForm)
{
    // Each value breaks the form in its own way: four digits instead of eight, small letters,
    // eight letters instead of seven. The last two have the right length but hold a slash, which
    // would split the name into two folders.
    const char* const bad[] = {"../../evil", "''", "0", "2024_ABCDEFG", "20240316_abcdefg", "20240316_ABCDEFGH",
                               "20240316/ABCDEFG", "20240316_ABC/EFG"};
    for (const char* value : bad) {
        SCOPED_TRACE(value);
        setStoredFolder(QString::fromLatin1(value));
        dialogs.expectError(452772);
        EXPECT_EQ(ZEifMeetingFolderCode(), "");
        // Two reports in this order: the one for the bad name, then a second from the function
        // that wanted to build a path on it.
        dialogs.expectError(452772).expectError(452771);
        EXPECT_EQ(ZEifMeetingFolder(), "");

        // The transfer options replace it with a name of their own making.
        if (QString::fromLatin1(value) != "''" && QString::fromLatin1(value) != "0")
            dialogs.expect(QStringLiteral("The transfer folder name of this Meeting is not valid:\r") + value
                           + "\rA new name will be made.");
        // The values '' and 0 are replaced without a message, as if no name were stored; for the
        // others the box announced above quotes the old value.
        EXPECT_TRUE(ZEifEnsureMeetingFolder());
        EXPECT_TRUE(isFreshName(storedFolder(), kDate)) << storedFolder().toStdString();
    }
    // From Tolbek/ElecXfer/ the value ../../evil leads to evil in the home folder, and one level
    // less would lead to Tolbek/evil. Neither may have been made.
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/evil"));
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/Tolbek/evil"));
}

// Reseeding with the same number repeats the same letters, so the test knows beforehand which
// names will be drawn and can have other meetings take them.
TEST_F(EifTest, ANameTakenByAnotherMeetingIsDrawnAgainAtMostElevenTimes)
{
    // Twelve draws are recorded: the eleven the function may try and one more, to see where it
    // stopped.
    platform::seedRandom(4711);
    QStringList draws;
    for (int k = 0; k < 12; ++k)
        draws << kDate + "_" + ZRandomLetters(7);
    addMeetingWithFolder(90001, draws[0]);
    addMeetingWithFolder(90002, draws[1]);
    platform::seedRandom(4711);
    QString name;
    EXPECT_TRUE(ZEifNewMeetingFolderName(name));
    // The first two names are taken, so the third is the first free one.
    EXPECT_EQ(name, draws[2]);

    // Adds draws 2 to 10 for meetings 90003 to 90011; with the two from before, the first eleven
    // names are now taken.
    for (int k = 2; k < 11; ++k)
        addMeetingWithFolder(90001 + k, draws[k]);
    platform::seedRandom(4711);
    dialogs.expectError(382451);
    EXPECT_FALSE(ZEifNewMeetingFolderName(name));
    // The variable still held draws[2] from the call above, so a failed call has to empty it.
    EXPECT_EQ(name, "");
    // The generator goes on where the function left it. After eleven draws the next one is
    // draws[11]; had the function drawn twelve, a later name would come out here.
    EXPECT_EQ(kDate + "_" + ZRandomLetters(7), draws[11]) << "a twelfth name was drawn";
}

// The folder name starts with the meeting's date, and this one contains slashes, which would act
// as path separators. The transfer has to stop before a name is stored or a folder made.
TEST_F(EifTest, AMeetingDateWithoutEightDigitsNeverBecomesAFolder)
{
    poke(QStringLiteral("update MEETING set THEDATE = '16/03/2024' where MEETINGNO = :M"),
         {{QStringLiteral("M"), demo.meetingNo}});
    dialogs.expectError(420121).expectError(372509);
    EXPECT_FALSE(ZEifReadyForTransfer());
    EXPECT_EQ(storedFolder(), "");
    EXPECT_FALSE(QFileInfo::exists(xferRoot()));
}

// Changes the current meeting in memory, one condition at a time, and expects the message for it,
// with no name stored and no folder made.
TEST_F(EifTest, TheReadyCheckRefusesWithItsReasonAndGoesNoFurther)
{
    cm.ELEC_TIME_MODE = 0;
    dialogs.expect(QStringLiteral("No timing system is chosen for this Meeting.\rChoose one under \"Settings\"."));
    EXPECT_FALSE(ZEifReadyForTransfer());
    EXPECT_EQ(storedFolder(), "");
    EXPECT_FALSE(QFileInfo::exists(xferRoot()));

    // The mode is still 0 here, yet the message about the meeting is the one expected: that check
    // comes before the one for the timing system.
    cm.nMeetNo = 0;
    dialogs.expect(QStringLiteral("The Meeting is not selected yet"));
    EXPECT_FALSE(ZEifReadyForTransfer());
}

// Settings that name one folder for import and export (stored at once by "Select", whatever Accept said): the
// transfer options refuse with the settings' own warning before anything is made or written, however the
// folder is written.
TEST_F(EifTest, TheReadyCheckRefusesOneFolderForImportAndExportBeforeAnythingIsMade)
{
    const QString results = importFolder();
    const QString link = home.path() + "/results-link";
    // The target is given without its trailing slash, as cleanPath leaves it.
    ASSERT_TRUE(QFile::link(QDir::cleanPath(results), link));
    struct Case {
        const char* what;
        QString exportFolder;
    };
    const Case cases[] = {
        {"the same text", results},
        {"without the trailing slash", QDir::cleanPath(results)},
        {"through a link", link + "/"},
        {"through a link without the trailing slash", link},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written straight into the settings, past the checks of Accept, so the ready check has to
        // find the clash by itself.
        ZRegWriteApp(kEifExportFolderKey, c.exportFolder);
        // The warning names the import folder as it is stored, whichever way the export folder is
        // written.
        dialogs.expect(ZEifSameFoldersText(results));
        EXPECT_FALSE(ZEifReadyForTransfer());
        // Asked in each round, so a warning that failed to appear is charged to its own case and
        // not carried into the next.
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(entriesIn(results), "");
        EXPECT_EQ(storedFolder(), "");
        EXPECT_FALSE(QFileInfo::exists(xferRoot()));
    }

    // Two folders again: the transfer goes ahead and still writes nothing among the results.
    ZRegWriteApp(kEifExportFolderKey, exportFolder());
    EXPECT_TRUE(ZEifReadyForTransfer());
    EXPECT_TRUE(ZEifIsMeetingFolderName(storedFolder()));
    EXPECT_EQ(entriesIn(results), "");
}

TEST_F(EifTest, AMissingImportOrExportFolderIsNamed)
{
    const QString missing = home.path() + "/nowhere/";
    struct Case {
        QString key;
        QString value;
        QString text;
    };
    const QString settings = QStringLiteral("\rSelect both the import and export folders under \"Settings\".");
    const Case cases[] = {
        {kEifImportFolderKey, missing, "The import folder does not exist:\r" + missing + settings},
        {kEifExportFolderKey, missing, "The export folder does not exist:\r" + missing + settings},
        {kEifImportFolderKey, QString(), "The import folder is not selected." + settings},
        {kEifExportFolderKey, QString(), "The export folder is not selected." + settings},
    };
    // Both folders are set right first and then one is spoiled, so the message can come from that
    // one alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ZRegWriteApp(kEifImportFolderKey, importFolder());
        ZRegWriteApp(kEifExportFolderKey, exportFolder());
        ZRegWriteApp(c.key, c.value);
        dialogs.expect(c.text);
        EXPECT_FALSE(ZEifEnsureMeetingFolder());
    }
    ZRegWriteApp(kEifImportFolderKey, importFolder());
    ZRegWriteApp(kEifExportFolderKey, missing);
    QString text;
    // True means here that something is missing; the text then has a line for each missing folder,
    // the import folder first.
    EXPECT_TRUE(ZEifTimingFoldersMissing(text));
    EXPECT_EQ(text, "Electronic Timing requires the following folders:\r" + missing + " does not exist\r");
    ZRegWriteApp(kEifImportFolderKey, QString());
    EXPECT_TRUE(ZEifTimingFoldersMissing(text));
    // A folder not chosen has an empty path, which leaves its line with nothing before " does not
    // exist".
    EXPECT_EQ(text, "Electronic Timing requires the following folders:\r does not exist\r" + missing + " does not exist\r");
}

// Lets a first transfer make the folders, then puts something in place of Replaced that exists but
// takes no files.
TEST_F(EifTest, AReadOnlyReplacedFolderRefusesTheTransferOptions)
{
    ASSERT_TRUE(ZEifReadyForTransfer());
    const QString replaced = xferRoot() + storedFolder() + "/Replaced";
    // A folder that even the superuser cannot write to.
    ASSERT_TRUE(QDir(replaced).removeRecursively());
    // The link leads to a folder of the proc file system, which refuses new files whatever rights
    // the user has; changed permissions would not stop root.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self"), replaced));
    dialogs.expectPrefix("The two sub-folders for saving imported files");
    EXPECT_FALSE(ZEifReadyForTransfer());
    // The report ends with Replaced alone, so Copy still passed the check.
    EXPECT_TRUE(dialogs.boxes().back().text.endsWith(")\ris NOT ok.\r\r\r<root>/Replaced/ is readonly"))
        << dialogs.boxes().back().text.toStdString();
}

// The meeting's folder on a full disk: the info file and the folder check name the cause, and the
// info file is written whole once there is room.
TEST_F(EifTest, AFullDiskUnderTheTransferFoldersIsNamedAsSuch)
{
    // The name is stored beforehand, because the small disk has to be mounted at the meeting
    // folder's path before the first transfer.
    setStoredFolder(QStringLiteral("20240316_ABCDEFG"));
    const QString meeting = xferRoot() + "20240316_ABCDEFG/";
    ASSERT_TRUE(QDir().mkpath(meeting));
    test::ScopedTmpfs disk(meeting, 64);
    if (!disk.ok())
        GTEST_SKIP() << disk.reason().toStdString();
    // Made after the mount; folders made earlier would be hidden beneath it.
    ASSERT_TRUE(QDir().mkpath(meeting + "Copy") && QDir().mkpath(meeting + "Replaced"));
    ASSERT_TRUE(test::ScopedTmpfs::fill(meeting + "filler"));
    // The info file fails first, the check of the two sub-folders second, which is why the boxes
    // are read from the end of the list.
    dialogs.expectError(225225);
    dialogs.expectPrefix("The two sub-folders for saving imported files");
    EXPECT_FALSE(ZEifReadyForTransfer());
    const std::vector<ui::BoxRequest>& boxes = dialogs.boxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_TRUE(boxes[boxes.size() - 2].text.contains("\rNo space left on the disk of " + meeting))
        << boxes[boxes.size() - 2].text.toStdString();
    EXPECT_TRUE(boxes.back().text.endsWith("is NOT ok.\r\r\r<root>/Copy/: No space left on the disk of " + meeting
                                           + "Copy/\r<root>/Replaced/: No space left on the disk of " + meeting + "Replaced/"))
        << boxes.back().text.toStdString();

    ASSERT_TRUE(QFile::remove(meeting + "filler"));
    EXPECT_TRUE(ZEifReadyForTransfer());
    // Four line ends make a complete info file. An empty or cut one left from the full disk would
    // have fewer.
    EXPECT_EQ(readAll(ZEifMeetingInfoFileName()).count("\r\n"), 4);
}

// The first flag allows the folders to be made, the second lets a failure show its box. With both
// off the answer is just false.
TEST_F(EifTest, TheFolderAssertionCreatesOnlyWhenAsked)
{
    setStoredFolder(QStringLiteral("20240316_ABCDEFG"));
    ASSERT_TRUE(QDir().mkpath(xferRoot() + "20240316_ABCDEFG"));
    dialogs.expectPrefix("The two sub-folders for saving imported files");
    EXPECT_FALSE(ZEifAssertImportFolders(false, true));
    EXPECT_TRUE(dialogs.boxes().back().text.endsWith("(" + exportFolder() + ")\rdoes not all exist."));
    EXPECT_FALSE(ZEifAssertImportFolders(false, false));

    // Making the missing folders reports this error even with the second flag off, and the call
    // still succeeds.
    dialogs.expectError(297902);
    EXPECT_TRUE(ZEifAssertImportFolders(true, false));
    EXPECT_TRUE(QFileInfo(xferRoot() + "20240316_ABCDEFG/Replaced").isDir());
}

// The pending flag arms the check for one file. The first readable file clears it, whether the
// mode is in order or not, so a wrong mode is reported once and not for each file.
TEST_F(EifTest, OnlyTheFirstResultFileAfterAnOptionChecksTheMode)
{
    dialogs.expectError(783954);
    ZEifCheckFirstLine(home.path() + "/none.txt");

    const QString file = home.path() + "/race.txt";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Race 1\r\n");
    // Closed before the check so that the line is on disk and not still in the buffer.
    f.close();
    cm.ELEC_TIME_MODE = 0;
    xEifModeCheckPending = true;
    dialogs.expectError(320980);
    ZEifCheckFirstLine(file);
    EXPECT_FALSE(xEifModeCheckPending);
    ZEifCheckFirstLine(file);  // no second report

    cm.ELEC_TIME_MODE = 3;
    xEifModeCheckPending = true;
    // With a timing system chosen the flag is cleared too, but no error is expected.
    ZEifCheckFirstLine(file);
    EXPECT_FALSE(xEifModeCheckPending);
}

}  // namespace
