/*
 * Moves a bus into tagged trigger volumes and checks what VehicleProperties then does to the HUD,
 * the camera, the level manager and the bus. BusScene builds a whole level scene for a test, which
 * adds volumes with Volume(), enters or leaves them with DriveTo() and reads the outcome through
 * the scene's pointers. The table of trigger cases covers a single entry for each listed tag; the
 * tests after it cover leaving, overlaps, repeated hits and timing. LevelManger::currentLevelData
 * is static and outlives a test, so it is set before the components start and put back to its
 * defaults afterwards.
 */
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/EnableEffect.h"
#include "game/vehicle/VehicleCameraController.h"
#include "game/vehicle/VehicleProperties.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehiclePlayerInput.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace trailbus {
namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec3 kParked{0, 1, -100};  // far from every volume

// An empty reference counts as not shown, so a check that something is hidden also passes when it
// was never set. Where that matters, a test first asserts that the object was shown.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveSelf();
}

// Counts how often its object is shown, so a restarted effect can be told from one left on.
struct EnableCounter : engine::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// The bus with its game component, the level manager, the HUD and the follow camera, as the level
// scene wires them. The bus's body is kinematic: tests move it into the level's trigger volumes.
struct BusScene {
    BusScene() {
        PrefsManager::SetGameMode(GameMode::Career());
        level.timeToStartLevel = 100.0f;  // keeps the objective from handing the controls back
        // Has to be in place before the first frame, because components read this static when they
        // start.
        LevelManger::currentLevelData = level;

        container = &w.world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>();
        engine::GameObject& cameraObject = w.world.CreateObject("MainCamera");
        camera = &cameraObject.AddComponent<VehicleCameraController>();
        camera->_Camera = &cameraObject.AddComponent<engine::Camera>();
        container->MainCamera = &cameraObject;
        container->vehicleCameraCon = camera;
        // Hidden before the counter is added, so the count stays at 0 until the game itself shows
        // the effect.
        coinEffect = Object("coinEffectPrefab", nullptr, false);
        coinCounter = &coinEffect->AddComponent<EnableCounter>();
        container->coinEffectPrefab = coinEffect;

        bus = &w.world.CreateObject("Bus");
        bus->tag = "Player";
        bus->transform.SetPosition(kParked);
        body = &bus->AddComponent<engine::RigidBody>();
        body->isKinematic = true;
        // The drag values are the baseline of the mud tests: entering mud must give 2 and 1, and
        // leaving it must bring back exactly 0.3 and 0.2.
        body->drag = 0.3f;
        body->angularDrag = 0.2f;
        shell = &bus->AddComponent<engine::BoxCollider>();
        // The 11 m length reaches 5.5 m ahead of and behind the bus's centre. With a volume's 3 m
        // on top, bus and volume touch while their centres are less than 8.5 m apart along z.
        shell->size = {2.5f, 3.0f, 11.0f};
        props = &bus->AddComponent<VehicleProperties>();
        input = &bus->AddComponent<engine::VehiclePlayerInput>();
        props->waterEffect = Object("waterEffect", bus, false);
        props->coinEffectPosition = Object("coinEffectPosition", bus, true);
        props->SittingPropCivilian = Object("SittingPropCivilian", bus, true);
        props->SittingPropConstructionWorker = Object("SittingPropConstructionWorker", bus, true);
        // No test shows the bus itself. It is handed to the level manager through Players, and the
        // tests rely on the manager to bring it up.
        bus->SetActive(false);

        manager = &w.world.CreateObject("LevelManger").AddComponent<LevelManger>();
        manager->Players = {bus};
        manager->levelWiseDatas = {level};

        engine::GameObject& hud = w.world.CreateObject("UIManagerObject");
        ui = &hud.AddComponent<UIManagerObject>();
        // The HUD parts start in the state opposite to the one the cases expect: the boost button
        // hidden, the driving controls shown. Otherwise those checks would pass without a trigger.
        ui->boostButton = Object("boostButton", &hud, false);
        ui->drivingControlsCanvas = Object("drivingControlsCanvas", &hud, true);
        ui->coinsText = &Object("coinsText", &hud, true)->AddComponent<engine::Text>();
        // Lets the components start, which is when the bus notes its own drag. A test that changes
        // the drag after this point still gets 0.3 back on leaving the mud.
        w.Frames(2);
    }
    // Keeps this level's data from leaking into whichever test runs next in the same process.
    ~BusScene() { LevelManger::currentLevelData = LevelWiseData{}; }

