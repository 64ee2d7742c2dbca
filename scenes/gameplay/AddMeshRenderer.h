/*
 * Attaches a drawn shape to an object in one call. Each call adds a further renderer, so an object
 * can be drawn as several shapes.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace trailbus {

// Gives `object` a renderer of this shape, size (metres), colour and surface.
inline engine::MeshRenderer& AddMeshRenderer(engine::GameObject& object, engine::MeshShape shape,
                                             glm::vec3 size, glm::vec4 color,
                                             engine::MaterialKind material = engine::MaterialKind::Flat,
                                             glm::vec3 center = glm::vec3(0.0f)) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.shape = shape;
    renderer.size = size;
    renderer.color = color;
    renderer.material = material;
    // Shifts the shape within its object, which lets several renderers on one object sit apart.
    renderer.center = center;
    return renderer;
}

}  // namespace trailbus
