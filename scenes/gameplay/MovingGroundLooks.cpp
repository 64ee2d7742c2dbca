#include "scenes/gameplay/MovingGroundLooks.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/DeformableSurface.h"
#include "game/ui/WaterMove.h"
#include "scenes/gameplay/AddMeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace trailbus {

namespace {

constexpr float kPatchThickness = 0.05f;  // water stands this much above the ground
// Mud lies thick enough over the ground for the tyres to sink into it and leave ruts that do not
// reach the ground below.
constexpr float kMudThickness = 0.14f;
constexpr float kRutDepth = 0.12f;
constexpr float kMudCell = 0.25f;    // metres between the soft surface's heights
constexpr float kRutRadius = 0.45f;  // about a tyre's half width and then some
// The river's picture drifts down its length and a little across it, in repeats per second.
constexpr float kFlowAlong = 0.06f;
constexpr float kFlowAcross = 0.015f;

int Cells(float metres) {
    return std::max(1, static_cast<int>(std::lround(metres / kMudCell)));
}

}  // namespace

void MovingGroundLooks::Mud(engine::GameObject& node, glm::vec3 size) {
    engine::GameObject& surface = node.world().CreateObject("MudSurface", &node);
    surface.transform.SetLocalPosition({0.0f, -size.y * 0.5f + kMudThickness, 0.0f});
    auto& ground = surface.AddComponent<engine::DeformableSurface>();
    ground.material = engine::MaterialKind::Mud;
    ground.radius = kRutRadius;
    ground.maxDepth = kRutDepth;
    ground.Build(Cells(size.x), Cells(size.z), kMudCell);
    // What the wheels find under them: a trigger as thick as the mud, so nothing is held up by it.
    auto& skin = surface.AddComponent<engine::BoxCollider>();
    skin.size = {size.x, kMudThickness, size.z};
    skin.center = {0.0f, -kMudThickness * 0.5f, 0.0f};
    skin.isTrigger = true;
}

void MovingGroundLooks::Water(engine::GameObject& node, glm::vec3 size) {
    auto& surface =
        AddMeshRenderer(node, engine::MeshShape::Box, {size.x, kPatchThickness, size.z}, glm::vec4(1.0f),
                        engine::MaterialKind::Water, {0.0f, -size.y * 0.5f + kPatchThickness * 0.5f, 0.0f});
    Flow(node, surface);
}

void MovingGroundLooks::Flow(engine::GameObject& node, engine::MeshRenderer& surface) {
    auto& flow = node.AddComponent<WaterMove>();
    flow.material = surface;
    flow.scrollSpeed = kFlowAlong;
    flow.scrollSpeed2 = kFlowAcross;
}

}  // namespace trailbus
