/*
 * Checks which parts of the HUD are on screen, and whether the game is frozen, as pause,
 * objective, dialogs, results and staged scenes overlap. LayeredHud builds a nested HUD with a
 * timer and steps it through its opening; tests then call UIManagerObject or press keys, and read
 * back visibility, time scale and volume. Two clocks matter: the world steps in real time, while
 * game time nearly stops under a pause, so the waits in a test decide which delays have run out.
 * Level data is static and shared, so the fixture sets it before the HUD exists and clears it
 * afterwards.
 */
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/TimeController.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/ui/LevelCompleteScript.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleCameraController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace trailbus {
namespace {

// Tiny but not zero: a real second yields a millionth of a game second. Tests compare it exactly,
// so it must equal the scale that the game sets.
constexpr float kPaused = 0.000001f;

// The HUD with its driving layer (controls and pause button), the objective, the pause menu, the
// complete panel with its counter, the fail panel with its continue offer and the time-up dialog.
// The objective is typed one second into the level.
struct LayeredHud {
    explicit LayeredHud(const std::string& objective = "Go") {
        LevelManger::currentLevelData = LevelWiseData{};
        LevelManger::currentLevelData.objectiveText = objective;
        LevelManger::currentLevelData.timeToStartLevel = 1.0f;
        LevelManger::currentLevelData.LevelReward = 500;
        PrefsManager::SetGameMode(GameMode::Career());
        // Half volume lets a test tell a restored volume from both silence and full volume.
        PrefsManager::SetSound(0.5f);

        container = &w.world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>();
        timer = &w.world.CreateObject("timeCon").AddComponent<TimeController>();
        container->timeCon = timer;

        engine::GameObject& hud = w.world.CreateObject("UIManagerObject");
        ui = &hud.AddComponent<UIManagerObject>();
        // The nesting is what the tests rely on. Hiding controlsLayer takes the driving controls,
        // the pause button and besidePanelsLayer with it, but leaves DialogShow, which sits one
        // level higher. The panels hang directly under the HUD, so they can show while the driving
        // layer is hidden.
        engine::GameObject* driving = Object("drivingLayer", &hud, true);
        ui->layers.drivingLayer = driving;
        ui->DialogShow = Object("DialogShow", driving, true);
        engine::GameObject* controls = Object("controlsLayer", driving, true);
        ui->layers.controlsLayer = controls;
        ui->drivingControlsCanvas = Object("drivingControlsCanvas", controls, true);
        ui->controllButton = Object("controllButton", controls, true);
        ui->layers.besidePanelsLayer = Object("besidePanelsLayer", controls, true);
        ui->ObjectivePanel = Object("ObjectivePanel", &hud, false);
        ui->objectiveText =
            &Object("objectiveText", ui->ObjectivePanel.Get(), true)->AddComponent<engine::Text>();
        ui->pauseMenu = Object("pauseMenu", &hud, false);
        ui->levelFailMenu = Object("levelFailMenu", &hud, false);
        ui->ContinuePannel = Object("ContinuePannel", &hud, false);
        ui->timeupsDialog = Object("timeupsDialog", &hud, false);
        ui->LevelCompleteText = Object("LevelCompleteText", &hud, false);
        ui->LevelFailedText = Object("LevelFailedText", &hud, false);

        engine::GameObject* complete = Object("levelCompleteMenu", &hud, false);
        ui->levelCompleteMenu = complete;
        complete->AddComponent<LevelCompleteScript>();
        counter = &complete->AddComponent<MoneyCounterAdd>();
        counter->rate = 0.05f;
        counter->AllButton = Object("AllButton", complete, true);
        // Fills every slot with its own text; the count-up test reads the reward from slot 1.
        for (auto& text : counter->rewradMoneyText)
            text = &Object("rewradMoneyText", complete, true)->AddComponent<engine::Text>();
        w.Frames(1);
    }
    ~LayeredHud() { LevelManger::currentLevelData = LevelWiseData{}; }

    engine::GameObject* Object(const char* name, engine::GameObject* parent, bool shown) {
        engine::GameObject& object = w.world.CreateObject(name, parent);
        object.SetActive(shown);
        return &object;
    }

    // An empty reference counts as hidden. The whole parent chain must be active, so an object
    // that is on inside a hidden layer is not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveInHierarchy();
    }
    float TimeScale() const { return w.world.time().timeScale(); }
    bool Driving() const { return Shown(ui->drivingControlsCanvas) && timer->isTimerOn; }
    bool PauseButtonShown() const { return Shown(ui->controllButton); }

    // Esc goes down for one frame and comes up on the next.
    void PressEscape() {
        // The release needs a frame of its own, or a second call would look like one long press
        // and not a new one.
        w.world.input().SetKey(engine::Key::Escape, true);
        w.Frames(1);
        w.world.input().SetKey(engine::Key::Escape, false);
        w.Frames(1);
    }
    // Past the opening: the objective typed, read and closed.
    void Drive() {
        // The objective appears at about 1 s; the rest leaves time to type and read the short
        // default text, so a longer one may not be done by then. A failed ASSERT_TRUE leaves this
        // helper but not the test that called it.
        w.Seconds(2.2);
        ASSERT_TRUE(Driving());
    }

    // Declared ahead of the context, which must be destroyed before the world it was made from.
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    GameObjectsContainer* container = nullptr;
    TimeController* timer = nullptr;
    UIManagerObject* ui = nullptr;
    MoneyCounterAdd* counter = nullptr;
};

TEST(HudLayers, WhatStandsBesideThePanelsHidesWhileTheObjectiveShowsItsPanel) {
    LayeredHud s;
    const auto beside = [&s] { return LayeredHud::Shown(s.ui->layers.besidePanelsLayer); };
    EXPECT_TRUE(beside()) << "the level's opening, before the objective is typed";
    s.w.Seconds(1.1);
    ASSERT_TRUE(LayeredHud::Shown(s.ui->ObjectivePanel));
    EXPECT_FALSE(beside());
    // The pause button is a sibling of besidePanelsLayer, so it stays when that layer hides.
    EXPECT_TRUE(s.PauseButtonShown());
    s.ui->DisableObjectivePanel();
    EXPECT_TRUE(beside());
    s.ui->ShowDialog("Mind the landslide");
    EXPECT_FALSE(beside());
}

TEST(HudLayers, EscapeOpensAndClosesThePauseMenuWhileDriving) {
    LayeredHud s;
    s.Drive();
    s.PressEscape();
    EXPECT_TRUE(LayeredHud::Shown(s.ui->pauseMenu));
    EXPECT_FALSE(s.PauseButtonShown());
    EXPECT_FALSE(LayeredHud::Shown(s.ui->drivingControlsCanvas));
    // The menu shows at once but the freeze follows after a short delay, which this wait outlasts.
    // Closing it restores time and sound with no such wait.
    s.w.Seconds(0.2);
    EXPECT_EQ(s.TimeScale(), kPaused);
    EXPECT_EQ(s.w.world.audio().listenerVolume(), 0.0f);

    s.PressEscape();
    EXPECT_FALSE(LayeredHud::Shown(s.ui->pauseMenu));
    EXPECT_EQ(s.TimeScale(), 1.0f);
    EXPECT_EQ(s.w.world.audio().listenerVolume(), 0.5f);
    EXPECT_TRUE(s.Driving());
    EXPECT_TRUE(s.PauseButtonShown());
}

// From the moment a level is won or lost, and under the time-up dialog, neither the pause button
// nor Esc opens the pause menu, and the panel goes on as if nothing was pressed.
TEST(HudLayers, PauseIsRefusedOverEveryResultAndTheTimeUpDialog) {
    const struct {
        const char* name;
        std::function<void(LayeredHud&)> reach;
        // A pointer to member, because each case builds its own HUD and the panel has to be looked
        // up on that one. It is null while just a banner is up.
        engine::Ref<engine::GameObject> UIManagerObject::*panel;  // shown at that moment, if any
    } cases[] = {
        {"complete banner", [](LayeredHud& s) { s.ui->ShowLevelCompleteAfter(4.0f); }, nullptr},
        {"complete panel counting up",
         [](LayeredHud& s) {
             s.ui->ShowLevelCompleteAfter(4.0f);
             // Three seconds in, the panel is up and its counter is still running, as the count-up
             // test below asserts.
             s.w.Seconds(3.0);
         },
         &UIManagerObject::levelCompleteMenu},
        {"fail banner", [](LayeredHud& s) { s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1); },
         nullptr},
        {"fail panel",
         [](LayeredHud& s) {
             s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
             s.w.Seconds(2.1);
         },
         &UIManagerObject::levelFailMenu},
        {"continue offer",
         [](LayeredHud& s) {
             s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
             s.w.Seconds(2.1);
             s.ui->ShowContinue();
         },
         &UIManagerObject::ContinuePannel},
        {"time-up banner", [](LayeredHud& s) { s.ui->ShowTimeUpAfter(2.0f); }, nullptr},
        {"time-up dialog",
         [](LayeredHud& s) {
             s.ui->ShowTimeUpAfter(2.0f);
             s.w.Seconds(2.1);
         },
         &UIManagerObject::timeupsDialog},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayeredHud s;
        s.Drive();
        c.reach(s);
        // Read before the pause attempts, because some results have already frozen the game and
        // others have not. A frozen one must stay frozen; for the rest the scale is left
        // unchecked, since the result may still freeze it as time goes on.
        const float timeScale = s.TimeScale();
        EXPECT_FALSE(s.PauseButtonShown());
        EXPECT_FALSE(LayeredHud::Shown(s.ui->drivingControlsCanvas));

        s.ui->ShowPauseMenu();
        s.PressEscape();
        // Outlasts the pause delay, so a menu that was wrongly accepted would have taken effect by
        // now.
        s.w.Seconds(0.2);
        EXPECT_FALSE(LayeredHud::Shown(s.ui->pauseMenu));
        if (c.panel) {
            EXPECT_TRUE(LayeredHud::Shown(s.ui->*c.panel));
        }
        if (timeScale == kPaused) {
            EXPECT_EQ(s.TimeScale(), kPaused);
        }
    }
}

