/*
 * Draws vehicle shadows by squashing copies of the vehicles' meshes onto the ground plane along
 * the sunlight and darkening what lies beneath. Add makes the flattened copies for one camera's
 * layers and appends them to the shared batches; Draw later renders the range it returned, once
 * the instance buffer holds those batches. The copies live in flattened_ and entries_ points into
 * it, so another Add replaces what an earlier one prepared.
 */
#include "engine/backends/desktop/scene/ProjectedShadows.h"

#include "engine/backends/desktop/gl/GlApi.h"
#include "engine/backends/desktop/gl/InstanceBuffer.h"
#include "engine/backends/desktop/scene/MeshLibrary.h"
#include "engine/backends/desktop/scene/SceneUniforms.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

// The model matrix and colour sit at the same locations as in the scene's material shaders, so
// both can read one instance layout. Normals are not needed, as the shade is constant over a copy.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 i_model;
layout(location = 11) in vec4 i_color;
flat out vec3 v_shade;
void main() {
    v_shade = i_color.rgb;
    gl_Position = u_viewProjection * (i_model * vec4(a_position, 1.0));
}
)";

constexpr const char* kFragment = R"(
flat in vec3 v_shade;
out vec4 o_color;
void main() { o_color = vec4(v_shade, 1.0); }
)";

constexpr float kLift = 0.03f;       // metres above the ground, clear of its depth
constexpr float kLowestSun = 0.08f;  // a sun this close to the ground plane casts no shadow
constexpr size_t kReservedMeshes = 256;

// See-through, glowing, sky and water meshes cast nothing; the alpha limit just under 1 leaves
// room for rounding.
bool Casts(const MeshItem& item) {
    return item.color.a >= 0.999f && item.material != MaterialKind::Glow &&
           item.material != MaterialKind::CloudySky && item.material != MaterialKind::Water;
}

}  // namespace

bool ProjectedShadows::Init(std::string& error) {
    const std::string head = std::string("#version 330 core\n#define FOG_NONE\n") + SceneUniforms::Glsl();
    if (!program_.Build((head + kVertex).c_str(), (head + kFragment).c_str(), error)) return false;
    SceneUniforms::Attach(program_);
    flattened_.reserve(kReservedMeshes);
    entries_.reserve(kReservedMeshes);
    return true;
}

glm::vec3 ProjectedShadows::ShadeOf(const SceneLook& look, glm::vec3 groundNormal) {
    // The same light the scene's shaders add for a surface facing the sun.
    const float diffuse = glm::max(glm::dot(groundNormal, -look.lightDirection), 0.0f);
    const glm::vec3 ambient = glm::mix(look.ambientGround, look.ambientSky, groundNormal.y * 0.5f + 0.5f);
    const glm::vec3 lit = ambient + look.lightColor * (0.66f * diffuse);
    // The share of the light that remains when the sun is blocked: ambient 0.3 under a white sun
    // straight overhead gives 0.3 / 0.96, about 0.31. The lower bound avoids dividing by zero when
    // there is no light at all.
    return glm::clamp(ambient / glm::max(lit, glm::vec3(1e-4f)), 0.0f, 1.0f);
}

glm::mat4 ProjectedShadows::FlattenOnto(glm::vec3 groundPoint, glm::vec3 groundNormal,
                                        glm::vec3 lightDirection) {
    // p' = p - L (n.p + d) / (n.L), for the plane n.p + d = 0.
    const glm::vec4 plane(groundNormal, -glm::dot(groundNormal, groundPoint));
    const glm::vec4 light(lightDirection, 0.0f);
    // For ground y = 0 and light (0.6, -0.8, 0), the point (0, 4, 0) lands at (3, 0, 0). The light
    // must not run parallel to the plane, or the divisor is zero; Add rules that out with
    // kLowestSun.
    return glm::mat4(1.0f) - glm::outerProduct(light, plane) / glm::dot(groundNormal, lightDirection);
}

DrawBatches::Range ProjectedShadows::Add(const SceneFrame& frame, uint32_t cullingMask,
                                         DrawBatches& batches) {
    // Clearing keeps the reserved room. Beyond that room push_back moves the copies, so pointers
    // into flattened_ may be taken only after the last one is added.
    flattened_.clear();
    entries_.clear();
    const glm::vec3 light = frame.look.lightDirection;
    for (const VehicleShadow& vehicle : frame.vehicles) {
        const glm::vec3 normal = glm::normalize(vehicle.groundNormal);
        // Also skips ground that faces away from the sun, where the dot product is negative.
        if (glm::dot(normal, -light) < kLowestSun) continue;
        const glm::mat4 flatten = FlattenOnto(vehicle.groundPoint + normal * kLift, normal, light);
        const glm::vec4 shade(ShadeOf(frame.look, normal), 1.0f);
        for (uint32_t i = 0; i < vehicle.meshCount; ++i) {
            const MeshItem& item = frame.meshes[vehicle.firstMesh + i];
            if (!(item.layerBit & cullingMask) || !Casts(item)) continue;
            MeshItem copy = item;
            // Flattening is applied after the item's own transform, because the plane is given in
            // world space.
            copy.model = flatten * item.model;
            copy.color = shade;
            copy.material = MaterialKind::Flat;  // every copy of a mesh is one draw, whatever it was made of
            flattened_.push_back(copy);
        }
    }
    // The copies are all made before any is pointed at.
    for (const MeshItem& item : flattened_) entries_.push_back({&item, 0.0f});
    return batches.Add(entries_, DrawBatches::Order::NearFirst, true);
}

void ProjectedShadows::Draw(const DrawBatches& batches, DrawBatches::Range range,
                            const InstanceBuffer& instances, MeshLibrary& meshes) {
    if (range.count == 0) return;
    program_.Use();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // A flattened mesh can show either side to the camera, so no face may be culled.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);  // the ground's colour times the shade
    glEnable(GL_STENCIL_TEST);
    // The first fragment to pass at a pixel writes 1 and later ones are rejected, so overlapping
    // parts, even of two vehicles, darken the ground once. Pixels must not already hold 1 when
    // this starts. A fragment that fails the depth test leaves the stencil unchanged.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    for (size_t b = range.first; b < range.first + range.count; ++b) {
        const DrawBatches::Batch& batch = batches.batch(b);
        meshes.Of(*batch.look)
            .DrawInstances(instances.id(), InstanceBuffer::ByteOffsetOf(batch.firstInstance),
                           static_cast<int>(batch.count));
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
