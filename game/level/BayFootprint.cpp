/*
 * Projects the bus's collider box onto the bay's ground plan and tests its corners against the
 * bay's half extents. Of takes each corner from the bus's local space to world space and then into
 * the bay's, and adds steering geometry averaged from the wheels. CornerOut and Inside work only
 * on the stored result, so a footprint is a snapshot that does not follow the bus.
 */
#include "game/level/BayFootprint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/VehicleController.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace trailbus {

namespace {

glm::vec2 Plan(const glm::vec3& local) {
    return {local.x, local.z};
}

BusSteering SteeringOf(const engine::Collider& bus, const glm::vec3& boxCenter) {
    BusSteering steering;
    const auto* vehicle = bus.gameObject().GetComponentInParent<engine::VehicleController>();
    if (!vehicle) return steering;
    float steeredZ = 0.0f, fixedZ = 0.0f;
    int steered = 0, fixed = 0;
    for (const engine::WheelDefinition& wheel : vehicle->wheels) {
        (wheel.steered ? steeredZ : fixedZ) += wheel.position.z;
        ++(wheel.steered ? steered : fixed);
    }
    // An axle position is the mean z of its wheels, so each group needs at least one wheel to
    // avoid dividing by zero; otherwise the defaults stay. Fixed wheels at -2.5, steered ones at
    // 3.5 and a box centre at 0.5 give a rear axle of -3 and a wheelbase of 6.
    if (steered == 0 || fixed == 0) return steering;
    const float rearZ = fixedZ / static_cast<float>(fixed);
    steering.rearAxle = rearZ - boxCenter.z;
    steering.wheelbase = steeredZ / static_cast<float>(steered) - rearZ;
    steering.maxSteerAngle = vehicle->maxSteerAngle;
    return steering;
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
    // Subtracting two mapped points cancels the bus's position and leaves its heading alone.
    const glm::vec2 forward =
        inBay(body.TransformPoint(center + glm::vec3(0.0f, 0.0f, 1.0f))) - inBay(body.TransformPoint(center));
    // A forward axis at right angles to the bay's plan projects to zero length, which cannot be
    // normalized, so the default heading stays.
    if (glm::length(forward) > 0.0f) footprint.busForward = glm::normalize(forward);
    footprint.steering = SteeringOf(bus, center);
    return footprint;
}

bool BayFootprint::CornerOut(BusCorner corner) const {
    const glm::vec2 at = corners[static_cast<size_t>(corner)];
    // A corner exactly on a line still counts as in.
    return std::abs(at.x) > halfBay.x || std::abs(at.y) > halfBay.y;
}

bool BayFootprint::Inside() const {
    for (const BusCorner corner :
         {BusCorner::FrontLeft, BusCorner::FrontRight, BusCorner::RearRight, BusCorner::RearLeft}) {
        if (CornerOut(corner)) return false;
    }
    return true;
}

}  // namespace trailbus
