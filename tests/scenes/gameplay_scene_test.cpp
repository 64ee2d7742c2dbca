/*
 * Loads the gameplay scene over test content and checks what it builds, how its HUD is wired and
 * how a level plays. Load stores mode, level and bus in the preferences, loads "GamePlay" and runs
 * two frames; the tests then reach the scene through the static instances of LevelManger,
 * GameObjectsContainer and UIManagerObject. Another load replaces those objects, so a pointer
 * taken from them holds only until then. Stored levels count from one, while buses and table
 * indexes count from zero.
 */
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/TimeController.h"
#include "game/state/Data_Brix.h"
#include "game/state/GameContext.h"
#include "game/state/PrefsManager.h"
#include "game/ui/LoadingScreenLoader.h"
#include "game/ui/SupportCanvas.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleCameraController.h"
#include "game/vehicle/VehicleProperties.h"
#include "scenes/GamePlayScene.h"
#include "services/AdsFixture.h"
#include "support/TestContent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace trailbus {
namespace {

// The levels these tests stand the bus in.
const GameContent& TestLevels() {
    // The reference stays good only while TestContent keeps the content alive. Load hands the same
    // named content to the scene builder, so expected values and built level come from one source.
    return *testing::TestContent("mechanics");
}

class GamePlaySceneTest : public ::testing::Test {
protected:
    // Stores the choices the menus would have stored, then loads the scene and lets it start.
    void Load(const std::string& mode, int level, int bus) {
        // The choices go in before the scene loads because the scene picks its level and bus from
        // them. The level counts from one and the bus from zero: Load("parking", 2, 2) ends up as
        // currentLevel 1 and currentPlayer 2.
        PrefsManager::SetGameMode(GameMode::FromLiteral(mode));
        PrefsManager::SetCurrentLevel(level);
        PrefsManager::SetSelectedPlayerValue(bus);
        if (!w.world.scenes().BuildIndexOf("GamePlay"))
            w.world.scenes().Register("GamePlay",
                                      GamePlayScene::MakeBuilder(testing::TestContent("mechanics")));
        // A failed ASSERT leaves Load but not the test that called it, so a test that goes on to
        // use the instances can still meet null ones.
        ASSERT_TRUE(w.world.scenes().LoadScene("GamePlay"));
        w.Frames(2);
        ASSERT_NE(LevelManger::instance, nullptr);
        ASSERT_NE(GameObjectsContainer::Instance, nullptr);
        ASSERT_NE(UIManagerObject::instance, nullptr);
    }

    // Searches from the HUD's root, so paths leave out the root's own name. A wrong path and an
    // object without a button both give null, which callers check before use. Buttons of menus
    // that have not been opened yet are found as well, such as the pause menu's.
    engine::Button* ButtonAt(std::string_view path) {
        engine::GameObject* object = UIManagerObject::instance->gameObject().Find(path);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }

    engine::testing::TestWorld w;
    // Declared after w because it is built from w's world and must be destroyed before it.
    GameContext::Scope context{w.world};
};

struct Choice {
    const char* mode;
    int level;             // "LEVEL"; 0 stands for one past the mode's last level
    int bus;               // "SELECTEDPlayer"; -1 stands for one past the last bus
    size_t expectedLevel;  // table index
    size_t expectedBus;
};

class StoredChoice : public GamePlaySceneTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(StoredChoice, ActivatesTheChosenLevelAndBusAndPlacesTheBusAtTheStart) {
    const GameContent& content = TestLevels();
    const Choice& choice = GetParam();
    const std::string mode = choice.mode;
    // A "free" row gets the career table here too, but takes its expectations from content.free
    // further down.
    const std::vector<LevelDefinition>& table = mode == "parking" ? content.parking : content.career;
    // One past the end differs between the two because they count from different starts: with ten
    // levels and three buses the stored values become 11 and 3. The row that uses this expects
    // index 0 for both, the first level and the first bus.
    const int level = choice.level == 0 ? static_cast<int>(table.size()) + 1 : choice.level;
    const int bus = choice.bus < 0 ? static_cast<int>(content.buses.size()) : choice.bus;
    Load(mode, level, bus);

