/*
 * Drives remote values from their source to the ad manager's static settings inside a small test
 * world, and checks what arrives. RemoteScene writes the values to a temporary file, or keeps a
 * given web address, and creates the services, the hub and the ad manager; stepping frames then
 * runs the fetch and the apply step. The checks read the log lines, the hub's own copies and
 * AdsManager's statics. Whatever should influence the fetch, such as a held value, has to be set
 * before the frames run.
 */
#include "services/ads/AdsManager.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/firebasecall.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace trailbus {
namespace {

using ::testing::HasSubstr;

// The hub, the analytics services reading their remote values from a file, and the ad manager
// whose settings the values replace.
struct RemoteScene {
    // Null `values` leave the file out; an address in `config` is used as it is.
    explicit RemoteScene(const nlohmann::json& values, AnalyticsConfig config = {}) {
        const std::filesystem::path file = folder.Path() / "remote_config.json";
        if (!values.is_null()) std::ofstream(file) << values.dump();
        if (config.remoteConfigSource.empty()) config.remoteConfigSource = file.string();
        // The configuration goes in right after the component is added and before a frame has run,
        // since the fetch takes place while frames are stepped.
        w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>().config =
            std::move(config);
        hub = &w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
        w.world.CreateObject("AdsManager").AddComponent<AdsManager>();
    }

    bool Logged(const std::string& line) const {
        return std::find(w.lines.begin(), w.lines.end(), line) != w.lines.end();
    }
    bool LoggedStartingWith(const std::string& start) const {
        return std::any_of(w.lines.begin(), w.lines.end(),
                           [&](const std::string& l) { return l.starts_with(start); });
    }

