// The SQL helpers over the core module's scratch query and statements.
#include "db/ZDbUdfs.h"

#include "db/DbsInternal.h"
#include "db/ZCoreDbs.h"
#include "frame/ZAppGlobals.h"
#include "frame/ZWaiter.h"
#include "frame/Zpopup.h"
#include "frame/Zstring.h"
#include "frame/ui/ZPopupStl.h"

#include <optional>
#include <QElapsedTimer>


namespace {

const QString kNotCreated = QStringLiteral("Database not created (nor opened)");
const QString kNotOpened = QStringLiteral("Database not created (not opened)");

// Leaves the scratch query as every helper must leave it: closed, without text or values.
void clearScratch(TZQuery& query)
{
    // Open rows, text and values go together, so a helper that finds the query like this inherits
    // no parameter from the one before it. The helpers below clear before use as well as after it.
    query.close();
    query.setSql(QString());
    query.setParams({});
}

void clearScratch(TZSql& statement)
{
    statement.setSql(QString());
    statement.setParams({});
}

// On a developer's machine a slow read is shown with its SQL.
void reportSlowQuery(TZQuery& query, const QElapsedTimer& timer)
{
    // Both callers call this after closing the query but before clearing it, because the popup
    // takes the SQL from the query itself. A read of 1000 ms passes silently; one of 1500 ms is
    // shown as 1.500.
    const qint64 ms = timer.elapsed();
    if (ms > 1000 && ZIsDevelopPc())
        ZSqlError(query, QStringLiteral("This oQry took long:") + QString::number(double(ms) / 1000.0, 'f', 3));
}

void sqlErrorPopup(const QString& fullName, const QString& errorText, const QString& sql)
{
    // A lost connection is said once, by itself, not with every statement that fails after it.
    if (ZDbsConnectionLost())
        return;
    QStringList lines{QStringLiteral("ERROR MESSAGE:")};
    lines += dbs::lines(errorText);
    lines << QString(38, QLatin1Char('-'));
    lines += dbs::lines(sql);
    ZPopupStlError(674421, QString(), QStringLiteral("Could not open ") + fullName, lines);
}

// The count query of a probe, on a connection of the caller's with a read transaction of its own.
int probeCount(fb::Connection& connection, const QString& sql, const fb::Params& params)
{
    // The transaction lives for this one count, so the probe leaves the core module's transactions
    // and scratch query alone. Errors are not caught here: fb::Error reaches the calling probe,
    // which turns it into false through probeFailed.
    TZTransaction transaction(connection, fb::TxParams::view(), QStringLiteral("tscProbe"));
    transaction.start();
    const fb::Query query(transaction, sql, params);
    const int count = query.isEmpty() ? 0 : query.asInt(QStringLiteral("NRECS"));
    transaction.commit();
    return count;
}

// A probe that failed: false. A database that does not answer is said to be away, as it is; any other failure is
// that of an invalid database.
bool probeFailed(fb::Connection& connection)
{
    if (!ZDbsConnectionLostOn(connection))
        ZError(80899, QStringLiteral("Invalid database"));
    return false;
}

const QString kTableProbe = QStringLiteral(" select  count(*) as NRECS  from  rdb$relations ") + CR
    + QStringLiteral(" where rdb$relation_name =:TABLE_NAME");

QString fieldProbe()
{
    // The placeholders are filled by ZFieldExistsInDbs and ZFieldExists, which both trim the names
    // and turn them to upper case. Firebird stores unquoted identifiers in upper case, so a name
    // in lower case would match no row.
    return QStringLiteral(" select  count(*) as NRECS ") + CR + QStringLiteral("   from  rdb$relation_fields ") + CR
        + QStringLiteral("  where (rdb$relation_name =:TABLE_NAME)") + CR
        + QStringLiteral("    and (rdb$field_name    =:FIELD_NAME)");
}

QString batchName(const TZTransaction& transaction)
{
    return QLatin1Char('"') + transaction.name() + QLatin1Char('"');
}

// The state checks before a batch step: each surprise is shown; false only without a module.
bool batchStateOk(bool batchExpectedOn)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        ZError(8015, kNotOpened);
        return false;
    }
    // A batch step expects the batch transaction in the state the caller names, the view
    // transaction on and the modify transaction off. ZSqlBatchStart passes false for the batch,
    // while ZSqlBatchCommit and ZSqlBatchExecRows pass true. A deviation is only told to the user,
    // so a caller that cannot work without an active batch has to test for it again, as
    // ZSqlBatchExecRows does.
    const bool batchOn = module->oTscBatch.isActive();
    if (batchExpectedOn && !batchOn)
        ZInfo(QStringLiteral("Batch: ") + batchName(module->oTscBatch) + QStringLiteral(" is already OFF"));
    if (!batchExpectedOn && batchOn)
        ZInfo(QStringLiteral("Batch: ") + batchName(module->oTscBatch) + QStringLiteral(" is already ON"));
    if (!module->oTscView.isActive())
        ZInfo(QStringLiteral("Batch: ") + batchName(module->oTscView) + QStringLiteral(" is already OFF"));
    if (module->oTscMdfy.isActive())
        ZInfo(QStringLiteral("Batch: ") + batchName(module->oTscMdfy) + QStringLiteral(" is already ON!"));
    // True guarantees that dmdCoreDbs() gave a module, and callers dereference it without a
    // further test on the strength of that. It does not mean that the transactions were in the
    // expected state.
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// One value

