/*
 * Turns the text of the advert settings into an AdSettings, or into a ContentError that says what
 * is wrong and where. Parse reads the JSON, then hands each section to its own Read method, which
 * fills its part of the settings and reports bad values through JsonFields. Reading carries on
 * after a bad value; the one ContentError is looked at only at the end, so half-filled settings
 * never reach the caller. Defaults come from the AdSettings initialisers, which are passed in as
 * fallbacks.
 */
#include "definitions/AdSettingsReader.h"

#include "definitions/JsonFields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>

namespace trailbus {

namespace {

constexpr size_t kSdkKeyLength = 86;
constexpr NumberRange kLoadSeconds{0.0, 60.0, "seconds"};
constexpr NumberRange kAdvertSeconds{0.0, 120.0, "seconds", true};
constexpr size_t kMaxUnitIdLength = 16;

// The lambda takes an unsigned char because the cctype tests are undefined for negative values,
// which a plain char can hold. Empty text passes, so callers check the length as well.
bool AllOf(std::string_view text, int (*test)(int)) {
    return std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

bool IsMaxUnitId(std::string_view id) {
    return id.size() == kMaxUnitIdLength && AllOf(id, &isxdigit);
}

// "ca-app-pub-" + 16 digits + "/" + 10 digits.
bool IsAdmobUnitId(std::string_view id) {
    constexpr std::string_view kPrefix = "ca-app-pub-";
    if (!id.starts_with(kPrefix)) return false;
    id.remove_prefix(kPrefix.size());
    // After the prefix, 16 digits, the slash and 10 digits make 27 characters, with the slash at
    // index 16 and the unit number from 17. The size is tested first so that the index and both
    // substr calls stay in range.
    return id.size() == 27 && id[16] == '/' && AllOf(id.substr(0, 16), &isdigit) &&
           AllOf(id.substr(17), &isdigit);
}

// An id equal to a non-empty placeholder is accepted unchecked, so a banner left at its default
// loads. Without a placeholder an empty id is refused too, since its length is 0 and not 16. The
// message gives the expected form and leaves out the rejected text, as ids must not be logged.
std::string MaxUnitId(JsonFields& fields, std::string_view key, const std::string& placeholder = {}) {
    std::string id = fields.String(key, placeholder);
    if (id != placeholder || placeholder.empty()) {
        if (!IsMaxUnitId(id)) fields.Fail(key, "expected a MAX ad unit id: 16 hexadecimal digits");
    }
    return id;
}

std::string AdmobUnitId(JsonFields& fields, std::string_view key) {
    std::string id = fields.String(key, "");
    if (!IsAdmobUnitId(id))
        fields.Fail(key, "expected an AdMob ad unit id: ca-app-pub-, 16 digits, a slash and 10 digits");
    return id;
}

// The two networks offer different formats: "max.mrec" passes but "admob.mrec" does not. Case
// matters, so "max.appOpen" is refused although the unit id's key is spelled that way.
bool IsSlotName(std::string_view name) {
    constexpr std::array<std::string_view, 5> kMax = {"interstitial", "rewarded", "banner", "mrec",
                                                      "appopen"};
    constexpr std::array<std::string_view, 5> kAdmob = {"interstitial", "rewarded", "rewardedinterstitial",
                                                        "banner", "appopen"};
    auto in = [](const auto& formats, std::string_view format) {
        return std::find(formats.begin(), formats.end(), format) != formats.end();
    };
    if (name.starts_with("max.")) return in(kMax, name.substr(4));
    if (name.starts_with("admob.")) return in(kAdmob, name.substr(6));
    return false;
}

}  // namespace

void AdSettingsReader::ReadMax(JsonFields& fields, AdSettings& settings) {
    settings.maxSdkKey = fields.String("sdkKey", "");
    if (settings.maxSdkKey.size() != kSdkKeyLength || !AllOf(settings.maxSdkKey, &isalnum))
        fields.Fail("sdkKey", fmt::format("expected the SDK key: {} letters and digits", kSdkKeyLength));
    settings.maxInterstitialUnitId = MaxUnitId(fields, "interstitial");
    settings.maxRewardedUnitId = MaxUnitId(fields, "rewarded");
    settings.maxAppOpenUnitId = MaxUnitId(fields, "appOpen");
    settings.maxBannerUnitId = MaxUnitId(fields, "banner", settings.maxBannerUnitId);
    settings.maxMRecUnitId = MaxUnitId(fields, "mrec", settings.maxMRecUnitId);
}

void AdSettingsReader::ReadAdmob(JsonFields& fields, AdSettings& settings) {
    settings.admobInterstitialUnitId = AdmobUnitId(fields, "interstitial");
    settings.admobRewardedUnitId = AdmobUnitId(fields, "rewarded");
    settings.admobRewardedInterstitialUnitId = AdmobUnitId(fields, "rewardedInterstitial");
    settings.admobBannerUnitId = AdmobUnitId(fields, "banner");
    settings.admobAppOpenUnitId = AdmobUnitId(fields, "appOpen");
}

void AdSettingsReader::ReadRemoteConfig(JsonFields& fields, AdSettings& settings) {
    settings.remoteConfigSource = fields.String("source", "");
    if (settings.remoteConfigSource.empty())
        fields.Fail("source", "expected a JSON file below content/ or an http(s) address");
    settings.isTesting = fields.Bool("isTesting", settings.isTesting);
    settings.doAd = fields.Bool("doAd", settings.doAd);
}

void AdSettingsReader::ReadSimulation(JsonFields& fields, AdSettings& settings) {
    settings.loadSeconds = fields.Number("loadSeconds", settings.loadSeconds, kLoadSeconds);
    settings.advertSeconds = fields.Number("advertSeconds", settings.advertSeconds, kAdvertSeconds);
    fields.Elements("unfilled", [&](const nlohmann::json& element, const std::string& path) {
        // The type is tested first because get<std::string>() throws on a non-string, and Parse
        // catches only parse errors. A bad element is reported with its own path and left out of
        // the list.
        if (!element.is_string() || !IsSlotName(element.get<std::string>())) {
            fields.FailAt(path, "expected NETWORK.FORMAT, e.g. \"max.rewarded\" or \"admob.banner\"");
            return;
        }
        settings.unfilled.push_back(element.get<std::string>());
    });
}

ContentResult<AdSettings> AdSettingsReader::Parse(std::string_view text, std::string_view file) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        std::string reason = error.what();
        // The library's messages open with a tag such as "[json.exception.parse_error.101] "; the
        // text after it is kept, or the whole message if there is no such tag.
        if (const size_t end = reason.find("] "); end != std::string::npos) reason = reason.substr(end + 2);
        return ContentResult<AdSettings>::Rejected({std::string(file), "", "not valid JSON: " + reason});
    }
    ContentError problem;
    AdSettings settings;
    JsonFields root(document, "", problem);
    root.String("$schema", "");
    settings.logs = root.Bool("logs", settings.logs);
    // "simulation" is not in this list, so leaving it out is no error and the defaults of 0.5 and
    // 5 seconds stand.
    for (const char* section : {"max", "admob", "remoteConfig"}) {
        if (!root.Has(section)) root.Fail(section, "missing: expected an object");
    }
    root.Object("max", [&](JsonFields& fields) { ReadMax(fields, settings); });
    root.Object("admob", [&](JsonFields& fields) { ReadAdmob(fields, settings); });
    root.Object("remoteConfig", [&](JsonFields& fields) { ReadRemoteConfig(fields, settings); });
    root.Object("simulation", [&](JsonFields& fields) { ReadSimulation(fields, settings); });
    root.Finish();
    if (problem.found()) {
        // JsonFields was given only the document, so the file name is added here.
        problem.file = std::string(file);
        return ContentResult<AdSettings>::Rejected(std::move(problem));
    }
    return ContentResult<AdSettings>::Loaded(std::move(settings));
}

}  // namespace trailbus
