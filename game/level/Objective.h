#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace trailbus {

// Only Kill changes how an objective is reached: its objects are counted down one by one. The
// others are reached through their marker.
enum class ObjectiveTypes { Secure = 0, Kill = 1, Rescue = 2 };

// A scene object that belongs to an objective and is shown while the objective is current.
struct AssociatedObject {
    bool DisableOnNext = false;  // hidden when its objective is left
    engine::Ref<engine::GameObject> AObject;
};

// One step of a level's objective list.
struct Objective {
    ObjectiveTypes type = ObjectiveTypes::Secure;
    std::vector<AssociatedObject> AsociatedObjects;
};

}  // namespace trailbus
