// Small numeric helpers of the scoring core: straight lines and a quadratic with its inverse.
#include "score/SolvePolynomial.h"

#include <cmath>

double InterpolateLinear(double x, double x1, double x2, double y1, double y2)
{
    return y1 + (x - x1) / (x2 - x1) * (y2 - y1);
}

float QuadraticValue(float c, float b, float a, float x)
{
    const double xd = x;
    return static_cast<float>(double(a) * xd * xd + double(b) * xd + double(c));
}

float QuadraticInverse(float c, float b, float a, float xLow, float xHigh, float y)
{
    const float yLow = QuadraticValue(c, b, a, xLow);
    const float yHigh = QuadraticValue(c, b, a, xHigh);
    // Beyond the scale the parabola may turn back, so the line through the limits is used instead.
    if (0.99 * yLow >= y || 1.01 * yHigh <= y)
        return static_cast<float>(InterpolateLinear(y, yLow, yHigh, xLow, xHigh));
    float mid = xLow;
    for (int round = 0; round < 30; ++round) {
        mid = (xLow + xHigh) / 2.0f;
        const float yMid = QuadraticValue(c, b, a, mid);
        if (yMid < y)
            xLow = mid;
        else
            xHigh = mid;
        if (std::fabs(double(y) - double(yMid)) < 0.0001)
            break;
    }
    return mid;
}
