// How long a write waits inside the embedded engine after another program that wrote to the same table
// was killed: the engine frees the dead program's locks only after its deadlock timeout.
// Run: build/benchmarks/killed_writer_bench (FIREBIRD=<engine root> measures another configuration).
#include "BenchRun.h"
#include "db/fb/Fb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <csignal>

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }

void BM_WriteAfterAWriterWasKilled(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(q("killed.fdb"));
    {
        fb::Connection maker;
        maker.create(path, q("SYSDBA"), {});
        fb::Transaction tx(maker, fb::TxParams::modify());
        tx.start();
        fb::execute(tx, q("create table T (ID integer)"));
        tx.commit();
    }
    // This program is attached before the other one is killed, as the suite's programs are.
    fb::Connection db;
    db.open(path, q("SYSDBA"), {});
    fb::Transaction tx(db, fb::TxParams::modify());
    for (auto _ : state) {
        QProcess writer;
        writer.start(q(FB_TEST_PEER), {q("write-hold"), path});
        if (!writer.waitForStarted(10000) || !writer.waitForReadyRead(30000)) {
            bench::fail(state, "the writer did not start");
            break;
        }
        ::kill(pid_t(writer.processId()), SIGKILL);
        writer.waitForFinished(10000);
        QElapsedTimer timer;
        timer.start();
        tx.start();
        fb::execute(tx, q("insert into T (ID) values (1)"));
        tx.commit();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_WriteAfterAWriterWasKilled)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    // The writers it kills and this program use a lock folder of the engine that nothing else uses: a writer killed
    // while it holds a mutex of the engine's shared memory would hold up every other program of the user.
    const QTemporaryDir locks;
    if (!locks.isValid())
        return 1;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(locks.path()));
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
