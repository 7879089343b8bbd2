// The score-curve rules of the age-group table families.
#include "CurveRules.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace scoregen {

namespace {

// The result refers to the string inside the map, so it is valid only while the caller's params
// live.
const std::string& need(const std::map<std::string, std::string>& params, const std::string& name)
{
    const auto it = params.find(name);
    if (it == params.end())
        throw RuleError("\"" + name + "\" missing");
    return it->second;
}

// A decimal or a fraction N/D as a double; the whole text must be the number.
double number(const std::string& text)
{
    const auto slash = text.find('/');
    // The parts on both sides of the first slash are read by this same function, so "3/4" gives
    // 0.75 and a part that is no number throws.
    if (slash != std::string::npos)
        return number(text.substr(0, slash)) / number(text.substr(slash + 1));
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: strtod stops at its start, which is also its end, so the
    // length comparison alone would accept it.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
        throw RuleError("not a number: " + text);
    return value;
}

long long whole(const std::string& text)
{
    const double value = number(text);
    // Quotients are judged by their value: "6/3" passes as 2. The size limit also refuses an
    // infinite quotient, and NaN fails the first test because it differs from itself.
    if (value != std::floor(value) || std::fabs(value) > 4e9)
        throw RuleError("whole number expected: " + text);
    return static_cast<long long>(value);
}

// Empty text gives an empty list and a trailing comma adds no item, but "1,,2" yields an empty
// middle item, which whole() then refuses.
std::vector<std::string> commaList(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        out.push_back(item);
    return out;
}

// Without this check a misspelled optional setting such as "tenths" would be ignored and the table
// built without it.
void checkKnown(const std::map<std::string, std::string>& params, const std::set<std::string>& known,
                const std::string& rule)
{
    for (const auto& [name, value] : params)
        if (!known.count(name))
            throw RuleError("\"" + name + "\" is no setting of rule " + rule);
}

// The indexes that "tenths" names: "all", or ranges I-J and single indexes separated by commas.
std::set<int> tenthsIndexes(const std::string& text, int first, int last)
{
    std::set<int> out;
    if (text == "all") {
        for (int i = first; i <= last; ++i)
            out.insert(i);
        return out;
    }
    for (const std::string& item : commaList(text)) {
        const auto dash = item.find('-');
        const long long from = whole(dash == std::string::npos ? item : item.substr(0, dash));
        const long long to = dash == std::string::npos ? from : whole(item.substr(dash + 1));
        // The bounds are tested before the loop, so the cast to int below cannot overflow.
        // Overlapping ranges are accepted, as the set keeps each index once.
        if (from < first || to > last || to < from)
            throw RuleError("tenths outside the table: " + item);
        for (long long i = from; i <= to; ++i)
            out.insert(static_cast<int>(i));
    }
    return out;
}

std::vector<long long> expandCurve(const std::map<std::string, std::string>& params, int first, int last)
{
    checkKnown(params, {"a", "k", "c", "P", "tenths", "upto", "above"}, "curve");
    const double a = number(need(params, "a"));
    const double k = number(need(params, "k"));
    const double c = number(need(params, "c"));
    const double p = number(need(params, "P"));
    const std::set<int> tenths = params.count("tenths") ? tenthsIndexes(params.at("tenths"), first, last) : std::set<int>{};
    int upto = last;
    std::vector<std::string> above;
    if (params.count("upto") != params.count("above"))
        throw RuleError("\"upto\" and \"above\" go together");
    if (params.count("upto")) {
        upto = static_cast<int>(whole(params.at("upto")));
        above = commaList(params.at("above"));
        // With last 100 and upto 97, "above" must hold exactly three entries; the lookup in the
        // loop below relies on this count.
        if (upto < first || upto >= last || static_cast<int>(above.size()) != last - upto)
            throw RuleError("\"above\" must give every entry past \"upto\"");
    }
    std::vector<long long> values;
    for (int i = first; i <= last; ++i) {
        // Entries past upto are taken literally: with upto 97, index 98 reads above[0]. "tenths"
        // has no effect on them.
        if (i > upto) {
            values.push_back(whole(above[i - upto - 1]));
            continue;
        }
        const double v = curveValue(a, k, c, p, i);
        // An index in tenths is rounded to a multiple of ten, the others to a whole number, halves
        // upwards: 1234.6 becomes 1230 or 1235.
        values.push_back(tenths.count(i) ? 10 * static_cast<long long>(std::floor(v / 10 + 0.5))
                                         : static_cast<long long>(std::floor(v + 0.5)));
    }
    return values;
}

std::vector<long long> expandPlateau(const std::map<std::string, std::string>& params, int first, int last)
{
    checkKnown(params, {"start", "flat"}, "plateau");
    std::set<long long> flat;
    for (const std::string& item : commaList(need(params, "flat"))) {
        const long long i = whole(item);
        // Step i leads from entry i to entry i + 1, so last itself has no step. An index given
        // twice is refused.
        if (i < first || i >= last || !flat.insert(i).second)
            throw RuleError("bad flat step: " + item);
    }
    std::vector<long long> values{whole(need(params, "start"))};
    // Each step adds one unless it is flat: first 1, last 4, start 10 and flat "2" give 10, 11,
    // 11, 12.
    for (int i = first; i < last; ++i)
        values.push_back(values.back() + (flat.count(i) ? 0 : 1));
    return values;
}

std::vector<long long> expandEntry(const std::map<std::string, std::string>& params, int first, int last)
{
    checkKnown(params, {"kind", "E", "k", "tenths"}, "entry");
    const std::string& kind = need(params, "kind");
    const double e = number(need(params, "E"));
    const double k = number(need(params, "k"));
    const std::set<int> tenths = params.count("tenths") ? tenthsIndexes(params.at("tenths"), first, last) : std::set<int>{};
    // entryValue() treats a kind it does not know as track, so a wrong name has to be stopped
    // here.
    if (kind != "track" && kind != "sprint" && kind != "throw")
        throw RuleError("kind is track, sprint or throw");
    std::vector<long long> values;
    for (int i = first; i <= last; ++i) {
        const double v = entryValue(kind, e, k, i);
        values.push_back(tenths.count(i) ? 10 * static_cast<long long>(std::floor(v / 10 + 0.5))
                                         : static_cast<long long>(std::floor(v + 0.5)));
    }
    return values;
}

}  // namespace

