/*
 * Makes a river from a trigger box of water, a thin visible surface, a solid bed and two sloping
 * banks. The river object's origin lies on the water's surface, so depth goes down from y = 0 and
 * the banks rise above it. Build places the river and its water, then calls Solid for the bed and
 * Bank once for each side.
 */
#include "scenes/gameplay/RiverFactory.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/gameplay/AddMeshRenderer.h"
#include "scenes/gameplay/MovingGroundLooks.h"
#include "scenes/gameplay/PlacedObject.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace trailbus {

namespace {

using engine::MaterialKind;
using engine::MeshShape;

constexpr glm::vec4 kWhite{1.0f};
constexpr float kSurfaceThickness = 0.05f;

// The collider and the mesh share one size, so what is seen is what is driven on. `material` names
// the physics surface, separately from the look.
engine::GameObject& Solid(engine::World& world, engine::GameObject& parent, const char* name,
                          glm::vec3 center, glm::vec3 size, MaterialKind look, const char* material) {
    engine::GameObject& part = world.CreateObject(name, &parent);
    part.transform.SetLocalPosition(center);
    auto& box = part.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.material = material;
    AddMeshRenderer(part, MeshShape::Box, size, kWhite, look);
    return part;
}

// One bank on `side` (-1 left, 1 right): a slab whose top runs from the bed at the water's edge up
// and out to bankHeight above the surface.
void Bank(engine::World& world, engine::GameObject& river, const LevelObjectDefinition& object, float side) {
    const float halfWidth = object.size.x * 0.5f;
    // The bank climbs from the bed, not from the surface. With depth 2, bankHeight 1 and bankWidth
    // 4 the rise is 3 and the slab is hypot(4, 3) = 5 long.
    const float rise = object.bankHeight + object.size.y;
    const float slope = std::atan2(rise, object.bankWidth);
    const glm::vec3 size{std::hypot(object.bankWidth, rise), RiverFactory::kBankThickness, object.size.z};
    const glm::vec3 topMiddle{side * (halfWidth + object.bankWidth * 0.5f),
                              (object.bankHeight - object.size.y) * 0.5f, 0.0f};
    // The direction square to the slab's top. Going half the thickness back along it from the
    // top's middle gives the slab's centre, so the top edge meets the bed exactly and the
    // thickness goes underground.
    const glm::vec3 up{-side * std::sin(slope), std::cos(slope), 0.0f};
    engine::GameObject& bank = Solid(world, river, side < 0.0f ? "LeftBank" : "RightBank",
                                     topMiddle - up * (size.y * 0.5f), size, MaterialKind::Dirt, "dirt");
    // Must use the same angle as `up`. The sign of `side` mirrors it, so both banks rise away from
    // the water.
    bank.transform.SetLocalRotation(glm::angleAxis(side * slope, glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace

engine::GameObject& RiverFactory::Build(engine::World& world, engine::GameObject& level,
                                        const LevelObjectDefinition& object) {
    engine::GameObject& river = PlacedObject(world, level, object);
    river.tag = "water";
    const glm::vec3 size = object.size;

    auto& water = river.AddComponent<engine::BoxCollider>();
    water.size = size;
    // Lowered by half the depth so that the box's top is the surface and its bottom the bed.
    water.center = {0.0f, -size.y * 0.5f, 0.0f};
    // A trigger reports what enters but does not hold it up, so vehicles sink through to the solid
    // bed.
    water.isTrigger = true;
    water.material = "Water";
    MovingGroundLooks::Flow(
        river, AddMeshRenderer(river, MeshShape::Box, {size.x, kSurfaceThickness, size.z}, kWhite,
                               MaterialKind::Water, {0.0f, -kSurfaceThickness * 0.5f, 0.0f}));

    Solid(world, river, "Bed", {0.0f, -size.y - kBedThickness * 0.5f, 0.0f}, {size.x, kBedThickness, size.z},
          MaterialKind::Mud, "mud");
    Bank(world, river, object, -1.0f);
    Bank(world, river, object, 1.0f);
    return river;
}

}  // namespace trailbus
