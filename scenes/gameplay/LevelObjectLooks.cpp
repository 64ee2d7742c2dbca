/*
 * Adds the renderers to an object whose colliders and children are already in place. Dress chooses
 * by kind: some kinds are drawn on the node or on children found by name, mud and water are passed
 * to MovingGroundLooks, and the others are left alone because they show nothing or were dressed
 * while being built. A child that cannot be found is skipped, so the object still works but that
 * part has no picture.
 */
#include "scenes/gameplay/LevelObjectLooks.h"

#include "engine/core/World.h"
#include "game/ui/Aniamtion.h"
#include "scenes/gameplay/AddMeshRenderer.h"
#include "scenes/gameplay/MovingGroundLooks.h"

#include <algorithm>

namespace trailbus {

namespace {

using engine::MaterialKind;
using engine::MeshShape;

constexpr glm::vec4 kCoinGold{1.0f, 0.78f, 0.15f, 1.0f};
constexpr glm::vec4 kConeOrange{1.0f, 0.45f, 0.1f, 1.0f};
constexpr glm::vec4 kFinishGreen{0.25f, 0.95f, 0.35f, 1.0f};
constexpr glm::vec4 kBoostCyan{0.2f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 kConcrete{0.62f, 0.62f, 0.64f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
constexpr float kLaneThickness = 0.03f;
constexpr float kLaneDashSpeed = -0.5f;  // repeats of the road's picture a second

// Picks the picture from the same material name that the collider carries. The match is exact, and
// any other name, an empty one included, is drawn as grass.
MaterialKind Surface(const std::string& material) {
    if (material == "road") return MaterialKind::Road;
    if (material == "dirt") return MaterialKind::Dirt;
    if (material == "mud") return MaterialKind::Mud;
    return MaterialKind::Grass;
}

void Terrain(engine::GameObject& node, const LevelObjectDefinition& object) {
    if (object.shape == TerrainShape::Heightfield) {
        // Drawn at unit size because the grid child is already scaled to the definition's size;
        // passing object.size here would apply it twice.
        if (engine::GameObject* grid = node.Find("Heightfield"))
            AddMeshRenderer(*grid, MeshShape::Heightfield, glm::vec3(1.0f), kWhite, Surface(object.material));
        return;
    }
    AddMeshRenderer(node, MeshShape::Box, object.size, kWhite, Surface(object.material));
}

void Finish(engine::GameObject& node, const LevelObjectDefinition& object) {
    if (engine::GameObject* arrow = node.Find("Arrow"))
        AddMeshRenderer(*arrow, MeshShape::Arrow, {1.5f, 0.5f, 2.0f}, kFinishGreen, MaterialKind::Glow);
    if (engine::GameObject* model = node.Find("Model")) {
        // The gate stands on the ground across the finish, the volume's centre being above it.
        model->transform.SetLocalPosition({0.0f, -object.size.y * 0.5f, 0.0f});
        // Slightly larger than the volume, so the posts stand outside it: a finish 10 wide and 5
        // high gets a gate of 11 by 6.5.
        AddMeshRenderer(*model, MeshShape::Gate, {object.size.x + 1.0f, object.size.y + 1.5f, 0.6f}, kWhite);
    }
}

// A glowing arrow over a lane whose dashes run forward through the pad.
void BoostPad(engine::GameObject& node, glm::vec3 size) {
    // Lowered from the volume's centre to just above its bottom: for a pad 2 high the offset is -1
    // + 0.1 = -0.9.
    AddMeshRenderer(node, MeshShape::Arrow, {2.0f, 0.2f, 3.0f}, kBoostCyan, MaterialKind::Glow,
                    {0.0f, -size.y * 0.5f + 0.1f, 0.0f});
    // The lane is a child with its own renderer, so the scrolling affects the dashes and not the
    // arrow. Raising it by half its thickness rests its underside on the volume's bottom.
    engine::GameObject& lane = node.world().CreateObject("Lane", &node);
    lane.transform.SetLocalPosition({0.0f, -size.y * 0.5f + kLaneThickness * 0.5f, 0.0f});
    auto& dashes = lane.AddComponent<Aniamtion>();
    // The width is capped at 3, so a pad 5 wide shows a lane of 3 and a pad 2 wide a lane of 2.
    // The length always follows the pad.
    dashes.rend = AddMeshRenderer(lane, MeshShape::Box, {std::min(size.x, 3.0f), kLaneThickness, size.z},
                                  kBoostCyan, MaterialKind::Road);
    dashes.scrollSpeed = kLaneDashSpeed;
}

void Tunnel(engine::GameObject& node, const LevelObjectDefinition& object) {
    const glm::vec3 size = object.size;
    // Must equal kWallThickness in LevelObjectFactory.cpp, which sizes the colliders that these
    // boxes cover.
    const float wall = 0.5f;
    // The builder has already positioned the parts, so only their sizes are given here.
    for (const char* side : {"LeftWall", "RightWall"}) {
        if (engine::GameObject* part = node.Find(side))
            AddMeshRenderer(*part, MeshShape::Box, {wall, size.y, size.z}, kConcrete);
    }
    if (engine::GameObject* roof = node.Find("Roof"))
        AddMeshRenderer(*roof, MeshShape::Box, {size.x + 2.0f * wall, wall, size.z}, kConcrete);
}

}  // namespace

// The switch lists the kinds without a default, which lets a compiler warn about a new kind that
// has no case. Such a kind would simply stay undrawn.
void LevelObjectLooks::Dress(engine::GameObject& node, const LevelObjectDefinition& object) {
    switch (object.kind) {
        case LevelObjectKind::Terrain:
            Terrain(node, object);
            break;
        case LevelObjectKind::Finish:
            Finish(node, object);
            break;
        case LevelObjectKind::Tunnel:
            Tunnel(node, object);
            break;
        case LevelObjectKind::Coin:
            // The coin's picture has a fixed size; the definition's size affects only its trigger.
            AddMeshRenderer(node, MeshShape::Coin, {1.0f, 1.0f, 0.15f}, kCoinGold);
            break;
        case LevelObjectKind::Cone:
            // The offset brings the mesh down from the centre of the box to its bottom, by 0.5 for
            // a cone 1.0 high.
            AddMeshRenderer(node, MeshShape::TrafficCone, object.size, kConeOrange, MaterialKind::Flat,
                            {0.0f, -object.size.y * 0.5f, 0.0f});
            break;
        case LevelObjectKind::Mud:
            MovingGroundLooks::Mud(node, object.size);
            break;
        case LevelObjectKind::Water:
            MovingGroundLooks::Water(node, object.size);
            break;
        case LevelObjectKind::Boost:
            BoostPad(node, object.size);
            break;
        // These kinds work through their pose or trigger alone.
        case LevelObjectKind::StartPoint:
        case LevelObjectKind::FallZone:
            break;  // nothing to see
        case LevelObjectKind::PickUpStop:
        case LevelObjectKind::DropOffStop:
        case LevelObjectKind::FinishStop:
        case LevelObjectKind::ParkingZone:
        case LevelObjectKind::FuelStation:
            break;  // their factories dress the stages as they build them
        case LevelObjectKind::LandslideWarning:
        case LevelObjectKind::FallingRocks:
        case LevelObjectKind::Gate:
        case LevelObjectKind::ScriptedPause:
        case LevelObjectKind::Cutscene:
        case LevelObjectKind::PhotoSpot:
        case LevelObjectKind::TowStage:
        case LevelObjectKind::ObjectiveMarker:
        case LevelObjectKind::ObjectiveTarget:
        case LevelObjectKind::CameraView:
        case LevelObjectKind::Intro:
            break;  // dressed by the hazard, cutscene and objective factories
        case LevelObjectKind::Obstacle:
        case LevelObjectKind::Bridge:
        case LevelObjectKind::River:
        case LevelObjectKind::GuardRail:
            break;  // dressed by their builders, which add the parts they are made of
    }
}

}  // namespace trailbus
