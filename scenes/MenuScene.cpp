/*
 * Builds the menu scene on one canvas and links its screens to each other. The garage set is made
 * first because the menu and the garage screen both take objects from it. Each panel is stored in
 * ManageMainMenu as it is made, and later builders use what earlier ones produced, so the order of
 * calls carries both the links and the drawing order.
 */
#include "scenes/MenuScene.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/menu/DogSelectionManager.h"
#include "game/menu/LevelSelecionHandler.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ManageMainMenu.h"
#include "game/state/RewardedAdPanel.h"
#include "scenes/crosspromo/CrossPromoPanels.h"
#include "scenes/menu/AchievementsBuilder.h"
#include "scenes/menu/CoinStoreBuilder.h"
#include "scenes/menu/DailyRewardBuilder.h"
#include "scenes/menu/GarageScreenBuilder.h"
#include "scenes/menu/GarageSetBuilder.h"
#include "scenes/menu/LevelListBuilder.h"
#include "scenes/menu/MainMenuBuilder.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/menu/ModeScreenBuilder.h"
#include "scenes/menu/SoundManagerFactory.h"
#include "scenes/ui/CongratulationsBuilder.h"
#include "scenes/ui/UiFactory.h"

namespace trailbus {

// Captures the shared pointer by value, so the content outlives the caller and each load can read
// it again.
engine::SceneManager::Builder MenuScene::MakeBuilder(std::shared_ptr<const GameContent> content) {
    return [content = std::move(content)](engine::World& world) { Build(world, *content); };
}

void MenuScene::Build(engine::World& world, const GameContent& content) {
    SoundManagerFactory::Build(world);
    const GarageSet set = GarageSetBuilder::Build(world, content.buses);

    engine::GameObject& canvas = world.CreateObject("MenuCanvas");
    canvas.AddComponent<engine::Canvas>();
    auto& menu = canvas.AddComponent<ManageMainMenu>();
    auto& manager = canvas.AddComponent<MainMenuManager>();
    auto& adverts = world.CreateObject("RewardedAdPanel", &canvas).AddComponent<RewardedAdPanel>();
    adverts.storePageUrl = content.build.links.storePage;
    menu.Environment = set.environment;
    menu._ConfettiParticles = set.confetti;

    UiFactory factory(world);
    MenuWidgets widgets(factory);
    // These two builders are kept in variables because each is used twice: for its panel now, and
    // for its dialogs or overlays once all panels exist.
    MainMenuBuilder mainMenu(widgets, menu, manager);
    GarageScreenBuilder garageScreen(widgets, menu, adverts);

    // The panels, in drawing order; ManageMainMenu shows one of them when the scene starts.
    menu.MainMenuPanel = mainMenu.BuildPanel(canvas);
    // BuildPanel fills this in. The level list dereferences it straight afterwards, so the garage
    // panel has to be built first.
    DogSelectionManager* garage = nullptr;
    engine::GameObject& garagePanel = garageScreen.BuildPanel(canvas, set, content.buses, garage);
    menu.LevelSelectionPanel =
        LevelListBuilder(widgets, menu).Build(canvas, *garage, content.career.size(), content.parking.size());
    // The mode screen works with the level list's handler, so it can only be built after that
    // panel.
    auto& levels = *menu.LevelSelectionPanel->GetComponent<LevelSelecionHandler>();
    menu.ModeSelectionPanel =
        ModeScreenBuilder(widgets, menu)
            .Build(canvas, levels, adverts, content.career.size(), content.parking.size());
    menu.CarSelectionPanel = garagePanel;
    // Set afterwards because the garage was built before the level panel it refers to.
    garage->levelSelectionCanvas = menu.LevelSelectionPanel;
    manager.Modes = menu.ModeSelectionPanel;

    CrossPromoPanels::BuildMenuPanels(world, content.build.crossPromotion, menu);

    // Over the panels: the dialogs, then the loading screen over everything, and the coin pop-up on
    // a canvas of its own above all.
    AchievementsBuilder(widgets, menu).Build(*menu.MainMenuPanel, canvas);
    DailyRewardBuilder(widgets, manager).Build(*menu.MainMenuPanel, canvas);
    CoinStoreBuilder(widgets).Build(*menu.MainMenuPanel, canvas);
    mainMenu.BuildSettings(canvas);
    mainMenu.BuildExitDialog(canvas);
    mainMenu.BuildPrivacyDialog(canvas, content.build.links);
    garageScreen.BuildOverlays(canvas);
    CongratulationsBuilder(world, factory).Build();
}

}  // namespace trailbus
