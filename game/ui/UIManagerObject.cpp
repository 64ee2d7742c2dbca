/*
 * Moves the level between driving, objective, pause and result screens. `layers` records which
 * screen is up, while the time scale, the driving controls, the countdown clock and the bus's
 * constraint are switched beside it. Level complete, level fail and time-up run in two steps: the
 * public call claims its layer and shows a banner, then a named Invoke opens the panel. The
 * objective is scheduled in OnEnable, typed by a coroutine and closed by DisableObjectivePanel.
 * ShowGamePlay is the common way back to driving.
 */
#include "game/ui/UIManagerObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/StageBus.h"
#include "game/level/TimeController.h"
#include "game/menu/SoundManager.h"
#include "game/state/Data_Brix.h"
#include "game/state/PrefsManager.h"
#include "game/state/SaturatingAdd.h"
#include "game/ui/LevelAnalytics.h"
#include "game/ui/LoadingScreenLoader.h"
#include "game/ui/TypedLetters.h"
#include "game/vehicle/VehicleProperties.h"
#include "services/telemetry/GameAnalyticsEvents.h"

#include <fmt/format.h>

#include <exception>

namespace trailbus {

namespace {

// Used in place of the time passed to ShowLevelCompleteAfter.
constexpr float kCompletePanelDelay = 2.5f;
constexpr float kFreeModeObjectiveDelay = 3.0f;
// Real seconds, unlike the scaled delays above.
constexpr float kPauseMenuDelay = 0.1f;
constexpr float kObjectiveReadingSeconds = 1.0f;
constexpr float kConfettiHeight = 4.0f;  // metres above the bus's origin
constexpr float kShutterSoundDelay = 0.1f;

// An unset reference is skipped, so callers need not test the scene's optional objects.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void StopCountdownWarning() {
    if (SoundManager* sound = SoundManager::Instance()) sound->OffPlayTimmerSound();
}

// Null without a container or without a bus in it; callers have to test the result.
VehicleProperties* Bus() {
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    return container ? container->vehicleProp.Get() : nullptr;
}

}  // namespace

UIManagerObject* UIManagerObject::instance = nullptr;

UIManagerObject::UIManagerObject() {
    instance = this;
}

UIManagerObject::~UIManagerObject() {
    // If a new HUD was built before the old one goes, `instance` already points to the new one and
    // must stay.
    if (instance == this) instance = nullptr;
}

bool UIManagerObject::ObjectiveLayerOpen() {
    return instance && instance->layers.IsOpen(HudLayer::Objective);
}

void UIManagerObject::Awake() {
    // A one-time bus try lasts only until a level scene starts.
    PrefsManager::SetTryAnimal(0);
}

void UIManagerObject::OnEnable() {
    try {
        // The scale belongs to the world and not to the HUD. A slowed one left over would stretch
        // the Invoke below, which counts scaled time.
        world().time().SetTimeScale(1.0f);
        const float delay = PrefsManager::GetGameMode().IsFree()
                                ? kFreeModeObjectiveDelay
                                : LevelManger::currentLevelData.timeToStartLevel;
        // ShowGamePlay cancels this by its name, so the two strings must stay the same.
        Invoke("ShowStatment", delay, [this] { ShowStatment(); });
        // The level opens under its objective, before the statement is shown.
        layers.Open(HudLayer::Objective);
        ToggleObjs(false);
        GameController::SetRigidConstraint(-1);
    } catch (const std::exception& error) {
        GameAnalyticsEvents::NewErrorEvent(GAErrorSeverity::Error,
                                           std::string("Excaption at UiManager OnEnable ") + error.what());
        // Thrown again after the report, so the failure still reaches the caller.
        throw;
    }
}

void UIManagerObject::Start() {
    currLevel = PrefsManager::GetCurrentLevel();
    // The pause menu turns the listener down to 0, so the volume is taken from the player's
    // setting again.
    world().audio().SetListenerVolume(PrefsManager::GetSound());
    StopCountdownWarning();
    if (!LevelManger::CurrentSelection().CanSkip()) SetShown(skipLevelButton, false);
    LevelAnalytics::SendStart();
}

void UIManagerObject::Update() {
    if (!world().input().GetKeyDown(engine::Key::Escape)) return;
    // ShowPauseMenu refuses by itself when the player has no controls, so every other top layer,
    // or none, can be passed on to it.
    if (layers.Top() == HudLayer::Pause)
        HidePauseMenu();
    else
        ShowPauseMenu();
}

