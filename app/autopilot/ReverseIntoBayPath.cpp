#include "app/autopilot/ReverseIntoBayPath.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {
namespace {

using trailbus::RoutePoint;

constexpr float kInLineCos = 0.9f;           // cosine of the turn below which the bay's line alone will do
constexpr float kMaxAcross = 6.0f;           // metres off the bay's line the axle may stand for that
constexpr float kMostTurnCos = -0.35f;       // a turn sharper than about 110° needs a swing first
constexpr float kStraightIn = 9.0f;          // metres the axle comes in straight before the spot, with room
constexpr float kShortestStraightIn = 4.0f;  // and without
constexpr float kWidestArc = 30.0f;          // metres of radius; wider only makes the way longer
constexpr float kRunOut = 10.0f;             // metres past the spot, aimed at while coming to rest
constexpr float kStep = 1.0f;                // metres between the points of the way

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

float Cross2(const glm::vec3& a, const glm::vec3& b) {
    return a.z * b.x - a.x * b.z;  // above 0 when b lies to the right of a (x right, z forward)
}

glm::vec3 RightOf(const glm::vec3& v) {
    return {v.z, 0.0f, -v.x};
}

// `from` and `to` by value: `from` is often the last of `points`, which grow.
void AddLine(std::vector<RoutePoint>& points, const glm::vec3 from, const glm::vec3 to) {
    const float length = glm::length(to - from);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kStep)));
    for (int i = 1; i <= steps; ++i)
        points.push_back({from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))});
}

BackingPlan Finish(std::vector<RoutePoint> points, const glm::vec3& spot, const glm::vec3& into) {
    AddLine(points, points.back().position, spot);
    AddLine(points, spot, spot + into * kRunOut);
    BackingPlan plan;
    plan.path = RoutePath::Through(points);
    plan.spotStation = plan.path.Nearest(spot, plan.path.length() - kRunOut * 1.5f, plan.path.length());
    return plan;
}

}  // namespace

std::optional<BackingPlan> ReverseIntoBayPath::Plan(const AutopilotGoal& bay, const BusState& bus,
                                                    float roomFactor) {
    const glm::vec3 out = glm::normalize(Flat(bay.facing));  // from the spot out of the bay's mouth
    const glm::vec3 into = -out;
    const glm::vec3 back = glm::normalize(Flat(-bus.forward));
    glm::vec3 axle = bus.position + bus.forward * bus.rearAxle;
    axle.y = bay.position.y;
    const glm::vec3 spot = bay.position + out * bus.rearAxle;  // where the axle stands when parked

    const float turnCos = glm::dot(back, into);
    const glm::vec3 fromSpot = axle - spot;
    const float along = glm::dot(fromSpot, out);
    if (along <= 0.0f) return std::nullopt;  // the axle is already level with the spot or past it
    if (turnCos > kInLineCos && glm::length(fromSpot - out * along) < kMaxAcross)
        return Finish({{spot + out * along}}, spot, into);
    if (turnCos < kMostTurnCos) return std::nullopt;

    // Where the backward ray of the axle meets the bay's line: axle + back·s = spot + out·u.
    const glm::vec3 gap = spot - axle;
    const float det = back.z * out.x - back.x * out.z;
    if (std::fabs(det) < 1e-4f) return std::nullopt;
    const float s = (gap.z * out.x - gap.x * out.z) / det;
    const float u = (back.x * gap.z - back.z * gap.x) / det;
    const float turn = std::acos(std::clamp(turnCos, -1.0f, 1.0f));
    const float halfTan = std::tan(turn * 0.5f);
    const float narrowest = std::max(roomFactor, 1.0f) * bus.wheelbase /
                            std::tan(glm::radians(std::max(bus.maxSteerAngle, 1.0f)));
    // A shorter straight leaves room for a wider arc where the lane is narrow.
    const float straightIn = std::clamp(u - halfTan * narrowest, kShortestStraightIn, kStraightIn);
    const float radius = std::min({s / halfTan, (u - straightIn) / halfTan, kWidestArc});
    if (radius < narrowest) return std::nullopt;

    const float tangent = radius * halfTan;
    const glm::vec3 arcStart = axle + back * (s - tangent);
    const glm::vec3 toCentre = Cross2(back, into) > 0.0f ? RightOf(back) : -RightOf(back);
    const glm::vec3 centre = arcStart + toCentre * radius;
    std::vector<RoutePoint> points{{axle}};
    AddLine(points, axle, arcStart);
    const int steps = std::max(2, static_cast<int>(std::ceil(radius * turn / kStep)));
    for (int i = 1; i <= steps; ++i) {
        const float angle = turn * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back({centre + radius * (back * std::sin(angle) - toCentre * std::cos(angle))});
    }
    return Finish(std::move(points), spot, into);
}

}  // namespace app
