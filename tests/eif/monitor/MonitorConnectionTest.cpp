// The monitor and the import over a meeting database on a server that the tests reach through a proxy:
// the connection cut or silenced in the middle of a store and of an import is said once, leaves nothing
// half-done, and the work goes on after the connection is back, without a restart and without storing
// anything twice.
#include "MonitorFixture.h"

#include "FbTestChanges.h"
#include "FbTestServer.h"
#include "TcpProxy.h"
#include "db/ZDbsConnect.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Import.h"
#include "eif/monitor/ui/EIF_ParseAndLoad.h"
#include "eif/readers/EifCodes.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZIniFile.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <cstdio>

#include <gtest/gtest.h>

namespace {

using ui::Button;

QString q(const char* text) { return QString::fromLatin1(text); }
QByteArray b(const char* text) { return QByteArray(text); }

QByteArray timeTronics(const char* lines)
{
    return b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n") + b(lines);
}

const QString kLost = q("The connection to the database was lost:");
const QString kSilent = q("The database stopped answering:");
// The call limit of the tests: no call of a busy machine meets it, while a hang still fails the test.
constexpr int kCallLimitMs = 60000;
// The limit of a call the test silences: it is said in seconds.
constexpr int kSilentLimitMs = 5000;

class MonitorConnectionTest : public test::MonitorTest {
protected:
    void SetUp() override
    {
        test::MonitorTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!server.ok())
            GTEST_SKIP() << "the Firebird server cannot start: " << server.reason().toStdString();
        proxy = std::make_unique<fbtest::TcpProxy>(server.port());
        ASSERT_TRUE(proxy->ok());
        const QString file = QDir(server.folder()).filePath(q("meeting.fdb"));
        moveDatabase(file, proxy->remoteName(file), server.remoteName(q("meeting.fdb")), server.user(),
                     server.password());
        dmdCoreDbs()->dbsCore.setCallTimeLimit(kCallLimitMs);
        shown();  // the boxes of setting the meeting's folders up
    }
    void TearDown() override
    {
        if (proxy)
            proxy->resume();
        test::MonitorTest::TearDown();
    }
    // The boxes shown since the last look, as their texts.
    QStringList shown()
    {
        QStringList texts;
        for (size_t i = m_seen; i < dialogs.boxes().size(); ++i)
            texts << dialogs.boxes()[i].text;
        m_seen = dialogs.boxes().size();
        return texts;
    }

    // The monitor's panel switched on, with a file posted and seen by its first tick.
    void startPanelWithAFile(TfrmEIF_ParseAndLoad*& form)
    {
        ZEifCreateMonitor();
        form = ZEifMonitorForm();
        ASSERT_TRUE(form->monitorOn());
        settleWork(form);
        post(q("1.1 100m M19.txt"), timeTronics("1\t3\t10.52\r\n"), 10);
        tick(form);
    }

    // The next box is the loss of the connection in the middle of a store or an import: it says that that was undone.
    void expectLossUndoingTheWork(const QString& said)
    {
        dialogs.expectPrefix(said).whenShown([this] {
            const QString text = dialogs.boxes().back().text;
            EXPECT_TRUE(text.contains(q("What was being stored or imported at that moment was undone as a whole.")))
                << text.toStdString();
        });
    }

    fbtest::TestServer server;
    std::unique_ptr<fbtest::TcpProxy> proxy;

private:
    size_t m_seen = 0;
};

