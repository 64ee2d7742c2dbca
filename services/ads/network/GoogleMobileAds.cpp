/*
 * Answers start-up and loads from Tick on the main thread, while what happens to an advert or
 * banner is posted to the notice thread. Listeners there hand work back through RunOnMainThread,
 * which Tick runs before it looks at anything due. Present puts a loaded advert on the card and
 * turns the card's callbacks into notices. The network must be owned by a shared_ptr, since
 * adverts, banners and notices refer to it weakly.
 */
#include "services/ads/network/GoogleMobileAds.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "services/ads/network/AdRevenue.h"
#include "services/ads/network/AdSimulation.h"
#include "services/ads/network/AdViewFrame.h"
#include "services/ads/network/AdmobBannerView.h"
#include "services/ads/network/AdmobFullScreenAd.h"
#include "services/ads/network/AdvertCard.h"
#include "services/telemetry/AdmobAdValue.h"

#include <cmath>
#include <stdexcept>

namespace trailbus {

namespace {
constexpr glm::vec2 kBannerSize{1280.0f, 80.0f};  // anchored, adaptive: as wide as the screen
}

GoogleMobileAds::GoogleMobileAds(engine::World& world, AdSimulation& simulation, AdvertCard& card,
                                 engine::GameObject& viewCanvas)
    : world_(world), simulation_(simulation), card_(card), viewCanvas_(viewCanvas) {}

GoogleMobileAds::~GoogleMobileAds() = default;

double GoogleMobileAds::Now() const {
    return world_.time().unscaledTime();
}

// Calls made while the start is pending join the list without moving its due time. After the
// start, `done` still waits for the next tick instead of running inside this call.
void GoogleMobileAds::Initialize(std::function<void()> done) {
    if (initialized_) {
        RunOnMainThread(std::move(done));
        return;
    }
    initializeDone_.push_back(std::move(done));
    if (initializeDue_ < 0.0) initializeDue_ = Now() + simulation_.initializeSeconds;
}

std::optional<AdmobError> GoogleMobileAds::LoadFailure(AdKind kind) {
    const AdSlot slot{AdNetwork::Admob, kind};
    if (world_.device().internetReachability == engine::NetworkReachability::NotReachable)
        return AdmobError{AdmobError::kNetworkError, "Network error."};
    if (simulation_.TakeFailure(slot, AdSimulation::Stage::Load))
        return AdmobError{AdmobError::kInternalError, "Internal error."};
    if (!simulation_.Fills(slot)) return AdmobError{AdmobError::kNoFill, "No fill."};
    return std::nullopt;
}

// Converts dollars to whole millionths: 0.0125 becomes 12500. Rounding matters because a product
// landing just under a whole number would lose one if truncated. Each call uses up one impression
// index, so call it once per paid advert.
AdmobAdValue GoogleMobileAds::PaidValue(AdKind kind) {
    const double dollars = AdRevenue::Of(kind, impressions_++);
    return AdmobAdValue{static_cast<long long>(std::llround(dollars * 1000000.0)), "USD", 1};
}

// Each call adds its own request, even for a kind already loading. The outcome is decided when the
// answer falls due, so a connection lost in between fails the load.
void GoogleMobileAds::Load(AdKind kind, const std::string& /*unitId*/, LoadCallback callback) {
    // The advert gets a weak reference, so one kept by the game does not keep the network alive.
    std::weak_ptr<GoogleMobileAds> self = weak_from_this();
    loads_.push_back({Now() + simulation_.loadSeconds, [this, self, kind, callback = std::move(callback)] {
                          if (std::optional<AdmobError> error = LoadFailure(kind)) {
                              callback(nullptr, error);
                              return;
                          }
                          callback(std::make_shared<AdmobFullScreenAd>(self, kind, ++responses_),
                                   std::nullopt);
                      }});
}

std::shared_ptr<AdmobBannerView> GoogleMobileAds::CreateBannerView(const std::string& unitId) {
    if (unitId.empty()) throw std::invalid_argument("A banner view needs an ad unit id.");
    engine::Ref<AdViewFrame> frame =
        &AdViewFrame::Create(world_, viewCanvas_, "AdmobBanner", AdViewPosition::TopCenter, kBannerSize,
                             "Advertisement  ·  Google AdMob banner");
    return std::make_shared<AdmobBannerView>(weak_from_this(), frame);
}

void GoogleMobileAds::LoadBanner(const std::shared_ptr<AdmobBannerView>& banner) {
    // The request holds the banner, so it survives until answered even if its owner lets go. Its
    // own state is updated on the main thread before the notice goes out.
    loads_.push_back({Now() + simulation_.loadSeconds, [this, banner] {
                          const std::optional<AdmobError> error = LoadFailure(AdKind::Banner);
                          banner->Answer(!error);
                          PostNotice([banner, error] {
                              // Checked at delivery, since the banner may have been destroyed
                              // after the notice was posted.
                              if (banner->destroyed_) return;
                              if (error)
                                  banner->loadFailed.Invoke(*error);
                              else
                                  banner->loaded.Invoke();
                          });
                      }});
}

void GoogleMobileAds::Present(const std::shared_ptr<AdmobFullScreenAd>& ad, std::function<void()> earned) {
    // Wraps every event of this show. The network is held weakly because the card keeps these
    // callbacks; the advert is held strongly so it is still there at delivery, where a destroyed
    // one is passed over in silence.
    auto notice = [network = weak_from_this(), ad](auto deliver) {
        if (std::shared_ptr<GoogleMobileAds> alive = network.lock()) {
            alive->PostNotice([ad, deliver] {
                if (!ad->destroyed()) deliver(*ad);
            });
        }
    };
    if (simulation_.TakeFailure({AdNetwork::Admob, ad->kind()}, AdSimulation::Stage::Display)) {
        notice([](AdmobFullScreenAd& shown) {
            shown.failedToShow.Invoke({AdmobError::kInternalError, "The ad failed to show."});
        });
        return;
    }
    AdvertCard::Advert advert;
    advert.network = "Google AdMob";
    advert.kind = ad->kind();
    advert.watched = [notice, earned] {
        // Calling an empty std::function would throw, so without a reward callback nothing is
        // posted.
        if (earned) notice([earned](AdmobFullScreenAd&) { earned(); });
    };
    advert.closed = [notice] { notice([](AdmobFullScreenAd& shown) { shown.closed.Invoke(); }); };
    if (!card_.Show(std::move(advert))) {
        notice([](AdmobFullScreenAd& shown) {
            shown.failedToShow.Invoke({AdmobError::kAlreadyShowing, "Another ad is already showing."});
        });
        return;
    }
    // Priced only after the card has taken the advert. The three notices below are delivered in
    // the order they are posted.
    const AdmobAdValue value = PaidValue(ad->kind());
    notice([](AdmobFullScreenAd& shown) { shown.opened.Invoke(); });
    notice([](AdmobFullScreenAd& shown) { shown.impression.Invoke(); });
    notice([value](AdmobFullScreenAd& shown) { shown.paid.Invoke(value); });
}

void GoogleMobileAds::RunOnMainThread(std::function<void()> work) {
    std::lock_guard lock(mainMutex_);
    mainWork_.push_back(std::move(work));
}

void GoogleMobileAds::Tick(double now) {
    // Must come before the work is collected: what those notices hand to the main thread then runs
    // in this same tick.
    notices_.WaitIdle();
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mainMutex_);
        // Only the swap is done under the lock. A step may call RunOnMainThread, which would
        // deadlock on the held mutex; its work runs next tick.
        work.swap(mainWork_);
    }
    for (std::function<void()>& step : work) step();

    if (initializeDue_ >= 0.0 && now >= initializeDue_) {
        initializeDue_ = -1.0;
        initialized_ = true;
        std::vector<std::function<void()>> done;
        done.swap(initializeDone_);
        for (std::function<void()>& callback : done) callback();
    }
    if (!initialized_) return;
    std::vector<PendingLoad> due;
    // Due loads are moved out before any is answered, because a callback may call Load and change
    // loads_. They are answered in the order they were requested.
    std::erase_if(loads_, [&](PendingLoad& load) {
        if (load.due > now) return false;
        due.push_back(std::move(load));
        return true;
    });
    for (PendingLoad& load : due) load.answer();
}

}  // namespace trailbus
