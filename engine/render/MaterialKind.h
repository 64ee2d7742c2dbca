#pragma once

#include <cstdint>

namespace engine {

// The surface a MeshRenderer is drawn with; the colour tints it. Textured kinds repeat in metres of
// the object's own space, so a long road shows its markings along its length.
enum class MaterialKind : uint8_t {
    Flat,  // the colour alone, lit
    Road,  // asphalt with a dashed centre line along Z and edge lines
    Dirt,  // a packed earth track
    Grass,
    Mud,
    Water,      // ripples that drift with time
    Glow,       // unlit: arrows, lamps and markers that should read at any light
    CloudySky,  // unlit, fog-free, seen from inside as well: a sky dome for overcast weather
};

}  // namespace engine
