/*
 * Loads the stored connectivity switch on waking; only the instance that woke last puts it back to
 * 1 when destroyed.
 */
#include "services/ads/AdsIds_Brix.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"

namespace trailbus {

AdsIds_Brix* AdsIds_Brix::Instance = nullptr;
int AdsIds_Brix::ButtonChoice = 1;

void AdsIds_Brix::Awake() {
    Instance = this;
    ButtonChoice = world().prefs().GetInt("CheckInternet", 1);
}

void AdsIds_Brix::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    ButtonChoice = 1;
}

}  // namespace trailbus
