/*
 * Builds a persistent canvas holding three full-size panels and hands each to the service that
 * will show it: the advert notice and loading screen go to the ad manager, the offline dialog to
 * the connectivity watcher. Each panel is filled while active, then deactivated, so none shows
 * until something activates it. The loading bar passes its slider's value to a picture through a
 * listener, and the ad manager sets its speed through a callback.
 */
#include "app/ServicePanels.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/LoadingProgress.h"
#include "scenes/ui/UiFactory.h"
#include "services/ads/AdsManager.h"
#include "services/ads/checkInternet.h"
#include "services/ads/network/AdNetworks.h"

namespace app {

namespace {

using trailbus::UiLayout;

constexpr glm::vec2 kCentre{0.5f, 0.5f};

// The comparison is strict on both sides, so giving two layers the same order stops the build
// instead of leaving their stacking undecided.
static_assert(trailbus::AdNetworks::kViewSortOrder < ServicePanels::kSortOrder &&
                  ServicePanels::kSortOrder < trailbus::AdNetworks::kAdvertSortOrder,
              "the service panels stand between the ad views and the full-screen advert");

}  // namespace

// The retry listener keeps a reference to `connectivity`, so that service must live as long as the
// canvas.
void ServicePanels::Create(engine::World& world, trailbus::AdsManager& ads,
                           trailbus::checkInternet& connectivity) {
    engine::GameObject& canvas = world.CreateObject("ServicePanels");
    world.DontDestroyOnLoad(canvas);
    canvas.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    trailbus::UiFactory ui(world);

    engine::GameObject& coming =
        ui.Panel("AdLoadingInst", canvas, UiLayout::Fill(), {0.0f, 0.0f, 0.0f, 0.6f});
    engine::GameObject& box =
        ui.Panel("AdLoadingBox", coming, UiLayout::At(kCentre, {0.0f, 0.0f}, {420.0f, 120.0f}),
                 {0.1f, 0.12f, 0.16f, 0.95f});
    ui.Label("AdLoadingText", box, UiLayout::Fill(), "Advertisement loading...", 30.0f);
    // Deactivating the parent hides the box and its text too, so they need no switching of their
    // own.
    coming.SetActive(false);
    ads.AdLoadingInst = coming;

    // The loading panel is its bar's own object, so it hides itself once the bar is full.
    engine::GameObject& loading = ui.Panel("Loading", canvas, UiLayout::Fill(), {0.03f, 0.04f, 0.06f, 0.96f});
    ui.Label("LoadingTitle", loading, UiLayout::At(kCentre, {0.0f, -60.0f}, {600.0f, 60.0f}), "Loading...",
             40.0f);
    engine::GameObject& track =
        ui.Panel("LoadingTrack", loading, UiLayout::At(kCentre, {0.0f, 20.0f}, {600.0f, 28.0f}),
                 {0.2f, 0.22f, 0.27f, 1.0f});
    engine::Image& fill = ui.Picture("LoadingFill", track, UiLayout::Fill(), "", {0.98f, 0.78f, 0.12f, 1.0f});
    // The fill amount acts along the width: 0.5 covers 300 units of the 600-unit track.
    fill.fillMethod = engine::FillMethod::Horizontal;
    auto& slider = track.AddComponent<engine::Slider>();
    // The listener holds the picture by reference; the picture is a child of the slider's own
    // object, so the two normally go together.
    slider.onValueChanged.AddListener([&fill](float value) { fill.SetFillAmount(value); }, "LoadingFill");
    auto& bar = loading.AddComponent<trailbus::LoadingProgress>();
    bar.slider = slider;
    bar.ShowLoadingAmount = ui.Label("LoadingAmount", loading,
                                     UiLayout::At(kCentre, {0.0f, 70.0f}, {200.0f, 40.0f}), "0%", 28.0f);
    loading.SetActive(false);
    ads.Loading = loading;
    // The callback holds a checked reference, so a call after the bar has gone does nothing. It
    // sets only the speed; showing the panel is a separate step.
    ads.progress = [bar = engine::Ref<trailbus::LoadingProgress>(bar)](int speed) {
        if (bar) bar->loadingSpeed = speed;
    };

    engine::GameObject& offline =
        ui.Panel("PanelToShow", canvas, UiLayout::Fill(), {0.02f, 0.03f, 0.05f, 0.9f});
    engine::GameObject& dialog =
        ui.Panel("OfflineDialog", offline, UiLayout::At(kCentre, {0.0f, 0.0f}, {640.0f, 320.0f}),
                 {0.12f, 0.14f, 0.19f, 1.0f});
    // The offset points inward from the anchored edge: +30 at anchor 0 here, -30 at anchor 1 for
    // the button below.
    ui.Label("OfflineTitle", dialog, UiLayout::At({0.5f, 0.0f}, {0.0f, 30.0f}, {600.0f, 60.0f}),
             "No Internet Connection", 38.0f);
    ui.Label("OfflineText", dialog, UiLayout::At(kCentre, {0.0f, -10.0f}, {580.0f, 90.0f}),
             "Please check your connection and try again.", 26.0f);
    engine::Button& retry = ui.Button("RetryButton", dialog,
                                      UiLayout::At({0.5f, 1.0f}, {0.0f, -30.0f}, {240.0f, 70.0f}), "RETRY");
    retry.onClick.AddListener([&connectivity] { connectivity.Retry(); }, "Retry");
    offline.SetActive(false);
    connectivity.PanelToShow = offline;
}

}  // namespace app
