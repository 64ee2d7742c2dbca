#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>

namespace engine {

class GameObject;
class World;

// Makes fresh copies of one kind of object. The engine has no copying of live objects, so a template
// object carries the function that builds a new one as the scene builder describes it; the template
// itself is left as it is (usually inactive, out of sight).
class ObjectTemplate : public Component {
public:
    // Builds a new object, with its children and components, at the world's root.
    std::function<GameObject&(World&)> build;

    // A new object of `original`'s kind at the world `position` and `rotation`, under `parent`.
    // `original` must carry an ObjectTemplate with a builder.
    static GameObject& Instantiate(const GameObject& original, const glm::vec3& position,
                                   const glm::quat& rotation, GameObject* parent = nullptr);
};

}  // namespace engine
