#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace trailbus {

// Switches level objects on and off when its object becomes active, and optionally a second set
// DelayToDisable seconds later (dropped when the object is deactivated first).
class LevelController : public engine::Component {
public:
    struct ObjectSets {
        std::vector<engine::Ref<engine::GameObject>> ObjectsToEnable;
        std::vector<engine::Ref<engine::GameObject>> ObjectsToDisable;
    };

    std::vector<engine::Ref<engine::GameObject>> ObjectsToEnable;
    std::vector<engine::Ref<engine::GameObject>> ObjectsToDisable;
    bool DuringDisable = false;
    float DelayToDisable = 0.0f;  // scaled seconds
    ObjectSets objClass;

    void OnEnable() override;
    void OnDisable() override;

private:
    static void Apply(const std::vector<engine::Ref<engine::GameObject>>& toEnable,
                      const std::vector<engine::Ref<engine::GameObject>>& toDisable);
};

}  // namespace trailbus
