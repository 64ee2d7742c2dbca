/*
 * Asks the ads manager for the banner when a plain component is enabled or a reversed one is
 * disabled; with no manager alive the request is dropped.
 */
#include "services/ads/SmartBannerManager.h"

#include "services/ads/AdsManager.h"

namespace trailbus {

void SmartBannerManager::OnEnable() {
    if (isReverse)
        Invoke("hideBanner", 0.1f, [this] { hideBanner(); });
    else
        showBanner();
}

void SmartBannerManager::OnDisable() {
    if (isReverse) showBanner();
}

void SmartBannerManager::showBanner() {
    if (AdsManager::Insatance) AdsManager::Insatance->ShowBanner();
}

void SmartBannerManager::hideBanner() {}

}  // namespace trailbus
