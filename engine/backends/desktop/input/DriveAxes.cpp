/*
 * Merges what keyboard and controller ask for and passes on just the differences from the last
 * merged state, kept in written_. That record must change together with the input layer, or a
 * later change would go unnoticed.
 */
#include "engine/backends/desktop/input/DriveAxes.h"

#include "engine/input/Input.h"

#include <cmath>
#include <string_view>

namespace engine {
namespace {

// Compares by size but returns the signed value: -1 beats 0.4. A tie goes to a, the keyboard in
// Apply.
float Stronger(float a, float b) {
    return std::abs(a) >= std::abs(b) ? a : b;
}

void WriteIfChanged(Input& input, std::string_view axis, float value, float before) {
    if (value != before) input.SetAxis(axis, value);
}

}  // namespace

void DriveAxes::Apply(Input& input, const DriveIntent& keyboard, const DriveIntent& controller) {
    DriveIntent now;
    now.throttle = Stronger(keyboard.throttle, controller.throttle);
    now.brake = Stronger(keyboard.brake, controller.brake);
    now.steer = Stronger(keyboard.steer, controller.steer);
    now.handbrake = Stronger(keyboard.handbrake, controller.handbrake);
    now.cameraChange = keyboard.cameraChange || controller.cameraChange;
    if (now == written_) return;

    WriteIfChanged(input, kAxisThrottle, now.throttle, written_.throttle);
    WriteIfChanged(input, kAxisBrake, now.brake, written_.brake);
    // Compared by its own difference: pressing throttle and brake fully together from rest leaves
    // it at 0, so it is not written.
    WriteIfChanged(input, kAxisVertical, now.throttle - now.brake, written_.throttle - written_.brake);
    WriteIfChanged(input, kAxisSteer, now.steer, written_.steer);
    WriteIfChanged(input, kAxisHorizontal, now.steer, written_.steer);
    WriteIfChanged(input, kAxisHandbrake, now.handbrake, written_.handbrake);
    if (now.cameraChange != written_.cameraChange) input.SetButton(kButtonCameraChange, now.cameraChange);
    written_ = now;
}

}  // namespace engine
