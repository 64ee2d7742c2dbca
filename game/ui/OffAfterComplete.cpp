/*
 * Deactivates the whole object it sits on; nothing here switches it on again.
 */
#include "game/ui/OffAfterComplete.h"

#include "engine/core/GameObject.h"

namespace trailbus {

void OffAfterComplete::UpdateOff() {
    gameObject().SetActive(false);
}

}  // namespace trailbus
