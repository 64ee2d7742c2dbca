// The level's sounds in the real "GamePlay" scene, with the sound manager that the splash left.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/menu/BgMusicChangeController.h"
#include "game/menu/SoundManager.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/ui/UIManagerObject.h"
#include "scenes/GamePlayScene.h"
#include "scenes/menu/SoundManagerFactory.h"
#include "support/TestContent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trailbus {
namespace {

class LevelSound : public ::testing::Test {
protected:
    // Runs before the level exists, so this manager is already in place when GamePlay is built.
    // Load then asserts that the same object is still the current one.
    void SetUp() override {
        sound = &SoundManagerFactory::Build(w.world);
        w.Frames(1);
        sound->PlayAudio(sound->menuSound);
    }

    // Mode and level are stored before the scene is requested, because LoadScene is given only a
    // name. Tests that need a certain volume or track must store it before calling Load too.
    void Load(int level) {
        PrefsManager::SetGameMode(GameMode::Career());
        PrefsManager::SetLevelMode(0);
        PrefsManager::SetCurrentLevel(level);
        w.world.scenes().Register("GamePlay", GamePlayScene::MakeBuilder(testing::TestContent("mechanics")));
        // An empty scene, so that a request for the menu finds something registered under that
        // name.
        w.world.scenes().Register("MenuScene", [](engine::World&) {});
        ASSERT_TRUE(w.world.scenes().LoadScene("GamePlay"));
        w.Frames(2);
        // An ASSERT in a helper returns from the helper only. After a failure here the calling
        // test still runs on, already marked as failed.
        ASSERT_EQ(SoundManager::Instance(), sound) << "the level's own sound manager removed itself";
    }

    // Several buttons may carry the same label. One that refuses the press is passed over, and the
    // first that accepts ends the search.
    void Press(const std::string& label) {
        for (engine::GameObject* object : w.world.RootObjects()) {
            for (engine::Button* button : object->GetComponentsInChildren<engine::Button>()) {
                if (button->onClick.HasListenerLabelled(label) && button->Press()) return;
            }
        }
        FAIL() << "no active button is bound to " << label;
    }

    // A voice of `clip` reaches the mixer with some volume.
    bool Heard(const engine::AudioClipPtr& clip) {
        // This asks the mixer, not the source, so a clip that is playing at gain 0 does not count
        // as heard.
        std::vector<engine::AudioVoice> voices;
        w.world.audio().CollectVoices(voices);
        for (const engine::AudioVoice& voice : voices) {
            if (voice.clip == clip && voice.gain > 0.0f) return true;
        }
        return false;
    }

    // The effect source was started on `clip` just now.
    bool Played(const engine::AudioClipPtr& clip) const {
        // The source keeps its clip and goes on playing across steps. A test that expects the same
        // clip twice must call Stop in between, or the first start would satisfy the second check.
        return sound->resource->clip == clip && sound->resource->isPlaying();
    }

    engine::AudioSource& music() const { return *sound->_audioSource; }

    engine::testing::TestWorld w;
    // Built from `w.world`, so it must stay declared after `w`; members are destroyed in reverse
    // order, which ends the context before its world.
    GameContext::Scope context{w.world};
    SoundManager* sound = nullptr;
};

TEST_F(LevelSound, TheLevelPlaysTheChosenTrackAtThreeQuartersOfTheStoredVolume) {
    PrefsManager::SetSound(0.8f);
    SoundManager::CurrentBgMusic(1);
    Load(1);
    EXPECT_EQ(music().clip, sound->allBgSounds[1]);
    EXPECT_TRUE(music().isPlaying());
    // 0.75 * 0.8 = 0.6 on the music source itself, while the listener separately carries the full
    // stored 0.8.
    EXPECT_FLOAT_EQ(music().volume(), 0.6f);
    EXPECT_FLOAT_EQ(w.world.audio().listenerVolume(), 0.8f);
    auto* tray = w.world.FindObjectOfType<BgMusicChangeController>();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->soundNameText->text, SoundManagerFactory::TrackNames()[1]);
}

