#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/menu/ManageMainMenu.h"

#include <string>

namespace trailbus {

// A click that shows the menu's panel `panel` (one of its panel fields) through its switcher.
inline void BindPanel(engine::Button& button, ManageMainMenu& menu,
                      engine::Ref<engine::GameObject> ManageMainMenu::*panel) {
    button.onClick.AddListener(
        [ref = engine::Ref<ManageMainMenu>(menu), panel] {
            ManageMainMenu* live = ref.Get();
            if (live && (live->*panel)) live->ManagePanels(*(live->*panel));
        },
        "ManagePanels");
}

// For buttons whose operation does not click by itself: the click comes first.
inline void ClickFirst(engine::Button& button) {
    button.onClick.AddListener(&ManageMainMenu::ButtonSFX, "ButtonSFX");
}

// A click that plays the click sound and shows (or hides) `target`, a dialog of the menu.
inline void BindShow(engine::Button& button, engine::GameObject& target, bool shown) {
    ClickFirst(button);
    button.onClick.AddListener(
        [ref = engine::Ref<engine::GameObject>(target), shown] {
            if (engine::GameObject* live = ref.Get()) live->SetActive(shown);
        },
        shown ? "Show" : "Hide");
}

}  // namespace trailbus