void UIManagerObject::ShowStatment() {
    const std::string& statement = LevelManger::currentLevelData.objectiveText;
    if (statement.empty()) {
        // A level without a statement takes the normal closing path, so its traffic and driving
        // start as they would after reading.
        DisableObjectivePanel();
        return;
    }
    currentRoutine = StartCoroutine(TextSteps(statement));
    // The layer has been open since OnEnable without a panel; this call gives it one.
    layers.Open(HudLayer::Objective, ObjectivePanel.Get());
}

// The statement is taken by value because the routine outlives the call: its own copy stays valid
// while the letters are typed.
engine::Routine UIManagerObject::TextSteps(std::string statement) {
    if (objectiveText) objectiveText->text.clear();
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    for (size_t at = 0; at < statement.size();) {
        // At least 1 while `at` is inside the text, so the loop ends. For "é", two bytes beginning
        // with 0xC3, it is 2: both bytes are appended together and the label never holds half a
        // letter.
        const size_t length = LetterLength(statement, at);
        if (objectiveText) objectiveText->text.append(statement, at, length);
        at += length;
        if (source) {
            source->Stop();
            if (ticksound) source->PlayOneShot(ticksound);
        }
        // At the default 0.02 a statement of 50 letters takes about one real second, whatever the
        // time scale is.
        co_await engine::WaitForSecondsRealtime(wait);
    }
    // Part of the typing, so closing the panel early also drops this close. The statement is read
    // for a whole second with nothing over it: the pause menu hides it.
    const auto objectiveOnTop = [this] { return layers.Top() == HudLayer::Objective; };
    // If the pause menu opens 0.4 s into the reading and is still up when the second ends, the
    // loop waits for it to close and then counts a whole new second.
    do {
        co_await engine::WaitUntil(objectiveOnTop);
        co_await engine::WaitForSecondsRealtime(kObjectiveReadingSeconds);
    } while (!objectiveOnTop());
    // Has to stay the last step, since it stops `currentRoutine`, which is this routine.
    DisableObjectivePanel();
}

// Ends both the typed objective and a ShowDialog message, as the two share the panel and the
// layer. Stopping the routine first keeps a half-typed text from going on in a hidden panel.
void UIManagerObject::DisableObjectivePanel() {
    StopCoroutine(currentRoutine);
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->Stop();
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    // The spawner is shown only when the level asks for traffic and the high-end setting is above
    // 0.
    if (container && LevelManger::currentLevelData.notrafficAmount > 0 && PrefsManager::IsHighEnd() > 0)
        SetShown(container->trafficSpawner, true);
    SetShown(ObjectivePanel, false);
    layers.Close(HudLayer::Objective);
    // Under the pause menu the level goes on to driving when the menu closes.
    if (layers.Top()) return;
    world().time().SetTimeScale(1.0f);
    ShowGamePlay();
}

void UIManagerObject::ShowGamePlay() {
    // Back to driving: an objective statement still waiting (the level ended before it was read)
    // is dropped.
    if (layers.IsOpen(HudLayer::Objective)) {
        // The statement may still be waiting in its Invoke or already be typing in its routine, so
        // both are stopped. Coming from DisableObjectivePanel the layer is closed already and this
        // block is skipped.
        CancelInvoke("ShowStatment");
        StopCoroutine(currentRoutine);
        layers.Close(HudLayer::Objective);
    }
    // A scripted pause that does not resume by itself lasts until something brings the driving back.
    layers.SetStagedScene(StagedScene::ScriptedPause, false);
    world().time().SetTimeScale(1.0f);
    ToggleObjs(true);
    if (GameController* controller = GameController::Instance)
        controller->StartCoroutine(GameController::WaitForRigid());
}

// Leaves the time scale and the layers as they are, so the game runs on without the controls. The
// constraint is applied only on request.
void UIManagerObject::HideGamePlay(bool isKinematic) {
    ToggleObjs(false);
    if (isKinematic) GameController::SetRigidConstraint(-1);
}

// The controls and the arrow switch at once, but the clock follows through a routine, which may
// have to wait for a cutscene to end.
void UIManagerObject::ToggleObjs(bool toggle) {
    SetShown(drivingControlsCanvas, toggle);
    if (VehicleProperties* bus = Bus()) SetShown(bus->Arrow, toggle);
    StartCoroutine(SwitchTimerWhenNoCutscene(toggle));
}

engine::Routine UIManagerObject::SwitchTimerWhenNoCutscene(bool toggle) {
    co_await engine::WaitUntil([this] { return !cutsceneBar || !cutsceneBar->ActiveInHierarchy(); });
    // Looked up after the wait, because the container may have changed while the cutscene played.
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    if (container && container->timeCon) container->timeCon->isTimerOn = toggle;
}

