#pragma once

#include <vector>

namespace trailbus {

// One bus's specification bars in the garage, each 0 to 100, in the order of the garage's bars.
struct Specification {
    std::vector<int> Values;
};

}  // namespace trailbus
