// Tests of the folder monitor: which names it takes, that a file loads only when complete and only once,
// copies and replacement names, one transaction per file, failures retried and reported once, files that
// are no text, and the three timing systems end to end against the demo meeting.
#include "MonitorFixture.h"

#include "FbTestServer.h"
#include "db/ZDbUdfs.h"
#include "db/schema/MeetingSchema.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/EIF_Store.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "support/ChildProcess.h"
#include "support/ScopedTmpfs.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTimeZone>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include "eif/import/EIF_Keys.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The child of the kill tests: a monitor of the meeting the parent names polls until it is killed.
TEST(MonitorChild, DISABLED_PollsUntilKilled)
{
    const QString path = qEnvironmentVariable("EIF_MONITOR_CHILD_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "run only by the kill tests";
    test::ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(test::openParentMeeting(path, qEnvironmentVariableIntValue("EIF_MONITOR_CHILD_MEETING")));
    cm.ELEC_TIME_MODE = qEnvironmentVariableIntValue("EIF_MONITOR_CHILD_MODE");
    eif::FolderMonitor monitor({ZEifImportFolder(), ZEifCopyFolder(eifCopyFolder), ZEifCopyFolder(eifReplacedFolder),
                                ZEifMeetingFolder()});
    monitor.loadKnownKeys();
    for (int i = 0; i < 3; ++i)
        monitor.poll();
    ADD_FAILURE() << "the monitor should have been killed before it ended";
}

// What the two PCs of a two-PC run said: the files each loaded and the longest run of its polls that gave
// way to the other.
struct TwoPcs {
    int loaded = 0;
    int longestGivingWay[2] = {0, 0};
};

class MonitorTest : public test::MonitorTest {
protected:
    // Runs two PCs (child processes) on the meeting and its import folder until each knows the files,
    // with the settings given to both.
    void runTwoPcs(int files, const std::vector<std::pair<QString, QString>>& settings, TwoPcs& run);
    // Moves the meeting onto the test server, which the two PCs then reach over the network.
    bool moveToServer()
    {
        server = std::make_unique<fbtest::TestServer>();
        if (!server->ok())
            return false;
        const QString name = QStringLiteral("meeting.fdb");
        moveOntoServer(*server, name);
        m_childDb = server->remoteName(name);
        return true;
    }

    std::unique_ptr<fbtest::TestServer> server;
    QString m_childDb;  // the database the PCs open; the test's file when empty
};

QString q(const char* text) { return QString::fromLatin1(text); }
QByteArray b(const char* text) { return QByteArray(text); }

// Writes a file under a name given by its bytes, which need not be UTF-8, with a time stamp of its own.
void postRawTo(const QString& folder, const QByteArray& name, const QByteArray& bytes, int second)
{
    const QByteArray path = QFile::encodeName(folder) + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
    const qint64 stamp = QDateTime(QDate(2026, 5, 2), QTime(9, 0)).addSecs(second).toSecsSinceEpoch();
    const timespec times[2] = {{stamp, 0}, {stamp, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
}

// A Time-Tronics file for heat 1 of sequence 1 with the given result lines (line 2 is not read), run at the race time
// given.
QByteArray timeTronics(const char* lines, const char* raceTime = "09:00:12")
{
    return b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - ") + b(raceTime) + b("\r\nunread\r\n") + b(lines);
}

TEST(MonitorNames, ResultFileNamesAndStoredNames)
{
    const struct {
        const char* name;
        int mode;
        bool filter;
        const char* prefix;
        bool taken;
    } cases[] = {
        {"12.txt", 1, false, "", true},
        {"12.TXT", 2, false, "", true},
        {"12.lif", 1, false, "", false},
        {"12.lif", 3, false, "", true},
        {"12.LIF", 3, false, "", true},
        {"12.txt", 3, false, "", true},
        {"12.csv", 3, false, "", false},
        {"12.txt.bak", 1, false, "", false},
        {"a12.txt", 1, true, "A", true},    // the prefix without regard to case
        {"B12.txt", 1, true, "A", false},
        {"a.b12.txt", 1, true, "a.b", true},
        {"axb12.txt", 1, true, "a.b", false},  // the prefix is literal text, no pattern
        {"x12.txt", 1, true, "*", false},
        {"[a]1.txt", 1, true, "[a]", true},
        {"a1.txt", 1, true, "[a]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eif::isResultFileName(q(c.name), c.mode, c.filter, q(c.prefix)), c.taken);
    }

    EXPECT_EQ(eif::storedFileName(q("1.1 100m M19.txt"), q("WIN1252")), q("1.1 100m M19.txt"));
    const QString longName = QString(70, QLatin1Char('n')) + q(".lif");
    const QString stored = eif::storedFileName(longName, q("WIN1252"));
    EXPECT_EQ(stored.size(), eif::kFileNameWidth);
    EXPECT_TRUE(stored.endsWith(q(".lif")));
}

// Names as the FILE_NAME column holds them: characters its character set cannot hold become "_", and
// a name beyond 50 characters is cut in front of its extension, never inside a character.
TEST(MonitorNames, StoredNamesFitTheColumnsCharacterSet)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    const QString acute = QString::fromUtf8("e\xCC\x81");          // e and its combining accent
    const QString x44 = QString(44, QLatin1Char('x'));
    const struct {
        QString name;
        const char* charset;
        QString stored;
    } cases[] = {
        {q("1.1 100m M19.txt"), "WIN1252", q("1.1 100m M19.txt")},
        {QString::fromUtf8("1.1 caf\xC3\xA9 \xE2\x82\xAC.txt"), "WIN1252", QString::fromUtf8("1.1 caf\xC3\xA9 \xE2\x82\xAC.txt")},
        {QString::fromUtf8("1.1 \xE6\x97\xA5\xE6\x9C\xAC.txt"), "WIN1252", q("1.1 __.txt")},
        {QString::fromUtf8("1.1 \xE6\x97\xA5\xE6\x9C\xAC.txt"), "UTF8", QString::fromUtf8("1.1 \xE6\x97\xA5\xE6\x9C\xAC.txt")},
        {QString::fromUtf8("1.1 caf\xC3\xA9.txt"), "NONE", q("1.1 caf_.txt")},
        {q("1.1 caf") + QChar(QChar::ReplacementCharacter) + q(".txt"), "UTF8", q("1.1 caf_.txt")},
        {q("1.1 ") + smile + q(".txt"), "WIN1252", q("1.1 _.txt")},
        // The cut at 46 falls inside the two-unit character, or between the letter and its accent.
        {q("1.1 ") + QString(41, QLatin1Char('x')) + smile + q("yyyy.txt"), "UTF8", q("1.1 ") + QString(41, QLatin1Char('x')) + q(".txt")},
        {q("1.1 ") + QString(41, QLatin1Char('x')) + acute + q("yyyy.txt"), "UTF8", q("1.1 ") + QString(41, QLatin1Char('x')) + q(".txt")},
        {q("1.1 ") + x44 + smile + q(".txt"), "WIN1252", q("1.1 ") + QString(42, QLatin1Char('x')) + q(".txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + c.charset);
        const QString stored = eif::storedFileName(c.name, q(c.charset));
        EXPECT_EQ(stored, c.stored);
        EXPECT_LE(stored.size(), eif::kFileNameWidth);
    }
}

// A file's time stamp in the key's form, in UTC and in local time, on either side of a change to summer
// time and in another century.
TEST(MonitorNames, StampsAreWrittenInTheKeysForm)
{
    const test::ScopedEnv zone("TZ", q("Europe/Amsterdam"));
    const qint64 moments[] = {0, 1774746000000 - 1, 1774746000000, 1777712410999, 4102444799000};
    for (const qint64 ms : moments) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(eif::utcStamp(ms),
                  QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(q("yyyy/MM/dd HH:mm.ss")));
        EXPECT_EQ(eif::localStamp(ms), QDateTime::fromMSecsSinceEpoch(ms).toString(q("yyyy/MM/dd HH:mm.ss")));
    }
    EXPECT_EQ(eif::utcStamp(1777712410999), q("2026/05/02 09:00.10"));
    EXPECT_EQ(eif::localStamp(1777712410999), q("2026/05/02 11:00.10"));
}

TEST(MonitorNames, DurationMemoKeepsNineLines)
{
    QStringList memo = QString(8, QLatin1Char('\n')).append(q("m-sec")).split(QLatin1Char('\n'));
    for (int i = 1; i <= 20; ++i) {
        memo = eif::appendDuration(memo, i);
        ASSERT_LE(memo.size(), 9);
    }
    EXPECT_EQ(memo.first(), q("12"));
    EXPECT_EQ(memo.last(), q("20"));
}

TEST_F(MonitorTest, EachTimingSystemLoadsStoresAndLinks)
{
    const struct {
        int mode;
        const char* name;
        QByteArray bytes;
        int seq, heat;
        const char* wind;
        std::vector<eif::RankLine> lines;
    } cases[] = {
        {eifTimeTronics, "1.1 100m M19.txt", timeTronics("1\t3\t10.52\r\n2\t4\tDNF\r\n"), 1, 1, "+1.2",
         {{1, 3, q("10.52"), 0}, {2, 4, QString(), 4}}},
        {eifSprintTimer, "3 200m F19.txt",
         b("SprintTimer\nHeat 1, 02 May 2026 10:00:05, x\n1,L4,24.523\n2,L5,25.601\nDNF,L6,\n"), 3, 0, "",
         {{1, 4, q("24.523"), 0}, {2, 5, q("25.601"), 0}, {0, 6, QString(), 4}}},
        // The 100 m final: the second round of its event, heat 1 to the timing system.
        {eifFinishLynx, "005-2-01.LIF",
         b("5,2,1,Boys 100,+0.4,m/s,,,,100,11:00:03.1\r\n1,7,4,A,B,C,11.02\r\nDQ,8,5,A,B,C,DQ\r\n"), 5, 0, "+0.4",
         {{1, 4, q("11.02"), 0}, {0, 5, QString(), 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(c.mode);
        auto monitor = makeMonitor();
        post(q(c.name), c.bytes, 10);
        EXPECT_EQ(monitor->poll().loaded, 0);  // seen once: not yet known to be complete
        const eif::PollReport report = monitor->poll();
        ASSERT_EQ(report.loaded, 1);
        refresh();
        const int raceNo = report.raceNos.front();
        EXPECT_EQ(raceColumn(raceNo, "FILE_NAME").toString(), q(c.name));
        EXPECT_EQ(raceColumn(raceNo, "FILE_SIZE").toInt(), c.bytes.size());
        EXPECT_EQ(raceColumn(raceNo, "FILE_DATE_TIME").toString(), q("2026/05/02 09:00.10"));
        EXPECT_EQ(raceColumn(raceNo, "C_SEQ").toInt(), c.seq);
        EXPECT_EQ(raceColumn(raceNo, "C_HEAT").toInt(), c.heat);
        EXPECT_EQ(ZEifInfoWind(raceColumn(raceNo, "FILE_INFO").toString()), q(c.wind));
        // Linked automatically to the one heat or final its name gives.
        EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), programOf(c.seq, c.heat));
        EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), int(eif::RaceMatched));
        const std::vector<eif::RankLine> stored = rankRows(raceNo);
        ASSERT_EQ(stored.size(), c.lines.size());
        for (size_t i = 0; i < stored.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(stored[i].place, c.lines[i].place);
            EXPECT_EQ(stored[i].lane, c.lines[i].lane);
            EXPECT_EQ(stored[i].performance, c.lines[i].performance);
            EXPECT_EQ(stored[i].status, c.lines[i].status);
        }
        // The copy keeps the posted name with its extension, where View, Print and Photo look for it.
        const TEifLoadedFile copy = ZEifLoadedFilePath(q(c.name), 0);
        ASSERT_TRUE(copy.found);
        QFile copied(copy.path);
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        EXPECT_EQ(copied.readAll(), c.bytes);
        // Nothing more on later polls.
        EXPECT_EQ(monitor->poll().loaded, 0);
    }
    EXPECT_EQ(races(), 3);
}

TEST_F(MonitorTest, RepostedNameGoesToReplacedWithTheNextFreeNumber)
{
    auto monitor = makeMonitor();
    const QString name = q("1.1 100m M19.txt");
    post(name, timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t10.80\r\n"), 10);
    ASSERT_EQ(settle(*monitor).loaded, 1);
    // Number 3 is taken in Replaced/ already, so the second re-post gets 4.
    QFile stray(replacedFolder() + q("1.1 100m M19 (3).txt"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    const struct {
        const char* posted;
        int second;
        int copyNo;
        const char* removed;  // from Replaced/ by hand before the post
        const char* added = nullptr;  // put there by hand before the post
    } reposts[] = {{"1.1 100m M19.txt", 20, 2, nullptr},
                   {"1.1 100M m19.TXT", 30, 4, nullptr},  // another case is the same name
                   {"1.1 100m M19.txt", 40, 2, "1.1 100m M19 (2).txt"},  // a number freed there is free again
                   // ... but not while an entry in another case takes it
                   {"1.1 100m M19.txt", 50, 5, "1.1 100m M19 (2).txt", "1.1 100M M19 (2).TXT"}};
    for (const auto& r : reposts) {
        SCOPED_TRACE(r.posted);
        if (r.added) {
            QFile added(replacedFolder() + q(r.added));
            ASSERT_TRUE(added.open(QIODevice::WriteOnly));
        }
        if (r.removed)
            ASSERT_TRUE(QFile::remove(replacedFolder() + q(r.removed)));
        QFile::remove(importFolder() + name);
        QFile::remove(importFolder() + q("1.1 100M m19.TXT"));
        const QByteArray bytes = timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n"
                                             "4\t6\t10.80\r\n5\t7\t10.91\r\n");
        post(q(r.posted), bytes, r.second);
        const eif::PollReport report = settle(*monitor);
        ASSERT_EQ(report.loaded, 1);
        refresh();
        const int raceNo = report.raceNos.front();
        EXPECT_EQ(raceColumn(raceNo, "C_OVERWRITTEN").toInt(), r.copyNo);
        const TEifLoadedFile copy = ZEifLoadedFilePath(raceColumn(raceNo, "FILE_NAME").toString(), r.copyNo);
        ASSERT_TRUE(copy.found) << copy.path.toStdString();
        EXPECT_TRUE(copy.path.startsWith(replacedFolder()));
        QFile copied(copy.path);
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        EXPECT_EQ(copied.readAll(), bytes);
    }
    // The earlier rows stay; each post is a race of its own.
    EXPECT_EQ(races(), 5);
}

// Names are the same name as the database compares them: a re-post of a name with a letter whose upper case
// is no single letter of the column ("ß" to "SS" elsewhere, "µ" to a Greek letter) is found as a re-post,
// and the earlier copy keeps its bytes.
TEST_F(MonitorTest, ARepostOfANameWithLettersOfNoSimpleUpperCaseGoesToReplaced)
{
    auto monitor = makeMonitor();
    const QString names[] = {QString::fromUtf8("1.1 Stra\xC3\x9F" "e.txt"), QString::fromUtf8("1.2 100\xC2\xB5.txt")};
    // Each heat its own race, run at its own time.
    const char* const firsts[] = {"1\t3\t10.52\r\n2\t4\t10.61\r\n", "1\t3\t10.44\r\n2\t4\t10.57\r\n"};
    const char* const seconds[] = {"1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n", "1\t3\t10.44\r\n2\t4\t10.57\r\n3\t5\t10.73\r\n"};
    const char* const raceTimes[] = {"09:00:12", "09:05:47"};
    // Both heats post before either saves again, so each keeps a file at its own time.
    for (std::size_t i = 0; i < std::size(names); ++i)
        post(names[i], timeTronics(firsts[i], raceTimes[i]), 10);
    ASSERT_EQ(settle(*monitor).loaded, 2);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const QString& name = names[i];
        SCOPED_TRACE(name.toStdString());
        const QByteArray first = timeTronics(firsts[i], raceTimes[i]);
        const QByteArray second = timeTronics(seconds[i], raceTimes[i]);
        post(name, second, 20);
        const eif::PollReport report = settle(*monitor);
        ASSERT_EQ(report.loaded, 1);
        refresh();
        EXPECT_EQ(raceColumn(report.raceNos.front(), "C_OVERWRITTEN").toInt(), 2);
        for (const auto& [copyNo, bytes] : {std::pair{0, first}, std::pair{2, second}}) {
            const TEifLoadedFile copy = ZEifLoadedFilePath(name, copyNo);
            ASSERT_TRUE(copy.found) << copy.path.toStdString();
            QFile copied(copy.path);
            ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
            EXPECT_EQ(copied.readAll(), bytes);
        }
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// A file whose name links it to no row is stored with the link columns a tried link writes: it does not wait
// for a link, and writing them again from its info changes nothing.
TEST_F(MonitorTest, AFileItsNameLinksToNoRowIsStoredAsTried)
{
    // No such sequence, no sequence, and the sequence of a field event.
    const char* names[] = {"99.1 100m M19.txt", "Results 100m.txt", "2 Long F19.txt"};
    auto monitor = makeMonitor();
    for (const char* name : names)
        post(q(name), timeTronics("1\t3\t10.52\r\n"), 10);
    monitor->poll();
    const eif::PollReport report = monitor->poll();
    ASSERT_EQ(report.loaded, 3);
    const QString columns = q("select C_SEQ, C_HEAT, C_RUN_IN_LANES, MATCH, PROGRAM_PROGNO, PROGRAM_INFO, STATUS"
                              " from EIF_RACE where RACENO = :R");
    for (const int raceNo : report.raceNos) {
        SCOPED_TRACE(raceColumn(raceNo, "FILE_NAME").toString().toStdString());
        const QVariantList stored = row(columns, raceNo);
        EXPECT_FALSE(stored.at(2).isNull());
        EXPECT_EQ(stored.at(4).toInt(), 0);
        ASSERT_TRUE(ZEifUpdateRaceLinkInfo(raceNo));
        EXPECT_EQ(row(columns, raceNo), stored);
    }
    EXPECT_EQ(monitor->linkWaitingRaces(), 0);
}

// Between its looks at the whole meeting a poll reads only the races numbered since the look before.
// A store that took its number before the monitor's first look and committed only afterwards is found
// by the next whole look, and linked at the poll after it.
TEST_F(MonitorTest, ARaceCommittedLongAfterItTookItsNumberIsLinkedAfterTheNextWholeLook)
{
    const int early = ZNextNo();
    auto monitor = makeMonitor();
    EXPECT_EQ(monitor->linkWaitingRaces(), 0);
    const int stored = storeUnlinked("1.1 100m M19.txt", "1.1", 1, 1, {"10.52", "10.61"});
    ASSERT_GT(stored, early);
    poke(q("update EIF_RANK set RACENO = :E where RACENO = :R"), {{q("E"), early}, {q("R"), stored}});
    poke(q("update EIF_RACE set RACENO = :E where RACENO = :R"), {{q("E"), early}, {q("R"), stored}});
    monitor->poll();
    monitor->poll();
    // The poll that lists the folder whole leaves the whole look to the next; the one after links.
    m_now += eif::kWholeWaitLookMs;
    for (int poll = 0; poll < 3; ++poll)
        monitor->poll();
    refresh();
    EXPECT_EQ(raceColumn(early, "PROGRAM_PROGNO").toInt(), programOf(1, 1));
    EXPECT_EQ(raceColumn(early, "STATUS").toInt(), int(eif::RaceMatched));

    // A race numbered after the whole look is found by the looks between, and weighed: by lanes without a time of
    // day, two shared lines are too few to show the heat's race.
    const int later = storeUnlinked("1.1 100m M19 again.txt", "1.1", 1, 1, {"10.52", "10.61", "10.70"});
    ASSERT_GT(later, early);
    dialogs.expectPrefix(q("The new copy \"1.1 100m M19 again.txt\" was not linked: its name gives 1.1 100m M19 (09:00), but the lines"
                           " with a place and a performance it shares with the file \"1.1 100m M19.txt\""));
    monitor->poll();
    monitor->poll();
    refresh();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(raceColumn(later, "PROGRAM_PROGNO").toInt(), 0);
}

// Between its whole looks a poll asks the database for waiting races only after this program wrote to it or
// while races wait: a poll over a folder whose files are all stored and linked runs no statement at all.
TEST_F(MonitorTest, APollWithNothingChangedSinceTheLastLookAsksTheDatabaseNothing)
{
    auto monitor = makeMonitor();
    post(q("1.1 100m M19.txt"), timeTronics("1\t3\t10.52\r\n"), 10);
    ASSERT_EQ(settle(*monitor).loaded, 1);
    monitor->poll();  // the look after the store
    int statements = 0;
    fb::Connection& connection = dmdCoreDbs()->dbsCore;
    connection.setStatementCheck([&statements] { ++statements; });
    for (int poll = 0; poll < 3; ++poll)
        monitor->poll();
    connection.setStatementCheck({});
    EXPECT_EQ(statements, 0);

    // A race this program stores unlinked is a change: the polls after it link it.
    const int stored = storeUnlinked("1.2 100m M19.txt", "1.2", 1, 2, "10.61");
    monitor->poll();
    monitor->poll();
    refresh();
    EXPECT_EQ(raceColumn(stored, "PROGRAM_PROGNO").toInt(), programOf(1, 2));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(MonitorTest, RepostKilledBeforeItsCommitLeavesNoCopyAndTakesNoNumber)
{
    const QString name = q("1.1 100m M19.txt");
    {
        auto monitor = makeMonitor();
        post(name, timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t10.80\r\n"), 10);
        ASSERT_EQ(settle(*monitor).loaded, 1);
    }
    const QByteArray repost = timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n"
                                          "4\t6\t10.80\r\n5\t7\t10.91\r\n");
    post(name, repost, 20);
    // The run is killed inside the insert of the re-post's race row, after its copy was written.
    armKillTrigger("before insert", "new.C_OVERWRITTEN > 0");
    ASSERT_TRUE(pollInChildUntilMarked());
    EXPECT_EQ(races(), 1);
    EXPECT_FALSE(QFile::exists(replacedFolder() + q("1.1 100m M19 (2).txt")));

    // The next monitor stores the re-post under the number the killed run did not get, and clears up.
    auto monitor = makeMonitor();
    const eif::PollReport report = settle(*monitor);
    ASSERT_EQ(report.loaded, 1);
    refresh();
    EXPECT_EQ(raceColumn(report.raceNos.front(), "C_OVERWRITTEN").toInt(), 2);
    QFile copy(replacedFolder() + q("1.1 100m M19 (2).txt"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), repost);
    EXPECT_EQ(QDir(replacedFolder()).entryList(QDir::Files), QStringList{q("1.1 100m M19 (2).txt")});
}

TEST_F(MonitorTest, CopyStoredButNotYetNamedIsNamedByTheNextMonitor)
{
    // A run that ended after the commit and before the rename leaves the copy under its loading name.
    const QString name = q("1.1 100m M19.txt");
    {
        auto monitor = makeMonitor();
        post(name, timeTronics("1\t3\t10.52\r\n"), 10);
        ASSERT_EQ(settle(*monitor).loaded, 1);
    }
    ASSERT_TRUE(QFile::rename(copyFolder() + name, copyFolder() + name + eif::kLoadingSuffix));
    QFile stray(copyFolder() + q("12.txt") + eif::kLoadingSuffix);  // a copy whose race was never stored
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    auto monitor = makeMonitor();
    monitor->poll();
    EXPECT_EQ(QDir(copyFolder()).entryList(QDir::Files), QStringList{name});
}

TEST_F(MonitorTest, FileWithoutItsLastLineBreakWaitsTenSecondsAndLoadsWithOneWarning)
{
    auto monitor = makeMonitor();
    const size_t shownBefore = dialogs.boxes().size();
    const QString cut = q("1.1 100m M19.txt");
    const QString whole = q("1.2 100m M19.txt");
    post(cut, timeTronics("1\t3\t10.52\r\n2\t4\t10.7"), 10);
    post(whole, timeTronics("1\t5\t10.40\r\n"), 10);
    m_now = 0;
    EXPECT_EQ(monitor->poll().loaded, 0);
    // The complete file loads at the second tick; the cut one waits as long as it may still grow.
    m_now = 3000;
    eif::PollReport report = monitor->poll();
    ASSERT_EQ(report.loaded, 1);
    EXPECT_EQ(raceColumn(report.raceNos.front(), "FILE_NAME").toString(), whole);
    m_now = 9999;
    EXPECT_EQ(monitor->poll().loaded, 0);
    m_now = 10000;
    dialogs.expectPrefix(q("The result file \"1.1 100m M19.txt\" ends in a line without a line break."));
    report = monitor->poll();
    ASSERT_EQ(report.loaded, 1);
    EXPECT_EQ(rankRows(report.raceNos.front()).back().performance, q("10.7"));
    m_now = 20000;
    EXPECT_EQ(monitor->poll().loaded, 0);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(dialogs.boxes().size(), shownBefore + 1);

    // A file that grows meanwhile starts its wait again.
    const QString growing = q("1.3 100m M19.txt");
    post(growing, timeTronics("1\t3\t10."), 30);
    m_now = 30000;
    monitor->poll();
    append(growing, b("5"), 31);
    m_now = 39000;
    EXPECT_EQ(monitor->poll().loaded, 0);
    m_now = 41000;
    EXPECT_EQ(monitor->poll().loaded, 0);
    append(growing, b("5\r\n"), 32);
    m_now = 42000;
    monitor->poll();
    m_now = 45000;
    report = monitor->poll();
    ASSERT_EQ(report.loaded, 1);
    EXPECT_EQ(rankRows(report.raceNos.front()).back().performance, q("10.55"));
}

TEST_F(MonitorTest, FinishLynxRoundsThatShareSequenceAndHeatLinkToTheirOwnRows)
{
    setMode(eifFinishLynx);
    // The 100 m final runs as sequence 1, heat 1, as the first heat of its first round does.
    const int heat1 = programOf(1, 1);
    const int final100 = programOf(5, 0);
    poke(q("update PROGRAM set SEQ=1, HEATNO=1 where PROGRAMNO=:P"), {{q("P"), final100}});
    refresh();
    auto monitor = makeMonitor();
    // Each its own race: one posted again under another round's name would wait.
    const auto race = [](const char* time) { return b("1,1,1,Boys 100,+0.4,m/s,,,,100,11:00:03.1\r\n1,7,4,A,B,C,") + b(time) + b("\r\n"); };
    post(q("001-2-01.lif"), race("11.02"), 10);
    post(q("001-1-01.lif"), race("11.31"), 10);
    post(q("001-3-01.lif"), race("11.47"), 10);  // no third round: left for the operator
    const eif::PollReport report = settle(*monitor);
    ASSERT_EQ(report.loaded, 3);
    refresh();
    std::map<QString, int> linked;
    for (int raceNo : report.raceNos)
        linked[raceColumn(raceNo, "FILE_NAME").toString()] = raceColumn(raceNo, "PROGRAM_PROGNO").toInt();
    EXPECT_EQ(linked[q("001-1-01.lif")], heat1);
    EXPECT_EQ(linked[q("001-2-01.lif")], final100);
    EXPECT_EQ(linked[q("001-3-01.lif")], 0);
}

TEST_F(MonitorTest, HalfWrittenFileLoadsOnceWhenComplete)
{
    auto monitor = makeMonitor();
    const QString name = q("1.2 100m M19.txt");
    post(name, timeTronics("1\t5\t10.40\r\n2\t6\t10."), 10);
    EXPECT_EQ(monitor->poll().loaded, 0);
    // The timing system's second write lands between two ticks: the file has grown since it was seen.
    append(name, b("55\r\n3\t7\t10.70\r\n"), 13);
    EXPECT_EQ(monitor->poll().loaded, 0);
    const eif::PollReport report = monitor->poll();
    ASSERT_EQ(report.loaded, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(monitor->poll().loaded, 0);
    EXPECT_EQ(races(), 1);
    const std::vector<eif::RankLine> lines = rankRows(report.raceNos.front());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].performance, q("10.55"));
    EXPECT_EQ(lines[2].lane, 7);
}

TEST_F(MonitorTest, SecondMonitorOfTheMeetingLoadsNothingTwice)
{
    auto first = makeMonitor();
    auto second = makeMonitor();
    QString reason;
    ASSERT_TRUE(first->lock(reason));
    EXPECT_FALSE(second->lock(reason));
    EXPECT_TRUE(reason.contains(q("Another monitor"))) << reason.toStdString();

    post(q("1.1 100m M19.txt"), timeTronics("1\t3\t10.52\r\n"), 10);
    // Both tick over the same folder; only the one with the lock looks at it.
    for (int i = 0; i < 3; ++i) {
        const eif::PollReport other = second->poll();
        EXPECT_FALSE(other.locked);
        EXPECT_EQ(other.loaded, 0);
        first->poll();
    }
    EXPECT_EQ(races(), 1);
    // A monitor made after the load knows the file from the database.
    first->unlock();
    auto later = makeMonitor();
    ASSERT_TRUE(later->lock(reason));
    EXPECT_EQ(settle(*later).loaded, 0);
    EXPECT_EQ(races(), 1);
}

TEST_F(MonitorTest, FileThatCannotBeStoredIsRolledBackRetriedAndReportedOnce)
{
    // The database refuses the second result line, after the race row went in.
    poke(q("alter table EIF_RANK add constraint EIF_RANK_TEST_NO_99 check (PLACE <> 99)"));
    auto monitor = makeMonitor();
    const QString name = q("1.1 100m M19.txt");
    post(name, timeTronics("1\t3\t10.52\r\n99\t4\t10.61\r\n"), 10);
    dialogs.expectPrefix(q("The result file \"1.1 100m M19.txt\" could not be loaded:"));
    EXPECT_EQ(settle(*monitor).failed, 1);
    // Nothing half-stored, and no copy left behind.
    EXPECT_EQ(races(), 0);
    EXPECT_EQ(ranks(), 0);
    EXPECT_FALSE(QFile::exists(copyFolder() + name));
    // Tried again at every tick without a second report.
    EXPECT_EQ(monitor->poll().failed, 1);
    EXPECT_EQ(monitor->poll().failed, 1);
    EXPECT_TRUE(dialogs.allUsed());

    poke(q("alter table EIF_RANK drop constraint EIF_RANK_TEST_NO_99"));
    const eif::PollReport report = monitor->poll();
    ASSERT_EQ(report.loaded, 1);
    EXPECT_EQ(races(), 1);
    EXPECT_EQ(ranks(), 2);
    EXPECT_TRUE(QFile::exists(copyFolder() + name));
}

TEST_F(MonitorTest, FileThatIsNoTextIsRefusedOnceAndStaysInTheFolder)
{
    QByteArray binary = timeTronics("1\t3\t10.52\r\n");
    binary[20] = '\0';
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"1.1 binary.txt", binary, "binary data"},
        {"1.1 empty.txt", QByteArray(), "empty"},
        {"1.1 huge.txt", QByteArray(eif::kMaxResultFileBytes + 1, 'x'), "larger than"},
        {"1.1 long line.txt", timeTronics("1\t3\t") + QByteArray(100000, '1') + b("\r\n"), "longer than"},
    };
    auto monitor = makeMonitor();
    for (const auto& c : cases)
        post(q(c.name), c.bytes, 10);
    const auto told = [](const char* name) {
        return q("The file \"") + q(name) + q("\" in the import folder is not a result file:");
    };
    m_now = 0;
    monitor->poll();
    m_now = 3000;
    dialogs.expectPrefix(told("1.1 binary.txt")).expectPrefix(told("1.1 long line.txt"));
    EXPECT_EQ(monitor->poll().refused, 2);
    EXPECT_TRUE(dialogs.allUsed());
    // A file without a line break at its end may still be being written: it is looked at once it stayed so.
    m_now = eif::kUnterminatedWaitMs;
    dialogs.expectPrefix(told("1.1 empty.txt")).expectPrefix(told("1.1 huge.txt"));
    EXPECT_EQ(monitor->poll().refused, 2);
    EXPECT_TRUE(dialogs.allUsed());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        for (const ui::BoxRequest& box : dialogs.boxes())
            if (box.text.contains(q(c.name)))
                shown = box.text;
        EXPECT_TRUE(shown.contains(q(c.reason))) << shown.toStdString();
        EXPECT_TRUE(QFile::exists(importFolder() + q(c.name)));
        EXPECT_FALSE(QFile::exists(copyFolder() + q(c.name)));
    }
    // Not read again while unchanged, so not reported again.
    EXPECT_EQ(monitor->poll().refused, 0);
    EXPECT_EQ(races(), 0);
    EXPECT_EQ(ranks(), 0);
}

// A note of one or two lines holds no result lines (Time-Tronics writes them from line 3 on): said once as no
// Time-Tronics result file, with no word of its wind, neither copied nor stored; one whose last line has no
// line break is said once it has stayed so for the wait of a file still being written.
TEST_F(MonitorTest, ANoteOfOneOrTwoLinesIsNoTimeTronicsResultFile)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"memo.txt", b("Back in five minutes.\r\nMaria\r\n")},
        {"memo open.txt", b("Back in five minutes.\r\nMaria")},
        {"one line.txt", b("Back in five minutes.\r\n")},
        {"one line open.txt", b("Back in five minutes.")},
    };
    auto monitor = makeMonitor();
    for (const auto& c : cases)
        post(q(c.name), c.bytes, 10);
    const auto told = [](const char* name) {
        return q("The file \"") + q(name) + q("\" in the import folder is not a Time-Tronics result file:\r");
    };
    m_now = 0;
    monitor->poll();
    m_now = 3000;
    dialogs.expectPrefix(told("memo.txt")).expectPrefix(told("one line.txt"));
    EXPECT_EQ(monitor->poll().refused, 2);
    EXPECT_TRUE(dialogs.allUsed());
    m_now = eif::kUnterminatedWaitMs;
    dialogs.expectPrefix(told("memo open.txt")).expectPrefix(told("one line open.txt"));
    EXPECT_EQ(monitor->poll().refused, 2);
    EXPECT_TRUE(dialogs.allUsed());
    // Not again at later looks, nor when the screen opens again.
    m_now += 3000;
    monitor->poll();
    auto again = makeMonitor();
    settle(*again);
    EXPECT_EQ(dialogs.boxes().size(), 4u);
    for (const ui::BoxRequest& box : dialogs.boxes())
        EXPECT_FALSE(box.text.contains(q("Wind"))) << box.text.toStdString();
    EXPECT_EQ(races(), 0);
    for (const auto& c : cases) {
        EXPECT_TRUE(QFile::exists(importFolder() + q(c.name))) << c.name;
        EXPECT_FALSE(QFile::exists(copyFolder() + q(c.name))) << c.name;
    }
}

