#pragma once

#include "app/autopilot/RoutePath.h"

#include <glm/vec3.hpp>

#include <optional>

namespace app {

// What the autopilot reads off the bus it drives, as a driver knows their bus: where it is, how
// fast it goes and how far its wheels turn.
struct BusState {
    glm::vec3 position{0.0f};             // the bus's origin, the point a bay puts on its spot
    glm::vec3 forward{0.0f, 0.0f, 1.0f};  // unit, on the ground
    float speed = 0.0f;                   // m/s along forward, below 0 rolling backwards
    float rearAxle = -3.0f;               // metres forward of the origin
    float wheelbase = 6.0f;               // metres from the rear axle to the steered one
    float maxSteerAngle = 35.0f;          // degrees of the steered wheels at full steer, now
    float brakeDeceleration = 4.0f;       // m/s² the brakes take off at full pedal
};

// The driving inputs a player has, in the input layer's ranges.
struct DriveCommand {
    float throttle = 0.0f;   // 0..1
    float brake = 0.0f;      // 0..1
    float steer = 0.0f;      // -1..1, above 0 right
    float handbrake = 0.0f;  // 0..1
};

// How a careful player drives a loaded bus off-road.
struct DrivingStyle {
    float cruiseSpeed = 11.0f;         // m/s on an open straight
    float lateralAcceleration = 1.6f;  // m/s² taken through a bend at most
    float deceleration = 1.3f;         // m/s² planned for slowing down ahead of a bend or a stop
    float slopeSpeed = 7.0f;           // m/s at most where the way climbs or falls steeply
    float steepGrade = 0.08f;          // rise over run from which a slope counts as steep
    float crawlSpeed = 0.9f;           // m/s of the last metres into a stop
    float offPathSpeed = 4.0f;         // m/s at most while well off the path or turned away from it
};

// Steers a bus along a RoutePath (pure pursuit from the rear axle) at the speed the way ahead allows:
// slower for bends and slopes, and down to a halt at the stop when there is one, where it holds the
// bus on the handbrake. Holding the brake at a standstill would select reverse, as a player learns.
class PathDriver {
public:
    // `stopStation`: where on the path the bus's origin comes to rest; none drives to the path's end.
    PathDriver(RoutePath path, std::optional<float> stopStation, DrivingStyle style = {});

    // The inputs for the next `dt` seconds.
    DriveCommand Drive(const BusState& bus, float dt);

    const RoutePath& path() const { return path_; }
    // The station of the bus's origin at the last Drive.
    float station() const { return station_; }
    // Metres left to the stop (or the path's end) at the last Drive; below 0 past it.
    float remaining() const;
    // True once the bus stands at its stop.
    bool standing() const { return standing_; }

private:
    float TargetSpeed(const BusState& bus, float headingError, float offset) const;
    float SpeedAllowedAt(float station) const;
    DriveCommand HoldSpeed(const BusState& bus, float target, float grade, float dt);
    // m/s² of braking that brings the bus from `speed` to `target`, or to rest at the stop.
    float Deceleration(float speed, float target) const;

    RoutePath path_;
    float stopStation_;
    DrivingStyle style_;
    float station_ = 0.0f;
    bool tracking_ = false;
    bool standing_ = false;
    float pull_ = 0.0f;  // throttle learnt to hold a speed against drag and climbs
};

}  // namespace app
