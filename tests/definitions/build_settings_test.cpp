#include "definitions/BuildSettingsReader.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <string>

namespace trailbus {
namespace {

std::string WithLinks(const std::string& privacy, const std::string& extra = "") {
    return R"({ "links": { "privacyPolicy": ")" + privacy +
           R"(", "developerPage": "https://store.example/store/apps/dev?id=Maker",
                "storePage": "https://store.example/store/apps/details?id=com.example.game" )" +
           extra + " } }";
}

TEST(BuildSettings, TheShippedLinksAreTheMenusThreePages) {
    const WebLinks& links = testing::ShippedContent()->build.links;
    EXPECT_TRUE(links.privacyPolicy.starts_with("https://"));
    EXPECT_TRUE(links.privacyPolicy.ends_with("/privacy-policy/"));
    EXPECT_NE(links.developerPage.find("/store/apps/dev?id="), std::string::npos);
    EXPECT_NE(links.storePage.find("/store/apps/details?id="), std::string::npos);
}

TEST(BuildSettings, OnlyPlainHttpsAddressesAreTaken) {
    const struct {
        std::string text;
        std::string error;  // empty: accepted
    } cases[] = {
        {WithLinks("https://maker.example/privacy-policy/"), ""},
        {WithLinks("http://maker.example/privacy-policy/"),
         "build.json: links.privacyPolicy: expected an https address without spaces or control characters"},
        {WithLinks("https://maker.example/a b"), "links.privacyPolicy: expected an https address"},
        {WithLinks("https://maker.example/\\n--flag"), "links.privacyPolicy: expected an https address"},
        {WithLinks("https://maker.example/", R"(, "shop": "https://x.example")"), "links.shop"},
        {R"({ "links": { "privacyPolicy": "https://maker.example/" } })", "links.developerPage: missing"},
        {R"({ })", "links: missing"},
        {R"({ "links": )", "build.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ContentResult<BuildSettings> result = BuildSettingsReader::Parse(c.text, "build.json");
        if (c.error.empty()) {
            ASSERT_TRUE(result.ok()) << result.error().Message();
            EXPECT_EQ(result.value().links.privacyPolicy, "https://maker.example/privacy-policy/");
        } else {
            ASSERT_FALSE(result.ok());
            EXPECT_NE(result.error().Message().find(c.error), std::string::npos) << result.error().Message();
        }
    }
}

}  // namespace
}  // namespace trailbus
