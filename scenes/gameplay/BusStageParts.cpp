/*
 * Builds two additions to a bus model out of plain boxes: a sliding door leaf and flat figures in
 * the side windows. Both read their places as fractions of the bus's size, so they scale with the
 * body, and then subtract the position of the object they hang under, because children are placed
 * in their parent's space. The two calls share no state; moving the leaf is left to a
 * ParameterPose that follows the door's animator.
 */
#include "scenes/gameplay/BusStageParts.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParameterPose.h"
#include "engine/core/World.h"
#include "scenes/gameplay/AddMeshRenderer.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

// Where the bus model has its doorway and windows, as fractions of the body's size.
constexpr float kSideFace = 0.504f;  // of the width: the outside of the side windows and the door
constexpr float kDoorCentreY = 0.6f;
constexpr float kDoorHeight = 0.56f;
constexpr float kDoorCentreZ = 0.385f;
constexpr float kDoorWidth = 0.1f;
constexpr float kWindowCentreY = 0.77f;
constexpr float kWindowHeight = 0.2f;
constexpr float kFirstWindowZ = -0.40f;
constexpr float kWindowStep = 0.145f;
constexpr int kWindows = 5;
constexpr glm::vec4 kDoorGlass{0.3f, 0.4f, 0.5f, 1.0f};
constexpr float kLeafThickness = 0.05f;
constexpr float kSilhouetteThickness = 0.006f;

glm::vec4 Paint(const glm::vec3& rgb) {
    return {rgb, 1.0f};
}

void Flat(engine::World& world, engine::GameObject& parent, const char* name, glm::vec3 center,
          glm::vec3 size, glm::vec4 color) {
    engine::GameObject& part = world.CreateObject(name, &parent);
    part.transform.SetLocalPosition(center);
    AddMeshRenderer(part, engine::MeshShape::Box, size, color);
}

}  // namespace

void BusStageParts::DoorLeaf(engine::World& world, engine::GameObject& door, const BusDefinition& bus) {
    const glm::vec3 size = bus.size;
    // In the door object's own space, which sits at the bus's doorPosition.
    const glm::vec3 closed =
        glm::vec3(kSideFace * size.x + kLeafThickness * 0.5f, kDoorCentreY * size.y, kDoorCentreZ * size.z) -
        bus.doorPosition;
    engine::GameObject& leaf = world.CreateObject("DoorLeaf", &door);
    leaf.transform.SetLocalPosition(closed);
    AddMeshRenderer(leaf, engine::MeshShape::Box, {kLeafThickness, kDoorHeight * size.y, kDoorWidth * size.z},
                    kDoorGlass);
    auto& pose = leaf.AddComponent<engine::ParameterPose>();
    // The door must have its Animator before this call, since it is looked up once, here.
    pose.animator = door.GetComponent<engine::Animator>();
    pose.parameter = "open";
    pose.closedPosition = closed;
    // Open is 0.075 m further out, so the leaf clears the side, and 1.05 leaf widths back: on a 10
    // m bus the 1 m leaf travels 1.05 m towards -Z and uncovers the whole doorway.
    pose.openPosition = closed + glm::vec3(kLeafThickness * 1.5f, 0.0f, -kDoorWidth * size.z * 1.05f);
    pose.secondsToMove = 0.7f;
}

void BusStageParts::WindowPassengers(engine::World& world, engine::GameObject& group,
                                     const BusDefinition& bus, const std::vector<PersonLook>& looks) {
    // Besides having nobody to draw, an empty list would make the modulo below divide by zero.
    if (looks.empty()) return;
    const glm::vec3 size = bus.size;
    const glm::vec3 origin = bus.seatedPassengersPosition;
    // The sill is at 0.77 - 0.1 = 0.67 of the height, 2.01 m up on a 3 m bus.
    const float windowBottom = (kWindowCentreY - kWindowHeight * 0.5f) * size.y;
    size_t next = 0;
    for (const float side : {-1.0f, 1.0f}) {
        for (int window = 0; window < kWindows; ++window) {
            // The counter runs on across both sides, so 0 to 4 sit at -X and 5 to 9 at +X; with
            // three looks the +X side starts with look 2.
            const PersonLook& look = looks[next++ % looks.size()];
            // Seated a little off the window's middle, the head and shoulders above the sill.
            const float z =
                (kFirstWindowZ + kWindowStep * static_cast<float>(window)) * size.z + 0.15f * side;
            // One thickness outside the glass leaves a 3 mm gap behind the figure, which keeps the
            // two surfaces from flickering.
            const float x = side * (kSideFace * size.x + kSilhouetteThickness);
            engine::GameObject& person = world.CreateObject(fmt::format("Seated{}", next - 1), &group);
            person.transform.SetLocalPosition(glm::vec3(x, windowBottom, z) - origin);
            const glm::vec3 flat{kSilhouetteThickness, 0.0f, 0.0f};
            Flat(world, person, "Shoulders", {0.0f, 0.08f, 0.0f}, flat + glm::vec3(0.0f, 0.16f, 0.5f),
                 Paint(look.shirt));
            Flat(world, person, "Head", {0.0f, 0.3f, 0.0f}, flat + glm::vec3(0.0f, 0.26f, 0.22f),
                 Paint(look.skin));
            const bool hardHat = look.headwear == PersonLook::Headwear::HardHat;
            Flat(world, person, hardHat ? "HardHat" : "Hair", {0.0f, 0.45f, 0.0f},
                 flat + glm::vec3(0.0f, 0.07f, hardHat ? 0.28f : 0.23f),
                 Paint(hardHat ? look.headwearColor : look.hair));
        }
    }
}

}  // namespace trailbus
