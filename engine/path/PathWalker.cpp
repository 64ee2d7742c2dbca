#include "engine/path/PathWalker.h"

#include "engine/core/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

namespace {

constexpr float kSmallestStep = 1e-4f;  // metres; shorter moves leave the facing as it is

}  // namespace

SceneEvent<>& PathWalker::EventAt(int index) {
    const size_t at = index < 0 ? 0 : static_cast<size_t>(index);
    while (events_.size() <= at) events_.emplace_back();
    return events_[at];
}

void PathWalker::Pause() {
    paused_ = true;
}

void PathWalker::Resume() {
    paused_ = false;
}

int PathWalker::waypointCount() const {
    return pathContainer ? pathContainer->childCount() : 0;
}

bool PathWalker::Waypoint(int index, glm::vec3& position) const {
    if (!pathContainer || index < 0 || index >= pathContainer->childCount()) return false;
    position = pathContainer->GetChild(index)->transform.position();
    if (!followWaypointHeight) position.y = transform().position().y;
    return true;
}

void PathWalker::OnEnable() {
    currentPoint = 0;
    paused_ = false;
    walking_ = waypointCount() > 0;
    target_ = walking_ ? 0 : -1;
    glm::vec3 start;
    // Starting on the path: the first Update arrives at waypoint 0 at once and raises its event.
    if (!moveToPath && Waypoint(0, start)) transform().SetPosition(start);
}

void PathWalker::OnDisable() {
    walking_ = false;
    target_ = -1;
}

void PathWalker::Update() {
    if (paused_ || target_ < 0) return;
    float remaining = speed * world().time().deltaTime();
    // Each waypoint is reached at most once a frame, so a path whose points all coincide cannot
    // keep the walker arriving for ever.
    for (int arrivals = 0; arrivals <= waypointCount() && target_ >= 0; ++arrivals) {
        glm::vec3 goal;
        if (!Waypoint(target_, goal)) {
            target_ = -1;  // the path lost waypoints meanwhile
            return;
        }
        const glm::vec3 position = transform().position();
        const glm::vec3 toGoal = goal - position;
        const float distance = glm::length(toGoal);
        if (distance > remaining) {
            const glm::vec3 direction = toGoal / distance;
            transform().SetPosition(position + direction * remaining);
            Face(direction);
            return;
        }
        transform().SetPosition(goal);
        if (distance > kSmallestStep) Face(toGoal / distance);
        remaining -= distance;
        Arrive(target_);
        if (paused_ || !IsActiveAndEnabled()) return;
    }
}

void PathWalker::Arrive(int index) {
    currentPoint = index;
    const int next = index + 1;
    if (next < waypointCount()) {
        target_ = next;
    } else {
        target_ = loop ? 0 : -1;
    }
    if (static_cast<size_t>(index) < events_.size()) events_[static_cast<size_t>(index)].Invoke();
}

void PathWalker::Face(const glm::vec3& direction) {
    if (!faceWalkingDirection) return;
    const glm::vec3 flat(direction.x, 0.0f, direction.z);
    if (glm::length(flat) < kSmallestStep) return;
    transform().SetRotation(glm::quat(glm::vec3(0.0f, std::atan2(flat.x, flat.z), 0.0f)));
}

}  // namespace engine
