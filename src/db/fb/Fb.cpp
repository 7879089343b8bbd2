// Errors, the embedded engine's configuration, connections and transactions of the Firebird layer.
#include "db/fb/FbInternal.h"
#include "platform/AtomicFile.h"
#include "platform/Termination.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Firebird;

namespace fb {

// ---------------------------------------------------------------- errors

Error::Error(const QString& message, int sqlCode, intptr_t gdsCode, const QString& sql)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlCode(sqlCode)
    , m_gdsCode(gdsCode)
    , m_sql(sql)
{
    if (gdsCode != 0)
        m_codes.push_back(gdsCode);
}

bool Error::hasGdsCode(intptr_t code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool Error::connectionLost() const
{
    static const intptr_t lost[] = {isc_network_error, isc_net_read_err,  isc_net_write_err,       isc_lost_db_connection,
                                    isc_conn_lost,     isc_shutdown,      isc_att_shutdown,        isc_net_server_shutdown,
                                    isc_bad_db_handle};
    return std::any_of(std::begin(lost), std::end(lost), [this](intptr_t code) { return hasGdsCode(code); });
}

bool Error::serverNotReached() const
{
    static const intptr_t notReached[] = {isc_network_error, isc_connect_reject, isc_net_connect_err,
                                          isc_net_lookup_err, isc_net_read_err,  isc_net_write_err};
    return std::any_of(std::begin(notReached), std::end(notReached), [this](intptr_t code) { return hasGdsCode(code); });
}

OtherUserError::OtherUserError(const QString& database)
    : Error(QStringLiteral("The database %1 is open in a program of another user of this computer.\n"
                           "The embedded database engine cannot share a database file between users safely,"
                           " so it was not opened.\n"
                           "Close it in the other user's program first, or let every user connect to it through"
                           " the Firebird server (a remote database at address localhost with this path).")
                .arg(database))
{
}

namespace detail {

namespace {

// Candidates for the folder of the installed engine (plugins/, intl/, firebird.msg).
QStringList systemRoots()
{
    QStringList roots;
#ifdef TOLBEK_FIREBIRD_ROOT
    roots << QStringLiteral(TOLBEK_FIREBIRD_ROOT);
#endif
    roots << QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0") << QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0")
          << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/usr/lib64/firebird") << QStringLiteral("/opt/firebird");
    return roots;
}

bool sameContent(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.readAll() == fb.readAll();
}

bool ownedByThisUser(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == ::geteuid();
}

// The embedded engine in its default mode ("Super") locks a database file for its own process.
// Another program of the suite works on the same file, so the engine gets a configuration root
// of its own whose firebird.conf asks for the shared mode; the engine's files are linked in.
// A FIREBIRD variable set by the administrator is left alone.
void prepareEmbeddedRoot()
{
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    QString system;
    for (const QString& candidate : systemRoots()) {
        if (QFileInfo::exists(candidate + QStringLiteral("/plugins"))) {
            system = candidate;
            break;
        }
    }
    if (system.isEmpty())
        return;  // an unknown installation keeps its own configuration
    QString root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                   + QStringLiteral("/Tolbek/firebird");
    // Another user (root run with this user's home) may have made the folder: it is not used.
    if (QFileInfo::exists(root) && !ownedByThisUser(root))
        root += QLatin1Char('-') + QString::number(::geteuid());
    if (!QDir().mkpath(root) || !ownedByThisUser(root))
        return;  // the installation's own configuration: one program at a time on a file
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const char* name : {"plugins", "UDF", "firebird.msg", "plugins.conf"}) {
        const QString target = system + '/' + QLatin1String(name);
        const QString link = root + '/' + QLatin1String(name);
        if (!QFileInfo::exists(target))
            continue;
        const QFileInfo info(link);
        if (info.isSymLink() && info.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            continue;
        QFile::remove(link);
        QFile::link(target, link);  // a process starting at the same time may have made it already
    }
    // The character sets' module refuses to serve when loaded through a link: copy that folder.
    const QString intl = root + QStringLiteral("/intl");
    QFileInfo intlInfo(intl);
    if (intlInfo.isSymLink())
        QFile::remove(intl);
    QDir().mkpath(intl);
    const QDir systemIntl(system + QStringLiteral("/intl"));
    for (const QFileInfo& source : systemIntl.entryInfoList(QDir::Files)) {
        const QString copy = intl + '/' + source.fileName();
        if (sameContent(source.absoluteFilePath(), copy))
            continue;
        const QString part = copy + QStringLiteral(".part") + QString::number(QCoreApplication::applicationPid());
        QFile::remove(part);
        if (QFile::copy(source.absoluteFilePath(), part))
            std::rename(QFile::encodeName(part).constData(), QFile::encodeName(copy).constData());
        QFile::remove(part);
    }
    // Local paths go to the embedded engine only, never to a server on this machine.
    // The locks of a program that was killed are freed when another program has waited DeadlockTimeout
    // seconds for them; the default of 10 stalls the next write of every other program of the suite
    // that long, the least (1) keeps it under about a second.
    const QByteArray conf = "# Made by the program: the embedded engine shares database files with other processes.\n"
                            "ServerMode = SuperClassic\n"
                            "Providers = Remote, Engine12\n"
                            "DeadlockTimeout = 1\n";
    QFile existing(root + QStringLiteral("/firebird.conf"));
    if (!existing.open(QIODevice::ReadOnly) || existing.readAll() != conf) {
        existing.close();
        // A failure leaves the old configuration, and the attach that follows reports what is wrong.
        QString error;
        platform::writeFileAtomically(root + QStringLiteral("/firebird.conf"), conf, error);
    }
    qputenv("FIREBIRD", QFile::encodeName(root));
}

// The engine's default lock folder (/tmp/firebird) belongs to whoever used the engine first, and
// nobody else can use the engine after that. Each user gets a lock folder of their own, named by the
// user id so that every program of the user finds the same one. A FIREBIRD_LOCK set by the
// administrator is left alone.
void prepareLockFolder()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QByteArray folder = QByteArrayLiteral("/tmp/tolbek-firebird-") + QByteArray::number(uint(::geteuid()));
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat info {};
    // A folder that another user made under this name is not used; the engine's own default applies.
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return;
    if ((info.st_mode & 07777) != 0700)
        ::chmod(folder.constData(), 0700);
    qputenv("FIREBIRD_LOCK", folder);
}

}  // namespace

IMaster* master()
{
    static IMaster* const instance = [] {
        prepareLockFolder();
        prepareEmbeddedRoot();
        return fb_get_master_interface();
    }();
    return instance;
}

IUtil* util()
{
    return master()->getUtilInterface();
}

Status::Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}

