#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// Hides its object in free mode, where there is no route to stage.
class HideWhenFreeMode : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace trailbus
