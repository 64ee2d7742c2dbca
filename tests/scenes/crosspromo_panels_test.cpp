/*
 * Runs the cross-promotion panels against a local HTTP server and checks what they show, open and
 * hide. The fixture publishes two app lists, one that includes this game and one that does not,
 * and passes their addresses on through CrossPromoSettings. The tests step the world until the web
 * is idle, find panels by scene path and press their buttons; the device's record of opened pages
 * shows where each click led. The last test loads the whole menu scene instead of making the
 * panels itself.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/ManageMainMenu.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "scenes/MenuScene.h"
#include "scenes/crosspromo/CrossPromoPanels.h"
#include "services/crosspromo/MoreAppsScrollController.h"
#include "services/crosspromo/NativeAdsHandler.h"
#include "services/crosspromo/SelfCrossPromotionHandler.h"
#include "support/LocalHttpServer.h"
#include "support/ShippedContent.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace trailbus {
namespace {

using engine::testing::LocalHttpServer;
using ::testing::ElementsAre;

// The maker's server with one list, published under every panel's address.
class CrossPromoPanelsTest : public ::testing::Test {
protected:
    CrossPromoPanelsTest() {
        // The third id equals the packageId in the settings, so a panel reading this list has one
        // entry it must leave out.
        const std::string list =
            Publish("/promo.json", {"com.maker.coach", "com.maker.tractor", "com.trailbus.game"});
        // The icon link and the full-screen promotion do not draw again when they pick this game.
        const std::string others = Publish("/others.json", {"com.maker.coach", "com.maker.tractor"});
        w.world.device().persistentDataPath = data.Path();
        // The values fill the fields by position: store address, package id, then six list
        // addresses, of which the first and fifth get the list without this game. Reordering the
        // fields of CrossPromoSettings would hand panels the wrong list.
        settings = {"https://store.example", "com.trailbus.game", others, list, list, list, others, list};
    }

    // Serves a list of `ids`, each with an icon, at `path`; returns its address.
    std::string Publish(const std::string& path, const std::vector<std::string>& ids) {
        // The length of 29 is given because the bytes contain zeros; built from the pointer alone,
        // the string would end after the first eight.
        const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 29);
        std::string apps;
        for (const std::string& id : ids) {
            if (!apps.empty()) apps += ",";
            // Doubled braces print as single ones, and {0} fills both title and id, so an entry
            // reads {"AppTitle": "com.maker.coach", ..., "Id": "com.maker.coach"}.
            apps += fmt::format(R"({{"AppTitle": "{0}", "IconUrl": "{1}", "Id": "{0}"}})", id,
                                server.Url(fmt::format("/{}.png", id)));
            // Appending the id gives each app's icon different contents.
            server.Set(fmt::format("/{}.png", id), {LocalHttpServer::Ok(png + id)});
        }
        server.Set(path,
                   {LocalHttpServer::Ok(fmt::format(R"({{"Version": 1, "AppsList-Android": [{}]}})", apps))});
        return server.Url(path);
    }

    engine::GameObject& MenuCanvas() {
        engine::GameObject& canvas = w.world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        return canvas;
    }

    // Clicks the button at `path` and returns the pages the click opened.
    std::vector<std::string> Press(const std::string& path) {
        // Pages opened earlier stay in the record, so its length before the press marks where this
        // click's pages start: with one page there already and one added, only the second is
        // returned.
        const size_t before = w.world.device().openedUrls().size();
        engine::GameObject* found = w.world.Find(path);
        EXPECT_TRUE(found && found->GetComponent<engine::Button>()->Press()) << path;
        const auto& opened = w.world.device().openedUrls();
        return {opened.begin() + static_cast<std::ptrdiff_t>(before), opened.end()};
    }

    // Members are destroyed in reverse order, so the world goes before the folder and the server
    // it uses.
    LocalHttpServer server;
    engine::testing::TempFolder data;
    engine::testing::TestWorld w;
    CrossPromoSettings settings;
};

TEST_F(CrossPromoPanelsTest, PanelsAppearOnceTheirListsArriveAndTheirButtonsWork) {
    engine::GameObject& canvas = MenuCanvas();
    CrossPromoPanels panels(w.world, settings);
    panels.NativeAds(canvas, UiLayout::At({0.0f, 1.0f}, {30.0f, -30.0f}, {140.0f, 140.0f}));
    panels.MoreAppsPage(canvas, UiLayout::At({1.0f, 1.0f}, {-30.0f, -30.0f}, {240.0f, 70.0f}));
    SelfCrossPromotionHandler* promo = panels.FullScreenPromo();
    ASSERT_TRUE(promo);
    w.Frames(1);
    // A null result means hidden or absent; the check does not tell the two apart.
    for (const char* hidden : {"Canvas/NativeAdsHandler/PromoImage", "Canvas/_moreAppsBtn",
                               "CrossPromoCanvas/SelfCrossPromotionHandler/PromoImage"})
        EXPECT_EQ(w.world.Find(hidden), nullptr) << hidden << " is hidden until there is an app to show";

    // Time passes before the wait, because an idle web proves nothing until the requests have gone
    // out.
    w.Seconds(1.5);
    w.FramesUntilWebIdle();

    // The icon link: a click opens the store page of the app it shows; its X puts it away.
    engine::GameObject* promoImage = w.world.Find("Canvas/NativeAdsHandler/PromoImage");
    ASSERT_TRUE(promoImage);
    const auto* icon = promoImage->GetComponent<engine::Image>();
    // Either app may be picked, so the expected page follows from the sprite's file name:
    // NativeAds_0.png is the first entry, the coach, and another name is taken for the second, the
    // tractor.
    const std::string shown = icon->spriteFile.filename().string() == "NativeAds_0.png" ? "coach" : "tractor";
    EXPECT_THAT(Press("Canvas/NativeAdsHandler/PromoImage"),
                ElementsAre("https://store.example/store/apps/details?id=com.maker." + shown));
    Press("Canvas/NativeAdsHandler/closeButton");
    EXPECT_EQ(w.world.Find("Canvas/NativeAdsHandler/PromoImage"), nullptr);
    EXPECT_EQ(w.world.Find("Canvas/NativeAdsHandler/closeButton"), nullptr);

    // The more-apps page opens from its button and lists every app but this game.
    Press("Canvas/_moreAppsBtn");
    auto* list = w.world.Find("MoreAppsCanvas/MoreAppsHandler")->GetComponent<MoreAppsScrollController>();
    // Three apps were published and this game's own is dropped. Items count from zero, so Item1 is
    // the tractor.
    EXPECT_EQ(list->itemCount, 2);
    EXPECT_THAT(Press("MoreAppsCanvas/MoreAppsHandler/MoreAppsPage/List/Content/Item1/AppIcon"),
                ElementsAre("https://store.example/store/apps/details?id=com.maker.tractor"));
    Press("MoreAppsCanvas/MoreAppsHandler/MoreAppsPage/BackButton");
    EXPECT_EQ(w.world.Find("MoreAppsCanvas/MoreAppsHandler/MoreAppsPage"), nullptr);

    // The full-screen promotion stops the game until it is closed.
    ASSERT_TRUE(promo->isLoaded);
    promo->ShowPromo();
    w.Seconds(0.1);
    // The buttons must still answer while the time scale is 0, and closing must set it back to 1,
    // or the game would stay frozen.
    EXPECT_EQ(w.world.time().timeScale(), 0.0f);
    // The pick is not fixed here either, so only the part both ids share is matched.
    EXPECT_THAT(Press("CrossPromoCanvas/SelfCrossPromotionHandler/PromoImage/PlayBtn"),
                ::testing::Contains(::testing::HasSubstr("/store/apps/details?id=com.maker.")));
    Press("CrossPromoCanvas/SelfCrossPromotionHandler/closeBtn");
    EXPECT_EQ(w.world.time().timeScale(), 1.0f);
    EXPECT_EQ(w.world.Find("CrossPromoCanvas/SelfCrossPromotionHandler/PromoImage"), nullptr);
}

TEST_F(CrossPromoPanelsTest, PanelWithoutADescriptorAddressIsLeftOut) {
    engine::GameObject& canvas = MenuCanvas();
    // The six list addresses keep their defaults, and each factory must then return null, add
    // nothing to the canvas and send no request.
    CrossPromoSettings noLists;
    noLists.storeAddress = "https://store.example";
    noLists.packageId = "com.trailbus.game";
    CrossPromoPanels panels(w.world, noLists);
    EXPECT_EQ(panels.NativeAds(canvas, UiLayout::Fill()), nullptr);
    EXPECT_EQ(panels.IconLink(canvas, UiLayout::Fill()), nullptr);
    EXPECT_EQ(panels.GameLink2(canvas, UiLayout::Fill()), nullptr);
    EXPECT_EQ(panels.GameLink3(canvas, UiLayout::Fill()), nullptr);
    EXPECT_EQ(panels.FullScreenPromo(), nullptr);
    EXPECT_EQ(panels.MoreAppsPage(canvas, UiLayout::Fill()), nullptr);
    w.Frames(2);
    EXPECT_EQ(canvas.childCount(), 0);
    EXPECT_EQ(w.world.web().PendingCount(), 0u);
    EXPECT_EQ(server.RequestCount("/promo.json"), 0);
}

TEST_F(CrossPromoPanelsTest,
       TheMenuPromotesOnEveryScreenAndShowsTheFullScreenPromotionOnceThePolicyIsAccepted) {
    for (const int policy : {0, 1}) {
        SCOPED_TRACE(policy ? "policy accepted" : "first start");
        // Each pass gets a new world, so no scene object carries over. The data folder is shared,
        // though, and the policy is therefore set explicitly in both passes.
        engine::testing::TestWorld menuWorld;
        menuWorld.world.device().persistentDataPath = data.Path();
        GameContext::Scope context(menuWorld.world);
        PrefsManager::SetPrivacyPolicy(policy);
        // A copy is changed, so the shared content keeps its own addresses.
        auto content = std::make_shared<GameContent>(*testing::ShippedContent());
        content->build.crossPromotion = settings;
        menuWorld.world.scenes().Register("MenuScene", MenuScene::MakeBuilder(content));
        ASSERT_TRUE(menuWorld.world.scenes().LoadScene("MenuScene"));
        menuWorld.Seconds(3.0);
        menuWorld.FramesUntilWebIdle();

        EXPECT_TRUE(menuWorld.world.Find("MenuCanvas/MainMenuPanel/NativeAdsHandler/PromoImage"));
        EXPECT_TRUE(menuWorld.world.Find("MenuCanvas/MainMenuPanel/_moreAppsBtn"));
        const ManageMainMenu& menu = *ManageMainMenu::instance;
        // These three checks ask only that the handler exists on its panel, not that its picture
        // is showing.
        EXPECT_TRUE(menu.ModeSelectionPanel->Find("IconLinkHandler"));
        EXPECT_TRUE(menu.LevelSelectionPanel->Find("GameLink2Handler"));
        EXPECT_TRUE(menu.CarSelectionPanel->Find("GameLink3Handler"));
        const bool shown =
            menuWorld.world.Find("CrossPromoCanvas/SelfCrossPromotionHandler/PromoImage") != nullptr;
        EXPECT_EQ(shown, policy != 0) << "never over the first start's privacy dialog";
        EXPECT_EQ(menuWorld.world.time().timeScale(), policy != 0 ? 0.0f : 1.0f);
    }
}

}  // namespace
}  // namespace trailbus
