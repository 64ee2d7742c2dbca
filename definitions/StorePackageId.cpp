/*
 * Tests each byte against explicit ASCII ranges instead of std::isalnum, so the answer does not
 * vary with the locale.
 */
#include "definitions/StorePackageId.h"

#include <algorithm>

namespace trailbus {

bool IsStorePackageId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.';
    });
}

}  // namespace trailbus
