/*
 * Plays the end of a level on a hand-built HUD: banner, delay, result panel, pause, and the
 * buttons that lead to the next scene. PanelScene stores mode and level in its constructor and
 * assembles the objects in Build, so a test can change table sizes and preferences in between. The
 * tests then call UIManagerObject or the complete panel's script, advance simulated time and read
 * back visibility, time scale, preferences and the recorded scene loads. The level data is static
 * and shared between tests, so the scene resets it at both ends of its life.
 */
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/ui/LevelCompleteScript.h"
#include "game/ui/LoadingScreenLoader.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleProperties.h"

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace trailbus {
namespace {

// Pausing uses a tiny time scale instead of zero. The tests compare it exactly, so it has to be
// the very float that the panels set.
constexpr float kPaused = 0.000001f;

// The HUD with its result panels, the complete panel carrying its bookkeeping and its counter, the
// registry with the bus (its finish camera parked behind it), the driving camera, confetti and
// traffic, and the two scenes the panels' buttons load (each load is recorded by name).
struct PanelScene {
    explicit PanelScene(const std::string& mode = "challange", int level = 3) {
        LevelManger::currentLevelData = LevelWiseData{};
        LevelManger::currentLevelData.timeToStartLevel = 1000.0f;  // no objective during these tests
        w.world.scenes().Register("GamePlay", [this](engine::World&) { loaded.push_back("GamePlay"); });
        w.world.scenes().Register("MenuScene", [this](engine::World&) { loaded.push_back("MenuScene"); });
        // These writes need a bound world. The context member is already constructed when the
        // constructor body runs, so they reach this scene's store.
        PrefsManager::SetGameMode(GameMode::FromLiteral(mode));
        PrefsManager::SetCurrentLevel(level);
    }
    // Puts the shared level data back to its defaults, so that the long start time does not leak
    // into a later test.
    ~PanelScene() { LevelManger::currentLevelData = LevelWiseData{}; }

    // Called once, after a test has made its changes: the table sizes are read here, and the
    // closing frame lets the components start with the stored mode, level and counters.
    void Build() {
        container = &w.world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>();
        engine::GameObject& busObject = w.world.CreateObject("Bus");
        busObject.transform.SetPosition({10.0f, 0.0f, 20.0f});
        body = &busObject.AddComponent<engine::RigidBody>();
        bus = &busObject.AddComponent<VehicleProperties>();
        bus->Arrow = Child("Arrow", busObject, true);
        bus->finCamera = Child("finCamera", busObject, false);
        // With the bus at (10, 0, 20) this offset puts the camera at (10, 3, 14) in the world, the
        // position that the finish camera test expects.
        bus->finCamera->transform.SetLocalPosition({0.0f, 3.0f, -6.0f});
        container->playerObj = &busObject;
        container->vehicleProp = bus;
        container->MainCamera = &w.world.CreateObject("MainCamera");
        container->ConfettiParticles = &w.world.CreateObject("ConfettiParticles");
        container->ConfettiParticles->SetActive(false);
        container->trafficParent = &w.world.CreateObject("trafficParent");

        engine::GameObject& hud = w.world.CreateObject("UIManagerObject");
        ui = &hud.AddComponent<UIManagerObject>();
        ui->levelCompleteMenu = Child("levelCompleteMenu", hud, false);
        ui->levelFailMenu = Child("levelFailMenu", hud, false);
        ui->timeupsDialog = Child("timeupsDialog", hud, false);
        ui->LevelCompleteText = Child("LevelCompleteText", hud, false);
        ui->LevelFailedText = Child("LevelFailedText", hud, false);
        ui->LevelfailSetment =
            &Child("LevelfailSetment", *ui->levelFailMenu, true)->AddComponent<engine::Text>();
        ui->skipLevelButton = Child("skipLevelButton", *ui->levelFailMenu, true);
        ui->drivingControlsCanvas = Child("drivingControlsCanvas", hud, true);
        ui->Loading = Child("Loading", hud, false);
        loader = &w.world.CreateObject("LoadingScreen").AddComponent<LoadingScreenLoader>();
        loader->loadingOverlay = Child("loadingOverlay", loader->gameObject(), false);
        ui->LoadingScript = loader;
        complete = &ui->levelCompleteMenu->AddComponent<LevelCompleteScript>();
        complete->nextbutton = Child("nextbutton", *ui->levelCompleteMenu, true);
        ui->levelCompleteMenu->AddComponent<MoneyCounterAdd>();
        // The level tables give the panels the mode's number of levels; the manager itself sleeps.
        levels = &Child("LevelManger", w.world.CreateObject("Sleeping"), false)->AddComponent<LevelManger>();
        // The tables hold default entries, since the panels need just their sizes here.
        levels->levelWiseDatas.resize(careerLevels);
        levels->parkingLevelData.resize(parkingLevels);
        w.Frames(1);
    }

    // Creates the object under its parent and sets its own active flag. The world keeps ownership;
    // the pointer is for wiring.
    engine::GameObject* Child(const char* name, engine::GameObject& parent, bool shown) {
        engine::GameObject& object = w.world.CreateObject(name, &parent);
        object.SetActive(shown);
        return &object;
    }

    // Looks at the object's own flag, not at its parents': the skip button counts as shown while
    // the fail menu around it is hidden. An unset reference reads as not shown, so a false result
    // alone does not prove that the object exists.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }
    float TimeScale() const { return w.world.time().timeScale(); }

    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    GameObjectsContainer* container = nullptr;
    engine::RigidBody* body = nullptr;
    VehicleProperties* bus = nullptr;
    UIManagerObject* ui = nullptr;
    LevelCompleteScript* complete = nullptr;
    LoadingScreenLoader* loader = nullptr;
    LevelManger* levels = nullptr;
    // Defaults for the two mode tables. Changing them after Build has no effect, as the tables are
    // already sized.
    size_t careerLevels = 20;
    size_t parkingLevels = 40;
    std::vector<std::string> loaded;
};

// The first result to be requested claims the level, even while just its banner is showing.
// Closing the fail panel gives the claim back, and the time-up dialog does not take one.
TEST(ResultPanels, OnlyTheFirstResultOfALevelOpensAPanel) {
    const struct {
        const char* name;
        std::function<void(PanelScene&)> play;
        bool complete, fail, timeUp;
    } cases[] = {
        {"fail while the complete banner shows",
         [](PanelScene& s) {
             // The complete panel is due at 2.5 s. The fail asked for at 1 s would be due at 3 s,
             // and the case runs to 5 s, so a fail that was merely late would be seen.
             s.ui->ShowLevelCompleteAfter(4.0f);
             s.w.Seconds(1.0);
             s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
             s.w.Seconds(4.0);
         },
         true, false, false},
        {"finish reached while the fail banner shows",
         [](PanelScene& s) {
             // The reverse order: the fail panel opens at 2 s, and the completion asked for at 1 s
             // would be due at 3.5 s, well inside the 5 s played.
             s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
             s.w.Seconds(1.0);
             s.ui->ShowLevelCompleteAfter(4.0f);
             s.w.Seconds(4.0);
         },
         false, true, false},
        {"fail requested on the time-up dialog opens once play resumes",
         [](PanelScene& s) {
             // The dialog opens at 2 s and pauses the game. The fail is requested during that
             // pause, and its 2 s delay runs out within the 2.5 s played after the dialog is
             // closed.
             s.ui->ShowTimeUpAfter(2.0f);
             s.w.Seconds(2.5);
             s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
             s.ui->HideTimeUp();
             s.w.Seconds(2.5);
         },
         false, true, false},
        {"complete after a respawn from the fail panel",
         [](PanelScene& s) {
             s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
             s.w.Seconds(2.5);
             // Closing the fail panel resumes time and lets a new result in, so the complete panel
             // opens 2.5 s later, inside the 3 s that follow.
             s.ui->HideLevelFail();
             s.ui->ShowLevelCompleteAfter(4.0f);
             s.w.Seconds(3.0);
         },
         true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene s;
        s.Build();
        c.play(s);
        EXPECT_EQ(PanelScene::Shown(s.ui->levelCompleteMenu), c.complete);
        EXPECT_EQ(PanelScene::Shown(s.ui->levelFailMenu), c.fail);
        EXPECT_EQ(PanelScene::Shown(s.ui->timeupsDialog), c.timeUp);
    }
}

// The panel comes 2.5 s after the call although 4.0f is passed: it is closed at 2.4 s and open at
// 2.6 s. The banner shows and the driving controls go at once, without waiting for the panel.
TEST(ResultPanels, CompletePanelOpensTwoAndAHalfSecondsAfterTheCallAndPausesAfterItsCountUp) {
    PanelScene s;
    s.Build();
    s.ui->ShowLevelCompleteAfter(4.0f);
    EXPECT_TRUE(PanelScene::Shown(s.ui->LevelCompleteText));
    EXPECT_FALSE(PanelScene::Shown(s.ui->drivingControlsCanvas));

    s.w.Seconds(2.4);
    EXPECT_FALSE(PanelScene::Shown(s.ui->levelCompleteMenu));
    EXPECT_EQ(s.TimeScale(), 1.0f);
    s.w.Seconds(0.2);
    EXPECT_TRUE(PanelScene::Shown(s.ui->levelCompleteMenu));
    EXPECT_FALSE(PanelScene::Shown(s.ui->LevelCompleteText));
    // Time still runs at full speed when the panel opens, and the pause follows when the money
    // count-up has ended.
    EXPECT_EQ(s.TimeScale(), 1.0f);

    s.w.Seconds(3.0);  // the count-up with no pause between its steps
    EXPECT_EQ(s.TimeScale(), kPaused);
}

// The change of view, the confetti and the position freeze happen in the call itself; the traffic
// is hidden later, with the panel.
TEST(ResultPanels, CompleteSequenceHandsTheViewToTheFinishCameraAndFreezesTheBus) {
    PanelScene s;
    s.Build();
    s.ui->ShowLevelCompleteAfter(4.0f);
    EXPECT_FALSE(PanelScene::Shown(s.container->MainCamera));
    EXPECT_TRUE(PanelScene::Shown(s.bus->finCamera));
    // The camera is detached from the bus but keeps its world position: (10, 0, 20) plus the
    // offset (0, 3, -6) is (10, 3, 14). Its view therefore no longer follows the bus.
    EXPECT_EQ(s.bus->finCamera->parent(), nullptr);
    EXPECT_EQ(s.bus->finCamera->transform.position(), glm::vec3(10.0f, 3.0f, 14.0f));
    EXPECT_TRUE(PanelScene::Shown(s.container->ConfettiParticles));
    EXPECT_FALSE(PanelScene::Shown(s.bus->Arrow));
    // The comparison is exact: X and Z are held, while movement along Y is not part of the mask.
    EXPECT_EQ(s.body->constraints,
              engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ);
    // Traffic is still visible during the banner; it disappears by the time the panel is open.
    EXPECT_TRUE(PanelScene::Shown(s.container->trafficParent));

    s.w.Seconds(2.6);
    EXPECT_FALSE(PanelScene::Shown(s.container->trafficParent));
    EXPECT_TRUE(s.body->isKinematic);
}

// Unlike the complete panel, the fail panel honours the delay it is given. Two delays are tried,
// each checked 0.1 s before and 0.1 s after it is due, so a fixed delay could not pass both.
TEST(ResultPanels, FailPanelOpensAfterTheCallersDelayShowingTheTextAndPauses) {
    for (const float delay : {2.0f, 5.0f}) {
        SCOPED_TRACE(delay);
        // A new scene for each delay, as the first one has already had its result.
        PanelScene s;
        s.Build();
        s.ui->ShowLevelFailAfter(delay, "HINT : Avoid Hitting Obstacles", 4);
        EXPECT_TRUE(PanelScene::Shown(s.ui->LevelFailedText));
        s.w.Seconds(delay - 0.1);
        EXPECT_FALSE(PanelScene::Shown(s.ui->levelFailMenu));
        EXPECT_EQ(s.TimeScale(), 1.0f);
        s.w.Seconds(0.2);
        EXPECT_TRUE(PanelScene::Shown(s.ui->levelFailMenu));
        EXPECT_FALSE(PanelScene::Shown(s.ui->LevelFailedText));
        EXPECT_EQ(s.ui->LevelfailSetment->text, "HINT : Avoid Hitting Obstacles");
        EXPECT_EQ(s.TimeScale(), kPaused);
        EXPECT_FALSE(PanelScene::Shown(s.container->trafficParent));

        // Closing the panel has to undo all that opening it did: traffic and controls return, time
        // runs at full speed and isAnyPanel is cleared. Otherwise the player would come back to a
        // frozen or uncontrollable game.
        s.ui->HideLevelFail();
        EXPECT_TRUE(PanelScene::Shown(s.container->trafficParent));
        EXPECT_EQ(s.TimeScale(), 1.0f);
        EXPECT_FALSE(s.ui->isAnyPanel);
        EXPECT_FALSE(PanelScene::Shown(s.ui->levelFailMenu));
        EXPECT_TRUE(PanelScene::Shown(s.ui->drivingControlsCanvas));
    }
}

// The dialog pauses the game like a result panel, but isAnyPanel stays false while it is open.
TEST(ResultPanels, TimeUpDialogPausesAndClosesBackToDriving) {
    PanelScene s("free");
    s.Build();
    s.ui->ShowTimeUpAfter(2.0f);
    s.w.Seconds(2.1);
    EXPECT_TRUE(PanelScene::Shown(s.ui->timeupsDialog));
    EXPECT_EQ(s.TimeScale(), kPaused);
    EXPECT_FALSE(s.ui->isAnyPanel);

    s.ui->HideTimeUp();
    EXPECT_FALSE(PanelScene::Shown(s.ui->timeupsDialog));
    EXPECT_EQ(s.TimeScale(), 1.0f);
}

// Codes 0, 1 and 2 replace the stored text. Code 4 has no text of its own and leaves the previous
// one, which is why the field is filled beforehand. The numeric code is stored in all four cases,
// and both fields are set by the call itself, before the delay has passed.
TEST(ResultPanels, FailReasonCodesNameTheFailForAnalytics) {
    const struct {
        int reason;
        const char* reasonOfFail;
    } cases[] = {
        {0, "Fail Due to Unknown Reason"},
        {1, "Fail Due to Falling from Height"},
        {2, "Fail Due to TimeUp"},
        {4, "earlier text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        PanelScene s;
        s.Build();
        s.ui->reasonOfFail = "earlier text";
        s.ui->ShowLevelFailAfter(2.0f, "text", c.reason);
        EXPECT_EQ(s.ui->reasonOfFail, c.reasonOfFail);
        EXPECT_EQ(s.ui->LevelFailReason, c.reason);
    }
}

// Skipping stops at the mode's second-to-last level and the next button at its last, however many
// levels the mode's table holds.
TEST(ResultPanels, SkipAndNextButtonsFollowModeLevelAndTheModesNumberOfLevels) {
    // At level 19 of 20 the skip button is already gone while the next button remains; at level 20
    // both are gone. In a table of two, level 1 is already the second-to-last and cannot be
    // skipped. Free mode shows neither button, and a mode name that is not known shows both, even
    // at level 3 of 3.
    const struct {
        const char* mode;
        int level;
        size_t careerLevels, parkingLevels;
        bool skipShown, nextShown;
    } cases[] = {
        {"free", 1, 20, 40, false, false},       {"challange", 1, 20, 40, true, true},
        {"challange", 18, 20, 40, true, true},   {"challange", 19, 20, 40, false, true},
        {"challange", 20, 20, 40, false, false}, {"parking", 38, 20, 40, true, true},
        {"parking", 39, 20, 40, false, true},    {"parking", 40, 20, 40, false, false},
        {"challange", 1, 3, 2, true, true},      {"challange", 2, 3, 2, false, true},
        {"challange", 3, 3, 2, false, false},    {"parking", 1, 3, 2, false, true},
        {"parking", 2, 3, 2, false, false},      {"challange", 19, 60, 2, true, true},
        {"unknown mode", 3, 3, 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.level) + " of " +
                     std::to_string(c.careerLevels) + "/" + std::to_string(c.parkingLevels));
        PanelScene s(c.mode, c.level);
        // The sizes must be set before Build, which copies them into the level tables.
        s.careerLevels = c.careerLevels;
        s.parkingLevels = c.parkingLevels;
        s.Build();
        // The skip button is settled during the frame that Build runs. The next button is checked
        // after its panel has been activated, which is why the menu is switched on in between.
        EXPECT_EQ(PanelScene::Shown(s.ui->skipLevelButton), c.skipShown);
        s.ui->levelCompleteMenu->SetActive(true);
        EXPECT_EQ(PanelScene::Shown(s.complete->nextbutton), c.nextShown);
    }
}

// The free level unlocks nothing, whichever levelled list "selectMode" still names.
TEST(ResultPanels, CompletePanelRaisesTheUnlockCounterOfTheListUnlessTheLevelIsATrialOrFree) {
    // The counter goes up by one when the level played is at or above it, and it does not jump to
    // the level: level 5 with counter 3 gives 4. Level 2 with counter 3 changes nothing. At
    // INT_MAX it stays put, since adding one would overflow. Career raises the first counter and
    // parking the snow counter.
    const struct {
        const char* name;
        const char* mode;
        int selectMode, level, unlock, unlockSnow, isTrial;
        int unlockAfter, unlockSnowAfter;
    } cases[] = {
        {"career, highest unlocked", "challange", 0, 3, 3, 1, 0, 4, 1},
        {"career, beyond the highest", "challange", 0, 5, 3, 1, 0, 4, 1},
        {"career, replaying an earlier level", "challange", 0, 2, 3, 1, 0, 3, 1},
        {"career, the counter at its limit", "challange", 0, INT_MAX, INT_MAX, 1, 0, INT_MAX, 1},
        {"parking, highest unlocked", "parking", 1, 5, 1, 5, 0, 1, 6},
        {"parking, replaying an earlier level", "parking", 1, 4, 1, 5, 0, 1, 5},
        {"career trial", "challange", 0, 3, 3, 1, 1, 3, 1},
        {"parking trial", "parking", 1, 5, 1, 5, 1, 1, 5},
        {"free after the career list", "free", 0, 3, 3, 1, 0, 3, 1},
        {"free after the parking list", "free", 1, 5, 1, 5, 0, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene s(c.mode, c.level);
        // The preferences are written after the scene exists, because its scope supplies the bound
        // store, and before Build, so that the components start with them.
        PrefsManager::SetLevelMode(c.selectMode);
        PrefsManager::SetLevelLocking(c.unlock);
        PrefsManager::SetSnowLevelLocking(c.unlockSnow);
        PrefsManager::IsTrial(c.isTrial);
        s.Build();
        s.ui->ShowLevelCompleteAfter(4.0f);
        s.w.Seconds(3.0);
        // Fatal on purpose: if the panel had not opened, the cases that expect unchanged counters
        // would pass without testing anything.
        ASSERT_TRUE(PanelScene::Shown(s.ui->levelCompleteMenu));
        EXPECT_EQ(PrefsManager::GetLevelLocking(), c.unlockAfter);
        EXPECT_EQ(PrefsManager::GetSnowLevelLocking(), c.unlockSnowAfter);
        // A finished level marks a game as played in all the cases, trials and free mode included.
        EXPECT_EQ(PrefsManager::GetFirstTimeGame(), 1);
    }
}

// Skipping moves on to the next level in both modes, but raises the counter just in the career
// list and just at the highest unlocked level. Level 2 with counter 3 leaves it at 3, and parking
// level 5 leaves both counters alone.
TEST(ResultPanels, SkippingALevelUnlocksTheNextCareerLevelOnlyAndReloadsTheLevelScene) {
    const struct {
        int selectMode, level, unlock, unlockSnow;
        int unlockAfter, unlockSnowAfter;
    } cases[] = {
        {0, 3, 3, 1, 4, 1},
        {0, 2, 3, 1, 3, 1},
        {1, 5, 1, 5, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.selectMode) + " " + std::to_string(c.level));
        // The mode is chosen to match selectMode, so that the two stored settings name the same
        // list.
        PanelScene s(c.selectMode == 0 ? "challange" : "parking", c.level);
        PrefsManager::SetLevelMode(c.selectMode);
        PrefsManager::SetLevelLocking(c.unlock);
        PrefsManager::SetSnowLevelLocking(c.unlockSnow);
        s.Build();
        s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
        // The fail panel opens at 2 s and pauses the game, so the skip has a time scale to
        // restore.
        s.w.Seconds(2.5);
        s.ui->SkipLevelNow();
        EXPECT_EQ(s.TimeScale(), 1.0f);
        EXPECT_FALSE(PanelScene::Shown(s.ui->skipLevelButton));
        EXPECT_TRUE(PanelScene::Shown(s.ui->Loading));
        EXPECT_TRUE(PanelScene::Shown(s.loader->loadingOverlay));
        s.w.Frames(2);  // the loading screen is drawn, then the scene builds
        // The whole list is compared, so a second load of the same scene would fail as well.
        EXPECT_EQ(s.loaded, std::vector<std::string>{"GamePlay"});
        EXPECT_EQ(PrefsManager::GetCurrentLevel(), c.level + 1);
        EXPECT_EQ(PrefsManager::GetLevelLocking(), c.unlockAfter);
        EXPECT_EQ(PrefsManager::GetSnowLevelLocking(), c.unlockSnowAfter);
    }
}

// Both buttons load the same scene; what tells them apart is the stored level. Next moves from the
// default 3 to 4, while replay keeps 3.
TEST(ResultPanels, PanelButtonsResumeTimeAndLoadTheirScene) {
    const struct {
        const char* name;
        std::function<void(PanelScene&)> press;
        const char* scene;
        int levelAfter, firstTimeGameAfter;
    } cases[] = {
        {"next", [](PanelScene& s) { s.complete->NextButtonEvent(); }, "GamePlay", 4, 1},
        {"replay on the complete panel", [](PanelScene& s) { s.complete->ReplayButtonEvent(); }, "GamePlay",
         3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene s;
        s.Build();
        s.ui->ShowLevelCompleteAfter(4.0f);
        s.w.Seconds(5.0);
        // The buttons are pressed once the count-up is over and the game is paused. Without that
        // pause, the check for normal speed after the press would prove nothing.
        ASSERT_EQ(s.TimeScale(), kPaused);
        c.press(s);
        EXPECT_EQ(s.TimeScale(), 1.0f);
        EXPECT_TRUE(PanelScene::Shown(s.ui->Loading));
        // Loading does not happen inside the button call: the loading screen gets its frame first,
        // so the list is read two frames later.
        s.w.Frames(2);
        EXPECT_EQ(s.loaded, std::vector<std::string>{c.scene});
        EXPECT_EQ(PrefsManager::GetCurrentLevel(), c.levelAfter);
        EXPECT_EQ(PrefsManager::GetFirstTimeGame(), c.firstTimeGameAfter);
    }
}

TEST(ResultPanels, FailPanelButtonsResumeTimeAndLoadTheirScene) {
    const struct {
        const char* name;
        // The pointer to member lets one loop press different buttons of the same HUD object.
        void (UIManagerObject::*press)();
        const char* scene;
        // Neither failing a level nor replaying it marks a game as played; of these three buttons,
        // RedirectToHome alone sets the value to 1.
        int firstTimeGameAfter;
    } cases[] = {
        {"replay", &UIManagerObject::ReplayButtonEvent, "GamePlay", 0},
        {"home", &UIManagerObject::RedirectHome, "MenuScene", 0},
        {"home marking a game played", &UIManagerObject::RedirectToHome, "MenuScene", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene s;
        s.Build();
        s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
        s.w.Seconds(2.5);
        (s.ui->*c.press)();
        EXPECT_EQ(s.TimeScale(), 1.0f);
        s.w.Frames(2);
        EXPECT_EQ(s.loaded, std::vector<std::string>{c.scene});
        // A failed level is not advanced by leaving it, so the stored level is still the scene's
        // default 3.
        EXPECT_EQ(PrefsManager::GetCurrentLevel(), 3);
        EXPECT_EQ(PrefsManager::GetFirstTimeGame(), c.firstTimeGameAfter);
    }
}

}  // namespace
}  // namespace trailbus
