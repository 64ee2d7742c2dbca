#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace trailbus {

// Slides the picture of its own renderer along its first direction as time goes on.
class AniamtionNew : public engine::Component {
public:
    float scrollSpeed = -0.5f;               // repeats of the picture per scaled second
    engine::Ref<engine::MeshRenderer> rend;  // its own renderer, taken at start

    void Start() override;
    void Update() override;
};

}  // namespace trailbus
