#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <vector>

namespace trailbus {

// "MenuScene"'s panel switcher: one of the main menu, mode selection, level selection and the
// garage is shown at a time, the 3D garage set only behind the main menu and the garage. It also
// shows the coin balance and starts the menu music.
class ManageMainMenu : public engine::Component {
public:
    // Set while the menu exists.
    static ManageMainMenu* instance;

    ManageMainMenu();
    ~ManageMainMenu() override;

    engine::Ref<engine::GameObject> MainMenuPanel;
    engine::Ref<engine::GameObject> ModeSelectionPanel;
    engine::Ref<engine::GameObject> LevelSelectionPanel;
    engine::Ref<engine::GameObject> CarSelectionPanel;
    engine::Ref<engine::GameObject> Environment;  // the 3D garage set
    engine::Ref<engine::GameObject> _ConfettiParticles;
    std::vector<engine::Ref<engine::GameObject>> tutObjects;  // hints shown until a level was finished
    std::vector<engine::Ref<engine::Text>> coinTexts;
    engine::Ref<engine::GameObject> parent;  // the level buttons DoThis labels

    // The sound manager's click, when there is one.
    static void ButtonSFX();

    void OnEnable() override;
    void Start() override;

    // The one way to change panel: hides the others and shows `panel`.
    void ManagePanels(engine::GameObject& panel);
    // Every coin text shows "COINSEARNED"; the progress store calls it whenever coins are stored.
    void UpdateCoins();
    // True restarts the confetti; false does nothing.
    void manageConfetti(bool confetti);
    // Labels the first child of each child of `parent` "LEVEL  01", "LEVEL  02", ...
    void DoThis();
};

}  // namespace trailbus
