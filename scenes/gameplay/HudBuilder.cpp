/*
 * Builds the level's HUD under the UIManagerObject's canvas and stores the pieces in that object,
 * the LevelManger and the TimeController, which show, hide and write to them during play. Input
 * leaves the HUD in two ways: held buttons write to the world's input axes, and clicks call
 * methods bound to the managers or the advert panel. Where an object hangs in the tree matters as
 * much as its position, since it vanishes with whichever layer above it is hidden. Parts that are
 * not wanted at the start are created inactive.
 */
#include "scenes/gameplay/HudBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/FadeClip.h"
#include "engine/anim/ShownForSeconds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManger.h"
#include "game/level/TimeController.h"
#include "game/state/RewardedAdPanel.h"
#include "game/ui/FadingUI.h"
#include "game/ui/ParkingGuide.h"
#include "game/ui/ShutterFlash.h"
#include "game/ui/SteeringWheelLink.h"
#include "game/ui/UIManagerObject.h"
#include "scenes/gameplay/DashboardBuilder.h"
#include "scenes/gameplay/HudPanels.h"
#include "scenes/gameplay/MusicTrayBuilder.h"
#include "scenes/gameplay/ParkingGuideBuilder.h"
#include "scenes/gameplay/RatingPanelBuilder.h"
#include "scenes/ui/ButtonBinding.h"

#include <string>

