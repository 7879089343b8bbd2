// The clock seam: every reading of "now" goes through it so tests can fix the time.
#pragma once

#include <QDateTime>
#include <memory>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// The installed clock, else the system's local time.
const Clock& clock();
QDateTime now();

// Installs a clock; nullptr restores the system clock. Returns the previous one.
std::unique_ptr<Clock> installClock(std::unique_ptr<Clock> clock);

}  // namespace platform