TEST_F(MonitorConnectionTest, AStoreCutMidwayIsSaidOnceAndCompletesAfterTheConnectionIsBack)
{
    auto monitor = makeMonitor();
    post(q("1.1 100m M19.txt"), timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n"), 10);
    post(q("1.2 100m M19.txt"), timeTronics("1\t5\t10.40\r\n"), 11);
    post(q("9 400m M19.txt"), timeTronics("1\t2\t48.20\r\n"), 12);
    EXPECT_EQ(monitor->poll().waiting, 3);

    // The connection breaks while the first file's result lines go to the server.
    proxy->cutWhenSent(b("insert into EIF_RANK"));
    expectLossUndoingTheWork(kLost);
    eif::PollReport report = monitor->poll();
    EXPECT_TRUE(proxy->triggered());
    EXPECT_EQ(report.loaded, 0);
    EXPECT_EQ(races(), 0);  // the file's race row went with its unfinished transaction
    EXPECT_EQ(ranks(), 0);

    // Ticks while the server is out of reach say nothing more and store nothing.
    for (int tick = 0; tick < 5; ++tick) {
        report = monitor->poll();
        EXPECT_TRUE(report.paused);
        EXPECT_EQ(report.loaded, 0);
    }
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_TRUE(dialogs.allUsed());

    proxy->resume();
    QElapsedTimer timer;
    timer.start();
    report = monitor->poll();
    std::printf("reconnected and stored 3 files in %lld ms\n", static_cast<long long>(timer.elapsed()));
    EXPECT_FALSE(report.paused);
    EXPECT_EQ(report.loaded, 3);
    EXPECT_EQ(monitor->poll().loaded, 0);
    EXPECT_EQ(races(), 3);
    EXPECT_EQ(ranks(), 4);
    EXPECT_EQ(count("select count(distinct FILE_NAME) from EIF_RACE where MEETINGNO = :M"), 3);
    EXPECT_TRUE(shown().isEmpty());
}

// The commit of a store, or the server's answer to it, is lost: the operator is told that it is not known
// whether the file was stored (never that it was undone), and after connecting again what the database
// holds: the file is stored exactly once either way.
TEST_F(MonitorConnectionTest, AStoreWhoseCommitGotNoAnswerIsLookedForAfterConnectingAgain)
{
    using Lose = fbtest::TcpProxy::Lose;
    const struct {
        Lose lose;
        const char* found;
    } cases[] = {
        {Lose::Request, "\" was not stored, as the database showed after connecting again: it is stored now."},
        {Lose::Answer, "\" was stored, as the database showed after connecting again."},
    };
    int second = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        const QString name = c.lose == Lose::Request ? q("1.1 100m M19.txt") : q("1.2 100m M19.txt");
        auto monitor = makeMonitor();
        // Each heat its own race.
        post(name, timeTronics(c.lose == Lose::Request ? "1\t3\t10.52\r\n" : "1\t3\t10.58\r\n"), ++second);
        EXPECT_EQ(monitor->poll().waiting, 1);
        proxy->loseCommit(c.lose);
        dialogs.expectPrefix(kLost).whenShown([this] {
            const QString text = dialogs.boxes().back().text;
            EXPECT_TRUE(text.contains(q("it is not known whether it was written"))) << text.toStdString();
            EXPECT_FALSE(text.contains(q("undone"))) << text.toStdString();
        });
        EXPECT_EQ(monitor->poll().loaded, 0);
        EXPECT_TRUE(proxy->triggered());
        EXPECT_TRUE(dialogs.allUsed());
        dialogs.expect(q("The result file \"") + name + q(c.found));
        int loaded = 0;
        for (int poll = 0; poll < 3; ++poll)
            loaded += monitor->poll().loaded;
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(loaded, c.lose == Lose::Request ? 1 : 0);
        EXPECT_EQ(peek(q("select count(*) from EIF_RACE where FILE_NAME = :N"), {{q("N"), name}}).toInt(), 1);
        EXPECT_TRUE(ZEifLoadedFilePath(name, 0).found);
    }
}

