// A second process on the same database for the Firebird layer's tests: writes a row or posts an event.
#include "db/fb/Fb.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: fb_test_peer insert|post <database> <id|event>\n");
        return 2;
    }
    try {
        fb::Connection db;
        db.open(args.at(2), QStringLiteral("SYSDBA"), {});
        fb::Transaction tx(db, fb::TxParams::modify());
        fb::Scope scope(tx);
        if (args.at(1) == QLatin1String("insert"))
            fb::execute(tx, QStringLiteral("insert into T (ID) values (:ID)"), {{QStringLiteral("ID"), args.at(3).toInt()}});
        else
            fb::execute(tx, QStringLiteral("execute block (E varchar(60) = :EVENT) as begin post_event :E; end"),
                        {{QStringLiteral("EVENT"), args.at(3)}});
        scope.commit();
        db.close();
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
