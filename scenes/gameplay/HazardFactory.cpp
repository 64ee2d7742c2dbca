#include "scenes/gameplay/HazardFactory.h"

#include "definitions/LevelObjectKinds.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParameterPose.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/DoorManger.h"
#include "game/level/LandSlidingWarning.h"
#include "game/level/MakeTrolleyChild.h"
#include "game/level/ShowCameraAtBack.h"
#include "game/level/StageBus.h"
#include "game/level/TriggerDetection.h"
#include "game/level/TriggerRock.h"
#include "game/level/TrolleyRotation.h"
#include "game/level/TrolleyTrigger.h"
#include "game/level/manageTow.h"
#include "game/ui/FadingUI.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/EnableEffect.h"
#include "scenes/gameplay/AddMeshRenderer.h"
#include "scenes/gameplay/PlacedObject.h"
#include "scenes/gameplay/StageLooks.h"
#include "scenes/gameplay/YawRotation.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace trailbus {

namespace {

using engine::MaterialKind;
using engine::MeshShape;

constexpr glm::vec4 kSignYellow{1.0f, 0.8f, 0.1f, 1.0f};
constexpr glm::vec4 kPostGrey{0.35f, 0.36f, 0.4f, 1.0f};
constexpr glm::vec4 kRockGrey{0.52f, 0.49f, 0.45f, 1.0f};
constexpr glm::vec4 kBoomRed{0.88f, 0.12f, 0.1f, 1.0f};
constexpr glm::vec4 kMarkerGreen{0.25f, 0.95f, 0.35f, 1.0f};
constexpr glm::vec4 kTrolleyBlue{0.2f, 0.35f, 0.65f, 1.0f};
constexpr glm::vec4 kCrate{0.62f, 0.45f, 0.25f, 1.0f};
constexpr glm::vec4 kTyre{0.1f, 0.1f, 0.11f, 1.0f};
constexpr float kRockDensity = 600.0f;  // kilograms per cubic metre of a rock's size
constexpr float kBoomLift = 80.0f;      // degrees the barrier's boom swings up
constexpr float kBoomSeconds = 1.0f;

// The trolley: a 6 m flatbed on four free wheels with its tow bar reaching forward.
constexpr glm::vec3 kTrolleyDeck{2.3f, 0.4f, 6.0f};
constexpr float kTrolleyMass = 1800.0f;
constexpr float kTrolleyWheelRadius = 0.45f;
constexpr float kTowBar = 1.2f;  // metres from the deck's front to the tow bar's eye

engine::GameObject& Volume(engine::World& world, engine::GameObject& level,
                           const LevelObjectDefinition& object) {
    engine::GameObject& node = PlacedObject(world, level, object);
    if (const std::string_view tag = LevelObjectKinds::Of(object.kind).tag; !tag.empty()) node.tag = tag;
    auto& box = node.AddComponent<engine::BoxCollider>();
    box.size = object.size;
    box.isTrigger = true;
    return node;
}

engine::GameObject& Part(engine::World& world, engine::GameObject& parent, const std::string& name,
                         glm::vec3 position) {
    engine::GameObject& part = world.CreateObject(name, &parent);
    part.transform.SetLocalPosition(position);
    return part;
}

// A sign on a post at the right-hand edge of a volume of `size`, standing on the ground.
void RoadSign(engine::World& world, engine::GameObject& node, glm::vec3 size, glm::vec4 color) {
    engine::GameObject& sign = Part(world, node, "Sign", {size.x * 0.5f - 1.0f, -size.y * 0.5f, 0.0f});
    AddMeshRenderer(sign, MeshShape::Box, {0.14f, 2.4f, 0.14f}, kPostGrey, MaterialKind::Flat, {0, 1.2f, 0});
    AddMeshRenderer(Part(world, sign, "Panel", {0.0f, 2.6f, -0.1f}), MeshShape::Box, {1.2f, 1.0f, 0.08f},
                    color);
}

// A glowing arrow above a volume of `size`, hidden by the volume's part once the bus is in.
engine::GameObject& Marker(engine::World& world, engine::GameObject& node, glm::vec3 size) {
    engine::GameObject& arrow = Part(world, node, "Arrow", {0.0f, size.y * 0.5f + 2.0f, 0.0f});
    arrow.transform.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    AddMeshRenderer(arrow, MeshShape::Arrow, {1.5f, 0.5f, 2.0f}, kMarkerGreen, MaterialKind::Glow);
    return arrow;
}

// Hooked up under the dark screen, the bus is handed back as the fade clears: the controls return
// (it moves off at the next throttle) and it takes back the collider it gave up at the stage, so
// that it still meets the finish and what stands in its way.
void DriveOnOnceTheScreenClears() {
    UIManagerObject* ui = UIManagerObject::instance;
    engine::GameObject* fader = ui ? ui->fadingObj.Get() : nullptr;
    auto* fading = fader ? fader->GetComponent<FadingUI>() : nullptr;
    if (!fading) return;
    fading->EndListener([pending = std::make_shared<bool>(true)] {
        if (!*pending) return;  // a later fade of the same fader is not the tow's
        *pending = false;
        if (UIManagerObject* hud = UIManagerObject::instance) hud->ShowGamePlay();
        engine::GameObject* bus = StageBus::Active();
        if (auto* shell = bus ? bus->GetComponent<engine::Collider>() : nullptr) shell->SetEnabled(true);
    });
}

}  // namespace