// The count is under way at 3 s, with AllButton still hidden. After the refused pauses it must run
// to its end, which shows the 500 of LevelReward and brings the button up. The game ends up frozen
// without the pause menu, so the complete panel is what holds it.
TEST(HudLayers, PausingDuringTheCountUpNeitherFreezesItNorHidesTheButtons) {
    LayeredHud s;
    s.Drive();
    s.ui->ShowLevelCompleteAfter(4.0f);
    s.w.Seconds(3.0);
    ASSERT_TRUE(LayeredHud::Shown(s.ui->levelCompleteMenu));
    ASSERT_FALSE(LayeredHud::Shown(s.counter->AllButton));
    s.ui->ShowPauseMenu();
    s.PressEscape();
    s.w.Seconds(4.0);
    EXPECT_TRUE(LayeredHud::Shown(s.counter->AllButton));
    EXPECT_EQ(s.counter->rewradMoneyText[1]->text, "500");
    EXPECT_EQ(s.TimeScale(), kPaused);
    EXPECT_FALSE(LayeredHud::Shown(s.ui->pauseMenu));
}

TEST(HudLayers, PauseOverTheObjectiveHidesItAndGoesBackToIt) {
    LayeredHud s("Reach the bus stop");
    s.w.Seconds(1.1);
    ASSERT_TRUE(LayeredHud::Shown(s.ui->ObjectivePanel));
    s.PressEscape();
    EXPECT_TRUE(LayeredHud::Shown(s.ui->pauseMenu));
    EXPECT_FALSE(LayeredHud::Shown(s.ui->ObjectivePanel));

    // The typing goes on behind the menu in real time, but the statement waits to be read.
    s.w.Seconds(3.0);
    EXPECT_EQ(s.ui->objectiveText->text, "Reach the bus stop");
    EXPECT_FALSE(LayeredHud::Shown(s.ui->ObjectivePanel));
    EXPECT_FALSE(s.Driving());

    s.ui->HidePauseMenu();
    EXPECT_TRUE(LayeredHud::Shown(s.ui->ObjectivePanel));
    EXPECT_EQ(s.TimeScale(), 1.0f);
    // Reading time starts when the menu closes, not when the typing ended behind it: the panel is
    // still up after 0.5 s and gone by 1.1 s. The controls are then checked one frame later.
    s.w.Seconds(0.5);
    EXPECT_TRUE(LayeredHud::Shown(s.ui->ObjectivePanel));
    EXPECT_FALSE(s.Driving());
    s.w.Seconds(0.6);
    EXPECT_FALSE(LayeredHud::Shown(s.ui->ObjectivePanel));
    s.w.Frames(1);
    EXPECT_TRUE(s.Driving());
}

