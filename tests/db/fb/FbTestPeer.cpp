// A second process on the same database for the Firebird layer's tests: creates a database, writes a
// row, posts an event, holds the database open until its input ends, runs a query from its event
// loop, as the program does, and ends on a termination signal, or ends while a cancel is under way.
#include "db/fb/Fb.h"
#include "platform/Termination.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::atomic<bool> ending{false};

// "cancel-at-end <database>": updates the rows of T, which another process holds, on a limit of 600 ms; the
// watchdog's polite cancel of the call is held back until the process ends, and is then sent again and again
// while it ends, its thread never letting go of the attachment. Says "cut" once the call was cut at its limit;
// the exit status is 0.
int cancelAtEnd(const QString& database)
{
    fb::setCancelHook([](fb::CancelKind kind, const std::function<void()>& cancel) {
        if (kind == fb::CancelKind::Abort)
            return cancel();
        ending.wait(false);
        for (;;)
            cancel();
    });
    fb::Connection db;
    db.open(database, QStringLiteral("SYSDBA"), {});
    db.setCallTimeLimit(600);
    fb::Transaction tx(db, fb::TxParams{fb::Access::ReadWrite, fb::Isolation::ReadCommittedRecordVersion, true, {}});
    tx.start();
    try {
        fb::execute(tx, QStringLiteral("update T set ID = ID"));
        std::printf("updated\n");
    } catch (const fb::Error& e) {
        std::printf("%s\n", e.timedOut() ? "cut" : e.what());
    }
    std::fflush(stdout);
    // Registered after the client library set up its own end (at the first attachment), so that it runs first.
    std::atexit([] {
        ending = true;
        ending.notify_all();
    });
    return 0;
}

// "cancel-while-closing <database> <user> <password> <times>": as many times, a connection updates the rows of T, which
// another process holds, on a limit of 600 ms, and is closed once the call was cut at its limit; the watchdog's
// polite cancel of the call is held back until the close begins, and is then sent again and again until the close
// is done. Says "closed" and the times at the end; the exit status is 0.
int cancelWhileClosing(const QStringList& args)
{
    static std::atomic<int> round{0};
    static std::atomic<int> closing{0};
    static std::atomic<int> closed{0};
    fb::setCancelHook([](fb::CancelKind kind, const std::function<void()>& cancel) {
        if (kind == fb::CancelKind::Abort)
            return cancel();
        const int mine = round;
        for (int now = closing; now < mine; now = closing)
            closing.wait(now);
        while (closed < mine)
            cancel();
    });
    const int times = args.at(5).toInt();
    for (int r = 1; r <= times; ++r) {
        round = r;
        fb::Connection db;
        try {
            db.open(args.at(2), args.at(3), args.at(4));
            fb::Transaction tx(db, fb::TxParams{fb::Access::ReadWrite, fb::Isolation::ReadCommittedRecordVersion, true, {}});
            tx.start();
            db.setCallTimeLimit(600);
            fb::execute(tx, QStringLiteral("update T set ID = ID"));
            std::fprintf(stderr, "round %d: the held rows were updated\n", r);
            return 1;
        } catch (const fb::Error& e) {
            if (!e.timedOut()) {
                std::fprintf(stderr, "round %d: %s\n", r, e.what());
                return 1;
            }
        }
        closing = r;
        closing.notify_all();
        try {
            db.close();
        } catch (const fb::Error&) {
            // The attachment was cut.
        }
        closed = r;
    }
    std::printf("closed %d\n", times);
    return 0;
}

// "block <database> <user> <password>": connects, says "connected", and after a line on its input runs
// one query from the event loop, saying "querying" first; a termination signal ends it as it ends the
// program. The exit status is 128 + the signal.
int block(QCoreApplication& app, const QStringList& args)
{
    int ended = 0;
    platform::installTerminationHandler([&ended](int signal) {
        ended = signal;
        QCoreApplication::exit(128 + signal);
    });
    fb::Connection db;
    try {
        db.open(args.at(2), args.at(3), args.at(4));
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("connected\n");
    std::fflush(stdout);
    std::string line;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line += char(c);
    QTimer::singleShot(0, &app, [&db] {
        std::printf("querying\n");
        std::fflush(stdout);
        try {
            fb::Transaction tx(db, fb::TxParams::view());
            tx.start();
            fb::Query q(tx, QStringLiteral("select count(*) from rdb$relations"));
            std::printf("answered\n");
        } catch (const fb::Error& e) {
            std::printf("failed: %s\n", e.what());
        }
        std::fflush(stdout);
    });
    const int result = app.exec();
    return ended ? 128 + ended : result;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    if (command == QLatin1String("block") && args.size() == 5)
        return block(app, args);
    if (command == QLatin1String("cancel-at-end") && args.size() == 3)
        return cancelAtEnd(args.at(2));
    if (command == QLatin1String("cancel-while-closing") && args.size() == 6)
        return cancelWhileClosing(args);
    const bool oneArgument = command == QLatin1String("create") || command == QLatin1String("hold")
                             || command == QLatin1String("write-hold");
    if (args.size() != (oneArgument ? 3 : 4)) {
        std::fprintf(stderr, "usage: fb_test_peer insert|post <database> <id|event> | create|hold|write-hold|cancel-at-end"
                             " <database>\n");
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
        if (command == QLatin1String("write-hold")) {
            // Leaves the locks of a committed write behind when it is killed.
            fb::Transaction tx(db, fb::TxParams::modify());
            tx.start();
            fb::execute(tx, QStringLiteral("insert into T (ID) values (0)"));
            tx.commit();
        }
        if (command == QLatin1String("hold") || command == QLatin1String("write-hold")) {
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
