#pragma once

#include "engine/core/Component.h"
#include "engine/platform/Random.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleStyle.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

// Particles for confetti, coin glints and rain: a burst when enabled and, with an emit rate, a
// steady stream while it plays. The particles live in world space and move by scaled time, so a
// paused game holds them still. State only; the desktop backend draws them as billboards. Room for
// the style's busiest moment is made when the component is created, so an effect that plays later
// (a coin's glints) allocates nothing; a builder that raises the emission calls MakeRoomForSettings.
class ParticleBurst : public Component {
public:
    // Fills in the defaults of the style.
    explicit ParticleBurst(ParticleStyle style = ParticleStyle::Confetti);

    ParticleStyle style;
    int emitCount;   // particles per burst
    float emitRate;  // particles per scaled second while playing; 0 for bursts only
    glm::vec4 color;
    bool multicolor;           // each particle picks a bright colour of its own instead of `color`
    float lifetime;            // scaled seconds
    float speed;               // metres per second at emission
    glm::vec3 direction;       // world-space direction of emission
    float spreadAngle;         // degrees: emission leaves within this angle of `direction`
    float size;                // metres across
    float gravityScale;        // times 9.81 m/s^2 downwards
    float drag;                // per second: the share of speed lost each second
    glm::vec3 areaCenter;      // object-local metres: particles start in a box around here...
    glm::vec3 areaSize;        // ...of this size (zero: at the point)
    bool playOnEnable = true;  // Play each time the component is enabled
    int maxParticles = 4000;   // emission beyond this many live particles is dropped

    // Makes room for the busiest moment of the current settings (a burst and a lifetime of steady
    // emission, at most maxParticles), so the first play allocates nothing. Call at build time.
    void MakeRoomForSettings();
    // Emits `count` particles now from the object's current pose.
    void Emit(int count);
    // A burst of emitCount, then emission at emitRate until Stop.
    void Play();
    // Stops emitting; live particles play out their lifetime.
    void Stop();
    // Removes every live particle.
    void Clear();
    bool isEmitting() const { return emitting_; }
    // Valid until the next Update of this component.
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    glm::vec3 RandomDirection();

    Random random_;
    std::vector<Particle> particles_;
    double emitDebt_ = 0.0;
    bool emitting_ = false;
};

}  // namespace engine
