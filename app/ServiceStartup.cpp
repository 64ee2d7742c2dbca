/*
 * Creates the persistent services in a fixed order and copies the command line's and ad settings'
 * values into their fields. Each service gets its own object, and the returned reference is used
 * to configure it after the component has been added. Later steps use earlier ones: the mediator's
 * object becomes the parent of its two handlers, and the panels are built last because they are
 * wired to both the ad manager and the connectivity watcher.
 */
#include "app/ServiceStartup.h"

#include "app/CommandLine.h"
#include "app/ServicePanels.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/state/Data_Brix.h"
#include "services/ads/AdMob_InterstitialHandler.h"
#include "services/ads/AdMob_RewardedVideoHandler.h"
#include "services/ads/AdsIds_Brix.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsMediatorManagerQX.h"
#include "services/ads/AppOpenAdLauncher.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/checkInternet.h"
#include "services/ads/network/AdNetworks.h"
#include "services/review/ReviewStore.h"
#include "services/telemetry/AdjustCustomEvent.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/ByteBrewCustom.h"
#include "services/telemetry/firebasecall.h"

namespace app {

namespace {

// A service on its own object, named after it, that survives every scene load.
template <class T>
T& SurvivingService(engine::World& world, const char* name) {
    // The object is marked persistent before the component is added, so the service is never on an
    // object that a scene load would remove.
    engine::GameObject& object = world.CreateObject(name);
    world.DontDestroyOnLoad(object);
    return object.AddComponent<T>();
}

// A handler that waits, disabled, for the mediator to set it up.
template <class T>
T& WaitingHandler(engine::World& world, engine::GameObject& mediator, const char* name) {
    // The handler's object is a child of the mediator's, so it shares the mediator's lifetime and
    // needs no persistence mark of its own.
    T& handler = world.CreateObject(name, &mediator).AddComponent<T>();
    handler.SetEnabled(false);
    return handler;
}

}  // namespace

std::string ServiceStartup::RemoteSource(const trailbus::AdSettings& ads,
                                         const std::filesystem::path& contentFolder) {
    const std::string& source = ads.remoteConfigSource;
    if (source.starts_with("http://") || source.starts_with("https://")) return source;
    return (contentFolder / source).string();
}

void ServiceStartup::Create(engine::World& world, const CommandLine& options,
                            const std::filesystem::path& dataFolder, const trailbus::AdSettings& ads,
                            const std::filesystem::path& contentFolder) {
    // The analytics services come first: every other service reports through them.
    auto& analytics = SurvivingService<trailbus::AnalyticsServices>(world, "AnalyticsServices");
    // A path given in the options wins; otherwise the events go to a file in the data folder.
    analytics.config.eventsFile = options.eventsPath.value_or(dataFolder / "events.jsonl");
    analytics.config.firebaseDependency = options.firebaseDependency;
    analytics.config.remoteConfigSource = RemoteSource(ads, contentFolder);

    auto& hub = SurvivingService<trailbus::firebasecall>(world, "firebasecall");
    hub.IsTesting = ads.isTesting;
    hub.DoAd = ads.doAd;
    SurvivingService<trailbus::AdjustCustomEvent>(world, "AdjustCustomEvent");
    SurvivingService<trailbus::ByteBrewCustom>(world, "ByteBrewCustom");
    SurvivingService<trailbus::Data_Brix>(world, "Data_Brix");
    SurvivingService<trailbus::AdsIds_Brix>(world, "AdsIds_Brix");
    SurvivingService<trailbus::ReviewStore>(world, "ReviewStore");

    // The networks before everything that shows adverts: they deliver their notices first each frame.
    auto& networks = SurvivingService<trailbus::AdNetworks>(world, "AdNetworks");
    networks.simulation.loadSeconds = ads.loadSeconds;
    networks.simulation.advertSeconds = ads.advertSeconds;
    // Each listed slot is set to have no advert to deliver. A name that does not parse as a slot
    // is skipped without a message.
    for (const std::string& name : ads.unfilled) {
        if (std::optional<trailbus::AdSlot> slot = trailbus::AdSlot::Parse(name))
            networks.simulation.SetFill(*slot, false);
    }

    // The manager takes the MAX key and unit ids; the AdMob ids go to the mediator and the
    // app-open manager further down.
    auto& manager = SurvivingService<trailbus::AdsManager>(world, "AdsManager");
    manager.MaxSdkKey = ads.maxSdkKey;
    manager.InterstitialAdUnitId = ads.maxInterstitialUnitId;
    manager.RewardedAdUnitId = ads.maxRewardedUnitId;
    manager.AppOpenAdUnitId = ads.maxAppOpenUnitId;
    manager.BannerAdUnitId = ads.maxBannerUnitId;
    manager.MRecAdUnitId = ads.maxMRecUnitId;
    manager.Logs = ads.logs;

    auto& mediator = SurvivingService<trailbus::AdsMediatorManagerQX>(world, "AdsMediatorManagerQX");
    mediator.InterstitialAdId = ads.admobInterstitialUnitId;
    mediator.RewardedAdId = ads.admobRewardedUnitId;
    // The handler hangs below the mediator, so the mediator must exist first. It is already
    // disabled when the mediator receives it.
    mediator.InterHandler = WaitingHandler<trailbus::AdMob_InterstitialHandler>(world, mediator.gameObject(),
                                                                                "AdmobInterstitial");
    mediator.RewardedHandler =
        WaitingHandler<trailbus::AdMob_RewardedVideoHandler>(world, mediator.gameObject(), "AdmobRewarded");

    SurvivingService<trailbus::AppOpenAdLauncher>(world, "AppOpenAdLauncher");
    // The instance is used without a null check, so the app-open manager must exist by this point;
    // keep this after the launcher's creation.
    trailbus::AppOpenAdManager::Instance()->ID_ANDROID = ads.admobAppOpenUnitId;

    auto& connectivity = SurvivingService<trailbus::checkInternet>(world, "checkInternet");
    // Both services must exist here, since the panels are stored in their fields and the retry
    // button calls the watcher.
    ServicePanels::Create(world, manager, connectivity);
}

}  // namespace app
