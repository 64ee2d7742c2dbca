/*
 * Checks a particle burst component by running a small test world and reading its live particles
 * back. A test adds the component to one emitter, sets its public fields and only then runs a
 * frame, because the first burst goes off in that frame with the values it finds. Zeroed speed,
 * gravity or area take away the motion or spread a test is not about. The later tests cover
 * stopping, deactivation, storage that stays in place and the particle limit.
 */
#include "engine/core/GameObject.h"
#include "engine/render/ParticleBurst.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine::testing {
namespace {

struct ParticleBurstTest : ::testing::Test {
    TestWorld w;
    GameObject& emitter = w.world.CreateObject("Emitter");

    ParticleBurst& Add(ParticleStyle style) {
        ParticleBurst& burst = emitter.AddComponent<ParticleBurst>(style);
        return burst;
    }
};

TEST_F(ParticleBurstTest, EnablingBurstsInsideTheEmissionBoxAtTheObjectsPose) {
    emitter.transform.SetPosition({10.0f, 2.0f, -4.0f});
    emitter.transform.SetEulerAngles({0.0f, 90.0f, 0.0f});
    ParticleBurst& burst = Add(ParticleStyle::Confetti);
    burst.emitCount = 50;
    burst.areaCenter = {0.0f, 0.0f, 3.0f};  // three metres ahead, which the turn sends along +X
    burst.areaSize = {1.0f, 1.0f, 1.0f};
    // With no speed and no gravity the particles stay where they were born, so x is 10 + 3 = 13,
    // give or take half the box edge (0.5) and a little rounding.
    burst.speed = 0.0f;
    burst.gravityScale = 0.0f;
    w.Frames(1);

    ASSERT_EQ(burst.particles().size(), 50u);
    for (const Particle& p : burst.particles()) {
        EXPECT_NEAR(p.position.x, 13.0f, 0.51f);
        EXPECT_NEAR(p.position.y, 2.0f, 0.51f);
        EXPECT_NEAR(p.position.z, -4.0f, 0.51f);
    }
}

TEST_F(ParticleBurstTest, ABurstFallsAndDiesOutAfterItsLifetime) {
    ParticleBurst& burst = Add(ParticleStyle::Sparkle);
    burst.lifetime = 0.5f;
    burst.speed = 0.0f;
    burst.gravityScale = 1.0f;
    burst.drag = 0.0f;
    burst.areaSize = glm::vec3(0.0f);
    w.Frames(2);
    ASSERT_FALSE(burst.particles().empty());
    EXPECT_LT(burst.particles().front().velocity.y, 0.0f);
    EXPECT_LT(burst.particles().front().position.y, 0.0f);
    w.Seconds(0.55);
    EXPECT_TRUE(burst.particles().empty());
}

TEST_F(ParticleBurstTest, AStreamEmitsAtItsRateUntilStoppedThenPlaysOut) {
    ParticleBurst& burst = Add(ParticleStyle::Rain);
    burst.emitRate = 600.0f;
    // Ten seconds outlasts the whole run, so no particle dies and the live count shows emission
    // alone: 600 a second for 0.5 s is about 300.
    burst.lifetime = 10.0f;
    w.Frames(1);
    w.Seconds(0.5);
    EXPECT_NEAR(static_cast<double>(burst.particles().size()), 300.0, 15.0);

    burst.Stop();
    const size_t live = burst.particles().size();
    w.Seconds(0.5);
    EXPECT_EQ(burst.particles().size(), live);
    EXPECT_FALSE(burst.isEmitting());
}

TEST_F(ParticleBurstTest, APausedGameHoldsParticlesStillAndDeactivationClearsThem) {
    ParticleBurst& burst = Add(ParticleStyle::Confetti);
    w.Frames(1);
    const glm::vec3 before = burst.particles().front().position;
    // At this scale one real second is a millionth of a second to the particles.
    w.world.time().SetTimeScale(0.000001f);
    w.Seconds(1.0);
    EXPECT_LT(glm::length(burst.particles().front().position - before), 1e-3f);

    emitter.SetActive(false);
    EXPECT_TRUE(burst.particles().empty());
    emitter.SetActive(true);
    // No frame runs after the activation, so the burst must come from SetActive itself.
    EXPECT_EQ(static_cast<int>(burst.particles().size()), burst.emitCount)
        << "showing the object again bursts again";
}

TEST_F(ParticleBurstTest, EveryStylePlaysInTheStorageMadeWithTheComponent) {
    for (const ParticleStyle style : {ParticleStyle::Confetti, ParticleStyle::Sparkle, ParticleStyle::Rain}) {
        SCOPED_TRACE(static_cast<int>(style));
        GameObject& effect = w.world.CreateObject("Effect");
        effect.SetActive(false);
        ParticleBurst& burst = effect.AddComponent<ParticleBurst>(style);
        // Read while the object is still inactive, so the buffer has to exist before the first
        // play; a reallocation later would change this address.
        const Particle* storage = burst.particles().data();
        ASSERT_NE(storage, nullptr);
        // Played twice, as a coin's glints are, and streamed for a whole lifetime.
        for (int play = 0; play < 2; ++play) {
            effect.SetActive(true);
            w.Seconds(burst.lifetime);
            effect.SetActive(false);
        }
        EXPECT_EQ(burst.particles().data(), storage) << "the particles never moved to new storage";
        w.world.Destroy(effect);
    }
}

TEST_F(ParticleBurstTest, EmissionStopsAtTheParticleLimit) {
    ParticleBurst& burst = Add(ParticleStyle::Confetti);
    burst.emitCount = 100;
    burst.maxParticles = 150;
    w.Frames(1);
    // The first burst left 100 alive, so only 50 of these fit under the limit of 150.
    burst.Emit(100);
    EXPECT_EQ(burst.particles().size(), 150u);
}

}  // namespace
}  // namespace engine::testing
