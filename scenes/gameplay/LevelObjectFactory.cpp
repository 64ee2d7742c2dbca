/*
 * Turns one level object definition into live scene objects. Build finds the row of the kind table
 * that matches, calls its builder, then passes the result to LevelObjectLooks to be drawn. The
 * builders in this file add colliders, tags and empty child objects; the other kinds go to
 * factories of their own with the same signature. The child names given here, such as "Arrow",
 * "Roof" and "Heightfield", are what LevelObjectLooks searches for afterwards, so a renamed child
 * would lose its picture without an error.
 */
#include "scenes/gameplay/LevelObjectFactory.h"

#include "definitions/LevelObjectKinds.h"
#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightfieldCollider.h"
#include "game/vehicle/EnableEffect.h"
#include "scenes/gameplay/BridgeFactory.h"
#include "scenes/gameplay/BusStopFactory.h"
#include "scenes/gameplay/CutsceneFactory.h"
#include "scenes/gameplay/FuelStationFactory.h"
#include "scenes/gameplay/GuardRailFactory.h"
#include "scenes/gameplay/HazardFactory.h"
#include "scenes/gameplay/LevelObjectLooks.h"
#include "scenes/gameplay/ObjectiveFactory.h"
#include "scenes/gameplay/ObstacleLooks.h"
#include "scenes/gameplay/ParkingZoneFactory.h"
#include "scenes/gameplay/PlacedObject.h"
#include "scenes/gameplay/RiverFactory.h"
#include "scenes/gameplay/YawRotation.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>

