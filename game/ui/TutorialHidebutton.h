#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// A control that the first level's tutorial brings in later: hidden on level 1, shown elsewhere.
class TutorialHidebutton : public engine::Component {
public:
    void Start() override;
};

}  // namespace trailbus
