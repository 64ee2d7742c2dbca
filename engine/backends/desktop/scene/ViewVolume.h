#pragma once

#include "engine/backends/desktop/scene/SceneFrame.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace engine {

// What a camera can see: the six planes of its view-projection. Tells which meshes may show, from
// a sphere around a unit mesh and, for a grid of heights, from the box around the grid.
class ViewVolume {
public:
    explicit ViewVolume(const glm::mat4& viewProjection);

    // False only for a mesh wholly outside the view.
    bool MayShow(const MeshItem& item) const;

private:
    bool BoxMayShow(const glm::mat4& model, glm::vec3 low, glm::vec3 high) const;

    std::array<glm::vec4, 6> planes_;  // xyz toward the inside, unit length; w the offset
};

}  // namespace engine
