// A second evaluation of the score-table rules, for the self-checks: reads a family's data file and works
// each table's rule again, in whole numbers but by another road than the generator (from a square-root
// estimate instead of a walk along the grid), so that a fault in either shows as a difference.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

__extension__ typedef __int128 Wide;

// A decimal constant as digits over a power of ten.
struct RuleDecimal {
    Wide digits = 0;
    int scale = 0;
};

inline RuleDecimal ruleDecimal(const std::string& text)
{
    RuleDecimal d;
    bool negative = false, fraction = false;
    for (char c : text) {
        if (c == '-')
            negative = true;
        else if (c == '.')
            fraction = true;
        else {
            d.digits = d.digits * 10 + (c - '0');
            if (fraction)
                ++d.scale;
        }
    }
    if (negative)
        d.digits = -d.digits;
    return d;
}

inline Wide tenTo(int n)
{
    Wide r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// One table statement of a data file.
struct RuleTable {
    std::string code;
    std::string rule;
    std::map<std::string, std::string> params;
    std::map<int, std::pair<long long, long long>> departures;   // index -> held, rule
    std::map<int, long long> given;

    std::string param(const std::string& name, const std::string& otherwise = {}) const
    {
        const auto it = params.find(name);
        return it == params.end() ? otherwise : it->second;
    }
    std::vector<int> list(const std::string& name) const
    {
        std::vector<int> out;
        std::istringstream in(param(name));
        for (std::string item; std::getline(in, item, ',');)
            out.push_back(std::stoi(item));
        return out;
    }
};

struct RuleFile {
    int first = 0, last = -1, step = 1;
    std::vector<RuleTable> tables;

    const RuleTable& table(const std::string& code) const
    {
        for (const RuleTable& t : tables)
            if (t.code == code)
                return t;
        throw std::out_of_range(code);
    }
    long long pointsAt(int index) const { return step == 1 ? index : (index == 0 ? 1 : 1LL * index * step); }
};

inline RuleFile readRuleFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::string> statements;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        if ((line[0] == ' ' || line[0] == '\t') && !statements.empty())
            statements.back() += " " + line;
        else
            statements.push_back(line);
    }
    RuleFile file;
    for (const std::string& s : statements) {
        std::istringstream words(s);
        std::string key;
        words >> key;
        if (key == "index")
            words >> file.first >> file.last;
        else if (key == "step")
            words >> file.step;
        else if (key == "table") {
            RuleTable t;
            words >> t.code >> t.rule;
            bool departing = false;
            for (std::string w; words >> w;) {
                if (w == "depart") {
                    departing = true;
                } else if (departing) {
                    const auto colon = w.find(':'), slash = w.find('/');
                    t.departures[std::stoi(w.substr(0, colon))] = {std::stoll(w.substr(colon + 1, slash - colon - 1)),
                                                                  std::stoll(w.substr(slash + 1))};
                } else if (t.rule == "given") {
                    const auto colon = w.find(':');
                    t.given[std::stoi(w.substr(0, colon))] = std::stoll(w.substr(colon + 1));
                } else if (w.find('=') != std::string::npos) {
                    t.params[w.substr(0, w.find('='))] = w.substr(w.find('=') + 1);
                }
            }
            file.tables.push_back(std::move(t));
        }
    }
    return file;
}

// The least whole k >= 0 with num k^2 >= need (num > 0), found from a floating estimate and corrected exactly.
inline Wide leastRoot(Wide num, Wide need)
{
    if (need <= 0)
        return 0;
    Wide k = static_cast<Wide>(std::sqrt(static_cast<long double>(need) / static_cast<long double>(num)));
    while (k > 0 && num * (k - 1) * (k - 1) >= need)
        --k;
    while (num * k * k < need)
        ++k;
    return k;
}

// The entry of a "rising" rule at the points: the least x on the grid with a (x + b)^2 + c >= points.
inline long long risingEntry(const RuleTable& t, long long points)
{
    const RuleDecimal a = ruleDecimal(t.param("a")), b = ruleDecimal(t.param("b")), c = ruleDecimal(t.param("c"));
    const int grid = t.param("unit") == "cm" ? 2 : 0;
    // y = x + b in units of 10^-s; a y^2 >= points - c becomes A Y^2 >= (points 10^c.scale - C) 10^(a.scale + 2s - c.scale).
    const int s = std::max(grid, b.scale);
    const Wide need = (Wide(points) * tenTo(c.scale) - c.digits) * tenTo(a.scale + 2 * s - c.scale);
    const Wide y = leastRoot(a.digits, need);
    // x = y - b on the grid, rounded up to the grid.
    const Wide xFine = y - b.digits * tenTo(s - b.scale);
    const Wide unit = tenTo(s - grid);
    Wide x = xFine / unit;
    if (x * unit < xFine)
        ++x;
    return static_cast<long long>(grid == 2 ? x : x * 100);
}

