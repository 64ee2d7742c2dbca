/*
 * Builds a fuel station as one placed object with the pump, canopy, hose, attendant and camera as
 * its children. The FuelStation component is added first and then handed references to the parts
 * it works with: the bus's spot, the camera, the hose and the attendant's animator. Positions are
 * local to the station, and the pump side is worked out from the bay's size, so a wider bay pushes
 * the island, pump, hose and attendant outwards together.
 */
#include "scenes/gameplay/FuelStationFactory.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/level/FuelStation.h"
#include "scenes/gameplay/AddMeshRenderer.h"
#include "scenes/gameplay/PersonFigure.h"
#include "scenes/gameplay/PlacedObject.h"
#include "scenes/gameplay/StageLooks.h"
#include "scenes/gameplay/YawRotation.h"

#include <glm/gtc/quaternion.hpp>

namespace trailbus {

namespace {

constexpr glm::vec4 kBayFloor{1.0f, 0.45f, 0.1f, 0.25f};
constexpr glm::vec4 kBayLines{1.0f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 kPumpRed{0.85f, 0.15f, 0.12f, 1.0f};
constexpr glm::vec4 kHose{0.08f, 0.08f, 0.09f, 1.0f};
constexpr glm::vec4 kCanopy{0.92f, 0.92f, 0.9f, 1.0f};
constexpr glm::vec4 kCanopyPost{0.55f, 0.56f, 0.6f, 1.0f};

// Adds a renderer but no collider of its own, so the boxes made here are scenery. The size goes to
// the renderer and the transform is left unscaled.
void Box(engine::World& world, engine::GameObject& parent, const char* name, glm::vec3 center, glm::vec3 size,
         glm::vec4 color) {
    engine::GameObject& part = world.CreateObject(name, &parent);
    part.transform.SetLocalPosition(center);
    AddMeshRenderer(part, engine::MeshShape::Box, size, color);
}

PersonLook AttendantLook() {
    PersonLook look;
    look.shirt = {0.9f, 0.4f, 0.08f};
    look.trousers = {0.15f, 0.2f, 0.32f};
    look.headwear = PersonLook::Headwear::Cap;
    look.headwearColor = {0.85f, 0.15f, 0.12f};
    return look;
}

}  // namespace

engine::GameObject& FuelStationFactory::Build(engine::World& world, engine::GameObject& level,
                                              const LevelObjectDefinition& object) {
    const glm::vec3 bay = object.size;
    engine::GameObject& station = PlacedObject(world, level, object);
    auto& fuel = station.AddComponent<FuelStation>();
    fuel.isLevelComplete = object.stage.completesLevel;
    StageLooks::AddVolume(station, bay);
    StageLooks::PaintBay(world, station, bay, kBayFloor, kBayLines);
    StageLooks::LeadIn(world, station, bay, object.stage.leadIn, kBayLines);
    StageLooks::StopEnd(world, station, bay);
    StageLooks::AddApproach(world, station, bay);
    fuel.playerPosition = StageLooks::BusSpot(world, station);
    fuel.Camera = StageLooks::Camera(world, station, "Camera", {bay.x * 0.5f + 8.0f, 3.5f, -9.0f},
                                     {1.5f, 1.2f, -2.0f}, 0.5f);

    // The pump on the island beside the bay's rear half, under a canopy over the island and the
    // bay's door-side edge: the chase camera behind the bus passes beside it, not through it.
    const float islandX = bay.x * 0.5f + 1.2f;
    // The slab is 0.2 high and centred at 0.1, so its top lies at 0.2, the height at which the
    // pump and attendant are placed. Along Z it runs from -4.5 to 0.5, which takes in both of
    // them.
    Box(world, station, "Island", {islandX, 0.1f, -2.0f}, {1.2f, 0.2f, 5.0f}, kCanopyPost);
    engine::GameObject& pump = world.CreateObject("Pump", &station);
    pump.transform.SetLocalPosition({islandX, 0.2f, -2.5f});
    pump.transform.SetLocalRotation(YawRotation(-90.0f));
    AddMeshRenderer(pump, engine::MeshShape::FuelPump, {0.9f, 1.9f, 0.7f}, kPumpRed);
    for (const float z : {-bay.z * 0.4f, bay.z * 0.4f})
        Box(world, station, "CanopyPost", {islandX + 0.4f, 2.5f, z}, {0.25f, 5.0f, 0.25f}, kCanopyPost);
    // It reaches 0.8 over the bay's edge: with a bay 4 wide, islandX is 3.2 and the roof spans x
    // from 1.2 to 4.8. Its underside, at 4.95, overlaps the 5.0 high posts slightly, so no gap
    // shows.
    Box(world, station, "Canopy", {islandX - 0.2f, 5.1f, 0.0f}, {3.6f, 0.3f, bay.z * 0.9f}, kCanopy);

    // The hose from the pump to the bus's flank, shown once fuelling starts.
    engine::GameObject& hose = world.CreateObject("fuelObj", &station);
    // Level with the pump along Z. Being 1.2 long, it runs from 0.3 inside the bay's edge to 0.3
    // short of the pump's centre; moving the pump means moving this too.
    hose.transform.SetLocalPosition({islandX - 0.9f, 1.1f, -2.5f});
    AddMeshRenderer(hose, engine::MeshShape::Box, {1.2f, 0.08f, 0.08f}, kHose);
    hose.SetActive(false);
    fuel.fuelObj = hose;

    engine::GameObject& attendant = PersonFigure::Build(world, "fuelGuy", AttendantLook(), &station);
    attendant.transform.SetLocalPosition({islandX - 0.1f, 0.2f, -1.2f});
    attendant.transform.SetLocalRotation(YawRotation(-90.0f));  // facing the bay
    fuel.fuelGuy = attendant.AddComponent<engine::Animator>();
    return station;
}

}  // namespace trailbus
