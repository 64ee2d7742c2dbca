/*
 * Turns each frame's real time into scaled time and pays it out in fixed physics steps: BeginFrame
 * fills an accumulator, which repeated ConsumeFixedStep calls then drain, the remainder waiting
 * for later frames.
 */
#include "engine/core/Time.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace engine {

void Time::SetTimeScale(float scale) {
    TB_CHECK(scale >= 0.0f, "time scale must not be negative");
    timeScale_ = scale;
}

void Time::BeginFrame(double realDeltaSeconds) {
    TB_CHECK(realDeltaSeconds >= 0.0, "frame time must not be negative");
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realDeltaSeconds);
    unscaledTime_ += realDeltaSeconds;
    const float scale = suspended_ ? std::min(timeScale_, kPausedTimeScale) : timeScale_;
    // The cap comes before the scale: a 1 s frame at scale 2 adds 2/3 s.
    double scaled = std::min(realDeltaSeconds, static_cast<double>(kMaximumDeltaTime)) * scale;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    fixedAccumulator_ += scaled;
}

bool Time::ConsumeFixedStep() {
    if (fixedAccumulator_ < kFixedDeltaTime) return false;
    fixedAccumulator_ -= kFixedDeltaTime;
    fixedTime_ += kFixedDeltaTime;
    return true;
}

}  // namespace engine
