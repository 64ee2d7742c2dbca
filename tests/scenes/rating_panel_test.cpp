#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHitTest.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/ui/UIManagerObject.h"
#include "scenes/GamePlayScene.h"
#include "services/AdsFixture.h"
#include "services/ads/AdsManager.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

namespace trailbus {
namespace {

glm::vec2 Centre(const engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect().center();
}

engine::Rect ScreenRectOf(const engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect();
}

// The rating panel opens over the complete panel of level 1, whose medium rectangle is up: a
// pointer reaches each of its stars and buttons and nothing of the complete panel, whose every
// edge the card covers; the medium rectangle steps aside while the rating panel is up.
TEST(RatingPanel, TakesEveryPressOverTheCompletePanelAndPutsTheAdvertAsideUntilItCloses) {
    testing::AdsFixture ads;
    GameContext::Scope context{ads.w.world};
    AdsManager::RemoteAdsOn = true;
    ads.Warm();
    PrefsManager::SetGameMode(GameMode::Career());
    PrefsManager::SetCurrentLevel(1);
    ads.w.world.scenes().Register("GamePlay", GamePlayScene::MakeBuilder(testing::ShippedContent()));
    ASSERT_TRUE(ads.w.world.scenes().LoadScene("GamePlay"));
    ads.w.Frames(2);
    engine::GameObject& complete = *UIManagerObject::instance->levelCompleteMenu;
    complete.SetActive(true);
    engine::GameObject* row = complete.Find("AllButton");
    ASSERT_NE(row, nullptr);
    row->SetActive(true);  // as at the end of the count-up
    ads.w.Frames(2);

    engine::GameObject* panel = UIManagerObject::instance->gameObject().Find("RateUsPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->ActiveInHierarchy());
    const std::vector<engine::Button*> buttons = panel->GetComponentsInChildren<engine::Button>();
    EXPECT_EQ(buttons.size(), 7u) << "five stars, the store review and not now";
    for (engine::Button* button : buttons) {
        EXPECT_EQ(engine::UiHitTest::TopmostButton(ads.w.world, Centre(button->gameObject())), button)
            << button->gameObject().name;
    }
    engine::GameObject* next = row->Find("nextbutton");
    ASSERT_NE(next, nullptr);
    EXPECT_NE(engine::UiHitTest::TopmostButton(ads.w.world, Centre(*next)),
              next->GetComponent<engine::Button>());
    const engine::Rect below = ScreenRectOf(complete);
    EXPECT_EQ(ScreenRectOf(*panel->Find("Card")).Intersect(below), below);

    engine::GameObject* views = ads.w.world.Find("AdViewCanvas");
    ASSERT_NE(views, nullptr);
    engine::GameObject* mrec = views->Find("MaxMRec");
    ASSERT_NE(mrec, nullptr);
    EXPECT_FALSE(mrec->ActiveInHierarchy());
    engine::GameObject* notNow = panel->Find("Card/NotNow");
    ASSERT_NE(notNow, nullptr);
    ASSERT_TRUE(notNow->GetComponent<engine::Button>()->Press());
    ads.w.Frames(2);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_TRUE(mrec->ActiveInHierarchy());
}

}  // namespace
}  // namespace trailbus
