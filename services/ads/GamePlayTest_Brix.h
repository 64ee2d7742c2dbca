#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

// The level of a screen for trying adverts outside the game: a running state and three panels.
class GamePlayTest_Brix : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameOn;
    engine::Ref<engine::GameObject> pasuePannel;
    engine::Ref<engine::GameObject> gameOverPannel;
    engine::Ref<engine::GameObject> gameSuccessPannel;

    void btnPause();
    void btnGameOver();
    void btnGameSuccess();
    void btnBack();
    // Back to the scene of build index 1.
    void btnBackMainMenu();

private:
    void HidePanels();
};

}  // namespace trailbus
