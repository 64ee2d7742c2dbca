#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

// Decides when the five-star rating panel opens: each time its object is shown, once ever at
// level 1 and every time at level 25.
class RateUsManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> RateUsPanel;

    void OnEnable() override;
};

}  // namespace trailbus