// A file found while its header is still being written (its last line without its line break) is not told as
// no result file of the mode: it waits, and loads once it is whole.
TEST_F(MonitorTest, AFileCaughtWhileItsHeaderIsWrittenLoadsOnceWholeWithoutABox)
{
    const struct {
        int mode;
        const char* name;
        QByteArray begun;
        QByteArray rest;
    } cases[] = {
        {eifSprintTimer, "1.1 100m M19.txt", b("SprintTimer\r\nHeat 1, 02 Ma"),
         b("y 2026 09:00:05, 100m M19\r\n1,L4,10.851\r\n2,L3,10.913\r\n")},
        {eifTimeTronics, "1.2 100m M19.txt", b("1.2\t10 : +1.2 m/s\t100m\tM19\t02/05/2026 - 09:00:12\r\nPlace\tLa"),
         b("ne\tTime\tID\r\n1\t4\t10.85\t102\r\n")},
        {eifFinishLynx, "005-2-01.lif", b("5,2,1,Boys 100 Met"), b("er Dash,+0.4,m/s,,,,100,11:00:03.1\r\n1,7,4,A,B,C,11.02\r\n")},
    };
    int second = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(c.mode);
        auto monitor = makeMonitor();
        const size_t shownBefore = dialogs.boxes().size();
        post(q(c.name), c.begun, second);
        m_now = 0;
        monitor->poll();
        m_now = 3000;
        EXPECT_EQ(monitor->poll().waiting, 1);
        EXPECT_EQ(dialogs.boxes().size(), shownBefore);
        append(q(c.name), c.rest, second + 1);
        m_now = 6000;
        monitor->poll();
        m_now = 9000;
        const eif::PollReport report = monitor->poll();
        ASSERT_EQ(report.loaded, 1);
        EXPECT_EQ(dialogs.boxes().size(), shownBefore);
        refresh();
        EXPECT_EQ(raceColumn(report.raceNos.front(), "STATUS").toInt(), int(eif::RaceMatched));
        second += 10;
    }
    EXPECT_EQ(races(), 3);
}

