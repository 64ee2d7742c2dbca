/*
 * Names the ad types as ByteBrew records spell them, usable in constant expressions.
 */
#pragma once

#include <string_view>

namespace trailbus {

enum class ByteBrewAdTypes { Interstitial, Reward, Banner, MRec, AppOpen };

constexpr std::string_view ByteBrewAdTypeName(ByteBrewAdTypes type) {
    switch (type) {
        case ByteBrewAdTypes::Interstitial:
            return "Interstitial";
        case ByteBrewAdTypes::Reward:
            return "Reward";
        case ByteBrewAdTypes::Banner:
            return "Banner";
        case ByteBrewAdTypes::MRec:
            return "MRec";
        case ByteBrewAdTypes::AppOpen:
            return "AppOpen";
    }
    // Reached only by a value outside the enum, such as one cast from an integer, which is then
    // named as an interstitial.
    return "Interstitial";
}

}  // namespace trailbus
