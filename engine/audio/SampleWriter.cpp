/*
 * Builds sound by adding notes, glides and noise into one float buffer, then turns that buffer
 * into a clip. The buffer is longer than the clip, so sounds placed near the end can ring on.
 * Calls that add sound can come in any order and may overlap, because each one sums into what is
 * already there. Finishing works on a copy: it folds the tail back or fades the end, then scales
 * the result, so the buffer itself keeps its raw sums.
 */
#include "engine/audio/SampleWriter.h"

#include "engine/core/Assert.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Room past the clip's end for sounds to ring; whatever reaches beyond it is cut off.
constexpr float kTailSeconds = 2.0f;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr size_t kMostPartials = 16;

}  // namespace

size_t SampleWriter::SamplesIn(int sampleRate, float seconds) {
    return static_cast<size_t>(std::lround(seconds * static_cast<float>(sampleRate)));
}

SampleWriter::SampleWriter(int sampleRate, float seconds)
    : sampleRate_(sampleRate), length_(SamplesIn(sampleRate, seconds)) {
    TB_CHECK(sampleRate > 0 && seconds > 0.0f, "a sample writer needs a positive rate and length");
    samples_.assign(length_ + static_cast<size_t>(kTailSeconds * static_cast<float>(sampleRate)), 0.0f);
}

// A time before the start becomes sample 0, as a negative number must not be cast to size_t.
size_t SampleWriter::Index(float seconds) const {
    return static_cast<size_t>(std::max(0.0, std::round(static_cast<double>(seconds) * sampleRate_)));
}

void SampleWriter::Note(float start, float duration, float frequency, float amplitude,
                        std::initializer_list<float> harmonics, float attack, float release, float decay) {
    TB_CHECK(harmonics.size() <= kMostPartials, "a note has at most 16 partials");
    const size_t begin = Index(start);
    // Sound past the buffer is dropped here, so the writes below stay in range.
    const size_t end = std::min(samples_.size(), Index(start + duration));
    const double rate = sampleRate_;
    // Each partial turns by a fixed angle every sample, and the decay shrinks by a fixed factor:
    // both are carried from sample to sample by multiplying, not worked out anew with sin and exp,
    // which made a minute of music cost a fifth of a second at start-up.
    struct Partial {
        double weight, sine, cosine, stepSine, stepCosine;
    };
    std::array<Partial, kMostPartials> partials{};
    size_t count = 0;
    int number = 1;
    for (float weight : harmonics) {
        // Partial n sounds at n times the frequency: weights {1, 0.5} at 440 Hz give 440 Hz, and
        // 880 Hz at half the weight.
        const double step = kTwoPi * frequency * number++ / rate;
        partials[count++] = {weight, 0.0, 1.0, std::sin(step), std::cos(step)};
    }
    const double decayStep = std::exp(-decay / rate);
    double decayed = 1.0;
    for (size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / rate;
        const double left = static_cast<double>(end - i) / rate;
        // The 1e-4 floors keep a zero attack or release from dividing by zero.
        const double level = amplitude * std::min(1.0, t / std::max(1e-4, static_cast<double>(attack))) *
                             std::min(1.0, left / std::max(1e-4, static_cast<double>(release))) * decayed;
        double value = 0.0;
        for (size_t p = 0; p < count; ++p) {
            Partial& partial = partials[p];
            value += partial.weight * partial.sine;
            // Turns the pair by one step with the angle-sum formulas. The new sine waits in a
            // local because the cosine still needs the old one.
            const double sine = partial.sine * partial.stepCosine + partial.cosine * partial.stepSine;
            partial.cosine = partial.cosine * partial.stepCosine - partial.sine * partial.stepSine;
            partial.sine = sine;
        }
        decayed *= decayStep;
        samples_[i] += static_cast<float>(level * value);
    }
}

void SampleWriter::Glide(float start, float duration, float fromFrequency, float toFrequency,
                         float amplitude) {
    const size_t begin = Index(start);
    const size_t end = std::min(samples_.size(), Index(start + duration));
    double phase = 0.0;
    for (size_t i = begin; i < end; ++i) {
        const double along =
            static_cast<double>(i - begin) / static_cast<double>(std::max<size_t>(1, end - begin));
        // Equal times give equal pitch ratios: from 200 to 50 Hz, the halfway point is 100 Hz.
        // Both frequencies must be above zero.
        const double frequency = fromFrequency * std::pow(toFrequency / fromFrequency, along);
        // The phase is summed step by step, so the wave stays continuous while its frequency
        // changes.
        phase += kTwoPi * frequency / sampleRate_;
        const double level = amplitude * std::min(1.0, along * 200.0) * (1.0 - along) * (1.0 - along);
        samples_[i] += static_cast<float>(level * std::sin(phase));
    }
}

void SampleWriter::Noise(float start, float duration, float amplitude, float brightness, float decay,
                         uint64_t seed, float attack, float release) {
    // The same seed gives the same noise on every run.
    Random random(seed);
    const size_t begin = Index(start);
    const size_t end = std::min(samples_.size(), Index(start + duration));
    // The share of the previous output that the filter keeps. The lower bound on brightness keeps
    // the square root below from reaching zero.
    const float keep = 1.0f - std::clamp(brightness, 0.01f, 1.0f);
    float filtered = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        const float t = static_cast<float>(i - begin) / static_cast<float>(sampleRate_);
        const float left = static_cast<float>(end - i) / static_cast<float>(sampleRate_);
        filtered = filtered * keep + random.Range(-1.0f, 1.0f) * (1.0f - keep);
        const float level = amplitude * std::min(1.0f, t / std::max(1e-4f, attack)) *
                            std::min(1.0f, left / std::max(1e-4f, release)) * std::exp(-decay * t);
        // The filter loses level as it gets duller; the factor gives it back roughly.
        samples_[i] += level * filtered / std::sqrt(1.0f - keep);
    }
}

AudioClipPtr SampleWriter::Finish(std::string name, bool loop, float peak) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate_, FinishSamples(loop, peak));
}

std::vector<float> SampleWriter::FinishSamples(bool loop, float peak) {
    std::vector<float> clip(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(length_));
    if (loop) {
        // The modulo lets a tail longer than the clip wrap several times: a 0.5 s loop takes its 2
        // s tail in four turns.
        for (size_t i = length_; i < samples_.size(); ++i) clip[(i - length_) % length_] += samples_[i];
    } else {
        // A two-hundredth of a second, 220 samples at 44100 Hz, but at most half of a very short
        // clip.
        const size_t fade = std::min(clip.size() / 2, static_cast<size_t>(sampleRate_ / 200));
        for (size_t i = 0; i < fade; ++i)
            clip[clip.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    // Measured after the fold, which can raise the level. A silent clip skips the scaling and its
    // division by zero.
    float loudest = 0.0f;
    for (float sample : clip) loudest = std::max(loudest, std::abs(sample));
    if (loudest > 0.0f) {
        for (float& sample : clip) sample *= peak / loudest;
    }
    return clip;
}

}  // namespace engine
