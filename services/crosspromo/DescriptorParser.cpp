/*
 * Turns descriptor text into a CrossPromoDescriptor or into nothing at all. Parse first limits
 * size and nesting on the raw text, then builds the document and reads the version and the Android
 * list through the helpers above it. Each helper reports a missing or mistyped member as an empty
 * result, which Parse passes on as a refusal of the whole text.
 */
#include "services/crosspromo/DescriptorParser.h"

#include "definitions/StorePackageId.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace trailbus {

namespace {

using Json = nlohmann::json;

// The pointer leads into the document, so it is valid only while that document lives unchanged.
const std::string* StringMember(const Json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

std::optional<AppItem> ReadApp(const Json& app) {
    if (!app.is_object()) return std::nullopt;
    const std::string* title = StringMember(app, "AppTitle");
    const std::string* icon = StringMember(app, "IconUrl");
    const std::string* id = StringMember(app, "Id");
    if (!title || !icon || !id || !DescriptorParser::IsPackageId(*id)) return std::nullopt;
    return AppItem{*title, *icon, *id};
}

std::optional<int> ReadVersion(const Json& document) {
    auto found = document.find(DescriptorParser::KEY_VERSION);
    if (found == document.end() || !found->is_number_integer()) return std::nullopt;
    // The library holds non-negative integers as unsigned, so they are compared in that type
    // before narrowing. Without the range check 4294967297 would typically become version 1. A
    // value written as 2.0 is a float and is refused above.
    if (found->is_number_unsigned()) {
        const auto value = found->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    const auto value = found->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<CrossPromoDescriptor> DescriptorParser::Parse(std::string_view json) {
    if (json.size() > kMaxBytes || NestingDepth(json, kMaxDepth) > kMaxDepth) return std::nullopt;
    // The last argument turns exceptions off; malformed text gives a discarded value instead.
    const Json document = Json::parse(json.begin(), json.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;

    const std::optional<int> version = ReadVersion(document);
    if (!version) return std::nullopt;
    const std::string listKey = std::string(KEY_APPLIST) + std::string(KEY_ANDROID);
    auto list = document.find(listKey);
    if (list == document.end() || !list->is_array()) return std::nullopt;

    CrossPromoDescriptor descriptor;
    descriptor.Version = *version;
    descriptor.Items.reserve(list->size());
    for (const Json& entry : *list) {
        std::optional<AppItem> app = ReadApp(entry);
        // One bad entry refuses the whole list. Skipping it would shift the later apps, and their
        // positions name the icon files.
        if (!app) return std::nullopt;
        descriptor.Items.push_back(std::move(*app));
    }
    descriptor.AppsCount = static_cast<int>(descriptor.Items.size());
    return descriptor;
}

bool DescriptorParser::IsPackageId(std::string_view id) {
    return IsStorePackageId(id);
}

// Scans characters without checking that the brackets match; that is left to the parser. For
// {"a":[1,"]"]} it returns 2, because the bracket inside the string does not count. A stray
// closing bracket is ignored, so depth stays at zero or above. Past the limit the result is limit
// + 1, not the true depth.
int DescriptorParser::NestingDepth(std::string_view json, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size() && deepest <= limit; ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace trailbus
