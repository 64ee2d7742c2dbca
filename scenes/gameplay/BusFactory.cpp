/*
 * Assembles a bus from its definition in three passes over one root object: the physics and
 * driving kit, the game's properties, and the camera view settings. Positions in the definition
 * are local to the root, whose origin lies at the bottom centre of the body. Child objects made by
 * Part mark places or carry visuals, and the components keep references to them. The
 * VehicleController is the hub of the kit: the player input and the engine sound both point to it.
 */
#include "scenes/gameplay/BusFactory.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/GameClips.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngineSound.h"
#include "engine/vehicle/VehiclePlayerInput.h"
#include "engine/vehicle/VehicleVisualEffects.h"
#include "game/level/CollideWithWater.h"
#include "game/vehicle/LookAtTargetController.h"
#include "game/vehicle/VehicleProperties.h"
#include "game/vehicle/VehicleViewConfig.h"
#include "scenes/gameplay/AddMeshRenderer.h"
#include "scenes/gameplay/BusLamps.h"
#include "scenes/gameplay/RutBuilder.h"
#include "scenes/gameplay/WaterSprayBuilder.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

namespace trailbus {

namespace {

constexpr glm::vec4 kTyre{0.12f, 0.12f, 0.13f, 1.0f};
constexpr glm::vec4 kArrowGreen{0.25f, 0.95f, 0.35f, 1.0f};
constexpr float kTyreWidth = 0.4f;
// A bus 12 m long gets a chase distance of 6 + 8.5 = 14.5 m.
constexpr float kChaseBeyondCentre = 8.5f;  // metres of chase distance beyond half the bus's length

engine::GameObject& Part(engine::World& world, engine::GameObject& root, const std::string& name,
                         glm::vec3 position, bool active = true) {
    engine::GameObject& part = world.CreateObject(name, &root);
    part.transform.SetLocalPosition(position);
    if (!active) part.SetActive(false);
    return part;
}

// A path object with one child "Point<i>" per point, in walking order.
engine::GameObject& Path(engine::World& world, engine::GameObject& root, const std::string& name,
                         const BusPath& points) {
    // The path object sits at the root's origin without any turn, so its points keep the bus's own
    // coordinates.
    engine::GameObject& path = Part(world, root, name, glm::vec3(0.0f));
    for (size_t i = 0; i < points.size(); ++i) Part(world, path, fmt::format("Point{}", i), points[i]);
    return path;
}

}  // namespace

engine::GameObject& BusFactory::Build(engine::World& world, engine::GameObject& parent,
                                      const BusDefinition& bus) {
    engine::GameObject& root = world.CreateObject(bus.name, &parent);
    root.tag = "Player";
    // Switched off before the first component goes on, so the whole kit is put together on an
    // inactive bus. Whoever selects the bus has to activate it.
    root.SetActive(false);
    AddVehicleKit(world, root, bus);
    AddProperties(world, root, bus);
    AddViewConfig(world, root, bus);
    return root;
}

void BusFactory::AddVehicleKit(engine::World& world, engine::GameObject& root, const BusDefinition& bus) {
    auto& body = root.AddComponent<engine::RigidBody>();
    body.mass = bus.mass;
    body.centerOfMass = bus.centerOfMass;

    // The bus's own first collider: its body, standing on the origin.
    auto& shell = root.AddComponent<engine::BoxCollider>();
    shell.size = bus.size;
    // Raised by half the height so that the box's underside is at y = 0: a body 3 m tall is
    // centred at 1.5.
    shell.center = {0.0f, bus.size.y * 0.5f, 0.0f};

    auto& vehicle = root.AddComponent<engine::VehicleController>();
    // The controller works on its own copy of the wheels, so the visuals set in the loop below do
    // not touch the definition. The copy keeps the order, which is why one index serves both
    // lists.
    vehicle.wheels = bus.wheels;
    AddMeshRenderer(root, engine::MeshShape::Bus, bus.size, glm::vec4(bus.color, 1.0f));
    for (size_t i = 0; i < vehicle.wheels.size(); ++i) {
        engine::GameObject& wheel = Part(world, root, fmt::format("Wheel{}", i), bus.wheels[i].position);
        const float diameter = 2.0f * bus.wheels[i].radius;
        // The wheel's width lies along x, the axle's direction, and the diameter fills y and z, so
        // the drawn tyre matches the radius the physics uses.
        AddMeshRenderer(wheel, engine::MeshShape::Wheel, {kTyreWidth, diameter, diameter}, kTyre);
        vehicle.wheels[i].visual = wheel;
        RutBuilder::Build(wheel, bus.wheels[i].radius);
    }
    // The curve takes both a force limit and a power limit. The definition states power in units a
    // thousand times larger than the curve expects, hence the factor.
    vehicle.engineForce =
        engine::EngineForceCurve::PowerLimited(bus.maxMotorForce, bus.enginePower * 1000.0f, bus.topSpeed);
    vehicle.topSpeed = bus.topSpeed;
    vehicle.brakeForce = bus.maxBrakeForce;
    // The definition has a single brake force, so the handbrake is as strong as the foot brake,
    // and changing maxBrakeForce alters both.
    vehicle.handbrakeForce = bus.maxBrakeForce;
    vehicle.maxSteerAngle = bus.maxSteerAngle;

    root.AddComponent<engine::VehiclePlayerInput>().vehicle = vehicle;
    // The effects component is created within the call, and BusLamps receives it together with the
    // body size it needs to place the lamps.
    BusLamps::Build(world, root, bus.size, root.AddComponent<engine::VehicleVisualEffects>());

    auto& engineSound = root.AddComponent<engine::AudioSource>();
    engineSound.clip = engine::GameClips::EngineHum();
    engineSound.loop = true;
    engineSound.playOnAwake = true;
    engineSound.spatial = true;
    // The hum component links the looping source to the vehicle, so it needs both references set.
    auto& hum = root.AddComponent<engine::VehicleEngineSound>();
    hum.vehicle = vehicle;
    hum.source = engineSound;
}

void BusFactory::AddProperties(engine::World& world, engine::GameObject& root, const BusDefinition& bus) {
    auto& properties = root.AddComponent<VehicleProperties>();
    root.AddComponent<CollideWithWater>();
    // The spray object starts inactive and is filled by its builder in that state;
    // properties.waterEffect is the handle for turning it on.
    engine::GameObject& spray = Part(world, root, "waterEffect", bus.waterEffectPosition, false);
    WaterSprayBuilder::Build(world, spray, bus);
    properties.waterEffect = spray;
    properties.coinEffectPosition = Part(world, root, "coinEffectPosition", bus.coinEffectPosition);

    engine::GameObject& arrow = Part(world, root, "Arrow", bus.arrowPosition);
    arrow.AddComponent<LookAtTargetController>();
    AddMeshRenderer(arrow, engine::MeshShape::Arrow, {1.2f, 0.4f, 1.8f}, kArrowGreen,
                    engine::MaterialKind::Glow);
    properties.Arrow = arrow;

    engine::GameObject& door = Part(world, root, "DoorAnimated", bus.doorPosition);
    door.AddComponent<engine::Animator>();
    properties.DoorAnimated = door;

    // Looks back at the bus from where it stands once the level is won.
    engine::GameObject& finish = Part(world, root, "finCamera", bus.finishCameraPosition, false);
    // LookAt needs a point in world space, so the middle of the body is converted first. The
    // camera is a child of the bus and already has its position, so the aim found here stays right
    // relative to the bus wherever it drives.
    finish.transform.LookAt(root.transform.TransformPoint({0.0f, bus.size.y * 0.5f, 0.0f}));
    finish.AddComponent<engine::Camera>();
    properties.finCamera = finish;

    // Both groups of seated passengers share one position and start hidden, so showing both at
    // once would make them overlap.
    properties.SittingPropCivilian =
        Part(world, root, "SittingPropCivilian", bus.seatedPassengersPosition, false);
    properties.SittingPropConstructionWorker =
        Part(world, root, "SittingPropConstructionWorker", bus.seatedPassengersPosition, false);

    // Paths are added in the definition's order, so an index into PickUpPath or DropOffPath means
    // the same path here as it does there.
    for (size_t i = 0; i < bus.PickUpPath.size(); ++i) {
        properties.PickUpPath.push_back(Path(world, root, fmt::format("PickUpPath{}", i), bus.PickUpPath[i]));
    }
    for (size_t i = 0; i < bus.DropOffPath.size(); ++i) {
        properties.DropOffPath.push_back(
            Path(world, root, fmt::format("DropOffPath{}", i), bus.DropOffPath[i]));
    }
    // Optional: without points no object is made and the property keeps its default, so code that
    // reads it must allow for a bus without this path.
    if (!bus.SecurityCheckerPoint.empty()) {
        properties.SecurityCheckerPoint = Path(world, root, "SecurityCheckerPoint", bus.SecurityCheckerPoint);
    }
}

// The two view points are children of the bus and move with it, while the damping and minimum
// distances are copied as plain values, so later changes to the definition do not reach a bus
// already built.
void BusFactory::AddViewConfig(engine::World& world, engine::GameObject& root, const BusDefinition& bus) {
    auto& view = root.AddComponent<VehicleViewConfig>();
    view.lookAtPoint = Part(world, root, "lookAtPoint", bus.view.lookAtOffset);
    view.driverView = Part(world, root, "driverView", bus.view.driverViewOffset);
    view.viewDamping = bus.view.viewDamping;
    view.viewMinDistance = bus.view.viewMinDistance;
    view.viewMinHeight = bus.view.viewMinHeight;
    // Far enough back that the chase, looking down from its height, still sees the rear bumper.
    view.chaseDistance = bus.size.z * 0.5f + kChaseBeyondCentre;
}

}  // namespace trailbus
