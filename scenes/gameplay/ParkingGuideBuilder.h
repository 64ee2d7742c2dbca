#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace trailbus {

class ParkingGuide;
class UiFactory;

// Makes the HUD's parking guide beside the stop gauge, under `layer`: a dark card with the plan of
// the bay and the bus over the hint. Hidden until the bus touches a bay.
class ParkingGuideBuilder {
public:
    static ParkingGuide& Build(UiFactory& widgets, engine::GameObject& layer);
};

}  // namespace trailbus
