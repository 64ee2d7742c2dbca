#pragma once

namespace engine {

class World;

// Drives a world without a window or sound: frames of a fixed real length, so that the same
// script, seed and build always give the same result.
class HeadlessLoop {
public:
    static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

    explicit HeadlessLoop(World& world, double frameSeconds = kDefaultFrameSeconds)
        : world_(world), frameSeconds_(frameSeconds) {}

    void RunFrames(int count);
    // Runs whole frames until at least `seconds` of real time have passed.
    void RunSeconds(double seconds) { RunFrames(FramesFor(seconds)); }
    // The number of whole frames that cover `seconds` of real time.
    int FramesFor(double seconds) const;

private:
    World& world_;
    double frameSeconds_;
};

}  // namespace engine
