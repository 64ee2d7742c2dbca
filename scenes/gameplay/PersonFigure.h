#pragma once

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// How a person looks: colours RGB 0..1, height in metres.
struct PersonLook {
    enum class Headwear { Hair, HardHat, Cap };

    glm::vec3 shirt{0.8f, 0.25f, 0.2f};
    glm::vec3 trousers{0.2f, 0.24f, 0.38f};
    glm::vec3 skin{0.87f, 0.69f, 0.55f};
    glm::vec3 hair{0.26f, 0.17f, 0.1f};
    glm::vec3 headwearColor{1.0f, 0.82f, 0.1f};
    Headwear headwear = Headwear::Hair;
    bool reflectiveStripes = false;  // a worker's vest
    float height = 1.75f;
};

// Builds the people of the stages out of boxes: passengers, guards and the pump attendant. A figure
// stands on its object's origin facing +Z; its legs and arms hang from pivots that a LegSwing
// swings as it walks.
class PersonFigure {
public:
    // A standing figure named `name` under `parent` (the world's root when null), with its LegSwing.
    static engine::GameObject& Build(engine::World& world, const std::string& name, const PersonLook& look,
                                     engine::GameObject* parent = nullptr);
};

}  // namespace trailbus
