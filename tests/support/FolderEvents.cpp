// The files made in a folder or renamed into it, read from inotify.
#include "support/FolderEvents.h"

#include <QFile>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace test {

FolderEvents::FolderEvents(const QString& folder)
{
    // Non-blocking, so a read can never hang the test; close-on-exec keeps the descriptor out of
    // programs the test starts.
    m_fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) < 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

FolderEvents::~FolderEvents()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString FolderEvents::next(int milliseconds)
{
    // One read can bring several events, so names left from an earlier call are handed out before
    // the kernel is asked again.
    if (m_names.empty() && m_fd >= 0) {
        pollfd ready{m_fd, POLLIN, 0};
        if (::poll(&ready, 1, milliseconds) == 1) {
            alignas(inotify_event) char buffer[64 * 1024];
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            // A failed read gives -1 and the loop is skipped.
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0)
                    m_names.push_back(QFile::decodeName(event->name));
                // Records vary in length: with a 16-byte header and a name padded to 16 bytes, the
                // next one starts 32 bytes on.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }
    if (m_names.empty())
        return {};
    QString name = m_names.front();
    m_names.pop_front();
    return name;
}

}  // namespace test
