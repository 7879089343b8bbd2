// The core database module: the one connection, its four transactions of fixed roles, the factories
// of queries and statements, opening and closing with their checks, and the navigation of datasets.
#pragma once

#include "db/fb/Fb.h"
#include "frame/ZDataSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

// A transaction of one role, known to the binding checks by its name.
class TZTransaction : public fb::Transaction {
public:
    TZTransaction(fb::Connection& connection, fb::TxParams params, QString name)
        : fb::Transaction(connection, params), m_name(std::move(name))
    {
    }
    const QString& name() const { return m_name; }

private:
    QString m_name;
};

// A select bound to a connection and a transaction, with named parameters and buffered rows; the
// cursor the writers, popups and screens read.
class TZQuery final : public ZDataSet {
public:
    TZQuery(fb::Connection* connection, TZTransaction* transaction, QString ownerName = {}, QString name = {});
    ~TZQuery() override;
    TZQuery(const TZQuery&) = delete;
    TZQuery& operator=(const TZQuery&) = delete;

    QString name() const override { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& ownerName() const { return m_ownerName; }
    void setOwnerName(const QString& ownerName) { m_ownerName = ownerName; }
    // Owner and name joined by "." as the messages show them.
    QString fullName() const { return m_ownerName + QLatin1Char('.') + m_name; }

    fb::Connection* connection() const { return m_connection; }
    void setConnection(fb::Connection* connection) { m_connection = connection; }
    TZTransaction* transaction() const { return m_transaction; }
    void setTransaction(TZTransaction* transaction) { m_transaction = transaction; }

    const QString& sql() const { return m_sql; }
    void setSql(const QString& sql) { m_sql = sql; }
    fb::Params& params() { return m_params; }
    void setParams(fb::Params params) { m_params = std::move(params); }
    void setParam(const QString& name, const QVariant& value) { m_params.set(name, value); }

    // Runs the select on the bound transaction and reads its rows; the module's read transaction is
    // started when it is not active yet. Throws fb::Error.
    void open();
    void close();
    // Reads the rows again and stays on the same row number.
    void refresh();
    bool isOpen() const override { return m_query.isOpen(); }

    void first() override;
    void next() override;
    void prior() override;
    void last();
    void moveTo(int row);
    bool eof() const override { return m_query.eof(); }
    bool bof() const override { return m_query.bof(); }
    int recordCount() override { return m_query.recordCount(); }
    int recNo() const { return m_query.recNo(); }

    int fieldCount() const override { return m_query.fieldCount(); }
    QString fieldName(int index) const override;
    FieldKind fieldKind(int index) const override;
    int fieldIndex(const QString& name) const override { return m_query.fieldIndex(name); }
    QString fieldText(int index) const override;
    bool fieldIsNull(int index) const override;

    // Values of the current row by field name; fb::Error for an unknown field or no current row.
    QVariant value(const QString& field) const { return m_query.value(field); }
    QString asString(const QString& field) const { return m_query.asString(field); }
    int asInt(const QString& field) const { return m_query.asInt(field); }
    bool isNull(const QString& field) const { return m_query.isNull(field); }
    const fb::Query& rows() const { return m_query; }

    // Run after every move of the current row unless suspended; screens keep their details in step with it.
    std::function<void(TZQuery&)> afterScroll;
    void disableControls() override { ++m_controlsDisabled; }
    void enableControls() override
    {
        if (m_controlsDisabled > 0)
            --m_controlsDisabled;
    }
    bool controlsDisabled() const { return m_controlsDisabled > 0; }

private:
    void scrolled();

    fb::Connection* m_connection;
    TZTransaction* m_transaction;
    QString m_ownerName;
    QString m_name;
    QString m_sql;
    fb::Params m_params;
    fb::Query m_query;
    int m_controlsDisabled = 0;
};

// A change statement bound to a connection and a transaction. Its tag tells the last execution:
// 0 after success, 1 after a failure.
class TZSql {
public:
    TZSql(fb::Connection* connection, TZTransaction* transaction, QString ownerName = {}, QString name = {});
    ~TZSql();
    TZSql(const TZSql&) = delete;
    TZSql& operator=(const TZSql&) = delete;

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& ownerName() const { return m_ownerName; }
    void setOwnerName(const QString& ownerName) { m_ownerName = ownerName; }
    QString fullName() const { return m_ownerName + QLatin1Char('.') + m_name; }

