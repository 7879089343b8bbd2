// Small numeric helpers of the scoring core: straight lines and a quadratic with its inverse.
#pragma once

// The line through (x1, y1) and (x2, y2) at x, extended beyond the two points.
double InterpolateLinear(double x, double x1, double x2, double y1, double y2);

// a x^2 + b x + c in single precision.
float QuadraticValue(float c, float b, float a, float x);

// The x at which QuadraticValue gives y, searched by bisection between the two limits; a y beyond
// the values at the limits (by more than 1 %) is read off the straight line through the limits.
float QuadraticInverse(float c, float b, float a, float xLow, float xHigh, float y);
