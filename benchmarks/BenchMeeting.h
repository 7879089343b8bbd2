// What the benchmarks of the timing exchange share: a Time-Tronics result file, posting a file with a fixed time
// stamp or one of its own, the process's CPU time, the monitor's ticks at the program's pace, the demo meeting as the
// current meeting with fresh folders for a monitor, and a count of the boxes the routines show.
#pragma once

#include "BenchCount.h"
#include "BenchRun.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbsConnect.h"
#include "db/schema/MeetingSchema.h"
#include "eif/monitor/EIF_Monitor.h"
#include "eif/readers/EifCodes.h"
#include "eif/monitor/EIF_MonitorWorker.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZIniFile.h"
#include "frame/ui/ZForms.h"
#include "model/DefaultAges.h"
#include "model/DmTolbekXlat.h"
#include "model/MeetingGlobals.h"
#include "frame/Zstring.h"
#include "platform/Dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

namespace bench {

// A Time-Tronics file of ten result lines.
inline QByteArray tenLineFile()
{
    QByteArray bytes = "1\t10 : +1.2 m/s\tx\tx\t02/05/2026 - 09:00:12\r\nunread\r\n";
    for (int i = 1; i <= 10; ++i)
        bytes += QByteArray::number(i) + '\t' + QByteArray::number(i) + "\t10." + QByteArray::number(10 + i) + "\r\n";
    return bytes;
}

inline const QDateTime kPosted(QDate(2026, 5, 2), QTime(9, 0));

inline void post(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.flush();
        file.setFileTime(kPosted, QFileDevice::FileModificationTime);
    }
}

// Writes the file whole with the time stamp, as the timing system saves it (again); false when it could not.
inline bool postAt(const QString& path, const QByteArray& bytes, const QDateTime& stamp)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
           && file.setFileTime(stamp, QFileDevice::FileModificationTime);
}

// The CPU time of this process (the embedded engine's work included), in milliseconds.
inline double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

inline constexpr qint64 kTickMs = 3000;  // the monitor's timer in the program

// The monitor's ticks at the program's pace, its clock (now) moved on by kTickMs before each, until done says so after a
// tick, at most maxTicks of them: the CPU milliseconds of those ticks; none when done never said so. Their
// instructions are counted under the label given, where the run counts them.
inline std::optional<double> tickUntil(eif::FolderMonitor& monitor, qint64& now,
                                       const std::function<bool(const eif::PollReport&)>& done, int maxTicks = 5,
                                       const CountLabel& count = {})
{
    double ms = 0;
    for (int ticks = 0; ticks < maxTicks; ++ticks) {
        now += kTickMs;
        if (count.counted())
            beginCount();
        const double start = cpuMs();
        const eif::FolderMonitor::Tick tick = monitor.tick();
        ms += cpuMs() - start;
        if (count.counted())
            endCount();
        if (done(tick.report)) {
            count.dump();
            return ms;
        }
    }
    count.dump();
    return std::nullopt;
}

// The demo meeting in a fresh database file of the folder (a folder of its own when none is given) as the
// current meeting, in Time-Tronics mode, with settings of its own. The module reaches the file under the
// name nameOf gives (a server's name for it), with the login and the call limit (none unless given). What
// extend adds to the meeting (more events, heats, athletes) is written before the meeting is loaded.
class Meeting {
public:
    using Extend = std::function<void(fb::Connection&, int meetingNo)>;
    explicit Meeting(const QString& folder = {}, const std::function<QString(const QString&)>& nameOf = {},
                     const dbschema::Login& login = dbschema::loginFromEnvironment(), int callLimitMs = 0,
                     const Extend& extend = {})
    {
        qputenv("TOLBEK_SETTINGS_DIR", QFile::encodeName(m_settings.path()));
        qputenv("TOLBEK_MARKER_DIR", QFile::encodeName(m_settings.path()));
        m_path = QDir(folder.isEmpty() ? m_dir.path() : folder).filePath(str("bench.fdb"));
        dbschema::createMeetingDatabase(m_path, login);
        const dbschema::DemoMeeting demo = dbschema::addDemoMeeting(m_path, login);
        if (extend) {
            fb::Connection own;
            own.open(m_path, login.user, login.password);
            extend(own, demo.meetingNo);
            own.close();
        }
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
    }
    ~Meeting()
    {
        eif::waitForMonitorWorkers();
        ZXlatFree();
        ZMeetingAgesFree();
        ZCoreDbsFree();
        ZCopyRightFree();
        ZFreeAppGlobals();
    }
    Meeting(const Meeting&) = delete;
    Meeting& operator=(const Meeting&) = delete;

    // Fresh folders for a monitor, in the meeting's own temporary folder or under the folder given.
    eif::MonitorFolders folders(const QString& name, const QString& under = {})
    {
        const QString root = QDir(under.isEmpty() ? m_dir.path() : under).filePath(name) + QLatin1Char('/');
        eif::MonitorFolders folders{root + str("in/"), root + str("Copy/"), root + str("Replaced/"), root};
        for (const QString& f : {folders.importFolder, folders.copyFolder, folders.replacedFolder})
            QDir().mkpath(f);
        return folders;
    }
    const QString& path() const { return m_path; }
    bool ok = false;

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_dir;
    QString m_path;
};

// The demo meeting with the bench program added (extend), in Finish Lynx mode, in the folder given (none: a temporary
// one of its own); false after the benchmark was told that it did not load.
inline bool openLynxMeeting(std::optional<Meeting>& meeting, benchmark::State& state, const Meeting::Extend& extend,
                            const QString& folder = {})
{
    meeting.reset();
    meeting.emplace(folder, nullptr, dbschema::loginFromEnvironment(), 0, extend);
    cm.ELEC_TIME_MODE = eif::ModeFinishLynx;
    if (!meeting->ok)
        fail(state, str("the meeting did not load"));
    return meeting->ok;
}

// A host that shows no form, file choice, beep or window; what it answers to a box is its own.
class QuietDialogs : public ui::DialogHost {
public:
    int exec(QDialog&) override { return 0; }
    QString chooseFile(const ui::FileRequest&) override { return {}; }
    void beep(ui::BoxKind) override {}
    void window(const ui::WindowEvent&) override {}
    void processEvents() override {}
};

// Counts what the routines would show, answering each box with its default button. A run in which they
// showed anything (a file that could not be read as it should, a refusal, a failure) measured something
// else than the normal path.
class CountingDialogs final : public QuietDialogs {
public:
    ui::Button box(const ui::BoxRequest& request) override
    {
        if (first.isEmpty())
            first = request.text;
        ++boxes;
        return request.defaultButton;
    }

    int boxes = 0;
    QString first;
};

// Installs the counting host for the benchmark's life.
class Shown {
public:
    Shown()
    {
        auto host = std::make_unique<CountingDialogs>();
        m_host = host.get();
        ui::installDialogs(std::move(host));
    }
    ~Shown() { ui::installDialogs(nullptr); }
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;
    // False, with the benchmark failed, when anything was shown.
    bool nothing(benchmark::State& state) const
    {
        if (m_host->boxes == 0)
            return true;
        fail(state, str("a box was shown: ") + m_host->first.left(200));
        return false;
    }

private:
    CountingDialogs* m_host = nullptr;
};

}  // namespace bench
