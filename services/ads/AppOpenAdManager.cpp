/*
 * Takes one app-open advert at a time through load, show and reload. A finished load stores the
 * advert and registers its notices; showing it hides the banner views, and closing it brings them
 * back and starts the next load. Callbacks hold the manager weakly, so an answer that arrives
 * after it is gone does nothing. Work on the views, the held advert and the analytics is handed to
 * the main thread.
 */
#include "services/ads/AppOpenAdManager.h"

#include "services/ads/AdsManager.h"
#include "services/ads/network/AdNetworks.h"
#include "services/ads/network/AdmobFullScreenAd.h"
#include "services/ads/network/GoogleMobileAds.h"
#include "services/telemetry/AdjustCustomEvent.h"
#include "services/telemetry/AppmetricaAnalytics.h"

namespace trailbus {

bool AppOpenAdManager::isFirstShow = false;

namespace {

std::shared_ptr<AppOpenAdManager>& Shared() {
    static std::shared_ptr<AppOpenAdManager> shared;
    return shared;
}

}  // namespace

const std::shared_ptr<AppOpenAdManager>& AppOpenAdManager::Instance() {
    if (!Shared()) Shared() = std::make_shared<AppOpenAdManager>();
    return Shared();
}

void AppOpenAdManager::Reset() {
    // The advert is destroyed explicitly because another holder of the shared pointer can keep the
    // manager itself alive after it is dropped here.
    if (Shared()) Shared()->DestroyAppOpenAd();
    Shared() = nullptr;
    isFirstShow = false;
}

void AppOpenAdManager::DestroyAppOpenAd() {
    if (!ad_) return;
    ad_->Destroy();
    ad_ = nullptr;
}

void AppOpenAdManager::LoadAOA() {
    // The old advert goes first, so none is available until the load answers. A failed load leaves
    // ad_ empty and is not repeated from the callback; the next ShowAdIfAvailable that passes its
    // checks starts another.
    DestroyAppOpenAd();
    if (!AdNetworks::Instance) return;
    std::weak_ptr<AppOpenAdManager> self = weak_from_this();
    AdNetworks::Instance->admob().Load(
        AdKind::AppOpen, ID_ANDROID,
        [self](std::shared_ptr<AdmobFullScreenAd> ad, std::optional<AdmobError> error) {
            std::shared_ptr<AppOpenAdManager> manager = self.lock();
            if (!manager || !ad || error) return;
            manager->ad_ = std::move(ad);
            // The notices are registered before the advert can be shown just below, so that its
            // opening and closing are not missed.
            manager->RegisterNotices(*manager->ad_);
            // The flag is set even if ShowAdIfAvailable declined, for example while app-open
            // adverts are held. Later loads, such as the one after a close, then only store their
            // advert.
            if (!isFirstShow) {
                manager->ShowAdIfAvailable();
                isFirstShow = true;
            }
        });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    const bool held = AdsManager::Insatance && AdsManager::Insatance->AppOpenHeld();
    // These checks come before ad_ is looked at, so a blocked call does not start a load either.
    if (!AdsManager::RemoteAdsOn || isShowingAd || held) return;
    if (!ad_) {
        LoadAOA();
        return;
    }
    if (!ad_->CanShowAd()) return;
    AdsManager* ads = AdsManager::Insatance;
    if (ads && AdsManager::isBannerShow) ads->HideBannerAppOpen();
    if (ads && AdsManager::isRectBannerShow) ads->HideMRECAppOpen();
    // Set before the advert opens, so that the return to the app after it does not bring up the ad
    // manager's own app-open advert as well.
    AdsManager::IsInterstitialAdPresent = true;
    ad_->Show();
    AppmetricaAnalytics::ReportCustomEvent(AppmetricaAnalytics::AnalyticsType::Extras,
                                           {"AdsCount", "AppOpen", "Admob_Appopen"});
}

// Hiding the views for the advert leaves isBannerShow and isRectBannerShow as they were, so the
// same flags tell here which views to bring back.
void AppOpenAdManager::RestoreViews() {
    AdsManager* ads = AdsManager::Insatance;
    if (ads && AdsManager::isBannerShow) ads->ShowBannerAppOpen();
    if (ads && AdsManager::isRectBannerShow) ads->ShowMRECAppOpen();
}

// Registered once per advert, so that each notice is handled once however often it is offered.
// The notices arrive on the network's notice thread; only the flag is set there.
void AppOpenAdManager::RegisterNotices(AdmobFullScreenAd& ad) {
    if (!AdNetworks::Instance) return;
    std::weak_ptr<GoogleMobileAds> network = AdNetworks::Instance->admobHandle();
    std::weak_ptr<AppOpenAdManager> self = weak_from_this();
    // Checks the network when the work is handed over and the manager when it runs, as either may
    // have gone by then. The work is a plain function pointer, so the lambdas passed in cannot
    // capture and get the manager as their argument.
    auto onMain = [network, self](void (*work)(AppOpenAdManager&)) {
        if (std::shared_ptr<GoogleMobileAds> alive = network.lock()) {
            alive->RunOnMainThread([self, work] {
                if (std::shared_ptr<AppOpenAdManager> manager = self.lock()) work(*manager);
            });
        }
    };
    ad.opened.AddListener([self] {
        if (std::shared_ptr<AppOpenAdManager> manager = self.lock()) manager->isShowingAd = true;
    });
    ad.closed.AddListener([self, onMain] {
        if (std::shared_ptr<AppOpenAdManager> manager = self.lock()) manager->isShowingAd = false;
        onMain([](AppOpenAdManager& manager) {
            manager.RestoreViews();
            // LoadAOA destroys the advert that sent this notice and clears ad_, so it runs on the
            // main thread, where ad_ is used.
            manager.LoadAOA();
        });
    });
    ad.failedToShow.AddListener([onMain](AdmobError) {
        onMain([](AppOpenAdManager& manager) {
            manager.LoadAOA();
            manager.RestoreViews();
        });
    });
    ad.paid.AddListener([network, self](AdmobAdValue value) {
        std::shared_ptr<GoogleMobileAds> alive = network.lock();
        if (!alive) return;
        // The value is captured by copy, so it outlives the notice that delivered it.
        alive->RunOnMainThread([self, value] {
            std::shared_ptr<AppOpenAdManager> manager = self.lock();
            if (!manager) return;
            if (AdjustCustomEvent::Instance) AdjustCustomEvent::Instance->SendAdmobRevEvent(value);
            AppmetricaAnalytics::ReportRevenue_Admob(value, AppmetricaAnalytics::AdFormat::AppOpen,
                                                     manager->ID_ANDROID);
        });
    });
}

}  // namespace trailbus
