/*
 * Switches a test level between its running object and three panels. Each panel button shows its
 * panel and hides gameOn; going back hides all three panels, so it works whichever one was open.
 */
#include "services/ads/GamePlayTest_Brix.h"

#include "engine/core/World.h"

namespace trailbus {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void GamePlayTest_Brix::btnPause() {
    SetShown(pasuePannel, true);
    SetShown(gameOn, false);
}

void GamePlayTest_Brix::btnGameOver() {
    SetShown(gameOverPannel, true);
    SetShown(gameOn, false);
}

void GamePlayTest_Brix::btnGameSuccess() {
    SetShown(gameSuccessPannel, true);
    SetShown(gameOn, false);
}

void GamePlayTest_Brix::HidePanels() {
    SetShown(gameOverPannel, false);
    SetShown(gameSuccessPannel, false);
    SetShown(pasuePannel, false);
}

void GamePlayTest_Brix::btnBack() {
    HidePanels();
    SetShown(gameOn, true);
}

// Unlike btnBack, this leaves gameOn as it is, since a scene load follows.
void GamePlayTest_Brix::btnBackMainMenu() {
    HidePanels();
    world().scenes().LoadScene(1);
}

}  // namespace trailbus
