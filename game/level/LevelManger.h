#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/path/PathWalker.h"
#include "game/level/LevelSelection.h"
#include "game/level/LevelWiseData.h"

#include <vector>

namespace trailbus {

class TriggerParkingBusStop;

// Sets the level up from the stored mode, level and bus when it wakes (the registry
// GameObjectsContainer must already exist), and applies the stored driving controls when it starts.
class LevelManger : public engine::Component {
public:
    static LevelManger* instance;
    // The record in play: set when the level manager wakes, read by the level components from their
    // Start on, and emptied when the level manager goes with its scene.
    static LevelWiseData currentLevelData;

    LevelManger();
    ~LevelManger() override;

    // The records of every level of the content, so that table sizes and rewards are known; only the
    // chosen level's record refers to objects, as only that level is built.
    std::vector<LevelWiseData> levelWiseDatas;    // career levels, level N at index N - 1
    std::vector<LevelWiseData> parkingLevelData;  // parking levels, same indexing
    LevelWiseData freeModeData;
    // Buses by garage index; only the chosen bus is built (inactive until set-up), the others are empty.
    std::vector<engine::Ref<engine::GameObject>> Players;
    int coinsCounter = 0;                       // coins picked up in this level
    engine::Ref<engine::GameObject> coinsShow;  // the free mode's coin display
    engine::AudioClipPtr ticksound;
    // The passengers walking at the stops: the waiting ones from the level's start, the leaving ones
    // from the drop-off stop's scene on.
    std::vector<engine::Ref<engine::PathWalker>> civilians;
    engine::Ref<TriggerParkingBusStop> busStop;  // the stop serving the bus, set when it parks there

    // The stored mode and level against this scene's level tables; against empty tables when no
    // level manager exists.
    static LevelSelection CurrentSelection();

    void Awake() override;
    void Start() override;

    // Counts picked-up coins and shows the total on the HUD; the free mode also banks them at once.
    void AddCoins(int coinsToAdd);
    // Switches between steering wheel and arrow buttons and stores the choice in "Controls".
    void ChangeControl();
    // Puts the driving camera 10 above and 5 behind (world y + 10, z - 5) the level's start point.
    void AlwaysResetCamera();
    // Shows the driving camera and gives the follow camera the bus's view settings.
    void SetAngle();
    // Shows the HUD's point counter.
    void OnScore();
    // The sound manager's click, when there is one.
    static void ButtonSFX();
    // The continue after a failure: the bus goes back to the respawn spot of the last checkpoint
    // reached (the level's start when none was), the fail panel closes and driving resumes; a
    // failure by time adds 120 seconds to the countdown.
    static void RespawnNow();

private:
    void SelectLevel();
    void PlaceBus();
    void ApplyControls();

    bool isSteering = true;
};

}  // namespace trailbus
