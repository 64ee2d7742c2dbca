/*
 * Turns the checkpoint definitions of a level into a chain of trigger volumes under one
 * controller. Each point gets its volume, then its respawn spot, and, if the bus has to drive
 * through it, a glowing arch and arrow. The controller is added after the points and told to
 * rebuild its list, so the order of the definitions is the order of the chain.
 */
#include "scenes/gameplay/CheckpointFactory.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/CheckpointController.h"
#include "scenes/gameplay/AddMeshRenderer.h"
#include "scenes/gameplay/YawRotation.h"

#include <glm/gtc/quaternion.hpp>

namespace trailbus {

namespace {

constexpr glm::vec4 kCheckpointBlue{0.2f, 0.75f, 1.0f, 1.0f};
constexpr float kRespawnAboveGround = 0.6f;  // the bus is dropped onto its wheels from here
constexpr float kArchThickness = 0.35f;

// The pose marks the centre of the volume and not its foot, so the ground is half the height
// below; the heights here are worked out from that.
void BuildPoint(engine::World& world, engine::GameObject& chain, const CheckpointDefinition& definition) {
    engine::GameObject& point = world.CreateObject("Checkpoint", &chain);
    point.transform.SetPosition(definition.pose.position);
    point.transform.SetRotation(YawRotation(definition.pose.yaw));
    auto& volume = point.AddComponent<engine::BoxCollider>();
    volume.size = definition.size;
    volume.isTrigger = true;
    point.AddComponent<Checkpoint>().checkpointOnCollision = definition.checkpointOnCollision;

    // The first child: where a continue puts the bus once this point was reached.
    engine::GameObject& spot = world.CreateObject("RespawnSpot", &point);
    // A given respawn pose is in world space, hence SetPosition. The fallback is local and keeps
    // the checkpoint's own heading: for a volume 5 m high, y = 0.6 - 2.5 = -1.9, which is 0.6 m
    // above its bottom.
    if (definition.respawn) {
        spot.transform.SetPosition(definition.respawn->position);
        spot.transform.SetRotation(YawRotation(definition.respawn->yaw));
    } else {
        spot.transform.SetLocalPosition({0.0f, kRespawnAboveGround - definition.size.y * 0.5f, 0.0f});
    }

    // A point only a stage reaches is seen as that stage; one to drive through is a glowing arch
    // over the road with an arrow above it, both seen from afar.
    if (!definition.checkpointOnCollision) return;
    engine::GameObject& arch = world.CreateObject("Arch", &point);
    arch.transform.SetLocalPosition({0.0f, -definition.size.y * 0.5f, 0.0f});
    // The arch rises from the volume's bottom to 1 m above its top, so a 5 m volume gets 6 m
    // posts.
    const float height = definition.size.y + 1.0f;
    for (const float side : {-0.5f, 0.5f}) {
        engine::GameObject& post = world.CreateObject("Post", &arch);
        post.transform.SetLocalPosition({side * definition.size.x, height * 0.5f, 0.0f});
        AddMeshRenderer(post, engine::MeshShape::Box, {kArchThickness, height, kArchThickness},
                        kCheckpointBlue, engine::MaterialKind::Glow);
    }
    engine::GameObject& bar = world.CreateObject("Bar", &arch);
    bar.transform.SetLocalPosition({0.0f, height, 0.0f});
    // The posts are centred on the volume's edges, so the bar needs one more thickness to reach
    // their outer faces: 8.35 m for a width of 8 m.
    AddMeshRenderer(bar, engine::MeshShape::Box,
                    {definition.size.x + kArchThickness, kArchThickness, kArchThickness}, kCheckpointBlue,
                    engine::MaterialKind::Glow);
    engine::GameObject& arrow = world.CreateObject("CheckpointArrow", &point);
    arrow.transform.SetLocalPosition({0.0f, definition.size.y * 0.5f + 3.0f, 0.0f});
    // A quarter turn about X swings local +Z to point straight down at the road.
    arrow.transform.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    AddMeshRenderer(arrow, engine::MeshShape::Arrow, {1.6f, 0.5f, 2.2f}, kCheckpointBlue,
                    engine::MaterialKind::Glow);
}

}  // namespace

CheckpointController* CheckpointFactory::Build(engine::World& world, engine::GameObject& level,
                                               const LevelDefinition& definition) {
    if (definition.checkpoints.empty()) return nullptr;
    engine::GameObject& chainObject = world.CreateObject("CheckpointController", &level);
    for (const CheckpointDefinition& point : definition.checkpoints) BuildPoint(world, chainObject, point);
    auto& chain = chainObject.AddComponent<CheckpointController>();
    // Has to follow the loop above, since the list is made from points that already exist.
    chain.RebuildCheckpointsList();
    return &chain;
}

}  // namespace trailbus
