#pragma once

namespace engine {

// One button's held state and the edges it went through this frame. Going down and up again
// within one frame reports both edges.
class ButtonEdges {
public:
    // An edge only when the state changes.
    void Set(bool down) {
        if (down == held_) return;
        held_ = down;
        (down ? wentDown_ : wentUp_) = true;
    }
    bool held() const { return held_; }
    bool wentDown() const { return wentDown_; }
    bool wentUp() const { return wentUp_; }
    void EndFrame() { wentDown_ = wentUp_ = false; }

private:
    bool held_ = false;
    bool wentDown_ = false;
    bool wentUp_ = false;
};

}  // namespace engine
