/*
 * Takes one hold at enable and gives it back at disable, with holds_ remembering whether there is
 * one to give back.
 */
#include "game/menu/HoldAppOpenWhileShown.h"

#include "services/ads/AdsManager.h"

namespace trailbus {

void HoldAppOpenWhileShown::OnEnable() {
    // Without a manager no hold is taken and holds_ stays false, so the next disable releases
    // nothing.
    if (holds_ || !AdsManager::Insatance) return;
    AdsManager::Insatance->HoldAppOpen(true);
    holds_ = true;
}

void HoldAppOpenWhileShown::OnDisable() {
    if (!holds_) return;
    holds_ = false;
    if (AdsManager::Insatance) AdsManager::Insatance->HoldAppOpen(false);
}

}  // namespace trailbus
