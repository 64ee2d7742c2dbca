#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <functional>

namespace trailbus {

// A percentage bar that runs by itself from each activation: `loadingSpeed` percent per scaled
// second, and once past 100 it runs its end callbacks and hides itself, so they run once per
// activation.
class LoadingProgress : public engine::Component {
public:
    // The bar, from its creation until it is destroyed.
    static LoadingProgress* loadingProg;

    LoadingProgress();
    ~LoadingProgress() override;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> ShowLoadingAmount;
    float loadingProgress = 0.0f;  // percent
    int loadingSpeed = 1;          // percent per second
    engine::SceneEvent<> EndEvent;
    bool Once = false;

    void OnEnable() override;
    void Update() override;

    // Shows the bar with `callback` as its only end callback.
    void EndEventListener(std::function<void()> callback);
};

}  // namespace trailbus
