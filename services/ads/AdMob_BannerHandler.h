#pragma once

#include "engine/core/Component.h"
#include "services/ads/AdmobMainThread.h"

#include <memory>
#include <string>

namespace trailbus {

class AdmobBannerView;

// A stand-alone AdMob banner at the top of the screen, requested afresh each time its object
// becomes active. Works wherever a scene holds it.
class AdMob_BannerHandler : public engine::Component {
public:
    std::string bannerID;
    std::shared_ptr<AdmobBannerView> bannerView;
    bool isLoaded = false;        // main thread only
    bool CalledFromShow = false;  // the banner was shown on request

    void OnEnable() override;
    void OnDestroy() override;

    // Replaces the banner view with a new one and loads it. The view is shown only by bannerShow; a
    // request the network refuses leaves no view and is reported to GameAnalytics as a warning.
    void RequestBanner(bool isShow);
    bool isBannerAvailable() const;
    void bannerShow();
    void bannerHide();
    // Destroys the view and requests a new one.
    void DestroyBanner();

private:
    AdmobMainThread<AdMob_BannerHandler> onMainThread_;
};

}  // namespace trailbus
