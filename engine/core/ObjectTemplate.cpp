/*
 * Makes a new object by running the builder stored on a template object, then parents and places
 * it.
 */
#include "engine/core/ObjectTemplate.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

GameObject& ObjectTemplate::Instantiate(const GameObject& original, const glm::vec3& position,
                                        const glm::quat& rotation, GameObject* parent) {
    const auto* source = original.GetComponent<ObjectTemplate>();
    TB_CHECK(source && source->build,
             "Instantiate needs an object carrying an ObjectTemplate with a builder");
    GameObject& copy = source->build(original.world());
    // The parent is set first, so the world pose applied next is not altered by it.
    copy.SetParent(parent, false);
    copy.transform.SetPositionAndRotation(position, rotation);
    return copy;
}

}  // namespace engine
