#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// A hint for the start of the career: each time it shows, it hides itself again unless the
// career's unlock counter is 2 or 3.
class OffAfterLevel : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace trailbus