void UIManagerObject::ShowLevelCompleteAfter(float /*time*/) {
    // The first result wins: a completion that comes during a fail sequence is dropped, and a fail
    // during a completion likewise.
    if (isAnyPanel) return;
    try {
        StopCountdownWarning();
        // The layer is claimed now, without a panel, so that nothing else takes the screen during
        // the delay before ShowLevelComplete.
        OpenOverPause(HudLayer::Result);
        GameObjectsContainer* container = GameObjectsContainer::Instance;
        if (container) {
            SetShown(container->lightningCon, false);
            SetShown(container->MainCamera, false);
        }
        if (VehicleProperties* bus = Bus(); bus && bus->finCamera) {
            bus->finCamera->SetActive(true);
            // Detached, so the camera no longer moves with its former parent.
            bus->finCamera->SetParent(nullptr, true);
        }
        // Placed before it is shown, so the confetti does not appear at its old position first.
        PlaceConfetti();
        if (container) SetShown(container->ConfettiParticles, true);
        SetShown(LevelCompleteText, true);
        ToggleObjs(false);
        GameController::SetRigidConstraint(-1);
        Invoke("ShowLevelComplete", kCompletePanelDelay, [this] { ShowLevelComplete(); });
        isAnyPanel = true;
        LevelAnalytics::SendComplete();
    } catch (const std::exception& error) {
        GameAnalyticsEvents::NewErrorEvent(GAErrorSeverity::Error,
                                           std::string("Excaption at LevelCOmpleteAfter ") + error.what());
        throw;
    }
}

// Second step of ShowLevelCompleteAfter: opens the claimed layer again, now with its panel. Unlike
// LevelFail and ShowTimeUps it does not pause the time.
void UIManagerObject::ShowLevelComplete() {
    SetShown(LevelCompleteText, false);
    SetTrafficShown(false);
    GameController::ManageSounds(false);
    layers.Open(HudLayer::Result, levelCompleteMenu.Get());
}

void UIManagerObject::ShowLevelFailAfter(float time, const std::string& LevelFailStatment, int reason) {
    if (isAnyPanel) return;
    OpenOverPause(HudLayer::Result);
    // Kept here because the label is filled only when LevelFail opens the panel.
    statment = LevelFailStatment;
    isAnyPanel = true;
    LevelFailReason = reason;
    SetShown(LevelFailedText, true);
    ToggleObjs(false);
    Invoke("LevelFail", time, [this] { LevelFail(); });
    StopCountdownWarning();
    // These texts go to analytics; the player reads `statment` instead.
    switch (reason) {
        case 0:
            reasonOfFail = "Fail Due to Unknown Reason";
            break;
        case 1:
            reasonOfFail = "Fail Due to Falling from Height";
            break;
        case 2:
            reasonOfFail = "Fail Due to TimeUp";
            break;
        default:
            break;
    }
    LevelAnalytics::SendFail(reasonOfFail);
}

void UIManagerObject::LevelFail() {
    SetShown(LevelFailedText, false);
    SetTrafficShown(false);
    GameController::ManageSounds(false);
    layers.Open(HudLayer::Result, levelFailMenu.Get());
    if (LevelfailSetment) LevelfailSetment->text = statment;
    // Paused only here and not in ShowLevelFailAfter, whose Invoke counts scaled time and would be
    // held up by a pause.
    world().time().SetTimeScale(engine::Time::kPausedTimeScale);
    ToggleObjs(false);
    GameController::SetRigidConstraint(-1);
}

// Takes the player from the fail panel back into the same level. The continue offer lies over the
// fail panel, so both layers are closed.
void UIManagerObject::HideLevelFail() {
    SetTrafficShown(true);
    GameController::ManageSounds(true);
    layers.Close(HudLayer::Continue);
    layers.Close(HudLayer::Result);
    world().time().SetTimeScale(1.0f);
    ShowGamePlay();
    // From here on the level can be completed or failed again.
    isAnyPanel = false;
}

// Uses a layer of its own beside the result's, so a result may begin while this sequence runs;
// HideTimeUp allows for that.
void UIManagerObject::ShowTimeUpAfter(float time) {
    StopCountdownWarning();
    OpenOverPause(HudLayer::TimeUp);
    SetShown(LevelFailedText, true);
    Invoke("ShowTimeUps", time, [this] { ShowTimeUps(); });
}

