/*
 * Runs a thunderstorm effect and an animator-driven light flash inside a test world, stepping
 * frames or seconds and then reading the public state back. The storm tests call for strikes
 * directly and inspect the bolt's segments and brightness. The flash tests first check the key
 * interpolation alone, then the whole path from animator state through pattern to light intensity.
 */
#include "engine/anim/Animator.h"
#include "engine/render/DirectionalLight.h"
#include "engine/weather/LightningFlash.h"
#include "engine/weather/ThunderstormEffect.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::testing {
namespace {

TEST(ThunderstormEffectTest, ABoltRunsFromTheCloudsDownToTheGroundAheadWithinItsDistances) {
    TestWorld w;
    auto& storm = w.world.CreateObject("Storm").AddComponent<ThunderstormEffect>();
    storm.transform().SetPosition({10.0f, 5.0f, -20.0f});
    storm.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +X
    w.Frames(1);
    // Forty bolts are checked against the same bounds, so one lucky strike cannot pass the test.
    for (int strike = 0; strike < 40; ++strike) {
        storm.Strike();
        const auto& segments = storm.segments();
        ASSERT_FALSE(segments.empty());
        const glm::vec3 top = segments.front().from;
        EXPECT_NEAR(top.y, 5.0f + storm.cloudHeight, 1.0f);
        // The main channel is made first and ends on the ground; forks hang off it.
        const auto lowest = std::min_element(segments.begin(), segments.end(),
                                             [](const auto& a, const auto& b) { return a.to.y < b.to.y; });
        const glm::vec3 ground = lowest->to;
        const glm::vec2 away(ground.x - 10.0f, ground.z + 20.0f);
        EXPECT_GE(glm::length(away), storm.minDistance - 0.01f);
        EXPECT_LE(glm::length(away), storm.maxDistance + 0.01f);
        // The storm faces +X, so the angle is measured from that axis. The second component of
        // away is the Z offset from the storm's -20.
        const float degreesOffAhead = std::abs(std::atan2(away.y, away.x)) * 180.0f / 3.14159265f;
        EXPECT_LE(degreesOffAhead, storm.arcDegrees + 0.01f);
    }
    EXPECT_EQ(storm.strikeCount(), 40);
}

TEST(ThunderstormEffectTest, ABoltFlickersOutWithinItsTimeAndStrikingAllocatesNoMore) {
    TestWorld w;
    auto& storm = w.world.CreateObject("Storm").AddComponent<ThunderstormEffect>();
    w.Frames(1);
    EXPECT_EQ(storm.brightness(), 0.0f);
    storm.Strike();
    // Taken after the first strike, so it is the room one bolt leaves behind; the 200 strikes
    // below must not grow it.
    const size_t capacity = storm.segments().capacity();
    EXPECT_GT(storm.brightness(), 0.9f);
    w.Seconds(storm.boltSeconds * 0.5);
    EXPECT_GT(storm.brightness(), 0.0f);
    EXPECT_LT(storm.brightness(), 0.9f);
    // Together with the half above this makes 1.1 times boltSeconds, just past the bolt's end.
    w.Seconds(storm.boltSeconds * 0.6);
    EXPECT_TRUE(storm.segments().empty());
    EXPECT_EQ(storm.brightness(), 0.0f);
    for (int strike = 0; strike < 200; ++strike) storm.Strike();
    EXPECT_EQ(storm.segments().capacity(), capacity);
}

TEST(LightningFlashTest, PatternsAreFollowedThroughTheirKeysAndHoldTheirLast) {
    // At 0.05 s the time is halfway from 2 to 0, giving 1; at 0.2 s it is halfway from 0 to 1,
    // giving 0.5. Times before the first key take its value, and times after the last key keep
    // that one.
    const LightningFlash::Pattern flash{"Flash", {{0.0f, 2.0f}, {0.1f, 0.0f}, {0.3f, 1.0f}}};
    const struct {
        float seconds;
        float intensity;
    } cases[] = {{-1.0f, 2.0f}, {0.0f, 2.0f}, {0.05f, 1.0f}, {0.1f, 0.0f}, {0.2f, 0.5f}, {5.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(LightningFlash::Evaluate(flash, c.seconds), c.intensity) << c.seconds;
    EXPECT_EQ(LightningFlash::Evaluate({"Empty", {}}, 1.0f), 0.0f);
}

TEST(LightningFlashTest, TheAnimatorsStateDrivesTheLightAndOtherStatesLeaveItAlone) {
    TestWorld w;
    GameObject& sun = w.world.CreateObject("Sun");
    auto& light = sun.AddComponent<DirectionalLight>();
    auto& animator = sun.AddComponent<Animator>();
    auto& flash = sun.AddComponent<LightningFlash>();
    flash.light = light;
    flash.animator = animator;
    flash.patterns = {{"Idle", {{0.0f, 0.0f}}}, {"Flash", {{0.0f, 3.0f}, {1.0f, 0.0f}}}};
    light.intensity = 0.7f;
    // No state has been played yet, so the light must keep its 0.7 even though the Idle pattern
    // would set it to 0.
    w.Frames(2);
    EXPECT_FLOAT_EQ(light.intensity, 0.7f);

    animator.Play("Flash");
    w.Frames(1);
    EXPECT_GT(light.intensity, 2.8f);
    w.Seconds(0.5);
    // Flash falls from 3 to 0 over one second, so half a second in gives 1.5; the tolerance covers
    // the extra frame already run.
    EXPECT_NEAR(light.intensity, 1.5f, 0.1f);
    animator.Play("Idle");
    w.Frames(1);
    EXPECT_EQ(light.intensity, 0.0f);
    light.intensity = 0.4f;
    animator.Play("Somewhere else");
    w.Frames(1);
    EXPECT_FLOAT_EQ(light.intensity, 0.4f);
}

}  // namespace
}  // namespace engine::testing
