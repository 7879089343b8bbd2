// The thin layer over the Firebird client library: connections, transactions, statements with bound
// parameters, queries with buffered rows and the event alerter. Everything here throws fb::Error.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace fb {

// A failure of the engine or of this layer. what() is the message text (UTF-8); a failure of this layer
// itself has sqlCode() and gdsCode() 0. The layer adds no bound values to it (the engine's own text may
// quote a value it could not convert). A damaged database shows as "consistency check" in message().
class Error : public std::runtime_error {
public:
    Error(const QString& message, int sqlCode = 0, intptr_t gdsCode = 0, const QString& sql = {});

    int sqlCode() const { return m_sqlCode; }        // SQLCODE, e.g. -902; 0 when not known
    intptr_t gdsCode() const { return m_gdsCode; }   // first isc_ code of the status, e.g. 335544344
    const QString& sql() const { return m_sql; }     // the statement text, empty when none was involved
    const QString& message() const { return m_message; }  // the engine's text (fb_interpret lines, "\n"-joined)
    // True when the status held this isc_ code anywhere (not only first).
    bool hasGdsCode(intptr_t code) const;
    // True when the engine says the attachment is gone: the network or the server failed, or the
    // database or the attachment was shut down.
    bool connectionLost() const;
    // True when the operation was stopped because the database did not answer within the time limit (for an
    // attach: its server took the connection but did not answer within the connect timeout).
    bool timedOut() const { return m_timedOut; }
    // True for an attach that never reached a login: the server could not be found or reached, or it did not take
    // the connection or answer it; another user name or password cannot help.
    bool serverNotReached() const;
    // True for a failed commit whose request may have reached the database before the connection was
    // lost or went silent: whether it was written is not known.
    bool commitUnknown() const { return m_commitUnknown; }
    // True when the operation was cancelled or refused because its connection was stopped (Connection::stop).
    bool stopped() const { return m_stopped; }

    void setSql(const QString& sql) { m_sql = sql; }
    void setGdsCodes(std::vector<intptr_t> codes) { m_codes = std::move(codes); }
    const std::vector<intptr_t>& gdsCodes() const { return m_codes; }
    void setTimedOut(bool timedOut) { m_timedOut = timedOut; }
    void setCommitUnknown(bool unknown) { m_commitUnknown = unknown; }
    void setStopped(bool stopped) { m_stopped = stopped; }

private:
    QString m_message;
    int m_sqlCode;
    intptr_t m_gdsCode;
    QString m_sql;
    std::vector<intptr_t> m_codes;
    bool m_timedOut = false;
    bool m_commitUnknown = false;
    bool m_stopped = false;
};

// Named parameters: name -> value: QVariant() for NULL (a null QString is the empty text), int, qint64,
// double, QString, QDate, QTime, QDateTime, QByteArray for binary blobs, bool. Each value is converted by
// the engine to the parameter's column type. Names match ":NAME" in the SQL without regard to case.
class Params {
public:
    using Item = std::pair<QString, QVariant>;
    Params() = default;
    Params(std::initializer_list<Item> items);

    // Sets the named value; a name set before is replaced in place.
    Params& set(const QString& name, const QVariant& value);
    // Adds a value under a name not set before, without looking for it (for many names built at once).
    Params& add(const QString& name, const QVariant& value);
    bool contains(const QString& name) const;
    // The named value; an invalid QVariant when the name is absent.
    QVariant value(const QString& name) const;
    const std::vector<Item>& items() const { return m_items; }
    bool isEmpty() const { return m_items.empty(); }

private:
    std::vector<Item> m_items;
};

// The SQL with ":NAME" of the given names replaced by "?" and the names in the order of their "?".
// Text in string literals, quoted identifiers and comments is left alone; ":NAME" whose name is not
// given stays as written (a variable of a procedural block, which therefore needs a name of its own).
// A name may recur.
struct PositionalSql {
    QString sql;
    QStringList names;  // upper case, one per "?"
};
PositionalSql toPositional(const QString& sql, const QStringList& names);

// Where the database is: a local file (embedded engine) or "host:path" / "host/port:path" on a server.
// A single letter before ':' is a drive, not a host.
bool isRemote(const QString& database);

// The folder where the embedded engine keeps its lock files. Unless FIREBIRD_LOCK names one, each
// user gets a folder of their own, so that one user's use of the engine never locks out another.
QString lockFolder();

// Raised when a local database file is open in a program of another user of this computer: the
// embedded engine cannot share a file between users safely, so the file is not opened.
class OtherUserError : public Error {
public:
    explicit OtherUserError(const QString& database);
};

