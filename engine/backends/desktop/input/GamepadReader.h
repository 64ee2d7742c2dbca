#pragma once

#include "engine/backends/desktop/input/DriveIntent.h"

#include <SDL.h>

#include <vector>

namespace engine {

class Input;

// The game controllers plugged in, through SDL's game-controller mapping: the left stick steers,
// the right trigger drives, the left trigger brakes, A holds the handbrake, Y changes the camera,
// and Start or Back press Escape (pause).
class GamepadReader {
public:
    GamepadReader() = default;
    ~GamepadReader();
    GamepadReader(const GamepadReader&) = delete;
    GamepadReader& operator=(const GamepadReader&) = delete;

    // Controllers arriving and leaving, and their menu buttons.
    void Handle(const SDL_Event& event, Input& input);
    // The driving all open controllers ask for together; the stronger one wins per axis.
    DriveIntent Read() const;

private:
    std::vector<SDL_GameController*> controllers_;
};

}  // namespace engine
