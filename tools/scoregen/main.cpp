// scoregen: expands a score-table data file into constant arrays and their lookup routines.
//
//   scoregen INPUT.tables OUTPUT.cpp OUTPUT.h
//
// The data file is line based; "#" starts a comment, and a line that begins with a blank continues the
// statement above it. Statements:
//
//   family NAME            routines are named NAME_<item code>_PerfAt
//   list NAME              the generated list of the file's tables (std::span<const TScoreTableEntry>)
//   index FIRST LAST       the indexes that hold values
//   zero VALUE             the result for 0 <= index < FIRST (a negative index gives 0, above LAST -10)
//   bounds I1 I2 I3        the indexes of the low, middle and top bound
//   step N                 index i stands for i*N points, and index 0 then for 1 point (default 1: the index
//                          is the points); the rules below are worked at those points, and a rising or
//                          falling table keeps its rule and departures for the points between its indexes
//   table CODE RULE ...    one table, by one of these rules:
//     anchors I:V ...          linear between neighbouring anchors, exact, a half rounded up
//     rising a=A b=B c=C unit=cm|point
//                              least x on the grid with a(x + b)^2 + c >= index (x in metres or points);
//                              stored in hundredths (cm, or points times 100)
//     falling a=A b=B c=C unit=hundredth|second
//                              largest time t on the grid, below b, with a(b - t)^2 + c >= index;
//                              stored in hundredths of a second
//                              [hour=day-seconds|day-hundredths|tenths up=I,.. down=I,.. whole=I,..]
//                              an entry of an hour or more held in a stored form (see StoredForms.h); up
//                              and down name the halfway entries rounded so, whole the whole seconds kept
//     worth a=A b=B cap=N [unit=hundredth|second]
//                              t on the grid is worth floor(a(b - t)^2) points, above N counting as N; the
//                              entry is the largest t worth exactly the index, else the entry below (a
//                              points value that no time is worth repeats the entry below it)
//     same CODE                the values of another table of the file
//     given I:V ...            known entries only: no table is generated; the code is listed as incomplete
//     curve ..., plateau ...   the score-curve rules of the age-group families (CurveRules.h)
//   Any rule but "given" may end with "depart I:HELD/RULE ...": the entry held at I, and what the rule gives
//   there (checked).
//   unit CODE DIGITS       the table of CODE is one implement's: its routine is NAME_<code><digits>_PerfAt
//   stub CODE DIGITS       a unit NAME_<code><digits>_B for another implement of CODE, which has no table of
//                          its own: no routine, only its name in the list's stubs (NAME<list>Stubs)
//
// Every number of these rules is worked exactly in integers (decimal constants become integers over powers
// of ten); only the exponential curve rules work in double. The generator refuses data that breaks the table contract:
// a table that is not monotone, a value that is not positive, a departure whose rule value is wrong.
#include "StoredForms.h"
#include "CurveRules.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

__extension__ typedef __int128 Int;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(int line, const std::string& text)
{
    throw Failure("line " + std::to_string(line) + ": " + text);
}

Int pow10(int n)
{
    Int r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// A decimal number as an integer over a power of ten.
struct Decimal {
    Int digits = 0;
    int scale = 0;

    Int scaledTo(int target) const { return digits * pow10(target - scale); }
};

Decimal parseDecimal(const std::string& text, int line)
{
    Decimal d;
    bool negative = false;
    bool seenPoint = false;
    bool seenDigit = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            seenDigit = true;
            d.digits = d.digits * 10 + (c - '0');
            if (seenPoint)
                ++d.scale;
            if (d.scale > 18 || d.digits > pow10(30))
                fail(line, "number too long: " + text);
        } else {
            fail(line, "not a number: " + text);
        }
    }
    if (!seenDigit)
        fail(line, "not a number: " + text);
    if (negative)
        d.digits = -d.digits;
    return d;
}

long long parseInteger(const std::string& text, int line)
{
    const Decimal d = parseDecimal(text, line);
    if (d.scale != 0)
        fail(line, "whole number expected: " + text);
    return static_cast<long long>(d.digits);
}

Int floorDiv(Int n, Int d)
{
    Int q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0)))
        --q;
    return q;
}

struct Departure {
    int index;
    long long held;
    long long rule;
};

struct Table {
    int line = 0;
    std::string code;
    std::string rule;
    std::vector<std::pair<int, long long>> points;   // anchors or given entries
    std::map<std::string, std::string> params;
    std::string sameAs;
    std::vector<Departure> departures;
    std::vector<long long> values;                   // index FIRST..LAST
};

