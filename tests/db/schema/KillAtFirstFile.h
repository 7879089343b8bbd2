// Killing a process the moment its first file appears in a folder: inside its work, where it has just begun to write.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <functional>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace test {

// Watches the folder, calls `start` (which starts the process) and kills the process the moment a file is made in
// the folder, or two minutes after the start; true when a file was made.
inline bool killAtItsFirstFile(QProcess& process, const QString& folder, const std::function<void()>& start)
{
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0)
        return false;
    if (inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE) < 0) {
        close(watch);
        return false;
    }
    start();
    pollfd created{watch, POLLIN, 0};
    const int events = poll(&created, 1, 120000);
    process.kill();
    process.waitForFinished(120000);
    close(watch);
    return events == 1;
}

}  // namespace test