engine::GameObject& HazardFactory::LandslideWarning(engine::World& world, engine::GameObject& level,
                                                    const LevelObjectDefinition& object) {
    engine::GameObject& node = Volume(world, level, object);
    node.AddComponent<LandSlidingWarning>();
    RoadSign(world, node, object.size, kSignYellow);
    return node;
}

engine::GameObject& HazardFactory::FallingRocks(engine::World& world, engine::GameObject& level,
                                                const LevelObjectDefinition& object) {
    engine::GameObject& node = Volume(world, level, object);
    auto& trigger = node.AddComponent<TriggerRock>();
    engine::GameObject& stones = world.CreateObject("stones", &node);
    stones.SetActive(false);
    const float size = object.hazard.rockSize;
    for (size_t i = 0; i < object.hazard.rocks.size(); ++i) {
        engine::GameObject& rock = Part(world, stones, fmt::format("Rock{}", i), object.hazard.rocks[i]);
        rock.transform.SetLocalRotation(YawRotation(static_cast<float>(i) * 47.0f));
        auto& body = rock.AddComponent<engine::RigidBody>();
        body.mass = kRockDensity * size * size * size;
        body.isKinematic = true;
        body.angularDrag = 0.3f;
        rock.AddComponent<engine::SphereCollider>().radius = size * 0.45f;
        AddMeshRenderer(rock, MeshShape::Rock, glm::vec3(size), kRockGrey);
    }
    trigger.stones = stones;
    return node;
}

engine::GameObject& HazardFactory::Gate(engine::World& world, engine::GameObject& level,
                                        const LevelObjectDefinition& object) {
    engine::GameObject& node = PlacedObject(world, level, object);

    // The volume goes once the bus is in it; the barrier stays.
    engine::GameObject& volume = world.CreateObject("GateTrigger", &node);
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.size = object.size;
    box.isTrigger = true;
    auto& door = volume.AddComponent<DoorManger>();
    door.Effect = Marker(world, volume, object.size);

    const float width = object.size.x;
    const float ground = -object.size.y * 0.5f;
    engine::GameObject& barrier =
        Part(world, node, "Barrier", object.hazard.barrierAt + glm::vec3(0, ground, 0));
    for (const float side : {-1.0f, 1.0f}) {
        engine::GameObject& post = Part(world, barrier, side < 0 ? "LeftPost" : "RightPost",
                                        {side * (width * 0.5f + 0.3f), 0.75f, 0.0f});
        post.AddComponent<engine::BoxCollider>().size = {0.4f, 1.5f, 0.4f};
        AddMeshRenderer(post, MeshShape::Box, {0.4f, 1.5f, 0.4f}, kPostGrey);
    }
    // Hinged at the left post: it swings up as the animator's "isOpen" says.
    engine::GameObject& boom = Part(world, barrier, "Boom", {-width * 0.5f, 1.2f, 0.0f});
    auto& animator = boom.AddComponent<engine::Animator>();
    auto& swing = boom.AddComponent<engine::ParameterPose>();
    swing.animator = animator;
    swing.parameter = "isOpen";
    swing.closedPosition = swing.openPosition = boom.transform.localPosition();
    swing.openRotation = glm::angleAxis(glm::radians(kBoomLift), glm::vec3(0.0f, 0.0f, 1.0f));
    swing.secondsToMove = kBoomSeconds;
    door.doorAnimator = animator;
    engine::GameObject& bar = Part(world, boom, "BoomBar", {width * 0.5f, 0.0f, 0.0f});
    bar.AddComponent<engine::RigidBody>().isKinematic = true;
    bar.AddComponent<engine::BoxCollider>().size = {width, 0.25f, 0.25f};
    AddMeshRenderer(bar, MeshShape::Box, {width, 0.25f, 0.25f}, kBoomRed);
    return node;
}

engine::GameObject& HazardFactory::ScriptedPause(engine::World& world, engine::GameObject& level,
                                                 const LevelObjectDefinition& object) {
    engine::GameObject& node = Volume(world, level, object);
    auto& pause = node.AddComponent<TriggerDetection>();
    pause.delay = object.hazard.delay;
    pause.ToggleObjAfterDelay = object.hazard.resumeAfterDelay;
    return node;
}