Status::~Status()
{
    m_status->dispose();
}

void Status::throwError(const QString& sql)
{
    Error error = errorFromStatus(&m_wrapper, sql);
    clear();
    throw error;
}

Error errorFromStatus(const IStatus* status, const QString& sql)
{
    const intptr_t* vector = status->getErrors();
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS* p = vector;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        lines << QString::fromUtf8(buffer);
    std::vector<intptr_t> codes;
    for (const intptr_t* q = vector; *q != isc_arg_end;) {
        const intptr_t kind = *q++;
        if (kind == isc_arg_gds)
            codes.push_back(*q);
        q += (kind == isc_arg_cstring) ? 2 : 1;
    }
    const int sqlCode = int(isc_sqlcode(vector));
    Error error(lines.join('\n'), sqlCode, codes.empty() ? 0 : codes.front(), sql);
    error.setGdsCodes(std::move(codes));
    return error;
}

}  // namespace detail

using detail::Status;

QString lockFolder()
{
    detail::master();
    const QString folder = qEnvironmentVariable("FIREBIRD_LOCK");
    return folder.isEmpty() ? QStringLiteral("/tmp/firebird") : folder;
}

bool isRemote(const QString& database)
{
    const int colon = database.indexOf(':');
    if (colon < 0)
        return false;
    const QString prefix = database.left(colon);
    // "C:/..." is a drive letter, not a host.
    if (prefix.size() < 2)
        return false;
    // "host:path" or "host/port:path"; a '/' anywhere else makes it a local path holding a ':'.
    const int slash = prefix.indexOf('/');
    return slash < 0 || (slash > 0 && slash < prefix.size() - 1 && prefix.indexOf('/', slash + 1) < 0);
}

// ---------------------------------------------------------------- connection

namespace {

// How much sooner than the connect timeout the engine's own clock may give up on a server.
constexpr qint64 kConnectTimeoutSlackMs = 250;

// A database parameter block for attach or create.
class Dpb {
public:
    Dpb()
    {
        Status status;
        m_builder = detail::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        status.check();
    }
    ~Dpb() { m_builder->dispose(); }
    Dpb(const Dpb&) = delete;
    Dpb& operator=(const Dpb&) = delete;

