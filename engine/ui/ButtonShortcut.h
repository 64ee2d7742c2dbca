#pragma once

#include "engine/core/Component.h"
#include "engine/input/Key.h"

namespace engine {

class Button;

// A key that clicks the button on its own object, as a click at the button's centre would: only
// while nothing is drawn over that point and the button takes the click. The button must have been
// clickable at the end of the previous frame too, so the press that closes one card is not taken
// again by the card that shows up behind it in the same frame.
class ButtonShortcut : public Component {
public:
    Key key = Key::Enter;

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool Reachable();

    bool reachableLastFrame_ = false;
};

}  // namespace engine
