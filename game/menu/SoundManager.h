#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace trailbus {

// The game's one audio service: the music source and two effect sources, kept across scene loads.
// Every scene may carry one; the first to wake stays and every later one removes itself. Callers
// test that Instance() exists before calling.
class SoundManager : public engine::Component {
public:
    // The surviving sound manager, from its wake-up until it is destroyed.
    static SoundManager* Instance() { return instance_; }
    // "CurrentBgMusic": the index of the level track in allBgSounds.
    static int CurrentBgMusic();
    static void CurrentBgMusic(int index);

    ~SoundManager() override;

    engine::Ref<engine::AudioSource> _audioSource;  // music; the object's own source, taken at wake-up
    engine::Ref<engine::AudioSource> resource;      // clicks and short effects
    engine::Ref<engine::AudioSource> resource1;     // the countdown's looping tick
    engine::AudioClipPtr BgSound;                   // the chosen level track
    engine::AudioClipPtr menuSound;
    engine::AudioClipPtr timer;
    engine::AudioClipPtr rainSound;
    engine::AudioClipPtr doorOpeningSFX;
    engine::AudioClipPtr doorClosingSFX;
    engine::AudioClipPtr click;
    engine::AudioClipPtr LevelComplete;
    engine::AudioClipPtr levelFail;
    engine::AudioClipPtr bubblesound;
    engine::AudioClipPtr cardrownSound;
    engine::AudioClipPtr fuellingSFX;
    engine::AudioClipPtr cameraShutter;
    bool isDeletePrefs = false;  // development switch: clears the whole progress store at wake-up
    std::vector<engine::AudioClipPtr> allBgSounds;

    void Awake() override;

    // The music source plays `clip` from its start.
    void PlayAudio(engine::AudioClipPtr clip);
    void SetVolume(float volume);
    void MuteSound(bool soundToggle);
    // `resource` plays `clip` from its start, cutting the effect before it.
    void PlayOneShotSounds(engine::AudioClipPtr clip);
    // As above after setting `resource`'s volume, which stays for later effects.
    void PlayOneShotSounds(engine::AudioClipPtr clip, float vol);
    void StopOneShotSound();
    void PlayBubbleSound();
    void PlayCameraShutterSound();
    // The countdown's tick loops on `resource1` (its clip and volume are kept for TurnOffTimer) and
    // the music stops.
    void PlayTimmerSound();
    // Stops the tick; the music is not restarted.
    void OffPlayTimmerSound();
    // `resource1` plays the clip it had before the tick, at its volume then.
    void TurnOffTimer();

private:
    static SoundManager* instance_;

    engine::AudioClipPtr audioClip;
    float vol = 1.0f;
};

}  // namespace trailbus
