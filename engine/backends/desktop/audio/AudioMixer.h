#pragma once

#include "engine/audio/AudioVoice.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// Mixes the engine's voices into stereo sound. The game's thread hands over the voices playing
// after each frame; the audio thread pulls samples at its own pace. Each voice keeps its own play
// position between hand-overs (so it sounds without gaps) and jumps only when the engine's position
// has moved well away from it (a restart or a seek). Voices that leave, or change volume, glide
// there over one block, so nothing clicks.
class AudioMixer {
public:
    struct Listener {
        glm::vec3 position{0.0f};
        glm::vec3 right{1.0f, 0.0f, 0.0f};
    };

    static constexpr float kFullVolumeDistance = 8.0f;  // metres within which spatial voices are not quieter
    static constexpr double kResyncSeconds =
        0.25;  // drift from the engine's position that makes a voice jump

    explicit AudioMixer(int outputRate) : outputRate_(outputRate) {}

    // Called on the game's thread; replaces the set of voices heard.
    void Submit(const std::vector<AudioVoice>& voices, const Listener& listener);
    // Called on the audio thread: writes `frames` interleaved left/right samples into `out`.
    void Mix(float* out, int frames);
    // Voices still sounding, fading ones included.
    int voiceCount() const;

private:
    struct Playing {
        uint64_t id = 0;
        AudioClipPtr clip;
        double cursor = 0.0;  // in the clip's samples
        float pitch = 1.0f;
        bool loop = false;
        float left = 0.0f, right = 0.0f;  // gains now
        float targetLeft = 0.0f, targetRight = 0.0f;
        bool listed = false;  // in the last hand-over
        bool ended = false;   // a clip that does not loop has played out
    };

    int outputRate_;
    mutable std::mutex mutex_;
    std::vector<Playing> playing_;
};

}  // namespace engine
