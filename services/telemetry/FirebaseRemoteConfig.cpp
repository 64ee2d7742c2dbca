/*
 * Serves remote values out of several text maps. A fetch, from file or web, ends in Answer, which
 * parses the body, lays the overrides over it and stores the result as fetched. Only activation
 * makes those values visible to GetValue, which falls back to the defaults. Callers therefore
 * fetch, wait for the callback, activate, and then read. A failed fetch leaves the fetched and
 * active values as they were.
 */
#include "services/telemetry/FirebaseRemoteConfig.h"

#include "engine/platform/WebRequests.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace trailbus {

namespace {

constexpr long kTooManyRequests = 429;
// Used only to work out the end time reported after a 429 answer; FetchAsync does not wait for it.
constexpr int kThrottleSeconds = 60;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string UtcTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// The values of a JSON object, each as text; nothing when the body is not one.
std::optional<std::map<std::string, std::string, std::less<>>> ParseValues(const std::string& body) {
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // check.
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    std::map<std::string, std::string, std::less<>> values;
    // Numbers and booleans become their JSON text, so 3 is stored as "3". A single null, array or
    // nested object rejects the whole body.
    for (const auto& [key, value] : document.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            values[key] = value.dump();
        else
            return std::nullopt;
    }
    return values;
}

bool IsAddress(std::string_view source) {
    return source.starts_with("http://") || source.starts_with("https://");
}

}  // namespace

// Absent text counts as empty, which is false and readable. A word such as "maybe" is also false
// but sets `readable` to false; the yes words set it to true.
bool FirebaseRemoteConfig::ConfigValue::BooleanValue(bool* readable) const {
    const std::string word = Lower(text.value_or(""));
    const bool yes = word == "true" || word == "1" || word == "yes" || word == "y" || word == "on";
    const bool no =
        word.empty() || word == "false" || word == "0" || word == "no" || word == "n" || word == "off";
    if (readable) *readable = yes || no;
    return yes;
}

std::optional<long long> FirebaseRemoteConfig::ConfigValue::LongValue() const {
    if (!text || text->empty()) return std::nullopt;
    long long number = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    // from_chars accepts a minus sign but no plus.
    if (*first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, number);
    // Requiring the whole text to be used rejects "12px"; a number too large for long long comes
    // back as an error.
    if (error != std::errc() || end != last) return std::nullopt;
    return number;
}

void FirebaseRemoteConfig::SetDefaultsAsync(const std::vector<std::pair<std::string, bool>>& defaults,
                                            std::function<void()> done) {
    for (const auto& [key, value] : defaults) defaults_[key] = value ? "true" : "false";
    done();
}

void FirebaseRemoteConfig::FetchAsync(int /*cacheExpirationSeconds*/, std::function<void(TaskStatus)> done) {
    info_.lastFetchStatus = LastFetchStatus::Pending;
    if (IsAddress(source_)) {
        // The callback captures this, so the object must outlive the request. Status 0 is taken as
        // no answer.
        web_.Get(source_, [this, done = std::move(done)](const engine::WebResponse& response) {
            Answer(response.status != 0, response.status, response.body, done);
        });
        return;
    }
    std::ifstream file(source_, std::ios::binary);
    std::ostringstream body;
    if (file) body << file.rdbuf();
    // A file read borrows the codes 200 and 0 so that both sources share one path. An empty file
    // counts as reached but fails to parse.
    Answer(static_cast<bool>(file), file ? 200 : 0, body.str(), done);
}

void FirebaseRemoteConfig::Answer(bool reached, long status, const std::string& body,
                                  const std::function<void(TaskStatus)>& done) {
    if (reached && status == kTooManyRequests) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        info_.throttledEndTime =
            UtcTime(std::chrono::system_clock::now() + std::chrono::seconds(kThrottleSeconds));
        done(TaskStatus::Faulted);
        return;
    }
    std::optional<Values> values;
    if (reached && status >= 200 && status < 300) values = ParseValues(body);
    // Covers no answer, a status outside 200 to 299 and an unusable body alike.
    if (!values) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        done(TaskStatus::Faulted);
        return;
    }
    for (const auto& [key, value] : overrides_) (*values)[key] = value;
    fetched_ = std::move(*values);
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = UtcTime(std::chrono::system_clock::now());
    // Called last, so that the callback finds the values and info in place and can activate at
    // once.
    done(TaskStatus::Completed);
}

void FirebaseRemoteConfig::ActivateAsync(std::function<void()> done) {
    // A copy, so the fetched values remain for another activation. Before the first successful
    // fetch they are empty, and GetValue answers from the defaults.
    active_ = fetched_;
    done();
}

FirebaseRemoteConfig::ConfigValue FirebaseRemoteConfig::GetValue(std::string_view key) const {
    if (auto found = active_.find(key); found != active_.end()) return {found->second};
    if (auto found = defaults_.find(key); found != defaults_.end()) return {found->second};
    return {};
}

}  // namespace trailbus