    const LevelManger& levels = *LevelManger::instance;
    const std::vector<LevelWiseData>& records =
        mode == "parking" ? levels.parkingLevelData : levels.levelWiseDatas;
    // Both branches name existing records, so this binds a reference and makes no copy. The loop
    // below depends on that, since it recognises the chosen record by its address.
    const LevelWiseData& expected = mode == "free" ? levels.freeModeData : records[choice.expectedLevel];
    const LevelDefinition& definition = mode == "free" ? content.free : table[choice.expectedLevel];
    ASSERT_TRUE(LevelManger::currentLevelData.Level);
    EXPECT_EQ(LevelManger::currentLevelData.Level->name, definition.name);
    EXPECT_EQ(LevelManger::currentLevelData.LevelReward, definition.LevelReward);
    ASSERT_TRUE(expected.Level);
    EXPECT_EQ(expected.Level, LevelManger::currentLevelData.Level);
    EXPECT_TRUE(expected.Level->ActiveSelf());
    // Only the chosen level is built; the other records carry their values and no objects.
    for (const auto* group : {&levels.levelWiseDatas, &levels.parkingLevelData}) {
        for (const LevelWiseData& other : *group) {
            if (&other != &expected) {
                EXPECT_FALSE(other.Level || other.playerPosition);
            }
        }
    }
    if (mode != "free") {
        EXPECT_FALSE(levels.freeModeData.Level || levels.freeModeData.playerPosition);
    }
    // A single child rules out built levels that no record points to, which the checks on the
    // records alone would miss.
    EXPECT_EQ(w.world.Find("Levels")->children().size(), 1u);

    engine::GameObject* player = GameObjectsContainer::Instance->playerObj.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name, content.buses[choice.expectedBus].name);
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(GameObjectsContainer::Instance->vehicleProp.Get(), player->GetComponent<VehicleProperties>());
    // The list keeps one slot per bus in the content, and the slots of the buses that were not
    // chosen stay null, so indexes still match the bus table.
    ASSERT_EQ(levels.Players.size(), content.buses.size());
    for (size_t index = 0; index < levels.Players.size(); ++index)
        EXPECT_EQ(levels.Players[index].Get(), index == choice.expectedBus ? player : nullptr) << index;
    EXPECT_EQ(w.world.Find("Players")->children().size(), 1u);
    const glm::vec3 start = definition.start.position;
    // Only x and z are compared, to within 0.01; the height is not checked.
    EXPECT_NEAR(player->transform.position().x, start.x, 0.01f);
    EXPECT_NEAR(player->transform.position().z, start.z, 0.01f);
}

// Stored level 3 leads to index 2, and level 1 to index 0. The free mode ignores its level of 7,
// and the last row asks past the end of both tables and falls back to the first entries.
INSTANTIATE_TEST_SUITE_P(GamePlayScene, StoredChoice,
                         ::testing::Values(Choice{"challange", 3, 1, 2, 1}, Choice{"challange", 1, 2, 0, 2},
                                           Choice{"parking", 2, 0, 1, 0}, Choice{"free", 7, 1, 0, 1},
                                           Choice{"challange", 0, -1, 0, 0}));

