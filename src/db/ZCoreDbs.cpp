// The core database module: creation and release, queries and statements, their factories and
// checks, the refresh of the read transaction and dataset navigation.
#include "db/ZCoreDbs.h"

#include "db/DbsInternal.h"
#include "db/ZDbEvents.h"
#include "db/ZDbUdfs.h"
#include "db/ZDebugMarkDbs.h"
#include "frame/ZDebugMark.h"
#include "frame/ZWaiter.h"
#include "frame/Zpopup.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <utility>


namespace {

std::unique_ptr<TdmdCoreDbs>& moduleSlot()
{
    static std::unique_ptr<TdmdCoreDbs> module;
    return module;
}

// The module of a thread beside the screen, which has an attachment of its own.
thread_local TdmdCoreDbs* threadModule = nullptr;
// The job at hand on this thread has its meeting set (db::markJobMeeting).
thread_local bool jobMeetingMarked = false;

// The statement check of a thread's own module: a job beside the screen states its meeting.
void requireJobMeeting()
{
    if (!jobMeetingMarked)
        throw fb::Error(QStringLiteral("A statement beside the screen was refused: its job has no meeting set."));
}

// A reconnect from the screen's thread waits for the server at most this many seconds, not the whole connect
// timeout: the screen does not answer meanwhile. The threads beside the screen wait the whole timeout.
constexpr int kScreenConnectTimeout = 2;
// After a reconnect from the screen's thread failed in a wait for the server, the next waits this long, twice as
// long after each further such failure up to the most; until then a click is told at once that the database
// is still away. An attempt that was refused at once costs the screen nothing and pauses nothing.
constexpr qint64 kScreenRetryFirstMs = 2000;
constexpr qint64 kScreenRetryMostMs = 16000;
constexpr qint64 kScreenWaitedMs = 500;

struct ScreenRetry {
    QDateTime last;  // the last attempt that failed after a wait; none since
    qint64 pauseMs = 0;