// Closing the menu must not be taken for the end of the opening. Neither the next frame nor the
// arrival of the objective may hand over the controls.
TEST(HudLayers, PauseBeforeTheObjectiveAppearsLeavesTheLevelInItsOpening) {
    LayeredHud s("Reach the bus stop");
    s.ui->ShowPauseMenu();
    s.w.Seconds(0.5);
    s.ui->HidePauseMenu();
    s.w.Frames(1);
    EXPECT_FALSE(s.Driving());
    s.w.Seconds(1.0);  // the start delay is game time, which stood still behind the menu
    EXPECT_TRUE(LayeredHud::Shown(s.ui->ObjectivePanel));
    EXPECT_FALSE(s.Driving());
}

// The dialog uses ObjectivePanel and freezes the game itself. Closing the menu over it must
// therefore return to the frozen scale and not to 1; time runs again when the dialog is closed.
TEST(HudLayers, PauseOverAPausingDialogGoesBackToItStillPaused) {
    LayeredHud s;
    s.Drive();
    s.ui->ShowDialog("Another Driving job ?");
    s.PressEscape();
    EXPECT_FALSE(LayeredHud::Shown(s.ui->ObjectivePanel));
    s.PressEscape();
    EXPECT_TRUE(LayeredHud::Shown(s.ui->ObjectivePanel));
    EXPECT_EQ(s.TimeScale(), kPaused);
    s.ui->DisableObjectivePanel();
    EXPECT_EQ(s.TimeScale(), 1.0f);
    s.w.Frames(1);
    EXPECT_TRUE(s.Driving());
}

