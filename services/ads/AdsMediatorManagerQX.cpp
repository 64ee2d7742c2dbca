/*
 * Starts AdMob and, once it reports back, runs a coroutine that gives each handler its ad unit id
 * and enables it, interstitial first and rewarded second. From then on the show calls go to the
 * handlers and answer with a bool, so the caller knows whether an advert was shown. Handler
 * references are tested before use, so a missing handler reads as no advert available.
 */
#include "services/ads/AdsMediatorManagerQX.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/ads/AdMob_InterstitialHandler.h"
#include "services/ads/AdMob_RewardedVideoHandler.h"
#include "services/ads/network/AdNetworks.h"
#include "services/ads/network/GoogleMobileAds.h"
#include "services/telemetry/GameAnalyticsEvents.h"

namespace trailbus {

AdsMediatorManagerQX* AdsMediatorManagerQX::instance = nullptr;

void AdsMediatorManagerQX::Awake() {
    if (instance == nullptr) instance = this;
    world().DontDestroyOnLoad(gameObject());
    if (!AdNetworks::Instance) return;
    // The callback tests this reference before starting the coroutine, since the answer may come
    // after the component is gone.
    engine::Ref<AdsMediatorManagerQX> self = this;
    AdNetworks::Instance->admob().Initialize([self] {
        if (self) self->StartCoroutine(self->SetUpHandlers());
    });
}

void AdsMediatorManagerQX::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine AdsMediatorManagerQX::SetUpHandlers() {
    // Awaiting each step in turn keeps the handlers apart: the interstitial is set up about 1 s
    // after AdMob's answer, the rewarded one at about 1 + 0.3 + 1 = 2.3 s. The waits run in real
    // time, so a paused game does not stretch them.
    co_await engine::WaitForSecondsRealtime(1.0f);
    co_await SetUpInterstitial();
    co_await engine::WaitForSecondsRealtime(1.0f);
    co_await SetUpRewarded();
}

engine::Routine AdsMediatorManagerQX::SetUpInterstitial() {
    if (InterHandler) {
        // The id goes in before the handler is enabled, so that it is in place for whatever
        // enabling sets off.
        InterHandler->interstitialID = InterstitialAdId;
        InterHandler->SetEnabled(true);
    }
    co_await engine::WaitForSecondsRealtime(0.3f);
}

engine::Routine AdsMediatorManagerQX::SetUpRewarded() {
    if (RewardedHandler) {
        RewardedHandler->waitTime = 0.01f;
        RewardedHandler->rewardAdUnitId = RewardedAdId;
        RewardedHandler->SetEnabled(true);
    }
    co_await engine::WaitForSecondsRealtime(0.3f);
}

bool AdsMediatorManagerQX::IsInterstitialAvailable() const {
    return InterHandler && InterHandler->IsInterstitialReady();
}

void AdsMediatorManagerQX::RequestInterstitial() {
    if (InterHandler) InterHandler->requestInterstitial();
}

bool AdsMediatorManagerQX::ShowInterstitialAdMob(bool isRewarded) {
    if (IsInterstitialAvailable()) {
        InterHandler->ShowInterstitial(isRewarded);
        return true;
    }
    RequestInterstitial();
    return false;
}

bool AdsMediatorManagerQX::PlayRewardedVideo() {
    // The Show event is reported only after the handler answers true, so a refused request is not
    // counted here.
    if (!RewardedHandler || !RewardedHandler->ShowRewardedAdmobCheck()) return false;
    GameAnalyticsEvents::NewAdEvent(GAAdAction::Show, GAAdType::RewardedVideo, "Admob", "Admob_Rewarded");
    return true;
}

}  // namespace trailbus