// In Time-Tronics and SprintTimer modes the monitor reads ".txt" files: Finish Lynx files posted into the
// import folder are said once per file, with the meeting's timing system, and stay there unread.
TEST_F(MonitorTest, FinishLynxFilesInAnotherModeAreSaidOncePerFile)
{
    const QByteArray lynx = b("1,1,1,Boys 100 Meter Dash,+1.2,m/s,,,,100,09:00:00.0000\r\n"
                              "1,102,4,Botha,Johan,SHR,10.85\r\n2,101,3,Adams,Peter,NAC,10.91\r\n");
    post(q("1-1-1.lif"), lynx, 10);
    post(q("1-1-2.LIF"), lynx, 11);
    for (const int mode : {eifTimeTronics, eifSprintTimer}) {
        SCOPED_TRACE(mode);
        setMode(mode);
        const size_t shownBefore = dialogs.boxes().size();
        for (const char* name : {"1-1-1.lif", "1-1-2.LIF"})
            dialogs.expectPrefix(q("The file \"") + q(name) + q("\" in the import folder is not a ")
                                 + ZEifModeCaption(mode) + q(" result file:\rIt is a Finish Lynx file (\".lif\"), and the")
                                 + q(" meeting's timing system is ") + ZEifModeCaption(mode) + q(".\r"));
        auto monitor = makeMonitor();
        EXPECT_EQ(settle(*monitor).refused, 2);
        EXPECT_TRUE(dialogs.allUsed());
        monitor->poll();
        auto again = makeMonitor();
        settle(*again);
        EXPECT_EQ(dialogs.boxes().size(), shownBefore + 2);
    }
    EXPECT_EQ(races(), 0);
    EXPECT_TRUE(QFile::exists(importFolder() + q("1-1-1.lif")));
    EXPECT_FALSE(QFile::exists(copyFolder() + q("1-1-1.lif")));
}

