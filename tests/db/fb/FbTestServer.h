// A Firebird server of the tests' own on loopback: private configuration, security database and user.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace fbtest {

// Starts /usr/sbin/firebird in a temporary folder on 127.0.0.1 (port 3050 when free, else another free
// port; one test server a port across the test programs) with a user made for it; stops it when destroyed. ok() is false, with reason(), when it cannot start.
class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool ok() const { return m_ok; }
    const QString& reason() const { return m_reason; }
    QString folder() const { return m_dir.path(); }
    int port() const { return m_port; }
    QString user() const { return QStringLiteral("SYSDBA"); }
    const QString& password() const { return m_password; }
    // The remote name of a file in the server's folder: "127.0.0.1:path" on 3050, else "127.0.0.1/port:path".
    QString remoteName(const QString& fileName) const;

private:
    bool fail(const QString& reason);
    bool start();

    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_password;
    int m_port = 0;
    int m_portClaim = -1;  // the lock that keeps other tests off the port
    bool m_ok = false;
    QString m_reason;
};

}  // namespace fbtest
