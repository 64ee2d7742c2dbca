/*
 * Gives this icon link its own cache files and its own once-per-run check flag, so its server
 * check does not depend on the other handlers.
 */
#include "services/crosspromo/GameLink2Handler.h"

#include "engine/core/RunFlag.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "services/crosspromo/GameLink2Utils.h"

namespace trailbus {

engine::RunFlag GameLink2Handler::_updatesChecked;

PromoCacheFiles GameLink2Handler::Files() const {
    return GameLink2Utils(world().device().persistentDataPath);
}

engine::RunFlag& GameLink2Handler::UpdatesChecked() {
    return _updatesChecked;
}

}  // namespace trailbus
