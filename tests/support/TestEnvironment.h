// Test fixtures for the process-wide seams: a settings folder of its own, a fixed clock, the embedded engine's lock
// folder of a test program.
#pragma once

#include "platform/Clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QTemporaryDir>
#include <optional>
#include <sys/resource.h>

namespace test {

// The variable in which a test program names the lock folder it made for itself: a test program it starts finds the
// same folder in FIREBIRD_LOCK and keeps it.
inline constexpr char kParentEngineLocksVariable[] = "TOLBEK_TEST_PARENT_ENGINE_LOCKS";

// The embedded engine's lock folder (FIREBIRD_LOCK) of a test program and of every process it starts, made for it and
// removed at its end. A process killed while it holds a mutex of the engine's shared memory holds up every process
// that uses the same lock folder until all of them have ended; CTest runs each test in a process of its own (and kills
// one at its time limit), so a kill inside the engine holds up no other test. A test program that a test started (the
// variable above names the folder in FIREBIRD_LOCK) keeps its parent's folder, as they open the same databases.
class OwnEngineLocks {
public:
    OwnEngineLocks();
    OwnEngineLocks(const OwnEngineLocks&) = delete;
    OwnEngineLocks& operator=(const OwnEngineLocks&) = delete;

private:
    std::optional<QTemporaryDir> m_dir;
};

// Sets an environment variable for the lifetime of the object and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    QByteArray m_name;
    std::optional<QByteArray> m_old;
};

// A fresh temporary folder used as the settings folder (and the marker folder).
class TempSettings {
public:
    TempSettings();
    QString folder() const { return m_dir.path() + '/'; }

private:
    QTemporaryDir m_dir;
    ScopedEnv m_settings;
    ScopedEnv m_markers;
};

// Holds "now" at a set time until destroyed; set() moves it.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& now);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void set(const QDateTime& now);

private:
    std::shared_ptr<QDateTime> m_now;
    std::unique_ptr<platform::Clock> m_previous;
};

// Writes beyond this many bytes fail (as on a full disk) while the object lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

}  // namespace test
