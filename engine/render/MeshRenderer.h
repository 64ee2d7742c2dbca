#pragma once

#include "engine/core/Component.h"
#include "engine/render/MaterialKind.h"
#include "engine/render/MeshShape.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Draws a shape at its object's transform, for every camera whose culling mask holds the object's
// layer. Disabling the renderer (or deactivating the object) hides it. State only; the desktop
// backend draws it.
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};    // metres before the object's scale; what each axis means is in MeshShape
    glm::vec3 center{0.0f};  // where the shape's origin sits, object-local metres
    glm::vec4 color{1.0f};   // RGBA 0..1; an alpha below 1 draws see-through
    MaterialKind material = MaterialKind::Flat;
    // How far the material's picture is moved along its two directions, in repeats of it; flat and
    // glowing materials have no picture to move.
    glm::vec2 textureOffset{0.0f};
};

}  // namespace engine
