/*
 * Checks how scenes are loaded and what outlives a load. The fixture registers two scenes by name
 * with functions that build their objects, and a test asks for a load, runs frames and looks
 * objects up by name. A plain load takes effect at the end of the frame, so the old scene can
 * still be found until a frame has run. Lifecycle calls are recorded in the journal and compared
 * in order.
 */
#include "support/Recorder.h"
#include "support/TestWorld.h"

#include "engine/core/Routine.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

struct Host : Component {};

struct ScenesTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the world, whose teardown still records
    TestWorld w;

    // The order of registration gives the build index: Splash is 0 and GamePlay is 1, which the
    // tests rely on when they load by number.
    void SetUp() override {
        w.world.scenes().Register("Splash", [](World& world) { world.CreateObject("SplashBar"); });
        w.world.scenes().Register("GamePlay", [this](World& world) {
            world.CreateObject("LevelManger").AddComponent<Recorder>(journal, "LevelManger");
        });
    }
};

TEST_F(ScenesTest, ALoadKeepsSurvivorsWithTheirPendingWorkAndReplacesTheRest) {
    GameObject& hub = w.world.CreateObject("firebasecall");
    GameObject& hubChild = w.world.CreateObject("Child", &hub);
    w.world.DontDestroyOnLoad(hubChild);  // marks the whole root
    Host& host = hub.AddComponent<Host>();
    int calls = 0, ticks = 0;
    w.world.scenes().LoadScene("Splash");
    w.Frames(1);
    ASSERT_NE(w.world.Find("SplashBar"), nullptr);

    // The call is due in 0.5 s, so it is still pending when the scene changes one frame later.
    host.Invoke("answer", 0.5f, [&] { ++calls; });
    auto ticking = [&]() -> Routine {
        while (true) {
            ++ticks;
            co_await WaitForSeconds(0.1f);
        }
    };
    host.StartCoroutine(ticking());
    EXPECT_TRUE(w.world.scenes().LoadScene("GamePlay"));
    EXPECT_NE(w.world.Find("SplashBar"), nullptr) << "the load waits for the end of the frame";
    w.Frames(1);
    EXPECT_EQ(w.world.Find("SplashBar"), nullptr);
    EXPECT_NE(w.world.Find("LevelManger"), nullptr);
    EXPECT_EQ(w.world.scenes().activeSceneName(), "GamePlay");
    EXPECT_EQ(w.world.scenes().activeSceneBuildIndex(), 1);
    // Comparing addresses shows that the child is the same object and not a rebuilt one.
    EXPECT_EQ(w.world.Find("firebasecall/Child"), &hubChild);

    int ticksAtLoad = ticks;
    w.Seconds(1.0);
    EXPECT_EQ(calls, 1);
    // A tick every 0.1 s makes about ten in this second; asking for more than five leaves room for
    // waits that round up to whole frames.
    EXPECT_GT(ticks, ticksAtLoad + 5);
}

TEST_F(ScenesTest, NewSceneObjectsWakeAtTheLoadAndStartBeforeTheNextUpdate) {
    std::vector<std::string> loaded;
    w.world.scenes().sceneLoaded.AddListener([&](const std::string& name) { loaded.push_back(name); });
    w.world.scenes().LoadScene(1);
    w.Frames(1);
    // The objects are built at the end of the frame, after its update passes, so Start has to wait
    // for the next one.
    EXPECT_THAT(journal, ElementsAre("LevelManger.Awake", "LevelManger.OnEnable"));
    EXPECT_THAT(loaded, ElementsAre("GamePlay"));
    journal.clear();
    w.Frames(1);
    // A frame may or may not hold a physics step, so those entries are dropped before the order is
    // compared.
    std::erase_if(journal, [](const std::string& s) { return s.ends_with("FixedUpdate"); });
    EXPECT_THAT(journal, ElementsAre("LevelManger.Start", "LevelManger.Update", "LevelManger.LateUpdate"));
}

TEST_F(ScenesTest, ReloadingTheSameSceneBuildsItAfresh) {
    w.world.scenes().LoadScene("GamePlay");
    w.Frames(1);
    // The reference turns false once its object is destroyed. Looking up the name alone could not
    // tell the old object from the new one.
    Ref<GameObject> first = w.world.Find("LevelManger");
    w.world.scenes().LoadScene("GamePlay");
    w.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(w.world.Find("LevelManger"), nullptr);
}

TEST_F(ScenesTest, AnAsynchronousLoadCompletesAFrameLater) {
    auto operation = w.world.scenes().LoadSceneAsync("GamePlay");
    // LoadScene would be finished after this frame; the asynchronous load needs one more.
    w.Frames(1);
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(w.world.Find("LevelManger"), nullptr);
    w.Frames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_NE(w.world.Find("LevelManger"), nullptr);
}

TEST_F(ScenesTest, AnUnknownOrUnbuiltSceneIsLoggedAndNothingChanges) {
    // Registered without a build function, so it takes index 2 but cannot be loaded.
    w.world.scenes().Register("MenuScene");
    w.world.scenes().LoadScene("Splash");
    w.Frames(1);
    w.ExpectError("Scene 'Credits' is not in the build");
    w.ExpectError("No scene has build index 7");
    w.ExpectError("Scene 'MenuScene' is not built yet");
    EXPECT_FALSE(w.world.scenes().LoadScene("Credits"));
    EXPECT_FALSE(w.world.scenes().LoadScene(7));
    EXPECT_FALSE(w.world.scenes().LoadScene(2));
    EXPECT_FALSE(w.world.scenes().IsBuilt(2));
    w.Frames(1);
    EXPECT_EQ(w.world.scenes().activeSceneName(), "Splash");
    EXPECT_NE(w.world.Find("SplashBar"), nullptr);
}

}  // namespace
}  // namespace engine::testing
