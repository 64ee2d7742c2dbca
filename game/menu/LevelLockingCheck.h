#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace trailbus {

// One level item of a level list: open, newest open or locked by the unlock counter of the list
// being shown, with the unlock badge on the first locked level and the try badge on the rest.
class LevelLockingCheck : public engine::Component {
public:
    int ID = 0;  // the level number, from 1
    engine::Ref<engine::GameObject> completedImg;
    engine::Ref<engine::GameObject> videoImg;  // the unlock badge
    engine::Ref<engine::GameObject> trialImg;  // the try badge
    engine::Ref<engine::GameObject> glowImg;
    engine::Ref<engine::GameObject> greyStars;
    engine::Ref<engine::GameObject> goldenStars;
    engine::Ref<engine::GameObject> lockImg;
    engine::Ref<engine::Text> levelText;
    // How many levels each mode has; when every level is done the last one glows.
    int careerLevelCount = 20;
    int parkingLevelCount = 40;

    void OnEnable() override;

    void UpdateUI();
    void lvlUnlocked(bool unlock);
    void videoUI(bool isVideoUnlock);
    void manageGlow(int locking, int maxLevels);
    void manageImgStars(bool golden, bool grey);

private:
    // The item's button shows `look`'s image while it is pressed.
    void HighlightLike(const engine::Ref<engine::GameObject>& look);
};

}  // namespace trailbus
