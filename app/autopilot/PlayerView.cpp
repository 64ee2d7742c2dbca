/*
 * Reduces the HUD to a single PlayerScreen by testing its panels in order of priority, so an ended
 * level outranks whatever else is still open.
 */
#include "app/autopilot/PlayerView.h"

#include "game/ui/UIManagerObject.h"

namespace app {
namespace {

// An unset reference counts as hidden.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

}  // namespace

PlayerScreen PlayerView::Of(const trailbus::UIManagerObject& hud) {
    using trailbus::HudLayer;
    if (Shown(hud.LevelCompleteText) || Shown(hud.levelCompleteMenu)) return PlayerScreen::Won;
    if (Shown(hud.LevelFailedText) || Shown(hud.levelFailMenu) || Shown(hud.ContinuePannel))
        return PlayerScreen::Lost;
    if (hud.layers.IsOpen(HudLayer::TimeUp)) return PlayerScreen::TimeUp;
    // Pause counts only as the top layer, whereas time-up counts wherever it is open.
    if (hud.layers.Top() == HudLayer::Pause) return PlayerScreen::Paused;
    if (Shown(hud.ObjectivePanel)) return PlayerScreen::Reading;
    // A stage's scene hides the HUD's buttons while it holds the bus.
    const bool buttons = !hud.controllButton || hud.controllButton->ActiveInHierarchy();
    if (Shown(hud.drivingControlsCanvas) && buttons) return PlayerScreen::Driving;
    return PlayerScreen::Watching;
}

}  // namespace app
