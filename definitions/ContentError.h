#pragma once

#include <string>

namespace trailbus {

// Why a content file was rejected: the file, the path of the field inside it ("levels[2].size",
// empty when the file as a whole is at fault) and what is wrong with it.
struct ContentError {
    std::string file;
    std::string field;
    std::string reason;

    bool found() const { return !reason.empty(); }
    // "file: field: reason", or "file: reason" without a field.
    std::string Message() const;
};

}  // namespace trailbus
