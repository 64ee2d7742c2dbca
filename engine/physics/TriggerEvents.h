#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

#include <string>

namespace engine {

class Collider;

// Turns a trigger volume's contacts into scene events, for the colliders of bodies (or objects)
// tagged `tag`, so a scene can wire what a volume does without a component of its own.
class TriggerEvents : public Component {
public:
    std::string tag = "Player";
    SceneEvent<> onEnter;
    SceneEvent<> onExit;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool Tagged(const Collider& other) const;
};

}  // namespace engine