struct DataFile {
    std::string family;
    std::string list;
    int first = 0;
    int last = -1;
    long long zero = 0;
    int step = 1;
    std::vector<int> bounds;
    int boundsLine = 0;
    std::vector<Table> tables;
    std::map<std::string, std::string> units;                        // code -> implement digits
    std::vector<std::pair<std::string, std::string>> stubs;          // code, digits
    std::vector<std::pair<int, std::string>> implementLines;         // for the checks after reading
};

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::pair<int, long long> parsePair(const std::string& text, int line)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        fail(line, "index:value expected: " + text);
    return {static_cast<int>(parseInteger(text.substr(0, colon), line)), parseInteger(text.substr(colon + 1), line)};
}

bool isCode(const std::string& code)
{
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

DataFile parse(std::istream& in)
{
    // Join continuation lines first, keeping the number of the statement's first line.
    std::vector<std::pair<int, std::string>> statements;
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        const auto hash = raw.find('#');
        std::string text = hash == std::string::npos ? raw : raw.substr(0, hash);
        if (words(text).empty())
            continue;
        if ((text[0] == ' ' || text[0] == '\t') && !statements.empty())
            statements.back().second += " " + text;
        else
            statements.emplace_back(number, text);
    }

    DataFile file;
    for (const auto& [line, text] : statements) {
        const auto w = words(text);
        const std::string& key = w[0];
        auto need = [&, line = line](std::size_t n) {
            if (w.size() != n)
                fail(line, "\"" + key + "\" takes " + std::to_string(n - 1) + " values");
        };
        if (key == "family") {
            need(2);
            file.family = w[1];
        } else if (key == "list") {
            need(2);
            file.list = w[1];
        } else if (key == "index") {
            need(3);
            file.first = static_cast<int>(parseInteger(w[1], line));
            file.last = static_cast<int>(parseInteger(w[2], line));
            if (file.first < 0 || file.last < file.first)
                fail(line, "bad index range");
        } else if (key == "step") {
            need(2);
            file.step = static_cast<int>(parseInteger(w[1], line));
            if (file.step < 1)
                fail(line, "the step is a whole number from 1");
        } else if (key == "zero") {
            need(2);
            file.zero = parseInteger(w[1], line);
        } else if (key == "bounds") {
            need(4);
            file.bounds.clear();
            file.boundsLine = line;
            for (int k = 1; k <= 3; ++k)
                file.bounds.push_back(static_cast<int>(parseInteger(w[k], line)));
        } else if (key == "unit" || key == "stub") {
            need(3);
            if (w[2].size() != 4 || w[2].find_first_not_of("0123456789") != std::string::npos)
                fail(line, "four implement digits expected: " + w[2]);
            if (key == "unit") {
                if (!file.units.emplace(w[1], w[2]).second)
                    fail(line, w[1] + ": one unit per table");
            } else {
                file.stubs.emplace_back(w[1], w[2]);
            }
            file.implementLines.emplace_back(line, w[1]);
        } else if (key == "table") {
            if (w.size() < 3)
                fail(line, "table CODE RULE ... expected");
            Table t;
            t.line = line;
            t.code = w[1];
            t.rule = w[2];
            if (!isCode(t.code))
                fail(line, "bad item code: " + t.code);
            bool inDepartures = false;
            for (std::size_t k = 3; k < w.size(); ++k) {
                const std::string& item = w[k];
                if (item == "depart") {
                    inDepartures = true;
                } else if (inDepartures) {
                    const auto colon = item.find(':');
                    const auto slash = item.find('/');
                    if (colon == std::string::npos || slash == std::string::npos || slash < colon)
                        fail(line, "I:HELD/RULE expected: " + item);
                    t.departures.push_back({static_cast<int>(parseInteger(item.substr(0, colon), line)),
                                            parseInteger(item.substr(colon + 1, slash - colon - 1), line),
                                            parseInteger(item.substr(slash + 1), line)});
                } else if (t.rule == "anchors" || t.rule == "given") {
                    t.points.push_back(parsePair(item, line));
                } else if (t.rule == "same") {
                    if (!t.sameAs.empty())
                        fail(line, "\"same\" names one table");
                    t.sameAs = item;
                } else {
                    const auto eq = item.find('=');
                    if (eq == std::string::npos)
                        fail(line, "name=value expected: " + item);
                    t.params[item.substr(0, eq)] = item.substr(eq + 1);
                }
            }
            file.tables.push_back(std::move(t));
        } else {
            fail(line, "unknown statement: " + key);
        }
    }
    if (file.family.empty())
        throw Failure("the file names no family");
    if (file.list.empty())
        throw Failure("the file names no list");
    if (file.last < 0)
        throw Failure("the file gives no index range");
    if (file.bounds.size() != 3)
        throw Failure("the file gives no bounds");
    for (int b : file.bounds)
        if (b < file.first || b > file.last)
            fail(file.boundsLine, "a bound index lies outside the table");
    // A unit or stub names the code of a table of the file; a stub stands beside a table of another implement.
    for (const auto& [line, code] : file.implementLines) {
        if (std::none_of(file.tables.begin(), file.tables.end(), [&](const Table& t) { return t.code == code; }))
            fail(line, code + ": no table of this code");
    }
    for (const auto& [code, digits] : file.stubs) {
        const auto unit = file.units.find(code);
        if (unit == file.units.end() || unit->second == digits)
            throw Failure(code + digits + "_B: a stub stands for another implement than its table's");
    }
    return file;
}

