#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "services/ads/network/AdSlot.h"
#include "services/ads/network/AdmobError.h"
#include "services/ads/network/NoticeThread.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

class AdSimulation;
class AdvertCard;
class AdmobBannerView;
class AdmobFullScreenAd;
struct AdmobAdValue;

// Our stand-in for Google Mobile Ads (AdMob), the game's fallback ad network. Loads answer on the main
// thread after the simulation's load time; the notices of adverts and banners arrive on the
// network's own notice thread, and code that must run on the main thread is handed over through
// RunOnMainThread. Each tick first waits for the notices posted before it, so a run plays the same
// way every time. Main thread only, but for RunOnMainThread.
class GoogleMobileAds : public std::enable_shared_from_this<GoogleMobileAds> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AdmobFullScreenAd>, std::optional<AdmobError>)>;

    // Everything given must outlive the network; banners are made under `viewCanvas`.
    GoogleMobileAds(engine::World& world, AdSimulation& simulation, AdvertCard& card,
                    engine::GameObject& viewCanvas);
    ~GoogleMobileAds();

    // `done` runs on the main thread once the network has started; later calls are answered too.
    void Initialize(std::function<void()> done);
    bool IsInitialized() const { return initialized_; }
    // A fresh request for a full-screen advert of `kind`; the ad unit id is not checked.
    void Load(AdKind kind, const std::string& unitId, LoadCallback callback);
    // A hidden banner view at the top; throws std::invalid_argument for an empty ad unit id, which
    // the network refuses.
    std::shared_ptr<AdmobBannerView> CreateBannerView(const std::string& unitId);

    // The app going to the background or coming back, as the network tells it.
    enum class AppState { Background, Foreground };
    engine::SceneEvent<AppState> appStateChanged;
    void SetAppState(AppState state) { appStateChanged.Invoke(state); }

    // Any thread: `work` runs on the main thread at the next tick.
    void RunOnMainThread(std::function<void()> work);
    // Returns once the notices posted so far have been delivered; for listeners about to go away.
    void WaitForNotices() { notices_.WaitIdle(); }

    // Waits for the notices posted so far, runs the work handed to the main thread, then answers
    // the start-up and the loads that are due.
    void Tick(double now);

private:
    friend class AdmobFullScreenAd;
    friend class AdmobBannerView;

    struct PendingLoad {
        double due;
        std::function<void()> answer;
    };

    void Present(const std::shared_ptr<AdmobFullScreenAd>& ad, std::function<void()> earned);
    void LoadBanner(const std::shared_ptr<AdmobBannerView>& banner);
    void PostNotice(std::function<void()> notice) { notices_.Post(std::move(notice)); }
    std::optional<AdmobError> LoadFailure(AdKind kind);
    AdmobAdValue PaidValue(AdKind kind);
    double Now() const;

    engine::World& world_;
    AdSimulation& simulation_;
    AdvertCard& card_;
    engine::GameObject& viewCanvas_;
    bool initialized_ = false;
    double initializeDue_ = -1.0;
    std::vector<std::function<void()>> initializeDone_;
    std::vector<PendingLoad> loads_;
    int responses_ = 0;
    int impressions_ = 0;

    std::mutex mainMutex_;
    std::vector<std::function<void()>> mainWork_;
    NoticeThread notices_;  // last: stopped first, while everything its notices reach is still here
};

}  // namespace trailbus
