#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

// The lamps of a vehicle: the left and right indicator lamps, which also blink together as hazard
// lights, and the head-light beam. A lamp is lit while its object is shown. The dashboard icons put
// into the two static slots blink with the lamps.
class VehicleVisualEffects : public Component {
public:
    static constexpr float kBlinkSeconds = 0.5f;  // scaled seconds a lamp stays lit, and then dark

    // The icons of the dashboard in use; whichever vehicle blinks shows its lamps' state on them.
    static Ref<GameObject> LeftBlinkerUI;
    static Ref<GameObject> RightBlinkerUI;

    Ref<GameObject> leftBlinker;
    Ref<GameObject> rightBlinker;
    Ref<GameObject> spot;  // the head-light beam

    // Puts every lamp and icon out, then blinks both sides for `hazard`, else the left side for -1
    // or the right for 1; any other direction leaves them out. A blinking lamp lights at once.
    void ManageBlinkers(int direction, bool hazard);
    // Shows or hides the beam.
    void ManageBean(bool on);

private:
    Routine LeftBlinker();
    Routine RightBlinker();
    Routine ParkingBlinker();

    RoutineHandle blinking_;
};

}  // namespace engine
