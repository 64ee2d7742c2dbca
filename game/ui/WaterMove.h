#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace trailbus {

// Lets a river's picture flow in both of its directions, moved at each physics step: `offset`
// against the second direction, `offset2` along the first.
class WaterMove : public engine::Component {
public:
    float scrollSpeed = 0.0f;   // repeats of the picture per scaled second, second direction
    float scrollSpeed2 = 0.0f;  // repeats of the picture per scaled second, first direction
    engine::Ref<engine::MeshRenderer> material;
    float offset = 0.0f;   // repeats, at the last physics step
    float offset2 = 0.0f;  // repeats, at the last physics step

    void FixedUpdate() override;
};

}  // namespace trailbus
