#pragma once

#include "game/level/LevelWiseData.h"
#include "scenes/ui/UiFactory.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

class UIManagerObject;

// Makes the HUD's guidance on its driving layer: the look-around pad, the two first-level
// tutorials (each checks for itself whether it runs), the hint drawer with the level's objective,
// and the objective list's flash, counter and message panel, given to the level's objective tracker
// when it has one.
class HudGuidanceBuilder {
public:
    HudGuidanceBuilder(engine::World& world, UIManagerObject& ui, const LevelWiseData& level);

    void Build();

private:
    engine::GameObject& BuildTouchPad(engine::GameObject& driving);
    void BuildFirstTutorial(engine::GameObject& driving, engine::GameObject& touchPad);
    void BuildSecondTutorial(engine::GameObject& driving);
    void BuildHintDrawer(engine::GameObject& driving);
    void BuildObjectiveDisplays(engine::GameObject& canvas, engine::GameObject& driving);

    engine::World& world_;
    UIManagerObject& ui_;
    const LevelWiseData& level_;
    UiFactory widgets_;
};

}  // namespace trailbus
