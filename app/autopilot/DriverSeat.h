#pragma once

#include "app/autopilot/PathDriver.h"

#include <optional>

namespace engine {
class GameObject;
class Input;
}  // namespace engine

namespace app {

// Where the autopilot sits: it reads the bus as a driver knows it and works the same four driving
// inputs of the input layer that the keyboard, a controller or the on-screen pedals work. It never
// touches the bus's body.
class DriverSeat {
public:
    // The bus's pose, speed and steering geometry; none for an object without the vehicle kit.
    static std::optional<BusState> Read(const engine::GameObject& bus);
    // The bus body's length, metres.
    static float Length(const engine::GameObject& bus);

    static void Press(engine::Input& input, const DriveCommand& command);
    // Lets go of every pedal and of the wheel.
    static void Release(engine::Input& input);
};

}  // namespace app
