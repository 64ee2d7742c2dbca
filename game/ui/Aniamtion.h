#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace trailbus {

// Slides `rend`'s picture along its second direction as time goes on.
class Aniamtion : public engine::Component {
public:
    float scrollSpeed = -0.5f;  // repeats of the picture per scaled second
    engine::Ref<engine::MeshRenderer> rend;

    void Update() override;
};

}  // namespace trailbus
