#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace trailbus {

// A fill that runs by itself while its object is shown: the filled image of the object's first
// child gains 0.1 per scaled second for `endpoint` / 60 seconds, and is emptied when the object
// hides.
class FilledLoading : public engine::Component {
public:
    float endpoint = 50.0f;
    engine::Ref<engine::Image> image;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float stratpoint = 0.0f;
};

}  // namespace trailbus