// The worth of a time n (in grid units 10^-grid s) below b, as a whole number of points, floored.
struct FallingRule {
    RuleDecimal a, b;
    int grid;
    int s;
    explicit FallingRule(const RuleTable& t)
        : a(ruleDecimal(t.param("a"))), b(ruleDecimal(t.param("b"))),
          grid(t.param("unit", "hundredth") == "second" ? 0 : 2), s(std::max(grid, b.scale))
    {
    }
    Wide bFine() const { return b.digits * tenTo(s - b.scale); }
    // The slowest time on the grid with a (b - t)^2 >= points, in hundredths.
    long long plain(long long points) const
    {
        // k = b - t in units 10^-s; a k^2 >= points * 10^(a.scale + 2s).
        const Wide k = leastRoot(a.digits, Wide(points) * tenTo(a.scale + 2 * s));
        const Wide unit = tenTo(s - grid);
        Wide t = bFine() - k;   // in 10^-s; down to the grid
        t = (t >= 0 ? t / unit : -((-t + unit - 1) / unit));
        return static_cast<long long>(grid == 0 ? t * 100 : t);
    }
    long long floorWorth(long long n) const
    {
        const Wide d = bFine() - Wide(n) * tenTo(s - grid);
        return static_cast<long long>(a.digits * d * d / tenTo(a.scale + 2 * s));
    }
};

// A time of an hour or more (in hundredths) in the table's stored form, worked from the day's 86400 seconds
// in ten-thousandths of a second; the lists of the data file say how halfway and whole times are held.
inline long long storedHourEntry(const RuleTable& t, int index, long long value)
{
    const std::string form = t.param("hour");
    if (form.empty() || value < 360000)
        return value;
    auto listed = [&](const char* name) {
        const std::vector<int> l = t.list(name);
        return std::find(l.begin(), l.end(), index) != l.end();
    };
    if (form == "tenths") {
        const long long fraction = value % 100;
        if (fraction == 0)
            return listed("whole") ? value : value - 1;
        const long long tenths = (fraction + (fraction % 10 == 5 && !listed("up") ? 4 : 5)) / 10;
        return value - fraction + tenths;
    }
    // The day fraction in millionths, halves as listed.
    const long long seconds = value / 100;
    const long long twice = (seconds * 2000000 + 86400) / 172800;   // rounded half up
    long long millionths = twice;
    if ((seconds * 1000000) % 86400 == 43200 && listed("down"))
        millionths -= 1;
    const long long tenThousandths = millionths * 864;   // u in 10^-4 s
    const long long whole = tenThousandths / 10000;
    if (form == "day-seconds")
        return whole * 100;
    return whole * 100 + std::min<long long>(99, (tenThousandths % 10000 + 50) / 100);
}

// The entries of a table by its rule, before departures; empty for a rule without entries.
inline std::vector<long long> ruleEntries(const RuleFile& f, const RuleTable& t)
{
    std::vector<long long> out;
    if (t.rule == "rising") {
        for (int i = f.first; i <= f.last; ++i)
            out.push_back(risingEntry(t, f.pointsAt(i)));
    } else if (t.rule == "falling") {
        const FallingRule r(t);
        for (int i = f.first; i <= f.last; ++i)
            out.push_back(storedHourEntry(t, i, r.plain(f.pointsAt(i))));
    } else if (t.rule == "worth") {
        // The slowest time worth exactly the points (more than the cap counts as the cap), else the entry below.
        const FallingRule r(t);
        const long long cap = std::stoll(t.param("cap"));
        const long long scale = r.grid == 0 ? 100 : 1;
        for (int i = f.first; i <= f.last; ++i) {
            const long long p = f.pointsAt(i);
            const long long n = r.plain(p) / scale;   // the slowest time worth at least p
            const long long w = std::min(cap, r.floorWorth(n));
            if (w == p || out.empty())
                out.push_back(n * scale);
            else
                out.push_back(out.back());
        }
    }
    return out;
}

}  // namespace test