    engine::GameObject* Object(const char* name, engine::GameObject* parent, bool shown) {
        engine::GameObject& object = w.world.CreateObject(name, parent);
        object.SetActive(shown);
        return &object;
    }

    // A 6 m trigger cube named after its tag.
    engine::GameObject& Volume(const std::string& tag, glm::vec3 at = {0, 1, 0}) {
        // The name equals the tag so that a check can look the volume up with Find() after the
        // game may have removed it.
        engine::GameObject& volume = w.world.CreateObject(tag);
        volume.tag = tag;
        volume.transform.SetPosition(at);
        auto& box = volume.AddComponent<engine::BoxCollider>();
        box.size = {6, 6, 6};
        box.isTrigger = true;
        return volume;
    }

    // Puts the bus at its new place in one jump, then steps three frames so that physics can
    // notice the overlap, or its end, and the handlers can act on it.
    void DriveTo(glm::vec3 position) {
        bus->transform.SetPosition(position);
        w.Frames(3);
    }

    // Must stay declared before the context, which is built from this world. Members are destroyed
    // in reverse order, so the context also goes before the world does.
    engine::testing::TestWorld w;
    GameContext::Scope context{w.world};
    LevelWiseData level;
    GameObjectsContainer* container = nullptr;
    VehicleCameraController* camera = nullptr;
    engine::GameObject* coinEffect = nullptr;
    EnableCounter* coinCounter = nullptr;
    engine::GameObject* bus = nullptr;
    engine::RigidBody* body = nullptr;
    engine::BoxCollider* shell = nullptr;
    VehicleProperties* props = nullptr;
    engine::VehiclePlayerInput* input = nullptr;
    LevelManger* manager = nullptr;
    UIManagerObject* ui = nullptr;
};

struct TriggerCase {
    std::string tag;
    // Runs once the volume exists but before the bus moves, so whatever it adds is there when the
    // trigger fires.
    std::function<void(BusScene&, engine::GameObject& volume)> prepare;
    // Runs straight after the bus has entered. A check whose volume may be gone by then, such as
    // the coin's, must not touch the reference and looks the volume up by name instead.
    std::function<void(BusScene&, engine::GameObject& volume)> check;
};

void Nothing(BusScene&, engine::GameObject&) {}

// A finish or tow marker with an arrow and a model, hidden once the bus passes.
void Marker(BusScene& s, engine::GameObject& volume) {
    auto& effect = volume.AddComponent<EnableEffect>();
    effect.Arrow = s.Object("Arrow", &volume, true);
    effect.Model = {s.Object("Model", &volume, true)};
}

void ExpectMarkerHidden(engine::GameObject& volume) {
    auto* effect = volume.GetComponent<EnableEffect>();
    EXPECT_FALSE(Shown(effect->Arrow));
    EXPECT_FALSE(Shown(effect->Model[0]));
}

