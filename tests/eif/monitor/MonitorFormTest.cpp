// The monitor panel as a real widget (offscreen) with its worker: ON and OFF, the tick and loaded counters,
// the memo of durations, the lock against a second monitor, and the messages the worker's jobs hold.
#include "MonitorFixture.h"

#include "eif/import/EIF_Link.h"
#include "eif/import/EIF_Store.h"
#include "eif/monitor/ui/EIF_ParseAndLoad.h"
#include "eif/readers/EifCodes.h"
#include "eif/ui/EIF_MainLoop.h"
#include "frame/Zpopup.h"
#include "frame/ui/ZPopupStl.h"
#include "support/TextFit.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

namespace {

using test::MonitorTest;

QByteArray b(const char* text) { return QByteArray(text); }

class MonitorFormTest : public MonitorTest {
protected:
    void TearDown() override
    {
        ZEifFreeMonitor();
        MonitorTest::TearDown();
    }
    template <typename T>
    T* child(QWidget* form, const char* name)
    {
        T* found = form->findChild<T*>(q(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(MonitorFormTest, PanelSwitchesCountsAndKeepsNineDurations)
{
    ZEifCreateMonitor();
    TfrmEIF_ParseAndLoad* form = ZEifMonitorForm();
    ASSERT_NE(form, nullptr);
    auto* state = child<QLabel>(form, "lblActiveState");
    auto* queue = child<QLabel>(form, "lblQueue");
    auto* loaded = child<QLabel>(form, "lblLoadedCount");
    auto* memo = child<QPlainTextEdit>(form, "mmoLoadDurations");
    auto* timer = form->findChild<QTimer*>(q("tmrMonitorFiles"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(state->text(), q("Off"));
    EXPECT_EQ(memo->toPlainText(), QString(8, QLatin1Char('\n')) + q("m-sec"));
    EXPECT_FALSE(child<QWidget>(form, "pnlPrefixFilter")->isVisibleTo(form));

    QTest::mouseClick(child<QPushButton>(form, "btnMonitorActivate"), Qt::LeftButton);
    EXPECT_EQ(state->text(), q("On"));
    EXPECT_GE(test::contrastRatio(state->palette().color(QPalette::WindowText), state->palette().color(QPalette::Window)), 4.5)
        << "\"On\" reads in sunlight too";
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3000);

    post(q("1.1 100m M19.txt"), b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n1\t3\t10.52\r\n"), 10);
    for (int i = 0; i < 12; ++i)
        tick(form);
    EXPECT_EQ(queue->text(), q("12"));
    EXPECT_EQ(loaded->text(), q("1"));
    EXPECT_EQ(memo->toPlainText().split(QLatin1Char('\n')).size(), 9);
    EXPECT_TRUE(timer->isActive()) << "the timer runs again after each tick";

    QTest::mouseClick(child<QPushButton>(form, "btnMonitorDeactivate"), Qt::LeftButton);
    EXPECT_EQ(state->text(), q("Off"));
    EXPECT_EQ(queue->text(), q("0"));
    EXPECT_FALSE(timer->isActive());
}

TEST_F(MonitorFormTest, SecondPanelOfTheMeetingStaysOff)
{
    ZEifCreateMonitor();
    ASSERT_TRUE(ZEifMonitorForm()->monitorOn());
    TfrmEIF_ParseAndLoad second(MonitorTest::folders());
    dialogs.expectPrefix(q("Another monitor watches this meeting's files already"));
    EXPECT_FALSE(second.monitorOn());
    EXPECT_FALSE(second.active());
    EXPECT_EQ(second.lblActiveState->text(), q("Off"));
    EXPECT_TRUE(dialogs.allUsed());
}

// A settings file that names one folder for import and export (here through a link): the files written for
// the timing system lie among its results. The monitor's start says so once and stays off, its ticks load
// nothing, until the export folder is changed.
TEST_F(MonitorFormTest, OneFolderForImportAndExportLoadsNothingUntilAFolderIsChanged)
{
    setMode(eifSprintTimer);
    const QString link = home.path() + q("/results-link");
    ASSERT_TRUE(QFile::link(QDir::cleanPath(importFolder()), link));
    ZRegWriteApp(kEifExportFolderKey, link + q("/"));
    post(q("1.1.txt"), b("101,3,Adams,Peter,101,NAC\r\n102,4,Botha,Johan,102,SHR\r\n"), 10);
    post(q("3.txt"), b("301,4,Carter,Anna,301,EST\r\n"), 11);

    ZEifCreateMonitor();
    TfrmEIF_ParseAndLoad* form = ZEifMonitorForm();
    ASSERT_NE(form, nullptr);
    dialogs.expect(ZEifSameFoldersText(importFolder()) + q("\r\rThe monitor stays Off: no file is loaded until one")
                   + q(" of the folders is changed under \"Settings\"."));
    ZEifMonitorOn();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_FALSE(form->active());
    EXPECT_EQ(form->lblActiveState->text(), q("Off"));
    for (int i = 0; i < 3; ++i) {
        form->tmrMonitorFilesTimer();
        settleWork(form);
        ZEifPollImportFolder();
    }
    EXPECT_FALSE(form->tmrMonitorFiles->isActive());
    EXPECT_EQ(form->lblQueue->text(), q("0"));
    refresh();
    EXPECT_EQ(races(), 0);

    ZRegWriteApp(kEifExportFolderKey, exportFolder());
    ASSERT_TRUE(QFile::remove(importFolder() + q("1.1.txt")) && QFile::remove(importFolder() + q("3.txt")));
    post(q("3 200m F19.txt"), b("SprintTimer\nHeat 1, 02 May 2026 10:00:05, x\n1,L4,24.523\n2,L5,25.601\n"), 12);
    ASSERT_TRUE(form->monitorOn());
    tick(form);
    tick(form);
    refresh();
    EXPECT_EQ(races(), 1);
    EXPECT_TRUE(dialogs.allUsed());
}

// A file is stored and linked in one commit; a race that a run stored without its link (as runs did that
// stored and linked apart) is linked when the monitor starts.
TEST_F(MonitorFormTest, RaceLeftUnlinkedByAnEarlierRunIsLinkedWhenTheMonitorStarts)
{
    const int raceNo = storeUnlinked("1.1 100m M19.txt", "1.1", 1, 1, "10.52");
    ASSERT_GT(raceNo, 0);
    ASSERT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), 0);

    ZEifCreateMonitor();
    ASSERT_TRUE(ZEifMonitorForm()->monitorOn());
    settleWork(ZEifMonitorForm());
    refresh();
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), programOf(1, 1));
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), int(eif::RaceMatched));

