/*
 * Holds a clip's samples either directly or in a shared future and gives readers one way to reach
 * both; an invalid future marks a clip whose samples were handed over ready.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Assert.h"

namespace engine {

// The count is read before the vector is moved from, which relies on sampleCount_ being declared
// ahead of samples_.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(samples.size()),
      samples_(std::move(samples)) {
    TB_CHECK(sampleRate_ > 0, "an audio clip needs a positive sample rate");
}

AudioClip::AudioClip(std::string name, int sampleRate, size_t sampleCount,
                     std::function<std::vector<float>()> make)
    : name_(std::move(name)), sampleRate_(sampleRate), sampleCount_(sampleCount) {
    TB_CHECK(sampleRate_ > 0, "an audio clip needs a positive sample rate");
    // The explicit async policy matters: a deferred task would start only when samples() is
    // called, and ready() would never turn true before that.
    making_ = std::async(std::launch::async, [make = std::move(make), sampleCount] {
                  std::vector<float> samples = make();
                  TB_CHECK(samples.size() == sampleCount,
                           "a clip made in the background came out of another length");
                  return samples;
              }).share();
}

const std::vector<float>& AudioClip::samples() const {
    return making_.valid() ? making_.get() : samples_;
}

bool AudioClip::ready() const {
    return !making_.valid() || making_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace engine
