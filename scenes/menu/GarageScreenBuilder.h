#pragma once

#include "definitions/BusDefinition.h"
#include "scenes/menu/GarageSetBuilder.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace trailbus {

class DogSelectionManager;
class ManageMainMenu;
class MenuWidgets;
class RewardedAdPanel;

// The garage screen over the 3D set: the bus's bars, browsing, the price, play, buy, try
// and unlock by adverts; its not-enough-coins and message panels; and the loading screen that Play
// shows. Prices, advert counts and bar values come from the bus definitions.
class GarageScreenBuilder {
public:
    GarageScreenBuilder(MenuWidgets& widgets, ManageMainMenu& menu, RewardedAdPanel& adverts)
        : widgets_(widgets), menu_(menu), adverts_(adverts) {}

    // The hidden panel; its DogSelectionManager is returned through `garage`.
    engine::GameObject& BuildPanel(engine::GameObject& canvas, const GarageSet& set,
                                   const std::vector<BusDefinition>& buses, DogSelectionManager*& garage);
    // Dialogs and the loading screen, over every panel; BuildPanel must have run.
    void BuildOverlays(engine::GameObject& canvas);

private:
    void BuildBars(engine::GameObject& panel);
    void BuildActions(engine::GameObject& panel);

    MenuWidgets& widgets_;
    ManageMainMenu& menu_;
    RewardedAdPanel& adverts_;
    DogSelectionManager* garage_ = nullptr;
};

}  // namespace trailbus
