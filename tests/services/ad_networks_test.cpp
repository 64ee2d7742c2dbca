/*
 * Drives the two simulated advert networks, MAX and AdMob, and the one card on which both put
 * their full-screen adverts. A test builds a world holding the AdNetworks object, asks a network
 * for an advert, moves simulated time forward and then watches or closes the card by hand. Closing
 * or finishing the card travels back through the network as notices, which MAX delivers on the
 * main thread at a tick and AdMob on a thread of its own. What the tests pin down is therefore
 * mostly order: what happens during a call, what needs another frame, and which thread hears it.
 */
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHitTest.h"
#include "services/ads/network/AdNetworks.h"
#include "services/ads/network/AdmobFullScreenAd.h"
#include "services/ads/network/AppLovinMax.h"
#include "services/ads/network/GoogleMobileAds.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace trailbus {
namespace {

using ::testing::ElementsAre;

// The world runs one frame after the AdNetworks component is added, so a test starts with a
// component that has already been through a tick.
struct NetworksScene {
    NetworksScene() {
        networks = &w.world.CreateObject("AdNetworks").AddComponent<AdNetworks>();
        w.Frames(1);
    }

    // A loaded AdMob advert of `kind`, after the network has started.
    std::shared_ptr<AdmobFullScreenAd> LoadAdmob(AdKind kind) {
        // The callback writes to this local through a reference, so the answer has to come before
        // the function returns. A refused load passes a null advert, so a caller has to check the
        // result before using it.
        std::shared_ptr<AdmobFullScreenAd> loaded;
        networks->admob().Initialize([] {});
        networks->admob().Load(kind, "unit",
                               [&](std::shared_ptr<AdmobFullScreenAd> ad, std::optional<AdmobError>) {
                                   loaded = std::move(ad);
                               });
        // Load was called without waiting for the Initialize callback, so this one second has to
        // cover both the start of the network and the load itself.
        w.Seconds(1.0);
        return loaded;
    }

