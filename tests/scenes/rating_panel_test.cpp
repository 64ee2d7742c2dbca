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

// The rating panel opens over the complete panel of level 1 with its medium rectangle up: a
// pointer reaches each of its stars and buttons, and nothing of the complete panel below.
TEST(RatingPanel, TakesEveryPressOverTheCompletePanelAndStandsClearOfTheAdvert) {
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
    engine::GameObject* next = complete.Find("AllButton/nextbutton");
    ASSERT_NE(next, nullptr);
    EXPECT_NE(engine::UiHitTest::TopmostButton(ads.w.world, Centre(*next)),
              next->GetComponent<engine::Button>());

    engine::GameObject* mrec = ads.w.world.Find("MaxMRec");
    ASSERT_NE(mrec, nullptr);
    ASSERT_TRUE(mrec->ActiveInHierarchy());
    const engine::Rect advert = mrec->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect card = panel->Find("Card")->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect covered = advert.Intersect(card);
    EXPECT_EQ(covered.size.x * covered.size.y, 0.0f);
}

}  // namespace
}  // namespace trailbus
