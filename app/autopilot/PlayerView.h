#pragma once

namespace trailbus {
class UIManagerObject;
}

namespace app {

// What the level's HUD shows, as far as it decides what a player does next.
enum class PlayerScreen {
    Reading,   // the objective statement or a dialog that waits to be closed
    Driving,   // the driving controls are shown
    Watching,  // a stage's scene or the level's start: the controls are hidden and nothing waits
    Paused,    // the pause menu
    Won,       // the level-complete banner or panel
    Lost,      // the level-failed banner, panel or continue offer
    TimeUp,    // the free mode's time-up banner or dialog
};

class PlayerView {
public:
    static PlayerScreen Of(const trailbus::UIManagerObject& hud);
};

}  // namespace app