    void text(unsigned char tag, const QString& value)
    {
        Status status;
        m_builder->insertString(&status, tag, value.toUtf8().constData());
        status.check();
    }
    void integer(unsigned char tag, int value)
    {
        Status status;
        m_builder->insertInt(&status, tag, value);
        status.check();
    }
    unsigned length()
    {
        Status status;
        const unsigned n = m_builder->getBufferLength(&status);
        status.check();
        return n;
    }
    const unsigned char* buffer()
    {
        Status status;
        const unsigned char* b = m_builder->getBuffer(&status);
        status.check();
        return b;
    }

private:
    IXpbBuilder* m_builder = nullptr;
};

void fillConnectDpb(Dpb& dpb, const QString& user, const QString& password)
{
    // Without a user name the client library supplies its own (ISC_USER, ISC_PASSWORD).
    if (!user.isEmpty()) {
        dpb.text(isc_dpb_user_name, user);
        if (!password.isEmpty())
            dpb.text(isc_dpb_password, password);
    }
    dpb.text(isc_dpb_lc_ctype, QStringLiteral("UTF8"));
    // Names and messages of the engine come back in UTF-8 as well.
    dpb.integer(isc_dpb_utf8_filename, 1);
}

detail::Ref<IProvider> dispatcher()
{
    return detail::Ref<IProvider>(detail::master()->getDispatcher());
}

// A program that has a local database file open marks it for its user: a shared lock on one byte
// far beyond any data, at the position of the user id. A mark at any other position is another
// user's. Locks of the open file description are used: the engine opens and closes descriptors of
// the same file, which would drop a process-wide record lock.
constexpr off_t kMarkBase = off_t(1) << 62;
constexpr off_t kMarkSpan = off_t(1) << 32;

bool markedByAnotherUser(int fd, uid_t user)
{
    const auto marked = [fd](off_t start, off_t length) {
        if (length <= 0)
            return false;
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = start;
        probe.l_len = length;
        return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    };
    return marked(kMarkBase, off_t(user)) || marked(kMarkBase + off_t(user) + 1, kMarkSpan - off_t(user) - 1);
}

// Marks the local database file for this user and returns the descriptor that holds the mark; -1
// when the file cannot be opened or marked (the engine then reports what is wrong with it). Throws
// OtherUserError, holding nothing, when checking finds another user's mark. The mark is made before
// the check, so that of two users starting at once neither gets in unnoticed.
int markForUser(const QString& database, bool check)
{
    const int fd = ::open(QFile::encodeName(database).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    const uid_t user = ::geteuid();
    struct flock mark {};
    mark.l_type = F_RDLCK;
    mark.l_whence = SEEK_SET;
    mark.l_start = kMarkBase + off_t(user);
    mark.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &mark) != 0) {
        ::close(fd);
        return -1;
    }
    if (check && markedByAnotherUser(fd, user)) {
        ::close(fd);
        throw OtherUserError(database);
    }
    return fd;
}

void dropMark(Connection::Impl& impl)
{
    if (impl.userMark >= 0)
        ::close(impl.userMark);
    impl.userMark = -1;
}

}  // namespace

IAttachment* Connection::Impl::checkedAttachment() const
{
    if (!attachment)
        throw Error(QStringLiteral("The database is not connected."));
    return attachment;
}

void Connection::Impl::releaseDependents()
{
    // A dependent may unregister itself while being told.
    const std::vector<detail::Dependent*> copy = dependents;
    for (detail::Dependent* d : copy)
        d->attachmentClosing();
}

void Connection::Impl::markBroken(const QString& reason)
{
    // What was open at the moment it broke, not what is left open later, tells whether a change was lost with it.
    if (!broken)
        brokeInChange = std::any_of(dependents.begin(), dependents.end(),
                                    [](const detail::Dependent* d) { return d->changing(); });
    broken = true;
    if (brokenReason.isEmpty())
        brokenReason = reason;
}

Connection::Connection() : m_impl(std::make_unique<Impl>()) {}

