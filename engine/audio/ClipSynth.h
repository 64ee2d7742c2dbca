#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>

namespace engine {

// Sounds made from formulas, for the game's clicks, ticks, horns and engine hum until recorded
// clips exist. Each clip fades in and out over a few milliseconds so it starts and ends without a
// click. Durations are seconds, frequencies hertz, amplitudes 0..1.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    // A sine wave.
    static AudioClipPtr Tone(std::string name, float frequency, float seconds, float amplitude = 0.5f);
    // White noise that decays to silence over its length; the same seed gives the same samples.
    static AudioClipPtr NoiseBurst(std::string name, float seconds, float amplitude = 0.5f,
                                   uint64_t seed = 1);
    // A sine wave whose frequency glides from `fromFrequency` to `toFrequency`.
    static AudioClipPtr Sweep(std::string name, float fromFrequency, float toFrequency, float seconds,
                              float amplitude = 0.5f);
};

}  // namespace engine
