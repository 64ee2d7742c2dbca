#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// A short-lived loading overlay: its object is destroyed 0.3 s (scaled) after it becomes active.
class DestroyAdsLoadPannel : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace trailbus
