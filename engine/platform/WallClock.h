#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// The date and time on the player's calendar, for rewards that come once a day or after some
// hours. It follows the computer's clock unless a test or a script sets it, after which it stands
// still and moves only when told. Times are CalendarTime's local seconds.
class WallClock {
public:
    int64_t Now() const;
    // Stands the clock at `localSeconds`.
    void Set(int64_t localSeconds);
    // Moves the clock on by `seconds` (back for a negative number), stopping it there if it was
    // following the computer's clock.
    void Advance(int64_t seconds);
    // Follows the computer's clock again.
    void FollowSystem() { fixed_.reset(); }

private:
    std::optional<int64_t> fixed_;
};

}  // namespace engine