Connection::~Connection()
{
    try {
        close();
    } catch (const Error&) {
        // A failed detach leaves nothing to do: the handle is released below.
    }
    if (m_impl->attachment)
        m_impl->attachment->release();
    dropMark(*m_impl);
    const std::vector<detail::Dependent*> copy = m_impl->dependents;
    for (detail::Dependent* d : copy)
        d->connectionDestroyed();
}

bool Connection::isConnected() const
{
    return m_impl->attachment != nullptr;
}

void Connection::setCallTimeLimit(int milliseconds)
{
    m_impl->callLimitMs = std::max(0, milliseconds);
}

int Connection::callTimeLimit() const
{
    return m_impl->callLimitMs;
}

bool Connection::isBroken() const
{
    return m_impl->broken;
}

void Connection::stop()
{
    detail::stopCalls(*m_impl);
}

bool Connection::isStopped() const
{
    return m_impl->stopped;
}

void Connection::setStatementCheck(std::function<void()> check)
{
    m_impl->statementCheck = std::move(check);
}

QString Connection::brokenReason() const
{
    return m_impl->brokenReason;
}

bool Connection::brokeInChange() const
{
    return m_impl->broken && m_impl->brokeInChange;
}

void Connection::reconnect()
{
    if (m_impl->attachment) {
        try {
            close();
        } catch (const Error&) {
            // A lost attachment cannot say goodbye; its handle is gone all the same.
        }
    }
    open(m_database, m_impl->user, m_impl->password);
}

// A connection opens, creates or takes over an attachment only while it has none and has not been stopped.
void Connection::refuseUnlessClosed() const
{
    if (isConnected())
        throw Error(QStringLiteral("The connection is open already: ") + m_database);
    if (m_impl->stopped) {
        Error refused(detail::stoppedText());
        refused.setStopped(true);
        throw refused;
    }
}

void Connection::takeOver(Connection& other)
{
    refuseUnlessClosed();
    Impl& from = *other.m_impl;
    if (!from.attachment || from.broken || from.stopped || !from.dependents.empty() || from.pendingCancel)
        throw Error(QStringLiteral("The connection has no attachment to take over: ") + other.m_database);
    dropMark(*m_impl);
    m_database = other.m_database;
    m_connectTimeout = other.m_connectTimeout;
    m_impl->callLimitMs = from.callLimitMs;
    m_impl->user = from.user;
    m_impl->password = from.password;
    m_impl->attachment = std::exchange(from.attachment, nullptr);
    m_impl->userMark = std::exchange(from.userMark, -1);
    m_impl->remote = from.remote;
    m_impl->broken = false;
    m_impl->brokenReason.clear();
    m_impl->brokeInChange = false;
    m_impl->pendingCancel.reset();  // a cancel on its way to the old attachment cannot reach this one
    // Statements prepared on the old attachment are prepared again.
    ++m_impl->epoch;
}

void Connection::open(const QString& database, const QString& user, const QString& password)
{
    refuseUnlessClosed();
    m_database = database;
    m_impl->user = user;
    m_impl->password = password;
    Dpb dpb;
    fillConnectDpb(dpb, user, password);
    if (m_connectTimeout > 0)
        dpb.integer(isc_dpb_connect_timeout, m_connectTimeout);
    auto provider = dispatcher();
    dropMark(*m_impl);
    if (!isRemote(database))
        m_impl->userMark = markForUser(database, true);
    Status status;
    IAttachment* attachment = nullptr;
    QElapsedTimer waited;
    waited.start();
    {
        // Reaching a server that does not answer can take up to the connect timeout.
        const platform::BlockingCall blocking;
        attachment = provider->attachDatabase(&status, database.toUtf8().constData(), dpb.length(), dpb.buffer());
    }
    if (status.failed()) {
        dropMark(*m_impl);
        Error error = detail::errorFromStatus(&status, {});
        // The engine calls a server that took the connection and never answered it a rejected connection, as it
        // does one that closed it at once: only the wait tells them apart.
        if (error.serverNotReached() && isRemote(database) && m_connectTimeout > 0
            && waited.elapsed() >= qint64(m_connectTimeout) * 1000 - kConnectTimeoutSlackMs)
            error.setTimedOut(true);
        throw error;
    }
    m_impl->attachment = attachment;
    m_impl->remote = isRemote(database);
    m_impl->broken = false;
    m_impl->brokenReason.clear();
    m_impl->brokeInChange = false;
    m_impl->pendingCancel.reset();  // a cancel on its way to the old attachment cannot reach this one
    ++m_impl->epoch;
}