TEST_F(MonitorTest, NameLongerThanItsColumnIsStoredCutWithItsExtension)
{
    setMode(eifFinishLynx);
    auto monitor = makeMonitor();
    const QString name = q("005-1-0 ") + QString(60, QLatin1Char('x')) + q(".lif");
    post(name, b("5,1,0,Boys 100,+0.4,m/s,,,,100,11:00:03.1\r\n1,7,4,A,B,C,11.02\r\n"), 10);
    dialogs.expect(q("The name of the result file \"") + name + q("\" is longer than the 50 characters that the database")
                   + q(" stores.\rIt is stored and copied as \"005-1-0 ") + QString(38, QLatin1Char('x')) + q(".lif\"."));
    const eif::PollReport report = settle(*monitor);
    ASSERT_EQ(report.loaded, 1);
    EXPECT_TRUE(dialogs.allUsed());
    refresh();
    const QString stored = raceColumn(report.raceNos.front(), "FILE_NAME").toString();
    EXPECT_EQ(stored.size(), eif::kFileNameWidth);
    EXPECT_TRUE(stored.endsWith(q(".lif")));
    EXPECT_TRUE(ZEifLoadedFilePath(stored, 0).found);
    // Its key is the stored one, so it is known at the next tick and by the next monitor.
    EXPECT_EQ(monitor->poll().loaded, 0);
    monitor.reset();
    auto next = makeMonitor();
    EXPECT_EQ(next->poll().waiting + next->poll().loaded, 0);
}

