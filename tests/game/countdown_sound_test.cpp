// The countdown's warning tick and the HUD's shutter, heard through the sound manager.
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/TimeController.h"
#include "game/menu/SoundManager.h"
#include "game/state/GameContext.h"
#include "game/ui/UIManagerObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace trailbus {
namespace {

// A 30-second countdown with its HUD, and a sound manager playing the level's music.
struct TickScene {
    // Leaves the scene with the music playing and the clock just started, so the times in the
    // tests count from here, give or take a frame.
    TickScene() {
        LevelManger::currentLevelData = LevelWiseData{};
        // The length is in minutes, so 0.5 gives 30 seconds.
        LevelManger::currentLevelData.timeToCompleteLevel = 0.5f;
        // Far longer than the 31 seconds the longest test runs, so the clock is started by
        // ShowGamePlay below and not by the level's own start delay.
        LevelManger::currentLevelData.timeToStartLevel = 1000.0f;
        engine::GameObject& soundObject = w.world.CreateObject("SoundManager");
        soundObject.AddComponent<engine::AudioSource>().loop = true;
        sound = &soundObject.AddComponent<SoundManager>();
        sound->resource = w.world.CreateObject("resource", &soundObject).AddComponent<engine::AudioSource>();
        sound->resource1 =
            w.world.CreateObject("resource1", &soundObject).AddComponent<engine::AudioSource>();
        // Three separate clips, so comparing a source's clip tells the tick, the shutter and the
        // music apart.
        sound->timer = engine::ClipSynth::Tone("timer", 900.0f, 1.0f);
        sound->cameraShutter = engine::ClipSynth::Tone("shutter", 2000.0f, 0.1f);
        sound->BgSound = engine::ClipSynth::Tone("track", 200.0f, 8.0f);

        timer = &w.world.CreateObject("timeCon").AddComponent<TimeController>();
        timer->timecounterText = &w.world.CreateObject("timecounterText").AddComponent<engine::Text>();
        w.world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>().timeCon = timer;
        ui = &w.world.CreateObject("UIManagerObject").AddComponent<UIManagerObject>();
        for (engine::Ref<engine::GameObject>* panel :
             {&ui->levelFailMenu, &ui->LevelFailedText, &ui->cameraShutter}) {
            *panel = &w.world.CreateObject("panel");
            (*panel)->SetActive(false);
        }
        // Lets the components start before the music and the countdown are set going.
        w.Frames(1);
        sound->PlayAudio(sound->BgSound);
        ui->ShowGamePlay();  // the objective is closed and the clock runs
        w.Frames(1);
    }
    // The level data is static and would otherwise carry this scene's 30 seconds into the next
    // test.
    ~TickScene() { LevelManger::currentLevelData = LevelWiseData{}; }

    // Both halves are needed: a stopped source can still hold the timer clip, and a playing one
    // may hold another sound.
    bool Ticking() const { return sound->resource1->clip == sound->timer && sound->resource1->isPlaying(); }

    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    SoundManager* sound = nullptr;
    TimeController* timer = nullptr;
    UIManagerObject* ui = nullptr;
};

TEST(CountdownSound, TheLastFifteenSecondsTickInPlaceOfTheMusicUntilTimeIsAdded) {
    TickScene s;
    // 15.5 seconds are left, just outside the warning; the next second brings it to 14.5.
    s.w.Seconds(14.5);
    EXPECT_FALSE(s.Ticking());
    s.w.Seconds(1.0);
    EXPECT_TRUE(s.Ticking());
    EXPECT_FALSE(s.sound->_audioSource->isPlaying());
    // The added time lifts the countdown back over 15 seconds, and the tick must stop within the
    // call, with no frame run.
    s.timer->TimeReward();
    EXPECT_FALSE(s.Ticking());
}

TEST(CountdownSound, TheTickStopsWhenTheLevelEnds) {
    TickScene s;
    s.w.Seconds(16.0);
    ASSERT_TRUE(s.Ticking());
    // 31 seconds in total, one more than the level has, so the countdown has run out.
    s.w.Seconds(15.0);
    EXPECT_TRUE(TimeController::isTimeOver);
    EXPECT_FALSE(s.Ticking());
}

TEST(CountdownSound, AWarningReachedUnderAPanelTicksOnlyOnceThePanelHasClosed) {
    TickScene s;
    // The countdown goes on under a panel, so the 15-second mark is passed here while the tick is
    // held back.
    s.ui->isAnyPanel = true;
    s.w.Seconds(16.0);
    EXPECT_FALSE(s.Ticking());
    s.ui->isAnyPanel = false;
    s.w.Frames(1);
    EXPECT_TRUE(s.Ticking());
    // The tick must stop as soon as the failure is announced, not when its two-second delay is
    // over.
    s.ui->ShowLevelFailAfter(2.0f, "Beware Fall from height", 1);
    EXPECT_FALSE(s.Ticking());
}

TEST(HudSound, TheShutterSoundsATenthOfASecondAfterTheFlash) {
    TickScene s;
    s.ui->PlayCameraShutter();
    EXPECT_TRUE(s.ui->cameraShutter->ActiveSelf());
    // Half of the tenth of a second: the flash is already up but the sound is not due. The next
    // step reaches 0.15 seconds.
    s.w.Seconds(0.05);
    EXPECT_NE(s.sound->resource->clip, s.sound->cameraShutter);
    s.w.Seconds(0.1);
    EXPECT_EQ(s.sound->resource->clip, s.sound->cameraShutter);
    EXPECT_TRUE(s.sound->resource->isPlaying());
}

}  // namespace
}  // namespace trailbus
