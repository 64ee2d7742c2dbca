#include "app/autopilot/ReverseIntoBay.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kMinBehind = 3.0f;       // metres: a bay nearer than this behind the bus is no reversing job
constexpr float kMaxBehind = 90.0f;      // and one further than this is driven to another way
constexpr float kMaxAcross = 6.0f;       // metres the bay's line may lie beside the bus
constexpr float kInLineCos = 0.9f;       // cosine of the heading difference that counts as in line
constexpr float kLookahead = 6.0f;       // metres behind the rear axle where the line is steered at
constexpr float kReversingSpeed = 1.8f;  // m/s backwards at most
constexpr float kCrawlSpeed = 0.45f;     // m/s of the last metres
constexpr float kStopping = 0.7f;        // m/s² planned for slowing down to the spot
constexpr float kStopReach = 0.3f;       // metres short of the spot at which it may stand
constexpr float kStandingSpeed = 0.15f;  // m/s below which the bus counts as standing
constexpr float kPullAtRest = 0.2f;      // reversing pedal that gets a standing bus rolling
constexpr float kPullPerError = 0.4f;    // reversing pedal per m/s below the target speed
constexpr float kMaxPull = 0.6f;
constexpr float kBrakePerError = 0.6f;  // throttle pedal (the brake while reversing) per m/s too fast
constexpr float kBrakeFrom = 0.25f;     // m/s over the target from which it brakes

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

float Cross2(const glm::vec3& a, const glm::vec3& b) {
    return a.z * b.x - a.x * b.z;  // above 0 when b lies to the right of a (x right, z forward)
}

}  // namespace

bool ReverseIntoBay::Suits(const AutopilotGoal& bay, const BusState& bus) {
    if (bay.kind != AutopilotGoal::Kind::StandInBay) return false;
    const glm::vec3 toBay = Flat(bay.position - bus.position);
    const float ahead = glm::dot(toBay, bus.forward);
    const float across = glm::length(toBay - bus.forward * ahead);
    return ahead < -kMinBehind && ahead > -kMaxBehind && across < kMaxAcross &&
           glm::dot(bus.forward, bay.facing) > kInLineCos;
}

DriveCommand ReverseIntoBay::Drive(const BusState& bus, float) {
    remaining_ = glm::dot(Flat(bus.position - bay_.position), bay_.facing);

    // The rear axle leads; it moves along the bus's backward direction, which turns the other way
    // to the front wheels.
    const glm::vec3 back = -bus.forward;
    const glm::vec3 axle = bus.position + bus.forward * bus.rearAxle;
    const float axleStation = glm::dot(Flat(axle - bay_.position), bay_.facing);
    const glm::vec3 aim = bay_.position + bay_.facing * (axleStation - kLookahead);
    const glm::vec3 toAim = Flat(aim - axle);
    const float distance = std::max(glm::length(toAim), 1e-3f);
    const float sine = Cross2(back, toAim / distance);
    const float wheelAngle = std::atan(2.0f * bus.wheelbase * sine / distance);
    DriveCommand command;
    command.steer = bus.maxSteerAngle > 0.0f
                        ? std::clamp(-glm::degrees(wheelAngle) / bus.maxSteerAngle, -1.0f, 1.0f)
                        : 0.0f;

    const float target = TargetSpeed();
    const float backwards = -bus.speed;
    if (backwards < -kBrakeFrom) {
        command.brake = 1.0f;  // still rolling forwards from the last goal
        return command;
    }
    standing_ = target <= 0.0f && std::fabs(bus.speed) < kStandingSpeed;
    if (target <= 0.0f) {
        // Braking with the throttle until it stands, then the handbrake: a throttle held at a
        // standstill would select the forward gear again.
        if (standing_) {
            command.handbrake = 1.0f;
        } else {
            command.throttle = 1.0f;
        }
        return command;
    }
    const float error = target - backwards;
    if (error > -kBrakeFrom) {
        command.brake = std::clamp(kPullAtRest + kPullPerError * error, 0.0f, kMaxPull);
    } else {
        command.throttle = std::clamp(kBrakePerError * -error, 0.0f, 1.0f);
    }
    return command;
}

float ReverseIntoBay::TargetSpeed() const {
    if (remaining_ <= kStopReach) return 0.0f;
    const float stopping = std::sqrt(2.0f * kStopping * (remaining_ - kStopReach));
    return std::clamp(stopping, kCrawlSpeed, kReversingSpeed);
}

}  // namespace app