TEST_F(GamePlaySceneTest, SetsEveryFieldOfTheRegistryLevelManagerAndHud) {
    Load("challange", 1, 0);
    const GameObjectsContainer& c = *GameObjectsContainer::Instance;
    const LevelManger& l = *LevelManger::instance;
    const UIManagerObject& u = *UIManagerObject::instance;
    // Each row turns a field into a bool once, after the scene has started, and its name is
    // printed if it is unset. Civilian counts as set only if the list has an entry and the first
    // one is not null. The list is kept by hand, so a new field of these classes is covered only
    // once it has a row here.
    const std::vector<std::pair<const char*, bool>> fields{
        {"playerObj", bool(c.playerObj)},
        {"vehicleProp", bool(c.vehicleProp)},
        {"vehicleCameraCon", bool(c.vehicleCameraCon)},
        {"timeCon", bool(c.timeCon)},
        {"weatherCon", bool(c.weatherCon)},
        {"lightningCon", bool(c.lightningCon)},
        {"trafficSpawner", bool(c.trafficSpawner)},
        {"trafficParent", bool(c.trafficParent)},
        {"MainCamera", bool(c.MainCamera)},
        {"SkyDomeCam", bool(c.SkyDomeCam)},
        {"UICamera", bool(c.UICamera)},
        {"Environment", bool(c.Environment)},
        {"ConfettiParticles", bool(c.ConfettiParticles)},
        {"rainParticles", bool(c.rainParticles)},
        {"rainAudio", bool(c.rainAudio)},
        {"thunderSFX", bool(c.thunderSFX)},
        {"Civilian", !c.Civilian.empty() && c.Civilian.front()},
        {"ConstructionWorker", bool(c.ConstructionWorker)},
        {"coinEffectPrefab", bool(c.coinEffectPrefab)},
        {"levelWiseDatas", l.levelWiseDatas.size() == TestLevels().career.size()},
        {"parkingLevelData", l.parkingLevelData.size() == TestLevels().parking.size()},
        {"freeModeData", l.freeModeData.LevelReward == TestLevels().free.LevelReward},
        {"Players", l.Players.size() == TestLevels().buses.size()},
        {"coinsShow", bool(l.coinsShow)},
        {"LevelManger.ticksound", bool(l.ticksound)},
        {"Loading", bool(u.Loading)},
        {"LoadingScript", bool(u.LoadingScript)},
        {"parkingImageObj", bool(u.parkingImageObj)},
        {"fillingImageObj", bool(u.fillingImageObj)},
        {"cutsceneBar", bool(u.cutsceneBar)},
        {"fadingObj", bool(u.fadingObj)},
        {"ArrowBtn", bool(u.ArrowBtn)},
        {"SteeringWheelBtn", bool(u.SteeringWheelBtn)},
        {"ArrowCon", bool(u.ArrowCon)},
        {"SteeringCon", bool(u.SteeringCon)},
        {"pauseMenu", bool(u.pauseMenu)},
        {"levelCompleteMenu", bool(u.levelCompleteMenu)},
        {"levelFailMenu", bool(u.levelFailMenu)},
        {"ObjectivePanel", bool(u.ObjectivePanel)},
        {"ContinuePannel", bool(u.ContinuePannel)},
        {"timeupsDialog", bool(u.timeupsDialog)},
        {"skipButton", bool(u.skipButton)},
        {"pointcounter", bool(u.pointcounter)},
        {"boostButton", bool(u.boostButton)},
        {"drivingControlsCanvas", bool(u.drivingControlsCanvas)},
        {"cameraShutter", bool(u.cameraShutter)},
        {"IncreaseWeight", bool(u.IncreaseWeight)},
        {"DialogShow", bool(u.DialogShow)},
        {"landslidingImage", bool(u.landslidingImage)},
        {"controllButton", bool(u.controllButton)},
        {"skipLevelButton", bool(u.skipLevelButton)},
        {"LevelCompleteText", bool(u.LevelCompleteText)},
        {"LevelFailedText", bool(u.LevelFailedText)},
        {"CheckpointText", bool(u.CheckpointText)},
        {"coinsText", bool(u.coinsText)},
        {"objectiveText", bool(u.objectiveText)},
        {"LevelfailSetment", bool(u.LevelfailSetment)},
        {"dialogText", bool(u.dialogText)},
        {"UIManagerObject.ticksound", bool(u.ticksound)},
    };
    for (const auto& [name, set] : fields) EXPECT_TRUE(set) << name;
    // Every record carries its level's values, whether or not the level was built.
    for (size_t i = 0; i < l.levelWiseDatas.size(); ++i) {
        // Compared with the definitions index by index, so the records must keep the order of the
        // content's tables.
        EXPECT_EQ(l.levelWiseDatas[i].LevelReward, TestLevels().career[i].LevelReward);
        EXPECT_EQ(l.levelWiseDatas[i].objectiveText, TestLevels().career[i].objectiveText);
    }
    for (size_t i = 0; i < l.parkingLevelData.size(); ++i)
        EXPECT_FLOAT_EQ(l.parkingLevelData[i].timeToCompleteLevel,
                        TestLevels().parking[i].timeToCompleteLevel);
    // Level 1 was stored, so record 0 is the one that has objects as well as values.
    EXPECT_TRUE(l.levelWiseDatas[0].Level && l.levelWiseDatas[0].playerPosition);
    // Scene objects carry the names of the fields that refer to them.
    EXPECT_EQ(u.levelCompleteMenu->name, "levelCompleteMenu");
    EXPECT_EQ(u.coinsText->gameObject().name, "coinsText");
    EXPECT_EQ(c.timeCon->gameObject().name, "timeCon");
}