    fb::Connection* connection() const { return m_connection; }
    void setConnection(fb::Connection* connection) { m_connection = connection; }
    TZTransaction* transaction() const { return m_transaction; }
    void setTransaction(TZTransaction* transaction) { m_transaction = transaction; }

    const QString& sql() const { return m_sql; }
    void setSql(const QString& sql) { m_sql = sql; }
    fb::Params& params() { return m_params; }
    void setParams(fb::Params params) { m_params = std::move(params); }
    void setParam(const QString& name, const QVariant& value) { m_params.set(name, value); }

    // Runs the statement on the bound transaction, which must be active. Throws fb::Error.
    void execute();
    // The rows the last execution changed; 0 after a failure.
    int rowsAffected() const { return m_rowsAffected; }

    int tag = 0;

private:
    fb::Connection* m_connection;
    TZTransaction* m_transaction;
    QString m_ownerName;
    QString m_name;
    QString m_sql;
    fb::Params m_params;
    int m_rowsAffected = 0;
};

using ZQuery = std::unique_ptr<TZQuery>;
using ZStatement = std::unique_ptr<TZSql>;

// The data module of the meeting database: one connection, the transactions of the four roles, the
// scratch query and the scratch statements, and the (never registered) event listener.
class TdmdCoreDbs {
public:
    TdmdCoreDbs();
    ~TdmdCoreDbs();
    TdmdCoreDbs(const TdmdCoreDbs&) = delete;
    TdmdCoreDbs& operator=(const TdmdCoreDbs&) = delete;

    fb::Connection dbsCore;
    TZTransaction oTscView;   // read committed, record version, no wait, read only: every read
    TZTransaction oTscMdfy;   // read-write, no wait: one change at a time
    TZTransaction oTscBatch;  // read-write, no wait: scripts of many statements
    TZTransaction oTscDebug;  // the error marks only; waits a few seconds at most on a lock
    fb::Events oEvents;
    ZQuery oQryView;
    ZStatement oSqlMdfy;
    ZStatement oSqlBatch;

