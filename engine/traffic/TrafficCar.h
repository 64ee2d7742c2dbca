#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/traffic/TrafficLane.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

// Drives the VehicleController on its object along a traffic lane at the lane's speed limit: it
// steers for a point a little ahead on the lane, and slows and stops for whatever stands in its way
// (another car, the player, a rock), keeping its distance. Inputs are set at every physics step.
class TrafficCar : public Component {
public:
    Ref<TrafficLane> lane;
    Ref<VehicleController> vehicle;  // the one on this object when left empty
    float lookAhead = 7.0f;          // metres along the lane to the point steered for
    float frontOffset = 2.3f;        // metres from the object's origin to the front bumper
    float sensorHeight = 0.8f;       // metres above the origin the way ahead is looked at from
    float stopGap = 5.0f;            // metres kept to what stands ahead
    float sensorRange = 30.0f;       // metres ahead that are looked at

    // Metres along the lane where the car is.
    float along() const { return along_; }
    // The end of a lane that is not closed is reached.
    bool finished() const { return finished_; }
    // Puts the car `distance` metres along `onLane`, facing along it, moving at its speed limit.
    void PlaceOn(TrafficLane& onLane, float distance);

    void Awake() override;
    void FixedUpdate() override;

private:
    float SpeedWanted();

    float along_ = 0.0f;
    bool finished_ = false;
};

}  // namespace engine