// Checks the wiring in two ways. The label check shows only that a listener of that name is
// attached; pressing pause, resume and the arrow button afterwards shows what those three do.
TEST_F(GamePlaySceneTest, ButtonsCallTheOperationsTheirLabelsName) {
    Load("challange", 1, 0);
    const std::vector<std::pair<const char*, const char*>> buttons{
        {"drivingLayer/controlsLayer/controllButton/PauseButton", "ShowPauseMenu"},
        {"drivingLayer/controlsLayer/controllButton/ArrowBtn", "ChangeControl"},
        {"drivingLayer/controlsLayer/controllButton/SteeringWheelBtn", "ChangeControl"},
        {"ObjectivePanel/Buttons/CloseButton", "DisableObjectivePanel"},
        {"pauseMenu/Buttons/ResumeButton", "HidePauseMenu"},
        {"pauseMenu/Buttons/ReplayButton", "ReplayButtonEvent"},
        {"pauseMenu/Buttons/HomeButton", "RedirectHome"},
        {"levelCompleteMenu/AllButton/nextbutton", "NextButtonEvent"},
        {"levelCompleteMenu/AllButton/ReplayButton", "ReplayButtonEvent"},
        {"levelCompleteMenu/AllButton/HomeButton", "RedirectToHome"},
        {"levelFailMenu/Buttons/ReplayButton", "ReplayButtonEvent"},
        {"levelFailMenu/Buttons/HomeButton", "RedirectHome"},
        {"levelFailMenu/Buttons/ContinueButton", "ShowContinue"},
        {"ContinuePannel/Buttons/CloseButton", "HideContinue"},
        {"timeupsDialog/Buttons/ReplayButton", "ReplayButtonEvent"},
        {"timeupsDialog/Buttons/HomeButton", "RedirectHome"},
    };
    for (const auto& [path, label] : buttons) {
        engine::Button* button = ButtonAt(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->onClick.HasListenerLabelled(label)) << path;
    }

    w.Seconds(6.0);  // the objective has been typed and closed
    // The loop above needed the button only to exist. Here Press must also return true, which
    // means the button accepts the click.
    ASSERT_TRUE(ButtonAt("drivingLayer/controlsLayer/controllButton/PauseButton")->Press());
    w.Frames(1);
    EXPECT_TRUE(UIManagerObject::instance->pauseMenu->ActiveSelf());
    ASSERT_TRUE(ButtonAt("pauseMenu/Buttons/ResumeButton")->Press());
    w.Frames(1);
    EXPECT_FALSE(UIManagerObject::instance->pauseMenu->ActiveSelf());
    // Hiding the menu is not enough: the clock must run at normal speed again, or the game would
    // stay paused behind a closed panel.
    EXPECT_FLOAT_EQ(w.world.time().timeScale(), 1.0f);

    // Both control buttons carry the label ChangeControl, so only a press shows which controls
    // this one selects: the arrows appear, the steering wheel goes and 1 is stored.
    ASSERT_TRUE(ButtonAt("drivingLayer/controlsLayer/controllButton/ArrowBtn")->Press());
    EXPECT_TRUE(UIManagerObject::instance->ArrowCon->ActiveSelf());
    EXPECT_FALSE(UIManagerObject::instance->SteeringCon->ActiveSelf());
    EXPECT_EQ(PrefsManager::GetControlls(), 1);
}

TEST_F(GamePlaySceneTest, AdvertButtonsAskForARewardedAdvertOfTheirRewardType) {
    Load("challange", 1, 0);
    const std::vector<std::pair<const char*, int>> buttons{
        {"levelCompleteMenu/AllButton/DoubleRewardBtn", 5},
        {"drivingLayer/controlsLayer/controllButton/skipButton", 7},
        {"drivingLayer/controlsLayer/getTimeButton", 8},
        {"drivingLayer/controlsLayer/controllButton/IncreaseWeight", 9},
        {"ContinuePannel/Buttons/RespawnButton", 12},
        {"timeupsDialog/Buttons/GetTimeButton", 13},
        {"levelFailMenu/Buttons/skipLevelButton", 14},
    };
    for (const auto& [path, adType] : buttons) {
        SCOPED_TRACE(path);
        engine::Button* button = ButtonAt(path);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->onClick.HasListenerLabelled("RewardedAd"));
        // AdType is static and keeps its last value. Zero is not expected in any row, so a
        // listener that sets nothing is caught.
        Data_Brix::AdType = 0;
        // Calls the listeners directly instead of pressing, so no panel has to be opened first.
        button->onClick.Invoke();
        EXPECT_EQ(Data_Brix::AdType, adType);
    }
}