    // When the next attempt may start; now when none is paused, or when the clock went back since.
    QDateTime due(const QDateTime& now) const
    {
        if (!last.isValid() || now < last)
            return now;
        return last.addMSecs(pauseMs);
    }
    void failed(const QDateTime& now, qint64 waitedMs)
    {
        if (waitedMs < kScreenWaitedMs) {
            *this = {};
            return;
        }
        last = now;
        pauseMs = pauseMs == 0 ? kScreenRetryFirstMs : std::min(pauseMs * 2, kScreenRetryMostMs);
    }
};

ScreenRetry& screenRetry()
{
    static ScreenRetry retry;
    return retry;
}

template <typename T>
void forget(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The hourglass while a query opens, where there is a screen to show it on: never for a query of a
// thread beside the screen.
class WaitCursor {
public:
    WaitCursor()
        : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                  && QThread::currentThread() == QCoreApplication::instance()->thread())
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};

void fetchAll(TZQuery& query)
{
    query.last();
    query.first();
}

QString textOf(const TZQuery& dataSet, const QString& field)
{
    const int index = dataSet.fieldIndex(field);
    return index < 0 || dataSet.rows().recordCount() == 0 ? QString() : dataSet.fieldText(index);
}

qint64 intOf(const TZQuery& dataSet, const QString& field)
{
    const int index = dataSet.fieldIndex(field);
    if (index < 0 || dataSet.rows().recordCount() == 0)
        return 0;
    return dataSet.rows().value(index).toLongLong();
}

// Reopens the dataset, reporting a failure in the failed-statement popup; true when it is open.
bool reopen(TZQuery& dataSet)
{
    dataSet.close();
    try {
        dataSet.open();
    } catch (const fb::Error& e) {
        dataSet.close();
        ZSqlError(dataSet, e.message());
    }
    return dataSet.isOpen();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared helpers

namespace dbs {

QStringList lines(const QString& text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.split(QLatin1Char('\n'));
}

bool reportDamaged(const fb::Error& error)
{
    // A lost connection is said once, by itself; the failed statement is not shown on top of it.
    if (ZDbsConnectionLost())
        return true;
    if (!error.message().contains(QStringLiteral("consistency check"), Qt::CaseInsensitive))
        return false;
    const TdmdCoreDbs* module = dmdCoreDbs();
    const QString name = module ? module->dbsCore.databaseName() : QString();
    ZError(99999, QStringLiteral("MAKE A BACKUP OF YOUR DATA IMMEDIATELY !!!") + CR + CR
                      + QStringLiteral("The database is messed up:") + CR + QStringLiteral("( ") + name
                      + QStringLiteral(" ).") + CR + QStringLiteral("Normally this means that there was a power failure.")
                      + CR + CR + QStringLiteral("We suggest you make a copy of the database BEFORE") + CR
                      + QStringLiteral("continuing even a second: the quicker you stop,") + CR
                      + QStringLiteral("the less the chances are of messing up the data further,") + CR
                      + QStringLiteral("and you might be able to recover more data.") + CR + CR
                      + QStringLiteral("Stop the program through TaskManager") + CR
                      + QStringLiteral("(right click on the big bar of Windows at the bottom of the screen)") + CR
                      + QStringLiteral("and make the backup now !") + CR + CR
                      + QStringLiteral("If cannot work anymore, and you need a new database to be able to get back")
                      + CR
                      + QStringLiteral("into the program, rename the damaged file in order to hide it from the program.")
                      + CR + QStringLiteral("When you restart the program, it will ask you to select another database.")
                      + CR + CR + error.message());
    return true;
}

bool moduleExists()
{
    if (dmdCoreDbs())
        return true;
    ZError(354887, QStringLiteral("You did not create the core database yet: ") + CR + QStringLiteral("ZCoreDbsCreate()")
                       + CR + QStringLiteral("ZCoreDbsCreateOpen()") + CR
                       + QStringLiteral("ZConnectToCurrentDbsSupplyingDefaultAndEmpty()"));
    return false;
}

bool start(TZTransaction& transaction)
{
    try {
        transaction.start();
        return true;
    } catch (const fb::Error& e) {
        if (!ZDbsConnectionLost())
            ZError(44744, QStringLiteral("We did not expect this failure:") + CR + e.message());
        return false;
    }
}

bool rollback(TZTransaction& transaction, int failureNumber)
{
    try {
        transaction.rollback();
        return true;
    } catch (const fb::Error& e) {
        if (!ZDbsConnectionLost())
            ZError(failureNumber, QStringLiteral("Could not roll back") + CR + e.message());
        return false;
    }
}

// Per thread: a thread with a module of its own makes and frees its queries and statements itself.
std::vector<TZQuery*>& liveQueries()
{
    static thread_local std::vector<TZQuery*> queries;
    return queries;
}

std::vector<TZSql*>& liveStatements()
{
    static thread_local std::vector<TZSql*> statements;
    return statements;
}

}  // namespace dbs

// ---------------------------------------------------------------------------------------------
// Queries and statements

TZQuery::TZQuery(fb::Connection* connection, TZTransaction* transaction, QString ownerName, QString name)
    : m_connection(connection), m_transaction(transaction), m_ownerName(std::move(ownerName)), m_name(std::move(name))
{
    dbs::liveQueries().push_back(this);
}

TZQuery::~TZQuery() { forget(dbs::liveQueries(), this); }

void TZQuery::open()
{
    if (!m_transaction)
        throw fb::Error(QStringLiteral("The query has no transaction"), 0, 0, m_sql);
    // The read transaction is started by the first query that opens on it.
    const TdmdCoreDbs* module = dmdCoreDbs();
    if (module && m_transaction == &module->oTscView && !m_transaction->isActive())
        m_transaction->start();
    m_query.close();
    m_query.open(*m_transaction, m_sql, m_params);
    scrolled();
}

void TZQuery::close() { m_query.close(); }

void TZQuery::refresh()
{
    const int row = m_query.recNo();
    open();
    m_query.moveTo(row);
}

void TZQuery::first()
{
    m_query.first();
    scrolled();
}

void TZQuery::next()
{
    m_query.next();
    scrolled();
}

void TZQuery::prior()
{
    m_query.prior();
    scrolled();
}

void TZQuery::last()
{
    m_query.last();
    scrolled();
}

void TZQuery::moveTo(int row)
{
    m_query.moveTo(row);
    scrolled();
}

void TZQuery::scrolled()
{
    if (afterScroll)
        afterScroll(*this);
}

QString TZQuery::fieldName(int index) const
{
    return index >= 0 && index < m_query.fieldCount() ? m_query.field(index).name : QString();
}

ZDataSet::FieldKind TZQuery::fieldKind(int index) const
{
    if (index < 0 || index >= m_query.fieldCount())
        return FieldKind::Text;
    const fb::Field& field = m_query.field(index);
    switch (field.type) {
    case fb::FieldType::Integer: return FieldKind::Integer;
    case fb::FieldType::Float: return FieldKind::Float;
    case fb::FieldType::Date: return FieldKind::Date;
    case fb::FieldType::Time: return FieldKind::Time;
    case fb::FieldType::Timestamp: return FieldKind::DateTime;
    case fb::FieldType::Boolean: return FieldKind::Boolean;
    case fb::FieldType::Blob: return field.textBlob ? FieldKind::Text : FieldKind::Blob;
    case fb::FieldType::Text:
    case fb::FieldType::Other: return FieldKind::Text;
    }
    return FieldKind::Text;
}

QString TZQuery::fieldText(int index) const
{
    if (fieldIsNull(index))
        return {};
    const QVariant value = m_query.value(index);
    switch (fieldKind(index)) {
    case FieldKind::Date: return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case FieldKind::Time: return value.toTime().toString(QStringLiteral("hh:mm"));
    case FieldKind::DateTime: {
        // As the forced formats show a date and time: the time only when it is not midnight.
        const QDateTime stamp = value.toDateTime();
        const QString date = stamp.date().toString(QStringLiteral("yyyy/MM/dd"));
        return stamp.time() == QTime(0, 0) ? date : date + QLatin1Char(' ') + stamp.time().toString(QStringLiteral("hh:mm"));
    }
    default: return m_query.asString(m_query.field(index).name);
    }
}

bool TZQuery::fieldIsNull(int index) const
{
    if (index < 0 || index >= m_query.fieldCount() || m_query.recordCount() == 0)
        return true;
    return m_query.value(index).isNull();
}

TZSql::TZSql(fb::Connection* connection, TZTransaction* transaction, QString ownerName, QString name)
    : m_connection(connection), m_transaction(transaction), m_ownerName(std::move(ownerName)), m_name(std::move(name))
{
    dbs::liveStatements().push_back(this);
}

TZSql::~TZSql() { forget(dbs::liveStatements(), this); }

void TZSql::execute()
{
    m_rowsAffected = 0;
    if (!m_transaction)
        throw fb::Error(QStringLiteral("The statement has no transaction"), 0, 0, m_sql);
    m_rowsAffected = fb::execute(*m_transaction, m_sql, m_params);
}

// ---------------------------------------------------------------------------------------------
// The module

TdmdCoreDbs::TdmdCoreDbs()
    : oTscView(dbsCore, fb::TxParams::view(), QStringLiteral("oTscView")),
      oTscMdfy(dbsCore, fb::TxParams::modify(), QStringLiteral("oTscMdfy")),
      oTscBatch(dbsCore, fb::TxParams::batch(), QStringLiteral("oTscBatch")),
      oTscDebug(dbsCore, fb::TxParams::debug(), QStringLiteral("oTscDebug")),
      oEvents(dbsCore),
      oQryView(std::make_unique<TZQuery>(&dbsCore, &oTscView, QStringLiteral("dmdCoreDbs"), QStringLiteral("oQryView"))),
      oSqlMdfy(std::make_unique<TZSql>(&dbsCore, &oTscMdfy, QStringLiteral("dmdCoreDbs"), QStringLiteral("oSqlMdfy"))),
      oSqlBatch(std::make_unique<TZSql>(&dbsCore, &oTscBatch, QStringLiteral("dmdCoreDbs"), QStringLiteral("oSqlBatch")))
{
    // The listener is never given names here, so nothing arrives; its alerts come on this thread.
    QObject::connect(&oEvents, &fb::Events::eventAlert, &oEvents,
                     [this](const QString& name, int count) { oEventsEventAlert(name, count); });
}

TdmdCoreDbs::~TdmdCoreDbs()
{
    oEvents.stop();
    // Queries and statements that outlive the module must not reach its transactions any more.
    const auto ours = [this](const TZTransaction* t) {
        return t == &oTscView || t == &oTscMdfy || t == &oTscBatch || t == &oTscDebug;
    };
    for (TZQuery* query : dbs::liveQueries())
        if (ours(query->transaction()) || query->connection() == &dbsCore) {
            query->close();
            query->setTransaction(nullptr);
            query->setConnection(nullptr);
        }
    for (TZSql* statement : dbs::liveStatements())
        if (ours(statement->transaction()) || statement->connection() == &dbsCore) {
            statement->setTransaction(nullptr);
            statement->setConnection(nullptr);
        }
}

void TdmdCoreDbs::oEventsEventAlert(const QString& eventName, int eventCount)
{
    bool cancel = false;
    ZDbEventDispatch(&oEvents, eventName, eventCount, cancel);
}

TdmdCoreDbs* dmdCoreDbs() { return threadModule ? threadModule : moduleSlot().get(); }

TdmdCoreDbsOfThread::TdmdCoreDbsOfThread()
    : m_module(std::make_unique<TdmdCoreDbs>()), m_marks(ZCreateDebugMarkStore(*m_module))
{
    m_module->dbsCore.setStatementCheck(&requireJobMeeting);
    m_previousModule = std::exchange(threadModule, m_module.get());
    m_previousMarks = ZSetThreadDebugMarkStore(m_marks.get());
}

TdmdCoreDbsOfThread::~TdmdCoreDbsOfThread()
{
    ZSetThreadDebugMarkStore(m_previousMarks);
    try {
        m_module->dbsCore.close();
    } catch (const fb::Error&) {
        // A connection that was lost has nothing left to close.
    }
    m_marks.reset();
    m_module.reset();
    threadModule = m_previousModule;
}

namespace db {

bool markJobMeeting(bool set) { return std::exchange(jobMeetingMarked, set); }

}  // namespace db

bool ZCoreDbsCreate()
{
    if (moduleSlot()) {
        ZError(82388, QStringLiteral("dmdCoreDbs Already created"));
        return false;
    }
    try {
        moduleSlot() = std::make_unique<TdmdCoreDbs>();
    } catch (const std::exception& e) {
        ZError(7867, QStringLiteral("Are you \"runtime\" not connected to :") + CR + CR + QString::fromUtf8(e.what()));
        return false;
    }
    ZSetDebugMarkStore(ZCreateDebugMarkStore(*moduleSlot()));
    screenRetry() = {};
    return true;
}

void ZCoreDbsFree()
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        ZError(8248, QStringLiteral("dmdCoreDbs Already nil"));
        return;
    }
    {
        TWaiterScope waiting(QStringLiteral("Closing the database"));
        if (module->dbsCore.isConnected()) {
            // The end never waits a call limit for a server gone silent: the rollbacks get a moment each and are
            // cut short after it, and the attachment is cut before its detach. What was committed is in the
            // database; what was not is undone, by the rollback or by the server with the attachment that went.
            if (fb::isRemote(module->dbsCore.databaseName()))
                module->dbsCore.stop();
            try {
                module->dbsCore.close();
            } catch (const fb::Error& e) {
                // A connection that was lost has nothing left to close; that was said when it broke.
                if (!module->dbsCore.isBroken())
                    ZWarning(QStringLiteral("Could not disconnect:") + CR + module->dbsCore.databaseName() + CR
                             + e.message());
            }
        }
    }
    TWaiterScope waiting(QStringLiteral("Freeing the database"));
    ZSetDebugMarkStore(nullptr);
    moduleSlot().reset();
}

