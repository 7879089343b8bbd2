// One unit of work on the meeting database: several statements in the module's modify transaction,
// committed together or not at all.
#pragma once

#include "db/fb/Fb.h"

#include <QString>
#include <functional>
#include <memory>

namespace db {

// Raised inside a unit after a failed statement has been reported; the unit is then undone.
struct Abort {};

// How a unit of work ended. Unknown: the commit was sent, but the connection was lost or went silent
// before the database answered it, so that it may be in the database or not (said so to the user).
enum class Outcome { Committed, Undone, Unknown };

// Runs the body in one modify transaction: committed when it went through; rolled back when a
// statement failed (reported already) or the body threw Abort. Any other exception is undone too and
// shown as a warning: failureText, a line break and the exception's text. A unit shows nothing and never
// yields while its transaction is open (ui::UnitScope): its boxes are shown after the commit or rollback,
// and a question or event processing inside it is refused and undoes it. Units do not nest.
Outcome runUnit(const std::function<void()>& body, const QString& failureText);
// The same; true only when the unit was committed.
bool inOneTransaction(const std::function<void()>& body, const QString& failureText);

// True for the engine's answer that another transaction holds a change of the same rows (a lock or update
// conflict, a deadlock, a lock wait that ran out).
bool isConflict(const fb::Error& error);

// For its life on this thread, a statement of a unit that meets another transaction's change of the same
// rows is not reported: the unit is undone, and conflicted() tells so. For work where two PCs meeting is
// expected and is tried again later.
class ExpectConflicts {
public:
    ExpectConflicts();
    ~ExpectConflicts();
    ExpectConflicts(const ExpectConflicts&) = delete;
    ExpectConflicts& operator=(const ExpectConflicts&) = delete;
    bool conflicted() const { return m_conflicted; }
    void noteConflict() { m_conflicted = true; }

private:
    ExpectConflicts* m_outer;
    bool m_conflicted = false;
};

// After a unit whose outcome is not known: connects again and asks `written` whether the unit's changes
// are in the database (it reads on the read transaction, which then sees all that was committed).
// Committed or Undone as found; Unknown when the database is still out of reach.
Outcome checkAfterReconnect(const std::function<bool()>& written);

// Inside a unit. A select on the unit's own transaction, so that it sees the unit's changes; a failure
// is reported as an SQL error and raises Abort.
fb::Query select(const QString& sql, const fb::Params& params = {});
// Inside a unit. Runs a change and gives the rows it touched; a failure is reported and raises Abort.
int exec(const QString& sql, const fb::Params& params = {});
// Inside a unit. A change that must touch exactly one row, under a savepoint: any other count is
// undone, reported (7769) and gives false, and the unit goes on.
bool execOne(const QString& sql, const fb::Params& params);

// Inside a unit. A per-row change prepared once for the whole unit; a failure is reported and raises Abort.
class RowUpdate {
public:
    explicit RowUpdate(QString sql);
    ~RowUpdate();
    RowUpdate(const RowUpdate&) = delete;
    RowUpdate& operator=(const RowUpdate&) = delete;
    // The rows it changed.
    int run(const fb::Params& params);

private:
    QString m_sql;
    std::unique_ptr<fb::Statement> m_statement;
};

}  // namespace db
