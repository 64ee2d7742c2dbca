#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace trailbus {

// The level screen: shows the list of the chosen levelled mode and offers, on locked levels, to
// unlock the next one or to play one once for a rewarded advert. Each level item is named by its
// number and has the unlock badge as its second child and the try badge as its third.
class LevelSelecionHandler : public engine::Component {
public:
    // Set while the level screen exists.
    static LevelSelecionHandler* Instance;

    LevelSelecionHandler();
    ~LevelSelecionHandler() override;

    std::vector<engine::Ref<engine::GameObject>> Levels;        // one list per "selectMode"
    std::vector<engine::Ref<engine::GameObject>> levelContent;  // each list's level items
    std::vector<engine::Ref<engine::GameObject>> missionLevel1;
    std::vector<engine::Ref<engine::GameObject>> missionLevel2;

    // Shows the list of the stored "selectMode" only.
    void OnEnable() override;
    // Binds the badges of every item.
    void Start() override;

    // Bound to the career (0) and parking (1) buttons.
    void ManageMode(int modselect);
    void ModeSelected(int modeSelect, const std::string& modeName);
    // Free mode with its coin counter; the panel stays as it is.
    void CoinsMode();
    // The badges: their press asks for a rewarded advert for the level they sit on.
    void WatchVideoToUnlock();
    void watchVideoToPlay();
    // Paid by the reward hub.
    void UnlockOnVideo();
    void TryOnVideo();
    // Every item of every list shows its state again.
    void manageUI();
    // Puts the third child of each badge of the mission items at the back of the drawing order.
    void setPO();

private:
    // The level number of the item the pressed badge sits on, into CurrentLevel; a name that is no
    // number leaves it as it was, with a log line.
    void TakeLevelOfPressedBadge();
    // The level items of the stored "selectMode", or nullptr (logged) when there is no such list.
    engine::GameObject* CurrentList();

    std::string str;
    int CurrentLevel = 0;
    engine::Ref<engine::GameObject> pressedBadge;
};

}  // namespace trailbus
