// Test fixtures for the process-wide seams.
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace test {

OwnEngineLocks::OwnEngineLocks()
{
    // A child started by a test inherits both variables with equal values and keeps its parent's
    // folder, so both use the same locks. A FIREBIRD_LOCK set from elsewhere has no matching
    // partner and is replaced.
    const QByteArray inherited = qgetenv("FIREBIRD_LOCK");
    if (!inherited.isEmpty() && qgetenv(kParentEngineLocksVariable) == inherited)
        return;
    m_dir.emplace(QDir::tempPath() + QStringLiteral("/tolbek-test-locks-XXXXXX"));
    if (!m_dir->isValid()) {
        // Without a folder of its own the test program would share the user's with every other test.
        std::fprintf(stderr, "cannot make a lock folder for the embedded engine: %s\n",
                     qPrintable(m_dir->errorString()));
        std::exit(1);
    }
    const QByteArray folder = QFile::encodeName(m_dir->path());
    qputenv("FIREBIRD_LOCK", folder);
    qputenv(kParentEngineLocksVariable, folder);
}

ScopedEnv::ScopedEnv(const char* name, const QString& value) : m_name(name)
{
    // Left without a value when the variable was not set, so the destructor can tell that from a
    // variable set to empty.
    if (qEnvironmentVariableIsSet(name))
        m_old = qgetenv(name);
    qputenv(name, value.toLocal8Bit());
}

ScopedEnv::~ScopedEnv()
{
    if (m_old)
        qputenv(m_name.constData(), *m_old);
    else
        qunsetenv(m_name.constData());
}

// Both variables point into one temporary folder, so m_dir has to be constructed before them.
TempSettings::TempSettings()
    : m_settings("TOLBEK_SETTINGS_DIR", m_dir.path()), m_markers("TOLBEK_MARKER_DIR", m_dir.path())
{
}

namespace {
class SetClock final : public platform::Clock {
public:
    explicit SetClock(std::shared_ptr<QDateTime> now) : m_now(std::move(now)) {}
    QDateTime now() const override { return *m_now; }

private:
    // Shared with the FixedClock, whose set() thus moves the time of the installed clock without
    // installing another.
    std::shared_ptr<QDateTime> m_now;
};
}  // namespace

FixedClock::FixedClock(const QDateTime& now) : m_now(std::make_shared<QDateTime>(now))
{
    m_previous = platform::installClock(std::make_unique<SetClock>(m_now));
}

FixedClock::~FixedClock() { platform::installClock(std::move(m_previous)); }

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_old);
    // By default this signal ends the process; ignored, a write past the limit fails with an error
    // the tested code can handle.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    // Only the soft limit is lowered, as an ordinary process could not raise the hard one again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    // The limit is lifted before the handler returns, so no write in between can raise a deadly
    // signal.
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_handler);
}

void FixedClock::set(const QDateTime& now) { *m_now = now; }

}  // namespace test
