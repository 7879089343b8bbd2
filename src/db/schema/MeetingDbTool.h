// The command line of the meeting-database tool: create a meeting database, add a demo meeting.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace dbschema {

// Exit codes of the tool.
enum ToolExit : int {
    ToolOk = 0,
    ToolDatabaseError = 1,  // the engine refused (message on the error stream)
    ToolUsageError = 2,     // unknown command or options
    ToolRefused = 3,        // the target exists (create) or is missing (demo)
};

// Runs "create PATH [--demo]", "demo PATH" (also "--demo PATH") or "--help" with the arguments after the
// program name; progress goes to out, failures to err. The login comes from the environment.
int runMeetingDbTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace dbschema
