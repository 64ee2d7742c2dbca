/*
 * Runs the program headlessly with a scene that requests a file from a live local server, and
 * expects the request to fail without arriving there.
 */
#include "app/AppMain.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/WebRequests.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace app {
namespace {

// A headless run plays the same on a machine with a connection and on one without.
TEST(TrailbusHeadless, RunsWithoutEverReachingTheNetwork) {
    // The server would answer this path successfully, so a failed answer must come from the run
    // itself.
    engine::testing::LocalHttpServer server({{"/promo.json", {engine::testing::LocalHttpServer::Ok("{}")}}});
    engine::testing::TempFolder data;
    std::optional<engine::WebResponse> answer;
    auto scenes = [&](engine::SceneManager& manager) {
        manager.Register("Splash", [&](engine::World& world) {
            world.web().Get(server.Url("/promo.json"),
                            [&answer](const engine::WebResponse& r) { answer = r; });
        });
    };
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(
        RunTrailbus({"--headless", "--data-dir", data.Path().string(), "--frames", "10"}, out, err, scenes),
        0)
        << err.str();
    // The callback has to have run within the ten frames: a request left unanswered fails here,
    // before its result is read.
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(server.RequestCount("/promo.json"), 0);
}

}  // namespace
}  // namespace app
