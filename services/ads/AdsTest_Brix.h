#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

// The menu of a screen for trying adverts outside the game.
class AdsTest_Brix : public engine::Component {
public:
    engine::Ref<engine::GameObject> MainMenuPannel;
    engine::Ref<engine::GameObject> selectionPannel;

    void BtnMainMenu();
    void BtnSelection();
    void BtnGamePlay();
};

}  // namespace trailbus
