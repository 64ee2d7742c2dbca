#pragma once

#include <string>

namespace trailbus {

// Why the fallback network could not load or show an advert.
struct AdmobError {
    static constexpr int kInternalError = 0;
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;
    static constexpr int kAlreadyShowing = 19;

    int code = kInternalError;
    std::string message;

    // "Code: 3, Message: No fill."
    std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

}  // namespace trailbus