// One attachment to a database. Not copyable; closing (or destroying) rolls back its active
// transactions (never commits) and detaches.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Attaches with connection character set UTF8. A local path goes through the embedded engine
    // configured so that other processes of the same user may open the same file at once; a file
    // open in a program of another user throws OtherUserError. An empty user sends no user name
    // and no password, so that the client library's own (ISC_USER, ISC_PASSWORD) apply.
    void open(const QString& database, const QString& user, const QString& password);
    // At most this many seconds to reach a server and get its answer while connecting; 0 leaves
    // the engine's own limit. Takes effect at the next open.
    void setConnectTimeout(int seconds) { m_connectTimeout = seconds; }
    int connectTimeout() const { return m_connectTimeout; }
    // At most this many milliseconds for each operation (a statement, a query with its rows, a start,
    // commit or rollback, the detach); 0, the default, sets no limit. An operation that runs over is
    // cancelled and fails with timedOut(); when even the cancel gets no answer, the attachment is cut.
    // A statement of a transaction that waits on locks for a while (lockTimeoutSeconds) gets that wait
    // on top of the limit: waiting as asked is no silence of the database.
    void setCallTimeLimit(int milliseconds);
    int callTimeLimit() const;
    // True after an operation found the attachment lost or ran over the time limit (also one that came
    // back only after its attachment was cut); reconnect() mends it.
    bool isBroken() const;
    // The engine's text of the failure that made the connection broken.
    QString brokenReason() const;
    // True when the connection broke while a transaction that had run statements (a change) was open on it: what
    // that change had written was not committed and is undone by the database. False while it is not broken.
    bool brokeInChange() const;
    // Stops the connection's work, from any thread while the connection exists: for a thread that must end now
    // although a call of it may be waiting for the database. The call under way is cancelled at once and its
    // attachment cut a moment later when the cancel gets no answer; every later call fails at once, but for
    // the rollbacks and the detach of closing, which get a moment before they are cut short the same way. It
    // cannot be opened again. Nothing here waits for the engine. Such calls fail with Error::stopped(), and the
    // connection counts as broken.
    void stop();
    bool isStopped() const;
    // A check run before every statement and query on the connection (not before the start, commit or
    // rollback of a transaction, nor the detach); it refuses one by throwing.
    void setStatementCheck(std::function<void()> check);
    // Lets the old attachment go (its transactions are undone by the engine) and attaches again with
    // the name and credentials of the last open(). Throws as open() does; the connection then stays
    // broken and closed.
    void reconnect();
    // Takes over the other connection's attachment with its database name, login, connect timeout and call limit, so
    // that a database attached beside this one replaces it without a second attach. This connection must be closed
    // (not stopped) and the other attached, unbroken and bare: no transaction, statement or listener made on it. The
    // other is left closed. Throws, changing nothing, when that is not so.
    void takeOver(Connection& other);
    // Creates a new database file (dialect 3) with the page size and default character set and stays
    // attached to it. Fails when the file exists.
    void create(const QString& database, const QString& user, const QString& password, int pageSize = 8192,
                const QString& defaultCharSet = QStringLiteral("WIN1252"));
    // Rolls back active transactions and detaches; does nothing when not connected.
    void close();
    // Deletes the attached database (it must be the only attachment); afterwards not connected.
    void drop();
    bool isConnected() const;
    // The name given to open/create ("host:path" for a remote one); kept after close.
    const QString& databaseName() const { return m_database; }

    struct Impl;
    Impl& impl() const { return *m_impl; }

private:
    void refuseUnlessClosed() const;

    QString m_database;
    int m_connectTimeout = 0;
    std::unique_ptr<Impl> m_impl;
};

// The moment the end of the program gives a call to a server: once the program is asked to end, a remote call waits
// no longer than this; on a stopped connection the undoing of a close gets this long before it is cancelled, and as
// long again before its attachment is cut.
inline constexpr int kEndingLimitMs = 300;

// How the watchdog stops an operation that runs over its connection's time limit: Raise asks the engine to
// cancel it, Abort cuts the attachment. Each goes to the engine on a thread of its own, so that one that
// blocks (a cancel sent to a server that is silent) holds up neither the cut nor other operations' limits.
enum class CancelKind { Raise, Abort };
// A stand-in for the engine's cancel (tests): it gets the kind and the engine's call, which it may run,
// hold back or leave out. Installing one returns the one it replaces; an empty one restores the engine's.
using CancelHook = std::function<void(CancelKind kind, const std::function<void()>& cancel)>;
CancelHook setCancelHook(CancelHook hook);

