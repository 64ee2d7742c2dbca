/*
 * Keeps a limited number of cars driving around its object, adding them at random places on the
 * lanes and destroying those that finish or fall too far behind. Each update clears old cars
 * first, which frees places under maxCars, and then tries one spawn if enough time has passed. The
 * list of cars is shared by the limit, the spacing test and the cleanup on destruction.
 */
#include "engine/traffic/TrafficSpawner.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/traffic/TrafficCar.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace engine {

namespace {

constexpr int kTriesPerSpawn = 12;

float Across(const glm::vec3& a, const glm::vec3& b) {
    // Height is left out, so distances are measured on the ground plane.
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void TrafficSpawner::Update() {
    // While the parent is missing or inactive, neither the timer nor the removal of cars runs.
    if (!parent || !parent->ActiveInHierarchy()) return;
    RemoveFinishedAndFar();
    sinceSpawn_ += world().time().deltaTime();
    if (static_cast<int>(cars_.size()) >= maxCars || sinceSpawn_ < secondsBetween) return;
    // The timer restarts only after a success, so a failed try is repeated at the next update.
    if (TrySpawn()) sinceSpawn_ = 0.0f;
}

void TrafficSpawner::OnDestroy() {
    for (const Ref<GameObject>& car : cars_) {
        if (car) world().Destroy(*car);
    }
}

void TrafficSpawner::RemoveFinishedAndFar() {
    const glm::vec3 here = transform().position();
    std::erase_if(cars_, [&](const Ref<GameObject>& car) {
        // An empty reference is dropped, so that it no longer counts towards maxCars.
        if (!car) return true;
        const auto* driver = car->GetComponent<TrafficCar>();
        if ((driver && driver->finished()) || Across(car->transform.position(), here) > despawnDistance) {
            world().Destroy(*car);
            return true;
        }
        return false;
    });
}

bool TrafficSpawner::RoomAt(const glm::vec3& point) const {
    for (const Ref<GameObject>& car : cars_) {
        if (car && Across(car->transform.position(), point) < spacing) return false;
    }
    // The object this spawner hangs under, if there is one, is given the same spacing as the cars.
    const GameObject* owner = gameObject().parent();
    return !owner || Across(owner->transform.position(), point) >= spacing;
}

bool TrafficSpawner::TrySpawn() {
    std::vector<TrafficLane*> usable;
    for (const Ref<TrafficLane>& lane : lanes) {
        if (lane && lane->Length() > 0.0f) usable.push_back(lane.Get());
    }
    std::vector<GameObject*> templates;
    for (const Ref<GameObject>& original : carTemplates) {
        if (original && original->GetComponent<ObjectTemplate>()) templates.push_back(original.Get());
    }
    if (usable.empty() || templates.empty()) return false;

    Random& random = world().random();
    const glm::vec3 here = transform().position();
    // A random point may be too near, too far or occupied, so several are drawn; the bound keeps a
    // crowded area from holding up the frame.
    for (int attempt = 0; attempt < kTriesPerSpawn; ++attempt) {
        TrafficLane& lane = *usable[static_cast<size_t>(random.Range(0, static_cast<int>(usable.size())))];
        const float along = random.Range(0.0f, lane.Length());
        const glm::vec3 point = lane.PointAt(along);
        const float distance = Across(point, here);
        if (distance < nearestSpawn || distance > farthestSpawn || !RoomAt(point)) continue;

        // Advances only when a car is made, so the usable templates take turns whatever the number
        // of failed attempts.
        const GameObject& original = *templates[nextTemplate_++ % templates.size()];
        GameObject& car =
            ObjectTemplate::Instantiate(original, point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent.Get());
        // Replaces the neutral rotation given above with the lane's direction, sets the body
        // moving and tells the driver its lane.
        if (auto* driver = car.GetComponent<TrafficCar>()) driver->PlaceOn(lane, along);
        cars_.push_back(car);
        return true;
    }
    return false;
}

}  // namespace engine
