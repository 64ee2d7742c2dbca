#pragma once

#include <chrono>

namespace engine {

// Holds frames to the game's target frame rate by sleeping out what is left of each frame.
class FramePacer {
public:
    // Returns once 1/targetFrameRate seconds have passed since the last return; at once for 0 or less.
    void Wait(int targetFrameRate);
    // Forgets the last frame, after a pause in which no frames ran.
    void Reset() { next_ = {}; }

private:
    std::chrono::steady_clock::time_point next_{};
};

}  // namespace engine