void Connection::create(const QString& database, const QString& user, const QString& password, int pageSize,
                        const QString& defaultCharSet)
{
    refuseUnlessClosed();
    m_database = database;
    Dpb dpb;
    fillConnectDpb(dpb, user, password);
    dpb.integer(isc_dpb_sql_dialect, SQL_DIALECT_V6);
    dpb.integer(isc_dpb_page_size, pageSize);
    if (!defaultCharSet.isEmpty())
        dpb.text(isc_dpb_set_db_charset, defaultCharSet);
    auto provider = dispatcher();
    Status status;
    IAttachment* attachment = nullptr;
    {
        const platform::BlockingCall blocking;
        attachment = provider->createDatabase(&status, database.toUtf8().constData(), dpb.length(), dpb.buffer());
    }
    status.check();
    m_impl->attachment = attachment;
    m_impl->user = user;
    m_impl->password = password;
    m_impl->remote = isRemote(database);
    m_impl->broken = false;
    m_impl->brokenReason.clear();
    m_impl->brokeInChange = false;
    m_impl->pendingCancel.reset();
    // The file is new and this program's own: marked without a check.
    if (!isRemote(database))
        m_impl->userMark = markForUser(database, false);
    ++m_impl->epoch;
}

void Connection::close()
{
    if (!m_impl->attachment)
        return;
    m_impl->releaseDependents();
    IAttachment* attachment = m_impl->attachment;
    // No cancel may meet the detach (below), so what may wait comes first, as a watched call: a polite cancel of an
    // earlier call still on its way is settled, and a server is asked whether it still answers, so that one gone
    // silent holds up no detach.
    try {
        detail::watched(
            m_impl.get(),
            [&] {
                if (!m_impl->remote || m_impl->stopped || m_impl->broken)
                    return;
                Status status;
                attachment->ping(&status);
                status.check();
            },
            0, detail::Call::Undo);
    } catch (const Error& error) {
        m_impl->markBroken(error.message());
    }
    std::optional<Error> failure;
    {
        const detail::LettingGo lettingGo(attachment);
        // A connection to a server that was stopped or found gone is cut here: its detach waits for no answer, and
        // fails as it was bound to.
        const bool cut = m_impl->remote && (m_impl->stopped || m_impl->broken);
        if (cut) {
            Status status;
            attachment->cancelOperation(&status, fb_cancel_abort);
        }
        std::optional<platform::BlockingCall> blocking;
        if (m_impl->remote)
            blocking.emplace();
        Status status;
        attachment->detach(&status);
        if (status.failed() && !(cut && m_impl->stopped))
            failure = detail::errorFromStatus(&status, {});
        if (status.failed())
            attachment->release();  // the handle is of no use any more whatever the engine said
    }
    dropMark(*m_impl);
    m_impl->attachment = nullptr;  // a successful detach released it
    if (failure)
        throw *failure;
}

void Connection::drop()
{
    IAttachment* attachment = m_impl->checkedAttachment();
    m_impl->releaseDependents();
    Status status;
    {
        const detail::LettingGo lettingGo(attachment);
        attachment->dropDatabase(&status);
    }
    status.check();  // still attached after a failure
    m_impl->attachment = nullptr;
    dropMark(*m_impl);
}

// ---------------------------------------------------------------- transactions

TxParams TxParams::view()
{
    return {Access::ReadOnly, Isolation::ReadCommittedRecordVersion, false, std::nullopt};
}

TxParams TxParams::modify()
{
    return {Access::ReadWrite, Isolation::ReadCommittedRecordVersion, false, std::nullopt};
}

TxParams TxParams::batch()
{
    return modify();
}

TxParams TxParams::debug()
{
    return {Access::ReadWrite, Isolation::ReadCommittedRecordVersion, true, 5};
}

Transaction::Impl::~Impl()
{
    rollbackQuietly();
    if (connection)
        connection->remove(this);
}

void Transaction::Impl::attachmentClosing()
{
    rollbackQuietly();
}

void Transaction::Impl::rollbackQuietly()
{
    if (!transaction)
        return;
    detail::Watch watch(connection, 0, detail::Call::Undo);
    Status status;
    transaction->rollback(&status);
    if (status.failed()) {
        transaction->release();  // the attachment is going; nothing else can be done
        Error error = detail::errorFromStatus(&status, {});
        watch.failed(error);
    } else {
        watch.succeeded();
    }
    transaction = nullptr;
}

