// The APE_2005 formula (score set 13) and the items that sets 34 and 38 score without a table of their own.
#pragma once

#include <QString>

// APE_2005: the performance worth 0 points (r0) and the one worth 900 points (r900) of an item code
// (whole text, compared exactly); false and both values untouched when the item has no pair.
bool Ape2005RefPerfs(const QString& item, float& r0, float& r900);
// True when the item has an APE_2005 pair of reference performances.
bool Ape2005ItemIsDefined(const QString& item);
// The curve constants of the item's class (track, jumps, other field) for the band up to 900 points
// (Low) and above it (High). Both always return true.
bool Ape2005CurveLow(const QString& item, float& standard, float& c900, float& c0, float& curveConstant, float& k);
bool Ape2005CurveHigh(const QString& item, float& standard, float& c900, float& c0, float& curveConstant, float& k);
// Direction true: the points of the performance value; false: the performance that earns value points.
// The performance is carried linearly between r0 and r900 onto the class's curve scale.
float Ape2005Points(const QString& item, bool direction, float value, float r0, float r900);
// Ape2005Points with the item's reference performances; 0 for an item without them (no message).
float Ape2005Score(const QString& item, bool direction, float value);

// "LOD___1760M19", "STP___1500M14" and "STP___1500F14" (first 13 characters, exact).
bool IsExtraStdFormulaItem(const QString& item);
// The points of such an item under the standards formula; another item reports 123456 and is scored anyway.
double ExtraStdFormulaScore(const QString& item, double performance);

// "STP___1500F15", "STP___2000F16" and "STP___2000F17" (first 13 characters, exact).
bool IsExtraGirlsSteepleItem(const QString& item);
// The points of the boys' steeplechase of the same distance and age at the performance times the age's
// factor; another item reports 654321 and is scored anyway (an unknown age reports 367801, factor 1).
double ExtraGirlsSteepleScore(const QString& item, double performance);

// "SHD_____70M11" (first 13 characters, any letter case).
bool IsExtraSprint70Item(const QString& item);
// The boys' 70 m at age 11, scored as the 80 m of that age with the times carried by 970 / 853, in
// both directions; another item reports 123765 and gives 0.
float ExtraSprint70Score(const QString& item, bool direction, float value);
