/*
 * Asks the adverts manager to hide its banner at both callbacks, and does nothing while there is
 * no manager.
 */
#include "game/menu/HideRect.h"

#include "services/ads/AdsManager.h"

namespace trailbus {

void HideRect::OnEnable() {
    Hide();
}

void HideRect::Start() {
    Hide();
}

void HideRect::Hide() {
    if (AdsManager::Insatance) AdsManager::Insatance->HideMRecAdBanner();
}

}  // namespace trailbus