ITransaction* Transaction::Impl::checkedTransaction(const QString& sql) const
{
    if (!transaction)
        throw Error(QStringLiteral("The transaction is not active."), 0, 0, sql);
    return transaction;
}

Transaction::Transaction(Connection& connection, TxParams params)
    : m_connection(connection)
    , m_params(params)
    , m_impl(std::make_unique<Impl>())
{
    m_impl->connection = &connection.impl();
    m_impl->connection->add(m_impl.get());
    if (params.wait && params.lockTimeoutSeconds)
        m_impl->lockWaitMs = std::max(*params.lockTimeoutSeconds, 0) * 1000;
}

Transaction::~Transaction() = default;  // Impl rolls back when active

bool Transaction::isActive() const
{
    return m_impl->transaction != nullptr;
}

void Transaction::start()
{
    if (isActive())
        throw Error(QStringLiteral("The transaction is active already."));
    if (!m_impl->connection)
        throw Error(QStringLiteral("The database is not connected."));
    IAttachment* attachment = m_impl->connection->checkedAttachment();

    Status status;
    IXpbBuilder* tpb = detail::util()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
    status.check();
    std::unique_ptr<IXpbBuilder, void (*)(IXpbBuilder*)> owner(tpb, [](IXpbBuilder* b) { b->dispose(); });
    tpb->insertTag(&status, m_params.access == Access::ReadOnly ? isc_tpb_read : isc_tpb_write);
    switch (m_params.isolation) {
    case Isolation::ReadCommittedRecordVersion:
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
        break;
    case Isolation::ReadCommittedNoRecordVersion:
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_no_rec_version);
        break;
    case Isolation::Concurrency:
        tpb->insertTag(&status, isc_tpb_concurrency);
        break;
    case Isolation::Consistency:
        tpb->insertTag(&status, isc_tpb_consistency);
        break;
    }
    tpb->insertTag(&status, m_params.wait ? isc_tpb_wait : isc_tpb_nowait);
    if (m_params.wait && m_params.lockTimeoutSeconds)
        tpb->insertInt(&status, isc_tpb_lock_timeout, *m_params.lockTimeoutSeconds);
    status.check();
    const unsigned length = tpb->getBufferLength(&status);
    const unsigned char* buffer = tpb->getBuffer(&status);
    status.check();
    m_impl->transaction = detail::watched(m_impl->connection, [&] {
        ITransaction* transaction = attachment->startTransaction(&status, length, buffer);
        status.check();
        return transaction;
    });
    m_impl->ranStatements = false;
}

void Transaction::commit()
{
    ITransaction* transaction = m_impl->checkedTransaction();
    try {
        detail::watched(m_impl->connection, [&] {
            Status status;
            transaction->commit(&status);
            status.check();  // still active after a failed commit: the caller rolls back
        });
    } catch (Error& error) {
        // The request may have reached the database and been carried out; only its answer is missing.
        if (error.connectionLost() || error.timedOut()) {
            error.setCommitUnknown(true);
            if (m_impl->ranStatements)
                detail::writeCommitCount().fetch_add(1);
        }
        throw;
    }
    m_impl->transaction = nullptr;
    if (m_impl->ranStatements)
        detail::writeCommitCount().fetch_add(1);
}

quint64 writeCommits()
{
    return detail::writeCommitCount().load();
}

std::atomic<quint64>& detail::writeCommitCount()
{
    static std::atomic<quint64> count{0};
    return count;
}

void Transaction::rollback()
{
    ITransaction* transaction = m_impl->checkedTransaction();
    detail::watched(
        m_impl->connection,
        [&] {
            Status status;
            transaction->rollback(&status);
            if (status.failed()) {
                transaction->release();
                m_impl->transaction = nullptr;
                status.throwError();
            }
        },
        0, detail::Call::Undo);
    m_impl->transaction = nullptr;
}

Scope::Scope(Transaction& transaction) : m_transaction(transaction)
{
    if (!m_transaction.isActive())
        m_transaction.start();
}

Scope::~Scope()
{
    if (!m_done && m_transaction.isActive()) {
        try {
            m_transaction.rollback();
        } catch (const Error&) {
            // Nothing to report from a destructor; the handle is released.
        }
    }
}

void Scope::commit()
{
    m_transaction.commit();
    m_done = true;
}

}  // namespace fb
