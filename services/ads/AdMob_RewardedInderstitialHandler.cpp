/*
 * Loads one AdMob rewarded interstitial shortly after the start, shows it on request and pays when
 * it is dismissed. A load answer fills rewardedInterstitialAd and sets isLoaded; a play moves the
 * advert to onScreen_, and the notices registered at load time release it again. Those notices
 * travel through onMainThread_, so Start has to set it before the first request. The next load
 * comes from the reward callback, or from a play that finds nothing to show.
 */
#include "services/ads/AdMob_RewardedInderstitialHandler.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/ads/AdsManager.h"
#include "services/ads/RewardedAdPayout.h"
#include "services/ads/network/AdNetworks.h"
#include "services/ads/network/AdmobFullScreenAd.h"
#include "services/telemetry/AdjustCustomEvent.h"
#include "services/telemetry/AppmetricaAnalytics.h"

namespace trailbus {

void AdMob_RewardedInderstitialHandler::Start() {
    // Listeners copy this hand-off when they are registered. Left at its default, its weak pointer
    // locks to null and the work is dropped.
    if (AdNetworks::Instance) onMainThread_ = {*this, AdNetworks::Instance->admobHandle()};
    StartCoroutine(RequestAfterWait());
}

engine::Routine AdMob_RewardedInderstitialHandler::RequestAfterWait() {
    co_await engine::WaitForSecondsRealtime(waitTime);
    requestAd();
}

void AdMob_RewardedInderstitialHandler::OnDestroy() {
    // Either slot can hold an advert, the loaded one or the one on screen, so both are ended
    // before waiting for notices still being delivered.
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
    if (onScreen_) onScreen_->Destroy();
    if (AdNetworks::Instance) AdNetworks::Instance->admob().WaitForNotices();
}

void AdMob_RewardedInderstitialHandler::Log(const std::string& line) {
    world().log().Info(line);
}

void AdMob_RewardedInderstitialHandler::requestAd() {
    if (!AdNetworks::Instance) return;
    // The answer may come after this component has gone, so the callback holds a Ref and tests it
    // before touching anything.
    engine::Ref<AdMob_RewardedInderstitialHandler> self = this;
    AdNetworks::Instance->admob().Load(
        AdKind::RewardedInterstitial, rewardAdUnitId,
        [self](std::shared_ptr<AdmobFullScreenAd> ad, std::optional<AdmobError> error) {
            if (!self) return;
            if (error) {
                self->isLoaded = false;
                self->Log("Rewarded interstitial ad failed to load an ad with error : " + error->ToString());
            } else if (!ad) {
                self->isLoaded = false;
                self->Log(
                    "Unexpected error: Rewarded interstitial load event fired with null ad and null error.");
            } else {
                self->Log("Rewarded interstitial ad loaded with response : " + ad->ResponseInfo());
                // Two requests can overlap; the later answer destroys the advert already held
                // before taking its slot.
                if (self->rewardedInterstitialAd) self->rewardedInterstitialAd->Destroy();
                self->rewardedInterstitialAd = std::move(ad);
                self->isLoaded = true;
                self->RegisterNotices(*self->rewardedInterstitialAd);
            }
        });
}

bool AdMob_RewardedInderstitialHandler::playRewardedVideo() {
    if (!rewardedInterstitialAd || !isLoaded) {
        isLoaded = false;
        requestAd();
        return false;
    }
    AdsManager::IsInterstitialAdPresent = true;
    // Emptying the held slot lets a load that answers during the show fill it without destroying
    // the advert on screen.
    onScreen_ = std::move(rewardedInterstitialAd);
    const AdmobMainThread<AdMob_RewardedInderstitialHandler> onMain = onMainThread_;
    // Earning the reward only starts the next load. The payment is left to the closed notice, so
    // paying here as well would pay twice.
    onScreen_->Show([onMain](AdmobReward) {
        onMain([](AdMob_RewardedInderstitialHandler& handler) {
            handler.isLoaded = false;
            handler.requestAd();
        });
    });
    return true;
}

// The notices arrive on the network's notice thread and are handed to the main thread.
void AdMob_RewardedInderstitialHandler::RegisterNotices(AdmobFullScreenAd& ad) {
    const AdmobMainThread<AdMob_RewardedInderstitialHandler> onMain = onMainThread_;
    ad.paid.AddListener([onMain](AdmobAdValue value) {
        // The value is copied into the inner work because that runs later, after this listener has
        // returned.
        onMain([value](AdMob_RewardedInderstitialHandler& handler) {
            if (AdjustCustomEvent::Instance) AdjustCustomEvent::Instance->SendAdmobRevEvent(value);
            AppmetricaAnalytics::ReportRevenue_Admob(value, AppmetricaAnalytics::AdFormat::Rewarded,
                                                     handler.rewardAdUnitId);
        });
    });
    ad.impression.AddListener([onMain] {
        onMain([](auto& handler) { handler.Log("Rewarded interstitial ad recorded an impression."); });
    });
    ad.clicked.AddListener(
        [onMain] { onMain([](auto& handler) { handler.Log("Rewarded interstitial ad was clicked."); }); });
    ad.opened.AddListener(
        [onMain] { onMain([](auto& handler) { handler.Log("Rewarded interstitial ad has presented."); }); });
    ad.closed.AddListener([onMain] {
        onMain([](AdMob_RewardedInderstitialHandler& handler) {
            handler.Log("Rewarded interstitial ad has dismissed presentation.");
            handler.onScreen_ = nullptr;
            handler.isLoaded = false;
            // Paid on dismissal, whether or not the reward callback ran.
            RewardedAdPayout::Pay();
        });
    });
    ad.failedToShow.AddListener([onMain](AdmobError) {
        onMain([](AdMob_RewardedInderstitialHandler& handler) {
            handler.onScreen_ = nullptr;
            handler.isLoaded = false;
            handler.Log("Admob:riad:FailedToShow:HCPM");
        });
    });
}

}  // namespace trailbus
