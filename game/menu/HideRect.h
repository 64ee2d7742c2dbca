#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// Keeps the medium-rectangle advert off a screen that must not show it, such as a loading screen:
// hides the advert each time the screen shows, and once more when it starts.
class HideRect : public engine::Component {
public:
    void OnEnable() override;
    void Start() override;

private:
    void Hide();
};

}  // namespace trailbus
