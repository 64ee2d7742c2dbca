#include "scenes/gameplay/BusLamps.h"

#include "engine/core/World.h"
#include "engine/vehicle/VehicleVisualEffects.h"
#include "scenes/gameplay/AddMeshRenderer.h"

namespace trailbus {

namespace {

constexpr glm::vec4 kAmber{1.0f, 0.62f, 0.08f, 1.0f};
constexpr glm::vec4 kBeamLight{1.0f, 0.96f, 0.78f, 0.16f};
constexpr glm::vec3 kLampSize{0.32f, 0.2f, 0.08f};
constexpr float kLampHeight = 0.95f;  // metres above the ground, beside the head and tail lights
constexpr float kLampInset = 0.22f;   // metres in from the side
constexpr float kBeamLength = 16.0f;  // metres ahead of the bumper
constexpr float kBeamWidth = 5.0f;    // metres across where it ends
constexpr float kBeamDrop = 1.0f;     // metres the beam sinks over its length, towards the road

// One side's lamps, front and back, under an object that is lit while shown.
engine::GameObject& Side(engine::World& world, engine::GameObject& bus, const char* name, float x,
                         glm::vec3 size) {
    const float height = size.y * kLampHeight;
    engine::GameObject& side = world.CreateObject(name, &bus);
    side.SetActive(false);
    for (const float z : {size.z * 0.5f + 0.05f, -size.z * 0.5f - 0.05f}) {
        engine::GameObject& lamp = world.CreateObject("Lamp", &side);
        lamp.transform.SetLocalPosition({x, height, z});
        AddMeshRenderer(lamp, engine::MeshShape::Box, kLampSize, kAmber, engine::MaterialKind::Glow);
    }
    return side;
}

}  // namespace

void BusLamps::Build(engine::World& world, engine::GameObject& bus, glm::vec3 size,
                     engine::VehicleVisualEffects& effects) {
    const float sideX = size.x * 0.5f - kLampInset;
    // The bus faces +Z, so its left is -X.
    effects.leftBlinker = Side(world, bus, "leftBlinker", -sideX, size);
    effects.rightBlinker = Side(world, bus, "rightBlinker", sideX, size);

    engine::GameObject& spot = world.CreateObject("spot", &bus);
    spot.SetActive(false);
    for (const float x : {-sideX, sideX}) {
        engine::GameObject& cone = world.CreateObject("Beam", &spot);
        cone.transform.SetLocalPosition(
            {x, kLampHeight - kBeamDrop * 0.5f, size.z * 0.5f + kBeamLength * 0.5f});
        // The cone's tip points back at the lamp and its base lies ahead, tilted a little down.
        cone.transform.SetLocalRotation(engine::Transform::FromEuler({-90.0f + 4.0f, 0.0f, 0.0f}));
        AddMeshRenderer(cone, engine::MeshShape::Cone, {kBeamWidth * 0.5f, kBeamLength, kBeamWidth * 0.3f},
                        kBeamLight, engine::MaterialKind::Glow);
    }
    effects.spot = spot;
}

}  // namespace trailbus
