/*
 * Switches between two panels by showing one and hiding the other, and loads the GamePlay scene by
 * name; a panel that is not set is skipped.
 */
#include "services/ads/AdsTest_Brix.h"

#include "engine/core/World.h"

namespace trailbus {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void AdsTest_Brix::BtnMainMenu() {
    SetShown(MainMenuPannel, true);
    SetShown(selectionPannel, false);
}

void AdsTest_Brix::BtnSelection() {
    SetShown(MainMenuPannel, false);
    SetShown(selectionPannel, true);
}

void AdsTest_Brix::BtnGamePlay() {
    world().scenes().LoadScene("GamePlay");
}

}  // namespace trailbus
