/*
 * Ties the shared app-open manager to the life of one launcher. Awake settles which launcher is
 * the instance, Start subscribes it to AdMob's app state changes, and each return to the
 * foreground asks the manager for an advert. When the instance is destroyed it unsubscribes and
 * resets the shared manager; a duplicate's end leaves both alone.
 */
#include "services/ads/AppOpenAdLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/network/AdNetworks.h"

namespace trailbus {

AppOpenAdLauncher* AppOpenAdLauncher::instance = nullptr;

void AppOpenAdLauncher::Awake() {
    if (instance) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    appOpenAdManager = AppOpenAdManager::Instance();
}

void AppOpenAdLauncher::Start() {
    // A duplicate must not subscribe, or one return to the app would be handled twice.
    if (instance != this || !AdNetworks::Instance) return;
    stateListener_ = AdNetworks::Instance->admob().appStateChanged.AddListener(
        [this](GoogleMobileAds::AppState state) { OnAppStateChanged(state); });
}

void AppOpenAdLauncher::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // The listener captures this, so it has to be removed before the component goes; 0 means none
    // was added.
    if (stateListener_ != 0 && AdNetworks::Instance)
        AdNetworks::Instance->admob().appStateChanged.RemoveListener(stateListener_);
    appOpenAdManager = nullptr;
    AppOpenAdManager::Reset();
}

void AppOpenAdLauncher::LoadAppOpen() {
    if (!AdNetworks::Instance) return;
    // Held weakly, so that a pending start does not keep the manager alive after a reset.
    std::weak_ptr<AppOpenAdManager> manager = appOpenAdManager;
    AdNetworks::Instance->admob().Initialize([manager] {
        if (std::shared_ptr<AppOpenAdManager> alive = manager.lock()) alive->LoadAOA();
    });
}

void AppOpenAdLauncher::OnAppStateChanged(GoogleMobileAds::AppState state) {
    const bool foreground = state == GoogleMobileAds::AppState::Foreground;
    world().log().Info(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
    if (foreground && appOpenAdManager) appOpenAdManager->ShowAdIfAvailable();
}

}  // namespace trailbus
