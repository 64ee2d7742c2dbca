#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace trailbus {

// Lets a water surface's picture run backwards along its first direction as time goes on.
class WaterAnimation : public engine::Component {
public:
    float scrollSpeed = 0.5f;  // repeats of the picture per scaled second
    engine::Ref<engine::MeshRenderer> rend;

    void Update() override;
};

}  // namespace trailbus
