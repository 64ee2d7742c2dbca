#include "engine/audio/AudioClip.h"

#include "engine/core/Assert.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(samples.size()),
      samples_(std::move(samples)) {
    TB_CHECK(sampleRate_ > 0, "an audio clip needs a positive sample rate");
}

AudioClip::AudioClip(std::string name, int sampleRate, size_t sampleCount,
                     std::function<std::vector<float>()> make)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(sampleCount),
      making_(std::async(std::launch::async, std::move(make))) {
    TB_CHECK(sampleRate_ > 0, "an audio clip needs a positive sample rate");
}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(made_, [this] {
        if (!making_.valid()) return;
        samples_ = making_.get();
        TB_CHECK(samples_.size() == sampleCount_, "a clip made in the background came out of another length");
    });
    return samples_;
}

}  // namespace engine
