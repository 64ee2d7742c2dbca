/*
 * Creates the start-up objects and the splash canvas, then ties the loading bar to the components
 * that drive it. One Animator on the bar is shared by LoaderFillAnimation and SceneSwitcher, and
 * both also refer to the same fill image. Each time the animation raises its stepped event, the
 * switcher's ShowProgress runs, and the switcher's barAlmostFull event sets a static flag on
 * AppOpenAdManager.
 */
#include "scenes/SplashScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/Initialization.h"
#include "game/menu/LoaderFillAnimation.h"
#include "game/menu/SceneSwitcher.h"
#include "scenes/menu/MenuLook.h"
#include "scenes/menu/SoundManagerFactory.h"
#include "scenes/ui/UiFactory.h"
#include "services/ads/AppOpenAdManager.h"

namespace trailbus {

namespace {

constexpr glm::vec2 kCenter{0.5f, 0.5f};
constexpr glm::vec2 kBarSize{720.0f, 28.0f};

}  // namespace

void SplashScene::Build(engine::World& world) {
    SoundManagerFactory::Build(world);
    world.CreateObject("Initialization").AddComponent<Initialization>();

    engine::GameObject& canvas = world.CreateObject("SplashCanvas");
    canvas.AddComponent<engine::Canvas>();
    UiFactory widgets(world);
    widgets.Panel("Background", canvas, UiLayout::Fill(), MenuLook::kNight);
    widgets
        .Label("Title", canvas, UiLayout::At(kCenter, {0.0f, -110.0f}, {1000.0f, 140.0f}), "TRAILBUS", 120.0f)
        .color = MenuLook::kSunshine;
    widgets.Label("Subtitle", canvas, UiLayout::At(kCenter, {0.0f, -10.0f}, {1000.0f, 60.0f}),
                  "OFF-ROAD BUS DRIVING & PARKING", 34.0f);

    engine::GameObject& bar =
        widgets.Panel("LoaderBar", canvas, UiLayout::At(kCenter, {0.0f, 170.0f}, kBarSize), MenuLook::kTrack);
    engine::Image& fill = widgets.Picture("loaderFill", bar, UiLayout::Fill(), "", MenuLook::kSunshine);
    fill.fillMethod = engine::FillMethod::Horizontal;
    // The image covers the whole bar, so the fill amount alone decides how much of it shows; zero
    // agrees with the label's starting 0%.
    fill.SetFillAmount(0.0f);
    engine::Text& label = widgets.Label("loaderText", canvas,
                                        UiLayout::At(kCenter, {0.0f, 215.0f}, {200.0f, 44.0f}), "0%", 30.0f);

    auto& animator = bar.AddComponent<engine::Animator>();
    animator.SetFloat(LoaderFillAnimation::kSpeedMultiplier, 1.0f);
    auto& animation = bar.AddComponent<LoaderFillAnimation>();
    animation.animator = animator;
    animation.fill = fill;

    auto& switcher = canvas.AddComponent<SceneSwitcher>();
    switcher.anim = animator;
    switcher.loaderFill = fill;
    switcher.loaderText = label;
    // The listener keeps a Ref instead of the plain reference, so a step raised after the switcher
    // is destroyed finds null and does nothing.
    animation.stepped.AddListener([ref = engine::Ref<SceneSwitcher>(switcher)] {
        if (SceneSwitcher* live = ref.Get()) live->ShowProgress();
    });
    // From here on an app-open advert that finishes loading waits for the player's next return.
    switcher.barAlmostFull.AddListener([] { AppOpenAdManager::isFirstShow = true; }, "SetFirstShow");
}

}  // namespace trailbus
