// One file stored from several PCs of a meeting: a store never waits for another PC nor locks a row that
// other programs write, what another PC holds is stored at a later poll exactly once, and a file is the
// same file on PCs of different time zones.
#include "MonitorFixture.h"

#include "FbTestServer.h"
#include "db/ZDbUdfs.h"
#include "db/fb/FbTwin.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Link.h"
#include "eif/monitor/EIF_MonitorWorker.h"
#include "eif/readers/EifCodes.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

namespace {

QByteArray b(const char* text) { return QByteArray(text); }

QByteArray timeTronics(const char* lines)
{
    return b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n") + b(lines);
}

const fb::TxParams kNoRecordVersion{fb::Access::ReadWrite, fb::Isolation::ReadCommittedNoRecordVersion, false,
                                    std::nullopt};

class StoreAcrossPcs : public test::MonitorTest {
protected:
    // Another PC's store of a file in the heat, not committed yet: its race row on the outside connection.
    std::unique_ptr<fb::Transaction> storing(int raceNo, const QString& name, const QString& stamp, qint64 size,
                                             int seq, int heat)
    {
        auto transaction = std::make_unique<fb::Transaction>(other(), fb::TxParams::modify());
        transaction->start();
        fb::execute(*transaction,
                    q("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_DATE_TIME, FILE_SIZE, FILE_INFO, STATUS,"
                      " MATCH, PROGRAM_PROGNO, C_SEQ, C_HEAT, C_DUPLICATE, C_OVERWRITTEN)"
                      " values (:R, :M, :N, :D, :S, '', 0, 0, 0, :Q, :H, 0, 0)"),
                    {{q("R"), raceNo}, {q("M"), demo.meetingNo}, {q("N"), name}, {q("D"), stamp}, {q("S"), size},
                     {q("Q"), seq}, {q("H"), heat}});
        return transaction;
    }
    static QString stampAt(int second, const QTimeZone& zone)
    {
        const QDateTime posted(QDate(2026, 5, 2), QTime(9, 0).addSecs(second));
        return posted.toTimeZone(zone).toString(q("yyyy/MM/dd HH:mm.ss"));
    }
};

// What the store relies on: reading a heat's races with no record versions and no wait meets another
// transaction's uncommitted race of that heat as a conflict at once, passes over its races of other heats,
// and sees the race once it is committed.
TEST_F(StoreAcrossPcs, TheEngineMeetsAnotherTransactionsUncommittedRaceOfTheHeatAtOnce)
{
    const std::unique_ptr<fb::Transaction> theirs = storing(900001, q("1.1 100m M19.txt"), q("x"), 10, 1, 1);
    const QString heat = q("select RACENO from EIF_RACE where MEETINGNO = :M and C_SEQ = :S and C_HEAT = :H");
    fb::Transaction mine(dmdCoreDbs()->dbsCore, kNoRecordVersion);
    mine.start();
    EXPECT_TRUE(fb::Query(mine, heat, {{q("M"), demo.meetingNo}, {q("S"), 1}, {q("H"), 2}}).isEmpty());
    try {
        fb::Query(mine, heat, {{q("M"), demo.meetingNo}, {q("S"), 1}, {q("H"), 1}});
        ADD_FAILURE() << "the uncommitted race was passed over";
    } catch (const fb::Error& error) {
        EXPECT_TRUE(eif::isLockConflict(error)) << error.message().toStdString();
    }
    mine.rollback();
    theirs->commit();
    mine.start();
    EXPECT_EQ(fb::Query(mine, heat, {{q("M"), demo.meetingNo}, {q("S"), 1}, {q("H"), 1}}).recordCount(), 1);
    mine.rollback();
}

// Another PC holds its store of the same file: this PC gives way without a word at every poll while it
// lasts, and afterwards the file is in the meeting exactly once, whether the other PC committed or died.
TEST_F(StoreAcrossPcs, AFileAnotherPcIsStoringIsStoredAtALaterPollExactlyOnce)
{
    for (const bool otherCommits : {true, false}) {
        SCOPED_TRACE(otherCommits ? "the other PC commits" : "the other PC dies");
        poke(q("delete from EIF_RACE"));
        refresh();
        for (const QString& posted : QDir(importFolder()).entryList(QDir::Files))
            QFile::remove(importFolder() + posted);
        const QString name = otherCommits ? q("1.1 100m M19.txt") : q("1.2 100m M19.txt");
        const QByteArray bytes = timeTronics("1\t3\t10.52\r\n");
        auto monitor = makeMonitor();
        post(name, bytes, 10);
        monitor->poll();
        const std::unique_ptr<fb::Transaction> theirs =
            storing(900001, name, stampAt(10, QTimeZone::utc()), bytes.size(), 1, otherCommits ? 1 : 2);
        for (int poll = 0; poll < 2; ++poll) {
            const eif::PollReport report = monitor->poll();
            EXPECT_EQ(report.givenWay, 1);
            EXPECT_EQ(report.loaded + report.alreadyStored + report.failed, 0);
        }
        otherCommits ? theirs->commit() : theirs->rollback();
        const eif::PollReport report = monitor->poll();
        EXPECT_EQ(report.loaded, otherCommits ? 0 : 1);
        EXPECT_EQ(report.alreadyStored, otherCommits ? 1 : 0);
        EXPECT_EQ(monitor->poll().loaded + monitor->poll().givenWay, 0);
        EXPECT_EQ(races(), 1);
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_TRUE(ZEifLoadedFilePath(name, 0).found);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// While another PC holds a heat this PC only gives way, which is no work: a minute after its last stored file the
// monitor lets go of its statements, so that another program's drop of an index they use goes through while the
// heat stays held.
TEST_F(StoreAcrossPcs, KeptStatementsGoAMinuteAfterTheLastStoredFileWhileAHeatIsHeld)
{
    const auto dropIndex = [this] { return dropSeqHeatIndex(); };
    auto monitor = makeMonitor();
    post(q("1.1 100m M19.txt"), timeTronics("1\t3\t10.52\r\n"), 10);
    ASSERT_EQ(settle(*monitor).loaded, 1);
    const std::unique_ptr<fb::Transaction> theirs = storing(900001, q("1.2 100m M19;other.txt"), q("x"), 10, 1, 2);
    post(q("1.2 100m M19.txt"), timeTronics("1\t3\t10.53\r\n"), 11);
    dialogs.expectPrefix(q("The result files of heat 1.2 have waited"));
    m_now = 3000;
    EXPECT_EQ(monitor->poll().waiting, 1);
    for (const qint64 at : {qint64(6000), eif::kKeepPreparedMs - 3000}) {
        m_now = at;
        EXPECT_EQ(monitor->poll().givenWay, 1);
    }
    EXPECT_FALSE(dropIndex());
    m_now = eif::kKeepPreparedMs;
    EXPECT_EQ(monitor->poll().givenWay, 1);
    EXPECT_TRUE(dropIndex());
    // The heat's file is stored once the other PC lets go, and that is work again.
    theirs->rollback();
    poke(q("create index EIF_RACE_SEQ_HEAT on EIF_RACE (MEETINGNO, C_SEQ, C_HEAT)"));
    m_now += 3000;
    EXPECT_EQ(monitor->poll().loaded, 1);
    EXPECT_FALSE(dropIndex());
    EXPECT_EQ(races(), 2);
    EXPECT_TRUE(dialogs.allUsed());
}

// Another program holds the meeting's row, the athletes and the lines of an earlier copy in unfinished
// changes: a file and its new copy are stored all the same, and the other program commits its changes.
TEST_F(StoreAcrossPcs, UnfinishedChangesOfOtherProgramsNeitherStopAStoreNorAreStoppedByIt)
{
    setMode(eifFinishLynx);
    auto monitor = makeMonitor();
    const QString name = q("001-1-01.lif");
    post(name, b("1,1,1,Boys 100,+0.4,m/s,,,,100,09:00:03.1\r\n1,101,3,A,B,C,10.52\r\n2,102,4,A,B,C,10.61\r\n"), 10);
    const eif::PollReport first = settle(*monitor);
    ASSERT_EQ(first.loaded, 1);
    fb::Transaction theirs(other(), fb::TxParams::modify());
    theirs.start();
    fb::execute(theirs, q("update MEETING set DESCRIPTION = DESCRIPTION where MEETINGNO = :M"), {{q("M"), demo.meetingNo}});
    fb::execute(theirs, q("update ATHLETE set SURNAME = SURNAME where MEETINGNO = :M"), {{q("M"), demo.meetingNo}});
    fb::execute(theirs, q("update EIF_RANK set PERFORMANCE = PERFORMANCE where RACENO = :R"),
                {{q("R"), first.raceNos.front()}});
    post(name,
         b("1,1,1,Boys 100,+0.4,m/s,,,,100,09:00:03.1\r\n1,101,3,A,B,C,10.52\r\n2,102,4,A,B,C,10.61\r\n"
           "3,103,5,A,B,C,10.70\r\n"),
         20);
    EXPECT_EQ(settle(*monitor).loaded, 1);
    EXPECT_NO_THROW(theirs.commit());
    EXPECT_EQ(races(), 2);
}

// Two PCs in other time zones: the other PC stored the file with its time in UTC, or, as stamps were written
// before, in local time. Either way the file is known, whether the other PC stored it before this monitor
// started or while it ran; a file this PC stores gets the UTC stamp.
TEST_F(StoreAcrossPcs, AFileIsTheSameFileOnPcsOfOtherTimeZones)
{
    const test::ScopedEnv zone("TZ", q("Africa/Johannesburg"));
    const QString utc = stampAt(10, QTimeZone::utc());
    const QString local = stampAt(10, QTimeZone("Africa/Johannesburg"));
    ASSERT_NE(utc, local);
    const QString name = q("1.1 100m M19.txt");
    const QByteArray bytes = timeTronics("1\t3\t10.52\r\n");
    post(name, bytes, 10);
    for (const QString& stored : {utc, local}) {
        SCOPED_TRACE(stored.toStdString());
        for (const bool beforeStart : {true, false}) {
            SCOPED_TRACE(beforeStart ? "stored before the monitor started" : "stored while it ran");
            poke(q("delete from EIF_RACE"));
            refresh();
            std::unique_ptr<eif::FolderMonitor> monitor;
            if (!beforeStart) {
                monitor = makeMonitor();
                monitor->poll();
            }
            storing(900001, name, stored, bytes.size(), 1, 1)->commit();
            if (beforeStart)
                monitor = makeMonitor();
            const eif::PollReport report = settle(*monitor);
            EXPECT_EQ(report.loaded, 0);
            EXPECT_EQ(races(), 1);
        }
    }
    poke(q("delete from EIF_RACE"));
    refresh();
    const eif::PollReport report = settle(*makeMonitor());
    ASSERT_EQ(report.loaded, 1);
    EXPECT_EQ(raceColumn(report.raceNos.front(), "FILE_DATE_TIME").toString(), utc);
}

// Another PC stores and links a file of this poll's burst after the poll read the stored names: its link
// moved the race from the heat its name gives (a final named "3.1") to the final's. The same file is found
// there and not stored again; another file of its name makes this one the next copy, at the next poll.
TEST_F(StoreAcrossPcs, AFileAnotherPcStoredAndLinkedDuringTheBurstIsFoundInTheHeatItsLinkMovedItTo)
{
    const QByteArray bytes = timeTronics("1\t3\t10.52\r\n");
    const struct {
        const char* name;
        qint64 otherSize;  // of the other PC's file of the name
        int races;         // of the name after this poll
        int copyNo;        // of this PC's file of the name, stored at the next poll; -1: none
    } cases[] = {{"the same file", bytes.size(), 1, -1}, {"another file of the name", bytes.size() + 1, 1, 2}};
    const int final3 = programOf(3, 0);
    ASSERT_GT(final3, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        poke(q("delete from EIF_RACE"));
        for (const QString& posted : QDir(importFolder()).entryList(QDir::Files))
            QFile::remove(importFolder() + posted);
        const QString prefix = q("3.1 200m F19;") + q(c.name).left(1);
        for (const char* file : {"a", "b", "c"})
            post(prefix + q(file) + q(".txt"), bytes, 10);
        // The other PC's file b, stored and linked to the final, committed just as this PC stores file a.
        poke(q("create trigger T_OTHER_PC for EIF_RACE after insert as begin if (new.FILE_NAME = '") + prefix
             + q("a.txt') then in autonomous transaction do insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME,"
                 " FILE_DATE_TIME, FILE_SIZE, FILE_INFO, STATUS, MATCH, PROGRAM_PROGNO, C_SEQ, C_HEAT, C_DUPLICATE,"
                 " C_OVERWRITTEN) values (900001, ") + QString::number(demo.meetingNo) + q(", '") + prefix
             + q("b.txt', '") + stampAt(10, QTimeZone::utc()) + q("', ") + QString::number(c.otherSize)
             + q(", '', 3, 2, ") + QString::number(final3) + q(", 3, 0, 1, 0); end"));
        auto monitor = makeMonitor();
        monitor->poll();
        const eif::PollReport report = monitor->poll();
        poke(q("drop trigger T_OTHER_PC"));
        EXPECT_EQ(report.loaded, 2);
        const QString b = prefix + q("b.txt");
        EXPECT_EQ(peek(q("select count(*) from EIF_RACE where FILE_NAME = :N"), {{q("N"), b}}).toInt(), c.races);
        // The final's files, the other PC's among them, all carry the duplicate code of the final's races.
        EXPECT_EQ(peek(q("select list(distinct C_DUPLICATE) from EIF_RACE where PROGRAM_PROGNO = :P"), {{q("P"), final3}})
                      .toString(),
                  q("2"));
        const eif::PollReport next = monitor->poll();
        EXPECT_EQ(next.loaded, c.copyNo < 0 ? 0 : 1);
        EXPECT_EQ(monitor->poll().loaded, 0);
        EXPECT_EQ(peek(q("select count(*) from EIF_RACE where FILE_NAME = :N"), {{q("N"), b}}).toInt(),
                  c.copyNo < 0 ? 1 : 2);
        if (c.copyNo >= 0)
            EXPECT_EQ(raceColumn(next.raceNos.front(), "C_OVERWRITTEN").toInt(), c.copyNo);
        EXPECT_EQ(races(), 3 + (c.copyNo < 0 ? 0 : 1));
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// Another PC changes a race of the heat, committed just as this PC stores a re-save of the heat's file there: the
// store finds the race as it is then, not as it read it, and every race linked to the heat's row ends with the
// duplicate code that its races count.
TEST_F(StoreAcrossPcs, ARaceOfTheHeatChangedJustBeforeAStoreIsCountedAsItIsThen)
{
    const QString name = q("1.1 100m M19.txt");
    const int heat = programOf(1, 1);
    ASSERT_GT(heat, 0);
    const struct {
        const char* change;  // of the heat's two races, by the other PC
    } cases[] = {{"C_DUPLICATE = 0"}, {"STATUS = 2"}, {"C_SEQ = 9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        poke(q("delete from EIF_RACE"));
        refresh();
        for (const QString& posted : QDir(importFolder()).entryList(QDir::Files))
            QFile::remove(importFolder() + posted);
        auto monitor = makeMonitor();
        std::vector<int> raceNos;
        // Re-saves of the heat's file with its last time read again.
        const auto file = [](const char* last) { return timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t") + b(last); };
        for (const char* last : {"10.81\r\n", "10.82\r\n"}) {
            post(name, file(last), 10 + int(raceNos.size()));
            const eif::PollReport report = settle(*monitor);
            ASSERT_EQ(report.raceNos.size(), 1u);
            raceNos.push_back(report.raceNos.front());
        }
        // A monitor made after the trigger, whose statements see it.
        monitor.reset();
        poke(q("create trigger T_OTHER_PC for EIF_RACE after insert as begin if (new.RACENO > ") + QString::number(raceNos.back())
             + q(") then in autonomous transaction do update EIF_RACE set ") + q(c.change) + q(" where RACENO in (")
             + QString::number(raceNos.front()) + q(", ") + QString::number(raceNos.back()) + q("); end"));
        monitor = makeMonitor();
        post(name, file("10.83\r\n"), 12);
        const eif::PollReport report = settle(*monitor);
        poke(q("drop trigger T_OTHER_PC"));
        EXPECT_EQ(report.loaded, 1);
        fb::Transaction tx(other(), fb::TxParams::view());
        fb::Scope scope(tx);
        const fb::Query linked(tx, q("select RACENO, STATUS, C_DUPLICATE from EIF_RACE where PROGRAM_PROGNO = :P"), {{q("P"), heat}});
        EXPECT_EQ(linked.rows().size(), 3u);
        std::vector<std::pair<int, int>> statuses;
        for (const std::vector<QVariant>& race : linked.rows())
            statuses.emplace_back(race.at(0).toInt(), race.at(1).toInt());
        for (const std::vector<QVariant>& race : linked.rows()) {
            SCOPED_TRACE(race.at(0).toInt());
            EXPECT_EQ(race.at(2).toInt(), eif::duplicateCode(statuses));
        }
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// Another PC or connection holds back a heat: a silent PC's unfinished store of the heat, or an unfinished
// change of a race linked to the final (its heat as an older schedule numbered it). The files of the heat
// wait without a word at each poll, the operator is told once which heat waits and why within about 30 s,
// the panel's report names the heat until it is released, and then each file is stored and linked.
TEST_F(StoreAcrossPcs, AHeatHeldBackByAnotherConnectionIsToldOnceAndStoredWhenReleased)
{
    const int final5 = programOf(5, 0);
    ASSERT_GT(final5, 0);
    const struct {
        const char* holder;
        bool linkedRace;  // a change of a linked race, else a store of the heat
    } cases[] = {{"a silent PC's store", false}, {"a change of a linked race", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        poke(q("delete from EIF_RACE"));
        for (const QString& posted : QDir(importFolder()).entryList(QDir::Files))
            QFile::remove(importFolder() + posted);
        std::unique_ptr<fb::Transaction> theirs;
        if (c.linkedRace) {
            // An earlier save of the final's race, under another name, linked to it: four lanes, which show the race
            // again without a time of day.
            const int old = storeUnlinked("old.txt", "99", 99, 0, {"10.52", "10.61", "10.70", "10.81"});
            poke(q("update EIF_RACE set STATUS = 3, MATCH = 2, PROGRAM_PROGNO = :P, C_DUPLICATE = 1 where RACENO = :R"),
                 {{q("P"), final5}, {q("R"), old}});
            theirs = std::make_unique<fb::Transaction>(other(), fb::TxParams::modify());
            theirs->start();
            fb::execute(*theirs, q("update EIF_RACE set STATUS = STATUS where RACENO = :R"), {{q("R"), old}});
        } else {
            theirs = storing(900001, q("5.1 100m M19;other.txt"), q("x"), 10, 5, 1);
        }
        const QString name = q("5.1 100m M19.txt");
        post(name, timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t10.81\r\n"), 10);
        m_now = 0;
        auto monitor = makeMonitor();
        monitor->poll();
        const size_t before = dialogs.boxes().size();
        for (m_now = 3000; m_now <= 21000; m_now += 3000)
            EXPECT_TRUE(monitor->poll().heldHeats.isEmpty());
        EXPECT_EQ(dialogs.boxes().size(), before);
        m_now = 30000;
        dialogs.expectPrefix(q("The result files of heat 5.1 have waited 27 seconds for another PC or connection"));
        EXPECT_EQ(monitor->poll().heldHeats, QStringList{q("5.1")});
        ASSERT_EQ(dialogs.boxes().size(), before + 1);
        const QString told = dialogs.boxes().back().text;
        EXPECT_TRUE(told.contains(q("for another PC or connection of the meeting"))) << told.toStdString();
        EXPECT_TRUE(told.contains(q("Waiting: \"5.1 100m M19.txt\""))) << told.toStdString();
        m_now = 33000;
        EXPECT_EQ(monitor->poll().heldHeats, QStringList{q("5.1")});
        EXPECT_EQ(dialogs.boxes().size(), before + 1);

        theirs->rollback();
        m_now = 36000;
        monitor->poll();
        m_now = 39000;
        EXPECT_TRUE(monitor->poll().heldHeats.isEmpty());
        EXPECT_EQ(peek(q("select count(*) from EIF_RACE where FILE_NAME = :N and STATUS = 3 and PROGRAM_PROGNO = :P"),
                       {{q("N"), name}, {q("P"), final5}})
                      .toInt(),
                  1);
        EXPECT_EQ(dialogs.boxes().size(), before + 1);
    }
    EXPECT_TRUE(dialogs.allUsed());
}

// The timing system saves a file of a held heat again while the heat waits, even at the poll that tells: the file
// waits for its own change to end, and the heat's wait goes on, so the operator is told when the heat has waited that
// long, counted from the first time it was found held.
TEST_F(StoreAcrossPcs, AFileOfAHeldHeatSavedAgainKeepsTheHeatsWait)
{
    const std::unique_ptr<fb::Transaction> theirs = storing(900001, q("5.1 100m M19;other.txt"), q("x"), 10, 5, 1);
    const QString name = q("5.1 100m M19.txt");
    post(name, timeTronics("1\t3\t10.52\r\n"), 10);
    m_now = 0;
    auto monitor = makeMonitor();
    EXPECT_EQ(monitor->poll().waiting, 1);
    m_now = 3000;
    EXPECT_EQ(monitor->poll().givenWay, 1);
    for (m_now = 6000; m_now < 30000; m_now += 3000) {
        if (m_now == 12000)
            post(name, timeTronics("1\t3\t10.53\r\n"), 12);
        EXPECT_TRUE(monitor->poll().heldHeats.isEmpty());
    }
    EXPECT_TRUE(dialogs.boxes().empty());
    post(name, timeTronics("1\t3\t10.54\r\n"), 30);
    dialogs.expectPrefix(q("The result files of heat 5.1 have waited 27 seconds for another PC or connection"));
    const eif::PollReport told = monitor->poll();
    EXPECT_EQ(told.waiting, 1);
    EXPECT_EQ(told.heldHeats, QStringList{q("5.1")});
    EXPECT_TRUE(dialogs.allUsed());

    theirs->rollback();
    m_now = 33000;
    EXPECT_EQ(monitor->poll().loaded, 1);
    EXPECT_EQ(races(), 1);
    EXPECT_EQ(dialogs.boxes().size(), 1u);
}

// Two PCs of the meeting on one database server, each with its own attachment, copies and lock, watching one
// import folder: the other PC is the monitor's worker beside this test, this PC's monitor is polled here.
class TwoPcsOnOneServer : public StoreAcrossPcs {
protected:
    void SetUp() override
    {
        StoreAcrossPcs::SetUp();
        if (HasFatalFailure())
            return;
        if (!server.ok())
            GTEST_SKIP() << "the Firebird server cannot start: " << server.reason().toStdString();
        moveOntoServer(server, q("meeting.fdb"));
        ASSERT_TRUE(otherPcFolders.isValid());
    }
    // The other PC's monitor on its own thread and attachment; its finished ticks are counted.
    std::unique_ptr<eif::MonitorWorker> otherPc()
    {
        const QString base = otherPcFolders.path() + QLatin1Char('/');
        for (const char* folder : {"copies/", "replaced/", "meeting/"})
            EXPECT_TRUE(QDir().mkpath(base + q(folder)));
        auto monitor = std::make_shared<eif::FolderMonitor>(
            eif::MonitorFolders{importFolder(), base + q("copies/"), base + q("replaced/"), base + q("meeting/")});
        fb::ConnectionLogin login = fb::loginOf(dmdCoreDbs()->dbsCore);
        login.callLimitMs = 120000;
        auto worker = std::make_unique<eif::MonitorWorker>(monitor, eif::FolderMonitor::Printer(), login, 30);
        QObject::connect(worker.get(), &eif::MonitorWorker::done, [this](const eif::MonitorWork& work) {
            ++otherTicks;
            otherReports += int(work.reports.size());
            for (const ui::HeldReport& report : work.reports)
                if (report.box)
                    otherTexts << report.box->text;
        });
        return worker;
    }
    // Holds each race row the other PC inserts, before its commit, until the test lets it go: the row's heat
    // is held meanwhile, as by a PC in the middle of its store. The sequences count the rows held and let go.
    void holdTheOtherPcsStores()
    {
        const QString mine = ZSqlXlatS(q("select current_connection as C from rdb$database"), q("C"));
        ASSERT_FALSE(mine.isEmpty());
        poke(q("create sequence G_HELD"));
        poke(q("create sequence G_LET_GO"));
        poke(q("create trigger T_OTHER_PC_HOLDS for EIF_RACE after insert as declare i bigint = 0;"
               " declare n bigint; begin if (current_connection <> ") + mine
             + q(") then begin n = gen_id(G_HELD, 1); while (gen_id(G_LET_GO, 0) < n) do i = i + 1; end end"));
    }
    qint64 held() { return peek(q("select gen_id(G_HELD, 0) from rdb$database")).toLongLong(); }
    // Lets the other PC's held row go and waits until it holds the next one.
    void letGo(qint64 heldNext)
    {
        peek(q("select gen_id(G_LET_GO, 1) from rdb$database"));
        if (heldNext > 0) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return held() == heldNext; }, 60000));
        }
    }

    fbtest::TestServer server;
    QTemporaryDir otherPcFolders;
    int otherTicks = 0;
    int otherReports = 0;
    QStringList otherTexts;  // the boxes of the other PC's reports
};

// The other PC stores a burst of one heat's files, each held a while before its commit. This PC meets each
// held row and gives way, poll after poll for longer than it takes to tell a held heat, but the heat makes
// progress (the files the other PC stored are found stored): nothing is said. When the other PC then holds its
// last file without letting go, the operator is told once, counted from the last file found stored.
TEST_F(TwoPcsOnOneServer, AHeatAnotherPcStoresFileAfterFileIsNotToldHeldOnlyOneThatStopsIs)
{
    constexpr int kFiles = 11;
    const auto fileName = [](int file) { return q("1.1 100m M19 take%1.txt").arg(file, 2, 10, QLatin1Char('0')); };
    for (int file = 1; file <= kFiles; ++file)
        post(fileName(file), timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n"), 10 + file);
    ASSERT_NO_FATAL_FAILURE(holdTheOtherPcsStores());
    auto monitor = makeMonitor();
    m_now = 0;
    EXPECT_EQ(monitor->poll().waiting, kFiles);
    const std::unique_ptr<eif::MonitorWorker> other = otherPc();
    ASSERT_TRUE(other->tick(cm));
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherTicks == 1; }, 60000));
    ASSERT_TRUE(other->tick(cm));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held() == 1; }, 60000));

    const size_t before = dialogs.boxes().size();
    for (int file = 1; file <= kFiles; ++file) {
        SCOPED_TRACE(file);
        m_now += 3000;
        const eif::PollReport report = monitor->poll();
        EXPECT_EQ(report.alreadyStored, file > 1 ? 1 : 0);
        EXPECT_EQ(report.givenWay, kFiles - file + 1);
        EXPECT_TRUE(report.heldHeats.isEmpty());
        EXPECT_EQ(dialogs.boxes().size(), before);
        if (file < kFiles) {
            ASSERT_NO_FATAL_FAILURE(letGo(file + 1));
        }
    }
    // The last file found stored came at this poll; the other PC holds the last one from now on.
    const qint64 progress = m_now;
    while (m_now + 3000 - progress < eif::kHeldTellMs) {
        m_now += 3000;
        EXPECT_TRUE(monitor->poll().heldHeats.isEmpty());
    }
    EXPECT_EQ(dialogs.boxes().size(), before);
    m_now += 3000;
    ASSERT_EQ(m_now - progress, 27000);
    dialogs.expect(q("The result files of heat 1.1 have waited 27 seconds for another PC or connection of the"
                     " meeting: it holds an unfinished change of this"
                       " heat's files in the database and has not let go of it for that long. Its network may have"
                       " gone silent: a PC whose network went silent holds the change until the database server drops"
                       " its connection.\rWaiting: \"")
                   + fileName(kFiles) + q("\"\rThey are stored and linked as soon as it is released; nothing is lost"
                                          " meanwhile."));
    EXPECT_EQ(monitor->poll().heldHeats, QStringList{q("1.1")});
    EXPECT_TRUE(dialogs.allUsed());

    letGo(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherTicks == 2; }, 60000));
    m_now += 3000;
    const eif::PollReport report = monitor->poll();
    EXPECT_EQ(report.alreadyStored, 1);
    EXPECT_TRUE(report.heldHeats.isEmpty());
    EXPECT_EQ(races(), kFiles);
    EXPECT_EQ(count("select count(distinct FILE_NAME) from EIF_RACE where MEETINGNO = :M"), kFiles);
    EXPECT_EQ(dialogs.boxes().size(), before + 1);
    EXPECT_EQ(otherReports, 0);
}

