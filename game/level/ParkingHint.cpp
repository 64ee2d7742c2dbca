#include "game/level/ParkingHint.h"

#include "game/level/BayFootprint.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace trailbus {

namespace {

// Where the bus aims: a point on the bay's centre line this many wheelbases ahead of the rear axle
// (behind it, backing up). Shorter closes on the line sooner but swings across it.
constexpr float kLookAhead = 1.5f;
// Heading errors below this are left to the driver: "FORWARD" alone, the wheel straight.
const float kSteadyAngle = glm::radians(2.5f);
// The check of the way in assumes this share of full lock, less than a bus at walking pace has, so
// that "FORWARD" is said only where a driver who turns the wheel late still gets in.
constexpr float kCheckedLock = 0.6f;
constexpr float kCheckStep = 0.2f;      // metres of travel
constexpr float kLongestCheck = 90.0f;  // metres; beyond the bay's approach
constexpr float kCheckMargin = 0.2f;    // metres within each line the checked bus must come to

// The bus in the plan turned so that its nose points towards the bay's +y end.
struct Pose {
    glm::vec2 rear{0.0f};  // the middle of the rear axle
    float heading = 0.0f;  // radians from +y towards +x (the bay's right)
};

struct Bus {
    glm::vec2 half{0.0f};   // half its width and half its length
    float rearAxle = 0.0f;  // from its centre, along it
    float wheelbase = 1.0f;
};

glm::vec2 Ahead(float heading) {
    return {std::sin(heading), std::cos(heading)};
}

float Wrapped(float angle) {
    return std::remainder(angle, 2.0f * std::numbers::pi_v<float>);
}

std::array<glm::vec2, 4> CornersOf(const Pose& pose, const Bus& bus) {
    const glm::vec2 forward = Ahead(pose.heading);
    const glm::vec2 right{forward.y, -forward.x};
    const glm::vec2 center = pose.rear - forward * bus.rearAxle;
    const glm::vec2 along = forward * bus.half.y;
    const glm::vec2 across = right * bus.half.x;
    return {center + along - across, center + along + across, center - along + across,
            center - along - across};
}

bool Within(const Pose& pose, const Bus& bus, glm::vec2 half) {
    for (const glm::vec2& corner : CornersOf(pose, bus)) {
        if (std::abs(corner.x) > half.x || std::abs(corner.y) > half.y) return false;
    }
    return true;
}

bool NosePast(const Pose& pose, const Bus& bus, float farEnd) {
    for (const glm::vec2& corner : CornersOf(pose, bus)) {
        if (corner.y > farEnd) return true;
    }
    return false;
}

// +1 for the wheel to the right, -1 left, 0 straight.
float Wheel(float turnWanted, float steady) {
    if (turnWanted > steady) return 1.0f;
    if (turnWanted < -steady) return -1.0f;
    return 0.0f;
}

// The wheel that turns the way the rear axle moves towards the aim on the centre line; `gear` is
// +1 forward, -1 backing up.
float WheelTowardsTheLine(const Pose& pose, const Bus& bus, float gear) {
    const glm::vec2 aim{0.0f, pose.rear.y + gear * kLookAhead * bus.wheelbase};
    const glm::vec2 toAim = aim - pose.rear;
    const glm::vec2 moving = gear * Ahead(pose.heading);
    const float turn = Wrapped(std::atan2(toAim.x, toAim.y) - std::atan2(moving.x, moving.y));
    // Backing up, the wheel turned one way turns the bus's way backwards the other way.
    return gear * Wheel(turn, kSteadyAngle);
}

bool ForwardGetsIn(Pose pose, const Bus& bus, glm::vec2 half, float curvature) {
    const glm::vec2 margin = half - kCheckMargin;
    for (float run = 0.0f; run < kLongestCheck; run += kCheckStep) {
        if (Within(pose, bus, margin)) return true;
        if (NosePast(pose, bus, half.y)) return false;
        pose.heading += WheelTowardsTheLine(pose, bus, 1.0f) * curvature * kCheckStep;
        pose.rear += Ahead(pose.heading) * kCheckStep;
    }
    return false;
}

ParkingHint::Side SideOf(float wheel) {
    if (wheel > 0.0f) return ParkingHint::Side::Right;
    if (wheel < 0.0f) return ParkingHint::Side::Left;
    return ParkingHint::Side::Stay;
}

}  // namespace

ParkingHint ParkingHint::For(const BayFootprint& footprint) {
    if (footprint.Inside()) return {};
    // Seen from the end the nose points to; turning the plan half round keeps left and right.
    const float facing = footprint.busForward.y >= 0.0f ? 1.0f : -1.0f;
    const auto corner = [&](BusCorner which) {
        return facing * footprint.corners[static_cast<size_t>(which)];
    };
    const glm::vec2 forward = facing * footprint.busForward;
    Bus bus;
    bus.half = {glm::length(corner(BusCorner::FrontRight) - corner(BusCorner::FrontLeft)) * 0.5f,
                glm::length(corner(BusCorner::FrontLeft) - corner(BusCorner::RearLeft)) * 0.5f};
    bus.rearAxle = footprint.steering.rearAxle;
    bus.wheelbase = std::max(footprint.steering.wheelbase, 0.5f);
    const glm::vec2 center = (corner(BusCorner::FrontLeft) + corner(BusCorner::RearRight)) * 0.5f;
    const Pose pose{center + forward * bus.rearAxle, std::atan2(forward.x, forward.y)};
    const float curvature =
        std::tan(glm::radians(footprint.steering.maxSteerAngle * kCheckedLock)) / bus.wheelbase;

    if (ForwardGetsIn(pose, bus, footprint.halfBay, curvature))
        return {Along::Forward, SideOf(WheelTowardsTheLine(pose, bus, 1.0f))};
    return {Along::Back, SideOf(WheelTowardsTheLine(pose, bus, -1.0f))};
}

}  // namespace trailbus
