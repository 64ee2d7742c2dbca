#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One placed copy of a mesh in an instanced draw: what a vertex shader reads per copy from
// attribute 4 on (see GlMesh::DrawInstances).
struct MeshInstance {
    glm::mat4 model{1.0f};  // mesh to world
    // The columns of the normal matrix (the inverse transpose of the model's 3x3) in xyz; in w, how
    // many metres one unit of the mesh is along its x, y and z.
    glm::vec4 normalColumns[3]{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    glm::vec4 color{1.0f};
};

}  // namespace engine
