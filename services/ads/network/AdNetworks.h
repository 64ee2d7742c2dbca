#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/ads/network/AdSimulation.h"
#include "services/ads/network/AdvertCard.h"

#include <memory>

namespace trailbus {

class AppLovinMax;
class GoogleMobileAds;

// The simulated ad networks of the game, their advert card and their ad views, on canvases above
// everything else. Created once by the app before the ad manager, kept across scene loads; the ad
// layer reaches the networks through Instance and treats a missing one as a network with nothing
// to show.
class AdNetworks : public engine::Component {
public:
    static constexpr int kViewSortOrder = 900;
    static constexpr int kAdvertSortOrder = 1000;

    // Set when the component wakes, cleared when it is destroyed.
    static AdNetworks* Instance;

    AdSimulation simulation;  // read as the networks run; tests and the runner change it

    AdNetworks();
    ~AdNetworks() override;

    void Awake() override;
    void OnDestroy() override;
    // Delivers the networks' notices and answers; runs before the ad layer's own updates because
    // the app creates this component first.
    void Update() override;
    // Tells the fallback network, which reports the app's state to its listeners.
    void OnApplicationPause(bool paused) override;

    // Valid from Awake until the component is destroyed.
    AppLovinMax& max() { return *max_; }
    GoogleMobileAds& admob() { return *admob_; }
    std::weak_ptr<GoogleMobileAds> admobHandle() { return admob_; }
    AdvertCard& card() { return *card_; }
    // The card while an advert (or page) is on it; null before the component wakes.
    AdvertCard* cardIfShown() const { return card_ && card_->Showing() ? card_.Get() : nullptr; }

private:
    engine::Ref<AdvertCard> card_;
    std::unique_ptr<AppLovinMax> max_;
    std::shared_ptr<GoogleMobileAds> admob_;
};

}  // namespace trailbus
