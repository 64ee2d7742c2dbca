#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/HudLayers.h"
#include "game/ui/PausedMotion.h"

#include <string>

namespace trailbus {

class LoadingScreenLoader;
class ParkingGuide;

// The level HUD of "GamePlay": types the objective, shows and hides the driving controls, and opens
// the dialogs, the pause menu and the one result panel of a level. Level parts reach it through
// `instance` and never open a panel themselves. Which panel takes input is decided by `layers`:
// one at a time, and the driving controls only while no panel but the objective is up and no staged
// scene plays.
class UIManagerObject : public engine::Component {
public:
    // Set while the HUD exists.
    static UIManagerObject* instance;
    // True while the level's opening (its objective) or a pausing dialog holds the screen, which
    // the tutorials' cards wait out; false without a HUD.
    static bool ObjectiveLayerOpen();

    UIManagerObject();
    ~UIManagerObject() override;

    bool isAnyPanel = false;                  // a complete or fail sequence is under way or shown
    engine::Ref<engine::GameObject> Loading;  // shown before every scene change
    engine::Ref<LoadingScreenLoader> LoadingScript;
    float weightPercentage = 100.0f;  // percent of the level reward paid on completion
    std::string statment;             // fail text kept until the fail panel opens
    int LevelFailReason = 1;          // 0 none given, 1 fall from height, 2 time up, 4 obstacle hit

    engine::Ref<engine::GameObject> parkingImageObj;
    engine::Ref<engine::GameObject> fillingImageObj;
    engine::Ref<ParkingGuide> parkingGuide;       // the plan of the bus in a bay, beside the gauge
    engine::Ref<engine::GameObject> cutsceneBar;  // while shown, the countdown is not switched
    engine::Ref<engine::GameObject> fadingObj;
    engine::Ref<engine::GameObject> ArrowBtn;
    engine::Ref<engine::GameObject> SteeringWheelBtn;
    engine::Ref<engine::GameObject> ArrowCon;
    engine::Ref<engine::GameObject> SteeringCon;
    engine::Ref<engine::GameObject> pauseMenu;
    engine::Ref<engine::GameObject> levelCompleteMenu;
    engine::Ref<engine::GameObject> levelFailMenu;
    engine::Ref<engine::GameObject> ObjectivePanel;
    engine::Ref<engine::GameObject> ContinuePannel;
    engine::Ref<engine::GameObject> timeupsDialog;
    engine::Ref<engine::GameObject> skipButton;
    engine::Ref<engine::GameObject> pointcounter;
    engine::Ref<engine::GameObject> boostButton;
    engine::Ref<engine::GameObject> drivingControlsCanvas;
    engine::Ref<engine::GameObject> cameraShutter;
    engine::Ref<engine::GameObject> IncreaseWeight;
    engine::Ref<engine::GameObject> DialogShow;
    engine::Ref<engine::GameObject> landslidingImage;
    engine::Ref<engine::GameObject> controllButton;
    engine::Ref<engine::GameObject> skipLevelButton;
    engine::Ref<engine::GameObject> LevelCompleteText;
    engine::Ref<engine::GameObject> LevelFailedText;
    engine::Ref<engine::GameObject> CheckpointText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> objectiveText;
    engine::Ref<engine::Text> LevelfailSetment;
    engine::Ref<engine::Text> dialogText;
    engine::AudioClipPtr ticksound;        // played once per typed character
    engine::Ref<engine::Text> pointsText;  // the free mode's score: the coins collected so far
    // Also knows which staged scenes play: closing the pause menu during one goes back to the scene,
    // not to driving.
    HudLayers layers;

    int currLevel = 0;
    std::string reasonOfFail;              // analytics text of the last fail
    float wait = 0.02f;                    // real seconds between typed characters
    engine::RoutineHandle currentRoutine;  // the running objective typing

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // Esc (or a controller's Start) opens and closes the pause menu.
    void Update() override;

    // The panel opens 2.5 s (scaled) after the call whatever `time` is; ignored while isAnyPanel.
    void ShowLevelCompleteAfter(float time);
    // The panel opens `time` scaled seconds after the call; ignored while isAnyPanel.
    void ShowLevelFailAfter(float time, const std::string& LevelFailStatment, int reason);
    // The time-up dialog opens `time` scaled seconds after the call; isAnyPanel is neither tested nor set.
    void ShowTimeUpAfter(float time);
    void HideLevelFail();
    void HideTimeUp();
    // Shows `objectiveStatment` in the objective panel and pauses until the panel is closed.
    void ShowDialog(const std::string& objectiveStatment);
    // A message box that does not pause, hidden after `time` scaled seconds.
    void ShowDialogAnim(const std::string& statement, bool isLandsliding, float time);
    // Back to driving; ends a scripted pause's hold.
    void ShowGamePlay();
    void HideGamePlay(bool isKinematic);
    void ToggleObjs(bool toggle);
    // The shutter sounds 0.1 s (scaled) after the flash shows; the caller hides cameraShutter again.
    void PlayCameraShutter();
    void UpdateCoinValue(int val);
    void SkipLevelNow();
    void WarningHealth(bool isTrue);

    // Bound to buttons. The pause menu opens only while the player drives or reads the objective,
    // and closing it goes back to whichever of the two it was opened over.
    void ShowPauseMenu();
    void HidePauseMenu();
    void RedirectHome();
    void RedirectToHome();
    void ReplayButtonEvent();
    void DisableObjectivePanel();
    // The continue offer opens only over the fail panel.
    void ShowContinue();
    void HideContinue();

private:
    void ShowStatment();
    engine::Routine TextSteps(std::string statement);
    engine::Routine CloseObjectiveAfterReading();
    engine::Routine SwitchTimerWhenNoCutscene(bool toggle);
    engine::Routine ShutterSoundAfterFlash();
    // The game falls silent as it stops, once the pause button's click has been heard.
    engine::Routine PauseTimeAfterClick();
    void ShowLevelComplete();
    void LevelFail();
    void ShowTimeUps();
    void LoadScene(const std::string& name);
    void SetTrafficShown(bool shown);
    // A panel that opens over the pause menu closes it first: the pause menu is never left under one.
    void OpenOverPause(HudLayer layer, engine::GameObject* panel = nullptr);
    void PlaceConfetti();

    float timeScaleBeforePause_ = 1.0f;
    PausedMotion motionBeforePause_;
    engine::RoutineHandle pauseTime_;
};

}  // namespace trailbus