    engine::testing::TestWorld w;
    AdNetworks* networks = nullptr;
};

TEST(AdNetworksCard, AnAdvertCountsDownInRealTimeIsWatchedOnceAndClosesOnlyWhenDismissed) {
    NetworksScene scene;
    AdvertCard& card = scene.networks->card();
    int watched = 0;
    int closed = 0;
    ASSERT_TRUE(card.Show({"AppLovin MAX", AdKind::Rewarded, [&] { ++watched; }, [&] { ++closed; }}));
    // The refusal must also leave the first advert untouched: the countdown below still starts at
    // 5 s, and the counters later move through the first advert's callbacks.
    EXPECT_FALSE(card.Show({"Google AdMob", AdKind::Interstitial, nullptr, nullptr})) << "one at a time";
    EXPECT_EQ(card.countdown->text, "Reward in 5 s");

    scene.w.world.time().SetTimeScale(engine::Time::kPausedTimeScale);  // a paused level does not stop it
    // 4.5 of the 5 seconds pass, so half a second is left. The label shows that as 1, and the
    // reward is still unpaid.
    scene.w.Seconds(4.5);
    EXPECT_EQ(card.countdown->text, "Reward in 1 s");
    EXPECT_EQ(watched, 0);
    // That makes 5.5 s in total, past the end of the countdown, so the watched callback has run
    // exactly once.
    scene.w.Seconds(1.0);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(card.countdown->text, "Reward earned! Close the advert");
    // Finishing an advert that has already run to its end must not pay a second time, and neither
    // may the time that follows.
    card.Finish();
    scene.w.Seconds(5.0);
    EXPECT_EQ(watched, 1);
    EXPECT_TRUE(card.Showing()) << "a watched advert stays until it is closed";

    ASSERT_TRUE(card.closeButton->Press());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(card.Showing());
    EXPECT_FALSE(card.gameObject().ActiveInHierarchy());
    // Closing a card that is already closed does nothing, so the closed callback stays at one
    // call.
    card.Close();
    EXPECT_EQ(closed, 1);
}

// The advert covers the screen above every canvas of the game: a click anywhere lands on it, and
// it survives a scene load.
TEST(AdNetworksCard, TheAdvertTakesEveryClickAndSurvivesSceneLoads) {
    NetworksScene scene;
    engine::GameObject& gameCanvas = scene.w.world.CreateObject("HUD");
    gameCanvas.AddComponent<engine::Canvas>().sortOrder = 100;
    engine::GameObject& pause = scene.w.world.CreateObject("pauseButton", &gameCanvas);
    // The button fills 1280 by 720, so both points tested below would hit it if the card did not
    // cover them.
    pause.AddComponent<engine::RectTransform>().sizeDelta = {1280.0f, 720.0f};
    pause.AddComponent<engine::Image>();
    engine::Button& pauseButton = pause.AddComponent<engine::Button>();
    scene.w.Frames(1);
    // This baseline matters: without it, the null result after the advert opens could just mean
    // that the button was never reachable.
    EXPECT_EQ(engine::UiHitTest::TopmostButton(scene.w.world, {640.0f, 360.0f}), &pauseButton);

    AdvertCard& card = scene.networks->card();
    card.Show({"AppLovin MAX", AdKind::Interstitial, nullptr, nullptr});
    // Null, not the pause button: away from its own close button the card swallows the click
    // instead of letting it through.
    EXPECT_EQ(engine::UiHitTest::TopmostButton(scene.w.world, {640.0f, 360.0f}), nullptr);
    EXPECT_EQ(engine::UiHitTest::TopmostButton(scene.w.world, {1230.0f, 40.0f}), card.closeButton.Get());

    // The registered scene creates nothing, so whatever is found after the load was carried over
    // and not built again.
    scene.w.world.scenes().Register("GamePlay", [](engine::World&) {});
    scene.w.world.scenes().LoadScene("GamePlay");
    scene.w.Frames(2);
    EXPECT_TRUE(card.Showing());
    EXPECT_EQ(AdNetworks::Instance, scene.networks);
}

// Whatever the card shows, the game stands still under it until it closes, and the game has
// already resumed when the closed notice arrives.
TEST(AdNetworksCard, TheGameStandsStillWhileTheCardIsOnScreen) {
    const struct {
        const char* what;
        std::function<bool(AdvertCard&, std::function<void()>)> show;
    } cases[] = {
        {"advert",
         [](AdvertCard& card, std::function<void()> closed) {
             return card.Show({"AppLovin MAX", AdKind::Interstitial, nullptr, std::move(closed)});
         }},
        {"page", [](AdvertCard& card, std::function<void()>) { return card.ShowPage("Debugger", "-"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NetworksScene scene;
        engine::World& world = scene.w.world;
        AdvertCard& card = scene.networks->card();
        bool closedWhileSuspended = false;
        // The callback samples the suspended state at the moment of the notice, so a true value
        // would mean that the game resumed too late. The page row drops the callback, which leaves
        // the two direct checks on the world for that row.
        ASSERT_TRUE(c.show(card, [&] { closedWhileSuspended = world.suspended(); }));
        EXPECT_TRUE(world.suspended());
        card.Close();
        EXPECT_FALSE(world.suspended());
        EXPECT_FALSE(closedWhileSuspended);
    }

    NetworksScene scene;
    scene.networks->card().Show({"Google AdMob", AdKind::AppOpen, nullptr, nullptr});
    // Nobody closes this card. Its owner is destroyed instead, and the suspension has to end with
    // it or the game would stay frozen.
    scene.w.world.Destroy(scene.networks->gameObject());
    scene.w.Frames(1);
    EXPECT_FALSE(scene.w.world.suspended()) << "a card that goes away with its networks lifts it too";
}

TEST(AdNetworksMax, NoticesComeOnTheMainThreadAtTheNextTickAndLoadsAnswerAfterTheLoadTime) {
    NetworksScene scene;
    AppLovinMax& max = scene.networks->max();
    std::vector<std::string> heard;
    const std::thread::id main = std::this_thread::get_id();
    max.notices(AdKind::Interstitial).loaded.AddListener([&](const std::string& unit, const MaxAdInfo& info) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        heard.push_back("loaded " + unit + " " + info.format);
    });
    // The amount is reduced to a word, so the order can be compared as a list of strings without
    // fixing the value in the test.
    max.notices(AdKind::Interstitial).revenuePaid.AddListener([&](const std::string&, const MaxAdInfo& info) {
        heard.push_back(info.revenue > 0.0 ? "paid" : "free");
    });
    max.notices(AdKind::Interstitial).hidden.AddListener([&](const std::string&, const MaxAdInfo&) {
        heard.push_back("hidden");
    });
    // The key has to be set before Initialize, because MAX does not start without one.
    max.SetSdkKey("key");
    max.Initialize();
    max.Load(AdKind::Interstitial, "inter");
    // The load has to answer between 0.45 s and 0.55 s after the request, so nothing may be heard
    // yet.
    scene.w.Seconds(0.45);
    EXPECT_TRUE(heard.empty());
    scene.w.Seconds(0.1);
    EXPECT_THAT(heard, ElementsAre("loaded inter INTER"));

    max.Show("inter");
    EXPECT_FALSE(max.IsReady("inter")) << "used up by its show";
    // Show only queues the paid notice. The count is still 1 until the next frame delivers it.
    EXPECT_EQ(heard.size(), 1u);
    scene.w.Frames(1);
    scene.networks->card().Close();
    // The hidden notice needs its own frame. The one before the close has already delivered
    // "paid", which fixes the order of the final list.
    scene.w.Frames(1);
    EXPECT_THAT(heard, ElementsAre("loaded inter INTER", "paid", "hidden"));
}

// The fallback network's advert notices arrive on its own thread; work handed to the main thread
// runs there at the next tick.
TEST(AdNetworksAdmob, AdvertNoticesArriveOffTheMainThreadAndAreBroughtBack) {
    NetworksScene scene;
    std::shared_ptr<AdmobFullScreenAd> ad = scene.LoadAdmob(AdKind::Rewarded);
    ASSERT_TRUE(ad && ad->CanShowAd());

    const std::thread::id main = std::this_thread::get_id();
    // Both counters are atomic because the notices raise them from another thread. The list below
    // is a plain vector, since only work that runs on the main thread appends to it.
    std::atomic<int> offMain{0};
    std::atomic<int> notices{0};
    std::vector<std::string> onMain;
    // Runs on whichever thread raised the notice, counts it, and passes the rest to the main
    // thread. The name and the thread id are copied into the task because it runs after this
    // function has returned.
    auto note = [&](const char* name) {
        ++notices;
        if (std::this_thread::get_id() != main) ++offMain;
        scene.networks->admob().RunOnMainThread([&onMain, name, main] {
            EXPECT_EQ(std::this_thread::get_id(), main);
            onMain.push_back(name);
        });
    };
    ad->opened.AddListener([&] { note("opened"); });
    ad->paid.AddListener([&](AdmobAdValue value) {
        EXPECT_GT(value.micros, 0);
        note("paid");
    });
    ad->closed.AddListener([&] { note("closed"); });
    ad->Show([&](AdmobReward) { note("earned"); });
    EXPECT_FALSE(ad->CanShowAd());

    scene.w.Frames(2);
    // Finish brings the "earned" notice and Close the "closed" one. The frames after each step
    // keep the stages apart, so the main-thread list has one possible order.
    scene.networks->card().Finish();
    scene.w.Frames(2);
    scene.networks->card().Close();
    scene.w.Frames(2);
    EXPECT_EQ(notices, 4);
    EXPECT_EQ(offMain, 4);
    EXPECT_THAT(onMain, ElementsAre("opened", "paid", "earned", "closed"));
}

TEST(AdNetworksAdmob, TheGameCanShutDownWhileANoticeHoldsTheNetwork) {
    // The optional lets the test destroy the whole scene at a chosen moment while the advert and
    // the handle below stay alive.
    std::optional<NetworksScene> scene;
    scene.emplace();
    std::shared_ptr<AdmobFullScreenAd> ad = scene->LoadAdmob(AdKind::Interstitial);
    ASSERT_TRUE(ad);
    // A weak handle shows whether the network still exists without keeping it alive.
    std::weak_ptr<GoogleMobileAds> network = scene->networks->admobHandle();
    std::atomic<bool> holding{false};
    ad->closed.AddListener([&] {
        // The notice thread takes a strong hold for 50 ms. The test waits for the flag set after
        // it, so the shutdown is certain to begin once the hold has been taken.
        std::shared_ptr<GoogleMobileAds> held = network.lock();
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    ad->Show();
    scene->w.Frames(2);
    scene->networks->card().Close();
    while (!holding) std::this_thread::yield();
    scene.reset();  // without waiting, the notice thread would drop the last hold and stop itself
    // The network is gone by the time the scene has been torn down, even though the test still
    // owns the advert.
    EXPECT_TRUE(network.expired());
}

TEST(AdNetworksAdmob, ADestroyedAdvertIsSilentAndLoadsFailWithoutFillOrNetwork) {
    NetworksScene scene;
    std::shared_ptr<AdmobFullScreenAd> ad = scene.LoadAdmob(AdKind::Interstitial);
    std::atomic<int> closed{0};
    ad->closed.AddListener([&] { ++closed; });
    ad->Show();
    // Destroyed while it is on the card: the close that follows has an advert to end, but its
    // listener must hear nothing.
    ad->Destroy();
    scene.networks->card().Close();
    scene.w.Frames(2);
    EXPECT_EQ(closed, 0);

    std::vector<int> codes;
    // Each call adds one entry: the error code of a refused load, or -1 for a load that brought an
    // advert. An answer carries either an advert or an error, not both and not neither.
    auto load = [&] {
        scene.networks->admob().Load(
            AdKind::Interstitial, "unit",
            [&](std::shared_ptr<AdmobFullScreenAd> loaded, std::optional<AdmobError> error) {
                EXPECT_EQ(loaded == nullptr, error.has_value());
                codes.push_back(error ? error->code : -1);
            });
        scene.w.Seconds(1.0);
    };
    scene.networks->simulation.SetFill({AdNetwork::Admob, AdKind::Interstitial}, false);
    load();
    // Fill is still off here, yet the expected code is the network error, so a missing connection
    // is reported ahead of missing fill.
    scene.w.world.device().internetReachability = engine::NetworkReachability::NotReachable;
    load();
    scene.w.world.device().internetReachability = engine::NetworkReachability::ReachableViaCarrier;
    scene.networks->simulation.SetFill({AdNetwork::Admob, AdKind::Interstitial}, true);
    // With fill and connection both back the load succeeds, which shows that the earlier refusals
    // left nothing behind.
    load();
    EXPECT_THAT(codes, ElementsAre(AdmobError::kNoFill, AdmobError::kNetworkError, -1));
}

}  // namespace
}  // namespace trailbus