    // A link the operator removes stays removed at the next ticks.
    ASSERT_TRUE(ZEifDisconnectRace(raceNo));
    tick(ZEifMonitorForm());
    tick(ZEifMonitorForm());
    refresh();
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), 0);
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), int(eif::RaceNew));
}

TEST_F(MonitorFormTest, RaceStoredByAnotherRunIsLinkedAtTheNextTick)
{
    ZEifCreateMonitor();
    ASSERT_TRUE(ZEifMonitorForm()->monitorOn());
    settleWork(ZEifMonitorForm());
    // Stored as a monitor stores a file, by a run that did not live to link it.
    const int raceNo = storeUnlinked("3.txt", "3", 3, 0, "2:01.10");
    ASSERT_GT(raceNo, 0);
    // The first tick leaves it to a monitor that may be linking it right now; the next links it.
    tick(ZEifMonitorForm());
    refresh();
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), 0);
    tick(ZEifMonitorForm());
    refresh();
    EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), programOf(3, 0));
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), int(eif::RaceMatched));
}

// Another connection holds an unfinished store of a heat: once its file has waited long enough the
// panel names the heat (beside the one box that tells why), until the heat is released and its file stored.
TEST_F(MonitorFormTest, APanelNamesTheHeatHeldBackByAnotherConnectionUntilItIsReleased)
{
    ZEifCreateMonitor();
    TfrmEIF_ParseAndLoad* form = ZEifMonitorForm();
    ASSERT_TRUE(form->monitorOn());
    settleWork(form);
    fb::Transaction theirs(other(), fb::TxParams::modify());
    theirs.start();
    fb::execute(theirs,
                q("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_DATE_TIME, FILE_SIZE, FILE_INFO, STATUS,"
                  " MATCH, PROGRAM_PROGNO, C_SEQ, C_HEAT, C_DUPLICATE, C_OVERWRITTEN)"
                  " values (900001, :M, '1.2 other.txt', 'x', 1, '', 0, 0, 0, 1, 2, 0, 0)"),
                {{q("M"), demo.meetingNo}});
    post(q("1.2 100m M19.txt"), b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n1\t5\t10.52\r\n"), 10);
    auto* held = child<QLabel>(form, "lblHeldHeats");
    dialogs.expectPrefix(q("The result files of heat 1.2 have waited"));
    // Ticks a second apart until the panel names the heat; a busy machine's slow ticks only make it later.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < eif::kHeldTellMs + 60000 && !held->isVisibleTo(form)) {
        tick(form);
        QTest::qWait(1000);
    }
    EXPECT_TRUE(held->isVisibleTo(form));
    EXPECT_EQ(held->text(), q("waiting for another PC: 1.2"));
    form->showReports();
    EXPECT_TRUE(dialogs.allUsed());

    theirs.rollback();
    tick(form);
    tick(form);
    EXPECT_FALSE(held->isVisibleTo(form));
    EXPECT_EQ(races(), 1);
}

