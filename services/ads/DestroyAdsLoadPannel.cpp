/*
 * Schedules the destruction of its own object as soon as it is enabled.
 */
#include "services/ads/DestroyAdsLoadPannel.h"

#include "engine/core/World.h"

namespace trailbus {

void DestroyAdsLoadPannel::OnEnable() {
    world().Destroy(gameObject(), 0.3f);
}

}  // namespace trailbus
