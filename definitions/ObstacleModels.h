#pragma once

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace trailbus {

// What an obstacle looks like; every model is hit the same way, as a cone is.
enum class ObstacleModel {
    Barrier,    // a striped road barrier
    Wall,       // a concrete wall
    Rock,       // a boulder
    Tree,       // a tree, its crown as wide as its box
    ParkedCar,  // a car standing in the yard
    ParkedBus,  // a bus standing in a bay
};

struct ObstacleModelInfo {
    std::string_view name;  // as written in the files ("parked_car")
    ObstacleModel model;
    glm::vec3 defaultSize;  // metres: the solid box the bus must keep clear of
    glm::vec3 defaultColor;
};

class ObstacleModels {
public:
    // Null for a name no model has.
    static const ObstacleModelInfo* Find(std::string_view name);
    static const ObstacleModelInfo& Of(ObstacleModel model);
    // Every model's name, comma-separated, for messages.
    static std::string Names();
};

}  // namespace trailbus
