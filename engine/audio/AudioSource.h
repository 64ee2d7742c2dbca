#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Plays clips at its object's position. Playback moves on by real time times `pitch`, so a time
// scale does not slow it. It only plays while active and enabled: disabling stops everything.
class AudioSource : public Component {
public:
    AudioClipPtr clip;         // what Play plays; a change is heard from the next Play
    bool loop = false;         // read as the clip ends, so clearing it lets a looping clip finish
    float pitch = 1.0f;        // below 0 counts as 0
    bool mute = false;         // playback goes on unheard
    bool playOnAwake = false;  // Play each time the source is enabled
    bool spatial = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1

    // Restarts `clip` from the beginning and lifts a pause.
    void Play();
    // Ends the clip and every one-shot; time() reads 0 again.
    void Stop();
    // Holds the clip and the one-shots where they are until UnPause, Play or Stop; one-shots started
    // meanwhile wait too. Nothing happens when nothing plays.
    void Pause();
    void UnPause();
    // Plays `oneShot` once beside the clip at volume x `volumeScale` (at least 0); it ends by itself
    // and is ended by Stop. Several may overlap.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

    // The clip is playing and not paused; one-shots do not count.
    bool isPlaying() const { return main_.has_value() && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip: where it plays or is held, 0 when stopped.
    double time() const { return main_ ? main_->time : 0.0; }
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Playback {
        uint64_t id;
        AudioClipPtr clip;
        double time;
        float volumeScale;
    };

    bool CanPlay(const char* operation) const;
    // Moves playback on by `realSeconds`; called by the audio system only.
    void Advance(double realSeconds);
    void AppendVoices(std::vector<AudioVoice>& out, float listenerVolume) const;

    float volume_ = 1.0f;
    bool paused_ = false;
    std::optional<Playback> main_;
    std::vector<Playback> oneShots_;
};

}  // namespace engine
