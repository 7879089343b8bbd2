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
// before the database answered it, so that it may be in the database or not (said so to the user). Busy: an
// operator's change (OperatorChange) found its rows held by another PC or connection for as long as it waits, and
// the user was told that nothing was changed. Changed: what the operator's answers to an operator's change rested
// on was changed by another PC or connection after they were given; nothing was written, and the user was told.
enum class Outcome { Committed, Undone, Unknown, Busy, Changed };

// Runs the body in one modify transaction: committed when it went through; rolled back when a
// statement failed (reported already) or the body threw Abort. Any other exception is undone too and
// shown as a warning: failureText, a line break and the exception's text. A unit shows nothing and never
// yields while its transaction is open (ui::UnitScope): its boxes are shown after the commit or rollback,
// and a question or event processing inside it is refused and undoes it. Units do not nest. Under an
// OperatorChange of this thread it waits for another PC's change of its rows, as that says.
Outcome runUnit(const std::function<void()>& body, const QString& failureText);
// The same; true only when the unit was committed.
bool inOneTransaction(const std::function<void()>& body, const QString& failureText);

// True for the engine's answer that another transaction holds a change of the same rows (a lock or update
// conflict, a deadlock, a lock wait that ran out).
bool isConflict(const fb::Error& error);

// For its life on this thread, a statement of a unit that meets another transaction's change of the same
// rows is not reported: the unit is undone with what it held back to say, and conflicted() tells so. For work
// where two PCs meeting is expected and is tried again later.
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

// For its life on this thread, the units of work run here are a change the operator started. A unit that meets
// another transaction's unfinished change of the same rows (another PC, or another program) is undone without a
// word, as under ExpectConflicts, and run again after a moment, with a wait window that names what it waits for
// (meanwhile the windows draw themselves, but no command of the user gets in), for as long as one database call may
// take (ZDbsCallTimeLimit). When the rows are held still, the user is told in
// plain words that another PC or connection is changing what `busy` names ("heat 5.1 100m M19", asked outside the unit),
// that nothing was changed and to try again, and the unit ends Busy. Under ExpectConflicts it does nothing.
// `asked`, when given, tells inside the unit, before its body, whether what the operator's answers to the change's
// questions rest on is still as it was when they were given; it reads it locked, so that it stays so until the unit
// ends (another PC's unfinished change of it is waited for as above). False: the unit is undone, the user is told in
// plain words that another PC or connection changed what `busy` names after the questions and that nothing was
// changed, and the unit ends Changed. The answers serve one unit: the first that goes through under the change (or
// under a change it holds inside, which checks the answers around it first).
class OperatorChange {
public:
    explicit OperatorChange(std::function<QString()> busy, std::function<bool()> asked = {});
    ~OperatorChange();
    OperatorChange(const OperatorChange&) = delete;
    OperatorChange& operator=(const OperatorChange&) = delete;
    QString busy() const { return m_busy ? m_busy() : QString(); }
    // Inside a unit: false when the answers of this change or of one around it, not used yet, rest on what changed.
    bool stillAsAsked() const;
    // A unit went through under this change: its answers and those of the changes around it are used.
    void answersUsed();

private:
    OperatorChange* m_outer;
    std::function<QString()> m_busy;
    std::function<bool()> m_asked;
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
