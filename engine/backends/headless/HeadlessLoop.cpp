#include "engine/backends/headless/HeadlessLoop.h"

#include "engine/core/World.h"

#include <cmath>

namespace engine {

void HeadlessLoop::RunFrames(int count) {
    for (int i = 0; i < count; ++i) world_.RunFrame(frameSeconds_);
}

int HeadlessLoop::FramesFor(double seconds) const {
    // A small tolerance keeps 1.0 s from becoming 61 frames through rounding.
    return static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9));
}

}  // namespace engine
