#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace trailbus {

// The camera's flash over the screen: each time it is shown the image starts bright and clears over
// `fadeSeconds` of real time, so the photograph shows through while the game runs slow. Whoever shows
// it hides it again.
class ShutterFlash : public engine::Component {
public:
    engine::Ref<engine::Image> image;  // the one on this object when left empty at wake-up
    float peakAlpha = 0.9f;
    float fadeSeconds = 0.35f;  // real seconds

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace trailbus
