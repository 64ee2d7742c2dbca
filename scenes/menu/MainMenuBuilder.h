#pragma once

#include "definitions/WebLinks.h"

namespace engine {
class GameObject;
}

namespace trailbus {

class MainMenuManager;
class ManageMainMenu;
class MenuWidgets;

// The main menu: its panel over the garage set (title, coins, play and the small buttons), and its
// dialogs (settings, the privacy policy, exit), each wired to the two menu components.
class MainMenuBuilder {
public:
    MainMenuBuilder(MenuWidgets& widgets, ManageMainMenu& menu, MainMenuManager& manager)
        : widgets_(widgets), menu_(menu), manager_(manager) {}

    // The panel, shown.
    engine::GameObject& BuildPanel(engine::GameObject& canvas);
    void BuildSettings(engine::GameObject& canvas);
    void BuildPrivacyDialog(engine::GameObject& canvas, const WebLinks& links);
    void BuildExitDialog(engine::GameObject& canvas);

private:
    MenuWidgets& widgets_;
    ManageMainMenu& menu_;
    MainMenuManager& manager_;
};

}  // namespace trailbus
