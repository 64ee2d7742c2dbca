/*
 * Reads the system time unless a fixed one is held.
 */
#include "engine/platform/WallClock.h"

#include <ctime>

namespace engine {

int64_t WallClock::Now() const {
    if (fixed_) return *fixed_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Adding the zone's offset, daylight saving included, makes the local time read as if it were
    // UTC.
    return static_cast<int64_t>(now) + local.tm_gmtoff;
}

void WallClock::Set(int64_t localSeconds) {
    fixed_ = localSeconds;
}

void WallClock::Advance(int64_t seconds) {
    fixed_ = Now() + seconds;
}

}  // namespace engine
