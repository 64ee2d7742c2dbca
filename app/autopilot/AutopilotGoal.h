#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <string>

namespace app {

// What the level asks of the bus next, as a player reads it off the scene: a volume to drive
// through (a checkpoint, a photo spot, the finish) or a bay to stand in until its stage has run
// (a bus stop, a parking zone, a fuel pump).
struct AutopilotGoal {
    enum class Kind { DriveThrough, StandInBay };

    Kind kind = Kind::DriveThrough;
    engine::Ref<engine::GameObject> object;  // the stage or volume; its name is the goal's name
    glm::vec3 position{0.0f};                // the volume's centre, or the spot the bay puts the bus on
    glm::vec3 facing{0.0f, 0.0f, 1.0f};      // unit, on the ground: the volume's or the bay's +Z

    const std::string& name() const;
    bool Is(const AutopilotGoal& other) const { return object.Get() == other.object.Get(); }
};

}  // namespace app
