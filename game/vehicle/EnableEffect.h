#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace trailbus {

// The marker of a finish, a stop or a tow point: its guidance arrow and its models, hidden once the
// bus has passed.
class EnableEffect : public engine::Component {
public:
    engine::Ref<engine::GameObject> Arrow;
    std::vector<engine::Ref<engine::GameObject>> Model;

    // Shows or hides the arrow and every model; missing ones are skipped.
    void ManageFinishEffect(bool show);
};

}  // namespace trailbus
