/*
 * Keeps one sound object across scene loads and plays music and effects through its sources. Awake
 * settles which instance stays, takes the object's own source for music and looks up the stored
 * level track. The playback methods skip a source that is not set, so a partly wired object is
 * silent instead of failing. The timer methods share `resource1` and the saved clip and volume.
 */
#include "game/menu/SoundManager.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "game/state/GameContext.h"

namespace trailbus {

SoundManager* SoundManager::instance_ = nullptr;

namespace {

constexpr const char* kCurrentBgMusicKey = "CurrentBgMusic";

engine::PrefsStore* Store() {
    engine::World* world = GameContext::world();
    return world ? &world->prefs() : nullptr;
}

}  // namespace

int SoundManager::CurrentBgMusic() {
    engine::PrefsStore* store = Store();
    // Without a bound world, reading falls back to track 0, whereas the setter below requires a
    // store because the choice would otherwise be lost.
    return store ? store->GetInt(kCurrentBgMusicKey, 0) : 0;
}

void SoundManager::CurrentBgMusic(int index) {
    engine::PrefsStore* store = Store();
    TB_CHECK(store != nullptr, "SoundManager: bind a world with GameContext::Scope before choosing a track");
    store->SetInt(kCurrentBgMusicKey, index);
}

SoundManager::~SoundManager() {
    // A duplicate being destroyed must not clear the pointer to the instance that stayed.
    if (instance_ == this) instance_ = nullptr;
}

void SoundManager::Awake() {
    // A later copy leaves before it can touch the sources, the track or the preferences.
    if (instance_ && instance_ != this) {
        world().Destroy(gameObject());
        return;
    }
    instance_ = this;
    _audioSource = gameObject().GetComponent<engine::AudioSource>();
    const int track = CurrentBgMusic();
    // The stored index may not fit this list: with three tracks only 0 to 2 are accepted,
    // otherwise BgSound keeps its clip. The sign is tested before the cast to an unsigned type.
    if (track >= 0 && static_cast<size_t>(track) < allBgSounds.size())
        BgSound = allBgSounds[static_cast<size_t>(track)];
    world().DontDestroyOnLoad(gameObject());
    // Runs after the track was read, so BgSound still follows the index stored before the
    // clearing.
    if (isDeletePrefs) world().prefs().DeleteAll();
}

void SoundManager::PlayAudio(engine::AudioClipPtr clip) {
    if (!_audioSource) return;
    _audioSource->clip = std::move(clip);
    _audioSource->Play();
}

void SoundManager::SetVolume(float volume) {
    if (_audioSource) _audioSource->SetVolume(volume);
}

void SoundManager::MuteSound(bool soundToggle) {
    if (_audioSource) _audioSource->mute = soundToggle;
}

void SoundManager::PlayOneShotSounds(engine::AudioClipPtr clip) {
    if (!resource) return;
    resource->clip = std::move(clip);
    resource->Play();
}

void SoundManager::PlayOneShotSounds(engine::AudioClipPtr clip, float volume) {
    if (resource) resource->SetVolume(volume);
    PlayOneShotSounds(std::move(clip));
}

void SoundManager::StopOneShotSound() {
    if (resource) resource->Stop();
}

void SoundManager::PlayBubbleSound() {
    PlayOneShotSounds(bubblesound);
}

void SoundManager::PlayCameraShutterSound() {
    PlayOneShotSounds(cameraShutter);
}

void SoundManager::PlayTimmerSound() {
    if (resource1) {
        // Both values must be saved before the tick replaces the clip, as TurnOffTimer puts them
        // back.
        audioClip = resource1->clip;
        vol = resource1->volume();
        resource1->clip = timer;
        resource1->loop = true;
        resource1->Play();
    }
    if (_audioSource) _audioSource->Stop();
}

void SoundManager::OffPlayTimmerSound() {
    if (!resource1) return;
    // TurnOffTimer leaves `loop` alone, so clearing it here first lets the restored clip play just
    // once.
    resource1->loop = false;
    resource1->Stop();
}

void SoundManager::TurnOffTimer() {
    if (!resource1) return;
    resource1->clip = audioClip;
    resource1->SetVolume(vol);
    resource1->Play();
}

}  // namespace trailbus