// The commit of a store is lost and the database does not hold the file after connecting again, and its store
// then does not go through at once: another PC holds the heat's files, or the store fails. The operator is told
// that the file is stored only once it is, and it is stored exactly once.
TEST_F(MonitorConnectionTest, AStoreFoundMissingAfterConnectingAgainIsSaidStoredOnlyOnceItIs)
{
    poke(q("create table STORE_REFUSED (N integer)"));
    poke(q("create exception E_STORE_REFUSED 'The store is refused.'"));
    poke(q("create trigger T_STORE_REFUSED for EIF_RACE before insert as begin"
           " if (exists (select * from STORE_REFUSED)) then exception E_STORE_REFUSED; end"));
    const struct {
        const char* holdUp;
        bool anotherPc;  // else the store fails
        int heat;
    } cases[] = {{"another PC holds the heat", true, 1}, {"the store fails", false, 2}};
    int second = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holdUp);
        const QString name = q("1.") + QString::number(c.heat) + q(" 100m M19.txt");
        auto monitor = makeMonitor();
        // Each heat its own race.
        post(name, timeTronics(QStringLiteral("1\t3\t10.%1\r\n").arg(50 + c.heat).toLatin1().constData()), ++second);
        EXPECT_EQ(monitor->poll().waiting, 1);
        proxy->loseCommit(fbtest::TcpProxy::Lose::Request);
        dialogs.expectPrefix(kLost);
        EXPECT_EQ(monitor->poll().loaded, 0);
        EXPECT_TRUE(proxy->triggered());
        EXPECT_TRUE(dialogs.allUsed());
        shown();

        std::unique_ptr<fb::Transaction> theirs;
        if (c.anotherPc) {
            // Another PC's store of a file of the heat, not committed yet.
            theirs = std::make_unique<fb::Transaction>(other(), fb::TxParams::modify());
            theirs->start();
            fb::execute(*theirs,
                        q("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_DATE_TIME, FILE_SIZE, FILE_INFO,"
                          " STATUS, MATCH, PROGRAM_PROGNO, C_SEQ, C_HEAT, C_DUPLICATE, C_OVERWRITTEN)"
                          " values (900001, :M, 'other.txt', 'x', 1, '', 0, 0, 0, 1, :H, 0, 0)"),
                        {{q("M"), demo.meetingNo}, {q("H"), c.heat}});
        } else {
            poke(q("insert into STORE_REFUSED (N) values (1)"));
            dialogs.expectPrefix(q("The result file \"") + name + q("\" could not be loaded:"));
        }
        for (int poll = 0; poll < 3; ++poll) {
            const eif::PollReport report = monitor->poll();
            EXPECT_EQ(report.loaded, 0);
            EXPECT_EQ(report.givenWay + report.failed, 1);
        }
        EXPECT_TRUE(dialogs.allUsed());
        for (const QString& text : shown())
            EXPECT_FALSE(text.contains(q("stored now"))) << text.toStdString();
        EXPECT_EQ(peek(q("select count(*) from EIF_RACE where FILE_NAME = :N"), {{q("N"), name}}).toInt(), 0);

        if (theirs)
            theirs->rollback();
        else
            poke(q("delete from STORE_REFUSED"));
        dialogs.expect(q("The result file \"") + name
                       + q("\" was not stored, as the database showed after connecting again: it is stored now."));
        EXPECT_EQ(monitor->poll().loaded, 1);
        EXPECT_EQ(monitor->poll().loaded, 0);
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(shown().size(), 1u);
        EXPECT_EQ(peek(q("select count(*) from EIF_RACE where FILE_NAME = :N"), {{q("N"), name}}).toInt(), 1);
        EXPECT_TRUE(ZEifLoadedFilePath(name, 0).found);
    }
}

