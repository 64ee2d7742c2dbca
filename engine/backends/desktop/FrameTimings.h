#pragma once

namespace engine {

// Where the wall-clock time of one desktop frame went, in seconds.
struct FrameTimings {
    double logic = 0.0;    // the world's frame without its physics steps
    double physics = 0.0;  // Bullet's simulation steps
    double render = 0.0;   // gathering the scene and drawing it with OpenGL
    double ui = 0.0;       // drawing the UI widgets
    double present = 0.0;  // events, sound hand-over, screenshot, swap and any wait for the display
    double total = 0.0;
};

}  // namespace engine
