#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/RewardedAdPanel.h"

#include <string>

namespace trailbus {

// The mode screen: career is always open, parking opens with career level 5 and free with parking
// level 5 (or each with one rewarded advert). A locked mode's button does not answer and its lock
// overlay, the button's first child, shows.
class ModeSelection : public engine::Component {
public:
    // Set while the mode screen exists.
    static ModeSelection* Instance;

    ModeSelection();
    ~ModeSelection() override;

    engine::Ref<engine::GameObject> parkingMode;
    engine::Ref<engine::GameObject> freeMode;
    engine::Ref<RewardedAdPanel> rewardedAdPanel;

    // Opens what the progress allows, then shows the locks.
    void OnEnable() override;

    // Bound to the free mode's button: free mode goes straight to the garage.
    void FreeMode();
    // Bound to the lock overlays: "parking" and "free" ask for the rewarded advert that opens the
    // mode; the reward hub then calls UnlockParkingMode or UnlockFreeMode.
    void CheckModeUnlocked(const std::string& str);
    void UnlockParkingMode();
    void UnlockFreeMode();
    void updateUI();
    // The mode's button answers exactly when `activate` is false; its lock overlay shows when true.
    static void manageUI(engine::GameObject& modeObj, bool activate);
};

}  // namespace trailbus
