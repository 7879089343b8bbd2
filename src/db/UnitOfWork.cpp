// One unit of work on the meeting database: the modify transaction, its reads and changes, and the
// report and rollback of a failure.
#include "db/UnitOfWork.h"

#include "db/ZCoreDbs.h"
#include "db/ZDbUdfs.h"
#include "db/ZDbsConnect.h"
#include "frame/Zpopup.h"
#include "platform/Dialogs.h"
#include "frame/Zstring.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <exception>
#include <optional>

namespace db {

namespace {

TZTransaction& mdfy() { return dmdCoreDbs()->oTscMdfy; }

thread_local ExpectConflicts* expected = nullptr;
thread_local OperatorChange* operatorChange = nullptr;

// How long an operator's change that met another PC's rows waits before it runs again.
constexpr int kRunAgainMs = 200;

// Reports the failed statement, unless it met a conflict that is expected; the unit is undone either way.
[[noreturn]] void reportOrAbort(const fb::Error& error, const std::function<void()>& report)
{
    if (expected && isConflict(error) && !error.connectionLost())
        expected->noteConflict();
    else
        report();
    throw Abort{};
}

// Reports the failed statement (unless its conflict is expected) and undoes the unit.
[[noreturn]] void reportStatement(const QString& sql, const fb::Error& error)
{
    reportOrAbort(error, [&] {
        ZStatement statement = ZSqlMdfyCreate(sql, false);
        ZSqlError(*statement, error.message());
        ZSqlFree(statement);
    });
}

}  // namespace

bool isConflict(const fb::Error& error)
{
    // isc_deadlock, isc_lock_conflict, isc_update_conflict, isc_lock_timeout
    for (const intptr_t code : {intptr_t(335544336), intptr_t(335544345), intptr_t(335544451), intptr_t(335544510)})
        if (error.hasGdsCode(code))
            return true;
    return false;
}

ExpectConflicts::ExpectConflicts() : m_outer(expected) { expected = this; }

ExpectConflicts::~ExpectConflicts() { expected = m_outer; }

OperatorChange::OperatorChange(std::function<QString()> busy, std::function<bool()> asked)
    : m_outer(operatorChange), m_busy(std::move(busy)), m_asked(std::move(asked))
{
    operatorChange = this;
}

OperatorChange::~OperatorChange() { operatorChange = m_outer; }

bool OperatorChange::stillAsAsked() const
{
    // The change around first: its questions came first.
    if (m_outer && !m_outer->stillAsAsked())
        return false;
    return !m_asked || m_asked();
}

void OperatorChange::answersUsed()
{
    for (OperatorChange* change = this; change; change = change->m_outer)
        change->m_asked = nullptr;
}

namespace {

Outcome runOnce(const std::function<void()>& body, const QString& failureText)
{
    if (!dmdCoreDbs()) {
        ZError(8005, QStringLiteral("Database not created (nor opened)"));
        return Outcome::Undone;
    }
    if (!ZSqlMdfyStart())
        return Outcome::Undone;
    ui::UnitScope unit;
    try {
        body();
    } catch (const Abort&) {
        ZSqlMdfyRollback();
        // Undone for another PC's change, the unit is run again or said to be busy: what it held back is not news.
        if (expected && expected->conflicted())
            unit.drop();
        return Outcome::Undone;
    } catch (const std::exception& e) {
        // Nothing of a unit that could not finish is kept, and the program goes on.
        ZSqlMdfyRollback();
        unit.end();
        if (!ZDbsConnectionLost())
            ZWarning(failureText + CR + QString::fromUtf8(e.what()));
        return Outcome::Undone;
    }
    switch (ZSqlMdfyCommitResult()) {
    case TCommitResult::Committed: return Outcome::Committed;
    case TCommitResult::Unknown: return Outcome::Unknown;
    case TCommitResult::Failed: break;
    }
    return Outcome::Undone;
}

// The wait window of an operator's change while another PC holds its rows, open for the object's life.
class WaitWindow {
public:
    WaitWindow(const QString& busy, int seconds)
    {
        m_event.kind = ui::WindowKind::Wait;
        m_event.caption = QStringLiteral("Waiting for another PC");
        m_event.text = QStringLiteral("Waiting for another PC or connection of the meeting");
        m_event.lines = {QStringLiteral("It is changing ") + busy + QStringLiteral(" in the database."),
                         QStringLiteral("This change waits at most ") + QString::number(seconds)
                             + QStringLiteral(" seconds for it to finish.")};
        ui::dialogs().window(m_event);
    }
    ~WaitWindow()
    {
        m_event.action = ui::WindowAction::Close;
        ui::dialogs().window(m_event);
    }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

private:
    ui::WindowEvent m_event;
};

// The operator's change, run again while another PC holds its rows, within the time limit of a database call.
Outcome runWaiting(OperatorChange& change, const std::function<void()>& body, const QString& failureText)
{
    const int seconds = ZDbsCallTimeLimit();
    const QDeadlineTimer deadline(qint64(seconds) * 1000);
    std::optional<QString> busy;
    std::optional<WaitWindow> window;
    // Nothing the user did during the wait reaches what follows it.
    const auto endWait = [&] {
        if (window)
            ui::dialogs().processEventsWithoutInput();
        window.reset();
    };
    bool changed = false;
    const std::function<void()> asAsked = [&] {
        changed = !change.stillAsAsked();
        if (changed)
            throw Abort{};
        body();
    };
    for (;;) {
        bool conflicted = false;
        Outcome outcome = Outcome::Undone;
        {
            ExpectConflicts quiet;
            outcome = runOnce(asAsked, failureText);
            conflicted = quiet.conflicted();
        }
        if (changed) {
            endWait();
            ZWarning(QStringLiteral("Another PC or connection of the meeting changed ") + change.busy()
                     + QStringLiteral(" after you were asked.") + CR
                     + QStringLiteral("Nothing was changed: look at it again, and try again."));
            return Outcome::Changed;
        }
        if (!conflicted) {
            endWait();
            if (outcome == Outcome::Committed)
                change.answersUsed();
            return outcome;
        }
        if (!busy)
            busy = change.busy();
        if (deadline.hasExpired())
            break;
        if (!window)
            window.emplace(*busy, seconds);
        // The window is drawn and the screen repainted while no command gets in; what the user did meanwhile is
        // dropped, also just before the next run, which may end in a box.
        ui::dialogs().processEventsWithoutInput();
        QThread::msleep(unsigned(std::clamp<qint64>(deadline.remainingTime(), 0, kRunAgainMs)));
        ui::dialogs().processEventsWithoutInput();
    }
    endWait();
    ZWarning(QStringLiteral("Another PC or connection of the meeting is changing ") + *busy
             + QStringLiteral(" and has not finished within ") + QString::number(seconds) + QStringLiteral(" seconds.")
             + CR + QStringLiteral("Nothing was changed. Try again in a moment."));
    return Outcome::Busy;
}

}  // namespace

Outcome runUnit(const std::function<void()>& body, const QString& failureText)
{
    // The monitor's own guard goes first: its conflicts are tried again at its next look.
    if (operatorChange && !expected)
        return runWaiting(*operatorChange, body, failureText);
    return runOnce(body, failureText);
}

bool inOneTransaction(const std::function<void()>& body, const QString& failureText)
{
    return runUnit(body, failureText) == Outcome::Committed;
}

Outcome checkAfterReconnect(const std::function<bool()>& written)
{
    if (!ZDbsReconnect())
        return Outcome::Unknown;
    return written() ? Outcome::Committed : Outcome::Undone;
}

fb::Query select(const QString& sql, const fb::Params& params)
{
    try {
        return fb::Query(mdfy(), sql, params);
    } catch (const fb::Error& error) {
        reportOrAbort(error, [&] {
            ZQuery query = ZQryCreate(dmdCoreDbs()->dbsCore, mdfy(), sql, false, false);
            ZSqlError(*query, error.message());
            ZQryFree(query);
        });
    }
}

int exec(const QString& sql, const fb::Params& params)
{
    try {
        return fb::execute(mdfy(), sql, params);
    } catch (const fb::Error& error) {
        reportStatement(sql, error);
    }
}

bool execOne(const QString& sql, const fb::Params& params)
{
    exec(QStringLiteral("savepoint ONE_ROW"));
    const int rows = exec(sql, params);
    if (rows != 1)
        exec(QStringLiteral("rollback to savepoint ONE_ROW"));
    exec(QStringLiteral("release savepoint ONE_ROW only"));
    if (rows != 1) {
        ZError(7769, QStringLiteral("Not 1 row affected but ") + QString::number(rows) + CR + sql);
        return false;
    }
    return true;
}

RowUpdate::RowUpdate(QString sql) : m_sql(std::move(sql)) {}

RowUpdate::~RowUpdate() = default;

int RowUpdate::run(const fb::Params& params)
{
    try {
        if (!m_statement)
            m_statement = std::make_unique<fb::Statement>(mdfy(), m_sql);
        return m_statement->execute(params);
    } catch (const fb::Error& error) {
        reportStatement(m_sql, error);
    }
}

}  // namespace db
