// An X server without a screen (Xvfb) on a free display, and a window manager that does not composite (openbox).
#include "XDisplay.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>

namespace test {

namespace {

// The server and the window manager get this long to start on a busy machine.
constexpr int kStartMs = 60000;

void stopProcess(std::unique_ptr<QProcess>& process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

}  // namespace

void startTiedToThisProcess(QProcess& process, const QString& program, const QStringList& arguments)
{
    // A test process killed by its time limit leaves no server behind.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
}

XDisplay::XDisplay(bool withWindowManager)
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty()) {
        m_reason = QStringLiteral("Xvfb is not installed (scripts/install-deps installs it)");
        return;
    }
    const QString manager = withWindowManager ? QStandardPaths::findExecutable(QStringLiteral("openbox")) : QString();
    if (withWindowManager && manager.isEmpty()) {
        m_reason = QStringLiteral("openbox is not installed (scripts/install-deps installs it)");
        return;
    }
    // The server picks the first free display and writes its number to standard output once it takes clients.
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::SeparateChannels);
    startTiedToThisProcess(*m_server, server,
                           {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("%1x%2x24").arg(kWidth).arg(kHeight)});
    QByteArray said;
    const QDeadlineTimer deadline(kStartMs);
    while (!said.contains('\n') && m_server->state() != QProcess::NotRunning && !deadline.hasExpired()) {
        m_server->waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)));
        said += m_server->readAllStandardOutput();
    }
    bool isNumber = false;
    const int display = said.trimmed().toInt(&isNumber);
    if (!said.contains('\n') || !isNumber) {
        m_reason = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_server->readAllStandardError()).trimmed();
        stopProcess(m_server);
        return;
    }
    m_name = QLatin1Char(':') + QString::number(display);
    if (!withWindowManager)
        return;
    // Its settings and caches go to a home of its own; the tests look for its frames before they begin.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_CACHE_HOME"));
    m_manager = std::make_unique<QProcess>();
    m_manager->setProcessEnvironment(env);
    m_manager->setProcessChannelMode(QProcess::MergedChannels);
    startTiedToThisProcess(*m_manager, manager, {QStringLiteral("--sm-disable")});
    if (!m_manager->waitForStarted(kStartMs)) {
        m_reason = QStringLiteral("openbox did not start: ") + m_manager->errorString();
        stopProcess(m_manager);
        stopProcess(m_server);
    }
}

XDisplay::~XDisplay()
{
    stop();
}

void XDisplay::stop()
{
    stopProcess(m_manager);
    stopProcess(m_server);
}

}  // namespace test
