/*
 * Gives the progression, advert and error kinds their text labels for GameAnalytics. The functions
 * are constexpr and return views of string literals, so a caller can keep the result without
 * owning any storage. An enumerator added later needs its own case, or it takes a fallback label.
 */
#pragma once

#include <string_view>

namespace trailbus {

// The vocabulary of GameAnalytics events, as far as the game uses it.
enum class GAProgressionStatus { Start, Complete, Fail };
enum class GAAdAction { RewardReceived, Show, FailedShow };
enum class GAAdType { RewardedVideo, Interstitial };
enum class GAErrorSeverity { Warning, Error };

constexpr std::string_view GAProgressionStatusName(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start:
            return "Start";
        case GAProgressionStatus::Complete:
            return "Complete";
        case GAProgressionStatus::Fail:
            return "Fail";
    }
    return "Start";
}

constexpr std::string_view GAAdActionName(GAAdAction action) {
    switch (action) {
        case GAAdAction::RewardReceived:
            return "RewardReceived";
        case GAAdAction::Show:
            return "Show";
        case GAAdAction::FailedShow:
            return "FailedShow";
    }
    return "Show";
}

constexpr std::string_view GAAdTypeName(GAAdType type) {
    // Anything other than RewardedVideo comes out as Interstitial, so a third advert type would be
    // mislabelled until it gets a branch.
    return type == GAAdType::RewardedVideo ? "RewardedVideo" : "Interstitial";
}

constexpr std::string_view GAErrorSeverityName(GAErrorSeverity severity) {
    return severity == GAErrorSeverity::Warning ? "Warning" : "Error";
}

}  // namespace trailbus
