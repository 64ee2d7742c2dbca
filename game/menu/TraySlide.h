#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <string>

namespace trailbus {

// Slides its object's RectTransform between an open and a closed place as the Animator beside it
// enters the opening or the closing state, so a tray's animation states are seen moving.
class TraySlide : public engine::Component {
public:
    std::string openState = "OpenMusicChanger";
    std::string closeState = "CloseMusicChanger";
    glm::vec2 openPosition{0.0f};    // anchoredPosition when open, reference pixels
    glm::vec2 closedPosition{0.0f};  // anchoredPosition when closed
    float seconds = 0.3f;            // state seconds a slide takes

    void Update() override;
};

}  // namespace trailbus
