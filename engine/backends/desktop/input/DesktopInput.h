#pragma once

#include "engine/backends/desktop/input/DriveAxes.h"
#include "engine/backends/desktop/input/GamepadReader.h"
#include "engine/backends/desktop/ui/UiPointerRouter.h"
#include "engine/backends/desktop/ui/UiScreenMap.h"
#include "engine/input/Key.h"

#include <SDL.h>

#include <array>

namespace engine {

class World;

// SDL's keyboard, mouse, touch and controller events turned into the world's input layer and UI:
// keys by position, W/S or the arrows to drive and brake, A/D or the arrows to steer, Space for the
// handbrake, C to change the camera, Escape; the mouse as the pointer ("Mouse X"/"Mouse Y" are its
// motion in tenths of reference pixels, up positive) and fingers as touches, both pressing widgets.
class DesktopInput {
public:
    static constexpr int kMousePointer = -1;  // fingers use their own ids

    explicit DesktopInput(World& world) : world_(world), router_(world) {}

    void Handle(const SDL_Event& event, const UiScreenMap& map);
    // Writes the frame's pointer motion and driving; called just before the world runs its frame.
    void BeginFrame();
    // Lets go of every key and widget, as when the window loses focus.
    void ReleaseAll();

private:
    void SetKey(Key key, bool down);
    DriveIntent KeyboardIntent() const;
    bool Held(Key key) const { return held_[static_cast<size_t>(key)]; }

    World& world_;
    UiPointerRouter router_;
    DriveAxes axes_;
    GamepadReader controllers_;
    std::array<bool, kKeyCount> held_{};
    glm::vec2 pointerMotion_{0.0f};
};

}  // namespace engine
