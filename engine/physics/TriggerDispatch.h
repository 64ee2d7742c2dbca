#pragma once

namespace engine {

class Collider;
class GameObject;

// Hands one trigger event to the components that hear it: every active, enabled component on the
// collider's object and, when the collider belongs to a body on another object, on the body's object.
class TriggerDispatch {
public:
    enum class Phase { Enter, Stay, Exit };

    // `first` hears about `second`, then `second` about `first`.
    static void SendBoth(Phase phase, Collider& first, Collider& second);

private:
    static void Send(Phase phase, Collider& self, Collider& other);
    static void SendToObject(Phase phase, GameObject& object, Collider& other);
};

}  // namespace engine
