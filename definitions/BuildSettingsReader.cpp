#include "definitions/BuildSettingsReader.h"

#include "definitions/JsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace trailbus {

namespace {

// An https address with nothing in it that a browser or a shell could take for something else.
bool IsPlainHttpsAddress(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    if (!url.starts_with(kScheme) || url.size() == kScheme.size()) return false;
    return std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}

std::string ReadLink(JsonFields& fields, std::string_view key) {
    if (!fields.Has(key)) {
        fields.Fail(key, "missing: expected an https address");
        return {};
    }
    std::string url = fields.String(key, "");
    if (!url.empty() && !IsPlainHttpsAddress(url))
        fields.Fail(key, "expected an https address without spaces or control characters");
    return url;
}

}  // namespace

ContentResult<BuildSettings> BuildSettingsReader::Parse(std::string_view text, std::string_view file) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        std::string reason = error.what();
        if (const size_t end = reason.find("] "); end != std::string::npos) reason = reason.substr(end + 2);
        return ContentResult<BuildSettings>::Rejected({std::string(file), "", "not valid JSON: " + reason});
    }
    ContentError problem;
    BuildSettings settings;
    JsonFields root(document, "", problem);
    root.String("$schema", "");
    if (!root.Has("links")) root.Fail("links", "missing: expected the menu's web addresses");
    root.Object("links", [&](JsonFields& links) {
        settings.links.privacyPolicy = ReadLink(links, "privacyPolicy");
        settings.links.developerPage = ReadLink(links, "developerPage");
        settings.links.storePage = ReadLink(links, "storePage");
        links.Finish();
    });
    root.Finish();
    if (problem.found()) {
        problem.file = std::string(file);
        return ContentResult<BuildSettings>::Rejected(std::move(problem));
    }
    return ContentResult<BuildSettings>::Loaded(std::move(settings));
}

}  // namespace trailbus
