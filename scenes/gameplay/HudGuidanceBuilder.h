#pragma once

#include "game/level/LevelWiseData.h"
#include "scenes/ui/UiFactory.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

class UIManagerObject;

// Makes the HUD's guidance: on its controls layer the look-around pad, the two first-level tutorials
// (each checks for itself whether it runs) and the hint drawer with the level's objective; on its
// driving layer the objective list's counter and message panel, given with the flash to the level's
// objective tracker when it has one.
class HudGuidanceBuilder {
public:
    HudGuidanceBuilder(engine::World& world, UIManagerObject& ui, const LevelWiseData& level);

    void Build();

private:
    engine::GameObject& BuildTouchPad(engine::GameObject& controls);
    void BuildFirstTutorial(engine::GameObject& controls, engine::GameObject& touchPad);
    void BuildSecondTutorial(engine::GameObject& controls);
    void BuildHintDrawer(engine::GameObject& controls);
    void BuildObjectiveDisplays(engine::GameObject& canvas, engine::GameObject& driving);

    engine::World& world_;
    UIManagerObject& ui_;
    const LevelWiseData& level_;
    UiFactory widgets_;
};

}  // namespace trailbus
