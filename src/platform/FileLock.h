// An exclusive lock held on a lock file beside what it guards, shared by threads and processes alike.
#pragma once

#include <QString>
#include <chrono>

namespace platform {

// The kernel drops the lock when its holder ends, however it ends, so a lock file left behind by a
// process that no longer runs (empty, half-written or naming a dead process) is taken at once. The lock
// file itself stays: removing it would let a waiter and a newcomer lock two different files.
class FileLock {
public:
    enum class Result { Locked, Busy, Failed };

    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits up to timeout for the lock. Busy: another holder kept it all that time; Failed: the lock file
    // cannot be made or opened (the cause in errorString).
    Result lock(std::chrono::milliseconds timeout);
    void unlock();
    QString errorString() const { return m_error; }

private:
    QString m_path;
    int m_fd = -1;
    QString m_error;
};

}  // namespace platform
