/*
 * Keeps the playback positions of one source: an optional main clip and a list of one-shots, all
 * held by a single pause flag. Enabling registers the source with the world's audio system, which
 * then calls Advance to move the positions on and AppendVoices to read them out. Disabling stops
 * everything and unregisters it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioSource::CanPlay(const char* operation) const {
    if (IsActiveAndEnabled()) return true;
    world().log().Warningf("AudioSource on '{}' cannot {} while disabled or inactive; enable it first",
                           gameObject().name, operation);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) {
        world().log().Warningf("AudioSource on '{}' has no clip to Play; assign its clip first",
                               gameObject().name);
        return;
    }
    // Replacing main_ restarts a playing clip under a new voice id. The playback keeps its own
    // clip pointer, so assigning `clip` later leaves it alone. Held one-shots resume too, since
    // they share the pause flag.
    main_ = Playback{world().audio().NextVoiceId(), clip, 0.0, 1.0f};
    paused_ = false;
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    // Pausing an idle source would otherwise silently hold one-shots started later.
    if (main_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        world().log().Warningf(
            "AudioSource on '{}' was asked for a one-shot without a clip; pass a loaded clip",
            gameObject().name);
        return;
    }
    oneShots_.push_back(
        {world().audio().NextVoiceId(), std::move(oneShot), 0.0, std::max(volumeScale, 0.0f)});
}

void AudioSource::OnEnable() {
    world().audio().Register(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    world().audio().Unregister(*this);
}

void AudioSource::Advance(double realSeconds) {
    if (paused_) return;
    const double step = realSeconds * std::max(pitch, 0.0f);
    if (main_) {
        main_->time += step;
        // The length is known even while a background clip is still being made, so its position
        // moves on without waiting for samples.
        const double length = main_->clip->length();
        if (main_->time >= length) {
            if (loop && length > 0.0) {
                // The remainder keeps the overshoot: a 2 s clip that reaches 2.3 s goes on from
                // 0.3 s. The length test above keeps an empty clip from dividing by zero here; it
                // ends instead.
                main_->time = std::fmod(main_->time, length);
            } else {
                main_.reset();
            }
        }
    }
    for (Playback& shot : oneShots_) shot.time += step;
    std::erase_if(oneShots_, [](const Playback& shot) { return shot.time >= shot.clip->length(); });
}

void AudioSource::AppendVoices(std::vector<AudioVoice>& out, float listenerVolume) const {
    if (paused_) return;
    const float gain = mute ? 0.0f : volume_ * listenerVolume;
    const glm::vec3 position = transform().position();
    if (main_) out.push_back({main_->id, main_->clip, main_->time, gain, pitch, loop, spatial, position});
    for (const Playback& shot : oneShots_)
        out.push_back(
            {shot.id, shot.clip, shot.time, gain * shot.volumeScale, pitch, false, spatial, position});
}

}  // namespace engine
