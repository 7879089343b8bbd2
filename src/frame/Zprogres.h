// The progress window: one at a time, stepped by long tasks.
#pragma once

#include <QString>

void ZProgressCreate(const QString& caption, int steps, bool showStop);
// Steps once; false when the user asked to stop since the last step.
bool ZProgressInc();
void ZProgressFree();
