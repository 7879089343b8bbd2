// The standard-performance formula: a logarithmic curve around each item's standard of 1000 points.
#pragma once

#include "score/ScoreFormulaEdro2003Constants.h"

#include <QString>

// True when the item has a standard performance (StdPerfOfItem without the value).
bool StdItemIsDefined(const QString& item);

// The curve constant and the slopes above and at-or-below the standard of the item's class
// (track, jumps or other field).
void StdScoreParams(const QString& item, float& curveConstant, float& kAbove, float& kBelow);
// StdScoreParams, then StdPerfOfItem; the result is that of StdPerfOfItem.
bool StdScoreInputs(const QString& item, float& standard, float& curveConstant, float& kAbove, float& kBelow);

// The curve with one slope: direction true turns a performance into points, false points into a
// performance. The item only tells field from track. Arithmetic faults give 0 quietly.
float StdLogPoints(const QString& item, bool direction, float value, float standard, float curveConstant, float k);
// StdLogPoints with the slope chosen by the value's side of the standard (points: of threshold).
// A track performance of 0 raises std::domain_error (division by zero).
float StdLogPointsBanded(const QString& item, bool direction, int threshold, float value, float standard,
                         float curveConstant, float kAbove, float kBelow);

// The standards formula of the item in the given direction; 0 for an item without a standard.
float StdScore(const QString& item, bool direction, float value);
// StdScore, except that "HDL____110M19" is scored against the standard 14.02 s.
float StdScoreHurdleFix(const QString& item, bool direction, float value);
// True for the 70 m hurdles at age 12 ("HDL_____70F12", "HDL_____70M12"); alias is always set to the
// 75 m hurdles code of the same gender and age (first 13 characters).
bool StdYouthHurdleAlias(const QString& item, QString& alias);
// The youth front end: the 70 m hurdles at age 12 scored as the 75 m hurdles, else StdScoreHurdleFix.
float StdScoreYouth(const QString& item, bool direction, float value);
