#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleVisualEffects.h"

#include <vector>

namespace trailbus {

// The bus's on-screen dashboard: the speedometer and the switches of the indicators, the hazard
// lights, the seat belt, the head-light beam and the horn. It keeps the switches' state; the lamps
// are the bus's own and blink the dashboard's indicator icons with them.
class DashboardController : public engine::Component {
public:
    int blinkerDirection = 0;  // 0 none, -1 left, 1 right
    bool IsParking = false;    // hazard lights on
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::GameObject> LeftBlinker;  // the indicator icons
    engine::Ref<engine::GameObject> RightBlinker;
    engine::Ref<engine::GameObject> Beam;      // shown while the beam is on
    engine::Ref<engine::GameObject> SeatBelt;  // shown while the belt is fastened
    engine::AudioClipPtr seatClip;
    std::vector<engine::AudioClipPtr> honkClips;
    engine::Ref<engine::VehicleController> vehicleController;  // the bus in play's, taken at start
    engine::Ref<engine::VehicleVisualEffects> visualEffects;
    engine::Ref<engine::AudioSource> audioSource;  // the dashboard's own

    // The figure the speedometer shows for a signed speed in m/s: km/h, doubled while going forward.
    static int SpeedFigure(float metresPerSecond);

    void Start() override;
    void Update() override;
    // Puts the indicators and hazard lights out, so none blinks on after the dashboard is gone.
    void OnDisable() override;

    // Bound to the dashboard's buttons.
    // -1 left, 1 right; the side already blinking goes out. Clears the hazard lights.
    void SetDirection(int dir);
    // Clears the indicator.
    void ToggleParking();
    void ToggleSeatBelt();
    void Honk();
    void ToggleBeam();
    // Tells the bus's lamps the current indicator and hazard state again.
    void ManageAllBlinkers();

private:
    void ShowSpeed(int figure);
    void PlayOnce(const engine::AudioClipPtr& clip);

    int shownFigure_ = -1;
};

}  // namespace trailbus
