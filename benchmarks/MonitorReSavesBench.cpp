// What the monitor's poll costs to store the re-saves of one heat's result file as the heat's copies grow, in CPU
// time of this process (the embedded engine's work included), on the embedded engine with the database on this disk:
// the first heat's Finish Lynx file posted into the import folder, then saved there again 100 times, each time with
// some times read again to the thousandth and all of one size, as real re-reads are. Each re-save is taken in as in
// the program: the tick that sees it and the tick that stores and links it, at the pace of 3 s on the monitor's
// clock, with the statements the monitor keeps from poll to poll. Every re-save counts: "first_ms", "fiftieth_ms"
// and "hundredth_ms" are the means over re-saves 1-20, 41-60 and 81-100, "x_50th" and "x_100th" the latter two over
// the first, to stay within 1.5.
#include "BenchMeeting.h"
#include "BenchProgram.h"

#include <QByteArrayList>
#include <QFile>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <optional>
#include <vector>

namespace {

constexpr int kReSaves = 100;

// The k-th save of the heat's file (0: the first): the thousandths of the 7th, 6th and 5th places' times are
// the digits of k, so that every save is a file of its own, of one size, and its race again (read again by less
// than two hundredths).
QByteArray saveOf(int k, int heat = 0)
{
    QByteArrayList lines = bench::lynxFile(bench::programHeat(heat)).split('\n');
    const int digits[] = {k % 10, k / 10 % 10, k / 100 % 10};
    for (int i = 0; i < 3; ++i) {
        const QByteArray start = QByteArray::number(bench::kLanes - 1 - i) + ',';
        for (QByteArray& line : lines) {
            if (!line.startsWith(start))
                continue;
            // The place's time, written several times on its line: the last field before the line break.
            const QByteArray time = line.trimmed().split(',').last();
            QByteArray again = time;
            again[again.size() - 1] = char('0' + digits[i]);
            line.replace(time, again);
        }
    }
    return lines.join('\n');
}

// The races of the file's name that are stored and linked, as committed.
int linkedSaves(const QString& name)
{
    fb::Transaction tx(dmdCoreDbs()->dbsCore, fb::TxParams::view());
    fb::Scope scope(tx);
    return fb::Query(tx, str("select count(*) as N from EIF_RACE where MEETINGNO = :M and FILE_NAME = :F and STATUS = :S"),
                     {{str("M"), cm.nMeetNo}, {str("F"), name}, {str("S"), int(eif::RaceMatched)}})
        .asInt(str("N"));
}

// The heat's file and its re-saves, each posted and polled until it is stored and linked: the CPU milliseconds of
// each re-save's polls, the first save's left out; empty after the benchmark was told what went wrong.
std::vector<double> storeReSaves(eif::FolderMonitor& monitor, qint64& now, benchmark::State& state)
{
    const QString name = bench::lynxFileName(bench::programHeat(0));
    const QString path = monitor.folders().importFolder + name;
    std::vector<double> costs;
    for (int k = 0; k <= kReSaves; ++k) {
        // Each save a minute after the one before, as the timing system saves it again.
        if (!bench::postAt(path, saveOf(k), bench::kPosted.addSecs(60 * k))) {
            bench::fail(state, str("the file could not be written"));
            return {};
        }
        const std::optional<double> ms =
            bench::tickUntil(monitor, now, [&](const eif::PollReport&) { return linkedSaves(name) == k + 1; });
        if (!ms) {
            bench::fail(state, str("save %1 was not stored and linked").arg(k));
            return {};
        }
        if (k > 0)
            costs.push_back(*ms);
    }
    return costs;
}

// The mean of the re-saves numbered from..to (1-based).
double meanOf(const std::vector<double>& costs, int from, int to)
{
    double sum = 0;
    for (int k = from; k <= to; ++k)
        sum += costs.at(std::size_t(k - 1));
    return sum / (to - from + 1);
}

// The 100 re-saves of one heat's file in a fresh meeting, taken in by the monitor's ticks.
void BM_ReSavesOfOneFileThroughTheMonitorsPoll(benchmark::State& state)
{
    const bench::Shown shown;
    std::optional<bench::Meeting> meeting;
    double first = 0, fiftieth = 0, hundredth = 0;
    int rounds = 0;
    for (auto _ : state) {
        if (!bench::openLynxMeeting(meeting, state, bench::addProgram))
            break;
        qint64 now = 0;
        eif::FolderMonitor monitor(meeting->folders(str("resaves")), [&now] { return now; });
        monitor.loadKnownKeys();  // as the screen does when it starts the monitor
        const std::vector<double> costs = storeReSaves(monitor, now, state);
        if (costs.empty())
            break;
        double total = 0;
        for (const double ms : costs)
            total += ms;
        state.SetIterationTime(total / 1000);
        first += meanOf(costs, 1, 20);
        fiftieth += meanOf(costs, 41, 60);
        hundredth += meanOf(costs, 81, 100);
        ++rounds;
    }
    if (rounds == 0 || !shown.nothing(state))
        return;
    state.counters["first_ms"] = first / rounds;
    state.counters["fiftieth_ms"] = fiftieth / rounds;
    state.counters["hundredth_ms"] = hundredth / rounds;
    state.counters["x_50th"] = fiftieth / first;
    state.counters["x_100th"] = hundredth / first;
}
BENCHMARK(BM_ReSavesOfOneFileThroughTheMonitorsPoll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kHeldHeats = 20;

// The heap in use and the resident memory of this process, in MiB.
std::pair<double, double> memoryMib()
{
    const struct mallinfo2 heap = mallinfo2();
    double rss = 0;
    QFile status(str("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return {double(heap.uordblks + heap.hblkhd) / (1024 * 1024), rss};
}

// The k-th saves of the first kHeldHeats heats' files posted together and polled until each is stored and linked;
// false after the benchmark was told what went wrong.
bool storeSavesOfTheHeats(eif::FolderMonitor& monitor, qint64& now, int k, benchmark::State& state)
{
    for (int h = 0; h < kHeldHeats; ++h) {
        if (!bench::postAt(monitor.folders().importFolder + bench::lynxFileName(bench::programHeat(h)), saveOf(k, h),
                           bench::kPosted.addSecs(60 * k))) {
            bench::fail(state, str("the file could not be written"));
            return false;
        }
    }
    const auto allLinked = [&](const eif::PollReport&) {
        for (int h = 0; h < kHeldHeats; ++h)
            if (linkedSaves(bench::lynxFileName(bench::programHeat(h))) != k + 1)
                return false;
        return true;
    };
    // Under benchmarks/count-instructions the polls of the first and the last round are counted.
    const bench::CountLabel count = k == 1 || k == kReSaves
                                        ? bench::CountLabel{str("20 heats' re-saves posted together"), str("round %1").arg(k), str("round 1")}
                                        : bench::CountLabel{};
    if (!bench::tickUntil(monitor, now, allLinked, 4 * kHeldHeats, count)) {
        bench::fail(state, str("the saves %1 were not stored and linked").arg(k));
        return false;
    }
    return true;
}

// 2000 copies stored by one monitor: the memory the process holds beyond what it held once the 20 heats' first files
// were stored.
void BM_MemoryAfter2000StoredCopies(benchmark::State& state)
{
    const bench::Shown shown;
    std::optional<bench::Meeting> meeting;
    std::pair<double, double> held{};
    for (auto _ : state) {
        if (!bench::openLynxMeeting(meeting, state, bench::addProgram))
            break;
        qint64 now = 0;
        eif::FolderMonitor monitor(meeting->folders(str("held")), [&now] { return now; });
        monitor.loadKnownKeys();
        if (!storeSavesOfTheHeats(monitor, now, 0, state))
            break;
        malloc_trim(0);
        const std::pair<double, double> before = memoryMib();
        bool stored = true;
        for (int k = 1; k <= kReSaves && stored; ++k)
            stored = storeSavesOfTheHeats(monitor, now, k, state);
        if (!stored)
            break;
        malloc_trim(0);
        const std::pair<double, double> after = memoryMib();
        held = {after.first - before.first, after.second - before.second};
        state.SetIterationTime(1);
    }
    if (!shown.nothing(state))
        return;
    state.counters["heap_mib"] = held.first;
    state.counters["rss_mib"] = held.second;
}
BENCHMARK(BM_MemoryAfter2000StoredCopies)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
