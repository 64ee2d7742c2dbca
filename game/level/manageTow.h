#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/physics/RigidBody.h"

#include <glm/vec3.hpp>

namespace trailbus {

// A tow stage: under the HUD's fade the bus is put at the hitching place and the trailer is hooked
// to it on its joint. The bus starts it by driving into the stage's "Tow" volume.
class manageTow : public engine::Component {
public:
    // Where the trailer's tow bar meets the bus: at the middle of its rear, in the bus's own space.
    static constexpr glm::vec3 kHitch{0.0f, 0.7f, -5.7f};
    static constexpr float kTowingCameraDistance = 20.0f;

    engine::Ref<engine::GameObject> playerPosition;  // where the bus is put to be hooked up
    engine::Ref<engine::RigidBody> rigid;            // the trailer, carrying a ConfigurableJoint
    engine::SceneEvent<> startEvent;

    // Fades the screen; StartTow runs when it is dark.
    void InitTow();
    void StartTow();
    void AddRigidBody();
};

}  // namespace trailbus
