#pragma once

#include "engine/core/Component.h"
#include "services/ads/AdmobMainThread.h"

#include <atomic>
#include <memory>
#include <string>

namespace trailbus {

class AdmobFullScreenAd;

// Holds at most one AdMob interstitial, shows it (also in place of a rewarded advert, which then
// pays once it is closed) and loads the next after each close. Starts disabled; the mediator sets
// its id and enables it, and its first start requests an interstitial.
class AdMob_InterstitialHandler : public engine::Component {
public:
    std::string interstitialID;
    std::shared_ptr<AdmobFullScreenAd> interstitial;
    std::atomic<bool> isrewarded{false};  // the advert on screen stands in for a rewarded one
    std::atomic<bool> givereward{false};  // set on the notice thread, paid here on the next frame

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Drops the held interstitial and loads a new one; the answer comes on a later frame.
    void requestInterstitial();
    bool IsInterstitialReady() const;
    // Only when an interstitial can be shown.
    void ShowInterstitial(bool rewarded);

private:
    void Keep(std::shared_ptr<AdmobFullScreenAd> ad);
    void RegisterNotices(AdmobFullScreenAd& ad);
    void Log(const std::string& line);

    // The advert on screen, kept apart from the held one so that a load requested meanwhile does not
    // silence its close (and the reward it may owe).
    std::shared_ptr<AdmobFullScreenAd> onScreen_;
    AdmobMainThread<AdMob_InterstitialHandler> onMainThread_;
};

}  // namespace trailbus
