#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/LevelWiseData.h"

#include <vector>

namespace trailbus {

// Sets the level up from the stored mode, level and bus when it wakes (the registry
// GameObjectsContainer must already exist), and applies the stored driving controls when it starts.
class LevelManger : public engine::Component {
public:
    static LevelManger* instance;
    // The record in play; kept across scene loads, read by the level components from their Start on.
    static LevelWiseData currentLevelData;

    LevelManger();
    ~LevelManger() override;

    std::vector<LevelWiseData> levelWiseDatas;    // career levels, level N at index N - 1
    std::vector<LevelWiseData> parkingLevelData;  // parking levels, same indexing
    LevelWiseData freeModeData;
    std::vector<engine::Ref<engine::GameObject>> Players;  // buses by garage index, all inactive
    int coinsCounter = 0;                                  // coins picked up in this level
    engine::Ref<engine::GameObject> coinsShow;             // the free mode's coin display
    engine::AudioClipPtr ticksound;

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

private:
    void SelectLevel();
    void PlaceBus();
    void ApplyControls();

    bool isSteering = true;
};

}  // namespace trailbus
