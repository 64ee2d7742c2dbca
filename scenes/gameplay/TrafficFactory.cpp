/*
 * Builds road traffic in two steps that meet in the level's object tree. BuildLanes lays lane
 * objects with their points under the level; BuildSpawner then collects the lanes it finds there
 * and gives them to the spawner with a car limit and one template per paint. A template holds a
 * function that calls BuildCar when it is run, so setting up the spawner builds no car itself.
 * BuildCar dresses a car in boxes, lamps and wheels around the vehicle that TrafficCarKit adds.
 */
#include "scenes/gameplay/TrafficFactory.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/traffic/TrafficCarKit.h"
#include "engine/traffic/TrafficLane.h"
#include "engine/traffic/TrafficSpawner.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameObjectsContainer.h"
#include "scenes/gameplay/AddMeshRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace trailbus {

namespace {

// Each entry becomes one car template. The array's size must follow the list: a size of 5 with
// four entries would add a black car.
constexpr std::array<glm::vec3, 4> kPaints{{
    {0.78f, 0.12f, 0.1f},
    {0.15f, 0.32f, 0.72f},
    {0.92f, 0.92f, 0.9f},
    {0.95f, 0.72f, 0.1f},
}};
constexpr glm::vec4 kGlass{0.16f, 0.2f, 0.26f, 1.0f};
constexpr glm::vec4 kTyre{0.1f, 0.1f, 0.11f, 1.0f};
constexpr glm::vec4 kLamp{1.0f, 0.95f, 0.75f, 1.0f};
constexpr glm::vec4 kTailLamp{0.85f, 0.08f, 0.05f, 1.0f};

}  // namespace

void TrafficFactory::BuildLanes(engine::World& world, engine::GameObject& level,
                                const std::vector<TrafficLaneDefinition>& lanes) {
    if (lanes.empty()) return;
    engine::GameObject& group = world.CreateObject("TrafficLanes", &level);
    for (size_t i = 0; i < lanes.size(); ++i) {
        engine::GameObject& laneObject = world.CreateObject(fmt::format("Lane{}", i), &group);
        auto& lane = laneObject.AddComponent<engine::TrafficLane>();
        lane.speedLimit = lanes[i].speedLimit;
        lane.closed = lanes[i].closed;
        // Points are created in the definition's order as children of their lane, in the lane's
        // local space.
        for (size_t p = 0; p < lanes[i].points.size(); ++p)
            world.CreateObject(fmt::format("Point{}", p), &laneObject)
                .transform.SetLocalPosition(lanes[i].points[p]);
    }
}

void TrafficFactory::BuildSpawner(engine::World& world, GameObjectsContainer& container,
                                  const LevelWiseData& level) {
    if (!level.Level || level.notrafficAmount <= 0 || !container.trafficSpawner) return;
    // Lanes are searched for under the level object, so they must have been built by now.
    const std::vector<engine::TrafficLane*> lanes =
        level.Level->GetComponentsInChildren<engine::TrafficLane>(true);
    if (lanes.empty()) return;

    auto& spawner = container.trafficSpawner->AddComponent<engine::TrafficSpawner>();
    spawner.parent = container.trafficParent;
    // An amount of 20 gives 8 cars, an amount of 5 gives 5.
    spawner.maxCars = std::min(level.notrafficAmount, kMostCars);
    for (engine::TrafficLane* lane : lanes) spawner.lanes.emplace_back(lane);
    engine::GameObject& templates = world.CreateObject("TrafficCarTemplates");
    // Switched off before the templates are created under it, so none of them is ever active in
    // the scene.
    templates.SetActive(false);
    for (const glm::vec3 paint : kPaints)
        spawner.carTemplates.emplace_back(CarTemplate(world, templates, paint));
}

engine::GameObject& TrafficFactory::CarTemplate(engine::World& world, engine::GameObject& parent,
                                                glm::vec3 paint) {
    engine::GameObject& original = world.CreateObject("TrafficCarTemplate", &parent);
    // The paint is captured by value, since the function runs after this call's parameter is gone.
    original.AddComponent<engine::ObjectTemplate>().build =
        [paint](engine::World& into) -> engine::GameObject& { return BuildCar(into, paint); };
    return original;
}

engine::GameObject& TrafficFactory::BuildCar(engine::World& world, glm::vec3 paint) {
    using Kit = engine::TrafficCarKit;
    engine::GameObject& car = world.CreateObject("TrafficCar");
    engine::VehicleController& vehicle = Kit::AddTo(car);

    // The parts stack up from here: the lower body reaches 0.62 above it, the cabin 1.17 and the
    // roof 1.25. Each centre is the height of the part below plus half its own, so changing one
    // height moves what rests on it.
    const float bodyBottom = Kit::kMountHeight - 0.25f;
    const glm::vec3 lower{Kit::kBodySize.x, 0.62f, Kit::kBodySize.z};
    AddMeshRenderer(car, engine::MeshShape::Box, lower, glm::vec4(paint, 1.0f), engine::MaterialKind::Flat,
                    {0.0f, bodyBottom + lower.y * 0.5f, 0.0f});
    engine::GameObject& cabin = world.CreateObject("Cabin", &car);
    const glm::vec3 cabinSize{Kit::kBodySize.x - 0.2f, 0.55f, 2.3f};
    AddMeshRenderer(cabin, engine::MeshShape::Box, cabinSize, kGlass, engine::MaterialKind::Flat,
                    {0.0f, bodyBottom + lower.y + cabinSize.y * 0.5f, -0.25f});
    engine::GameObject& roof = world.CreateObject("Roof", &car);
    AddMeshRenderer(roof, engine::MeshShape::Box, {cabinSize.x + 0.04f, 0.08f, cabinSize.z - 0.3f},
                    glm::vec4(paint, 1.0f), engine::MaterialKind::Flat,
                    {0.0f, bodyBottom + lower.y + cabinSize.y + 0.04f, -0.3f});
    // Each lamp is 0.05 deep and centred 0.01 beyond the body's end, so it stands out by 0.035 and
    // its face never coincides with the paint.
    for (const float side : {-1.0f, 1.0f}) {
        engine::GameObject& lamp = world.CreateObject("HeadLamp", &car);
        AddMeshRenderer(lamp, engine::MeshShape::Box, {0.35f, 0.14f, 0.05f}, kLamp,
                        engine::MaterialKind::Glow,
                        {side * 0.6f, bodyBottom + 0.42f, Kit::kBodySize.z * 0.5f + 0.01f});
        engine::GameObject& tail = world.CreateObject("TailLamp", &car);
        AddMeshRenderer(tail, engine::MeshShape::Box, {0.35f, 0.14f, 0.05f}, kTailLamp,
                        engine::MaterialKind::Glow,
                        {side * 0.6f, bodyBottom + 0.45f, -Kit::kBodySize.z * 0.5f - 0.01f});
    }
    // Relies on the kit having filled in the wheels. Width runs along x, the axle, and a radius of
    // 0.35 gives a wheel 0.7 across.
    for (size_t i = 0; i < vehicle.wheels.size(); ++i) {
        engine::GameObject& wheel = world.CreateObject(fmt::format("Wheel{}", i), &car);
        wheel.transform.SetLocalPosition(vehicle.wheels[i].position);
        const float diameter = 2.0f * vehicle.wheels[i].radius;
        AddMeshRenderer(wheel, engine::MeshShape::Wheel, {0.22f, diameter, diameter}, kTyre);
        vehicle.wheels[i].visual = wheel;
    }
    return car;
}

}  // namespace trailbus
