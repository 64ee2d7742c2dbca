#pragma once

#include "engine/backends/desktop/gl/GlProgram.h"
#include "engine/render/FogMode.h"
#include "engine/render/MaterialKind.h"

#include <array>
#include <memory>

namespace engine {

class Log;
struct SceneLook;

// The programs the scene's meshes are drawn with: one per class of surface (a lit colour, a lit
// tiling picture, a road with its markings, water, a glow, a cloudy sky dome), each compiled with
// the frame's shadow and fog handling built in, so that no pixel pays for choices made per draw.
// A program is built the first time it is asked for. Needs a current GL context for its whole life.
class MaterialShaders {
public:
    // A built program and the locations of what changes from one of its batches to the next.
    struct Program {
        GlProgram program;
        int repeat = -1;  // metres one repeat of the surface's picture covers
        int scroll = -1;  // the picture's drift, in repeats
    };

    explicit MaterialShaders(Log& log) : log_(log) {}

    // The program for `kind`, receiving the shadow map's shadows or not, with the fog of `look`,
    // made current; null (logged once) when it does not build.
    const Program* Use(MaterialKind kind, bool shadowMap, const SceneLook& look);

private:
    enum class Surface { Plain, Textured, Road, Water, Glow, Sky, Count };
    static constexpr size_t kFogVariants = 4;  // none, and each FogMode
    static constexpr size_t kSlots = static_cast<size_t>(Surface::Count) * 2 * kFogVariants;

    static Surface SurfaceOf(MaterialKind kind);
    std::unique_ptr<Program> Build(Surface surface, bool shadowMap, size_t fog);

    Log& log_;
    std::array<std::unique_ptr<Program>, kSlots> programs_;
    std::array<bool, kSlots> failed_{};
};

}  // namespace engine
