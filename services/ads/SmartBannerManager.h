#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// Places the top banner on a screen: shown when the screen appears. A reversed one shows it when
// the screen goes; its hide does nothing, so the banner stays up until another screen hides it.
class SmartBannerManager : public engine::Component {
public:
    bool isReverse = false;

    void OnEnable() override;
    void OnDisable() override;
    void showBanner();
    void hideBanner();
};

}  // namespace trailbus
