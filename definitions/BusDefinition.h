#pragma once

#include "definitions/BusViewDefinition.h"
#include "definitions/GarageStats.h"
#include "engine/vehicle/WheelDefinition.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace trailbus {

// A walking path: points in the bus's local space, metres, walked in order.
using BusPath = std::vector<glm::vec3>;

// One bus as the content file describes it. Positions are in the bus's local space (+Z forward,
// +Y up, origin at the centre of the body's floor), metres.
struct BusDefinition {
    std::string name;
    glm::vec3 size{2.5f, 3.2f, 11.0f};     // body box: width, height, length
    float mass = 9000.0f;                  // kilograms
    glm::vec3 color{0.95f, 0.72f, 0.12f};  // paint, RGB 0..1
    glm::vec3 centerOfMass{0.0f, 0.9f, 0.0f};
    float maxMotorForce = 24000.0f;  // newtons at the road from a standstill, all driven wheels together
    float enginePower = 80.0f;       // kilowatts at the road
    float maxBrakeForce = 30000.0f;  // newtons
    float maxSteerAngle = 30.0f;     // degrees
    float topSpeed = 25.0f;          // m/s
    std::vector<engine::WheelDefinition> wheels;
    BusViewDefinition view;

    glm::vec3 doorPosition{1.3f, 1.0f, 3.5f};
    glm::vec3 arrowPosition{0.0f, 4.5f, 2.0f};
    glm::vec3 finishCameraPosition{6.0f, 4.0f, 10.0f};
    glm::vec3 coinEffectPosition{0.0f, 2.0f, 0.0f};
    glm::vec3 waterEffectPosition{0.0f, 0.3f, 5.0f};
    glm::vec3 seatedPassengersPosition{0.0f, 1.2f, 0.0f};

    std::vector<BusPath> PickUpPath;   // path i leads passenger i from a pick-up stop to the door
    std::vector<BusPath> DropOffPath;  // path i leads passenger i from the door away
    BusPath SecurityCheckerPoint;      // the security guard's walk at a security gate

    GarageStats stats;
    int price = 0;            // coins
    int advertsToUnlock = 0;  // rewarded adverts that unlock it; below 1 offers a one-time try instead
};

}  // namespace trailbus