QString ZCurrentDbsName()
{
    const TdmdCoreDbs* module = dmdCoreDbs();
    if (!module || !module->dbsCore.isConnected())
        ZError(3652089, QStringLiteral("The database is not connected."));
    return module ? module->dbsCore.databaseName() : QString();
}

// ---------------------------------------------------------------------------------------------
// Factories

ZQuery ZQryCreate(fb::Connection& connection, TZTransaction& transaction, const QString& sql, bool open,
                  bool fetchAllRows)
{
    const bool empty = sql.trimmed().isEmpty();
    if (open && empty)
        ZError(6391, QStringLiteral("Cannot open an empty SQL"));
    if (fetchAllRows && !open)
        ZError(6392, QStringLiteral("WIDE but not OPEN") + CR + sql);
    auto query = std::make_unique<TZQuery>(&connection, &transaction);
    query->setSql(sql);
    if (open && !empty) {
        try {
            query->open();
            if (fetchAllRows)
                fetchAll(*query);
        } catch (const fb::Error& e) {
            query->close();
            if (!dbs::reportDamaged(e))
                ZSqlError(*query, e.message());
        }
    }
    return query;
}

ZQuery ZQryViewCreate(const QString& sql, bool open, bool fetchAllRows)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        dbs::moduleExists();
        auto query = std::make_unique<TZQuery>(nullptr, nullptr);
        query->setSql(sql);
        return query;
    }
    return ZQryCreate(module->dbsCore, module->oTscView, sql, open, fetchAllRows);
}