namespace trailbus {

namespace {

// LevelObjectLooks draws the walls and roof with its own 0.5, so both values must change together
// or the picture no longer fits the colliders.
constexpr float kWallThickness = 0.5f;
// A cone's trigger reaches this much beyond its solid shape, so the bus touches the trigger before
// it pushes against the cone.
constexpr float kConeTriggerMargin = 0.3f;

// Places the object and gives it its kind's tag. A kind with an empty tag leaves the object's tag
// as PlacedObject set it.
engine::GameObject& Place(engine::World& world, engine::GameObject& level,
                          const LevelObjectDefinition& object) {
    engine::GameObject& node = PlacedObject(world, level, object);
    if (const std::string_view tag = LevelObjectKinds::Of(object.kind).tag; !tag.empty()) node.tag = tag;
    return node;
}

// Returns the new collider so that a caller can set its material or friction in the same
// statement. The size is the full extent, not half of it.
engine::BoxCollider& AddBox(engine::GameObject& node, glm::vec3 size, bool trigger) {
    auto& box = node.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

// Adds no collider, so the object serves only as a named and tagged pose.
engine::GameObject& Marker(engine::World& world, engine::GameObject& level,
                           const LevelObjectDefinition& object) {
    return Place(world, level, object);
}

// The box lies around the object's own origin, so that origin is the centre of the volume and the
// ground is half of size.y below it.
engine::GameObject& Trigger(engine::World& world, engine::GameObject& level,
                            const LevelObjectDefinition& object) {
    engine::GameObject& node = Place(world, level, object);
    AddBox(node, object.size, true);
    return node;
}

// A volume whose surface is water, which the bus's spray reacts to.
engine::GameObject& Water(engine::World& world, engine::GameObject& level,
                          const LevelObjectDefinition& object) {
    engine::GameObject& node = Place(world, level, object);
    AddBox(node, object.size, true).material = "Water";
    return node;
}

// The finish volume with its marker: an arrow above it and a gate model, hidden once it is passed.
engine::GameObject& Finish(engine::World& world, engine::GameObject& level,
                           const LevelObjectDefinition& object) {
    engine::GameObject& node = Trigger(world, level, object);
    engine::GameObject& arrow = world.CreateObject("Arrow", &node);
    // Measured from the volume's centre: a volume 4 high puts the arrow at 2 + 2 = 4, which is 2
    // above its top.
    arrow.transform.SetLocalPosition({0.0f, object.size.y * 0.5f + 2.0f, 0.0f});
    engine::GameObject& model = world.CreateObject("Model", &node);
    // The effect gets both children while they are still empty; LevelObjectLooks adds their
    // renderers once this builder has returned.
    auto& effect = node.AddComponent<EnableEffect>();
    effect.Arrow = arrow;
    effect.Model.push_back(model);
    return node;
}

// A solid obstacle inside a slightly larger trigger; both carry the object's tag "cone".
engine::GameObject& Cone(engine::World& world, engine::GameObject& level,
                         const LevelObjectDefinition& object) {
    engine::GameObject& node = Place(world, level, object);
    AddBox(node, object.size, false);
    // The margin counts twice because the box grows from its centre: a cone 1.0 wide gets a
    // trigger 1.6 wide, 0.3 more on each side.
    AddBox(node, object.size + glm::vec3(2.0f * kConeTriggerMargin), true);
    return node;
}

// Built as a cone is, and drawn as its model.
engine::GameObject& Obstacle(engine::World& world, engine::GameObject& level,
                             const LevelObjectDefinition& object) {
    engine::GameObject& node = Cone(world, level, object);
    // LevelObjectLooks does nothing for this kind, so the obstacle has to be dressed here.
    ObstacleLooks::Dress(world, node, object);
    return node;
}

// Two walls and a roof along the tunnel's length, and at each end a trigger "Tunnel": the bus
// enters one on the way in and the other on the way out, which lowers and raises its camera.
engine::GameObject& Tunnel(engine::World& world, engine::GameObject& level,
                           const LevelObjectDefinition& object) {
    // PlacedObject is called directly, not through Place, so the parent takes no tag from the kind
    // table; the tag belongs on the two end triggers.
    engine::GameObject& node = PlacedObject(world, level, object);
    const glm::vec3 size = object.size;
    // Positions are local to the tunnel's object, so its pose carries all the parts along. The
    // trigger flag decides both the collider's mode and the tag, which keeps walls and roof from
    // being taken for an entrance.
    const auto part = [&](const char* name, glm::vec3 center, glm::vec3 partSize, bool trigger) {
        engine::GameObject& child = world.CreateObject(name, &node);
        child.transform.SetLocalPosition(center);
        if (trigger) child.tag = "Tunnel";
        // a bus that scrapes a wall slides along it rather than being held
        AddBox(child, partSize, trigger).friction = 0.0f;
    };
    // The walls stand outside the clear width. For size.x = 8 the centre is at 4.25 and the inner
    // face at 4.0, so the full 8 stays free. Heights are counted from the tunnel's origin, which
    // is therefore at floor level and not at the centre.
    const float wallX = (size.x + kWallThickness) * 0.5f;
    part("LeftWall", {-wallX, size.y * 0.5f, 0.0f}, {kWallThickness, size.y, size.z}, false);
    part("RightWall", {wallX, size.y * 0.5f, 0.0f}, {kWallThickness, size.y, size.z}, false);
    // Rests on top of both walls and covers their thickness: a clear width of 8 gives a roof 9
    // wide, with its underside at size.y.
    part("Roof", {0.0f, size.y + kWallThickness * 0.5f, 0.0f},
         {size.x + 2.0f * kWallThickness, kWallThickness, size.z}, false);
    // Keeps each trigger inside the tunnel with its outer face flush with the end. A length of 40
    // and a depth of 4 give 18, so the exit trigger reaches from 16 to 20.
    const float endZ = (size.z - object.triggerDepth) * 0.5f;
    const glm::vec3 triggerSize{size.x, size.y, object.triggerDepth};
    part("TunnelEntrance", {0.0f, size.y * 0.5f, -endZ}, triggerSize, true);
    part("TunnelExit", {0.0f, size.y * 0.5f, endZ}, triggerSize, true);
    return node;
}

// The heightfield's grid starts at its collider object's origin; that object sits at the near
// left corner and is scaled so the grid spans the definition's size, with heights given as
// fractions of size.y.
void AddHeightfield(engine::World& world, engine::GameObject& node, const LevelObjectDefinition& object) {
    // Needs at least two rows and two columns: front() requires a first row, and the scale below
    // divides by one less than each count. The first row sets the column count, so every other row
    // must be just as long.
    const int rows = static_cast<int>(object.heights.size());
    const int columns = static_cast<int>(object.heights.front().size());
    engine::GameObject& grid = world.CreateObject("Heightfield", &node);
    grid.transform.SetLocalPosition({-object.size.x * 0.5f, 0.0f, -object.size.z * 0.5f});
    // There is one cell fewer than there are heights. Five columns over a size.x of 20 make four
    // cells, hence a scale of 5; a height of 0.5 with size.y = 6 stands 3 above the base.
    grid.transform.SetLocalScale({object.size.x / static_cast<float>(columns - 1), object.size.y,
                                  object.size.z / static_cast<float>(rows - 1)});
    auto& field = grid.AddComponent<engine::HeightfieldCollider>();
    field.columns = columns;
    field.rows = rows;
    field.cellSize = 1.0f;
    field.material = object.material;
    // Rows are joined end to end, so the height at row r and column c lands at index r * columns +
    // c.
    for (const auto& row : object.heights) field.heights.insert(field.heights.end(), row.begin(), row.end());
}

// Box and ramp carry their collider on the object itself, while a heightfield puts it on a child
// that can be shifted and scaled without affecting the object.
engine::GameObject& Terrain(engine::World& world, engine::GameObject& level,
                            const LevelObjectDefinition& object) {
    engine::GameObject& node = Place(world, level, object);
    switch (object.shape) {
        case TerrainShape::Box:
            AddBox(node, object.size, false).material = object.material;
            break;
        // This replaces the rotation that Place left, so the yaw has to be applied again. The
        // right-hand factor acts first: the box is pitched about its own x axis and then turned. A
        // positive angle about x would lower +z, hence the minus sign.
        case TerrainShape::Ramp:
            // Positive pitch lifts the far (+z) end.
            node.transform.SetLocalRotation(
                YawRotation(object.pose.yaw) *
                glm::angleAxis(glm::radians(-object.pitch), glm::vec3(1.0f, 0.0f, 0.0f)));
            AddBox(node, object.size, false).material = object.material;
            break;
        case TerrainShape::Heightfield:
            AddHeightfield(world, node, object);
            break;
    }
    return node;
}

using Builder = engine::GameObject& (*)(engine::World&, engine::GameObject&, const LevelObjectDefinition&);

// One row of the table: a kind and the function that builds it.
struct KindBuilder {
    LevelObjectKind kind;
    Builder build;
};

// Each kind has one row, so the order of rows does not affect the result. The array's length is
// written out: a new kind needs both a row and a higher count, since a count raised alone leaves a
// zeroed row with a null builder.
constexpr std::array<KindBuilder, 30> kBuilders{{
    {LevelObjectKind::StartPoint, &Marker},
    {LevelObjectKind::Finish, &Finish},
    {LevelObjectKind::FallZone, &Trigger},
    {LevelObjectKind::Coin, &Trigger},
    {LevelObjectKind::Cone, &Cone},
    {LevelObjectKind::Mud, &Trigger},
    {LevelObjectKind::Water, &Water},
    {LevelObjectKind::Tunnel, &Tunnel},
    {LevelObjectKind::Boost, &Trigger},
    {LevelObjectKind::Terrain, &Terrain},
    {LevelObjectKind::PickUpStop, &BusStopFactory::PickUp},
    {LevelObjectKind::DropOffStop, &BusStopFactory::DropOff},
    {LevelObjectKind::FinishStop, &BusStopFactory::Finish},
    {LevelObjectKind::ParkingZone, &ParkingZoneFactory::Build},
    {LevelObjectKind::FuelStation, &FuelStationFactory::Build},
    {LevelObjectKind::LandslideWarning, &HazardFactory::LandslideWarning},
    {LevelObjectKind::FallingRocks, &HazardFactory::FallingRocks},
    {LevelObjectKind::Gate, &HazardFactory::Gate},
    {LevelObjectKind::ScriptedPause, &HazardFactory::ScriptedPause},
    {LevelObjectKind::Cutscene, &CutsceneFactory::Cutscene},
    {LevelObjectKind::PhotoSpot, &CutsceneFactory::PhotoSpot},
    {LevelObjectKind::TowStage, &HazardFactory::TowStage},
    {LevelObjectKind::ObjectiveMarker, &ObjectiveFactory::Marker},
    {LevelObjectKind::ObjectiveTarget, &ObjectiveFactory::Target},
    {LevelObjectKind::CameraView, &CutsceneFactory::CameraView},
    {LevelObjectKind::Intro, &CutsceneFactory::Intro},
    {LevelObjectKind::Obstacle, &Obstacle},
    {LevelObjectKind::Bridge, &BridgeFactory::Build},
    {LevelObjectKind::River, &RiverFactory::Build},
    {LevelObjectKind::GuardRail, &GuardRailFactory::Build},
}};

}  // namespace

engine::GameObject& LevelObjectFactory::Build(engine::World& world, engine::GameObject& level,
                                              const LevelObjectDefinition& object) {
    for (const KindBuilder& entry : kBuilders) {
        if (entry.kind != object.kind) continue;
        engine::GameObject& node = entry.build(world, level, object);
        // Dressing must follow building, because it looks up the children that the builder has
        // just made.
        LevelObjectLooks::Dress(node, object);
        return node;
    }
    // No object can be returned from here, so this relies on AssertFailed not coming back.
    engine::AssertFailed("a level object kind has no builder in LevelObjectFactory", __FILE__, __LINE__);
}

}  // namespace trailbus
