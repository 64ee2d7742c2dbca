#include "scenes/gameplay/CheckpointFactory.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/CheckpointController.h"
#include "scenes/gameplay/AddMeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

namespace trailbus {

namespace {

constexpr glm::vec4 kCheckpointBlue{0.2f, 0.75f, 1.0f, 1.0f};
constexpr float kRespawnAboveGround = 0.6f;  // the bus is dropped onto its wheels from here

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

void BuildPoint(engine::World& world, engine::GameObject& chain, const CheckpointDefinition& definition) {
    engine::GameObject& point = world.CreateObject("Checkpoint", &chain);
    point.transform.SetPosition(definition.pose.position);
    point.transform.SetRotation(Yaw(definition.pose.yaw));
    auto& volume = point.AddComponent<engine::BoxCollider>();
    volume.size = definition.size;
    volume.isTrigger = true;
    point.AddComponent<Checkpoint>().checkpointOnCollision = definition.checkpointOnCollision;

    // The first child: where a continue puts the bus once this point was reached.
    engine::GameObject& spot = world.CreateObject("RespawnSpot", &point);
    if (definition.respawn) {
        spot.transform.SetPosition(definition.respawn->position);
        spot.transform.SetRotation(Yaw(definition.respawn->yaw));
    } else {
        spot.transform.SetLocalPosition({0.0f, kRespawnAboveGround - definition.size.y * 0.5f, 0.0f});
    }

    // An arch over the road and an arrow above it, both seen from afar.
    engine::GameObject& arch = world.CreateObject("Arch", &point);
    arch.transform.SetLocalPosition({0.0f, -definition.size.y * 0.5f, 0.0f});
    AddMeshRenderer(arch, engine::MeshShape::Gate, {definition.size.x, definition.size.y + 1.0f, 0.5f},
                    kCheckpointBlue, engine::MaterialKind::Glow);
    engine::GameObject& arrow = world.CreateObject("CheckpointArrow", &point);
    arrow.transform.SetLocalPosition({0.0f, definition.size.y * 0.5f + 2.5f, 0.0f});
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
    chain.RebuildCheckpointsList();
    return &chain;
}

}  // namespace trailbus
