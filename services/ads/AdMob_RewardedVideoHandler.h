#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/ads/AdmobMainThread.h"

#include <atomic>
#include <memory>
#include <string>

namespace trailbus {

class AdmobFullScreenAd;
struct AdmobReward;

// Holds at most one AdMob rewarded advert, shows it for the ad manager, pays once the network says
// the reward was earned (closing early pays nothing) and loads the next one after each close.
// Starts disabled; the mediator sets it up and enables it.
class AdMob_RewardedVideoHandler : public engine::Component {
public:
    std::string rewardAdUnitId;
    std::shared_ptr<AdmobFullScreenAd> rewardedAd;
    float waitTime = 0.025f;              // real seconds from the first start to the first request
    std::atomic<bool> givereward{false};  // set on the notice thread, paid here on the next frame

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestAd();
    // Shows the held advert; false, with a new load started, when none can be shown.
    bool ShowRewardedAdmobCheck();
    // Notice thread.
    void HandleUserEarnedReward(const AdmobReward& reward);

private:
    engine::Routine RequestAfterWait();
    void RegisterNotices(AdmobFullScreenAd& ad);
    void Log(const std::string& line);

    std::shared_ptr<AdmobFullScreenAd> onScreen_;  // kept until it closes, whatever is loaded meanwhile
    AdmobMainThread<AdMob_RewardedVideoHandler> onMainThread_;
};

}  // namespace trailbus
