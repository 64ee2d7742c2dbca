/*
 * Walks the registered sources in the order they registered, moving their playback on and
 * gathering their voices. It holds plain pointers, so a source must unregister before it is
 * destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"

#include <algorithm>

namespace engine {

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Advance(float realDeltaSeconds) {
    if (paused) return;
    for (AudioSource* source : sources_) source->Advance(realDeltaSeconds);
}

void AudioSystem::CollectVoices(std::vector<AudioVoice>& out) const {
    // Cleared ahead of the pause test, so a paused system leaves no voices from an earlier frame
    // in `out`.
    out.clear();
    if (paused) return;
    for (const AudioSource* source : sources_) source->AppendVoices(out, listenerVolume_);
}

void AudioSystem::Register(AudioSource& source) {
    TB_CHECK(std::find(sources_.begin(), sources_.end(), &source) == sources_.end(),
             "an audio source registered twice");
    sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources_, &source);
}

}  // namespace engine
