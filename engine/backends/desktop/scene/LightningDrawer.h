#pragma once

#include "engine/backends/desktop/gl/GlProgram.h"
#include "engine/backends/desktop/gl/StreamedTriangles.h"
#include "engine/backends/desktop/scene/SceneFrame.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {

// Draws lightning bolts as glowing ribbons that face the camera: a white-hot core inside a wide
// soft glow, added onto what is behind them and hidden by what stands in front. Needs a current GL
// context.
class LightningDrawer {
public:
    bool Init(std::string& error);
    // The bolts on the camera's layers, with the camera of the SceneUniforms block.
    void Draw(const SceneFrame& frame, const CameraView& view);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
        float across;  // -1..1 over the ribbon's width
    };

    void Ribbon(glm::vec3 from, glm::vec3 to, glm::vec3 eye, float halfWidth, glm::vec4 color);

    GlProgram program_;
    StreamedTriangles triangles_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
