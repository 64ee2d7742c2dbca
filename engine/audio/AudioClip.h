#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: mono float samples in -1..1 at a sample rate. Clips never change once made and are
// shared between sources and the mixer, which may outlive the source that played them.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    // Seconds of playback at pitch 1.
    double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
