/*
 * Binds this handler to the GameLink3Utils cache and to a check flag shared by all objects of the
 * class, not by other handler classes.
 */
#include "services/crosspromo/GameLink3Handler.h"

#include "engine/core/RunFlag.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "services/crosspromo/GameLink3Utils.h"

namespace trailbus {

engine::RunFlag GameLink3Handler::_updatesChecked;

PromoCacheFiles GameLink3Handler::Files() const {
    return GameLink3Utils(world().device().persistentDataPath);
}

engine::RunFlag& GameLink3Handler::UpdatesChecked() {
    return _updatesChecked;
}

}  // namespace trailbus
