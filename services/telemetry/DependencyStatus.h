/*
 * Defines the possible results of the dependency check and their text names.
 */
#pragma once

#include <string_view>

namespace trailbus {

// What the Firebase dependency check answers.
enum class DependencyStatus { Available, UnavailableOther };

constexpr std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // A value outside the enum reads as unavailable, never as available.
    return "UnavailableOther";
}

}  // namespace trailbus
