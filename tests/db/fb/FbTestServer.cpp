// A Firebird server of the tests' own on loopback.
#include "FbTestServer.h"

#include "Loopback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fbtest {

namespace {

const QString kServer = QStringLiteral("/usr/sbin/firebird");
const QString kIsql = QStringLiteral("/usr/bin/isql-fb");
// FB_ENGINE_ROOT comes from the build; start() links and copies the engine's files from this
// folder into the server's own root.
const QString kEngine = QStringLiteral(FB_ENGINE_ROOT);

// The tests' claim on a port, held while its server runs: test programs run at once, and two servers
// handed the same free port would each take the other's for its own. -1 when another test holds it.
int claimPort(int port)
{
    // One file per port, in the temporary folder the test programs share, so that they meet on the
    // same lock. It stays there after use; the claim is the lock, not the file's existence.
    const QByteArray path = QFile::encodeName(QDir::tempPath() + QStringLiteral("/tolbek-fbtest-port-%1.lock").arg(port));
    // O_CLOEXEC keeps the descriptor out of isql and the server: a flock lasts while any copy of
    // its descriptor is open, so a child outliving the test would hold on to the port.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    // LOCK_NB makes a held port fail at once, so that freePort() moves on to another instead of
    // waiting for that test to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// 3050 when nobody listens there and no other test claims it, else a port the system hands out; the
// port's claim goes to claim. 0 when no port could be had.
int freePort(int& claim)
{
    // Only the first attempt tries 3050. If it is bound, the same attempt falls back to a system
    // port; if it is free but claimed, the next attempt does.
    for (int attempt = 0; attempt < 50; ++attempt) {
        int fd = attempt == 0 ? bindLoopback(3050) : -1;
        int port = 3050;
        if (fd < 0) {
            fd = bindLoopback(0);
            if (fd < 0)
                return 0;
            sockaddr_in address{};
            socklen_t length = sizeof address;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
            port = ntohs(address.sin_port);
        }
        // The claim is taken while the socket still holds the port. The socket is then closed so
        // that the server can bind there, and from then on only the claim keeps other tests away.
        claim = claimPort(port);
        ::close(fd);
        if (claim >= 0)
            return port;
    }
    return 0;
}

bool accepts(int port)
{
    const int fd = connectLoopback(port);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

}  // namespace

TestServer::TestServer()
{
    m_ok = start();
}

TestServer::~TestServer()
{
    // The server must be gone before the claim is released, or another test could claim a port
    // still in use. The folder goes last, since m_dir is declared before m_server.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(15000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
    if (m_portClaim >= 0)
        ::close(m_portClaim);
}

// Returns false in every case, so that start() can record the reason and leave in one statement.
bool TestServer::fail(const QString& reason)
{
    m_reason = reason;
    return false;
}

QString TestServer::remoteName(const QString& fileName) const
{
    const QString host = m_port == 3050 ? QStringLiteral("127.0.0.1") : QStringLiteral("127.0.0.1/%1").arg(m_port);
    return host + ':' + QDir(folder()).filePath(fileName);
}

bool TestServer::start()
{
    if (!QFileInfo(kServer).isExecutable())
        return fail(kServer + QStringLiteral(" is not installed (package firebird3.0-server)"));
    if (!QFileInfo(kIsql).isExecutable())
        return fail(kIsql + QStringLiteral(" is not installed (package firebird3.0-utils)"));
    if (!m_dir.isValid())
        return fail(QStringLiteral("no temporary folder"));
    m_port = freePort(m_portClaim);
    if (m_port == 0)
        return fail(QStringLiteral("no free port on 127.0.0.1"));

    // The server's own root: the engine's files, a configuration and a security database.
    const QString root = m_dir.path();
    for (const char* name : {"plugins", "UDF", "firebird.msg", "plugins.conf"})
        QFile::link(kEngine + '/' + QLatin1String(name), root + '/' + QLatin1String(name));
    QDir(root).mkpath(QStringLiteral("intl"));
    QDir(root).mkpath(QStringLiteral("lock"));
    for (const QFileInfo& f : QDir(kEngine + QStringLiteral("/intl")).entryInfoList(QDir::Files))
        QFile::copy(f.canonicalFilePath(), root + QStringLiteral("/intl/") + f.fileName());
    QFile conf(root + QStringLiteral("/firebird.conf"));
    if (!conf.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write the server's configuration"));
    conf.write(QStringLiteral("RemoteServicePort = %1\n"
                              "RemoteBindAddress = 127.0.0.1\n"
                              "SecurityDatabase = %2/security3.fdb\n"
                              "Providers = Engine12\n"
                              "AuthServer = Srp\n"
                              // Plain bytes on the wire, so that a proxy of the tests can see the statements.
                              "WireCrypt = Disabled\n"
                              "UserManager = Srp\n")
                   .arg(m_port)
                   .arg(root)
                   .toUtf8());
    // Closing writes out the buffered text before isql and the server read it.
    conf.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both isql and the server get this environment, so both work from the configuration written
    // above.
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), root);
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));

    // The remainder is padded to seven digits: 42 gives "T0000042". Letters and digits alone need
    // no escaping in the SQL below.
    m_password = QStringLiteral("T%1").arg(QRandomGenerator::global()->generate() % 10000000, 7, 10, QChar('0'));
    QProcess isql;
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(kIsql, {QStringLiteral("-q")});
    if (!isql.waitForStarted(60000))
        return fail(QStringLiteral("isql-fb does not start"));
    // Made before the server starts, at the path the configuration names as SecurityDatabase.
    isql.write(QStringLiteral("create database '%1/security3.fdb' user 'SYSDBA';\n"
                              "create user SYSDBA password '%2' using plugin Srp;\n"
                              "commit;\nquit;\n")
                   .arg(root, m_password)
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0)
        return fail(QStringLiteral("the security database could not be made: ") + QString::fromUtf8(isql.readAll()));

    m_server.setProcessEnvironment(env);
    m_server.setWorkingDirectory(root);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(kServer, {});
    if (!m_server.waitForStarted(60000))
        return fail(QStringLiteral("the server does not start: ") + m_server.errorString());
    const int port = m_port;
    QProcess& server = m_server;
    // The wait also ends when the server exits early, so the state is checked again to tell that
    // from a server that accepts connections.
    if (!QTest::qWaitFor([&] { return accepts(port) || server.state() == QProcess::NotRunning; }, 60000)
        || server.state() == QProcess::NotRunning)
        return fail(QStringLiteral("the server does not listen on port %1: ").arg(m_port)
                    + QString::fromUtf8(m_server.readAll()));
    return true;
}

}  // namespace fbtest
