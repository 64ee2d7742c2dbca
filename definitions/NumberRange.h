#pragma once

#include <string>
#include <string_view>

namespace trailbus {

// The values one kind of number in the content may take: finite, from `minimum` to `maximum`, with
// either end left out where the value must lie strictly beyond it (a size above 0, not at 0).
struct NumberRange {
    double minimum;
    double maximum;
    std::string_view unit;  // for messages; empty for a plain number
    bool minimumExcluded = false;
    bool maximumExcluded = false;

    // False for NaN and the infinities as well as for values outside.
    bool Contains(double value) const;
    // "from 0.001 to 10000 metres", "above 0 and at most 1440 minutes".
    std::string Describe() const;
};

}  // namespace trailbus
