// What every benchmark executable shares: a benchmark that cannot do its work fails the run, with its reason
// in its line, rather than being left out of the figures unnoticed.
#pragma once

#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <deque>
#include <string>

namespace bench {

// The benchmarks of this run that could not do their work.
inline int& failures()
{
    static int count = 0;
    return count;
}

// Marks the benchmark as one that could not do its work: its line shows the reason instead of a time, and
// the executable exits with 1. The caller leaves its loop.
inline void fail(benchmark::State& state, const QString& why)
{
    ++failures();
    // Kept for the run: the library may keep the pointer rather than the text.
    static std::deque<std::string> reasons;
    reasons.push_back(why.toStdString());
    state.SkipWithError(reasons.back().c_str());
}

// Runs the benchmarks the command line asks for; the executable's exit code: 1 when any could not do its work.
inline int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (failures() == 0)
        return 0;
    std::fprintf(stderr, "FAILED: %d benchmark(s) could not do their work (ERROR OCCURRED above)\n", failures());
    return 1;
}

}  // namespace bench