void ZQryFree(ZQuery& query)
{
    if (query)
        query->close();
    query.reset();
}

ZStatement ZSqlCreate(fb::Connection& connection, TZTransaction& transaction, const QString& sql, bool execute)
{
    auto statement = std::make_unique<TZSql>(&connection, &transaction);
    statement->setSql(sql);
    if (!execute || sql.trimmed().isEmpty())
        return statement;
    if (transaction.isActive()) {
        // Committing here would commit another routine's unfinished change with ours.
        ZError(322090, QStringLiteral("Already ") + transaction.name());
        statement->tag = 1;
        return statement;
    }
    if (!dbs::start(transaction)) {
        statement->tag = 1;
        return statement;
    }
    try {
        statement->execute();
        transaction.commit();
        statement->tag = 0;
    } catch (const fb::Error& e) {
        if (transaction.isActive())
            dbs::rollback(transaction, 61616);
        statement->tag = 1;
        ZSqlError(*statement, e.message());
    }
    return statement;
}

namespace {

// A statement on the module's connection and the chosen role's transaction; without the module
// (after its report) an unbound statement that refuses to run.
ZStatement createOnRole(const QString& sql, bool execute, TZTransaction TdmdCoreDbs::*role)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module) {
        dbs::moduleExists();
        auto statement = std::make_unique<TZSql>(nullptr, nullptr);
        statement->setSql(sql);
        return statement;
    }
    return ZSqlCreate(module->dbsCore, module->*role, sql, execute);
}

}  // namespace

