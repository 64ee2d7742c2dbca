#pragma once

#include <glm/vec3.hpp>

#include <string>

namespace trailbus {

enum class PassengerKind { Civilian, ConstructionWorker };

// The look and pace of one kind of person waiting at the bus stops.
struct PassengerDefinition {
    std::string name;
    PassengerKind kind = PassengerKind::Civilian;
    glm::vec3 shirt{0.8f, 0.25f, 0.2f};  // RGB 0..1; a construction worker's vest
    glm::vec3 trousers{0.2f, 0.24f, 0.38f};
    glm::vec3 skin{0.87f, 0.69f, 0.55f};
    glm::vec3 hair{0.26f, 0.17f, 0.1f};  // a construction worker wears a hard hat over it
    float height = 1.75f;                // metres
    float walkingSpeed = 1.4f;           // metres per second
};

}  // namespace trailbus
