/*
 * Builds a small playable scene, lets the level manager choose level and bus from stored values,
 * and checks what ends up active, where it stands and when the bus may move. A test first stores
 * its choices and then calls Build(), which wires all objects and runs one frame; later effects
 * are reached by stepping time. The chosen level and its index are static, while the chosen bus is
 * reached through the container. The staged-scene tests start from the same set-up and call the
 * game controller's static functions on it.
 */
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/TimeController.h"
#include "game/state/GameContext.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleProperties.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehiclePlayerInput.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace trailbus {
namespace {

// Height is left free so that a held bus can still settle on the ground. Tests compare for
// equality, so an additional frozen axis would fail them too.
constexpr auto kHorizontalFreeze =
    engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ;

// A "GamePlay" scene in miniature: three inactive buses on a flat ground, three career levels, two
// parking levels and the free level, each with its own start point 2 m above the ground, and the
// HUD with the objects the level manager switches. Set the stored choices, then Build().
struct LevelScene {
    // The index is static and would keep its value from an earlier scene. As -7 is no table index,
    // finding it again proves that nothing wrote to it.
    LevelScene() { GameController::currentLevel = -7; }

    // Writes the raw keys, so a test can store values that fit no table, such as an unknown mode
    // or bus -1. Levels count from 1 and buses from 0. Call it before Build(), which acts on these
    // values.
    void Store(const std::string& mode, int level, int player) {
        w.prefs->SetString("Mode", mode);
        w.prefs->SetInt("LEVEL", level);
        w.prefs->SetInt("SELECTEDPlayer", player);
    }

    // The delay goes into every level, so a test need not know which one will be chosen. Nothing
    // is stepped until the end, when one frame runs with the whole scene wired.
    void Build(float timeToStartLevel = 3.0f) {
        engine::GameObject& ground = w.world.CreateObject("Ground");
        // The box is one metre thick and centred half a metre down, which puts its upper face at
        // height 0.
        ground.transform.SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().size = {2000.0f, 1.0f, 2000.0f};

        container = &w.world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>();
        container->Environment = Hidden("Environment");
        container->MainCamera = Hidden("MainCamera");

        engine::GameObject& managerObject = w.world.CreateObject("LevelManger");
        manager = &managerObject.AddComponent<LevelManger>();
        // buses keeps the same order as Players, so a stored bus number indexes both. With
        // busCount at 0 the list stays empty.
        for (int i = 0; i < busCount; ++i) buses.push_back(&Bus(i));
        for (engine::GameObject* bus : buses) manager->Players.push_back(bus);
        for (int i = 0; i < 3; ++i) manager->levelWiseDatas.push_back(Level("career", i, timeToStartLevel));
        for (int i = 0; i < 2; ++i)
            manager->parkingLevelData.push_back(Level("parking", i, timeToStartLevel));
        manager->freeModeData = Level("free", 0, timeToStartLevel);
        // Starts shown, unlike the objects made with Hidden(), so a test can tell being hidden by
        // the free mode from being left alone.
        manager->coinsShow = &w.world.CreateObject("coinsShow");

        controller = &w.world.CreateObject("GameController").AddComponent<GameController>();

        ui = &w.world.CreateObject("UIManagerObject").AddComponent<UIManagerObject>();
        // These start hidden, steering and arrow controls alike, so whichever is found shown was
        // switched on by the set-up.
        ui->SteeringCon = Hidden("SteeringCon");
        ui->ArrowCon = Hidden("ArrowCon");
        ui->ArrowBtn = Hidden("ArrowBtn");
        ui->SteeringWheelBtn = Hidden("SteeringWheelBtn");
        ui->pointcounter = Hidden("pointcounter");
        ui->coinsText = &w.world.CreateObject("coinsText").AddComponent<engine::Text>();
        w.Frames(1);
    }

    engine::GameObject* Hidden(const std::string& name) {
        engine::GameObject& object = w.world.CreateObject(name);
        object.SetActive(false);
        return &object;
    }

