#pragma once

#include "definitions/NumberRange.h"

namespace trailbus {

// The documented range of every number in the content files; the schemas under content/schema
// give the same bounds. Wide enough for anything a level designer builds, narrow enough that the
// physics, the clock and the coin balance always stay finite.
struct ContentRanges {
    // Where things stand: world positions, and offsets and path points in a bus's own space.
    static constexpr NumberRange kPosition{-100000.0, 100000.0, "metres"};  // within 100 km
    static constexpr NumberRange kSize{0.001, 10000.0, "metres"};           // 1 mm to 10 km
    static constexpr NumberRange kYaw{-360.0, 360.0, "degrees"};
    static constexpr NumberRange kRampPitch{-89.0, 89.0, "degrees", true, true};
    static constexpr NumberRange kFraction{0.0, 1.0, ""};  // heights of a heightfield, colour channels

    // Level records.
    static constexpr NumberRange kTraffic{0.0, 1000.0, "cars"};
    static constexpr NumberRange kTrafficSpeed{0.5, 40.0, "m/s"};
    static constexpr NumberRange kStartDelay{0.0, 86400.0, "seconds"};      // up to 24 h
    static constexpr NumberRange kCountdown{0.0, 1440.0, "minutes", true};  // above 0, up to 24 h
    static constexpr NumberRange kLevelReward{0.0, 1000000.0, "coins"};
    static constexpr NumberRange kRouteSpeed{0.5, 50.0, "m/s"};

    // Stages and the people in them.
    static constexpr NumberRange kIndex{0.0, 9999.0, ""};
    static constexpr NumberRange kGuardPause{0.0, 600.0, "seconds", true};  // above 0: a guard walks on
    static constexpr NumberRange kLeadIn{0.0, 200.0, "metres"};
    static constexpr NumberRange kPersonHeight{0.5, 2.5, "metres"};
    static constexpr NumberRange kWalkingSpeed{0.1, 10.0, "m/s"};

    // Hazards and staged scenes.
    static constexpr NumberRange kRockSize{0.3, 6.0, "metres"};
    static constexpr NumberRange kScriptedSeconds{0.0, 600.0, "seconds"};
    static constexpr NumberRange kCameraSpeed{0.1, 100.0, "m/s"};

    // Buses.
    static constexpr NumberRange kMass{1.0, 100000.0, "kilograms"};  // 1 kg to 100 t
    static constexpr NumberRange kForce{1.0, 10000000.0, "newtons"};
    static constexpr NumberRange kPower{1.0, 100000.0, "kilowatts"};
    static constexpr NumberRange kSteerAngle{1.0, 80.0, "degrees"};
    static constexpr NumberRange kTopSpeed{0.1, 200.0, "m/s"};
    static constexpr NumberRange kWheelRadius{0.05, 5.0, "metres"};
    static constexpr NumberRange kSuspensionTravel{0.01, 5.0, "metres"};
    static constexpr NumberRange kSuspensionStiffness{0.1, 1000.0, "(N/m)/kg"};
    static constexpr NumberRange kDamping{0.0, 1000.0, "(N·s/m)/kg"};
    static constexpr NumberRange kFrictionSlip{0.01, 100.0, ""};
    static constexpr NumberRange kRollInfluence{0.0, 1.0, ""};
    static constexpr NumberRange kViewDamping{0.0, 100.0, ""};
    static constexpr NumberRange kViewDistance{0.1, 1000.0, "metres"};
    static constexpr NumberRange kViewPitch{-89.0, 89.0, "degrees"};
    static constexpr NumberRange kGarageBar{0.0, 100.0, ""};
    static constexpr NumberRange kPrice{0.0, 1000000000.0, "coins"};
    static constexpr NumberRange kAdverts{0.0, 1000.0, "adverts"};
};

}  // namespace trailbus
