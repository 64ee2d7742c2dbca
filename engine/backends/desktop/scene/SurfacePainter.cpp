/*
 * Computes the material pictures on the CPU, pixel by pixel, from seeded noise. `PaintAll` starts
 * a task per kind; each runs `Paint`, which looks up the kind's colour function through `ShadeOf`,
 * and then builds the mip levels. The colour functions depend on nothing but their arguments, so
 * the tasks share no changing state. The numeric value of a MaterialKind is its index in the
 * result.
 */
#include "engine/backends/desktop/scene/SurfacePainter.h"

#include "engine/backends/desktop/scene/TileNoise.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <future>
#include <numbers>
#include <vector>

namespace engine {
namespace {

using Shade = glm::vec3 (*)(float u, float v);  // u, v in 0..1 across the picture

// The noise scale equals its period, so opposite edges meet. Specks appear where the grain passes
// 0.93: with broad 0.5 and grain 0.95 the grey is 0.34 + 0.0225 + 0.12 = 0.4825.
glm::vec3 Asphalt(float u, float v) {
    const float broad = TileNoise::Fractal(u * 4, v * 4, 4, 3, 1);
    const float grain = TileNoise::Value(u * 128, v * 128, 128, 2);
    const float speck = grain > 0.93f ? 0.12f : 0.0f;
    return glm::vec3(0.34f + 0.08f * (broad - 0.5f) + 0.05f * (grain - 0.5f) + speck);
}

glm::vec3 Dirt(float u, float v) {
    const float broad = TileNoise::Fractal(u * 4, v * 4, 4, 4, 3);
    const float pebble = TileNoise::Value(u * 48, v * 48, 48, 4);
    const glm::vec3 earth(0.64f, 0.50f, 0.35f);
    glm::vec3 color = earth * (0.86f + 0.28f * broad);
    // The blend starts from 0 at the threshold, so pebbles have soft rims, and peaks at 0.18 * 4 =
    // 0.72.
    if (pebble > 0.82f) color = glm::mix(color, glm::vec3(0.78f, 0.72f, 0.62f), (pebble - 0.82f) * 4.0f);
    return color;
}

glm::vec3 Grass(float u, float v) {
    const float patches = TileNoise::Fractal(u * 4, v * 4, 4, 3, 5);
    const float blades = TileNoise::Value(u * 96, v * 160, 96, 6);
    const glm::vec3 lush(0.36f, 0.62f, 0.26f);
    const glm::vec3 dry(0.55f, 0.64f, 0.30f);
    // Patches up to 0.45 are fully lush, from 0.75 fully dry, and 0.6 is an even mix.
    return glm::mix(lush, dry, glm::smoothstep(0.45f, 0.75f, patches)) * (0.88f + 0.2f * blades);
}

glm::vec3 Mud(float u, float v) {
    const float broad = TileNoise::Fractal(u * 4, v * 4, 4, 4, 7);
    // The narrow step gives puddles a clear edge; the wet colour covers at most 80%.
    const float wet = glm::smoothstep(0.5f, 0.62f, TileNoise::Fractal(u * 2, v * 2, 2, 3, 8));
    const glm::vec3 mud(0.40f, 0.30f, 0.20f);
    return glm::mix(mud * (0.85f + 0.3f * broad), glm::vec3(0.24f, 0.17f, 0.11f), wet * 0.8f);
}

glm::vec3 Water(float u, float v) {
    const float warp = TileNoise::Fractal(u * 3, v * 3, 3, 3, 9);
    // Six whole waves fit in the picture, so the sine meets itself at the top and bottom edges; a
    // fractional count would leave a seam. The noise bends the crests by up to 2.5 wavelengths.
    const float waves = std::sin((v * 6.0f + warp * 2.5f) * 2.0f * std::numbers::pi_v<float>);
    const float glint = glm::smoothstep(0.82f, 1.0f, waves);
    return glm::mix(glm::vec3(0.18f, 0.45f, 0.60f), glm::vec3(0.62f, 0.82f, 0.92f), glint * 0.6f) *
           (0.92f + 0.16f * warp);
}

glm::vec3 Clouds(float u, float v) {
    const float cloud = TileNoise::Fractal(u * 4, v * 4, 4, 5, 10);
    return glm::vec3(0.52f, 0.55f, 0.60f) + glm::vec3(0.34f) * glm::smoothstep(0.35f, 0.75f, cloud);
}

// Null means the kind has no picture. A new textured kind needs a case here and in `RepeatMetres`,
// and `kKinds` must still cover it.
Shade ShadeOf(MaterialKind kind) {
    switch (kind) {
        case MaterialKind::Road:
            return &Asphalt;
        case MaterialKind::Dirt:
            return &Dirt;
        case MaterialKind::Grass:
            return &Grass;
        case MaterialKind::Mud:
            return &Mud;
        case MaterialKind::Water:
            return &Water;
        case MaterialKind::CloudySky:
            return &Clouds;
        case MaterialKind::Flat:
        case MaterialKind::Glow:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

PixelImage SurfacePainter::Paint(MaterialKind kind) {
    const Shade shade = ShadeOf(kind);
    if (!shade) {
        // One white pixel leaves the colour it tints unchanged, so untextured kinds need no
        // special path.
        PixelImage white(1, 1);
        white.Set(0, 0, glm::vec4(1.0f));
        return white;
    }
    PixelImage image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Dividing by `kSize` rather than `kSize` - 1 ends at 255/256: the next repeat
            // supplies 1.0, and no column is doubled.
            const float u = static_cast<float>(x) / kSize;
            const float v = static_cast<float>(y) / kSize;
            image.Set(x, y, glm::vec4(shade(u, v), 1.0f));
        }
    }
    return image;
}

SurfacePainter::Pictures SurfacePainter::PaintAll() {
    std::vector<std::future<MipChain>> painting;
    for (size_t i = 0; i < kKinds; ++i)
        painting.push_back(std::async(std::launch::async,
                                      [i] { return MipChain::Of(Paint(static_cast<MaterialKind>(i))); }));
    Pictures pictures;
    // `get` waits for each task and passes on its exception. Reading in index order keeps the
    // pictures by kind, whichever finishes first.
    for (size_t i = 0; i < kKinds; ++i) pictures[i] = painting[i].get();
    return pictures;
}

// Water's six waves over 9 m are 1.5 m apart. Untextured kinds return 1, as a single colour looks
// alike at any scale.
float SurfacePainter::RepeatMetres(MaterialKind kind) {
    switch (kind) {
        case MaterialKind::Road:
            return 4.0f;
        case MaterialKind::Dirt:
            return 6.0f;
        case MaterialKind::Grass:
            return 7.0f;
        case MaterialKind::Mud:
            return 5.0f;
        case MaterialKind::Water:
            return 9.0f;
        case MaterialKind::CloudySky:
            return 160.0f;
        case MaterialKind::Flat:
        case MaterialKind::Glow:
            return 1.0f;
    }
    return 1.0f;
}

}  // namespace engine
