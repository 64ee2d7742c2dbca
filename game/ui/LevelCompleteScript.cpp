/*
 * Opening the panel hides the next button on the last level, advances the unlock counter, plays
 * the completion sound and stops the bus. The two buttons then lead through ReloadLevel back into
 * the same scene, which differs only by the level number stored beforehand.
 */
#include "game/ui/LevelCompleteScript.h"

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/menu/SoundManager.h"
#include "game/state/PrefsManager.h"
#include "game/state/SaturatingAdd.h"
#include "game/ui/LoadingScreenLoader.h"
#include "game/ui/UIManagerObject.h"

#include <string>

namespace trailbus {

namespace {
constexpr float kCompleteClipVolume = 0.3f;
}

void LevelCompleteScript::OnEnable() {
    const LevelSelection selection = LevelManger::CurrentSelection();
    const int level = selection.level();
    if (selection.IsLastLevel() && nextbutton) nextbutton->SetActive(false);

    PrefsManager::SetFirstTimeGame(1);

    // A level played once through a rewarded advert unlocks nothing, and neither does the free
    // level: "selectMode" still names the levelled mode played before it.
    if (PrefsManager::IsTrial() == 0 && !selection.mode().IsFree()) {
        // Level list 0 and level list 1 have separate unlock counters; any other value unlocks
        // nothing. The counter moves only when the won level has reached it: with the counter at
        // 5, winning level 5 makes it 6, while replaying level 3 changes nothing.
        const int list = PrefsManager::GetLevelMode();
        if (list == 0 && level >= PrefsManager::GetLevelLocking())
            PrefsManager::SetLevelLocking(SaturatingAdd(PrefsManager::GetLevelLocking(), 1));
        else if (list == 1 && level >= PrefsManager::GetSnowLevelLocking())
            PrefsManager::SetSnowLevelLocking(SaturatingAdd(PrefsManager::GetSnowLevelLocking(), 1));
    }

    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayOneShotSounds(sound->LevelComplete, kCompleteClipVolume);

    if (GameObjectsContainer* container = GameObjectsContainer::Instance; container && container->playerObj) {
        // A kinematic body no longer responds to forces or collisions, so the bus stays put behind
        // the panel.
        if (auto* body = container->playerObj->GetComponent<engine::RigidBody>()) body->isKinematic = true;
    }
}

void LevelCompleteScript::NextButtonEvent() {
    GameController::ButtonSFX();
    // Stored before the reload, since ReloadLevel passes on only the scene name.
    PrefsManager::SetCurrentLevel(SaturatingAdd(PrefsManager::GetCurrentLevel(), 1));
    ReloadLevel();
}

void LevelCompleteScript::ReplayButtonEvent() {
    GameController::ButtonSFX();
    ReloadLevel();
}

void LevelCompleteScript::ReloadLevel() {
    UIManagerObject* ui = UIManagerObject::instance;
    if (ui && ui->Loading) ui->Loading->SetActive(true);
    // Without a loading screen the scene is loaded directly, so the buttons still work.
    if (ui && ui->LoadingScript)
        ui->LoadingScript->LoadScene("GamePlay");
    else
        world().scenes().LoadScene("GamePlay");
    // MoneyCounterAdd leaves the time scale paused after its count-up, so it is set back to 1 for
    // the next run.
    world().time().SetTimeScale(1.0f);
}

}  // namespace trailbus
