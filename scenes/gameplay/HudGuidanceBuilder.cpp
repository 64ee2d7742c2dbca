/*
 * Builds the parts of the level's HUD that teach and guide the player, as children of layers the
 * HUD object already holds. The camera pad is made first because the first tutorial keeps a
 * reference to it; the other parts don't depend on one another. Clicks in the tutorials and the
 * drawer go to a component on that part's root object, while the pad writes straight to the
 * world's input. The level record supplies the objective text and the second tutorial's viewpoint,
 * and the objective tracker is looked up in the world, so both must exist before Build runs.
 */
#include "scenes/gameplay/HudGuidanceBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParameterSlide.h"
#include "engine/ui/Text.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/ObjectiveHandler.h"
#include "game/ui/HintManger.h"
#include "game/ui/TutorialHidebutton.h"
#include "game/ui/TutorialLevel.h"
#include "game/ui/TutorialLevel1.h"
#include "game/ui/UIManagerObject.h"
#include "scenes/ui/ButtonBinding.h"

#include <array>

namespace trailbus {

namespace {

// Anchors are fractions of the parent with y growing downwards: 0 is the top edge, 1 the bottom.
// Offsets from a bottom anchor are therefore negative to move up, as in the pad's {-40, -250}.
constexpr glm::vec2 kTopLeft{0.0f, 0.0f};
constexpr glm::vec2 kTop{0.5f, 0.0f};
constexpr glm::vec2 kTopRight{1.0f, 0.0f};
constexpr glm::vec2 kBottom{0.5f, 1.0f};
constexpr glm::vec2 kBottomRight{1.0f, 1.0f};
constexpr glm::vec4 kCardColor{0.03f, 0.05f, 0.1f, 0.85f};
constexpr glm::vec4 kHintColor{1.0f, 0.85f, 0.2f, 1.0f};
constexpr glm::vec2 kDrawerSize{460.0f, 150.0f};
// The strip of the drawer's width that stays on screen when it is closed; the hint text is
// narrowed by the same amount.
constexpr float kDrawerHandle = 56.0f;
constexpr float kDrawerTop = 240.0f;

// One card is made for each entry, in this order, so the array's size sets the number of steps.
constexpr std::array<const char*, 3> kFirstTutorialSteps{{
    "Hold GO to drive and BRAKE to slow down; at a stop, press BRAKE again to reverse.",
    "Turn the steering wheel to steer, or switch to the arrow buttons with ARROWS.",
    "Tap CAMERA to change the view: behind the bus, the driver's seat or all around.",
}};

// Returns the object it switches off, so a widget can be made and hidden in one expression.
engine::GameObject& Hidden(engine::GameObject& object) {
    object.SetActive(false);
    return object;
}

}  // namespace

// World, HUD and level record are kept by reference and must outlive the builder. The record is
// read only during Build, so it has to be filled by then.
HudGuidanceBuilder::HudGuidanceBuilder(engine::World& world, UIManagerObject& ui, const LevelWiseData& level)
    : world_(world), ui_(ui), level_(level), widgets_(world) {}

void HudGuidanceBuilder::Build() {
    engine::GameObject* driving = ui_.layers.drivingLayer.Get();
    engine::GameObject* controls = ui_.layers.controlsLayer.Get();
    // If either layer is missing nothing is built, not even the objective displays, which need
    // only the driving layer.
    if (!driving || !controls) return;
    engine::GameObject& touchPad = BuildTouchPad(*controls);
    BuildFirstTutorial(*controls, touchPad);
    BuildSecondTutorial(*controls);
    BuildHintDrawer(*controls);
    BuildObjectiveDisplays(ui_.gameObject(), *driving);
}

engine::GameObject& HudGuidanceBuilder::BuildTouchPad(engine::GameObject& controls) {
    // Presses the camera button of the input layer, as the C key does.
    engine::Button& pad = widgets_.Button(
        "TouchPad", controls, UiLayout::At(kBottomRight, {-40.0f, -250.0f}, {120.0f, 80.0f}), "CAMERA");
    // The listeners capture this local pointer by value instead of `this`, so they still work
    // after the builder is gone; the world must outlive the button.
    engine::World* world = &world_;
    pad.onPointerDown.AddListener([world] { world->input().SetButton(engine::kButtonCameraChange, true); },
                                  "CameraChangeDown");
    // Releases what the press set; without it the camera button would stay held in the input
    // layer.
    pad.onPointerUp.AddListener([world] { world->input().SetButton(engine::kButtonCameraChange, false); },
                                "CameraChangeUp");
    return pad.gameObject();
}

void HudGuidanceBuilder::BuildFirstTutorial(engine::GameObject& controls, engine::GameObject& touchPad) {
    engine::GameObject& host = widgets_.Node("TutorialLevel", controls, UiLayout::Fill());
    auto& tutorial = host.AddComponent<TutorialLevel>();
    tutorial.TouchPad = touchPad;
    // The container and each card start off separately, so a step needs both switched on to show.
    engine::GameObject& steps = Hidden(widgets_.Node("Steps", host, UiLayout::Fill()));
    for (size_t i = 0; i < kFirstTutorialSteps.size(); ++i) {
        engine::GameObject& card =
            Hidden(widgets_.Panel("Step" + std::to_string(i), steps,
                                  UiLayout::At(kBottom, {0.0f, -150.0f}, {640.0f, 150.0f}), kCardColor));
        widgets_.Label("Text", card, UiLayout::At({0.5f, 0.0f}, {0.0f, 12.0f}, {600.0f, 70.0f}),
                       kFirstTutorialSteps[i], 24.0f);
        engine::Button& ok = widgets_.Button(
            "OkButton", card, UiLayout::At({0.5f, 1.0f}, {0.0f, -12.0f}, {160.0f, 52.0f}), "OK");
        // Every card's OK calls the same method without a step number, so the tutorial has to know
        // for itself which card is up.
        BindClick(ok, tutorial, &TutorialLevel::ButtonClicked, "ButtonClicked");
        ok.gameObject().AddComponent<engine::ButtonShortcut>();
    }
}

void HudGuidanceBuilder::BuildSecondTutorial(engine::GameObject& controls) {
    engine::GameObject& host = widgets_.Node("TutorialLevel1", controls, UiLayout::Fill());
    auto& tutorial = host.AddComponent<TutorialLevel1>();
    // With no container the tutorial's camera is left unset, and with no level object its
    // viewpoint is too; the widgets are made either way.
    if (GameObjectsContainer* container = GameObjectsContainer::Instance)
        tutorial.Camera = container->MainCamera;
    if (level_.Level) tutorial.position = level_.Level->Find("TutorialView");

    engine::GameObject& hints = Hidden(widgets_.Node("Hints", host, UiLayout::Fill()));
    const auto hint = [&](const char* name, glm::vec2 anchor, glm::vec2 offset, const char* text) {
        engine::Text& label =
            widgets_.Label(name, hints, UiLayout::At(anchor, offset, {300.0f, 60.0f}), text, 22.0f);
        label.color = kHintColor;
        // Off on its own as well as through its container, so the notes can be shown one by one.
        label.gameObject().SetActive(false);
    };
    hint("PauseHint", kTopRight, {-20.0f, 120.0f}, "PAUSE THE GAME");
    hint("SteeringHint", kTopRight, {-130.0f, 170.0f}, "WHEEL OR ARROWS");
    hint("TimeHint", kTop, {-210.0f, 90.0f}, "MORE TIME FOR AN ADVERT");
    hint("MusicHint", kTopLeft, {20.0f, 230.0f}, "CHOOSE THE MUSIC");
    engine::GameObject& card =
        widgets_.Panel("GotIt", hints, UiLayout::At(kBottom, {0.0f, -150.0f}, {640.0f, 110.0f}), kCardColor);
    card.SetActive(false);
    widgets_.Label("Text", card, UiLayout::At({0.5f, 0.0f}, {0.0f, 8.0f}, {620.0f, 40.0f}),
                   "The yellow notes show the buttons of the road.", 22.0f);
    engine::Button& gotIt = widgets_.Button(
        "GotItButton", card, UiLayout::At({0.5f, 1.0f}, {0.0f, -10.0f}, {160.0f, 48.0f}), "GOT IT");
    BindClick(gotIt, tutorial, &TutorialLevel1::ButtonClicked, "ButtonClicked");
    gotIt.gameObject().AddComponent<engine::ButtonShortcut>();
}

void HudGuidanceBuilder::BuildHintDrawer(engine::GameObject& controls) {
    // A level without objective text gets no drawer and no handle.
    if (level_.objectiveText.empty()) return;
    const glm::vec2 open{0.0f, kDrawerTop};
    // 56 - 460 = -404: closed, the drawer sits 404 units past the left edge and only its rightmost
    // 56 remain in view.
    const glm::vec2 closed{kDrawerHandle - kDrawerSize.x, kDrawerTop};
    engine::GameObject& drawer = widgets_.Panel(
        "HintDrawer", controls, UiLayout{kTopLeft, kTopLeft, kTopLeft, closed, kDrawerSize}, kCardColor);
    auto& animator = drawer.AddComponent<engine::Animator>();
    // Unscaled time lets the drawer slide even while game time is slowed or stopped.
    animator.updateMode = engine::TimeMode::Unscaled;
    auto& slide = drawer.AddComponent<engine::ParameterSlide>();
    slide.openPosition = open;
    slide.closedPosition = closed;
    // The text is 460 - 56 - 24 = 380 wide and starts at 12, so it ends at 392, 12 short of the
    // handle at 404.
    widgets_.Label("HintText", drawer,
                   UiLayout::At({0.0f, 0.5f}, {12.0f, 0.0f}, {kDrawerSize.x - kDrawerHandle - 24.0f, 130.0f}),
                   level_.objectiveText, 20.0f);

    auto& hints = drawer.AddComponent<HintManger>();
    hints.ObjectAnimator = drawer;
    // The handle fills the strip at the right edge that stays visible, so a closed drawer can
    // still be opened.
    BindClick(widgets_.Button("HintHandle", drawer,
                              UiLayout::At({1.0f, 0.5f}, {0.0f, 0.0f}, {kDrawerHandle, kDrawerSize.y}), "?"),
              hints, &HintManger::ButtonClick, "ButtonClick");
    // The first level has its tutorial instead.
    drawer.AddComponent<TutorialHidebutton>();
}

void HudGuidanceBuilder::BuildObjectiveDisplays(engine::GameObject& canvas, engine::GameObject& driving) {
    auto* objectives = world_.FindObjectOfType<ObjectiveHandler>(true);
    if (!objectives) return;
    // Found by name, so renaming that object under the canvas would leave the tracker without its
    // flash.
    if (engine::GameObject* flash = canvas.Find("toFade"))
        objectives->toFade = flash->GetComponent<engine::Image>();

    engine::GameObject& counter = Hidden(widgets_.Panel(
        "EnemyCounter", driving, UiLayout::At(kTop, {0.0f, 90.0f}, {300.0f, 56.0f}), kCardColor));
    // The title ends at 14 + 200 = 214 and the number starts at 300 - 14 - 70 = 216, so a wider
    // title would overlap it.
    widgets_.Label("CounterTitle", counter, UiLayout::At({0.0f, 0.5f}, {14.0f, 0.0f}, {200.0f, 50.0f}),
                   "TARGETS LEFT", 22.0f);
    objectives->enemytext = widgets_.Label(
        "enemytext", counter, UiLayout::At({1.0f, 0.5f}, {-14.0f, 0.0f}, {70.0f, 50.0f}), "", 30.0f);

    // The tracker receives only the label inside; the panel around it starts hidden.
    engine::GameObject& message = Hidden(widgets_.Panel(
        "MessagePanel", driving, UiLayout::At(kTop, {0.0f, 270.0f}, {700.0f, 70.0f}), kCardColor));
    objectives->lastcheckpointtext =
        widgets_.Label("lastcheckpointtext", message, UiLayout::Fill(), "", 26.0f);
}

}  // namespace trailbus
