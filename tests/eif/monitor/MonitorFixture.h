// A demo meeting as the current meeting with its transfer folders and an import folder in temporary
// folders, and helpers that post result files and read what the monitor stored.
#pragma once

#include "eif/EIF_FolderAndInfo.h"
#include "eif/EIF_Settings.h"
#include "eif/import/EIF_Link.h"
#include "eif/import/EIF_Store.h"
#include "eif/monitor/EIF_Monitor.h"
#include "eif/monitor/ui/EIF_ParseAndLoad.h"
#include "eif/readers/EifReaders.h"
#include "eif/ui/EifFixture.h"
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace test {

class MonitorTest : public EifTest {
protected:
    void SetUp() override
    {
        EifTest::SetUp();
        ASSERT_TRUE(ZEifEnsureMeetingFolder());
        ASSERT_TRUE(ZEifAssertImportFolders(true, true));
        ASSERT_TRUE(dialogs.allUsed());
        setMode(eifTimeTronics);
    }
    static QString q(const char* text) { return QString::fromLatin1(text); }

    void setMode(int mode) { cm.ELEC_TIME_MODE = mode; }
    QString copyFolder() const { return ZEifCopyFolder(eifCopyFolder); }
    QString replacedFolder() const { return ZEifCopyFolder(eifReplacedFolder); }
    eif::MonitorFolders folders() const
    {
        return {importFolder(), copyFolder(), replacedFolder(), ZEifMeetingFolder()};
    }
    // The name the import screen lists the next copy of the file under: its own, or the replaced copy's numbered one
    // where a file of that name was loaded before.
    QString nextCopyName(const QString& name)
    {
        const bool earlier = peek(q("select count(*) from EIF_RACE where MEETINGNO = :M and upper(FILE_NAME) = upper(:N)"),
                                  {{q("M"), cm.nMeetNo}, {q("N"), name}})
                                 .toInt()
                             > 0;
        return earlier ? eif::replacedName(replacedFolder(), name).name : name;
    }
    // How a note of the monitor opens on the next copy of the file: "The new copy "6.1 1500m M19 (2).txt"".
    QString newCopyOf(const QString& name) { return q("The new copy \"") + nextCopyName(name) + q("\""); }
    // A heat or final as the import screen lists it and the notes on copies name it: "6.1 1500m M19 (12:00)".
    static QString rowText(int programNo)
    {
        const TEifProgramInfo info = ZEifProgramInfo(programNo);
        return ZEifProgramText(info) + q(" (") + info.time + q(")");
    }
    // A monitor that knows the meeting's stored files.
    std::unique_ptr<eif::FolderMonitor> makeMonitor()
    {
        auto monitor = std::make_unique<eif::FolderMonitor>(folders(), [this] { return m_now; });
        monitor->loadKnownKeys();
        return monitor;
    }

    // Another program's drop of the index on (MEETINGNO, C_SEQ, C_HEAT), made again at once when makeAgain;
    // false when a statement the monitor keeps prepared still holds it.
    bool dropSeqHeatIndex(bool makeAgain = false)
    {
        try {
            poke(q("drop index EIF_RACE_SEQ_HEAT"));
            if (makeAgain)
                poke(q("create index EIF_RACE_SEQ_HEAT on EIF_RACE (MEETINGNO, C_SEQ, C_HEAT)"));
            return true;
        } catch (const fb::Error& error) {
            EXPECT_TRUE(error.hasGdsCode(335544453)) << error.what();  // isc_obj_in_use
            return false;
        }
    }

    // Stores a race of one line as a run that did not link it (ZEifStoreRace); its number.
    static int storeUnlinked(const char* name, const char* seqHeat, int sequence, int heat, const char* performance)
    {
        return storeUnlinked(name, seqHeat, sequence, heat, {performance});
    }
    // The same with a line for each performance, in lanes 3, 4, ... and placed in their order.
    static int storeUnlinked(const char* name, const char* seqHeat, int sequence, int heat,
                             std::initializer_list<const char*> performances)
    {
        TEifRaceRow row;
        row.fileName = QString::fromLatin1(name);
        row.fileDateTime = QString::fromLatin1("2026/05/02 09:00.10");
        // Its header gives no race time: it is told from other saves by its lines alone.
        row.fileInfo = ZEifMakeInfo(QString::fromLatin1(seqHeat), QString(), QString(), int(performances.size()), QString(), QString());
        row.cSeq = sequence;
        row.cHeat = heat;
        std::vector<eif::RankLine> lines;
        for (const char* performance : performances)
            lines.push_back({int(lines.size()) + 1, int(lines.size()) + 3, QString::fromLatin1(performance), 0, {}, {}});
        return ZEifStoreRace(row, lines).raceNo;
    }

    // Writes the file into the import folder with a time stamp of its own (seconds after a fixed moment).
    void post(const QString& name, const QByteArray& bytes, int second)
    {
        write(importFolder() + name, bytes, QIODevice::WriteOnly, second);
    }
    void append(const QString& name, const QByteArray& bytes, int second)
    {
        write(importFolder() + name, bytes, QIODevice::Append, second);
    }
    // Two polls: the first sees the file, the second finds it unchanged and loads it.
    eif::PollReport settle(eif::FolderMonitor& monitor)
    {
        monitor.poll();
        return monitor.poll();
    }
    // Posts the file and lets a monitor load and link it; the race number.
    int load(const char* name, const QByteArray& bytes, int second = 10)
    {
        auto monitor = makeMonitor();
        post(q(name), bytes, second);
        const eif::PollReport report = settle(*monitor);
        EXPECT_EQ(report.loaded, 1);
        refresh();
        return report.raceNos.empty() ? 0 : report.raceNos.front();
    }

    // Waits until the panel's worker is idle, the jobs it was at done and shown.
    static void settleWork(TfrmEIF_ParseAndLoad* form)
    {
        QSignalSpy shown(form, &TfrmEIF_ParseAndLoad::workShown);
        // A job's end may hand the worker the next (its rest after monitoring was switched off).
        while (form->working())
            ASSERT_TRUE(shown.wait(60000));
    }
    // One tick of the panel's timer, with its poll done and shown.
    static void tick(TfrmEIF_ParseAndLoad* form)
    {
        settleWork(form);
        QSignalSpy shown(form, &TfrmEIF_ParseAndLoad::workShown);
        form->tmrMonitorFilesTimer();
        ASSERT_TRUE(form->working());
        ASSERT_TRUE(shown.wait(60000));
    }

    void refresh()
    {
        if (dmdCoreDbs()->oTscView.isActive())
            ZCmtTscView();
    }
    int count(const char* sql) { return peek(q(sql), {{q("M"), demo.meetingNo}}).toInt(); }
    int races() { return count("select count(*) from EIF_RACE where MEETINGNO = :M"); }
    int ranks()
    {
        return count("select count(*) from EIF_RANK k join EIF_RACE r on r.RACENO = k.RACENO where r.MEETINGNO = :M");
    }
    QVariant raceColumn(int raceNo, const char* column)
    {
        return peek(q("select ") + q(column) + q(" from EIF_RACE where RACENO = :R"), {{q("R"), raceNo}});
    }
    // The race's result lines as committed, in the order they were stored.
    std::vector<eif::RankLine> rankRows(int raceNo)
    {
        fb::Transaction tx(other(), fb::TxParams::view());
        fb::Scope scope(tx);
        fb::Query rows(tx, q("select PLACE, ATH_OR_LANE, PERFORMANCE, DISQ_STATUS from EIF_RANK where RACENO = :R"
                             " order by RANKNO"),
                       {{q("R"), raceNo}});
        std::vector<eif::RankLine> lines;
        for (rows.first(); !rows.eof(); rows.next())
            lines.push_back({rows.asInt(q("PLACE")), rows.asInt(q("ATH_OR_LANE")), rows.asString(q("PERFORMANCE")),
                             rows.asInt(q("DISQ_STATUS"))});
        return lines;
    }
    // The values of a select's first column over its rows, for the race.
    QVariantList column(const QString& sql, int raceNo)
    {
        fb::Transaction tx(other(), fb::TxParams::view());
        fb::Scope scope(tx);
        fb::Query rows(tx, sql, {{q("R"), raceNo}});
        QVariantList values;
        for (const auto& row : rows.rows())
            values << row.at(0);
        return values;
    }
    // The values of a select's first row, for the race.
    QVariantList row(const QString& sql, int raceNo)
    {
        fb::Transaction tx(other(), fb::TxParams::view());
        fb::Scope scope(tx);
        const fb::Query rows(tx, sql, {{q("R"), raceNo}});
        return rows.isEmpty() ? QVariantList() : QVariantList(rows.rows().front().begin(), rows.rows().front().end());
    }
    int programOf(int seq, int heat)
    {
        return peek(q("select PROGRAMNO from PROGRAM where MEETINGNO = :M and SEQ = :S and HEATNO = :H"),
                    {{q("M"), demo.meetingNo}, {q("S"), seq}, {q("H"), heat}})
            .toInt();
    }

    // Arms a trigger of EIF_RACE that, where the condition holds, marks the moment in a transaction of its
    // own and keeps the statement busy; disarm() makes it let everything pass again.
    void armKillTrigger(const char* when, const char* condition)
    {
        poke(q("create table KILL_MARK (N integer)"));
        poke(q("create table KILL_ARMED (N integer)"));
        poke(q("insert into KILL_ARMED (N) values (1)"));
        poke(q("create trigger T_KILL_HERE for EIF_RACE ") + q(when) + q(" as declare i bigint = 0; begin")
             + q(" if ((") + q(condition) + q(") and exists (select 1 from KILL_ARMED)) then begin")
             + q("  in autonomous transaction do insert into KILL_MARK (N) values (1);")
             + q("  while (i < 100000000000) do i = i + 1;") + q(" end end"));
    }
    void disarm() { poke(q("delete from KILL_ARMED")); }
    // Runs a monitor of the meeting in a child process and kills it when the trigger marks; true when the
    // child was still at work there.
    bool pollInChildUntilMarked()
    {
        const KilledChild child = killChildWhenMarked(
            q("MonitorChild.DISABLED_PollsUntilKilled"),
            {{q("EIF_MONITOR_CHILD_DB"), path},
             {q("EIF_MONITOR_CHILD_MEETING"), QString::number(demo.meetingNo)},
             {q("EIF_MONITOR_CHILD_MODE"), QString::number(cm.ELEC_TIME_MODE)}},
            [this] { return peek(q("select count(*) from KILL_MARK")).toInt() > 0; });
        if (!child.started)
            return false;
        EXPECT_TRUE(child.reached && child.stillRunning) << child.output.toStdString();
        disarm();
        refresh();
        return child.reached && child.stillRunning;
    }

    qint64 m_now = 0;

private:
    static void write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode, int second)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(mode));
        ASSERT_EQ(file.write(bytes), bytes.size());
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 5, 2), QTime(9, 0)).addSecs(second),
                                     QFileDevice::FileModificationTime));
    }
};

}  // namespace test
