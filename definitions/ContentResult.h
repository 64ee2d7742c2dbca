#pragma once

#include "definitions/ContentError.h"

#include <optional>
#include <utility>

namespace trailbus {

// What reading one content file gives: the definitions, or the first error found in it.
template <class T>
class ContentResult {
public:
    static ContentResult Loaded(T value) {
        ContentResult result;
        result.value_.emplace(std::move(value));
        return result;
    }
    static ContentResult Rejected(ContentError error) {
        ContentResult result;
        result.error_ = std::move(error);
        return result;
    }

    bool ok() const { return value_.has_value(); }
    // Only when ok().
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    // Only when not ok().
    const ContentError& error() const { return error_; }

private:
    ContentResult() = default;

    std::optional<T> value_;
    ContentError error_;
};

}  // namespace trailbus
