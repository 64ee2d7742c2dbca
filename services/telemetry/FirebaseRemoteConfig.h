#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
class WebRequests;
}  // namespace engine

namespace trailbus {

// Our stand-in for Firebase Remote Config. The service's values are a JSON object of named values
// (strings, numbers or booleans) read from a file, or from an http(s) address, at each fetch; values
// set on the service by tools and tests are laid over them. Main thread only.
class FirebaseRemoteConfig {
public:
    enum class TaskStatus { Completed, Faulted, Canceled };
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Invalid, Throttled, Error };

    struct ConfigInfo {
        LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;  // until a fetch has ended
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
        std::string fetchTime;         // when the last fetch succeeded, "2026-12-24 21:30:05 UTC"
        std::string throttledEndTime;  // when a throttled service takes requests again
    };

    // One value as the service holds it; absent when neither the service nor a default has it.
    struct ConfigValue {
        std::optional<std::string> text;

        // "true", "1", "yes", "y" and "on" read as true, any case; anything else as false, and
        // `readable` tells whether it was one of the false words or empty.
        bool BooleanValue(bool* readable = nullptr) const;
        // A whole number, or nothing when the text is not one.
        std::optional<long long> LongValue() const;
    };

    // `source` is a file path or an http(s) address; `web` must outlive the service.
    FirebaseRemoteConfig(engine::WebRequests& web, std::string source)
        : web_(web), source_(std::move(source)) {}

    // Defaults answer GetValue for keys the activated values lack; `done` runs once they are set.
    void SetDefaultsAsync(const std::vector<std::pair<std::string, bool>>& defaults,
                          std::function<void()> done);
    // Asks the service afresh (`cacheExpirationSeconds` 0); `done` runs when the request has ended,
    // on a later frame for an address, within the call for a file.
    void FetchAsync(int cacheExpirationSeconds, std::function<void(TaskStatus)> done);
    // Makes the last fetched values the ones GetValue answers.
    void ActivateAsync(std::function<void()> done);
    const ConfigInfo& Info() const { return info_; }
    ConfigValue GetValue(std::string_view key) const;

    // A value held by the service, read by the next fetch.
    void SetServerValue(std::string key, std::string value) { overrides_[std::move(key)] = std::move(value); }

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    void Answer(bool reached, long status, const std::string& body,
                const std::function<void(TaskStatus)>& done);

    engine::WebRequests& web_;
    std::string source_;
    Values overrides_;
    Values defaults_;
    Values fetched_;
    Values active_;
    ConfigInfo info_;
};

}  // namespace trailbus
