/*
 * Checks how a level object switches other objects on and off when it is shown. The scene wires
 * the controller while its level is hidden; a test then sets the delay options, shows the level
 * and steps time. The first pair of lists acts straight away, the second only if DuringDisable is
 * set and the level stays shown for the whole delay.
 */
#include "game/level/LevelController.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace trailbus {
namespace {

// A level object whose controller switches four objects: two at once and two after a delay.
struct SwitchScene {
    // The level is hidden before the controller is added, so nothing switches until a test shows
    // it.
    SwitchScene() {
        level = &w.world.CreateObject("Level");
        level->SetActive(false);
        controller = &level->AddComponent<LevelController>();
        gate = Object("gate", false);
        barrier = Object("barrier", true);
        lateGate = Object("lateGate", false);
        lateBarrier = Object("lateBarrier", true);
        engine::GameObject& gone = w.world.CreateObject("gone");
        // One live entry, one never set and one whose object is destroyed below; the last two must
        // be skipped.
        controller->ObjectsToEnable = {gate, engine::Ref<engine::GameObject>(),
                                       engine::Ref<engine::GameObject>(gone)};
        controller->ObjectsToDisable = {barrier};
        controller->objClass.ObjectsToEnable = {lateGate};
        controller->objClass.ObjectsToDisable = {lateBarrier};
        w.world.Destroy(gone);
        w.Frames(1);
    }

    engine::GameObject* Object(const char* name, bool active) {
        engine::GameObject& object = w.world.CreateObject(name);
        object.SetActive(active);
        return &object;
    }

    engine::testing::TestWorld w;
    engine::GameObject* level = nullptr;
    LevelController* controller = nullptr;
    engine::GameObject* gate = nullptr;
    engine::GameObject* barrier = nullptr;
    engine::GameObject* lateGate = nullptr;
    engine::GameObject* lateBarrier = nullptr;
};

TEST(LevelController, SwitchesItsObjectsWhenShownSkippingEmptyEntries) {
    SwitchScene scene;
    scene.level->SetActive(true);
    scene.w.Frames(1);
    EXPECT_TRUE(scene.gate->ActiveSelf());
    EXPECT_FALSE(scene.barrier->ActiveSelf());
    // Without DuringDisable the second set stays as it was, however long the level is shown.
    scene.w.Seconds(5.0);
    EXPECT_FALSE(scene.lateGate->ActiveSelf());
    EXPECT_TRUE(scene.lateBarrier->ActiveSelf());
}

TEST(LevelController, SwitchesTheSecondSetAfterTheDelayUnlessHiddenFirst) {
    const struct {
        const char* name;
        bool hiddenBeforeTheDelay;
        bool secondSetSwitched;
    } cases[] = {{"stays shown", false, true}, {"hidden first", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchScene scene;
        scene.controller->DuringDisable = true;
        scene.controller->DelayToDisable = 2.0f;
        scene.level->SetActive(true);
        // Short of the two-second delay; the further second below goes past it, to 2.5 s. Hiding
        // the level in between must cancel the switch for good.
        scene.w.Seconds(1.5);
        EXPECT_FALSE(scene.lateGate->ActiveSelf());
        if (c.hiddenBeforeTheDelay) scene.level->SetActive(false);
        scene.w.Seconds(1.0);
        EXPECT_EQ(scene.lateGate->ActiveSelf(), c.secondSetSwitched);
        EXPECT_EQ(scene.lateBarrier->ActiveSelf(), !c.secondSetSwitched);
    }
}

}  // namespace
}  // namespace trailbus
