#include "engine/backends/desktop/window/FramePacer.h"

#include <thread>

namespace engine {

void FramePacer::Wait(int targetFrameRate) {
    const auto now = std::chrono::steady_clock::now();
    if (targetFrameRate <= 0) {
        next_ = now;
        return;
    }
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    // A frame that ran late starts the count afresh instead of rushing the next ones.
    if (next_ == std::chrono::steady_clock::time_point{} || now > next_ + period) {
        next_ = now + period;
        return;
    }
    std::this_thread::sleep_until(next_);
    next_ += period;
}

}  // namespace engine
