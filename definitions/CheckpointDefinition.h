#pragma once

#include "definitions/Pose.h"

#include <glm/vec3.hpp>

#include <optional>

namespace trailbus {

// One point of a level's checkpoint chain, in the order the bus reaches them.
struct CheckpointDefinition {
    Pose pose;                          // the centre of its volume
    glm::vec3 size{12.0f, 5.0f, 3.0f};  // the volume the bus drives through, metres
    bool checkpointOnCollision = true;  // false: reached only when a stage reports it
    std::optional<Pose> respawn;        // where a continue puts the bus; the point itself when absent
};

}  // namespace trailbus
