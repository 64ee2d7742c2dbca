#pragma once

#include "engine/core/Component.h"

#include <string>

namespace trailbus {

// Reports ScreenName to the reward hub each time its object becomes active: 2 seconds later when
// isWait, otherwise at once.
class SendScreenEvent : public engine::Component {
public:
    std::string ScreenName;
    bool isWait = false;

    void OnEnable() override;
    void SendEvent();
};

}  // namespace trailbus
