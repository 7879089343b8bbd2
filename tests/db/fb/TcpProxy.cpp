// The loopback TCP proxy of the tests.
#include "TcpProxy.h"

#include "Loopback.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fbtest {

namespace {

// Forward passes bytes on and takes connections. Cut closes the pairs and, while it lasts, closes
// a new client without connecting to the server. Silent still takes connections but leaves the
// pairs out of the poll, so unread bytes wait in the sockets and go on after a resume.
enum class Mode { Forward, Cut, Silent };

// Writes all bytes to a blocking socket; false when the peer is gone.
bool sendAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        // One send may take only part of the bytes, so the loop goes on from where it stopped.
        // MSG_NOSIGNAL turns a write to a closed peer into an error return, where a SIGPIPE would
        // end the whole test program.
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Both descriptors are open, or both are -1 after closePair; run() drops the -1 pairs at the start
// of its next round.
struct Pair {
    int client = -1;
    int server = -1;
    bool loseAnswer = false;  // the server's next chunk is dropped and the connection closed
    bool cutAfterAnswer = false;  // the server's next chunk is passed on, then every connection is cut
};

// True when the chunk's last packet is a commit: the operation 30 and a transaction handle, each a
// big-endian word of four bytes.
bool endsWithCommit(const char* data, ssize_t size)
{
    if (size < 8)
        return false;
    const auto* tail = reinterpret_cast<const unsigned char*>(data + size - 8);
    // The last eight bytes 00 00 00 1E 00 00 00 05 match: operation 30, handle 5. The two upper
    // bytes of the handle must be zero, so a handle of 65536 or more is not taken for a commit.
    return tail[0] == 0 && tail[1] == 0 && tail[2] == 0 && tail[3] == 30 && tail[4] == 0 && tail[5] == 0;
}

}  // namespace

struct TcpProxy::Impl {
    int listener = -1;
    int targetPort = 0;
    int wake[2] = {-1, -1};
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<int> accepted{0};
    std::atomic<bool> triggered{false};

    std::mutex mutex;  // guards the fields below
    std::condition_variable appliedChanged;
    std::condition_variable markerSeen;
    Mode mode = Mode::Forward;
    quint64 requested = 0;  // mode changes asked for, and applied by the thread
    quint64 applied = 0;
    QByteArray marker;
    Mode markerMode = Mode::Forward;
    bool markerAnswered = false;  // the marked chunk and its answer are passed on before the cut
    std::optional<TcpProxy::Lose> loseCommit;

    std::vector<Pair> pairs;  // the thread's own

    void poke()
    {
        const char c = 0;
        [[maybe_unused]] const ssize_t n = ::write(wake[1], &c, 1);
    }

    static void closePair(Pair& pair)
    {
        ::shutdown(pair.client, SHUT_RDWR);
        ::shutdown(pair.server, SHUT_RDWR);
        ::close(pair.client);
        ::close(pair.server);
        pair = {};
    }

    void run()
    {
        char buffer[65536];
        while (!stop.load()) {
            Mode now;
            quint64 generation;
            {
                // Mode and request number are read under one lock, so applied never claims a mode
                // that this round has not seen; a setMode in between is answered in the next
                // round.
                std::lock_guard lock(mutex);
                now = mode;
                generation = requested;
            }
            if (now == Mode::Cut)
                for (Pair& pair : pairs)
                    closePair(pair);
            // Pairs are erased only here, before the poll list is built: the loop below finds a
            // pair by its position, which an erase within it would shift.
            std::erase_if(pairs, [](const Pair& p) { return p.client < 0; });
            {
                std::lock_guard lock(mutex);
                applied = generation;
            }
            appliedChanged.notify_all();

            std::vector<pollfd> fds{{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
            if (now == Mode::Forward)
                for (const Pair& pair : pairs) {
                    fds.push_back({pair.client, POLLIN, 0});
                    fds.push_back({pair.server, POLLIN, 0});
                }
            // The poll waits 100 ms at most, so stop and a new mode are noticed even without a
            // wake-up byte.
            if (::poll(fds.data(), fds.size(), 100) <= 0)
                continue;
            if (fds[1].revents & POLLIN) {
                char drain[64];
                while (::read(wake[0], drain, sizeof drain) > 0) {
                }
            }
            if (fds[0].revents & POLLIN) {
                const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0) {
                    ++accepted;
                    const int server = now == Mode::Cut ? -1 : connectLoopback(targetPort, SOCK_CLOEXEC);
                    if (server < 0) {
                        ::close(client);
                    } else {
                        // Passed on as they come, as the engine sends them: no wait for more bytes.
                        const int on = 1;
                        for (const int fd : {client, server})
                            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                        pairs.push_back({client, server});
                    }
                }
            }
            for (size_t i = 2; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                // Entries 0 and 1 are the listener and the pipe, then come two per pair: 2 and 3
                // belong to pair 0, 4 and 5 to pair 1. A pair accepted in this round stands behind
                // them and is polled from the next one.
                Pair& pair = pairs[(i - 2) / 2];
                if (pair.client < 0)
                    continue;
                const bool fromClient = fds[i].fd == pair.client;
                const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    closePair(pair);
                    continue;
                }
                if (!fromClient && pair.loseAnswer) {
                    closePair(pair);
                    continue;
                }
                if (!fromClient && pair.cutAfterAnswer) {
                    sendAll(pair.client, buffer, n);
                    std::lock_guard lock(mutex);
                    mode = Mode::Cut;
                    break;  // the cut comes at the next round, before anything more is passed on
                }
                if (fromClient) {
                    std::lock_guard lock(mutex);
                    if (!marker.isEmpty() && QByteArray::fromRawData(buffer, int(n)).contains(marker)) {
                        marker.clear();
                        triggered = true;
                        markerSeen.notify_all();
                        if (markerAnswered) {
                            // This chunk still goes to the server below; the flag makes the cut
                            // wait for the next chunk that comes back on this pair.
                            pair.cutAfterAnswer = true;
                        } else {
                            mode = markerMode;
                            break;  // the chunk is dropped; the mode takes effect at the next round
                        }
                    }
                    if (loseCommit && endsWithCommit(buffer, n)) {
                        const bool request = *loseCommit == TcpProxy::Lose::Request;
                        loseCommit.reset();
                        triggered = true;
                        markerSeen.notify_all();
                        if (request) {
                            closePair(pair);
                            continue;
                        }
                        pair.loseAnswer = true;
                    }
                }
                if (!sendAll(fromClient ? pair.server : pair.client, buffer, n))
                    closePair(pair);
            }
        }
        for (Pair& pair : pairs)
            closePair(pair);
    }

