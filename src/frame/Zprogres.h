// The progress window: one at a time, stepped by long tasks; a nested start reuses it.
#pragma once

#include <QString>

// Opens the progress window, or reconfigures it when it is open already (error 8205; the
// window then closes with the outer free). With 0 steps nothing opens (error 6624); a nested
// start with 0 steps keeps the open window as it is. The window refreshes every interval steps.
void ZProgressStart(const QString& caption, const QString& text, int steps, int interval, bool showStop);
void ZProgressCreate(const QString& caption, int steps, bool showStop);
void ZProgressCreateEvery(const QString& caption, int steps, int interval, bool showStop);
void ZProgressCreateText(const QString& caption, const QString& text, int steps, bool showStop);

// Sets the current step; the window shows it once it is more than the interval past the step
// shown last. Without a window that refresh is reported (9631), once per start.
void ZProgressSet(int step);
// Moves n steps on; false when the user confirmed Stop since the last step (the request is then cleared).
bool ZProgressStep(int n);
// Steps once; false when the user asked to stop since the last step.
bool ZProgressInc();
// Closes the window; an inner free of a nested start leaves it open (error 5641).
void ZProgressFree();

// The answer to the window's Stop question: true asks the task to stop at its next step.
void ZProgressRequestStop(bool stop);

// The progress window for the lifetime of the object: opened as ZProgressStart does and closed when
// the object goes, also when an exception passes. With 0 steps it opens nothing and closes nothing.
class TProgressScope {
public:
    TProgressScope(const QString& caption, const QString& text, int steps, int interval, bool showStop);
    ~TProgressScope();
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;

private:
    bool m_open;
};
