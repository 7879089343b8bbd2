// Meeting databases at the current schema version: the schema script, database creation, a demo meeting.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace fb {
class Connection;
}

namespace dbschema {

// The schema version that a created database records in DATABASE_VERSION.
inline constexpr char kSchemaVersion[] = "2.857";

// The user under which databases are created and opened; an empty password serves the embedded engine.
struct Login {
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

// The login from the environment: ISC_USER and ISC_PASSWORD when set, else SYSDBA without password.
Login loginFromEnvironment();

// The schema script kept in the library, in the form isql reads ("set term" and "commit" lines).
QString meetingSchemaScript();

// One unit of a script: a statement to run, or the end of a unit of work.
struct ScriptStep {
    enum class Kind { Statement, Commit };
    Kind kind = Kind::Statement;
    QString sql;  // without terminator and comments; empty for a commit
};

// Splits a script into its statements, following "set term" and leaving out comments.
// Throws fb::Error when the script ends inside a statement, a string or a comment.
std::vector<ScriptStep> splitSqlScript(const QString& script);

// Runs the schema script on an attached, empty database; each unit of work is committed in turn.
// Throws fb::Error; the unit that failed is rolled back.
void applyMeetingSchema(fb::Connection& connection);

// Creates a new database file (default character set WIN1252) with the full schema, then runs fill on it.
// A local file is made under a temporary name in its folder and takes its name only when complete, so a
// creation cut short never leaves a half-made database under the name. Refuses a path that exists; a
// failure leaves no file behind. Throws fb::Error (and what fill throws).
void createMeetingDatabase(const QString& path, const Login& login = {},
                           const std::function<void(fb::Connection&)>& fill = {});

// What addDemoMeeting wrote.
struct DemoMeeting {
    int meetingNo = 0;
    QString description;
    int teams = 0;
    int athletes = 0;
    int events = 0;
    int programRows = 0;
    int heatStarters = 0;  // HEATPART rows
    int entries = 0;       // PARTICIPATE rows
};

// Adds a small meeting with teams, athletes, track and field events, heats, finals and starters in
// lanes to an attached meeting database, in one transaction. timingMode is stored as ELEC_TIME_MODE
// (0 to 3). Throws fb::Error; nothing is written then.
DemoMeeting addDemoMeeting(fb::Connection& connection, int timingMode = 1);

// The same on the database at path (an existing meeting database at the current version).
DemoMeeting addDemoMeeting(const QString& path, const Login& login = {}, int timingMode = 1);

}  // namespace dbschema