// The failure arrives one frame after the menu opens, before its delayed freeze. If that freeze
// still fired, game time would stop under the fail banner. The waits of 0.5 s and 1.6 s add up to
// 2.1 s, just past the 2 s delay of the fail panel.
TEST(HudLayers, AResultDuringThePauseDelayClosesThePauseMenu) {
    LayeredHud s;
    s.Drive();
    s.ui->ShowPauseMenu();
    s.w.Frames(1);
    s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
    EXPECT_FALSE(LayeredHud::Shown(s.ui->pauseMenu));
    EXPECT_EQ(s.w.world.audio().listenerVolume(), 0.5f);
    s.w.Seconds(0.5);
    EXPECT_EQ(s.TimeScale(), 1.0f) << "the menu's pending pause was dropped";
    s.w.Seconds(1.6);
    EXPECT_TRUE(LayeredHud::Shown(s.ui->levelFailMenu));
}

TEST(HudLayers, TheContinueOfferHidesTheFailPanelUntilItIsDeclined) {
    LayeredHud s;
    s.Drive();
    s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
    s.w.Seconds(2.1);
    s.ui->ShowContinue();
    EXPECT_TRUE(LayeredHud::Shown(s.ui->ContinuePannel));
    EXPECT_FALSE(LayeredHud::Shown(s.ui->levelFailMenu));
    // Declining goes back to the fail panel, since the level is still lost.
    s.ui->HideContinue();
    EXPECT_FALSE(LayeredHud::Shown(s.ui->ContinuePannel));
    EXPECT_TRUE(LayeredHud::Shown(s.ui->levelFailMenu));

    // The respawn closes both and hands back the controls.
    s.ui->ShowContinue();
    s.ui->HideLevelFail();
    EXPECT_FALSE(LayeredHud::Shown(s.ui->ContinuePannel));
    EXPECT_FALSE(LayeredHud::Shown(s.ui->levelFailMenu));
    s.w.Frames(1);
    EXPECT_TRUE(s.Driving());
    EXPECT_TRUE(s.PauseButtonShown());
}