void UIManagerObject::ShowTimeUps() {
    SetShown(LevelFailedText, false);
    SetTrafficShown(false);
    GameController::ManageSounds(false);
    layers.Open(HudLayer::TimeUp, timeupsDialog.Get());
    world().time().SetTimeScale(engine::Time::kPausedTimeScale);
    ToggleObjs(false);
    GameController::SetRigidConstraint(-1);
}

void UIManagerObject::HideTimeUp() {
    layers.Close(HudLayer::TimeUp);
    SetShown(timeupsDialog, false);
    SetTrafficShown(true);
    GameController::ManageSounds(true);
    world().time().SetTimeScale(1.0f);
    TimeController::isTimeOver = false;
    // A result that came meanwhile plays on and decides how the level goes on.
    if (!layers.PlayerHasControls()) return;
    ShowGamePlay();
    // Reached only when no result holds the screen, so clearing the flag cannot let a second
    // result start over a running one.
    isAnyPanel = false;
}

void UIManagerObject::ShowPauseMenu() {
    if (!layers.PlayerHasControls()) return;
    GameController::ButtonSFX();
    // Read before PauseTimeAfterClick changes it. The test above turns away a second press, which
    // would otherwise store the paused scale as the one to return to.
    timeScaleBeforePause_ = world().time().timeScale();
    GameController::ManageSounds(false);
    layers.Open(HudLayer::Pause, pauseMenu.Get());
    // A staged scene has the arrow and the clock off already, and keeps them off when it resumes.
    if (!layers.StagedScenePlays()) ToggleObjs(false);
    // Taken before the constraint is applied, so that HidePauseMenu gives back the motion the bus
    // had while driving.
    if (engine::RigidBody* body = StageBus::Body()) motionBeforePause_.Take(*body);
    GameController::SetRigidConstraint(-1);
    // A delay left from an earlier opening would otherwise pause the game too soon.
    StopCoroutine(pauseTime_);
    pauseTime_ = StartCoroutine(PauseTimeAfterClick());
}

engine::Routine UIManagerObject::PauseTimeAfterClick() {
    // Real time: the same short wait in the photograph's slow motion as at full speed.
    co_await engine::WaitForSecondsRealtime(kPauseMenuDelay);
    world().audio().SetListenerVolume(0.0f);
    world().time().SetTimeScale(engine::Time::kPausedTimeScale);
}

void UIManagerObject::HidePauseMenu() {
    if (!layers.IsOpen(HudLayer::Pause)) return;
    // A menu closed within the pause delay must not leave the game paused behind it.
    StopCoroutine(pauseTime_);
    GameController::ManageSounds(true);
    GameController::ButtonSFX();
    layers.Close(HudLayer::Pause);
    world().audio().SetListenerVolume(PrefsManager::GetSound());
    if (engine::RigidBody* body = StageBus::Body()) motionBeforePause_.GiveBack(*body);
    if (layers.Top() || layers.StagedScenePlays()) {
        // Back to the objective or the staged scene, at the pace it had.
        world().time().SetTimeScale(timeScaleBeforePause_);
        // ShowGamePlay is left out on purpose: it would drop an open objective, end a scripted
        // pause and switch the controls on.
        return;
    }
    world().time().SetTimeScale(1.0f);
    ShowGamePlay();
}

// Stops the pending pause as well, or the game would freeze under the new layer up to 0.1 s later.
// The scale returns to 1 because the callers' Invokes count scaled time; without a pause menu the
// current scale is kept.
void UIManagerObject::OpenOverPause(HudLayer layer, engine::GameObject* panel) {
    if (layers.IsOpen(HudLayer::Pause)) {
        StopCoroutine(pauseTime_);
        GameController::ManageSounds(true);
        layers.Close(HudLayer::Pause);
        world().audio().SetListenerVolume(PrefsManager::GetSound());
        world().time().SetTimeScale(1.0f);
    }
    layers.Open(layer, panel);
}

void UIManagerObject::SkipLevelNow() {
    GameController::ButtonSFX();
    SetShown(skipLevelButton, false);
    const int level = PrefsManager::GetCurrentLevel();
    Data_Brix::SendSkipEvent(level);
    // Only skipping the furthest unlocked level in mode 0 unlocks another. With the lock at 5,
    // skipping level 5 raises it to 6, while skipping level 3 leaves it at 5 and just moves on to
    // level 4.
    if (PrefsManager::GetLevelMode() == 0 && level >= PrefsManager::GetLevelLocking())
        PrefsManager::SetLevelLocking(SaturatingAdd(PrefsManager::GetLevelLocking(), 1));
    PrefsManager::SetCurrentLevel(SaturatingAdd(level, 1));
    world().time().SetTimeScale(1.0f);
    SetShown(Loading, true);
    LoadScene("GamePlay");
    Data_Brix::SendFailEvent(PrefsManager::GetGameMode().Literal(), PrefsManager::GetCurrentLevel(),
                             reasonOfFail);
}