std::string param(const Table& t, const std::string& name)
{
    const auto it = t.params.find(name);
    if (it == t.params.end())
        fail(t.line, t.code + ": \"" + name + "\" missing");
    return it->second;
}

// ---- The rules ----

// The points that an index stands for.
long long pointsAt(const DataFile& f, int index)
{
    if (f.step == 1)
        return index;
    return index == 0 ? 1 : static_cast<long long>(index) * f.step;
}

void expandAnchors(const DataFile& f, Table& t)
{
    auto& a = t.points;
    if (a.size() < 2 || a.front().first != f.first || a.back().first != f.last)
        fail(t.line, t.code + ": anchors must run from the first to the last index");
    for (std::size_t k = 1; k < a.size(); ++k)
        if (a[k].first <= a[k - 1].first)
            fail(t.line, t.code + ": anchors out of order");
    for (std::size_t k = 0; k + 1 < a.size(); ++k) {
        const Int i1 = a[k].first, i2 = a[k + 1].first;
        const Int y1 = a[k].second, y2 = a[k + 1].second;
        for (Int i = i1; i < i2; ++i) {
            // floor(x + 1/2) with x = (y1 (i2 - i1) + (y2 - y1)(i - i1)) / (i2 - i1)
            const Int n = y1 * (i2 - i1) + (y2 - y1) * (i - i1);
            const Int d = i2 - i1;
            t.values.push_back(static_cast<long long>(floorDiv(2 * n + d, 2 * d)));
        }
    }
    t.values.push_back(a.back().second);
}

// P(x) = a (x + b)^2 + c >= p, x = n / grid; all scaled to integers.
void expandRising(const DataFile& f, Table& t)
{
    const Decimal a = parseDecimal(param(t, "a"), t.line);
    const Decimal b = parseDecimal(param(t, "b"), t.line);
    const Decimal c = parseDecimal(param(t, "c"), t.line);
    const std::string unit = param(t, "unit");
    if (unit != "cm" && unit != "point")
        fail(t.line, t.code + ": unit is cm or point");
    const int gridScale = unit == "cm" ? 2 : 0;
    const int xs = std::max(b.scale, gridScale);   // x + b over 10^xs
    const int s = a.scale + 2 * xs;                  // a (x + b)^2 over 10^s
    const int total = std::max(s, c.scale);
    auto reaches = [&](Int n, Int p) {
        const Int xb = n * pow10(xs - gridScale) + b.scaledTo(xs);
        const Int lhs = a.digits * xb * xb * pow10(total - s) + c.scaledTo(total);
        return lhs >= p * pow10(total);
    };
    Int n = 0;
    for (int i = f.first; i <= f.last; ++i) {
        const Int p = pointsAt(f, i);
        while (!reaches(n, p)) {
            ++n;
            if (n > 100000000)
                fail(t.line, t.code + ": the curve never reaches " + std::to_string(static_cast<long long>(p)));
        }
        t.values.push_back(static_cast<long long>(unit == "cm" ? n : n * 100));
    }
}

// Worth of a time on a falling curve: a (b - t)^2 + c, t = n / grid, as an integer over 10^total.
struct FallingCurve {
    Decimal a, b, c;
    int gridScale;
    int bs, s, total;

