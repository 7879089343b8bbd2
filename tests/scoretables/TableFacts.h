// Facts about a whole score table that the self-checks compare with what is stated of it: its values,
// the sizes of its steps, its runs of equal values.
#pragma once

#include <map>
#include <set>
#include <vector>

namespace test {

using PerfAt = int (*)(int);

// The values at first..last.
inline std::vector<int> tableValues(PerfAt perfAt, int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
        v.push_back(perfAt(i));
    return v;
}

// How many steps from one index to the next change the value by each amount (rising tables: later minus
// earlier; falling tables: earlier minus later).
inline std::map<int, int> stepSizes(const std::vector<int>& v, bool falling)
{
    std::map<int, int> sizes;
    for (std::size_t k = 1; k < v.size(); ++k)
        ++sizes[falling ? v[k - 1] - v[k] : v[k] - v[k - 1]];
    return sizes;
}

// How many runs of equal neighbours have each length (a value that stands alone is a run of 1).
inline std::map<int, int> runLengths(const std::vector<int>& v)
{
    std::map<int, int> runs;
    for (std::size_t k = 0; k < v.size();) {
        std::size_t j = k;
        while (j + 1 < v.size() && v[j + 1] == v[k])
            ++j;
        ++runs[int(j - k + 1)];
        k = j + 1;
    }
    return runs;
}

inline int distinctValues(const std::vector<int>& v) { return int(std::set<int>(v.begin(), v.end()).size()); }

// The indexes (first-based numbering) at which the value equals the one before it.
inline std::vector<int> repeatIndexes(const std::vector<int>& v, int first)
{
    std::vector<int> out;
    for (std::size_t k = 1; k < v.size(); ++k)
        if (v[k] == v[k - 1])
            out.push_back(first + int(k));
    return out;
}

// The indexes at which the value differs from the one before it by the given step (absolute).
inline std::vector<int> stepIndexes(const std::vector<int>& v, int first, int step)
{
    std::vector<int> out;
    for (std::size_t k = 1; k < v.size(); ++k)
        if (v[k] - v[k - 1] == step || v[k - 1] - v[k] == step)
            out.push_back(first + int(k));
    return out;
}

}  // namespace test
