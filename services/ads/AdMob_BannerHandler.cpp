/*
 * Keeps one AdMob banner view and replaces it whenever a new banner is wanted. Enabling the
 * component requests a banner; its notices are passed through onMainThread_ and there update
 * isLoaded or report revenue. Showing and hiding act on the current view and do nothing when there
 * is none. Without an AdNetworks instance a request ends early and leaves no view.
 */
#include "services/ads/AdMob_BannerHandler.h"

#include "services/ads/network/AdNetworks.h"
#include "services/ads/network/AdmobBannerView.h"
#include "services/telemetry/AdjustCustomEvent.h"
#include "services/telemetry/AppmetricaAnalytics.h"
#include "services/telemetry/GameAnalyticsEvents.h"

#include <exception>
#include <string>

namespace trailbus {

void AdMob_BannerHandler::OnEnable() {
    RequestBanner(false);
}

// The view is destroyed first and the wait follows, so that a notice already being delivered ends
// before the component is gone.
void AdMob_BannerHandler::OnDestroy() {
    if (bannerView) bannerView->Destroy();
    if (AdNetworks::Instance) AdNetworks::Instance->admob().WaitForNotices();
}

void AdMob_BannerHandler::RequestBanner(bool /*isShow*/) {
    isLoaded = false;
    if (bannerView) bannerView->Destroy();
    // Cleared before the new view is created: if CreateBannerView throws, the field stays null and
    // isBannerAvailable reports false.
    bannerView = nullptr;
    if (!AdNetworks::Instance) return;
    onMainThread_ = {*this, AdNetworks::Instance->admobHandle()};
    try {
        bannerView = AdNetworks::Instance->admob().CreateBannerView(bannerID);
    } catch (const std::exception& error) {
        GameAnalyticsEvents::NewErrorEvent(GAErrorSeverity::Warning,
                                           std::string("Admob Request Error 1") + error.what());
        return;
    }
    // The notices arrive on the network's notice thread and are handed to the main thread.
    const AdmobMainThread<AdMob_BannerHandler> onMain = onMainThread_;
    // The listeners copy the main-thread handle and take the handler as an argument, so none of
    // them holds a raw pointer to this component.
    bannerView->loaded.AddListener(
        [onMain] { onMain([](AdMob_BannerHandler& handler) { handler.isLoaded = true; }); });
    bannerView->loadFailed.AddListener(
        [onMain](AdmobError) { onMain([](AdMob_BannerHandler& handler) { handler.isLoaded = false; }); });
    bannerView->paid.AddListener([onMain](AdmobAdValue value) {
        onMain([value](AdMob_BannerHandler& handler) {
            if (AdjustCustomEvent::Instance) AdjustCustomEvent::Instance->SendAdmobRevEvent(value);
            AppmetricaAnalytics::ReportRevenue_Admob(value, AppmetricaAnalytics::AdFormat::Banner,
                                                     handler.bannerID);
        });
    });
    // Loading starts after the listeners are attached, so an early notice finds them in place.
    bannerView->LoadAd();
}

// A view exists from the moment of the request; the flag separates a loaded one from one still
// loading or failed.
bool AdMob_BannerHandler::isBannerAvailable() const {
    return bannerView && isLoaded;
}

void AdMob_BannerHandler::bannerShow() {
    if (!bannerView) return;
    CalledFromShow = true;
    bannerView->Show();
}

void AdMob_BannerHandler::bannerHide() {
    if (bannerView) bannerView->Hide();
}

void AdMob_BannerHandler::DestroyBanner() {
    if (bannerView) {
        isLoaded = false;
        bannerView->Destroy();
    }
    RequestBanner(false);
}

}  // namespace trailbus
