#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace trailbus {

class UiFactory;

// The bus's dashboard in the level HUD: the speedometer, the indicator, hazard, seat-belt, beam and
// horn buttons and the lamps' icons, laid along the bottom between the steering and the pedals.
class DashboardBuilder {
public:
    // The controller goes on an object of its own under `canvas`, so that the switches keep their
    // state while a panel hides the driving controls; the dashboard is drawn under `controls`.
    static void Build(UiFactory& widgets, engine::GameObject& canvas, engine::GameObject& controls);
};

}  // namespace trailbus
