#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/path/PathWalker.h"

namespace trailbus {

// Sends a walker along a route that belongs to the bus: a security guard walks the bus's own
// security-check path (its SecurityCheckerPoint), wherever the bus stands.
class ManageSpline : public engine::Component {
public:
    bool isSecurity = false;
    engine::Ref<engine::PathWalker> spline;

    // With isSecurity, the walker's path becomes the bus's security path when the bus has one.
    void OnEnable() override;
};

}  // namespace trailbus