    FallingCurve(const Table& t, int grid)
        : a(parseDecimal(param(t, "a"), t.line)),
          b(parseDecimal(param(t, "b"), t.line)),
          c(t.params.count("c") ? parseDecimal(param(t, "c"), t.line) : Decimal{}),
          gridScale(grid)
    {
        bs = std::max(b.scale, gridScale);
        s = a.scale + 2 * bs;
        total = std::max(s, c.scale);
    }
    Int worth(Int n) const
    {
        const Int d = b.scaledTo(bs) - n * pow10(bs - gridScale);
        return a.digits * d * d * pow10(total - s) + c.scaledTo(total);
    }
    // The largest n on the grid below b.
    Int start() const
    {
        const Int scaled = b.digits * pow10(gridScale);   // b in grid units over 10^b.scale
        const Int den = pow10(b.scale);
        Int n = floorDiv(scaled, den);
        if (n * den == scaled)
            --n;
        return n;
    }
};

void applyHourForm(const DataFile& f, Table& t);

void expandFalling(const DataFile& f, Table& t)
{
    const std::string unit = param(t, "unit");
    if (unit != "hundredth" && unit != "second")
        fail(t.line, t.code + ": unit is hundredth or second");
    const FallingCurve curve(t, unit == "second" ? 0 : 2);
    Int n = curve.start();
    for (int i = f.first; i <= f.last; ++i) {
        const Int p = pointsAt(f, i);
        while (curve.worth(n) < p * pow10(curve.total)) {
            --n;
            if (n <= 0)
                fail(t.line, t.code + ": no time is worth " + std::to_string(static_cast<long long>(p)));
        }
        t.values.push_back(static_cast<long long>(unit == "second" ? n * 100 : n));
    }
    applyHourForm(f, t);
}

// The indexes of a comma-separated list setting; empty when the setting is absent.
std::vector<int> indexList(const Table& t, const std::string& name)
{
    std::vector<int> out;
    const auto it = t.params.find(name);
    if (it == t.params.end())
        return out;
    std::string item;
    std::istringstream in(it->second);
    while (std::getline(in, item, ','))
        out.push_back(static_cast<int>(parseInteger(item, t.line)));
    return out;
}

// Puts the entries of an hour or more into the table's stored form. Every index that the lists name must be
// one the list is for (a halfway time, a time ending in 5 hundredths, a whole second), and with the day form
// every halfway time must be named: the direction of its rounding is data, not rule.
void applyHourForm(const DataFile& f, Table& t)
{
    const auto it = t.params.find("hour");
    const std::vector<int> up = indexList(t, "up");
    const std::vector<int> down = indexList(t, "down");
    const std::vector<int> whole = indexList(t, "whole");
    if (it == t.params.end()) {
        if (!up.empty() || !down.empty() || !whole.empty())
            fail(t.line, t.code + ": up, down and whole go with an hour form");
        return;
    }
    const std::string form = it->second;
    const bool day = form == "day-seconds" || form == "day-hundredths";
    if (!day && form != "tenths")
        fail(t.line, t.code + ": hour is day-seconds, day-hundredths or tenths");
    if (day && !whole.empty())
        fail(t.line, t.code + ": whole goes with the tenths form");
    if (!day && !down.empty())
        fail(t.line, t.code + ": the tenths form rounds down unless told up");
    auto listed = [](const std::vector<int>& list, int index) {
        return std::find(list.begin(), list.end(), index) != list.end();
    };
    std::vector<int> used;
    for (int i = f.first; i <= f.last; ++i) {
        long long& value = t.values[i - f.first];
        if (value < scoregen::kHourInHundredths) {
            if (listed(up, i) || listed(down, i) || listed(whole, i))
                fail(t.line, t.code + ": " + std::to_string(i) + " is listed but lies under the hour");
            continue;
        }
        const std::string where = t.code + ": at " + std::to_string(i);
        if (day) {
            if (value % 100 != 0)
                fail(t.line, where + " the day form needs whole seconds");
            const auto rounding = listed(up, i)     ? scoregen::HalfRounding::Up
                                  : listed(down, i) ? scoregen::HalfRounding::Down
                                                    : scoregen::HalfRounding::Unset;
            const auto stored = scoregen::dayFractionEntry(value / 100, form == "day-hundredths", rounding);
            if (stored.halfway && rounding == scoregen::HalfRounding::Unset)
                fail(t.line, where + " the time lies halfway: list it as up or down");
            if (!stored.halfway && rounding != scoregen::HalfRounding::Unset)
                fail(t.line, where + " the time does not lie halfway");
            value = stored.entry;
        } else {
            const auto stored = scoregen::tenthsEntry(value, listed(up, i), listed(whole, i));
            if (listed(up, i) && !stored.endsInFive)
                fail(t.line, where + " the time does not end in 5 hundredths");
            if (listed(whole, i) && !stored.wholeSecond)
                fail(t.line, where + " the time is no whole second");
            value = stored.entry;
        }
    }
}

