/*
 * Turns level progress into stored mode unlocks and draws the locks from them. Each enable
 * compares both level counters with the threshold and stores a newly earned unlock before updateUI
 * reads the flags. The advert unlocks set the same flags and refresh the same way, so both routes
 * end in the same state.
 */
#include "game/menu/ModeSelection.h"

#include "engine/ui/Button.h"
#include "game/menu/ManageMainMenu.h"
#include "game/state/PrefsManager.h"

namespace trailbus {

ModeSelection* ModeSelection::Instance = nullptr;

namespace {
// The counter value at which the next mode opens: level 5 open, so four levels won.
constexpr int kLevelThatOpensTheNextMode = 5;
constexpr int kUnlockFreeModeAdType = 21;
constexpr int kUnlockParkingModeAdType = 22;
}  // namespace

ModeSelection::ModeSelection() {
    Instance = this;
}

ModeSelection::~ModeSelection() {
    if (Instance == this) Instance = nullptr;
}

void ModeSelection::OnEnable() {
    // The career counter opens parking, the snow counter opens free mode. A counter of 4 changes
    // nothing and 5 opens the mode; the test against 1 avoids storing an unlock again.
    if (PrefsManager::GetLevelLocking() >= kLevelThatOpensTheNextMode &&
        PrefsManager::ParkingModeUnlocked() != 1)
        PrefsManager::ParkingModeUnlocked(1);
    if (PrefsManager::GetSnowLevelLocking() >= kLevelThatOpensTheNextMode &&
        PrefsManager::FreeModeUnlocked() != 1)
        PrefsManager::FreeModeUnlocked(1);
    updateUI();
}

void ModeSelection::FreeMode() {
    // Stored before the panel changes, and kept even when there is no menu to switch.
    PrefsManager::SetGameMode(GameMode::Free());
    ManageMainMenu* menu = ManageMainMenu::instance;
    if (menu && menu->CarSelectionPanel) menu->ManagePanels(*menu->CarSelectionPanel);
}

void ModeSelection::CheckModeUnlocked(const std::string& str) {
    if (!rewardedAdPanel) return;
    // Other strings ask for no advert.
    if (str == "parking")
        rewardedAdPanel->RewardedAd(kUnlockParkingModeAdType);
    else if (str == "free")
        rewardedAdPanel->RewardedAd(kUnlockFreeModeAdType);
}

void ModeSelection::UnlockParkingMode() {
    PrefsManager::ParkingModeUnlocked(1);
    updateUI();
}

void ModeSelection::UnlockFreeMode() {
    PrefsManager::FreeModeUnlocked(1);
    updateUI();
}

void ModeSelection::updateUI() {
    if (parkingMode) manageUI(*parkingMode, PrefsManager::ParkingModeUnlocked() != 1);
    if (freeMode) manageUI(*freeMode, PrefsManager::FreeModeUnlocked() != 1);
}

void ModeSelection::manageUI(engine::GameObject& modeObj, bool activate) {
    // `activate` refers to the lock, not the button, hence the negation here.
    if (auto* button = modeObj.GetComponent<engine::Button>()) button->interactable = !activate;
    if (modeObj.childCount() > 0) modeObj.GetChild(0)->SetActive(activate);
}

}  // namespace trailbus
