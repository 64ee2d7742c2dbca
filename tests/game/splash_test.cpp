/*
 * Tests the start-up and menu helpers: the splash bar with its two scene switchers, the percentage
 * bars, the first-time hint, the device set-up and the scene restart. In SplashBar the animation
 * moves the fill, its stepped event has the switcher write the label, and the switcher slows the
 * animator and loads the menu once the bar is full. MenuSceneLog stands in for the real scenes and
 * notes each load in order. Time moves in stepped frames, so the durations are counted in frames
 * rather than measured.
 */
#include "game/menu/FilledLoading.h"
#include "game/menu/FirstTimeGame.h"
#include "game/menu/Initialization.h"
#include "game/menu/LoaderFillAnimation.h"
#include "game/menu/LoadingProgress.h"
#include "game/menu/RestartScene.h"
#include "game/menu/SceneSwitch_Brix.h"
#include "game/menu/SceneSwitcher.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trailbus {
namespace {

struct MenuSceneLog {
    // The registered lambdas hold `this`, so the log must stay where it is for as long as the
    // world may load scenes.
    explicit MenuSceneLog(engine::World& world) {
        world.scenes().Register("Splash", [this](engine::World&) { loads.push_back("Splash"); });
        world.scenes().Register("MenuScene", [this](engine::World&) { loads.push_back("MenuScene"); });
    }
    std::vector<std::string> loads;
};

TEST(Initialization, SetsTheFrameRateKeepsTheScreenAwakeAndMarksTheSplash) {
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    w.world.CreateObject("Initialization").AddComponent<Initialization>();
    w.Frames(1);
    EXPECT_EQ(w.world.device().vSyncCount, 0);
    EXPECT_EQ(w.world.device().targetFrameRate, 60);
    EXPECT_TRUE(w.world.device().screenNeverSleeps);
    EXPECT_EQ(PrefsManager::GetComeFromSplash(), 1);
}

// The splash bar: an animated fill of 1.4 authored seconds and the switcher of class T on it.
template <class T>
struct SplashBar {
    // With `animated` false there is neither an animator nor a LoaderFillAnimation, so the fill
    // moves only when the test sets it.
    explicit SplashBar(bool animated = true) {
        engine::GameObject& bar = w.world.CreateObject("LoaderBar");
        fill = &w.world.CreateObject("loaderFill", &bar).AddComponent<engine::Image>();
        fill->SetFillAmount(0.0f);
        label = &w.world.CreateObject("loaderText", &bar).AddComponent<engine::Text>();
        switcher = &bar.AddComponent<T>();
        switcher->loaderFill = fill;
        switcher->loaderText = label;
        // Keeps the fill as it stood when the notice came. The value stays at -1 until then, so a
        // negative one means no notice yet.
        switcher->barAlmostFull.AddListener([this] { almostFullAt = fill->fillAmount(); });
        if (!animated) return;
        animator = &bar.AddComponent<engine::Animator>();
        switcher->anim = animator;
        animator->SetFloat(LoaderFillAnimation::kSpeedMultiplier, 1.0f);
        auto& animation = bar.AddComponent<LoaderFillAnimation>();
        animation.animator = animator;
        animation.fill = fill;
        animation.clipSeconds = 1.4f;
        // The label follows the animation's steps. Without the animation a test has to call
        // ShowProgress itself.
        animation.stepped.AddListener([this] { switcher->ShowProgress(); });
    }

    // Seconds until the menu has loaded, frame by frame; -1 when it never does. The splash's objects
    // are gone then, so the label's last text is kept in `lastLabel`.
    double SecondsToMenu(double limit) {
        // The limit is turned into frames at 60 a second, so 10 s allow 600 frames; a load seen in
        // frame 168 gives 2.8 s.
        for (int frame = 1; frame <= static_cast<int>(limit * 60.0); ++frame) {
            lastLabel = label->text;
            w.Frames(1);
            if (!scenes.loads.empty()) return frame / 60.0;
        }
        return -1.0;
    }