void expandWorth(const DataFile& f, Table& t)
{
    const std::string unit = t.params.count("unit") ? param(t, "unit") : "hundredth";
    if (unit != "hundredth" && unit != "second")
        fail(t.line, t.code + ": unit is hundredth or second");
    const FallingCurve curve(t, unit == "second" ? 0 : 2);
    const long long cap = parseInteger(param(t, "cap"), t.line);
    std::map<long long, Int> slowest;   // whole worth -> largest time with that worth
    for (Int n = curve.start(); n > 0; --n) {
        const long long w = std::min<long long>(cap, static_cast<long long>(floorDiv(curve.worth(n), pow10(curve.total))));
        slowest.emplace(w, n);   // keeps the first, that is the slowest, time of each worth
        if (w >= cap)
            break;
    }
    for (int i = f.first; i <= f.last; ++i) {
        const long long p = pointsAt(f, i);
        const auto it = slowest.find(p);
        if (it != slowest.end())
            t.values.push_back(static_cast<long long>(unit == "second" ? it->second * 100 : it->second));
        else if (t.values.empty())
            fail(t.line, t.code + ": no time is worth exactly " + std::to_string(p));
        else
            t.values.push_back(t.values.back());
    }
}

void applyDepartures(const DataFile& f, Table& t)
{
    for (std::size_t k = 0; k < t.departures.size(); ++k)
        for (std::size_t j = 0; j < k; ++j)
            if (t.departures[j].index == t.departures[k].index)
                fail(t.line, t.code + ": two departures at " + std::to_string(t.departures[k].index));
    for (const Departure& d : t.departures) {
        if (d.index < f.first || d.index > f.last)
            fail(t.line, t.code + ": departure outside the table");
        long long& value = t.values[d.index - f.first];
        if (value != d.rule)
            fail(t.line, t.code + ": at " + std::to_string(d.index) + " the rule gives " + std::to_string(value) +
                             ", not " + std::to_string(d.rule));
        value = d.held;
    }
}

void checkContract(const DataFile& f, const Table& t)
{
    bool rising = false, falling = false;
    for (std::size_t k = 0; k < t.values.size(); ++k) {
        if (t.values[k] <= 0 || t.values[k] > INT32_MAX)
            fail(t.line, t.code + ": value out of range at " + std::to_string(f.first + int(k)));
        if (k > 0) {
            rising = rising || t.values[k] > t.values[k - 1];
            falling = falling || t.values[k] < t.values[k - 1];
        }
    }
    if (rising && falling)
        fail(t.line, t.code + ": the table is not monotone");
}

// Refuses a setting that the table's rule does not know (a misspelt "c=" must not vanish quietly).
void checkParams(const Table& t, std::initializer_list<const char*> known)
{
    for (const auto& [name, value] : t.params)
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return name == k; }))
            fail(t.line, t.code + ": \"" + name + "\" is no setting of rule " + t.rule);
}

void expand(DataFile& f)
{
    std::map<std::string, std::size_t> byCode;
    for (std::size_t k = 0; k < f.tables.size(); ++k) {
        Table& t = f.tables[k];
        if (!byCode.emplace(t.code, k).second)
            fail(t.line, t.code + ": a second table of one code");
        if (t.rule == "anchors")
            expandAnchors(f, t);
        else if (t.rule == "rising") {
            checkParams(t, {"a", "b", "c", "unit"});
            expandRising(f, t);
        } else if (t.rule == "falling") {
            checkParams(t, {"a", "b", "c", "unit", "hour", "up", "down", "whole"});
            expandFalling(f, t);
        } else if (t.rule == "worth") {
            checkParams(t, {"a", "b", "cap", "unit"});
            expandWorth(f, t);
        }
        else if (scoregen::isCurveRule(t.rule)) {
            try {
                t.values = scoregen::expandCurveRule(t.rule, t.params, f.first, f.last);
            } catch (const scoregen::RuleError& e) {
                fail(t.line, t.code + ": " + e.what());
            }
        } else if (t.rule == "same") {
            const auto it = byCode.find(t.sameAs);
            if (it == byCode.end() || it->second == k || f.tables[it->second].rule == "given")
                fail(t.line, t.code + ": \"same\" names a complete table above it");
            t.values = f.tables[it->second].values;
        } else if (t.rule == "given") {
            if (!t.departures.empty())
                fail(t.line, t.code + ": given entries have no departures");
            continue;
        } else
            fail(t.line, t.code + ": unknown rule " + t.rule);
        applyDepartures(f, t);
        checkContract(f, t);
    }
}

