/*
 * Lays out the bus's dashboard and wires it to its controller. The controller and its sound source
 * sit on a node of their own under the canvas, while the visible board goes under the driving
 * controls. Data flows both ways: the controller is handed the lamps and the speed text to update,
 * and the switches call its methods when clicked. The controller therefore has to exist before any
 * of the widgets are made.
 */
#include "scenes/gameplay/DashboardBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/GameClips.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/vehicle/AttackDelay.h"
#include "game/vehicle/DashboardController.h"
#include "scenes/ui/ButtonBinding.h"
#include "scenes/ui/UiFactory.h"

namespace trailbus {

namespace {

constexpr glm::vec4 kBoard{0.05f, 0.07f, 0.1f, 0.72f};
constexpr glm::vec4 kIndicatorGreen{0.3f, 1.0f, 0.35f, 1.0f};
constexpr glm::vec4 kBeamBlue{0.45f, 0.75f, 1.0f, 1.0f};
constexpr glm::vec4 kBeltGreen{0.45f, 0.95f, 0.5f, 1.0f};
constexpr glm::vec2 kSwitchSize{118.0f, 48.0f};
constexpr float kSwitchCaption = 20.0f;

// Distances from the board's top. Rows of 48 end at 56 and 114, which leaves 10 between them and
// 10 below on a board 124 high.
constexpr float kTopRow = 8.0f;
constexpr float kButtonRow = 66.0f;
constexpr float kRowHeight = 48.0f;

// A switch on the button row, `width` reference pixels wide from `x`.
engine::Button& Switch(UiFactory& widgets, const char* name, engine::GameObject& board, float x, float width,
                       const char* caption) {
    engine::Button& button = widgets.Button(
        name, board, UiLayout::At({0.0f, 0.0f}, {x, kButtonRow}, {width, kRowHeight}), caption);
    // The caption is found through the child's name. If there is no child called "Text", the
    // button keeps its usual font size.
    if (engine::GameObject* text = button.gameObject().Find("Text"))
        text->GetComponent<engine::Text>()->fontSize = kSwitchCaption;
    return button;
}

// A lamp of the top row: a coloured word that is lit while shown.
engine::GameObject& Lamp(UiFactory& widgets, const char* name, engine::GameObject& board, float x,
                         float width, const char* text, glm::vec4 color, float size) {
    engine::Text& lamp =
        widgets.Label(name, board, UiLayout::At({0.0f, 0.0f}, {x, kTopRow}, {width, kRowHeight}), text, size);
    lamp.color = color;
    // Starts dark. The object is returned and not the text, because a lamp is lit by activating
    // it.
    lamp.gameObject().SetActive(false);
    return lamp.gameObject();
}

}  // namespace

void DashboardBuilder::Build(UiFactory& widgets, engine::GameObject& canvas, engine::GameObject& controls) {
    engine::GameObject& owner = widgets.Node("DashboardController", canvas, UiLayout::Fill());
    owner.AddComponent<engine::AudioSource>();
    auto& dashboard = owner.AddComponent<DashboardController>();
    dashboard.seatClip = engine::GameClips::SeatBelt();
    dashboard.honkClips = {engine::GameClips::Horn(), engine::GameClips::HornToot()};

    engine::GameObject& board = widgets.Panel(
        "Dashboard", controls, UiLayout::At({0.5f, 1.0f}, {-10.0f, -14.0f}, {520.0f, 124.0f}), kBoard);
    // The top row runs from 10 to 510 on a board 520 wide, with gaps of 15: this lamp ends at 80
    // and the next starts at 95. Widening one means moving those to its right.
    dashboard.Beam = Lamp(widgets, "Beam", board, 10.0f, 70.0f, "BEAM", kBeamBlue, 22.0f);
    dashboard.LeftBlinker = Lamp(widgets, "LeftBlinker", board, 95.0f, 60.0f, "<<", kIndicatorGreen, 34.0f);
    dashboard.speedText =
        widgets.Label("speedText", board, UiLayout::At({0.0f, 0.0f}, {170.0f, kTopRow}, {180.0f, kRowHeight}),
                      "0 KM/H", 34.0f);
    dashboard.RightBlinker =
        Lamp(widgets, "RightBlinker", board, 365.0f, 60.0f, ">>", kIndicatorGreen, 34.0f);
    dashboard.SeatBelt = Lamp(widgets, "SeatBelt", board, 440.0f, 70.0f, "BELT", kBeltGreen, 22.0f);

    // Both indicators share one method, and the bound number tells them apart: -1 for left, 1 for
    // right. The six switches run from 15 to 505 with gaps of 10.
    BindClick(Switch(widgets, "LeftIndicator", board, 15.0f, 60.0f, "<"), dashboard,
              &DashboardController::SetDirection, -1, "SetDirection");
    BindClick(Switch(widgets, "HazardButton", board, 85.0f, 80.0f, "HAZARD"), dashboard,
              &DashboardController::ToggleParking, "ToggleParking");
    BindClick(Switch(widgets, "SeatBeltButton", board, 175.0f, 80.0f, "BELT"), dashboard,
              &DashboardController::ToggleSeatBelt, "ToggleSeatBelt");
    BindClick(Switch(widgets, "BeamButton", board, 265.0f, 80.0f, "LIGHTS"), dashboard,
              &DashboardController::ToggleBeam, "ToggleBeam");
    // The horn sounds as it is pressed; a click without a press (a tool's) sounds it too, and the
    // cooldown keeps the two from both sounding.
    engine::Button& horn = Switch(widgets, "HornButton", board, 355.0f, 80.0f, "HORN");
    BindClick(horn, dashboard, &DashboardController::Honk, "Honk");
    // The listener holds a Ref and looks the dashboard up at each press, so a press after the
    // dashboard is gone does nothing.
    horn.onPointerDown.AddListener(
        [ref = engine::Ref<DashboardController>(dashboard)] {
            if (DashboardController* live = ref.Get()) live->Honk();
        },
        "HonkDown");
    horn.gameObject().AddComponent<AttackDelay>();
    BindClick(Switch(widgets, "RightIndicator", board, 445.0f, 60.0f, ">"), dashboard,
              &DashboardController::SetDirection, 1, "SetDirection");
}

}  // namespace trailbus
