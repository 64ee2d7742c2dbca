#pragma once

#include "engine/backends/desktop/gl/GlProgram.h"
#include "engine/backends/desktop/gl/StreamedTriangles.h"
#include "engine/backends/desktop/scene/SceneFrame.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {

// Draws particle bursts as billboards that face the camera: confetti as fluttering flakes,
// sparkles as soft glints that shrink, rain as streaks along its motion. Needs a current GL context.
class ParticleDrawer {
public:
    bool Init(std::string& error);
    // The bursts on the camera's layers, drawn after its opaque meshes, with the camera and fog of
    // the SceneUniforms block.
    void Draw(const SceneFrame& frame, const CameraView& view);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
        glm::vec2 corner;  // -1..1 across the billboard
        float soft;        // 0 a hard flake, 1 a round glow, 2 a streak soft across its width
    };

    void Quad(glm::vec3 center, glm::vec3 across, glm::vec3 along, glm::vec4 color, float soft);

    GlProgram program_;
    StreamedTriangles triangles_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
