#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "services/telemetry/AdjustAttribution.h"
#include "services/telemetry/AdmobAdValue.h"
#include "services/telemetry/MaxAdInfo.h"

#include <string_view>

namespace trailbus {

// Ad revenue to Adjust, and the attribution handler that stores where this install came from.
class AdjustCustomEvent : public engine::Component {
public:
    // Set by every instance when it wakes (the last one wins); cleared when that one is destroyed,
    // together with isDataUpdated.
    static AdjustCustomEvent* Instance;
    // Raised by Success with the attribution just read.
    static engine::SceneEvent<const AdjustAttribution&> OnAttributionSuccess;
    static bool isDataUpdated;  // true once UpdateAttributes has read the attribution

    bool isDebug = false;  // Success writes the attribution to the log as error lines

    void Awake() override;
    void OnDestroy() override;

    // `impression.revenue` in US dollars; the unit is reported as format + "_" + ad unit id.
    void SendMaxRevEvent(std::string_view adUnitId, const MaxAdInfo& impression);
    // Reported in US dollars whatever currency AdMob names.
    void SendAdmobRevEvent(const AdmobAdValue& value);
    // Reads the attribution from Adjust, stores its network under "SetNetwork", reports it to
    // AppMetrica and marks AppLovin campaigns and users who came from Google.
    void UpdateAttributes();
    void Success(const AdjustAttribution& attribution);
};

}  // namespace trailbus
