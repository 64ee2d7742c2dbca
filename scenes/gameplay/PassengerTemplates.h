#pragma once

#include "definitions/PassengerDefinition.h"
#include "scenes/gameplay/PersonFigure.h"

#include <vector>

namespace engine {
class World;
}

namespace trailbus {

class GameObjectsContainer;

// Makes the registry's passenger templates, from which the bus stops make the people who wait, board
// and leave: one civilian template per civilian of the content, and the construction worker.
class PassengerTemplates {
public:
    static void Build(engine::World& world, GameObjectsContainer& container,
                      const std::vector<PassengerDefinition>& civilians, const PassengerDefinition& worker);
    static PersonLook LookOf(const PassengerDefinition& passenger);
};

}  // namespace trailbus