// ---- Output ----

std::string routine(const DataFile& f, const Table& t)
{
    const auto unit = f.units.find(t.code);
    return f.family + "_" + t.code + (unit == f.units.end() ? std::string() : unit->second) + "_PerfAt";
}

// A table of the time or field rule whose indexes stand several points apart keeps its rule.
bool carriesRule(const DataFile& f, const Table& t) { return f.step > 1 && (t.rule == "rising" || t.rule == "falling"); }

// An alias without departures reads the array of the table it names; with departures it has its own.
bool sharesValues(const Table& t) { return t.rule == "same" && t.departures.empty(); }

void writeHeader(const DataFile& f, const std::string& sourceName, std::ostream& out)
{
    out << "// Generated by scoregen from " << sourceName << "; do not edit.\n#pragma once\n\n"
        << "#include \"score/ScoreTableEntry.h\"\n\n#include <iterator>\n#include <span>\n\n";
    for (const Table& t : f.tables)
        if (t.rule != "given")
            out << "int " << routine(f, t) << "(int index);\n";
    out << "\n// The tables above with their values at indexes " << f.bounds[0] << ", " << f.bounds[1] << " and "
        << f.bounds[2] << ".\nextern const std::span<const TScoreTableEntry> " << f.list << ";\n"
        << "// Codes whose table is known only in part and so is not generated.\nextern const std::span<const char* const> "
        << f.list << "Incomplete;\n";
    if (!f.stubs.empty())
        out << "// Units that stand for an implement without a table of its own; they hold no table and no routine.\n"
            << "extern const std::span<const char* const> " << f.list << "Stubs;\n";
}