enum class Access { ReadOnly, ReadWrite };
enum class Isolation { ReadCommittedRecordVersion, ReadCommittedNoRecordVersion, Concurrency, Consistency };

// How a transaction starts. lockTimeoutSeconds applies with wait only.
struct TxParams {
    Access access = Access::ReadWrite;
    Isolation isolation = Isolation::Concurrency;
    bool wait = true;
    std::optional<int> lockTimeoutSeconds;

    static TxParams view();    // read committed, record version, no wait, read only
    static TxParams modify();  // read committed, record version, no wait, read-write
    static TxParams batch();   // as modify
    static TxParams debug();   // read committed, record version, read-write, waits at most a few seconds
};

// A transaction on a connection. Starts only by start(). The destructor rolls back when active, never
// commits. Statements and queries need it active.
class Transaction {
public:
    Transaction(Connection& connection, TxParams params);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();      // throws when already active or the connection is closed
    // Throws when not active. A failed commit leaves it active, for the caller to roll back; when the
    // connection was lost or silent, whether it was written is not known (Error::commitUnknown()).
    void commit();
    void rollback();   // throws when not active
    bool isActive() const;
    Connection& connection() const { return m_connection; }
    const TxParams& params() const { return m_params; }

    struct Impl;
    Impl& impl() const { return *m_impl; }

private:
    Connection& m_connection;
    TxParams m_params;
    std::unique_ptr<Impl> m_impl;
};

// How many transactions of this process, on any connection, have committed (or sent a commit whose answer was
// lost) after a statement ran on them (execute, Statement::execute; not a Query): what a reader keeps of the
// database can have changed through this process only when this moved.
quint64 writeCommits();

// Commits on commit(); its destructor rolls the transaction back unless committed. Starts the
// transaction when it is not active yet.
class Scope {
public:
    explicit Scope(Transaction& transaction);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    void commit();

private:
    Transaction& m_transaction;
    bool m_done = false;
};

class KeptStatements;

// The most preparations one StatementReuse or KeptStatements keeps: far more than the texts of any one kind of work,
// so that a fixed set of texts stays prepared however long the work runs.
inline constexpr int kMostKeptStatements = 128;

// While one lives, the selects, statements and Statements run on the connection keep their preparation and use it
// again for the same SQL with the same parameter names: for work that runs a few statements many times
// over, such as storing a burst of files. Its preparations are freed when it ends, when the attachment
// closes, and for a statement whose run failed; beyond kMostKeptStatements texts, the one used longest ago goes.
// A preparation used again whose run fails as one made before another attachment changed what it uses (an index
// its plan reads was deactivated, a column is gone, the engine calls its metadata obsolete) is prepared anew and
// run once more; the engine undid the failed run.
// One at a time per connection (an inner one leaves them to the outer); it must not outlive it.
class StatementReuse {
public:
    explicit StatementReuse(Connection& connection);
    // The same with the preparations kept: it uses those kept before, and what it prepares stays kept after it
    // ends. Kept ones of another connection are left alone: it keeps its own for its life then, as above.
    StatementReuse(Connection& connection, KeptStatements& kept);
    ~StatementReuse();
    StatementReuse(const StatementReuse&) = delete;
    StatementReuse& operator=(const StatementReuse&) = delete;

    struct Cache;

private:
    StatementReuse(Connection& connection, Cache* kept);
    std::unique_ptr<Cache> m_own;  // its own preparations, when it keeps none of a KeptStatements
    Cache* m_cache = nullptr;      // those in use on the connection; null for an inner one
};

// Preparations kept on a connection from one StatementReuse to the next, for work that comes back every few
// seconds. A kept preparation holds the engine's locks on the tables, views and indexes it uses: meanwhile
// another attachment cannot drop them (its DDL fails with "object in use", or waits as long as its transaction
// waits), so the owner lets them go once its work pauses. They go when this ends, when the attachment closes
// (the next attachment prepares anew), one by one for a statement whose run failed, and the one used longest ago
// for a new text beyond kMostKeptStatements. Ends on the thread that uses the connection, or after the connection is
// gone.
class KeptStatements {
public:
    explicit KeptStatements(Connection& connection);
    ~KeptStatements();
    KeptStatements(const KeptStatements&) = delete;
    KeptStatements& operator=(const KeptStatements&) = delete;

    // True when they are kept for the connection, which still exists.
    bool keptFor(const Connection& connection) const;
    // How many statements are kept prepared.
    int count() const;

private:
    friend class StatementReuse;
    std::unique_ptr<StatementReuse::Cache> m_cache;
};

