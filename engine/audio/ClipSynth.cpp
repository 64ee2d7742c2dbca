/*
 * Computes whole clips sample by sample on the calling thread. Each generator sizes its buffer
 * with SampleCount, fills it from a formula and passes it to Finish, which fades both ends and
 * moves the buffer into a shared, constant clip.
 */
#include "engine/audio/ClipSynth.h"

#include "engine/core/Assert.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kFadeSeconds = 0.005f;

size_t SampleCount(float seconds) {
    TB_CHECK(seconds > 0.0f, "a synthesised clip needs a positive length");
    // Rounds to the nearest sample but keeps at least one: 0.00001 s is 0.441 samples, which
    // rounds to 0 and becomes 1.
    return std::max<size_t>(1, static_cast<size_t>(std::lround(seconds * ClipSynth::kSampleRate)));
}

// Applies the fade at both ends.
void Fade(std::vector<float>& samples) {
    // 0.005 s at 44100 Hz makes 220 samples at each end. Half the clip's size is the cap, so the
    // two ramps never overlap; a one-sample clip gets no fade and the loop does not run.
    const size_t fade =
        std::min(samples.size() / 2, static_cast<size_t>(kFadeSeconds * ClipSynth::kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

AudioClipPtr Finish(std::string name, std::vector<float> samples) {
    Fade(samples);
    return std::make_shared<const AudioClip>(std::move(name), ClipSynth::kSampleRate, std::move(samples));
}

}  // namespace

AudioClipPtr ClipSynth::Tone(std::string name, float frequency, float seconds, float amplitude) {
    std::vector<float> samples(SampleCount(seconds));
    const double step = 2.0 * std::numbers::pi * frequency / kSampleRate;
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(step * i));
    return Finish(std::move(name), std::move(samples));
}

AudioClipPtr ClipSynth::NoiseBurst(std::string name, float seconds, float amplitude, uint64_t seed) {
    std::vector<float> samples(SampleCount(seconds));
    Random random(seed);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Falls in a straight line from 1 towards 0 and is squared below, so halfway through the
        // clip the noise is down to a quarter of its amplitude.
        const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(samples.size());
        samples[i] = amplitude * decay * decay * random.Range(-1.0f, 1.0f);
    }
    return Finish(std::move(name), std::move(samples));
}

AudioClipPtr ClipSynth::Sweep(std::string name, float fromFrequency, float toFrequency, float seconds,
                              float amplitude) {
    std::vector<float> samples(SampleCount(seconds));
    // The phase is the integral of the frequency, so the glide has no jumps.
    double phase = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(samples.size());
        const double frequency = fromFrequency + (toFrequency - fromFrequency) * t;
        samples[i] = amplitude * static_cast<float>(std::sin(phase));
        // Advanced after the sample is taken, so the wave starts at phase 0. Multiplying the
        // current frequency by the elapsed time instead would overshoot: a glide from 100 to 200
        // Hz would end near 300 Hz.
        phase += 2.0 * std::numbers::pi * frequency / kSampleRate;
    }
    return Finish(std::move(name), std::move(samples));
}

}  // namespace engine
