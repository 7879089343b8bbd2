// The command line of the meeting-database tool: create a meeting database, add a demo meeting.
#include "db/schema/MeetingDbTool.h"

#include "db/fb/Fb.h"
#include "db/schema/MeetingSchema.h"

#include <QFileInfo>
#include <optional>

namespace dbschema {

namespace {

// Goes to out with exit code 0 when help is asked for, and to err behind the message of a usage
// error. The commands and exit codes named here are written by hand, so a change in
// runMeetingDbTool or ToolExit needs the same change in this text.
const char* const kUsage =
    "Usage: meetingdb create PATH [--demo]   create a meeting database at PATH (refuses an existing file)\n"
    "                                        and, with --demo, add the demo meeting to it\n"
    "       meetingdb demo PATH              add the demo meeting to the meeting database at PATH\n"
    "       meetingdb --help                 show this text\n"
    "\n"
    "PATH is a file (embedded engine) or host:/path on a server; a path in an existing folder of this\n"
    "machine is a file, and its name may not hold a colon. The login is ISC_USER and ISC_PASSWORD when\n"
    "set, else SYSDBA.\n"
    "Exit codes: 0 done, 1 database error, 2 usage error, 3 target exists (create) or is missing (demo).\n";

// Hands back the exit code, so that a caller can print and leave in one return statement.
int usageError(QTextStream& err, const QString& message)
{
    err << "meetingdb: " << message << "\n\n" << kUsage;
    err.flush();
    return ToolUsageError;
}

// Leaves the flush to the caller. For the built-in tables the counts read 3 teams, 14 athletes, 4
// events, 6 program rows, 8 heat starters and 22 entries.
void reportDemo(QTextStream& out, const DemoMeeting& demo)
{
    out << "Added the demo meeting \"" << demo.description << "\" (meeting number " << demo.meetingNo
        << "): " << demo.teams << " teams, " << demo.athletes << " athletes, " << demo.events << " events, "
        << demo.programRows << " program rows, " << demo.heatStarters << " heat starters, " << demo.entries
        << " entries.\n";
}

// The file system here says nothing about a server's files, so a remote path never counts as
// missing; whether it can be opened shows only when the connection is made.
bool isLocalMissing(const QString& path)
{
    return !fb::isRemote(path) && !QFileInfo(path).exists();
}

// A colon is read by the engine as "host:path". A path whose folder exists on this machine is a
// local file, whatever it holds; the engine cannot open a local file whose name holds a colon, so
// such a path, and one that is neither a local path nor host:/path, is refused with the reason.
// Empty when the path may go to the engine as it is.
QString pathProblem(const QString& path)
{
    if (!path.contains(u':'))
        return {};
    // A relative path is resolved against the current folder, so "server:meet.fdb" lands here as a
    // local file, while "server:/data/meet.fdb" goes on unless a folder "server:/data" exists
    // here.
    if (QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return QStringLiteral("%1 is a local file whose path holds a colon (\":\"), which the database engine reads as "
                              "host:path; choose a name without a colon.").arg(path);
    const int colon = int(path.indexOf(u':'));
    const QString onServer = path.mid(colon + 1);
    // What follows the first colon must be absolute on the server: "/data/meet.fdb", or a drive
    // path such as "C:/data/meet.fdb" out of "host:C:/data/meet.fdb". The size test comes first
    // because at(2) needs three characters.
    const bool serverPath = onServer.startsWith(u'/')
                            || (onServer.size() > 2 && onServer.at(0).isLetter() && onServer.at(1) == u':'
                                && (onServer.at(2) == u'/' || onServer.at(2) == u'\\'));
    if (fb::isRemote(path) && serverPath)
        return {};
    return QStringLiteral("%1 is neither a file in an existing folder nor host:/path of a database on a server.")
        .arg(path);
}

}  // namespace

int runMeetingDbTool(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty())
        return usageError(err, QStringLiteral("no command given."));

    const QString command = arguments.first();
    // Only the first argument is looked at, so whatever follows a help command is ignored.
    if (command == u"--help" || command == u"-h" || command == u"help") {
        out << kUsage;
        out.flush();
        return ToolOk;
    }

    bool create = false;
    bool demo = false;
    QString path;
    if (command == u"create") {
        create = true;
        for (const QString& argument : arguments.mid(1)) {
            // The flag and the path may come in either order. A second "--demo", a second path or
            // an unknown option matches neither branch and ends as a usage error.
            if (argument == u"--demo" && !demo)
                demo = true;
            else if (!argument.startsWith(u'-') && path.isEmpty())
                path = argument;
            else
                return usageError(err, QStringLiteral("unexpected argument \"%1\".").arg(argument));
        }
    } else if (command == u"demo" || command == u"--demo") {
        demo = true;
        if (arguments.size() != 2 || arguments.at(1).startsWith(u'-'))
            return usageError(err, QStringLiteral("\"%1\" takes one PATH.").arg(command));
        path = arguments.at(1);
    } else {
        return usageError(err, QStringLiteral("unknown command \"%1\".").arg(command));
    }
    // Reached by "create" without a path, and by either command when the path given is an empty
    // string.
    if (path.isEmpty())
        return usageError(err, QStringLiteral("no PATH given."));
    if (const QString problem = pathProblem(path); !problem.isEmpty()) {
        err << "meetingdb: " << problem << "\n";
        err.flush();
        return ToolUsageError;
    }

    const Login login = loginFromEnvironment();
    if (create) {
        // createMeetingDatabase refuses an existing file too, but with an fb::Error, which would
        // end as exit code 1; looking here first gives the caller code 3.
        if (!fb::isRemote(path) && QFileInfo(path).exists()) {
            err << "meetingdb: " << path << " exists already; it was left as it is.\n";
            err.flush();
            return ToolRefused;
        }
        // The demo meeting goes in before the database takes its name, so the name never shows a database
        // without it.
        std::optional<DemoMeeting> added;
        try {
            // The callback runs while the database is still being made, so an error in the demo
            // meeting fails the whole creation. What it added is reported only after
            // createMeetingDatabase has returned.
            createMeetingDatabase(path, login, [&](fb::Connection& connection) {
                if (demo)
                    added = addDemoMeeting(connection);
            });
        } catch (const fb::Error& e) {
            err << "meetingdb: could not create " << path << ":\n" << e.message() << "\n";
            err.flush();
            return ToolDatabaseError;
        }
        out << "Created the meeting database " << path << " at schema version " << kSchemaVersion << ".\n";
        if (added)
            reportDemo(out, *added);
        out.flush();
        return ToolOk;
    }
    // Only the demo command comes this far, since create has returned in each of its branches.
    if (isLocalMissing(path)) {
        err << "meetingdb: " << path << " does not exist.\n";
        err.flush();
        return ToolRefused;
    }

    if (demo) {
        try {
            // The meeting is added before reportDemo prints anything, so a failure leaves no
            // report on out.
            reportDemo(out, addDemoMeeting(path, login));
        } catch (const fb::Error& e) {
            err << "meetingdb: could not add the demo meeting to " << path << ":\n" << e.message() << "\n";
            err.flush();
            return ToolDatabaseError;
        }
        out.flush();
    }
    return ToolOk;
}

}  // namespace dbschema
