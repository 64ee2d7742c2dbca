#pragma once

#include <string_view>

namespace trailbus {

// A store package id ("com.maker.game"): not empty, and only ASCII letters, digits, '_' and '.'.
// Ids become part of store addresses, so nothing else is let in.
bool IsStorePackageId(std::string_view id);

}  // namespace trailbus
