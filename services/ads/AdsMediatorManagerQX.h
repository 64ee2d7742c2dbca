#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace trailbus {

class AdMob_InterstitialHandler;
class AdMob_RewardedVideoHandler;

// The AdMob side of the ad manager: starts the fallback network and then, a second apart, sets up
// and enables its interstitial and rewarded handlers. Kept across scene loads.
class AdsMediatorManagerQX : public engine::Component {
public:
    // Set by the first instance that wakes; cleared when that instance is destroyed.
    static AdsMediatorManagerQX* instance;

    std::string InterstitialAdId;
    std::string RewardedAdId;
    engine::Ref<AdMob_InterstitialHandler> InterHandler;  // disabled until set up
    engine::Ref<AdMob_RewardedVideoHandler> RewardedHandler;

    void Awake() override;
    void OnDestroy() override;

    bool IsInterstitialAvailable() const;
    void RequestInterstitial();
    // Shows an AdMob interstitial, in place of a rewarded advert when `isRewarded`; false, with a new
    // load started, when none is ready.
    bool ShowInterstitialAdMob(bool isRewarded);
    // Shows an AdMob rewarded advert; false when none is ready.
    bool PlayRewardedVideo();

private:
    engine::Routine SetUpHandlers();
    engine::Routine SetUpInterstitial();
    engine::Routine SetUpRewarded();
};

}  // namespace trailbus
