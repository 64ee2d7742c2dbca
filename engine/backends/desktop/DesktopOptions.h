#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// How the desktop window runs.
struct DesktopOptions {
    int width = 1280;  // window size at start, pixels
    int height = 720;
    bool fullscreen = false;  // F11 toggles it while playing
    std::string title = "Trailbus";
    // Anti-aliasing samples per pixel of the 3D scene; 0 for none. The automatic choice (-1) takes 4
    // on a graphics card at the medium quality level and above, and none on a software renderer,
    // where multisampling would cost more than the scene.
    int multisamples = kAutomaticMultisamples;
    static constexpr int kAutomaticMultisamples = -1;
    // How much the 3D scene costs to draw. Automatic goes by the OpenGL renderer: a software
    // rasteriser takes the light path (a smaller picture, vehicles' shadows laid flat), a graphics
    // card the full one (the shadow map); either can be asked for.
    enum class RenderPath { Automatic, Full, Light };
    RenderPath renderPath = RenderPath::Automatic;
    // Stop after this many frames; 0 plays until the window is closed.
    int frames = 0;
    // Written from the last of `frames` frames.
    std::optional<std::filesystem::path> screenshot;
    // Above 0, every frame advances this much real time and frames follow each other without waiting
    // for the display (automation and screenshots: the same run gives the same pictures).
    double fixedFrameSeconds = 0.0;
    // Wait for vertical sync and the device's target frame rate; off runs flat out (benchmarks).
    bool paced = true;
};

}  // namespace engine
