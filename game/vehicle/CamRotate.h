#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

// A camera pivot that the player turns about the vertical by dragging across the screen: the
// drag turns `target`, and the pivot follows it smoothly.
class CamRotate : public engine::Component {
public:
    engine::Ref<engine::GameObject> camObj;  // the camera's pivot
    engine::Ref<engine::GameObject> target;  // the pivot's goal orientation
    bool boolTouch = false;                  // dragging allowed

    // Bound to the touch area's press (true) and release (false) events.
    void setBoolTouch(bool value);

    void Update() override;

private:
    float lastPointerX = 0.0f;
};

}  // namespace trailbus
