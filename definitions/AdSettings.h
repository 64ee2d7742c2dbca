#pragma once

#include <string>
#include <vector>

namespace trailbus {

// The build's advert settings from content/ads.json: the SDK key and ad unit ids of both networks,
// the app's log switch, where the remote configuration comes from, and how the simulated networks
// behave. The key and the ids are never logged.
struct AdSettings {
    // AppLovin MAX: an 86-character SDK key and 16-hexadecimal-digit unit ids.
    std::string maxSdkKey;
    std::string maxInterstitialUnitId;
    std::string maxRewardedUnitId;
    std::string maxAppOpenUnitId;
    std::string maxBannerUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    std::string maxMRecUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    // AdMob: "ca-app-pub-" + the 16-digit publisher id + "/" + a 10-digit unit number.
    std::string admobInterstitialUnitId;
    std::string admobRewardedUnitId;
    std::string admobRewardedInterstitialUnitId;
    std::string admobBannerUnitId;
    std::string admobAppOpenUnitId;

    bool logs = false;  // the app's log output stays on at start

    // The remote values: a JSON file below content/, or an http(s) address answering with one.
    std::string remoteConfigSource;
    bool isTesting = false;  // the remote advert switch is replaced by doAd
    bool doAd = false;

    // The simulated networks.
    float loadSeconds = 0.5f;
    float advertSeconds = 5.0f;
    std::vector<std::string> unfilled;  // "max.rewarded", "admob.banner", ...: formats that never fill
};

}  // namespace trailbus
