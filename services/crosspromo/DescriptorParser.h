#pragma once

#include "services/crosspromo/CrossPromoDescriptor.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace trailbus {

// Reads a downloaded descriptor. The text comes from outside, so everything is checked before it is
// used: its size, its nesting (refused before any document is built), every member's type, and each
// app's Id, which later becomes part of a store address.
class DescriptorParser {
public:
    static constexpr std::string_view KEY_APPLIST = "AppsList";
    static constexpr std::string_view KEY_ANDROID = "-Android";
    static constexpr std::string_view KEY_IOS = "-iOS";  // the other platform's list; never read here
    static constexpr std::string_view KEY_VERSION = "Version";

    static constexpr size_t kMaxBytes = 256 * 1024;
    static constexpr int kMaxDepth = 64;  // arrays and objects inside one another

    // Nothing when the text is not a valid descriptor; never throws.
    static std::optional<CrossPromoDescriptor> Parse(std::string_view json);

    // A store package id: not empty, and only ASCII letters, digits, '_' and '.'.
    static bool IsPackageId(std::string_view id);
    // How deeply arrays and objects nest, outside strings; stops counting once past `limit`.
    static int NestingDepth(std::string_view json, int limit);
};

}  // namespace trailbus
