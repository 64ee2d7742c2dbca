#pragma once

#include "definitions/BusDefinition.h"

#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// What the garage screen needs of the 3D set.
struct GarageSet {
    engine::GameObject* environment = nullptr;  // the whole set, shown behind the menu and the garage
    engine::GameObject* carPos = nullptr;       // where the bus on show stands, on the turntable
    engine::GameObject* confetti = nullptr;     // in front of the camera
    std::vector<engine::GameObject*> buses;     // a hidden model per bus, in garage order
};

// The garage behind the menu: a yard at dusk with a turntable that turns the bus on show, its
// camera and light, and a model of every bus (body and wheels, no physics).
class GarageSetBuilder {
public:
    static GarageSet Build(engine::World& world, const std::vector<BusDefinition>& buses);

private:
    static void BuildYard(engine::World& world, engine::GameObject& set);
    static engine::GameObject& BuildModel(engine::World& world, engine::GameObject& parent,
                                          const BusDefinition& bus);
};

}  // namespace trailbus
