#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// Lets a scene event hide this object.
class OffAfterComplete : public engine::Component {
public:
    void UpdateOff();
};

}  // namespace trailbus