    // The world comes first, as the context and the scene log are built from it and go before it
    // on destruction.
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    MenuSceneLog scenes{w.world};
    engine::Image* fill = nullptr;
    engine::Text* label = nullptr;
    engine::Animator* animator = nullptr;
    T* switcher = nullptr;
    float almostFullAt = -1.0f;
    std::string lastLabel;
};

TEST(Splash, TheBarPlaysItsFirstSecondAtFullSpeedThenSevenTimesSlower) {
    SplashBar<SceneSwitcher> s;
    s.w.Seconds(1.0);
    // One second of the 1.4 authored ones fills 1 / 1.4, about 0.71 of the bar.
    EXPECT_NEAR(s.fill->fillAmount(), 1.0f / 1.4f, 0.02f);
    // Leaves the switcher a moment past the one-second mark to lower the multiplier.
    s.w.Frames(2);
    EXPECT_NEAR(s.animator->GetFloat("speedMultiplier"), 1.0f / 7.0f, 1e-6f);
    // The rest of the bar takes 7 x 0.4 s, give or take what a frame at full speed fills.
    const double menuAt = 1.0 + s.SecondsToMenu(10.0);
    EXPECT_NEAR(menuAt, 1.0 + 7.0 * 0.4, 0.15);
    EXPECT_EQ(s.scenes.loads, std::vector<std::string>{"MenuScene"});
    EXPECT_EQ(s.lastLabel, "100%");
    // At the slow rate a frame adds 1 / (1.4 x 7 x 60), about 0.0017, so the notice at 95 % cannot
    // overshoot to 0.96. At a higher speed this upper bound would need more room.
    EXPECT_GE(s.almostFullAt, 0.95f);
    EXPECT_LT(s.almostFullAt, 0.96f);
}

TEST(Splash, TheOtherSwitcherSlowsTheBarElevenTimes) {
    SplashBar<SceneSwitch_Brix> s;
    // No time has passed before the call, so the result counts from the start: 1 s at full speed
    // and 11 x 0.4 = 4.4 s after it, 5.4 s in all.
    EXPECT_NEAR(s.SecondsToMenu(10.0), 1.0 + 11.0 * 0.4, 0.2);
}

TEST(Splash, WithoutAnAnimatorTheSwitcherWaitsOnTheFillAloneAndHasNoTimeOut) {
    SplashBar<SceneSwitcher> s(false);
    // `anim` is null in this set-up, so the call has to cope without an animator.
    s.switcher->manageSpeed(7.0f);
    s.w.Seconds(30.0);
    EXPECT_TRUE(s.scenes.loads.empty());
    // Below the 95 % mark, so neither the notice nor the load may come.
    s.fill->SetFillAmount(0.9f);
    s.w.Frames(2);
    EXPECT_LT(s.almostFullAt, 0.0f);
    // A jump past 95 % straight to full still gives the 95 % notice before the load.
    s.fill->SetFillAmount(1.0f);
    s.w.Frames(3);
    // The listener reads the fill when it is called, which here is after the jump, hence 1.0 and
    // not 0.95.
    EXPECT_FLOAT_EQ(s.almostFullAt, 1.0f);
    EXPECT_EQ(s.scenes.loads, std::vector<std::string>{"MenuScene"});
}

TEST(Splash, TheLabelRoundsAHalfToTheEvenPercent) {
    SplashBar<SceneSwitcher> s(false);
    // 0.125 and 0.375 are exact in binary, so they are true halves: 12.5 goes down to 12 and 37.5
    // up to 38, both even. 99.4 and 99.6 are no halves and go to the nearest whole number.
    const struct {
        float fill;
        const char* shown;
    } cases[] = {{0.125f, "12%"}, {0.375f, "38%"}, {0.994f, "99%"}, {0.996f, "100%"}, {0.0f, "0%"}};
    for (const auto& c : cases) {
        s.fill->SetFillAmount(c.fill);
        s.switcher->ShowProgress();
        EXPECT_EQ(s.label->text, c.shown) << c.fill;
    }
}

struct ProgressBar {
    ProgressBar() {
        engine::GameObject& object = w.world.CreateObject("LoadingProgress");
        bar = &object.AddComponent<LoadingProgress>();
        bar->slider = &w.world.CreateObject("slider", &object).AddComponent<engine::Slider>();
        bar->ShowLoadingAmount =
            &w.world.CreateObject("ShowLoadingAmount", &object).AddComponent<engine::Text>();
        // Counts the end events, so that a second one would show.
        bar->EndEvent.AddListener([this] { ++ends; });
    }
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    LoadingProgress* bar = nullptr;
    int ends = 0;
};

TEST(LoadingProgress, AtOnePercentASecondItTakesAHundredSecondsAndEndsOnce) {
    ProgressBar s;
    // The static pointer is set as soon as the component has been added; no frame was stepped yet.
    EXPECT_EQ(LoadingProgress::loadingProg, s.bar);
    s.w.Seconds(50.5);
    EXPECT_EQ(s.bar->ShowLoadingAmount->text, "50%");
    EXPECT_NEAR(s.bar->slider->value(), 0.505f, 0.01f);
    // Brings the time to 99.95 s. The label cuts the fraction off, so it reads 99 % and not 100 %,
    // while the slider takes the fraction along.
    s.w.Seconds(49.45);
    EXPECT_EQ(s.ends, 0);
    EXPECT_EQ(s.bar->ShowLoadingAmount->text, "99%");
    s.w.Seconds(0.1);
    EXPECT_EQ(s.ends, 1);
    // The label never goes past 100; whether it reads 100 first depends on where the frames fall.
    EXPECT_TRUE(s.bar->ShowLoadingAmount->text == "99%" || s.bar->ShowLoadingAmount->text == "100%");
    EXPECT_FALSE(s.bar->gameObject().ActiveSelf());
    // The bar has hidden itself by now; the extra seconds show that the event does not come again.
    s.w.Seconds(5.0);
    EXPECT_EQ(s.ends, 1);
}

TEST(LoadingProgress, ANewEndListenerReplacesTheOldOnesAndRestartsTheBar) {
    ProgressBar s;
    // At 50 percent a second a run takes 2 s, so 3 s finish the first one and 2.1 s the second.
    s.bar->loadingSpeed = 50;
    s.w.Seconds(3.0);
    ASSERT_EQ(s.ends, 1);
    // Changed on purpose, so that the return to 1 below can be seen.
    s.w.world.time().SetTimeScale(0.5f);
    int replaced = 0;
    // One call does four things: it drops the old listeners, shows the bar again, puts the
    // progress back to 0 and resets the time scale. `ends` therefore stays at 1 while `replaced`
    // goes up.
    s.bar->EndEventListener([&replaced] { ++replaced; });
    EXPECT_TRUE(s.bar->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(s.w.world.time().timeScale(), 1.0f);
    EXPECT_EQ(s.bar->ShowLoadingAmount->text, "0%");
    s.w.Seconds(2.1);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(s.ends, 1);
}

TEST(FilledLoading, FillsATenthASecondForEndpointOverSixtySecondsAndEmptiesWhenHidden) {
    engine::testing::TestWorld w;
    engine::GameObject& object = w.world.CreateObject("FilledLoading");
    // The component is never handed this image and has to find it below its own object, so the
    // child is made first.
    engine::Image& image = w.world.CreateObject("Fill", &object).AddComponent<engine::Image>();
    image.SetFillAmount(0.0f);
    object.AddComponent<FilledLoading>();
    w.Seconds(3.0);
    // The fill gains 0.1 a second for 50/60 s and has then stopped, so 3 s give about 0.083 and
    // not 0.3.
    EXPECT_NEAR(image.fillAmount(), 0.1f * 50.0f / 60.0f, 0.005f);
    object.SetActive(false);
    // Hiding empties the image at once, with no frame in between.
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
    object.SetActive(true);
    // Showing the object starts the run afresh: 0.5 s x 0.1 = 0.05.
    w.Seconds(0.5);
    EXPECT_NEAR(image.fillAmount(), 0.05f, 0.005f);
}

TEST(FirstTimeGame, TheHintShowsUntilALevelWasFinishedOrLeft) {
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    engine::GameObject& hint = w.world.CreateObject("Hint");
    auto& image = hint.AddComponent<engine::Image>();
    hint.AddComponent<FirstTimeGame>();
    w.Frames(1);
    EXPECT_TRUE(image.enabled());
    PrefsManager::SetFirstTimeGame(1);
    // The pref is looked at when the object becomes active, so switching it off and on makes the
    // hint read the new value.
    hint.SetActive(false);
    hint.SetActive(true);
    EXPECT_FALSE(image.enabled());
}

TEST(RestartScene, LoadsTheActiveSceneAgain) {
    engine::testing::TestWorld w;
    MenuSceneLog scenes{w.world};
    w.world.scenes().LoadScene("MenuScene");
    w.Frames(1);
    // Made after the load has gone through, so that the object belongs to the scene it restarts.
    w.world.CreateObject("RestartScene").AddComponent<RestartScene>().RestartSceneNow();
    w.Frames(1);
    // The first entry is the test's own load, the second the restart.
    EXPECT_EQ(scenes.loads, (std::vector<std::string>{"MenuScene", "MenuScene"}));
}

}  // namespace
}  // namespace trailbus
