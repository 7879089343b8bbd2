// How fast the folder monitor brings result files into the database, on the embedded engine: one 10-line
// file from the tick that finds it complete to its rows committed, 500 files posted at once, and a tick
// over a folder of 5000 files that are all loaded already.
#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "db/schema/MeetingSchema.h"
#include "eif/monitor/EIF_Monitor.h"
#include "frame/ZAppGlobals.h"
#include "frame/ui/ZForms.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString str(const char* text) { return QString::fromLatin1(text); }

const QDateTime kPosted(QDate(2026, 5, 2), QTime(9, 0));

// A Time-Tronics file of ten result lines.
QByteArray tenLineFile()
{
    QByteArray bytes = "1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n";
    for (int i = 1; i <= 10; ++i)
        bytes += QByteArray::number(i) + '\t' + QByteArray::number(i) + "\t10." + QByteArray::number(10 + i) + "\r\n";
    return bytes;
}

void post(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.flush();
        file.setFileTime(kPosted, QFileDevice::FileModificationTime);
    }
}

// The demo meeting in a fresh database as the current meeting, in Time-Tronics mode, with its folders.
class Meeting {
public:
    Meeting()
    {
        const dbschema::Login login = dbschema::loginFromEnvironment();
        const QString path = m_dir.filePath(str("bench.fdb"));
        dbschema::createMeetingDatabase(path, login);
        const dbschema::DemoMeeting demo = dbschema::addDemoMeeting(path, login);
        ZCreateAppGlobals(str("MPFL"), 1);
        ZCopyRightCreate();
        ZCoreDbsCreate();
        dmdCoreDbs()->dbsCore.open(path, login.user, login.password);
        ZMeetingAgesCreate();
        ZXlatCreate(false);
        bool failed = false;
        ZLoadCurrentMeeting(demo.meetingNo, failed);
        cm.ELEC_TIME_MODE = 1;
        ok = !failed;
    }
    ~Meeting()
    {
        ZXlatFree();
        ZMeetingAgesFree();
        ZCoreDbsFree();
        ZCopyRightFree();
        ZFreeAppGlobals();
    }
    // Fresh folders for a monitor.
    eif::MonitorFolders folders(const QString& name)
    {
        const QString root = m_dir.filePath(name) + QLatin1Char('/');
        eif::MonitorFolders folders{root + str("in/"), root + str("Copy/"), root + str("Replaced/"), root};
        for (const QString& folder : {folders.importFolder, folders.copyFolder, folders.replacedFolder})
            QDir().mkpath(folder);
        return folders;
    }
    bool ok = false;

private:
    QTemporaryDir m_dir;
};

void BM_OneFileFromStableTickToCommitted(benchmark::State& state)
{
    Meeting meeting;
    eif::FolderMonitor monitor(meeting.folders(str("one")));
    monitor.loadKnownKeys();
    const QByteArray bytes = tenLineFile();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        post(monitor.folders().importFolder + str("1.1 100m M19;run %1.txt").arg(++n), bytes);
        monitor.poll();  // sees it
        state.ResumeTiming();
        if (monitor.poll().loaded != 1)
            state.SkipWithError("the file was not loaded");
    }
}
BENCHMARK(BM_OneFileFromStableTickToCommitted)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_FiveHundredFilesQueuedToCommitted(benchmark::State& state)
{
    Meeting meeting;
    const QByteArray bytes = tenLineFile();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eif::FolderMonitor monitor(meeting.folders(str("many%1").arg(++round)));
        monitor.loadKnownKeys();
        for (int i = 1; i <= 500; ++i)
            post(monitor.folders().importFolder + str("%1 100m M19.txt").arg(round * 1000 + i), bytes);
        monitor.poll();
        state.ResumeTiming();
        if (monitor.poll().loaded != 500)
            state.SkipWithError("not every file was loaded");
    }
}
BENCHMARK(BM_FiveHundredFilesQueuedToCommitted)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TickOverFiveThousandKnownFiles(benchmark::State& state)
{
    Meeting meeting;
    eif::FolderMonitor monitor(meeting.folders(str("known")));
    const QByteArray bytes = tenLineFile();
    // The 5000 files and their stored rows, written straight in one transaction.
    {
        fb::Transaction tx(dmdCoreDbs()->dbsCore, fb::TxParams::modify());
        fb::Scope scope(tx);
        fb::Statement insert(tx, str("insert into EIF_RACE (RACENO, MEETINGNO, FILE_NAME, FILE_DATE_TIME, FILE_SIZE,"
                                     " STATUS, MATCH, PROGRAM_PROGNO) values (:R, :M, :N, :D, :S, 0, 0, 0)"));
        const QString stamp = kPosted.toString(str("yyyy/MM/dd HH:mm.ss"));
        for (int i = 1; i <= 5000; ++i) {
            const QString name = str("%1 100m M19.txt").arg(i);
            post(monitor.folders().importFolder + name, bytes);
            insert.execute({{str("R"), 1000000 + i}, {str("M"), cm.nMeetNo}, {str("N"), name}, {str("D"), stamp},
                            {str("S"), bytes.size()}});
        }
        scope.commit();
    }
    ZCmtTscView();
    monitor.loadKnownKeys();
    const qint64 first = [&] {
        QElapsedTimer timer;
        timer.start();
        monitor.poll();
        return timer.elapsed();
    }();
    for (auto _ : state) {
        const eif::PollReport report = monitor.poll();
        if (report.loaded != 0 || report.waiting != 0)
            state.SkipWithError("a known file was taken for a new one");
    }
    state.counters["first_tick_ms"] = double(first);
}
BENCHMARK(BM_TickOverFiveThousandKnownFiles)->Unit(benchmark::kMillisecond);

}  // namespace
