/*
 * Checks the reader of the ad settings from both sides: the shipped ads.json must parse with its
 * ids in place, and a copy with one value changed or one section removed must be refused.
 * Shipped() reads the file afresh for each use, so a change made to one copy does not reach the
 * next. The edited JSON is dumped back to text and goes through AdSettingsReader::Parse under the
 * file name that the expected messages begin with.
 */
#include "definitions/AdSettingsReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace trailbus {
namespace {

using nlohmann::json;

// TRAILBUS_CONTENT_DIR is a macro that the build has to define. If the file cannot be opened the
// text stays empty and json::parse throws, so the calling test ends with an exception, not with a
// failed expectation.
json Shipped() {
    std::ifstream in(std::filesystem::path(TRAILBUS_CONTENT_DIR) / "ads.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

TEST(AdSettings, TheShippedSettingsLoadWithEveryIdAndTheRemoteSource) {
    ContentResult<AdSettings> read = AdSettingsReader::Parse(Shipped().dump(), "content/ads.json");
    ASSERT_TRUE(read.ok()) << read.error().Message();
    const AdSettings& ads = read.value();
    // The key and this id are checked by length, so a failure prints two numbers and not the
    // value.
    EXPECT_EQ(ads.maxSdkKey.size(), 86u);
    EXPECT_EQ(ads.maxInterstitialUnitId.size(), 16u);
    EXPECT_EQ(ads.maxBannerUnitId, "ENTER_BANNER_AD_UNIT_ID_HERE");
    EXPECT_EQ(ads.maxMRecUnitId, "ENTER_MREC_AD_UNIT_ID_HERE");
    EXPECT_THAT(ads.admobAppOpenUnitId, ::testing::StartsWith("ca-app-pub-"));
    EXPECT_EQ(ads.remoteConfigSource, "remote_config.json");
    EXPECT_FALSE(ads.logs);
    EXPECT_FALSE(ads.isTesting);
    EXPECT_TRUE(ads.unfilled.empty());
}

// Each case changes one value of the shipped settings; the message names the field and what is
// wanted, and never repeats the key or an id.
TEST(AdSettings, AMistypedKeyOrIdIsRejectedNamingTheFieldButNotTheValue) {
    // `message` is compared as a beginning only, so a row may stop after the field, as the one for
    // advertSeconds does.
    struct Row {
        const char* pointer;
        json value;
        const char* message;
    };
    // The values miss narrowly: the interstitial id has 16 characters but ends in Z, and the
    // rewarded id has 16 and 10 digits but no slash between them.
    const Row rows[] = {
        {"/max/sdkKey", "tooShortKey123",
         "content/ads.json: max.sdkKey: expected the SDK key: 86 letters and digits"},
        {"/max/interstitial", "729fae923d5a4fdZ",
         "content/ads.json: max.interstitial: expected a MAX ad unit id: 16 hexadecimal digits"},
        {"/max/banner", "ENTER_MREC_AD_UNIT_ID_HERE",
         "content/ads.json: max.banner: expected a MAX ad unit id: 16 hexadecimal digits"},
        {"/admob/rewarded", "ca-app-pub-7204311876502931-8813604172",
         "content/ads.json: admob.rewarded: expected an AdMob ad unit id: ca-app-pub-, 16 digits, a slash "
         "and 10 "
         "digits"},
        {"/remoteConfig/source", "",
         "content/ads.json: remoteConfig.source: expected a JSON file below content/ or an "
         "http(s) address"},
        {"/simulation/unfilled", json::array({"max.rewardedinterstitial"}),
         "content/ads.json: simulation.unfilled[0]: expected NETWORK.FORMAT, e.g. \"max.rewarded\" or "
         "\"admob.banner\""},
        {"/simulation/advertSeconds", 0, "content/ads.json: simulation.advertSeconds"},
        {"/max/extra", "value-of-an-unknown-field", "content/ads.json: max.extra: unknown field"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pointer);
        json settings = Shipped();
        // Read before the change below, because the first row overwrites this very key.
        const std::string secret = settings["max"]["sdkKey"];
        // Writing through a JSON pointer creates a member that is absent, which is how the last
        // row adds max.extra.
        settings[json::json_pointer(row.pointer)] = row.value;
        ContentResult<AdSettings> read = AdSettingsReader::Parse(settings.dump(), "content/ads.json");
        ASSERT_FALSE(read.ok());
        EXPECT_THAT(read.error().Message(), ::testing::StartsWith(row.message));
        EXPECT_THAT(read.error().Message(), ::testing::Not(::testing::HasSubstr(secret)));
        // An empty text is contained in every message, so the check would fail for it; numbers and
        // lists have no text to search for.
        if (row.value.is_string() && !row.value.get<std::string>().empty()) {
            EXPECT_THAT(read.error().Message(),
                        ::testing::Not(::testing::HasSubstr(row.value.get<std::string>())));
        }
    }
}

// With the whole section gone, the error names the section itself and no field below it.
TEST(AdSettings, EachNetworkAndTheRemoteSourceAreRequired) {
    for (const char* section : {"max", "admob", "remoteConfig"}) {
        SCOPED_TRACE(section);
        json settings = Shipped();
        settings.erase(section);
        ContentResult<AdSettings> read = AdSettingsReader::Parse(settings.dump(), "content/ads.json");
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().field, section);
    }
}

}  // namespace
}  // namespace trailbus