// The complete panel carries the medium rectangle, which takes the bottom-left corner of the screen:
// the advert must cover no part of the panel.
TEST(GamePlaySceneAdverts, TheMediumRectangleCoversNoPartOfTheCompletePanel) {
    // The advert fixture brings its own world, so the steps of Load are repeated here by hand on
    // that world.
    testing::AdsFixture ads;
    GameContext::Scope context{ads.w.world};
    AdsManager::RemoteAdsOn = true;
    ads.Warm();
    PrefsManager::SetGameMode(GameMode::Career());
    PrefsManager::SetCurrentLevel(3);
    ads.w.world.scenes().Register("GamePlay", GamePlayScene::MakeBuilder(testing::TestContent("mechanics")));
    ASSERT_TRUE(ads.w.world.scenes().LoadScene("GamePlay"));
    ads.w.Frames(2);
    engine::GameObject& panel = *UIManagerObject::instance->levelCompleteMenu;
    // The panel is switched on directly, without finishing the level. The two frames that follow
    // give the advert time to come up.
    panel.SetActive(true);
    ads.w.Frames(2);

    engine::GameObject* mrec = ads.w.world.Find("MaxMRec");
    ASSERT_NE(mrec, nullptr);
    // Without this check the test would prove nothing, as an advert that is not showing could not
    // be seen to cover the panel.
    ASSERT_TRUE(mrec->ActiveInHierarchy());
    const engine::Rect advert = mrec->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect covered = advert.Intersect(panel.GetComponent<engine::RectTransform>()->ScreenRect());
    // The area is width times height, so rectangles that only share an edge pass: an overlap 300
    // wide and 0 high counts as 0.
    EXPECT_EQ(covered.size.x * covered.size.y, 0.0f);
}

TEST_F(GamePlaySceneTest, PedalsHoldTheirAxesWhilePressed) {
    Load("challange", 1, 0);
    engine::Button* throttle = ButtonAt("drivingLayer/controlsLayer/drivingControlsCanvas/ThrottlePedal");
    ASSERT_NE(throttle, nullptr);
    // Switched on by hand before the pedal is touched, without waiting for the objective to close.
    UIManagerObject::instance->drivingControlsCanvas->SetActive(true);
    ASSERT_TRUE(throttle->PointerDown());
    // No frame runs between the pointer event and the read, so the pedal has to set the axis at
    // once. The release must bring it back to 0, or the bus would drive on with nobody pressing.
    EXPECT_FLOAT_EQ(w.world.input().GetAxis(engine::kAxisThrottle), 1.0f);
    throttle->PointerUp();
    EXPECT_FLOAT_EQ(w.world.input().GetAxis(engine::kAxisThrottle), 0.0f);
}

// A level leaves nothing behind: once "GamePlay" has unloaded, every static its components set is
// as empty as before the first load, and the next load sets them again.
TEST_F(GamePlaySceneTest, NoStaticOfTheLevelOutlivesItsScene) {
    // The builder is empty: loading this scene serves to unload "GamePlay", and nothing in it can
    // set the statics again.
    w.world.scenes().Register("MenuScene", [](engine::World&) {});
    PrefsManager::SetTutorial(1);  // level 2's notes would hold the clock until they are read
    // Level 2 and bus 2 become the indexes 1 and 2. Both differ from 0, so a reset to 0 can be
    // seen.
    Load("parking", 2, 2);
    // timeToCompleteLevel is in minutes, hence the factor of 60, and the extra 15 seconds cover
    // the objective: a value of 0.5 would run for 45 seconds.
    w.Seconds(TestLevels().parking[1].timeToCompleteLevel * 60.0 + 15.0);  // the objective, then the clock
    // These four asserts prove that the statics were set. Without them the checks after the unload
    // could pass on values that never changed.
    ASSERT_TRUE(TimeController::isTimeOver);
    ASSERT_EQ(GameController::currentLevel, 1);
    ASSERT_EQ(GameController::currentPlayer, 2);
    ASSERT_TRUE(LevelManger::currentLevelData.Level);

    ASSERT_TRUE(w.world.scenes().LoadScene("MenuScene"));
    w.Frames(2);

    const LevelWiseData& record = LevelManger::currentLevelData;
    // A default-made record is the reference, so the expected values follow the struct's own
    // defaults. The comparison goes field by field, and a new field of LevelWiseData needs a line
    // of its own.
    const LevelWiseData empty;
    EXPECT_FALSE(record.Level);
    EXPECT_FALSE(record.playerPosition);
    EXPECT_EQ(record.isRainLevel, empty.isRainLevel);
    EXPECT_EQ(record.isNPCsitting, empty.isNPCsitting);
    EXPECT_EQ(record.isCivilian, empty.isCivilian);
    EXPECT_EQ(record.isConstructionWorker, empty.isConstructionWorker);
    EXPECT_EQ(record.notrafficAmount, empty.notrafficAmount);
    EXPECT_EQ(record.timeToStartLevel, empty.timeToStartLevel);
    EXPECT_EQ(record.timeToCompleteLevel, empty.timeToCompleteLevel);
    EXPECT_EQ(record.LevelReward, empty.LevelReward);
    EXPECT_EQ(record.objectiveText, empty.objectiveText);
    EXPECT_EQ(GameController::currentLevel, 0);
    EXPECT_EQ(GameController::currentPlayer, 0);
    EXPECT_FALSE(TimeController::isTimeOver);
    // The instances point at components of the unloaded scene, so one that was not cleared would
    // refer to a destroyed object.
    EXPECT_EQ(LevelManger::instance, nullptr);
    EXPECT_EQ(GameController::Instance, nullptr);
    EXPECT_EQ(GameObjectsContainer::Instance, nullptr);
    EXPECT_EQ(UIManagerObject::instance, nullptr);
    EXPECT_EQ(SupportCanvas::Instance, nullptr);

    // Mode, level and bus all differ from the first load, so leftovers cannot pass: 2 and 1 are
    // expected now, where 1 and 2 stood before.
    Load("challange", 3, 1);
    EXPECT_EQ(GameController::currentLevel, 2);
    EXPECT_EQ(GameController::currentPlayer, 1);
    EXPECT_EQ(LevelManger::currentLevelData.LevelReward, TestLevels().career[2].LevelReward);
}

