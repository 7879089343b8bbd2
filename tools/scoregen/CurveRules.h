// The score-curve rules of the age-group table families: entries from value = P e^(c h(x)), and the
// high-jump tables given by their start and the indexes of their flat steps.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace scoregen {

struct RuleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// True for the rules this file expands ("curve", "entry", "plateau").
bool isCurveRule(const std::string& rule);

// The entries at the indexes first..last of a table of one of those rules, from its settings; throws
// RuleError for a missing, unknown or malformed setting.
//   curve a=A k=K c=C P=P [tenths=all|I-J,...] [upto=N above=V,V,...]
//     x = i/100, g(x) = (a - x)^2, plus k (x - 0.9)^2 above index 90, h(x) = g(x) - g(1); the entry is
//     P e^(c h(x)) in double, rounded to the nearest whole number (a half up), or to the nearest multiple
//     of 10 at the indexes "tenths" names; "above" gives the entries past index "upto" one by one.
//     Every constant is a decimal or a fraction N/D ("7/3"), evaluated in double, never float.
//   entry kind=track|sprint|throw E=E k=K [tenths=...]
//     x = i/100; q = (a - x)^2 - (a - 0.9)^2 up to index 90, w ((b - x)^2 - (b - 0.9)^2) above it, with
//     w = (a - 0.9)/(b - 0.9) and a, b = 1.44, 1.575 (track), 1.44, 1.125 (sprint), 2.4, 1.35 (throw); the
//     entry is E e^(k q) (E e^(-k q) for throws) rounded as the curve rule rounds: E is the entry at 90.
//   plateau start=V flat=I,I,...
//     entry 0 is V; entry i+1 is entry i, when i is listed in "flat", else entry i plus 1.
std::vector<long long> expandCurveRule(const std::string& rule, const std::map<std::string, std::string>& params,
                                       int first, int last);

// The unrounded values at index i of the curve and entry rules above.
double curveValue(double a, double k, double c, double p, int i);
double entryValue(const std::string& kind, double e, double k, int i);

}  // namespace scoregen