QString ZSqlXlatS(const QString& sql, const QString& field, const fb::Params& params)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        ZError(8001, kNotCreated);
        return {};
    }
    // oQryView is one query shared by the value and count helpers. Code that is still reading rows
    // from it must not call one of them, because the clearing closes it and drops its text.
    TZQuery& query = *module->oQryView;
    clearScratch(query);
    query.setSql(sql);
    query.setParams(params);
    QString value;
    try {
        query.open();
        // With no row the value stays empty. No module and a failed read also give an empty
        // string, so the caller cannot tell a missing row from an empty column or a failure by the
        // result alone.
        if (query.recordCount() > 0)
            value = query.asString(field);
    } catch (const fb::Error& e) {
        // The query is cleared on this path too, before anything is shown. The popup uses the
        // caller's sql, which the clearing does not touch.
        clearScratch(query);
        if (!dbs::reportDamaged(e))
            ZPopupStlError(6761, QStringLiteral("ZSqlXlatS error"), e.message(), dbs::lines(sql) << QString());
        return {};
    }
    clearScratch(query);
    return value;
}

int ZSqlXlatI(const QString& sql, const QString& field, const fb::Params& params)
{
    // The number is read as text and then converted, so a missing row or a failed select reaches
    // ZStrToInt as an empty string.
    return ZStrToInt(ZSqlXlatS(sql, field, params));
}

QString ZTableXlatS(const QString& table, const QString& field, const QString& condition, const fb::Params& params)
{
    // Table, field and condition are joined into the statement as they stand, and values belong in
    // params. The field serves twice, as the select list and as the name looked up in the result,
    // so an expression would need an alias that this helper has no place for.
    return ZSqlXlatS(QStringLiteral("select ") + field + QStringLiteral(" from ") + table + QStringLiteral(" where ")
                         + condition,
                     field, params);
}

int ZTableXlatI(const QString& table, const QString& field, const QString& condition, const fb::Params& params)
{
    return ZStrToInt(ZTableXlatS(table, field, condition, params));
}

// ---------------------------------------------------------------------------------------------
// Counts

namespace {

// The scratch query opened on the select; nullptr after the report when there is no module or
// the select does not open.
TZQuery* openScratch(const QString& sql, const fb::Params& params)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        ZError(8003, kNotCreated);
        return nullptr;
    }
    TZQuery& query = *module->oQryView;
    clearScratch(query);
    query.setParams(params);
    // The last step that can fail: on success the query is handed over open, and the caller must
    // close and clear it. On failure it is cleared here, so a caller that gets nullptr has nothing
    // to tidy up.
    if (!ZQryOpenSql(query, sql, false)) {
        // A lost connection has a message of its own, so this general one is held back then.
        if (!ZDbsConnectionLost())
            ZError(35766, QStringLiteral("Could not open query"));
        clearScratch(query);
        return nullptr;
    }
    return &query;
}

}  // namespace

