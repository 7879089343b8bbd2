// Instruction counts of measured work, for a benchmark run under callgrind by benchmarks/count-instructions.
#pragma once

#include <QByteArray>
#include <QString>

#if defined(TOLBEK_CALLGRIND)
#include <valgrind/callgrind.h>
#endif

namespace bench {

// The instructions of the spans between beginCount() and endCount() add up (the engine's threads included) until
// dumpCount hands their sum to the run's counts under a label "group|kind|base": benchmarks/count-instructions gives
// the median of each group's kind and its ratio to the median of the group's base kind. Under callgrind started with
// --instr-atstart=no --collect-atstart=no; elsewhere, and in a build without callgrind's header, they do nothing.
inline void beginCount()
{
#if defined(TOLBEK_CALLGRIND)
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

inline void endCount()
{
#if defined(TOLBEK_CALLGRIND)
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
}

inline void dumpCount(const QString& group, const QString& kind, const QString& base)
{
#if defined(TOLBEK_CALLGRIND)
    const QByteArray label = (group + QLatin1Char('|') + kind + QLatin1Char('|') + base).toUtf8();
    CALLGRIND_DUMP_STATS_AT(label.constData());
#else
    (void)group;
    (void)kind;
    (void)base;
#endif
}

// The label a counted piece of work is dumped under.
struct CountLabel {
    QString group;
    QString kind;
    QString base;  // the kind of the group it is compared with (itself for the base)
    bool counted() const { return !group.isEmpty(); }
    void dump() const
    {
        if (counted())
            dumpCount(group, kind, base);
    }
};

}  // namespace bench
