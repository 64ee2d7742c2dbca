#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace engine {

// Moves its object between a closed and an open local pose as a bool parameter of an animator says:
// a door that swings, a barrier that lifts. The move runs at a steady pace in scaled time, after all
// movement of the frame.
class ParameterPose : public Component {
public:
    Ref<Animator> animator;  // read each frame; without one the pose stays as it is
    std::string parameter;   // the bool that means open
    glm::vec3 closedPosition{0.0f};
    glm::quat closedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 openPosition{0.0f};
    glm::quat openRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float secondsToMove = 0.8f;  // from fully closed to fully open

    // 0 closed, 1 open.
    float openness() const { return openness_; }
    // Puts the object at the pose the parameter asks for now, without moving there.
    void Snap();

    void Start() override;
    void LateUpdate() override;

private:
    bool WantsOpen() const;
    void Apply();

    float openness_ = 0.0f;
};

}  // namespace engine
