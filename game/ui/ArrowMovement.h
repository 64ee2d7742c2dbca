#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace trailbus {

// Slides `rend`'s picture along its first direction as time goes on: arrows that run along a sign.
class ArrowMovement : public engine::Component {
public:
    float scrollSpeed = 0.0f;  // repeats of the picture per scaled second
    engine::Ref<engine::MeshRenderer> rend;

    void Update() override;
};

}  // namespace trailbus
