#pragma once

#include "engine/backends/desktop/gl/GlProgram.h"
#include "engine/backends/desktop/scene/DrawBatches.h"
#include "engine/backends/desktop/scene/SceneFrame.h"

#include <string>
#include <vector>

namespace engine {

class InstanceBuffer;
class MeshLibrary;

// The vehicles' shadows where there is no shadow map: each vehicle's solid meshes flattened along
// the sunlight onto the ground plane under its wheels, darkening what is drawn there by as much as
// the sun's light would add. A stencil keeps overlapping parts from darkening twice. Needs a
// current GL context for its whole life.
class ProjectedShadows {
public:
    bool Init(std::string& error);
    // Adds the flattened meshes of the vehicles on `cullingMask` to `batches`; they stay valid
    // until the next Add.
    DrawBatches::Range Add(const SceneFrame& frame, uint32_t cullingMask, DrawBatches& batches);
    // Draws them over the solid meshes of the pass, whose depth and stencil are in the framebuffer.
    void Draw(const DrawBatches& batches, DrawBatches::Range range, const InstanceBuffer& instances,
              MeshLibrary& meshes);

    // How much of its colour a surface facing `groundNormal` keeps out of the sun: 0..1 per channel.
    static glm::vec3 ShadeOf(const SceneLook& look, glm::vec3 groundNormal);
    // Moves points along `lightDirection` onto the plane through `groundPoint` facing `groundNormal`.
    static glm::mat4 FlattenOnto(glm::vec3 groundPoint, glm::vec3 groundNormal, glm::vec3 lightDirection);

private:
    GlProgram program_;
    std::vector<MeshItem> flattened_;
    std::vector<DrawEntry> entries_;
};

}  // namespace engine
