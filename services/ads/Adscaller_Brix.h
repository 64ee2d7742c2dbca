#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// An interstitial trigger on a screen: each time its object becomes active it asks the ad manager
// for an interstitial, which pacing then allows or not.
class Adscaller_Brix : public engine::Component {
public:
    bool IsRemoteDependant = false;  // asks only while the remote advert switch is on
    bool IsLevelDependant = false;   // asks only from level 2 on
    bool isLoading = false;          // how the ad manager presents the advert
    bool isDelay = false;

    void OnEnable() override;
    void ShowAd();
};

}  // namespace trailbus
