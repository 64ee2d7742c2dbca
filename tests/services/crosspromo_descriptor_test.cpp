/*
 * Feeds descriptor texts to DescriptorParser and checks what comes back: a filled descriptor for a
 * good text, an empty result for a bad one, and no exception in either case. The helpers paste raw
 * JSON fragments together instead of values, so a test can break one spot and keep the rest valid.
 * The tests go from reading and refusing, through the characters an app id may have, to the limits
 * on nesting and size, tried at the limit and one step past it.
 */
#include "services/crosspromo/DescriptorParser.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace trailbus {
namespace {

// The arguments are JSON source, so a string value has to bring its own quotes. The extra text
// lands behind the list's closing bracket and therefore starts with a comma.
std::string Descriptor(std::string_view version, std::string_view apps, std::string_view extra = "") {
    return fmt::format(R"({{"Version": {}, "AppsList-Android": [{}]{}}})", version, apps, extra);
}

std::string App(std::string_view id, std::string_view title = R"("Mountain Coach")",
                std::string_view icon = R"("https://cdn.example/coach.png")") {
    return fmt::format(R"({{"AppTitle": {}, "IconUrl": {}, "Id": {}}})", title, icon, id);
}

// `inner` wrapped in `depth` - 1 arrays, under a member that the parser does not read, inside the
// descriptor's own object: the whole text nests `depth` deep.
std::string NestedIn(int depth, std::string_view inner = "1") {
    return Descriptor(
        "1", App(R"("com.maker.coach")"),
        fmt::format(R"(, "Notes": {}{}{})", std::string(depth - 1, '['), inner, std::string(depth - 1, ']')));
}

TEST(DescriptorParserTest, ReadsTheAndroidListInOrderAndIgnoresTheRest) {
    const std::string text = R"({
        "Version": 7,
        "Publisher": {"name": "ignored"},
        "AppsList-iOS": "not read on this platform",
        "AppsList-Android": [
            {"AppTitle": "Mountain Coach", "IconUrl": "https://cdn.example/coach.png", "Id": "com.maker.coach", "Stars": 5},
            {"AppTitle": "Tractor \"Pro\" \u00e9", "IconUrl": "http://cdn.example/t.png", "Id": "com.maker_2.Tractor9"}
        ]})";
    const auto descriptor = DescriptorParser::Parse(text);
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->Version, 7);
    EXPECT_EQ(descriptor->AppsCount, 2);
    ASSERT_EQ(descriptor->Items.size(), 2u);
    EXPECT_EQ(descriptor->Items[0].AppTitle, "Mountain Coach");
    EXPECT_EQ(descriptor->Items[0].IconUrl, "https://cdn.example/coach.png");
    EXPECT_EQ(descriptor->Items[0].Id, "com.maker.coach");
    EXPECT_EQ(descriptor->Items[1].AppTitle, "Tractor \"Pro\" \xc3\xa9");
    EXPECT_EQ(descriptor->Items[1].Id, "com.maker_2.Tractor9");

    const auto empty = DescriptorParser::Parse(Descriptor("-3", ""));
    ASSERT_TRUE(empty) << "a list without apps is a list";
    EXPECT_EQ(empty->Version, -3);
    EXPECT_EQ(empty->AppsCount, 0);
}