const TriggerCase kTriggerCases[] = {
    {"Failed", Nothing,
     [](BusScene& s, engine::GameObject&) {
         EXPECT_EQ(s.ui->statment, "Beware Fall from height");
         EXPECT_EQ(s.ui->LevelFailReason, 1);
         EXPECT_FALSE(s.input->enabled());
         EXPECT_TRUE(s.camera->target);
         // The camera lets go after a delay, not at once: it still has its target after the three
         // frames of DriveTo and has lost it 0.6 s later.
         s.w.Seconds(0.6);
         EXPECT_FALSE(s.camera->target) << "the camera still follows the falling bus";
     }},
    {"Finish", Marker,
     [](BusScene& s, engine::GameObject& volume) {
         EXPECT_TRUE(s.ui->isAnyPanel);
         EXPECT_TRUE(s.ui->statment.empty()) << "a complete, not a fail";
         EXPECT_TRUE(s.camera->AutoRotate);
         ExpectMarkerHidden(volume);
     }},
    {"coin", Nothing,
     [](BusScene& s, engine::GameObject&) {
         EXPECT_EQ(s.manager->coinsCounter, 100);
         EXPECT_EQ(s.ui->coinsText->text, "100");
         EXPECT_EQ(s.w.world.Find("coin"), nullptr);
         EXPECT_TRUE(s.coinEffect->ActiveSelf());
         // The effect is hung under the bus's own mount point, so it travels with the bus rather
         // than staying where the coin was.
         EXPECT_EQ(s.coinEffect->parent(), s.props->coinEffectPosition.Get());
     }},
    {"Boost", Nothing, [](BusScene& s, engine::GameObject&) { EXPECT_TRUE(Shown(s.ui->boostButton)); }},
    {"water", Nothing, [](BusScene& s, engine::GameObject&) { EXPECT_TRUE(Shown(s.props->waterEffect)); }},
    {"Mud", Nothing,
     [](BusScene& s, engine::GameObject&) {
         EXPECT_EQ(s.body->drag, 2.0f);
         EXPECT_EQ(s.body->angularDrag, 1.0f);
     }},
    {"Tunnel",
     [](BusScene& s, engine::GameObject&) { s.camera->mode = VehicleCameraController::Mode::Fixed; },
     [](BusScene& s, engine::GameObject&) {
         // The preparation put the camera in Fixed mode, so finding SmoothFollow here proves that
         // the tunnel switched it.
         EXPECT_EQ(s.camera->mode, VehicleCameraController::Mode::SmoothFollow);
         s.w.Seconds(2);
         // Two seconds outlast the camera's move of 5/3 s, so the height must have landed on its
         // end value exactly, with no tolerance needed.
         EXPECT_EQ(s.camera->CameraHeight, 4.5f);
     }},
    {"cone",
     [](BusScene& s, engine::GameObject& volume) {
         engine::GameObject& group = s.w.world.CreateObject("Cones");
         group.AddComponent<engine::Animator>();
         volume.SetParent(&group);
         // Set off to the side so that the camera's expected place depends on both x and z. The
         // cone still touches the bus: it covers x from -1 to 5 and z from 2 to 8, while the bus
         // reaches 1.25 and 5.5.
         volume.transform.SetPosition({2, 1, 5});
     },
     [](BusScene& s, engine::GameObject& volume) {
         EXPECT_EQ(s.ui->statment, "HINT : Avoid Hitting Obstacles");
         EXPECT_EQ(s.ui->LevelFailReason, 4);
         EXPECT_FALSE(Shown(s.ui->drivingControlsCanvas));
         EXPECT_FALSE(s.camera->enabled());
         EXPECT_FALSE(volume.GetComponent<engine::BoxCollider>()->enabled());
         EXPECT_FALSE(volume.parent()->GetComponent<engine::Animator>()->enabled());
         // Bus at (0, 1, 0), cone at (2, 1, 5): twice as far out, 10 up, looking back at the cone.
         const engine::Transform& view = s.container->MainCamera->transform;
         EXPECT_NEAR(glm::distance(view.position(), glm::vec3(4, 11, 10)), 0.0f, 1e-4f);
         // A dot product above 0.9999 allows the view to miss the cone's centre by about 0.8
         // degrees at most.
         EXPECT_GT(glm::dot(view.forward(), glm::normalize(glm::vec3(2, 1, 5) - view.position())), 0.9999f);
     }},
    {"Tow", Marker,
     [](BusScene& s, engine::GameObject& volume) {
         EXPECT_FALSE(s.shell->enabled());
         ExpectMarkerHidden(volume);
     }},
    {"Untagged", Nothing,
     [](BusScene& s, engine::GameObject& volume) {
         // The control case: entering a volume without a known tag must leave the HUD, the input,
         // the collider and the drag as BusScene set them, and the volume in place.
         EXPECT_FALSE(s.ui->isAnyPanel);
         EXPECT_TRUE(s.input->enabled());
         EXPECT_TRUE(s.shell->enabled());
         EXPECT_EQ(s.body->drag, 0.3f);
         EXPECT_EQ(s.w.world.Find(volume.name), &volume);
     }},
};

// GoogleTest builds a new fixture for each case, so every row of the table gets a world of its own
// and no effect carries over to the next row.
struct VehiclePropertiesTriggerTest : ::testing::TestWithParam<TriggerCase>, BusScene {};

TEST_P(VehiclePropertiesTriggerTest, EnteringATaggedVolumeHasItsEffect) {
    const TriggerCase& c = GetParam();
    // Created while the bus is still parked about 100 m away, so the later move is a real entry
    // and not an overlap that existed from the start.
    engine::GameObject& volume = Volume(c.tag);
    c.prepare(*this, volume);
    DriveTo({0, 1, 0});
    c.check(*this, volume);
}

