#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// Places the medium rectangle on a screen: shown while the screen is (hidden while it is, when
// reversed).
class RectBannerManager : public engine::Component {
public:
    bool isReverse = false;

    void OnEnable() override;
    void OnDisable() override;
    void ShowBanner();
    void HideBanner();
};

}  // namespace trailbus
