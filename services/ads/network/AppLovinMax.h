#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "services/ads/network/AdSlot.h"
#include "services/ads/network/AdViewFrame.h"
#include "services/telemetry/MaxAdInfo.h"

#include <glm/vec4.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

class AdSimulation;
class AdvertCard;

// Our stand-in for AppLovin MAX, the game's first ad network. Every notice is delivered on the main
// thread, at the network's next tick after what caused it; loads answer after the simulation's load
// time, with its fill and injected failures. Full-screen adverts are shown on the advert card,
// banners and medium rectangles as framed views. Ad units are named by their id. Main thread only.
class AppLovinMax {
public:
    static constexpr int kNoFill = 204;
    static constexpr int kNoConnection = -1009;
    static constexpr int kLoadFailed = -5001;     // an injected load failure
    static constexpr int kDisplayFailed = -4205;  // an injected display failure, or another advert is up
    static constexpr int kNotReady = -24;         // shown with nothing loaded

    // The notices of one format, each with the ad unit id.
    struct Notices {
        engine::SceneEvent<const std::string&, const MaxAdInfo&> loaded;
        engine::SceneEvent<const std::string&, int> loadFailed;
        engine::SceneEvent<const std::string&, int> displayFailed;
        engine::SceneEvent<const std::string&, const MaxAdInfo&> hidden;
        engine::SceneEvent<const std::string&, const MaxAdInfo&> rewardReceived;
        engine::SceneEvent<const std::string&, const MaxAdInfo&> revenuePaid;
    };

    // Everything given must outlive the network; ad views are made under `viewCanvas`.
    AppLovinMax(engine::World& world, AdSimulation& simulation, AdvertCard& card,
                engine::GameObject& viewCanvas);

    // The key is kept, never logged or shown.
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    // Answers with `initialized` after the simulation's start-up time; without an SDK key it logs
    // an error and never starts.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    engine::SceneEvent<> initialized;
    // When on, the network writes what it does to the log.
    void SetVerboseLogging(bool on) { verbose_ = on; }

    // Ad views (banner, medium rectangle): created hidden, loading at once.
    void CreateAdView(AdKind kind, const std::string& unitId, AdViewPosition position);
    // "adaptive_banner" "true" makes a banner as wide as the screen.
    void SetAdViewExtraParameter(const std::string& unitId, const std::string& key, const std::string& value);
    void SetAdViewBackgroundColor(const std::string& unitId, glm::vec4 color);
    void LoadAdView(const std::string& unitId);
    // A view shows its creative once loaded; its first showing after each load is a paid impression.
    void ShowAdView(const std::string& unitId);
    void HideAdView(const std::string& unitId);
    bool AdViewShown(const std::string& unitId) const;

    // Full-screen adverts (interstitial, rewarded, app-open). A load while one is loading or ready
    // changes nothing; an advert is used up by its show.
    void Load(AdKind kind, const std::string& unitId);
    bool IsReady(const std::string& unitId) const;
    void Show(const std::string& unitId);

    // A page on the advert card listing every ad unit and its state.
    void ShowMediationDebugger();

    Notices& notices(AdKind kind) { return notices_[kind]; }

    // Delivers what is due: queued notices, then the answers of loads and of the start-up.
    void Tick(double now);

private:
    enum class State { Idle, Loading, Ready, Showing };
    struct Unit {
        AdKind kind = AdKind::Interstitial;
        State state = State::Idle;
        double loadDue = 0.0;
        engine::Ref<AdViewFrame> view;  // ad views only
        bool viewWanted = false;
        bool viewPaid = false;  // this load's impression was reported
    };

    Unit* Find(const std::string& unitId);
    MaxAdInfo Info(const std::string& unitId, const Unit& unit) const;
    void Answer(const std::string& unitId, Unit& unit);
    void Later(std::function<void()> notice) { queued_.push_back(std::move(notice)); }
    void ShowView(const std::string& unitId, Unit& unit);
    void Verbose(const std::string& line) const;
    double Now() const;

    engine::World& world_;
    AdSimulation& simulation_;
    AdvertCard& card_;
    engine::GameObject& viewCanvas_;
    std::string sdkKey_;
    bool verbose_ = false;
    bool initialized_ = false;
    double initializeDue_ = -1.0;
    std::map<std::string, Unit> units_;
    std::map<AdKind, Notices> notices_;
    std::vector<std::function<void()>> queued_;
    int impressions_ = 0;
};

}  // namespace trailbus