engine::GameObject& HazardFactory::TowStage(engine::World& world, engine::GameObject& level,
                                            const LevelObjectDefinition& object) {
    engine::GameObject& node = Volume(world, level, object);
    auto& effect = node.AddComponent<EnableEffect>();
    effect.Arrow = Marker(world, node, object.size);
    auto& tow = node.AddComponent<manageTow>();

    // The bus is put here standing on its wheels, and the trolley stands at the same height.
    engine::GameObject& hitch =
        Part(world, node, "TowHitch",
             object.hazard.hitch.position +
                 glm::vec3(0.0f, StageLooks::kBusRestHeight - object.size.y * 0.5f, 0.0f));
    hitch.transform.SetLocalRotation(YawRotation(object.hazard.hitch.yaw));
    tow.playerPosition = hitch;
    engine::GameObject& trolley = Trolley(world, hitch, object);
    tow.rigid = trolley.GetComponent<engine::RigidBody>();

    // Shown as the trolley is hooked: the camera swings round to look back at it.
    engine::GameObject& lookBack = world.CreateObject("LookBack", &node);
    lookBack.SetActive(false);
    lookBack.AddComponent<ShowCameraAtBack>();
    tow.startEvent.AddListener([look = engine::Ref<engine::GameObject>(lookBack)] {
        if (look) look->SetActive(true);
    });
    tow.startEvent.AddListener(&DriveOnOnceTheScreenClears);
    // Hooked up once: the bus is put beside the bay, and turning back onto the road through it must
    // not start the stage again.
    tow.startEvent.AddListener(
        [volume = engine::Ref<engine::BoxCollider>(*node.GetComponent<engine::BoxCollider>())] {
            if (volume) volume->SetEnabled(false);
        });
    return node;
}

engine::GameObject& HazardFactory::Trolley(engine::World& world, engine::GameObject& hitch,
                                           const LevelObjectDefinition& object) {
    // Its tow bar's eye, ahead of the deck, meets the hitch behind the bus standing at `hitch`.
    const glm::vec3 eye{0.0f, manageTow::kHitch.y, kTrolleyDeck.z * 0.5f + kTowBar};
    engine::GameObject& trolley = Part(world, hitch, object.name + "Trolley",
                                       glm::vec3(0.0f, 0.0f, manageTow::kHitch.z) - glm::vec3(0, 0, eye.z));
    trolley.AddComponent<TrolleyTrigger>();
    auto& body = trolley.AddComponent<engine::RigidBody>();
    body.mass = kTrolleyMass;
    body.isKinematic = true;
    body.centerOfMass = {0.0f, 0.6f, 0.0f};
    auto& deck = trolley.AddComponent<engine::BoxCollider>();
    deck.size = kTrolleyDeck;
    deck.center = {0.0f, 0.95f, 0.0f};
    AddMeshRenderer(trolley, MeshShape::Box, kTrolleyDeck, kTrolleyBlue, MaterialKind::Flat, deck.center);
    engine::GameObject& bar =
        Part(world, trolley, "TowBar", {0.0f, eye.y, kTrolleyDeck.z * 0.5f + kTowBar * 0.5f});
    AddMeshRenderer(bar, MeshShape::Box, {0.12f, 0.12f, kTowBar}, kPostGrey);
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& crate =
            Part(world, trolley, fmt::format("Cargo{}", i), {0.0f, 1.75f, i == 0 ? 1.3f : -1.3f});
        crate.AddComponent<MakeTrolleyChild>();
        AddMeshRenderer(crate, MeshShape::Box, {1.8f, 1.2f, 2.0f}, kCrate);
    }

    auto& wheels = trolley.AddComponent<engine::VehicleController>();
    wheels.wheels.clear();  // the controller starts with a bus's wheels
    wheels.engineBraking = 0.0f;
    wheels.rollingResistance = 0.01f;
    auto& spin = trolley.AddComponent<TrolleyRotation>();
    int index = 0;
    for (const float side : {-1.0f, 1.0f}) {
        for (const float end : {1.0f, -1.0f}) {
            engine::WheelDefinition wheel;
            wheel.position = {side * 1.0f, 0.5f, end * 2.0f};
            wheel.radius = kTrolleyWheelRadius;
            wheel.suspensionRestLength = 0.3f;
            // The kit poses an empty holder; the trolley's own rotation turns the model from it.
            engine::GameObject& holder =
                Part(world, trolley, fmt::format("WheelCollider{}", index), wheel.position);
            wheel.visual = holder;
            wheels.wheels.push_back(wheel);
            engine::GameObject& model =
                Part(world, trolley, fmt::format("Wheel{}", index),
                     wheel.position - glm::vec3(0.0f, wheel.suspensionRestLength - 0.05f, 0.0f));
            AddMeshRenderer(model, MeshShape::Wheel, {0.3f, 2.0f * wheel.radius, 2.0f * wheel.radius}, kTyre);
            spin.allCollider.emplace_back(holder);
            spin.wheelTransform.emplace_back(model);
            ++index;
        }
    }
    trolley.AddComponent<engine::ConfigurableJoint>().anchor = eye;
    return trolley;
}

}  // namespace trailbus