int ZSqlNRecs(const QString& sql, const fb::Params& params)
{
    QElapsedTimer timer;
    timer.start();
    TZQuery* opened = openScratch(sql, params);
    // -1 stands for a query that could not be opened, while 0 is a count. The probes below test
    // for > 0 and so treat a failure like "not there"; code that acts on a count of 0 must keep
    // the two apart.
    if (!opened)
        return -1;
    TZQuery& query = *opened;
    const QString nrecs = QStringLiteral("NRECS");
    // The count is fetched by its column name, so the select has to carry the alias NRECS. Without
    // it the message shows the expected form and the result is 0, not -1.
    if (query.fieldIndex(nrecs) < 0) {
        ZError(3399, QStringLiteral("The sql must be of the form") + CR
                         + QStringLiteral("select count(*) as NRECS from <table> where <where>.") + CR + CR
                         + QStringLiteral("NOTE: The function ZSqlRecCount counts the number of") + CR
                         + QStringLiteral("      selected records. It does not return the number in \"NRECS\".")
                         + CR + CR + sql);
        clearScratch(query);
        return 0;
    }
    int count = 0;
    try {
        // A select count(*) gives one row, but a grouped one may give none, and that counts as 0.
        // A failure while reading the value is shown and also ends as 0.
        count = query.recordCount() > 0 ? query.asInt(nrecs) : 0;
    } catch (const fb::Error& e) {
        ZSqlError(query, e.message());
    }
    query.close();
    // This has to come before clearScratch, which would leave the slow-read popup without its SQL.
    reportSlowQuery(query, timer);
    clearScratch(query);
    return count;
}

int ZSqlCount(const QString& table, const QString& condition, const fb::Params& params)
{
    // Catches a call written as if the column name had to be passed, with NRECS in the place of
    // the condition. The message does not stop the call; the select is still run with what was
    // given.
    if (condition.toUpper() == QLatin1String("NRECS"))
        ZError(756450, QStringLiteral("You meant to call ZSqlCount without the NRECS parameter."));
    // For table MEETING and condition "(DAY_COUNT is null)", as the field rules pass them, the
    // text is "select count(*) as NRECS from MEETING", a line break and " where (DAY_COUNT is
    // null)". The condition cannot be left out, since the word where is written in any case.
    return ZSqlNRecs(QStringLiteral("select count(*) as NRECS from ") + table + CR + QStringLiteral(" where ") + condition,
                     params);
}

int ZSqlRecCount(const QString& sql, const fb::Params& params)
{
    QElapsedTimer timer;
    timer.start();
    TZQuery* opened = openScratch(sql, params);
    if (!opened)
        return -1;
    TZQuery& query = *opened;
    // Counts the rows the select returns, unlike ZSqlNRecs, which reads a number out of the first
    // row. A "select count(*)" given to this function would yield 1, whatever the table holds.
    query.last();
    query.first();
    const int count = query.recordCount();
    query.close();
    reportSlowQuery(query, timer);
    clearScratch(query);
    return count;
}

