#include "game/level/BayFootprint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace trailbus {

namespace {

// A share of the needed move smaller than this is left out of the hint: a bus a little askew that
// only has to move sideways is not also told to move forward.
constexpr float kWorthSaying = 0.25f;

glm::vec2 Plan(const glm::vec3& local) {
    return {local.x, local.z};
}

// The shift along one of the bay's axes that brings [low, high] within [-half, half]; 0 when it
// is within already or cannot fit.
float ShiftInto(float low, float high, float half, bool& cannotFit) {
    const bool lowOut = low < -half;
    const bool highOut = high > half;
    if (lowOut && highOut) {
        cannotFit = true;
        return 0.0f;
    }
    if (highOut) return half - high;
    if (lowOut) return -half - low;
    return 0.0f;
}

}  // namespace

BayFootprint BayFootprint::Of(const engine::BoxCollider& bay, const engine::Collider& bus) {
    const engine::Transform& lines = bay.transform();
    const auto inBay = [&](const glm::vec3& world) {
        return Plan(lines.InverseTransformPoint(world) - bay.center);
    };
    BayFootprint footprint;
    footprint.halfBay = glm::vec2(bay.size.x, bay.size.z) * 0.5f;
    const engine::Transform& body = bus.transform();
    const auto* box = dynamic_cast<const engine::BoxCollider*>(&bus);
    const glm::vec3 center = box ? box->center : glm::vec3(0.0f);
    const glm::vec2 half = box ? glm::vec2(box->size.x, box->size.z) * 0.5f : glm::vec2(0.0f);
    // +x is the bus's right, +z its forward.
    const std::array<glm::vec2, 4> local{
        {{-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}}};
    for (size_t i = 0; i < local.size(); ++i)
        footprint.corners[i] = inBay(body.TransformPoint(center + glm::vec3(local[i].x, 0.0f, local[i].y)));
    const glm::vec2 forward =
        inBay(body.TransformPoint(center + glm::vec3(0.0f, 0.0f, 1.0f))) - inBay(body.TransformPoint(center));
    if (glm::length(forward) > 0.0f) footprint.busForward = glm::normalize(forward);
    return footprint;
}

bool BayFootprint::CornerOut(BusCorner corner) const {
    const glm::vec2 at = corners[static_cast<size_t>(corner)];
    return std::abs(at.x) > halfBay.x || std::abs(at.y) > halfBay.y;
}

bool BayFootprint::Inside() const {
    for (const BusCorner corner :
         {BusCorner::FrontLeft, BusCorner::FrontRight, BusCorner::RearRight, BusCorner::RearLeft}) {
        if (CornerOut(corner)) return false;
    }
    return true;
}

ParkingHint BayFootprint::Hint() const {
    ParkingHint hint;
    if (Inside()) return hint;
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    for (const glm::vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    bool cannotFit = false;
    const glm::vec2 shift{ShiftInto(low.x, high.x, halfBay.x, cannotFit),
                          ShiftInto(low.y, high.y, halfBay.y, cannotFit)};
    hint.straighten = cannotFit;
    const glm::vec2 right{busForward.y, -busForward.x};
    const float along = glm::dot(shift, busForward);
    const float side = glm::dot(shift, right);
    const float least = kWorthSaying * glm::length(shift);
    if (along > least) hint.along = ParkingHint::Along::Forward;
    if (along < -least) hint.along = ParkingHint::Along::Back;
    if (side > least) hint.side = ParkingHint::Side::Right;
    if (side < -least) hint.side = ParkingHint::Side::Left;
    return hint;
}

}  // namespace trailbus