// The other PC stores a new copy of a heat's file whose lines differ from those of the heat's copy: it waits for the
// operator, and the other PC says why. This PC's import screen shows it too, whether it was open when the copy was
// stored (a tick finds the file stored) or opens afterwards: it says why once, as the other PC said it, and neither PC
// says it again at later ticks or at the next opening of its screen. A copy whose wait has nothing to tell (its name
// gives no heat) is said on neither.
TEST_F(TwoPcsOnOneServer, EveryPcWhoseScreenShowsACopyLeftWaitingSaysOnceWhyItWaits)
{
    const auto freeMonitor = qScopeGuard([] { ZEifFreeMonitor(); });
    for (const bool openBefore : {true, false}) {
        SCOPED_TRACE(openBefore ? "this PC's screen open when the copy is stored" : "this PC's screen opened afterwards");
        const QString name = openBefore ? q("1.1 100m M19.txt") : q("1.2 100m M19.txt");
        const QString noHeat = openBefore ? q("Results 100m.txt") : q("Results 200m.txt");
        otherTexts.clear();
        std::unique_ptr<eif::MonitorWorker> other = otherPc();
        const auto otherWorks = [&](bool start) {
            const int before = otherTicks;
            ASSERT_TRUE(start ? other->start(cm) : other->tick(cm));
            ASSERT_TRUE(QTest::qWaitFor([&] { return otherTicks == before + 1; }, 60000));
        };
        TfrmEIF_ParseAndLoad* form = nullptr;
        const auto open = [&] {
            ZEifCreateMonitor();
            form = ZEifMonitorForm();
            ASSERT_TRUE(form->monitorOn());
            settleWork(form);
        };
        if (openBefore) {
            ASSERT_NO_FATAL_FAILURE(open());
        }
        // Each heat its own race.
        post(name, timeTronics(openBefore ? "1\t3\t10.52\r\n2\t4\t10.61\r\n" : "1\t3\t10.47\r\n2\t4\t10.66\r\n"), 10);
        for (int i = 0; i < 2; ++i) {
            ASSERT_NO_FATAL_FAILURE(otherWorks(false));
        }
        ASSERT_EQ(count("select count(*) from EIF_RACE where MEETINGNO = :M and PROGRAM_PROGNO > 0"), openBefore ? 1 : 2);
        if (openBefore) {
            tick(form);
            tick(form);
        }
        post(name, timeTronics("1\t3\t10.71\r\n2\t4\t10.85\r\n"), 20);
        post(noHeat, timeTronics("1\t3\t10.52\r\n"), 20);
        for (int i = 0; i < 2; ++i) {
            ASSERT_NO_FATAL_FAILURE(otherWorks(false));
        }
        ASSERT_EQ(otherTexts.size(), 1);
        const QString note = otherTexts.front();
        ASSERT_TRUE(note.startsWith(q("The new copy \"") + ZEifLoadedCopyName(name, 2) + q("\" was not linked: "))) << note.toStdString();

        const size_t before = dialogs.boxes().size();
        dialogs.expect(note);
        if (openBefore) {
            tick(form);
            tick(form);
        } else {
            ASSERT_NO_FATAL_FAILURE(open());
        }
        form->showReports();
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(dialogs.boxes().size(), before + 1);

        // Not again: neither at later ticks nor at the next opening of either PC's screen in the run.
        tick(form);
        tick(form);
        ZEifFreeMonitor();
        ASSERT_NO_FATAL_FAILURE(open());
        tick(form);
        form->showReports();
        EXPECT_EQ(dialogs.boxes().size(), before + 1);
        ZEifFreeMonitor();
        other.reset();
        other = otherPc();
        ASSERT_NO_FATAL_FAILURE(otherWorks(true));
        ASSERT_NO_FATAL_FAILURE(otherWorks(false));
        EXPECT_EQ(otherTexts.size(), 1);
    }
}

