// Shared pieces of the Firebird layer's sources: the master interface, status objects, owning handles.
#pragma once

#include "db/fb/Fb.h"
#include "platform/Termination.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace fb::detail {

// The client library's master interface; prepares the embedded engine's configuration first.
Firebird::IMaster* master();
Firebird::IUtil* util();

// Owns one reference of a Firebird interface and releases it.
template <typename T>
struct Releaser {
    void operator()(T* p) const
    {
        if (p)
            p->release();
    }
};
template <typename T>
using Ref = std::unique_ptr<T, Releaser<T>>;

// A status object of its own, disposed with the wrapper.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &m_wrapper; }
    bool failed() const { return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    void clear() { m_wrapper.init(); }
    // Throws the status as fb::Error when it holds an error.
    void check(const QString& sql = {})
    {
        if (failed())
            throwError(sql);
    }
    [[noreturn]] void throwError(const QString& sql = {});

private:
    Firebird::IStatus* m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

// The error of an engine status vector.
Error errorFromStatus(const Firebird::IStatus* status, const QString& sql);

// Objects that hang on an attachment and must let go of it before it is detached.
class Dependent {
public:
    virtual ~Dependent() = default;
    virtual void attachmentClosing() = 0;
    // The connection object is being destroyed: forget it.
    virtual void connectionDestroyed() = 0;
    // Holds changes on the attachment that are not committed yet.
    virtual bool changing() const { return false; }
};

// A message buffer aligned for every field type.
class MessageBuffer {
public:
    explicit MessageBuffer(unsigned length = 0) : m_words((length + 7) / 8 + 1, 0) {}
    unsigned char* data() { return reinterpret_cast<unsigned char*>(m_words.data()); }
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(m_words.data()); }

private:
    std::vector<std::int64_t> m_words;
};

}  // namespace fb::detail

namespace fb::detail {
// A cancel of an earlier operation that may still reach the attachment (FbWatch.cpp).
struct CancelState;
}  // namespace fb::detail

namespace fb {

struct Connection::Impl {
    Firebird::IAttachment* attachment = nullptr;  // owned: detached or released by Connection
    std::vector<detail::Dependent*> dependents;
    quint64 epoch = 0;  // counts attachments, so that prepared statements know theirs
    int userMark = -1;  // a descriptor of a local database file holding this user's mark, -1 when none
    bool remote = false;     // attached through a server
    int callLimitMs = 0;     // the watchdog's limit of one operation; 0 none
    bool broken = false;     // an operation found the attachment lost or silent
    QString brokenReason;
    bool brokeInChange = false;  // a transaction that had run statements was open when it broke
    // Set by Connection::stop from any thread, under the watchdog's lock; read without it here.
    std::atomic<bool> stopped{false};
    std::function<void()> statementCheck;  // run before every statement and query; throws to refuse
    // The watchdog's cancel of an operation that ended before the cancel was known to be back: the next
    // operation settles it first, so that it stops nothing after its own.
    std::shared_ptr<detail::CancelState> pendingCancel;
    // The watchdog's state of this connection's calls, used again for the next call while nobody else holds it.
    std::shared_ptr<detail::CancelState> spareCall;
    StatementReuse::Cache* reuse = nullptr;  // the preparations kept while a StatementReuse lives
    QString user;            // what the last open used, for reconnecting; never shown
    QString password;

    void add(detail::Dependent* d) { dependents.push_back(d); }
    void remove(detail::Dependent* d) { std::erase(dependents, d); }
    Firebird::IAttachment* checkedAttachment() const;
    // Tells every dependent to let go; they unregister themselves where they must.
    void releaseDependents();
    // Marks the connection broken with the first reason given, and whether it broke in the middle of a change.
    void markBroken(const QString& reason);
};

struct Transaction::Impl : detail::Dependent {
    Connection::Impl* connection = nullptr;  // null once the connection object is gone
    Firebird::ITransaction* transaction = nullptr;
    int lockWaitMs = 0;  // how long its statements may wait on a lock, as its parameters ask
    bool ranStatements = false;  // a statement (execute, Statement) ran on it since its start

