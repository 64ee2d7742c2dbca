/*
 * Drives each bus of the test content through each level that has a tunnel, in the real "GamePlay"
 * scene, and checks the chase camera on the way. LevelsWithATunnel builds the list of cases, SetUp
 * turns one case into stored preferences and a loaded scene, and the test reads the camera and the
 * bus from GameObjectsContainer. The level data the test measures against comes from the same
 * content object the scene was built from, so a resized tunnel has one size for both.
 */
#include "definitions/LevelObjectKinds.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/level/GameObjectsContainer.h"
#include "game/state/GameContext.h"
#include "game/state/GameMode.h"
#include "game/state/PrefsManager.h"
#include "game/vehicle/VehicleCameraController.h"
#include "scenes/GamePlayScene.h"
#include "support/TestContent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace trailbus {
namespace {

constexpr double kUntilDriving = 8.0;    // seconds: the objective is typed and closed by then
constexpr float kAspect = 16.0f / 9.0f;  // the window's shape
constexpr float kRunUp = 22.0f;          // metres of road before the tunnel's mouth
constexpr int kDriveFrames = 1800;       // thirty seconds to get through

// The mode is the literal handed to GameMode::FromLiteral; code here tells "free" and "parking"
// apart and takes anything else as career. Levels count from 1, buses from 0, and "free" ignores
// the level when looking up its definition.
struct ViewCase {
    std::string mode;
    int level;
    size_t bus;
    bool defaultTunnel = false;  // the level's tunnel has the size a file that names none gets
};

// Serves as the test's name, which GoogleTest wants unique and made of letters, digits and
// underscores, so bus names must keep to those too. The suffix separates a default-size case from
// the ordinary one with the same mode, level and bus.
std::string CaseName(const ViewCase& c) {
    return c.mode + std::to_string(c.level) + "_" + testing::TestContent("mechanics")->buses[c.bus].name +
           (c.defaultTunnel ? "_DefaultTunnel" : "");
}

bool IsTunnel(const LevelObjectDefinition& object) {
    return object.kind == LevelObjectKind::Tunnel;
}

// The test content, with every tunnel of the case's level at the reader's default size.
std::shared_ptr<const GameContent> ContentOf(const ViewCase& c) {
    if (!c.defaultTunnel) return testing::TestContent("mechanics");
    // A deep enough copy to resize tunnels in, since the other cases share the content that
    // TestContent hands out.
    auto content = std::make_shared<GameContent>(*testing::TestContent("mechanics"));
    LevelDefinition& level =
        c.mode == "free"
            ? content->free
            : (c.mode == "parking" ? content->parking : content->career).at(static_cast<size_t>(c.level - 1));
    for (LevelObjectDefinition& object : level.objects)
        if (IsTunnel(object)) object.size = LevelObjectKinds::Of(LevelObjectKind::Tunnel).defaultSize;
    return content;
}

// GoogleTest finds this by its name and argument type and uses it in failure messages; otherwise
// it would print the struct's raw bytes.
void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << CaseName(c);
}

// Picks the first tunnel in the level's object order. The reference points into the level, so the
// content must outlive it.
const LevelObjectDefinition& TunnelOf(const LevelDefinition& level) {
    const auto tunnel = std::find_if(level.objects.begin(), level.objects.end(), IsTunnel);
    EXPECT_NE(tunnel, level.objects.end()) << "the level has no tunnel";
    return *tunnel;
}

// True when `point` lies inside the camera's view, `margin` of the way in from every edge.
bool InView(const engine::Transform& view, const engine::Camera& camera, glm::vec3 point, float margin) {
    const glm::vec3 d = point - view.position();
    const float depth = glm::dot(d, view.forward());
    // This has to come before the divisions: fabs drops the sign, so a point behind the camera
    // could otherwise pass as one in front.
    if (depth <= camera.nearClipPlane) return false;
    // Dividing an offset by its depth gives the tangent of its angle. With a 60 degree field of
    // view and a margin of 0.05 the limit is 0.577 * 0.95 = 0.548, so a point 10 m ahead may lie
    // 5.48 m above or below the axis and 9.75 m to either side.
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView * 0.5f)) * (1.0f - margin);
    return std::fabs(glm::dot(d, view.up()) / depth) < halfHeight &&
           std::fabs(glm::dot(d, view.right()) / depth) < halfHeight * kAspect;
}

class VehicleViewsTest : public ::testing::TestWithParam<ViewCase> {
protected:
    // The scene builder receives only the content, so mode, level and bus are set as preferences
    // before the load. A failed ASSERT here makes GoogleTest skip the test body, which can
    // therefore use container and bus unchecked.
    void SetUp() override {
        const ViewCase& c = GetParam();
        PrefsManager::SetGameMode(GameMode::FromLiteral(c.mode));
        PrefsManager::SetLevelMode(c.mode == "parking" ? 1 : 0);
        PrefsManager::SetCurrentLevel(c.level);
        PrefsManager::SetSelectedPlayerValue(static_cast<int>(c.bus));
        content = ContentOf(c);
        w.world.scenes().Register("GamePlay", GamePlayScene::MakeBuilder(content));
        ASSERT_TRUE(w.world.scenes().LoadScene("GamePlay"));
        w.Seconds(kUntilDriving);
        container = GameObjectsContainer::Instance;
        ASSERT_NE(container, nullptr);
        bus = container->playerObj.Get();
        ASSERT_NE(bus, nullptr);
    }

