#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/traffic/TrafficLane.h"

#include <vector>

namespace engine {

// Keeps a handful of traffic cars on the lanes around its own position (it travels with the
// player): once shown it places cars out of the near view and takes away those left far behind or
// at the end of their lane. Every car lives under `parent`, so hiding the parent hides all traffic,
// and nothing is placed or taken away while it is hidden. Cars are made from `carTemplates` (objects
// carrying an ObjectTemplate, each making a car of the vehicle kit with a TrafficCar on it).
class TrafficSpawner : public Component {
public:
    std::vector<Ref<TrafficLane>> lanes;
    std::vector<Ref<GameObject>> carTemplates;  // taken in turn
    Ref<GameObject> parent;
    int maxCars = 4;
    float nearestSpawn = 45.0f;  // metres from the spawner; nearer than this a new car would pop up in view
    float farthestSpawn = 110.0f;
    float despawnDistance = 150.0f;
    float spacing = 18.0f;        // metres a new car keeps from every other car and from the spawner's parent
    float secondsBetween = 0.5f;  // between placing two cars

    const std::vector<Ref<GameObject>>& cars() const { return cars_; }

    void Update() override;
    void OnDestroy() override;

private:
    void RemoveFinishedAndFar();
    bool TrySpawn();
    bool RoomAt(const glm::vec3& point) const;

    std::vector<Ref<GameObject>> cars_;
    float sinceSpawn_ = 0.0f;
    size_t nextTemplate_ = 0;
};

}  // namespace engine
