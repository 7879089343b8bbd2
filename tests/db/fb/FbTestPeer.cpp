// A second process on the same database for the Firebird layer's tests: creates a database, writes a
// row, posts an event, or holds the database open until its input ends.
#include "db/fb/Fb.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    if (args.size() != (command == QLatin1String("create") || command == QLatin1String("hold") ? 3 : 4)) {
        std::fprintf(stderr, "usage: fb_test_peer insert|post <database> <id|event> | create|hold <database>\n");
        return 2;
    }
    try {
        fb::Connection db;
        if (command == QLatin1String("create")) {
            db.create(args.at(2), QStringLiteral("SYSDBA"), {});
            fb::Transaction tx(db, fb::TxParams::modify());
            tx.start();
            fb::execute(tx, QStringLiteral("create table T (ID integer)"));
            tx.commit();
            db.close();
            return 0;
        }
        db.open(args.at(2), QStringLiteral("SYSDBA"), {});
        if (command == QLatin1String("hold")) {
            std::printf("open\n");
            std::fflush(stdout);
            while (std::getchar() != EOF) {
            }
            db.close();
            return 0;
        }
        fb::Transaction tx(db, fb::TxParams::modify());
        fb::Scope scope(tx);
        if (command == QLatin1String("insert"))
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