// The server goes right after it answered a run of a statement the monitor kept from an earlier poll with a failure
// (forced here: a trigger refuses the file's race): the operator is told of the lost connection once and of nothing
// else (no numbered error box, no failure of the error mark on the lost connection), and once the connection is
// back the file is stored.
TEST_F(MonitorConnectionTest, AFailureAnsweredJustBeforeTheServerWentIsSaidAsTheLostConnectionOnly)
{
    poke(q("create table STORE_REFUSED (N integer)"));
    poke(q("create exception E_STORE_REFUSED 'The store is refused.'"));
    poke(q("create trigger T_STORE_REFUSED for EIF_RACE before insert as begin"
           " if (exists (select * from STORE_REFUSED)) then exception E_STORE_REFUSED; end"));
    auto monitor = makeMonitor();
    post(q("1.1 100m M19.txt"), timeTronics("1\t3\t10.52\r\n"), 10);
    ASSERT_EQ(settle(*monitor).loaded, 1);
    // The file's own time reaches the database only with its race.
    post(q("1.2 100m M19.txt"),
         b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:41:37\r\nunread\r\n1\t5\t10.40\r\n"), 11);
    EXPECT_EQ(monitor->poll().waiting, 1);
    poke(q("insert into STORE_REFUSED (N) values (1)"));

    proxy->cutWhenAnswered(b("09:41:37"));
    dialogs.expectPrefix(kLost);
    EXPECT_EQ(monitor->poll().loaded, 0);
    EXPECT_TRUE(proxy->triggered());
    EXPECT_TRUE(dialogs.allUsed());
    const QStringList said = shown();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_FALSE(said.front().contains(q("refused"))) << said.front().toStdString();
    EXPECT_TRUE(monitor->poll().paused);

    poke(q("delete from STORE_REFUSED"));
    proxy->resume();
    EXPECT_EQ(monitor->poll().loaded, 1);
    EXPECT_EQ(races(), 2);
    EXPECT_TRUE(shown().isEmpty());
}

// Another connection holds a heat when the server goes out of reach in the middle of a poll, and still holds it
// when it comes back (it stores again): the time without the server is no hold of it, so the heat is told only
// once it has held the heat that long after the reconnect, and the message says from when it counts.
TEST_F(MonitorConnectionTest, AHeatHeldAcrossALostConnectionCountsItsWaitFromTheReconnect)
{
    auto monitor = makeMonitor();
    post(q("1.1 100m M19 a.txt"), timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t10.80\r\n"), 10);
    post(q("1.1 100m M19 b.txt"), timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n"
                                              "4\t6\t10.80\r\n5\t7\t10.91\r\n"), 11);
    m_now = 0;
    EXPECT_EQ(monitor->poll().waiting, 2);
    fb::Transaction theirs(other(), fb::TxParams::modify());
    theirs.start();
    fb::execute(theirs,
                q("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_DATE_TIME, FILE_SIZE, FILE_INFO, STATUS,"
                  " MATCH, PROGRAM_PROGNO, C_SEQ, C_HEAT, C_DUPLICATE, C_OVERWRITTEN)"
                  " values (900001, :M, 'other.txt', 'x', 1, '', 0, 0, 0, 1, 1, 0, 0)"),
                {{q("M"), demo.meetingNo}});
    // The first file gives way to the other connection; the connection goes with the second.
    proxy->cutWhenSent(b("M19 b.txt"));
    dialogs.expectPrefix(kLost);
    m_now = 3000;
    EXPECT_EQ(monitor->poll().givenWay, 1);
    EXPECT_TRUE(proxy->triggered());
    for (m_now = 6000; m_now <= 60000; m_now += 3000)
        EXPECT_TRUE(monitor->poll().paused);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(shown().size(), 1u);

    proxy->resume();
    m_now += 3000;
    const qint64 back = m_now;
    for (; m_now - back < eif::kHeldTellMs; m_now += 3000) {
        const eif::PollReport report = monitor->poll();
        EXPECT_EQ(report.givenWay, 2);
        EXPECT_TRUE(report.heldHeats.isEmpty());
    }
    EXPECT_TRUE(shown().isEmpty());
    dialogs.expectPrefix(q("The result files of heat 1.1 have waited 27 seconds since the connection came back for"
                           " another PC or connection"));
    EXPECT_EQ(monitor->poll().heldHeats, QStringList{q("1.1")});
    EXPECT_EQ(shown().size(), 1u);

    theirs.rollback();
    m_now += 3000;
    EXPECT_EQ(monitor->poll().loaded, 2);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(MonitorConnectionTest, ASilentConnectionIsStoppedAtTheLimitAndSaidOnce)
{
    auto monitor = makeMonitor();
    post(q("1.1 100m M19.txt"), timeTronics("1\t3\t10.52\r\n"), 10);
    post(q("1.2 100m M19.txt"), timeTronics("1\t5\t10.40\r\n"), 11);
    monitor->poll();

    proxy->silenceWhenSent(b("insert into EIF_RANK"));
    expectLossUndoingTheWork(kSilent);
    dmdCoreDbs()->dbsCore.setCallTimeLimit(kSilentLimitMs);
    QElapsedTimer timer;
    timer.start();
    const eif::PollReport report = monitor->poll();
    const qint64 elapsed = timer.elapsed();
    std::printf("silent connection said after %lld ms (limit %d ms)\n", static_cast<long long>(elapsed), kSilentLimitMs);
    EXPECT_EQ(report.loaded, 0);
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_TRUE(ZDbsConnectionLost());

    dmdCoreDbs()->dbsCore.setCallTimeLimit(kCallLimitMs);
    proxy->resume();
    // The cut store's attachment lives on in the server until it finds it gone: a file of the same heat
    // waits for that without a word and is stored at a later poll, once.
    int loaded = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (loaded += monitor->poll().loaded) == 2; }, 60000)) << loaded;
    EXPECT_EQ(races(), 2);
    EXPECT_EQ(ranks(), 2);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(MonitorConnectionTest, AnImportCutMidwayUndoesItselfAndWorksAgainAfterTheConnectionIsBack)
{
    auto monitor = makeMonitor();
    post(q("1.1 100m M19.txt"), timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n"), 10);
    const eif::PollReport loaded = settle(*monitor);
    ASSERT_EQ(loaded.loaded, 1);
    const int raceNo = loaded.raceNos.front();
    const int heat = programOf(1, 1);
    ASSERT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), heat);
    const auto results = [&] {
        return count("select count(*) from HEATPART h join PROGRAM p on p.EVENTNO = h.EVENTNO and p.ROUND = h.ROUND"
                     " and p.HEATNO = h.HEATNO where p.MEETINGNO = :M and p.SEQ = 1 and p.HEATNO = 1"
                     " and h.PERFORMANCE > ''");
    };
    const QVariant windBefore = peek(q("select WIND_SPEED from PROGRAM where PROGRAMNO = :P"), {{q("P"), heat}});
    ASSERT_EQ(results(), 0);

    // The wind is written, then the connection breaks as the lanes are written.
    proxy->cutWhenSent(b("E_PLACE=?"));
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes);
    expectLossUndoingTheWork(kLost);
    EXPECT_FALSE(ZEifImportRace(raceNo, heat));
    EXPECT_TRUE(proxy->triggered());
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(results(), 0);
    EXPECT_EQ(peek(q("select WIND_SPEED from PROGRAM where PROGRAMNO = :P"), {{q("P"), heat}}), windBefore);
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), int(eif::RaceMatched));

    // Import clicked while the server is still away: one plain line, no misleading text.
    dialogs.expectPrefix(q("The database is still out of reach, so nothing was done:"));
    EXPECT_FALSE(ZEifImportRace(raceNo, heat));
    EXPECT_EQ(shown().size(), 1u);

    proxy->resume();
    dialogs.expect(q("Import the Results to the matched Event ?"), Button::Yes).expect(q("\r2 lanes were Imported"));
    EXPECT_TRUE(ZEifImportRace(raceNo, heat));
    EXPECT_EQ(results(), 2);
    EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), int(eif::RaceImported));
    EXPECT_TRUE(dialogs.allUsed());
}