// The operator ignores a copy that waits, and the timing system posts its same bytes again, its status line after
// a placed line: the PC that stores it and every other PC whose screen shows it say the same note, that it is the
// file the operator ignored.
TEST_F(TwoPcsOnOneServer, EveryPcTellsOneNoteOfACopyThatWaits)
{
    const auto freeMonitor = qScopeGuard([] { ZEifFreeMonitor(); });
    const QString name = q("1.1 100m M19.txt");
    otherTexts.clear();
    const std::unique_ptr<eif::MonitorWorker> other = otherPc();
    const auto otherWorks = [&] {
        for (int i = 0; i < 2; ++i) {
            const int before = otherTicks;
            ASSERT_TRUE(other->tick(cm));
            ASSERT_TRUE(QTest::qWaitFor([&] { return otherTicks == before + 1; }, 60000));
        }
    };
    ZEifCreateMonitor();
    TfrmEIF_ParseAndLoad* form = ZEifMonitorForm();
    ASSERT_TRUE(form->monitorOn());
    settleWork(form);
    post(name, timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n"), 10);
    ASSERT_NO_FATAL_FAILURE(otherWorks());
    tick(form);
    tick(form);
    // Another race under the name, with a runner out after the winner: it waits, and both PCs say so.
    const QByteArray outAfterWinner = timeTronics("1\t3\t10.71\r\nDNF\t5\t\r\n2\t4\t10.85\r\n");
    post(name, outAfterWinner, 20);
    ASSERT_NO_FATAL_FAILURE(otherWorks());
    ASSERT_EQ(otherTexts.size(), 1);
    dialogs.expect(otherTexts.back());
    tick(form);
    tick(form);
    form->showReports();
    EXPECT_TRUE(dialogs.allUsed());
    const int waiting = count("select max(RACENO) from EIF_RACE where MEETINGNO = :M");
    ASSERT_EQ(count("select count(*) from EIF_RACE where MEETINGNO = :M and PROGRAM_PROGNO > 0"), 1);

    ASSERT_TRUE(ZEifSetRaceStatus(waiting, eif::RaceIgnore));
    post(name, outAfterWinner, 30);
    ASSERT_NO_FATAL_FAILURE(otherWorks());
    ASSERT_EQ(otherTexts.size(), 2);
    EXPECT_TRUE(otherTexts.back().contains(q("it is the same file as \"") + ZEifLoadedCopyName(name, 2) + q("\", which you ignored")))
        << otherTexts.back().toStdString();
    dialogs.expect(otherTexts.back());
    tick(form);
    tick(form);
    form->showReports();
    EXPECT_TRUE(dialogs.allUsed());
}

}  // namespace