TEST_F(LevelSound, PausingClicksAndMutesTheLevelAndResumingBringsItBack) {
    Load(1);
    w.Seconds(7.0);
    Press("ShowPauseMenu");
    // The source's state can be checked straight after the press, whereas Heard gets a frame
    // first.
    EXPECT_TRUE(Played(sound->click));
    EXPECT_TRUE(music().mute);
    w.Frames(1);
    EXPECT_TRUE(Heard(sound->click));
    w.Seconds(0.5);
    EXPECT_FLOAT_EQ(w.world.audio().listenerVolume(), 0.0f);
    // Clears the pause click, so that the next Played can only be true through a new start.
    sound->resource->Stop();
    Press("HidePauseMenu");
    EXPECT_TRUE(Played(sound->click));
    EXPECT_FALSE(music().mute);
    EXPECT_FLOAT_EQ(w.world.audio().listenerVolume(), 1.0f);
}

TEST_F(LevelSound, LeavingFromThePauseMenuClicksAudibly) {
    Load(1);
    // The order matters: the second pass needs a level with a pause menu again, which the replay
    // provides and the empty MenuScene would not.
    for (const char* leave : {"ReplayButtonEvent", "RedirectHome"}) {
        SCOPED_TRACE(leave);
        w.Seconds(7.0);
        Press("ShowPauseMenu");
        // Half a second into the pause the listener is at 0, as the pausing test shows, so the
        // click is heard only if leaving makes sound audible again.
        w.Seconds(0.5);
        sound->resource->Stop();
        Press(leave);
        w.Frames(1);
        EXPECT_TRUE(Heard(sound->click));
        w.Frames(2);  // the next scene is built
    }
}

TEST_F(LevelSound, TheFinishBubblesAndTheCompletePanelPlaysItsClipAtThirtyPercent) {
    Load(3);
    w.Seconds(7.0);
    engine::GameObject* finish = w.world.FindWithTag("Finish");
    ASSERT_NE(finish, nullptr);
    GameObjectsContainer::Instance->playerObj->GetComponent<engine::RigidBody>()->Teleport(
        finish->transform.position(), finish->transform.rotation());
    // Stops on the first frame with the panel flag set, because the same source later carries the
    // complete clip. The 120-frame limit turns a missed finish into a failure instead of an
    // endless loop.
    for (int frame = 0; frame < 120 && !UIManagerObject::instance->isAnyPanel; ++frame) w.Frames(1);
    ASSERT_TRUE(UIManagerObject::instance->isAnyPanel);
    EXPECT_TRUE(Played(sound->bubblesound));

    w.Seconds(2.6);
    ASSERT_TRUE(UIManagerObject::instance->levelCompleteMenu->ActiveSelf());
    EXPECT_TRUE(Played(sound->LevelComplete));
    // This is the effect source's own volume, not the music's or the listener's.
    EXPECT_FLOAT_EQ(sound->resource->volume(), 0.3f);
    EXPECT_TRUE(music().mute) << "the level is silenced behind the panel";
}

TEST_F(LevelSound, AFallPlaysTheFallSound) {
    Load(1);
    w.Seconds(7.0);
    GameObjectsContainer::Instance->playerObj->GetComponent<engine::RigidBody>()->Teleport(
        {40.0f, 3.0f, 60.0f}, glm::quat(1, 0, 0, 0));
    // Allows 240 frames, twice the limit of the finish test, before a fall that is never noticed
    // fails the assertion below.
    for (int frame = 0; frame < 240 && !UIManagerObject::instance->isAnyPanel; ++frame) w.Frames(1);
    ASSERT_TRUE(UIManagerObject::instance->isAnyPanel);
    EXPECT_TRUE(Played(sound->cardrownSound));
}

}  // namespace
}  // namespace trailbus
