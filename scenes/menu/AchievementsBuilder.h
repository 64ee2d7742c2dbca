#pragma once

namespace engine {
class GameObject;
}

namespace trailbus {

class ManageMainMenu;
class MenuWidgets;

// The achievements: a button on the main menu with the badge of achievements waiting to be claimed,
// and the dialog it opens with the seven achievements, their coins, claim buttons and ticks. The
// counting component sits on the button, so the badge is counted afresh each time the main menu
// is shown.
class AchievementsBuilder {
public:
    AchievementsBuilder(MenuWidgets& widgets, ManageMainMenu& menu) : widgets_(widgets), menu_(menu) {}

    // The button goes on `mainMenu`, the hidden dialog on `canvas`, over the panels.
    void Build(engine::GameObject& mainMenu, engine::GameObject& canvas);

private:
    MenuWidgets& widgets_;
    ManageMainMenu& menu_;
};

}  // namespace trailbus