// Runs one statement (DML, DDL, EXECUTE BLOCK ...) on an active transaction with the parameters bound;
// returns the rows it inserted, updated or deleted (0 for others).
int execute(Transaction& transaction, const QString& sql, const Params& params = {});

// A statement prepared once and run many times with different values (imports of many lines).
class Statement {
public:
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Runs it with the values; rows affected as for fb::execute.
    int execute(const Params& params = {});
    const QString& sql() const { return m_sql; }

    struct Impl;

private:
    QString m_sql;
    std::unique_ptr<Impl> m_impl;
};

enum class FieldType { Integer, Float, Text, Date, Time, Timestamp, Blob, Boolean, Other };

struct Field {
    QString name;      // the alias (column name unless renamed)
    QString relation;  // the table, empty for expressions
    FieldType type = FieldType::Other;
    int scale = 0;     // digits after the point of NUMERIC/DECIMAL (positive), 0 otherwise
    bool textBlob = false;  // a BLOB SUB_TYPE TEXT (read as QString)
    int sqlType = 0;   // the engine's SQL_ type without the null bit
    int subType = 0;
    int length = 0;    // bytes in the message
};

// A select run on a transaction with all rows read into memory. Values: null as an invalid QVariant;
// SMALLINT/INTEGER int, BIGINT qint64, NUMERIC/DECIMAL with scale and floats double, text QString
// (CHAR keeps its padding), DATE QDate, TIME QTime, TIMESTAMP QDateTime (local time), text blobs QString,
// other blobs QByteArray, BOOLEAN bool. Navigation as a classic dataset: after open the first row is
// current; next() past the last sets eof(), prior() before the first sets bof(); both hold when empty.
class Query {
public:
    Query() = default;
    // Same as open().
    Query(Transaction& transaction, const QString& sql, const Params& params = {});

    // Runs the select (the transaction must be active) and reads every row; replaces earlier rows.
    void open(Transaction& transaction, const QString& sql, const Params& params = {});
    void close();  // drops the rows
    bool isOpen() const { return m_open; }
    const QString& sql() const { return m_sql; }

    int fieldCount() const { return int(m_fields.size()); }
    const std::vector<Field>& fields() const { return m_fields; }
    const Field& field(int index) const;
    // The index of the named field (case-insensitive), -1 when there is none.
    int fieldIndex(const QString& name) const;

    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    void first();
    void last();
    void next();
    void prior();
    // Makes the 0-based row current (clamped to the rows); clears eof and bof when there are rows.
    void moveTo(int row);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recNo() const { return m_current; }  // 0-based current row

    // Values of the current row (null when there are no rows); a field that does not exist throws fb::Error.
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    bool isNull(const QString& name) const;
    QString asString(const QString& name) const;    // "" for null; numbers with "." (NUMERIC with its scale)
    int asInt(const QString& name) const;           // 0 for null; platform::RangeError beyond int
    qint64 asInt64(const QString& name) const;      // 0 for null
    double asDouble(const QString& name) const;     // 0 for null
    bool asBool(const QString& name) const;         // false for null; numbers: not 0
    QDate asDate(const QString& name) const;        // invalid for null
    QTime asTime(const QString& name) const;        // invalid for null
    QDateTime asDateTime(const QString& name) const;  // invalid for null
    QByteArray asBytes(const QString& name) const;  // empty for null; text as UTF-8

    // All rows, one value per field.
    const std::vector<std::vector<QVariant>>& rows() const { return m_rows; }

private:
    int checkedIndex(const QString& name) const;
    const QVariant& cell(int index) const;

    QString m_sql;
    std::vector<Field> m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    int m_current = 0;
    bool m_open = false;
    bool m_eof = true;
    bool m_bof = true;
};

// Database events on a connection. After start() every POST_EVENT of a registered name, once its
// transaction commits, raises eventAlert(name, count) in this object's thread (count: posts since the
// last delivery). The connection must outlive the object or stop() must be called before it closes.
class Events : public QObject {
    Q_OBJECT
public:
    explicit Events(Connection& connection, QObject* parent = nullptr);
    ~Events() override;

    // The names to listen for (at most 15); takes effect at the next start().
    void setNames(const QStringList& names);
    const QStringList& names() const { return m_names; }
    void start();  // throws when no names are set or the connection is closed
    void stop();   // does nothing when not started
    bool isActive() const;

    struct Impl;

signals:
    void eventAlert(const QString& name, int count);

private:
    Connection& m_connection;
    QStringList m_names;
    std::shared_ptr<Impl> m_impl;
};

}  // namespace fb
