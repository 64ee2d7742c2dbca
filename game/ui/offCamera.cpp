/*
 * Deactivates the object that owns the component, on request.
 */
#include "game/ui/offCamera.h"

#include "engine/core/GameObject.h"

namespace trailbus {

void offCamera::offCameraNow() {
    gameObject().SetActive(false);
}

}  // namespace trailbus
