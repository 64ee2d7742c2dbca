#include "scenes/gameplay/RutBuilder.h"

#include "engine/core/World.h"
#include "engine/render/ParticleBurst.h"
#include "game/ui/DeformNow.h"

namespace trailbus {

namespace {

constexpr glm::vec4 kMudBrown{0.33f, 0.23f, 0.14f, 1.0f};
constexpr glm::vec3 kPressPerFrame{0.0f, -0.03f, 0.0f};  // metres; a rolling tyre reaches full depth
constexpr float kDirtPerSpeed = 12.0f;                   // clods a second for each m/s

}  // namespace

void RutBuilder::Build(engine::GameObject& wheel, float wheelRadius) {
    // Beside the wheel rather than under it, so that it stays at the tyre's foot as the wheel spins.
    engine::GameObject& clods = wheel.world().CreateObject(wheel.name + "Dirt", wheel.parent());
    clods.transform.SetLocalPosition(wheel.transform.localPosition() - glm::vec3(0.0f, wheelRadius, 0.0f));
    auto& dirt = clods.AddComponent<engine::ParticleBurst>(engine::ParticleStyle::Sparkle);
    dirt.playOnEnable = false;
    dirt.emitCount = 4;
    dirt.color = kMudBrown;
    dirt.lifetime = 0.6f;
    dirt.speed = 3.0f;
    dirt.direction = {0.0f, 1.0f, 0.0f};
    dirt.spreadAngle = 40.0f;
    dirt.size = 0.2f;
    dirt.gravityScale = 1.0f;
    dirt.drag = 0.5f;
    dirt.areaSize = {0.3f, 0.05f, 0.3f};
    // No more clods in the air than the burst made room for, so driving through mud allocates nothing.
    dirt.maxParticles = static_cast<int>(dirt.particles().capacity());

    auto& ruts = wheel.AddComponent<DeformNow>();
    ruts.deformAmount = kPressPerFrame;
    ruts.DirtDamping = kDirtPerSpeed;
    ruts.dirt = dirt;
}

}  // namespace trailbus