namespace trailbus {

namespace {

// Anchors are fractions of the parent with Y growing downwards, so {0, 1} is the bottom left.
// Offsets follow the same axes: at the bottom right, {-40, -40} moves a control left and up, into
// the screen.
constexpr glm::vec2 kTopLeft{0.0f, 0.0f};
constexpr glm::vec2 kTop{0.5f, 0.0f};
constexpr glm::vec2 kTopRight{1.0f, 0.0f};
constexpr glm::vec2 kCenter{0.5f, 0.5f};
constexpr glm::vec2 kBottomLeft{0.0f, 1.0f};
constexpr glm::vec2 kBottomRight{1.0f, 1.0f};

// The reward types of the HUD's advert buttons.
constexpr int kHealthWarningAd = 7;
// The number is passed to RewardedAdPanel::RewardedAd when the button is clicked, so it must agree
// with the reward that panel gives for it.
constexpr int kMoreTimeAd = 8;
constexpr int kWeightAd = 9;

// Returns the object it was given, so that a part can be created, switched off and stored in one
// expression.
engine::GameObject& Hidden(engine::GameObject& object) {
    object.SetActive(false);
    return object;
}

}  // namespace

HudBuilder::HudBuilder(engine::World& world, UIManagerObject& ui, LevelManger& levels, TimeController& timer)
    : world_(world), ui_(ui), levels_(levels), timer_(timer), widgets_(world) {}

// The order of the steps is part of the design. Later siblings lie over earlier ones, and some
// steps use what earlier ones stored: the advert buttons and HudPanels need `adverts_`, the
// dashboard needs `drivingControlsCanvas`, and the rating panel needs `levelCompleteMenu`. Running
// it twice would create a second HUD and leave the references pointing at the new one.
void HudBuilder::Build() {
    engine::GameObject& canvas = ui_.gameObject();
    ui_.ticksound = engine::ClipSynth::Tone("tick", 1800.0f, 0.015f, 0.3f);
    // Both managers share the one clip.
    levels_.ticksound = ui_.ticksound;
    canvas.AddComponent<engine::AudioSource>();

    // Under the panels: the layer rule hides it whenever a panel other than the objective is up.
    engine::GameObject& driving = widgets_.Node("drivingLayer", canvas, UiLayout::Fill());
    ui_.layers.drivingLayer = driving;
    // Made before any button that binds to it, and on the canvas rather than in the driving layer,
    // so hiding that layer does not switch it off.
    adverts_ = &world_.CreateObject("RewardedAdPanel", &canvas).AddComponent<RewardedAdPanel>();
    BuildDisplays(canvas, driving);
    // Over the displays of play; hidden also while a staged scene plays.
    engine::GameObject& controls = widgets_.Node("controlsLayer", driving, UiLayout::Fill());
    ui_.layers.controlsLayer = controls;
    BuildDrivingControls(controls);
    // `drivingControlsCanvas` is dereferenced here, so BuildDrivingControls must already have set
    // it.
    DashboardBuilder::Build(widgets_, canvas, *ui_.drivingControlsCanvas);
    BuildControlButtons(controls);
    // Beside the gauge, with the controls: no staged scene or panel shows it.
    ui_.parkingGuide = ParkingGuideBuilder::Build(widgets_, controls);
    // A child of the controls layer, so the music tray also goes when that layer is hidden, and
    // can be hidden separately as well.
    engine::GameObject& besidePanels = widgets_.Node("besidePanelsLayer", controls, UiLayout::Fill());
    ui_.layers.besidePanelsLayer = besidePanels;
    MusicTrayBuilder::Build(widgets_, besidePanels);
    // Over the level and the driving layer, under every panel.
    BuildOverlays(canvas);
    HudPanels(world_, ui_, widgets_, *adverts_).Build(canvas);
    // Comes after HudPanels because `levelCompleteMenu` has to be set before it is dereferenced.
    RatingPanelBuilder::Build(widgets_, canvas, *ui_.levelCompleteMenu);
}

// Binds no click; the caller, or whoever shows the button later, must do that.
engine::GameObject& HudBuilder::HiddenButton(const char* name, engine::GameObject& parent,
                                             const UiLayout& layout, const char* caption) {
    return Hidden(widgets_.Button(name, parent, layout, caption).gameObject());
}

// Binds `adType` as the argument of the click, so one handler serves several rewards. `adverts_`
// must be set before this is called.
engine::GameObject& HudBuilder::AdvertButton(const char* name, engine::GameObject& parent,
                                             const UiLayout& layout, const char* caption, int adType) {
    engine::GameObject& object = HiddenButton(name, parent, layout, caption);
    BindClick(*object.GetComponent<engine::Button>(), *adverts_, &RewardedAdPanel::RewardedAd, adType,
              "RewardedAd");
    return object;
}

// Writes `value` to the axis on press and 0 on release; nothing is written in between, so the axis
// is expected to keep its value while the button is held. The axis name is copied into a string
// because the listeners outlive this call, whereas the world is held by plain pointer and must
// outlive the buttons.
void HudBuilder::HoldAxis(engine::GameObject& parent, const char* name, const UiLayout& layout,
                          const char* caption, const char* axis, float value) {
    engine::Button& button = widgets_.Button(name, parent, layout, caption);
    engine::World* world = &world_;
    const std::string axisName = axis;
    button.onPointerDown.AddListener([world, axisName, value] { world->input().SetAxis(axisName, value); },
                                     std::string(name) + "Down");
    button.onPointerUp.AddListener([world, axisName] { world->input().SetAxis(axisName, 0.0f); },
                                   std::string(name) + "Up");
}

// The steering wheel and the arrows are two ways to steer that share the bottom-left corner. Both
// are left active here and their nodes stored, so choosing between them falls to the code that
// holds those references.
void HudBuilder::BuildDrivingControls(engine::GameObject& layer) {
    engine::GameObject& controls = widgets_.Node("drivingControlsCanvas", layer, UiLayout::Fill());
    ui_.drivingControlsCanvas = controls;

    HoldAxis(controls, "ThrottlePedal", UiLayout::At(kBottomRight, {-40.0f, -40.0f}, {120.0f, 180.0f}), "GO",
             "Throttle", 1.0f);
    // The offset is the throttle's 40 plus its width of 120 and a gap of 30. The boost button
    // continues the row at 190 + 120 + 30 = 340, so widening a pedal means shifting what stands to
    // its left. Each pedal has its own axis, so releasing one leaves the other as it was.
    HoldAxis(controls, "BrakePedal", UiLayout::At(kBottomRight, {-190.0f, -40.0f}, {120.0f, 140.0f}), "BRAKE",
             "Brake", 1.0f);

    engine::GameObject& steering =
        widgets_.Node("SteeringCon", controls, UiLayout::At(kBottomLeft, {40.0f, -40.0f}, {260.0f, 260.0f}));
    ui_.SteeringCon = steering;
    engine::GameObject& wheel = widgets_.Node("SteeringWheel", steering, UiLayout::Fill());
    // The picture is what the pointer grabs to turn the wheel.
    widgets_.Picture("WheelImage", wheel, UiLayout::Fill(), "steering_wheel").raycastTarget = true;
    // The same range as the arrows, which write -1 and 1 to the Steer axis.
    wheel.AddComponent<engine::Slider>().SetRange(-1.0f, 1.0f);
    wheel.AddComponent<SteeringWheelLink>();

    engine::GameObject& arrows =
        widgets_.Node("ArrowCon", controls, UiLayout::At(kBottomLeft, {40.0f, -40.0f}, {300.0f, 140.0f}));
    ui_.ArrowCon = arrows;
    HoldAxis(arrows, "LeftArrow", UiLayout::At({0.0f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f}), "<", "Steer",
             -1.0f);
    HoldAxis(arrows, "RightArrow", UiLayout::At({1.0f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f}), ">", "Steer",
             1.0f);
}

void HudBuilder::BuildControlButtons(engine::GameObject& controls) {
    // Beside the clock, and with the driving controls, so no panel ever covers it.
    timer_.getTimeButton =
        AdvertButton("getTimeButton", controls, UiLayout::At(kTop, {-210.0f, 22.0f}, {160.0f, 56.0f}),
                     "+ TIME", kMoreTimeAd);

    // Everything under this node can be hidden together through `controllButton`. The time button
    // is left outside it, directly in the controls layer.
    engine::GameObject& buttons = widgets_.Node("controllButton", controls, UiLayout::Fill());
    ui_.controllButton = buttons;

    // The buttons along the top right are spaced by running sums with gaps of 20: 20 + 90 + 20 =
    // 130 for the control switch, 130 + 140 + 20 = 290 for the weight button and 290 + 110 + 20 =
    // 420 for the health button. A change of width moves all those further left.
    BindClick(widgets_.Button("PauseButton", buttons,
                              UiLayout::At(kTopRight, {-20.0f, 20.0f}, {90.0f, 90.0f}), "II"),
              ui_, &UIManagerObject::ShowPauseMenu, "ShowPauseMenu");

    // Wide enough for the longer of the two captions.
    const UiLayout controlSwitch = UiLayout::At(kTopRight, {-130.0f, 20.0f}, {140.0f, 90.0f});
    // The two switches occupy the same place and call the same method; each caption names the
    // control a press changes to. ARROWS starts visible and WHEEL hidden, which fits starting with
    // the steering wheel, and the two should not be shown together.
    engine::Button& toArrows = widgets_.Button("ArrowBtn", buttons, controlSwitch, "ARROWS");
    BindClick(toArrows, levels_, &LevelManger::ChangeControl, "ChangeControl");
    ui_.ArrowBtn = toArrows.gameObject();
    engine::Button& toWheel = widgets_.Button("SteeringWheelBtn", buttons, controlSwitch, "WHEEL");
    BindClick(toWheel, levels_, &LevelManger::ChangeControl, "ChangeControl");
    ui_.SteeringWheelBtn = Hidden(toWheel.gameObject());

    // Shown by a boost zone; what a press does belongs to that zone's level.
    ui_.boostButton = HiddenButton("boostButton", buttons,
                                   UiLayout::At(kBottomRight, {-340.0f, -40.0f}, {110.0f, 110.0f}), "BOOST");
    ui_.IncreaseWeight =
        AdvertButton("IncreaseWeight", buttons, UiLayout::At(kTopRight, {-290.0f, 20.0f}, {110.0f, 90.0f}),
                     "WEIGHT", kWeightAd);
    // Despite the field's name, this button reads HEALTH and asks for the health reward.
    ui_.skipButton =
        AdvertButton("skipButton", buttons, UiLayout::At(kTopRight, {-420.0f, 20.0f}, {110.0f, 90.0f}),
                     "HEALTH", kHealthWarningAd);
}

// The parent decides how long each display stays. Coins, score and the end-of-level banners hang
// on the canvas and outlast the driving layer, while the gauges, the checkpoint banner and the
// dialog disappear with it.
void HudBuilder::BuildDisplays(engine::GameObject& canvas, engine::GameObject& driving) {
    engine::GameObject& coins =
        widgets_.Node("coinsShow", canvas, UiLayout::At(kTopLeft, {20.0f, 20.0f}, {220.0f, 60.0f}));
    widgets_.Picture("CoinIcon", coins, UiLayout::At({0.0f, 0.5f}, {0.0f, 0.0f}, {50.0f, 50.0f}), "coin");
    ui_.coinsText = widgets_.Label("coinsText", coins,
                                   UiLayout::At({1.0f, 0.5f}, {0.0f, 0.0f}, {160.0f, 50.0f}), "0", 32.0f);
    levels_.coinsShow = coins;

    engine::GameObject& points = Hidden(
        widgets_.Node("pointcounter", canvas, UiLayout::At(kTopLeft, {20.0f, 90.0f}, {220.0f, 50.0f})));
    ui_.pointsText = widgets_.Label("PointsText", points, UiLayout::Fill(), "SCORE 0", 26.0f);
    ui_.pointcounter = points;

    // The clock's label fills the TimeController's own object, so its place on the screen is
    // decided by that object and not here.
    engine::GameObject& clock = timer_.gameObject();
    engine::Text& clockText = widgets_.Label("timecounterText", clock, UiLayout::Fill(), "", 36.0f);
    clockText.gameObject().AddComponent<engine::Animator>();
    timer_.timecounterText = clockText;

    // Beside the road on the right, clear of the bus and the dashboard; a faint ring over the fill
    // shows the whole gauge while it is still empty.
    auto gauge = [&](const char* name) -> engine::GameObject& {
        // The track is a child of the fill, so showing or hiding the returned object takes both.
        // The fill starts at 0, leaving just the faint track visible until progress is written to
        // it.
        engine::Image& fill = widgets_.Picture(
            name, driving, UiLayout::At({1.0f, 0.5f}, {-40.0f, -60.0f}, {140.0f, 140.0f}), "gauge");
        fill.fillMethod = engine::FillMethod::Radial360;
        fill.SetFillAmount(0.0f);
        widgets_.Picture("Track", fill.gameObject(), UiLayout::Fill(), "gauge", {1.0f, 1.0f, 1.0f, 0.25f});
        return Hidden(fill.gameObject());
    };
    // The two gauges have the same place, size and look, so they are meant to be shown one at a
    // time.
    ui_.parkingImageObj = gauge("parkingImageObj");
    ui_.fillingImageObj = gauge("fillingImageObj");

    // With Y growing downwards, the offset of -120 puts the banner above the centre.
    auto banner = [&](const char* name, engine::GameObject& parent, const char* text) -> engine::GameObject& {
        return Hidden(
            widgets_
                .Label(name, parent, UiLayout::At(kCenter, {0.0f, -120.0f}, {900.0f, 120.0f}), text, 72.0f)
                .gameObject());
    };
    ui_.LevelCompleteText = banner("LevelCompleteText", canvas, "LEVEL COMPLETE");
    ui_.LevelFailedText = banner("LevelFailedText", canvas, "LEVEL FAILED");
    ui_.CheckpointText = banner("CheckpointText", driving, "CHECKPOINT");
    // Played once each time a checkpoint is driven through.
    ui_.CheckpointText->AddComponent<engine::ShownForSeconds>().seconds = 2.0f;

    engine::GameObject& dialog =
        Hidden(widgets_.Panel("DialogShow", driving, UiLayout::At(kTop, {0.0f, 110.0f}, {760.0f, 150.0f})));
    // The text is anchored right of the middle, at 0.6 of the panel's 760, or 456, which leaves
    // room for the picture on the left. The picture is hidden separately, so a message can appear
    // without it.
    ui_.dialogText = widgets_.Label("dialogText", dialog,
                                    UiLayout::At({0.6f, 0.5f}, {0.0f, 0.0f}, {560.0f, 130.0f}), "", 28.0f);
    ui_.landslidingImage =
        Hidden(widgets_
                   .Picture("landslidingImage", dialog,
                            UiLayout::At({0.0f, 0.5f}, {10.0f, 0.0f}, {130.0f, 130.0f}), "landslide")
                   .gameObject());
    ui_.DialogShow = dialog;
}

// These hang on the canvas and not in the driving layer, so they can still be shown while the
// driving layer is hidden. The fader is created last so that it covers the bars and both flashes.
void HudBuilder::BuildOverlays(engine::GameObject& canvas) {
    engine::GameObject& bars = Hidden(widgets_.Node("cutsceneBar", canvas, UiLayout::Fill()));
    // Anchored from x 0 to x 1, the bar spans the canvas whatever its width, with a fixed height
    // of 90.
    widgets_.Picture("TopBar", bars, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 90.0f}},
                     "", {0, 0, 0, 1});
    widgets_.Picture("BottomBar", bars,
                     {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 90.0f}}, "",
                     {0, 0, 0, 1});
    ui_.cutsceneBar = bars;

    // The objective list's flash, given to the level's objective tracker when it has one.
    Hidden(widgets_.Picture("toFade", canvas, UiLayout::Fill(), "", {1, 1, 1, 0}).gameObject());
    // Starts almost opaque, so the flash is there the moment the object is switched on. `toFade`
    // and the fader start fully clear instead, so activating them changes nothing until their
    // alpha is raised.
    engine::GameObject& shutter =
        Hidden(widgets_.Picture("cameraShutter", canvas, UiLayout::Fill(), "", {1, 1, 1, 0.9f}).gameObject());
    shutter.AddComponent<ShutterFlash>();
    ui_.cameraShutter = shutter;
    // Played by its animator: the clip darkens the screen, holds and clears it, calling back when dark.
    engine::GameObject& fader =
        Hidden(widgets_.Picture("fadingObj", canvas, UiLayout::Fill(), "", {0, 0, 0, 0}).gameObject());
    fader.AddComponent<engine::Animator>();
    fader.AddComponent<engine::FadeClip>();
    // It must sit on the very object stored as `fadingObj`: the tow stage in HazardFactory fetches
    // FadingUI from there to learn when the screen has cleared, and gives up quietly if it is not
    // found.
    fader.AddComponent<FadingUI>();
    ui_.fadingObj = fader;
}

}  // namespace trailbus