    engine::GameObject& Bus(int index) {
        engine::GameObject& bus = w.world.CreateObject("Bus" + std::to_string(index));
        bus.tag = "Player";
        // Hidden before its components are added, so no bus is in play until the manager picks
        // one.
        bus.SetActive(false);
        auto& body = bus.AddComponent<engine::RigidBody>();
        body.mass = 12000.0f;
        body.centerOfMass = {0.0f, 0.6f, 0.0f};
        auto& shell = bus.AddComponent<engine::BoxCollider>();
        // With a height of 2.9 m around 1.75 m, the shell spans 0.3 m to 3.2 m above the bus's
        // origin.
        shell.center = {0.0f, 1.75f, 0.0f};
        shell.size = {2.5f, 2.9f, 11.5f};
        auto& vehicle = bus.AddComponent<engine::VehicleController>();
        bus.AddComponent<engine::VehiclePlayerInput>().vehicle = vehicle;
        bus.AddComponent<engine::AudioSource>();
        bus.AddComponent<VehicleProperties>().Arrow = &w.world.CreateObject("Arrow", &bus);
        return bus;
    }

    LevelWiseData Level(const std::string& mode, int index, float timeToStartLevel) {
        LevelWiseData data;
        data.Level = Hidden(mode + "Level" + std::to_string(index));
        // Has to come before x is computed: the list's new size sets the place, giving 50 for the
        // first level, 100 for the second and 300 for the sixth. No two levels share a start, so a
        // bus's position tells which level it was placed for.
        levels.push_back(data.Level.Get());
        data.playerPosition = &w.world.CreateObject(mode + "Start" + std::to_string(index));
        const float x = 50.0f * static_cast<float>(levels.size());
        // The rotation is the identity, so the bus faces along +z; the driving test relies on that
        // direction.
        data.playerPosition->transform.SetPositionAndRotation({x, 2.0f, 10.0f},
                                                              glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        data.timeToStartLevel = timeToStartLevel;
        return data;
    }

    // Gives null for a name that was never created; callers that dereference the result rely on
    // the names made by Level().
    engine::GameObject* LevelObject(const std::string& name) const {
        for (engine::GameObject* level : levels) {
            if (level->name == name) return level;
        }
        return nullptr;
    }

    // Returns null when no bus is active. A second active bus is recorded as a failure, but the
    // search goes on and the last one found is returned.
    engine::GameObject* ActiveBus() const {
        engine::GameObject* active = nullptr;
        for (engine::GameObject* bus : buses) {
            if (bus->ActiveSelf()) {
                EXPECT_EQ(active, nullptr) << "more than one bus is active";
                active = bus;
            }
        }
        return active;
    }

    // Needs a chosen bus: in a scene built without any, playerObj is empty and this must not be
    // called.
    engine::RigidBody& Body() const { return *container->playerObj->GetComponent<engine::RigidBody>(); }

    // Read by Build(), so a test changes it beforehand.
    int busCount = 3;
    engine::testing::TestWorld w;
    // Declared after w because it is built from the world, and so also destroyed before it.
    GameContext::Scope context{w.world};
    GameObjectsContainer* container = nullptr;
    LevelManger* manager = nullptr;
    GameController* controller = nullptr;
    UIManagerObject* ui = nullptr;
    std::vector<engine::GameObject*> buses;
    std::vector<engine::GameObject*> levels;
};

TEST(LevelSetUp, PlaysTheStoredLevelAndBusFallingBackToTheFirstEntry) {
    const struct {
        const char* mode;
        int storedLevel;
        int storedPlayer;
        const char* level;
        int tableIndex;  // -7: the free mode leaves it alone
        // Level and bus fall back separately. LEVEL 4 is past the three career entries and LEVEL 0
        // comes before the first, so both give index 0; LEVEL 3 is past the two parking entries,
        // yet bus 1 is kept. The free mode plays its one level even with 5 stored.
        int bus;
    } cases[] = {
        {"challange", 1, 0, "careerLevel0", 0, 0}, {"challange", 3, 2, "careerLevel2", 2, 2},
        {"challange", 4, 3, "careerLevel0", 0, 0}, {"challange", 0, -1, "careerLevel0", 0, 0},
        {"parking", 2, 1, "parkingLevel1", 1, 1},  {"parking", 3, 1, "parkingLevel0", 0, 1},
        {"free", 5, 2, "freeLevel0", -7, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " LEVEL " + std::to_string(c.storedLevel) + " SELECTEDPlayer " +
                     std::to_string(c.storedPlayer));
        LevelScene scene;
        scene.Store(c.mode, c.storedLevel, c.storedPlayer);
        scene.Build();

        engine::GameObject* expectedLevel = scene.LevelObject(c.level);
        // Looks at all six levels, so a second one left active fails as well.
        for (engine::GameObject* level : scene.levels)
            EXPECT_EQ(level->ActiveSelf(), level == expectedLevel) << level->name;
        EXPECT_EQ(LevelManger::currentLevelData.Level.Get(), expectedLevel);
        EXPECT_EQ(GameController::currentLevel, c.tableIndex);

        engine::GameObject* bus = scene.buses[static_cast<size_t>(c.bus)];
        EXPECT_EQ(scene.ActiveBus(), bus);
        EXPECT_EQ(GameController::currentPlayer, c.bus);
        EXPECT_EQ(scene.container->playerObj.Get(), bus);
        EXPECT_EQ(scene.container->vehicleProp.Get(), bus->GetComponent<VehicleProperties>());
        EXPECT_TRUE(scene.container->Environment->ActiveSelf());

        const glm::vec3 start = LevelManger::currentLevelData.playerPosition->transform.position();
        // Height is not compared, because the bus is free to fall and a frame has already run.
        EXPECT_FLOAT_EQ(bus->transform.position().x, start.x);
        EXPECT_FLOAT_EQ(bus->transform.position().z, start.z);
        // Ten metres above and five behind the start: for careerLevel2, which starts at (150, 2,
        // 10), that is (150, 12, 5).
        const glm::vec3 camera = scene.container->MainCamera->transform.position();
        EXPECT_EQ(camera, start + glm::vec3(0.0f, 10.0f, -5.0f));
        // The camera's place is checked right after the set-up, but it is given a tenth of a
        // second to be switched on.
        scene.w.Seconds(0.1);
        EXPECT_TRUE(scene.container->MainCamera->ActiveSelf());
    }
}

TEST(LevelSetUp, BusIsHeldInPlaceUntilTheFirstThrottleAfterTheObjective) {
    LevelScene scene;
    scene.Store("challange", 1, 0);
    scene.Build(1.0f);
    const glm::vec3 start = LevelManger::currentLevelData.playerPosition->transform.position();
    EXPECT_EQ(scene.Body().constraints, kHorizontalFreeze);

    // Throttle during the objective moves nothing; the bus only settles straight down.
    const glm::vec3 placed = scene.Body().worldCenterOfMass();
    scene.w.world.input().SetAxis("Throttle", 1.0f);
    // Together with the frame in Build() this stays below the one-second start delay, so the
    // throttle is held while the objective is still to come.
    scene.w.Seconds(0.9);
    EXPECT_EQ(scene.Body().constraints, kHorizontalFreeze);
    const glm::vec3 settled = scene.Body().worldCenterOfMass();
    EXPECT_NEAR(settled.x, placed.x, 1e-3f);
    EXPECT_NEAR(settled.z, placed.z, 1e-3f);
    // The bus is placed two metres up, so a drop of more than 0.3 m shows that the freeze does not
    // hold it in the air.
    EXPECT_LT(settled.y, placed.y - 0.3f);

    // Once the objective has closed, the held throttle frees the bus and it drives off forwards.
    scene.w.Seconds(2.0);
    EXPECT_EQ(scene.Body().constraints, engine::RigidbodyConstraints::None);
    // Lifting the freeze is not enough: a kinematic body would ignore the forces that drive it.
    // The throttle has been held since before the objective, so no new press is needed.
    EXPECT_FALSE(scene.Body().isKinematic);
    EXPECT_GT(scene.container->playerObj->transform.position().z, start.z + 0.5f);
}

TEST(LevelSetUp, FreeModeShowsCoinsOnlyInCoinModeAndThePointCounterAfterOneSecond) {
    const struct {
        const char* mode;
        // Matters in the free mode alone: 0 hides the coins and 1 leaves them shown.
        int coinMode;
        bool coinsShown;
        bool pointCounterShown;
    } cases[] = {
        {"free", 0, false, true},
        {"free", 1, true, true},
        {"challange", 0, true, false},  // left as the scene has it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " Coinmode " + std::to_string(c.coinMode));
        LevelScene scene;
        scene.Store(c.mode, 1, 0);
        scene.w.prefs->SetInt("Coinmode", c.coinMode);
        scene.Build();
        EXPECT_EQ(scene.manager->coinsShow->ActiveSelf(), c.coinsShown);
        // Samples at 0.9 s and 1.1 s, either side of the second after which the counter appears.
        // In the career mode it must still be hidden at the later one.
        scene.w.Seconds(0.9);
        EXPECT_FALSE(scene.ui->pointcounter->ActiveSelf());
        scene.w.Seconds(0.2);
        EXPECT_EQ(scene.ui->pointcounter->ActiveSelf(), c.pointCounterShown);
    }
}

TEST(LevelSetUp, PickedUpCoinsShowOnTheHudAndAreBankedAtOnceOnlyInFreeMode) {
    const struct {
        const char* mode;
        // Two pick-ups of 100 on a balance of 50 give 250 where coins are banked at once.
        // Elsewhere the balance stays at 50, while the counter and the HUD still show 200.
        int balanceAfter;
    } cases[] = {{"free", 250}, {"challange", 50}, {"parking", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        LevelScene scene;
        scene.Store(c.mode, 1, 0);
        scene.w.prefs->SetInt("COINSEARNED", 50);
        scene.Build();
        scene.manager->AddCoins(100);
        scene.manager->AddCoins(100);
        EXPECT_EQ(scene.manager->coinsCounter, 200);
        EXPECT_EQ(scene.ui->coinsText->text, "200");
        EXPECT_EQ(scene.w.prefs->GetInt("COINSEARNED"), c.balanceAfter);
    }
}

TEST(LevelSetUp, StoredControlsAreAppliedAndChangeControlSwitchesAndStoresThem) {
    for (const int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        LevelScene scene;
        scene.Store("challange", 1, 0);
        scene.w.prefs->SetInt("Controls", stored);
        scene.Build();
        // Can be fetched only after Build(), when the manager has chosen the bus.
        auto* input = scene.container->playerObj->GetComponent<engine::VehiclePlayerInput>();
        UIManagerObject& ui = *scene.ui;
        // A stored 0 means the steering wheel and 1 the arrows. The buttons go the opposite way to
        // the controls: each offers the switch to the one not in use, so ArrowBtn shows while
        // steering. The bus's input has to agree with the screen.
        const auto expectSteering = [&](bool steering) {
            EXPECT_EQ(ui.SteeringCon->ActiveSelf(), steering);
            EXPECT_EQ(ui.ArrowCon->ActiveSelf(), !steering);
            EXPECT_EQ(ui.ArrowBtn->ActiveSelf(), steering);
            EXPECT_EQ(ui.SteeringWheelBtn->ActiveSelf(), !steering);
            EXPECT_EQ(input->steeringWheelMode(), steering);
        };
        expectSteering(stored == 0);

        scene.manager->ChangeControl();
        expectSteering(stored != 0);
        // The default of -1 is neither choice, so a value that was not stored cannot pass for one.
        EXPECT_EQ(scene.w.prefs->GetInt("Controls", -1), stored == 0 ? 1 : 0);
    }
}

TEST(StagedScenes, HideTheControlsAndStopTheClockThenBringBothBack) {
    LevelScene scene;
    scene.Store("challange", 1, 0);
    scene.Build();
    scene.w.Seconds(4.0);  // past the objective: driving, and freed by a first throttle
    // A short press frees the bus, and the pedal is let go again. Were it still held, the bus
    // would be freed at once after the staged scene and the renewed hold could not be seen.
    scene.w.world.input().SetAxis("Throttle", 1.0f);
    scene.w.Frames(2);
    scene.w.world.input().SetAxis("Throttle", 0.0f);
    scene.w.Frames(2);
    ASSERT_EQ(scene.Body().constraints, engine::RigidbodyConstraints::None);
    scene.ui->controllButton = &scene.w.world.CreateObject("controllButton");
    auto& timer = scene.w.world.CreateObject("timeCon").AddComponent<TimeController>();
    timer.isTimerOn = true;
    scene.container->timeCon = timer;
    engine::GameObject& sky = scene.w.world.CreateObject("SkyDomeCam");
    // Away from the origin, so a local position of zero later on proves that the sky was moved to
    // the camera and not merely given a new parent.
    sky.transform.SetPosition({3.0f, 4.0f, 5.0f});
    scene.container->SkyDomeCam = sky;
    scene.container->rainParticles = &scene.w.world.CreateObject("rainParticles");
    engine::GameObject& arrow = *scene.container->vehicleProp->Arrow;

    // False begins a staged scene and true ends it. The clock was running before, so both the stop
    // and the restart show.
    GameController::ManageUIDuringCutscene(false);
    EXPECT_FALSE(scene.ui->controllButton->ActiveSelf());
    EXPECT_FALSE(arrow.ActiveSelf());
    EXPECT_FALSE(timer.isTimerOn);
    GameController::SetRigidConstraint(-1);

    GameController::ManageUIDuringCutscene(true);
    EXPECT_TRUE(scene.ui->controllButton->ActiveSelf());
    EXPECT_TRUE(arrow.ActiveSelf());
    EXPECT_TRUE(timer.isTimerOn);
    EXPECT_EQ(sky.parent(), scene.container->MainCamera.Get());
    EXPECT_EQ(sky.transform.localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(scene.container->rainParticles->parent(), scene.container->MainCamera.Get());

    // Back to driving waits for the throttle again before the bus is freed.
    scene.w.Seconds(0.5);
    // Half a second without throttle: the controls are back, but the bus stays held until the
    // pedal is pressed.
    EXPECT_EQ(scene.Body().constraints, kHorizontalFreeze);
    scene.w.world.input().SetAxis("Throttle", 1.0f);
    scene.w.Seconds(0.5);
    EXPECT_EQ(scene.Body().constraints, engine::RigidbodyConstraints::None);
}

TEST(StagedScenes, ManageSoundsSwitchesTheEngineRainAndThunderTogether) {
    LevelScene scene;
    scene.Store("challange", 1, 0);
    scene.Build();
    auto* engineSound = scene.container->playerObj->GetComponent<engine::AudioSource>();
    scene.container->rainAudio = &scene.w.world.CreateObject("rainAudio").AddComponent<engine::AudioSource>();
    scene.container->thunderSFX =
        &scene.w.world.CreateObject("thunderSFX").AddComponent<engine::AudioSource>();
    // Off comes first, so the second pass proves that the same call brings the three sources back.
    for (const bool sound : {false, true}) {
        SCOPED_TRACE(sound);
        GameController::ManageSounds(sound);
        EXPECT_EQ(engineSound->enabled(), sound);
        EXPECT_EQ(scene.container->rainAudio->enabled(), sound);
        EXPECT_EQ(scene.container->thunderSFX->enabled(), sound);
    }
}

TEST(LevelSetUp, AnUnknownStoredModePlaysTheFreeLevelWithAWarning) {
    LevelScene scene;
    // Differs from the known "challange" only in its capital letter, so modes are matched
    // case-sensitively. Level 2 would have been careerLevel1, which must stay hidden.
    scene.Store("Challange", 2, 0);
    scene.Build();
    EXPECT_TRUE(scene.LevelObject("freeLevel0")->ActiveSelf());
    EXPECT_FALSE(scene.LevelObject("careerLevel1")->ActiveSelf());
    EXPECT_EQ(GameController::currentLevel, -7);
    const std::string warning = "LevelManger: unknown mode \"Challange\" in \"Mode\"; playing the free level";
    // Searches within the lines, so anything logged before or after the message does not matter.
    EXPECT_NE(std::find_if(scene.w.lines.begin(), scene.w.lines.end(),
                           [&](const std::string& line) { return line.find(warning) != std::string::npos; }),
              scene.w.lines.end());
}

TEST(LevelSetUp, SceneWithoutBusesReportsTheContentErrorAndStillShowsTheLevel) {
    LevelScene scene;
    scene.Store("challange", 2, 0);
    // Announced before Build(), because the error is logged while the scene comes up.
    scene.w.ExpectError("Players lists no bus");
    scene.busCount = 0;
    scene.Build();
    EXPECT_TRUE(scene.LevelObject("careerLevel1")->ActiveSelf());
    EXPECT_FALSE(scene.container->playerObj);
    // Runs on for a second so that delayed and per-frame work also has to cope with having no bus.
    scene.w.Seconds(1.0);
}

}  // namespace
}  // namespace trailbus