TEST(DescriptorParserTest, RefusesTextThatIsNotADescriptorWithoutThrowing) {
    const std::string coach = App(R"("com.maker.coach")");
    // The cut at 40 characters falls inside the first app's first member name: 36 characters run
    // up to and including the list's opening bracket, and four more leave {"Ap behind it.
    const std::vector<std::string> refused = {
        "",
        "not json",
        "[]",
        R"("Version")",
        Descriptor("1", coach).substr(0, 40),         // cut short
        Descriptor("1", coach) + " {}",               // something after the document
        R"({"AppsList-Android": [])" + coach + "]}",  // no version
        Descriptor(R"("7")", coach),                  // version of the wrong type
        Descriptor("7.5", coach),
        Descriptor("2147483648", coach),  // beyond an int
        Descriptor("-2147483649", coach),
        Descriptor("null", coach),
        R"({"Version": 1, "AppsList-iOS": [])" + coach + "]}",  // only the other platform's list
        R"({"Version": 1, "AppsList-Android": {"a": 1}})",
        R"({"Version": 1, "AppsList-Android": null})",
        Descriptor("1", R"("com.maker.coach")"),  // an app that is no object
        Descriptor("1", R"({"AppTitle": "Coach", "IconUrl": "https://cdn.example/c.png"})"),
        Descriptor("1", R"({"AppTitle": "Coach", "Id": "com.maker.coach"})"),
        Descriptor("1", R"({"IconUrl": "https://cdn.example/c.png", "Id": "com.maker.coach"})"),
        Descriptor("1", App(R"("com.maker.coach")", "42")),
        Descriptor("1", App(R"("com.maker.coach")", R"("Coach")", R"(["https://cdn.example/c.png"])")),
        Descriptor("1", App("7")),
        Descriptor("1", coach + "," + App("null")),  // one bad app spoils the list
        Descriptor("1", "{\"AppTitle\": \"Co\xff\", \"IconUrl\": \"x\", \"Id\": \"com.maker.coach\"}"),
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DescriptorParser::Parse(text));
    }
}

TEST(DescriptorParserTest, AcceptsOnlyStorePackageIds) {
    // The id ends up in a store address, so nothing that could change what the address does gets in.
    const std::vector<std::string> accepted = {"com.maker.coach", "Com_Maker.Coach2", "a", "_", "..."};
    const std::vector<std::string> refused = {
        "",          "com.maker/../coach", "com.maker?id=x", "com.maker&referrer=x",
        "com maker", "com.mäker",          "com.maker#top",  "com.maker%2F",
        "com-maker", "com.maker\n",
    };
    // "..." passes because the rule looks at the characters, not at where the dots stand. An empty
    // id is refused even though it holds no bad character.
    for (const std::string& id : accepted) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(DescriptorParser::IsPackageId(id));
        EXPECT_TRUE(DescriptorParser::Parse(Descriptor("1", App(fmt::format("\"{}\"", id)))));
    }
    for (const std::string& id : refused) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(DescriptorParser::IsPackageId(id));
        // dump() escapes what JSON needs escaped, such as the line break in one of the ids. The
        // text stays valid JSON, so the refusal comes from the id and not from a syntax error.
        EXPECT_FALSE(DescriptorParser::Parse(Descriptor("1", App(nlohmann::json(id).dump()))));
    }
}

TEST(DescriptorParserTest, LimitsNestingAndSize) {
    // The limit counts nesting even in a member that is otherwise ignored: one more array there
    // turns a good descriptor into a refused one.
    EXPECT_TRUE(DescriptorParser::Parse(NestedIn(DescriptorParser::kMaxDepth)));
    EXPECT_FALSE(DescriptorParser::Parse(NestedIn(DescriptorParser::kMaxDepth + 1)));
    EXPECT_FALSE(DescriptorParser::Parse(std::string(1'000'000, '[')))
        << "refused before a document is built, so no deep recursion";
    // An escaped quote does not end the string, so the brackets after it are still inside it.
    const std::string bracketsInAString = "\"\\\"" + std::string(100, '[') + "\"";
    EXPECT_TRUE(DescriptorParser::Parse(NestedIn(2, bracketsInAString)))
        << "brackets inside strings do not nest";

    const std::string base = Descriptor("1", App(R"("com.maker.coach")"));
    // JSON allows blanks after the document, so padding changes the size and nothing else. The
    // text comes to exactly kMaxBytes, which still passes; one more blank does not. The
    // subtraction is unsigned and needs the base text to be shorter than the limit.
    const std::string largest = base + std::string(DescriptorParser::kMaxBytes - base.size(), ' ');
    EXPECT_TRUE(DescriptorParser::Parse(largest));
    EXPECT_FALSE(DescriptorParser::Parse(largest + " "));
}

}  // namespace
}  // namespace trailbus
