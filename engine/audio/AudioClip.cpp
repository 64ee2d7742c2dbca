#include "engine/audio/AudioClip.h"

#include "engine/core/Assert.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    TB_CHECK(sampleRate_ > 0, "an audio clip needs a positive sample rate");
}

}  // namespace engine
