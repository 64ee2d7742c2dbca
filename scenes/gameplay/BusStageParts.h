#pragma once

#include "definitions/BusDefinition.h"
#include "scenes/gameplay/PersonFigure.h"

#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

// The parts of a bus that the stages show: the door that slides open at the stops and the
// passengers seen seated in its side windows.
class BusStageParts {
public:
    // A door leaf under `door` (the bus's DoorAnimated, with its Animator), over the body's doorway,
    // that slides back along the side while the animator's "open" is set.
    static void DoorLeaf(engine::World& world, engine::GameObject& door, const BusDefinition& bus);
    // People in the side windows under `group` (a seated-passenger group of the bus), dressed in
    // turn as `looks` says.
    static void WindowPassengers(engine::World& world, engine::GameObject& group, const BusDefinition& bus,
                                 const std::vector<PersonLook>& looks);
};

}  // namespace trailbus
