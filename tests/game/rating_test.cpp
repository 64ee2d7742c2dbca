/*
 * Drives the rating prompt from its opening to the recorded answer, and separately the store
 * review from request to thank-you toast. In the prompt, activating the manager's object decides
 * by level whether the panel opens, FillImage on the handler starts a timed star sequence, and the
 * end of that sequence closes the panel and records the answer. The review half calls DoCall on
 * its component and lets simulated time pass while the store answers. Results are read back from
 * preferences, the analytics event log, the log lines and the device's toasts.
 */
#include "game/menu/RateUsHandler.h"
#include "game/menu/RateUsManager.h"
#include "game/menu/ReviewManger.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "services/ads/AdsManager.h"
#include "services/review/ReviewStore.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/firebasecall.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PrefsStore.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace trailbus {
namespace {

using ::testing::ElementsAre;

// The object that carries the rating prompt, hidden until shown, and its five-star panel with the
// stars' handler.
struct RatingScene {
    RatingScene() {
        w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
        w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
        engine::GameObject& owner = w.world.CreateObject("RateUsManager");
        // The owner stays hidden while it is wired up, so that Visit is what brings the prompt to
        // life.
        owner.SetActive(false);
        manager = &owner.AddComponent<RateUsManager>();
        engine::GameObject& panel = w.world.CreateObject("RateUsPanel");
        panel.SetActive(false);
        manager->RateUsPanel = panel;
        handler = &panel.AddComponent<RateUsHandler>();
        handler->rateUsManager = *manager;
        handler->Hand = &w.world.CreateObject("Hand", &panel);
        for (auto& star : handler->AllStars) star = &w.world.CreateObject("Star", &panel);
        w.Frames(2);
        // Events from the set-up frames are dropped, so the tests can compare the whole log
        // exactly. The log is reached through Instance, which the frames above give time to be
        // set.
        AnalyticsServices::Instance->eventLog().Clear();
    }

    // The prompt's object shown again, as a menu or a result panel opens.
    void Visit(int level) {
        // The level has to be stored before the object is shown, because the manager decides at
        // activation. Switching it off first makes a repeated visit a real activation again.
        PrefsManager::SetCurrentLevel(level);
        manager->gameObject().SetActive(false);
        manager->gameObject().SetActive(true);
    }
    bool PanelShown() const { return manager->RateUsPanel->ActiveSelf(); }
    int StarsLit() const {
        int lit = 0;
        for (const auto& star : handler->AllStars) lit += star->ActiveSelf() ? 1 : 0;
        return lit;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const EventRecord& record : AnalyticsServices::Instance->eventLog().records())
            events.push_back(record.event);
        return events;
    }

    // The world comes before the scope so that it is bound after it is built and released before
    // it is destroyed. It owns the objects behind the two raw pointers below.
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    RateUsManager* manager = nullptr;
    RateUsHandler* handler = nullptr;
};

// The level 1 opening is used up by the first visit there, so the third and last visits stay
// closed, while level 25 opens on both of its visits. Levels 2 and 3 open nothing.
TEST(RatingPromptTest, OpensOnceAtLevelOneAndEveryTimeAtLevelTwentyFive) {
    RatingScene scene;
    const struct {
        int level;
        bool opens;
    } visits[] = {{2, false}, {1, true}, {1, false}, {25, true}, {3, false}, {25, true}, {1, false}};
    for (const auto& visit : visits) {
        // A panel left open by the previous visit would otherwise count as opened by this one.
        scene.manager->RateUsPanel->SetActive(false);
        scene.Visit(visit.level);
        EXPECT_EQ(scene.PanelShown(), visit.opens) << "level " << visit.level;
    }
    EXPECT_TRUE(scene.w.world.prefs().HasKey("RateUsShown"));
}

// The opening at level 25 also uses up the one at level 1: the later visit to level 1 shows
// nothing.
TEST(RatingPromptTest, AtLevelTwentyFiveItOpensEvenOnAFreshInstall) {
    RatingScene scene;
    scene.Visit(25);
    EXPECT_TRUE(scene.PanelShown());
    scene.manager->RateUsPanel->SetActive(false);
    scene.Visit(1);
    EXPECT_FALSE(scene.PanelShown());
}

TEST(RatingPromptTest, ThreeStarsLightAQuarterSecondApartThenClickAndClose) {
    RatingScene scene;
    scene.Visit(1);
    scene.w.Frames(1);
    EXPECT_TRUE(scene.handler->Hand->ActiveSelf());
    // The fill amount is the share of five stars, so 0.6 means three. The first star lights at
    // once, the second at 0.25 s and the third at 0.5 s.
    scene.handler->FillImage(0.6f);
    EXPECT_EQ(scene.StarsLit(), 1);
    scene.w.Seconds(0.26);
    EXPECT_EQ(scene.StarsLit(), 2);
    scene.w.Seconds(0.25);
    EXPECT_EQ(scene.StarsLit(), 3);
    // Each star waits its quarter second, the last one too, then the choice shows for a second.
    scene.w.Seconds(1.15);
    EXPECT_TRUE(scene.PanelShown());
    EXPECT_EQ(PrefsManager::GetRateUs(), 0);
    scene.w.Seconds(0.1);
    EXPECT_FALSE(scene.PanelShown());
    EXPECT_FALSE(scene.handler->Hand->ActiveSelf());
    EXPECT_EQ(PrefsManager::GetRateUs(), 1);
    EXPECT_THAT(scene.Events(), ElementsAre("RateUs_Stars_3"));
}