ZStatement ZSqlMdfyCreate(const QString& sql, bool execute) { return createOnRole(sql, execute, &TdmdCoreDbs::oTscMdfy); }

ZStatement ZSqlMdfyCreate2(const QString& sql, bool execute) { return ZSqlMdfyCreate(sql, execute); }

ZStatement ZSqlBatchCreate(const QString& sql, bool execute) { return createOnRole(sql, execute, &TdmdCoreDbs::oTscBatch); }

void ZSqlFree(ZStatement& statement) { statement.reset(); }

// ---------------------------------------------------------------------------------------------
// Opening and closing

bool ZQryOpenSql(TZQuery& query, const QString& newSql, bool fetchAllRows)
{
    dbs::moduleExists();
    ZCheckQryOnTscView(query);
    if (query.isOpen()) {
        ZError(1932, QStringLiteral("Already open: close to re-open") + CR + query.name() + CR + query.sql());
        query.close();
    }
    if (!newSql.isEmpty()) {
        if (!query.sql().isEmpty())
            ZError(587233, QStringLiteral("The query already has a SQL: ") + CR + query.fullName() + CR + query.sql());
        query.setSql(newSql);
    }
    WaitCursor cursor;
    query.disableControls();
    try {
        query.open();
        if (fetchAllRows)
            fetchAll(query);
    } catch (const fb::Error& e) {
        query.close();
        if (!dbs::reportDamaged(e))
            ZSqlError(query, e.message() + CR + query.name());
    }
    query.enableControls();
    return query.isOpen();
}

bool ZQryOpen(TZQuery& query, bool fetchAllRows) { return ZQryOpenSql(query, QString(), fetchAllRows); }

bool ZDataSetOpen(TZQuery& dataSet, bool fetchAllRows)
{
    if (dataSet.isOpen()) {
        ZError(8004, QStringLiteral("Already open: close and re-open") + CR + dataSet.fullName());
        dataSet.close();
    }
    try {
        dataSet.open();
        if (fetchAllRows)
            fetchAll(dataSet);
    } catch (const fb::Error& e) {
        dataSet.close();
        const QString transaction = dataSet.transaction() ? dataSet.transaction()->name() : QString();
        ZSqlError(dataSet, e.message() + CR + CR + dataSet.fullName() + CR + transaction);
        return false;
    }
    return true;
}

void ZDataSetClose(TZQuery& dataSet)
{
    if (!dataSet.isOpen())
        ZError(1930, QStringLiteral("Already closed") + CR + dataSet.fullName());
    dataSet.close();
}

void ZQryClose(TZQuery& query)
{
    if (!query.isOpen())
        ZError(1931, QStringLiteral("Already closed") + CR + query.ownerName() + QStringLiteral(" . ") + query.name());
    query.close();
}

bool ZQryOpenWithParams(TZQuery& query, const QStringList& names, const QVariantList& values, bool fetchAllRows)
{
    const QStringList present = fb::toPositional(query.sql(), names).names;
    if (present.isEmpty())
        ZError(454525, QStringLiteral("No Parameters: adjust the query to qreate the params:  ") + query.fullName());
    const qsizetype count = std::min(names.size(), values.size());
    for (qsizetype i = 0; i < count; ++i) {
        // A value for a parameter the text does not have would make the whole select fail.
        if (!present.contains(names[i].toUpper()))
            continue;
        const QVariant& value = values[i];
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::QString: query.setParam(names[i], value); break;
        case QMetaType::QChar: query.setParam(names[i], QString(value.toChar())); break;
        case QMetaType::Char: query.setParam(names[i], QString(QLatin1Char(value.value<char>()))); break;
        default: ZError(6582, QStringLiteral("Not catered for:") + QString::fromLatin1(value.typeName())); break;
        }
    }
    return ZQryOpenSql(query, QString(), fetchAllRows);
}