int ZRecordCount(const QString& sql, bool showWait, const fb::Params& params)
{
    // Blanks and line breaks are taken out so that the layout of the statement does not matter:
    // "select count(*) as NRECS from TEAM" becomes "selectcount(*)asNRECSfromTEAM" and is
    // recognised. Such a select has a single row, so its row count would be 1 instead of the
    // number wanted. The caller is told, and the count goes on.
    QString squeezed = sql;
    squeezed.remove(QLatin1Char(' ')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (sql.toUpper().contains(QLatin1String("NRECS"))
        && squeezed.startsWith(QLatin1String("selectcount(*)asNRECSfrom"), Qt::CaseInsensitive))
        ZError(28852, QStringLiteral("You should call ZSqlCount(), not ZRecordCount()."));
    // A query of its own is made here instead of borrowing the scratch query, and it is freed
    // whether or not it opened. A select that does not open gives -1.
    ZQuery query = ZQryViewCreate(sql, false, false);
    query->setParams(params);
    const int count = ZQryOpen(*query, false) ? ZDataSetRecCount(*query, showWait) : -1;
    ZQryFree(query);
    return count;
}

int ZDataSetRecCount(ZDataSet& dataSet, bool showWait)
{
    // The optional keeps the wait message up until the function returns; without showWait it stays
    // empty and nothing is shown.
    std::optional<TWaiterScope> waiting;
    if (showWait)
        waiting.emplace(QStringLiteral("Counting records"), QStringLiteral("Please Wait"));
    // The rows are read in full when the dataset opens: the count is complete from the first row.
    dataSet.first();
    return dataSet.recordCount();
}

int ZDataSetRecCountQuiet(ZDataSet& dataSet) { return ZDataSetRecCount(dataSet, false); }
int ZQryRecCountQuiet(ZDataSet& dataSet) { return ZDataSetRecCount(dataSet, false); }

// ---------------------------------------------------------------------------------------------
// Probes

bool ZTableExistsInDbs(fb::Connection& connection, const QString& table)
{
    try {
        // The name is trimmed and put in upper case because Firebird keeps unquoted table names
        // that way in rdb$relations. "team " is thus looked up as TEAM.
        return probeCount(connection, kTableProbe, {{QStringLiteral("TABLE_NAME"), table.trimmed().toUpper()}}) > 0;
    } catch (const fb::Error&) {
        return probeFailed(connection);
    }
}

bool ZTableExists(const QString& table)
{
    // Asks through the core module's view query, where ZTableExistsInDbs asks on a connection the
    // caller supplies. A probe that does not open gives false, the same answer as for a missing
    // table.
    ZQuery query = ZQryViewCreate(kTableProbe, false, false);
    query->setParam(QStringLiteral("TABLE_NAME"), table.trimmed().toUpper());
    bool exists = false;
    if (ZQryOpen(*query, false))
        exists = query->recordCount() > 0 && query->asInt(QStringLiteral("NRECS")) > 0;
    ZQryFree(query);
    return exists;
}

bool ZFieldExistsInDbs(fb::Connection& connection, const QString& table, const QString& field)
{
    try {
        return probeCount(connection, fieldProbe(),
                          {{QStringLiteral("TABLE_NAME"), table.trimmed().toUpper()},
                           {QStringLiteral("FIELD_NAME"), field.trimmed().toUpper()}})
            > 0;
    } catch (const fb::Error&) {
        return probeFailed(connection);
    }
}

bool ZFieldExists(const QString& table, const QString& field)
{
    // Runs on the shared scratch query through ZSqlNRecs. Its -1 for a failed read is not > 0, so
    // a failure looks like a missing field.
    return ZSqlNRecs(fieldProbe(), {{QStringLiteral("TABLE_NAME"), table.trimmed().toUpper()},
                                    {QStringLiteral("FIELD_NAME"), field.trimmed().toUpper()}})
        > 0;
}

int ZFieldLength(const QString& table, const QString& field)
{
    // A missing field is shown, but the lookup below still runs and then finds no row.
    if (!ZFieldExists(table, field))
        ZError(7720, QStringLiteral("Check exist:") + CR + table + CR + field);
    // The length is not kept with the table's column but with the domain behind it, hence the join
    // from rdb$field_source to rdb$fields. Firebird counts this length in bytes, so a VARCHAR(10)
    // in UTF8 gives 40 and not 10.
    return ZSqlXlatI(QStringLiteral("  select rdb$field_length as FIELD_LENGTH , ") + CR
                         + QStringLiteral("f.rdb$field_type as TYPE_NUMBER ") + CR
                         + QStringLiteral("from  rdb$relation_fields r, rdb$fields f ") + CR
                         + QStringLiteral("where (r.rdb$relation_name =:TABLE_NAME)") + CR
                         + QStringLiteral("and (r.rdb$field_name    =:FIELD_NAME)") + CR
                         + QStringLiteral("and (r.rdb$field_source = f.rdb$field_name) "),
                     QStringLiteral("FIELD_LENGTH"),
                     {{QStringLiteral("TABLE_NAME"), table.toUpper()}, {QStringLiteral("FIELD_NAME"), field.toUpper()}});
}

bool ZIndexExists(const QString& indexName)
{
    // RDB$INDEX_SEGMENTS has one row for each column of an index, so an index over two columns
    // counts 2; the test is therefore > 0 and not = 1. The name is compared as given, without
    // trimming or change of case, so it has to be passed as the database stores it.
    return ZSqlNRecs(QStringLiteral(" select  count(*) as NRECS  from  RDB$INDEX_SEGMENTS ") + CR
                         + QStringLiteral(" where RDB$INDEX_NAME =:INDEX_NAME"),
                     {{QStringLiteral("INDEX_NAME"), indexName}})
        > 0;
}

bool ZDataSetHasField(const ZDataSet& dataSet, const QString& field) { return dataSet.fieldIndex(field) >= 0; }

// Deletes all rows in a modify transaction of its own and commits at once. While another modify
// transaction is open it is refused, as ZSqlExec is.
bool ZEmptyTable(const QString& table) { return ZSqlExec(QStringLiteral("delete from ") + table); }

// ---------------------------------------------------------------------------------------------
// Changes on the modify transaction

bool ZSqlMdfyStart()
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        ZError(8005, kNotCreated);
        return false;
    }
    // There is one modify transaction and it does not nest. ZSqlExec and the other helpers that
    // start it themselves therefore fail between a caller's ZSqlMdfyStart and its commit, and
    // leave that caller's change untouched; inside such a change use ZSqlMdfyExec,
    // ZSqlMdfyExecRows, ZSqlMdfyExec1 or ZSqlMdfyRun.
    if (module->oTscMdfy.isActive()) {
        ZError(337766, QStringLiteral("oTscMdfy already active"));
        return false;
    }
    return dbs::start(module->oTscMdfy);
}

