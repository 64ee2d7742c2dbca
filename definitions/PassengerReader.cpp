/*
 * Reads one passenger template, using PassengerDefinition's own values as the fallbacks for
 * optional fields. Only the name is required.
 */
#include "definitions/PassengerReader.h"

#include "definitions/ContentRanges.h"
#include "definitions/JsonFields.h"

namespace trailbus {

PassengerDefinition PassengerReader::Read(JsonFields& fields) {
    PassengerDefinition passenger;
    if (!fields.Has("name")) fields.Fail("name", "missing: expected the template's name");
    passenger.name = fields.String("name", passenger.name);
    // A missing kind means a civilian. An unknown one records a fault and leaves the default,
    // Civilian, while the remaining fields are still read.
    const std::string kind = fields.String("kind", "civilian");
    if (kind == "civilian") {
        passenger.kind = PassengerKind::Civilian;
    } else if (kind == "construction_worker") {
        passenger.kind = PassengerKind::ConstructionWorker;
    } else {
        fields.Fail("kind", "expected \"civilian\" or \"construction_worker\", not \"" + kind + "\"");
    }
    // Colour parts are fractions rather than 0 to 255 values, so the four colours share one range.
    passenger.shirt = fields.Vec3("shirt", passenger.shirt, ContentRanges::kFraction);
    passenger.trousers = fields.Vec3("trousers", passenger.trousers, ContentRanges::kFraction);
    passenger.skin = fields.Vec3("skin", passenger.skin, ContentRanges::kFraction);
    passenger.hair = fields.Vec3("hair", passenger.hair, ContentRanges::kFraction);
    passenger.height = fields.Number("height", passenger.height, ContentRanges::kPersonHeight);
    passenger.walkingSpeed =
        fields.Number("walkingSpeed", passenger.walkingSpeed, ContentRanges::kWalkingSpeed);
    return passenger;
}

}  // namespace trailbus