// The stored current level is not touched, so the scene starts the same level again.
void UIManagerObject::ReplayButtonEvent() {
    GameController::ButtonSFX();
    world().time().SetTimeScale(1.0f);
    SetShown(Loading, true);
    LoadScene("GamePlay");
}

void UIManagerObject::RedirectHome() {
    GameController::ButtonSFX();
    SetShown(Loading, true);
    LoadScene("MenuScene");
    world().time().SetTimeScale(1.0f);
}

void UIManagerObject::RedirectToHome() {
    GameController::ButtonSFX();
    SetShown(Loading, true);
    LoadScene("MenuScene");
    // The one difference from RedirectHome: the first-time value is stored as 1.
    PrefsManager::SetFirstTimeGame(1);
    world().time().SetTimeScale(1.0f);
}

// Sets the whole text at once instead of typing it. Since it uses the objective layer,
// DisableObjectivePanel closes it and resumes the driving.
void UIManagerObject::ShowDialog(const std::string& objectiveStatment) {
    if (objectiveText) objectiveText->text = objectiveStatment;
    world().time().SetTimeScale(engine::Time::kPausedTimeScale);
    layers.Open(HudLayer::Objective, ObjectivePanel.Get());
    ToggleObjs(false);
    GameController::SetRigidConstraint(-1);
}

// Goes past `layers`, so the message takes no input away. With 5 s each, a message at 0 s and
// another at 3 s leave the box open until 8 s, not 5 s.
void UIManagerObject::ShowDialogAnim(const std::string& statement, bool isLandsliding, float time) {
    if (dialogText) dialogText->text = statement;
    SetShown(DialogShow, true);
    SetShown(landslidingImage, isLandsliding);
    // A newer message gets its full time instead of being closed by the older one's timer.
    CancelInvoke("HideDialogAnim");
    Invoke("HideDialogAnim", time, [this] {
        SetShown(DialogShow, false);
        SetShown(landslidingImage, false);
    });
}

void UIManagerObject::PlayCameraShutter() {
    SetShown(cameraShutter, true);
    StartCoroutine(ShutterSoundAfterFlash());
}

engine::Routine UIManagerObject::ShutterSoundAfterFlash() {
    // Scaled time: at half speed the sound comes 0.2 real seconds after the flash.
    co_await engine::WaitForSeconds(kShutterSoundDelay);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCameraShutterSound();
}

void UIManagerObject::UpdateCoinValue(int val) {
    if (coinsText) coinsText->text = std::to_string(val);
    // A value of 250 shows as "250" in the coin label and "SCORE 250" here.
    if (pointsText) pointsText->text = fmt::format("SCORE {}", val);
}

void UIManagerObject::WarningHealth(bool isTrue) {
    SetShown(skipButton, isTrue);
}

void UIManagerObject::ShowContinue() {
    if (!levelFailMenu || !levelFailMenu->ActiveSelf()) return;
    GameController::ButtonSFX();
    layers.Open(HudLayer::Continue, ContinuePannel.Get());
}

void UIManagerObject::HideContinue() {
    GameController::ButtonSFX();
    layers.Close(HudLayer::Continue);
}

void UIManagerObject::LoadScene(const std::string& name) {
    // Leaving from the pause menu lifts its silence, so the click of the button that leaves is heard.
    world().audio().SetListenerVolume(PrefsManager::GetSound());
    // Without a loading script the scene is loaded directly, so the buttons still work.
    if (LoadingScript)
        LoadingScript->LoadScene(name);
    else
        world().scenes().LoadScene(name);
}

void UIManagerObject::PlaceConfetti() {
    // Over the bus, in the finish camera's view.
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    engine::GameObject* confetti = container ? container->ConfettiParticles.Get() : nullptr;
    VehicleProperties* bus = Bus();
    if (!confetti || !bus) return;
    // A bus at (10, 2, -5) puts the confetti at (10, 6, -5). It is set once and does not follow
    // the bus.
    confetti->transform.SetPosition(bus->transform().position() + glm::vec3(0.0f, kConfettiHeight, 0.0f));
}

// Switches the parent of the traffic, not the spawner that DisableObjectivePanel shows.
void UIManagerObject::SetTrafficShown(bool shown) {
    if (GameObjectsContainer* container = GameObjectsContainer::Instance)
        SetShown(container->trafficParent, shown);
}

}  // namespace trailbus