// The tag becomes part of the test's name, so a new row needs a unique tag made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(VehicleProperties, VehiclePropertiesTriggerTest, ::testing::ValuesIn(kTriggerCases),
                         [](const auto& info) { return info.param.tag; });

struct VehiclePropertiesTest : ::testing::Test, BusScene {};

TEST_F(VehiclePropertiesTest, TwoCoinsInOneFrameEachCountAndRestartTheEffect) {
    // The coins cover z from 0 to 6 and from -6 to 0, and the bus covers -5.5 to 5.5, so a single
    // move enters both.
    Volume("coin", {0, 1, 3});
    Volume("coin", {0, 1, -3});
    DriveTo({0, 1, 0});
    EXPECT_EQ(manager->coinsCounter, 200);
    // Showing an effect that is already on would not enable it again and would leave the count at
    // 1. Two means it was hidden and shown anew for the second coin.
    EXPECT_EQ(coinCounter->enables, 2);
    EXPECT_EQ(w.world.Find("coin"), nullptr);
}

TEST_F(VehiclePropertiesTest, LeavingMudRestoresTheDragTheBusStartedWith) {
    Volume("Mud");
    // Tells a drag saved at the start from one saved on entering the mud: the first brings back
    // 0.3, the second would bring back 0.7.
    body->drag = 0.7f;  // changed since the bus started
    DriveTo({0, 1, 0});
    DriveTo(kParked);
    EXPECT_EQ(body->drag, 0.3f);
    EXPECT_EQ(body->angularDrag, 0.2f);
}

TEST_F(VehiclePropertiesTest, LeavingWaterHidesTheSpray) {
    Volume("water");
    DriveTo({0, 1, 0});
    // Without this, a spray that never came on would pass the check for being hidden below.
    ASSERT_TRUE(Shown(props->waterEffect));
    DriveTo(kParked);
    EXPECT_FALSE(Shown(props->waterEffect));
}

TEST_F(VehiclePropertiesTest, TunnelEntriesLowerThenRaiseTheCameraOverFiveThirdsOfASecond) {
    Volume("Tunnel", {0, 1, 0});
    Volume("Tunnel", {0, 1, 200});
    DriveTo({0, 1, 0});
    // Half of the 5/3 s move. From 6 down to 4.5 the halfway height is 6 - 0.75 = 5.25. The
    // tolerance covers the three frames DriveTo has already run, in which the camera sinks by
    // roughly 0.05.
    w.Seconds(5.0 / 6.0);
    EXPECT_NEAR(camera->CameraHeight, 5.25f, 0.1f) << "halfway down";
    // Brings the total to about 1.83 s, past the 1.67 s the move takes, so the end value can be
    // compared exactly.
    w.Seconds(1.0);
    EXPECT_EQ(camera->CameraHeight, 4.5f);

    // Leaves the first volume and enters the second. Entries alternate, so this one raises the
    // camera from 4.5 back to 6.
    DriveTo({0, 1, 200});
    w.Seconds(5.0 / 6.0);
    EXPECT_NEAR(camera->CameraHeight, 5.25f, 0.1f) << "halfway up";
    w.Seconds(1.0);
    EXPECT_EQ(camera->CameraHeight, 6.0f);
}

TEST_F(VehiclePropertiesTest, ASecondTunnelVolumeEnteredBeforeLeavingTheFirstDoesNotCount) {
    Volume("Tunnel", {0, 1, 0});
    // The volumes end at z 3 and begin at z 5, a gap the 11 m bus bridges. At z 4 it covers -1.5
    // to 9.5 and touches both. Had the second entry counted, the camera would have gone back up to
    // 6.
    Volume("Tunnel", {0, 1, 8});
    DriveTo({0, 1, 0});
    DriveTo({0, 1, 4});  // inside both
    w.Seconds(2);
    EXPECT_EQ(camera->CameraHeight, 4.5f) << "the overlap raised the camera again";
}

