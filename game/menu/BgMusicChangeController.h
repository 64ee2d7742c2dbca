#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace trailbus {

// The level's music tray: names the background track, steps through the sound manager's tracks,
// pauses and resumes the music, and slides itself closed 12 seconds after the last press. The tray's
// Animator plays "OpenMusicChanger" and "CloseMusicChanger".
class BgMusicChangeController : public engine::Component {
public:
    static constexpr float kTraySeconds = 12.0f;  // real seconds the tray stays open after a press

    engine::Ref<engine::GameObject> playBtn;
    engine::Ref<engine::GameObject> pauseBtn;
    engine::Ref<engine::Text> soundNameText;
    std::vector<std::string> soundNames;  // one per track of the sound manager's allBgSounds

    void Awake() override;
    void OnEnable() override;

    // Bound to the tray's buttons.
    void NextTrack();
    void PreviousTrack();
    void Play();
    void Pause();
    void OpenTray();
    void CloseTrayFn();

    bool IsTrayClosed() const { return trayClosed; }
    bool IsPlaying() const { return playing; }

private:
    // Stores `index`, shows its name and makes it the sound manager's chosen track.
    void ChooseTrack(int index);
    void RestartCloseTimer(float seconds);
    engine::Routine CloseAfter(float seconds);

    bool playing = false;
    bool trayClosed = false;
    bool trayClosingCoroutineRunning = false;
    engine::RoutineHandle closingRoutine;
};

}  // namespace trailbus