// Two files whose names give one stored name, with the same size and time stamp, are two files: the
// second is stored as the next copy of the name, and each is reported once.
TEST_F(MonitorTest, TwoFilesWithOneStoredNameAreBothStoredTheSecondAsTheNextCopy)
{
    const QString stem = q("1.1 ") + QString(60, QLatin1Char('x'));
    const QString names[] = {stem + q("A.txt"), stem + q("B.txt")};
    // One whole of four lanes, its first time read again by a hundredth.
    const QByteArray contents[] = {timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t10.80\r\n"),
                                   timeTronics("1\t3\t10.53\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t10.80\r\n")};
    const QString stored = q("1.1 ") + QString(42, QLatin1Char('x')) + q(".txt");
    const QString cut = q("\" is longer than the 50 characters that the database stores.\rIt is stored and copied as \"")
                        + stored + q("\".");
    for (int i = 0; i < 2; ++i)
        post(names[i], contents[i], 10);
    auto monitor = makeMonitor();
    monitor->poll();
    dialogs.expect(q("The name of the result file \"") + names[0] + cut)
        .expect(q("The name of the result file \"") + names[1] + cut)
        .expect(q("The result file \"") + names[1] + q("\" is stored under the same name, size and time as another file")
                + q(" of the import folder: \"") + stored + q("\".\rIt was loaded as a copy of its own: \"1.1 ")
                + QString(42, QLatin1Char('x')) + q(" (2).txt\"."));
    const eif::PollReport report = monitor->poll();
    EXPECT_TRUE(dialogs.allUsed());
    ASSERT_EQ(report.loaded, 2);
    for (int i = 0; i < 2; ++i) {
        const int copyNo = i == 0 ? 0 : 2;
        EXPECT_EQ(raceColumn(report.raceNos[size_t(i)], "C_OVERWRITTEN").toInt(), copyNo);
        EXPECT_EQ(rankRows(report.raceNos[size_t(i)]).front().performance, i == 0 ? q("10.52") : q("10.53"));
        const TEifLoadedFile copy = ZEifLoadedFilePath(stored, copyNo);
        ASSERT_TRUE(copy.found) << copy.path.toStdString();
        QFile copied(copy.path);
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        EXPECT_EQ(copied.readAll(), contents[i]);
    }
    // Both are known from now on, by this monitor and by the next one.
    EXPECT_EQ(monitor->poll().loaded, 0);
    monitor.reset();
    EXPECT_EQ(settle(*makeMonitor()).loaded, 0);
    EXPECT_EQ(races(), 2);
}

// A file its name links to a heat is stored and linked in one transaction (one commit, and no moment in
// which it is stored but not linked), with its keys settled and the duplicate codes of the heat's races.
TEST_F(MonitorTest, AFileIsStoredAndLinkedInOneTransaction)
{
    poke(q("create table TX_LOG (TX bigint)"));
    poke(q("create trigger T_TX_LOG for EIF_RACE after insert or update as begin"
           " insert into TX_LOG (TX) values (current_transaction); end"));
    auto monitor = makeMonitor();
    post(q("1.1 100m M19.txt"), timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t10.80\r\n"), 10);
    post(q("1.1 100m M19 again.txt"),
         timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t10.80\r\n5\t7\t10.91\r\n"), 11);
    const eif::PollReport report = settle(*monitor);
    ASSERT_EQ(report.loaded, 2);
    EXPECT_EQ(count("select count(distinct TX) from TX_LOG where :M > 0"), 2);
    for (const int raceNo : report.raceNos) {
        EXPECT_EQ(raceColumn(raceNo, "PROGRAM_PROGNO").toInt(), programOf(1, 1));
        EXPECT_EQ(raceColumn(raceNo, "STATUS").toInt(), int(eif::RaceMatched));
        EXPECT_EQ(raceColumn(raceNo, "C_DUPLICATE").toInt(), ZEifDuplicateCode(2, 0, 2));
    }
}

// The monitor keeps its statements prepared from poll to poll. What another connection changes between two
// polls (a table the store writes, an index its reads use) or a new attachment of its own is met by preparing
// anew: the file of the second poll is stored and linked as the first, and nothing is said.
TEST_F(MonitorTest, KeptStatementsMeetAChangedTableOrANewAttachmentBetweenPolls)
{
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"columns added to the tables the store writes",
         [this] {
             poke(q("alter table EIF_RACE add KEPT_A integer"));
             poke(q("alter table EIF_RANK add KEPT_B varchar(5) default 'b' not null"));
         }},
        {"an index its reads use deactivated", [this] { poke(q("alter index EIF_RACE_SEQ_HEAT inactive")); }},
        // An index in use cannot be dropped (the test below); deactivated first, it can.
        {"that index deactivated, dropped and made again",
         [this] {
             poke(q("alter index EIF_RACE_SEQ_HEAT inactive"));
             poke(q("drop index EIF_RACE_SEQ_HEAT"));
             poke(q("create index EIF_RACE_SEQ_HEAT on EIF_RACE (MEETINGNO, C_SEQ, C_HEAT)"));
         }},
        {"the monitor's connection attached again", [] { ASSERT_TRUE(ZDbsReconnect()); }},
    };
    auto monitor = makeMonitor();
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        std::vector<int> raceNos;
        for (const bool changed : {false, true}) {
            if (changed)
                c.make();
            const int heat = 1 + ++file % 2;
            // Each heat its own race, posted again.
            const QByteArray lines = QStringLiteral("1\t3\t10.%1\r\n2\t4\t10.61\r\n").arg(50 + heat).toLatin1();
            post(q("1.%1 100m M19 %2.txt").arg(heat).arg(file), timeTronics(lines.constData()), file);
            const eif::PollReport report = settle(*monitor);
            ASSERT_EQ(report.loaded, 1);
            EXPECT_EQ(report.failed, 0);
            raceNos.push_back(report.raceNos.front());
            refresh();
            EXPECT_EQ(raceColumn(raceNos.back(), "PROGRAM_PROGNO").toInt(), programOf(1, heat));
            EXPECT_EQ(raceColumn(raceNos.back(), "STATUS").toInt(), int(eif::RaceMatched));
        }
        EXPECT_EQ(rankRows(raceNos.back()).size(), rankRows(raceNos.front()).size());
        poke(q("alter index EIF_RACE_SEQ_HEAT active"));
    }
    EXPECT_EQ(races(), 2 * int(std::size(cases)));
    EXPECT_EQ(ranks(), 4 * int(std::size(cases)));
    EXPECT_TRUE(dialogs.allUsed());
}

// What the monitor keeps prepared holds the tables and indexes it uses, so another program cannot drop an
// index of them meanwhile: kept while there is work, the statements go once the monitor has had none for a
// while (by its clock), and then the index goes at once.
TEST_F(MonitorTest, KeptStatementsGoAfterAWhileWithoutWork)
{
    auto monitor = makeMonitor();
    const auto dropIndex = [this] { return dropSeqHeatIndex(); };
    post(q("1.1 100m M19.txt"), timeTronics("1\t3\t10.52\r\n"), 10);
    ASSERT_EQ(settle(*monitor).loaded, 1);
    m_now += 3000;
    monitor->poll();  // nothing to do
    EXPECT_FALSE(dropIndex());
    // A file seen arriving within the minute finds them at its store, which keeps them a minute more.
    m_now = eif::kKeepPreparedMs - 1000;
    post(q("1.2 100m M19.txt"), timeTronics("1\t3\t10.53\r\n"), 11);
    EXPECT_EQ(monitor->poll().waiting, 1);
    m_now += eif::kKeepPreparedMs - 1000;
    EXPECT_EQ(monitor->poll().loaded, 1);
    EXPECT_FALSE(dropIndex());
    m_now += eif::kKeepPreparedMs - 1;
    monitor->poll();
    EXPECT_FALSE(dropIndex());
    m_now += 1;
    monitor->poll();
    EXPECT_TRUE(dropIndex());
    poke(q("create index EIF_RACE_SEQ_HEAT on EIF_RACE (MEETINGNO, C_SEQ, C_HEAT)"));
    // Work brings them back, and they serve the stores as before.
    post(q("1.3 100m M19.txt"), timeTronics("1\t3\t10.54\r\n"), 12);
    EXPECT_EQ(settle(*monitor).loaded, 1);
    EXPECT_FALSE(dropIndex());
    EXPECT_EQ(races(), 3);
    EXPECT_TRUE(dialogs.allUsed());
}

