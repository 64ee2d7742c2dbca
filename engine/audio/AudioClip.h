#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: mono float samples in -1..1 at a sample rate. Clips never change once made and are
// shared between sources and the mixer, which may outlive the source that played them.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip of `sampleCount` samples that `make` works out on a thread of its own from now on: its
    // length is known at once, and reading its samples waits for them. Long music is made this way,
    // so that composing it holds up no frame.
    AudioClip(std::string name, int sampleRate, size_t sampleCount, std::function<std::vector<float>()> make);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // Safe from any thread; waits for a clip still being made.
    const std::vector<float>& samples() const;
    // Whether samples() would return at once. Safe from any thread.
    bool ready() const;
    // Seconds of playback at pitch 1.
    double length() const { return static_cast<double>(sampleCount_) / sampleRate_; }

private:
    std::string name_;
    int sampleRate_;
    size_t sampleCount_;
    std::vector<float> samples_;
    std::shared_future<std::vector<float>> making_;  // only for a clip made in the background
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
