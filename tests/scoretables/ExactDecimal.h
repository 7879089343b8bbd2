// Decimal constants of the score-table rules as whole numbers, for exact checks in the tests.
#pragma once

#include <cstdint>
#include <string>

namespace test {

// A decimal constant as its digits over a power of ten ("0.0134" is 134 over 10^4).
struct Decimal {
    std::int64_t digits = 0;
    int scale = 0;
};

inline Decimal decimal(const std::string& text)
{
    Decimal d;
    bool fraction = false;
    for (char c : text) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        d.digits = d.digits * 10 + (c - '0');
        if (fraction)
            ++d.scale;
    }
    return d;
}

inline std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

}  // namespace test
