/*
 * Switches a vehicle's lamps and their on-screen counterparts. ManageBlinkers puts everything out,
 * stops the running blink coroutine and starts at most one new one, so two never flip the same
 * lamps. Each coroutine toggles its lamp and copies the new state to the indicator.
 */
#include "engine/vehicle/VehicleVisualEffects.h"

namespace engine {

// Static, so all vehicles share one pair of indicators, and a ManageBlinkers call on any of them
// puts both out.
Ref<GameObject> VehicleVisualEffects::LeftBlinkerUI;
Ref<GameObject> VehicleVisualEffects::RightBlinkerUI;

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Flips `lamp` and returns whether it is lit now; a missing lamp counts as one that was dark.
bool Flip(const Ref<GameObject>& lamp) {
    const bool lit = !(lamp && lamp->ActiveSelf());
    SetShown(lamp, lit);
    return lit;
}

}  // namespace

void VehicleVisualEffects::ManageBlinkers(int direction, bool hazard) {
    SetShown(leftBlinker, false);
    SetShown(rightBlinker, false);
    SetShown(LeftBlinkerUI, false);
    SetShown(RightBlinkerUI, false);
    StopCoroutine(blinking_);
    blinking_ = {};
    if (!gameObject().ActiveInHierarchy()) return;  // a vehicle out of play keeps its lamps out
    // Hazard wins over direction; with hazard off, a direction other than -1 or 1 leaves the
    // blinkers dark.
    if (hazard) {
        blinking_ = StartCoroutine(ParkingBlinker());
    } else if (direction == -1) {
        blinking_ = StartCoroutine(LeftBlinker());
    } else if (direction == 1) {
        blinking_ = StartCoroutine(RightBlinker());
    }
}

void VehicleVisualEffects::ManageBean(bool on) {
    SetShown(spot, on);
}

Routine VehicleVisualEffects::LeftBlinker() {
    while (true) {
        // The lamps were just put out, so the first pass lights them without delay.
        SetShown(LeftBlinkerUI, Flip(leftBlinker));
        co_await WaitForSeconds(kBlinkSeconds);
    }
}

Routine VehicleVisualEffects::RightBlinker() {
    while (true) {
        SetShown(RightBlinkerUI, Flip(rightBlinker));
        co_await WaitForSeconds(kBlinkSeconds);
    }
}

Routine VehicleVisualEffects::ParkingBlinker() {
    while (true) {
        // Both sides start dark and flip in the same pass, which keeps them in step.
        SetShown(LeftBlinkerUI, Flip(leftBlinker));
        SetShown(RightBlinkerUI, Flip(rightBlinker));
        co_await WaitForSeconds(kBlinkSeconds);
    }
}

}  // namespace engine
