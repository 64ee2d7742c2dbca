/*
 * Drives the level lists from the stored "selectMode": OnEnable shows the matching list, and the
 * unlock and try rewards act on the same one. A badge press records the badge, asks for a rewarded
 * advert and turns the item's name into CurrentLevel. UnlockOnVideo or TryOnVideo later uses that
 * number, so the press and the reward are linked through this shared field. An unlock raises the
 * stored counter and then has the items redraw themselves from it.
 */
#include "game/menu/LevelSelecionHandler.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/menu/DogSelectionManager.h"
#include "game/menu/LevelLockingCheck.h"
#include "game/menu/ManageMainMenu.h"
#include "game/state/Data_Brix.h"
#include "game/state/PrefsManager.h"
#include "services/ads/AdsManager.h"
#include "services/telemetry/firebasecall.h"

#include <charconv>
#include <string_view>

namespace trailbus {

LevelSelecionHandler* LevelSelecionHandler::Instance = nullptr;

namespace {

constexpr int kUnlockLevelAdType = 19;
constexpr int kTryLevelAdType = 20;

void SendEvent(std::string_view name) {
    if (firebasecall::Instance) firebasecall::Instance->Event(name);
}

void RequestRewardedAd(int adType) {
    // Stored before the request, so the type is already in place while the advert is being asked
    // for.
    Data_Brix::AdType = adType;
    if (AdsManager::Insatance) AdsManager::Insatance->ShowRewardedAd();
}

// Children count from 0, so 1 is the second child and 2 the third; an item with too few children
// gives nullptr and gets no listener.
engine::Button* BadgeButton(engine::GameObject& item, int child) {
    return item.childCount() > child ? item.GetChild(child)->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

LevelSelecionHandler::LevelSelecionHandler() {
    Instance = this;
}

LevelSelecionHandler::~LevelSelecionHandler() {
    // Only the registered screen clears the pointer, so destroying an older one leaves a newer one
    // registered.
    if (Instance == this) Instance = nullptr;
}

void LevelSelecionHandler::OnEnable() {
    // All lists go off first, so at most one is visible afterwards; a stored mode with no list
    // leaves none shown.
    for (const engine::Ref<engine::GameObject>& list : Levels) {
        if (list) list->SetActive(false);
    }
    const int shown = PrefsManager::GetLevelMode();
    if (shown >= 0 && static_cast<size_t>(shown) < Levels.size() && Levels[static_cast<size_t>(shown)])
        Levels[static_cast<size_t>(shown)]->SetActive(true);
}

void LevelSelecionHandler::Start() {
    for (const engine::Ref<engine::GameObject>& container : levelContent) {
        if (!container) continue;
        for (engine::GameObject* item : container->children()) {
            if (engine::Button* unlock = BadgeButton(*item, 1)) {
                // The click carries no argument, so each listener captures its own badge and
                // records it first; TakeLevelOfPressedBadge finds the item from it.
                unlock->onClick.AddListener(
                    [this, badge = engine::Ref<engine::GameObject>(unlock->gameObject())] {
                        pressedBadge = badge;
                        WatchVideoToUnlock();
                    },
                    "WatchVideoToUnlock");
            }
            if (engine::Button* play = BadgeButton(*item, 2)) {
                play->onClick.AddListener(
                    [this, badge = engine::Ref<engine::GameObject>(play->gameObject())] {
                        pressedBadge = badge;
                        watchVideoToPlay();
                    },
                    "watchVideoToPlay");
            }
        }
    }
}

void LevelSelecionHandler::ManageMode(int modselect) {
    ModeSelected(modselect, modselect == 0 ? "challange" : "parking");
}

void LevelSelecionHandler::ModeSelected(int modeSelect, const std::string& modeName) {
    // Both settings are stored before the panel changes, because OnEnable picks the list from the
    // stored "selectMode".
    PrefsManager::SetGameMode(GameMode::FromLiteral(modeName));
    PrefsManager::SetLevelMode(modeSelect);
    ManageMainMenu* menu = ManageMainMenu::instance;
    if (menu && menu->LevelSelectionPanel) menu->ManagePanels(*menu->LevelSelectionPanel);
}

void LevelSelecionHandler::CoinsMode() {
    PrefsManager::SetGameMode(GameMode::Free());
    PrefsManager::SetCoinMode(1);
}

void LevelSelecionHandler::WatchVideoToUnlock() {
    RequestRewardedAd(kUnlockLevelAdType);
    TakeLevelOfPressedBadge();
    SendEvent("Rewarded_Level_Unlock");
}

void LevelSelecionHandler::watchVideoToPlay() {
    RequestRewardedAd(kTryLevelAdType);
    TakeLevelOfPressedBadge();
    // Set at the press: the level is a try whether or not the advert is then watched.
    PrefsManager::IsTrial(1);
    SendEvent("Rewarded_Level_Try");
}

// The badge must be a direct child of the level item, since the number comes from its parent's
// name.
void LevelSelecionHandler::TakeLevelOfPressedBadge() {
    engine::GameObject* badge = pressedBadge.Get();
    engine::GameObject* item = badge ? badge->parent() : nullptr;
    if (!item) return;
    str = item->name;
    int level = 0;
    const auto [end, error] = std::from_chars(str.data(), str.data() + str.size(), level);
    // The whole name has to be a number: "12" gives 12, while "12a" stops at the letter and an
    // empty name fails at once, and both are logged.
    if (error != std::errc() || end != str.data() + str.size()) {
        world().log().Errorf("The level item '{}' is not named by a level number, {}", str, CurrentLevel);
        return;
    }
    CurrentLevel = level;
}

engine::GameObject* LevelSelecionHandler::CurrentList() {
    const int list = PrefsManager::GetLevelMode();
    // The sign is tested before the cast, as a negative mode would become a huge index.
    if (list < 0 || static_cast<size_t>(list) >= levelContent.size() ||
        !levelContent[static_cast<size_t>(list)]) {
        world().log().Errorf("The level screen has no level list for \"selectMode\" {}; nothing is granted",
                             list);
        return nullptr;
    }
    return levelContent[static_cast<size_t>(list)].Get();
}

void LevelSelecionHandler::UnlockOnVideo() {
    engine::GameObject* list = CurrentList();
    // A level beyond the list's items is refused: with 20 items, level 21 changes nothing.
    if (!list || list->childCount() < CurrentLevel) return;
    // One level more whatever CurrentLevel is: only the first locked level carries the unlock badge.
    if (PrefsManager::GetLevelMode() == 0)
        PrefsManager::SetLevelLocking(PrefsManager::GetLevelLocking() + 1);
    else
        PrefsManager::SetSnowLevelLocking(PrefsManager::GetSnowLevelLocking() + 1);
    // Runs after the counter is stored, because each item reads it again: going from 5 to 6 makes
    // item 6 the newest and moves the unlock badge to item 7.
    manageUI();
    SendEvent("Rewarded_Level_Unlocked");
}

// Hands the chosen level to the garage and leaves the unlock counters alone, so the item remains
// locked in the list.
void LevelSelecionHandler::TryOnVideo() {
    engine::GameObject* list = CurrentList();
    if (!list || list->childCount() < CurrentLevel) return;
    if (DogSelectionManager* garage = DogSelectionManager::instance) garage->SetLevelValue(CurrentLevel);
    SendEvent("Rewarded_Level_Try");
}

// Reaches the lists that are hidden too, so they are up to date when shown.
void LevelSelecionHandler::manageUI() {
    for (const engine::Ref<engine::GameObject>& container : levelContent) {
        if (!container) continue;
        for (engine::GameObject* item : container->children()) {
            if (auto* state = item->GetComponent<LevelLockingCheck>()) state->UpdateUI();
        }
    }
}

// Each call moves whichever child is third at that moment: A, B, C becomes C, A, B, and a second
// call would move B to the front instead of keeping that order.
void LevelSelecionHandler::setPO() {
    const auto moveToBack = [](const engine::Ref<engine::GameObject>& badge) {
        if (badge && badge->childCount() >= 3) badge->GetChild(2)->SetAsFirstSibling();
    };
    for (const std::vector<engine::Ref<engine::GameObject>>* items : {&missionLevel1, &missionLevel2}) {
        for (const engine::Ref<engine::GameObject>& item : *items) {
            auto* state = item ? item->GetComponent<LevelLockingCheck>() : nullptr;
            if (!state) continue;
            moveToBack(state->videoImg);
            moveToBack(state->trialImg);
        }
    }
}

}  // namespace trailbus
