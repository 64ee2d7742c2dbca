/*
 * Checks how SoundManager runs its music and effect sources, and how the music tray picks the
 * level's track through it. MakeSoundManager builds the manager, SoundScene supplies the world and
 * its context, and TrayScene puts the tray with its animator, label and buttons on top. The tests
 * store prefs and set fields first, then step a frame so the components wake up, and read the
 * outcome from the sources, the prefs and the animator's state. A chosen track goes from the
 * stored number to BgSound and on to the clip of the music source.
 */
#include "game/menu/BgMusicChangeController.h"
#include "game/menu/SoundManager.h"
#include "game/state/GameContext.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trailbus {
namespace {

// A sound manager as a scene makes one: music on its own object, the two effect sources on
// children, three level tracks.
SoundManager& MakeSoundManager(engine::World& world, const std::string& name = "SoundManager") {
    engine::GameObject& object = world.CreateObject(name);
    object.AddComponent<engine::AudioSource>().loop = true;
    // The fields below are filled in after AddComponent. That is early enough because the manager
    // picks BgSound from allBgSounds only once a frame is stepped, so a test has to step one
    // before it reads the choice.
    auto& sound = object.AddComponent<SoundManager>();
    sound.resource = world.CreateObject("Effects", &object).AddComponent<engine::AudioSource>();
    sound.resource1 = world.CreateObject("Timer", &object).AddComponent<engine::AudioSource>();
    sound.click = engine::ClipSynth::Tone("click", 1000.0f, 0.05f);
    sound.timer = engine::ClipSynth::Tone("timer", 800.0f, 1.0f);
    sound.menuSound = engine::ClipSynth::Tone("menu", 300.0f, 4.0f);
    // The count matters to the tests: valid numbers are 0 to 2, stepping wraps between 2 and 0,
    // and a stored 7 names no track.
    for (const char* track : {"track0", "track1", "track2"})
        sound.allBgSounds.push_back(engine::ClipSynth::Tone(track, 200.0f, 4.0f));
    return sound;
}

struct SoundScene {
    engine::testing::TestWorld w;
    // Declared after `w` because it is built from w.world; members are destroyed in reverse order,
    // so the context goes before the world does.
    GameContext::Scope context{w.world};
};

TEST(SoundManager, TheFirstOneSurvivesSceneLoadsAndALaterOneRemovesItself) {
    SoundScene s;
    // The scene's manager gets a name of its own, so that Find can tell which of the two is left.
    s.w.world.scenes().Register("Next", [](engine::World& world) { MakeSoundManager(world, "Second"); });
    SoundManager& first = MakeSoundManager(s.w.world);
    s.w.Frames(1);
    ASSERT_EQ(SoundManager::Instance(), &first);
    // Started before the load, so that isPlaying() afterwards shows the music carried on across
    // the change of scene.
    first.PlayAudio(first.menuSound);

    s.w.world.scenes().LoadScene("Next");
    s.w.Frames(3);
    EXPECT_EQ(SoundManager::Instance(), &first);
    EXPECT_TRUE(first._audioSource->isPlaying());
    EXPECT_EQ(s.w.world.Find("Second"), nullptr);
    EXPECT_NE(s.w.world.Find("SoundManager"), nullptr);
}

TEST(SoundManager, TheChosenTrackIsReadAtWakeUpAndAnUnknownOneIsNoTrack) {
    // With three tracks, 1 picks allBgSounds[1], while 7 is past the end and must give a null
    // BgSound.
    for (const int stored : {1, 7}) {
        SCOPED_TRACE(stored);
        // Each round needs a new world: in the old one the first manager would still be the
        // instance and the second would remove itself.
        SoundScene s;
        SoundManager::CurrentBgMusic(stored);
        SoundManager& sound = MakeSoundManager(s.w.world);
        s.w.Frames(1);
        EXPECT_EQ(sound.BgSound, stored == 1 ? sound.allBgSounds[1] : nullptr);
    }
}

TEST(SoundManager, TheCountdownTickSilencesTheMusicAndStopsWithoutRestartingIt) {
    SoundScene s;
    SoundManager& sound = MakeSoundManager(s.w.world);
    s.w.Frames(1);
    const engine::AudioClipPtr earlier = engine::ClipSynth::Tone("earlier", 500.0f, 0.5f);
    // The timer source gets a clip and a volume of its own before the tick, so that TurnOffTimer
    // has something recognisable to put back.
    sound.resource1->clip = earlier;
    sound.resource1->SetVolume(0.4f);
    sound.PlayAudio(sound.allBgSounds[0]);

    sound.PlayTimmerSound();
    EXPECT_FALSE(sound._audioSource->isPlaying());
    EXPECT_EQ(sound.resource1->clip, sound.timer);
    EXPECT_TRUE(sound.resource1->loop);
    // The timer clip lasts one second, so after 2.5 s only a looping source can still be playing.
    s.w.Seconds(2.5);
    EXPECT_TRUE(sound.resource1->isPlaying()) << "the tick loops";

    // This ends the tick and clears the loop flag but leaves the music off; bringing the music
    // back is up to the caller.
    sound.OffPlayTimmerSound();
    EXPECT_FALSE(sound.resource1->isPlaying());
    EXPECT_FALSE(sound.resource1->loop);
    EXPECT_FALSE(sound._audioSource->isPlaying());

    // The separate second step: the source gets back the clip and the 0.4 volume it had before the
    // tick, and plays that clip.
    sound.TurnOffTimer();
    EXPECT_EQ(sound.resource1->clip, earlier);
    EXPECT_FLOAT_EQ(sound.resource1->volume(), 0.4f);
    EXPECT_TRUE(sound.resource1->isPlaying());
}

TEST(SoundManager, AnEffectCutsThePreviousOneAndAGivenVolumeStays) {
    SoundScene s;
    SoundManager& sound = MakeSoundManager(s.w.world);
    sound.LevelComplete = engine::ClipSynth::Tone("complete", 600.0f, 2.0f);
    s.w.Frames(1);
    sound.PlayOneShotSounds(sound.LevelComplete, 0.3f);
    // The first effect lasts 2 s and is cut after 0.5 s. The time of 0 checked below shows that
    // the click starts from its beginning.
    s.w.Seconds(0.5);
    // No volume is passed here, so the source keeps the 0.3 of the call before.
    sound.PlayOneShotSounds(sound.click);
    EXPECT_EQ(sound.resource->clip, sound.click);
    EXPECT_DOUBLE_EQ(sound.resource->time(), 0.0);
    EXPECT_FLOAT_EQ(sound.resource->volume(), 0.3f);
    sound.MuteSound(true);
    EXPECT_TRUE(sound._audioSource->mute);
}

// The level's music tray with its two buttons, on a sound manager of three tracks.
struct TrayScene : SoundScene {
    // The base SoundScene is complete before this body runs, so the world and the context are
    // ready for the objects made here.
    TrayScene() {
        sound = &MakeSoundManager(w.world);
        engine::GameObject& object = w.world.CreateObject("MusicTray");
        object.AddComponent<engine::Animator>();
        tray = &object.AddComponent<BgMusicChangeController>();
        // Names and tracks are matched by index, so this list has to be as long as allBgSounds.
        tray->soundNames = {"Zero", "One", "Two"};
        tray->soundNameText = &w.world.CreateObject("soundNameText", &object).AddComponent<engine::Text>();
        tray->playBtn = &w.world.CreateObject("playBtn", &object);
        tray->pauseBtn = &w.world.CreateObject("pauseBtn", &object);
        // The tray starts out playing, which is why the pause button is the one on show.
        tray->playBtn->SetActive(false);
    }
    engine::AudioSource& music() const { return *sound->_audioSource; }
    std::string state() const { return tray->gameObject().GetComponent<engine::Animator>()->currentState(); }

