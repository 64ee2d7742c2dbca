/*
 * Decides which menu panel is open and keeps the things around it in step. Enabling the menu
 * restores the stored volume and goes through ManagePanels to the main panel, or to mode selection
 * when the stored ToMode value asks for it. ManagePanels then settles the shared garage set and
 * the current bus from the panel it was given. Unset references are skipped throughout, so a
 * partly wired scene still runs.
 */
#include "game/menu/ManageMainMenu.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/menu/DogSelectionManager.h"
#include "game/menu/SoundManager.h"
#include "game/state/PrefsManager.h"

#include <fmt/format.h>

#include <string>

namespace trailbus {

ManageMainMenu* ManageMainMenu::instance = nullptr;

namespace {
constexpr float kMenuMusicShare = 0.3f;  // of the stored volume
}

ManageMainMenu::ManageMainMenu() {
    instance = this;
}

ManageMainMenu::~ManageMainMenu() {
    // Cleared only by its owner, so a newer menu that has already registered keeps its place.
    if (instance == this) instance = nullptr;
}

void ManageMainMenu::ButtonSFX() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShotSounds(sound->click);
}

void ManageMainMenu::OnEnable() {
    world().audio().SetListenerVolume(PrefsManager::GetSound());
    PrefsManager::IsTrial(0);
    if (PrefsManager::ToMode() == 0) {
        if (MainMenuPanel) ManagePanels(*MainMenuPanel);
        return;
    }
    // A non-zero ToMode is a one-time request: it is reset below, so the next enable opens the
    // main panel unless it is set again.
    if (ModeSelectionPanel) ManagePanels(*ModeSelectionPanel);
    PrefsManager::SetGameMode(GameMode::Career());
    PrefsManager::ToMode(0);
}

void ManageMainMenu::Start() {
    UpdateCoins();
    const bool firstTime = PrefsManager::GetFirstTimeGame() == 0;
    for (const engine::Ref<engine::GameObject>& hint : tutObjects) {
        if (hint) hint->SetActive(firstTime);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->MuteSound(false);
        sound->PlayAudio(sound->menuSound);
        // A stored volume of 0.5 gives the music source 0.15.
        sound->SetVolume(PrefsManager::GetSound() * kMenuMusicShare);
    }
}

void ManageMainMenu::ManagePanels(engine::GameObject& panel) {
    ButtonSFX();
    for (const engine::Ref<engine::GameObject>* shown :
         {&MainMenuPanel, &ModeSelectionPanel, &LevelSelectionPanel, &CarSelectionPanel}) {
        // The requested panel is in this list too, so asking for the one already open switches it
        // off and on again.
        if (*shown && (*shown)->ActiveSelf()) (*shown)->SetActive(false);
    }
    // Panels are compared by address, so an unset reference can never match.
    const bool garageShown = &panel == CarSelectionPanel.Get() || &panel == MainMenuPanel.Get();
    if (Environment) Environment->SetActive(garageShown);
    if (engine::GameObject* bus = DogSelectionManager::currentPlayer.Get()) bus->SetActive(garageShown);
    panel.SetActive(true);
}

void ManageMainMenu::UpdateCoins() {
    const std::string coins = std::to_string(PrefsManager::GetCoinsValue());
    for (const engine::Ref<engine::Text>& text : coinTexts) {
        if (text) text->text = coins;
    }
}

void ManageMainMenu::manageConfetti(bool confetti) {
    if (!confetti || !_ConfettiParticles) return;
    // Off before on, so that confetti which is already active goes through a fresh activation.
    _ConfettiParticles->SetActive(false);
    _ConfettiParticles->SetActive(true);
}

void ManageMainMenu::DoThis() {
    if (!parent) return;
    for (int index = 0; index < parent->childCount(); ++index) {
        engine::GameObject* item = parent->GetChild(index);
        engine::GameObject* label = item->childCount() > 0 ? item->GetChild(0) : nullptr;
        engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
        // A skipped item still uses up its number, since labels follow the position in the list.
        if (!text) continue;
        // Index 8 gives "LEVEL  09" and index 9 gives "LEVEL  10".
        text->text = index <= 8 ? fmt::format("LEVEL  0{}", index + 1) : fmt::format("LEVEL  {}", index + 1);
    }
}

}  // namespace trailbus
