#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

// A buffer that notes, glides and noise are added into, for building the game's sound effects and
// music in code. Times are seconds from the start, frequencies hertz, amplitudes 0..1. Sounds may
// ring on past the clip's length; a looping clip folds that tail back onto its start, so it repeats
// without a seam.
class SampleWriter {
public:
    SampleWriter(int sampleRate, float seconds);

    int sampleRate() const { return sampleRate_; }

    // A tone made of partials: `harmonics` are the weights of the 1st, 2nd, 3rd... partial. It rises
    // over `attack`, then loses `decay` of its level per second, and fades out over `release` at
    // the end of `duration`.
    void Note(float start, float duration, float frequency, float amplitude,
              std::initializer_list<float> harmonics, float attack = 0.005f, float release = 0.05f,
              float decay = 0.0f);
    // A sine whose pitch glides from one frequency to the other while it dies away: kicks, bubbles.
    void Glide(float start, float duration, float fromFrequency, float toFrequency, float amplitude);
    // Noise through a one-pole low-pass (`brightness` 0 dull .. 1 bright), dying away by `decay` of
    // its level per second after `attack` and fading over `release` at its end.
    void Noise(float start, float duration, float amplitude, float brightness, float decay, uint64_t seed,
               float attack = 0.002f, float release = 0.01f);

    // Scales the loudest sample to `peak` and makes the clip; a loop folds its tail onto its start,
    // other clips fade out over their last milliseconds.
    AudioClipPtr Finish(std::string name, bool loop, float peak = 0.8f);
    // The same, as the clip's samples alone.
    std::vector<float> FinishSamples(bool loop, float peak = 0.8f);
    // How many samples a writer of this rate and length finishes with.
    static size_t SamplesIn(int sampleRate, float seconds);

private:
    size_t Index(float seconds) const;

    int sampleRate_;
    size_t length_;
    std::vector<float> samples_;  // the clip and the tail that rings past it
};

}  // namespace engine
