#pragma once

#include "engine/core/Component.h"

#include <string>

namespace trailbus {

// The rewarded-advert requests of a screen's reward buttons, each bound with its fixed reward type.
// When the advert has paid, the reward hub grants the reward of the type stored here.
class RewardedAdPanel : public engine::Component {
public:
    std::string storePageUrl;  // this game's page in the store, from the build's settings

    // Stores `AdType` as the pending reward type, asks the ad manager (when there is one) for a
    // rewarded advert, and reports the request to Firebase for the types that have a request event.
    void RewardedAd(int AdType);
    // Hides this panel's own object.
    void Back();
    // The click, then this game's store page.
    void RateUs();
};

}  // namespace trailbus
