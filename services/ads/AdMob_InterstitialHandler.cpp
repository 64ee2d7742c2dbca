/*
 * Loads, shows and replaces an AdMob interstitial, which can also stand in for a rewarded advert.
 * A loaded ad waits in interstitial, moves to onScreen_ when shown, and is released when it
 * closes, at which point the next one is requested. Two flags carry the reward: isrewarded is set
 * when the ad is shown, and givereward is raised by the close notice and consumed by Update on the
 * main thread. Logging, analytics and loading also run there, handed over through onMainThread_.
 */
#include "services/ads/AdMob_InterstitialHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/ads/AdsManager.h"
#include "services/ads/RewardedAdPayout.h"
#include "services/ads/network/AdNetworks.h"
#include "services/ads/network/AdmobFullScreenAd.h"
#include "services/telemetry/AdjustCustomEvent.h"
#include "services/telemetry/AppmetricaAnalytics.h"
#include "services/telemetry/GameAnalyticsEvents.h"
#include "services/telemetry/firebasecall.h"

namespace trailbus {

namespace {

void HubEvent(const std::string& name) {
    if (firebasecall::Instance) firebasecall::Instance->Event(name);
}

}  // namespace

// The handle has to be set before the first request, because RegisterNotices copies it into the
// listeners of the ad that comes back.
void AdMob_InterstitialHandler::Start() {
    if (AdNetworks::Instance) onMainThread_ = {*this, AdNetworks::Instance->admobHandle()};
    requestInterstitial();
}

// Both ads may exist at once, one waiting and one on screen, so each is destroyed.
void AdMob_InterstitialHandler::OnDestroy() {
    if (interstitial) interstitial->Destroy();
    if (onScreen_) onScreen_->Destroy();
    // A notice being delivered may still reach this handler: let it finish first.
    if (AdNetworks::Instance) AdNetworks::Instance->admob().WaitForNotices();
}

void AdMob_InterstitialHandler::Log(const std::string& line) {
    world().log().Info(line);
}

void AdMob_InterstitialHandler::requestInterstitial() {
    if (interstitial) {
        interstitial->Destroy();
        interstitial = nullptr;
    }
    if (!AdNetworks::Instance) return;
    // The answer can come after the component is gone, so the callback holds a Ref and checks it
    // before touching anything.
    engine::Ref<AdMob_InterstitialHandler> self = this;
    AdNetworks::Instance->admob().Load(
        AdKind::Interstitial, interstitialID,
        [self](std::shared_ptr<AdmobFullScreenAd> ad, std::optional<AdmobError> error) {
            if (!self) return;
            // Three outcomes are told apart: an error, neither ad nor error, and an ad. Only the
            // last changes what is held; the other two are just logged.
            if (error) {
                self->Log("Interstitial ad failed to load an ad with error : " + error->ToString());
            } else if (!ad) {
                self->Log("Unexpected error: Interstitial load event fired with null ad and null error.");
            } else {
                self->Log("Interstitial ad loaded with response : " + ad->ResponseInfo());
                self->Keep(std::move(ad));
            }
        });
}

// Two requests can be under way together, and each clears the field only when it starts. The ad
// that arrives second therefore destroys the one that arrived first, so only one is held.
void AdMob_InterstitialHandler::Keep(std::shared_ptr<AdmobFullScreenAd> ad) {
    if (interstitial) interstitial->Destroy();
    interstitial = std::move(ad);
    RegisterNotices(*interstitial);
}

// Holding an ad is not enough: CanShowAd is asked each time, as a loaded ad may no longer be
// showable.
bool AdMob_InterstitialHandler::IsInterstitialReady() const {
    return interstitial && interstitial->CanShowAd();
}

void AdMob_InterstitialHandler::ShowInterstitial(bool rewarded) {
    if (!IsInterstitialReady()) return;
    // Stored before Show, since the close notice reads it to decide whether a reward is due.
    isrewarded = rewarded;
    AdsManager::IsInterstitialAdPresent = true;
    HubEvent("Admob_Interstitial_Shown");
    using AnalyticsType = AppmetricaAnalytics::AnalyticsType;
    // The same ad is counted as a rewarded video or as a plain interstitial, depending on what the
    // caller asked for.
    if (rewarded) {
        GameAnalyticsEvents::NewAdEvent(GAAdAction::Show, GAAdType::RewardedVideo, "Admob",
                                        "Admob_InterRewarded");
        AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::Extras,
                                               {"AdsCount", "Rewarded", "Admob_Inter_As_Rewarded"});
    } else {
        AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::Extras,
                                               {"AdsCount", "Interstitial", "Admob_Interstitial"});
        GameAnalyticsEvents::NewAdEvent(GAAdAction::Show, GAAdType::Interstitial, "Admob",
                                        "Admob_Interstitial");
    }
    // The move leaves interstitial null, so IsInterstitialReady turns false at once and a new
    // request cannot destroy the ad that is on screen.
    onScreen_ = std::move(interstitial);
    onScreen_->Show();
}

