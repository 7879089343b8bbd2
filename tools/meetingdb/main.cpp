// The meeting-database tool: creates a meeting database at the current schema version, adds a demo meeting.
#include "db/schema/MeetingDbTool.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return dbschema::runMeetingDbTool(app.arguments().mid(1), out, err);
}
