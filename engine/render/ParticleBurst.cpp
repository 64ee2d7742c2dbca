/*
 * Emits, ages and moves the particles held in particles_. The constructor copies one style's
 * defaults into the settings and reserves memory for them. Play launches the burst at once and
 * turns on steady emission, which Update feeds after it has aged and moved the live particles.
 * Stop ends the emission but lets live particles run out, while Clear drops them immediately. Both
 * paths create particles through Emit, which holds the total to maxParticles.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Metres per second squared; each style scales it by gravityScale, where a negative scale makes
// particles rise.
constexpr float kGravity = 9.81f;

// DefaultsOf fills this with designated initialisers, which C++ requires in the order the fields
// are declared.
struct StyleDefaults {
    int emitCount;
    float emitRate;
    glm::vec4 color;
    bool multicolor;
    float lifetime;
    float speed;
    glm::vec3 direction;
    float spreadAngle;
    float size;
    float gravityScale;
    float drag;
    glm::vec3 areaCenter;
    glm::vec3 areaSize;
};

StyleDefaults DefaultsOf(ParticleStyle style) {
    switch (style) {
        case ParticleStyle::Confetti:
            return {.emitCount = 160,
                    .emitRate = 0.0f,
                    .color = {1, 1, 1, 1},
                    .multicolor = true,
                    .lifetime = 4.0f,
                    .speed = 9.0f,
                    .direction = {0, 1, 0},
                    .spreadAngle = 40.0f,
                    .size = 0.22f,
                    .gravityScale = 0.35f,
                    .drag = 1.2f,
                    .areaCenter = {0, 0, 0},
                    .areaSize = {2, 0, 2}};
        case ParticleStyle::Sparkle:
            return {.emitCount = 28,
                    .emitRate = 0.0f,
                    .color = {1.0f, 0.84f, 0.25f, 1},
                    .multicolor = false,
                    .lifetime = 0.8f,
                    .speed = 3.5f,
                    .direction = {0, 1, 0},
                    .spreadAngle = 70.0f,
                    .size = 0.18f,
                    .gravityScale = -0.15f,  // glints drift up
                    .drag = 2.0f,
                    .areaCenter = {0, 0, 0},
                    .areaSize = {0.6f, 0.6f, 0.6f}};
        // With no gravity and no drag the drops keep their starting speed, at most 22 * 1.1 = 24.2
        // metres of travel in a lifetime.
        case ParticleStyle::Rain:
            // A curtain falling in front of and around the camera it hangs under.
            return {.emitCount = 0,
                    .emitRate = 1400.0f,
                    .color = {0.75f, 0.82f, 0.95f, 0.55f},
                    .multicolor = false,
                    .lifetime = 1.1f,
                    .speed = 22.0f,
                    .direction = {0.08f, -1, 0.04f},
                    .spreadAngle = 2.0f,
                    .size = 0.03f,
                    .gravityScale = 0.0f,
                    .drag = 0.0f,
                    .areaCenter = {0, 12, 8},
                    .areaSize = {44, 2, 44}};
    }
    // Any style without a case above falls back to confetti.
    return DefaultsOf(ParticleStyle::Confetti);
}

// Bright, clearly different hues for confetti flakes.
constexpr std::array<glm::vec4, 6> kPalette{{
    {0.96f, 0.26f, 0.30f, 1.0f},
    {1.00f, 0.80f, 0.18f, 1.0f},
    {0.25f, 0.78f, 0.38f, 1.0f},
    {0.22f, 0.56f, 0.98f, 1.0f},
    {0.80f, 0.36f, 0.92f, 1.0f},
    {1.00f, 0.55f, 0.15f, 1.0f},
}};

}  // namespace

ParticleBurst::ParticleBurst(ParticleStyle particleStyle)
    : style(particleStyle), random_(0x7061727469636c65ull) {
    const StyleDefaults d = DefaultsOf(particleStyle);
    emitCount = d.emitCount;
    emitRate = d.emitRate;
    color = d.color;
    multicolor = d.multicolor;
    lifetime = d.lifetime;
    speed = d.speed;
    direction = d.direction;
    spreadAngle = d.spreadAngle;
    size = d.size;
    gravityScale = d.gravityScale;
    drag = d.drag;
    areaCenter = d.areaCenter;
    areaSize = d.areaSize;
    MakeRoomForSettings();
}

void ParticleBurst::MakeRoomForSettings() {
    // A burst and a lifetime of steady emission can be alive at once.
    const int busiest = emitCount + static_cast<int>(std::ceil(emitRate * lifetime));
    // Rain needs 0 + 1400 * 1.1, about 1540 places, and confetti 160. Reserving them up front
    // spares Emit from reallocating during play; settings raised later need this call again to
    // keep that true.
    particles_.reserve(static_cast<size_t>(std::clamp(busiest, 0, maxParticles)));
}

glm::vec3 ParticleBurst::RandomDirection() {
    const float length = glm::length(direction);
    // A zero direction cannot be normalised, so it counts as straight up.
    const glm::vec3 axis = length > 0.0f ? direction / length : glm::vec3(0, 1, 0);
    // A direction within the cone: tilt away from the axis, then turn about it.
    const float tilt = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)) * std::sqrt(random_.Value());
    const float turn = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The helper must not be parallel to the axis, or the cross product would be zero and have no
    // direction to normalise. A nearly vertical axis therefore uses X.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 other = glm::cross(axis, side);
    return axis * std::cos(tilt) + (side * std::cos(turn) + other * std::sin(turn)) * std::sin(tilt);
}

void ParticleBurst::Emit(int count) {
    const Transform& pose = transform();
    // Particles beyond the limit are simply not created; live ones are never replaced to make
    // room.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 local =
            areaCenter + areaSize * glm::vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f),
                                              random_.Range(-0.5f, 0.5f));
        Particle particle;
        // The position is fixed in world space here, so a particle does not follow the object
        // afterwards. The velocity below is not turned by the object's pose, so `direction` is in
        // world axes.
        particle.position = pose.TransformPoint(local);
        particle.velocity = RandomDirection() * speed * random_.Range(0.7f, 1.0f);
        particle.color =
            multicolor ? kPalette[static_cast<size_t>(random_.Range(0, static_cast<int>(kPalette.size())))]
                       : color;
        particle.size = size * random_.Range(0.75f, 1.25f);
        particle.lifetime = lifetime * random_.Range(0.8f, 1.0f);
        particle.spin = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        particles_.push_back(particle);
    }
}

void ParticleBurst::Play() {
    emitting_ = true;
    // Drops the fraction left from an earlier run, so each Play starts its steady emission from
    // zero. Particles still alive are kept and the new burst joins them.
    emitDebt_ = 0.0;
    Emit(emitCount);
}

void ParticleBurst::Stop() {
    emitting_ = false;
}

void ParticleBurst::Clear() {
    particles_.clear();
}

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::OnDisable() {
    // Disabling removes the live particles too, so none are left to reappear when the component is
    // enabled again.
    Stop();
    Clear();
}

void ParticleBurst::Update() {
    const float dt = world().time().deltaTime();
    const glm::vec3 gravity(0.0f, -kGravity * gravityScale, 0.0f);
    // Drag of 1.2 over a 0.02 s step keeps 1 - 0.024 = 0.976 of the velocity. The clamp stops a
    // long step from turning the factor negative and reversing the motion.
    const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    for (size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.age += dt;
        if (particle.age >= particle.lifetime) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put because the particle moved in has not been aged
            // yet.
            particle = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so this step's movement already includes its gravity
        // and drag.
        particle.velocity = (particle.velocity + gravity * dt) * keep;
        particle.position += particle.velocity * dt;
        particle.spin += 6.0f * dt;
        ++i;
    }
    if (!emitting_ || emitRate <= 0.0f) return;
    // Carries the fraction of a particle between steps. At 1400 per second and 0.016 s steps, 22.4
    // are owed each time: 22, 22 and then 23 are emitted, leaving 0.2.
    emitDebt_ += static_cast<double>(emitRate) * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= due;
    // The debt was already reduced by `due`, so particles refused for lack of room are not made up
    // later. New ones are first aged in the next Update.
    Emit(due);
}

}  // namespace engine
