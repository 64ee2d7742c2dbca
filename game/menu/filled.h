#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace trailbus {

// One bar of the garage's bus figures: the filled image of the bar's first child eases toward
// `endpoint` percent, five times the remaining gap per second.
class filled : public engine::Component {
public:
    float endpoint = 50.0f;
    engine::Ref<engine::Image> image;  // taken each time the bar shows
    engine::Ref<engine::Text> value;

    void OnEnable() override;
    void Update() override;

    // The bar eases toward `endpoint` percent and its text shows the figure.
    void SetEndpoint(int endpoint);
};

}  // namespace trailbus