// The import folder goes away while the screen is open (a share that drops, a stick pulled): said once, shown in
// the panel while it lasts, said again when it is back, and what was posted meanwhile loads.
TEST_F(MonitorFormTest, AnImportFolderThatGoesAwayIsSaidOnceShownUntilItIsBackAndLoadsAgain)
{
    const QString folder = QDir::cleanPath(importFolder());
    const QString away = folder + q("-away");
    ZEifCreateMonitor();
    TfrmEIF_ParseAndLoad* form = ZEifMonitorForm();
    ASSERT_TRUE(form->monitorOn());
    auto* panel = child<QLabel>(form, "lblImportFolder");
    ASSERT_NE(panel, nullptr);
    tick(form);
    EXPECT_FALSE(panel->isVisibleTo(form));

    ASSERT_TRUE(QDir().rename(folder, away));
    // Held at the tick, shown once the screen's thread gets to it.
    dialogs.expect(q("The import folder cannot be read:\r") + importFolder() + q("\rNo such file or directory\r")
                   + q("No file is loaded until it can be read again; the monitor looks for it at every tick."));
    for (int i = 0; i < 3; ++i)
        tick(form);
    form->showReports();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_TRUE(panel->isVisibleTo(form));
    EXPECT_EQ(panel->text(), q("import folder cannot be read"));
    EXPECT_EQ(form->lblActiveState->text(), q("On"));

    // Posted while it was away; back under its name.
    QFile file(away + q("/1.1 100m M19.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n1\t3\t10.52\r\n");
    file.close();
    ASSERT_TRUE(QDir().rename(away, folder));
    dialogs.expect(q("The import folder can be read again:\r") + importFolder()
                   + q("\rThe files posted in it are loaded as before."));
    tick(form);
    EXPECT_FALSE(panel->isVisibleTo(form));
    for (int i = 0; i < 2; ++i)
        tick(form);
    form->showReports();
    EXPECT_TRUE(dialogs.allUsed());
    refresh();
    EXPECT_EQ(races(), 1);
    EXPECT_EQ(form->lblLoadedCount->text(), q("1"));
}

TEST_F(MonitorFormTest, RefusedFileIsShownAfterTheTickOnceAcrossOpeningsOfTheScreen)
{
    QByteArray binary = b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n1\t3\t10.52\r\n");
    binary[20] = '\0';
    post(q("1.1 binary.txt"), binary, 10);
    const size_t shownBefore = dialogs.boxes().size();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ZEifCreateMonitor();
        TfrmEIF_ParseAndLoad* form = ZEifMonitorForm();
        ASSERT_TRUE(form->monitorOn());
        // No box opens during the tick (one would fail here): the timer runs on, the message is held.
        tick(form);
        tick(form);
        EXPECT_TRUE(form->tmrMonitorFiles->isActive());
        EXPECT_EQ(form->heldReports(), opening == 0 ? 1 : 0);
        if (opening == 0)
            dialogs.expectPrefix(q("The file \"1.1 binary.txt\" in the import folder is not a result file:"));
        form->showReports();
        EXPECT_TRUE(dialogs.allUsed());
        ZEifFreeMonitor();
    }
    EXPECT_EQ(dialogs.boxes().size(), shownBefore + 1);
}

