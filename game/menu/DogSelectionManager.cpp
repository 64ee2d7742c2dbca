/*
 * Runs the garage screen, where one bus at a time is shown and can be played, bought, tried or
 * unlocked by adverts. Next and back hide the current model, move selectedPlayerValue and call
 * ShowDog, which rebuilds the buttons, bars and price from the lists and the stored state. Buying,
 * trying and watching write to the preferences and then switch the buttons through ShowPlayable
 * without a full redraw. Their messages share one panel, which a delayed call hides again. The
 * remaining methods move between the menu's canvases and panels or load the gameplay scene.
 */
#include "game/menu/DogSelectionManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "game/menu/ManageMainMenu.h"
#include "game/menu/filled.h"
#include "game/state/PrefsManager.h"
#include "game/ui/LoadingScreenLoader.h"
#include "services/telemetry/firebasecall.h"

#include <fmt/format.h>

#include <string>

namespace trailbus {

DogSelectionManager* DogSelectionManager::instance = nullptr;
engine::Ref<engine::GameObject> DogSelectionManager::currentPlayer;

namespace {

constexpr const char* kUnlockedText = "You have Successfully Unlocked Bus.";
constexpr const char* kTryText = "You can now Try this Bus for Once";
constexpr const char* kRewardText = "    You are rewarded 500 coins.";
constexpr int kVideoReward = 500;
constexpr float kPurchaseMessageSeconds = 3.0f;
constexpr float kUnlockMessageSeconds = 4.0f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Click() {
    ManageMainMenu::ButtonSFX();
}

void SendEvent(const char* name) {
    if (firebasecall::Instance) firebasecall::Instance->Event(name);
}

// The per-bus lists may be shorter than the list of models: a missing entry reads as 0, an empty
// reference or an empty set of bars instead of going out of bounds.
template <class T>
T ValueFor(const std::vector<T>& values, int bus) {
    return bus >= 0 && static_cast<size_t>(bus) < values.size() ? values[static_cast<size_t>(bus)] : T{};
}

}  // namespace

DogSelectionManager::DogSelectionManager() {
    instance = this;
}

DogSelectionManager::~DogSelectionManager() {
    // If another garage was constructed before this one is destroyed, the pointer already belongs
    // to that one and must stay.
    if (instance == this) instance = nullptr;
}

void DogSelectionManager::Awake() {
    world().time().SetTimeScale(1.0f);
}

void DogSelectionManager::OnEnable() {
    // currentPlayer is static and ShowDog does not hide the old model, so it is hidden here before
    // another one may be chosen.
    if (engine::GameObject* shown = currentPlayer.Get()) shown->SetActive(false);
    selectedPlayerValue = PrefsManager::GetLastJeepUnlock();
    // A stored bus the garage does not have falls back to the first.
    if (selectedPlayerValue < 0 || selectedPlayerValue > LastBus()) selectedPlayerValue = 0;
    ShowDog(selectedPlayerValue);
}

bool DogSelectionManager::Locked(int bus) const {
    // Bus 0 counts as owned without a look at the store; for the others a stored state of 0 means
    // locked.
    return bus >= 1 && PrefsManager::GetPlayerState(bus) == 0;
}

void DogSelectionManager::ShowPlayable() {
    SetShown(PricePanel(), false);
    SetShown(Play, true);
    SetShown(unlockPlayerButton, false);
    SetShown(tryButton, false);
    SetShown(UnlockButton, false);
}

void DogSelectionManager::SetUnlockCountText(int bus) {
    engine::Text* text = UnlockButton ? UnlockButton->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (!text) return;
    const int watched = world().prefs().GetInt(fmt::format("GetBusUnlockCount{}", bus), 0);
    // With one advert watched out of three the button reads "1 / 3".
    text->text = fmt::format("{} / {}", watched, ValueFor(CountUnlock, bus));
}

// Redraws the garage for bus `val`. The caller must already have hidden the previous model and set
// selectedPlayerValue, which the buying and advert methods use; this method changes neither.
void DogSelectionManager::ShowDog(int val) {
    if (PriceText) PriceText->text = std::to_string(ValueFor(Prices, val));
    if (Locked(val)) {
        SetShown(PricePanel(), true);
        SetShown(Play, false);
        SetShown(unlockPlayerButton, true);
        // A locked bus offers either the advert count or a single try, not both: an advert count
        // of 0 gives the try button, 3 gives the counter.
        if (ValueFor(CountUnlock, val) < 1) {
            SetShown(UnlockButton, false);
            SetShown(tryButton, true);
        } else {
            SetShown(UnlockButton, true);
            SetUnlockCountText(val);
            SetShown(tryButton, false);
        }
    } else {
        ShowPlayable();
    }

    currentPlayer = ValueFor(selectionPlayers, val);
    if (engine::GameObject* bus = currentPlayer.Get()) {
        bus->SetActive(true);
        if (carPos)
            bus->transform.SetPositionAndRotation(carPos->transform.position(), carPos->transform.rotation());
    }
    // Stored for a locked bus as well, since browsing alone selects it; TryAnimal relies on this
    // value. What holds a locked bus back is the hidden Play button.
    PrefsManager::SetSelectedPlayerValue(val);

    const std::vector<int>& values = ValueFor(SpecificationValue, val).Values;
    for (size_t bar = 0; bar < sp_bar.size(); ++bar) {
        // A bar without a value for this bus is sent to 0, so it does not keep the previous bus's
        // figure.
        if (sp_bar[bar]) sp_bar[bar]->SetEndpoint(bar < values.size() ? values[bar] : 0);
    }

    // Has to come after the lock check above, because it overrides the locked buttons for the one
    // bus on trial.
    if (PrefsManager::GetTryAnimal() == 1 && PrefsManager::GetTryAnimalNo() == val) ShowPlayable();

    if (val == LastBus()) {
        SetShown(nextBtn, false);
        SetShown(backBtn, true);
    } else {
        SetShown(nextBtn, true);
        SetShown(backBtn, val != 0);
    }
}

void DogSelectionManager::OnNextPressed() {
    Click();
    if (selectedPlayerValue >= LastBus()) return;
    // Hidden before ShowDog replaces currentPlayer; afterwards the old model could no longer be
    // reached through it and would stay on the set.
    if (engine::GameObject* shown = currentPlayer.Get()) shown->SetActive(false);
    ShowDog(++selectedPlayerValue);
}

void DogSelectionManager::OnBackPressed() {
    Click();
    if (selectedPlayerValue <= 0) return;
    if (engine::GameObject* shown = currentPlayer.Get()) shown->SetActive(false);
    ShowDog(--selectedPlayerValue);
}

void DogSelectionManager::UnlockSelectedDog() {
    UnlockDog(ValueFor(Prices, selectedPlayerValue));
}

void DogSelectionManager::UnlockDog(int dogVal) {
    Click();
    // A balance equal to the price is enough: 500 coins buy a bus at 500 and leave 0. On a
    // shortfall nothing is stored.
    if (PrefsManager::GetCoinsValue() < dogVal) {
        SetShown(notCash, true);
        return;
    }
    PrefsManager::SetPlayerState(selectedPlayerValue, 1);
    PrefsManager::SetCoinsValue(PrefsManager::GetCoinsValue() - dogVal);
    ShowMessage(kUnlockedText);
    // Drops a hide still pending from an earlier message, which would otherwise cut this one
    // short.
    CancelInvoke("Offsuccess");
    Invoke("Offsuccess", kPurchaseMessageSeconds, [this] { Offsuccess(); });
    ShowPlayable();
    // OnEnable reads this value, so the garage next opens on the bus just bought.
    PrefsManager::SetLastJeepUnlock(selectedPlayerValue);
}

void DogSelectionManager::OffNoCash() {
    SetShown(notCash, false);
}

void DogSelectionManager::TryAnimal() {
    ShowPlayable();
    // ShowDog compares this number and the flag set below with the bus on show, so the bus stays
    // playable when the player browses away and back.
    PrefsManager::SetTryAnimalNo(PrefsManager::GetSelectedPlayerValue());
    manageSuccessPanel(true);
    PrefsManager::SetTryAnimal(1);
    SendEvent("Rewarded_bus_On_Try_");
    CancelInvoke("OffUnlockPanel");
    Invoke("OffUnlockPanel", kUnlockMessageSeconds, [this] { OffUnlockPanel(); });
}

void DogSelectionManager::WatchStatus() {
    const std::string key = fmt::format("GetBusUnlockCount{}", selectedPlayerValue);
    const int watched = world().prefs().GetInt(key, 0) + 1;
    world().prefs().SetInt(key, watched);
    world().log().Info("Watch Status Called");
    SetUnlockCountText(selectedPlayerValue);
    // The count is saved before this test, so progress lasts between visits. With a target of 3,
    // the first and second adverts return here and the third unlocks the bus; later ones no longer
    // match and do not repeat the unlock.
    if (watched != ValueFor(CountUnlock, selectedPlayerValue)) return;
    PrefsManager::SetPlayerState(selectedPlayerValue, 1);
    ShowMessage(kUnlockedText);
    ShowPlayable();
    CancelInvoke("OffUnlockPanel");
    Invoke("OffUnlockPanel", kUnlockMessageSeconds, [this] { OffUnlockPanel(); });
    SendEvent("Rewarded_Bus_unlocked_On_Selection");
}

void DogSelectionManager::ShowMessage(const char* text) {
    // The panel must be opened first, as manageSuccessPanel writes the try text and would
    // overwrite a message set earlier.
    manageSuccessPanel(true);
    engine::Text* message =
        successPannel ? successPannel->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (message) message->text = text;
}

void DogSelectionManager::Ps_PlayEvent() {
    Click();
    SetShown(Env, false);
    LoadGamePlay();
}

void DogSelectionManager::LoadGamePlay() {
    SetShown(LOADING, true);
    auto* loader = LOADING ? LOADING->GetComponentInChildren<LoadingScreenLoader>(true) : nullptr;
    if (loader) {
        loader->LoadScene("GamePlay");
    } else {
        world().log().Error(
            "DogSelectionManager: LOADING holds no loading screen; loading GamePlay directly");
        world().scenes().LoadScene("GamePlay");
    }
}

void DogSelectionManager::SetLevelValue(int lValue) {
    Click();
    PrefsManager::SetCurrentLevel(lValue);
    ManageMainMenu* menu = ManageMainMenu::instance;
    // The level is stored before the panel changes, so it is kept even when there is no menu to
    // switch.
    if (menu && menu->CarSelectionPanel) menu->ManagePanels(*menu->CarSelectionPanel);
}

void DogSelectionManager::ForTutorialPlay() {
    PrefsManager::SetGameMode(GameMode::Career());
    PrefsManager::SetCurrentLevel(1);
    PrefsManager::SetLevelMode(0);
}

void DogSelectionManager::BackFromCarSelection() {
    ManageMainMenu* menu = ManageMainMenu::instance;
    if (!menu) return;
    // Free mode returns to the mode panel, and other modes to the level panel.
    engine::Ref<engine::GameObject>& back =
        PrefsManager::GetGameMode().IsFree() ? menu->ModeSelectionPanel : menu->LevelSelectionPanel;
    if (back) menu->ManagePanels(*back);
}

void DogSelectionManager::RedirectToDogSelection() {
    Click();
    SetShown(Env, true);
    SetShown(dogSelectionCanvas, true);
    SetShown(menuCanvas, false);
}

void DogSelectionManager::BackToMainCanvas() {
    Click();
    SetShown(dogSelectionCanvas, false);
    SetShown(menuCanvas, true);
    SetShown(Env, false);
}

void DogSelectionManager::BackFromLevelScreen() {
    Click();
    SetShown(Env, true);
    SetShown(levelSelectionCanvas, false);
    SetShown(dogSelectionCanvas, true);
}

void DogSelectionManager::SelectDogPlay() {
    SetShown(levelSelectionCanvas, true);
}

void DogSelectionManager::GiveVideoReward() {
    PrefsManager::SetCoinsValue(PrefsManager::GetCoinsValue() + kVideoReward);
    ShowMessage(kRewardText);
    CancelInvoke("Offsuccess");
    Invoke("Offsuccess", kPurchaseMessageSeconds, [this] { Offsuccess(); });
}

void DogSelectionManager::Offsuccess() {
    manageSuccessPanel(false);
}

void DogSelectionManager::OffUnlockPanel() {
    manageSuccessPanel(false);
}

// Confetti follows the panel both ways, on when it opens and off when it closes. Hiding leaves the
// text alone, since the next opening rewrites it.
void DogSelectionManager::manageSuccessPanel(bool success) {
    if (ManageMainMenu* menu = ManageMainMenu::instance) menu->manageConfetti(success);
    if (success) {
        engine::Text* message =
            successPannel ? successPannel->GetComponentInChildren<engine::Text>(true) : nullptr;
        if (message) message->text = kTryText;
    }
    SetShown(successPannel, success);
}

}  // namespace trailbus
