#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "services/telemetry/AdjustAttribution.h"
#include "services/telemetry/ByteBrewAdTypes.h"

#include <string_view>

namespace trailbus {

// Starts ByteBrew and sends the game's ByteBrew events. The event operations are static and are
// skipped when the analytics services are absent.
class ByteBrewCustom : public engine::Component {
public:
    // Initialises ByteBrew and starts passing every attribution on as a ByteBrew event.
    void Start() override;
    // Stops passing attributions on; enabling again does not resume it.
    void OnDisable() override;

    void Report_ThirdPartyAttr(const AdjustAttribution& attribution);

    // "ThirdPartyAttribution" with "Network", "Campaign", "AdSet" and "AdGroup", in that order.
    static void Report_ThirdPartyAttribution(std::string_view network, std::string_view campaign,
                                             std::string_view adSet, std::string_view adGroup);
    // An event named after the mode, with "LevelStatus" and "LevelNo" in decimal.
    static void ModeProgressionCustomEvent(std::string_view modetype, std::string_view levelstatus,
                                           int LevelNo);
    // `revenue` in US dollars.
    static void AdRevEvent(ByteBrewAdTypes adTypes, std::string_view adSdk, std::string_view AdUnitName,
                           std::string_view AdPlacement, double revenue);

private:
    engine::SceneEvent<const AdjustAttribution&>::ListenerId attributionListener_ = 0;
};

}  // namespace trailbus
