/*
 * Builds a level's stops in two ways. Pick-ups and drop-offs put down a placer that refers to an
 * inactive template, and the template's stored function makes the full stop later through
 * BuildStop; the finish is built at once on its placed object. Both ways dress the bay with the
 * same StageLooks steps, yellow for stops and green for the finish, and hand the objects they
 * create to the trigger component on the stop. Positions are in the stop's own space, with the bay
 * centred on it and the door side at +X.
 */
#include "scenes/gameplay/BusStopFactory.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/level/InstiateDropObject.h"
#include "game/level/InstiateObject.h"
#include "game/level/TriggerParkingBusStop.h"
#include "game/level/TriggerParkingBusStopFinish.h"
#include "game/vehicle/EnableEffect.h"
#include "scenes/gameplay/AddMeshRenderer.h"
#include "scenes/gameplay/PlacedObject.h"
#include "scenes/gameplay/StageLooks.h"
#include "scenes/gameplay/YawRotation.h"
#include "scenes/ui/UiFactory.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

namespace trailbus {

namespace {

constexpr glm::vec4 kStopFloor{1.0f, 0.8f, 0.1f, 0.3f};
constexpr glm::vec4 kStopLines{1.0f, 0.85f, 0.15f, 1.0f};
constexpr glm::vec4 kStopMarker{1.0f, 0.8f, 0.1f, 1.0f};
constexpr glm::vec4 kFinishFloor{0.3f, 0.95f, 0.4f, 0.3f};
constexpr glm::vec4 kFinishGreen{0.25f, 0.95f, 0.35f, 1.0f};
constexpr glm::vec4 kShelterFrame{0.3f, 0.33f, 0.38f, 1.0f};
constexpr glm::vec4 kShelterRoof{0.15f, 0.45f, 0.75f, 1.0f};
constexpr glm::vec4 kSign{0.1f, 0.35f, 0.8f, 1.0f};

void Box(engine::World& world, engine::GameObject& parent, const char* name, glm::vec3 center, glm::vec3 size,
         glm::vec4 color) {
    engine::GameObject& part = world.CreateObject(name, &parent);
    part.transform.SetLocalPosition(center);
    AddMeshRenderer(part, engine::MeshShape::Box, size, color);
}

// A shelter beside the bay on the door side (+X): posts, a roof, a bench and the stop's sign.
void Shelter(engine::World& world, engine::GameObject& stop, const glm::vec3& bay) {
    engine::GameObject& shelter = world.CreateObject("Shelter", &stop);
    // The shelter stands 3.2 m beyond the bay's edge: for a bay 4 m wide its centre is at x = 5.2.
    // Its open side is -X, towards the bay, so the back panel goes at +X.
    shelter.transform.SetLocalPosition({bay.x * 0.5f + 3.2f, 0.0f, 2.0f});
    for (const float z : {-2.0f, 2.0f}) {
        // A box is placed by its centre, so a 2.5 m post needs y = 1.25 to stand on the ground; a
        // change of height needs half of it here.
        Box(world, shelter, "Post", {0.6f, 1.25f, z}, {0.12f, 2.5f, 0.12f}, kShelterFrame);
        Box(world, shelter, "Post", {-0.6f, 1.25f, z}, {0.12f, 2.5f, 0.12f}, kShelterFrame);
    }
    Box(world, shelter, "Roof", {0.0f, 2.55f, 0.0f}, {1.8f, 0.12f, 4.6f}, kShelterRoof);
    Box(world, shelter, "Back", {0.62f, 1.4f, 0.0f}, {0.05f, 1.8f, 4.0f}, {0.7f, 0.85f, 0.95f, 0.45f});
    Box(world, shelter, "Bench", {0.3f, 0.45f, 0.0f}, {0.45f, 0.08f, 3.0f}, kShelterFrame);
    Box(world, shelter, "SignPost", {-0.9f, 1.4f, 3.0f}, {0.08f, 2.8f, 0.08f}, kShelterFrame);
    Box(world, shelter, "Sign", {-0.9f, 2.6f, 3.0f}, {0.06f, 0.6f, 0.6f}, kSign);
}

}  // namespace

// Makes the stop without a parent, since it runs when the template is built and not while the
// level is laid out; placing the result is left to whoever asked for it. The trigger is added
// early and its references are filled in as the objects they point to come into being.
engine::GameObject& BusStopFactory::BuildStop(engine::World& world, const LevelObjectDefinition& object,
                                              bool pickUp) {
    const glm::vec3 bay = object.size;
    engine::GameObject& stop = world.CreateObject(object.name + "Stop");
    // The first two children by position: the view when the level starts at the stop, and the marker
    // hidden when the bus parks.
    StageLooks::Camera(world, stop, "StartCamera", {bay.x * 0.5f + 9.0f, 4.0f, -8.0f}, {0.0f, 1.5f, 1.0f},
                       -0.5f);
    StageLooks::Marker(world, stop, "StopMarker", bay, kStopMarker);
    auto& trigger = stop.AddComponent<TriggerParkingBusStop>();
    // Both flags come from the one argument, so a stop is exactly one of the two kinds.
    trigger.isPickup = pickUp;
    trigger.isDropOff = !pickUp;
    StageLooks::AddVolume(stop, bay);
    StageLooks::PaintBay(world, stop, bay, kStopFloor, kStopLines);
    StageLooks::LeadIn(world, stop, bay, object.stage.leadIn, kStopLines);
    StageLooks::StopEnd(world, stop, bay);
    StageLooks::AddApproach(world, stop, bay);
    trigger.playerPosition = StageLooks::BusSpot(world, stop);
    trigger.walkObject = world.CreateObject("walkObject", &stop);
    trigger.cam =
        StageLooks::Camera(world, stop, "cam", {bay.x * 0.5f + 7.5f, 3.2f, 9.0f}, {1.5f, 1.2f, 1.0f}, 0.0f);
    // Points keep the order of the definition, and their positions are relative to the stop, so
    // they follow it wherever it is placed. With no points the list stays empty.
    for (size_t i = 0; i < object.stage.spawnPoints.size(); ++i) {
        engine::GameObject& point = world.CreateObject(fmt::format("SpawnPoint{}", i), &stop);
        point.transform.SetLocalPosition(object.stage.spawnPoints[i]);
        point.transform.SetLocalRotation(YawRotation(-90.0f));  // facing the road
        trigger.civilianSpawnPoint.push_back(point);
    }
    Shelter(world, stop, bay);
    return stop;
}

// The template is switched off and carries no geometry of its own, only the function that makes a
// stop. Each call of that function builds a fresh one.
engine::GameObject& BusStopFactory::StopTemplate(engine::World& world, engine::GameObject& level,
                                                 const LevelObjectDefinition& object, bool pickUp) {
    engine::GameObject& original = world.CreateObject(object.name + "Template", &level);
    original.SetActive(false);
    // The definition is captured by value because the function runs after this call has returned,
    // when the caller's reference may no longer be valid.
    original.AddComponent<engine::ObjectTemplate>().build =
        [object, pickUp](engine::World& w) -> engine::GameObject& { return BuildStop(w, object, pickUp); };
    return original;
}

// The placer takes the level flow settings, completesLevel and autoStart, while the stop itself
// learns only that it is a pick-up. The template hangs under the level and not under the placer.
engine::GameObject& BusStopFactory::PickUp(engine::World& world, engine::GameObject& level,
                                           const LevelObjectDefinition& object) {
    engine::GameObject& placer = PlacedObject(world, level, object);
    auto& instantiate = placer.AddComponent<InstiateObject>();
    instantiate.Props = StopTemplate(world, level, object, true);
    instantiate.isCompleteLevel = object.stage.completesLevel;
    instantiate.IsAutoLoad = object.stage.autoStart;
    return placer;
}

engine::GameObject& BusStopFactory::DropOff(engine::World& world, engine::GameObject& level,
                                            const LevelObjectDefinition& object) {
    engine::GameObject& placer = PlacedObject(world, level, object);
    // A drop-off placer gets just its template; completesLevel and autoStart are read for pick-ups
    // alone.
    placer.AddComponent<InstiateDropObject>().Props = StopTemplate(world, level, object, false);
    return placer;
}

// Unlike the other two, this returns the stop itself and not a placer: the trigger, bay and banner
// exist as soon as the level is built.
engine::GameObject& BusStopFactory::Finish(engine::World& world, engine::GameObject& level,
                                           const LevelObjectDefinition& object) {
    const glm::vec3 bay = object.size;
    engine::GameObject& stop = PlacedObject(world, level, object);
    auto& finish = stop.AddComponent<TriggerParkingBusStopFinish>();
    finish.isSetArrow = object.stage.setArrow;
    StageLooks::AddVolume(stop, bay);
    StageLooks::PaintBay(world, stop, bay, kFinishFloor, kFinishGreen);
    StageLooks::LeadIn(world, stop, bay, object.stage.leadIn, kFinishGreen);
    StageLooks::StopEnd(world, stop, bay);
    StageLooks::AddApproach(world, stop, bay);
    // Kept by the trigger, so that it can reach the arrow without searching the children.
    finish.PointArrow = StageLooks::Marker(world, stop, "PointArrow", bay, kFinishGreen);

    // A banner over the bay's far end, gone with the arrow once the bus has arrived.
    engine::GameObject& banner = world.CreateObject("Model", &stop);
    // Half a metre past the end of the bay: z = 6.5 for a bay 12 m long. The gate is 1.5 m wider
    // than the bay, which leaves 0.75 m on either side of it.
    banner.transform.SetLocalPosition({0.0f, 0.0f, bay.z * 0.5f + 0.5f});
    AddMeshRenderer(banner, engine::MeshShape::Gate, {bay.x + 1.5f, bay.y + 1.0f, 0.6f}, glm::vec4(1.0f));
    auto& effect = stop.AddComponent<EnableEffect>();
    effect.Model.push_back(banner);

    // Its own gauge, where the HUD has its stop gauge, with a faint ring over the fill.
    UiFactory widgets(world);
    engine::Image& gauge = widgets.Picture(
        "image", stop, UiLayout::At({1.0f, 0.5f}, {-40.0f, -60.0f}, {140.0f, 140.0f}), "gauge", kFinishGreen);
    gauge.fillMethod = engine::FillMethod::Radial360;
    // Starts empty, as no parking progress has been made yet.
    gauge.SetFillAmount(0.0f);
    // The radial fill is set on the gauge alone, so this child shows the ring's full course
    // whatever the amount.
    widgets.Picture("Track", gauge.gameObject(), UiLayout::Fill(), "gauge", {1.0f, 1.0f, 1.0f, 0.25f});
    finish.image = gauge;
    return stop;
}

}  // namespace trailbus
