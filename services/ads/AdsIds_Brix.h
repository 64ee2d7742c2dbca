#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// Holds the advert switch the connectivity check reads: ButtonChoice 1 turns the check on.
class AdsIds_Brix : public engine::Component {
public:
    // Set by every instance when it wakes; cleared, with ButtonChoice back at 1, when that one goes.
    static AdsIds_Brix* Instance;
    static int ButtonChoice;

    // Reads ButtonChoice from the stored "CheckInternet" (1 when absent).
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace trailbus
