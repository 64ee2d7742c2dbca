#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// Lets a scene event hide this camera's object.
class offCamera : public engine::Component {
public:
    void offCameraNow();
};

}  // namespace trailbus