TEST(HudLayers, TheCameraKeyChangesTheViewOnlyWhileThePlayerHasTheControls) {
    LayeredHud s;
    auto& camera = s.w.world.CreateObject("MainCamera").AddComponent<VehicleCameraController>();
    s.Drive();
    const auto pressC = [&s] {
        s.w.world.input().SetKey(engine::Key::C, true);
        s.w.Frames(1);
        s.w.world.input().SetKey(engine::Key::C, false);
        s.w.Frames(1);
    };
    // The first press shows that the key works, moving the view from SmoothFollow to MouseOrbit.
    // The later ones, under the pause menu and after a failure, must leave it there.
    camera.mode = VehicleCameraController::Mode::SmoothFollow;
    pressC();
    EXPECT_EQ(camera.mode, VehicleCameraController::Mode::MouseOrbit);

    s.ui->ShowPauseMenu();
    pressC();
    // Closed before the failure, so that the last press tests the result alone and not the menu.
    s.ui->HidePauseMenu();
    s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
    pressC();
    EXPECT_EQ(camera.mode, VehicleCameraController::Mode::MouseOrbit);
}

// Whatever plays it, a staged scene takes the controls and the HUD's buttons off the screen but
// leaves its message box; a pause in the middle neither brings them back nor hands the bus over,
// and they return only once the last of the scenes playing at the same time has ended.
TEST(HudLayers, AStagedSceneHidesTheControlsUntilItEndsThroughAPause) {
    const StagedScene scenes[] = {StagedScene::Cutscene, StagedScene::Intro, StagedScene::Fade,
                                  StagedScene::StageScene, StagedScene::ScriptedPause};
    for (const StagedScene scene : scenes) {
        SCOPED_TRACE(static_cast<int>(scene));
        LayeredHud s;
        auto& camera = s.w.world.CreateObject("MainCamera").AddComponent<VehicleCameraController>();
        s.Drive();
        s.ui->layers.SetStagedScene(scene, true);
        const auto controlsShown = [&s] { return LayeredHud::Shown(s.ui->layers.controlsLayer); };
        EXPECT_FALSE(controlsShown());
        EXPECT_TRUE(LayeredHud::Shown(s.ui->DialogShow));

        // The menu still opens during a staged scene, and closing it restores the time scale but
        // not the controls, which remain with the scene.
        s.PressEscape();
        ASSERT_TRUE(LayeredHud::Shown(s.ui->pauseMenu));
        s.PressEscape();
        EXPECT_FALSE(LayeredHud::Shown(s.ui->pauseMenu));
        EXPECT_FALSE(controlsShown());
        EXPECT_EQ(s.TimeScale(), 1.0f);

        // Set back to SmoothFollow, the mode from which an accepted press would visibly change the
        // view.
        camera.mode = VehicleCameraController::Mode::SmoothFollow;
        s.w.world.input().SetKey(engine::Key::C, true);
        s.w.Frames(1);
        s.w.world.input().SetKey(engine::Key::C, false);
        EXPECT_EQ(camera.mode, VehicleCameraController::Mode::SmoothFollow) << "the camera key is a control";

        // The second scene must differ from the first, so Fade is paired with Cutscene and the
        // others with Fade. Ending the first while the second plays keeps the controls hidden,
        // which a single shared on/off flag would get wrong.
        const StagedScene other = scene == StagedScene::Fade ? StagedScene::Cutscene : StagedScene::Fade;
        s.ui->layers.SetStagedScene(other, true);
        s.ui->layers.SetStagedScene(scene, false);
        EXPECT_FALSE(controlsShown());
        s.ui->layers.SetStagedScene(other, false);
        EXPECT_TRUE(controlsShown());
        EXPECT_TRUE(LayeredHud::Shown(s.ui->layers.besidePanelsLayer));
    }
}

TEST(HudLayers, NoContinueOfferOverTheCompletePanel) {
    LayeredHud s;
    s.Drive();
    s.ui->ShowLevelCompleteAfter(4.0f);
    s.w.Seconds(3.0);
    // A won level has nothing to continue, so the call must leave the complete panel in place.
    s.ui->ShowContinue();
    EXPECT_FALSE(LayeredHud::Shown(s.ui->ContinuePannel));
    EXPECT_TRUE(LayeredHud::Shown(s.ui->levelCompleteMenu));
}

}  // namespace
}  // namespace trailbus
