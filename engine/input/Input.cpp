/*
 * Holds the current input state: axes, named buttons, keys, pointer buttons and touches. Setters
 * record changes as they come, and readers see them until EndFrame clears the edges, drops lifted
 * touches and zeroes the mouse axes; held states and other axes carry over. While input is
 * withheld, axes, named buttons and touches read as idle, but setters go on recording.
 */
#include "engine/input/Input.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace engine {
namespace {

bool IsMouseAxis(std::string_view name) {
    return name == kAxisMouseX || name == kAxisMouseY;
}

bool IsPedalAxis(std::string_view name) {
    return name == kAxisThrottle || name == kAxisBrake || name == kAxisHandbrake;
}

}  // namespace

float Input::GetAxis(std::string_view name) const {
    if (withheld_) return 0.0f;
    auto found = axes_.find(name);
    return found == axes_.end() ? 0.0f : found->second;
}

void Input::SetAxis(std::string_view name, float value) {
    if (IsPedalAxis(name)) {
        // Pedals have no negative side, so -0.5 becomes 0 here but stays -0.5 on an ordinary axis.
        // Mouse axes pass unclamped.
        value = std::clamp(value, 0.0f, 1.0f);
    } else if (!IsMouseAxis(name)) {
        value = std::clamp(value, -1.0f, 1.0f);
    }
    auto found = axes_.find(name);
    if (found == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        found->second = value;
    }
}

// Null for a name that was never set; the getters treat that as a button at rest, and asking adds
// no entry.
const ButtonEdges* Input::FindButton(std::string_view name) const {
    auto found = buttons_.find(name);
    return found == buttons_.end() ? nullptr : &found->second;
}

bool Input::GetButton(std::string_view name) const {
    const ButtonEdges* button = withheld_ ? nullptr : FindButton(name);
    return button && button->held();
}

bool Input::GetButtonDown(std::string_view name) const {
    const ButtonEdges* button = withheld_ ? nullptr : FindButton(name);
    return button && button->wentDown();
}

bool Input::GetButtonUp(std::string_view name) const {
    const ButtonEdges* button = withheld_ ? nullptr : FindButton(name);
    return button && button->wentUp();
}

void Input::SetButton(std::string_view name, bool down) {
    auto found = buttons_.find(name);
    if (found == buttons_.end()) found = buttons_.emplace(std::string(name), ButtonEdges{}).first;
    found->second.Set(down);
}

// Not subject to withholding, unlike GetButton: keys and pointer buttons report their recorded
// state even then.
const ButtonEdges& Input::Keys(Key key) const {
    TB_CHECK(key < Key::Count, "Key::Count is not a key");
    return keys_[static_cast<size_t>(key)];
}

void Input::SetKey(Key key, bool down) {
    TB_CHECK(key < Key::Count, "Key::Count is not a key");
    keys_[static_cast<size_t>(key)].Set(down);
}

const ButtonEdges& Input::Pointer(PointerButton button) const {
    TB_CHECK(button < PointerButton::Count, "PointerButton::Count is not a button");
    return pointerButtons_[static_cast<size_t>(button)];
}

void Input::SetPointerButton(PointerButton button, bool down) {
    TB_CHECK(button < PointerButton::Count, "PointerButton::Count is not a button");
    pointerButtons_[static_cast<size_t>(button)].Set(down);
}

const std::vector<Touch>& Input::touches() const {
    // The result is a reference, so the empty list needs to outlive the call.
    static const std::vector<Touch> kNone;
    return withheld_ ? kNone : touches_;
}

// A finger has one entry, found by its id. Began holds for the rest of the frame even if the
// finger moves, so a reader cannot miss the start of a touch.
void Input::SetTouch(int fingerId, glm::vec2 position) {
    auto touch = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.fingerId == fingerId; });
    if (touch == touches_.end()) {
        touches_.push_back({fingerId, position, TouchPhase::Began});
        return;
    }
    // A finger that lifts and lands again before EndFrame reuses its entry, which starts over as
    // Began.
    const bool lifted = touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
    if (lifted) {
        touch->phase = TouchPhase::Began;
    } else if (touch->phase != TouchPhase::Began && position != touch->position) {
        touch->phase = TouchPhase::Moved;
    }
    touch->position = position;
}

void Input::EndTouch(int fingerId, bool canceled) {
    for (Touch& touch : touches_) {
        // The first ending stands: a cancel after a lift in the same frame leaves Ended.
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended &&
            touch.phase != TouchPhase::Canceled)
            touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    }
}

void Input::SetWithheld(bool withheld) {
    // Edges recorded so far this frame are dropped on release, so a press made while withheld does
    // not show up as a fresh one. A button still down then reads as held, without a down edge.
    if (withheld_ && !withheld) EndFrame();
    withheld_ = withheld;
}

void Input::EndFrame() {
    for (auto& [name, button] : buttons_) button.EndFrame();
    for (ButtonEdges& key : keys_) key.EndFrame();
    for (ButtonEdges& button : pointerButtons_) button.EndFrame();
    // Lifted touches stay listed until here so that readers can see their last phase. They have to
    // go before the loop below, which would turn them into resting fingers.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) touch.phase = TouchPhase::Stationary;
    // Mouse axes carry motion for one frame; without the reset, a mouse that stopped would seem to
    // keep moving.
    for (std::string_view mouseAxis : {kAxisMouseX, kAxisMouseY}) {
        if (auto found = axes_.find(mouseAxis); found != axes_.end()) found->second = 0.0f;
    }
}

}  // namespace engine
