#pragma once

#include <string>

namespace trailbus {

// What AdMob reports for a paid impression.
struct AdmobAdValue {
    long long micros = 0;  // millionths of the currency unit
    std::string currency;
    int precision = 0;  // AdMob's precision type, as it reports it

    // The amount as the game reports it: the micros in single precision, divided by 1,000,000.
    float Revenue() const { return static_cast<float>(micros) / 1000000.0f; }
};

}  // namespace trailbus
