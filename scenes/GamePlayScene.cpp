/*
 * Assembles a playable level from the content tables and the player's stored choice. The registry
 * and the managers come first, because the later builders are handed references to them and fill
 * them in. The level and bus follow, and the record of the built level then goes on to the traffic
 * spawner and the guidance part of the HUD. The stored choice is read twice, once for the shared
 * scenery and once for the level itself, both times against the same table sizes, so the two must
 * stay alike.
 */
#include "scenes/GamePlayScene.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/level/GameController.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/LevelManger.h"
#include "game/level/LevelSelection.h"
#include "game/level/TimeController.h"
#include "game/state/GuardedIndex.h"
#include "game/state/PrefsManager.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleProperties.h"
#include "scenes/gameplay/BusFactory.h"
#include "scenes/gameplay/BusStageParts.h"
#include "scenes/gameplay/HudBuilder.h"
#include "scenes/gameplay/HudGuidanceBuilder.h"
#include "scenes/gameplay/LevelFactory.h"
#include "scenes/gameplay/ObjectiveFactory.h"
#include "scenes/gameplay/PassengerTemplates.h"
#include "scenes/gameplay/SharedObjectsBuilder.h"
#include "scenes/gameplay/TrafficFactory.h"
#include "scenes/menu/SoundManagerFactory.h"
#include "scenes/ui/UiFactory.h"

#include <memory>

namespace trailbus {

namespace {

// How fast the stop gauge fills while the bus stands in a bay: full in 2.5 seconds.
constexpr float kParkingSpeed = 0.4f;

}  // namespace

// The returned function holds its own share of the content, so the tables stay alive for as long
// as the scene can be loaded.
engine::SceneManager::Builder GamePlayScene::MakeBuilder(std::shared_ptr<const GameContent> content) {
    return [content = std::move(content)](engine::World& world) { Build(world, *content); };
}

void GamePlayScene::Build(engine::World& world, const GameContent& content) {
    auto& container = world.CreateObject("GameObjectsContainer").AddComponent<GameObjectsContainer>();
    SoundManagerFactory::Build(world);
    auto& levels = world.CreateObject("LevelManger").AddComponent<LevelManger>();
    engine::GameObject& canvas = world.CreateObject("HUDCanvas");
    canvas.AddComponent<engine::Canvas>();
    auto& ui = canvas.AddComponent<UIManagerObject>();
    UiFactory widgets(world);
    auto& timer = widgets.Node("timeCon", canvas, UiLayout::At({0.5f, 0.0f}, {0.0f, 20.0f}, {220.0f, 60.0f}))
                      .AddComponent<TimeController>();
    auto& controller = world.CreateObject("GameController").AddComponent<GameController>();
    controller.parkingSpeed = kParkingSpeed;
    controller.cutsceneLayerMask = SharedObjectsBuilder::kSceneLayers;
    container.timeCon = timer;

    // The shared objects need one setting of the level before that level is built, hence the
    // separate look-up of its definition.
    SharedObjectsBuilder::Build(world, container, ChosenLevel(content).sharedValley);
    PassengerTemplates::Build(world, container, content.civilians, content.constructionWorker);

    // Refers to an entry inside `levels`, not a copy, so the record tables must not grow while it
    // is in use.
    const LevelWiseData& chosen = BuildChosenLevelAndBus(world, content, levels);
    TrafficFactory::BuildSpawner(world, container, chosen);
    HudBuilder(world, ui, levels, timer).Build();
    HudGuidanceBuilder(world, ui, chosen).Build();
}

const LevelDefinition& GamePlayScene::ChosenLevel(const GameContent& content) {
    const LevelSelection selection = LevelSelection::Stored(content.career.size(), content.parking.size());
    // The free level is settled first, as it lies outside both tables and needs no table index.
    if (selection.PlaysFreeLevel()) return content.free;
    return (selection.mode().IsCareer() ? content.career : content.parking)[selection.TableIndex()];
}

const LevelWiseData& GamePlayScene::BuildChosenLevelAndBus(engine::World& world, const GameContent& content,
                                                           LevelManger& levels) {
    // Each level gets a record at its own table position, though only one is built. Both tables
    // must be full before `chosen` points into one, since a later push_back could move the entries
    // and leave the pointer dangling.
    for (const LevelDefinition& level : content.career)
        levels.levelWiseDatas.push_back(LevelFactory::Record(level));
    for (const LevelDefinition& level : content.parking)
        levels.parkingLevelData.push_back(LevelFactory::Record(level));

    // The stored choice read as the level manager reads it when it wakes, against the same tables.
    const LevelSelection selection = LevelSelection::Stored(content.career.size(), content.parking.size());
    engine::GameObject& levelRoot = world.CreateObject("Levels");
    LevelWiseData* chosen = &levels.freeModeData;
    const LevelDefinition* definition = &content.free;
    size_t index = 0;
    if (!selection.PlaysFreeLevel()) {
        // With a table level chosen, the free level still needs its plain record. Otherwise
        // `chosen` already points at freeModeData, and the build below fills it.
        levels.freeModeData = LevelFactory::Record(content.free);
        const bool career = selection.mode().IsCareer();
        index = selection.TableIndex();
        // One index serves both sides: career index 4 takes levelWiseDatas[4] and
        // content.career[4]. The built record then replaces the plain one there.
        chosen = &(career ? levels.levelWiseDatas : levels.parkingLevelData)[index];
        definition = &(career ? content.career : content.parking)[index];
    }
    *chosen = LevelFactory::Build(world, levelRoot, *definition);
    // Has to follow the assignment above, which supplies the Level object dereferenced here.
    ObjectiveFactory::BuildHandler(world, *chosen->Level, *definition, index);

    engine::GameObject& buses = world.CreateObject("Players");
    // There is a slot for each bus so that positions match content.buses, but only the selected
    // one is filled: with five buses and index 2, the other four stay empty.
    levels.Players.resize(content.buses.size());
    if (!content.buses.empty()) {
        const size_t bus = GuardedIndex(PrefsManager::GetSelectedPlayerValue(), content.buses.size());
        engine::GameObject& built = BusFactory::Build(world, buses, content.buses[bus]);
        levels.Players[bus] = built;
        DressForTheStages(world, built, content.buses[bus], content);
    }
    return *chosen;
}

// Needs the finished bus, whose VehicleProperties names the parts to dress; an absent part is
// skipped. Both seated groups are dressed whatever the level, and VehicleProperties::Start later
// decides which is seen.
void GamePlayScene::DressForTheStages(engine::World& world, engine::GameObject& bus,
                                      const BusDefinition& definition, const GameContent& content) {
    auto* parts = bus.GetComponent<VehicleProperties>();
    if (!parts) return;
    if (parts->DoorAnimated) BusStageParts::DoorLeaf(world, *parts->DoorAnimated, definition);
    std::vector<PersonLook> civilians;
    for (const PassengerDefinition& civilian : content.civilians)
        civilians.push_back(PassengerTemplates::LookOf(civilian));
    if (parts->SittingPropCivilian)
        BusStageParts::WindowPassengers(world, *parts->SittingPropCivilian, definition, civilians);
    if (parts->SittingPropConstructionWorker) {
        BusStageParts::WindowPassengers(world, *parts->SittingPropConstructionWorker, definition,
                                        {PassengerTemplates::LookOf(content.constructionWorker)});
    }
}

}  // namespace trailbus
