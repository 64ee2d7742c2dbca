/*
 * Tests a number against a range whose ends can each be included or excluded, and words that range
 * for messages.
 */
#include "definitions/NumberRange.h"

#include <fmt/format.h>

namespace trailbus {

bool NumberRange::Contains(double value) const {
    const bool aboveMinimum = minimumExcluded ? value > minimum : value >= minimum;
    const bool belowMaximum = maximumExcluded ? value < maximum : value <= maximum;
    return aboveMinimum && belowMaximum;  // both false for NaN
}

std::string NumberRange::Describe() const {
    std::string text;
    // One excluded end is enough for the longer wording: 0 excluded and 1440 included gives "above
    // 0 and at most 1440".
    if (minimumExcluded || maximumExcluded) {
        text = fmt::format("{} {} and {} {}", minimumExcluded ? "above" : "at least", minimum,
                           maximumExcluded ? "below" : "at most", maximum);
    } else {
        text = fmt::format("from {} to {}", minimum, maximum);
    }
    if (!unit.empty()) text += fmt::format(" {}", unit);
    return text;
}

}  // namespace trailbus