    ~Impl() override;
    void attachmentClosing() override;
    void connectionDestroyed() override { connection = nullptr; }
    bool changing() const override { return transaction && ranStatements; }
    void rollbackQuietly();
    // The active transaction handle; throws when not active.
    Firebird::ITransaction* checkedTransaction(const QString& sql = {}) const;
};

}  // namespace fb

namespace fb::detail {

// What a watched operation does: work (a statement, a start or commit) or the undoing that lets go of
// what was begun (a rollback, the detach). On a stopped connection work is refused, while the undoing is let
// through for a moment.
enum class Call { Work, Undo };

// Watches one operation on a connection: while it runs, a remote call counts as a blocking call (a
// termination signal ends the process at once), and with a time limit the watchdog cancels it when it
// runs over, and cuts the attachment when the cancel gets no answer either. An operation that may wait
// on a lock (lockWaitMs) gets that wait on top of the limit. On a stopped connection it is cut short.
class Watch {
public:
    explicit Watch(Connection::Impl* connection, int lockWaitMs = 0, Call call = Call::Work);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // The operation failed with the error: an error of a cancelled call becomes a time-out, and a lost
    // or silent attachment marks the connection broken.
    void failed(Error& error);
    // The operation came back; one that came back only after its attachment was cut leaves the
    // connection broken all the same.
    void succeeded();

private:
    void start(Connection::Impl& connection, int lockWaitMs, Call call);
    int finish();
    Connection::Impl* m_connection;
    std::shared_ptr<CancelState> m_call;
    int m_limitMs = 0;  // the limit of this call, with its lock wait
    int m_stage = 0;
    std::optional<platform::BlockingCall> m_blocking;
};

// Runs the body of one operation under a Watch of the connection (null: unwatched).
template <typename F>
auto watched(Connection::Impl* connection, F&& body, int lockWaitMs = 0, Call call = Call::Work) -> decltype(body())
{
    Watch watch(connection, lockWaitMs, call);
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            watch.succeeded();
        } else {
            auto result = body();
            watch.succeeded();
            return result;
        }
    } catch (Error& error) {
        watch.failed(error);
        throw;
    }
}

// Throws the loss of the attachment when the statement's failure came from an attachment that is gone: an answer
// that left the server just before it went (or a failure this layer found on its own) is no news then, the loss
// is. Asks the engine (a ping) only for a failure that is no loss, time-out or cancel already.
void throwWhenGone(Connection::Impl* connection, const Error& error);

// The same for a statement of the transaction: it may wait on locks as long as the transaction asks. The
// connection's statement check comes first; a failure on an attachment that is gone fails as its loss.
template <typename F>
auto watched(const Transaction::Impl& transaction, F&& body) -> decltype(body())
{
    if (transaction.connection && transaction.connection->statementCheck)
        transaction.connection->statementCheck();
    Connection::Impl* connection = transaction.connection;
    return watched(
        connection,
        [&]() -> decltype(body()) {
            try {
                return body();
            } catch (const Error& error) {
                throwWhenGone(connection, error);
                throw;
            }
        },
        transaction.lockWaitMs);
}

// The commits of transactions that ran statements, in this process (writeCommits).
std::atomic<quint64>& writeCommitCount();

// Cancels the calls of the connection under way and marks it stopped (Connection::stop).
void stopCalls(Connection::Impl& connection);

// While it lives, the watchdog's cancels keep away from the attachment, which its connection lets go of (detaches,
// drops or releases): a cancel that met the client library letting go of it could find it freed. Cancels already
// inside the library with it are waited for first.
class LettingGo {
public:
    explicit LettingGo(Firebird::IAttachment* attachment);
    ~LettingGo();
    LettingGo(const LettingGo&) = delete;
    LettingGo& operator=(const LettingGo&) = delete;

private:
    Firebird::IAttachment* m_attachment;
};
// The text of a call refused or cancelled because its connection was stopped.
QString stoppedText();

}  // namespace fb::detail