void writeSource(const DataFile& f, const std::string& sourceName, const std::string& headerName, std::ostream& out)
{
    out << "// Generated by scoregen from " << sourceName << "; do not edit.\n#include \"" << headerName
        << "\"\n\n#include <cstdint>\n\nnamespace {\n\n";
    const int count = f.last - f.first + 1;
    for (std::size_t k = 0; k < f.tables.size(); ++k) {
        const Table& t = f.tables[k];
        if (t.rule == "given" || sharesValues(t))
            continue;
        out << "// " << t.code << "\nconstexpr std::int32_t kValues" << k << "[" << count << "] = {";
        for (int i = 0; i < count; ++i)
            out << (i % 12 == 0 ? "\n    " : " ") << t.values[i] << ",";
        out << "\n};\n\n";
    }
    // Tables whose entries stand every few points carry their rule, which gives the points between entries.
    for (std::size_t k = 0; k < f.tables.size(); ++k) {
        const Table& t = f.tables[k];
        if (!carriesRule(f, t))
            continue;
        if (!t.departures.empty()) {
            out << "constexpr TScoreTableRuleDeparture kDepartures" << k << "[] = {";
            for (const Departure& d : t.departures)
                out << "{" << pointsAt(f, d.index) << ", " << d.held << ", " << d.rule << "}, ";
            out << "};\n";
        }
        const bool rising = t.rule == "rising";
        const std::string unit = param(t, "unit");
        const Decimal a = parseDecimal(param(t, "a"), t.line);
        const Decimal b = parseDecimal(param(t, "b"), t.line);
        const Decimal c = t.params.count("c") ? parseDecimal(param(t, "c"), t.line) : Decimal{};
        for (const Decimal* d : {&a, &b, &c})
            if (d->digits > INT64_MAX || d->digits < INT64_MIN)
                fail(t.line, t.code + ": a constant too long for the rule kept with the table");
        for (const Departure& d : t.departures)
            if (!rising && d.held >= scoregen::kHourInHundredths)
                fail(t.line, t.code + ": a departure of an hour or more has no time of the rule to stand for");
        out << "constexpr TScoreTableRule kRule" << k << "{" << (rising ? "true" : "false") << ", "
            << (unit == "point" || unit == "second" ? 100 : 1) << ", " << static_cast<long long>(a.digits) << "LL, "
            << a.scale << ", " << static_cast<long long>(b.digits) << "LL, " << b.scale << ", "
            << static_cast<long long>(c.digits) << "LL, " << c.scale << ", ";
        if (t.departures.empty())
            out << "nullptr, 0};\n\n";
        else
            out << "kDepartures" << k << ", " << t.departures.size() << "};\n\n";
    }
    out << "}  // namespace\n\n";
    std::map<std::string, std::size_t> byCode;
    for (std::size_t k = 0; k < f.tables.size(); ++k)
        byCode[f.tables[k].code] = k;
    for (std::size_t k = 0; k < f.tables.size(); ++k) {
        const Table& t = f.tables[k];
        if (t.rule == "given")
            continue;
        const std::size_t data = sharesValues(t) ? byCode[t.sameAs] : k;
        out << "int " << routine(f, t) << "(int index)\n{\n"
            << "    if (index < 0)\n        return 0;\n";
        if (f.first > 0)
            out << "    if (index < " << f.first << ")\n        return " << f.zero << ";\n";
        out << "    if (index > " << f.last << ")\n        return -10;\n"
            << "    return kValues" << data << "[index - " << f.first << "];\n}\n\n";
    }
    out << "namespace {\n\nconstexpr TScoreTableEntry kEntries[] = {\n";
    int complete = 0;
    for (std::size_t k = 0; k < f.tables.size(); ++k) {
        const Table& t = f.tables[k];
        if (t.rule == "given")
            continue;
        ++complete;
        out << "    {\"" << t.code << "\", &" << routine(f, t);
        for (int b : f.bounds)
            out << ", " << t.values[b - f.first];
        out << ", " << (carriesRule(f, t) ? "&kRule" + std::to_string(k) : std::string("nullptr")) << "},\n";
    }
    if (complete == 0)
        throw Failure("the file generates no table");
    out << "};\n\nconstexpr const char* kIncomplete[] = {\n";
    for (const Table& t : f.tables)
        if (t.rule == "given")
            out << "    \"" << t.code << "\",\n";
    out << "    nullptr,\n};\n\n}  // namespace\n\n"
        << "const std::span<const TScoreTableEntry> " << f.list << "{kEntries};\n"
        << "const std::span<const char* const> " << f.list << "Incomplete{kIncomplete, std::size(kIncomplete) - 1};\n";
    if (!f.stubs.empty()) {
        out << "\nnamespace {\n\nconstexpr const char* kStubs[] = {\n";
        for (const auto& [code, digits] : f.stubs)
            out << "    \"" << f.family << "_" << code << digits << "_B\",\n";
        out << "};\n\n}  // namespace\n\nconst std::span<const char* const> " << f.list << "Stubs{kStubs};\n";
    }
}

std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes every output through a temporary file and puts them in place together: a failed run leaves
// neither a half-written output nor one of a pair without the other.
void writeFiles(const std::vector<std::pair<std::string, std::string>>& outputs)
{
    std::size_t placed = 0;
    auto undo = [&] {
        for (std::size_t k = 0; k < outputs.size(); ++k)
            std::remove((outputs[k].first + (k < placed ? "" : ".tmp")).c_str());
    };
    for (const auto& [path, text] : outputs) {
        std::ofstream out(path + ".tmp", std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            out.close();
            undo();
            throw Failure("cannot write " + path + ".tmp");
        }
    }
    for (; placed < outputs.size(); ++placed) {
        const std::string& path = outputs[placed].first;
        if (std::rename((path + ".tmp").c_str(), path.c_str()) != 0) {
            undo();
            throw Failure("cannot replace " + path);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: scoregen INPUT.tables OUTPUT.cpp OUTPUT.h\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in)
            throw Failure(std::string("cannot read ") + argv[1]);
        DataFile file = parse(in);
        expand(file);
        std::ostringstream header, source;
        writeHeader(file, baseName(argv[1]), header);
        writeSource(file, baseName(argv[1]), baseName(argv[3]), source);
        writeFiles({{argv[3], header.str()}, {argv[2], source.str()}});
    } catch (const Failure& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
