/*
 * Asks the HUD for a three-second warning on the bus's first entry; isOnce is never reset.
 */
#include "game/level/LandSlidingWarning.h"

#include "game/level/StageBus.h"
#include "game/ui/UIManagerObject.h"

namespace trailbus {

namespace {

constexpr const char* kWarning = "Landsliding Area ahead \n Drive Carefully ! ";
constexpr float kWarningSeconds = 3.0f;

}  // namespace

void LandSlidingWarning::OnTriggerEnter(engine::Collider& other) {
    if (isOnce || !StageBus::IsPlayer(other)) return;
    // Set before the HUD lookup, so an entry without a HUD also uses up the warning.
    isOnce = true;
    if (UIManagerObject* ui = UIManagerObject::instance) ui->ShowDialogAnim(kWarning, true, kWarningSeconds);
}

}  // namespace trailbus
