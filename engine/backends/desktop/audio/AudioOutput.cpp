/*
 * Opens the default playback device through SDL and has SDL's audio thread pull stereo float
 * samples from the mixer, which is made once the device's actual rate is known.
 */
#include "engine/backends/desktop/audio/AudioOutput.h"

#include "engine/core/Log.h"

namespace engine {

AudioOutput::~AudioOutput() {
    // Closing the device ends the calls to Fill, so it must come before mixer_ is destroyed, which
    // happens after this body.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.Infof("No sound: SDL audio did not start ({}); the game runs silent.", SDL_GetError());
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    wanted.callback = &AudioOutput::Fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // Only the rate may differ from the one asked for; SDL converts the rest, so Fill can count on
    // stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        log_.Infof("No sound: no audio device could be opened ({}); the game runs silent.", SDL_GetError());
        return false;
    }
    mixer_ = std::make_unique<AudioMixer>(got.freq);
    // SDL opens devices paused, so Fill cannot run before mixer_ is set.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::Fill(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    // A frame is two floats, 8 bytes: a 4096-byte buffer holds 512 frames.
    output->mixer_->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine
