#pragma once

#include "engine/backends/desktop/gl/GlProgram.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <string>

namespace engine {

class GlMesh;

// The sun's shadows around the point the player looks at: a depth picture seen from the light,
// drawn once a frame and read by every camera. Needs a current GL context.
class ShadowMap {
public:
    static constexpr int kSize = 1024;
    static constexpr float kRadius = 48.0f;  // metres around the focus that cast and receive shadows

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Init(std::string& error);
    // Starts drawing casters for a light travelling along `lightDirection` around `focus`, into
    // the shadow map's own framebuffer; the scene's is bound again after End.
    void Begin(glm::vec3 lightDirection, glm::vec3 focus);
    // `count` copies of `mesh` placed by the instance records `firstByte` into the GL buffer `instances`.
    void DrawCasters(const GlMesh& mesh, unsigned instances, size_t firstByte, int count);
    void End();

    // World position to shadow-picture coordinates (0..1 in x, y and depth).
    const glm::mat4& worldToShadow() const { return worldToShadow_; }
    void BindDepth(int unit) const;

private:
    GlProgram program_;
    unsigned framebuffer_ = 0;
    unsigned depth_ = 0;
    int lightViewProjectionLocation_ = -1;
    glm::mat4 lightViewProjection_{1.0f};
    glm::mat4 worldToShadow_{1.0f};
};

}  // namespace engine