    // The handler of the listener: hands the event to the dispatcher.
    void oEventsEventAlert(const QString& eventName, int eventCount);
};

// The module of the calling thread: its own where it has one (TdmdCoreDbsOfThread), else the
// process-wide one while it exists, else nullptr.
TdmdCoreDbs* dmdCoreDbs();

class DebugMarkStore;

// A module of the calling thread's own, not connected, for work beside the screen: while it lives,
// dmdCoreDbs() and the error marks of this thread use it, so the routines of the program run there
// unchanged on an attachment of their own. Made, used and freed on that one thread; freeing it closes
// its connection. Its statements and queries are refused (fb::Error) while the thread's job has no meeting
// set (db::markJobMeeting), so that a job that forgot it fails instead of working on meeting 0.
class TdmdCoreDbsOfThread {
public:
    TdmdCoreDbsOfThread();
    ~TdmdCoreDbsOfThread();
    TdmdCoreDbsOfThread(const TdmdCoreDbsOfThread&) = delete;
    TdmdCoreDbsOfThread& operator=(const TdmdCoreDbsOfThread&) = delete;
    TdmdCoreDbs& module() { return *m_module; }

private:
    std::unique_ptr<TdmdCoreDbs> m_module;
    std::unique_ptr<DebugMarkStore> m_marks;
    TdmdCoreDbs* m_previousModule = nullptr;
    DebugMarkStore* m_previousMarks = nullptr;
};

namespace db {
// Marks that the calling thread's job has its meeting set, or no longer has; gives the mark before. The
// meeting's own scope sets it (model: TJobMeeting); the statements of a thread's own module need it.
bool markJobMeeting(bool set);
}  // namespace db

// Creates the module (not connected) and makes it the store of error marks; false when it exists
// already (82388) or cannot be created (7867).
bool ZCoreDbsCreate();
// Disconnects and frees the module; 8248 when there is none.
void ZCoreDbsFree();
// The name of the connected database ("host:path" for a remote one); 3652089 first when not connected.
QString ZCurrentDbsName();

// Factories: every query and statement object comes from here and goes back through ZQryFree / ZSqlFree.
ZQuery ZQryCreate(fb::Connection& connection, TZTransaction& transaction, const QString& sql, bool open,
                  bool fetchAll);
ZQuery ZQryViewCreate(const QString& sql, bool open, bool fetchAll);
void ZQryFree(ZQuery& query);
ZStatement ZSqlCreate(fb::Connection& connection, TZTransaction& transaction, const QString& sql, bool execute);
ZStatement ZSqlMdfyCreate(const QString& sql, bool execute);
ZStatement ZSqlMdfyCreate2(const QString& sql, bool execute);
ZStatement ZSqlBatchCreate(const QString& sql, bool execute);
void ZSqlFree(ZStatement& statement);

// Opening and closing. The query forms require the read transaction; true when the query is open.
bool ZQryOpen(TZQuery& query, bool fetchAll);
bool ZQryOpenSql(TZQuery& query, const QString& newSql, bool fetchAll);
bool ZDataSetOpen(TZQuery& dataSet, bool fetchAll);
void ZDataSetClose(TZQuery& dataSet);
void ZQryClose(TZQuery& query);
// Binds each value (an integer, a character or a text) to the parameter of that name and opens the query.
bool ZQryOpenWithParams(TZQuery& query, const QStringList& names, const QVariantList& values, bool fetchAll);
bool ZQryOpenWithParam(TZQuery& query, const QString& name, int value, bool fetchAll);

// A lost connection. The core connection is lost when an operation found its attachment gone (server
// restarted, network cut) or silent beyond the time limit. The first time it is found lost, the user is
// told once in plain words, and that what was being stored was undone only when a unit of work is open or a change
// was open on the connection as it went; the reports of failed statements stay quiet while it is lost.
bool ZDbsConnectionLost();
// The same for the given connection: the core connection as above; another one (a database being tried) that was lost
// or went silent is said in the same words, without the work under way. True when it is lost.
bool ZDbsConnectionLostOn(fb::Connection& connection);
// The connection was lost, or went silent, while a commit waited for its answer: the change may be in
// the database or not. Says so once in place of the loss's own words, or alone when the loss was said.
void ZDbsCommitAnswerLost();
// The core connection was attached to another database: a loss said before was the old attachment's, and the next
// loss of this one is said again; its reconnects from the screen start afresh, without a pause.
void ZDbsForgetLoss();
// Attaches the core connection again after a loss and starts the read transaction; true when it is
// usable. A failed attempt says nothing more (the loss was said), so it may be tried at every tick.
// On the screen's thread (the process's own module) an attempt waits for the server 2 seconds at most, and
// after one that failed in that wait the next comes only after a pause (2 seconds, doubled after each such
// failure up to 16): before then it fails at once.
bool ZDbsReconnect();
// True when the core connection may be used, after reconnecting where it was lost. A user's command
// asks to be told when the database is still away; a timer tick does not.
bool ZDbsEnsureConnected(bool tellWhenStillLost = false);

// Transactions.
// Commits and restarts the read transaction so that committed changes of others become visible;
// closes every query open on it.
void ZCmtTscView();
// True when the modify or batch transaction is active; each such leftover is reported and rolled back.
bool ZCheckNoMdfyOrBatchActive();
// The number of open queries of the whole program.
int ZCountOpenDataSets();
bool ZCheckQryOnTscView(const TZQuery& dataSet);
bool ZCheckSqlOnTscMdfy(const TZSql& statement);

// Navigation that keeps a grid's current row across changes.
bool ZDataSetLocateInt(TZQuery& dataSet, const QString& field, int value, bool keep);
bool ZDataSetRelocate(TZQuery& dataSet, const QString& field, const QString& key, bool reopen, bool warnWhenLost);
bool ZDataSetRelocateInt(TZQuery& dataSet, const QString& field, int key, bool warnWhenLost, bool reopen);
bool ZDataSetRelocateIntSwapped(TZQuery& dataSet, const QString& field, int key, bool warnWhenLost, bool reopen);
void ZDataSetReopenAfterDelete(TZQuery& dataSet, const QString& field, int deletedKey, bool rowDeleted, bool keep);
void ZDataSetMoveBy(TZQuery& dataSet, const QString& field, int count, bool backward);
void ZDataSetMoveForward(TZQuery& dataSet, const QString& field, int count);
