/*
 * Offers small actions that take no arguments: hiding the checkpoint text, playing door sounds,
 * and showing or hiding its own object. The HUD and sound manager are looked up at each call, and
 * without them the call does nothing.
 */
#include "game/ui/EventManager.h"

#include "engine/core/GameObject.h"
#include "game/menu/SoundManager.h"
#include "game/ui/UIManagerObject.h"

namespace trailbus {

void EventManager::offCheckpointText() {
    if (UIManagerObject* ui = UIManagerObject::instance; ui && ui->CheckpointText)
        ui->CheckpointText->SetActive(false);
}

void EventManager::PlayOpeningDoorSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShotSounds(sound->doorOpeningSFX);
}

void EventManager::PlayClosingDoorSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShotSounds(sound->doorClosingSFX);
}

void EventManager::OnObject() {
    gameObject().SetActive(true);
}

void EventManager::OffObject() {
    gameObject().SetActive(false);
}

}  // namespace trailbus
