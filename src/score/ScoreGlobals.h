// The score-set dispatcher (names, choices, is-defined, implement texts, points) and the hand-time and
// altitude adjustments of track performances.
#pragma once

#include <QString>
#include <vector>

// Points of a performance under a score set: whole points, truncated toward zero, never negative.
// Errors are reported (6177 unknown set, 77777 any failure) and give 0 points.
int ZPerfToScore(int scoreSet, const QString& item, const QString& performance, bool electronic,
                 int heightAboveSea, bool isAsa);
// Whether the set can score the item (a masters item is asked as its senior base item).
bool ZItemIsDefined(int scoreSet, const QString& item);
// The implement, hurdle or board text of the item under the set; empty when the set supplies none.
void ZItemSpec(int scoreSet, const QString& item, QString& spec);
// The display name of a score set number; "Invalid" for a number without one.
void ZScoreSetName(int scoreSet, QString& name);
QString ZScoreSetName(int scoreSet);
// The score sets this program offers as two lists separated by carriage returns; a null pointer skips it.
void ZScoreSetChoices(QString* numbers, QString* names);
// True for the sets that take no altitude adjustment (5, 6, 7, 8, 9, 18, 19, 23, 30, 32 and 37).
bool ZScoreSetIgnoresAltitude(int scoreSet);

// The women's 90 m and men's 100 m hurdles, which the combined-events edition scores by interpolation.
bool ZIsInterpolatedHurdleItem(const QString& item);
// Points of those two items between the neighbouring hurdle distances; another item: error 28767, 0.
float ZScoreInterpolatedHurdles(const QString& item, bool direction, double value);
// p1 + (target - lower) / (upper - lower) * (p2 - p1) with the combined-events points of both items.
float ZInterpolateHurdlePoints(const QString& lowerItem, const QString& upperItem, int lowerDistance,
                               int upperDistance, int targetDistance, bool direction, double value);

// Seconds added to a hand-timed track performance: 0.24 up to 200 m, 0.14 up to 400 m, else 0.
float ZHandTimeAdjustment(const QString& item);
// Seconds added to a track performance at the height above sea (relays: the sum over their legs).
float ZAltitudeAdjustment(const QString& item, int height);
// The altitude adjustment of one non-relay item or relay leg.
float ZAltitudeAdjustmentOfItem(const QString& item, int height);
// The adjustment of a distance between two height steps; any failure reports 6990 and gives 0.
float ZAltitudeAdjustmentAt(const QString& item, int height, int distance, int lowerStep, int upperStep);
// The value of one height step (kind 1 middle table, 2 long table) for a race distance.
float ZAltitudeStepValue(int kind, int step, int distance);
// Linear interpolation between the heights of two steps; equal steps give the lower value.
float ZInterpolateAltitudeSteps(int height, int lowerStep, int upperStep, float lowerValue, float upperValue);
// The 1-based element; an index outside the array raises platform::RangeError.
float ZNthOfArray(int index, const std::vector<float>& values);
