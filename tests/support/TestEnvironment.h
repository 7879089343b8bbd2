// Test fixtures for the process-wide seams: a settings folder of its own, a fixed clock.
#pragma once

#include "platform/Clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QTemporaryDir>
#include <optional>
#include <sys/resource.h>

namespace test {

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
