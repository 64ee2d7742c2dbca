/*
 * Turns the build settings' JSON text into a BuildSettings or a ContentError. Parse reads the
 * required menu links and the optional cross-promotion section through nested JsonFields
 * callbacks, and the small Read functions check each address before returning it. Problems do not
 * stop the reading; Parse tests for one after the last field and only then chooses between the two
 * results. Each object's Finish comes after all of its fields have been read.
 */
#include "definitions/BuildSettingsReader.h"

#include "definitions/JsonFields.h"
#include "definitions/StorePackageId.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace trailbus {

namespace {

// An address of one of `schemes` with nothing in it that a browser or a shell could take for
// something else.
bool IsPlainAddress(const std::string& url, std::initializer_list<std::string_view> schemes) {
    const bool known = std::any_of(schemes.begin(), schemes.end(), [&url](std::string_view scheme) {
        return url.starts_with(scheme) && url.size() > scheme.size();
    });
    // Keeps only bytes 0x21 to 0x7E: spaces, control characters and DEL fail, and so does
    // non-ASCII text, whose bytes are 0x80 or more when read as unsigned.
    return known && std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}

// A missing key is an error, but a key present with "" is accepted and returned empty. A caller
// that cannot do without the address has to test for that itself, as ReadCrossPromotion does for
// the store address.
std::string ReadLink(JsonFields& fields, std::string_view key) {
    if (!fields.Has(key)) {
        fields.Fail(key, "missing: expected an https address");
        return {};
    }
    std::string url = fields.String(key, "");
    if (!url.empty() && !IsPlainAddress(url, {"https://"}))
        fields.Fail(key, "expected an https address without spaces or control characters");
    return url;
}

// A cross-promotion list's address; empty leaves that panel out.
std::string ReadListAddress(JsonFields& fields, std::string_view key) {
    // Tested apart from the value, because leaving a panel out must be written as "" and not
    // happen through a forgotten key.
    if (!fields.Has(key)) {
        fields.Fail(key, "missing: expected an http or https address, or \"\" for no such panel");
        return {};
    }
    std::string url = fields.String(key, "");
    if (!url.empty() && !IsPlainAddress(url, {"https://", "http://"}))
        fields.Fail(key, "expected an http or https address without spaces or control characters");
    return url;
}

void ReadCrossPromotion(JsonFields& fields, CrossPromoSettings& settings) {
    settings.storeAddress = ReadLink(fields, "storeAddress");
    // ReadLink lets "" through, which is fine for a menu link but not here.
    if (settings.storeAddress.empty()) fields.Fail("storeAddress", "expected the store's https address");
    settings.packageId = fields.String("packageId", "");
    if (!IsStorePackageId(settings.packageId))
        fields.Fail("packageId", "expected this game's store package id: letters, digits, '_' and '.'");
    if (!fields.Has("lists")) fields.Fail("lists", "missing: expected the address of each panel's list");
    // All six keys must be present, even for a build that fills in just one panel. Unlike the
    // store address, these may use plain http.
    fields.Object("lists", [&](JsonFields& lists) {
        settings.nativeAds = ReadListAddress(lists, "nativeAds");
        settings.iconLink = ReadListAddress(lists, "iconLink");
        settings.gameLink2 = ReadListAddress(lists, "gameLink2");
        settings.gameLink3 = ReadListAddress(lists, "gameLink3");
        settings.selfCrossPromo = ReadListAddress(lists, "selfCrossPromo");
        settings.moreApps = ReadListAddress(lists, "moreApps");
        lists.Finish();
    });
    fields.Finish();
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
    // Without this test a document with no links would go unreported, since the checks on the
    // single links run inside the callback.
    if (!root.Has("links")) root.Fail("links", "missing: expected the menu's web addresses");
    root.Object("links", [&](JsonFields& links) {
        settings.links.privacyPolicy = ReadLink(links, "privacyPolicy");
        settings.links.developerPage = ReadLink(links, "developerPage");
        settings.links.storePage = ReadLink(links, "storePage");
        links.Finish();
    });
    // Optional: a build without it shows no cross-promotion.
    root.Object("crossPromotion", [&](JsonFields& crossPromotion) {
        ReadCrossPromotion(crossPromotion, settings.crossPromotion);
    });
    root.Finish();
    // One test covers the nested sections too, so a bad list address rejects the whole document,
    // not just its panel.
    if (problem.found()) {
        problem.file = std::string(file);
        return ContentResult<BuildSettings>::Rejected(std::move(problem));
    }
    return ContentResult<BuildSettings>::Loaded(std::move(settings));
}

}  // namespace trailbus
