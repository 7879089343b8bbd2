// How long the screen stops answering while the folder monitor works: the longest gap of a timer that
// fires every few milliseconds on the screen's thread, while 100 result files arrive at once, while the
// network to the database server is silent, and while another connection holds the meeting's row. The
// silent network runs with a call limit of 2 s and a connect timeout of 3 s (not 30 s and 15 s), so that
// a stall it causes shows within a short run.
#include "FbTestServer.h"
#include "TcpProxy.h"
#include "db/ZCoreDbs.h"
#include "db/ZDbsConnect.h"
#include "db/schema/MeetingSchema.h"
#include "eif/monitor/ui/EIF_ParseAndLoad.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZIniFile.h"
#include "frame/ui/ZForms.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

QString str(const char* text) { return QString::fromLatin1(text); }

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
        file.setFileTime(QDateTime(QDate(2026, 5, 2), QTime(9, 0)), QFileDevice::FileModificationTime);
    }
}

// The longest gap between two beats of a 5 ms timer on this thread while the event loop runs, until done()
// holds or the time is up; in milliseconds.
qint64 longestGap(const std::function<bool()>& done, qint64 limitMs)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (done() || now > limitMs)
            loop.quit();
    });
    beat.start();
    loop.exec();
    return longest;
}

// The demo meeting as the current meeting in Time-Tronics mode, in a database file of the folder, which
// the module reaches under its name (the file itself or a server's name for it).
class Meeting {
public:
    // The call limit is the program's default unless given.
    explicit Meeting(const QString& folder, const std::function<QString(const QString&)>& nameOf = {},
                     const dbschema::Login& login = dbschema::loginFromEnvironment(),
                     int callLimitMs = kDbsDefaultCallTimeLimit * 1000)
    {
        qputenv("TOLBEK_SETTINGS_DIR", QFile::encodeName(m_settings.path()));
        qputenv("TOLBEK_MARKER_DIR", QFile::encodeName(m_settings.path()));
        m_path = QDir(folder).filePath(str("bench.fdb"));
        dbschema::createMeetingDatabase(m_path, login);
        const dbschema::DemoMeeting demo = dbschema::addDemoMeeting(m_path, login);
        ZCreateAppGlobals(str("MPFL"), 1);
        ZCopyRightCreate();
        ZRegWriteApp(kDbsConnectTimeoutKey, str("3"));
        ZCoreDbsCreate();
        fb::Connection& connection = dmdCoreDbs()->dbsCore;
        connection.setConnectTimeout(3);
        connection.setCallTimeLimit(callLimitMs);
        connection.open(nameOf ? nameOf(m_path) : m_path, login.user, login.password);
        ZMeetingAgesCreate();
        ZXlatCreate(false);
        bool failed = false;
        ZLoadCurrentMeeting(demo.meetingNo, failed);
        cm.ELEC_TIME_MODE = 1;
        ok = !failed;
        const QString root = m_dir.path() + str("/meeting/");
        m_folders = {root + str("in/"), root + str("Copy/"), root + str("Replaced/"), root};
        for (const QString& f : {m_folders.importFolder, m_folders.copyFolder, m_folders.replacedFolder})
            QDir().mkpath(f);
    }
    ~Meeting()
    {
        ZXlatFree();
        ZMeetingAgesFree();
        ZCoreDbsFree();
        ZCopyRightFree();
        ZFreeAppGlobals();
    }
    // The monitor panel switched on, ticking every 100 ms so that the figures come quickly.
    std::unique_ptr<TfrmEIF_ParseAndLoad> panel()
    {
        auto form = std::make_unique<TfrmEIF_ParseAndLoad>(m_folders);
        form->monitor().loadKnownKeys();
        form->monitorOn();
        form->tmrMonitorFiles->setInterval(100);
        return form;
    }
    const eif::MonitorFolders& folders() const { return m_folders; }
    const QString& path() const { return m_path; }
    bool ok = false;

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_dir;
    QString m_path;
    eif::MonitorFolders m_folders;
};

void BM_ScreenStallWhileHundredFilesArrive(benchmark::State& state)
{
    QTemporaryDir dir;
    Meeting meeting(dir.path());
    for (auto _ : state) {
        xEifFilesLoadedCount = 0;
        auto form = meeting.panel();
        for (int i = 1; i <= 100; ++i)
            post(meeting.folders().importFolder + str("%1 100m M19.txt").arg(i), tenLineFile());
        const qint64 gap = longestGap([] { return xEifFilesLoadedCount >= 100; }, 120000);
        state.counters["longest_gap_ms"] = double(gap);
        state.counters["loaded"] = xEifFilesLoadedCount;
    }
}
BENCHMARK(BM_ScreenStallWhileHundredFilesArrive)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ScreenStallWhileTheNetworkIsSilent(benchmark::State& state)
{
    fbtest::TestServer server;
    if (!server.ok()) {
        state.SkipWithError("the Firebird server cannot start");
        return;
    }
    fbtest::TcpProxy proxy(server.port());
    Meeting meeting(server.folder(), [&](const QString& path) { return proxy.remoteName(path); },
                    dbschema::Login{server.user(), server.password()}, 2000);
    for (auto _ : state) {
        xEifFilesLoadedCount = 0;
        auto form = meeting.panel();
        for (int i = 1; i <= 3; ++i)
            post(meeting.folders().importFolder + str("%1 100m M19.txt").arg(i), tenLineFile());
        longestGap([] { return xEifFilesLoadedCount >= 3; }, 60000);
        for (int i = 4; i <= 5; ++i)
            post(meeting.folders().importFolder + str("%1 100m M19.txt").arg(i), tenLineFile());
        proxy.silence();
        const qint64 gap = longestGap([] { return false; }, 12000);
        proxy.resume();
        state.counters["longest_gap_ms"] = double(gap);
        form.reset();
    }
}
BENCHMARK(BM_ScreenStallWhileTheNetworkIsSilent)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ScreenStallWhileAnotherConnectionHoldsTheMeetingRow(benchmark::State& state)
{
    QTemporaryDir dir;
    Meeting meeting(dir.path());
    const dbschema::Login login = dbschema::loginFromEnvironment();
    fb::Connection otherPc;
    otherPc.open(meeting.path(), login.user, login.password);
    for (auto _ : state) {
        xEifFilesLoadedCount = 0;
        fb::Transaction holding(otherPc, fb::TxParams::modify());
        holding.start();
        fb::execute(holding, str("update MEETING set DESCRIPTION = DESCRIPTION where MEETINGNO = :M"),
                    {{str("M"), cm.nMeetNo}});
        auto form = meeting.panel();
        post(meeting.folders().importFolder + str("1 100m M19.txt"), tenLineFile());
        const qint64 gap = longestGap([] { return xEifFilesLoadedCount >= 1; }, 15000);
        state.counters["longest_gap_ms"] = double(gap);
        state.counters["stored"] = xEifFilesLoadedCount;
        holding.rollback();
    }
}
BENCHMARK(BM_ScreenStallWhileAnotherConnectionHoldsTheMeetingRow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