    SoundManager* sound = nullptr;
    BgMusicChangeController* tray = nullptr;
};

TEST(MusicTray, StepsWrapAroundAndTheChoiceIsStoredAtOnce) {
    TrayScene s;
    // Stored after the tray was built but before the first frame, which is when the choice is
    // read.
    SoundManager::CurrentBgMusic(2);
    s.w.Frames(1);
    EXPECT_EQ(s.tray->soundNameText->text, "Two");
    EXPECT_EQ(s.music().clip, s.sound->allBgSounds[2]);
    EXPECT_TRUE(s.music().isPlaying());

    // From the last track, 2, the next one wraps to 0; PreviousTrack below wraps from 0 back to 2.
    s.tray->NextTrack();
    // The default of -1 tells a missing entry apart from a stored 0.
    EXPECT_EQ(s.w.world.prefs().GetInt("CurrentBgMusic", -1), 0);
    EXPECT_EQ(s.tray->soundNameText->text, "Zero");
    EXPECT_EQ(s.sound->BgSound, s.sound->allBgSounds[0]);
    EXPECT_EQ(s.music().clip, s.sound->allBgSounds[0]);
    EXPECT_EQ(s.sound->resource->clip, s.sound->click);

    s.tray->PreviousTrack();
    EXPECT_EQ(s.w.world.prefs().GetInt("CurrentBgMusic", -1), 2);
    EXPECT_EQ(s.music().clip, s.sound->allBgSounds[2]);
    EXPECT_TRUE(s.music().isPlaying());
}

TEST(MusicTray, APausedTrayStaysSilentGoingBackButTheNextTrackPlays) {
    TrayScene s;
    s.w.Frames(1);
    s.tray->Pause();
    EXPECT_TRUE(s.music().isPaused());
    EXPECT_TRUE(s.tray->playBtn->ActiveSelf());
    EXPECT_FALSE(s.tray->pauseBtn->ActiveSelf());

    // Nothing was stored, so the tray began on track 0 and one step back gives 2. The clip
    // changes, but the source stays silent.
    s.tray->PreviousTrack();
    EXPECT_EQ(s.music().clip, s.sound->allBgSounds[2]);
    EXPECT_FALSE(s.music().isPlaying());

    // Going forward starts the source although the tray still counts as paused: IsPlaying() is the
    // tray's own state and turns true again with Play(), not with the sound.
    s.tray->NextTrack();
    EXPECT_EQ(s.music().clip, s.sound->allBgSounds[0]);
    EXPECT_TRUE(s.music().isPlaying());
    EXPECT_FALSE(s.tray->IsPlaying());

    s.tray->Play();
    EXPECT_TRUE(s.tray->IsPlaying());
    EXPECT_TRUE(s.tray->pauseBtn->ActiveSelf());
}

TEST(MusicTray, ClosesTwelveRealSecondsAfterTheLastPress) {
    TrayScene s;
    s.w.Frames(1);
    EXPECT_EQ(s.state(), "OpenMusicChanger");
    s.w.world.time().SetTimeScale(0.000001f);  // a pause panel does not hold the tray open
    s.w.Seconds(10.0);
    // The press restarts the twelve seconds. At the next check 21 s have passed since the opening
    // but 11 s since the press, so the tray is still open; another 1.5 s makes 12.5 s and it has
    // closed.
    s.tray->NextTrack();
    s.w.Seconds(11.0);
    EXPECT_FALSE(s.tray->IsTrayClosed());
    s.w.Seconds(1.5);
    EXPECT_TRUE(s.tray->IsTrayClosed());
    EXPECT_EQ(s.state(), "CloseMusicChanger");

    s.tray->OpenTray();
    EXPECT_EQ(s.state(), "OpenMusicChanger");
    s.tray->CloseTrayFn();
    // The closed state is read a frame after the call.
    s.w.Frames(1);
    EXPECT_TRUE(s.tray->IsTrayClosed());
}

}  // namespace
}  // namespace trailbus
