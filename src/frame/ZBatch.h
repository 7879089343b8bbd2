// The batch window: a bar for the batches and one for the task within a batch.
#pragma once

#include <QString>

// Opens the batch window for n batches; the task bar refreshes every interval steps. When it is
// open already (error 8214) the same window starts again. A unit of work may step a window opened
// before it: the steps are shown without letting events in.
void ZBatchCreate(const QString& caption, int batches, int interval);
// Moves the batch bar one on. Without a window: error 70, once.
void ZBatchStep();
// Starts the task bar for m steps; m = 0 is refused (error 3721). Without a window: error 69.
void ZBatchTaskStart(const QString& caption, int steps);
// Counts one task step; the bar moves on by the steps not yet shown once they exceed the
// interval. Without a window: error 67, once.
void ZBatchTaskStep();
// Closes the window and returns an empty text; reports (9813) when the batch bar did not reach
// its end. Without a window: error 2245.
QString ZBatchFree();

// The batch window for the lifetime of the object: opened as ZBatchCreate does and closed when the
// object goes, also when an exception passes.
class TBatchScope {
public:
    TBatchScope(const QString& caption, int batches, int interval);
    ~TBatchScope();
    TBatchScope(const TBatchScope&) = delete;
    TBatchScope& operator=(const TBatchScope&) = delete;
};
