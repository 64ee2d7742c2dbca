/*
 * Loads AdMob rewarded adverts, shows one on request and pays for it from Update. The reward
 * callback only raises givereward; the next Update takes the flag down and pays, which keeps the
 * payout on the main thread. The other notices are handed over through onMainThread_, which Start
 * has to set before an advert's listeners are registered. A shown advert moves from rewardedAd to
 * onScreen_, and its close releases it and requests the next.
 */
#include "services/ads/AdMob_RewardedVideoHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/ads/AdsManager.h"
#include "services/ads/RewardedAdPayout.h"
#include "services/ads/network/AdNetworks.h"
#include "services/ads/network/AdmobFullScreenAd.h"
#include "services/telemetry/AdjustCustomEvent.h"
#include "services/telemetry/AppmetricaAnalytics.h"
#include "services/telemetry/firebasecall.h"

namespace trailbus {

namespace {

void HubEvent(const std::string& name) {
    if (firebasecall::Instance) firebasecall::Instance->Event(name);
}

}  // namespace

void AdMob_RewardedVideoHandler::Start() {
    if (AdNetworks::Instance) onMainThread_ = {*this, AdNetworks::Instance->admobHandle()};
    StartCoroutine(RequestAfterWait());
}

engine::Routine AdMob_RewardedVideoHandler::RequestAfterWait() {
    co_await engine::WaitForSecondsRealtime(waitTime);
    RequestAd();
}

void AdMob_RewardedVideoHandler::OnDestroy() {
    if (rewardedAd) rewardedAd->Destroy();
    if (onScreen_) onScreen_->Destroy();
    // A notice being delivered may still reach this handler: let it finish first.
    if (AdNetworks::Instance) AdNetworks::Instance->admob().WaitForNotices();
}

void AdMob_RewardedVideoHandler::Log(const std::string& line) {
    world().log().Info(line);
}

void AdMob_RewardedVideoHandler::RequestAd() {
    if (!AdNetworks::Instance) return;
    // A load may answer after the handler is gone; the Ref then tests false and the answer is
    // dropped.
    engine::Ref<AdMob_RewardedVideoHandler> self = this;
    AdNetworks::Instance->admob().Load(
        AdKind::Rewarded, rewardAdUnitId,
        [self](std::shared_ptr<AdmobFullScreenAd> ad, std::optional<AdmobError> error) {
            if (!self) return;
            if (error) {
                self->Log("Rewarded ad failed to load an ad with error : " + error->ToString());
            } else if (!ad) {
                self->Log("Unexpected error: Rewarded load event fired with null ad and null error.");
            } else {
                self->Log("Rewarded ad loaded with response : " + ad->ResponseInfo());
                // When requests overlap, the newer advert replaces the held one, which is
                // destroyed first so that only one is kept.
                if (self->rewardedAd) self->rewardedAd->Destroy();
                self->rewardedAd = std::move(ad);
                self->RegisterNotices(*self->rewardedAd);
            }
        });
}

bool AdMob_RewardedVideoHandler::ShowRewardedAdmobCheck() {
    // Holding an advert is not enough, it must also say it can be shown. One that cannot stays in
    // its slot until the new load replaces it.
    if (!rewardedAd || !rewardedAd->CanShowAd()) {
        RequestAd();
        return false;
    }
    // Makes the next return to the app skip its app-open advert, since closing this one may itself
    // count as a return.
    AdsManager::IsInterstitialAdPresent = true;
    onScreen_ = std::move(rewardedAd);
    // This callback captures the handler directly, so it relies on OnDestroy ending the advert and
    // then waiting for notices in progress.
    onScreen_->Show([this](AdmobReward reward) { HandleUserEarnedReward(reward); });
    HubEvent(gameObject().name + "_Shown_");
    AppmetricaAnalytics::ReportCustomEvent(AppmetricaAnalytics::AnalyticsType::Extras,
                                           {"AdsCount", "Rewarded", "Admob_Rewarded"});
    return true;
}

void AdMob_RewardedVideoHandler::HandleUserEarnedReward(const AdmobReward& /*reward*/) {
    // Touches nothing but the atomic flag, because this runs off the main thread and the payout
    // must not.
    givereward = true;
}

// The notices arrive on the network's notice thread and are handed to the main thread.
void AdMob_RewardedVideoHandler::RegisterNotices(AdmobFullScreenAd& ad) {
    const AdmobMainThread<AdMob_RewardedVideoHandler> onMain = onMainThread_;
    ad.paid.AddListener([onMain](AdmobAdValue value) {
        onMain([value](AdMob_RewardedVideoHandler& handler) {
            if (AdjustCustomEvent::Instance) AdjustCustomEvent::Instance->SendAdmobRevEvent(value);
            AppmetricaAnalytics::ReportRevenue_Admob(value, AppmetricaAnalytics::AdFormat::Rewarded,
                                                     handler.rewardAdUnitId);
        });
    });
    ad.impression.AddListener(
        [onMain] { onMain([](auto& handler) { handler.Log("Rewarded ad recorded an impression."); }); });
    ad.clicked.AddListener(
        [onMain] { onMain([](auto& handler) { handler.Log("Rewarded ad was clicked."); }); });
    ad.opened.AddListener(
        [onMain] { onMain([](auto& handler) { handler.Log("Rewarded ad full screen content opened."); }); });
    ad.failedToShow.AddListener([onMain](AdmobError error) {
        onMain([error](AdMob_RewardedVideoHandler& handler) {
            handler.Log("Rewarded ad failed to open full screen content with error : " + error.ToString());
            // No load is started here. With the held slot empty, the next ShowRewardedAdmobCheck
            // returns false and requests one.
            handler.onScreen_ = nullptr;
        });
    });
    ad.closed.AddListener([onMain] {
        onMain([](AdMob_RewardedVideoHandler& handler) {
            handler.Log("Rewarded ad full screen content closed.");
            handler.Log("GR >> Admob:rad:Closed_H_Ecpm");
            handler.onScreen_ = nullptr;
            handler.RequestAd();
        });
    });
}

void AdMob_RewardedVideoHandler::Update() {
    // Reads and clears in one step, so a reward raised at the same moment is not wiped unseen. A
    // raised flag pays on one frame, and the next frame finds it false and returns.
    if (!givereward.exchange(false)) return;
    RewardedAdPayout::Pay();
    HubEvent("_Rewarded_rewardedadearned_" + gameObject().name);
}

}  // namespace trailbus