// What a tick has to say and has not shown yet when the screen closes is shown all the same, once: held
// after the tick, or still with the worker when it is at work at the close.
TEST_F(MonitorFormTest, ReportsOfATickAreShownOnceWhenTheScreenClosesFirst)
{
    QByteArray binary = b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n1\t3\t10.52\r\n");
    binary[20] = '\0';
    for (const bool atWork : {false, true}) {
        SCOPED_TRACE(atWork ? "closed while the worker is at the tick" : "closed with the report held");
        const QString name = atWork ? q("1.2 binary.txt") : q("1.1 binary.txt");
        post(name, binary, 10);
        ZEifCreateMonitor();
        TfrmEIF_ParseAndLoad* form = ZEifMonitorForm();
        ASSERT_TRUE(form->monitorOn());
        tick(form);
        if (atWork) {
            form->tmrMonitorFilesTimer();
            ASSERT_TRUE(form->working());
        } else {
            tick(form);
            ASSERT_EQ(form->heldReports(), 1);
        }
        const size_t shown = dialogs.boxes().size();
        ZEifFreeMonitor();
        dialogs.expectPrefix(q("The file \"") + name + q("\" in the import folder is not a result file:"));
        eif::waitForMonitorWorkers();
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(dialogs.boxes().size(), shown + 1);
        QFile::remove(importFolder() + name);
    }
}

