// The texture scrollers: each moves its renderer's picture by the time since the game started.
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/ui/Aniamtion.h"
#include "game/ui/AniamtionNew.h"
#include "game/ui/ArrowMovement.h"
#include "game/ui/WaterAnimation.h"
#include "game/ui/WaterMove.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace trailbus {
namespace {

TEST(Scrollers, EachMovesItsPictureByTheTimeSinceStartTimesItsSpeed) {
    using Setup = std::function<void(engine::GameObject&, engine::MeshRenderer&)>;
    const struct {
        const char* name;
        Setup add;
        glm::vec2 perSecond;  // the offset after one second of game time
    } cases[] = {
        {"ArrowMovement",
         [](engine::GameObject& o, engine::MeshRenderer& r) {
             auto& c = o.AddComponent<ArrowMovement>();
             c.scrollSpeed = 0.25f;
             c.rend = r;
         },
         {0.25f, 0.0f}},
        {"AniamtionNew takes its own renderer, -0.5 by default",
         [](engine::GameObject& o, engine::MeshRenderer&) { o.AddComponent<AniamtionNew>(); },
         {-0.5f, 0.0f}},
        {"Aniamtion runs along the second direction, -0.5 by default",
         [](engine::GameObject& o, engine::MeshRenderer& r) { o.AddComponent<Aniamtion>().rend = r; },
         {0.0f, -0.5f}},
        {"WaterAnimation runs backwards, 0.5 by default",
         [](engine::GameObject& o, engine::MeshRenderer& r) { o.AddComponent<WaterAnimation>().rend = r; },
         {-0.5f, 0.0f}},
        {"WaterMove: the second speed along, the first against the second direction",
         [](engine::GameObject& o, engine::MeshRenderer& r) {
             auto& c = o.AddComponent<WaterMove>();
             c.scrollSpeed = 0.2f;
             c.scrollSpeed2 = 0.05f;
             c.material = r;
         },
         {0.05f, -0.2f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestWorld w;
        w.Seconds(1.0);  // the object comes later: the time counts from the game's start, not its own
        engine::GameObject& object = w.world.CreateObject("Surface");
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        c.add(object, renderer);
        w.Seconds(2.0);
        const float time = static_cast<float>(w.world.time().time());
        ASSERT_NEAR(time, 3.0f, 0.05f);
        // WaterMove moves at physics steps, up to one step behind the frame.
        EXPECT_NEAR(renderer.textureOffset.x, c.perSecond.x * time, 0.02f * 0.5f + 1e-4f);
        EXPECT_NEAR(renderer.textureOffset.y, c.perSecond.y * time, 0.02f * 0.5f + 1e-4f);

        // Time that stands still holds the picture still.
        w.world.time().SetTimeScale(0.000001f);
        const glm::vec2 held = renderer.textureOffset;
        w.Seconds(1.0);
        EXPECT_NEAR(renderer.textureOffset.x, held.x, 1e-4f);
        EXPECT_NEAR(renderer.textureOffset.y, held.y, 1e-4f);
    }
}

}  // namespace
}  // namespace trailbus
