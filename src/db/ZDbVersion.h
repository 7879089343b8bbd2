// The schema version of the meeting database: the warning about an older database and the
// refusal of a database of the old format.
#pragma once

#include <QString>

namespace fb {
class Connection;
}

// The schema version this build expects.
inline const QString kExpectedDbVersion = QStringLiteral("2.857");

// The stored VERSION of DATABASE_VERSION; empty when it cannot be read or there is no row.
QString ZGetDatabaseVersion();
// True when the stored version is at least the expected one (versions compare as texts).
bool ZDatabaseIsUpToDate();
// True when the stored version is below the given one.
bool ZDatabaseIsOlder(const QString& version);
// True at once for an up-to-date database; otherwise asks twice whether to go on with an older one. The version
// is read under the wait window. A database that did not answer is said to be away and gives true without a
// question: the caller finds it lost (ZDbsConnectionLost).
bool ZWarnDatabaseNotUpToDate(const QString& appVersion, const QString& dbsFileName);
// The coarse test of a database opened on a connection of its own: false for a database without
// the basic tables of the current format; the old program's format is the one that is reported. A database
// that does not answer is said to be away (once) and gives false, with nothing said of its format.
bool ZIsCurrentFormatDatabase(fb::Connection& connection);
