/*
 * Passes ad revenue from two ad sources to the Adjust client and spreads the install attribution
 * through the game. UpdateAttributes reads the attribution, raises the event through Success, then
 * stores and reports the network and sets the campaign marks. The calls that need
 * AnalyticsServices do nothing while it is absent.
 */
#include "services/telemetry/AdjustCustomEvent.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "services/ads/AdsManager.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/AppmetricaAnalytics.h"

#include <string>

namespace trailbus {

AdjustCustomEvent* AdjustCustomEvent::Instance = nullptr;
engine::SceneEvent<const AdjustAttribution&> AdjustCustomEvent::OnAttributionSuccess;
bool AdjustCustomEvent::isDataUpdated = false;

void AdjustCustomEvent::Awake() {
    Instance = this;
}

void AdjustCustomEvent::OnDestroy() {
    // An older instance destroyed after a newer one woke must not clear the newer one's pointer or
    // its isDataUpdated.
    if (Instance != this) return;
    Instance = nullptr;
    isDataUpdated = false;
}

void AdjustCustomEvent::SendMaxRevEvent(std::string_view adUnitId, const MaxAdInfo& impression) {
    if (!AnalyticsServices::Instance) return;
    // A format of "BANNER" and an ad unit id of "abc" are reported as the unit "BANNER_abc".
    AnalyticsServices::Instance->adjust().TrackAdRevenue({"applovin_max_sdk", impression.revenue, "USD",
                                                          impression.network,
                                                          impression.format + "_" + std::string(adUnitId)});
}

void AdjustCustomEvent::SendAdmobRevEvent(const AdmobAdValue& value) {
    if (!AnalyticsServices::Instance) return;
    // Network and unit are left empty, so the record carries neither key; 1,500,000 micros give a
    // revenue of 1.5.
    AnalyticsServices::Instance->adjust().TrackAdRevenue({"admob_sdk", value.Revenue(), "USD", {}, {}});
}

void AdjustCustomEvent::UpdateAttributes() {
    if (!AnalyticsServices::Instance) return;
    isDataUpdated = true;
    const AdjustAttribution attribution = AnalyticsServices::Instance->adjust().GetAttribution();
    // Listeners run before anything is stored, so they still see the previous "SetNetwork" value
    // in the preferences.
    Success(attribution);
    const std::string& network = attribution.network;
    world().prefs().SetString("SetNetwork", network);
    AppmetricaAnalytics::ReportCustomEvent(AppmetricaAnalytics::AnalyticsType::Extras,
                                           {"UsersInfo", network, attribution.campaign});
    auto contains = [&network](std::string_view part) { return network.find(part) != std::string::npos; };
    // Matching is by case-sensitive substring. This test comes first and returns, so such a
    // network never reaches the Google test below.
    if (contains("Applovin")) {
        world().prefs().SetInt("IsApplovinCampaign", 1);
        return;
    }
    // An excluded name outweighs a match: a network containing both "Organic" and "TikTok" leaves
    // UserFromGoogle as it was.
    const bool excluded = contains("Mintegral") || contains("Quarrytrek") || contains("TikTok");
    if (!excluded && (contains("Google Ads") || contains("Organic"))) AdsManager::UserFromGoogle = true;
}

void AdjustCustomEvent::Success(const AdjustAttribution& attribution) {
    if (isDebug) {
        world().log().Error("Network " + attribution.network);
        world().log().Error("Campaign " + attribution.campaign);
        world().log().Error("AdGroup" + attribution.adgroup);
    }
    OnAttributionSuccess.Invoke(attribution);
}

}  // namespace trailbus
