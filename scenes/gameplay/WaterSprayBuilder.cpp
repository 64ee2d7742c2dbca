#include "scenes/gameplay/WaterSprayBuilder.h"

#include "engine/core/World.h"
#include "engine/render/ParticleBurst.h"

#include <fmt/format.h>

namespace trailbus {

namespace {

constexpr glm::vec4 kSprayWhite{0.92f, 0.96f, 1.0f, 0.9f};

// Droplets thrown up and out from under a tyre; they stay where they were thrown, so a bus that
// drives on leaves its spray behind it.
void TuneSpray(engine::ParticleBurst& spray, float wheelRadius) {
    spray.emitCount = 20;
    spray.emitRate = 220.0f;
    spray.color = kSprayWhite;
    spray.lifetime = 0.8f;
    spray.speed = 5.5f;
    spray.direction = {0.0f, 1.0f, 0.0f};
    spray.spreadAngle = 35.0f;
    spray.size = 0.4f;
    spray.gravityScale = 1.0f;
    spray.drag = 0.8f;
    spray.areaSize = {0.4f, 0.1f, wheelRadius};
}

}  // namespace

void WaterSprayBuilder::Build(engine::World& world, engine::GameObject& waterEffect,
                              const BusDefinition& bus) {
    for (size_t i = 0; i < bus.wheels.size(); ++i) {
        const engine::WheelDefinition& wheel = bus.wheels[i];
        engine::GameObject& spray = world.CreateObject(fmt::format("Spray{}", i), &waterEffect);
        // Where the tyre meets the water, in the bus's frame.
        const glm::vec3 contact = wheel.position - glm::vec3(0.0f, wheel.radius, 0.0f);
        spray.transform.SetLocalPosition(contact - bus.waterEffectPosition);
        auto& droplets = spray.AddComponent<engine::ParticleBurst>(engine::ParticleStyle::Sparkle);
        TuneSpray(droplets, wheel.radius);
        droplets.MakeRoomForSettings();
    }
}

}  // namespace trailbus
