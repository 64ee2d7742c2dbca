/*
 * Builds the 3D garage scene and hands back pointers to the few objects the menu needs later.
 * Build hangs sky, sun, camera, yard and turntable under one "Environment" object, so switching
 * that object switches the whole set. BuildYard fills in the fixed scenery, and BuildModel makes
 * one hidden bus per definition on the turntable. No state is kept between calls: what the caller
 * gets is the GarageSet, whose pointers are good only while the world keeps those objects.
 */
#include "scenes/menu/GarageSetBuilder.h"

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSettings.h"
#include "game/menu/TurnTable.h"
#include "scenes/gameplay/AddMeshRenderer.h"

#include <fmt/format.h>

#include <algorithm>

namespace trailbus {

namespace {

constexpr glm::vec3 kTurntableCentre{3.4f, 0.0f, 0.0f};  // right of the middle: the bars sit on the left
constexpr float kTurntableDiameter = 14.0f;
constexpr float kTurntableHeight = 0.3f;
constexpr float kTyreWidth = 0.4f;
constexpr glm::vec4 kTyre{0.12f, 0.12f, 0.13f, 1.0f};
constexpr int kTrees = 28;

}  // namespace

// The entries of `garage.buses` follow `buses` one for one, so an index into the definitions also
// picks the model. With no definitions the set is still complete and the list is empty.
GarageSet GarageSetBuilder::Build(engine::World& world, const std::vector<BusDefinition>& buses) {
    GarageSet garage;
    engine::GameObject& set = world.CreateObject("Environment");
    garage.environment = &set;

    auto& look = set.AddComponent<engine::RenderSettings>();
    look.skyColor = {0.2f, 0.32f, 0.6f, 1.0f};
    look.horizonColor = {0.98f, 0.7f, 0.45f, 1.0f};
    look.ambientSkyColor = {0.55f, 0.55f, 0.7f, 1.0f};
    look.ambientGroundColor = {0.4f, 0.32f, 0.26f, 1.0f};

    engine::GameObject& sun = world.CreateObject("Sun", &set);
    sun.transform.SetEulerAngles({35.0f, -40.0f, 0.0f});
    auto& light = sun.AddComponent<engine::DirectionalLight>();
    light.color = {1.0f, 0.88f, 0.72f};

    engine::GameObject& camera = world.CreateObject("GarageCamera", &set);
    camera.transform.SetPosition({-3.0f, 5.2f, -19.0f});
    // Aims at (1.6, 1.4, 0), which is 1.8 short of the turntable's centre at x 3.4. That pushes
    // the bus off the middle of the picture and leaves room for the bars on the left.
    camera.transform.LookAt(kTurntableCentre + glm::vec3(-1.8f, 1.4f, 0.0f));
    camera.AddComponent<engine::Camera>().fieldOfView = 45.0f;

    // A child of the camera, so its place 7 ahead and 3 up holds wherever the camera is moved. It
    // stays inactive until a user of `garage.confetti` switches it on.
    engine::GameObject& confetti = world.CreateObject("ConfettiParticles", &camera);
    confetti.transform.SetLocalPosition({0.0f, 3.0f, 7.0f});
    confetti.AddComponent<engine::ParticleBurst>(engine::ParticleStyle::Confetti);
    confetti.SetActive(false);
    garage.confetti = &confetti;

    BuildYard(world, set);

    engine::GameObject& turntable = world.CreateObject("Turntable", &set);
    turntable.transform.SetPosition(kTurntableCentre);
    turntable.AddComponent<TurnTable>();
    engine::GameObject& disc = world.CreateObject("Disc", &turntable);
    // Raised by half its height, so the disc reaches from 0 to 0.3 and its top is level with
    // `carPos`, which is set at kTurntableHeight. Change the height through the constant to keep
    // the two together.
    AddMeshRenderer(disc, engine::MeshShape::Cylinder,
                    {kTurntableDiameter, kTurntableHeight, kTurntableDiameter}, {0.3f, 0.31f, 0.34f, 1.0f},
                    engine::MaterialKind::Flat, {0.0f, kTurntableHeight * 0.5f, 0.0f});
    engine::GameObject& ring = world.CreateObject("Ring", &turntable);
    // Sticks out 0.3 beyond the disc all round (14.6 against 14 across) and is only 0.12 high, so
    // it shows as a glowing rim at the disc's foot.
    AddMeshRenderer(ring, engine::MeshShape::Cylinder,
                    {kTurntableDiameter + 0.6f, 0.12f, kTurntableDiameter + 0.6f}, {1.0f, 0.76f, 0.16f, 1.0f},
                    engine::MaterialKind::Glow, {0.0f, 0.06f, 0.0f});
    engine::GameObject& carPos = world.CreateObject("carPos", &turntable);
    carPos.transform.SetLocalPosition({0.0f, kTurntableHeight, 0.0f});
    carPos.transform.SetLocalRotation(engine::Transform::FromEuler({0.0f, 150.0f, 0.0f}));
    garage.carPos = &carPos;

    // The models ride on the turntable, so the one on show turns with it.
    for (const BusDefinition& bus : buses) garage.buses.push_back(&BuildModel(world, turntable, bus));
    return garage;
}

void GarageSetBuilder::BuildYard(engine::World& world, engine::GameObject& set) {
    engine::GameObject& ground = world.CreateObject("Ground", &set);
    // A box 1 high centred at -0.5 has its top at y 0, the level on which the turntable, gate,
    // trees and rocks are placed.
    ground.transform.SetPosition({0.0f, -0.5f, 20.0f});
    AddMeshRenderer(ground, engine::MeshShape::Box, {120.0f, 1.0f, 120.0f}, glm::vec4(1.0f),
                    engine::MaterialKind::Grass);
    engine::GameObject& apron = world.CreateObject("Apron", &set);
    // Its top lies at 0.05, just above the grass at 0, because two faces at the same height would
    // flicker. It must also stay below the ring's top at 0.12, or the rim would vanish under the
    // dirt.
    apron.transform.SetPosition({kTurntableCentre.x, -0.45f, 2.0f});
    AddMeshRenderer(apron, engine::MeshShape::Box, {26.0f, 1.0f, 26.0f}, glm::vec4(1.0f),
                    engine::MaterialKind::Dirt);

    // The depot behind: a back wall under a roof on posts.
    engine::GameObject& wall = world.CreateObject("DepotWall", &set);
    wall.transform.SetPosition({kTurntableCentre.x, 4.0f, 14.0f});
    AddMeshRenderer(wall, engine::MeshShape::Box, {30.0f, 8.0f, 0.6f}, {0.62f, 0.52f, 0.42f, 1.0f});
    engine::GameObject& roof = world.CreateObject("DepotRoof", &set);
    // The underside is at 8.3 - 0.3 = 8.0, exactly the top of the 8 high wall. Changing the wall's
    // height means moving the roof as well.
    roof.transform.SetPosition({kTurntableCentre.x, 8.3f, 10.5f});
    AddMeshRenderer(roof, engine::MeshShape::Box, {32.0f, 0.6f, 8.0f}, {0.35f, 0.2f, 0.16f, 1.0f});
    for (const float x : {-13.0f, 17.4f}) {
        engine::GameObject& post = world.CreateObject("DepotPost", &set);
        post.transform.SetPosition({x, 4.0f, 7.0f});
        AddMeshRenderer(post, engine::MeshShape::Box, {0.6f, 8.0f, 0.6f}, {0.35f, 0.2f, 0.16f, 1.0f});
    }
    engine::GameObject& gate = world.CreateObject("Gate", &set);
    // Slightly nearer the camera than the wall's front face at z 13.7, so the gate is not buried
    // in the wall.
    gate.transform.SetPosition({kTurntableCentre.x, 0.0f, 13.6f});
    AddMeshRenderer(gate, engine::MeshShape::Gate, {12.0f, 6.0f, 0.4f}, {0.95f, 0.95f, 0.92f, 1.0f});

    engine::Random random(11);  // the same yard every time
    // Each pass draws four numbers in a fixed order: x, z, turn, scale. Rocks draw the same four
    // as trees, so changing which items are rocks moves nothing, while adding or reordering a draw
    // rearranges the yard.
    for (int i = 0; i < kTrees; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Sides alternate, and the 19 minimum keeps the centres beyond the roof's half width of
        // 16. The results run from -51.6 to -15.6 on one side and 22.4 to 58.4 on the other,
        // inside the ground's edges at -60 and 60.
        const float x = kTurntableCentre.x + side * random.Range(19.0f, 55.0f);
        const float z = random.Range(0.0f, 70.0f);
        const bool rock = i % 5 == 4;
        engine::GameObject& tree = world.CreateObject(rock ? "Rock" : "Tree", &set);
        tree.transform.SetPosition({x, 0.0f, z});
        tree.transform.SetEulerAngles({0.0f, random.Range(0.0f, 360.0f), 0.0f});
        const float scale = random.Range(0.8f, 1.3f);
        if (rock) {
            AddMeshRenderer(tree, engine::MeshShape::Rock, glm::vec3(2.5f * scale),
                            {0.55f, 0.53f, 0.5f, 1.0f});
        } else {
            AddMeshRenderer(tree, engine::MeshShape::Tree, {5.0f * scale, 11.0f * scale, 5.0f * scale},
                            {0.25f, 0.5f, 0.25f, 1.0f});
        }
    }
}

engine::GameObject& GarageSetBuilder::BuildModel(engine::World& world, engine::GameObject& parent,
                                                 const BusDefinition& bus) {
    engine::GameObject& model = world.CreateObject(bus.name, &parent);
    // Raised so that its lowest tyre touches the turntable, as if standing on its springs.
    float lift = 0.0f;
    // The lift is how far the lowest tyre reaches below the chassis origin. A wheel of radius 0.5
    // centred at y -0.3 gives 0.8, which puts its centre at 0.5 and its bottom at 0. Starting from
    // zero means a bus without wheels, or with all of them above the origin, is not moved down.
    for (const engine::WheelDefinition& wheel : bus.wheels)
        lift = std::max(lift, wheel.radius - wheel.position.y);
    engine::GameObject& chassis = world.CreateObject("Chassis", &model);
    // The lift goes on the chassis and not on the model, so the model's own origin stays at the
    // tyres' contact height and can be put straight on a surface.
    chassis.transform.SetLocalPosition({0.0f, lift, 0.0f});
    AddMeshRenderer(chassis, engine::MeshShape::Bus, bus.size, glm::vec4(bus.color, 1.0f));
    for (size_t i = 0; i < bus.wheels.size(); ++i) {
        // Wheels hang under the chassis, so their defined positions are used unchanged and the
        // lift carries them along.
        engine::GameObject& wheel = world.CreateObject(fmt::format("Wheel{}", i), &chassis);
        wheel.transform.SetLocalPosition(bus.wheels[i].position);
        const float diameter = 2.0f * bus.wheels[i].radius;
        AddMeshRenderer(wheel, engine::MeshShape::Wheel, {kTyreWidth, diameter, diameter}, kTyre);
    }
    model.SetActive(false);
    return model;
}

}  // namespace trailbus
