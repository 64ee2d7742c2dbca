/*
 * Each frame first advances the index if the current point is reached, then moves towards the
 * chosen point and faces it.
 */
#include "game/vehicle/NPCController.h"

#include "engine/core/Motion.h"
#include "engine/core/World.h"

namespace trailbus {

namespace {

constexpr float kReachedDistance = 0.5f;

}  // namespace

void NPCController::Update() {
    if (waypoints.empty()) return;
    const int count = static_cast<int>(waypoints.size());
    // Covers an index set out of range or a list that has shrunk.
    if (index < 0 || index >= count) index = 0;
    engine::Transform& walker = transform();
    // This distance includes height. The modulo closes the loop: with four points, 3 goes to 0.
    if (waypoints[index] &&
        glm::distance(walker.position(), waypoints[index]->transform.position()) < kReachedDistance)
        index = (index + 1) % count;
    const engine::GameObject* point = waypoints[index].Get();
    if (!point) return;
    const glm::vec3 goal = point->transform.position();
    walker.SetPosition(engine::MoveTowards(walker.position(), goal, moveSpeed * world().time().deltaTime()));
    const glm::vec3 ahead = goal - walker.position();
    // Compares squared length, so within 0.1 mm the facing is kept, as a zero vector has no
    // direction.
    if (glm::dot(glm::vec2(ahead.x, ahead.z), glm::vec2(ahead.x, ahead.z)) > 1e-8f)
        walker.SetRotation(engine::LookRotation({ahead.x, 0.0f, ahead.z}));
}

}  // namespace trailbus