bool ZQryOpenWithParam(TZQuery& query, const QString& name, int value, bool fetchAllRows)
{
    return ZQryOpenWithParams(query, {name}, {value}, fetchAllRows);
}

// ---------------------------------------------------------------------------------------------
// A lost connection

namespace {

// Per thread, as the connection it speaks of.
bool& lossSaid()
{
    static thread_local bool said = false;
    return said;
}

// The engine's first line of the failure, without the lines of the SQL it adds.
QString firstLine(const QString& text)
{
    const QString line = dbs::lines(text).value(0).trimmed();
    return line.isEmpty() ? text.trimmed() : line;
}

// Each sentence on a line of its own, which the box wraps where it needs to.
const QString kCommitUnknown = QStringLiteral("What was being stored or imported at that moment was sent to the database, "
                                              "but its answer was lost: it is not known whether it was written.");

// What became of a broken connection: that its database stopped answering or that it was lost, the database and the
// engine's reason.
QString lossText(const fb::Connection& connection)
{
    const QString reason = connection.brokenReason();
    const bool silent = reason.startsWith(QStringLiteral("The database did not answer"));
    return (silent ? QStringLiteral("The database stopped answering:") : QStringLiteral("The connection to the database was lost:"))
           + CR + connection.databaseName() + CR + CR + firstLine(reason);
}

// Says the loss once, with what became of the work under way (none: no work was under way); true when the connection
// is lost.
bool sayLoss(const QString& whatBecame)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module || !module->dbsCore.isBroken())
        return false;
    if (lossSaid())
        return true;
    lossSaid() = true;
    ZWarning(lossText(module->dbsCore) + CR + CR + (whatBecame.isEmpty() ? QString() : whatBecame + CR)
             + QStringLiteral("Nothing is loaded or imported until the connection is back: the folder monitor "
                              "connects again by itself, and Import connects again when you click it."));
    return true;
}

}  // namespace

bool ZDbsConnectionLost()
{
    const TdmdCoreDbs* module = dmdCoreDbs();
    // Only a unit of work, or a change the connection went with, was undone: a read that went with it undid nothing.
    const bool undone = ui::inUnit() || (module && module->dbsCore.brokeInChange());
    return sayLoss(undone ? QStringLiteral("What was being stored or imported at that moment was undone as a whole.")
                          : QString());
}

bool ZDbsConnectionLostOn(fb::Connection& connection)
{
    const TdmdCoreDbs* module = dmdCoreDbs();
    if (module && &connection == &module->dbsCore)
        return ZDbsConnectionLost();
    if (!connection.isBroken())
        return false;
    ZWarning(lossText(connection));
    return true;
}

void ZDbsCommitAnswerLost()
{
    // After a loss said before, only what became of this change is new.
    if (lossSaid())
        ZWarning(kCommitUnknown);
    else
        sayLoss(kCommitUnknown);
}

void ZDbsForgetLoss()
{
    lossSaid() = false;
    // The pause after attempts that waited in vain was the other attachment's too.
    screenRetry() = {};
}

bool ZDbsReconnect()
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module)
        return false;
    if (module->dbsCore.isConnected() && !module->dbsCore.isBroken())
        return true;
    // The process's own module is the screen's: its attempts are short and spaced out.
    const bool screens = !threadModule;
    ScreenRetry& retry = screenRetry();
    const QDateTime now = platform::now();
    if (screens && retry.due(now) > now)
        return false;
    // Rows read on the old attachment are of no use on the new one.
    for (TZQuery* query : dbs::liveQueries())
        if (query->connection() == &module->dbsCore)
            query->close();
    fb::Connection& connection = module->dbsCore;
    const int timeout = connection.connectTimeout();
    if (screens)
        connection.setConnectTimeout(timeout > 0 ? std::min(timeout, kScreenConnectTimeout) : kScreenConnectTimeout);
    bool back = true;
    QElapsedTimer waited;
    waited.start();
    try {
        connection.reconnect();
        module->oTscView.start();
    } catch (const fb::Error&) {
        // Still away: the loss was said, and the next attempt comes at the next tick or click.
        back = false;
    }
    connection.setConnectTimeout(timeout);
    if (screens) {
        if (back)
            retry = {};
        else
            retry.failed(now, waited.elapsed());
    }
    if (back)
        lossSaid() = false;
    return back;
}

