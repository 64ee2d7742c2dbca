/*
 * Replaces the walker's path on activation; if the flag, spline, bus or security path is missing,
 * the existing path stays.
 */
#include "game/vehicle/ManageSpline.h"

#include "game/level/GameObjectsContainer.h"
#include "game/vehicle/VehicleProperties.h"

namespace trailbus {

void ManageSpline::OnEnable() {
    if (!isSecurity || !spline) return;
    GameObjectsContainer* container = GameObjectsContainer::Instance;
    VehicleProperties* bus = container ? container->vehicleProp.Get() : nullptr;
    if (bus && bus->SecurityCheckerPoint) spline->pathContainer = bus->SecurityCheckerPoint;
}

}  // namespace trailbus