// The panel's worker loses its connection: the panel says so while the worker reconnects, the loss is
// said once, and once the connection is back the file is stored and the panel says nothing more.
TEST_F(MonitorConnectionTest, ThePanelShowsTheLostConnectionWhileItsWorkerReconnects)
{
    TfrmEIF_ParseAndLoad* form = nullptr;
    ASSERT_NO_FATAL_FAILURE(startPanelWithAFile(form));
    EXPECT_FALSE(form->lblConnection->isVisibleTo(form));

    proxy->cut();
    dialogs.expectPrefix(kLost);
    for (int i = 0; i < 3; ++i) {
        tick(form);
        EXPECT_TRUE(form->lblConnection->isVisibleTo(form));
        EXPECT_EQ(form->lblConnection->text(), q("connection lost, reconnecting"));
    }
    form->showReports();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_FALSE(ZDbsConnectionLost()) << "the screen's own connection is not the worker's";

    proxy->resume();
    tick(form);
    EXPECT_FALSE(form->lblConnection->isVisibleTo(form));
    EXPECT_EQ(form->lblLoadedCount->text(), q("1"));
    form->showReports();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(races(), 1);
    ZEifFreeMonitor();
}

// Monitoring is switched off during the tick that connects again after the worker's connection was lost: once that
// tick is done, the worker lets go of the statements it kept, which would hold other programs' changes of the tables.
TEST_F(MonitorConnectionTest, SwitchedOffDuringTheTickThatReconnectsTheWorkerLetsGoOfItsStatements)
{
    TfrmEIF_ParseAndLoad* form = nullptr;
    ASSERT_NO_FATAL_FAILURE(startPanelWithAFile(form));
    proxy->cut();
    dialogs.expectPrefix(kLost);
    tick(form);
    form->showReports();
    EXPECT_TRUE(dialogs.allUsed());

    proxy->resume();
    form->tmrMonitorFilesTimer();
    ASSERT_TRUE(form->working());
    form->monitorOff();
    QCoreApplication::processEvents();
    settleWork(form);
    EXPECT_EQ(races(), 1);
    const auto dropIndex = [this] { return fbtest::changeUnlessInUse(other(), q("drop index EIF_RACE_SEQ_HEAT")); };
    EXPECT_TRUE(QTest::qWaitFor(dropIndex, 60000));
    form->showReports();
    EXPECT_TRUE(dialogs.allUsed());
    ZEifFreeMonitor();
}

