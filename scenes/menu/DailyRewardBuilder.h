#pragma once

namespace engine {
class GameObject;
}

namespace trailbus {

class MainMenuManager;
class MenuWidgets;

// The daily reward dialog: the week's seven cards with the day to claim framed and the claimed days
// ticked, the claim button and the wait until the next day, and below them the timed gift with its
// own wait. The main menu opens it by itself at its start after the first level, and a button on
// the main menu opens it at any time.
class DailyRewardBuilder {
public:
    DailyRewardBuilder(MenuWidgets& widgets, MainMenuManager& manager)
        : widgets_(widgets), manager_(manager) {}

    // The button goes on `mainMenu`, the hidden dialog on `canvas`, over the panels.
    void Build(engine::GameObject& mainMenu, engine::GameObject& canvas);

private:
    void BuildWeek(engine::GameObject& dialog);
    void BuildTimedGift(engine::GameObject& dialog);

    MenuWidgets& widgets_;
    MainMenuManager& manager_;
};

}  // namespace trailbus
