/*
 * Connects this handler to its cache files and to a static check flag, so several objects of the
 * class share one record of the server check.
 */
#include "services/crosspromo/NativeAdsHandler.h"

#include "engine/core/RunFlag.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "services/crosspromo/NativeAdsUtils.h"

namespace trailbus {

engine::RunFlag NativeAdsHandler::_updatesChecked;

PromoCacheFiles NativeAdsHandler::Files() const {
    return NativeAdsUtils(world().device().persistentDataPath);
}

engine::RunFlag& NativeAdsHandler::UpdatesChecked() {
    return _updatesChecked;
}

}  // namespace trailbus