// A file's copies are read by their numbers in selects whose text is one whatever the numbers: the stores of a heat's
// re-saves prepare nothing new as its copies grow, and a file with more copies than one select names is weighed
// against the latest of them.
TEST_F(MonitorTest, AHeatsReSavesPrepareNothingNewAndAreWeighedAgainstTheLatestCopies)
{
    auto monitor = makeMonitor();
    const QString name = q("1.1 100m M19.txt");
    // Held around the polls, it keeps what they prepare (the monitor's own gives way to it).
    fb::KeptStatements kept(dmdCoreDbs()->dbsCore);
    const fb::StatementReuse reuse(dmdCoreDbs()->dbsCore, kept);
    std::vector<int> counts;
    int latest = 0;
    for (int k = 0; k < eif::kRaceNoSlots + 2; ++k) {
        SCOPED_TRACE(k);
        // A whole of four lanes saved again and again, its last time read again by a hundredth, all of one size.
        post(name, timeTronics(k % 2 == 0 ? "1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t10.80\r\n"
                                          : "1\t3\t10.52\r\n2\t4\t10.61\r\n3\t5\t10.70\r\n4\t6\t10.81\r\n"),
             10 + k);
        const eif::PollReport report = settle(*monitor);
        ASSERT_EQ(report.loaded, 1);
        latest = report.raceNos.front();
        counts.push_back(kept.count());
    }
    EXPECT_EQ(counts.back(), counts.at(2));
    refresh();
    EXPECT_EQ(raceColumn(latest, "PROGRAM_PROGNO").toInt(), programOf(1, 1));
    const QString notLinked = q(" was not linked: its name gives ") + rowText(programOf(1, 1)) + q(", but its ");
    const QString linkIt = q(". Link it by hand to the heat whose result it is.");
    const auto copyName = [&](int raceNo) {
        return q("\"") + ZEifLoadedCopyName(name, raceColumn(raceNo, "C_OVERWRITTEN").toInt()) + q("\"");
    };
    // Another race under its name, and the same file again: it waits with the copy that waits, the latest of all.
    const QByteArray another = timeTronics("1\t6\t11.80\r\n2\t7\t11.95\r\n3\t8\t12.10\r\n");
    dialogs.expect(newCopyOf(name) + notLinked + q("lines differ from those of its copy ") + copyName(latest) + q(" on ")
                   + rowText(programOf(1, 1)) + linkIt);
    post(name, another, 100);
    eif::PollReport report = settle(*monitor);
    ASSERT_EQ(report.loaded, 1);
    const int waits = report.raceNos.front();
    refresh();
    EXPECT_EQ(raceColumn(waits, "PROGRAM_PROGNO").toInt(), 0);
    dialogs.expect(newCopyOf(name) + notLinked + q("copy ") + copyName(waits)
                   + q(" waits for a link by hand, and its lines show that it is that race again") + linkIt);
    post(name, another, 110);
    report = settle(*monitor);
    ASSERT_EQ(report.loaded, 1);
    refresh();
    EXPECT_EQ(raceColumn(report.raceNos.front(), "PROGRAM_PROGNO").toInt(), 0);
    EXPECT_TRUE(dialogs.allUsed());
}

// Two files whose names differ only in a byte that is no UTF-8 (one stored name), of one size and time
// stamp: both are stored, the second as the next copy, and the next monitor knows both.
TEST_F(MonitorTest, TwoNamesThatDifferOnlyInAByteThatIsNoUtf8AreTwoFiles)
{
    const QByteArray names[] = {QByteArray("910.1 100m M19;\xE8.txt"), QByteArray("910.1 100m M19;\xE9.txt")};
    for (const QByteArray& name : names)
        postRawTo(importFolder(), name, timeTronics("1\t3\t10.52\r\n"), 10);
    auto monitor = makeMonitor();
    monitor->poll();
    const QString shown = QFile::decodeName(names[0]);
    dialogs.expectPrefix(q("The name of the result file \"") + shown)
        .expectPrefix(q("The name of the result file \"") + shown)
        .expectPrefix(q("The result file \"") + shown + q("\" is stored under the same name, size and time"));
    int loaded = 0;
    for (int poll = 0; poll < 3; ++poll)
        loaded += monitor->poll().loaded;
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(count("select count(*) from EIF_RACE where MEETINGNO = :M and FILE_NAME = '910.1 100m M19;_.txt'"), 2);
    EXPECT_EQ(peek(q("select count(*) from EIF_RACE where MEETINGNO = :M and coalesce(PROGRAM_PROGNO, 0) = 0"
                     " and STATUS = :S"),
                   {{q("M"), demo.meetingNo}, {q("S"), int(eif::RaceNew)}})
                  .toInt(),
              2);
    EXPECT_TRUE(ZEifLoadedFilePath(q("910.1 100m M19;_.txt"), 2).found);
    monitor.reset();
    auto next = makeMonitor();
    EXPECT_EQ(next->poll().waiting + next->poll().loaded, 0);
    EXPECT_EQ(races(), 2);
}

// A folder is watched through notifications only where every change to it passes through this computer;
// a share (which another PC writes unseen) or a file system not known is listed whole at every poll.
TEST(MonitorWatch, OnlyFoldersOnThisComputersOwnFileSystemsAreWatched)
{
    const struct {
        unsigned long type;
        bool watched;
    } cases[] = {{0xEF53, true},      {0x01021994, true}, {0x58465342, true}, {0x9123683E, true},
                 {0x6969, false},     // NFS
                 {0xFF534D42, false}, // CIFS
                 {0xFE534D42, false}, // SMB2
                 {0x517B, false},     // SMB
                 {0x65735546, false}, // FUSE
                 {0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(eif::changesNotifiedHere(long(c.type)), c.watched) << std::hex << c.type;
}

// Between whole listings a watched folder's polls look only at what they were told of: a new file, a file
// reached through a link whose target is written where it lies (no notification of the folder tells of
// that), and the files of a folder that took the watched one's place.
TEST_F(MonitorTest, AWatchedFolderMissesNoChangeBetweenWholeListings)
{
    auto monitor = makeMonitor();
    EXPECT_EQ(settle(*monitor).loaded, 0);
    ASSERT_TRUE(monitor->notified()) << "the test's folders are on a local disk or in memory";
    post(q("1.1 100m M19.txt"), timeTronics("1\t3\t10.52\r\n"), 10);
    EXPECT_EQ(settle(*monitor).loaded, 1);

    const QString target = home.path() + q("/elsewhere.txt");
    const auto writeTarget = [&target](const QByteArray& bytes, int second) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 5, 2), QTime(9, 0)).addSecs(second),
                                     QFileDevice::FileModificationTime));
    };
    writeTarget(timeTronics("1\t4\t10.61\r\n2\t5\t10.70\r\n", "09:05:47"), 20);
    ASSERT_TRUE(QFile::link(target, importFolder() + q("1.2 100m M19.txt")));
    EXPECT_EQ(settle(*monitor).loaded, 1);
    writeTarget(timeTronics("1\t4\t10.61\r\n2\t5\t10.70\r\n3\t6\t10.80\r\n", "09:05:47"), 30);
    const eif::PollReport again = settle(*monitor);
    ASSERT_EQ(again.loaded, 1);
    EXPECT_EQ(rankRows(again.raceNos.front()).size(), 3u);

    // The folder is moved away and another made at its path.
    QString folder = importFolder();
    folder.chop(1);
    ASSERT_TRUE(QDir().rename(folder, folder + q(".old")));
    ASSERT_TRUE(QDir().mkpath(folder));
    post(q("1.3 100m M19.txt"), timeTronics("1\t6\t10.80\r\n"), 40);
    EXPECT_EQ(settle(*monitor).loaded, 1);
    EXPECT_TRUE(monitor->notified());
    EXPECT_EQ(settle(*monitor).loaded, 0);
    EXPECT_EQ(races(), 4);
}

// More files than one poll looks at again, settled, each with a second name outside the import folder: a
// file written through that name is changed in place, and no notification of the import folder tells of it.
class UntoldChanges : public MonitorTest {
protected:
    static constexpr int kFiles = 2 * eif::kRecheckLeast + 1;
    static constexpr qint64 kTickMs = 3000;  // the monitor's pace

