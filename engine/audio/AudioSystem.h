#pragma once

#include "engine/audio/AudioVoice.h"

#include <cstdint>
#include <vector>

namespace engine {

class AudioSource;

// The enabled audio sources of one world and the listener's master volume. Headless it only keeps
// playback positions; a desktop mixer reads the voices after each frame and makes them heard.
class AudioSystem {
public:
    // The whole app's audio is held: nothing moves on and no voice is heard.
    bool paused = false;

    // The master volume, clamped to 0..1; it scales every voice.
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    // Moves every playing source and one-shot on by real time; called by the world once per frame.
    void Advance(float realDeltaSeconds);

    // Replaces `out` with every voice playing now, in the order the sources were enabled; empty
    // while paused. Muted voices are listed with a gain of 0.
    void CollectVoices(std::vector<AudioVoice>& out) const;
    int sourceCount() const { return static_cast<int>(sources_.size()); }

private:
    friend class AudioSource;

    // From OnEnable to OnDisable of each source.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    uint64_t NextVoiceId() { return nextVoiceId_++; }

    std::vector<AudioSource*> sources_;
    float listenerVolume_ = 1.0f;
    uint64_t nextVoiceId_ = 1;
};

}  // namespace engine
