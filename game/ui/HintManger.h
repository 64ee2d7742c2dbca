#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

// The hint drawer: its button opens and closes it through the animator bool "Open".
class HintManger : public engine::Component {
public:
    engine::Ref<engine::GameObject> ObjectAnimator;  // carries the drawer's animator
    bool isOpen = false;

    void ButtonClick();
};

}  // namespace trailbus
