// The SQL helpers: one-value reads, counts, system-table probes, changes on the modify transaction,
// key numbers, scripts on the batch transaction and the failed-statement popup.
// Values from files, users or the database are bound as ":NAME" parameters; every routine but
// ZNextNo reports a database error itself and returns a safe value.
#pragma once

#include "db/fb/Fb.h"

#include <QString>

class TZQuery;
class TZSql;
class ZDataSet;

// One value: the named field of the first row as text; empty when there is no row or on an error.
QString ZSqlXlatS(const QString& sql, const QString& field, const fb::Params& params = {});
// The same read as an integer (an empty text is 0).
int ZSqlXlatI(const QString& sql, const QString& field, const fb::Params& params = {});
// "select <field> from <table> where <condition>"; the condition may use bound parameters.
QString ZTableXlatS(const QString& table, const QString& field, const QString& condition,
                    const fb::Params& params = {});
int ZTableXlatI(const QString& table, const QString& field, const QString& condition,
                const fb::Params& params = {});

// Counts. ZSqlNRecs reads NRECS of a count query (-1 when it cannot be opened); ZSqlCount builds one.
int ZSqlNRecs(const QString& sql, const fb::Params& params = {});
int ZSqlCount(const QString& table, const QString& condition, const fb::Params& params = {});
// The number of rows a select returns (-1 when it cannot be opened).
int ZSqlRecCount(const QString& sql, const fb::Params& params = {});
int ZRecordCount(const QString& sql, bool showWait, const fb::Params& params = {});
// The rows of an open dataset, counted from the first; with the wait window when asked.
int ZDataSetRecCount(ZDataSet& dataSet, bool showWait);
int ZDataSetRecCountQuiet(ZDataSet& dataSet);
int ZQryRecCountQuiet(ZDataSet& dataSet);

// Probes of the system tables; names are compared as the database stores them (upper case).
bool ZTableExists(const QString& table);
bool ZTableExistsInDbs(fb::Connection& connection, const QString& table);
bool ZFieldExists(const QString& table, const QString& field);
bool ZFieldExistsInDbs(fb::Connection& connection, const QString& table, const QString& field);
int ZFieldLength(const QString& table, const QString& field);
bool ZIndexExists(const QString& indexName);
bool ZDataSetHasField(const ZDataSet& dataSet, const QString& field);
bool ZEmptyTable(const QString& table);

// Changes inside an already started modify transaction (ZSqlMdfyStart ... ZSqlMdfyCommit / Rollback).
bool ZSqlMdfyStart();
bool ZSqlMdfyCommit();
// How a commit of the modify transaction ended: Unknown when the connection was lost or went silent
// before the database answered it, so that whether it was written is not known (and said so).
enum class TCommitResult { Committed, Failed, Unknown };
TCommitResult ZSqlMdfyCommitResult();
bool ZSqlMdfyRollback();
bool ZSqlMdfyExec(const QString& sql, const fb::Params& params = {});
bool ZSqlMdfyExecRows(const QString& sql, int& rows, const fb::Params& params = {});
// Succeeds only when exactly one row changed.
bool ZSqlMdfyExec1(const QString& sql, const fb::Params& params = {});
// Runs a caller's statement bound to the modify transaction inside the started transaction.
bool ZSqlMdfyRun(TZSql& statement);

// One change in a modify transaction of its own: committed on success, rolled back on failure.
bool ZSqlExec(const QString& sql, const fb::Params& params = {});
int ZSqlExecRows(const QString& sql, const fb::Params& params = {});
bool ZSqlExec1(const QString& sql, const fb::Params& params = {});
bool ZSqlRunExec(TZSql& statement);
int ZSqlRunExecRows(TZSql& statement);
bool ZSqlRunExec1(TZSql& statement);
// Runs the statement in its own transaction: started, executed, committed (rolled back on failure).
bool ZSqlRunOwnTsc(TZSql& statement);
bool ZSqlRunOwnTscMdfy(TZSql& statement);

// A new key number from GEN_NEXT_<name>_NO (GLOBAL when the name is empty), fresh at every call.
// The one helper that lets a database error through: throws fb::Error.
int ZNextNo(const QString& name = {});

// The failed-statement popup (674421): the object, "ERROR MESSAGE:", the error and the SQL.
void ZSqlError(const TZSql& statement, const QString& errorText);
void ZSqlError(const TZQuery& query, const QString& errorText);

// Scripts on the batch transaction.
bool ZSqlBatchStart();
bool ZSqlBatchCommit();
bool ZSqlBatchRollback();
bool ZSqlBatchExecRows(const QString& sql, int& rows, const fb::Params& params = {});
bool ZSqlBatchExec(const QString& sql, const fb::Params& params = {});
bool ZSqlBatchExec1(const QString& sql, const fb::Params& params = {});
bool ZSqlBatchRun(TZSql& statement);
bool ZCreatePostEventTrigger(const QString& table, const QString& trigger, const QString& eventName);
bool ZDropTrigger(const QString& trigger);
