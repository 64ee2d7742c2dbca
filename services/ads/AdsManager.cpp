#include "services/ads/AdsManager.h"

namespace trailbus {

AdsManager* AdsManager::Insatance = nullptr;

void AdsManager::Awake() {
    Insatance = this;
}

void AdsManager::OnDestroy() {
    if (Insatance == this) Insatance = nullptr;
}

}  // namespace trailbus
