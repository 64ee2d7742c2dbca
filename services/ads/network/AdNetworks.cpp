/*
 * Builds both simulated networks around one shared advert card and drives them from unscaled time.
 * Awake makes the canvases, then the card, then the networks that are handed references to it, and
 * this order must stay. Update gives both networks the same clock reading.
 */
#include "services/ads/network/AdNetworks.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "services/ads/network/AdvertCard.h"
#include "services/ads/network/AppLovinMax.h"
#include "services/ads/network/GoogleMobileAds.h"

namespace trailbus {

AdNetworks* AdNetworks::Instance = nullptr;

namespace {

// The canvas is a child of the object that survives scene loads. Adverts at sort order 1000 lie
// over the ad views at 900, so a full-screen advert covers a banner.
engine::GameObject& CanvasUnder(engine::World& world, engine::GameObject& parent, const char* name,
                                int sortOrder) {
    engine::GameObject& canvas = world.CreateObject(name, &parent);
    canvas.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    return canvas;
}

}  // namespace

AdNetworks::AdNetworks() = default;
// A notice being delivered may hold the network for a moment; dropping the last hold there would
// stop the notice thread from inside itself.
AdNetworks::~AdNetworks() {
    // admob_ is still null when the component is destroyed without ever having woken.
    if (admob_) admob_->WaitForNotices();
}

void AdNetworks::Awake() {
    TB_CHECK(Instance == nullptr, "AdNetworks is created once, by the app at start-up");
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
    engine::GameObject& views = CanvasUnder(world(), gameObject(), "AdViewCanvas", kViewSortOrder);
    engine::GameObject& adverts = CanvasUnder(world(), gameObject(), "AdvertCanvas", kAdvertSortOrder);
    card_ = AdvertCard::Create(world(), adverts);
    card_->seconds = simulation.advertSeconds;
    max_ = std::make_unique<AppLovinMax>(world(), simulation, *card_, views);
    admob_ = std::make_shared<GoogleMobileAds>(world(), simulation, *card_, views);
}

void AdNetworks::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdNetworks::OnApplicationPause(bool paused) {
    admob_->SetAppState(paused ? GoogleMobileAds::AppState::Background
                               : GoogleMobileAds::AppState::Foreground);
}

void AdNetworks::Update() {
    const double now = world().time().unscaledTime();
    // Copied every frame so that a changed length reaches the card; an advert already playing
    // keeps the length it began with.
    card_->seconds = simulation.advertSeconds;
    max_->Tick(now);
    admob_->Tick(now);
}

}  // namespace trailbus
