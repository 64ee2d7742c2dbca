/*
 * Links the game to ByteBrew: it starts the client, then forwards attributions raised by
 * AdjustCustomEvent for as long as its listener is registered. Every send looks up
 * AnalyticsServices::Instance at that moment, so it follows services that appear or vanish after
 * start-up.
 */
#include "services/telemetry/ByteBrewCustom.h"

#include "services/telemetry/AdjustCustomEvent.h"
#include "services/telemetry/AnalyticsServices.h"

#include <string>

namespace trailbus {

void ByteBrewCustom::Start() {
    if (AnalyticsServices::Instance) AnalyticsServices::Instance->byteBrew().InitializeByteBrew();
    // The listener is added even when the services are absent, since the report checks for them
    // itself. It captures this, so the component has to stay alive until the listener is removed
    // by the id kept here.
    attributionListener_ = AdjustCustomEvent::OnAttributionSuccess.AddListener(
        [this](const AdjustAttribution& attribution) { Report_ThirdPartyAttr(attribution); },
        "Report_ThirdPartyAttr");
}

void ByteBrewCustom::OnDisable() {
    // Zero means no listener is registered; resetting the id below makes a repeated call do
    // nothing.
    if (attributionListener_ == 0) return;
    AdjustCustomEvent::OnAttributionSuccess.RemoveListener(attributionListener_);
    attributionListener_ = 0;
}

void ByteBrewCustom::Report_ThirdPartyAttr(const AdjustAttribution& attribution) {
    Report_ThirdPartyAttribution(attribution.network, attribution.campaign, attribution.creative,
                                 attribution.adgroup);
}

void ByteBrewCustom::Report_ThirdPartyAttribution(std::string_view network, std::string_view campaign,
                                                  std::string_view adSet, std::string_view adGroup) {
    if (!AnalyticsServices::Instance) return;
    AnalyticsServices::Instance->byteBrew().NewCustomEvent(
        "ThirdPartyAttribution",
        {{"Network", network}, {"Campaign", campaign}, {"AdSet", adSet}, {"AdGroup", adGroup}});
}

void ByteBrewCustom::ModeProgressionCustomEvent(std::string_view modetype, std::string_view levelstatus,
                                                int LevelNo) {
    if (!AnalyticsServices::Instance) return;
    // The level number goes in as text: level 12 is recorded as "12", not 12.
    AnalyticsServices::Instance->byteBrew().NewCustomEvent(
        modetype, {{"LevelStatus", levelstatus}, {"LevelNo", std::to_string(LevelNo)}});
}

void ByteBrewCustom::AdRevEvent(ByteBrewAdTypes adTypes, std::string_view adSdk, std::string_view AdUnitName,
                                std::string_view AdPlacement, double revenue) {
    if (!AnalyticsServices::Instance) return;
    AnalyticsServices::Instance->byteBrew().TrackAdEvent(adTypes, adSdk, AdUnitName, AdPlacement, revenue);
}

}  // namespace trailbus
