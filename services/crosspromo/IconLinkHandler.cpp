/*
 * Supplies the two things the shared promotion code asks of this class: where its cache lives and
 * whether its server check was made.
 */
#include "services/crosspromo/IconLinkHandler.h"

#include "engine/core/RunFlag.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "services/crosspromo/IconLinkUtils.h"

namespace trailbus {

engine::RunFlag IconLinkHandler::_updatesChecked;

PromoCacheFiles IconLinkHandler::Files() const {
    return IconLinkUtils(world().device().persistentDataPath);
}

engine::RunFlag& IconLinkHandler::UpdatesChecked() {
    return _updatesChecked;
}

}  // namespace trailbus
