#pragma once

#include <cstdint>

namespace engine {

// The world's clocks. Scaled values follow the time scale; real ("unscaled") values do not.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;          // scaled seconds per physics step
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // longest frame the scaled clock accepts
    // The scale of a paused game: never 0, so scaled waits and physics nearly stand still while
    // nothing divides by a zero frame time.
    static constexpr float kPausedTimeScale = 0.000001f;

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    // While suspended the scaled clock runs at the paused scale whatever the time scale says, and
    // the time scale is kept for when it ends. Read at the start of each frame.
    void SetSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }

    float deltaTime() const { return deltaTime_; }                  // scaled seconds of this frame
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }  // real seconds of this frame
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    double time() const { return time_; }                  // scaled seconds since start
    double unscaledTime() const { return unscaledTime_; }  // real seconds since start
    double fixedTime() const { return fixedTime_; }        // scaled time of the last physics step
    // Number of the frame being run (1 for the first); between frames, the number of the last one.
    uint64_t frameCount() const { return frameCount_; }

    // Called by the world once per frame and once per physics step.
    void BeginFrame(double realDeltaSeconds);
    bool ConsumeFixedStep();

private:
    float timeScale_ = 1.0f;
    bool suspended_ = false;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    uint64_t frameCount_ = 0;
};

}  // namespace engine