double entryValue(const std::string& kind, double e, double k, int i)
{
    const double a = kind == "throw" ? 2.4 : 1.44;
    const double b = kind == "throw" ? 1.35 : kind == "sprint" ? 1.125 : 1.575;
    // This weight gives both branches of q the same slope at index 90, where both are 0, so the
    // curve passes through e there without a kink. For track it is 0.54 / 0.675 = 0.8.
    const double w = (a - 0.9) / (b - 0.9);
    const double x = i / 100.0;
    const double q = i <= 90 ? (a - x) * (a - x) - (a - 0.9) * (a - 0.9)
                             : w * ((b - x) * (b - x) - (b - 0.9) * (b - 0.9));
    // q falls as the index rises through 90, so with positive e and k a throw's value grows there
    // while a track or sprint value shrinks.
    return kind == "throw" ? e * std::exp(-k * q) : e * std::exp(k * q);
}

// These names must match the branches of expandCurveRule(), which throws for any other.
bool isCurveRule(const std::string& rule) { return rule == "curve" || rule == "plateau" || rule == "entry"; }

double curveValue(double a, double k, double c, double p, int i)
{
    auto g = [&](int index) {
        const double x = index / 100.0;
        double value = (a - x) * (a - x);
        // The extra term and its slope are both 0 at index 90, so the curve bends from there
        // without a jump.
        if (index > 90)
            value += k * (x - 0.9) * (x - 0.9);
        return value;
    };
    // Subtracting g(100) makes index 100 give exactly p. As g(100) contains 0.01 * k, a change of
    // k also moves the entries up to 90.
    return p * std::exp(c * (g(i) - g(100)));
}

// The result has one value per index from first to last inclusive, with the value for first at
// position 0.
std::vector<long long> expandCurveRule(const std::string& rule, const std::map<std::string, std::string>& params,
                                       int first, int last)
{
    if (rule == "curve")
        return expandCurve(params, first, last);
    if (rule == "plateau")
        return expandPlateau(params, first, last);
    if (rule == "entry")
        return expandEntry(params, first, last);
    throw RuleError("unknown rule " + rule);
}

}  // namespace scoregen
