/*
 * Drives a music tray on top of the shared sound manager, which owns the track list and the audio
 * source. The chosen index is stored through SoundManager, so each step starts from the stored
 * track and not from a copy kept here. The button handlers change the music or the paused state
 * and then restart one closing timer, which ends in CloseAfter. The playing flag decides whether a
 * newly chosen clip is started by the tray.
 */
#include "game/menu/BgMusicChangeController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/menu/SoundManager.h"

namespace trailbus {

namespace {

int TrackCount() {
    SoundManager* sound = SoundManager::Instance();
    return sound ? static_cast<int>(sound->allBgSounds.size()) : 0;
}

// The stored track, or the first when the store names one the sound manager does not have.
int StoredTrack() {
    const int index = SoundManager::CurrentBgMusic();
    // With three tracks, a stored 5 or -1 gives 0. With no tracks it also gives 0, which Track
    // then turns into null, so Awake plays nothing.
    return index >= 0 && index < TrackCount() ? index : 0;
}

engine::AudioClipPtr Track(int index) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound || index < 0 || index >= TrackCount()) return nullptr;
    return sound->allBgSounds[static_cast<size_t>(index)];
}

void ButtonSFX() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShotSounds(sound->click);
}

}  // namespace

void BgMusicChangeController::Awake() {
    const int index = StoredTrack();
    if (soundNameText && static_cast<size_t>(index) < soundNames.size())
        soundNameText->text = soundNames[static_cast<size_t>(index)];
    playing = true;
    if (SoundManager* sound = SoundManager::Instance(); sound && Track(index)) sound->PlayAudio(Track(index));
}

void BgMusicChangeController::OnEnable() {
    OpenTray();
}

void BgMusicChangeController::OpenTray() {
    trayClosed = false;
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play("OpenMusicChanger");
    RestartCloseTimer(kTraySeconds);
}

void BgMusicChangeController::CloseTrayFn() {
    ButtonSFX();
    RestartCloseTimer(0.0f);
}

void BgMusicChangeController::NextTrack() {
    ButtonSFX();
    const int count = TrackCount();
    if (count == 0) return;
    // Wraps past the end: of three tracks, 2 leads to (2 + 1) % 3 = 0. A count above 0 also means
    // the sound manager exists, so it is used below without a null check.
    const int index = (StoredTrack() + 1) % count;
    ChooseTrack(index);
    SoundManager* sound = SoundManager::Instance();
    // The next track starts even while the tray is paused.
    sound->PlayAudio(Track(index));
    if (playing && sound->_audioSource) sound->_audioSource->Play();
}

void BgMusicChangeController::PreviousTrack() {
    ButtonSFX();
    const int count = TrackCount();
    if (count == 0) return;
    // Adding count first keeps the dividend from going negative: of three tracks, 0 leads to (0 +
    // 3 - 1) % 3 = 2, while -1 % 3 would be -1 in C++.
    const int index = (StoredTrack() + count - 1) % count;
    ChooseTrack(index);
    SoundManager* sound = SoundManager::Instance();
    if (!sound->_audioSource) return;
    sound->_audioSource->clip = Track(index);
    // A paused tray stays silent.
    if (playing) sound->_audioSource->Play();
}

// Needs a live sound manager and an index within its tracks; both callers ensure this with their
// count check and modulo. A track with no entry in soundNames leaves the old name on show.
void BgMusicChangeController::ChooseTrack(int index) {
    SoundManager::CurrentBgMusic(index);
    if (soundNameText && static_cast<size_t>(index) < soundNames.size())
        soundNameText->text = soundNames[static_cast<size_t>(index)];
    SoundManager::Instance()->BgSound = Track(index);
    RestartCloseTimer(kTraySeconds);
}

void BgMusicChangeController::Play() {
    ButtonSFX();
    if (playBtn) playBtn->SetActive(false);
    if (pauseBtn) pauseBtn->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance(); sound && sound->_audioSource)
        sound->_audioSource->UnPause();
    playing = true;
    RestartCloseTimer(kTraySeconds);
}

void BgMusicChangeController::Pause() {
    ButtonSFX();
    if (playBtn) playBtn->SetActive(true);
    if (pauseBtn) pauseBtn->SetActive(false);
    if (SoundManager* sound = SoundManager::Instance(); sound && sound->_audioSource)
        sound->_audioSource->Pause();
    playing = false;
    RestartCloseTimer(kTraySeconds);
}

// Replaces the pending close, so the time counts from the latest press. A routine stopped while
// waiting does not clear the running flag; its replacement sets it again and clears it on
// finishing.
void BgMusicChangeController::RestartCloseTimer(float seconds) {
    if (trayClosingCoroutineRunning) StopCoroutine(closingRoutine);
    closingRoutine = StartCoroutine(CloseAfter(seconds));
}

engine::Routine BgMusicChangeController::CloseAfter(float seconds) {
    trayClosingCoroutineRunning = true;
    // Real time: the tray is interface, and closes on time whatever the game's speed.
    if (seconds > 0.0f)
        co_await engine::WaitForSecondsRealtime(seconds);
    else
        co_await engine::NextFrame();
    // Presses restart the timer even on a closed tray; this check keeps the closing animation from
    // playing again until OpenTray resets the flag.
    if (!trayClosed) {
        trayClosed = true;
        if (auto* animator = gameObject().GetComponent<engine::Animator>())
            animator->Play("CloseMusicChanger");
    }
    trayClosingCoroutineRunning = false;
}

}  // namespace trailbus
