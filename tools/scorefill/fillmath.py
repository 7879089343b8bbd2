"""fillmath: the arithmetic the fill tool's modules share (the class curve, rounding, the monotone cubic)."""
import math


def curve_value(a, k, c, p, i):
    # The class curve P e^(c h(x)), x = i/100, h = g(x) - g(1), g(x) = (a - x)^2 plus k (x - 0.9)^2 above
    # index 90; the same evaluation, in the same order, as the generator's (tools/scoregen/CurveRules.cpp).
    def g(index):
        x = index / 100.0
        value = (a - x) * (a - x)
        if index > 90:
            value += k * (x - 0.9) * (x - 0.9)
        return value
    return p * math.exp(c * (g(i) - g(100)))


def number(text):
    # A constant of a fill input: a decimal or a fraction "N/D".
    if '/' in text:
        n, d = text.split('/')
        return float(n) / float(d)
    return float(text)


def round_entry(value, tenths):
    return 10 * math.floor(value / 10 + 0.5) if tenths else math.floor(value + 0.5)


def end_slope(h0, h1, d0, d1):
    # The three-point end slope of a monotone cubic (it carries on the change of slope between the two end
    # pieces), kept on the side of its secant and, where the slope turns, within three times the secant.
    m = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1)
    if m * d0 <= 0:
        return 0.0
    if d0 * d1 <= 0 and abs(m) > abs(3 * d0):
        return 3 * d0
    return m


def pchip(xs, ys, x, straight=False, trend=False):
    # Monotone cubic through the points (Fritsch-Carlson): no overshoot between two knots. Beyond the last
    # knot it runs on the last piece, or with straight=True on a straight line at the end slopes (both ends).
    # The end slopes are the end pieces' own, or with trend=True carry on the change of slope of the two end
    # pieces, so that steps that shrink from knot to knot keep shrinking up to the ends.
    n = len(xs)
    if n == 1:
        return ys[0]
    h = [xs[j + 1] - xs[j] for j in range(n - 1)]
    d = [(ys[j + 1] - ys[j]) / h[j] for j in range(n - 1)]
    m = [0.0] * n
    m[0], m[-1] = d[0], d[-1]
    if trend and n > 2:
        m[0] = end_slope(h[0], h[1], d[0], d[1])
        m[-1] = end_slope(h[-1], h[-2], d[-1], d[-2])
    for j in range(1, n - 1):
        if d[j - 1] * d[j] > 0:
            w1, w2 = 2 * h[j] + h[j - 1], h[j] + 2 * h[j - 1]
            m[j] = (w1 + w2) / (w1 / d[j - 1] + w2 / d[j])
    if straight:
        if x <= xs[0]:
            return ys[0] + (x - xs[0]) * m[0]
        if x >= xs[-1]:
            return ys[-1] + (x - xs[-1]) * m[-1]
    j = max(k for k in range(n - 1) if xs[k] <= x) if x < xs[-1] else n - 2
    t = (x - xs[j]) / h[j]
    h00, h10 = 2 * t ** 3 - 3 * t ** 2 + 1, t ** 3 - 2 * t ** 2 + t
    h01, h11 = -2 * t ** 3 + 3 * t ** 2, t ** 3 - t ** 2
    return h00 * ys[j] + h10 * h[j] * m[j] + h01 * ys[j + 1] + h11 * h[j] * m[j + 1]