bool ZSqlMdfyCommit()
{
    // Unknown becomes false here like Failed, so false does not prove that nothing was stored. A
    // caller that would repeat the change after a failure should ask ZSqlMdfyCommitResult instead.
    return ZSqlMdfyCommitResult() == TCommitResult::Committed;
}

TCommitResult ZSqlMdfyCommitResult()
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        ZError(8005, kNotCreated);
        return TCommitResult::Failed;
    }
    if (!module->oTscMdfy.isActive()) {
        ZError(112233, QStringLiteral("_NOT_ active oTscMdfy.") + CR
                           + QStringLiteral("You should probably lose this ZSqlMdfyCommit; ."));
        return TCommitResult::Failed;
    }
    try {
        module->oTscMdfy.commit();
        return TCommitResult::Committed;
    } catch (const fb::Error& e) {
        // What could not be committed is undone rather than left waiting in an open transaction; a
        // commit whose answer was lost may be in the database all the same.
        const bool unknown = e.commitUnknown();
        // A lost answer gets its own notice, and a connection already known to be lost gets no
        // second message. What remains is a commit the database refused, which is shown with its
        // error text.
        if (unknown)
            ZDbsCommitAnswerLost();
        else if (!ZDbsConnectionLost())
            ZError(44744, QStringLiteral("We did not expect this failure:") + CR + e.message());
        // The failed commit may have ended the transaction already, so it is rolled back only
        // while still active. Callers such as ZSqlExec can then return without a rollback of their
        // own.
        if (module->oTscMdfy.isActive())
            dbs::rollback(module->oTscMdfy, 61616);
        return unknown ? TCommitResult::Unknown : TCommitResult::Failed;
    }
}

bool ZSqlMdfyRollback()
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        ZError(8005, kNotCreated);
        return false;
    }
    return dbs::rollback(module->oTscMdfy, 61616);
}

bool ZSqlMdfyRun(TZSql& statement)
{
    ZCheckSqlOnTscMdfy(statement);
    // The test is on the statement's own transaction. This function neither starts nor ends it:
    // after a failure the earlier changes are still pending, and the caller decides on the
    // rollback.
    if (!statement.transaction() || !statement.transaction()->isActive()) {
        ZError(411198, QStringLiteral("oTscMdfy not in: did you want to commit"));
        statement.tag = 1;
        return false;
    }
    try {
        statement.execute();
        // The tag keeps the outcome with the statement, 0 for done and 1 for failed, for code that
        // looks at it later.
        statement.tag = 0;
        return true;
    } catch (const fb::Error& e) {
        statement.tag = 1;
        if (!dbs::reportDamaged(e))
            ZSqlError(statement, e.message());
        return false;
    }
}

bool ZSqlMdfyExec(const QString& sql, const fb::Params& params)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        ZError(8005, kNotCreated);
        return false;
    }
    TZSql& statement = *module->oSqlMdfy;
    ZCheckSqlOnTscMdfy(statement);
    statement.setSql(sql);
    statement.setParams(params);
    const bool done = ZSqlMdfyRun(statement);
    // oSqlMdfy is shared, so its text and values are dropped after success and failure alike. An
    // error has been shown by ZSqlMdfyRun by then, while the SQL was still in place.
    clearScratch(statement);
    return done;
}

bool ZSqlMdfyExecRows(const QString& sql, int& rows, const fb::Params& params)
{
    // Set first, so that the caller's variable holds 0 and no leftover on every path that fails.
    rows = 0;
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        ZError(8015, kNotOpened);
        return false;
    }
    TZSql& statement = *module->oSqlMdfy;
    statement.setSql(sql);
    statement.setParams(params);
    const bool done = ZSqlMdfyRun(statement);
    // The count is fetched before the statement is cleared for the next user.
    if (done)
        rows = statement.rowsAffected();
    clearScratch(statement);
    return done;
}

