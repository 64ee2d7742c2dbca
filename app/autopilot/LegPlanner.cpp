#include "app/autopilot/LegPlanner.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using trailbus::RoutePoint;

constexpr float kStartReach = 20.0f;    // metres: the route's first pass this near the bus is where it is
constexpr float kGoalReach = 30.0f;     // the route's first pass this near a goal leads to it
constexpr float kProgressBack = 10.0f;  // metres the bus may have slipped back along the route
constexpr float kProgressAhead = 80.0f;
constexpr float kLeadIn = 10.0f;       // metres of route skipped ahead of the bus, to join it gently
constexpr float kRouteStep = 5.0f;     // metres between the route points a leg takes
constexpr float kOnRoute = 1.5f;       // metres: a goal this near the route is on it
constexpr float kRunOut = 40.0f;       // metres a leg goes on past a volume
constexpr float kBayRunIn = 12.0f;     // metres of straight line ahead of the bus's front into a bay
constexpr float kBayRunOut = 25.0f;    // metres past the spot, steered at while coming to rest
constexpr float kBaySpeed = 5.0f;      // m/s at most on the line into a bay
constexpr float kInLineOffset = 1.0f;  // metres off a bay's line at which the bus already is in line
constexpr float kInLineCos = 0.94f;    // cosine of the heading difference that counts as in line

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

LegPlanner::LegPlanner(const std::vector<RoutePoint>& route) : route_(RoutePath::Through(route)) {}

void LegPlanner::AddRoute(std::vector<RoutePoint>& points, float from, float to) const {
    for (float station = from; station < to; station += kRouteStep)
        points.push_back({route_.PointAt(station), route_.SpeedLimitAt(station)});
}

Leg LegPlanner::Plan(const AutopilotGoal& goal, const BusState& bus, float busLength) {
    std::vector<RoutePoint> points{{bus.position}};
    const bool bay = goal.kind == AutopilotGoal::Kind::StandInBay;

    // Where the leg leaves the route: the volume itself, or the start of the bay's straight line.
    float runIn = busLength * 0.5f + kBayRunIn;
    const glm::vec3 toBus = Flat(bus.position - goal.position);
    const float along = glm::dot(toBus, goal.facing);
    const float across = glm::length(toBus - goal.facing * along);
    const bool inLine = bay && along < 0.0f && -along <= runIn && across < kInLineOffset &&
                        glm::dot(bus.forward, goal.facing) > kInLineCos;
    if (inLine) runIn = -along;
    const glm::vec3 entry = bay ? goal.position - goal.facing * runIn : goal.position;

    float leave = 0.0f;
    if (!route_.empty()) {
        progress_ = started_
                        ? route_.Nearest(bus.position, progress_ - kProgressBack, progress_ + kProgressAhead)
                        : route_.FirstApproach(bus.position, 0.0f, kStartReach);
        started_ = true;
        leave = route_.FirstApproach(entry, progress_, kGoalReach);
        if (!inLine) AddRoute(points, progress_ + kLeadIn, leave);
    }

    Leg leg;
    if (bay) {
        if (!inLine) points.push_back({entry, kBaySpeed});
        points.push_back({goal.position, kBaySpeed});
        points.push_back({goal.position + goal.facing * kBayRunOut, kBaySpeed});
        leg.path = RoutePath::Through(points);
        leg.stop = leg.path.Nearest(goal.position, leg.path.length() - kBayRunOut * 1.5f, leg.path.length());
        if (!route_.empty()) progress_ = std::max(progress_, leave);
        return leg;
    }
    const bool routeThroughGoal =
        !route_.empty() && glm::length(Flat(route_.PointAt(leave) - goal.position)) <= kOnRoute;
    if (!routeThroughGoal) points.push_back({goal.position});
    if (!route_.empty() && leave + kRouteStep < route_.length()) {
        AddRoute(points, leave + kRouteStep, std::min(leave + kRunOut, route_.length()) + 0.01f);
    } else {
        glm::vec3 heading = Flat(goal.position - points[points.size() > 1 ? points.size() - 2 : 0].position);
        heading = glm::length(heading) > 1e-3f ? glm::normalize(heading) : goal.facing;
        points.push_back({goal.position + heading * kRunOut});
    }
    leg.path = RoutePath::Through(points);
    // The next leg looks for the bus near here: it is past the goal, which may be far along the route.
    if (!route_.empty()) progress_ = std::max(progress_, leave);
    return leg;
}

}  // namespace app
