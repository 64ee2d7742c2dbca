#include "scenes/gameplay/GuardRailFactory.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/gameplay/AddMeshRenderer.h"
#include "scenes/gameplay/PlacedObject.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace trailbus {

namespace {

using engine::MaterialKind;
using engine::MeshShape;

constexpr glm::vec4 kSteel{0.74f, 0.76f, 0.78f, 1.0f};
constexpr glm::vec4 kBoardYellow{1.0f, 0.8f, 0.1f, 1.0f};
constexpr glm::vec4 kChevronBlack{0.08f, 0.08f, 0.08f, 1.0f};
constexpr float kBeamHeight = 0.35f;
constexpr glm::vec3 kBoardSize{1.1f, 0.8f, 0.05f};
constexpr glm::vec3 kStrokeSize{0.5f, 0.13f, 0.02f};
constexpr float kStrokeTilt = 38.0f;  // degrees from level
// A bus that leans on the rail slides along it, and can steer off it, rather than being held.
constexpr float kSteelFriction = 0.0f;

glm::quat AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// A board above a post at height `y`, its face towards -Z, with a ">" (or "<" for a left bend)
// of two dark strokes; +X is the right of a driver facing +Z.
void ChevronBoard(engine::World& world, engine::GameObject& post, float y, ChevronSide side) {
    engine::GameObject& board = world.CreateObject("Chevron", &post);
    board.transform.SetLocalPosition({0.0f, y, 0.0f});
    AddMeshRenderer(board, MeshShape::Box, kBoardSize, kBoardYellow, MaterialKind::Glow);
    const float mirror = side == ChevronSide::Right ? 1.0f : -1.0f;
    for (const float up : {1.0f, -1.0f}) {
        engine::GameObject& stroke = world.CreateObject("Stroke", &board);
        stroke.transform.SetLocalPosition({-0.1f * mirror, 0.14f * up, -kBoardSize.z});
        stroke.transform.SetLocalRotation(AboutZ(-kStrokeTilt * up * mirror));
        AddMeshRenderer(stroke, MeshShape::Box, kStrokeSize, kChevronBlack, MaterialKind::Glow);
    }
}

}  // namespace

engine::GameObject& GuardRailFactory::Build(engine::World& world, engine::GameObject& level,
                                            const LevelObjectDefinition& object) {
    const glm::vec3 size = object.size;
    engine::GameObject& rail = PlacedObject(world, level, object);

    // The collider is the whole rail, from the ground up, so that a bus cannot ride over the beam.
    engine::GameObject& body = world.CreateObject("Rail", &rail);
    body.transform.SetLocalPosition({0.0f, size.y * 0.5f, 0.0f});
    auto& collider = body.AddComponent<engine::BoxCollider>();
    collider.size = size;
    collider.friction = kSteelFriction;
    AddMeshRenderer(body, MeshShape::Box, {size.x, kBeamHeight, size.z}, kSteel, MaterialKind::Flat,
                    {0.0f, (size.y - kBeamHeight) * 0.5f, 0.0f});

    const int posts = std::max(2, static_cast<int>(std::round(size.z / kPostSpacing)) + 1);
    const float postHeight = size.y - kBeamHeight * 0.5f;
    for (int i = 0; i < posts; ++i) {
        const float z = -size.z * 0.5f + size.z * static_cast<float>(i) / static_cast<float>(posts - 1);
        engine::GameObject& post = world.CreateObject(fmt::format("Post{}", i), &rail);
        post.transform.SetLocalPosition({0.0f, 0.0f, z});
        const bool board = object.chevrons != ChevronSide::None && i % kPostsPerChevron == 1;
        const float height = board ? size.y + kBoardSize.y : postHeight;
        AddMeshRenderer(post, MeshShape::Box, {0.14f, height, 0.14f}, kSteel, MaterialKind::Flat,
                        {0.0f, height * 0.5f, 0.0f});
        if (board) ChevronBoard(world, post, size.y + kBoardSize.y * 0.5f + 0.1f, object.chevrons);
    }
    return rail;
}

}  // namespace trailbus
