#pragma once

#include <cstddef>

namespace engine {
class GameObject;
}

namespace trailbus {

class LevelSelecionHandler;
class ManageMainMenu;
class MenuWidgets;
class RewardedAdPanel;

// The mode screen: career, parking and free drive as three cards (the last two with their lock
// overlays), the early-career hint and the way back to the main menu.
class ModeScreenBuilder {
public:
    ModeScreenBuilder(MenuWidgets& widgets, ManageMainMenu& menu) : widgets_(widgets), menu_(menu) {}

    // Hidden. `levels` is the level screen's handler, which the career and parking cards call; the
    // lock overlays ask `adverts` for the advert that opens their mode.
    engine::GameObject& Build(engine::GameObject& canvas, LevelSelecionHandler& levels,
                              RewardedAdPanel& adverts, size_t careerLevels, size_t parkingLevels);

private:
    MenuWidgets& widgets_;
    ManageMainMenu& menu_;
};

}  // namespace trailbus
