// Score set 16, "ASA 2007": one curve family for all age-group items, scaled per item by its four
// reference performances, and the set's implement texts.
#pragma once

#include "scoresets/Asa2007Tables.h"

#include <QString>

// A logarithmic curve: the scale value s0 that scores 1000, the ratio r0 and the spread w0.
struct TAsa2007LogCurve {
    float s0;
    float r0;
    float w0;
};
// The quadratic points = c0 + c1 t + c2 t^2 on the track scale.
struct TAsa2007Quadratic {
    float c0;
    float c1;
    float c2;
};
// A scale: where an item's 0-point reference (z) and 1400-point reference (h) fall.
struct TAsa2007Scale {
    float z;
    float h;
};

TAsa2007LogCurve Asa2007TrackCurveLow();
TAsa2007LogCurve Asa2007TrackCurveHigh();
TAsa2007LogCurve Asa2007ThrowCurveLow();
TAsa2007LogCurve Asa2007ThrowCurveHigh();
TAsa2007LogCurve Asa2007JumpCurveLow();
TAsa2007LogCurve Asa2007JumpCurveHigh();
TAsa2007Quadratic Asa2007QuadraticCurve();
TAsa2007Scale Asa2007TrackScale();
TAsa2007Scale Asa2007ThrowScale();
TAsa2007Scale Asa2007JumpScale();

// The chosen curve: kind 1 logarithmic (log filled), kind 2 quadratic (quadratic filled), and its scale.
struct TAsa2007Curve {
    int kind = 1;
    TAsa2007Quadratic quadratic{};
    TAsa2007LogCurve log{};
    TAsa2007Scale scale{};
};

// The curve and scale for a performance (direction true) or points (false), by the item's kind and its
// 900-point (b) and 1000-point (c) references.
TAsa2007Curve Asa2007PickCurve(const QString& item, bool direction, float value, float b, float c);
// The points of a performance (direction true, at least 0) or the performance of points (false) on the
// chosen curve, mapped between the item's 0-point (a) and 1400-point (d) references. Throws
// std::domain_error on a division by zero or an overflow of the mapping or the quadratic.
float Asa2007EvalCurve(bool direction, const QString& item, const TAsa2007Curve& curve, float value, float a, float d);

// True when the set has reference performances for the item code.
bool Asa2007ItemIsDefined(const QString& item);
// direction true: performance (seconds or metres) to points; false: points to performance. 0 for an item
// without references; a failed calculation reports error 14375 and gives 0.
float Asa2007Score(const QString& item, bool direction, float value);

// The logarithmic points curve of the scoring core with its intermediate values held in single
// precision; every arithmetic fault gives 0 quietly.
float Asa2007LogPoints(const QString& item, bool direction, float value, float s0, float r0, float w0);

// Offers score set 16 to the scoring core.
void ZRegisterAsa2007();
