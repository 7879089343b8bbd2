// The counter window: counts the items of a task of unknown length.
#pragma once

#include <QString>

void ZCounterCreate(const QString& caption, const QString& text, int interval);
void ZCounterInc(int n, const QString& text);
// Closes the window; "The process took " and the elapsed time.
QString ZCounterFree();
