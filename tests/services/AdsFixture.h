/*
 * Builds a world with the whole ad layer in it and gives tests handles to steer and observe it.
 * Construction only creates and wires the objects; a test then chooses which slots fill, calls
 * Begin or Warm to let frames run, and triggers adverts through the manager or the mediator.
 * Results come back as analytics records, as log lines collected by the world, and as the values
 * the two callbacks leave in loadingSpeed and payouts.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "services/ads/AdMob_InterstitialHandler.h"
#include "services/ads/AdMob_RewardedVideoHandler.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsMediatorManagerQX.h"
#include "services/ads/RewardedAdPayout.h"
#include "services/ads/network/AdNetworks.h"
#include "services/ads/network/AppLovinMax.h"
#include "services/telemetry/AdjustCustomEvent.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/ByteBrewCustom.h"
#include "services/telemetry/firebasecall.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace trailbus::testing {

// The ad layer as the app starts it: the analytics services and their wrappers, the simulated
// networks, the ad manager with its ids and loading overlays, and the AdMob mediator with its two
// handlers; a counter stands in for the reward hub.
struct AdsFixture {
    static constexpr const char* kInter = "0123456789abcdef";
    static constexpr const char* kRewarded = "fedcba9876543210";
    static constexpr const char* kAppOpen = "00112233445566aa";
    static constexpr const char* kBanner = "aa00112233445566";
    static constexpr const char* kMRec = "bb00112233445566";

    // Components are created and given their ids and references before the first frame runs, so
    // they find them in place when they wake. Anything a test wants different at start has to be
    // changed before Begin.
    AdsFixture() {
        w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
        w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
        w.world.CreateObject("AdjustCustomEvent").AddComponent<AdjustCustomEvent>();
        networks = &w.world.CreateObject("AdNetworks").AddComponent<AdNetworks>();

        engine::GameObject& adsObject = w.world.CreateObject("AdsManager");
        ads = &adsObject.AddComponent<AdsManager>();
        ads->MaxSdkKey = std::string(86, 'k');
        ads->InterstitialAdUnitId = kInter;
        ads->RewardedAdUnitId = kRewarded;
        ads->AppOpenAdUnitId = kAppOpen;
        ads->BannerAdUnitId = kBanner;
        ads->MRecAdUnitId = kMRec;
        // A child of the manager's object that starts hidden, like AdLoadingInst below, so a test
        // that finds one active knows it was switched on later.
        loading = &w.world.CreateObject("Loading", &adsObject);
        loading->SetActive(false);
        ads->Loading = loading;
        // Captures this, as the payout callback does, so a fixture must stay at the address where
        // it was built. Only the latest speed is kept.
        ads->progress = [this](int speed) { loadingSpeed = speed; };
        adLoading = &w.world.CreateObject("AdLoadingInst", &adsObject);
        adLoading->SetActive(false);
        ads->AdLoadingInst = adLoading;

        engine::GameObject& mediatorObject = w.world.CreateObject("AdsMediatorManagerQX");
        mediator = &mediatorObject.AddComponent<AdsMediatorManagerQX>();
        mediator->InterstitialAdId = "ca-app-pub-1000000000000001/2000000001";
        mediator->RewardedAdId = "ca-app-pub-1000000000000001/2000000002";
        inter = &w.world.CreateObject("AdmobInterstitial", &mediatorObject)
                     .AddComponent<AdMob_InterstitialHandler>();
        // Both handlers start disabled and are reached through the mediator's references set
        // below.
        inter->SetEnabled(false);
        rewarded = &w.world.CreateObject("AdmobRewarded", &mediatorObject)
                        .AddComponent<AdMob_RewardedVideoHandler>();
        rewarded->SetEnabled(false);
        mediator->InterHandler = inter;
        mediator->RewardedHandler = rewarded;

        RewardedAdPayout::Connect([this] { ++payouts; });
        // The manager shows a MAX app-open advert 5 s after start when one is ready; only the tests of
        // app-open adverts want one.
        Fill({"max.appopen"}, false);
    }
    // The payout connection is static and would outlive the fixture, leaving a callback that
    // points at a destroyed object. The world still exists here, since members are destroyed after
    // this body.
    ~AdsFixture() { RewardedAdPayout::Disconnect(); }

    AdSimulation& simulation() { return networks->simulation; }
    AppLovinMax& max() { return networks->max(); }
    AdvertCard& card() { return networks->card(); }

    // Every slot the fixture uses filling or not.
    void Fill(std::initializer_list<const char*> slots, bool fills) {
        // Each name has to be one that AdSlot::Parse accepts, because its result is dereferenced
        // at once.
        for (const char* name : slots) simulation().SetFill(*AdSlot::Parse(name), fills);
    }
    // Switches all five slots off first, so earlier choices do not linger:
    // FillOnly({"admob.rewarded"}) leaves the other four empty, and naming "max.appopen" undoes
    // the constructor's setting for it.
    void FillOnly(std::initializer_list<const char*> slots) {
        Fill({"max.interstitial", "max.rewarded", "max.appopen", "admob.interstitial", "admob.rewarded"},
             false);
        Fill(slots, true);
    }

    // Wakes everything; the networks start answering from here.
    void Begin() { w.Frames(1); }
    // Long enough for both networks to start and every first load to answer.
    void Warm() { w.Seconds(4.0); }
    // Lets a test look only at what follows, for example after Warm. The log lines read by Logged
    // and Count are kept separately and stay.
    void ClearEvents() { AnalyticsServices::Instance->eventLog().Clear(); }

    // Each record as "service:event", ad events as "service:ad:ACTION:PLACEMENT".
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const EventRecord& record : AnalyticsServices::Instance->eventLog().records()) {
            std::string event = record.service + ":" + record.event;
            if (record.service == "gameanalytics" && record.event == "ad")
                event += ":" + record.params["action"].get<std::string>() + ":" +
                         record.params["placement"].get<std::string>();
            // These records carry their content in one JSON string, which is appended as it
            // stands, so a comparison must match its exact text.
            if (record.service == "appmetrica" && record.event == "Extras")
                event += ":" + record.params["json"].get<std::string>();
            events.push_back(event);
        }
        return events;
    }

    // Compares whole lines, not parts of them, over everything logged since the world was built.
    bool Logged(const std::string& line) const {
        for (const std::string& seen : w.lines) {
            if (seen == line) return true;
        }
        return false;
    }

    int Count(const std::string& line) const {
        int count = 0;
        // The comparison yields 1 or 0, so the sum is the number of equal lines.
        for (const std::string& seen : w.lines) count += seen == line;
        return count;
    }

    void SetOnline(bool online) {
        w.world.device().internetReachability = online ? engine::NetworkReachability::ReachableViaLocalArea
                                                       : engine::NetworkReachability::NotReachable;
    }

    // Owns the objects behind the pointers below, which are borrowed and must not be deleted.
    // Being the first member, it is destroyed last.
    engine::testing::TestWorld w;
    AdNetworks* networks = nullptr;
    AdsManager* ads = nullptr;
    AdsMediatorManagerQX* mediator = nullptr;
    AdMob_InterstitialHandler* inter = nullptr;
    AdMob_RewardedVideoHandler* rewarded = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* adLoading = nullptr;
    int loadingSpeed = 0;
    int payouts = 0;
};

}  // namespace trailbus::testing