    const LevelDefinition& Level() const {
        const ViewCase& c = GetParam();
        if (c.mode == "free") return content->free;
        return (c.mode == "parking" ? content->parking : content->career)
            .at(static_cast<size_t>(c.level - 1));
    }

    std::shared_ptr<const GameContent> content;
    engine::testing::TestWorld w;
    // Declared after w because it is built from w.world, and so also destroyed before it.
    GameContext::Scope context{w.world};
    GameObjectsContainer* container = nullptr;
    engine::GameObject* bus = nullptr;
};

TEST_P(VehicleViewsTest, TheChaseShowsTheWholeBusAndStaysUnderTheTunnelRoof) {
    // Both are references, so they follow the camera as frames run.
    const engine::Transform& view = container->MainCamera->transform;
    const engine::Camera& lens = *container->MainCamera->GetComponent<engine::Camera>();
    const auto& body = *bus->GetComponent<engine::BoxCollider>();
    for (const float x : {-0.5f, 0.5f}) {
        for (const float y : {-0.5f, 0.5f}) {
            for (const float z : {-0.5f, 0.5f}) {
                // Each factor of half the box size picks one side, giving eight corners in the
                // bus's own space; TransformPoint then applies its pose.
                const glm::vec3 corner =
                    bus->transform.TransformPoint(body.center + body.size * glm::vec3(x, y, z));
                EXPECT_TRUE(InView(view, lens, corner, 0.05f))
                    << "the chase cuts off the corner " << x << ", " << y << ", " << z;
            }
        }
    }

    // From a standstill a little way before the tunnel, full throttle to the other side.
    const LevelObjectDefinition& tunnel = TunnelOf(Level());
    // The tunnel runs along z with its position at the middle. One 30 m long at z = 100 has its
    // mouth at 85, and the bus starts at 63.
    const glm::vec3 mouth = tunnel.pose.position - glm::vec3(0.0f, 0.0f, tunnel.size.z * 0.5f);
    auto& rigid = *bus->GetComponent<engine::RigidBody>();
    rigid.Teleport({mouth.x, rigid.position().y, mouth.z - kRunUp}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    w.world.input().SetAxis(engine::kAxisThrottle, 1.0f);
    // Vertically the position counts as the floor. The near plane's distance comes off because a
    // camera closer to the roof than that could see through it: a 6 m tunnel on y = 0 with a near
    // plane of 0.3 gives 5.7.
    const float roof = tunnel.pose.position.y + tunnel.size.y - lens.nearClipPlane;
    float highest = -1.0f;
    int framesInside = 0;
    for (int frame = 0; frame < kDriveFrames && view.position().z < mouth.z + tunnel.size.z + 1.0f; ++frame) {
        w.Frames(1);
        // Only heights reached between the two mouths count; outside, the camera may rise above
        // the roof.
        if (std::fabs(view.position().z - tunnel.pose.position.z) > tunnel.size.z * 0.5f) continue;
        ++framesInside;
        highest = std::max(highest, view.position().y);
    }
    // Without this a bus that got stuck would leave highest at -1 and pass the next check.
    ASSERT_GT(framesInside, 10) << "the camera never went through the tunnel";
    EXPECT_LT(highest, roof) << "the chase camera rose into the tunnel's roof";
}

// Every bus in every level that has a tunnel, and in the first of them once more with a
// tunnel of the default size.
std::vector<ViewCase> LevelsWithATunnel() {
    const GameContent& content = *testing::TestContent("mechanics");
    const auto hasTunnel = [](const LevelDefinition& level) {
        return std::any_of(level.objects.begin(), level.objects.end(), IsTunnel);
    };
    std::vector<std::pair<std::string, int>> levels;
    for (size_t i = 0; i < content.career.size(); ++i)
        if (hasTunnel(content.career[i])) levels.emplace_back("challange", static_cast<int>(i) + 1);
    for (size_t i = 0; i < content.parking.size(); ++i)
        if (hasTunnel(content.parking[i])) levels.emplace_back("parking", static_cast<int>(i) + 1);
    if (hasTunnel(content.free)) levels.emplace_back("free", 1);
    std::vector<ViewCase> cases;
    for (const auto& [mode, level] : levels)
        for (size_t bus = 0; bus < content.buses.size(); ++bus) cases.push_back({mode, level, bus});
    // front() needs a non-empty list. With three such levels and two buses there are 6 ordinary
    // cases and 2 more at the default size.
    if (!levels.empty()) {
        for (size_t bus = 0; bus < content.buses.size(); ++bus)
            cases.push_back({levels.front().first, levels.front().second, bus, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(VehicleViews, VehicleViewsTest, ::testing::ValuesIn(LevelsWithATunnel()),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace trailbus
