// What the core module and the SQL helpers share: error texts, transaction ends and the registry
// of live queries and statements.
#pragma once

#include "db/fb/Fb.h"
#include "frame/Zstring.h"

#include <QString>
#include <QStringList>
#include <vector>

class TZQuery;
class TZSql;
class TZTransaction;

namespace dbs {

// The lines of a text broken at carriage returns and line feeds.
QStringList lines(const QString& text);
// A database error that says the file is damaged gets the backup warning (99999); true when it did.
bool reportDamaged(const fb::Error& error);
// Reports 354887 when the module has not been created; true when it exists.
bool moduleExists();
// Starts the transaction; a failure is reported (44744) and gives false.
bool start(TZTransaction& transaction);
// Rolls back an active transaction; a failure is reported with the number and gives false.
bool rollback(TZTransaction& transaction, int failureNumber);

// Every query and statement alive, for the count of open datasets and for unbinding at release.
std::vector<TZQuery*>& liveQueries();
std::vector<TZSql*>& liveStatements();

}  // namespace dbs
