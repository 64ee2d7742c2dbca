#pragma once

#include <string_view>

namespace engine {

// How the sun's shadows are drawn.
enum class ShadowTechnique {
    Map,        // a depth picture from the light: every solid object casts, everything receives
    Projected,  // each vehicle's shape laid flat on the ground under it along the light
};

// What the renderer spends on a frame, chosen from the graphics level of the settings and from
// whether OpenGL is drawn in software, where every shaded pixel costs processor time.
struct RenderProfile {
    ShadowTechnique shadows = ShadowTechnique::Map;
    float sceneScale = 1.0f;  // pixels of the 3D scene per window pixel; the UI is always drawn in full
    int multisamples = 0;     // per pixel of the 3D scene

    // The lowest quality level ("medium") that gets the graphics card's full look.
    static constexpr int kMediumQuality = 3;
    static constexpr int kAutomaticMultisamples = -1;

    // `qualityLevel` as the settings give it (1 low, 3 medium, 6 high); `multisamples` as the
    // player asked (automatic: 4 on a graphics card at medium and above, else none). Asking for
    // multisampling draws the scene at the window's size.
    static RenderProfile For(int qualityLevel, bool softwareRasteriser,
                             int multisamples = kAutomaticMultisamples);
    // From the OpenGL renderer's name: Mesa's llvmpipe, softpipe and swrast, and other drivers that
    // call themselves software.
    static bool IsSoftwareRasteriser(std::string_view rendererName);

    bool operator==(const RenderProfile&) const = default;
};

}  // namespace engine
