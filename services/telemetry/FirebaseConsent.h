/*
 * Defines the consent kinds and answers, a map from one to the other, and text names for both. The
 * map sorts by enum value, so reordering ConsentType changes the order in which entries are
 * visited.
 */
#pragma once

#include <map>
#include <string_view>

namespace trailbus {

// The consent kinds Firebase knows, in the order the game sets them.
enum class ConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Granted, Denied };

using ConsentMap = std::map<ConsentType, ConsentStatus>;

constexpr std::string_view ConsentTypeName(ConsentType type) {
    switch (type) {
        case ConsentType::AnalyticsStorage:
            return "analytics_storage";
        case ConsentType::AdStorage:
            return "ad_storage";
        case ConsentType::AdUserData:
            return "ad_user_data";
        case ConsentType::AdPersonalization:
            return "ad_personalization";
    }
    return "analytics_storage";
}

constexpr std::string_view ConsentStatusName(ConsentStatus status) {
    // Anything other than Granted reads as denied.
    return status == ConsentStatus::Granted ? "granted" : "denied";
}

}  // namespace trailbus