// The tags the bus reacts to.
const std::map<LevelObjectKind, std::string> kTriggerTags{
    {LevelObjectKind::Finish, "Finish"}, {LevelObjectKind::FallZone, "Failed"},
    {LevelObjectKind::Coin, "coin"},     {LevelObjectKind::Mud, "Mud"},
    {LevelObjectKind::Water, "water"},   {LevelObjectKind::Boost, "Boost"},
};

// Looks up one defined object by name in the built level and checks tag, colliders and parts
// against its kind. A failed ASSERT ends the check of this object only, and the caller goes on
// with the next one; the trace names the level and the object.
void ExpectBuiltAsItsKind(const engine::GameObject& group, const LevelObjectDefinition& object) {
    SCOPED_TRACE(group.name + "/" + object.name);
    engine::GameObject* built = group.Find(object.name);
    ASSERT_NE(built, nullptr);
    // Holds the boxes on the object itself. Kinds made of several parts are checked through their
    // children instead.
    const std::vector<engine::BoxCollider*> boxes = built->GetComponents<engine::BoxCollider>();
    // There is no default case, so a new kind needs one here; without it only the object's
    // existence would be checked.
    switch (object.kind) {
        case LevelObjectKind::Finish:
        case LevelObjectKind::FallZone:
        case LevelObjectKind::Coin:
        case LevelObjectKind::Mud:
        case LevelObjectKind::Water:
        case LevelObjectKind::Boost:
            // at() throws for a kind that is not in the map, so a kind added to this group needs
            // its tag there too.
            EXPECT_EQ(built->tag, kTriggerTags.at(object.kind));
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0]->isTrigger);
            EXPECT_EQ(boxes[0]->size, object.size);
            break;
        case LevelObjectKind::Cone:
        case LevelObjectKind::Obstacle:
            EXPECT_EQ(built->tag, "cone");
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_NE(boxes[0]->isTrigger, boxes[1]->isTrigger) << "one solid shape, one trigger around it";
            // The two boxes may come in either order, so the index picks the solid one: if
            // boxes[0] is the trigger, that is boxes[1]. Only the solid box must have the defined
            // size; the trigger's size is not checked.
            EXPECT_EQ(boxes[boxes[0]->isTrigger ? 1 : 0]->size, object.size);
            break;
        case LevelObjectKind::Tunnel: {
            // Each direct child must have a box. Exactly two of them are triggers, and those carry
            // the tag; the rest are solid.
            int triggers = 0;
            for (const engine::GameObject* part : built->children()) {
                const auto* box = part->GetComponent<engine::BoxCollider>();
                ASSERT_NE(box, nullptr);
                if (box->isTrigger) {
                    ++triggers;
                    EXPECT_EQ(part->tag, "Tunnel");
                }
            }
            EXPECT_EQ(triggers, 2);
            break;
        }
        case LevelObjectKind::Bridge:
            // Checking Pier0 asks for at least one pier, since the number of further piers is not
            // fixed here.
            for (const char* part : {"Deck", "LeftRail", "RightRail", "Pier0"}) {
                const engine::GameObject* solid = built->Find(part);
                ASSERT_NE(solid, nullptr) << part;
                ASSERT_NE(solid->GetComponent<engine::BoxCollider>(), nullptr) << part;
                EXPECT_FALSE(solid->GetComponent<engine::BoxCollider>()->isTrigger) << part;
            }
            break;
        case LevelObjectKind::River:
            // The tagged trigger sits on the river object itself, while the banks are children and
            // are checked only for being there.
            EXPECT_EQ(built->tag, "water");
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0]->isTrigger);
            EXPECT_EQ(boxes[0]->size, object.size);
            EXPECT_NE(built->Find("LeftBank"), nullptr);
            EXPECT_NE(built->Find("RightBank"), nullptr);
            break;
        case LevelObjectKind::GuardRail: {
            // Solid and untagged: the bus leans on it without failing the level.
            EXPECT_EQ(built->tag, "");
            const engine::GameObject* rail = built->Find("Rail");
            ASSERT_NE(rail, nullptr);
            const auto* box = rail->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isTrigger);
            EXPECT_EQ(box->size, object.size);
            EXPECT_EQ(rail->tag, "");
            break;
        }
        case LevelObjectKind::Terrain:
            // Two forms are accepted: a heightfield somewhere in the object, or exactly one box
            // that is solid.
            EXPECT_TRUE(built->GetComponentInChildren<engine::HeightfieldCollider>(true) ||
                        (boxes.size() == 1 && !boxes[0]->isTrigger));
            break;
        case LevelObjectKind::StartPoint:
        case LevelObjectKind::Cutscene:
        case LevelObjectKind::CameraView:
        case LevelObjectKind::Intro:
            // These kinds have no box of their own, so the object itself neither blocks the bus
            // nor reacts to it.
            EXPECT_TRUE(boxes.empty());
            break;
        case LevelObjectKind::Gate: {
            // The volume before the barrier goes once passed; the barrier stays.
            const engine::GameObject* volume = built->Find("GateTrigger");
            ASSERT_NE(volume, nullptr);
            const auto* box = volume->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger);
            EXPECT_NE(built->Find("Barrier/Boom/BoomBar"), nullptr);
            break;
        }
        case LevelObjectKind::TowStage:
            // Only this kind has its tag checked here; it then falls through to the trigger and
            // size checks it shares with the kinds below.
            EXPECT_EQ(built->tag, "Tow");
            [[fallthrough]];
        case LevelObjectKind::LandslideWarning:
        case LevelObjectKind::FallingRocks:
        case LevelObjectKind::ScriptedPause:
        case LevelObjectKind::PhotoSpot:
        case LevelObjectKind::ObjectiveMarker:
        case LevelObjectKind::ObjectiveTarget:
        case LevelObjectKind::FinishStop:
        case LevelObjectKind::ParkingZone:
        case LevelObjectKind::FuelStation:
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0]->isTrigger);
            EXPECT_EQ(boxes[0]->size, object.size);
            break;
        case LevelObjectKind::PickUpStop:
        case LevelObjectKind::DropOffStop: {
            // The placer makes its stop, the bay, when the level runs.
            EXPECT_TRUE(boxes.empty());
            // The stop is a sibling in the level, not a child, and its name is the object's name
            // with "Stop" added: "Bay1" gives "Bay1Stop". It appears once the level is running, so
            // the frames that Load steps are needed before this lookup.
            const engine::GameObject* stop = group.Find(object.name + "Stop");
            ASSERT_NE(stop, nullptr);
            const auto* bay = stop->GetComponent<engine::BoxCollider>();
            ASSERT_NE(bay, nullptr);
            EXPECT_TRUE(bay->isTrigger);
            EXPECT_EQ(bay->size, object.size);
            break;
        }
    }
}

