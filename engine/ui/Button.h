#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GameObject;

// A clickable widget. Tools find a button by its object's name or by the label of an onClick
// listener ("ShowPauseMenu"), so scenes label every listener with the operation it calls.
class Button : public Component {
public:
    bool interactable = true;
    SceneEvent<> onClick;
    // For hold buttons such as pedals: raised when a pointer goes down on the button and when it lets go.
    SceneEvent<> onPointerDown;
    SceneEvent<> onPointerUp;
    Ref<Graphic> targetGraphic;  // the graphic the renderer tints by the button's state
    Ref<GameObject> highlight;   // shown while pressed or selected, hidden otherwise (from wake-up on)

    // A click: raises onClick and returns true only while the button is active, enabled and
    // interactable. Every listener of the click is called, even if one deactivates the button.
    bool Press();
    // The pointer goes down on the button; refused (false) unless active, enabled and interactable,
    // or when it is already held.
    bool PointerDown();
    // The pointer lets go; nothing happens unless the button is held.
    void PointerUp();
    bool pressed() const { return pressed_; }

    // Keyboard or pad focus, for the highlight only.
    void SetSelected(bool selected);
    bool selected() const { return selected_; }

    void Awake() override;
    // A disabled button is let go (raising onPointerUp if it was held, so a held pedal never sticks)
    // and loses its selection.
    void OnDisable() override;

private:
    bool Usable() const { return IsActiveAndEnabled() && interactable; }
    void ShowHighlight();

    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace engine
