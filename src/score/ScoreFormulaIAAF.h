// The world body's formula editions: the combined-events power formula and the quadratic editions.
#pragma once

#include <QString>

// Power formula: points = A (B - P)^C for track, A (P - B)^C for field, P = value * unit.
// direction true: performance to points; false: points to performance.
float IaafPowerPoints(int unit, bool isField, bool direction, float A, float B, float C, float value);

// The power constants of the item (sets 5 and 19); false, with the outputs 0, when it has no row.
bool Iaaf2003Coefficients(const QString& item, float& A, float& B, float& C, int& unit);
bool Iaaf2008CombCoefficients(const QString& item, float& A, float& B, float& C, int& unit);
bool Iaaf2003ItemIsDefined(const QString& item);
bool Iaaf2008CombItemIsDefined(const QString& item);
// Points of a performance (direction true) or performance of points (false); 0 without a row.
float Iaaf2003Score(const QString& item, bool direction, float value);
float Iaaf2008CombScore(const QString& item, bool direction, float value);

// Quadratic constants of the 2005 edition (sets 7 outdoor and 9 indoor): field rows for field items,
// else the outdoor or indoor track rows. a is returned already divided by 100000. False without a row.
bool Iaaf2005Coefficients(bool outdoor, const QString& item, float& c, float& b, float& a);
bool Iaaf2005FieldCoefficients(const QString& item, float& c, float& b, float& a);
bool Iaaf2005TrackCoefficients(const QString& item, float& c, float& b, float& a);
bool Iaaf2005IndoorTrackCoefficients(const QString& item, float& c, float& b, float& a);
// The performances at the low and the high end of the points scale; false without a row.
bool Iaaf2005Limits(bool outdoor, const QString& item, float& low, float& high);
bool Iaaf2005FieldLimits(const QString& item, float& low, float& high);
bool Iaaf2005TrackLimits(const QString& item, float& low, float& high);
bool Iaaf2005IndoorTrackLimits(const QString& item, float& low, float& high);
bool Iaaf2005ItemIsDefined(bool outdoor, const QString& item);
// Points of a performance (direction true, unclamped) or the performance of points (false); 0 without a row.
float Iaaf2005Score(bool outdoor, const QString& item, bool direction, float value);

// The 2008 edition (set 18); the outdoor flag is taken but has no effect.
bool Iaaf2008Coefficients(bool outdoor, const QString& item, float& c, float& b, float& a);
bool Iaaf2008FieldCoefficients(const QString& item, float& c, float& b, float& a);
bool Iaaf2008TrackCoefficients(const QString& item, float& c, float& b, float& a);
bool Iaaf2008Limits(bool outdoor, const QString& item, float& low, float& high);
bool Iaaf2008FieldLimits(const QString& item, float& low, float& high);
bool Iaaf2008TrackLimits(const QString& item, float& low, float& high);
bool Iaaf2008ItemIsDefined(bool outdoor, const QString& item);
float Iaaf2008Score(bool outdoor, const QString& item, bool direction, float value);

// QuadraticInverse after reporting error 3558 when c and b have the same sign.
float IaafQuadraticInverse(float c, float b, float a, float low, float high, float y);
