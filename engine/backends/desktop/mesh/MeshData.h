#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

// One corner of a flat-shaded triangle.
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // the face's, unit length
    glm::vec3 color{1.0f};               // the part's own colour
    float tint = 1.0f;      // 1: the renderer's colour multiplies the part; 0: the part keeps its colour
    float sunlight = 1.0f;  // 0 for a face the part's own roof keeps the sun off, shadow map or not
};

// A triangle list on the CPU: three vertices per triangle, each carrying its face's normal, so
// every facet reads as its own flat plane.
struct MeshData {
    std::vector<MeshVertex> vertices;

    size_t triangleCount() const { return vertices.size() / 3; }
};

}  // namespace engine