// Every object of every level, loaded in turn, is built as its kind says: tagged, and a trigger
// where the bus must pass through it.
TEST_F(GamePlaySceneTest, LevelObjectsCarryTheirKindsTagsAndColliders) {
    const GameContent& content = TestLevels();
    Load("free", 1, 0);
    for (const LevelObjectDefinition& object : content.free.objects)
        ExpectBuiltAsItsKind(*LevelManger::currentLevelData.Level, object);
    // The free mode has one definition and was covered by a single load; the two tables are walked
    // level by level, each loaded with the first bus.
    for (const auto& [mode, table] :
         {std::pair{"challange", &content.career}, std::pair{"parking", &content.parking}}) {
        for (size_t i = 0; i < table->size(); ++i) {
            // Index 0 is stored as level 1. Each load replaces the level, so currentLevelData is
            // read again on each pass and not kept across loads.
            Load(mode, static_cast<int>(i) + 1, 0);
            // Makes sure the requested level is the one that was built; otherwise the objects
            // would be looked up in the wrong level.
            ASSERT_EQ(LevelManger::currentLevelData.Level->name, (*table)[i].name);
            for (const auto& object : (*table)[i].objects)
                ExpectBuiltAsItsKind(*LevelManger::currentLevelData.Level, object);
        }
    }
}