// Switched off, the monitor keeps no statements prepared on its worker's attachment, which would hold other
// programs' changes of its tables: the worker lets go of them a moment later, also when it was at a tick then,
// and its end at the close of the screen takes them too.
TEST_F(MonitorFormTest, SwitchedOffTheWorkerLetsGoOfThePreparedStatements)
{
    const auto dropIndex = [this] { return dropSeqHeatIndex(true); };
    int file = 0;
    const auto postNext = [&] {
        ++file;
        post(q("1.1 100m M19 %1.txt").arg(file),
             b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n1\t3\t10.52\r\n2\t4\t10.61\r\n"), file);
    };
    ZEifCreateMonitor();
    TfrmEIF_ParseAndLoad* form = ZEifMonitorForm();
    for (const bool atWork : {false, true}) {
        SCOPED_TRACE(atWork ? "switched off while the worker is at a tick" : "switched off with the worker idle");
        ASSERT_TRUE(form->monitorOn());
        postNext();
        tick(form);
        tick(form);
        ASSERT_EQ(races(), file);
        EXPECT_FALSE(dropIndex());
        if (atWork) {
            postNext();
            tick(form);
            form->tmrMonitorFilesTimer();
            ASSERT_TRUE(form->working());
        }
        form->monitorOff();
        QCoreApplication::processEvents();
        settleWork(form);
        EXPECT_TRUE(dropIndex());
        EXPECT_EQ(races(), file);
    }
    // The screen closes with monitoring on: the worker's end takes them with its attachment.
    ASSERT_TRUE(form->monitorOn());
    postNext();
    tick(form);
    tick(form);
    EXPECT_FALSE(dropIndex());
    ZEifFreeMonitor();
    eif::waitForMonitorWorkers();
    EXPECT_TRUE(dropIndex());
    EXPECT_EQ(races(), file);
    EXPECT_TRUE(dialogs.allUsed());
}

// "Revert" removes the meeting's loaded races only with monitoring off and its worker idle: a worker still at the
// tick it was given before monitoring was switched off may be storing a file at that moment.
TEST_F(MonitorFormTest, RevertOnlyWithMonitoringOffAndItsWorkerIdle)
{
    post(q("1.1 100m M19.txt"), b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n1\t3\t10.52\r\n"), 10);
    ZEifCreateMonitor();
    TfrmEIF_ParseAndLoad* form = ZEifMonitorForm();
    ASSERT_TRUE(form->monitorOn());
    tick(form);
    tick(form);
    ASSERT_EQ(races(), 1);
    dialogs.expect(q("First set monitoring Off before you use this facility"));
    form->btnRevertImports->click();

    form->tmrMonitorFilesTimer();
    form->monitorOff();
    ASSERT_TRUE(form->working());
    dialogs.expect(q("The folder monitor is still finishing its last look at the folder.\rTry again in a moment."));
    form->btnRevertImports->click();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(races(), 1);

    settleWork(form);
    dialogs.expectPrefix(q("! ! ! THIS IS ONLY USED FOR TESTING ! ! !"), ui::Button::Yes)
        .expectPrefix(q(" ! ! ! ARE YOU SURE ! ! !"), ui::Button::Yes)
        .expectPrefix(q("Done: 1 Races and 1 places deleted"));
    form->btnRevertImports->click();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(races(), 0);
}

// "Revert" takes the further facts of the meeting's lines with them, found race by race: however many races the
// meeting has, no row of the loaded tables is read more than three times (the engine's own count). Another
// meeting's rows stay.
TEST_F(MonitorFormTest, RevertTakesTheMeetingsFurtherFactsRaceByRace)
{
    poke(q("insert into MEETING (MEETINGNO, DESCRIPTION) values (777, 'Other')"));
    int key = 800000;
    // A race of six lines, two of them with further facts.
    const auto race = [&](int meetingNo) {
        const int raceNo = ++key;
        poke(q("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, STATUS) values (:N, :M, 'x.txt', 0)"),
             {{q("N"), raceNo}, {q("M"), meetingNo}});
        for (int place = 1; place <= 6; ++place)
            poke(q("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE) values (:K, :R, :P, :P)"),
                 {{q("K"), ++key}, {q("R"), raceNo}, {q("P"), place}});
        for (int place = 1; place <= 2; ++place)
            poke(q("insert into EIF_RANK (RANKNO, RACENO, PLACE, ATH_OR_LANE, OLDNO) values (:K, :R, :P, :P, -300)"),
                 {{q("K"), ++key}, {q("R"), -raceNo}, {q("P"), place}});
        return raceNo;
    };
    std::vector<int> ours;
    std::vector<int> theirs;
    for (int i = 0; i < 16; ++i)
        ours.push_back(race(demo.meetingNo));
    for (int i = 0; i < 4; ++i)
        theirs.push_back(race(777));
    const qint64 rows = peek(q("select count(*) from EIF_RANK")).toLongLong() + peek(q("select count(*) from EIF_RACE")).toLongLong();
    ZEifCreateMonitor();
    TfrmEIF_ParseAndLoad* form = ZEifMonitorForm();
    form->monitorOff();
    settleWork(form);
    const QStringList loaded{q("EIF_RACE"), q("EIF_RANK")};
    const qint64 before = rowsReadByModule(loaded);

    dialogs.expectPrefix(q("! ! ! THIS IS ONLY USED FOR TESTING ! ! !"), ui::Button::Yes)
        .expectPrefix(q(" ! ! ! ARE YOU SURE ! ! !"), ui::Button::Yes)
        .expectPrefix(q("Done: 16 Races and 96 places deleted"));
    form->btnRevertImports->click();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_LE(rowsReadByModule(loaded) - before, 3 * rows);
    const auto count = [&](const char* table, int raceNo) {
        return peek(q("select count(*) from ") + q(table) + q(" where RACENO = :R"), {{q("R"), raceNo}}).toInt();
    };
    for (int raceNo : ours) {
        SCOPED_TRACE(raceNo);
        EXPECT_EQ(count("EIF_RACE", raceNo) + count("EIF_RANK", raceNo) + count("EIF_RANK", -raceNo), 0);
    }
    for (int raceNo : theirs) {
        SCOPED_TRACE(raceNo);
        EXPECT_EQ(count("EIF_RACE", raceNo), 1);
        EXPECT_EQ(count("EIF_RANK", raceNo), 6);
        EXPECT_EQ(count("EIF_RANK", -raceNo), 2);
    }
}

// A form that a routine raises on the worker's thread (the failed-statement popup) is shown by the screen
// after the job, and a question that came up there is answered No and shown.
TEST_F(MonitorFormTest, FormsAndQuestionsRaisedBesideTheScreenAreShownByIt)
{
    ui::CollectingDialogs collecting;
    bool answeredYes = true;
    std::thread beside([&] {
        ui::installThreadDialogs(&collecting);
        ZPopupStlHelp(QStringLiteral("TITLE"), {QStringLiteral("a line")});
        answeredYes = ZYesNo(QStringLiteral("Store it"));
        ZWarning(QStringLiteral("Said once"));
        ZWarning(QStringLiteral("Said once"));
        ui::installThreadDialogs(nullptr);
    });
    beside.join();
    EXPECT_FALSE(answeredYes);
    const std::vector<ui::HeldReport> held = collecting.take();
    ASSERT_EQ(held.size(), 3u);
    int popups = 0;
    dialogs.answerForm(QStringLiteral("TfrmPopupStl"), QDialog::Accepted, [&](QDialog&) { ++popups; });
    dialogs.expect(QStringLiteral("Store it ?"), ui::Button::Yes).expect(QStringLiteral("Said once"));
    for (const ui::HeldReport& report : held)
        ui::showReport(report);
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(dialogs.allUsed());
}

}  // namespace