TEST_F(VehiclePropertiesTest, HitObstacleBlinksRedAndWhiteEveryHalfSecondBehindTheFailPanel) {
    engine::GameObject& first = Volume("cone", {0, 1, 4});
    auto& mesh = w.world.CreateObject("ConeMesh", &first).AddComponent<engine::MeshRenderer>();
    mesh.color = {1.0f, 0.5f, 0.0f, 1.0f};
    // Steps one frame at a time instead of using DriveTo, so that the moment of the hit is known
    // to within a frame. The limit of ten frames ends the loop if no hit comes.
    bus->transform.SetPosition({0, 1, 0});
    for (int frame = 0; frame < 10 && ui->statment.empty(); ++frame) w.Frames(1);
    ASSERT_FALSE(ui->statment.empty());
    const double hit = w.world.time().unscaledTime();
    // Runs the world up to a moment counted from the hit, so errors do not add up from call to
    // call; the moments must therefore increase. Unscaled time is used because the fail panel
    // slows the game's own clock.
    auto colourAt = [&](double seconds) {
        w.Seconds(hit + seconds - w.world.time().unscaledTime());
        return mesh.color;
    };
    // The samples lie 0.05 s to either side of the half-second changes: the cone's own colour
    // until 0.5 s, then red, white from 1.0 s and red again from 1.5 s.
    EXPECT_EQ(colourAt(0.45), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(colourAt(0.55), kRed);
    EXPECT_EQ(colourAt(1.05), kWhite);
    EXPECT_EQ(colourAt(1.55), kRed);

    // Covers z from -7 to -1, so it appears already touching the rear of the standing bus.
    engine::GameObject& second = Volume("cone", {0, 1, -4});
    w.Frames(3);
    EXPECT_TRUE(second.GetComponent<engine::BoxCollider>()->enabled()) << "a second hit acted";

    colourAt(5.2);
    ASSERT_EQ(w.world.time().timeScale(), engine::Time::kPausedTimeScale) << "the fail panel is up";
    const glm::vec4 before = mesh.color;
    // One blink period, so exactly one change falls inside it: white since 5.0 s at the first
    // sample, red from 5.5 s at the second. A blink that ran on the slowed game clock would show
    // the same colour twice.
    w.Seconds(0.5);
    EXPECT_NE(mesh.color, before) << "stopped blinking behind the panel";
    EXPECT_FALSE(first.GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(VehiclePropertiesTest, FallAfterTheFinishStillDropsTheCameraAndTheInput) {
    Volume("Finish", {0, 1, 0});
    Volume("Failed", {0, 1, 100});
    DriveTo({0, 1, 0});
    DriveTo({0, 1, 100});
    // The HUD keeps the finish, but the bus still reacts to the fall by itself: the input goes off
    // and the camera lets go.
    EXPECT_TRUE(ui->statment.empty()) << "the HUD took a fail after the finish";
    EXPECT_FALSE(input->enabled());
    w.Seconds(0.7);
    EXPECT_FALSE(camera->target);
}

struct SeatedCase {
    bool isNPCsitting;
    bool civilianShown;
};

// Does without BusScene, whose constructor would overwrite the static level data with a level of
// its own.
struct VehiclePropertiesSeatedTest : ::testing::TestWithParam<SeatedCase> {};

TEST_P(VehiclePropertiesSeatedTest, OnlyTheCivilianPropIsSeatedAndOnlyInSeatedLevels) {
    LevelWiseData level;
    level.isNPCsitting = GetParam().isNPCsitting;
    engine::testing::TestWorld w;
    LevelManger::currentLevelData = level;
    engine::GameObject& bus = w.world.CreateObject("Bus");
    auto& props = bus.AddComponent<VehicleProperties>();
    // Both props are created shown and assigned after the component is added but before the first
    // frame, in which it decides about them. A prop found hidden below was therefore hidden by the
    // component.
    props.SittingPropCivilian = &w.world.CreateObject("SittingPropCivilian", &bus);
    props.SittingPropConstructionWorker = &w.world.CreateObject("SittingPropConstructionWorker", &bus);
    w.Frames(1);
    LevelManger::currentLevelData = LevelWiseData{};
    EXPECT_EQ(props.SittingPropCivilian->ActiveSelf(), GetParam().civilianShown);
    EXPECT_FALSE(props.SittingPropConstructionWorker->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(VehicleProperties, VehiclePropertiesSeatedTest,
                         ::testing::Values(SeatedCase{true, true}, SeatedCase{false, false}));

}  // namespace
}  // namespace trailbus