bool ZSqlMdfyExec1(const QString& sql, const fb::Params& params)
{
    int rows = 0;
    if (!ZSqlMdfyExecRows(sql, rows, params))
        return false;
    // The number of rows is known only after the statement has run, so a wrong number means the
    // rows are already changed within the transaction. An update that hits 3 rows is reported and
    // gives false, but stays pending until the caller rolls back, as ZSqlExec1 does.
    if (rows != 1) {
        ZError(7769, QStringLiteral("Not 1 row affected but ") + QString::number(rows) + CR + sql);
        return false;
    }
    return true;
}

bool ZSqlExec(const QString& sql, const fb::Params& params)
{
    if (!ZSqlMdfyStart())
        return false;
    // The commit's result is the result of the whole, so true means executed and stored. No
    // rollback is needed after a failed commit, which undoes itself; a failed statement leaves the
    // transaction open, and it is closed below.
    if (ZSqlMdfyExec(sql, params))
        return ZSqlMdfyCommit();
    ZSqlMdfyRollback();
    return false;
}

int ZSqlExecRows(const QString& sql, const fb::Params& params)
{
    if (!ZSqlMdfyStart())
        return 0;
    int rows = 0;
    // The row count is given out only once it is committed. A result of 0 may mean that no row
    // matched, that the statement failed or that the commit did, so use ZSqlExec where the
    // difference matters.
    if (ZSqlMdfyExecRows(sql, rows, params))
        return ZSqlMdfyCommit() ? rows : 0;
    ZSqlMdfyRollback();
    return 0;
}

bool ZSqlExec1(const QString& sql, const fb::Params& params)
{
    if (!ZSqlMdfyStart())
        return false;
    if (ZSqlMdfyExec1(sql, params) && ZSqlMdfyCommit())
        return true;
    // Two failures arrive here: a statement that failed or hit another number of rows than 1, with
    // the transaction still open, and a failed commit, which has already been rolled back. The
    // test for an active transaction tells them apart.
    TdmdCoreDbs* module = dmdCoreDbs();
    if (module && module->oTscMdfy.isActive())
        ZSqlMdfyRollback();
    ZError(371276, QStringLiteral("Action not executed:") + CR + CR + sql);
    return false;
}

bool ZSqlRunExec(TZSql& statement)
{
    if (!ZSqlMdfyStart())
        return false;
    // The statement is the caller's and keeps its text and values, so it can be run again with new
    // ones. It has to be attached to oTscMdfy: that is the transaction started above, while
    // ZSqlMdfyRun tests the statement's own.
    if (ZSqlMdfyRun(statement))
        return ZSqlMdfyCommit();
    ZSqlMdfyRollback();
    return false;
}

int ZSqlRunExecRows(TZSql& statement)
{
    if (!ZSqlMdfyStart())
        return 0;
    if (ZSqlMdfyRun(statement))
        return ZSqlMdfyCommit() ? statement.rowsAffected() : 0;
    ZSqlMdfyRollback();
    return 0;
}

bool ZSqlRunExec1(TZSql& statement)
{
    if (!ZSqlMdfyStart())
        return false;
    if (ZSqlMdfyRun(statement)) {
        // The number is checked before the commit, so a statement that touched no row or several
        // can still be undone. That case and a failed statement both fall through to the rollback
        // below.
        if (statement.rowsAffected() == 1)
            return ZSqlMdfyCommit();
        ZError(7769, QStringLiteral("Not 1 row affected but ") + QString::number(statement.rowsAffected()) + CR
                         + statement.sql());
    }
    ZSqlMdfyRollback();
    return false;
}

