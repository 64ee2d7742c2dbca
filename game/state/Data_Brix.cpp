/*
 * Pays out rewarded adverts from a table that ties each reward type to a function and to the
 * analytics events that follow it. The first hub to wake hands RewardedAdWatched to the ad layer;
 * when that runs, it looks up AdType, calls the row's function and then sends the row's events.
 * AdType is the only link between the request and the payout, so a caller must write it before
 * asking for an advert. Rewards reach their owners through static instances or a search of the
 * bound world, and an absent owner is skipped without stopping the events.
 */
#include "game/state/Data_Brix.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/TimeController.h"
#include "game/menu/DogSelectionManager.h"
#include "game/menu/LevelSelecionHandler.h"
#include "game/menu/ModeSelection.h"
#include "game/menu/StoreScript.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/ui/MoneyCounterAdd.h"
#include "game/ui/SupportCanvas.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleProperties.h"
#include "services/ads/RewardedAdPayout.h"
#include "services/telemetry/GameAnalyticsEvents.h"
#include "services/telemetry/firebasecall.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace trailbus {

int Data_Brix::AdType = 0;
engine::SceneEvent<> Data_Brix::OnRewardedUser;
// The hub that holds the ad layer's connection, or null while none does.
Data_Brix* Data_Brix::connected_ = nullptr;

namespace {

// One analytics event of a grant: a GameAnalytics reward-received event with its placement, or a
// Firebase event through the hub.
struct GrantEvent {
    enum class Service { GameAnalytics, Firebase } service;
    std::string_view name;
};

constexpr GrantEvent Placement(std::string_view name) {
    return {GrantEvent::Service::GameAnalytics, name};
}

constexpr GrantEvent Firebase(std::string_view name) {
    return {GrantEvent::Service::Firebase, name};
}

// One row of the reward table. `reward` is a plain function pointer, so the lambdas given to it
// cannot capture anything and must find their targets when they run.
struct Grant {
    int adType;
    void (*reward)();  // null where the reward's owner is not in the game yet: only the events go out
    std::vector<GrantEvent> events;  // sent after the reward, in this order
};

void AddCoins(int amount) {
    PrefsManager::AddCoinsValue(amount);
}

// The panel is optional, but the coins are added whether or not it is there.
void CongratulateAndAddCoins(int amount) {
    if (SupportCanvas::Instance) SupportCanvas::Instance->manageCongratulationsPanel(amount, false);
    AddCoins(amount);
}

// Null when no level container exists or its clock is not set, so callers test the result before
// use.
TimeController* LevelClock() {
    GameObjectsContainer* level = GameObjectsContainer::Instance;
    return level ? level->timeCon.Get() : nullptr;
}

// Searches afresh on each call, so no pointer outlives a scene change; null when no world is bound
// or it finds no T.
template <class T>
T* FoundInScene() {
    engine::World* world = GameContext::world();
    return world ? world->FindObjectOfType<T>() : nullptr;
}

// Built on the first call and kept for the rest of the run. Rows are found by type, not by
// position, so gaps in the numbers are fine, but each type needs a single row: the search stops at
// the first match.
const std::vector<Grant>& Grants() {
    static const std::vector<Grant> grants = {
        {1, [] { CongratulateAndAddCoins(500); }, {Placement("RewardReceived_500Coins")}},
        {2, [] { AddCoins(1500); }, {Placement("RewardReceived_1500Coins")}},
        {3, [] { AddCoins(1000); }, {Placement("RewardReceived_1000Coins")}},
        {4,
         [] {
             // The coins are stored before the event is raised, so a listener that reads the
             // balance finds them included.
             AddCoins(1000);
             Data_Brix::OnRewardedUser.Invoke();
         },
         {Placement("RewardReceived_500Coins")}},
        {5,
         [] {
             if (MoneyCounterAdd* counter = FoundInScene<MoneyCounterAdd>()) counter->DoubleReward();
         },
         {Firebase("Rewarded_Double"), Placement("RewardReceived_DoubleReward")}},
        {6,
         [] {
             if (StoreScript* store = FoundInScene<StoreScript>()) store->WatchStatus();
         },
         {Placement("RewardReceived_StoreVideoWatched")}},
        {7,
         [] {
             if (UIManagerObject::instance) UIManagerObject::instance->WarningHealth(false);
         },
         {Placement("RewardReceived_HealthWarning")}},
        {8,
         [] {
             if (TimeController* clock = LevelClock()) clock->TimeReward();
         },
         {Placement("RewardReceived_TimeReward"), Firebase("Rewarded_Time")}},
        {9,
         [] {
             GameObjectsContainer* level = GameObjectsContainer::Instance;
             // Pays without reporting: the empty event list below means that nothing is sent for
             // this type.
             if (level && level->vehicleProp) level->vehicleProp->UpdateWeight();
         },
         {}},
        {10,
         [] {
             if (DogSelectionManager::instance) DogSelectionManager::instance->OffNoCash();
             CongratulateAndAddCoins(500);
         },
         {Placement("RewardReceived_500Coins")}},
        {12, [] { LevelManger::RespawnNow(); }, {Placement("RewardReceived_Respawn")}},
        {13,
         [] {
             if (TimeController* clock = LevelClock()) clock->TimeReward60Sec();
         },
         {Placement("RewardReceived_TimeReward60Sec"), Firebase("Rewarded_TimeAd_inLevel")}},
        {14,
         [] {
             if (UIManagerObject::instance) UIManagerObject::instance->SkipLevelNow();
         },
         {Placement("RewardReceived_StoreVideoWatched")}},
        {17,
         [] {
             if (DogSelectionManager::instance) DogSelectionManager::instance->TryAnimal();
         },
         {Placement("RewardReceived_Try")}},
        {18,
         [] {
             if (DogSelectionManager::instance) DogSelectionManager::instance->WatchStatus();
         },
         {Placement("RewardReceived_UnlockPlayer")}},
        {19,
         [] {
             if (LevelSelecionHandler::Instance) LevelSelecionHandler::Instance->UnlockOnVideo();
         },
         {Placement("RewardReceived_UnlockLevelOnVideo")}},
        {20,
         [] {
             if (LevelSelecionHandler::Instance) LevelSelecionHandler::Instance->TryOnVideo();
         },
         {Placement("RewardReceived_PlayLevelOnVideo")}},
        {21,
         [] {
             if (!ModeSelection::Instance) return;
             // The unlock is stored before updateUI, so the refresh runs with the new value in
             // place.
             PrefsManager::FreeModeUnlocked(1);
             ModeSelection::Instance->updateUI();
         },
         {Firebase("FreeMode_UnlockedBy_AD"), Placement("RewardReceived_UnlockFreeModeOnVideo")}},
        {22,
         [] {
             if (!ModeSelection::Instance) return;
             PrefsManager::ParkingModeUnlocked(1);
             ModeSelection::Instance->updateUI();
         },
         {Firebase("ParkingMode_UnlockedBy_AD"), Placement("RewardReceived_UnlockParkingModeOnVideo")}},
    };
    return grants;
}

// GameAnalytics events go out through a static call, while a Firebase event is dropped when no
// firebasecall instance exists.
void Send(const GrantEvent& event) {
    if (event.service == GrantEvent::Service::GameAnalytics) {
        GameAnalyticsEvents::NewAdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo, "Admob",
                                        event.name);
    } else if (firebasecall::Instance) {
        firebasecall::Instance->Event(event.name);
    }
}

