/*
 * Turns the press of a reward button into an advert request. The reward type goes into the static
 * Data_Brix::AdType, the ad manager is asked for an advert, and the matching Firebase event
 * follows. Back and RateUs leave that pending type alone.
 */
#include "game/state/RewardedAdPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/menu/SoundManager.h"
#include "game/state/Data_Brix.h"
#include "services/ads/AdsManager.h"
#include "services/telemetry/firebasecall.h"

#include <string_view>

namespace trailbus {

namespace {

// The Firebase event a request of `adType` sends; empty for the types that send none.
std::string_view RequestEvent(int adType) {
    // The views point at string literals, which live as long as the program, so the caller may
    // hold on to them.
    switch (adType) {
        case 1:
            return "Rewarded_Requested_500_Coins";
        case 5:
            return "Rewarded_Requested_2xReward";
        case 8:
            return "Rewarded_Requested_TimeReward";
        case 13:
            return "Rewarded_Requested_TimeReward60Sec";
        case 17:
            return "Rewarded_Requested_BusTry";
        case 18:
            return "Rewarded_Requested_BusUnlockedOnVideo";
        case 19:
            return "Rewarded_Requested_LevelTryOnVideo";
        case 20:
            return "Rewarded_Requested_LevelPlayOnVideo";
        default:
            return {};
    }
}

}  // namespace

void RewardedAdPanel::RewardedAd(int AdType) {
    // Stored before the advert is asked for, so the type is in place however soon the ad manager
    // answers. A later request overwrites it.
    Data_Brix::AdType = AdType;
    if (AdsManager::Insatance) AdsManager::Insatance->ShowRewardedAd();
    // Reported even when there is no ad manager, so the event counts requests, not adverts shown.
    // Type 5 sends Rewarded_Requested_2xReward; type 2 has no case and sends nothing.
    const std::string_view event = RequestEvent(AdType);
    if (!event.empty() && firebasecall::Instance) firebasecall::Instance->Event(event);
}

void RewardedAdPanel::Back() {
    gameObject().SetActive(false);
}

void RewardedAdPanel::RateUs() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShotSounds(sound->click);
    if (storePageUrl.empty()) {
        world().log().Warning(
            "RewardedAdPanel: no store page is set; give storePageUrl the game's store address");
        return;
    }
    world().device().OpenURL(storePageUrl);
}

}  // namespace trailbus
