#include "services/ads/AdsManager.h"

AdsManager* AdsManager::Insatance = nullptr;

void AdsManager::Awake() { Insatance = this; }

void AdsManager::OnDestroy() {
    if (Insatance == this) Insatance = nullptr;
}
