// How long one performance takes to turn into points under the youth tables and the 2014, 2017 and 2022
// world tables.
#include "BenchRun.h"
#include "frame/ZAppGlobals.h"
#include "platform/Dialogs.h"
#include "score/ScoreGlobals.h"
#include "scoresets/ScoreFormulaTolbek.h"
#include "scoretables/iaaf2014/Iaaf2014PerfToScore.h"
#include "scoretables/iaaf2017/Iaaf2017PerfToScore.h"
#include "scoretables/wa2022/WA2022PerfToScore.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Counts every box, so a mix that starts reporting errors fails instead of timing the error path.
class CountingDialogs : public ui::DialogHost {
public:
    // Covers the untimed check pass as well as the timed loop, since scoreMix installs a new host
    // per call and never resets the count in between.
    int boxes = 0;
    // Answers at once without showing anything, so a box can't block an unattended run; scoreMix
    // reads the count after timing.
    ui::Button box(const ui::BoxRequest&) override
    {
        ++boxes;
        return ui::Button::Ok;
    }
    // 0 is QDialog::Rejected, so a dialog ends as if cancelled, and it isn't counted.
    int exec(QDialog&) override { return 0; }
    QString chooseFile(const ui::FileRequest&) override { return {}; }
    void beep(ui::BoxKind) override {}
    void window(const ui::WindowEvent&) override {}
    void processEvents() override {}
};

struct Case {
    const char* item;
    const char* performance;
    // False marks a hand time; jumps and throws in the mixes carry true as well.
    bool electronic;
    // 0 for sea level, 1500 for the highveld.
    int height;
};

// A meeting's worth of results: sprints, hurdles, middle and long distances in m:ss, relays, jumps, throws,
// hand and electronic times, at sea level and on the highveld.
const std::vector<Case> kYouthMix = {
    {"SHD____100F14", "13.12", true, 0},     {"SHD____100M16", "11.48", true, 1500},
    {"SHD____200F14", "27.30", false, 1500}, {"SHD____100M19", "10.95", true, 0},
    {"HDL_____90F14", "15.20", true, 1500},  {"HDL____300F14", "49.80", true, 0},
    {"LOD____800F14", "2:31.40", true, 0},   {"LOD___1500F14", "5:02.10", true, 1500},
    {"LOD___3000F14", "11:20.50", true, 1500}, {"JMPHigh___F14", "1.45", true, 0},
    {"JMPLong___F15", "5.12", true, 1500},   {"JMPTrippleF16", "10.85", true, 0},
    {"THRShotputF14", "10.40", true, 0},     {"THRDiscus_F17", "34.20", true, 1500},
    {"THRJavelinF19", "41.66", true, 0},     {"JMPHigh___M16", "1.86", true, 1500},
};

// Sets 30, 32 and 37 all run this one mix, so their timings compare like with like; an entry added
// here must score above zero in all three.
const std::vector<Case> kWorldMix = {
    {"SHD____100M25", "10.42", true, 0},       {"SHD____200F25", "23.85", true, 0},
    {"SHD____400M25", "46.90", false, 0},      {"HDL____110M25", "13.71", true, 1500},
    {"HDL____400F25", "57.30", true, 0},       {"LOD____800M25", "1:47.80", true, 0},
    {"LOD___1500F25", "4:12.44", true, 1500},  {"LOD___5000M25", "13:35.20", true, 0},
    {"LOD__10000F25", "32:05.75", true, 0},    {"STP___3000M25", "8:31.02", true, 0},
    {"REL4X100__F25", "43.95", true, 0},       {"REL4X400__M25", "3:03.40", true, 0},
    {"WLK__20000M25", "1:22:40", true, 0},     {"JMPHigh___F25", "1.88", true, 0},
    {"JMPLong___M25", "7.92", true, 0},        {"JMPPole___M25", "5.55", true, 0},
    {"JMPTrippleF25", "14.10", true, 0},       {"THRShotputM25", "20.35", true, 0},
    {"THRDiscus_F25", "61.12", true, 0},       {"THRHammer_M25", "74.80", true, 0},
    {"THRJavelinF25", "60.05", true, 0},       {"NTH_____10M25", "8104", true, 0},
};

// A Case with its set number and its texts already converted to QString, so that the timed loop
// pays for scoring and not for building strings.
struct PreparedCase {
    int set;
    QString item;
    QString performance;
    bool electronic;
    int height;
};

// Google Benchmark may call this several times while it settles the iteration count, so each call
// sets up the globals and the dialog host and takes both down again.
void scoreMix(benchmark::State& state, int set, const std::vector<Case>& mix)
{
    ZCreateAppGlobals(QStringLiteral("MPFL"), 1);
    auto counter = std::make_unique<CountingDialogs>();
    // Taken before the move below empties the unique_ptr; it stays valid only while the counting
    // host is installed.
    CountingDialogs* dialogs = counter.get();
    auto previous = ui::installDialogs(std::move(counter));

    std::vector<PreparedCase> cases;
    for (const Case& c : mix)
        cases.push_back({set, QString::fromLatin1(c.item), QString::fromLatin1(c.performance), c.electronic, c.height});
    // An untimed pass that requires points for each case. The break leaves only this loop, so the
    // cleanup at the end still runs.
    for (const PreparedCase& c : cases)
        if (ZPerfToScore(c.set, c.item, c.performance, c.electronic, c.height, true) <= 0) {
            bench::fail(state, QStringLiteral("no points for ") + c.item + QStringLiteral(" ") + c.performance);
            break;
        }

    std::size_t next = 0;
    for (auto _ : state) {
        const PreparedCase& c = cases[next];
        // DoNotOptimize keeps the unused result alive, so the compiler can't drop the call.
        benchmark::DoNotOptimize(ZPerfToScore(c.set, c.item, c.performance, c.electronic, c.height, true));
        // Cycles through the mix: with 16 cases, index 15 is followed by 0. The reported time is
        // thus an average over the mix, not the cost of one event.
        next = next + 1 == cases.size() ? 0 : next + 1;
    }
    // Must come before the old host is put back, because that discards the counting host and
    // leaves the pointer dangling.
    if (dialogs->boxes > 0)
        bench::fail(state, "the mix raised message boxes");

    ui::installDialogs(std::move(previous));
    ZFreeAppGlobals();
}

void BM_PerfToScoreYouthSet26(benchmark::State& state) { scoreMix(state, 26, kYouthMix); }
void BM_PerfToScoreWorld2014Set30(benchmark::State& state) { scoreMix(state, 30, kWorldMix); }
void BM_PerfToScoreWorld2017Set32(benchmark::State& state) { scoreMix(state, 32, kWorldMix); }
void BM_PerfToScoreWorld2022Set37(benchmark::State& state) { scoreMix(state, 37, kWorldMix); }
BENCHMARK(BM_PerfToScoreYouthSet26)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PerfToScoreWorld2014Set30)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PerfToScoreWorld2017Set32)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PerfToScoreWorld2022Set37)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The tables are registered once, ahead of all benchmarks; scoreMix only picks among them by
    // set number.
    ZRegisterTolbek2013A();
    ZRegisterIaaf2014();
    ZRegisterIaaf2017();
    ZRegisterWA2022();
    return bench::runBenchmarks(argc, argv);
}
