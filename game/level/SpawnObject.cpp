/*
 * Copies a template under this object and zeroes the copy's local pose, so it sits exactly on its
 * parent. Without a template component nothing is spawned.
 */
#include "game/level/SpawnObject.h"

#include "engine/core/ObjectTemplate.h"

namespace trailbus {

void SpawnObject::Start() {
    if (!objToSpawn || !objToSpawn->GetComponent<engine::ObjectTemplate>()) return;
    engine::GameObject& copy = engine::ObjectTemplate::Instantiate(*objToSpawn, transform().position(),
                                                                   transform().rotation(), &gameObject());
    copy.transform.SetLocalPosition(glm::vec3(0.0f));
    copy.transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace trailbus
