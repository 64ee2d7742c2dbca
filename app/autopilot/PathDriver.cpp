#include "app/autopilot/PathDriver.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kStationWindowBack = 3.0f;    // metres the tracked station may slip back in a step
constexpr float kStationWindowAhead = 25.0f;  // and run ahead
constexpr float kMinLookahead = 5.0f;         // metres from the rear axle to the point steered at
constexpr float kMaxLookahead = 16.0f;
constexpr float kLookaheadPerSpeed = 0.4f;  // seconds: the faster, the further ahead
constexpr float kPlanningMargin = 25.0f;    // metres beyond the braking distance the speed plan reads
constexpr float kStandingSpeed = 0.3f;      // m/s below which the bus counts as standing
constexpr float kStopReach = 0.6f;          // metres short of the stop at which it may stand
constexpr float kOffPathDistance = 2.5f;    // metres off the path from which it drives slowly
constexpr float kTurnedAway = glm::radians(35.0f);
constexpr float kPullPerError = 0.35f;   // throttle per m/s below the target
constexpr float kPullLearnRate = 0.15f;  // throttle per (m/s · s) learnt while below the target
constexpr float kMaxLearntPull = 0.7f;
constexpr float kPullPerGrade = 2.5f;    // extra throttle per unit of rise over run
constexpr float kBrakeFrom = 0.3f;       // m/s above the target from which it brakes
constexpr float kSlowingRate = 1.5f;     // 1/s: m/s² of braking per m/s above the target
constexpr float kStoppingReach = 10.0f;  // metres before the stop from which it brakes to stop there

float Cross2(const glm::vec3& a, const glm::vec3& b) {
    return a.z * b.x - a.x * b.z;  // above 0 when b lies to the right of a (x right, z forward)
}

}  // namespace

PathDriver::PathDriver(RoutePath path, std::optional<float> stopStation, DrivingStyle style)
    : path_(std::move(path)), stopStation_(stopStation.value_or(path_.length())), style_(style) {}

float PathDriver::remaining() const {
    return stopStation_ - station_;
}

DriveCommand PathDriver::Drive(const BusState& bus, float dt) {
    if (path_.empty()) return {.handbrake = 1.0f};
    station_ =
        tracking_ ? path_.Nearest(bus.position, station_ - kStationWindowBack, station_ + kStationWindowAhead)
                  : path_.Nearest(bus.position, 0.0f, path_.length());
    tracking_ = true;

    // Pure pursuit: the rear axle follows the arc that meets the path a lookahead ahead of it.
    const glm::vec3 axle = bus.position + bus.forward * bus.rearAxle;
    const float axleStation = station_ + bus.rearAxle;
    const float lookahead =
        std::clamp(kMinLookahead + kLookaheadPerSpeed * std::fabs(bus.speed), kMinLookahead, kMaxLookahead);
    glm::vec3 aim = path_.PointAt(axleStation + lookahead);
    const float beyondEnd = axleStation + lookahead - path_.length();
    if (beyondEnd > 0.0f) aim += path_.DirectionAt(path_.length()) * beyondEnd;  // straight on past the end
    glm::vec3 toAim = aim - axle;
    toAim.y = 0.0f;
    const float distance = std::max(glm::length(toAim), 1e-3f);
    const float sine = Cross2(bus.forward, toAim / distance);
    const float cosine = glm::dot(bus.forward, toAim / distance);
    const float headingError = std::atan2(sine, cosine);
    const float wheelAngle = std::atan(2.0f * bus.wheelbase * sine / distance);
    DriveCommand command;
    command.steer = bus.maxSteerAngle > 0.0f
                        ? std::clamp(glm::degrees(wheelAngle) / bus.maxSteerAngle, -1.0f, 1.0f)
                        : 0.0f;

    glm::vec3 fromPath = bus.position - path_.PointAt(station_);
    fromPath.y = 0.0f;
    const float offset = glm::length(fromPath);
    const float target = TargetSpeed(bus, headingError, offset);
    const DriveCommand pedals = HoldSpeed(bus, target, path_.GradeAt(station_), dt);
    command.throttle = pedals.throttle;
    command.brake = pedals.brake;
    command.handbrake = pedals.handbrake;
    return command;
}

float PathDriver::TargetSpeed(const BusState& bus, float headingError, float offset) const {
    float target = SpeedAllowedAt(station_);
    const float horizon = bus.speed * bus.speed / (2.0f * style_.deceleration) + kPlanningMargin;
    for (float ahead = RoutePath::kSpacing; ahead <= horizon && station_ + ahead <= stopStation_;
         ahead += RoutePath::kSpacing) {
        const float there = SpeedAllowedAt(station_ + ahead);
        target = std::min(target, std::sqrt(there * there + 2.0f * style_.deceleration * ahead));
    }
    // Down to a crawl for the last metres, then standing.
    const float toStop = remaining();
    const float stopping = std::sqrt(2.0f * style_.deceleration * std::max(toStop - kStopReach * 0.5f, 0.0f));
    target = std::min(target, toStop > kStopReach ? std::max(stopping, style_.crawlSpeed) : 0.0f);
    if (offset > kOffPathDistance || std::fabs(headingError) > kTurnedAway)
        target = std::min(target, style_.offPathSpeed);
    return target;
}

float PathDriver::SpeedAllowedAt(float station) const {
    float allowed = std::min(style_.cruiseSpeed, path_.SpeedLimitAt(station));
    const float bend = path_.CurvatureAt(station);
    if (bend > 1e-4f) allowed = std::min(allowed, std::sqrt(style_.lateralAcceleration / bend));
    if (std::fabs(path_.GradeAt(station)) >= style_.steepGrade)
        allowed = std::min(allowed, style_.slopeSpeed);
    return allowed;
}

DriveCommand PathDriver::HoldSpeed(const BusState& bus, float target, float grade, float dt) {
    DriveCommand pedals;
    standing_ = target <= 0.0f && std::fabs(bus.speed) < kStandingSpeed;
    if (standing_) {
        pedals.handbrake = 1.0f;
        pull_ = 0.0f;
        return pedals;
    }
    const float error = target - bus.speed;
    if (error > -kBrakeFrom) {
        if (error > 0.0f) pull_ = std::min(pull_ + kPullLearnRate * error * dt, kMaxLearntPull);
        pedals.throttle =
            std::clamp(pull_ + kPullPerError * error + kPullPerGrade * std::max(grade, 0.0f), 0.0f, 1.0f);
    } else {
        const float share =
            bus.brakeDeceleration > 0.0f ? Deceleration(bus.speed, target) / bus.brakeDeceleration : 1.0f;
        pedals.brake = std::clamp(share, 0.0f, 1.0f);
        pull_ = std::max(pull_ - kPullLearnRate * dt, 0.0f);
    }
    return pedals;
}

float PathDriver::Deceleration(float speed, float target) const {
    float deceleration = kSlowingRate * (speed - target);
    const float toStop = remaining();
    if (toStop < kStoppingReach)
        deceleration = std::max(deceleration, speed * speed / (2.0f * std::max(toStop, kStopReach * 0.5f)));
    return deceleration;
}

}  // namespace app
