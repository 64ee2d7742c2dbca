#pragma once

#include "engine/input/ButtonEdges.h"
#include "engine/input/Key.h"
#include "engine/input/PointerButton.h"
#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Names of the virtual axes and buttons the game reads.
inline constexpr std::string_view kAxisHorizontal = "Horizontal";
inline constexpr std::string_view kAxisVertical = "Vertical";
inline constexpr std::string_view kAxisMouseX = "Mouse X";
inline constexpr std::string_view kAxisMouseY = "Mouse Y";
inline constexpr std::string_view kAxisThrottle = "Throttle";
inline constexpr std::string_view kAxisBrake = "Brake";
inline constexpr std::string_view kAxisSteer = "Steer";
inline constexpr std::string_view kAxisHandbrake = "Handbrake";
inline constexpr std::string_view kButtonCameraChange = "CameraChange";

// Virtual axes and buttons, keys, pointer and touches of one world. The backend (or a script, or a
// scenario) sets them; game code reads them. Edges ("down", "up", touch Began/Ended) are seen from
// when they are set until the end of that frame, so a change made between frames is seen by the
// whole of the next frame and by no later one.
class Input {
public:
    // 0 for an axis never set. "Mouse X" and "Mouse Y" are this frame's pointer movement and go
    // back to 0 at the end of the frame.
    float GetAxis(std::string_view name) const;
    // Clamps "Throttle", "Brake" and "Handbrake" to 0..1, "Mouse X"/"Mouse Y" not at all and every
    // other axis to -1..1. A value stays until it is set again.
    void SetAxis(std::string_view name, float value);

    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    void SetButton(std::string_view name, bool down);

    bool GetKey(Key key) const { return !withheld_ && Keys(key).held(); }
    bool GetKeyDown(Key key) const { return !withheld_ && Keys(key).wentDown(); }
    bool GetKeyUp(Key key) const { return !withheld_ && Keys(key).wentUp(); }
    void SetKey(Key key, bool down);

    // Reference pixels (the 1280x720 layout), top-left origin.
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    void SetPointerPosition(glm::vec2 position) { pointerPosition_ = position; }
    bool GetPointerButton(PointerButton button) const { return !withheld_ && Pointer(button).held(); }
    bool GetPointerButtonDown(PointerButton button) const { return !withheld_ && Pointer(button).wentDown(); }
    bool GetPointerButtonUp(PointerButton button) const { return !withheld_ && Pointer(button).wentUp(); }
    void SetPointerButton(PointerButton button, bool down);

    // In the order the fingers went down.
    const std::vector<Touch>& touches() const;
    int touchCount() const { return static_cast<int>(touches().size()); }
    // Puts a finger down (Began) or moves one that is down (Moved); reference pixels.
    void SetTouch(int fingerId, glm::vec2 position);
    // The finger leaves: the touch reads Ended (or Canceled) to the end of the frame, then is gone.
    // A finger that is not down is ignored.
    void EndTouch(int fingerId, bool canceled = false);

    // While withheld the game reads every axis, button, key, pointer button and touch as let go,
    // with no edges; what the devices do meanwhile is still kept. When it ends, what happened
    // meanwhile is forgotten: a key held throughout reads held again, but goes down only when
    // pressed afresh. The pointer's position is never withheld.
    void SetWithheld(bool withheld);
    bool withheld() const { return withheld_; }

    // Forgets what went down or up this frame; called by the world at the end of the frame.
    void EndFrame();

private:
    const ButtonEdges& Keys(Key key) const;
    const ButtonEdges& Pointer(PointerButton button) const;
    const ButtonEdges* FindButton(std::string_view name) const;

    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, ButtonEdges, std::less<>> buttons_;
    std::array<ButtonEdges, kKeyCount> keys_{};
    std::array<ButtonEdges, kPointerButtonCount> pointerButtons_{};
    glm::vec2 pointerPosition_{0.0f};
    std::vector<Touch> touches_;
    bool withheld_ = false;
};

}  // namespace engine
