#pragma once

#include "engine/backends/desktop/DesktopOptions.h"
#include "engine/backends/desktop/FrameTimings.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class World;

// Plays a world in a desktop window: each frame takes the window's events (keyboard, mouse,
// touch, controllers, focus), runs the world's frame, draws the scene from its cameras and the UI
// over it, hands the sound to the mixer and presents. Minimising the window or losing focus sends
// the app's pause notice and coming back the resume notice; while minimised no frames run. F11
// toggles fullscreen, F12 writes a screenshot into the data folder.
class DesktopLoop {
public:
    // `world` must outlive the loop.
    DesktopLoop(World& world, DesktopOptions options);
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // Opens the window, renderer, UI and sound; false after logging why (no display, no OpenGL 3.3).
    // Without an audio device the game runs silent.
    bool Open();
    // Opens if needed, then plays until the window is closed or `frames` have run, writing the
    // screenshot of the last one when asked. Exit status: 0 done, 1 the window could not open or
    // the screenshot could not be written.
    int Run();
    // One frame, after Open; false once the window has been closed.
    bool RunFrame();
    // A frame that only takes the events, clears the window and presents it: the least any frame
    // costs on this machine, which benchmarks compare the game's frames against. The world does not run.
    bool RunEmptyFrame();

    // Written from the next frame drawn; the outcome is logged.
    void RequestScreenshot(std::filesystem::path file);
    bool lastScreenshotWritten() const;

    const FrameTimings& lastFrame() const;
    // The OpenGL renderer's name as the driver reports it ("llvmpipe (LLVM 15.0.6, 256 bits)").
    const std::string& rendererName() const;
    int framesRun() const;
    // Window coordinates, as mouse events use them.
    glm::ivec2 windowSize() const;
    uint32_t windowId() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
