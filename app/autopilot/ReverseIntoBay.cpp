#include "app/autopilot/ReverseIntoBay.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kMinBehind = 3.0f;       // metres: a bay nearer than this behind the bus is no reversing job
constexpr float kMaxBehind = 90.0f;      // and one further than this is driven to another way
constexpr float kMaxAcross = 40.0f;      // metres the bay may lie beside the bus's line
constexpr float kMostAgainst = -0.3f;    // cosine: a bay turned further against the bus is driven into
constexpr float kRoomAtRest = 1.1f;      // an arc this much wider than the tightest turn is backed along
constexpr float kRoomSwinging = 1.3f;    // and the swing goes on until there is this much room
constexpr float kLookahead = 5.0f;       // metres behind the rear axle where the way is steered at
constexpr float kStray = 1.8f;           // metres off the way from which the bus stops and plans again
constexpr float kStrayCheckFrom = 4.0f;  // metres before the spot after which it only creeps on
constexpr float kReversingSpeed = 1.8f;  // m/s backwards at most
constexpr float kCrawlSpeed = 0.45f;     // m/s of the last metres
constexpr float kSwingSpeed = 1.5f;      // m/s forwards while swinging
constexpr float kSwingStep = 1.0f;       // metres between the places a swing is tried to
constexpr float kLongestSwing = 20.0f;   // metres forwards at most; past that it pulls straight on
constexpr float kStopping = 0.7f;        // m/s² planned for slowing down to the spot
constexpr float kStopReach = 0.3f;       // metres short of the spot at which it may stand
constexpr float kStandingSpeed = 0.15f;  // m/s below which the bus counts as standing
constexpr float kPullAtRest = 0.2f;      // pedal that gets a standing bus rolling
constexpr float kPullPerError = 0.4f;    // pedal per m/s below the target speed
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
    const float beforeMouth = -glm::dot(toBay, bay.facing);
    return ahead < -kMinBehind && ahead > -kMaxBehind && across < kMaxAcross && beforeMouth > kMinBehind &&
           glm::dot(bus.forward, bay.facing) > kMostAgainst;
}

DriveCommand ReverseIntoBay::Drive(const BusState& bus, float dt) {
    standing_ = false;
    switch (phase_) {
        case Phase::Stopping:
            return Stop(bus, dt);
        case Phase::Swinging:
            return Swing(bus, dt);
        case Phase::Backing:
            return Back(bus, dt);
    }
    return {};
}

DriveCommand ReverseIntoBay::Stop(const BusState& bus, float dt) {
    remaining_ = glm::length(Flat(bus.position - bay_.position));
    DriveCommand command;
    if (bus.speed > kStandingSpeed) {
        command.brake = 1.0f;
        footOffLeft_ = kFootLiftSeconds;
        return command;
    }
    // A pedal held through the stop only holds the bus: it is let go, the handbrake holding the
    // bus meanwhile, so that the next press at a standstill changes the gear.
    if (bus.speed >= -kStandingSpeed && footOffLeft_ > 0.0f) {
        footOffLeft_ -= dt;
        command.handbrake = 1.0f;
        return command;
    }
    plan_ = ReverseIntoBayPath::Plan(bay_, bus, kRoomAtRest);
    if (plan_) {
        phase_ = Phase::Backing;
        axleStation_ = 0.0f;
        return Back(bus, dt);
    }
    if (bus.speed < -kStandingSpeed) {
        command.throttle = 1.0f;  // the throttle brakes while reversing
        footOffLeft_ = kFootLiftSeconds;
        return command;
    }
    phase_ = Phase::Swinging;
    swingSteer_.reset();
    return Swing(bus, dt);
}

// Forwards with the wheel held where the fewest metres bring the bus to where it can back in.
DriveCommand ReverseIntoBay::Swing(const BusState& bus, float dt) {
    if (ReverseIntoBayPath::Plan(bay_, bus, kRoomSwinging)) {
        phase_ = Phase::Stopping;
        return Stop(bus, dt);
    }
    if (!swingSteer_) swingSteer_ = SwingSteer(bus);
    remaining_ = glm::length(Flat(bus.position - bay_.position));
    DriveCommand command;
    command.steer = *swingSteer_;
    const float error = kSwingSpeed - bus.speed;
    if (error > -kBrakeFrom)
        command.throttle = std::clamp(kPullAtRest + kPullPerError * error, 0.0f, kMaxPull);
    return command;
}

// Straight on, or a full lock either way: the first that reaches a way back in, as the bus would
// go on the ground (its rear axle rolling round the circle the steered wheels set).
float ReverseIntoBay::SwingSteer(const BusState& bus) const {
    for (float metres = kSwingStep; metres <= kLongestSwing; metres += kSwingStep) {
        for (const float steer : {0.0f, -1.0f, 1.0f}) {
            const float curvature = std::tan(glm::radians(steer * bus.maxSteerAngle)) / bus.wheelbase;
            const float turn = curvature * metres;  // radians, to the right
            const glm::vec3 right{bus.forward.z, 0.0f, -bus.forward.x};
            const glm::vec3 axle = bus.position + bus.forward * bus.rearAxle;
            const glm::vec3 moved =
                std::fabs(turn) < 1e-4f
                    ? axle + bus.forward * metres
                    : axle + (bus.forward * std::sin(turn) + right * (1.0f - std::cos(turn))) / curvature;
            BusState there = bus;
            there.forward = glm::normalize(bus.forward * std::cos(turn) + right * std::sin(turn));
            there.position = moved - there.forward * bus.rearAxle;
            if (ReverseIntoBayPath::Plan(bay_, there, kRoomSwinging)) return steer;
        }
    }
    return 0.0f;
}

DriveCommand ReverseIntoBay::Back(const BusState& bus, float dt) {
    const RoutePath& path = plan_->path;
    const glm::vec3 axle = bus.position + bus.forward * bus.rearAxle;
    axleStation_ = path.Nearest(axle, axleStation_ - 2.0f, path.length());
    remaining_ = plan_->spotStation - axleStation_;
    if (remaining_ > kStrayCheckFrom && glm::length(Flat(axle - path.PointAt(axleStation_))) > kStray) {
        phase_ = Phase::Stopping;
        return Stop(bus, dt);
    }

    // The rear axle leads; it moves along the bus's backward direction, which turns the other way
    // to the front wheels.
    const glm::vec3 back = -bus.forward;
    glm::vec3 aim = path.PointAt(axleStation_ + kLookahead);
    const float beyondEnd = axleStation_ + kLookahead - path.length();
    if (beyondEnd > 0.0f) aim += path.DirectionAt(path.length()) * beyondEnd;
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
        command.brake = 1.0f;  // still rolling forwards
        return command;
    }
    if (target <= 0.0f) {
        // Braking with the throttle until it stands, then the handbrake: a throttle held at a
        // standstill would select the forward gear again.
        standing_ = std::fabs(bus.speed) < kStandingSpeed;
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