// The notices arrive on the network's notice thread: they set the reward flag there and hand
// everything else (the log, the analytics, the next load) to the main thread.
void AdMob_InterstitialHandler::RegisterNotices(AdmobFullScreenAd& ad) {
    // A copy for the listeners, which run later and on another thread, instead of a reference to
    // the member.
    const AdmobMainThread<AdMob_InterstitialHandler> onMain = onMainThread_;
    ad.paid.AddListener([onMain](AdmobAdValue value) {
        onMain([value](AdMob_InterstitialHandler& handler) {
            handler.Log("Interstitial ad paid.");
            if (AdjustCustomEvent::Instance) AdjustCustomEvent::Instance->SendAdmobRevEvent(value);
            AppmetricaAnalytics::ReportRevenue_Admob(value, AppmetricaAnalytics::AdFormat::Interstitial,
                                                     handler.interstitialID);
        });
    });
    ad.impression.AddListener(
        [onMain] { onMain([](auto& handler) { handler.Log("Interstitial ad recorded an impression."); }); });
    ad.clicked.AddListener(
        [onMain] { onMain([](auto& handler) { handler.Log("Interstitial ad was clicked."); }); });
    ad.opened.AddListener([onMain] {
        onMain([](auto& handler) { handler.Log("Interstitial ad full screen content opened."); });
    });
    ad.failedToShow.AddListener([onMain](AdmobError error) {
        onMain([error](AdMob_InterstitialHandler& handler) {
            handler.Log("Interstitial ad failed to open full screen content with error : " +
                        error.ToString());
            // Drops the reference to an ad that never opened.
            handler.onScreen_ = nullptr;
        });
    });
    // The one listener that uses the handler directly on the notice thread, which is why OnDestroy
    // waits for notices.
    ad.closed.AddListener([this, onMain] {
        // Raises the flag without waiting for the main-thread handover. After
        // ShowInterstitial(true) the next Update pays; after ShowInterstitial(false) the flag
        // stays down.
        if (isrewarded) givereward = true;
        onMain([](AdMob_InterstitialHandler& handler) {
            handler.Log("Interstitial ad full screen content closed.");
            // The closed ad is released before the next load begins, which fills interstitial and
            // leaves onScreen_ empty until another show.
            handler.onScreen_ = nullptr;
            handler.requestInterstitial();
            handler.Log("HandleInterstitialClosed event received");
        });
    });
}

void AdMob_InterstitialHandler::Update() {
    // exchange reads and clears the flag in one atomic step, so one close pays once, and a flag
    // raised by the notice thread just afterwards is kept for the next frame.
    if (!givereward.exchange(false)) return;
    RewardedAdPayout::Pay();
    // The event carries the object's name: an object called Hub sends "Rewarded_Hub_Done".
    // Renaming the object changes the event.
    HubEvent("Rewarded_" + gameObject().name + "_Done");
    isrewarded = false;
}

}  // namespace trailbus
