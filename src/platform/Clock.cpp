// The system clock and the installed replacement.
#include "platform/Clock.h"

namespace platform {
namespace {

// Answers each request for the time from one replaceable clock, looked up anew on every call, with
// the system's local time when none is installed.
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

std::unique_ptr<Clock>& installed()
{
    static std::unique_ptr<Clock> c;
    return c;
}

}  // namespace

const Clock& clock()
{
    static SystemClock system;
    auto& c = installed();
    return c ? *c : static_cast<const Clock&>(system);
}

QDateTime now() { return clock().now(); }

// The swap leaves the former clock in the parameter, so ownership passes to the caller.
std::unique_ptr<Clock> installClock(std::unique_ptr<Clock> c)
{
    std::swap(installed(), c);
    return c;
}

}  // namespace platform
