// The counter window: counts the items of a task of unknown length.
#pragma once

#include <QString>

// Opens the counter window with the caption, the text and the start time; the count is 0. When it is
// open already (error 8204) the same window starts again.
void ZCounterCreate(const QString& caption, const QString& text, int interval);
// Adds n to the count and shows it once it has grown by at least the interval since it was shown
// last; a non-empty text replaces the window's text. Without a window: error 9030, once.
void ZCounterInc(int n, const QString& text);
// Closes the window and gives "The process took " and the elapsed time; without a window error
// 2245 and an empty text.
QString ZCounterFree();
