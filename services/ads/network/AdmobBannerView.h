#pragma once

#include "engine/core/Ref.h"
#include "services/ads/network/AdNotice.h"
#include "services/ads/network/AdViewFrame.h"
#include "services/ads/network/AdmobError.h"
#include "services/telemetry/AdmobAdValue.h"

#include <atomic>
#include <memory>

namespace trailbus {

class GoogleMobileAds;

// A screen-wide banner of the fallback network at the top of the screen. Its operations are for the
// main thread; its notices arrive on the network's notice thread.
class AdmobBannerView : public std::enable_shared_from_this<AdmobBannerView> {
public:
    AdmobBannerView(std::weak_ptr<GoogleMobileAds> network, engine::Ref<AdViewFrame> frame);

    // Answers with `loaded` or `loadFailed` after the simulation's load time.
    void LoadAd();
    // The frame shows while shown and loaded; its first showing after a load is a paid impression.
    void Show();
    void Hide();
    // Removes the view; nothing of it is shown or reported afterwards.
    void Destroy();
    bool Visible() const;

    AdNotice<> loaded;
    AdNotice<AdmobError> loadFailed;
    AdNotice<AdmobAdValue> paid;

private:
    friend class GoogleMobileAds;
    void Answer(bool filled);  // main thread
    void Refresh();

    std::weak_ptr<GoogleMobileAds> network_;
    engine::Ref<AdViewFrame> frame_;
    bool wanted_ = false;
    bool ready_ = false;
    bool loading_ = false;
    bool paidThisLoad_ = false;
    std::atomic<bool> destroyed_{false};
};

}  // namespace trailbus
