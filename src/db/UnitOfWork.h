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

// Runs the body in one modify transaction: committed when it went through; rolled back when a
// statement failed (reported already) or the body threw Abort. Any other exception is undone too and
// shown as a warning: failureText, a line break and the exception's text. False when the unit could
// not start, failed or did not commit. Units do not nest.
bool inOneTransaction(const std::function<void()>& body, const QString& failureText);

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