// The program ends while the panel's worker stores a file over a network gone silent, on a call limit of a
// minute: the end gives the worker a moment, then cancels its call (the cancel cannot pass the silence, so the
// attachment is cut) and says that the program is finishing, and waits no longer. The cut store says nothing
// and stores nothing.
TEST_F(MonitorConnectionTest, TheEndCancelsTheWorkersCallOnASilentNetwork)
{
    constexpr int kLimitMs = 60000;
    // The worker attaches with the screen's login and its limit.
    dmdCoreDbs()->dbsCore.setCallTimeLimit(kLimitMs);
    TfrmEIF_ParseAndLoad* form = nullptr;
    ASSERT_NO_FATAL_FAILURE(startPanelWithAFile(form));
    proxy->silenceWhenSent(b("insert into EIF_RANK"));
    form->tmrMonitorFilesTimer();
    ASSERT_TRUE(form->working());
    ASSERT_TRUE(proxy->waitUntilTriggered(60000));
    ZEifFreeMonitor();
    const size_t windows = dialogs.windows().size();
    QElapsedTimer ending;
    ending.start();
    eif::waitForMonitorWorkers();
    const qint64 ended = ending.elapsed();
    std::printf("the monitor's worker ended %lld ms after the end began (limit %d ms)\n", static_cast<long long>(ended),
                kLimitMs);
    EXPECT_LT(ended, kLimitMs / 2) << "the end waited for the call limit";
    ASSERT_EQ(dialogs.windows().size(), windows + 2);
    EXPECT_EQ(dialogs.windows()[windows].action, ui::WindowAction::Open);
    EXPECT_EQ(dialogs.windows()[windows].text, q("Finishing: waiting for the folder monitor to end its database call..."));
    EXPECT_EQ(dialogs.windows()[windows + 1].action, ui::WindowAction::Close);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(races(), 0);
}

TEST(DbsCallTimeLimit, SettingWithItsDefault)
{
    test::TempSettings settings;
    ZCreateAppGlobals(q("MPFL"), 1);
    const struct {
        const char* value;
        int seconds;
    } cases[] = {{"", 30}, {"12", 12}, {" 5 ", 5}, {"0", 30}, {"-3", 30}, {"x", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ZRegWriteApp(kDbsCallTimeLimitKey, q(c.value));
        EXPECT_EQ(ZDbsCallTimeLimit(), c.seconds);
    }
    ZFreeAppGlobals();
}

}  // namespace