bool ZDbsEnsureConnected(bool tellWhenStillLost)
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module)
        return false;
    if (!module->dbsCore.isBroken())
        return module->dbsCore.isConnected();
    const bool saidBefore = lossSaid();
    ZDbsConnectionLost();
    if (ZDbsReconnect())
        return true;
    if (tellWhenStillLost && saidBefore)
        ZWarning(QStringLiteral("The database is still out of reach, so nothing was done:") + CR
                 + module->dbsCore.databaseName() + CR + CR + QStringLiteral("Try again when it is back."));
    return false;
}

// ---------------------------------------------------------------------------------------------
// Transactions

void ZCmtTscView()
{
    if (!dbs::moduleExists())
        return;
    TdmdCoreDbs& module = *dmdCoreDbs();
    const int before = ZCountOpenDataSets();
    if (before > 0)
        ZError(398954, QStringLiteral("Lose this \"ZCmtTscView\" : There are ") + QString::number(before)
                           + QStringLiteral(" open tables."));
    ZCheckNoMdfyOrBatchActive();
    // Ending the read transaction ends every dataset read on it.
    for (TZQuery* query : dbs::liveQueries())
        if (query->transaction() == &module.oTscView)
            query->close();
    try {
        if (module.oTscView.isActive())
            module.oTscView.commit();
        else if (!ZDbsConnectionLost())
            ZError(325991, QStringLiteral("Expected oTscView active!"));
    } catch (const fb::Error& e) {
        if (!ZDbsConnectionLost())
            ZError(44744, QStringLiteral("We did not expect this failure:") + CR + e.message());
        if (module.oTscView.isActive())
            dbs::rollback(module.oTscView, 61616);
    }
    dbs::start(module.oTscView);
    const int after = ZCountOpenDataSets();
    if (after > 0)
        ZError(399891, QStringLiteral("The programmer expeted no tables open after ZCmtTscView: ") + QString::number(after));
    if (before != after)
        ZError(429892, CR + QStringLiteral("Open before ZCmtTscView: ") + QString::number(before) + CR
                           + QStringLiteral("Open after  ZCmtTscView: ") + QString::number(after));
}

bool ZCheckNoMdfyOrBatchActive()
{
    TdmdCoreDbs* module = dmdCoreDbs();
    if (!module)
        return false;
    bool active = false;
    // A leftover change is unfinished: it is undone, never committed.
    if (module->oTscMdfy.isActive()) {
        active = true;
        ZError(325114, QStringLiteral("Did _NOT_ expect oTscMdfy  active!"));
        dbs::rollback(module->oTscMdfy, 61616);
    }
    if (module->oTscBatch.isActive()) {
        active = true;
        ZError(325112, QStringLiteral("Did _NOT_ expect oTscBatch active!"));
        dbs::rollback(module->oTscBatch, 61676);
    }
    return active;
}

int ZCountOpenDataSets()
{
    const auto& queries = dbs::liveQueries();
    return int(std::count_if(queries.begin(), queries.end(), [](const TZQuery* q) { return q->isOpen(); }));
}

bool ZCheckQryOnTscView(const TZQuery& dataSet)
{
    const TZTransaction* transaction = dataSet.transaction();
    if (!transaction) {
        ZError(855116, QStringLiteral("Qry - ") + dataSet.name() + QStringLiteral(" : has no transaction (yet).") + CR
                           + QStringLiteral("Select the TQuery for the TDataSource") + CR
                           + QStringLiteral("or the Database for the Table"));
        return false;
    }
    const TdmdCoreDbs* module = dmdCoreDbs();
    if (!module || transaction->name() != module->oTscView.name())
        ZError(578349, dataSet.fullName() + QStringLiteral("  is connected to  dmdCoreDbs.oTscMdfy: ") + CR
                           + QStringLiteral("it should be oTscView."));
    const bool onView = module && transaction == &module->oTscView;
    if (!onView)
        ZError(446568, QStringLiteral("Qry - ") + dataSet.name() + QStringLiteral(" : Not tscCore"));
    return onView;
}

bool ZCheckSqlOnTscMdfy(const TZSql& statement)
{
    const TZTransaction* transaction = statement.transaction();
    if (!transaction) {
        ZError(443908, QStringLiteral("oSql ") + statement.name() + QStringLiteral(" is nil"));
        return false;
    }
    const TdmdCoreDbs* module = dmdCoreDbs();
    if (!module || transaction->name() != module->oTscMdfy.name())
        ZError(659875, QStringLiteral("Connect ") + statement.fullName() + QStringLiteral(" to dmdCoreDbs.oTscMdfy"));
    const bool onMdfy = module && transaction == &module->oTscMdfy;
    if (!onMdfy)
        ZError(446544, QStringLiteral("Sql - ") + statement.name() + QStringLiteral(" : Not oTscMdfy"));
    return onMdfy;
}

