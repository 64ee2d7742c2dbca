#pragma once

#include "engine/audio/AudioClip.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

// One sound being played, as a mixer reads it: a source's own clip or one of its one-shots.
struct AudioVoice {
    uint64_t id = 0;  // unique per Play / PlayOneShot, so a mixer can follow a voice across frames
    AudioClipPtr clip;
    double time = 0.0;   // seconds into the clip
    float gain = 1.0f;   // source volume x one-shot scale x listener volume; 0 when muted
    float pitch = 1.0f;  // playback speed; 2 plays an octave higher in half the time
    bool loop = false;
    bool spatial = false;      // true: attenuate and pan by `position` relative to the listener
    glm::vec3 position{0.0f};  // world position of the source
};

}  // namespace engine
