#include "services/ads/RectBannerManager.h"

#include "services/ads/AdsManager.h"

namespace trailbus {

void RectBannerManager::OnEnable() {
    if (!isReverse) {
        ShowBanner();
        return;
    }
    // Again a moment later, over whatever else showed it as the screen appeared.
    HideBanner();
    Invoke("HideBanner", 0.1f, [this] { HideBanner(); });
}

void RectBannerManager::OnDisable() {
    if (isReverse)
        ShowBanner();
    else
        HideBanner();
}

void RectBannerManager::ShowBanner() {
    if (AdsManager::Insatance) AdsManager::Insatance->ShowMRecAdBanner();
}

void RectBannerManager::HideBanner() {
    if (AdsManager::Insatance) AdsManager::Insatance->HideMRecAdBanner();
}

}  // namespace trailbus
