#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {

// Swings a figure's legs about their hips, and its arms the other way, while its object moves over
// the ground: the swing keeps step with the distance walked and grows with the speed, so a figure
// that stands still stands straight. Runs after all movement of the frame.
class LegSwing : public Component {
public:
    // Pivots at the hips and shoulders; each turns about its own x axis. Missing ones are skipped.
    Ref<GameObject> leftLeg;
    Ref<GameObject> rightLeg;
    Ref<GameObject> leftArm;
    Ref<GameObject> rightArm;
    float strideLength = 1.3f;    // metres walked in one full swing (a step with each foot)
    float maxAngle = 28.0f;       // degrees of the legs' swing at `walkingSpeed` and above
    float walkingSpeed = 1.2f;    // metres per second
    float settleSeconds = 0.15f;  // how quickly the swing follows a change of speed

    // The legs' angle now, degrees: the left leg's forward swing, the right leg's backward one.
    float legAngle() const { return legAngle_; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();

    glm::vec3 lastPosition_{0.0f};
    float phase_ = 0.0f;      // radians
    float amplitude_ = 0.0f;  // degrees
    float legAngle_ = 0.0f;
};

}  // namespace engine
