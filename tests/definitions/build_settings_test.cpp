/*
 * Checks what BuildSettingsReader makes of build.json: the links that a build must have and the
 * cross-promotion section that it may leave out. Two helper functions paste values into JSON text,
 * and tables of cases pair a text with a piece of the expected error message, where an empty piece
 * means that the text must be accepted. The shipped content is looked at separately, by the form
 * of its addresses and not by their full text.
 */
#include "definitions/BuildSettingsReader.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <string>

namespace trailbus {
namespace {

// The values are pasted in without escaping, so they must already be valid inside a JSON string.
// `extra` follows the last link within the `links` object and has to bring its own leading comma,
// as the "shop" case does.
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

// In the case with \\n the parser receives the JSON escape \n, so the decoded address holds a real
// line break and is refused as a control character. The last two rows differ in depth: the first
// is valid JSON without links, the second stops in the middle and is not JSON at all.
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
        // The branch is needed because an empty text is found in any message, so a search for it
        // would prove nothing. In the accepted case the address is compared with a fixed text, so
        // another accepted row would have to use the same address.
        if (c.error.empty()) {
            ASSERT_TRUE(result.ok()) << result.error().Message();
            EXPECT_EQ(result.value().links.privacyPolicy, "https://maker.example/privacy-policy/");
        } else {
            ASSERT_FALSE(result.ok());
            EXPECT_NE(result.error().Message().find(c.error), std::string::npos) << result.error().Message();
        }
    }
}

// A bare member without outer braces, so that other members can follow it. The reader refuses a
// text without links, so the cross-promotion cases need these valid ones to get as far as their
// own errors.
constexpr const char* kLinks = R"("links": { "privacyPolicy": "https://maker.example/privacy-policy/",
    "developerPage": "https://store.example/store/apps/dev?id=Maker",
    "storePage": "https://store.example/store/apps/details?id=com.example.game" })";

// The links and a cross-promotion section of `packageId`, `store` and `moreApps` as the more-apps
// list, with `extra` added to its lists.
std::string WithCrossPromotion(const std::string& packageId, const std::string& moreApps,
                               const std::string& store = "https://store.example",
                               const std::string& extra = "") {
    // The explicit std::string is needed because two character pointers cannot be added. `extra`
    // lands after the closing quote of moreApps, still inside `lists`, and again starts with a
    // comma. The fixed lists mix empty, http and https addresses, which the accepted case shows to
    // be allowed there.
    return std::string("{ ") + kLinks + R"(, "crossPromotion": { "storeAddress": ")" + store +
           R"(", "packageId": ")" + packageId +
           R"(", "lists": { "nativeAds": "https://promo.example/n.json", "iconLink": "",
           "gameLink2": "", "gameLink3": "http://promo.example/g3.json", "selfCrossPromo": "",
           "moreApps": ")" +
           moreApps + "\"" + extra + " } } }";
}

TEST(BuildSettings, TheShippedBuildPromotesTheMakersAppsFromEveryPanel) {
    const CrossPromoSettings& shipped = testing::ShippedContent()->build.crossPromotion;
    EXPECT_TRUE(shipped.storeAddress.starts_with("https://"));
    EXPECT_NE(testing::ShippedContent()->build.links.storePage.find("?id=" + shipped.packageId),
              std::string::npos)
        << "the package id is the one of this game's own store page";
    // Stricter than the reader, which also takes an empty or a plain http address for a list: a
    // shipped build has to fill all six with https. The loop runs over pointers, so the strings
    // are not copied.
    for (const std::string* list : {&shipped.nativeAds, &shipped.iconLink, &shipped.gameLink2,
                                    &shipped.gameLink3, &shipped.selfCrossPromo, &shipped.moreApps})
        EXPECT_TRUE(list->starts_with("https://")) << *list;
}

// An empty text is judged by its place: it is refused as store address or package id but accepted
// as the address of a list. Likewise http is refused for the store and accepted for a list. The
// last row leaves out `lists` altogether, which is an error once the section exists.
TEST(BuildSettings, CrossPromotionTakesPlainAddressesAndAPackageId) {
    const struct {
        std::string text;
        std::string error;  // empty: accepted
    } cases[] = {
        {WithCrossPromotion("com.example.game", "https://promo.example/more.json"), ""},
        {WithCrossPromotion("com.example.game", "https://promo.example/more.json", "http://store.example"),
         "crossPromotion.storeAddress: expected an https address"},
        {WithCrossPromotion("com.example.game", "https://promo.example/more.json", ""),
         "crossPromotion.storeAddress: expected the store's https address"},
        {WithCrossPromotion("com.example/../game", "https://promo.example/more.json"),
         "crossPromotion.packageId: expected this game's store package id"},
        {WithCrossPromotion("", "https://promo.example/more.json"), "crossPromotion.packageId"},
        {WithCrossPromotion("com.example.game", "file:///etc/passwd"),
         "crossPromotion.lists.moreApps: expected an http or https address"},
        {WithCrossPromotion("com.example.game", "https://promo.example/a b.json"),
         "crossPromotion.lists.moreApps"},
        {WithCrossPromotion("com.example.game", "https://promo.example/more.json", "https://store.example",
                            R"(, "moreGames": "")"),
         "crossPromotion.lists.moreGames"},
        {std::string("{ ") + kLinks +
             R"(, "crossPromotion": { "storeAddress": "https://store.example", "packageId": "a.b" } })",
         "crossPromotion.lists: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ContentResult<BuildSettings> result = BuildSettingsReader::Parse(c.text, "build.json");
        if (c.error.empty()) {
            ASSERT_TRUE(result.ok()) << result.error().Message();
            const CrossPromoSettings& read = result.value().crossPromotion;
            EXPECT_EQ(read.storeAddress, "https://store.example");
            EXPECT_EQ(read.packageId, "com.example.game");
            EXPECT_EQ(read.nativeAds, "https://promo.example/n.json");
            EXPECT_EQ(read.iconLink, "") << "an empty address leaves the panel out";
            EXPECT_EQ(read.gameLink3, "http://promo.example/g3.json");
            EXPECT_EQ(read.moreApps, "https://promo.example/more.json");
        } else {
            ASSERT_FALSE(result.ok());
            EXPECT_NE(result.error().Message().find(c.error), std::string::npos) << result.error().Message();
        }
    }

    // The section as a whole is optional: a text with nothing but links is accepted, and the list
    // addresses stay empty.
    const ContentResult<BuildSettings> without =
        BuildSettingsReader::Parse(WithLinks("https://maker.example/privacy-policy/"), "build.json");
    ASSERT_TRUE(without.ok());
    EXPECT_EQ(without.value().crossPromotion.moreApps, "") << "a build without the section shows no panels";
}

}  // namespace
}  // namespace trailbus
