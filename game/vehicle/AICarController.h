#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehiclePlayerInput.h"

#include <glm/vec3.hpp>

namespace trailbus {

// Drives a car of the vehicle kit through the children of WaypointParent, in order, by its throttle,
// steering and handbrake: forward towards a point ahead, braking and reversing towards one behind.
// At the last point it stops, and OnReachEnd is raised once, `Delay` scaled seconds later.
class AICarController : public engine::Component {
public:
    engine::Ref<engine::VehicleController> vehicleCon;  // the one on this object when left empty
    engine::Ref<engine::VehiclePlayerInput> input;      // switched off so the player cannot drive it
    engine::Ref<engine::GameObject> WaypointParent;
    int waypointIndex = 0;
    float MaxDistance = 10.0f;  // metres across the ground within which a point counts as reached
    bool handBrakeOnFinalPoint = true;
    float Delay = 2.0f;
    engine::SceneEvent<> OnReachEnd;
    // The last frame's values.
    glm::vec3 Direction{0.0f};  // unit vector to the point
    float Distance = 0.0f;      // metres across the ground
    float DotFwd = 0.0f;
    float DotRight = 0.0f;
    bool Once = false;  // the end event is scheduled

    void Awake() override;
    // Switches the player input off; without a route the controller switches itself off.
    void OnEnable() override;
    void Update() override;
};

}  // namespace trailbus
