// The one exception for integer values outside their declared range.
#pragma once

#include <QString>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace platform {

// Raised where a value leaves the range its interface declares (a width, a count, an index).
// Caught at the launcher and by the application's event filter, shown, and the program goes on.
class RangeError : public std::range_error {
public:
    explicit RangeError(const QString& what) : std::range_error(what.toStdString()) {}
};

// The value as the narrower type, or a RangeError naming what it was.
template <typename Narrow, typename Wide>
Narrow checkedRange(Wide value, const char* what)
{
    static_assert(std::is_integral_v<Narrow> && std::is_integral_v<Wide>);
    if (!std::in_range<Narrow>(value))
        throw RangeError(QStringLiteral("Range check error: %1 = %2").arg(QLatin1String(what)).arg(value));
    return static_cast<Narrow>(value);
}

// Throws a RangeError unless lo <= value <= hi.
template <typename T>
void checkRange(T value, T lo, T hi, const char* what)
{
    if (value < lo || value > hi)
        throw RangeError(QStringLiteral("Range check error: %1 = %2").arg(QLatin1String(what)).arg(value));
}

}  // namespace platform