    // Declared before the world so that it is destroyed after it: the directory outlives the
    // services that were given a path inside it.
    engine::testing::TempFolder folder;
    engine::testing::TestWorld w;
    firebasecall* hub = nullptr;
};

// The flags and numbers are held as strings, so the tests cover their conversion too: "12" has to
// arrive as 12.0f. The key FirstAdsDelay feeds the field FirstAdDelay.
const nlohmann::json kGood = {{"RemoteAdsOn", "true"},
                              {"IsMaxBanner", "true"},
                              {"AppOpenNotShowIfInterPresent", "true"},
                              {"AdFrequency", "12"},
                              {"FirstAdsDelay", "7"}};

TEST(RemoteConfig, TheLaunchsValuesReplaceTheAdManagersDefaultsStepByStep) {
    RemoteScene scene(kGood);
    scene.hub->DoAd = true;  // read only when testing
    // After three frames the fetch has been announced but nothing is applied; two more complete
    // it. Adding or removing a start-up step moves this boundary.
    scene.w.Frames(3);
    EXPECT_TRUE(scene.Logged("Fetching data..."));
    EXPECT_FALSE(AdsManager::RemoteAdsOn) << "each step continues on a later frame";
    scene.w.Frames(2);
    EXPECT_TRUE(scene.Logged("Fetch completed successfully!"));
    // Matched by its start, because the line goes on with a fetch time.
    EXPECT_TRUE(scene.LoggedStartingWith("Remote data loaded and ready (last fetch time "));
    EXPECT_TRUE(scene.Logged("Ads Remote ON: True"));
    EXPECT_TRUE(scene.Logged("App Open Not Show If Inter Present: True"));
    EXPECT_TRUE(AdsManager::RemoteAdsOn);
    EXPECT_TRUE(AdsManager::isMaxBanner);
    EXPECT_TRUE(scene.hub->MaxBanner);
    EXPECT_TRUE(AdsManager::AppOpenNotShowIfInterPresent);
    EXPECT_EQ(AdsManager::AdFrequency, 12.0f);
    EXPECT_EQ(scene.hub->AdFrequency, 12.0f);
    EXPECT_EQ(AdsManager::FirstAdDelay, 7.0f);
    EXPECT_EQ(scene.hub->FirstAdDelay, 7.0f);
}

// A value that is not a whole number (or is missing) ends the apply step there; the flags read
// before it stay applied.
TEST(RemoteConfig, ABadSpacingStopsTheApplyStepABadFirstDelayOnlyItself) {
    struct Row {
        const char* name;
        const char* frequency;  // null: not held by the service
        const char* firstDelay;
        float adFrequency;
        float firstAdDelay;
    };
    // The spacing is read before the first delay, so a bad spacing keeps both defaults (30 and 40)
    // even though the delay "7" is valid, while a bad delay leaves the new spacing of 12 in place.
    // "12.5" is refused rather than cut to 12, and "0" is accepted as a real value.
    for (const Row& row : {Row{"spacing in words", "often", "7", 30.0f, 40.0f},
                           Row{"spacing a fraction", "12.5", "7", 30.0f, 40.0f},
                           Row{"spacing missing", nullptr, "7", 30.0f, 40.0f},
                           Row{"first delay in words", "12", "soon", 12.0f, 40.0f},
                           Row{"zero spacing", "0", "7", 0.0f, 7.0f}}) {
        SCOPED_TRACE(row.name);
        nlohmann::json values = kGood;
        if (row.frequency)
            values["AdFrequency"] = row.frequency;
        else
            values.erase("AdFrequency");
        values["FirstAdsDelay"] = row.firstDelay;
        RemoteScene scene(values);
        scene.w.Frames(6);
        EXPECT_TRUE(AdsManager::RemoteAdsOn);
        EXPECT_TRUE(AdsManager::AppOpenNotShowIfInterPresent);
        EXPECT_EQ(AdsManager::AdFrequency, row.adFrequency);
        EXPECT_EQ(AdsManager::FirstAdDelay, row.firstAdDelay);
    }
}

TEST(RemoteConfig, WhileTestingTheSwitchIsTheSettingWhateverTheServiceSays) {
    RemoteScene scene(kGood);
    scene.hub->IsTesting = true;
    scene.hub->DoAd = false;
    scene.w.Frames(6);
    // The service's true is still fetched and logged; the hub's DoAd is what reaches the ad
    // manager.
    EXPECT_TRUE(scene.Logged("Ads Remote ON: True"));
    EXPECT_FALSE(AdsManager::RemoteAdsOn);
}

TEST(RemoteConfig, AFailedFetchOrNoFirebaseLeavesTheDefaults) {
    {
        SCOPED_TRACE("no file");
        RemoteScene scene(nullptr);
        scene.w.Frames(6);
        EXPECT_TRUE(scene.Logged("Fetch encountered an error."));
        EXPECT_TRUE(scene.Logged("Fetch failed for unknown reason"));
        EXPECT_FALSE(scene.LoggedStartingWith("Ads Remote ON"));
        EXPECT_FALSE(AdsManager::RemoteAdsOn);
        EXPECT_EQ(AdsManager::AdFrequency, 30.0f);
        EXPECT_EQ(AdsManager::FirstAdDelay, 40.0f);
    }
    {
        SCOPED_TRACE("Firebase unavailable");
        AnalyticsConfig config;
        config.firebaseDependency = DependencyStatus::UnavailableOther;
        RemoteScene scene(kGood, config);
        // Announced before the frames run, because the dependency error is raised during start-up.
        scene.w.ExpectError("Could not resolve all Firebase dependencies");
        scene.w.Frames(6);
        EXPECT_FALSE(scene.Logged("Fetching data..."));
        EXPECT_FALSE(AdsManager::RemoteAdsOn);
    }
}

// Values set on the service before the fetch (as the scenario runner does) win over the file's;
// one set after the launch's fetch waits for the next launch.
TEST(RemoteConfig, ValuesHeldByTheServiceBeforeTheFetchAreTheOnesRead) {
    RemoteScene scene(kGood);
    AnalyticsServices* services = scene.w.world.FindObjectOfType<AnalyticsServices>();
    services->SetRemoteValue("AdFrequency", "45");
    scene.w.Frames(6);
    EXPECT_EQ(AdsManager::AdFrequency, 45.0f);
    // Setting the value does not trigger another apply: six further frames leave 45 in place.
    services->SetRemoteValue("AdFrequency", "50");
    scene.w.Frames(6);
    EXPECT_EQ(AdsManager::AdFrequency, 45.0f);
}

TEST(RemoteConfig, AnAddressIsFetchedThroughTheWebOnALaterFrame) {
    AnalyticsConfig config;
    config.remoteConfigSource = "https://config.example.org/trailbus.json";
    RemoteScene scene(nullptr, config);
    // Served before the first frame is stepped, so the request finds an answer. Here the values
    // are a JSON boolean and numbers instead of strings, and they have to be applied just the
    // same.
    scene.w.world.web().ServeText("https://config.example.org/trailbus.json",
                                  R"({"RemoteAdsOn": true, "AdFrequency": 9,
        "FirstAdsDelay": 3})");
    scene.w.Frames(10);
    EXPECT_TRUE(AdsManager::RemoteAdsOn);
    EXPECT_EQ(AdsManager::AdFrequency, 9.0f);
    EXPECT_EQ(AdsManager::FirstAdDelay, 3.0f);
}

}  // namespace
}  // namespace trailbus