// ---------------------------------------------------------------------------------------------
// Navigation

bool ZDataSetLocateInt(TZQuery& dataSet, const QString& field, int value, bool keep)
{
    // Searching row by row must neither repaint nor run the scroll handler per row.
    auto handler = std::exchange(dataSet.afterScroll, nullptr);
    dataSet.disableControls();
    bool found = false;
    for (dataSet.first(); !dataSet.eof() && dataSet.recordCount() > 0; dataSet.next())
        if (intOf(dataSet, field) == value) {
            found = true;
            break;
        }
    dataSet.afterScroll = std::move(handler);
    dataSet.enableControls();
    if (dataSet.afterScroll)
        dataSet.afterScroll(dataSet);
    if (!keep) {
        try {
            dataSet.refresh();
        } catch (const fb::Error& e) {
            dataSet.close();
            ZSqlError(dataSet, e.message());
        }
    }
    return found;
}

bool ZDataSetRelocate(TZQuery& dataSet, const QString& field, const QString& key, bool reopen, bool warnWhenLost)
{
    const QString zero = QStringLiteral("0");
    if (!reopen && key == zero) {
        ZError(5788, QStringLiteral("Relocating 0 does not make sense") + CR + dataSet.fullName());
        return false;
    }
    if (field.isEmpty()) {
        ZError(2338, QStringLiteral("KeyField not supplied:") + CR + dataSet.fullName());
        return false;
    }
    const QString target = key == zero ? textOf(dataSet, field) : key;
    if (!reopen) {
        if (dataSet.recordCount() > 0 && textOf(dataSet, field) == target)
            return true;
        dataSet.first();
    } else if (!::reopen(dataSet)) {
        return false;
    }
    bool found = false;
    for (; !dataSet.eof() && dataSet.recordCount() > 0; dataSet.next())
        if (textOf(dataSet, field) == target) {
            found = true;
            break;
        }
    if (!found && warnWhenLost && dataSet.recordCount() > 0)
        ZError(3457, QStringLiteral("Lost the current record: ") + dataSet.fullName() + CR + target);
    return found;
}

bool ZDataSetRelocateInt(TZQuery& dataSet, const QString& field, int key, bool warnWhenLost, bool reopen)
{
    return ZDataSetRelocate(dataSet, field, QString::number(key), reopen, warnWhenLost);
}

bool ZDataSetRelocateIntSwapped(TZQuery& dataSet, const QString& field, int key, bool warnWhenLost, bool reopen)
{
    return ZDataSetRelocateInt(dataSet, field, key, warnWhenLost, reopen);
}

void ZDataSetReopenAfterDelete(TZQuery& dataSet, const QString& field, int deletedKey, bool rowDeleted, bool keep)
{
    qint64 target = 0;
    if (rowDeleted) {
        const qint64 current = intOf(dataSet, field);
        if (deletedKey > 0 && current > 0 && current != deletedKey)
            ZError(376893, QStringLiteral("Expected the deleted record still present"));
        const qint64 deleted = deletedKey == 0 ? current : deletedKey;
        // The rows still hold the deleted one: its neighbour after it, else before it, becomes current.
        dataSet.next();
        target = intOf(dataSet, field);
        if (target == deleted) {
            dataSet.prior();
            target = intOf(dataSet, field);
            if (target == deleted)
                target = 0;
        }
    } else {
        target = deletedKey != 0 ? deletedKey : intOf(dataSet, field);
    }
    ZDataSetClose(dataSet);
    ZDataSetOpen(dataSet, false);
    if (dataSet.isOpen() && dataSet.recordCount() > 0)
        ZDataSetLocateInt(dataSet, field, int(target), keep);
}

void ZDataSetMoveBy(TZQuery& dataSet, const QString& field, int count, bool backward)
{
    dataSet.disableControls();
    const QString key = textOf(dataSet, field);
    int moved = 0;
    for (int i = 0; i < count; ++i) {
        const int row = dataSet.recNo();
        if (backward ? row <= 0 : row >= dataSet.recordCount() - 1)
            break;
        backward ? dataSet.prior() : dataSet.next();
        ++moved;
    }
    for (int i = 0; i < moved; ++i)
        backward ? dataSet.next() : dataSet.prior();
    if (textOf(dataSet, field) != key)
        ZError(429801, QStringLiteral("Not the correct record"));
    dataSet.enableControls();
}

void ZDataSetMoveForward(TZQuery& dataSet, const QString& field, int count)
{
    ZDataSetMoveBy(dataSet, field, count, true);
}