    void SetUp() override
    {
        MonitorTest::SetUp();
        elsewhere = home.path() + q("/elsewhere/");
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray name = fileName(i);
            postRawTo(elsewhere, name, timeTronics("1\t3\t10.52\r\n"), 10);
            ASSERT_EQ(::link(QFile::encodeName(elsewhere + QString::fromLatin1(name)).constData(),
                             QFile::encodeName(importFolder() + QString::fromLatin1(name)).constData()),
                      0);
        }
        monitor = makeMonitor();
        ASSERT_EQ(settle(*monitor).loaded, kFiles);
        ASSERT_TRUE(monitor->notified()) << "the test's folders are on a local disk or in memory";
    }
    static QByteArray fileName(int i) { return QByteArray("99.") + QByteArray::number(i + 1) + " 100m M19.txt"; }
    // Writes the file anew through its other name, with another line and a later time.
    void rewrite(int i) { postRawTo(elsewhere, fileName(i), timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n"), 100); }
    // Polls at the monitor's pace.
    eif::PollReport pollAfter(qint64 ms)
    {
        m_now += ms;
        return monitor->poll();
    }

    QString elsewhere;
    std::unique_ptr<eif::FolderMonitor> monitor;
};

// Between whole listings the settled files are looked at again in turn: a file written in place untold is
// found within the polls that look at each of them once (well before the next look at the folder's names),
// and loaded at the next poll as a re-post is.
TEST_F(UntoldChanges, ASettledFileWrittenInPlaceIsFoundByTheLooksInTurn)
{
    // A look at the folder's names; the next comes kWholeListingMs later.
    pollAfter(eif::kWholeListingMs);
    const int rewritten[] = {0, 11, 22, kFiles - 1};
    for (const int i : rewritten)
        rewrite(i);
    constexpr int kTurn = (kFiles + eif::kRecheckLeast - 1) / eif::kRecheckLeast;
    static_assert(kTurn * kTickMs < eif::kWholeListingMs);
    int waiting = 0;
    std::vector<int> raceNos;
    for (int poll = 0; poll <= kTurn; ++poll) {
        const eif::PollReport report = pollAfter(kTickMs);
        if (poll < kTurn)
            waiting += report.waiting;
        raceNos.insert(raceNos.end(), report.raceNos.begin(), report.raceNos.end());
    }
    EXPECT_EQ(waiting, 4);
    ASSERT_EQ(raceNos.size(), 4u);
    refresh();
    for (const int raceNo : raceNos) {
        SCOPED_TRACE(raceColumn(raceNo, "FILE_NAME").toString().toStdString());
        EXPECT_EQ(raceColumn(raceNo, "C_OVERWRITTEN").toInt(), 2);
        EXPECT_EQ(rankRows(raceNo).size(), 2u);
    }
    EXPECT_EQ(races(), kFiles + 4);
    // Known from now on, through the next look at the names too.
    for (int poll = 0; poll < 2 * eif::kRecheckPolls; ++poll)
        EXPECT_EQ(pollAfter(kTickMs).waiting, 0);
    EXPECT_EQ(races(), kFiles + 4);
}

// More changes than the notifications' queue holds: the next poll lists the folder whole and finds every file
// changed untold at once, more than a poll looks at again in turn.
TEST_F(UntoldChanges, ALostNotificationListsTheFolderWhole)
{
    QFile limit(q("/proc/sys/fs/inotify/max_queued_events"));
    ASSERT_TRUE(limit.open(QIODevice::ReadOnly));
    const int queued = limit.readAll().trimmed().toInt();
    if (queued <= 0 || queued > 1000000)
        GTEST_SKIP() << "the notifications' queue holds " << queued << " changes";
    for (int i = 0; i <= eif::kRecheckLeast; ++i)
        rewrite(i);
    // Changes to two other files by turns, so that none is folded into the one before.
    const QByteArray flood[] = {QFile::encodeName(importFolder() + q("flood-a.dat")),
                                QFile::encodeName(importFolder() + q("flood-b.dat"))};
    for (const QByteArray& path : flood) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    for (int i = 0; i <= queued; ++i)
        ASSERT_EQ(::utimensat(AT_FDCWD, flood[i % 2].constData(), nullptr, 0), 0);
    EXPECT_EQ(pollAfter(kTickMs).waiting, eif::kRecheckLeast + 1);
    EXPECT_EQ(pollAfter(kTickMs).loaded, eif::kRecheckLeast + 1);
}

TEST_F(MonitorTest, EverySampleFinishLynxFileLoadsAsItsLinesSay)
{
    setMode(eifFinishLynx);
    auto monitor = makeMonitor();
    const QDir samples(q(EIF_SAMPLES_DIR));
    const QStringList names = samples.entryList({q("*.lif")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names)
        QFile::copy(samples.filePath(name), importFolder() + name);
    const eif::PollReport report = settle(*monitor);
    ASSERT_EQ(report.loaded, int(names.size()));
    refresh();
    for (int raceNo : report.raceNos) {
        const QString name = raceColumn(raceNo, "FILE_NAME").toString();
        SCOPED_TRACE(name.toStdString());
        QFile file(samples.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = eif::textLines(file.readAll());
        ASSERT_GE(lines.size(), 2);
        // The wind of the header as written; every line's place or status, lane and time.
        EXPECT_EQ(ZEifInfoWind(raceColumn(raceNo, "FILE_INFO").toString()), eif::lynxFields(lines[0]).value(4));
        const std::vector<eif::RankLine> stored = rankRows(raceNo);
        ASSERT_EQ(stored.size(), size_t(lines.size() - 1));
        // What the file says of each line is kept with it, whatever key the line is matched by.
        const QVariantList fileKeys = column(q("select OLDNO from EIF_RANK where RACENO = :R order by RANKNO"), raceNo);
        ASSERT_EQ(fileKeys.size(), qsizetype(stored.size()));
        for (size_t i = 0; i < stored.size(); ++i) {
            const QStringList fields = eif::lynxFields(lines[qsizetype(i) + 1]);
            SCOPED_TRACE(lines[qsizetype(i) + 1].toStdString());
            const std::optional<eif::LineFacts> facts = eif::unpackLineFacts(fileKeys[qsizetype(i)]);
            ASSERT_TRUE(facts.has_value());
            EXPECT_FALSE(facts->corrected);
            EXPECT_EQ(facts->file.lane, fields.value(2).toInt());
            EXPECT_EQ(facts->file.number, eif::numberText(fields.value(1)));
            const QString first = fields.value(0).toUpper();
            if (first == q("DNF") || first == q("DNS") || first == q("DQ") || first == q("SCR")) {
                EXPECT_EQ(stored[i].place, 0);
                EXPECT_EQ(stored[i].status, first == q("DNF") ? 4 : first == q("DQ") ? 1 : 3);
            } else {
                EXPECT_EQ(stored[i].place, first.toInt());
                EXPECT_EQ(stored[i].performance, fields.value(6));
                EXPECT_EQ(stored[i].status, 0);
            }
        }
    }
}

// Names the database cannot hold as they are: a name in another script, a name whose bytes are no
// UTF-8, and a long name whose cut falls inside a character. Each loads once under a name the column
// holds, its copy is found by that name, and it is reported once.
TEST_F(MonitorTest, NamesTheDatabaseCannotHoldLoadOnceUnderANameItHolds)
{
    const struct {
        QByteArray posted;
        QString stored;
        bool reported;
    } cases[] = {
        {QByteArray("1.1 \xE6\x97\xA5\xE6\x9C\xAC.txt"), q("1.1 __.txt"), true},
        {QByteArray("1.2 caf\xE9.txt"), q("1.2 caf_.txt"), true},
        {QByteArray("1.3 caf\xC3\xA9.txt"), QString::fromUtf8("1.3 caf\xC3\xA9.txt"), false},
        {QByteArray("1.4 ") + QByteArray(44, 'x') + QByteArray("\xF0\x9F\x98\x80.txt"), q("1.4 ") + QString(42, QLatin1Char('x')) + q(".txt"), true},
    };
    auto monitor = makeMonitor();
    // Each heat its own race.
    const auto lines = [](const auto& c) { return QStringLiteral("1\t3\t10.%1\r\n").arg(50 + c.posted.at(2) - '0').toLatin1(); };
    for (const auto& c : cases)
        postRawTo(importFolder(), c.posted, timeTronics(lines(c).constData()), 10);
    monitor->poll();
    for (const auto& c : cases)
        if (c.reported)
            dialogs.expectPrefix(q("The name of the result file \"") + QFile::decodeName(c.posted));
    EXPECT_EQ(monitor->poll().loaded, 4);
    EXPECT_TRUE(dialogs.allUsed());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(peek(q("select count(*) from EIF_RACE where FILE_NAME = :N"), {{q("N"), c.stored}}).toInt(), 1);
        const TEifLoadedFile copy = ZEifLoadedFilePath(c.stored, 0);
        ASSERT_TRUE(copy.found) << copy.path.toStdString();
        QFile copied(copy.path);
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        EXPECT_EQ(copied.readAll(), timeTronics(lines(c).constData()));
    }
    // Known from now on, by this monitor and by the next one: nothing more is loaded or said.
    const size_t shown = dialogs.boxes().size();
    EXPECT_EQ(monitor->poll().loaded, 0);
    monitor.reset();
    auto next = makeMonitor();
    EXPECT_EQ(settle(*next).loaded, 0);
    EXPECT_EQ(races(), 4);
    EXPECT_EQ(dialogs.boxes().size(), shown);
}

// Another PC of the meeting stored a file that this PC's monitor saw at the same time: this PC stores
// nothing, knows the file from then on, and keeps its copy where the stored race's number says.
TEST_F(MonitorTest, AFileAnotherPcStoredFirstIsNotStoredAgain)
{
    auto mine = makeMonitor();
    QTemporaryDir otherHome;
    const QString otherMeeting = otherHome.path() + q("/ElecXfer/20240316_OTHERPC/");
    ASSERT_TRUE(QDir().mkpath(otherMeeting + q("Copy")) && QDir().mkpath(otherMeeting + q("Replaced")));
    eif::FolderMonitor otherPc({importFolder(), otherMeeting + q("Copy/"), otherMeeting + q("Replaced/"), otherMeeting},
                               [this] { return m_now; });
    otherPc.loadKnownKeys();

    const QString name = q("1.1 100m M19.txt");
    post(name, timeTronics("1\t3\t10.52\r\n"), 10);
    mine->poll();
    otherPc.poll();
    ASSERT_EQ(otherPc.poll().loaded, 1);
    EXPECT_EQ(mine->poll().loaded, 0);
    EXPECT_EQ(races(), 1);
    EXPECT_EQ(ranks(), 1);
    EXPECT_TRUE(ZEifLoadedFilePath(name, 0).found);
    EXPECT_EQ(mine->poll().waiting + mine->poll().loaded, 0);
    EXPECT_EQ(races(), 1);
}

// A full disk under the meeting's folder: the cause is named once, no file is stored or lost, and every
// file loads once there is room again.
TEST_F(MonitorTest, AFullDiskIsNamedOnceAndEveryFileLoadsWhenThereIsRoom)
{
    test::ScopedTmpfs disk(copyFolder(), 64);
    if (!disk.ok())
        GTEST_SKIP() << disk.reason().toStdString();
    ASSERT_TRUE(test::ScopedTmpfs::fill(copyFolder() + q("filler")));
    auto monitor = makeMonitor();
    const char* const names[] = {"1.1 100m M19.txt", "1.2 100m M19.txt", "3 200m F19.txt"};
    // Each heat its own race.
    const char* const lines[] = {"1\t3\t10.52\r\n", "1\t3\t10.58\r\n", "1\t3\t21.07\r\n"};
    for (std::size_t i = 0; i < std::size(names); ++i)
        post(q(names[i]), timeTronics(lines[i]), 10);
    monitor->poll();
    const size_t shown = dialogs.boxes().size();
    dialogs.expectPrefix(q("The result file \"1.1 100m M19.txt\" could not be copied to"));
    EXPECT_EQ(monitor->poll().failed, 3);
    EXPECT_EQ(monitor->poll().failed, 3);
    EXPECT_TRUE(dialogs.allUsed());
    ASSERT_EQ(dialogs.boxes().size(), shown + 1);
    EXPECT_TRUE(dialogs.boxes().back().text.contains(q("No space left on the disk of ") + copyFolder()))
        << dialogs.boxes().back().text.toStdString();
    EXPECT_EQ(races(), 0);
    for (const char* name : names)
        EXPECT_TRUE(QFile::exists(importFolder() + q(name)));

    ASSERT_TRUE(QFile::remove(copyFolder() + q("filler")));
    EXPECT_EQ(monitor->poll().loaded, 3);
    EXPECT_EQ(races(), 3);
}

// One PC of the two-PC test: a monitor with a home of its own over the database and import folder the
// parent names. It waits for the parent's word, makes the meeting's folder (the two PCs race for its
// name) and polls until it knows every posted file, stored by it or by the other PC.
TEST(MonitorChild, DISABLED_WatchesUntilItKnowsEveryFile)
{
    const QString path = qEnvironmentVariable("EIF_MONITOR_CHILD_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "run only by the two-PC test";
    const int files = qEnvironmentVariableIntValue("EIF_MONITOR_CHILD_FILES");
    test::ScriptedDialogs dialogs;
    ZCreateAppGlobals(q("MPFL"), 1);
    ZCopyRightCreate();
    ASSERT_TRUE(ZCoreDbsCreate());
    const dbschema::Login login = dbschema::loginFromEnvironment();
    dmdCoreDbs()->dbsCore.open(path, login.user, login.password);
    ZMeetingAgesCreate();
    ZScreenTipProcCreate();
    ASSERT_TRUE(ZXlatCreate(false));
    bool failed = false;
    ZLoadCurrentMeeting(qEnvironmentVariableIntValue("EIF_MONITOR_CHILD_MEETING"), failed);
    ASSERT_FALSE(failed);
    cm.ELEC_TIME_MODE = eifTimeTronics;
    const QString exportFolder = QDir::homePath() + q("/timer/setup/");
    ASSERT_TRUE(QDir().mkpath(exportFolder));
    ZRegWriteApp(kEifImportFolderKey, qEnvironmentVariable("EIF_MONITOR_CHILD_IMPORT"));
    ZRegWriteApp(kEifExportFolderKey, exportFolder);
    // The parent lets both PCs go on together at each step, so that they make the folder name at the
    // same moment and, once both have seen every file, store them at the same moment.
    const auto step = [](const char* done) {
        std::cout << done << std::endl;
        std::string go;
        std::getline(std::cin, go);
    };
    step("ready");
    ASSERT_TRUE(ZEifReadyForTransfer());
    eif::FolderMonitor monitor({ZEifImportFolder(), ZEifCopyFolder(eifCopyFolder), ZEifCopyFolder(eifReplacedFolder),
                                ZEifMeetingFolder()});
    monitor.loadKnownKeys();
    int loaded = monitor.poll().loaded;
    step("seen");
    // With a pace, the polls start on the wall clock's multiples of it, so that the two PCs poll in step.
    const int pace = qEnvironmentVariableIntValue("EIF_MONITOR_CHILD_PACE_MS");
    const bool linked = qEnvironmentVariableIntValue("EIF_MONITOR_CHILD_LINKED") == 1;
    const auto linkedRaces = [] {
        return ZSqlXlatI(QStringLiteral("select count(*) as NRECS from EIF_RACE where MEETINGNO=:M and STATUS=3"),
                         QStringLiteral("NRECS"), {{QStringLiteral("M"), cm.nMeetNo}});
    };
    int givingWay = 0;
    int longestGivingWay = 0;
    for (int poll = 0; poll < 1000 && (monitor.knownCount() < files || (linked && linkedRaces() < files)); ++poll) {
        if (pace > 0)
            QThread::msleep(ulong(pace - QDateTime::currentMSecsSinceEpoch() % pace));
        const eif::PollReport report = monitor.poll();
        loaded += report.loaded;
        givingWay = report.givenWay > 0 ? givingWay + 1 : 0;
        longestGivingWay = std::max(longestGivingWay, givingWay);
    }
    std::cout << "folder " << ZEifMeetingFolderCode().toStdString() << " loaded " << loaded << " gave way "
              << longestGivingWay << std::endl;
    EXPECT_EQ(monitor.knownCount(), files);
    if (linked)
        EXPECT_EQ(linkedRaces(), files);
    EXPECT_TRUE(dialogs.allUsed());
    ZXlatFree();
    ZScreenTipProcFree();
    ZMeetingAgesFree();
    ZCoreDbsFree();
    ZCopyRightFree();
    ZFreeAppGlobals();
}

// Two PCs, each with a home of its own, watch one import folder of one meeting without a prefix filter:
// every file is stored exactly once, and neither PC shows a message, about the folder name either.
TEST_F(MonitorTest, TwoPcsOnOneImportFolderStoreEveryFileOnce)
{
    const int files = 20;
    setStoredFolder(QVariant());
    for (int k = 1; k <= files; ++k)
        post(q("Race ") + QString::number(k) + q(".txt"), timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n"), k);
    TwoPcs run;
    ASSERT_NO_FATAL_FAILURE(runTwoPcs(files, {}, run));
    EXPECT_EQ(run.loaded, files);
    EXPECT_EQ(races(), files);
    EXPECT_EQ(count("select count(distinct FILE_NAME) from EIF_RACE where MEETINGNO = :M"), files);
    EXPECT_EQ(ranks(), 2 * files);
}

// A burst of files of finals whose names give heat 1 (the link moves each race to the final's heat 0),
// several files to one final, posted at once to two PCs: each is stored once and linked, and neither PC
// shows a box, also where their links of one final's races meet. Then files posted to two PCs that poll in
// step: after giving way to each other once, one of them stores the file at the next poll.
TEST_F(MonitorTest, TwoPcsStoreAndLinkEveryFileOnceAlsoWhereTheLinkMovesItsHeatOrTheyPollInStep)
{
    setStoredFolder(QVariant());
    if (!moveToServer())
        GTEST_SKIP() << "the Firebird server cannot start: " << server->reason().toStdString();
    const struct {
        const char* name;
        int files;
        int paceMs;
    } cases[] = {{"a burst of finals", 40, 0}, {"in step", 20, 300}};
    const char* const finals[] = {"3.1 200m F19", "4.1 800m M19", "5.1 100m M19"};
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 1; k <= c.files; ++k)
            post(QString::fromLatin1(finals[k % 3]) + q(";") + q(c.name).left(1) + QString::number(k) + q(".txt"),
                 timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n"), k);
        stored += c.files;
        TwoPcs run;
        ASSERT_NO_FATAL_FAILURE(runTwoPcs(stored,
                                          {{q("EIF_MONITOR_CHILD_LINKED"), q("1")},
                                           {q("EIF_MONITOR_CHILD_PACE_MS"), QString::number(c.paceMs)}},
                                          run));
        EXPECT_EQ(run.loaded, c.files);
        EXPECT_EQ(races(), stored);
        EXPECT_EQ(count("select count(distinct FILE_NAME) from EIF_RACE where MEETINGNO = :M"), stored);
        EXPECT_EQ(count("select count(*) from EIF_RACE where MEETINGNO = :M and STATUS = 3 and PROGRAM_PROGNO > 0"
                        " and C_HEAT = 0"),
                  stored);
        EXPECT_EQ(ranks(), 2 * stored);
        if (c.paceMs > 0)
            for (const int run_ : run.longestGivingWay)
                EXPECT_LE(run_, 3);
    }
}

void MonitorTest::runTwoPcs(int files, const std::vector<std::pair<QString, QString>>& settings, TwoPcs& run)
{
    QTemporaryDir homes[2];
    QProcess pcs[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(homes[i].isValid());
        ASSERT_TRUE(QDir().mkpath(homes[i].path() + q("/settings")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(q("HOME"), homes[i].path());
        env.insert(q("TOLBEK_SETTINGS_DIR"), homes[i].path() + q("/settings"));
        env.insert(q("TOLBEK_MARKER_DIR"), homes[i].path() + q("/settings"));
        env.insert(q("EIF_MONITOR_CHILD_DB"), m_childDb.isEmpty() ? path : m_childDb);
        if (!m_childDb.isEmpty()) {
            env.insert(q("ISC_USER"), server->user());
            env.insert(q("ISC_PASSWORD"), server->password());
        }
        env.insert(q("EIF_MONITOR_CHILD_MEETING"), QString::number(demo.meetingNo));
        env.insert(q("EIF_MONITOR_CHILD_IMPORT"), importFolder());
        env.insert(q("EIF_MONITOR_CHILD_FILES"), QString::number(files));
        env.insert(q("QT_QPA_PLATFORM"), q("offscreen"));
        for (const auto& [key, value] : settings)
            env.insert(key, value);
        pcs[i].setProcessEnvironment(env);
        pcs[i].setProcessChannelMode(QProcess::MergedChannels);
        pcs[i].start(QCoreApplication::applicationFilePath(),
                     {q("--gtest_also_run_disabled_tests"), q("--gtest_filter=MonitorChild.DISABLED_WatchesUntilItKnowsEveryFile")});
    }
    QString output[2];
    for (const char* step : {"ready", "seen"}) {
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(pcs[i].waitForStarted(60000));
            while (!output[i].contains(q(step)) && pcs[i].waitForReadyRead(120000))
                output[i] += QString::fromLocal8Bit(pcs[i].readAll());
            ASSERT_TRUE(output[i].contains(q(step))) << output[i].toStdString();
        }
        // Written out to both before either is waited for, so that they go on together.
        for (QProcess& pc : pcs)
            pc.write("go\n");
        for (QProcess& pc : pcs)
            pc.waitForBytesWritten(10000);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(pcs[i].waitForFinished(300000));
        output[i] += QString::fromLocal8Bit(pcs[i].readAll());
        SCOPED_TRACE(output[i].toStdString());
        EXPECT_EQ(pcs[i].exitCode(), 0);
        const QRegularExpressionMatch said =
            QRegularExpression(q("folder (\\S+) loaded (\\d+) gave way (\\d+)")).match(output[i]);
        EXPECT_TRUE(said.hasMatch());
        EXPECT_EQ(said.captured(1), storedFolder());
        run.loaded += said.captured(2).toInt();
        run.longestGivingWay[i] = said.captured(3).toInt();
    }
}

}  // namespace
