/*
 * Joins a fault's parts with colons, skipping the field when empty.
 */
#include "definitions/ContentError.h"

namespace trailbus {

std::string ContentError::Message() const {
    if (field.empty()) return file + ": " + reason;
    return file + ": " + field + ": " + reason;
}

}  // namespace trailbus