// Writes nothing when no world is bound, so reporting a result needs no check by the caller.
void LogResult(const std::string& mode, int level) {
    if (engine::World* world = GameContext::world()) world->log().Infof("Mode {} Level {}", mode, level);
}

}  // namespace

// Each hub is kept across scene loads, but one that wakes while another is connected returns
// before Connect, so the payout callback is registered by one hub at a time.
void Data_Brix::Awake() {
    world().DontDestroyOnLoad(gameObject());
    if (connected_) return;
    connected_ = this;
    RewardedAdPayout::Connect(&Data_Brix::RewardedAdWatched);
}

// A hub that never connected must leave here early, or destroying a duplicate would cut off the
// payouts of the one in use. Clearing `connected_` lets the next hub that wakes connect.
void Data_Brix::OnDestroy() {
    if (connected_ != this) return;
    connected_ = nullptr;
    RewardedAdPayout::Disconnect();
    AdType = 0;
}

void Data_Brix::RewardedAdWatched() {
    const std::vector<Grant>& grants = Grants();
    // With AdType 8, the row found calls TimeReward on the level's clock, then sends the
    // GameAnalytics placement and after it the Firebase event. With 11 there is no row and nothing
    // happens.
    auto grant =
        std::find_if(grants.begin(), grants.end(), [](const Grant& g) { return g.adType == AdType; });
    if (grant == grants.end()) return;
    // AdType keeps its value afterwards, so each further call pays the same reward again.
    if (grant->reward) grant->reward();
    for (const GrantEvent& event : grant->events) Send(event);
}

void Data_Brix::SendCompleteEvent(const std::string& mode, int Level) {
    LogResult(mode, Level);
}

void Data_Brix::SendFailEvent(const std::string& mode, int Level, const std::string& /*resson*/) {
    LogResult(mode, Level);
}

void Data_Brix::SendScreenName(const std::string& /*currentScene*/) {}

void Data_Brix::SendSkipEvent(int /*currentScene*/) {}

}  // namespace trailbus