// The pause holds the bus still while it is up and gives a driving bus its motion back when it
// closes; a bus still waiting for its first throttle stays held.
TEST_F(GamePlaySceneTest, ThePauseMenuGivesADrivingBusItsSpeedBack) {
    Load("challange", 3, 0);
    // The reference is good only while this level stays loaded, so the test must not load again
    // while it uses the body.
    engine::RigidBody& body = *GameObjectsContainer::Instance->playerObj->GetComponent<engine::RigidBody>();
    // The key is held for one frame and then let go, so the next call counts as a new press and
    // not as the same one still held.
    const auto pressEscape = [&] {
        w.world.input().SetKey(engine::Key::Escape, true);
        w.Frames(1);
        w.world.input().SetKey(engine::Key::Escape, false);
    };
    // Opens and closes the menu with the same key and checks after each press that it took effect.
    // A failed check leaves only this lambda, not the test.
    const auto pauseFor = [&](double seconds) {
        pressEscape();
        ASSERT_TRUE(UIManagerObject::instance->pauseMenu->ActiveSelf());
        w.Seconds(seconds);
        pressEscape();
        ASSERT_FALSE(UIManagerObject::instance->pauseMenu->ActiveSelf());
    };

    w.Seconds(6.0);  // the objective has been typed and closed
    // Taken after six seconds, so this is where the held bus stands and not necessarily the
    // defined start point.
    const glm::vec3 start = body.position();
    pauseFor(1.0);
    w.Seconds(1.0);
    EXPECT_NEAR(glm::distance(body.position(), start), 0.0f, 0.05f) << "held until the first throttle";

    w.world.input().SetAxis(engine::kAxisThrottle, 1.0f);
    w.Seconds(3.0);
    w.world.input().SetAxis(engine::kAxisThrottle, 0.0f);
    // Measured after the throttle is released and just before the pause, so the speed compared
    // later is that of a coasting bus.
    const float speed = glm::length(body.velocity());
    // The bus must clearly be moving, otherwise getting its speed back would prove little.
    ASSERT_GT(speed, 5.0f);
    pauseFor(2.0);
    w.Frames(2);
    // The bus coasts for two frames, so a loss of up to 15 percent is allowed: from a speed of 10,
    // results from 8.5 to 11.5 pass. A bus still held would give 0 and fail.
    EXPECT_NEAR(glm::length(body.velocity()), speed, 0.15f * speed) << "coasting on at the speed it had";
}

// The level the scenario plays: held throttle from the start carries the bus past the coins, the
// mud and the tunnel to the finish, without touching the cone or falling off, and the complete
// panel pays the reward and the coins.
TEST_F(GamePlaySceneTest, CareerLevelThreeIsDrivableToTheFinish) {
    Load("challange", 3, 0);
    // Set before the objective has closed and never changed afterwards, so the bus gets no
    // steering and no braking from the test.
    w.world.input().SetAxis(engine::kAxisThrottle, 1.0f);
    UIManagerObject& ui = *UIManagerObject::instance;
    // Looks once a second and gives up after sixty seconds of play. isAnyPanel does not say how
    // the level ended, so the two texts below tell completion from failure.
    for (int second = 0; second < 60 && !ui.isAnyPanel; ++second) w.Seconds(1.0);
    ASSERT_TRUE(ui.isAnyPanel) << "the bus stands at z = "
                               << GameObjectsContainer::Instance->playerObj->transform.position().z;
    EXPECT_TRUE(ui.LevelCompleteText->ActiveSelf());
    EXPECT_FALSE(ui.LevelFailedText->ActiveSelf());
    // The coins are counted separately from the level's reward, and the same 200 has to turn up in
    // the stored total below.
    EXPECT_EQ(LevelManger::instance->coinsCounter, 200);

    // The complete text is expected as soon as the level ends, but the panel and the payment get
    // three more seconds.
    w.Seconds(3.0);
    EXPECT_TRUE(ui.levelCompleteMenu->ActiveSelf());
    // The stored total must be exactly reward plus coins: with a reward of 500 it would be 700.
    // Paying twice or leaving out the coins would both fail.
    EXPECT_EQ(PrefsManager::GetCoinsValue(), TestLevels().career[2].LevelReward + 200);
}

}  // namespace
}  // namespace trailbus
