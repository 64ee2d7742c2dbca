/*
 * Mixes the engine's voices into interleaved stereo. Submit updates the list of playing voices
 * from the engine's, matching them by id, and Mix advances their cursors and adds up their
 * samples. Both work on that list under one mutex, so they may run on different threads. Submit
 * sets only target gains; Mix moves the actual gains towards them, which lets voices fade instead
 * of click.
 */
#include "engine/backends/desktop/audio/AudioMixer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

struct Gains {
    float left;
    float right;
};

Gains GainsOf(const AudioVoice& voice, const AudioMixer::Listener& listener) {
    if (!voice.spatial) return {voice.gain, voice.gain};
    const glm::vec3 offset = voice.position - listener.position;
    const float distance = glm::length(offset);
    const float loudness =
        voice.gain * std::min(1.0f, AudioMixer::kFullVolumeDistance / std::max(distance, 1e-3f));
    // A source at the listener has no direction and stays in the middle. The 0.7 keeps the far ear
    // from going silent: a source directly to the right gives about 0.33 left and 1 right.
    const float pan =
        distance > 1e-3f ? std::clamp(glm::dot(offset / distance, listener.right), -1.0f, 1.0f) * 0.7f : 0.0f;
    // Equal power across the field, full volume in the middle.
    const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    return {loudness * std::min(1.0f, std::cos(angle) * std::numbers::sqrt2_v<float>),
            loudness * std::min(1.0f, std::sin(angle) * std::numbers::sqrt2_v<float>)};
}

}  // namespace

void AudioMixer::Submit(const std::vector<AudioVoice>& voices, const Listener& listener) {
    std::lock_guard lock(mutex_);
    // Voices the engine no longer names stay unlisted and get zero targets below, so they fade
    // out.
    for (Playing& playing : playing_) playing.listed = false;
    for (const AudioVoice& voice : voices) {
        // A clip still being made joins once it is ready, at the place the engine has reached.
        if (!voice.clip || !voice.clip->ready() || voice.clip->samples().empty()) continue;
        auto it = std::find_if(playing_.begin(), playing_.end(),
                               [&](const Playing& p) { return p.id == voice.id; });
        // The engine's time as a position in the clip's samples.
        const double enginePosition = voice.time * voice.clip->sampleRate();
        if (it == playing_.end()) {
            Playing fresh;
            fresh.id = voice.id;
            fresh.clip = voice.clip;
            fresh.cursor = enginePosition;
            playing_.push_back(fresh);
            // Adding to the vector can invalidate the old iterator.
            it = playing_.end() - 1;
        } else if (!it->ended &&
                   std::abs(it->cursor - enginePosition) > kResyncSeconds * voice.clip->sampleRate()) {
            it->cursor = enginePosition;
        }
        const Gains gains = GainsOf(voice, listener);
        it->listed = true;
        it->pitch = std::max(0.0f, voice.pitch);
        it->loop = voice.loop;
        it->targetLeft = gains.left;
        it->targetRight = gains.right;
    }
    for (Playing& playing : playing_) {
        if (!playing.listed) playing.targetLeft = playing.targetRight = 0.0f;
    }
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (Playing& p : playing_) {
        const std::vector<float>& samples = p.clip->samples();
        const double size = static_cast<double>(samples.size());
        // Clip samples per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output moves by
        // 0.5.
        const double step = p.pitch * p.clip->sampleRate() / outputRate_;
        const float stepLeft = (p.targetLeft - p.left) / static_cast<float>(frames);
        const float stepRight = (p.targetRight - p.right) / static_cast<float>(frames);
        for (int i = 0; i < frames && !p.ended; ++i) {
            if (p.cursor >= size) {
                if (!p.loop) {
                    p.ended = true;
                    break;
                }
                // Keeps the overshoot, so the loop stays in time: in 1000 samples, 1000.5 becomes
                // 0.5.
                p.cursor = std::fmod(p.cursor, size);
            }
            const size_t index = static_cast<size_t>(p.cursor);
            const float fraction = static_cast<float>(p.cursor - static_cast<double>(index));
            // Past the last sample a loop blends into its first one, while other clips hold the
            // last.
            const size_t next = index + 1 < samples.size() ? index + 1 : (p.loop ? 0 : index);
            const float sample = samples[index] + (samples[next] - samples[index]) * fraction;
            p.left += stepLeft;
            p.right += stepRight;
            out[2 * i] += sample * p.left;
            out[2 * i + 1] += sample * p.right;
            p.cursor += step;
        }
        // Lands exactly on the target, whatever the rounding or an early end, so the test for zero
        // below can succeed.
        p.left = p.targetLeft;
        p.right = p.targetRight;
    }
    // An ended voice stays while the engine lists it; without its entry the next Submit would add
    // it as a new one.
    std::erase_if(playing_, [](const Playing& p) { return !p.listed && p.left == 0.0f && p.right == 0.0f; });
    // A gentle limit instead of a hard clip when many voices sound at once.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);
}

// Counts fading and ended voices too, until Mix removes them.
int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(playing_.size());
}

}  // namespace engine
