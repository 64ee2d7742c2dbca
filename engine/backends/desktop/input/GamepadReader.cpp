/*
 * Keeps a list of open SDL controllers and reads their driving state on demand. Handle adds and
 * removes entries as devices come and go, so Read, which polls the entries, depends on those
 * events being passed in. The reader owns the handles and closes them on removal or in the
 * destructor.
 */
#include "engine/backends/desktop/input/GamepadReader.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kStickDeadZone = 0.18f;

// Sticks give about -1..1, triggers 0..1. The raw minimum of -32768 falls just below -1, which
// Stick's clamp absorbs.
float Axis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
}

// Below the dead zone the stick reads 0; beyond it the travel is stretched back to the full range.
float Stick(float value) {
    const float magnitude = std::abs(value);
    // A reading of 0.59 becomes (0.59 - 0.18) / 0.82 = 0.5, so steering starts from 0 at the edge
    // of the zone instead of jumping to 0.18.
    if (magnitude < kStickDeadZone) return 0.0f;
    return std::copysign(std::min(1.0f, (magnitude - kStickDeadZone) / (1.0f - kStickDeadZone)), value);
}

float Stronger(float a, float b) {
    return std::abs(a) >= std::abs(b) ? a : b;
}

}  // namespace

GamepadReader::~GamepadReader() {
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
}

void GamepadReader::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // On arrival `which` is a device index; on removal it is an instance id, hence the
            // different lookup below.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
                controllers_.push_back(controller);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* controller) {
                const bool gone =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == event.cdevice.which;
                // Closed before the entry is erased, as the list holds the handle needed for it.
                if (gone) SDL_GameControllerClose(controller);
                return gone;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START ||
                event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
                input.SetKey(Key::Escape, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

DriveIntent GamepadReader::Read() const {
    DriveIntent intent;
    for (SDL_GameController* controller : controllers_) {
        intent.steer = Stronger(intent.steer, Stick(Axis(controller, SDL_CONTROLLER_AXIS_LEFTX)));
        intent.throttle = std::max(intent.throttle, Axis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        intent.brake = std::max(intent.brake, Axis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_A)) intent.handbrake = 1.0f;
        if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_Y)) intent.cameraChange = true;
    }
    return intent;
}

}  // namespace engine