bool ZSqlRunOwnTsc(TZSql& statement)
{
    // Works in whatever transaction the statement is attached to, and starts and ends it here. The
    // helpers above are tied to the module's modify transaction instead.
    TZTransaction* transaction = statement.transaction();
    if (!transaction) {
        ZError(443908, QStringLiteral("oSql ") + statement.name() + QStringLiteral(" is nil"));
        return false;
    }
    if (transaction->isActive()) {
        // Committing now would commit another routine's unfinished change with this statement.
        ZError(233090, QStringLiteral("Already oTscMdfy"));
        return false;
    }
    if (!dbs::start(*transaction))
        return false;
    // One handler covers both the statement and the commit, so the tag becomes 0 only when the
    // change is stored. Either failure rolls back what is still open before the error is shown.
    try {
        statement.execute();
        transaction->commit();
        statement.tag = 0;
        return true;
    } catch (const fb::Error& e) {
        if (transaction->isActive())
            dbs::rollback(*transaction, 61616);
        statement.tag = 1;
        if (!dbs::reportDamaged(e))
            ZSqlError(statement, e.message());
        return false;
    }
}

bool ZSqlRunOwnTscMdfy(TZSql& statement)
{
    const TdmdCoreDbs* module = dmdCoreDbs();
    const QString mdfy = module ? module->oTscMdfy.name() : QStringLiteral("oTscMdfy");
    const QString own = statement.transaction() ? statement.transaction()->name() : QString();
    // Compares names and only reports a mismatch; the statement then still runs in its own
    // transaction. Without a transaction the name is empty, and ZSqlRunOwnTsc reports that and
    // returns false.
    if (own != mdfy)
        ZError(287456, QStringLiteral("Transaction not ") + mdfy + QStringLiteral(": ") + own);
    return ZSqlRunOwnTsc(statement);
}

// ---------------------------------------------------------------------------------------------
// Key numbers

int ZNextNo(const QString& name)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    // Unlike the other helpers this one throws, because any number it returned in place of a key
    // could end up in a row. Callers have to be ready for fb::Error.
    if (!module)
        throw fb::Error(kNotCreated);
    // The name picks the source: an empty one reads GEN_NEXT_GLOBAL_NO, and "ATHLETE" would read
    // GEN_NEXT_ATHLETE_NO.
    const QString sql = QStringLiteral("select NEXT_NO from GEN_NEXT_") + (name.isEmpty() ? QStringLiteral("GLOBAL") : name)
        + QStringLiteral("_NO");
    // A fresh select at every call on the read transaction: the generator behind it is outside
    // transaction control, so each row it yields is a new number.
    if (!module->oTscView.isActive())
        module->oTscView.start();
    // A number once drawn is not given back when the insert that wanted it is rolled back, so keys
    // can have gaps. The view transaction is left running, also when it was started here.
    const fb::Query query(module->oTscView, sql);
    if (query.isEmpty())
        throw fb::Error(QStringLiteral("No key number from ") + sql, 0, 0, sql);
    return query.asInt(QStringLiteral("NEXT_NO"));
}

// ---------------------------------------------------------------------------------------------
// The failed-statement popup

void ZSqlError(const TZSql& statement, const QString& errorText)
{
    sqlErrorPopup(statement.fullName(), errorText, statement.sql());
}

void ZSqlError(const TZQuery& query, const QString& errorText)
{
    sqlErrorPopup(query.fullName(), errorText, query.sql());
}

// ---------------------------------------------------------------------------------------------
// Batch

bool ZSqlBatchStart()
{
    if (!batchStateOk(false))
        return false;
    // The module can be dereferenced here because batchStateOk returns false without one.
    TdmdCoreDbs& module = *dmdCoreDbs();
    if (module.oTscBatch.isActive())
        ZInfo(QStringLiteral("Batch: ") + batchName(module.oTscBatch) + QStringLiteral(" ALREADY ACTIVE!!"));
    try {
        module.oTscBatch.start();
        return true;
    } catch (const fb::Error& e) {
        ZError(420902, QStringLiteral("Could not start batch: ") + e.message());
        return false;
    }
}

bool ZSqlBatchCommit()
{
    if (!batchStateOk(true))
        return false;
    TdmdCoreDbs& module = *dmdCoreDbs();
    if (!module.oTscBatch.isActive())
        ZInfo(QStringLiteral("Batch: ") + batchName(module.oTscBatch) + QStringLiteral(" NOWHERE!!"));
    try {
        module.oTscBatch.commit();
        return true;
    } catch (const fb::Error& e) {
        ZError(420902, QStringLiteral("Could not start batch: ") + e.message());
        // A script that cannot be committed is undone as a whole.
        if (module.oTscBatch.isActive())
            dbs::rollback(module.oTscBatch, 61676);
        return false;
    }
}

