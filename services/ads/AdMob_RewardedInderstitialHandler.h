#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/ads/AdmobMainThread.h"

#include <memory>
#include <string>

namespace trailbus {

class AdmobFullScreenAd;

// A stand-alone AdMob rewarded interstitial: loads one when it starts, and pays once its advert is
// dismissed, watched to the end or not. Works wherever a scene holds it.
class AdMob_RewardedInderstitialHandler : public engine::Component {
public:
    std::string rewardAdUnitId;
    std::shared_ptr<AdmobFullScreenAd> rewardedInterstitialAd;
    float waitTime = 0.025f;  // real seconds from the start to the first request
    bool isLoaded = false;    // main thread only

    void Start() override;
    void OnDestroy() override;

    void requestAd();
    // Shows the held advert; false, with a new load started, when there is none.
    bool playRewardedVideo();

private:
    engine::Routine RequestAfterWait();
    void RegisterNotices(AdmobFullScreenAd& ad);
    void Log(const std::string& line);

    std::shared_ptr<AdmobFullScreenAd> onScreen_;  // kept until it is dismissed
    AdmobMainThread<AdMob_RewardedInderstitialHandler> onMainThread_;
};

}  // namespace trailbus
