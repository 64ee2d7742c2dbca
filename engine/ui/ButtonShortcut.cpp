/*
 * Turns a key press into a click on the button beside it. LateUpdate records whether the button
 * could be reached, and the next Update needs that record as well as a fresh check.
 */
#include "engine/ui/ButtonShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHitTest.h"

namespace engine {

bool ButtonShortcut::Reachable() {
    Button* button = gameObject().GetComponent<Button>();
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!button || !rect) return false;
    return UiHitTest::TopmostButton(world(), rect->ScreenRect().center()) == button;
}

void ButtonShortcut::Update() {
    if (reachableLastFrame_ && world().input().GetKeyDown(key) && Reachable())
        gameObject().GetComponent<Button>()->Press();
}

void ButtonShortcut::LateUpdate() {
    reachableLastFrame_ = Reachable();
}

void ButtonShortcut::OnDisable() {
    // A shortcut enabled again must pass one LateUpdate before its key counts.
    reachableLastFrame_ = false;
}

}  // namespace engine