bool ZSqlBatchRollback()
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        ZError(8015, kNotOpened);
        return false;
    }
    // Skips the state checks of the other batch steps, so undoing after a failure brings no
    // further notices about the transactions.
    return dbs::rollback(module->oTscBatch, 61676);
}

bool ZSqlBatchRun(TZSql& statement)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    const TZTransaction* transaction = statement.transaction();
    if (!transaction) {
        ZError(443907, QStringLiteral("oSql ") + statement.name() + QStringLiteral(" is nil"));
        return false;
    }
    // The transaction is compared by name and then by identity, since another transaction could
    // bear the same name. Both findings are only reported; what stops the run is a missing or
    // inactive transaction.
    if (!module || transaction->name() != module->oTscBatch.name())
        ZError(659876, QStringLiteral("Connect ") + statement.fullName() + QStringLiteral(" to dmdCoreDbs.oTscBatch"));
    if (!module || transaction != &module->oTscBatch)
        ZError(446546, QStringLiteral("Sql - ") + statement.name() + QStringLiteral(" : Not oTscBatch"));
    if (!transaction->isActive()) {
        ZError(411198, QStringLiteral("oTscBatch not active"));
        statement.tag = 1;
        return false;
    }
    if (module && module->oTscMdfy.isActive())
        ZError(411199, QStringLiteral("oTscMdfy active during a Batch-processing"));
    try {
        statement.execute();
        statement.tag = 0;
        return true;
    } catch (const fb::Error& e) {
        // A failed statement does not roll the batch back. Its earlier statements stay pending, so
        // a caller can try the remaining ones, as the batch repair of the null fields does, and
        // must then undo the whole with ZSqlBatchRollback.
        statement.tag = 1;
        if (!dbs::reportDamaged(e))
            ZSqlError(statement, e.message());
        return false;
    }
}

bool ZSqlBatchExecRows(const QString& sql, int& rows, const fb::Params& params)
{
    rows = 0;
    if (!batchStateOk(true))
        return false;
    TdmdCoreDbs& module = *dmdCoreDbs();
    // batchStateOk lets an inactive batch pass with a notice, so the statement is stopped here
    // before the shared oSqlBatch is filled.
    if (!module.oTscBatch.isActive()) {
        ZError(572012, QStringLiteral("Batch: ") + batchName(module.oTscBatch) + QStringLiteral(" NOWHERE!!"));
        return false;
    }
    TZSql& statement = *module.oSqlBatch;
    if (!statement.transaction()) {
        ZError(443909, QStringLiteral("oSql ") + statement.name() + QStringLiteral(" is nil"));
        return false;
    }
    statement.setSql(sql);
    statement.setParams(params);
    const bool done = ZSqlBatchRun(statement);
    if (done)
        rows = statement.rowsAffected();
    clearScratch(statement);
    return done;
}

bool ZSqlBatchExec(const QString& sql, const fb::Params& params)
{
    int rows = 0;
    return ZSqlBatchExecRows(sql, rows, params);
}

bool ZSqlBatchExec1(const QString& sql, const fb::Params& params)
{
    int rows = 0;
    if (!ZSqlBatchExecRows(sql, rows, params))
        return false;
    // As with ZSqlMdfyExec1, the rows are already changed inside the batch when the number proves
    // wrong. The caller has to roll the batch back to lose them.
    if (rows != 1) {
        ZError(529098, QStringLiteral("Not 1 affected, but ") + QString::number(rows) + CR + CR + sql);
        return false;
    }
    return true;
}

bool ZCreatePostEventTrigger(const QString& table, const QString& trigger, const QString& eventName)
{
    // Trigger bodies take no parameters: the event name is one of the suite's fixed names.
    return ZSqlBatchExec(QStringLiteral(" create trigger ") + trigger + QStringLiteral(" for ") + table
                         + QStringLiteral(" ") + CR + QStringLiteral(" after insert as begin ") + CR
                         + QStringLiteral("    post_event ") + ZQuotedStr(eventName) + QStringLiteral("; ") + CR
                         + QStringLiteral(" end;   "));
}

// Part of the running batch like the creation above, so a rollback brings the trigger back.
// Firebird refuses to drop a trigger that does not exist, which gives an error popup and false;
// probe with ZTriggerExists where it may be missing.
bool ZDropTrigger(const QString& trigger) { return ZSqlBatchExec(QStringLiteral("drop trigger ") + trigger + QStringLiteral(";")); }
