#pragma once

#include "engine/backends/desktop/mesh/MeshData.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {

// Appends flat-shaded parts to a mesh. Every part is a unit shape placed by a matrix (see Place),
// and its faces are turned to look away from the part's centre, so a part is never drawn inside out.
class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& mesh) : mesh_(mesh) {}

    // The colour and tint of the parts added from here on.
    void SetPaint(glm::vec3 color, float tint = 1.0f);
    // Whether the parts added from here on lie in the shade of the model's own roof (a cabin's
    // inside), so that the sun never lights them, also where no shadow map is drawn.
    void SetSheltered(bool sheltered) { sunlight_ = sheltered ? 0.0f : 1.0f; }

    // The matrix that scales a unit shape to `size`, turns it by `eulerDegrees` and moves its centre
    // to `center`.
    static glm::mat4 Place(glm::vec3 center, glm::vec3 size, glm::vec3 eulerDegrees = glm::vec3(0.0f));

    // A cube of edge 1 around the origin.
    void Box(const glm::mat4& place);
    // A ring of `segments` sides between y = -0.5 (radius 0.5) and y = 0.5 (radius 0.5 x topScale),
    // capped at both ends: a cylinder at topScale 1, a cone at 0.
    void Frustum(const glm::mat4& place, int segments, float topScale = 1.0f);
    // A ball of diameter 1 with `rings` bands from pole to pole and `segments` around.
    void Sphere(const glm::mat4& place, int rings, int segments);
    // A faceted boulder of about diameter 1; the same seed gives the same shape.
    void Boulder(const glm::mat4& place, unsigned seed);
    // A square of edge 1 at y = 0 looking up.
    void Plane(const glm::mat4& place);
    // A convex outline in the XZ plane (points counter-clockwise seen from above) raised from
    // y = -0.5 to y = 0.5.
    void Prism(const glm::mat4& place, const std::vector<glm::vec2>& outline);
    // One face looking towards `outward` (a direction); skipped when it has no area.
    void Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward);

private:
    // Two faces of a closed part, looking away from the part's `center`.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 center);

    MeshData& mesh_;
    glm::vec3 color_{1.0f};
    float tint_ = 1.0f;
    float sunlight_ = 1.0f;
};

}  // namespace engine
