#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {

// One wheel of a VehicleController, read when the vehicle joins the physics world.
struct WheelDefinition {
    glm::vec3 position{0.0f};            // suspension mount in the body's local space, metres
    float radius = 0.5f;                 // metres
    float suspensionRestLength = 0.35f;  // metres of travel below the mount
    float suspensionStiffness = 40.0f;   // spring rate per kilogram of the body, (N/m)/kg
    float dampingCompression = 5.0f;     // per kilogram of the body, (N·s/m)/kg
    float dampingRelaxation = 7.0f;      // per kilogram of the body, (N·s/m)/kg
    float frictionSlip = 1.2f;           // grip: how much of the wheel's load it can push sideways
    float rollInfluence = 0.05f;         // 0 keeps cornering forces from rolling the body, 1 is unchanged
    bool steered = false;
    bool driven = false;
    bool handbraked = false;
    // Moved by the controller to the wheel's pose each frame when set.
    Ref<GameObject> visual;
};

}  // namespace engine
