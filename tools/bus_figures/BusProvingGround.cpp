#include "tools/bus_figures/BusProvingGround.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "scenes/gameplay/BusFactory.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace trailbus {

namespace {

constexpr double kStepSeconds = 0.02;
constexpr float kGroundDepth = 2.0f;
// High enough that the wheels hang free; the bus settles onto its springs in the first second.
constexpr float kDropHeight = 0.4f;
constexpr float kSettleSeconds = 1.0f;

}  // namespace

BusProvingGround::BusProvingGround(const BusDefinition& bus, Ground ground)
    : prefs_(engine::PrefsStore::InMemory(log_)), world_(log_, *prefs_), loop_(world_, kStepSeconds) {
    log_.AddSink(engine::Log::StderrSink());
    float standPitch = 0.0f;
    if (ground == Ground::Flat) {
        Box({0.0f, 0.0f, 1400.0f}, {400.0f, kGroundDepth, 3000.0f}, 0.0f);
    } else {
        // A flat apron behind the foot, so the rear wheels stand on level ground at first.
        Box({0.0f, 0.0f, -50.0f}, {60.0f, kGroundDepth, 101.0f}, 0.0f);
        standPitch = glm::degrees(std::atan(kClimbGrade));
        Box({0.0f, 0.0f, 0.0f}, {60.0f, kGroundDepth, 4000.0f}, -standPitch);
    }
    engine::GameObject& parent = world_.CreateObject("Buses");
    engine::GameObject& root = BusFactory::Build(world_, parent, bus);
    // Stood on the climb's slope, a little way up, so every wheel is on it.
    const float along = ground == Ground::Climb ? bus.size.z : 0.0f;
    const float rise = ground == Ground::Climb ? along * kClimbGrade : 0.0f;
    root.transform.SetPositionAndRotation(
        {0.0f, rise + kDropHeight, along},
        glm::angleAxis(glm::radians(-standPitch), glm::vec3(1.0f, 0.0f, 0.0f)));
    root.SetActive(true);
    vehicle_ = root.GetComponent<engine::VehicleController>();
    // Settled on the handbrake, so it stands where it was put even on the climb.
    Hold(engine::kAxisHandbrake, 1.0f);
    Run(kSettleSeconds);
    Hold(engine::kAxisHandbrake, 0.0f);
}

BusProvingGround::~BusProvingGround() = default;

// A static box whose top face passes through `top`, pitched about that point (below 0 rises along +Z).
void BusProvingGround::Box(glm::vec3 top, glm::vec3 size, float pitchDegrees) {
    const glm::quat rotation = glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
    engine::GameObject& box = world_.CreateObject("Ground");
    box.transform.SetPositionAndRotation(top - rotation * glm::vec3(0.0f, size.y * 0.5f, 0.0f), rotation);
    box.AddComponent<engine::BoxCollider>().size = size;
}

void BusProvingGround::Hold(std::string_view axis, float value) {
    world_.input().SetAxis(axis, value);
}

void BusProvingGround::ReleaseAll() {
    for (std::string_view axis :
         {engine::kAxisThrottle, engine::kAxisBrake, engine::kAxisHorizontal, engine::kAxisHandbrake})
        Hold(axis, 0.0f);
}

void BusProvingGround::Run(double seconds) {
    loop_.RunSeconds(seconds);
}

bool BusProvingGround::RunUntil(const std::function<bool()>& done, double limit) {
    const double until = world_.time().time() + limit;
    while (world_.time().time() < until) {
        loop_.RunFrames(1);
        if (done()) return true;
    }
    return false;
}

double BusProvingGround::seconds() const {
    return world_.time().time();
}

float BusProvingGround::speed() const {
    return vehicle_->m_speed;
}

float BusProvingGround::headingDegrees() const {
    const glm::vec3 forward = vehicle_->transform().forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

glm::vec3 BusProvingGround::position() const {
    return vehicle_->transform().position();
}

}  // namespace trailbus
