#include "services/ads/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "services/telemetry/GameAnalyticsEvents.h"
#include "services/telemetry/firebasecall.h"

namespace trailbus {

AdsManager* AdsManager::Insatance = nullptr;
bool AdsManager::UserFromGoogle = false;

namespace {

void HubEvent(std::string_view name) {
    if (firebasecall::Instance) firebasecall::Instance->Event(name);
}

}  // namespace

void AdsManager::Awake() {
    if (Insatance == nullptr) Insatance = this;
    world().DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
    if (Insatance != this) return;
    Insatance = nullptr;
    UserFromGoogle = false;
}

void AdsManager::ShowRewardedAd() {
    if (!isShowAd) return;
    isShowAd = false;
    HubEvent(DeviceOnline() ? "No_Rewarded_Available_Internet" : "No_Rewarded_Available_No_Internet");
    GameAnalyticsEvents::NewAdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, "Admob",
                                    "Rewarded_Failed");
    world().device().ShowToast("No AD Available, Check Your Internet.");
    StartCoroutine(AllowRewardedRequestSoon());
}

engine::Routine AdsManager::AllowRewardedRequestSoon() {
    co_await engine::WaitForSecondsRealtime(0.25f);
    isShowAd = true;
}

bool AdsManager::DeviceOnline() const {
    return world().device().internetReachability != engine::NetworkReachability::NotReachable;
}

}  // namespace trailbus
