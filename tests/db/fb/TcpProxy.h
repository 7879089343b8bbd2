// A TCP proxy on loopback between the tests and a database server, which the tests cut or silence.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace fbtest {

// Listens on a free port of 127.0.0.1 and passes every connection on to the target port there. A cut
// closes every connection and closes new ones at once, as a network that is gone or a server that was
// restarted; silence keeps the connections open and passes nothing on, as a network that drops
// everything. The work runs on a thread of its own; every wait in it is bounded.
class TcpProxy {
public:
    explicit TcpProxy(int targetPort);
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    bool ok() const { return m_port > 0; }
    int port() const { return m_port; }
    // The remote database name of the path through the proxy.
    QString remoteName(const QString& path) const;

    void cut();
    void silence();
    // Passes bytes on again and takes new connections.
    void resume();
    // Cuts (or silences) at the first chunk from a client that holds the marker; that chunk is dropped.
    void cutWhenSent(const QByteArray& marker);
    void silenceWhenSent(const QByteArray& marker);
    // Passes the first chunk from a client that holds the marker and the server's answer to it on, then cuts, as a
    // server that goes right after it answered: the client learns of it only at its next call.
    void cutWhenAnswered(const QByteArray& marker);
    // The next commit on its way to the server is lost (Request), or the server's answer to it is (Answer):
    // that connection is closed at that moment, as by a network that fails; the others and new ones go on.
    // A commit is a chunk whose last packet is the commit operation. Sets triggered() when it happens.
    enum class Lose { Request, Answer };
    void loseCommit(Lose what);
    // True once an armed marker was seen.
    bool triggered() const;
    // Waits until an armed marker was seen, at most the milliseconds; true when it was.
    bool waitUntilTriggered(int milliseconds) const;
    // Connections taken since the proxy started.
    int connections() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
    int m_port = 0;
};

}  // namespace fbtest
