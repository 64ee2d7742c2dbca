#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// The ad manager; the rest of it (formats, pacing, fallbacks) grows here.
class AdsManager : public engine::Component {
public:
    // Set when the component wakes, cleared when it is destroyed.
    static AdsManager* Insatance;

    bool UserFromGoogle = false;  // the install came from Google Ads or is organic

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace trailbus
