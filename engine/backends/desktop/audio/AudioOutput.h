#pragma once

#include "engine/backends/desktop/audio/AudioMixer.h"

#include <SDL.h>

#include <memory>

namespace engine {

class Log;

// The sound card, fed by an AudioMixer from SDL's audio thread. Without an audio device the game
// runs silent: Open logs why and mixer() stays null.
class AudioOutput {
public:
    explicit AudioOutput(Log& log) : log_(log) {}
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool Open();
    AudioMixer* mixer() { return mixer_.get(); }

private:
    static void Fill(void* self, Uint8* stream, int bytes);

    Log& log_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    std::unique_ptr<AudioMixer> mixer_;
};

}  // namespace engine
