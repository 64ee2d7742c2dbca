/*
 * Routes SDL events to the world's input state and to the pointer router that presses widgets.
 * Handle runs per event and updates two records kept here, the held keys and the summed mouse
 * motion; BeginFrame then turns both into axis values, merging the keys with the controllers'
 * state. Events that are not keyboard, mouse or touch go on to the controller reader.
 */
#include "engine/backends/desktop/input/DesktopInput.h"

#include "engine/backends/desktop/input/KeyMap.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Ten reference pixels of motion make 1.0 on a mouse axis.
constexpr float kMouseAxisPerPixel = 0.1f;

std::optional<PointerButton> PointerButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return PointerButton::Left;
        case SDL_BUTTON_RIGHT:
            return PointerButton::Right;
        case SDL_BUTTON_MIDDLE:
            return PointerButton::Middle;
        default:
            return std::nullopt;
    }
}

// SDL reports finger positions as fractions from 0 to 1, so they scale straight to the reference
// canvas without the UiScreenMap: (0.5, 0.5) becomes its middle.
glm::vec2 FingerPoint(const SDL_TouchFingerEvent& finger) {
    return glm::vec2(finger.x, finger.y) * Canvas::kReferenceSize;
}

}  // namespace

void DesktopInput::Handle(const SDL_Event& event, const UiScreenMap& map) {
    Input& input = world_.input();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat would report a held key as pressed again.
            if (event.key.repeat) break;
            if (std::optional<Key> key = KeyMap::FromScancode(event.key.keysym.scancode))
                SetKey(*key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as touches
            const glm::vec2 point =
                map.ToReference({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            // Summed, since several motion events can arrive before the next BeginFrame.
            pointerMotion_ += map.ToReference(
                {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)});
            input.SetPointerPosition(point);
            router_.Move(kMousePointer, point);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const std::optional<PointerButton> button = PointerButtonOf(event.button.button);
            if (!button) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const glm::vec2 point =
                map.ToReference({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            input.SetPointerPosition(point);
            input.SetPointerButton(*button, down);
            // Right and middle buttons reach the input state but press no widgets.
            if (*button != PointerButton::Left) break;
            if (down) {
                router_.Down(kMousePointer, point);
            } else {
                router_.Up(kMousePointer, point);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            router_.Scroll(input.pointerPosition(), static_cast<float>(event.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Keeping the low 31 bits makes the id non-negative, so no finger can be taken for
            // kMousePointer (-1).
            const int finger = static_cast<int>(event.tfinger.fingerId & 0x7FFFFFFF);
            const glm::vec2 point = FingerPoint(event.tfinger);
            if (event.type == SDL_FINGERUP) {
                input.EndTouch(finger);
                router_.Up(finger, point);
            } else {
                input.SetTouch(finger, point);
                if (event.type == SDL_FINGERDOWN) {
                    router_.Down(finger, point);
                } else {
                    router_.Move(finger, point);
                }
            }
            break;
        }
        default:
            controllers_.Handle(event, input);
            break;
    }
}

void DesktopInput::BeginFrame() {
    Input& input = world_.input();
    input.SetAxis(kAxisMouseX, pointerMotion_.x * kMouseAxisPerPixel);
    // SDL's y grows downwards while this axis counts up as positive, hence the minus.
    input.SetAxis(kAxisMouseY, -pointerMotion_.y * kMouseAxisPerPixel);
    // Cleared after use so that motion counts in one frame only; a still mouse then writes 0.
    pointerMotion_ = glm::vec2(0.0f);
    axes_.Apply(input, KeyboardIntent(), controllers_.Read());
}

void DesktopInput::ReleaseAll() {
    for (size_t i = 0; i < held_.size(); ++i) {
        // SetKey clears held_ as well as the input state, so the next BeginFrame sees no driving
        // keys.
        if (held_[i]) SetKey(static_cast<Key>(i), false);
    }
    router_.ReleaseAll();
}

void DesktopInput::SetKey(Key key, bool down) {
    held_[static_cast<size_t>(key)] = down;
    world_.input().SetKey(key, down);
}

DriveIntent DesktopInput::KeyboardIntent() const {
    DriveIntent intent;
    intent.throttle = Held(Key::W) || Held(Key::UpArrow) ? 1.0f : 0.0f;
    intent.brake = Held(Key::S) || Held(Key::DownArrow) ? 1.0f : 0.0f;
    // Opposite keys cancel: with A and D both held this is 1 - 1 = 0.
    intent.steer = (Held(Key::D) || Held(Key::RightArrow) ? 1.0f : 0.0f) -
                   (Held(Key::A) || Held(Key::LeftArrow) ? 1.0f : 0.0f);
    intent.handbrake = Held(Key::Space) ? 1.0f : 0.0f;
    intent.cameraChange = Held(Key::C);
    return intent;
}

}  // namespace engine