// The star sequence has to run on unscaled time: five waits of 0.25 s and the final second make
// 2.25 s, which must fit into 2.5 s although the game is paused. Five stars add a second event
// that three stars do not send.
TEST(RatingPromptTest, FiveStarsAreReportedAndRecordedAlsoWhileTheGameIsPaused) {
    RatingScene scene;
    scene.Visit(1);
    scene.w.Frames(1);
    scene.w.world.time().SetTimeScale(engine::Time::kPausedTimeScale);
    scene.handler->FillImage(1.0f);
    scene.w.Seconds(2.5);
    EXPECT_EQ(scene.StarsLit(), 5);
    EXPECT_FALSE(scene.PanelShown());
    EXPECT_EQ(PrefsManager::GetRateUs(), 1);
    EXPECT_THAT(scene.Events(), ElementsAre("RateUs_Stars_5", "RateUs_Panel_Opened"));
}

// The star event is sent before the sequence is over, but the answer is recorded at its end, so
// closing early leaves the event without the answer.
TEST(RatingPromptTest, ClosingThePanelMidwayRecordsNoAnswerAndTheNextOpeningStartsClean) {
    RatingScene scene;
    scene.Visit(25);
    scene.w.Frames(1);
    scene.handler->FillImage(0.8f);
    scene.w.Seconds(0.3);
    scene.manager->RateUsPanel->SetActive(false);
    // Four stars would need 2 s in all, so a sequence that survived the closing would have
    // finished and recorded an answer by now.
    scene.w.Seconds(3.0);
    EXPECT_EQ(PrefsManager::GetRateUs(), 0);
    EXPECT_THAT(scene.Events(), ElementsAre("RateUs_Stars_4"));

    scene.Visit(25);
    EXPECT_TRUE(scene.PanelShown());
    EXPECT_EQ(scene.StarsLit(), 0);
}

struct ReviewCase {
    const char* name;
    std::function<void(ReviewStore&)> store;  // what the store answers; null for no store at all
    std::vector<std::string> events;
    const char* logged;  // the warning written, or null
    bool thanked;
};

class StoreReviewTest : public ::testing::TestWithParam<ReviewCase> {};

// Runs one review against a store that behaves as the case says. Events are compared as a whole
// list and both warnings are checked in each case, so an extra event or the wrong warning fails
// too.
TEST_P(StoreReviewTest, ErrorsAreLoggedAndReportedAndOnlyASuccessShowsTheDialog) {
    const ReviewCase& c = GetParam();
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
    w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
    // An empty function means that no store object is created, which must be reported like a
    // refused request.
    if (c.store) c.store(w.world.CreateObject("ReviewStore").AddComponent<ReviewStore>());
    auto& review = w.world.CreateObject("ReviewManger").AddComponent<ReviewManger>();
    w.Frames(2);
    AnalyticsServices::Instance->eventLog().Clear();
    // The flag is static and outlives a single test, so it is cleared here. DoCall must raise it
    // at once, before the store has answered.
    AdsManager::IsInterstitialAdPresent = false;

    review.DoCall();
    EXPECT_TRUE(AdsManager::IsInterstitialAdPresent);
    w.Seconds(4.0);
    std::vector<std::string> events;
    for (const EventRecord& record : AnalyticsServices::Instance->eventLog().records())
        events.push_back(record.event);
    EXPECT_EQ(events, c.events);
    const auto warned = [&](const char* line) {
        return std::find(w.lines.begin(), w.lines.end(), line) != w.lines.end();
    };
    EXPECT_EQ(warned("Request Flow Operation Error"),
              c.logged && std::string(c.logged).starts_with("Request"));
    EXPECT_EQ(warned("Launch Flow Operation Error"), c.logged && std::string(c.logged).starts_with("Launch"));
    const auto& toasts = w.world.device().toasts();
    // The empty check has to come first, as back() on an empty list is undefined.
    EXPECT_EQ(!toasts.empty() && toasts.back() == "Thank you for rating Trailbus!", c.thanked);
}

// The names become part of the test names, where gtest accepts letters, digits and underscores but
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Rating, StoreReviewTest,
    ::testing::Values(
        ReviewCase{"Success", [](ReviewStore&) {}, {}, nullptr, true},
        ReviewCase{"RequestRefused",
                   [](ReviewStore& store) { store.FailRequests(ReviewErrorCode::QuotaExceeded); },
                   {"RateUs_Error_QuotaExceeded"},
                   "Request Flow Operation Error",
                   false},
        ReviewCase{"LaunchFailed",
                   [](ReviewStore& store) { store.FailLaunches(ReviewErrorCode::DialogFailed); },
                   {"RateUs_Error_Lunch_DialogFailed"},
                   "Launch Flow Operation Error",
                   false},
        ReviewCase{
            "NoStore", nullptr, {"RateUs_Error_StoreUnavailable"}, "Request Flow Operation Error", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The two calls overlap: both toasts must appear within the time of one request and one dialog, so
// the second call neither replaces the first nor waits for it. The extra 0.1 s is a margin for
// whole frames.
TEST(StoreReviewTimingTest, TheAnswersComeLaterAndEachCallRunsItsOwnReview) {
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    auto& store = w.world.CreateObject("ReviewStore").AddComponent<ReviewStore>();
    auto& review = w.world.CreateObject("ReviewManger").AddComponent<ReviewManger>();
    w.Frames(1);
    review.DoCall();
    review.DoCall();
    w.Frames(1);
    EXPECT_TRUE(w.world.device().toasts().empty());
    w.Seconds(store.answerSeconds + store.dialogSeconds + 0.1);
    EXPECT_EQ(w.world.device().toasts().size(), 2u);
}

}  // namespace
}  // namespace trailbus
