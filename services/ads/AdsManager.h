#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace trailbus {

// The one component through which the game shows adverts. Created once by the app, kept across
// scene loads, reached through Insatance.
class AdsManager : public engine::Component {
public:
    // Set by the first instance that wakes; cleared, with every static setting back at its
    // default, when that instance is destroyed.
    static AdsManager* Insatance;
    static bool UserFromGoogle;  // the install came from Google Ads or is organic; nothing reads it

    bool isShowAd = true;  // false while a rewarded request is being handled

    void Awake() override;
    void OnDestroy() override;

    // A rewarded advert for the reward hub's pending reward type. A second request within 250 ms of
    // the first is ignored. With nothing to show, the player is told by a toast and nothing is paid.
    void ShowRewardedAd();

private:
    engine::Routine AllowRewardedRequestSoon();
    bool DeviceOnline() const;
};

}  // namespace trailbus
