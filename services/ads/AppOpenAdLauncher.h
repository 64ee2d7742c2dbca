#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "services/ads/network/GoogleMobileAds.h"

#include <memory>

namespace trailbus {

class AppOpenAdManager;

// Shows an AdMob app-open advert whenever the app comes back to the foreground. The first one
// becomes the instance and survives scene loads; a later one destroys itself.
class AppOpenAdLauncher : public engine::Component {
public:
    static AppOpenAdLauncher* instance;

    std::shared_ptr<AppOpenAdManager> appOpenAdManager;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts AdMob and loads the first app-open advert once it is ready.
    void LoadAppOpen();
    void OnAppStateChanged(GoogleMobileAds::AppState state);

private:
    engine::SceneEvent<GoogleMobileAds::AppState>::ListenerId stateListener_ = 0;
};

}  // namespace trailbus
