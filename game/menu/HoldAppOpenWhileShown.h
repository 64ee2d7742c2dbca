#pragma once

#include "engine/core/Component.h"

namespace trailbus {

// Keeps app-open adverts off a panel that must be answered or closed first: while its object is
// shown, an app-open advert that falls due waits, and it shows once the panel has gone.
class HoldAppOpenWhileShown : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool holds_ = false;  // so a release always matches a hold this component took
};

}  // namespace trailbus
