#include "app/ServicePanels.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/ui/UiFactory.h"
#include "services/ads/AdsManager.h"
#include "services/ads/checkInternet.h"

namespace app {

namespace {

using trailbus::UiLayout;

constexpr glm::vec2 kCentre{0.5f, 0.5f};

}  // namespace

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
    coming.SetActive(false);
    ads.AdLoadingInst = coming;

    engine::GameObject& offline =
        ui.Panel("PanelToShow", canvas, UiLayout::Fill(), {0.02f, 0.03f, 0.05f, 0.9f});
    engine::GameObject& dialog =
        ui.Panel("OfflineDialog", offline, UiLayout::At(kCentre, {0.0f, 0.0f}, {640.0f, 320.0f}),
                 {0.12f, 0.14f, 0.19f, 1.0f});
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
