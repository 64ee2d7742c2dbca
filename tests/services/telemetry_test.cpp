/*
 * Checks the telemetry wrappers by what they leave in the analytics services' event log: records
 * with a service, an event name and parameters. The Telemetry fixture builds a world with the
 * services, the hub, the attribution handler, ByteBrew's component and the ad manager, and its
 * helpers turn the log into compact JSON or service names for comparison. Start-up itself produces
 * records, so tests that expect an exact list clear the log first or count those records in. Tests
 * outside the fixture build their own world, to control which components exist and when it is
 * destroyed.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "services/ads/AdsManager.h"
#include "services/telemetry/AdjustCustomEvent.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/AppmetricaAnalytics.h"
#include "services/telemetry/ByteBrewCustom.h"
#include "services/telemetry/GameAnalyticsEvents.h"
#include "services/telemetry/firebasecall.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace trailbus {
namespace {

using Json = nlohmann::ordered_json;
using AdFormat = AppmetricaAnalytics::AdFormat;
using AnalyticsType = AppmetricaAnalytics::AnalyticsType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The record without its frame and time, as one line of compact JSON.
std::string Shape(const EventRecord& record) {
    // The JSON type keeps keys in insertion order, so the text depends on the order in which a
    // wrapper adds its parameters, and comparing it checks that order too. Frame and time are left
    // out because they depend on when the call happens.
    return Json{{"service", record.service}, {"event", record.event}, {"params", record.params}}.dump();
}

// Parsing and dumping again removes the line breaks and indentation of the expected texts while
// keeping their key order, so they can be compared with Shape as plain strings.
std::string Compact(const char* json) {
    return Json::parse(json).dump();
}

// The analytics services, the hub, the attribution handler, ByteBrew's component and the ad
// manager, each on its own object as the app and the first scene set them up.
class Telemetry : public ::testing::Test {
protected:
    // Called by the tests themselves and not by the constructor: a test that needs an inactive
    // component or a world caught halfway through start-up leaves it out, and one that needs other
    // settings passes them in.
    void Start(AnalyticsConfig config = {}) {
        auto& servicesObject = w.world.CreateObject("AnalyticsServices");
        servicesObject.AddComponent<AnalyticsServices>().config = std::move(config);
        hub = &w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
        adjust = &w.world.CreateObject("AdjustCustomEvent").AddComponent<AdjustCustomEvent>();
        byteBrew = &w.world.CreateObject("ByteBrewCustom").AddComponent<ByteBrewCustom>();
        ads = &w.world.CreateObject("AdsManager").AddComponent<AdsManager>();
        // Two frames are needed: after one the hub exists but still drops events, and after the
        // second Firebase is ready. With the default settings the log then already holds
        // Firebase's three start-up records and ByteBrew's initialize.
        w.Frames(2);
    }

    // Needs a live services object, as the static Instance is dereferenced without a test; it is
    // null once the world has gone.
    EventLog& log() { return AnalyticsServices::Instance->eventLog(); }

    std::vector<std::string> Shapes() {
        std::vector<std::string> shapes;
        for (const EventRecord& record : log().records()) shapes.push_back(Shape(record));
        return shapes;
    }

    // Repeated names stay in the list, so it shows both the number of records and which service
    // came when.
    std::vector<std::string> Services() {
        std::vector<std::string> services;
        for (const EventRecord& record : log().records()) services.push_back(record.service);
        return services;
    }

    bool Logged(const std::string& line) const {
        return std::find(w.lines.begin(), w.lines.end(), line) != w.lines.end();
    }

    engine::testing::TestWorld w;
    firebasecall* hub = nullptr;
    AdjustCustomEvent* adjust = nullptr;
    ByteBrewCustom* byteBrew = nullptr;
    AdsManager* ads = nullptr;
};

// The sample impression shared by the MAX tests. Its network, unit and revenue come back in the
// AppMetrica record, and Adjust's expected unit INTER_max-inter joins its format to the unit
// passed in the call.
const MaxAdInfo kImpression{"Mintegral", "max-inter", "INTER", 0.0125, "Level_End"};

// ---------------------------------------------------------------------------------------------
// Every event the wrappers can produce, with its exact name and parameters.

TEST_F(Telemetry, EachWrapperCallLandsAsOneRecordWithItsExactShape) {
    Start();
    // The call is kept as a function so that it runs inside the loop, after the log has been
    // cleared, rather than while the table is being built.
    struct Row {
        const char* what;
        std::function<void()> call;
        const char* expected;
    };
    // Rows with an empty capture go through static functions and need no component pointer; those
    // for the hub and the attribution handler use the fixture's pointers, which are valid because
    // Start has run.
    const std::vector<Row> rows = {
        {"hub event", [&] { hub->Event("Max_Interstitial_Show"); },
         R"({"service": "firebase", "event": "Max_Interstitial_Show", "params": {}})"},
        {"hub event with a parameter",
         [&] { hub->Event("Cross_Promotion", "Interstitial", "com.maker.truck"); },
         R"({"service": "firebase", "event": "Cross_Promotion", "params": {"Interstitial": "com.maker.truck"}})"},
        {"paid MAX impression, sent directly",
         [&] {
             // Sent straight to the Firebase service, past the hub, so the hub's readiness plays
             // no part.
             AnalyticsServices::Instance->firebase().LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                                                {"ad_source", "Mintegral"},
                                                                                {"ad_unit_name", "max-inter"},
                                                                                {"ad_format", "INTER"},
                                                                                {"value", 0.0125},
                                                                                {"currency", "USD"}});
         },
         R"({"service": "firebase", "event": "ad_impression", "params": {"ad_platform": "AppLovin",
            "ad_source": "Mintegral", "ad_unit_name": "max-inter", "ad_format": "INTER", "value": 0.0125,
            "currency": "USD"}})"},
        {"advert count",
         [] {
             // The nested JSON travels as text in a single parameter named json, which is why the
             // expected record has escaped quotes inside the string.
             AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::Extras,
                                                    {"AdsCount", "Interstitial", "Max_Interstitial"});
         },
         R"({"service": "appmetrica", "event": "Extras",
            "params": {"json": "{\"AdsCount\":{\"Interstitial\":\"Max_Interstitial\"}}"}})"},
        {"career level start",
         [] {
             AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData,
                                                    {"Mode_challange", "Level_3", "Start"});
         },
         R"({"service": "appmetrica", "event": "GameData",
            "params": {"json": "{\"Mode_challange\":{\"Level_3\":\"Start\"}}"}})"},
        {"free mode complete",
         [] {
             AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData, {"Mode_free", "Complete"});
         },
         R"({"service": "appmetrica", "event": "GameData", "params": {"json": "{\"Mode_free\":\"Complete\"}"}})"},
        {"MAX revenue to AppMetrica",
         [] { AppmetricaAnalytics::ReportRevenue_Applovin(kImpression, AdFormat::Interstitial); },
         R"({"service": "appmetrica", "event": "ad_revenue", "params": {"revenue": 0.0125, "currency": "USD",
            "ad_type": "interstitial", "ad_network": "Mintegral", "ad_unit_id": "max-inter"}})"},
        {"AdMob revenue to AppMetrica",
         [] {
             // 250000 micros divided by 1000000 give 0.25. The expected currency is USD although
             // the value is given as EUR, and the network reads Admob_Native without an argument
             // supplying it.
             AppmetricaAnalytics::ReportRevenue_Admob(AdmobAdValue{250000, "EUR", 3}, AdFormat::Banner,
                                                      "admob-banner");
         },
         R"({"service": "appmetrica", "event": "ad_revenue", "params": {"revenue": 0.25, "currency": "USD",
            "ad_type": "banner", "ad_network": "Admob_Native", "ad_unit_id": "admob-banner"}})"},
        {"MAX revenue to Adjust", [&] { adjust->SendMaxRevEvent("max-inter", kImpression); },
         R"({"service": "adjust", "event": "ad_revenue", "params": {"source": "applovin_max_sdk", "revenue": 0.0125,
            "currency": "USD", "network": "Mintegral", "unit": "INTER_max-inter"}})"},
        {"AdMob revenue to Adjust",
         [&] {
             adjust->SendAdmobRevEvent(AdmobAdValue{250000, "EUR", 3});
         },
         R"({"service": "adjust", "event": "ad_revenue", "params": {"source": "admob_sdk", "revenue": 0.25,
            "currency": "USD"}})"},
        {"attribution to ByteBrew",
         [] {
             // The arguments come in the order network, campaign, ad set, ad group, which differs
             // from the attribution struct, where the ad group stands before the ad set.
             ByteBrewCustom::Report_ThirdPartyAttribution("Google Ads ACI", "Summer", "Video_2", "Drivers");
         },
         R"({"service": "bytebrew", "event": "ThirdPartyAttribution", "params": {"Network": "Google Ads ACI",
            "Campaign": "Summer", "AdSet": "Video_2", "AdGroup": "Drivers"}})"},
        {"mode progression", [] { ByteBrewCustom::ModeProgressionCustomEvent("challange", "Started", 3); },
         R"({"service": "bytebrew", "event": "challange", "params": {"LevelStatus": "Started", "LevelNo": "3"}})"},
        {"MAX revenue to ByteBrew",
         [] { ByteBrewCustom::AdRevEvent(ByteBrewAdTypes::MRec, "AppLovin", "max-mrec", "Home", 0.002); },
         R"({"service": "bytebrew", "event": "ad", "params": {"type": "MRec", "sdk": "AppLovin", "unit": "max-mrec",
            "placement": "Home", "revenue": 0.002}})"},
        {"GameAnalytics start-up", [] { GameAnalyticsEvents::Initialize(); },
         R"({"service": "gameanalytics", "event": "initialize", "params": {}})"},
        {"level start progression",
         [] {
             GameAnalyticsEvents::NewProgressionEvent(GAProgressionStatus::Start, "Mode challange Level 3");
         },
         R"({"service": "gameanalytics", "event": "progression", "params": {"status": "Start",
            "text": "Mode challange Level 3"}})"},
        {"free mode fail progression",
         [] { GameAnalyticsEvents::NewProgressionEvent(GAProgressionStatus::Fail, "Mode free Level 0"); },
         R"({"service": "gameanalytics", "event": "progression", "params": {"status": "Fail",
            "text": "Mode free Level 0"}})"},
        {"reward paid",
         [] {
             GameAnalyticsEvents::NewAdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo, "Admob",
                                             "RewardReceived_500Coins");
         },
         R"({"service": "gameanalytics", "event": "ad", "params": {"action": "RewardReceived",
            "adType": "RewardedVideo", "sdk": "Admob", "placement": "RewardReceived_500Coins"}})"},
        {"no interstitial to show",
         [] {
             GameAnalyticsEvents::NewAdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, "Admob",
                                             "Interstitial_Failed");
         },
         R"({"service": "gameanalytics", "event": "ad", "params": {"action": "FailedShow", "adType": "Interstitial",
            "sdk": "Admob", "placement": "Interstitial_Failed"}})"},
        {"MAX interstitial shown",
         [] {
             GameAnalyticsEvents::NewAdEvent(GAAdAction::Show, GAAdType::Interstitial, "Max",
                                             "Max_Interstitial");
         },
         R"({"service": "gameanalytics", "event": "ad", "params": {"action": "Show", "adType": "Interstitial",
            "sdk": "Max", "placement": "Max_Interstitial"}})"},
        {"banner request error",
         [] { GameAnalyticsEvents::NewErrorEvent(GAErrorSeverity::Warning, "Admob Request Error 1no fill"); },
         R"({"service": "gameanalytics", "event": "error", "params": {"severity": "Warning",
            "text": "Admob Request Error 1no fill"}})"},
        {"level HUD failure",
         [] {
             GameAnalyticsEvents::NewErrorEvent(GAErrorSeverity::Error,
                                                "Excaption at LevelCOmpleteAfter boom");
         },
         R"({"service": "gameanalytics", "event": "error", "params": {"severity": "Error",
            "text": "Excaption at LevelCOmpleteAfter boom"}})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Removes the start-up records and whatever the previous row left, so the check below also
        // proves that the call writes exactly one record.
        log().Clear();
        row.call();
        EXPECT_THAT(Shapes(), ElementsAre(Compact(row.expected)));
    }
}

// ---------------------------------------------------------------------------------------------
// AppMetrica's nested JSON text and ad-revenue records.

TEST_F(Telemetry, CustomEventTextNestsEveryValueButTheLastWithoutEscaping) {
    Start();
    struct Row {
        std::vector<std::string> values;
        std::optional<std::string> text;  // none: nothing is sent
    };
    // Run one after another, so that text left in the shared builder would show.
    const std::vector<Row> rows = {
        {{"AdsCount", "Rewarded", "Max_Rewarded"}, R"({"AdsCount":{"Rewarded":"Max_Rewarded"}})"},
        {{"Start"}, R"("Start")"},
        {{}, std::nullopt},
        {{"a", "b"}, R"({"a":"b"})"},
        {{"Mode_\"free\"", "Complete"}, R"({"Mode_"free"":"Complete"})"},
        {{"UsersInfo", "", "x\\y"}, R"({"UsersInfo":{"":"x\y"}})"},
        {{"a", "b", "c", "d"}, R"({"a":{"b":{"c":"d"}}})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.values));
        log().Clear();
        // Each value before the last becomes a key that opens a nested object, and the last
        // becomes a plain string: a, b, c, d gives {"a":{"b":{"c":"d"}}}, with three closing
        // braces for three keys, while a lone Start is just the quoted string.
        AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::Extras, row.values);
        // An empty list must leave the log untouched, and the continue keeps the index below from
        // reading a record that does not exist.
        if (!row.text) {
            EXPECT_THAT(log().records(), IsEmpty());
            continue;
        }
        ASSERT_EQ(log().records().size(), 1u);
        // Compared as text rather than parsed, because quotes and backslashes inside a value are
        // expected exactly as they were given.
        EXPECT_EQ(log().records()[0].params.at("json"), *row.text);
    }
}

TEST_F(Telemetry, AdRevenueTypeFollowsTheFormatAndKeepsPlacementOnlyForFullScreenFormats) {
    Start();
    struct Row {
        AdFormat format;
        const char* placement;
        const char* adType;
        std::optional<std::string> recordedPlacement;
    };
    // Just the interstitial and rewarded rows expect a placement, in lower case: Level_End becomes
    // level_end. The app-open row passes one and expects it dropped, with the type other. The cast
    // of 9 shows that a format without a type of its own also ends as other.
    const std::vector<Row> rows = {
        {AdFormat::Banner, "Home", "banner", std::nullopt},
        {AdFormat::MREC, "Home", "mrec", std::nullopt},
        {AdFormat::Interstitial, "Level_End", "interstitial", "level_end"},
        {AdFormat::Rewarded, "DoubleReward", "rewarded", "doublereward"},
        {AdFormat::Rewarded, "", "rewarded", std::nullopt},
        {AdFormat::AppOpen, "Splash", "other", std::nullopt},
        {AdFormat::NativeAd, "", "native", std::nullopt},
        {static_cast<AdFormat>(9), "", "other", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.adType + std::string(" ") + row.placement);
        log().Clear();
        // Both reporters get the same format and placement, so one row checks that they share the
        // rules. kImpression carries Level_End of its own, yet the DoubleReward row expects
        // doublereward from both, so the recorded placement is the argument.
        AppmetricaAnalytics::ReportRevenue_Admob(AdmobAdValue{1000, "USD", 0}, row.format, "unit",
                                                 row.placement);
        AppmetricaAnalytics::ReportRevenue_Applovin(kImpression, row.format, row.placement);
        ASSERT_EQ(log().records().size(), 2u);
        for (const EventRecord& record : log().records()) {
            EXPECT_EQ(record.params.at("ad_type"), row.adType);
            EXPECT_EQ(record.params.contains("placement"), row.recordedPlacement.has_value());
            if (row.recordedPlacement) {
                EXPECT_EQ(record.params.at("placement"), *row.recordedPlacement);
            }
        }
    }
}

TEST_F(Telemetry, AdmobMicrosAreConvertedInSinglePrecisionForAdjustAndAppMetrica) {
    Start();
    log().Clear();
    // 1234567 is below 2^24, so a float holds it exactly; the loss of precision comes from the
    // division alone.
    const AdmobAdValue value{1234567, "EUR", 2};
    adjust->SendAdmobRevEvent(value);
    AppmetricaAnalytics::ReportRevenue_Admob(value, AdFormat::Rewarded, "admob-rewarded");
    // A missing value is accepted and sends nothing, which is why the list below has two services
    // for three calls.
    AppmetricaAnalytics::ReportRevenue_Admob(std::nullopt, AdFormat::Rewarded, "admob-rewarded");

    EXPECT_THAT(Services(), ElementsAre("adjust", "appmetrica"));
    for (const EventRecord& record : log().records()) {
        SCOPED_TRACE(record.service);
        const double revenue = record.params.at("revenue").get<double>();
        EXPECT_EQ(revenue, static_cast<double>(1234567.0f / 1000000.0f));
        EXPECT_NE(revenue, 1.234567);  // a double-precision division would give exactly this
        EXPECT_EQ(record.params.at("currency"), "USD");
    }
}

// ---------------------------------------------------------------------------------------------
// The analytics hub: Firebase start-up, events before and after it, consent.

TEST_F(Telemetry, FirebaseStartsOnALaterFrameThanTheHubWasCreatedIn) {
    // Creates the hub from inside frame 3, so that the test can tell the frame of creation from
    // the frame of start-up. Testing for that exact frame also makes it happen once.
    struct Spawner : engine::Component {
        void Update() override {
            if (world().time().frameCount() != 3) return;
            world().CreateObject("firebasecall").AddComponent<firebasecall>();
        }
    };
    w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
    w.world.CreateObject("Spawner").AddComponent<Spawner>();
    w.Frames(3);
    ASSERT_NE(firebasecall::Instance, nullptr);
    EXPECT_FALSE(firebasecall::Instance->firebaseInitialized);
    // UnavailableOther is also what the status reads before the check has run, so on its own it
    // does not tell a pending check from a failed one.
    EXPECT_EQ(firebasecall::Instance->dependencyStatus, DependencyStatus::UnavailableOther);
    EXPECT_FALSE(Logged("Enabling data collection."));
    EXPECT_THAT(log().records(), IsEmpty());

    w.Frames(1);
    EXPECT_TRUE(firebasecall::Instance->firebaseInitialized);
    EXPECT_EQ(firebasecall::Instance->dependencyStatus, DependencyStatus::Available);
    EXPECT_THAT(
        Shapes(),
        ElementsAre(
            Compact(
                R"({"service": "firebase", "event": "set_analytics_collection", "params": {"enabled": true}})"),
            Compact(R"({"service": "firebase", "event": "set_user_property",
                                       "params": {"name": "sign_up_method", "value": "Google"}})"),
            Compact(R"({"service": "firebase", "event": "set_log_level", "params": {"level": "error"}})")));
    // Frame 4 is one after the creation in frame 3: the three records belong to a single step.
    for (const EventRecord& record : log().records()) EXPECT_EQ(record.frame, 4u);
    auto enabling = std::find(w.lines.begin(), w.lines.end(), "Enabling data collection.");
    // The asserts guard the dereference that follows: the first against a line that was not
    // logged, the second against one that is the last in the list.
    ASSERT_NE(enabling, w.lines.end());
    ASSERT_NE(enabling + 1, w.lines.end());
    EXPECT_EQ(*(enabling + 1), "Set user properties.");
}

TEST_F(Telemetry, HubEventsBeforeFirebaseIsReadyAreLoggedAsFalseAndDropped) {
    w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
    hub = &w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
    w.Frames(1);
    // The log line starts with the readiness flag: False before the start-up, True after it. The
    // overload with a parameter checks readiness as well but writes no line, which the loop at the
    // end confirms.
    hub->Event("Internet_Connected_at_Start");
    hub->Event("Cross_Promotion", "Interstitial", "com.maker.early");
    EXPECT_TRUE(Logged("False Internet_Connected_at_Start"));
    EXPECT_THAT(log().records(), IsEmpty());

    w.Frames(1);
    // Drops the records of the Firebase start-up, so that the list below holds just the two events
    // sent after it.
    log().Clear();
    hub->Event("Internet_Connected_at_Start");
    hub->Event("Cross_Promotion", "Interstitial", "com.maker.late");
    EXPECT_TRUE(Logged("True Internet_Connected_at_Start"));
    EXPECT_THAT(
        Shapes(),
        ElementsAre(
            Compact(R"({"service": "firebase", "event": "Internet_Connected_at_Start", "params": {}})"),
            Compact(R"({"service": "firebase", "event": "Cross_Promotion",
                                                 "params": {"Interstitial": "com.maker.late"}})")));
    for (const std::string& line : w.lines)
        EXPECT_EQ(line.find("Cross_Promotion"), std::string::npos) << line;
}

TEST_F(Telemetry, AFailedDependencyCheckDropsHubEventsForTheRunButNotDirectCalls) {
    // Has to be announced before the frames run, because the error is raised during the start-up
    // inside Start.
    w.ExpectError("Could not resolve all Firebase dependencies");
    AnalyticsConfig config;
    config.firebaseDependency = DependencyStatus::UnavailableOther;
    Start(config);
    // Gives a late start-up ample time to appear; the flag must still be false afterwards.
    w.Frames(30);
    EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_FALSE(hub->firebaseInitialized);
    EXPECT_EQ(hub->dependencyStatus, DependencyStatus::UnavailableOther);
    EXPECT_FALSE(Logged("Enabling data collection."));

    hub->Event("CareerMode_Level_3_start");
    hub->Event("Cross_Promotion", "Interstitial", "com.maker.truck");
    // Calls that do not pass through the hub are not held back by its failed check, and so they
    // reach the log.
    AnalyticsServices::Instance->firebase().LogEvent("ad_impression", {{"ad_platform", "AppLovin"}});
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::GameData, {"Mode_challange", "Level_3", "Start"});
    adjust->SendMaxRevEvent("max-inter", kImpression);
    ByteBrewCustom::ModeProgressionCustomEvent("challange", "Started", 3);
    GameAnalyticsEvents::NewProgressionEvent(GAProgressionStatus::Start, "Mode challange Level 3");

    EXPECT_TRUE(Logged("False CareerMode_Level_3_start"));
    // The log is not cleared here, so the first bytebrew entry is that service's own start-up
    // record. The hub's two events have left no entry, and Firebase's start-up records are missing
    // too, so the one firebase entry is ad_impression.
    EXPECT_THAT(Services(),
                ElementsAre("bytebrew", "firebase", "appmetrica", "adjust", "bytebrew", "gameanalytics"));
    EXPECT_TRUE(log().Contains("ad_impression", "firebase"));
    EXPECT_FALSE(log().Contains("CareerMode_Level_3_start"));
    EXPECT_FALSE(log().Contains("Cross_Promotion"));
}

TEST_F(Telemetry, ConsentIsGrantedOnlyForTheCharacterOne) {
    Start();
    for (char given : {'1', '0', 'y', '\0'}) {
        SCOPED_TRACE(static_cast<int>(given));
        const char* status = given == '1' ? "granted" : "denied";
        log().Clear();
        hub->SendFirebaseConsentDetail(given);
        // One character decides the four kinds of consent together. The keys are listed in the
        // order in which they should be recorded, since the comparison is by text.
        Json expected = {{"service", "firebase"},
                         {"event", "set_consent"},
                         {"params",
                          {{"analytics_storage", status},
                           {"ad_storage", status},
                           {"ad_user_data", status},
                           {"ad_personalization", status}}}};
        EXPECT_THAT(Shapes(), ElementsAre(expected.dump()));
        const ConsentStatus want = given == '1' ? ConsentStatus::Granted : ConsentStatus::Denied;
        // The hub also keeps the consent it sent, with the same four entries as the record.
        EXPECT_EQ(hub->consentdata, (ConsentMap{{ConsentType::AnalyticsStorage, want},
                                                {ConsentType::AdStorage, want},
                                                {ConsentType::AdUserData, want},
                                                {ConsentType::AdPersonalization, want}}));
    }
}

// ---------------------------------------------------------------------------------------------
// Singletons: who holds them, and that nothing is left behind.

TEST_F(Telemetry, SingletonsAreHeldAsTheGameExpectsAndClearedWithTheirObjects) {
    Start();
    // Held as a Ref so that the test can ask after the scene load whether the component still
    // exists; a plain pointer could not tell.
    engine::Ref<firebasecall> secondHub = w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
    auto& secondAdjust = w.world.CreateObject("AdjustCustomEvent").AddComponent<AdjustCustomEvent>();
    w.Frames(2);
    // The two singletons follow opposite rules: the first hub keeps its place when a second one
    // appears, while the attribution handler is replaced by the newest.
    EXPECT_EQ(firebasecall::Instance, hub);
    EXPECT_TRUE(secondHub->firebaseInitialized);  // the second hub still runs the start-up
    EXPECT_EQ(AdjustCustomEvent::Instance, &secondAdjust);

    // Destroys the hub that holds the singleton, but for the attribution handler the older one,
    // which no longer does. Removing that one must therefore leave Instance on the second.
    w.world.Destroy(hub->gameObject());
    w.world.Destroy(adjust->gameObject());
    w.Frames(1);
    EXPECT_EQ(firebasecall::Instance, nullptr);  // not handed on to the second hub
    EXPECT_EQ(AdjustCustomEvent::Instance, &secondAdjust);

    // The services, the hub and the ad manager survive a scene load; the scene's own objects do not.
    w.world.scenes().Register("MenuScene", [](engine::World&) {});
    w.world.scenes().LoadScene("MenuScene");
    w.Frames(1);
    // The second hub lives on although it is not the Instance, so surviving a scene load does not
    // depend on holding the singleton.
    EXPECT_TRUE(secondHub);
    EXPECT_NE(AnalyticsServices::Instance, nullptr);
    EXPECT_EQ(AdjustCustomEvent::Instance, nullptr);
    EXPECT_EQ(AdsManager::Insatance, ads);
}

TEST(TelemetryScope, AWorldLeavesNoSingletonBehind) {
    {
        engine::testing::TestWorld w;
        w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
        w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
        auto& adjust = w.world.CreateObject("AdjustCustomEvent").AddComponent<AdjustCustomEvent>();
        w.world.CreateObject("AdsManager").AddComponent<AdsManager>();
        w.Frames(2);
        // Sets the static isDataUpdated, so that the last check proves a reset and not merely a
        // value that was false from the start.
        adjust.UpdateAttributes();
        ASSERT_TRUE(AdjustCustomEvent::isDataUpdated);
    }
    EXPECT_EQ(AnalyticsServices::Instance, nullptr);
    EXPECT_EQ(firebasecall::Instance, nullptr);
    EXPECT_EQ(AdjustCustomEvent::Instance, nullptr);
    EXPECT_EQ(AdsManager::Insatance, nullptr);
    EXPECT_FALSE(AdjustCustomEvent::isDataUpdated);
}

TEST(TelemetryScope, WrappersSkipSilentlyWithoutTheAnalyticsServices) {
    engine::testing::TestWorld w;
    auto& hub = w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
    auto& adjust = w.world.CreateObject("AdjustCustomEvent").AddComponent<AdjustCustomEvent>();
    w.world.CreateObject("ByteBrewCustom").AddComponent<ByteBrewCustom>();
    w.Frames(3);
    hub.Event("FreeMode_Start");
    hub.Event("Cross_Promotion", "Interstitial", "com.maker.truck");
    hub.SendFirebaseConsentDetail('1');
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::Extras, {"AdsCount", "AppOpen", "Admob_Appopen"});
    AppmetricaAnalytics::ReportRevenue_Applovin(kImpression, AdFormat::Banner);
    AppmetricaAnalytics::ReportRevenue_Admob(AdmobAdValue{1, "USD", 0}, AdFormat::Banner, "unit");
    adjust.SendMaxRevEvent("max-inter", kImpression);
    adjust.SendAdmobRevEvent(AdmobAdValue{1, "USD", 0});
    adjust.UpdateAttributes();
    ByteBrewCustom::AdRevEvent(ByteBrewAdTypes::Banner, "AppLovin", "unit", "", 0.1);
    GameAnalyticsEvents::Initialize();
    GameAnalyticsEvents::NewErrorEvent(GAErrorSeverity::Error, "x");

    // The hub's start-up and the stored network depend on the services as well: after three frames
    // Firebase is still not ready, and UpdateAttributes has saved nothing.
    EXPECT_FALSE(hub.firebaseInitialized);
    EXPECT_FALSE(w.prefs->HasKey("SetNetwork"));
    EXPECT_THAT(w.errors, IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Attribution: what is stored, reported and decided from the attribution network.

TEST(TelemetryAttribution, TheNetworkDecidesTheApplovinCampaignAndTheUserFromGoogle) {
    struct Row {
        const char* network;
        bool applovinCampaign;
        bool userFromGoogle;
    };
    // The rows probe how the name is matched. Organic and Google Ads ACI mean a user from Google,
    // but TikTok Organic and Mintegral Google Ads do not, so finding the words somewhere in the
    // name is not enough. Applovin Organic counts as an AppLovin campaign alone.
    const std::vector<Row> rows = {
        {"Applovin Organic", true, false},      {"Organic", false, true},
        {"Google Ads ACI", false, true},        {"TikTok Organic", false, false},
        {"Mintegral Google Ads", false, false}, {"Quarrytrek Organic", false, false},
        {"Unattributed", false, false},         {"", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.network);
        // A new world per row, so that a key or static set by the row before cannot pass for this
        // row's result.
        engine::testing::TestWorld w;
        auto& services = w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
        auto& adjust = w.world.CreateObject("AdjustCustomEvent").AddComponent<AdjustCustomEvent>();
        w.world.CreateObject("AdsManager").AddComponent<AdsManager>();
        w.Frames(1);
        // The fields in order are network, campaign, ad group and ad set.
        services.adjust().SetAttribution({row.network, "Summer", "Drivers", "Video_2"});

        adjust.UpdateAttributes();
        EXPECT_TRUE(AdjustCustomEvent::isDataUpdated);
        // The fallback "absent" would come back if the key had not been written, so a stored name
        // can be told from a missing one.
        EXPECT_EQ(w.prefs->GetString("SetNetwork", "absent"), row.network);
        // For other networks the key is left out, not stored as 0.
        EXPECT_EQ(w.prefs->HasKey("IsApplovinCampaign"), row.applovinCampaign);
        if (row.applovinCampaign) {
            EXPECT_EQ(w.prefs->GetInt("IsApplovinCampaign"), 1);
        }
        EXPECT_EQ(AdsManager::UserFromGoogle, row.userFromGoogle);
        // One record is expected because this world has no ByteBrew component; with one, a
        // ThirdPartyAttribution record would come first, as in the ByteBrew test below.
        ASSERT_EQ(services.eventLog().records().size(), 1u);
        EXPECT_EQ(
            Shape(services.eventLog().records()[0]),
            (Json{{"service", "appmetrica"},
                  {"event", "Extras"},
                  {"params", {{"json", "{\"UsersInfo\":{\"" + std::string(row.network) + "\":\"Summer\"}}"}}}}
                 .dump()));
    }
}

TEST_F(Telemetry, ByteBrewPassesAttributionsOnFromItsStartUntilItIsDisabled) {
    Start();
    log().Clear();
    AnalyticsServices::Instance->adjust().SetAttribution({"Organic", "Summer", "Drivers", "Video_2"});
    // ByteBrew's component has registered itself on the static event by the time Start returns;
    // the label is how the test recognises the listener.
    EXPECT_TRUE(AdjustCustomEvent::OnAttributionSuccess.HasListenerLabelled("Report_ThirdPartyAttr"));

    adjust->UpdateAttributes();
    // The order matters: the listener is told first, and the AppMetrica report follows.
    EXPECT_THAT(Shapes(),
                ElementsAre(Compact(R"({"service": "bytebrew", "event": "ThirdPartyAttribution", "params":
                                                 {"Network": "Organic", "Campaign": "Summer", "AdSet": "Video_2",
                                                  "AdGroup": "Drivers"}})"),
                            Compact(R"({"service": "appmetrica", "event": "Extras",
                                                 "params": {"json": "{\"UsersInfo\":{\"Organic\":\"Summer\"}}"}})")));

    // Disabling removes the listener, and enabling again does not bring it back, since it is
    // registered when the component starts, not when it is enabled. Later attributions then reach
    // AppMetrica but not ByteBrew.
    byteBrew->SetEnabled(false);
    byteBrew->SetEnabled(true);
    log().Clear();
    adjust->UpdateAttributes();
    EXPECT_FALSE(AdjustCustomEvent::OnAttributionSuccess.HasListenerLabelled("Report_ThirdPartyAttr"));
    EXPECT_THAT(Services(), ElementsAre("appmetrica"));
}

TEST_F(Telemetry, ByteBrewIsInitialisedWhenItsComponentStarts) {
    // Builds its own objects instead of calling Start, because the component must be added while
    // its object is inactive.
    w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
    auto& object = w.world.CreateObject("ByteBrewCustom");
    object.SetActive(false);
    object.AddComponent<ByteBrewCustom>();
    w.Frames(2);
    // Two frames pass without a record: the component of an inactive object does not start. Once
    // the object is active, a single frame is enough.
    EXPECT_THAT(log().records(), IsEmpty());
    object.SetActive(true);
    w.Frames(1);
    EXPECT_THAT(Shapes(),
                ElementsAre(Compact(R"({"service": "bytebrew", "event": "initialize", "params": {}})")));
}

TEST_F(Telemetry, DebugAttributionIsWrittenAsThreeErrorLines) {
    // The third prefix has no space after it because the expected line is AdGroupDrivers, with
    // label and name joined.
    w.ExpectError("Network ");
    w.ExpectError("Campaign ");
    w.ExpectError("AdGroup");
    Start();
    adjust->isDebug = true;
    // Handed over directly, without storing it in the Adjust service first. The debug lines come
    // in addition to the ByteBrew report, not in place of it.
    adjust->Success({"Organic", "Summer", "Drivers", "Video_2"});
    EXPECT_THAT(w.errors, ElementsAre("Network Organic", "Campaign Summer", "AdGroupDrivers"));
    EXPECT_TRUE(log().Contains("ThirdPartyAttribution", "bytebrew"));
}

// ---------------------------------------------------------------------------------------------
// The event log: the JSON-lines file and the in-memory list.

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    // Splits at line breaks, so a raw one inside a record would show up as an additional line.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TelemetryEventLog, EveryLineIsOneJsonObjectAndAReopenAppends) {
    engine::testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "events.jsonl";
    AnalyticsConfig config;
    config.eventsFile = file;
    // Each pass opens the same file from a new world, which is destroyed at the end of the pass,
    // so the second pass meets a file that already has four lines.
    for (int run = 0; run < 2; ++run) {
        engine::testing::TestWorld w;
        auto& services = w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
        services.config = config;
        w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
        w.Frames(2);
        // Carries quotes, a line break, non-ASCII text and a control character, to check that the
        // record still fits on one line and can be read back. The static call needs no ByteBrew
        // component.
        ByteBrewCustom::Report_ThirdPartyAttribution("Say \"hi\"\n", "Ünïcode", "", "\x01");
    }

    const std::vector<std::string> lines = ReadLines(file);
    // Two runs of three Firebase start-up records and one attribution make eight; indices 0 to 3
    // belong to the first run, 4 to 7 to the second.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0],
              R"({"frame": 2, "t": 0.033, "service": "firebase", "event": "set_analytics_collection", )"
              R"("params": {"enabled": true}})");
    // Identical down to the time, since the frame count and clock start afresh with each world.
    EXPECT_EQ(lines[4], lines[0]);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const Json record = Json::parse(line);
        std::vector<std::string> keys;
        for (const auto& [key, value] : record.items()) keys.push_back(key);
        EXPECT_THAT(keys, ElementsAre("frame", "t", "service", "event", "params"));
    }
    const Json attribution = Json::parse(lines[7]);
    EXPECT_EQ(attribution.at("params").at("Network"), "Say \"hi\"\n");
    EXPECT_EQ(attribution.at("params").at("Campaign"), "Ünïcode");
    EXPECT_EQ(attribution.at("params").at("AdGroup"), "\x01");
}

TEST(TelemetryEventLog, ClearForgetsOnlyTheRecordsInMemory) {
    engine::testing::TempFolder folder;
    engine::testing::TestWorld w;
    auto& services = w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
    services.config.eventsFile = folder.Path() / "events.jsonl";
    w.Frames(1);
    GameAnalyticsEvents::Initialize();
    ByteBrewCustom::ModeProgressionCustomEvent("parking", "Fail", 12);

    EventLog& log = services.eventLog();
    EXPECT_TRUE(log.Contains("parking"));
    EXPECT_TRUE(log.Contains("parking", "bytebrew"));
    EXPECT_FALSE(log.Contains("parking", "firebase"));
    // Contains looks at the event name; Fail is a parameter value here and is not found.
    EXPECT_FALSE(log.Contains("Fail"));
    log.Clear();
    EXPECT_FALSE(log.Contains("parking"));
    GameAnalyticsEvents::Initialize();
    EXPECT_TRUE(log.Contains("initialize", "gameanalytics"));
    // The file keeps both records from before the clear and gains the one after it: 2 + 1 = 3
    // lines.
    EXPECT_EQ(ReadLines(folder.Path() / "events.jsonl").size(), 3u);
}

TEST(TelemetryEventLog, AFileThatCannotBeOpenedLeavesTheRecordsInMemory) {
    engine::testing::TempFolder folder;
    engine::testing::TestWorld w;
    w.ExpectError("Cannot append analytics events to");
    auto& services = w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
    // The directory does not exist and is not created on the way, so opening the file fails.
    services.config.eventsFile = folder.Path() / "missing" / "events.jsonl";
    w.Frames(1);
    GameAnalyticsEvents::Initialize();
    EXPECT_TRUE(services.eventLog().Contains("initialize"));
    ASSERT_EQ(w.errors.size(), 1u);
    EXPECT_NE(w.errors[0].find("--events"), std::string::npos);
}

TEST(TelemetryEventLog, AFullDiskIsReportedOnceAndTheRecordsGoOnInMemory) {
    // Writes to this device fail for lack of space although opening it succeeds, which separates
    // this case from the one above. Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand in for a full disk";
    engine::testing::TestWorld w;
    w.ExpectError("Cannot write analytics events to /dev/full (No space left on device)");
    auto& services = w.world.CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
    services.config.eventsFile = "/dev/full";
    w.world.CreateObject("firebasecall").AddComponent<firebasecall>();
    w.Frames(2);
    // Three more records after the first failure: had each of them been reported, the error list
    // below would hold more than one line.
    for (int i = 0; i < 3; ++i) GameAnalyticsEvents::Initialize();
    // The event named in the message is the first record that could not be written, the one the
    // hub's start-up sends first.
    EXPECT_THAT(w.errors, ElementsAre("Cannot write analytics events to /dev/full (No space left on device); "
                                      "from \"set_analytics_collection\" on they are kept in memory only."));
    EXPECT_TRUE(services.eventLog().Contains("set_analytics_collection", "firebase"));
    EXPECT_EQ(std::count_if(services.eventLog().records().begin(), services.eventLog().records().end(),
                            [](const EventRecord& record) { return record.event == "initialize"; }),
              3);
}

}  // namespace
}  // namespace trailbus