    // Returns once the thread works in the new mode (a minute at most, for a thread that never comes).
    void setMode(Mode m)
    {
        std::unique_lock lock(mutex);
        mode = m;
        // The thread brings applied up to this number only after it has read the new mode and, for
        // a cut, closed the pairs.
        const quint64 wanted = ++requested;
        poke();
        appliedChanged.wait_for(lock, std::chrono::seconds(60), [&] { return applied >= wanted; });
    }
};

// Port 0 lets the system choose a free port, which getsockname then tells. When a step fails, the
// port stays 0 and no thread starts, so ok() is false. The fields the thread reads are set before
// it starts.
TcpProxy::TcpProxy(int targetPort) : m_impl(std::make_unique<Impl>())
{
    m_impl->targetPort = targetPort;
    const int fd = bindLoopback(0, SOCK_CLOEXEC);
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (fd < 0 || ::listen(fd, 16) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || ::pipe2(m_impl->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    m_impl->listener = fd;
    m_port = ntohs(address.sin_port);
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->run(); });
}

TcpProxy::~TcpProxy()
{
    // The thread uses the listener and the pipe, so it is joined before they are closed. After a
    // failed constructor there is no thread, and the descriptors are still -1.
    if (m_impl->thread.joinable()) {
        m_impl->stop = true;
        m_impl->poke();
        m_impl->thread.join();
    }
    for (int fd : {m_impl->listener, m_impl->wake[0], m_impl->wake[1]})
        if (fd >= 0)
            ::close(fd);
}

QString TcpProxy::remoteName(const QString& path) const
{
    // Port 41000 and the path /tmp/a.fdb give a name that ends in /41000:/tmp/a.fdb. The path is
    // put in last, so a percent sign in it is not taken for a placeholder.
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(path);
}

void TcpProxy::cut() { m_impl->setMode(Mode::Cut); }

void TcpProxy::silence() { m_impl->setMode(Mode::Silent); }

void TcpProxy::resume() { m_impl->setMode(Mode::Forward); }

// Only arms the marker and returns, without a wait for the thread. The marker has to lie whole in
// one received chunk. triggered is reset here, so arm before the bytes are sent.
void TcpProxy::cutWhenSent(const QByteArray& marker)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->marker = marker;
    m_impl->markerMode = Mode::Cut;
    m_impl->markerAnswered = false;
    m_impl->triggered = false;
}

void TcpProxy::silenceWhenSent(const QByteArray& marker)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->marker = marker;
    m_impl->markerMode = Mode::Silent;
    m_impl->markerAnswered = false;
    m_impl->triggered = false;
}

void TcpProxy::cutWhenAnswered(const QByteArray& marker)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->marker = marker;
    m_impl->markerMode = Mode::Cut;
    m_impl->markerAnswered = true;
    m_impl->triggered = false;
}

void TcpProxy::loseCommit(Lose what)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->loseCommit = what;
    m_impl->triggered = false;
}

bool TcpProxy::triggered() const { return m_impl->triggered.load(); }

// triggered is set under the same mutex, so a marker seen before the wait starts is not missed. A
// commit taken by loseCommit ends the wait too.
bool TcpProxy::waitUntilTriggered(int milliseconds) const
{
    std::unique_lock lock(m_impl->mutex);
    return m_impl->markerSeen.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                       [this] { return m_impl->triggered.load(); });
}

int TcpProxy::connections() const { return m_impl->accepted.load(); }

}  // namespace fbtest
