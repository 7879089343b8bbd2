// Tests of the folder monitor: which names it takes, that a file loads only when complete and only once,
// copies and replacement names, one transaction per file, failures retried and reported once, files that
// are no text, and the three timing systems end to end against the demo meeting.
#include "MonitorFixture.h"

#include "db/schema/MeetingSchema.h"
#include "eif/import/EIF_Globals.h"
#include "eif/import/EIF_Link.h"
#include "eif/readers/EifCodes.h"
#include "eif/readers/EifReaders.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"

#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

// The child of the kill tests: a monitor of the meeting the parent names polls until it is killed.
TEST(MonitorChild, DISABLED_PollsUntilKilled)
{
    const QString path = qEnvironmentVariable("EIF_MONITOR_CHILD_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "run only by the kill tests";
    test::ScriptedDialogs dialogs;
    ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
    ZCopyRightCreate();
    ASSERT_TRUE(ZCoreDbsCreate());
    const dbschema::Login login = dbschema::loginFromEnvironment();
    dmdCoreDbs()->dbsCore.open(path, login.user, login.password);
    ZMeetingAgesCreate();
    bool failed = false;
    ZLoadCurrentMeeting(qEnvironmentVariableIntValue("EIF_MONITOR_CHILD_MEETING"), failed);
    ASSERT_FALSE(failed);
    ASSERT_TRUE(ZXlatCreate(false));
    cm.ELEC_TIME_MODE = qEnvironmentVariableIntValue("EIF_MONITOR_CHILD_MODE");
    eif::FolderMonitor monitor({ZEifImportFolder(), ZEifCopyFolder(eifCopyFolder), ZEifCopyFolder(eifReplacedFolder),
                                ZEifMeetingFolder()});
    monitor.loadKnownKeys();
    for (int i = 0; i < 3; ++i)
        monitor.poll();
    ADD_FAILURE() << "the monitor should have been killed before it ended";
}

using test::MonitorTest;

QString q(const char* text) { return QString::fromLatin1(text); }
QByteArray b(const char* text) { return QByteArray(text); }

// A Time-Tronics file for heat 1 of sequence 1 with the given result lines (line 2 is not read).
QByteArray timeTronics(const char* lines)
{
    return b("1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n") + b(lines);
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

    EXPECT_EQ(eif::storedFileName(q("1.1 100m M19.txt")), q("1.1 100m M19.txt"));
    const QString longName = QString(70, QLatin1Char('n')) + q(".lif");
    const QString stored = eif::storedFileName(longName);
    EXPECT_EQ(stored.size(), eif::kFileNameWidth);
    EXPECT_TRUE(stored.endsWith(q(".lif")));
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
         b("SprintTimer\nHeat 1, 02 May 2026 10:00:05, x\n1,L4,24.523\n2,L5,25.601\n"), 3, 0, "",
         {{1, 4, q("24.523"), 0}, {2, 5, q("25.601"), 0}}},
        {eifFinishLynx, "005-1-0.LIF",
         b("5,1,0,Boys 100,+0.4,m/s,,,,100,11:00:03.1\r\n1,7,4,A,B,C,11.02\r\nDQ,8,5,A,B,C,DQ\r\n"), 5, 0, "+0.4",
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
    post(name, timeTronics("1\t3\t10.52\r\n"), 10);
    ASSERT_EQ(settle(*monitor).loaded, 1);
    // Number 3 is taken in Replaced/ already, so the second re-post gets 4.
    QFile stray(replacedFolder() + q("1.1 100m M19 (3).txt"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    const struct {
        const char* posted;
        int second;
        int copyNo;
    } reposts[] = {{"1.1 100m M19.txt", 20, 2}, {"1.1 100M m19.TXT", 30, 4}};  // another case is the same name
    for (const auto& r : reposts) {
        SCOPED_TRACE(r.posted);
        QFile::remove(importFolder() + name);
        QFile::remove(importFolder() + q("1.1 100M m19.TXT"));
        const QByteArray bytes = timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n");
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
    EXPECT_EQ(races(), 3);
}

TEST_F(MonitorTest, RepostKilledBeforeItsCommitLeavesNoCopyAndTakesNoNumber)
{
    const QString name = q("1.1 100m M19.txt");
    {
        auto monitor = makeMonitor();
        post(name, timeTronics("1\t3\t10.52\r\n"), 10);
        ASSERT_EQ(settle(*monitor).loaded, 1);
    }
    const QByteArray repost = timeTronics("1\t3\t10.52\r\n2\t4\t10.61\r\n");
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
    QString reason;
    ASSERT_TRUE(monitor->lock(reason));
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
    const QByteArray header = b("1,1,1,Boys 100,+0.4,m/s,,,,100,11:00:03.1\r\n1,7,4,A,B,C,11.02\r\n");
    post(q("001-2-01.lif"), header, 10);
    post(q("001-1-01.lif"), header, 10);
    post(q("001-3-01.lif"), header, 10);  // no third round: left for the operator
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
    monitor->poll();
    for (const auto& c : cases)
        dialogs.expectPrefix(q("The file \"") + q(c.name) + q("\" in the import folder is not a result file:"));
    const eif::PollReport report = monitor->poll();
    EXPECT_EQ(report.refused, 4);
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

TEST_F(MonitorTest, NameLongerThanItsColumnIsStoredCutWithItsExtension)
{
    setMode(eifFinishLynx);
    auto monitor = makeMonitor();
    const QString name = q("005-1-0 ") + QString(60, QLatin1Char('x')) + q(".lif");
    post(name, b("5,1,0,Boys 100,+0.4,m/s,,,,100,11:00:03.1\r\n1,7,4,A,B,C,11.02\r\n"), 10);
    const eif::PollReport report = settle(*monitor);
    ASSERT_EQ(report.loaded, 1);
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
        for (size_t i = 0; i < stored.size(); ++i) {
            const QStringList fields = eif::lynxFields(lines[qsizetype(i) + 1]);
            SCOPED_TRACE(lines[qsizetype(i) + 1].toStdString());
            EXPECT_EQ(stored[i].lane, fields.value(2).toInt());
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

}  // namespace
