#pragma once

#include "services/ads/network/AdNotice.h"
#include "services/ads/network/AdSlot.h"
#include "services/ads/network/AdmobError.h"
#include "services/telemetry/AdmobAdValue.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace trailbus {

class GoogleMobileAds;

// What a rewarded advert of the fallback network gives when it has been watched to its end.
struct AdmobReward {
    std::string type = "Reward";
    double amount = 1.0;
};

// One loaded full-screen advert of the fallback network (interstitial, rewarded, rewarded
// interstitial or app-open). Its operations are for the main thread; its notices and the earned
// reward arrive on the network's notice thread. It can be shown once.
class AdmobFullScreenAd : public std::enable_shared_from_this<AdmobFullScreenAd> {
public:
    AdmobFullScreenAd(std::weak_ptr<GoogleMobileAds> network, AdKind kind, int response);

    AdKind kind() const { return kind_; }
    // Which adapter answered the load; names no ad unit.
    std::string ResponseInfo() const;
    // Loaded, not yet shown and not destroyed.
    bool CanShowAd() const;
    // For interstitials and app-open adverts.
    void Show();
    // For rewarded kinds: `earned` is called once the advert has played to its end.
    void Show(std::function<void(AdmobReward)> earned);
    // No notice of the advert is delivered after this.
    void Destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }

    AdNotice<AdmobAdValue> paid;
    AdNotice<> impression;
    AdNotice<> clicked;
    AdNotice<> opened;
    AdNotice<> closed;
    AdNotice<AdmobError> failedToShow;

private:
    std::weak_ptr<GoogleMobileAds> network_;
    AdKind kind_;
    int response_;
    bool shown_ = false;
    std::atomic<bool> destroyed_{false};
};

}  // namespace trailbus
