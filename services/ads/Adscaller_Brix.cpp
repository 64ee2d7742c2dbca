/*
 * Passes a request to the ad manager when its object is enabled, unless a condition that is
 * switched on fails or there is no manager.
 */
#include "services/ads/Adscaller_Brix.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "services/ads/AdsManager.h"

namespace trailbus {

void Adscaller_Brix::OnEnable() {
    ShowAd();
}

void Adscaller_Brix::ShowAd() {
    if (IsRemoteDependant && !AdsManager::RemoteAdsOn) return;
    // With no LEVEL stored the default of 1 applies, so nothing is asked for.
    if (IsLevelDependant && world().prefs().GetInt("LEVEL", 1) < 2) return;
    if (AdsManager::Insatance) AdsManager::Insatance->ShowInt(isLoading, isDelay);
}

}  // namespace trailbus
