// What the watchdog of the database calls costs each call: short statements on the embedded engine, one
// connection per thread, without a time limit and with one (every call watched).
// Run: build/benchmarks/fb_watch_bench
#include "db/fb/Fb.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }

// One database for the whole run, made by the first thread.
QString& databasePath()
{
    static QTemporaryDir dir;
    static QString path = [] {
        const QString file = dir.filePath(q("watch.fdb"));
        fb::Connection maker;
        maker.create(file, q("SYSDBA"), {});
        fb::Transaction tx(maker, fb::TxParams::modify());
        tx.start();
        fb::execute(tx, q("create table T (ID integer)"));
        tx.commit();
        return file;
    }();
    return path;
}

// A change that touches no row, run again and again on the thread's own connection; the argument is the
// call limit in milliseconds (0: none).
void BM_ShortStatement(benchmark::State& state)
{
    const QString path = databasePath();
    fb::Connection db;
    db.open(path, q("SYSDBA"), {});
    db.setCallTimeLimit(int(state.range(0)));
    fb::Transaction tx(db, fb::TxParams::modify());
    tx.start();
    fb::Statement statement(tx, q("update T set ID = ID where ID = -1"));
    for (auto _ : state)
        benchmark::DoNotOptimize(statement.execute());
    tx.rollback();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShortStatement)->Arg(0)->Arg(30000)->Threads(1)->Threads(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    databasePath();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
